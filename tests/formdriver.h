// SPDX-License-Identifier: MIT
#pragma once

// Drives the real window the way a user does, for the widget tests.

#include "desktop/plotarea.h"
#include "desktop/form1.h"
#include "desktop/resultsview.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>

// The rows the results list shows, as it shows them.
inline QStringList listedRows(const Form1& form) {
    QStringList all;
    for (int i = 0; i < form.List1->rowCount(); ++i)
        all << form.List1->rowText(i);
    return all;
}

// The plot's drawing area as the widget paints it on screen, without the legends on top, read by
// logical pixel (the centre of each block of device pixels).
class ShownPlot {
public:
    explicit ShownPlot(PlotArea* plot)
        : image_(painted(plot))
        , inside_(plot->contentsRect().topLeft())
        , area_(plot->contentsRect().size()) {}

    QSize area() const { return area_; }
    QRgb at(int column, int row) const {
        const qreal ratio = image_.devicePixelRatio();
        return image_.pixel(int((inside_.x() + column + 0.5) * ratio),
                            int((inside_.y() + row + 0.5) * ratio));
    }

private:
    static QImage painted(PlotArea* plot) {
        const qreal ratio = plot->devicePixelRatioF();
        QImage image((QSizeF(plot->size()) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        plot->render(&image, {}, {}, QWidget::DrawWindowBackground);
        return image;
    }

    QImage image_;
    QPoint inside_;
    QSize area_;
};

// Short ASCII texts are typed key by key, short Japanese ones arrive as an input method commits
// them, and long ones, or ones no keyboard types, are pasted. Then Enter.
inline void enterText(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    const bool shortText = text.size() < 64 && !text.contains(QChar(0));
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7F;
    });
    const bool composed = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x3000 && !c.isSurrogate();
    });
    if (shortText && ascii) {
        QTest::keyClicks(box, text);
    } else if (shortText && composed) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(box, &commit);
    } else {
        box->setText(text);
    }
    QTest::keyClick(box, Qt::Key_Return);
}

inline void clickReady(Form1& form) {
    QTest::mouseClick(form.Command1, Qt::LeftButton);
}

// Ready, then x1, y1 and x2 each with Enter, as the help text describes.
inline void readyAndRun(Form1& form, const QString& x1, const QString& y1, const QString& x2) {
    clickReady(form);
    enterText(form.Text1, x1);
    enterText(form.Text3, y1);
    enterText(form.Text2, x2);
}
