// SPDX-License-Identifier: MIT
#pragma once

#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <map>

// An icon made of image files of known sizes that decodes a file only when its size is first
// drawn. QIcon::addFile decodes every file as it is added, which costs start-up time for sizes
// nothing may ever show.
class FileIconEngine : public QIconEngine {
public:
    // Each file holds one square image of the given size in pixels.
    void addSize(int size, const QString& fileName);

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    // The smallest file at least as large as size, or else the largest.
    int bestSize(const QSize& size) const;

    std::map<int, QString> files_;
    std::map<int, QPixmap> decoded_;
};
