// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/maplib.h"

#include <algorithm>

namespace sk2::dgc {

int TDGCMapLib::AddMap(int columns, int rows)
{
    Map map;
    // Negative sizes become 0, giving an empty map in which every GetTile is 0 and every SetTile
    // is ignored.
    map.columns = std::max(columns, 0);
    map.rows = std::max(rows, 0);
    map.values.assign(std::size_t(map.columns) * std::size_t(map.rows), 0);
    m_maps.push_back(std::move(map));
    // Maps are only appended, never removed, so a returned number stays valid.
    return Count() - 1;
}

TDGCMapLib::Map *TDGCMapLib::MapAt(int n)
{
    return n >= 0 && n < Count() ? &m_maps[std::size_t(n)] : nullptr;
}

const TDGCMapLib::Map *TDGCMapLib::MapAt(int n) const
{
    return n >= 0 && n < Count() ? &m_maps[std::size_t(n)] : nullptr;
}

int TDGCMapLib::GetTile(int n, int column, int row) const
{
    const Map *map = MapAt(n);
    if (!map || column < 0 || row < 0 || column >= map->columns || row >= map->rows)
        return 0;
    // Row-major order: in a 10-column map, cell (3, 2) is values[23].
    return map->values[std::size_t(row * map->columns + column)];
}

void TDGCMapLib::SetTile(int n, int column, int row, int value)
{
    Map *map = MapAt(n);
    if (!map || column < 0 || row < 0 || column >= map->columns || row >= map->rows)
        return;
    // Out-of-range cells were rejected above, so the index always lies inside values.
    map->values[std::size_t(row * map->columns + column)] = value;
}

} // namespace sk2::dgc
