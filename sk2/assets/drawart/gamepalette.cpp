// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamepalette.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace sk2art {

namespace {

// The sixteen standard colours, at indexes 1 to 16: the texts and boxes of the race screens ask for
// several of them by value, and find them exactly.
const std::array<QRgb, 16> StandardColours = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// Builds and applies the single 256-entry palette. FromArt counts every non-forced pixel colour,
// sorts the counts, median-cuts them into the 237 free slots (every index except 0, 31, 245 and 1
// to 16), fills the fixed entries, then runs six rounds of k-means over the free ones. NearestFree
// weighs colour distance and skips only the road and marker indexes, so pixels can also land on
// the sixteen standard colours. Map uses each pixel's forced index as is, and finds the nearest
// entry for the rest, caching the result per colour. Map and Chart expect a palette built by
// FromArt.
bool IsReserved(int index)
{
    return index == RoadIndex || index == Marker800Index || index == Marker640Index;
}

bool IsFixed(int index)
{
    // Fixed indexes are never handed to the median cut or moved by k-means.
    return IsReserved(index) || (index >= 1 && index <= 16);
}

// Distance with the eye's greater sensitivity to green.
int Distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    // Squared channel differences weighted 2, 4 and 3: a step of 10 in red costs 200, in green
    // 400. The largest value, 9 * 255 * 255 = 585225, fits in an int.
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

struct WeightedColour
{
    QRgb colour;
    // The number of non-forced pixels with this exact colour.
    long long weight;
};

int Channel(QRgb c, int axis)
{
    // Axis 0 is red, 1 green and any other value blue.
    return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c);
}

// A box of the median cut: a run of the colour list.
struct Box
{
    std::size_t begin;
    std::size_t end;
    double error = 0; // weighted squared spread around the mean: the box that splits next is the worst
    // The channel with the largest spread, set by Measure; splits sort along it.
    int axis = 0;
};

void Measure(Box &box, const std::vector<WeightedColour> &colours)
{
    std::array<double, 3> sum{}, sumSquares{};
    double weight = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            const double v = Channel(colours[i].colour, axis);
            sum[axis] += v * double(colours[i].weight);
            sumSquares[axis] += v * v * double(colours[i].weight);
        }
        weight += double(colours[i].weight);
    }
    box.error = 0;
    double widest = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // Sum of w*v*v minus (sum of w*v) squared over total weight, the weighted variance times
        // the weight. Example: values 0 and 10, weight 1 each, give 100 - 100/2 = 50.
        const double spread = sumSquares[axis] - sum[axis] * sum[axis] / weight;
        box.error += spread;
        if (spread > widest) {
            widest = spread;
            box.axis = axis;
        }
    }
    // A single-colour box gets error 0, so MedianCut never picks it to split.
    if (box.end - box.begin < 2)
        box.error = 0;
}

QRgb Mean(const std::vector<WeightedColour> &colours, std::size_t begin, std::size_t end)
{
    double r = 0, g = 0, b = 0, w = 0;
    for (std::size_t i = begin; i < end; ++i) {
        r += qRed(colours[i].colour) * double(colours[i].weight);
        g += qGreen(colours[i].colour) * double(colours[i].weight);
        b += qBlue(colours[i].colour) * double(colours[i].weight);
        w += double(colours[i].weight);
    }
    // Adds 0.5 before truncation to round each channel to the nearest integer.
    return qRgb(int(r / w + 0.5), int(g / w + 0.5), int(b / w + 0.5));
}

std::vector<QRgb> MedianCut(std::vector<WeightedColour> colours, int count)
{
    // Every box is a contiguous run [begin, end) of colours; the first covers the whole list.
    std::vector<Box> boxes{Box{0, colours.size()}};
    Measure(boxes[0], colours);
    while (int(boxes.size()) < count) {
        auto worst = std::max_element(boxes.begin(), boxes.end(),
                                      [](const Box &a, const Box &b) { return a.error < b.error; });
        // Stops early once no box has spread left, for example when there are fewer distinct
        // colours than slots, so the result can be shorter than count.
        if (worst->error <= 0)
            break;
        Box box = *worst;
        const int axis = box.axis;
        // Only this box's run is sorted; other boxes cover other runs, so their contents stay the
        // same.
        std::sort(colours.begin() + long(box.begin), colours.begin() + long(box.end),
                  [axis](const WeightedColour &a, const WeightedColour &b) {
                      return Channel(a.colour, axis) < Channel(b.colour, axis);
                  });
        long long total = 0;
        for (std::size_t i = box.begin; i < box.end; ++i)
            total += colours[i].weight;
        long long running = 0;
        // Splits at the first point where the running weight reaches half the total, always
        // leaving at least one colour on each side. Example: weights 1, 1, 5, 1 (total 8) reach 7
        // at i = 2, so split = 3.
        std::size_t split = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            running += colours[i].weight;
            split = i + 1;
            if (2 * running >= total)
                break;
        }
        Box low{box.begin, split};
        Box high{split, box.end};
        Measure(low, colours);
        Measure(high, colours);
        *worst = low;
        boxes.push_back(high);
    }
    std::vector<QRgb> result;
    for (const Box &box : boxes)
        result.push_back(Mean(colours, box.begin, box.end));
    return result;
}

} // namespace

QColor RoadColour()
{
    return QColor(48, 48, 52);
}

QColor MarkerColour()
{
    return QColor(18, 18, 22);
}

// Every pixel starts at -1, which means it takes the nearest free colour.
IndexedArt::IndexedArt(QImage picture)
    : colour(picture.convertToFormat(QImage::Format_RGB32))
    , forced(std::size_t(colour.width()) * colour.height(), -1)
{}

GamePalette GamePalette::FromArt(const std::vector<const IndexedArt *> &art)
{
    std::unordered_map<QRgb, long long> histogram;
    for (const IndexedArt *picture : art) {
        for (int y = 0; y < picture->colour.height(); ++y) {
            // Reading scan lines as QRgb relies on the RGB32 format set by the constructor.
            const auto *line = reinterpret_cast<const QRgb *>(picture->colour.constScanLine(y));
            for (int x = 0; x < picture->colour.width(); ++x) {
                if (picture->Forced(x, y) < 0)
                    ++histogram[line[x] | 0xff000000u];
            }
        }
    }
    std::vector<WeightedColour> colours;
    for (const auto &[colour, weight] : histogram)
        colours.push_back({colour, weight});
    // The hash map's order is not fixed: sort so that every build chooses the same palette.
    std::sort(colours.begin(), colours.end(),
              [](const WeightedColour &a, const WeightedColour &b) { return a.colour < b.colour; });

    // In ascending order: 237 indexes, from 17 up to 255, without 31 and 245.
    std::vector<int> freeSlots;
    for (int index = 0; index < 256; ++index) {
        if (!IsFixed(index))
            freeSlots.push_back(index);
    }
    std::vector<QRgb> chosen = MedianCut(colours, int(freeSlots.size()));

    GamePalette palette;
    // Every entry starts black until it is filled below.
    palette.m_table = QList<QRgb>(256, qRgb(0, 0, 0));
    palette.m_table[RoadIndex] = RoadColour().rgb();
    palette.m_table[Marker800Index] = MarkerColour().rgb();
    palette.m_table[Marker640Index] = MarkerColour().rgb();
    for (int i = 0; i < 16; ++i)
        palette.m_table[1 + i] = StandardColours[std::size_t(i)];
    for (std::size_t i = 0; i < freeSlots.size(); ++i)
        palette.m_table[freeSlots[i]] = i < chosen.size() ? chosen[i] : StandardColours[i % 16];

    // A few rounds of k-means move the free entries to the middle of the colours they stand for.
    for (int round = 0; round < 6; ++round) {
        std::vector<std::array<double, 4>> sums(256, {0, 0, 0, 0});
        for (const WeightedColour &c : colours) {
            // Standard-colour indexes can win here too; their sums are collected but never
            // applied, so those entries stay fixed.
            const int index = palette.NearestFree(c.colour);
            sums[index][0] += qRed(c.colour) * double(c.weight);
            sums[index][1] += qGreen(c.colour) * double(c.weight);
            sums[index][2] += qBlue(c.colour) * double(c.weight);
            sums[index][3] += double(c.weight);
        }
        for (int index : freeSlots) {
            const auto &s = sums[index];
            // A free entry that no colour chose keeps its current value.
            if (s[3] > 0)
                palette.m_table[index] =
                    qRgb(int(s[0] / s[3] + 0.5), int(s[1] / s[3] + 0.5), int(s[2] / s[3] + 0.5));
        }
    }
    return palette;
}

int GamePalette::NearestFree(QRgb colour) const
{
    // Only the road and marker indexes are skipped, so the result is always a real index. On equal
    // distances the strict comparison keeps the lowest index.
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int index = 0; index < 256; ++index) {
        if (IsReserved(index))
            continue;
        const int d = Distance(colour, m_table[index]);
        if (d < bestDistance) {
            bestDistance = d;
            best = index;
        }
    }
    return best;
}

QImage GamePalette::Map(const IndexedArt &art) const
{
    QImage result(art.colour.size(), QImage::Format_Indexed8);
    result.setColorTable(m_table);
    std::unordered_map<QRgb, int> cache;
    for (int y = 0; y < result.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(art.colour.constScanLine(y));
        uchar *out = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x) {
            int index = art.Forced(x, y);
            // A forced index is written as is; only negative ones look up the nearest entry.
            if (index < 0) {
                const QRgb colour = line[x] | 0xff000000u;
                auto found = cache.find(colour);
                // Each distinct colour runs the 256-entry search only once per picture.
                if (found == cache.end())
                    found = cache.emplace(colour, NearestFree(colour)).first;
                index = found->second;
            }
            // A forced index above 255 stops the mapping with an exception instead of wrapping in
            // the byte.
            if (index < 0 || index > 255)
                throw std::runtime_error("a pixel was forced to an index outside the palette");
            out[x] = uchar(index);
        }
    }
    return result;
}

QImage GamePalette::Chart() const
{
    QImage chart(16, 16, QImage::Format_Indexed8);
    chart.setColorTable(m_table);
    // Pixels are filled row by row: index 17 lands at (1, 1).
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            chart.setPixel(x, y, uint(y * 16 + x));
    }
    return chart;
}

} // namespace sk2art
