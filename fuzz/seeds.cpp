// SPDX-License-Identifier: GPL-3.0-or-later
// fuzz_seeds FOLDER: writes the seed corpus of every fuzz target into FOLDER/<target>/, each file made by
// the game's own writers (the track file, the settings, the lap records, the puzzle file, the library
// files, tumblor's best scores and settings) or, for pictures, by the bitmap writer of the tests. Small valid files of
// every kind a reader takes, so that the fuzzers start from inside each format rather than at its magic
// word, and files of the size the games really meet (pictures of 1024 x 768, a puzzle of 1000 pieces in
// play, a track file of a hundred tracks, settings with every key), so that the sizes where limits and
// counters live are reached too.
#include "../sk2/tests/dgc/wavefixture.h"
#include "../tesselo/tests/core/fixtures.h"

#include "core/laprecords.h"
#include "core/picture.h"
#include "core/puzzle.h"
#include "core/puzzlefile.h"
#include "core/random.h"
#include "core/sk2settings.h"
#include "core/trackfile.h"
#include "dgc/dgcerror.h"
#include "dgc/imagelib.h"
#include "dgc/soundlib.h"
#include "net/discovery.h"
#include "net/messages.h"
#include "store/bestscores.h"
#include "store/settings.h"
#include "win/profile.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

QDir outputRoot;
QTemporaryDir *work = nullptr;

// Writes one seed into the corpus folder of a fuzz target.
void Save(const char *target, const QString &name, const QByteArray &bytes)
{
    const QString folder = QString::fromLatin1(target);
    outputRoot.mkpath(folder);
    QFile file(outputRoot.filePath(folder + QLatin1Char('/') + name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

void Save(const char *target, const char *name, const QByteArray &bytes)
{
    Save(target, QString::fromUtf8(name), bytes);
}

QByteArray Load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// A picture in a few plain colours, so that the indexed files can hold it exactly.
QImage FourColours(int width, int height)
{
    static const QRgb colours[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 30, 40), qRgb(20, 90, 220)};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours[(x + 2 * y) % (width < 3 ? 2 : 4)]);
    }
    return image;
}

void BitmapSeeds()
{
    using fixtures::encode;
    const std::vector<std::uint32_t> mono = {0x000000, 0xFFFFFF};
    const std::vector<std::uint32_t> four = {0x000000, 0xFFFFFF, 0xC81E28, 0x145ADC};
    Save("bitmap", "1bit.bmp", encode(FourColours(2, 3), 1, mono).bytes());
    Save("bitmap", "4bit.bmp", encode(FourColours(5, 3), 4, four).bytes());
    Save("bitmap", "8bit.bmp", encode(FourColours(4, 4), 8, four).bytes());
    Save("bitmap", "8bit-topdown.bmp", encode(FourColours(3, 2), 8, four, true).bytes());
    Save("bitmap", "16bit.bmp", encode(fixtures::pattern(3, 3), 16).bytes());
    Save("bitmap", "24bit.bmp", encode(fixtures::pattern(3, 2), 24).bytes());
    Save("bitmap", "24bit-topdown.bmp", encode(fixtures::pattern(2, 3), 24, {}, true).bytes());
    Save("bitmap", "32bit.bmp", encode(fixtures::pattern(2, 2), 32).bytes());

    fixtures::BmpFile masks16 = encode(fixtures::pattern(3, 2), 16, {0x7C00, 0x03E0, 0x001F});
    masks16.compression = 3;
    Save("bitmap", "16bit-masks.bmp", masks16.bytes());
    fixtures::BmpFile masks32 = encode(fixtures::pattern(2, 2), 32, {0xFF0000, 0x00FF00, 0x0000FF});
    masks32.compression = 3;
    Save("bitmap", "32bit-masks.bmp", masks32.bytes());

    // Run-length files: runs, absolute runs, a delta, a row end and the picture's end.
    fixtures::BmpFile rle8;
    rle8.width = 5;
    rle8.height = 3;
    rle8.bitCount = 8;
    rle8.compression = 1;
    rle8.colourTable = four;
    // Row 0: two runs and an absolute run of three (padded); the row's end; a delta to row 2, column
    // 1; a run to that row's end; the picture's end.
    rle8.pixels = QByteArray::fromHex("0102"
                                      "0103"
                                      "000301020300"
                                      "0000"
                                      "00020101"
                                      "0401"
                                      "0001");
    Save("bitmap", "rle8.bmp", rle8.bytes());
    fixtures::BmpFile rle4 = rle8;
    rle4.bitCount = 4;
    rle4.compression = 2;
    rle4.pixels = QByteArray::fromHex("0412"
                                      "0000"
                                      "00033210"
                                      "00020001"
                                      "0001");
    Save("bitmap", "rle4.bmp", rle4.bytes());
}

// A picture of a real size, as colour indexes: rings, bands and a patch of noise, so that a run-length
// file of it holds long runs, short runs and absolute runs alike.
struct IndexedPicture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> table;   // 0x00RRGGBB
    std::vector<std::uint8_t> indexes; // row by row from the top

    std::uint8_t at(int x, int y) const { return indexes[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }

    QImage image() const
    {
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, 0xFF000000u | table[at(x, y)]);
        }
        return picture;
    }
};

IndexedPicture MakeIndexedPicture(int width, int height, int colours)
{
    IndexedPicture picture;
    picture.width = width;
    picture.height = height;
    for (int i = 0; i < colours; ++i) {
        const std::uint32_t level = std::uint32_t(i * 255 / std::max(colours - 1, 1));
        picture.table.push_back((level << 16) | ((255 - level) << 8) | ((level * 7) & 0xFF));
    }
    std::uint32_t noise = 12345;
    picture.indexes.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int dx = x - width / 2;
            const int dy = y - height / 3;
            int value = (dx * dx + dy * dy) / 6000 + x / 97 + y / 61;
            if (x > width / 8 && x < width / 3 && y > height / 2 && y < height * 2 / 3) {
                noise = noise * 1103515245u + 12345u;
                value = int(noise >> 16);
            }
            picture.indexes[std::size_t(y) * std::size_t(width) + std::size_t(x)] = std::uint8_t(value % colours);
        }
    }
    return picture;
}

// One row of a run-length file: runs of three or more alike as (count, value); anything else in
// absolute runs of at least three, padded to a whole word; at most 255 pixels a piece. RLE4 packs two
// pixels a byte: a run repeats the nibble pair, an absolute run lists nibbles.
void AppendRleRow(QByteArray &out, const IndexedPicture &picture, int y, bool fourBits)
{
    const int width = picture.width;
    int x = 0;
    auto runAt = [&](int from) {
        int n = 1;
        while (from + n < width && n < 255 && picture.at(from + n, y) == picture.at(from, y))
            ++n;
        return n;
    };
    while (x < width) {
        const int run = runAt(x);
        if (run >= 3 || width - x < 3) {
            const int value = picture.at(x, y);
            out.append(char(run));
            out.append(char(fourBits ? (value << 4) | value : value));
            x += run;
            continue;
        }
        int n = 0;
        while (x + n < width && n < 254 && (n < 3 || runAt(x + n) < 3))
            ++n;
        out.append('\0');
        out.append(char(n));
        QByteArray literal;
        for (int i = 0; i < n; ++i) {
            const int value = picture.at(x + i, y);
            if (!fourBits)
                literal.append(char(value));
            else if (i % 2 == 0)
                literal.append(char(value << 4));
            else
                literal[literal.size() - 1] = char(literal.back() | value);
        }
        if (literal.size() % 2 != 0)
            literal.append('\0');
        out.append(literal);
        x += n;
    }
    out.append(QByteArray("\0\0", 2)); // the row's end
}

fixtures::BmpFile EncodeRle(const IndexedPicture &picture, bool fourBits)
{
    fixtures::BmpFile file;
    file.width = picture.width;
    file.height = picture.height;
    file.bitCount = fourBits ? 4 : 8;
    file.compression = fourBits ? 2 : 1;
    file.colourTable = picture.table;
    for (int y = picture.height - 1; y >= 0; --y)
        AppendRleRow(file.pixels, picture, y, fourBits);
    file.pixels.append(QByteArray("\0\1", 2)); // the picture's end
    return file;
}

// The picture the game reads from `file`.
QImage ReadPicture(const QString &name, const QByteArray &file)
{
    long error = 0;
    const tesselo::MemBitmapPtr picture = tesselo::ReadBitmapFile(fixtures::write(*work, name, file), &error);
    if (!picture)
        throw std::runtime_error("the game cannot read " + name.toStdString());
    return picture->bitmap->image();
}

// Pictures of 1024 x 768 at every depth the game meets, the colour ones also run-length encoded; a
// run-length file must show what the plain one shows.
void LargeBitmapSeeds()
{
    using fixtures::encode;
    for (const int bits : {1, 4, 8}) {
        const IndexedPicture picture = MakeIndexedPicture(1024, 768, 1 << bits);
        const QString name = QStringLiteral("1024x768-%1bit").arg(bits);
        const QByteArray plain = encode(picture.image(), bits, picture.table).bytes();
        Save("bitmap", name + QStringLiteral(".bmp"), plain);
        if (bits == 1)
            continue;
        const QByteArray runs = EncodeRle(picture, bits == 4).bytes();
        if (ReadPicture(name + QStringLiteral("-rle.bmp"), runs) != ReadPicture(name + QStringLiteral(".bmp"), plain))
            throw std::runtime_error("the run-length picture differs from the plain one");
        Save("bitmap", name + QStringLiteral("-rle.bmp"), runs);
    }
    Save("bitmap", "1024x768-24bit.bmp", encode(fixtures::pattern(1024, 768), 24).bytes());
}

// Inputs that break a reader only at a size far beyond what the fuzzers try; they are replayed by their
// own tests and never fuzzed.
void LargeRegressions()
{
    // One row of 1 pixel carried by 8.4 million runs of 255 past the int range of its column.
    fixtures::BmpFile longRow;
    longRow.width = 1;
    longRow.height = 1;
    longRow.bitCount = 8;
    longRow.compression = 1;
    longRow.colourTable = {0x000000, 0xFFFFFF};
    constexpr int runs = (1 << 30) / 255 * 2 + 16;
    longRow.pixels = QByteArray("\xFF\x01", 2).repeated(runs) + QByteArray("\x00\x01", 2);
    Save("large/bitmap", "rle8-row-past-int-range.bmp", longRow.bytes());
}

// Writes the puzzle file of `puzzle` with the picture file `picture` of width x height pixels, once the
// puzzle has passed the checks of the game's reader.
void SavePuzzle(const tesselo::PuzzleSnapshot &puzzle, const QByteArray &picture, int width, int height,
                const char *name)
{
    if (const QString fault = tesselo::checkPuzzle(puzzle, width, height); !fault.isEmpty())
        throw std::runtime_error(std::string(name) + " is unsound: " + fault.toStdString());
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QBuffer in;
    in.setData(picture);
    in.open(QIODevice::ReadOnly);
    if (!tesselo::writePuzzleStream(out, puzzle, in))
        throw std::runtime_error(std::string("cannot write ") + name);
    Save("puzzle", QString::fromLatin1(name), bytes);
}

void PuzzleSeeds()
{
    const QByteArray pictureFile = fixtures::encode(fixtures::pattern(40, 30), 24).bytes();
    const QString picturePath = fixtures::write(*work, QStringLiteral("puzzle.bmp"), pictureFile);
    long error = 0;
    const tesselo::MemBitmapPtr picture = tesselo::ReadBitmapFile(picturePath, &error);
    if (!picture)
        throw std::runtime_error("cannot read the puzzle's picture");
    for (const int style : {0, 1}) {
        tesselo::PuzzleSettings settings;
        settings.pieceCount = 6;
        settings.pieceStyle = style;
        tesselo::Random random(7);
        tesselo::Puzzle cut;
        if (!cut.CreatePieceMask(picture.get(), false, settings, random))
            throw std::runtime_error("cannot cut the puzzle");
        tesselo::PuzzleSnapshot puzzle = cut.snapshot();
        if (style == 1) {
            // Pieces 0 and 1 joined into one group at 95 seconds, which scored 1.
            puzzle.groups[0] = {1, 0};
            puzzle.groups[1] = {1, 0};
            puzzle.placed = 2;
            puzzle.elapsed = 95;
            puzzle.lastJoin = 95;
            puzzle.score = 1;
        }
        SavePuzzle(puzzle, pictureFile, 40, 30, style == 0 ? "rectangular.puz" : "tabbed-joined.puz");
    }
}

// Drops the group of piece `mover` where that piece fits beside piece `anchor`, `offset` pixels off to
// the right, as a player's drag would leave it: in front of every other piece.
void DropBeside(tesselo::Puzzle &puzzle, int mover, int anchor, int offset)
{
    const tesselo::Piece &a = puzzle.piece(anchor);
    const tesselo::Piece &m = puzzle.piece(mover);
    const int dx = a.x + m.srcX - a.srcX + offset - m.x;
    const int dy = a.y + m.srcY - a.srcY - m.y;
    puzzle.liftGroup(m);
    QRect area;
    puzzle.moveGroup(puzzle.piece(mover), dx, dy, area);
}

// A puzzle of 1000 tabbed pieces cut from a picture of 1024 x 768, played for a while: the first rows
// joined piece by piece with the clock running, and at the front a group dropped 3 pixels beside its
// neighbour, which the next drop joins.
void LargePuzzleSeed()
{
    const QByteArray pictureFile = fixtures::encode(fixtures::pattern(1024, 768), 24).bytes();
    const QString picturePath = fixtures::write(*work, QStringLiteral("large-puzzle.bmp"), pictureFile);
    long error = 0;
    const tesselo::MemBitmapPtr picture = tesselo::ReadBitmapFile(picturePath, &error);
    if (!picture)
        throw std::runtime_error("cannot read the large puzzle's picture");
    tesselo::PuzzleSettings settings;
    settings.pieceCount = 1000;
    settings.pieceStyle = 1;
    tesselo::Random random(11);
    tesselo::Puzzle puzzle;
    if (!puzzle.CreatePieceMask(picture.get(), false, settings, random))
        throw std::runtime_error("cannot cut the large puzzle");
    const int cols = puzzle.cols();
    for (int id = 1; id < 3 * cols; ++id) {
        for (int second = 0; second < 4; ++second)
            puzzle.tick();
        const bool rowStart = id % cols == 0;
        DropBeside(puzzle, id, rowStart ? id - cols : id - 1, 0);
        if (puzzle.joinDroppedGroup().joins == 0)
            throw std::runtime_error("a drop beside a neighbour did not join");
    }
    DropBeside(puzzle, 3 * cols + 1, 3 * cols, 3);
    SavePuzzle(puzzle.snapshot(), pictureFile, 1024, 768, "1000-pieces-in-play.puz");
}

// A track file as years of editing leave it: a hundred tracks appended one by one, the oval and the
// figure of eight by turns, mirrored and with grass where the road was, named with 0 to 255 characters.
void FullTrackFileSeed(const sk2::TTrackRec &eight)
{
    sk2::CreateEmptyTrackFile();
    for (int index = 0; index < 100; ++index) {
        sk2::TTrackRec track = index % 2 == 0 ? sk2::DefaultTrack() : eight;
        if (index % 3 == 1)
            std::reverse(track.Tiles.begin(), track.Tiles.end());
        if (index % 7 == 3)
            track.Tiles[std::size_t(index % 20)] = sk2::Tile::PlainGrass;
        const int nameLength = index * 255 / 99;
        sk2::SetTrackName(track, QString(nameLength, QChar(u'a' + index % 26)));
        sk2::WriteTrack(index, track);
    }
    sk2::CloseTrackFile();
    Save("trackfile", "hundred-tracks.trk", Load(sk2::TrackFileName()));
}

void TrackSeeds()
{
    const QString folder = work->filePath(QStringLiteral("tracks"));
    QDir().mkpath(folder);
    sk2::SetTrackFolder(folder);

    sk2::CreateEmptyTrackFile();
    sk2::WriteTrack(0, sk2::DefaultTrack());
    sk2::CloseTrackFile();
    Save("trackfile", "default.trk", Load(sk2::TrackFileName()));

    // A figure of eight over a crossing, and a damaged record with codes that name no tile.
    sk2::TTrackRec eight{};
    sk2::SetTrackName(eight, QStringLiteral("Acht \u00FCber Kreuz \u20AC"));
    eight.Tiles = {3,  6,  4, 12, 11, //
                   5,  12, 5, 12, 12, //
                   1,  6,  7, 6,  4,  //
                   12, 12, 1, 6,  2};
    sk2::TTrackRec damaged{};
    sk2::SetTrackName(damaged, QStringLiteral("Damaged"));
    damaged.Name.Length = 255;
    damaged.Tiles = {0, -1, 8, 9, 10, 13, 7, 7, 7, 7, 5, 5, 1000000, 5, 5, 12, 11, 7, 12, 2147483647};
    sk2::CreateEmptyTrackFile();
    sk2::WriteTrack(0, sk2::DefaultTrack());
    sk2::WriteTrack(1, eight);
    sk2::WriteTrack(2, damaged);
    sk2::CloseTrackFile();
    const QByteArray three = Load(sk2::TrackFileName());
    Save("trackfile", "three-tracks.trk", three);
    Save("trackfile", "cut-short.trk", three.left(2 * sk2::TrackRecordSize + 100));
    FullTrackFileSeed(eight);
}

void SettingsSeeds()
{
    const QString folder = work->filePath(QStringLiteral("settings"));
    QDir().mkpath(folder);
    sk2::win::SetWindowsDirectory(folder);
    const sk2::Settings settings;
    using namespace sk2::Keys;
    settings.WriteInteger(LastPicked, 3);
    settings.WriteInteger(Laps, 7);
    settings.WriteInteger(ScreenSize, sk2::ScreenSize640x480);
    settings.WriteInteger(Races, 4);
    settings.WriteBool(CycleTracks, true);
    for (int slot = 1; slot <= 4; ++slot)
        settings.WriteInteger(RaceTrack(slot), slot * 2);
    for (int player = 1; player <= 2; ++player) {
        settings.WriteInteger(Score(player), -player);
        settings.WriteString(Name(player),
                             player == 1 ? QStringLiteral("Gr\u00FCn") : QStringLiteral("  Red Car "));
        settings.WriteInteger(InputDevice(player), player);
        settings.WriteInteger(Sensitivity(player), 25);
        settings.WriteInteger(TopSpeed(player), 10);
        settings.WriteSteeringKeys(player, sk2::RaceDefaults::SteeringKeys(player));
    }
    settings.WriteBool(Windowed, true);
    settings.WriteInteger(Volume, 80);
    for (int player = 1; player <= 2; ++player)
        settings.WriteInteger(Skill(player), 3 * player);
    const QString path = sk2::win::ProfilePath(QString::fromLatin1(sk2::SettingsFileName));
    const QByteArray all = Load(path);
    Save("settings", "all-keys.ini", all);

    // A match started over it, its settings written in one go as "Start your engines" writes them.
    sk2::SettingsBatch match(settings);
    match.writeInteger(LastPicked, 1);
    match.writeInteger(ScreenSize, sk2::ScreenSize800x600);
    match.writeInteger(Laps, 50);
    match.writeString(Name(1), QString(1023, QLatin1Char('x')));
    match.writeString(Name(2), QString());
    match.writeInteger(Races, 20);
    match.writeBool(CycleTracks, false);
    match.writeInteger(Score(1), 0);
    match.writeInteger(Score(2), 0);
    match.writeInteger(RaceTrack(1), 1);
    match.commit();
    Save("settings", "match-started.ini", Load(path));

    // The same as another editor may leave it: a byte order mark, CR LF line ends, numbers in
    // hexadecimal and beyond the 32-bit range, a key before any section, blanks and a repeated section.
    QByteArray edited = "\xEF\xBB\xBF"
                        "LastPicked=9\r\n" +
                        all;
    edited.replace("\n", "\r\n");
    edited.replace("Laps=7", "  laps = 0x1F  ");
    edited.replace("Races=4", "Races=$A");
    edited.replace("score1=-1", "score1=-2147483648");
    edited.replace("score2=-2", "score2=2147483648");
    edited += "\r\n[Match]\r\nRaces=2\r\n[Track\r\n=\r\nRace1=\r\n";
    Save("settings", "edited.ini", edited);
}

// The lap records of a hundred tracks on both screen sizes, as the race keeps them, with names of every
// length the files allow.
void LapRecordsSeeds()
{
    sk2::LapRecords records;
    for (std::int32_t track = 0; track < 100; ++track) {
        for (const std::int32_t screen : {sk2::ScreenSize640x480, sk2::ScreenSize800x600}) {
            const int nameLength = track * sk2::MaxTrackNameLength / 99;
            const int playerLength = track * sk2::MaxRecordPlayerNameLength / 99;
            records.offer({track, QString(nameLength, QChar(u'A' + track % 26)), screen,
                           9000 + 37 * track + screen, QString(playerLength, QChar(u'\u00F6'))});
        }
    }
    Save("laprecords", "hundred-tracks.json", records.toData());
    sk2::LapRecords one;
    one.offer({0, sk2::TrackName(sk2::DefaultTrack()), sk2::ScreenSize800x600, 15230, QStringLiteral("Anna")});
    Save("laprecords", "one-lap.json", one.toData());
}

// One network message of each kind as a match sends them, the largest of each where sizes vary: a
// set-up with four tracks and long names, a full inputs message, the results of a long race.
void NetSeeds()
{
    using namespace sk2::net;
    sk2::TTrackRec eight{};
    sk2::SetTrackName(eight, QString(255, QChar(u'8')));
    eight.Tiles = {3, 6, 4, 12, 11, 5, 12, 5, 12, 12, 1, 6, 7, 6, 4, 12, 12, 1, 6, 2};
    const PlayerSetup host{QString(127, QChar(u'\u00E9')), sk2::DeviceComputer, sk2::SkillHard, 25};
    const PlayerSetup joiner{QStringLiteral("Bo"), sk2::DeviceKeyboard, sk2::SkillEasy, 10};
    MatchSetup setup;
    setup.tracks = {sk2::DefaultTrack(), eight, sk2::DefaultTrack(), eight};
    setup.laps = 50;
    setup.races = 20;
    setup.cycleTracks = true;
    setup.players = {host, joiner};
    setup.seed = 0x0123456789ABCDEFull;
    setup.inputDelay = 2;
    InputsMessage inputs{7, 5000, {}, 4990, 5020, -24};
    for (int step = 0; step < MaxInputsPerMessage; ++step)
        inputs.inputs.push_back(StepInput{static_cast<std::uint8_t>(step % 64)});
    ResultsMessage results{20, 99999, 0xDEADBEEFull, {120, 80}, {300, 299}, {}};
    for (int lap = 0; lap < MaxLapTimes; ++lap) {
        results.lapTimes[0].push_back(15000 + lap);
        results.lapTimes[1].push_back(16000 - lap);
    }
    const std::pair<const char *, Message> messages[] = {
        {"hello", HelloMessage{QStringLiteral("1.0.0"), QStringLiteral("x86_64"), host}},
        {"setup", MatchSetupMessage{setup}},
        {"start", StartMessage{3}},
        {"inputs", inputs},
        {"hash", HashMessage{7, 5010, 0xFEDCBA9876543210ull}},
        {"pause", PauseMessage{1}},
        {"resume", ResumeMessage{1}},
        {"results", results},
        {"bye", ByeMessage{ByeReason::Leaving}},
    };
    for (const auto &[name, message] : messages) {
        const QByteArray bytes = WriteMessage(message);
        if (!ReadMessage(bytes))
            throw std::runtime_error(std::string("the network message \"") + name + "\" is refused by its reader");
        Save("netmessages", name, bytes);
    }
    Save("netmessages", "lan-answer", WriteLanAnswer({host.name, sk2::TrackName(eight)}));
    Save("netmessages", "lan-probe", LanProbe());
}

void LibrarySeeds()
{
    using namespace sk2::dgc;
    TDGCImageLib images;
    DGCPalette palette;
    for (int i = 0; i < 256; ++i)
        palette.SetColour(i, qRgb(i, 255 - i, (i * 7) & 0xFF));
    images.SetPalette(palette);
    Save("imagelib", "empty.iml", images.SaveToData());
    TDGCSurface tile(4, 3, 0);
    tile.SetPixel(1, 1, 9);
    tile.SetPixel(3, 2, 255);
    images.Add(tile);
    images.Add(TDGCSurface(1, 1, 200));
    images.Add(TDGCSurface(2, 5, 3));
    Save("imagelib", "three-images.iml", images.SaveToData());

    TDGCSoundLib sounds;
    Save("soundlib", "empty.sdl", sounds.SaveToData());
    sounds.Add(Wave(4));
    QByteArray odd = Wave(3);
    odd.append('\0'); // a pad byte after the form, which the library allows
    sounds.Add(odd);
    Save("soundlib", "two-sounds.sdl", sounds.SaveToData());
}

// tumblor's best scores and settings, as the game writes them (tumblor/tests/store_test.cpp checks
// these same bytes against its writers), and a full table of ten games and settings with every key
// written by the game's own writers.
void TumblorSeeds()
{
    Save("tumblor", "scores", "tumblor best scores 1\n"
                              "1210\t999999\t2026-12-03T12:00:00Z\tZo\xc3\xab\n"
                              "300\t4711\t2026-12-05T12:00:00Z\tAnna\n"
                              "87\t1\t2026-12-04T12:00:00Z\tBo\n");
    Save("tumblor", "tumblor.conf", "tumblor settings 1\nColourNumbers=1\nPlayerName=Zo\xc3\xab = 1\n");

    tumblor::BestScores table;
    const QDateTime first(QDate(2026, 12, 1), QTime(20, 15), Qt::UTC);
    for (int game = 0; game < 12; ++game) {
        const QString name = game == 0 ? QString(tumblor::BestScores::MaxNameLength, QChar(u'\u00E9'))
                                       : QStringLiteral("Player %1").arg(game);
        table.insert({1400 - 97 * game, std::uint32_t(999999 - 83311 * game), first.addSecs(3671 * game), name});
    }
    Save("tumblor", "full-scores", table.toBytes());

    const QString path = work->filePath(QStringLiteral("tumblor.conf"));
    tumblor::Settings settings(path);
    settings.setColourNumbers(true);
    settings.setPlayerName(QString(tumblor::BestScores::MaxNameLength, QLatin1Char('N')));
    settings.save();
    Save("tumblor", "every-setting.conf", Load(path));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: fuzz_seeds FOLDER\n", stderr);
        return 2;
    }
    QTemporaryDir scratch;
    work = &scratch;
    outputRoot = QDir(QString::fromLocal8Bit(argv[1]));
    try {
        if (!scratch.isValid() || !outputRoot.mkpath(QStringLiteral(".")))
            throw std::runtime_error("cannot make the folders");
        BitmapSeeds();
        PuzzleSeeds();
        TrackSeeds();
        SettingsSeeds();
        LibrarySeeds();
        LapRecordsSeeds();
        NetSeeds();
        TumblorSeeds();
        LargeBitmapSeeds();
        LargePuzzleSeed();
        LargeRegressions();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
