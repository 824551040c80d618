// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A puzzle cut in the test from a picture of its own, with the settings and random numbers it was cut
// with.
#include "core/puzzle.h"
#include "core/random.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <vector>

class PuzzleTest : public ::testing::Test
{
protected:
    // Cuts a new puzzle of a `width` x `height` picture into `count` pieces of `style` from `seed`.
    void cut(int width, int height, int count, int style, std::uint32_t seed = 1, bool withPictures = false)
    {
        puzzle.FreePuzzle();
        picture = fixtures::pictureOf(fixtures::pattern(width, height));
        ASSERT_NE(picture, nullptr);
        settings.pieceCount = count;
        settings.pieceStyle = style;
        random.seed(seed);
        ASSERT_TRUE(puzzle.CreatePieceMask(picture.get(), false, settings, random));
        if (withPictures) {
            ASSERT_TRUE(puzzle.CreatePiecePic(picture.get()));
        }
    }

    const tesselo::Piece &p(int id) const { return puzzle.piece(id); }

    // The ids from the front of the table order to the back.
    std::vector<int> frontToBack() const
    {
        std::vector<int> ids;
        for (const tesselo::Piece *piece = puzzle.pieceFront(); piece; piece = piece->next)
            ids.push_back(piece->id);
        return ids;
    }

    // The same walked from the back, reversed: equal to frontToBack when both links agree.
    std::vector<int> backToFrontReversed() const
    {
        std::vector<int> ids;
        for (const tesselo::Piece *piece = puzzle.pieceBack(); piece; piece = piece->prev)
            ids.insert(ids.begin(), piece->id);
        return ids;
    }

    tesselo::PuzzleSettings settings;
    tesselo::Random random;
    tesselo::MemBitmapPtr picture;
    tesselo::Puzzle puzzle;
};
