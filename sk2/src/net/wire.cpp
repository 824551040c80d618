// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/wire.h"

#include <QList>

#include <algorithm>

namespace sk2::net {

namespace {

// Counts as control everything below 0x20, DEL (0x7F) and 0x80 to 0x9F; the writer turns these
// into spaces and the reader refuses them.
bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// The first bytes of `utf8` that hold whole characters and no more than maxBytes.
qsizetype CutAtCharacter(const QByteArray &utf8, qsizetype maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8.size();
    // utf8[end] exists because the size exceeds maxBytes; for "ab€" (61 62 E2 82 AC) and maxBytes
    // 3, byte 3 is 0x82, so end steps back to 2 and keeps "ab".
    qsizetype end = maxBytes;
    // Continuation bytes are 10xxxxxx: step back to the start of the character that does not fit.
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

} // namespace

bool IsPlainText(const QString &text)
{
    // Checked as whole code points, so a surrogate pair is one character here.
    const QList<uint> characters = text.toUcs4();
    return std::none_of(characters.begin(), characters.end(), [](uint c) { return IsControl(c); });
}

void ByteWriter::u8(std::uint8_t value)
{
    m_data.append(static_cast<char>(value));
}

void ByteWriter::u16(std::uint16_t value)
{
    // Little-endian, low byte first: 0x1234 is written as 34 12.
    u8(static_cast<std::uint8_t>(value));
    u8(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::u32(std::uint32_t value)
{
    u16(static_cast<std::uint16_t>(value));
    u16(static_cast<std::uint16_t>(value >> 16));
}

void ByteWriter::u64(std::uint64_t value)
{
    u32(static_cast<std::uint32_t>(value));
    u32(static_cast<std::uint32_t>(value >> 32));
}

void ByteWriter::i16(std::int16_t value)
{
    u16(static_cast<std::uint16_t>(value));
}

void ByteWriter::i32(std::int32_t value)
{
    u32(static_cast<std::uint32_t>(value));
}

void ByteWriter::bytes(QByteArrayView data)
{
    m_data.append(data);
}

void ByteWriter::text(const QString &value, int maxBytes)
{
    QString plain;
    plain.reserve(value.size());
    // Control characters are replaced before encoding, so the cut below measures the text as the
    // reader will see it.
    for (const uint c : value.toUcs4()) {
        const char32_t character = IsControl(c) ? U' ' : c;
        plain.append(QString::fromUcs4(&character, 1));
    }
    const QByteArray utf8 = plain.toUtf8();
    // The length travels in one byte, so the limit is held to 0..255.
    const qsizetype length = CutAtCharacter(utf8, std::clamp(maxBytes, 0, 255));
    u8(static_cast<std::uint8_t>(length));
    bytes(QByteArrayView(utf8).first(length));
}

bool ByteReader::take(qsizetype count)
{
    // Compared against what is left rather than adding to the position, which cannot overflow;
    // once failed, every later take fails too.
    if (!m_ok || count < 0 || count > m_data.size() - m_position) {
        m_ok = false;
        return false;
    }
    return true;
}

std::uint8_t ByteReader::u8()
{
    if (!take(1))
        return 0;
    return static_cast<std::uint8_t>(m_data[m_position++]);
}

std::uint16_t ByteReader::u16()
{
    const std::uint16_t low = u8();
    const std::uint16_t high = u8();
    // The low byte is read first, matching ByteWriter::u16; after a failure both reads give 0.
    return static_cast<std::uint16_t>(low | (high << 8));
}

std::uint32_t ByteReader::u32()
{
    const std::uint32_t low = u16();
    const std::uint32_t high = u16();
    return low | (high << 16);
}

std::uint64_t ByteReader::u64()
{
    const std::uint64_t low = u32();
    const std::uint64_t high = u32();
    return low | (high << 32);
}

std::int16_t ByteReader::i16()
{
    return static_cast<std::int16_t>(u16());
}

std::int32_t ByteReader::i32()
{
    return static_cast<std::int32_t>(u32());
}

QByteArrayView ByteReader::bytes(qsizetype count)
{
    if (!take(count))
        return {};
    // The view points into the reader's bytes and copies nothing.
    const QByteArrayView view = m_data.sliced(m_position, count);
    m_position += count;
    return view;
}

QString ByteReader::text(int maxBytes)
{
    const int length = u8();
    // A length byte above maxBytes fails the reading before any text byte is taken.
    if (length > maxBytes) {
        fail();
        return {};
    }
    const QByteArrayView utf8 = bytes(length);
    if (!m_ok)
        return {};
    QString value = QString::fromUtf8(utf8);
    // Malformed UTF-8 decodes to replacement characters and does not come back as the same bytes.
    if (value.toUtf8() != utf8 || !IsPlainText(value)) {
        fail();
        return {};
    }
    return value;
}

bool ByteReader::flag()
{
    const std::uint8_t value = u8();
    // Any byte from 2 to 255 fails the reading, and false is returned.
    if (value > 1)
        fail();
    return value == 1;
}

} // namespace sk2::net
