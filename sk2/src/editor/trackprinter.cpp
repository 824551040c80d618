// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/trackprinter.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace sk2 {

std::unique_ptr<QPrinter> CreateTrackPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // With no known printer, output goes to a PDF file so that printing still produces something.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The documents location may be unset or missing on disk; in either case the home folder
        // takes its place.
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QDir::homePath();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QDir(folder).filePath(QStringLiteral("track.pdf")));
    }
    return printer;
}

} // namespace sk2
