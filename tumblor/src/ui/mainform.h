// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/game.h"
#include "store/settings.h"
#include "ui/scorekeeper.h"
#include "ui/tilepictures.h"

#include <QMainWindow>

#include <memory>
#include <optional>

namespace tumblor {

namespace Ui {
class Tmain;
}
class Dealer;
class DrawGrid;

// Where the window keeps the player's files; tests put them in folders of their own.
struct PlayerFilePaths
{
    QString scores = BestScoresFile::defaultPath();
    QString settings = Settings::defaultPath();
};

// The game's one window: the board drawn on a grid, the score line and the Game and Info menus.
// It turns mouse presses and releases on the grid into moves of the game and draws what the game holds.
// The window can grow; the board then grows with it in whole steps (every tile two, three... times its
// size), and the game still sees the mouse in the board's own pixels.
class Tmain : public QMainWindow
{
    Q_OBJECT

public:
    explicit Tmain(QWidget *parent = nullptr);
    explicit Tmain(const PlayerFilePaths &paths, QWidget *parent = nullptr);
    ~Tmain() override;

    // New games come from this dealer from now on (tests deal known boards).
    void setDealer(std::unique_ptr<Dealer> dealer);

    Game &game() { return m_game; }
    DrawGrid *grid() const;
    // The two tiles the last hint marked, until the board changes.
    const std::optional<Move> &hint() const { return m_hint; }

    // The rules, one line each, separated by carriage returns.
    static QString rulesText();

    // Draws every cell from the board and shows the score.
    void DrawBoard();

    // Deals the board of this number and starts playing it.
    void playBoard(std::uint32_t number);

private slots:
    void menustartClick();
    void menuexitClick();
    void minfoitemClick();
    void menuplaynumberClick();
    void menuundoClick();
    void menuredoClick();
    void menuhintClick();
    void menubestscoresClick();
    void menucolournumbersToggled(bool on);
    void gridMouseDown(Qt::MouseButton button, int x, int y);
    void gridMouseUp(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormPaint();
    void LoadTiles();
    void StartGame();
    void DrawCell(int col, int row, int kind, int colour);
    void connectMenus();
    void loadSettings();
    void reportSettingsProblem();
    void drawPicture(int col, int row, int picture);
    void drawColourNumber(int col, int row, int colour);
    void drawHint();
    void boardChanged();
    void updateGameOver();
    void layoutClient();

    std::unique_ptr<Ui::Tmain> ui;
    std::unique_ptr<Dealer> m_dealer;
    Game m_game;
    TilePictures m_tiles;
    Settings m_settings;
    ScoreKeeper m_scores;
    std::optional<Move> m_hint;
    QString m_settingsProblem; // said once the window is on screen
    // Where the client's widgets stand at zoom 1.
    QRect m_gridDesign, m_scoreDesign, m_gameOverDesign;
};

} // namespace tumblor
