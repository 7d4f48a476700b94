#pragma once

#include <QByteArray>
#include <QString>

class QPrinter;

// Printing a PDF: each page rendered on white (PDF pages render transparent) at the printer's
// resolution, capped at 300 dpi, one page at a time, scaled to fit the paper and turned a
// quarter when its orientation differs from the paper's. The job's name is `jobName`. False
// when the bytes are no PDF, the printer cannot be painted on or the media module is missing.
bool pdfDrucken(const QByteArray& pdf, const QString& jobName, QPrinter& drucker);

// The job name of a file: its name without the last extension.
QString druckName(const QString& dateiname);
