// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table the pieces lie on: a fixed area in pixels, whatever the window shows of it.
namespace tesselo {

constexpr int TableWidth = 2048;
constexpr int TableHeight = 1536;

} // namespace tesselo
