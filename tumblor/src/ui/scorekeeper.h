// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/bestscores.h"

#include <QString>

#include <optional>

class QWidget;

namespace tumblor {

class Game;
class Settings;

// Enters games in the best scores for the window: asks for the player's name once per game, saves the
// table, and shows it. A best scores file that turns out to be bad is neither written over nor removed:
// the player is told, and it is kept aside under another name before a new table is saved.
class ScoreKeeper
{
public:
    ScoreKeeper(QWidget *window, Settings &settings, const QString &scoresPath);

    // A new board was dealt: the next game that ends is a new entry.
    void newGame();

    // The game was won or has no move left. A game good enough enters the table (the player is asked
    // for a name and shown the table); a game already entered that has since scored more moves up.
    void gameEnded(const Game &game);

    // Game > Best Scores.
    void showTable();

    const QString &path() const { return m_file.path(); }

private:
    std::optional<BestScores> loadForUpdate();
    std::optional<QString> askName();
    bool save(const BestScores &scores);

    QWidget *m_window;
    Settings &m_settings;
    BestScoresFile m_file;
    std::optional<ScoreEntry> m_entry; // this game's entry, once it has one
    bool m_declined = false;           // the player gave no name for this game
};

} // namespace tumblor
