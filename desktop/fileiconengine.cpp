// SPDX-License-Identifier: MIT
#include "desktop/fileiconengine.h"

#include <QPainter>

// Maps each square pixel size to its image file, and keeps a second map of the pixmaps decoded so
// far. Every request goes through bestSize, which picks one listed size. pixmap decodes that
// size's file the first time it is asked for and keeps the result, even a null one, so a file is
// read at most once per engine. paint asks pixmap for the rect times the device's pixel ratio.
// Adding a size twice keeps the later file.
void FileIconEngine::addSize(int size, const QString& fileName) {
    files_[size] = fileName;
}

QList<QSize> FileIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (const auto& [size, file] : files_)
        sizes.append(QSize(size, size));
    return sizes;
}

int FileIconEngine::bestSize(const QSize& size) const {
    if (files_.empty())
        return 0;
    // With files of 48, 64, 128 and 256, a 60 by 50 request takes 64, and a 300 request falls past
    // the end and takes 256.
    const auto found = files_.lower_bound(std::max(size.width(), size.height()));
    return found == files_.end() ? files_.rbegin()->first : found->first;
}

QSize FileIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const int best = bestSize(size);
    return QSize(best, best).boundedTo(size);
}

QPixmap FileIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
    const int best = bestSize(size);
    if (best == 0 || size.isEmpty())
        return {};
    auto found = decoded_.find(best);
    if (found == decoded_.end())
        found = decoded_.emplace(best, QPixmap(files_[best])).first;
    const QPixmap& image = found->second;
    if (image.isNull() || image.size() == size.boundedTo(image.size()))
        return image;
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void FileIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                           QIcon::State state) {
    const qreal ratio = painter->device()->devicePixelRatioF();
    QPixmap image = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    image.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, image);
}

QIconEngine* FileIconEngine::clone() const {
    return new FileIconEngine(*this);
}

QString FileIconEngine::key() const {
    return QStringLiteral("FileIconEngine");
}
