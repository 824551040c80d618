// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace tesselo {

// tesselo's command line: `tesselo [FILE]`, and --help and --version.
class CommandLine
{
public:
    CommandLine();

    // Answers --help or --version on the standard output before anything else happens: no display is
    // opened, no window shown and no file made. Returns the exit status when that answer ends the
    // program.
    std::optional<int> answerRequest(int argc, char **argv);

    // Reads the arguments the application left once it took its own (-platform, -style…). False, after
    // saying why on the standard error, when they are not tesselo's.
    bool read(const QStringList &arguments);

    // The puzzle or picture named on the command line as an absolute path; empty when none was.
    const QString &file() const { return m_file; }

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    QString m_file;
};

} // namespace tesselo
