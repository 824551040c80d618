// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the board that a board number deals, one row a line, each cell as its kind and colour
// ("1.10 3.4 ..."). The board number tests run it as a process of its own and compare what it prints.
//
//   tumblor_dealprobe NUMBER
#include "core/board.h"
#include "core/boardgenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tumblor_dealprobe NUMBER\n");
        return 2;
    }
    const auto number = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    tumblor::BoardGenerator generator(number);
    tumblor::Board board;
    board.DealBoard(generator);
    for (int row = 1; row <= tumblor::BoardSize; ++row) {
        std::string line;
        for (int col = 1; col <= tumblor::BoardSize; ++col) {
            line += std::to_string(board.Kinds[col][row]) + "." + std::to_string(board.Colours[col][row]);
            line += col < tumblor::BoardSize ? " " : "\n";
        }
        std::fputs(line.c_str(), stdout);
    }
    return 0;
}
