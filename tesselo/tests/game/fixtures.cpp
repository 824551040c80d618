// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

#include <QBuffer>

namespace tesselo::testing {

// Red grows with x across the width and green with y down the height, both by integer division,
// while blue mixes x + y modulo 256 so that neighbouring pixels differ. For example, (50, 0) in a
// 100 x 100 picture gives red 127, green 0 and blue 4850 % 256 = 242.
QRgb pictureColour(int x, int y, int width, int height)
{
    return qRgb((x * 255) / width, (y * 255) / height, ((x + y) * 97) % 256);
}

QString writePicture(const QTemporaryDir &dir, const QString &name, int width, int height,
                     QImage::Format format)
{
    // Drawn in 32 bits first and converted to the requested format only when saved.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, pictureColour(x, y, width, height));
    }
    const QString path = dir.filePath(name);
    picture.convertToFormat(format).save(path, "BMP");
    return path;
}

MessageLog::MessageLog()
    : m_sink([this](AlertIcon, const QString &title, const QString &text) {
        titles.append(title);
        texts.append(text);
    })
{}

void MessageLog::clear()
{
    titles.clear();
    texts.clear();
}

bool rewritePuzzle(const QString &path, const std::function<void(PuzzleSnapshot &)> &change)
{
    PuzzleSnapshot puzzle;
    // A file that cannot be loaded (non-zero result) is never passed to `change`.
    if (LoadPuzzle(path, puzzle, nullptr) != 0)
        return false;
    change(puzzle);
    // The snapshot's own picture bytes are fed back through a read-only buffer, so the rewritten
    // file keeps its picture.
    QBuffer picture(&puzzle.picture);
    picture.open(QIODevice::ReadOnly);
    return SavePuzzle(path, puzzle, picture, nullptr) == 0;
}

void joinAll(PuzzleSnapshot &puzzle)
{
    // Each piece points on to the next id and the last one points to itself, which ends the chain.
    // With total 3 this gives 0→1, 1→2, 2→2, all in group 0.
    for (std::int32_t id = 0; id < puzzle.total; ++id)
        puzzle.groups[std::size_t(id)] = {id + 1 < puzzle.total ? id + 1 : id, 0};
    puzzle.placed = puzzle.total;
}

} // namespace tesselo::testing
