// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/usedkeys.h"

#include <algorithm>

namespace sk2 {

UsedKeyFlags UsedKeysOf(std::span<const int> codes)
{
    UsedKeyFlags used{};
    for (const int code : codes) {
        // Codes outside 0..255, such as the -1 of an empty selection, set no flag.
        if (code >= 0 && code < KeyCodeCount)
            used[static_cast<std::size_t>(code)] = true;
    }
    return used;
}

int DistinctKeyCount(const UsedKeyFlags &used)
{
    return static_cast<int>(std::count(used.begin(), used.end(), true));
}

bool IsKeyboardConflict(int device1, int device2, int distinctKeys)
{
    // Each bool adds 0 or 1. One keyboard player needs 6 distinct codes and none needs 0, so no
    // conflict is then possible.
    const int keyboardPlayers = (device1 == DeviceKeyboard) + (device2 == DeviceKeyboard);
    return distinctKeys < keyboardPlayers * KeysPerPlayer;
}

} // namespace sk2
