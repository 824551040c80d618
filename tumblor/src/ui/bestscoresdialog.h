// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

namespace tumblor {

class BestScores;

// Game > Best Scores: the ten best games, best first, with the row of a game just entered picked out.
class BestScoresDialog : public QDialog
{
    Q_OBJECT

public:
    // `highlight` is the place (from 0) of the game to pick out, or -1 for none.
    BestScoresDialog(const BestScores &scores, int highlight, QWidget *parent = nullptr);
};

} // namespace tumblor
