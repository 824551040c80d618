// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window as the tests meet it: shown on the offscreen platform, dealing all-rock boards of colour 1
// from a scripted dealer, with its best scores and settings in a folder of the test's own.

#include "scriptedrandom.h"
#include "ui/drawgrid.h"
#include "ui/mainform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tumblor::tests {

// Pixel at the centre of a cell counted from 1, in the grid's own (unzoomed) pixels.
inline int Centre(int cell)
{
    return (cell - 1) * Game::CellPitch + 16;
}

class FormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QApplication::setApplicationName(QStringLiteral("RPS Tumblor"));
        form.setDealer(std::make_unique<ScriptedDealer>(UniformRocks()));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    void StartFromMenu() { form.findChild<QAction *>(QStringLiteral("menustart"))->trigger(); }
    QString ScoreText() const { return form.findChild<QLabel *>(QStringLiteral("Scorelb"))->text(); }

    void Drag(int fromCol, int fromRow, int toCol, int toRow)
    {
        QTest::mousePress(form.grid(), Qt::LeftButton, {}, QPoint(Centre(fromCol), Centre(fromRow)));
        QTest::mouseRelease(form.grid(), Qt::LeftButton, {}, QPoint(Centre(toCol), Centre(toRow)));
    }

    // The cell's pixels on the grid as the player sees them.
    QImage CellOnScreen(int col, int row)
    {
        return form.grid()
            ->grab(form.grid()->cellRect(col - 1, row - 1))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    static QImage Picture(const QString &name)
    {
        return QImage(QStringLiteral(":/tiles/%1.png").arg(name)).convertToFormat(QImage::Format_RGB32);
    }

    QAction *Action(const char *name) const { return form.findChild<QAction *>(QLatin1String(name)); }
    PlayerFilePaths Paths() const
    {
        return {folder.filePath(QStringLiteral("scores")), folder.filePath(QStringLiteral("tumblor.conf"))};
    }

    // The player's files in a folder of the test's own.
    QTemporaryDir folder;
    Tmain form{Paths()};
};

} // namespace tumblor::tests
