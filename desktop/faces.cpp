// SPDX-License-Identifier: MIT
#include "desktop/faces.h"

#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace {

// The first of the faces that is installed, found once. Handing Qt the whole list would make it
// look up each missing name again for every size and style, which costs start-up time.
QStringList installed(const QStringList& faces) {
    const QStringList all = QFontDatabase::families();
    for (const QString& face : faces)
        if (all.contains(face, Qt::CaseInsensitive))
            return {face};
    return faces;
}

QFont face(const QStringList& families, QFont::StyleHint hint, qreal points) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPointSizeF(points);
    return font;
}

} // namespace

QRect twips(int left, int top, int width, int height) {
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
            height / kTwipsPerPixel};
}

QFont gothic(qreal points, bool bold, bool italic) {
    static const QStringList faces =
        installed({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                   QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont font = face(faces, QFont::SansSerif, points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont mincho(qreal points) {
    static const QStringList faces =
        installed({QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("MS PMincho"),
                   QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP")});
    return face(faces, QFont::Serif, points);
}

void setColours(QWidget* widget, QRgb background, std::optional<QRgb> text) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(background));
    if (text)
        colours.setColor(QPalette::WindowText, QColor::fromRgb(*text));
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}
