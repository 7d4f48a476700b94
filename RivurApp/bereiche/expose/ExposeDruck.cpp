#include "bereiche/expose/ExposeDruck.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>

#include <algorithm>
#include <cmath>

QString druckName(const QString& dateiname) {
    const QString name = QFileInfo(dateiname).fileName();
    const qsizetype punkt = name.lastIndexOf(u'.');
    return punkt > 0 ? name.left(punkt) : name;
}

bool pdfDrucken(const QByteArray& pdf, const QString& jobName, QPrinter& drucker) {
    QBuffer puffer;
    puffer.setData(pdf);
    if (!puffer.open(QIODevice::ReadOnly)) return false;
    QPdfDocument dokument;
    dokument.load(&puffer);
    if (dokument.status() != QPdfDocument::Status::Ready || dokument.pageCount() < 1) return false;
    drucker.setDocName(jobName);
    QPainter maler;
    if (!maler.begin(&drucker)) return false;
    const double aufloesung = drucker.resolution();
    const double bildDpi = std::min(aufloesung, 300.0);
    for (int seite = 0; seite < dokument.pageCount(); ++seite) {
        if (seite > 0 && !drucker.newPage()) break;
        const QRectF papier(QPointF(0, 0), drucker.pageRect(QPrinter::DevicePixel).size());
        const QSizeF punkte = dokument.pagePointSize(seite);
        if (punkte.isEmpty() || papier.isEmpty()) continue;
        const bool drehen = (punkte.width() > punkte.height()) != (papier.width() > papier.height());
        const QSizeF liegend = drehen ? punkte.transposed() : punkte;
        // Device pixels per point so that the page fits the paper.
        const double faktor = std::min(papier.width() / liegend.width(), papier.height() / liegend.height());
        const QSizeF ziel = liegend * faktor;
        // The page rendered no finer than 300 dpi of the size it is printed at.
        const double bildFaktor = faktor * bildDpi / aufloesung;
        const QSize bildGroesse(std::max(1, int(std::lround(punkte.width() * bildFaktor))),
                                std::max(1, int(std::lround(punkte.height() * bildFaktor))));
        const QImage roh = dokument.render(seite, bildGroesse);
        QImage bild(bildGroesse, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            QPainter weiss(&bild);
            weiss.drawImage(0, 0, roh);
        }
        if (drehen) bild = bild.transformed(QTransform().rotate(90));
        const QRectF platz(papier.x() + (papier.width() - ziel.width()) / 2,
                           papier.y() + (papier.height() - ziel.height()) / 2, ziel.width(), ziel.height());
        maler.drawImage(platz, bild);
        // One page at a time: the windows keep drawing between pages.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return maler.end();
}
