// SPDX-License-Identifier: MIT
// The window's text boxes as a screen reader reads them piece by piece: the character, word,
// sentence, line or paragraph at, before and after every offset, the end and one past it
// included. A query that never returns fails the test by its time limit in CMake.

#include "desktop/form1.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Boundary = QAccessible::TextBoundaryType;

const Boundary kBoundaries[] = {QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                QAccessible::LineBoundary,     QAccessible::NoBoundary};

struct Piece {
    QString text;
    int start = -2;
    int end = -2;
    friend bool operator==(const Piece&, const Piece&) = default;
};

char* toString(const Piece& piece) {
    return QTest::toString(
        QStringLiteral("\"%1\" [%2, %3)").arg(piece.text).arg(piece.start).arg(piece.end));
}

enum class Where { At, Before, After };

Piece ask(QAccessibleTextInterface* text, Where where, int offset, Boundary boundary) {
    Piece piece;
    switch (where) {
    case Where::At:
        piece.text = text->textAtOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Where::Before:
        piece.text = text->textBeforeOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Where::After:
        piece.text = text->textAfterOffset(offset, boundary, &piece.start, &piece.end);
        break;
    }
    return piece;
}

} // namespace

Q_DECLARE_METATYPE(Boundary)
Q_DECLARE_METATYPE(Where)

class TestTextAccessible : public QObject {
    Q_OBJECT

private:
    Form1* form = nullptr;

    QAccessibleTextInterface* textOf(const QString& box) {
        QWidget* widget = box == QLatin1String("Text4") ? static_cast<QWidget*>(form->Text4)
                                                        : form->findChild<QLineEdit*>(box);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->textInterface() : nullptr;
    }

private slots:
    void init() {
        form = new Form1;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->Text1->setText(QStringLiteral("0.5 x1"));
        form->Text2->setText(QString());
        QTest::mouseClick(form->Command3, Qt::LeftButton);
    }

    void cleanup() {
        delete form;
        form = nullptr;
    }

    void pieces_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<Where>("where");
        QTest::addColumn<int>("offset");
        QTest::addColumn<Boundary>("boundary");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");

        const auto row = [](const char* name, const char* box, Where where, int offset,
                            Boundary boundary, const QString& text, int start, int end) {
            QTest::newRow(name) << QString::fromLatin1(box) << where << offset << boundary << text
                                << start << end;
        };
        const QString help = QString::fromUtf8(core::Session::kHelpText.data(),
                                               qsizetype(core::Session::kHelpText.size()));
        // Text1 holds "0.5 x1".
        row("word at the end", "Text1", Where::At, 6, QAccessible::WordBoundary, "x1", 4, 6);
        row("word at -1, the end", "Text1", Where::At, -1, QAccessible::WordBoundary, "x1", 4, 6);
        row("word past the end", "Text1", Where::At, 7, QAccessible::WordBoundary, {}, -1, -1);
        row("word at the start", "Text1", Where::At, 0, QAccessible::WordBoundary, "0.5", 0, 3);
        row("word on the blank", "Text1", Where::At, 3, QAccessible::WordBoundary, " ", 3, 4);
        row("word before the end", "Text1", Where::Before, 6, QAccessible::WordBoundary, " ", 3, 4);
        row("word after the start", "Text1", Where::After, 0, QAccessible::WordBoundary, " ", 3, 4);
        row("word after the end", "Text1", Where::After, 6, QAccessible::WordBoundary, {}, 6, 6);
        row("word before the start", "Text1", Where::Before, 0, QAccessible::WordBoundary, {}, 0,
            0);
        row("character at the end", "Text1", Where::At, 6, QAccessible::CharBoundary, {}, 6, 6);
        row("character before the end", "Text1", Where::Before, 6, QAccessible::CharBoundary, "1",
            5, 6);
        row("character past the end", "Text1", Where::At, 7, QAccessible::CharBoundary, {}, -1, -1);
        row("sentence at the end", "Text1", Where::At, 6, QAccessible::SentenceBoundary, "0.5 x1",
            0, 6);
        row("line at the end", "Text1", Where::At, 6, QAccessible::LineBoundary, "0.5 x1", 0, 6);
        row("line past the end", "Text1", Where::At, 7, QAccessible::LineBoundary, {}, -1, -1);
        row("paragraph at the end", "Text1", Where::At, 6, QAccessible::ParagraphBoundary, "0.5 x1",
            0, 6);
        row("empty box, word", "Text2", Where::At, 0, QAccessible::WordBoundary, {}, 0, 0);
        row("empty box, past the end", "Text2", Where::At, 1, QAccessible::WordBoundary, {}, -1,
            -1);
        // Text4 holds the help text, 92 characters, one instruction on each line of the box.
        row("help, word in the first blanks", "Text4", Where::At, 7, QAccessible::WordBoundary,
            help.mid(5, 9), 5, 14);
        row("help, word at the end", "Text4", Where::At, 92, QAccessible::WordBoundary,
            QStringLiteral("Enter"), 87, 92);
        row("help, word past the end", "Text4", Where::At, 93, QAccessible::WordBoundary, {}, -1,
            -1);
        row("help, character past the end", "Text4", Where::At, 93, QAccessible::CharBoundary, {},
            -1, -1);
        row("help, first line", "Text4", Where::At, 0, QAccessible::LineBoundary, help.left(14), 0,
            14);
        row("help, line after the first", "Text4", Where::After, 3, QAccessible::LineBoundary,
            help.mid(14, 17), 14, 31);
        row("help, line at the end", "Text4", Where::At, 92, QAccessible::LineBoundary,
            help.mid(75), 75, 92);
        row("help, paragraph at the end", "Text4", Where::At, 92, QAccessible::ParagraphBoundary,
            help, 0, 92);
    }

    void pieces() {
        QFETCH(QString, box);
        QFETCH(Where, where);
        QFETCH(int, offset);
        QFETCH(Boundary, boundary);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QAccessibleTextInterface* accessible = textOf(box);
        QVERIFY(accessible);
        QCOMPARE(ask(accessible, where, offset, boundary), (Piece{text, start, end}));
    }

    // At every offset of each box and for every kind of piece: the piece holds the offset, reads
    // as the box's text there, and its neighbours meet it.
    void everyOffset_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("initial x") << QStringLiteral("Text1");
        QTest::newRow("help") << QStringLiteral("Text4");
    }

    void everyOffset() {
        QFETCH(QString, box);
        QAccessibleTextInterface* accessible = textOf(box);
        QVERIFY(accessible);
        const int length = accessible->characterCount();
        const QString all = accessible->text(0, length);
        QVERIFY(length > 0);
        for (Boundary boundary : kBoundaries) {
            for (int offset = 0; offset <= length; ++offset) {
                const QByteArray where =
                    QStringLiteral("offset %1, boundary %2").arg(offset).arg(boundary).toUtf8();
                const Piece at = ask(accessible, Where::At, offset, boundary);
                if (offset == length && boundary == QAccessible::CharBoundary) {
                    QVERIFY2(at == (Piece{{}, length, length}), where);
                    continue;
                }
                QVERIFY2(at.start <= offset && (offset < at.end || offset == length), where);
                QVERIFY2(at.end > at.start && at.text == all.mid(at.start, at.end - at.start),
                         where);
                const Piece before = ask(accessible, Where::Before, offset, boundary);
                QVERIFY2(before.end == at.start || (at.start == 0 && before.text.isEmpty()), where);
                const Piece after = ask(accessible, Where::After, offset, boundary);
                QVERIFY2(offset == length ? after.text.isEmpty()
                                          : after.start == at.end || at.end == length,
                         where);
            }
            const Piece past = ask(accessible, Where::At, length + 1, boundary);
            QVERIFY2(past == (Piece{{}, -1, -1}), QByteArray::number(boundary));
        }
    }
};

QTEST_MAIN(TestTextAccessible)
#include "test_textaccessible.moc"
