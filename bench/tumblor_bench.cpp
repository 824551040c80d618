// SPDX-License-Identifier: GPL-3.0-or-later
// Board operations of tumblor: dealing, the move rule and closing a gap; dealing a numbered board, the
// search behind a hint and the end of the game, and taking a long game back and playing it again.
#include "core/board.h"
#include "core/boardgenerator.h"
#include "core/game.h"
#include "core/randomsource.h"

#include <benchmark/benchmark.h>

using namespace tumblor;

static void BM_DealBoard(benchmark::State &state)
{
    ClockSeededRandom random;
    Board board;
    for (auto _ : state) {
        board.DealBoard(random);
        benchmark::DoNotOptimize(board.Kinds);
    }
}
BENCHMARK(BM_DealBoard);

static void BM_MoveAllowedOverTheBoard(benchmark::State &state)
{
    ClockSeededRandom random;
    Board board;
    board.DealBoard(random);
    for (auto _ : state) {
        int allowed = 0;
        for (int col = 1; col < BoardSize; ++col)
            for (int row = 1; row <= BoardSize; ++row)
                allowed += board.MoveAllowed(col + 1, row, col, row);
        benchmark::DoNotOptimize(allowed);
    }
}
BENCHMARK(BM_MoveAllowedOverTheBoard);

static void BM_DealNumberedBoard(benchmark::State &state)
{
    Board board;
    std::uint32_t number = FirstBoardNumber;
    for (auto _ : state) {
        BoardGenerator generator(number);
        board.DealBoard(generator);
        benchmark::DoNotOptimize(board.Kinds);
        number = number % LastBoardNumber + 1;
    }
}
BENCHMARK(BM_DealNumberedBoard);

// The longest search a hint or the end-of-game test makes: a full board on which no tile may move (all
// rocks, the columns in two alternating colours), so every cell and both neighbours are tried.
static void BM_FindMoveOnAFullBoardWithoutMoves(benchmark::State &state)
{
    Board board;
    for (int col = 1; col <= BoardSize; ++col) {
        for (int row = 1; row <= BoardSize; ++row) {
            board.Kinds[col][row] = Rock;
            board.Colours[col][row] = static_cast<std::uint8_t>(col % 2 + 1);
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(board.findMove());
}
BENCHMARK(BM_FindMoveOnAFullBoardWithoutMoves);

// Plays a game to its end, each time making the move a hint would show.
static void PlayByHints(Game &game)
{
    while (const std::optional<Move> move = game.board.findMove()) {
        const int y = (move->row - 1) * Game::CellPitch + 16;
        game.startDrag((move->col - 1) * Game::CellPitch + 16, y);
        game.drop((move->targetCol - 1) * Game::CellPitch + 16, y);
    }
}

// Undo all the way back to the deal of a game played to its end, and redo all the way forward again.
static void BM_UndoAndRedoALongGame(benchmark::State &state)
{
    Game game;
    BoardGenerator generator(4711);
    game.StartGame(generator, 4711);
    PlayByHints(game);
    const int moves = game.history().count();
    for (auto _ : state) {
        for (int i = 0; i < moves; ++i)
            game.undo();
        for (int i = 0; i < moves; ++i)
            game.redo();
        benchmark::DoNotOptimize(game.board.Score);
    }
    state.counters["moves"] = moves;
}
BENCHMARK(BM_UndoAndRedoALongGame);

// A numbered board played to its end by hints: the search after every move and a move on the undo stack.
static void BM_PlayANumberedBoardByHints(benchmark::State &state)
{
    for (auto _ : state) {
        Game game;
        BoardGenerator generator(4711);
        game.StartGame(generator, 4711);
        PlayByHints(game);
        benchmark::DoNotOptimize(game.board.Score);
    }
}
BENCHMARK(BM_PlayANumberedBoardByHints);

// A whole game of greedy play: every move the board allows, from a fresh deal until none is left.
static void BM_PlayOutAGame(benchmark::State &state)
{
    ClockSeededRandom random;
    for (auto _ : state) {
        Game game;
        game.StartGame(random);
        bool moved = true;
        while (moved) {
            moved = false;
            for (int col = 1; col <= BoardSize && !moved; ++col) {
                for (int row = BoardSize; row >= 1 && !moved; --row) {
                    for (int target : {col - 1, col + 1}) {
                        if (target < 1 || target > BoardSize)
                            continue;
                        const int x = (col - 1) * Game::CellPitch + 16, y = (row - 1) * Game::CellPitch + 16;
                        game.startDrag(x, y);
                        if (game.drop((target - 1) * Game::CellPitch + 16, y).moved) {
                            moved = true;
                            break;
                        }
                    }
                }
            }
        }
        benchmark::DoNotOptimize(game.board.Score);
    }
}
BENCHMARK(BM_PlayOutAGame);

BENCHMARK_MAIN();
