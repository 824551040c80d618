// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commandline.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace tesselo {

namespace {

const QString ProgramName = QStringLiteral("tesselo");

void print(std::FILE *stream, const QString &text)
{
    std::fputs(qUtf8Printable(text), stream);
}

} // namespace

CommandLine::CommandLine()
    : m_help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help and ends."))
    , m_version({QStringLiteral("v"), QStringLiteral("version")},
                QStringLiteral("Shows the version and ends."))
{
    m_parser.setApplicationDescription(
        QStringLiteral("A jigsaw puzzle: cuts a picture into up to 1000 pieces to put together."));
    // Like Qt's own options (-platform, -reverse…), so that those are never taken for letters of ours.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOption(m_help);
    m_parser.addOption(m_version);
    m_parser.addPositionalArgument(QStringLiteral("file"),
                                   QStringLiteral("A puzzle (.tsl) to go on with, or a picture to cut."),
                                   QStringLiteral("[file]"));
}

std::optional<int> CommandLine::answerRequest(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Qt's own options are not known before the application takes them, so an error here says
    // nothing yet: read() judges what is left.
    m_parser.parse(arguments);
    if (m_parser.isSet(m_version)) {
        print(stdout, QStringLiteral("%1 %2\n").arg(ProgramName, QStringLiteral(SKARVEL_VERSION)));
        return 0;
    }
    if (m_parser.isSet(m_help)) {
        // The usage line names the program as the application started by that name does.
        QByteArray name = ProgramName.toLocal8Bit();
        int coreArgc = 1;
        char *coreArgv[] = {name.data(), nullptr};
        const QCoreApplication core(coreArgc, coreArgv);
        print(stdout, m_parser.helpText());
        return 0;
    }
    return std::nullopt;
}

bool CommandLine::read(const QStringList &arguments)
{
    QString error;
    if (!m_parser.parse(arguments))
        error = m_parser.errorText();
    else if (m_parser.positionalArguments().size() > 1)
        error = QStringLiteral("One file at a time, please.");
    if (!error.isEmpty()) {
        print(stderr, QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(ProgramName, error));
        return false;
    }
    if (!m_parser.positionalArguments().isEmpty())
        m_file = QFileInfo(m_parser.positionalArguments().constFirst()).absoluteFilePath();
    return true;
}

} // namespace tesselo
