// SPDX-License-Identifier: MIT
// The toolkit-free catalogue against Qt's: the same language chosen from the same environment,
// the same translation for every text, and numbers in messages written as Qt writes them.

#include "core/catalogue.h"
#include "core/wording.h"
#include "solver/equations.h"
#include "solver/rowtext.h"
#include "solver/run.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTranslator>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

using core::Language;

// The cases were taken from what Qt's QLocale::system() and QTranslator make of them.
TEST(Catalogue, LanguageFromTheEnvironment) {
    struct Case {
        const char* name;
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Language en = Language::English, ja = Language::Japanese;
    const Case cases[] = {
        {"nothing set", "", "", "", "", en},
        {"C", "", "", "", "C", en},
        {"LANG Japanese", "", "", "", "ja_JP.UTF-8", ja},
        {"LANG without territory", "", "", "", "ja", ja},
        {"LANG with a hyphen", "", "", "", "ja-JP", ja},
        {"LANG in capitals", "", "", "", "JA_jp", ja},
        {"LANG with a modifier", "", "", "", "ja@x", ja},
        {"three-letter code", "", "", "", "jpn", ja},
        {"a longer word is not ja", "", "", "", "japanese", en},
        {"another language", "", "", "", "fr_FR.UTF-8", en},
        {"LC_ALL over LANG", "", "en_US.UTF-8", "", "ja_JP.UTF-8", en},
        {"LC_ALL C over LANG", "", "C", "", "ja_JP.UTF-8", en},
        {"LC_MESSAGES over LANG", "", "", "ja_JP.UTF-8", "C", ja},
        {"LC_MESSAGES POSIX over LANG", "", "", "POSIX", "ja_JP", en},
        {"LANGUAGE over everything", "ja", "C", "", "", ja},
        {"LANGUAGE English over LANG", "en", "", "", "ja_JP.UTF-8", en},
        {"LANGUAGE C over LANG", "C", "", "", "ja_JP.UTF-8", en},
        {"first listed language with a translation", "fr:ja", "", "", "C", ja},
        {"English listed first has no translation", "en:ja", "", "", "", ja},
        {"empty entries skipped", ":ja", "", "", "", ja},
        {"only empty entries: LANG decides", ":", "", "", "ja_JP.UTF-8", ja},
        {"none listed has one", "fr:de", "", "", "ja_JP.UTF-8", en},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::languageFrom(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << c.name;
}

TEST(Catalogue, LanguageFromABrowsersTags) {
    using core::Language;
    const struct {
        const char* tags;
        Language expected;
    } cases[] = {
        {"", Language::English},
        {"ja", Language::Japanese},
        {"ja-JP,en", Language::Japanese},
        {"JA-jp", Language::Japanese},
        {"fr-FR,en-GB,ja", Language::English},
        {"fr,de,ja-JP", Language::Japanese},
        {"en-US,ja", Language::English},
        {"fr,de", Language::English},
        {"jav,ja", Language::Japanese}, // Javanese is not Japanese
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::languageFromTags(c.tags), c.expected) << c.tags;
}

TEST(Catalogue, EveryTextAsQtTranslatesIt) {
    QTranslator qt;
    ASSERT_TRUE(qt.load(QStringLiteral(":/i18n/zudozurize_ja.qm")));
    std::ifstream file(ZUDOZURIZE_TS_FILE);
    std::stringstream ts;
    ts << file.rdbuf();
    std::size_t messages = 0;
    for (std::size_t at = ts.str().find("<message>"); at != std::string::npos;
         at = ts.str().find("<message>", at + 1))
        ++messages;
    ASSERT_EQ(core::detail::kJapaneseSize, messages);
    for (std::size_t i = 0; i < core::detail::kJapaneseSize; ++i) {
        const core::detail::CatalogueEntry& entry = core::detail::kJapanese[i];
        const std::string context(entry.context), source(entry.source);
        const QString expected = qt.translate(context.c_str(), source.c_str());
        EXPECT_EQ(std::string(core::translate(Language::Japanese, entry.context, entry.source)),
                  expected.toStdString())
            << source;
        EXPECT_EQ(core::translate(Language::English, entry.context, entry.source), entry.source);
    }
    EXPECT_EQ(core::translate(Language::Japanese, "zudozurize-table", "no such text"),
              "no such text");
}

// The step, the rows' decimals, the number of equations and the most steps a run may have are
// the solver's to define: a text states them only through its arguments, or a change to one
// would leave the messages saying the old number.
TEST(Catalogue, NoTextRestatesTheSolversNumbers) {
    const auto digits = [](auto n) { return std::to_string(n); };
    const std::string step = core::wording::shortest(solver::kStep);
    const std::string most = core::wording::count(static_cast<double>(solver::kMaxPasses));
    const struct {
        const char* what;
        std::string english, japanese;
    } numbers[] = {
        {"the step", step, step},
        {"the most steps", most, most},
        {"the most steps", digits(solver::kMaxPasses), digits(solver::kMaxPasses)},
        {"the equations", "to " + digits(solver::kEquationCount),
         digits(solver::kEquationCount) + " まで"},
        {"x's decimals", digits(solver::kXDecimals) + " decimal",
         "小数 " + digits(solver::kXDecimals) + " 桁"},
        {"y's decimals", digits(solver::kYDecimals) + " decimal",
         "小数 " + digits(solver::kYDecimals) + " 桁"},
    };
    // Where the number is written out, not where an argument's place ("%2 decimals") is.
    const auto states = [](std::string_view text, const std::string& number) {
        for (std::size_t at = text.find(number); at != std::string_view::npos;
             at = text.find(number, at + 1))
            if (at == 0 || text[at - 1] != '%')
                return true;
        return false;
    };
    ASSERT_GT(core::detail::kJapaneseSize, 0u);
    for (std::size_t i = 0; i < core::detail::kJapaneseSize; ++i) {
        const core::detail::CatalogueEntry& entry = core::detail::kJapanese[i];
        for (const auto& number : numbers) {
            EXPECT_FALSE(states(entry.source, number.english))
                << number.what << " in " << entry.source;
            EXPECT_FALSE(states(entry.translation, number.japanese))
                << number.what << " in " << entry.translation;
        }
    }
}

// Counts past 9e18 and x beyond 10^15 are written with Qt's 'g' in the window's messages.
TEST(Catalogue, GeneralNumbersAsQtWritesThem) {
    std::mt19937_64 random(4);
    std::vector<double> values = {9e18,   9.25e18, 9.245e18, 9.995e18, 1e19,   2.5e19, 1e15,
                                  1e16,   1e17,    1e300,    1.5e308,  -1e20,  0.5,    1e-5,
                                  1.5e-5, 123.456, 0,        -0.0,     5e-324, 2.0e21, 99999.5};
    for (int n = 0; n < 20000; ++n) {
        const std::uint64_t bits = random() & 0x7FEFFFFFFFFFFFFFu;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    for (const double v : values) {
        for (const int precision : {3, 17}) {
            char buffer[solver::kMaxGeneralChars];
            EXPECT_EQ(std::string(buffer, solver::formatGeneral(v, precision, buffer)),
                      QString::number(v, 'g', precision).toStdString())
                << v << " with " << precision << " digits";
        }
    }
}
