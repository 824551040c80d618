// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/gallery.h"

#include <QDialog>

#include <atomic>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QThread;

namespace tesselo {

// "Picture Gallery": thumbnails of the pictures in the gallery's places, to pick one for a new puzzle.
// The folders are searched and the thumbnails made on a thread of their own, so that the window answers
// at once and fills as they come; files that are no pictures never show.
class GalleryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GalleryDialog(const QList<GalleryPlace> &places, QWidget *parent = nullptr);
    // Stops the search after the thumbnail in hand and waits for it.
    ~GalleryDialog() override;

    bool isLoading() const { return m_loading; }
    QListWidget *pictureList() const { return m_list; }
    // The picture chosen, or an empty text.
    QString chosenPath() const;

signals:
    void loadingFinished();

private:
    void startLoading(const QList<GalleryPlace> &places);
    void addPicture(const QString &heading, const QString &path, const QImage &thumbnail);
    void finishLoading();

    QListWidget *m_list;
    QLabel *m_status;
    QDialogButtonBox *m_buttons;
    QStringList m_folders;
    QThread *m_loader = nullptr;
    std::atomic<bool> m_stop{false};
    bool m_loading = true;
};

} // namespace tesselo
