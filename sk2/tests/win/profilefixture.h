// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "win/profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Points the Windows directory at a fresh temporary folder for each test.
class ProfileFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made, the test stops here before any file is
        // touched.
        ASSERT_TRUE(m_folder.isValid());
        sk2::win::SetWindowsDirectory(m_folder.path());
    }
    // Cleared after each test, so no later code resolves bare names into a folder that no longer
    // exists.
    void TearDown() override { sk2::win::SetWindowsDirectory(QString()); }

    // The tests call this with an empty name to get the folder itself.
    QString PathOf(const QString &name) const { return QDir(m_folder.path()).filePath(name); }

    // WriteOnly truncates any earlier file. A failed open ends only this helper, not the test that
    // called it.
    void WriteRaw(const QString &name, const QByteArray &text) const
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray ReadRaw(const QString &name) const
    {
        QFile file(PathOf(name));
        // A file that is missing reads the same as an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // The folder and everything in it are removed when the fixture is destroyed.
    QTemporaryDir m_folder;
};
