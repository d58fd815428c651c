// SPDX-License-Identifier: MIT
#pragma once

// The programs' own texts in the user's language, without a toolkit: the Japanese catalogue is
// compiled in from translations/zudozurize_ja.ts, the one Qt Linguist keeps. The window, the page
// and the table tool all translate through it, so each words a message as the others do.

#include <cstddef>
#include <string_view>

// Marks a text for lupdate, which collects it into the catalogue; the same marker Qt uses,
// defined as Qt defines it so that either definition may come first.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace core {

enum class Language { English, Japanese };

// The language for messages as Qt chooses it: the first entry of LANGUAGE (a list separated by
// ":") that has a translation, or else the language of LC_ALL, LC_MESSAGES or LANG, the first of
// them that is set; English where none has a translation.
Language languageFrom(std::string_view languageList, std::string_view lcAll,
                      std::string_view lcMessages, std::string_view lang);

// The language for a browser's list of language tags separated by ",", most wanted first: the
// first of Japanese and English in it, as a page chooses; English where neither is listed.
Language languageFromTags(std::string_view tags);

// The same as languageFrom, from this process's environment.
Language systemLanguage();

// source's translation into language, or source itself where there is none.
std::string_view translate(Language language, std::string_view context, std::string_view source);

namespace detail {
struct CatalogueEntry {
    std::string_view context, source, translation;
};
// Made at build time from translations/zudozurize_ja.ts.
extern const CatalogueEntry kJapanese[];
extern const std::size_t kJapaneseSize;
} // namespace detail

} // namespace core
