// SPDX-License-Identifier: MIT
#include "core/catalogue.h"

#include <cstdlib>
#include <string>

namespace core {
namespace {

// Lowers only the ASCII capitals A to Z; every other byte, including each byte of a UTF-8
// sequence, passes through unchanged, so the result does not depend on the C locale.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The language part of a locale name or tag such as "ja_JP.UTF-8", "ja-JP", "ja@x" or "jpn",
// in lower case.
std::string languagePart(std::string_view locale) {
    std::string language;
    // Keeps everything before the first '_', '-', '.' or '@'; for example "JA_jp.UTF-8" gives
    // "ja", and a name that begins with a separator gives an empty string.
    for (const char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@')
            break;
        language += lower(c);
    }
    return language;
}

bool isJapanese(std::string_view locale) {
    const std::string language = languagePart(locale);
    return language == "ja" || language == "jpn";
}

// An unset variable gives an empty view, which languageFrom treats the same as one set to an empty
// value.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

} // namespace

Language languageFrom(std::string_view languageList, std::string_view lcAll,
                      std::string_view lcMessages, std::string_view lang) {
    bool listed = false;
    // Entries are split at ':' and empty ones, as from "fr::ja", are skipped. For example "fr:ja"
    // gives Japanese at its second entry.
    while (!languageList.empty()) {
        const std::size_t colon = languageList.find(':');
        const std::string_view entry = languageList.substr(0, colon);
        if (!entry.empty()) {
            listed = true;
            if (isJapanese(entry))
                return Language::Japanese;
        }
        if (colon == std::string_view::npos)
            break;
        languageList.remove_prefix(colon + 1);
    }
    // A LANGUAGE with any non-empty entry decides alone: "fr" gives English even where LANG is
    // "ja_JP.UTF-8".
    if (listed)
        return Language::English;
    // Only the first non-empty variable counts, so LC_ALL "C" with LANG "ja_JP" gives English.
    for (const std::string_view locale : {lcAll, lcMessages, lang})
        if (!locale.empty())
            return isJapanese(locale) ? Language::Japanese : Language::English;
    return Language::English;
}

Language languageFromTags(std::string_view tags) {
    // Tags are split at ','. The first tag that is Japanese or English decides, and any other tag
    // is passed over; for example "fr,ja,en" gives Japanese.
    while (!tags.empty()) {
        const std::size_t comma = tags.find(',');
        const std::string_view tag = tags.substr(0, comma);
        if (isJapanese(tag))
            return Language::Japanese;
        const std::string language = languagePart(tag);
        if (language == "en" || language == "eng")
            return Language::English;
        if (comma == std::string_view::npos)
            break;
        tags.remove_prefix(comma + 1);
    }
    return Language::English;
}

Language systemLanguage() {
    return languageFrom(environment("LANGUAGE"), environment("LC_ALL"), environment("LC_MESSAGES"),
                        environment("LANG"));
}

std::string_view translate(Language language, std::string_view context, std::string_view source) {
    // English never searches the table. For Japanese the search is linear and needs both context
    // and source to match; a hit returns a view into the compiled table, and a miss returns the
    // caller's own source.
    if (language == Language::Japanese)
        for (std::size_t i = 0; i < detail::kJapaneseSize; ++i) {
            const detail::CatalogueEntry& entry = detail::kJapanese[i];
            if (entry.context == context && entry.source == source)
                return entry.translation;
        }
    return source;
}

} // namespace core
