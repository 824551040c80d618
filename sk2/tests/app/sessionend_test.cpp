// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the session (SIGTERM, SIGHUP, Ctrl+C) reaches sk2 as QCoreApplication::exit(0) from the
// signal watcher. Whatever form is up at that moment, the program ends: no form waits for an answer,
// no message box is shown, and no file is left half-written or changed.
#include "app/forms/aboutbox.h"
#include "app/forms/raceStart.h"
#include "app/programstart.h"
#include "app/racerunner.h"
#include "core/sk2settings.h"
#include "core/trackfile.h"
#include "win/profile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace sk2;

namespace {

class NoRaces final : public RaceRunner
{
public:
    int run = 0;
    Result RunRace(const Order &) override
    {
        ++run;
        return {};
    }
};

// Notes every message box that is shown.
class MessageBoxWatch : public QObject
{
public:
    MessageBoxWatch() { qApp->installEventFilter(this); }
    ~MessageBoxWatch() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched))
                shown << box->text();
        }
        return false;
    }
};

class SessionEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        oldWorkDir = QDir::currentPath();
        QDir::setCurrent(folder.path()); // where the steering setup would write keylist.txt
        win::SetWindowsDirectory(folder.path());
        SetTrackFolder(folder.path());
        OpenTrackFile();
        Settings().WriteString(Keys::Name(1), QStringLiteral("Ada"));
        before = Contents();
    }
    void TearDown() override
    {
        CloseTrackFile();
        win::SetWindowsDirectory(QString());
        SetTrackFolder(QString());
        QDir::setCurrent(oldWorkDir);
    }

    // Every file of the folder with its bytes: temporary files and changes both show.
    QMap<QString, QByteArray> Contents() const
    {
        QMap<QString, QByteArray> files;
        const QDir dir(folder.path());
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
            files.insert(name, file.readAll());
        }
        return files;
    }

    // Runs the application's event loop: first opens whatever `open` opens, then ends the session
    // once that is up. Returns the event loop's result.
    static int EndSessionDuring(const std::function<void()> &open, int afterMs = 150)
    {
        QTimer::singleShot(0, open);
        QTimer::singleShot(afterMs, [] { QCoreApplication::exit(0); });
        return QApplication::exec();
    }

    std::unique_ptr<TFormRaceDefine> MakeForm()
    {
        auto form = std::make_unique<TFormRaceDefine>(std::make_unique<NoRaces>());
        ConnectModalForms(*form);
        form->show();
        return form;
    }

    QTemporaryDir folder;
    QString oldWorkDir;
    QMap<QString, QByteArray> before;
};

} // namespace

TEST_F(SessionEnd, DuringTheSplashTheProgramEndsWithoutItsMainForm)
{
    ProgramStart program(std::make_unique<NoRaces>());
    EXPECT_EQ(EndSessionDuring([&] { program.start(); }), 0);
    EXPECT_EQ(program.mainForm(), nullptr);
    EXPECT_EQ(Contents(), before);
}

TEST_F(SessionEnd, ClosingTheSplashBringsUpTheMainForm)
{
    ProgramStart program(std::make_unique<NoRaces>());
    program.start();
    ASSERT_TRUE(program.aboutBox());
    EXPECT_TRUE(program.aboutBox()->isVisible());
    EXPECT_TRUE(program.aboutBox()->isModal());
    program.aboutBox()->reject(); // its close button
    ASSERT_TRUE(program.mainForm());
    EXPECT_TRUE(program.mainForm()->isVisible());
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Skarvel II"));
}

TEST_F(SessionEnd, TheSteeringSetupClosesWithoutWritingAnything)
{
    const auto form = MakeForm();
    MessageBoxWatch boxes;
    EXPECT_EQ(EndSessionDuring([&] { form->BitBtnSetupClick(); }), 0);
    EXPECT_TRUE(boxes.shown.isEmpty()) << qPrintable(boxes.shown.join(QLatin1Char('\n')));
    EXPECT_EQ(Contents(), before) << "no keylist.txt, no settings, no temporary file";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SessionEnd, TheTrackEditorEndsItsCourseCheckWithoutAWordAndWritesNoTrack)
{
    const auto form = MakeForm();
    MessageBoxWatch boxes;
    // The check of the oval pauses 350 ms after each of its fourteen cells, then reports success.
    EXPECT_EQ(EndSessionDuring([&] {
                  QTimer::singleShot(50, [] {
                      auto *check = QApplication::activeModalWidget()->findChild<QAction *>(
                          QStringLiteral("Checkcourse1"));
                      ASSERT_TRUE(check);
                      check->trigger();
                  });
                  form->BitBtnEditClick();
              },
                               600),
              0);
    EXPECT_TRUE(boxes.shown.isEmpty()) << qPrintable(boxes.shown.join(QLatin1Char('\n')));
    EXPECT_EQ(Contents(), before);
}

// A question before a file changes that the end of the session takes away was never answered: the
// file stays as it was, neither kept as asked nor changed as the other answer would.
TEST_F(SessionEnd, TheSteeringSetupsWarningLeftUnansweredWritesNothing)
{
    Settings().WriteInteger(Keys::SteeringKey(2, 0), 37); // player 2 steers left with player 1's key
    before = Contents();
    const auto form = MakeForm();
    MessageBoxWatch boxes;
    EXPECT_EQ(EndSessionDuring([&] {
                  QTimer::singleShot(50, [] {
                      auto *ok = QApplication::activeModalWidget()->findChild<QPushButton *>(
                          QStringLiteral("BitBtn1"));
                      ASSERT_TRUE(ok);
                      ok->click();
                  });
                  form->BitBtnSetupClick();
              },
                               400),
              0);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("keyboard assignment error or conflict")});
    EXPECT_EQ(Contents(), before) << "no settings written, no keylist.txt";
}

TEST_F(SessionEnd, TheTrackEditorsDeleteQuestionLeftUnansweredDeletesNothing)
{
    TTrackRec second = DefaultTrack();
    SetTrackName(second, QStringLiteral("Second"));
    WriteTrack(1, second);
    before = Contents();
    const auto form = MakeForm();
    MessageBoxWatch boxes;
    EXPECT_EQ(EndSessionDuring([&] {
                  QTimer::singleShot(50, [] {
                      auto *remove = QApplication::activeModalWidget()->findChild<QPushButton *>(
                          QStringLiteral("BitBtnDelete"));
                      ASSERT_TRUE(remove);
                      remove->click();
                  });
                  form->BitBtnEditClick();
              },
                               400),
              0);
    EXPECT_EQ(boxes.shown,
              QStringList{QStringLiteral("Delete the track \"My First Track\"? It cannot be brought back.")});
    EXPECT_EQ(Contents(), before) << "both tracks kept, no picks or records moved";
}

TEST_F(SessionEnd, AnErrorBoxIsNotWaitedFor)
{
    const auto form = MakeForm();
    // A track the match cannot race: the refusal comes after the session has ended.
    TTrackRec grass = DefaultTrack();
    for (int cell = 0; cell < TrackCells; ++cell)
        SetTileCode(grass, cell, Tile::PlainGrass);
    WriteTrack(0, grass);
    before = Contents();
    EXPECT_EQ(EndSessionDuring([&] {
                  QCoreApplication::exit(0);
                  form->BitBtn1Click();
              }),
              0);
    EXPECT_EQ(Contents(), before);
}
