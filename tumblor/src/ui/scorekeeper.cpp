// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scorekeeper.h"

#include "core/game.h"
#include "store/settings.h"
#include "ui/bestscoresdialog.h"
#include "ui/showmessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QInputDialog>

namespace tumblor {

namespace {

// Messages are looked up under the "tumblor::ScoreKeeper" context, so this free function shares
// one translation context with the class.
QString tr(const char *text)
{
    return QCoreApplication::translate("tumblor::ScoreKeeper", text);
}

} // namespace

// Settings is held by reference and must outlive the keeper; the window is the parent of every
// dialog and warning it shows.
ScoreKeeper::ScoreKeeper(QWidget *window, Settings &settings, const QString &scoresPath)
    : m_window(window)
    , m_settings(settings)
    , m_file(scoresPath)
{}

void ScoreKeeper::newGame()
{
    // With no entry and no refusal, the next game that ends must qualify on its own and asks for a
    // name again.
    m_entry.reset();
    m_declined = false;
}

void ScoreKeeper::gameEnded(const Game &game)
{
    const std::int32_t score = game.board.Score;
    // A refused name ends every later call for this game; an entered game goes on only if it beat
    // its own entry (entry 40: a score of 40 returns, 45 goes on).
    if (m_declined || (m_entry && score <= m_entry->score))
        return;
    std::optional<BestScores> scores = loadForUpdate();
    // A table that cannot be loaded or started afresh enters nothing; a first entry must qualify,
    // while an existing entry is replaced without that test.
    if (!scores || (!m_entry && !scores->qualifies(score)))
        return;
    ScoreEntry entry{score, game.boardNumber, QDateTime::currentDateTimeUtc(), QString()};
    int place = -1;
    if (m_entry) {
        entry.name = m_entry->name;
        // The entry keeps the name it was first given and takes its new place in the table.
        place = scores->replace(*m_entry, entry);
    } else {
        const std::optional<QString> name = askName();
        // Cancel or an empty name counts as refused, so the player is not asked again until
        // newGame.
        if (!name) {
            m_declined = true;
            return;
        }
        entry.name = *name;
        place = scores->insert(entry);
    }
    // If placing or saving fails, m_entry stays as it was, so a later call tries again from that
    // state.
    if (place < 0 || !save(*scores))
        return;
    const bool firstEntry = !m_entry;
    // The entry is kept as the table holds it, so a later replace can find it.
    m_entry = scores->entries()[place];
    // Only the first entry shows the table; later improvements are saved without a dialog.
    if (firstEntry)
        BestScoresDialog(*scores, place, m_window).exec();
}

void ScoreKeeper::showTable()
{
    BestScores scores;
    try {
        // If loading fails, the player is warned and an empty table is shown.
        scores = m_file.load();
    } catch (const FileError &error) {
        showWarning(m_window, error.message());
    }
    BestScoresDialog(scores, -1, m_window).exec();
}

std::optional<BestScores> ScoreKeeper::loadForUpdate()
{
    try {
        return m_file.load();
    } catch (const BadFileError &error) {
        // The player may want that file back: it is moved out of the way, never replaced.
        try {
            const QString aside = m_file.keepAside();
            showWarning(m_window, tr("%1 It has been kept as %2, and a new table is started.")
                                      .arg(error.message(), QDir::toNativeSeparators(aside)));
            return BestScores();
        } catch (const FileError &asideError) {
            showWarning(m_window, tr("%1 %2. This game is not entered in the best scores.")
                                      .arg(error.message(), asideError.message()));
        }
    } catch (const FileError &error) {
        showWarning(m_window, tr("%1. This game is not entered in the best scores.").arg(error.message()));
    }
    return std::nullopt;
}

std::optional<QString> ScoreKeeper::askName()
{
    // The stored player name comes first, then the USER environment variable, as the text offered
    // in the dialog.
    QString name = m_settings.playerName();
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    bool ok = false;
    name = QInputDialog::getText(m_window, tr("Best Scores"),
                                 tr("A new best score! Your name:"), QLineEdit::Normal, name, &ok);
    // The name is cleaned before the empty check, so a name that cleans to nothing counts as
    // refused.
    name = BestScores::cleanName(name);
    if (!ok || name.isEmpty())
        return std::nullopt;
    m_settings.setPlayerName(name);
    try {
        // If the settings cannot be saved, a warning is shown, but the name is still used for this
        // entry.
        m_settings.save();
    } catch (const FileError &error) {
        showWarning(m_window, error.message());
    }
    return name;
}

bool ScoreKeeper::save(const BestScores &scores)
{
    try {
        m_file.save(scores);
        return true;
    } catch (const FileError &error) {
        showWarning(m_window, error.message());
        return false;
    }
}

} // namespace tumblor
