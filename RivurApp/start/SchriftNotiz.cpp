/*
 * Keeps generated font faces and a one-line note about them in the cache folder, so that a later
 * start can load instead of make them. anwenden trusts the note if it parses and names the current
 * family; festhalten later compares its fingerprint with the system's face. Both fall back to
 * neuMachen.
 */
#include "start/SchriftNotiz.h"

#include "design/Zwischenschnitt.h"
#include "kern/PrivateDatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRawFont>
#include <QStandardPaths>

namespace {

QString systemFamilie() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(); }

// Makes the faces from the system's face as it is now, registers them and writes them with their
// note.
bool neuMachen(const QString& datei) {
    // Begins with an empty set, before the system's face is fingerprinted and the faces are made
    // from it.
    Zwischenschnitt::registrieren({});
    const QByteArray kennung = Zwischenschnitt::kennung(Zwischenschnitt::systemSchnitt(QFont::Normal));
    const QList<QByteArray> schnitte = Zwischenschnitt::machen();
    Zwischenschnitt::registrieren(schnitte);
    const QFileInfo ort(datei);
    if (!QDir().mkpath(ort.absolutePath())) return false;
    // The faces are written before the note: if this fails, no new note announces faces that are
    // not on disk. With no faces made, only the note is written.
    if (!schnitte.isEmpty() &&
        !PrivateDatei::ablegen(ort.absolutePath(), QFileInfo(SchriftNotiz::schnitteDatei(datei)).fileName(),
                               Zwischenschnitt::sammlung(schnitte)))
        return false;
    const SchriftNotiz::Notiz notiz{kennung, int(schnitte.size())};
    return bool(
        PrivateDatei::ablegen(ort.absolutePath(), ort.fileName(), SchriftNotiz::schreiben(systemFamilie(), notiz)));
}

std::optional<SchriftNotiz::Notiz> gelesen(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return SchriftNotiz::lesen(f.read(4096), systemFamilie());
}

}  // namespace

QString SchriftNotiz::datei() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Start-Schrift.txt");
}

QString SchriftNotiz::schnitteDatei(const QString& datei) {
    return QFileInfo(datei).absolutePath() + QStringLiteral("/Start-Schrift.ttc");
}

std::optional<SchriftNotiz::Notiz> SchriftNotiz::lesen(const QByteArray& inhalt, const QString& familie) {
    QByteArray zeile = inhalt;
    if (zeile.endsWith('\n')) zeile.chop(1);
    const QList<QByteArray> teile = zeile.split('\t');
    if (teile.size() != 3 || familie.isEmpty() || QString::fromUtf8(teile[0]) != familie || teile[1].isEmpty())
        return std::nullopt;
    const QByteArray kennung = QByteArray::fromHex(teile[1]);
    // fromHex skips characters that are not hex, so encoding again and comparing exposes them;
    // upper case is refused too, since "0A" comes back as "0a". The count must be one digit, and
    // '2' - '0' gives 2.
    if (kennung.toHex() != teile[1] || teile[2].size() != 1 || teile[2][0] < '0' || teile[2][0] > '2')
        return std::nullopt;
    return Notiz{kennung, teile[2][0] - '0'};
}

QByteArray SchriftNotiz::schreiben(const QString& familie, const Notiz& notiz) {
    return familie.toUtf8() + '\t' + notiz.kennung.toHex() + '\t' + QByteArray::number(notiz.schnitte) + '\n';
}

bool SchriftNotiz::anwenden(const QString& datei) {
    const auto notiz = gelesen(datei);
    if (!notiz) return neuMachen(datei);
    // Zero is a valid result, so no collection file is expected and nothing is made anew.
    if (notiz->schnitte == 0) {
        Zwischenschnitt::registrieren({});
        return true;
    }
    return Zwischenschnitt::registrierenAus(schnitteDatei(datei)) || neuMachen(datei);
}

bool SchriftNotiz::festhalten(const QString& datei) {
    const auto notiz = gelesen(datei);
    // A start that found what the last one did leaves the files as they are, without a write and
    // its wait for the disk (several milliseconds on the main thread).
    if (notiz && notiz->kennung == Zwischenschnitt::kennung(Zwischenschnitt::systemSchnitt(QFont::Normal))) return true;
    return neuMachen(datei);
}
