#include "start/SchriftNotiz.h"

#include "design/Schrift.h"
#include "kern/PrivateDatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>

namespace {
QString systemFamilie() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(); }
}  // namespace

QString SchriftNotiz::datei() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Start-Schrift.txt");
}

std::optional<bool> SchriftNotiz::lesen(const QByteArray& inhalt, const QString& familie) {
    QByteArray zeile = inhalt;
    if (zeile.endsWith('\n')) zeile.chop(1);
    const QList<QByteArray> teile = zeile.split('\t');
    if (teile.size() != 2 || QString::fromUtf8(teile[0]) != familie) return std::nullopt;
    if (teile[1] == "1") return true;
    if (teile[1] == "0") return false;
    return std::nullopt;
}

QByteArray SchriftNotiz::schreiben(const QString& familie, bool ohneZwischenstufe) {
    return familie.toUtf8() + '\t' + (ohneZwischenstufe ? '1' : '0') + '\n';
}

void SchriftNotiz::anwenden(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return;
    if (const auto notiz = lesen(f.read(4096), systemFamilie())) RivurSchrift::ohneZwischenstufe = *notiz;
}

bool SchriftNotiz::festhalten(const QString& datei) {
    const bool ohne = RivurSchrift::ohneZwischenstufeErmitteln();
    RivurSchrift::ohneZwischenstufe = ohne;
    const QByteArray inhalt = schreiben(systemFamilie(), ohne);
    // A start that found what the last one did leaves the file as it is, without a write and its
    // wait for the disk (several milliseconds on the main thread).
    const QFileInfo ort(datei);
    return QDir().mkpath(ort.absolutePath()) && PrivateDatei::ablegen(ort.absolutePath(), ort.fileName(), inhalt);
}
