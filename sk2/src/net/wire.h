// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The byte level of everything sk2 sends over the network: integers little-endian, texts as a length
// byte and UTF-8. The reader treats its bytes as a hostile file: every read is checked against what
// is left, and the first that does not fit makes the whole reading fail, after which every read
// returns 0 or nothing.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace sk2::net {

class ByteWriter
{
public:
    void u8(std::uint8_t value);
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    void u64(std::uint64_t value);
    void i16(std::int16_t value);
    void i32(std::int32_t value);
    void bytes(QByteArrayView data);
    // A text of at most maxBytes bytes of UTF-8 (maxBytes <= 255) as the reader takes it: control
    // characters become spaces, and a text too long is cut at a character.
    void text(const QString &value, int maxBytes);

    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

class ByteReader
{
public:
    explicit ByteReader(QByteArrayView data)
        : m_data(data)
    {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::uint64_t u64();
    std::int16_t i16();
    std::int32_t i32();
    // count bytes, or an empty view when fewer are left.
    QByteArrayView bytes(qsizetype count);
    // A text as ByteWriter::text writes it: at most maxBytes bytes of valid UTF-8 without control
    // characters, in its one spelling (so that writing it again gives the same bytes).
    QString text(int maxBytes);
    // A byte that must be 0 or 1.
    bool flag();

    // Every read so far fitted and was well formed.
    bool ok() const { return m_ok; }
    // Every read fitted and every byte was read.
    bool finished() const { return m_ok && m_position == m_data.size(); }
    qsizetype remaining() const { return m_ok ? m_data.size() - m_position : 0; }
    // Marks the reading as failed (a value out of its range).
    void fail() { m_ok = false; }

private:
    bool take(qsizetype count);

    QByteArrayView m_data;
    qsizetype m_position = 0;
    bool m_ok = true;
};

// Whether a text is one the reader takes: no control characters.
bool IsPlainText(const QString &text);

} // namespace sk2::net
