// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainform.h"

#include "core/boardgenerator.h"
#include "core/dealer.h"
#include "ui/drawgrid.h"
#include "ui/showmessage.h"
#include "ui/tilemarks.h"
#include "ui_main.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tumblor {

namespace {

// The client area the form was designed for; it grows in whole multiples of it.
constexpr QSize ClientDesign(415, 420);
constexpr int ScoreFontPixels = 16;
constexpr int GameOverFontPixels = 17;

// The pointer shape over the whole application, as a drag shows it; the default shape lifts it.
void setScreenCursor(Qt::CursorShape shape)
{
    // Override cursors stack: the arrow removes every one, and any other shape changes the top one
    // or pushes the first. So this function never leaves more than one on the stack.
    if (shape == Qt::ArrowCursor) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(shape);
    } else {
        QGuiApplication::setOverrideCursor(shape);
    }
}

QRect zoomed(const QRect &design, int zoom, QPoint origin)
{
    // Scales a designed rectangle and moves it by origin: (10, 20, 100 x 50) at zoom 2 from (5, 0)
    // becomes (25, 40, 200 x 100).
    return {origin + design.topLeft() * zoom, design.size() * zoom};
}

void setFontPixels(QWidget *widget, int pixels)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

} // namespace

// Uses the default player file paths.
Tmain::Tmain(QWidget *parent)
    : Tmain(PlayerFilePaths(), parent)
{}

Tmain::Tmain(const PlayerFilePaths &paths, QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::Tmain>())
    , m_dealer(std::make_unique<NumberedDealer>())
    , m_settings(paths.settings)
    , m_scores(this, m_settings, paths.scores)
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/tiles/icon.png")));
    // The geometries from the form are kept as designed, and layoutClient() always scales from
    // these, never from the current ones.
    m_gridDesign = ui->grid->geometry();
    m_scoreDesign = ui->Scorelb->geometry();
    m_gameOverDesign = ui->gameover->geometry();
    // The banner lies over the board without taking its clicks: the board under it answers the mouse.
    ui->gameover->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The form's 415 x 420 client area below the menu is the smallest the window gets.
    ui->client->installEventFilter(this);
    // Sized for the designed client area plus the menu bar's height.
    resize(ClientDesign.width(), ClientDesign.height() + menuBar()->sizeHint().height());
    // Lays out once at the start, since no resize of the client has been filtered yet.
    layoutClient();
    connectMenus();
    // Read after the menus are connected; see the signal blocker below.
    loadSettings();
}

Tmain::~Tmain() = default;

void Tmain::connectMenus()
{
    connect(ui->menustart, &QAction::triggered, this, &Tmain::menustartClick);
    connect(ui->menuexit, &QAction::triggered, this, &Tmain::menuexitClick);
    connect(ui->minfoitem, &QAction::triggered, this, &Tmain::minfoitemClick);
    connect(ui->menuplaynumber, &QAction::triggered, this, &Tmain::menuplaynumberClick);
    connect(ui->menuundo, &QAction::triggered, this, &Tmain::menuundoClick);
    connect(ui->menuredo, &QAction::triggered, this, &Tmain::menuredoClick);
    connect(ui->menuhint, &QAction::triggered, this, &Tmain::menuhintClick);
    connect(ui->menubestscores, &QAction::triggered, this, &Tmain::menubestscoresClick);
    connect(ui->menucolournumbers, &QAction::toggled, this, &Tmain::menucolournumbersToggled);
    connect(&m_game.history(), &QUndoStack::canUndoChanged, ui->menuundo, &QAction::setEnabled);
    connect(&m_game.history(), &QUndoStack::canRedoChanged, ui->menuredo, &QAction::setEnabled);
    connect(ui->grid, &DrawGrid::mouseDown, this, &Tmain::gridMouseDown);
    connect(ui->grid, &DrawGrid::mouseUp, this, &Tmain::gridMouseUp);
    connect(ui->grid, &DrawGrid::canvasReset, this, &Tmain::DrawBoard);
}

void Tmain::loadSettings()
{
    try {
        m_settings.load();
    } catch (const BadFileError &error) {
        m_settingsProblem =
            tr("%1 The default settings are used, and the file will be kept aside when they are next saved.")
                .arg(error.message());
    } catch (const FileError &error) {
        m_settingsProblem = tr("%1. The default settings are used.").arg(error.message());
    }
    // Without the blocker, ticking the menu item would run menucolournumbersToggled, which saves
    // at once and would move a bad file aside before the player has been warned.
    const QSignalBlocker quiet(ui->menucolournumbers);
    ui->menucolournumbers->setChecked(m_settings.colourNumbers());
}

void Tmain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Said once the window stands, from the event loop, rather than before there is a window.
    if (!m_settingsProblem.isEmpty())
        QTimer::singleShot(0, this, &Tmain::reportSettingsProblem);
}

void Tmain::reportSettingsProblem()
{
    // Cleared as it is taken, so the warning is shown at most once even if the window is shown
    // again.
    const QString problem = std::exchange(m_settingsProblem, QString());
    if (!problem.isEmpty())
        showWarning(this, problem);
}

void Tmain::setDealer(std::unique_ptr<Dealer> dealer)
{
    // Used from the next game started on.
    m_dealer = std::move(dealer);
}

DrawGrid *Tmain::grid() const
{
    return ui->grid;
}

QString Tmain::rulesText()
{
    return QStringList{
        QStringLiteral("ROCK PAPER SCISSORS TUMBLOR - a Skarvel game"),
        QString(),
        QStringLiteral("Collapse tiles by dragging tile over another to the left or right."),
        QStringLiteral("- paper tiles can collapse rock tiles"),
        QStringLiteral("- scissor tiles can collapse paper tiles"),
        QStringLiteral("- rock tiles can collapse scissor tiles"),
        QStringLiteral("  tiles of same color can collapse each other."),
    }
        .join(QLatin1Char('\r'));
}

void Tmain::menustartClick()
{
    StartGame();
}

void Tmain::menuexitClick()
{
    close();
}

void Tmain::minfoitemClick()
{
    ShowMessage(this, rulesText());
    DrawBoard();
}

void Tmain::menuplaynumberClick()
{
    bool ok = false;
    // A game that has no board number offers board 1 in the dialog.
    const int current = m_game.boardNumber != 0 ? static_cast<int>(m_game.boardNumber) : 1;
    const int number = QInputDialog::getInt(
        this, tr("Play Board Number"),
        tr("Board number (%1 to %2):").arg(FirstBoardNumber).arg(LastBoardNumber), current,
        static_cast<int>(FirstBoardNumber), static_cast<int>(LastBoardNumber), 1, &ok);
    // A cancelled dialog leaves the game as it is.
    if (ok)
        playBoard(static_cast<std::uint32_t>(number));
}

void Tmain::menuundoClick()
{
    m_game.undo();
    // Removes the drag cursor in case a drag was under way.
    setScreenCursor(Qt::ArrowCursor);
    boardChanged();
}

void Tmain::menuredoClick()
{
    m_game.redo();
    setScreenCursor(Qt::ArrowCursor);
    boardChanged();
}

void Tmain::menuhintClick()
{
    // Kept until the board changes, so DrawBoard() draws it again on every repaint.
    m_hint = m_game.board.findMove();
    drawHint();
}

void Tmain::menubestscoresClick()
{
    m_scores.showTable();
}

void Tmain::menucolournumbersToggled(bool on)
{
    m_settings.setColourNumbers(on);
    // The board is redrawn before saving, so the change shows even when the save fails. The
    // setting then stays on in memory, and a warning is shown.
    DrawBoard();
    try {
        m_settings.save();
    } catch (const FileError &error) {
        showWarning(this, error.message());
    }
}

void Tmain::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    // Each repaint of the window paints the whole board, the hint and the labels onto the grid's
    // canvas again.
    FormPaint();
}

void Tmain::FormPaint()
{
    DrawBoard();
}

void Tmain::StartGame()
{
    playBoard(m_dealer->newBoardNumber());
}

void Tmain::playBoard(std::uint32_t number)
{
    // Enables the board and the hint; updateGameOver() also requires the grid to be enabled before
    // it shows the banner.
    ui->grid->setEnabled(true);
    ui->menuhint->setEnabled(true);
    // The tiles are loaded before the first DrawBoard() below draws with them.
    LoadTiles();
    const std::unique_ptr<RandomSource> generator = m_dealer->generatorFor(number);
    m_game.StartGame(*generator, number);
    m_scores.newGame();
    // A board number of 0 gives the title without a number.
    setWindowTitle(number != 0 ? tr("Tumblor II - Board %1").arg(number) : tr("Tumblor II"));
    boardChanged();
}

void Tmain::LoadTiles()
{
    m_tiles.load();
}

void Tmain::DrawCell(int col, int row, int kind, int colour)
{
    // Columns and rows count from 1. A kind and colour with no picture leave the cell as the
    // canvas has it.
    const std::optional<int> picture = TilePictures::pictureFor(kind, colour);
    if (!picture)
        return;
    drawPicture(col, row, *picture);
    // Numbers are drawn over tiles only, and only while the setting is on.
    if (m_settings.colourNumbers() && Board::isTile(static_cast<std::uint8_t>(kind)))
        drawColourNumber(col, row, colour);
}

void Tmain::drawPicture(int col, int row, int picture)
{
    // cellRect() counts from 0, while the board counts from 1.
    const QRect cell = ui->grid->cellRect(col - 1, row - 1);
    QImage &canvas = ui->grid->canvas();
    QPainter painter(&canvas);
    // The drawing made for this many device pixels per tile pixel; scaled only past the largest one.
    const qreal scale = ui->grid->zoom() * canvas.devicePixelRatio();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(cell), m_tiles.at(picture, scale));
    // Only that cell's rectangle is repainted.
    ui->grid->update(cell);
}

void Tmain::drawColourNumber(int col, int row, int colour)
{
    const QRect cell = ui->grid->cellRect(col - 1, row - 1);
    QPainter painter(&ui->grid->canvas());
    drawColourBadge(painter, cell, colour);
    ui->grid->update(cell);
}

void Tmain::drawHint()
{
    // Nothing is drawn without a hint or before the tiles are loaded, when the board has no
    // pictures to frame.
    if (!m_hint || !m_tiles.loaded())
        return;
    QPainter painter(&ui->grid->canvas());
    // Both the tile to move and the cell it can collapse are framed.
    for (const int col : {m_hint->col, m_hint->targetCol}) {
        const QRect cell = ui->grid->cellRect(col - 1, m_hint->row - 1);
        drawHintFrame(painter, cell);
        ui->grid->update(cell);
    }
}

void Tmain::DrawBoard()
{
    const Board &board = m_game.board;
    if (m_tiles.loaded()) {
        for (int col = 1; col <= BoardSize; ++col) {
            for (int row = 1; row <= BoardSize; ++row)
                DrawCell(col, row, board.Kinds[col][row], board.Colours[col][row]);
        }
        // Drawn after the cells so the frames lie on top of the pictures.
        drawHint();
    }
    // The score and the banner are updated even while the tiles are not loaded.
    ui->Scorelb->setText(QStringLiteral("SCORE:%1").arg(board.Score));
    updateGameOver();
}

// The board is no longer what the last hint was about.
void Tmain::boardChanged()
{
    m_hint.reset();
    DrawBoard();
}

void Tmain::updateGameOver()
{
    // The grid is enabled only once a board is being played, so the banner never shows before the
    // first game.
    const bool over = ui->grid->isEnabled() && m_game.isOver();
    if (over)
        ui->gameover->setText(tr("No more moves. Your score: %1").arg(m_game.board.Score));
    ui->gameover->setVisible(over);
}

void Tmain::gridMouseDown(Qt::MouseButton, int x, int y)
{
    // A press that does not start a drag is ignored.
    if (!m_game.startDrag(x, y))
        return;
    setScreenCursor(Qt::DragMoveCursor);
    // The dragged tile's cell shows empty until the drop.
    drawPicture(m_game.DragCol, m_game.DragRow, TilePictures::EmptyPicture);
}

void Tmain::gridMouseUp(Qt::MouseButton, int x, int y)
{
    if (!m_game.Dragging)
        return;
    // The origin is read before drop(), so that the cell can be drawn again whatever drop() does
    // to the drag fields.
    const int originCol = m_game.DragCol;
    const int originRow = m_game.DragRow;
    const DropResult result = m_game.drop(x, y);
    setScreenCursor(Qt::ArrowCursor);
    if (!result.moved) {
        // A drop that made no move puts the tile back in its cell, and the hint is drawn again
        // because the empty picture may have covered its frame.
        DrawCell(originCol, originRow, m_game.board.Kinds[originCol][originRow],
                 m_game.board.Colours[originCol][originRow]);
        drawHint();
        return;
    }
    boardChanged();
    if (result.won)
        ShowMessage(this, QStringLiteral("You win"));
    // Both a won game and one with no move left go to the best scores, after the win message has
    // been closed.
    if (result.won || result.over)
        m_scores.gameEnded(m_game);
}

bool Tmain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->client && event->type() == QEvent::Resize)
        layoutClient();
    // The event is passed on and never consumed.
    return QMainWindow::eventFilter(watched, event);
}

// The form's widgets at the largest whole zoom that fits the client area, centred in it.
void Tmain::layoutClient()
{
    const QSize area = ui->client->size();
    // The largest whole zoom that fits both ways, at least 1: a 900 x 850 client gives min(2, 2) =
    // 2.
    const int zoom =
        std::max(1, std::min(area.width() / ClientDesign.width(), area.height() / ClientDesign.height()));
    // For the same client, the origin is ((900 - 830) / 2, (850 - 840) / 2) = (35, 5).
    const QPoint origin((area.width() - ClientDesign.width() * zoom) / 2,
                        (area.height() - ClientDesign.height() * zoom) / 2);
    ui->grid->setGeometry(zoomed(m_gridDesign, zoom, origin));
    // setZoom() lays the canvas down afresh and wipes its pictures, so it is called only when the
    // zoom has changed.
    if (ui->grid->zoom() != zoom)
        ui->grid->setZoom(zoom);
    ui->Scorelb->setGeometry(zoomed(m_scoreDesign, zoom, origin));
    // Fonts are set in pixels so that the text grows by the same factor as the widgets.
    setFontPixels(ui->Scorelb, ScoreFontPixels * zoom);
    ui->gameover->setGeometry(zoomed(m_gameOverDesign, zoom, origin));
    setFontPixels(ui->gameover, GameOverFontPixels * zoom);
}

} // namespace tumblor
