#pragma once

#include "model/Objekt.h"
#include "model/ObjektUnterlagen.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

// A demo listing's documents: the summary computed from its form values ("sourceFiles",
// "sourceFilesTrash", "documentDrafts") each time a listing is handed out, the sample
// documents of the first sample listing, and the bytes behind them.
namespace DemoUnterlagen {

// The documents summary of a listing; pure, never fails.
ObjektUnterlagen aufbereiten(const Objekt& objekt);
// The list with the first listing given its sample documents; their bytes go into the demo
// file store unless paths already hold bytes. A list without a first listing with form
// values is returned unchanged.
QList<Objekt> beispiel(QList<Objekt> objekte, const QDateTime& jetzt);
// A WAV file of `sekunden` seconds of silence (PCM, mono, 8000 Hz, 16 bit).
QByteArray stilleWAV(int sekunden);
// The sample audio note: four seconds of AAC in MP4 (":/demo/besichtigung-notiz.m4a").
const QByteArray& besichtigungsNotiz();
// A PDF file of the given objects, numbered from 1 (object 1 is the catalog), with its cross-reference table.
QByteArray pdfAusObjekten(const QList<QByteArray>& objekte);
// A PDF of A4 pages whose content streams are given; the font /F1 is Helvetica.
QByteArray pdfAusSeiten(const QList<QByteArray>& inhalte);
// One line of text at (x, y) in points from the bottom left, size in points, grey 0 to 1.
QByteArray pdfZeile(double x, double y, int groesse, double grau, const QString& text);
// A one-page blank A4 PDF (192 bytes).
const QByteArray& leeresPDF();
// The sample documents: an energy certificate (one page), a land register extract (two pages)
// and an old floor plan (one page), each with text and drawing on every page.
const QByteArray& energieausweisPDF();
const QByteArray& grundbuchPDF();
const QByteArray& grundrissPDF();

}  // namespace DemoUnterlagen
