// SPDX-License-Identifier: MIT
// Every message of the window in English and in Japanese, with the translation loaded as the
// program loads it, and the texts that stay the same in every language.

#include "formdriver.h"
#include "desktop/plotarea.h"
#include "desktop/translations.h"
#include "desktop/resultsview.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

void useLanguage(const QString& language) {
    const bool japanese = language == QLatin1String("ja");
    QCOMPARE(loadTranslations(*qApp, japanese ? core::Language::Japanese : core::Language::English),
             japanese);
}

// Everything the window shows that is not a message: captions, the equations, the help text
// and the rows of a typical run.
QStringList fixedTexts() {
    Form1 form;
    form.show();
    QStringList texts{form.windowTitle()};
    for (QPushButton* b : {form.Command1, form.Command2, form.Command3})
        texts << b->text();
    for (QLabel* l : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5, form.Label6})
        texts << l->text();
    for (QLineEdit* box : {form.Text1, form.Text2, form.Text3})
        texts << box->text();
    for (int row = 0; row < form.List2->count(); ++row)
        texts << form.List2->item(row)->text();
    QTest::mouseClick(form.Command3, Qt::LeftButton);
    texts << form.Text4->toPlainText();
    form.List2->setCurrentRow(1);
    readyAndRun(form, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5"));
    texts << listedRows(form);
    return texts;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { useLanguage(QStringLiteral("en")); }

    void messages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("equation");
        QTest::addColumn<QStringList>("typed"); // x1, y1, x2
        QTest::addColumn<QString>("message");

        const QChar fsi(0x2068);
        const QChar pdi(0x2069);
        struct Case {
            const char* name;
            int equation;
            QStringList typed;
            QString english;
            QString japanese;
        };
        const Case cases[] = {
            {"number out of range",
             0,
             {"1e999", "", ""},
             QStringLiteral("The initial x \"") + fsi + "1e999" + pdi +
                 "\" is beyond the range of numbers this program can compute with (about "
                 "±1.8e308), so it was not taken. The initial x stays as it was.",
             QStringLiteral("x の初期値「") + fsi + "1e999" + pdi +
                 "」は、このプログラムで計算できる数の範囲（およそ ±1.8e308）を超えているため、"
                 "受け付けませんでした。x の初期値は前の値のままです。"},
            {"right-to-left text is isolated and shortened",
             0,
             {"0", QStringLiteral("9e999") + QChar(0x202E) + QString(50, QChar('a')), ""},
             QStringLiteral("The initial y \"") + fsi + "9e999" + QChar(0x202E) +
                 QString(34, QChar('a')) + QChar(0x2026) + pdi +
                 "\" is beyond the range of numbers this program can compute with (about "
                 "±1.8e308), so it was not taken. The initial y stays as it was.",
             QStringLiteral("y の初期値「") + fsi + "9e999" + QChar(0x202E) +
                 QString(34, QChar('a')) + QChar(0x2026) + pdi +
                 "」は、このプログラムで計算できる数の範囲（およそ ±1.8e308）を超えているため、"
                 "受け付けませんでした。y の初期値は前の値のままです。"},
            {"a typed isolate mark cannot close the isolation early",
             0,
             {QStringLiteral("1e999") + pdi + QChar(0x202E) + "x", "", ""},
             QStringLiteral("The initial x \"") + fsi + "1e999\\u2069" + QChar(0x202E) + "x" + pdi +
                 "\" is beyond the range of numbers this program can compute with (about "
                 "±1.8e308), so it was not taken. The initial x stays as it was.",
             QStringLiteral("x の初期値「") + fsi + "1e999\\u2069" + QChar(0x202E) + "x" + pdi +
                 "」は、このプログラムで計算できる数の範囲（およそ ±1.8e308）を超えているため、"
                 "受け付けませんでした。x の初期値は前の値のままです。"},
            {"run refused",
             1,
             {"0", "0", "1e12"},
             "This run would need 20,000,000,000,001 steps of 0.05, but a run may have at most "
             "1,000,000. Choose an initial and a final x closer together.",
             QStringLiteral("この計算には 0.05 刻みで 20,000,000,000,001 ステップが必要ですが、"
                            "1 回の計算は 1,000,000 ステップまでです。x の初期値と最終値をもっと"
                            "近づけてください。")},
            {"range too wide to count",
             1,
             {"-1e308", "0", "1e308"},
             "The initial x and the final x are too far apart to count the steps of 0.05 between "
             "them; a run may have at most 1,000,000 steps. Choose an initial and a final x closer "
             "together.",
             QStringLiteral("x の初期値と最終値が離れすぎていて、その間の 0.05 刻みのステップ数を"
                            "数えられません。1 回の計算は 1,000,000 ステップまでです。x の初期値と"
                            "最終値をもっと近づけてください。")},
            {"overflow",
             2,
             {"0", "1e308", "1"},
             "The run of \"y' = x - y\" stopped at x = 0.05: a value went beyond the range of "
             "double-precision numbers. The dots and rows before it are kept.",
             QStringLiteral("「y' = x - y」の計算は x = 0.05 で止まりました。値が倍精度の数の範囲を"
                            "超えたためです。それまでの点と行はそのまま残してあります。")},
        };
        for (const Case& c : cases) {
            QTest::addRow("%s, en", c.name) << "en" << c.equation << c.typed << c.english;
            QTest::addRow("%s, ja", c.name) << "ja" << c.equation << c.typed << c.japanese;
        }
    }

    void messages() {
        QFETCH(QString, language);
        QFETCH(int, equation);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);

        useLanguage(language);
        Form1 form;
        QStringList shown;
        form.setMessageHandler([&](QWidget*, const QString& text) { shown << text; });
        form.show();
        if (equation > 0)
            form.List2->setCurrentRow(equation - 1);
        clickReady(form);
        QLineEdit* const boxes[] = {form.Text1, form.Text3, form.Text2};
        for (int i = 0; i < 3 && shown.isEmpty(); ++i)
            if (!typed[i].isEmpty())
                enterText(boxes[i], typed[i]);
        QCOMPARE(shown, QStringList{message});
    }

    void fullList_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << "en"
                            << "The results list holds at most 10,000,000 rows and already has "
                               "10,000,000; this run would add 1. Click Ready to empty the list, "
                               "then run again.";
        QTest::newRow("ja") << "ja"
                            << QStringLiteral("結果の一覧に入るのは 10,000,000 行までで、今は "
                                              "10,000,000 行あります。この計算ではさらに 1 行増え"
                                              "ます。Ready をクリックして一覧を空にしてから、もう"
                                              "一度計算してください。");
    }

    void copyTooLarge_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << "en"
                            << "The 2,000,000 selected rows were not copied: a spreadsheet holds "
                               "at most 1,048,576 rows. Select fewer rows, or print the whole "
                               "table with the command zudozurize-table.";
        QTest::newRow("ja") << "ja"
                            << QStringLiteral("選んだ 2,000,000 行はコピーしませんでした。表計算"
                                              "ソフトのシートに入るのは 1,048,576 行までです。"
                                              "選ぶ行を減らすか、コマンド zudozurize-table で表"
                                              "全体を出力してください。");
    }

    void copyTooLarge() {
        QFETCH(QString, language);
        QFETCH(QString, message);

        useLanguage(language);
        Form1 form;
        QStringList shown;
        form.setMessageHandler([&](QWidget*, const QString& text) { shown << text; });
        form.show();
        form.List2->setCurrentRow(0);
        readyAndRun(form, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("49999.96"));
        enterText(form.Text2, QStringLiteral("49999.96"));
        form.List1->setFocus();
        QTest::keyClick(form.List1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form.List1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(shown, QStringList{message});
    }

    void fullList() {
        QFETCH(QString, language);
        QFETCH(QString, message);

        useLanguage(language);
        Form1 form;
        QStringList shown;
        form.setMessageHandler([&](QWidget*, const QString& text) { shown << text; });
        form.show();
        form.List2->setCurrentRow(0);
        readyAndRun(form, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("49999.96"));
        for (int run = 1; run < 10; ++run)
            enterText(form.Text2, QStringLiteral("49999.96"));
        QVERIFY(shown.isEmpty());
        enterText(form.Text2, QStringLiteral("0"));
        QCOMPARE(shown, QStringList{message});
    }

    void plotDescriptions_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("descriptions"); // at start, after Ready, after a run
        QTest::newRow("en") << "en"
                            << QStringList{
                                   "The plot is empty.",
                                   "The plot shows only the axes: x from -2 to 18 and y from -10 "
                                   "to 10, with a tick at every whole number.",
                                   "The plot shows one run: y prime equals x minus y from x = "
                                   "0.00 to x = 5.00 in 100 steps of 0.05: red dots for y, blue "
                                   "dots for y prime. The last row reads x = 5.00, y = 4.00674. "
                                   "The plot shows the last run from x = 0.00 to x = 5.00. "
                                   "Within the plot, y rises from x = 0.00 to x = 5.00. Within "
                                   "the plot, y prime rises from x = 0.00 to x = 5.00."};
        QTest::newRow("ja") << "ja"
                            << QStringList{
                                   QStringLiteral("グラフには何も描かれていません。"),
                                   QStringLiteral("グラフには軸だけが描かれています。x は -2 から "
                                                  "18、y は -10 から 10 で、整数ごとに目盛りが"
                                                  "あります。"),
                                   QStringLiteral("グラフには 1 回分の計算が描かれています：y "
                                                  "プライム イコール x マイナス y、x = 0.00 から "
                                                  "x = 5.00 まで 0.05 刻みで 100 ステップ。赤い点"
                                                  "が y、青い点が y プライム です。最後の行は x = "
                                                  "5.00、y = 4.00674 です。グラフには最後の計算の x = "
                                                  "0.00 から x = 5.00 までが見えています。グラフの"
                                                  "中で y は x = 0.00 から x = 5.00 まで上がります。"
                                                  "グラフの中で y プライム は x = 0.00 から x = "
                                                  "5.00 まで上がります。")};
    }

    void plotDescriptions() {
        QFETCH(QString, language);
        QFETCH(QStringList, descriptions);

        useLanguage(language);
        Form1 form;
        form.show();
        QStringList seen{form.Picture1->accessibleDescription()};
        form.List2->setCurrentRow(1);
        clickReady(form);
        seen << form.Picture1->accessibleDescription();
        enterText(form.Text1, QStringLiteral("0"));
        enterText(form.Text3, QStringLiteral("0"));
        enterText(form.Text2, QStringLiteral("5"));
        seen << form.Picture1->accessibleDescription();
        QCOMPARE(seen, descriptions);
        QCOMPARE(form.Text2->accessibleDescription(), descriptions.last());
    }

    // The names a screen reader gives the controls are the program's words, not captions: they
    // are in the user's language. The buttons' names are their captions, the same everywhere.
    void accessibleNames_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("equation");
        QTest::newRow("en") << "en" << QStringList{"Ready",     "End",       "Help",    "Initial x",
                                                   "Final x",   "Initial y", "Results", "Equations",
                                                   "Plot area", "Help text", "y prime"}
                            << "y prime equals x minus y";
        QTest::newRow("ja") << "ja"
                            << QStringList{"Ready",
                                           "End",
                                           "Help",
                                           QStringLiteral("x の初期値"),
                                           QStringLiteral("x の最終値"),
                                           QStringLiteral("y の初期値"),
                                           QStringLiteral("結果の一覧"),
                                           QStringLiteral("式の一覧"),
                                           QStringLiteral("グラフ"),
                                           QStringLiteral("ヘルプの文"),
                                           QStringLiteral("y プライム")}
                            << QStringLiteral("y プライム イコール x マイナス y");
    }

    void accessibleNames() {
        QFETCH(QString, language);
        QFETCH(QStringList, names);
        QFETCH(QString, equation);
        useLanguage(language);
        Form1 form;
        QStringList seen;
        for (QWidget* control : std::initializer_list<QWidget*>{
                 form.Command1, form.Command2, form.Command3, form.Text1, form.Text2, form.Text3,
                 form.List1, form.List2, form.Picture1, form.Text4, form.Label5})
            seen << QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        QCOMPARE(seen, names);
        QAccessibleInterface* option = QAccessible::queryAccessibleInterface(form.List2)->child(1);
        QCOMPARE(option->text(QAccessible::Name), equation);
        QCOMPARE(form.List2->item(1)->text(), QStringLiteral("y' = x - y"));
    }

    void fixedTextsAreTheSameInEveryLanguage() {
        const QStringList english = fixedTexts();
        QVERIFY(english.contains(QStringLiteral("Runge Kutta Method")));
        QVERIFY(english.contains(QStringLiteral("5.00    4.00674")));
        useLanguage(QStringLiteral("ja"));
        QCOMPARE(fixedTexts(), english);
    }

    void systemLocaleChoosesTheLanguage() {
        // ctest runs this test once with LANG=C and once with LANG=ja_JP.UTF-8.
        const bool japanese = qEnvironmentVariable("LANG").startsWith(QLatin1String("ja"));
        useLanguage(QStringLiteral("en"));
        QCOMPARE(loadTranslations(*qApp), japanese);
        QCOMPARE(translated("Form1", "final x"),
                 japanese ? QStringLiteral("x の最終値") : QStringLiteral("final x"));
    }

    // The menus of the boxes are Qt's own; in a Japanese session they must be Japanese too.
    void boxMenusSpeakTheSessionsLanguage_data() {
        QTest::addColumn<QString>("box");
        for (const char* box : {"Text1", "Text2", "Text3", "Text4"})
            QTest::newRow(box) << box;
    }

    void boxMenusSpeakTheSessionsLanguage() {
        QFETCH(QString, box);
        const bool japanese = qEnvironmentVariable("LANG").startsWith(QLatin1String("ja"));
        useLanguage(QStringLiteral("en"));
        loadTranslations(*qApp);
        Form1 form;
        QWidget* control = form.findChild<QWidget*>(box);
        QVERIFY(control);
        std::unique_ptr<QMenu> menu;
        if (auto* line = qobject_cast<QLineEdit*>(control))
            menu.reset(line->createStandardContextMenu());
        else
            menu.reset(qobject_cast<QPlainTextEdit*>(control)->createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        QVERIFY(texts.size() >= 5);
        for (const QString& text : texts) {
            const bool hasJapanese = std::any_of(text.begin(), text.end(), [](QChar c) {
                return c.unicode() >= 0x3040 && c.unicode() <= 0x9FFF; // kana and kanji
            });
            QVERIFY2(hasJapanese == japanese, qPrintable(text));
        }
    }
};

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
