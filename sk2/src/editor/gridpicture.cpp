// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/gridpicture.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

namespace sk2 {

namespace {

// The picture claims this whole 265 x 200 area as its bounds, and the SVG uses it for its size and
// view box.
const QRect GridPictureRect(0, 0, GridPictureWidth, GridPictureHeight);

// A recorded picture plays scaled by the target's resolution over its own; these undo that, so that
// one unit of the picture is one pixel of the target, or exactly what the caller scales it to.
void MatchResolution(QImage &image, const QPicture &picture)
{
    // Dots per inch over 0.0254 metres per inch gives dots per metre; for example, 96 dpi gives
    // qRound(3779.53), which is 3780.
    image.setDotsPerMeterX(qRound(picture.logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(picture.logicalDpiY() / 0.0254));
}

QSizeF ResolutionScale(const QPaintDevice &device, const QPicture &picture)
{
    // The picture's resolution over the device's, per axis; for example, a 96 dpi picture on a
    // 1200 dpi device gives 0.08, which cancels the enlargement the device would apply when
    // playing it.
    return QSizeF(qreal(picture.logicalDpiX()) / device.logicalDpiX(),
                  qreal(picture.logicalDpiY()) / device.logicalDpiY());
}

} // namespace

QPicture GridPicture(const CellPictures &pictures)
{
    QPicture picture;
    // Setting the bounds explicitly keeps the full grid size even when edge cells are empty, since
    // recorded bounds would otherwise shrink to what was drawn.
    picture.setBoundingRect(GridPictureRect);
    QPainter painter(&picture);
    const QRect source(0, 0, CellPictureWidth, CellPictureHeight);
    // Cells run row by row, five to a row; for example, cell 7 lands in column 2, row 1, with its
    // top-left corner at (106, 50).
    for (int cell = 0; cell < int(pictures.size()); ++cell) {
        // A cell without a tile draws nothing, so its square stays empty in every output.
        if (pictures[cell].isNull())
            continue;
        const QRect target((cell % 5) * CellPictureWidth, (cell / 5) * CellPictureHeight, CellPictureWidth,
                           CellPictureHeight);
        // Only the 53 x 50 area from each picture's top-left corner is drawn into the cell.
        painter.drawImage(target, pictures[cell], source);
    }
    // Recording has to finish before the picture is returned, or the copy would lack the commands.
    painter.end();
    return picture;
}

void PlayStretched(QPainter &painter, const QPicture &picture, const QRectF &target)
{
    painter.save();
    // After moving to the target's corner, the scale maps the 265 x 200 picture units onto the
    // target; for example, a 530 x 200 target on a device at the picture's resolution scales by 2
    // and 1.
    painter.translate(target.topLeft());
    const QSizeF resolution = ResolutionScale(*painter.device(), picture);
    painter.scale(target.width() / GridPictureWidth * resolution.width(),
                  target.height() / GridPictureHeight * resolution.height());
    painter.drawPicture(0, 0, picture);
    // Restoring leaves the caller's painter transform as it was.
    painter.restore();
}

QImage GridPictureImage(const QPicture &picture)
{
    // The format has no alpha, so the white fill is what empty cells show.
    QImage image(GridPictureWidth, GridPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    // With the image at the picture's resolution, one picture unit fills one pixel, so the picture
    // covers the image exactly.
    MatchResolution(image, picture);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    painter.end();
    return image;
}

QByteArray GridPictureSvg(const QPicture &picture, const QString &title)
{
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(GridPictureRect.size());
    generator.setViewBox(GridPictureRect);
    generator.setTitle(title);
    // Giving the generator the picture's resolution keeps the played picture at its own units in
    // the SVG.
    generator.setResolution(picture.logicalDpiX());
    QPainter painter(&generator);
    painter.drawPicture(0, 0, picture);
    painter.end();
    // The generator gives the size in millimetres, which readers turn into pixels at differing
    // resolutions; in plain pixels the picture keeps its 265 x 200 everywhere.
    static const QRegularExpression size(QStringLiteral(R"(<svg width="[^"]*" height="[^"]*")"));
    const QString pixelSize =
        QStringLiteral(R"(<svg width="%1" height="%2")").arg(GridPictureWidth).arg(GridPictureHeight);
    // Only the opening tag's width and height are replaced; the view box stays as set.
    return QString::fromUtf8(svg).replace(size, pixelSize).toUtf8();
}

QMimeData *GridPictureMimeData(const QPicture &picture, const QString &title)
{
    const QImage image = GridPictureImage(picture);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer must be open for writing before the PNG can be saved into it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    // The caller takes ownership of the returned data.
    auto *data = new QMimeData;
    // The image form serves readers that ask for a plain image instead of a named format.
    data->setImageData(image);
    data->setData(QStringLiteral("image/svg+xml"), GridPictureSvg(picture, title));
    data->setData(QStringLiteral("image/png"), png);
    return data;
}

} // namespace sk2
