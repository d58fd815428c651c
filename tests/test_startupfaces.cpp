// SPDX-License-Identifier: MIT
// Loading a face is the largest part of the window's start-up that the window itself decides. The
// first frame loads the faces it shows text in and no other. It runs in a process of its own, as
// a face once loaded stays loaded.

#include "desktop/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <set>
#include <tuple>

namespace {

using Face = std::tuple<int, bool, int>; // weight, italic, size in pixels

std::set<Face> loaded;
QtMessageHandler passOn = nullptr;

// Qt's font matching logs each face it looks up for loading: "weight: 700, style: 1" and
// "pixelSize: 21" among the request's lines.
void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (qstrcmp(context.category, "qt.text.font.match") != 0) {
        passOn(type, context, text);
        return;
    }
    static const QRegularExpression request(
        QStringLiteral("weight: (\\d+), style: (\\d+).*pixelSize: (\\d+)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = request.match(text);
    if (match.hasMatch())
        loaded.emplace(match.captured(1).toInt(), match.captured(2).toInt() != 0,
                       match.captured(3).toInt());
}

QString describe(const std::set<Face>& faces) {
    QStringList words;
    for (const auto& [weight, italic, pixels] : faces)
        words << QStringLiteral("%1%2 %3px").arg(weight).arg(italic ? " italic" : "").arg(pixels);
    return words.join(QStringLiteral(", "));
}

} // namespace

class TestStartUpFaces : public QObject {
    Q_OBJECT

private slots:
    void firstFrameLoadsOnlyTheFacesItShows() {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
        passOn = qInstallMessageHandler(record);
        Form1::useWindowFace();
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QApplication::processEvents();
        qInstallMessageHandler(passOn);
        QLoggingCategory::setFilterRules(QString());

        std::set<Face> shown;
        for (QWidget* widget : form.findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            const auto* label = qobject_cast<QLabel*>(widget);
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            const auto* box = qobject_cast<QLineEdit*>(widget);
            const auto* list = qobject_cast<QListWidget*>(widget);
            const bool showsText = (label && !label->text().isEmpty()) ||
                                   (button && !button->text().isEmpty()) ||
                                   (box && !box->text().isEmpty()) || (list && list->count() > 0);
            if (!showsText)
                continue;
            const QFont font = widget->font();
            shown.emplace(font.weight(), font.italic(),
                          int(std::lround(font.pointSizeF() * widget->logicalDpiY() / 72)));
        }
        QVERIFY2(shown.size() >= 5, qPrintable(describe(shown)));
        QVERIFY2(
            loaded == shown,
            qPrintable(
                QStringLiteral("loaded: %1; shown: %2").arg(describe(loaded), describe(shown))));
    }
};

QTEST_MAIN(TestStartUpFaces)
#include "test_startupfaces.moc"
