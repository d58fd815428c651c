// SPDX-License-Identifier: MIT
#pragma once

#include "core/listselection.h"

#include <Qt>

#include <optional>

// The keys of a list that the session decides, as the toolkit names them; none for a key it
// leaves to the toolkit or to the window.
inline std::optional<core::ListSelection::Key> listKey(int qtKey) {
    using Key = core::ListSelection::Key;
    switch (qtKey) {
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_PageUp:
        return Key::PageUp;
    case Qt::Key_PageDown:
        return Key::PageDown;
    case Qt::Key_Home:
        return Key::Home;
    case Qt::Key_End:
        return Key::End;
    case Qt::Key_Space:
        return Key::Space;
    default:
        return std::nullopt;
    }
}
