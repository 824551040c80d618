// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/gallerydialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace tesselo {

namespace {

// Every thumbnail in a tile of the same size, centred, so that the grid stays even.
QIcon tileIcon(const QImage &thumbnail)
{
    // Each thumbnail is centred in a transparent tile of ThumbnailSize; a thumbnail 40 pixels
    // narrower than the tile is drawn 20 pixels in from the left.
    QPixmap tile(ThumbnailSize);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    const QRect at(QPoint((ThumbnailSize.width() - thumbnail.width()) / 2,
                          (ThumbnailSize.height() - thumbnail.height()) / 2),
                   thumbnail.size());
    painter.drawImage(at, thumbnail);
    painter.setPen(QColor(0, 0, 0, 60));
    // The rectangle is shrunk by one pixel because a one-pixel pen outlines one pixel beyond width
    // and height, so the faint frame falls exactly on the thumbnail's edge.
    painter.drawRect(at.adjusted(0, 0, -1, -1));
    return QIcon(tile);
}

} // namespace

GalleryDialog::GalleryDialog(const QList<GalleryPlace> &places, QWidget *parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
    , m_status(new QLabel(QStringLiteral("Looking for pictures..."), this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("PictureGallery"));
    setWindowTitle(QStringLiteral("Picture Gallery"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(ThumbnailSize);
    // The grid adds room around each equal tile for the wrapped caption below it.
    m_list->setGridSize(ThumbnailSize + QSize(24, 40));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setUniformItemSizes(true);
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_status);
    layout->addWidget(m_buttons);
    // Open stays disabled until an item is current; the handler below keeps it in step as the
    // current item changes or is cleared.
    m_buttons->button(QDialogButtonBox::Open)->setEnabled(false);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        m_buttons->button(QDialogButtonBox::Open)->setEnabled(item != nullptr);
    });
    // Activating an item accepts straight away; chosenPath then reads that same current item.
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
    resize(900, 620);

    // The folders are kept only to name them when nothing is found; places without a folder are
    // left out of that list.
    for (const GalleryPlace &place : places) {
        if (!place.folder.isEmpty())
            m_folders.append(place.folder);
    }
    startLoading(places);
}

GalleryDialog::~GalleryDialog()
{
    // The flag is set before waiting so the loader returns at its next check, and the wait holds
    // at most for the thumbnail being made.
    m_stop = true;
    if (m_loader) {
        m_loader->wait();
        delete m_loader;
    }
}

QString GalleryDialog::chosenPath() const
{
    // Each item's path is stored under Qt::UserRole by addPicture; with no current item the result
    // is empty.
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void GalleryDialog::startLoading(const QList<GalleryPlace> &places)
{
    // The thread only reads files and makes images; what it finds reaches the window as queued calls,
    // which are dropped should the window be gone by then.
    m_loader = QThread::create([this, places] {
        for (const GalleryPlace &place : places) {
            for (const QString &path : listPictures(place.folder)) {
                if (m_stop)
                    return;
                QImage thumbnail = loadThumbnail(path);
                // A file that yields no image is skipped without a tile.
                if (thumbnail.isNull())
                    continue;
                QMetaObject::invokeMethod(
                    this, [this, heading = place.heading, path, thumbnail = std::move(thumbnail)] {
                        addPicture(heading, path, thumbnail);
                    },
                    Qt::QueuedConnection);
            }
        }
        // Queued after every picture's call, so it runs after them on the dialog's thread; a
        // stopped loader returns before reaching it.
        QMetaObject::invokeMethod(this, &GalleryDialog::finishLoading, Qt::QueuedConnection);
    });
    m_loader->start(QThread::LowPriority);
}

void GalleryDialog::addPicture(const QString &heading, const QString &path, const QImage &thumbnail)
{
    auto *item = new QListWidgetItem(tileIcon(thumbnail), pictureCaption(path), m_list);
    item->setData(Qt::UserRole, path);
    item->setToolTip(QStringLiteral("%1\n%2").arg(heading, path));
    // The count already includes the item just added.
    m_status->setText(QStringLiteral("%1 pictures so far...").arg(m_list->count()));
}

void GalleryDialog::finishLoading()
{
    // The status text is set before loadingFinished is emitted, so listeners see the final text.
    m_loading = false;
    if (m_list->count() == 0) {
        m_status->setText(QStringLiteral("No pictures found in %1. Use New Picture to open one from anywhere.")
                              .arg(m_folders.join(QStringLiteral(", "))));
    } else {
        m_status->setText(QStringLiteral("%1 pictures. Double-click one to make a puzzle of it.").arg(m_list->count()));
    }
    emit loadingFinished();
}

} // namespace tesselo
