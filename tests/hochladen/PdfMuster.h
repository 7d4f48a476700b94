#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

// Small PDFs for the tests.
namespace PdfMuster {

// One page per colour, A4, each filled with its colour in the top left quarter and left
// transparent elsewhere; written by Qt's own PDF writer.
inline QByteArray farbseiten(const QList<QColor>& farben) {
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter schreiber(&puffer);
    schreiber.setPageSize(QPageSize(QPageSize::A4));
    schreiber.setPageMargins(QMarginsF());
    QPainter maler(&schreiber);
    for (int i = 0; i < farben.size(); ++i) {
        if (i > 0) schreiber.newPage();
        maler.fillRect(QRect(0, 0, schreiber.width() / 2, schreiber.height() / 2), farben[i]);
    }
    maler.end();
    return bytes;
}

// A PDF written by hand: one page per entry, the entry being the page dictionary's box and
// rotation keys (such as "/MediaBox [0 0 595 842] /Rotate 90"); each page has a red 10 × 10
// point square at the bottom left of its sheet. `verschluesselt`: locked with a password that no
// empty password opens.
inline QByteArray seiten(const QList<QByteArray>& schluessel, bool verschluesselt = false) {
    QByteArray aus = "%PDF-1.4\n";
    QList<qsizetype> lagen;
    const auto objekt = [&](const QByteArray& inhalt) {
        lagen.append(aus.size());
        aus += QByteArray::number(lagen.size()) + " 0 obj\n" + inhalt + "\nendobj\n";
    };
    QByteArray kinder;
    for (int i = 0; i < schluessel.size(); ++i) kinder += QByteArray::number(3 + 2 * i) + " 0 R ";
    objekt("<< /Type /Catalog /Pages 2 0 R >>");
    objekt("<< /Type /Pages /Kids [" + kinder + "] /Count " + QByteArray::number(schluessel.size()) + " >>");
    const QByteArray zeichnung = "1 0 0 rg 0 0 10 10 re f";
    for (int i = 0; i < schluessel.size(); ++i) {
        objekt("<< /Type /Page /Parent 2 0 R " + schluessel[i] + " /Contents " + QByteArray::number(4 + 2 * i) +
               " 0 R >>");
        objekt("<< /Length " + QByteArray::number(zeichnung.size()) + " >>\nstream\n" + zeichnung + "\nendstream");
    }
    const qsizetype verzeichnis = aus.size();
    aus += "xref\n0 " + QByteArray::number(lagen.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype lage : lagen) aus += QByteArray::number(lage).rightJustified(10, '0') + " 00000 n \n";
    const QByteArray schloss =
        "/Encrypt << /Filter /Standard /V 1 /R 2 /O <" + QByteArray(32, 'o').toHex() + "> /U <" +
        QByteArray(32, 'u').toHex() +
        "> /P -4 >> /ID [<00112233445566778899aabbccddeeff> <00112233445566778899aabbccddeeff>] ";
    aus += "trailer\n<< /Size " + QByteArray::number(lagen.size() + 1) + " /Root 1 0 R " +
           (verschluesselt ? schloss : QByteArray()) + ">>\nstartxref\n" + QByteArray::number(verzeichnis) +
           "\n%%EOF\n";
    return aus;
}

}  // namespace PdfMuster
