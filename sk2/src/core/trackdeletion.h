// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What follows a track deleted from the track file: the tracks after it are one record lower, so every
// stored record number at or after it moves down one with them. A pick of the deleted track itself
// moves to the track before it (the first track stays the first).

#include "core/sk2settings.h"

#include <cstdint>

namespace sk2 {

std::int32_t PickAfterDeletion(std::int32_t pick, std::int32_t deleted);

// Moves Track/Race1 .. Race4 and Track/LastPicked that the settings file holds, in one replacement;
// keys the file does not hold (or cannot be read as numbers) stay as they are. Throws as a settings
// write does.
void MovePicksAfterDeletion(const Settings &settings, std::int32_t deleted);

} // namespace sk2
