/*
 * Derives a print job's name from a file name and passes PDF printing on to the media module.
 */
#include "bereiche/expose/ExposeDruck.h"

#include "kern/Medien.h"

#include <QFileInfo>

QString druckName(const QString& dateiname) {
    const QString name = QFileInfo(dateiname).fileName();
    const qsizetype punkt = name.lastIndexOf(u'.');
    // A leading dot is no extension: "a.b.pdf" gives "a.b", ".pdf" stays whole.
    return punkt > 0 ? name.left(punkt) : name;
}

bool pdfDrucken(const QByteArray& pdf, const QString& jobName, QPrinter& drucker) {
    Medien* medien = Medien::modul();
    return medien && medien->pdfDrucken(pdf, jobName, drucker);
}
