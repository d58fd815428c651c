// SPDX-License-Identifier: MIT
#pragma once

// The core's words are English, whatever the machine's language, unless a test asks for another.
// Including this is enough: the environment registers itself once per program.

#include "core/wording.h"

#include <gtest/gtest.h>

class InEnglish : public testing::Environment {
    void SetUp() override { core::wording::setLanguage(core::Language::English); }
};

inline testing::Environment* const kInEnglish = testing::AddGlobalTestEnvironment(new InEnglish);
