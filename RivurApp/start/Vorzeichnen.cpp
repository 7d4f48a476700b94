/*
 * Carries the symbols one start drew over to the next, as lines of tab-separated fields in a cache
 * file. starten switches remembering on and draws the noted symbols ahead on a thread; festhalten
 * writes down what was remembered and switches it off.
 */
#include "start/Vorzeichnen.h"

#include "kern/PrivateDatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Bounds width and height alike: lesen keeps 1 to 512 and drops a line with 0 or 513.
constexpr int groessteSeite = 512;
}

QString Vorzeichnen::datei() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Start-Symbole.txt");
}

QList<Symbole::Wunsch> Vorzeichnen::lesen(const QByteArray& inhalt) {
    QList<Symbole::Wunsch> wuensche;
    for (const QByteArray& zeile : inhalt.split('\n')) {
        if (wuensche.size() >= hoechstens) break;
        const QList<QByteArray> teile = zeile.split('\t');
        // A bad line is skipped alone; the empty piece after the last line break falls out here
        // too.
        if (teile.size() != 5) continue;
        bool ok[4] = {};
        const QString name = QString::fromUtf8(teile[0]);
        const int breite = teile[1].toInt(&ok[0]);
        const int hoehe = teile[2].toInt(&ok[1]);
        const quint64 farbe = teile[3].toULongLong(&ok[2], 16);
        const double verhaeltnis = teile[4].toDouble(&ok[3]);
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || teile[3].size() != 16 || !Symbole::bekannt(name)) continue;
        if (breite < 1 || hoehe < 1 || breite > groessteSeite || hoehe > groessteSeite) continue;
        // Phrased as a negated range so that NaN, which fails every comparison, is dropped as
        // well.
        if (!(verhaeltnis > 0 && verhaeltnis <= 8)) continue;
        wuensche.append({name, QSize(breite, hoehe), QRgba64::fromRgba64(farbe), verhaeltnis});
    }
    return wuensche;
}

QByteArray Vorzeichnen::schreiben(const QList<Symbole::Wunsch>& wuensche) {
    QByteArray aus;
    for (const Symbole::Wunsch& w : wuensche.first(std::min<qsizetype>(wuensche.size(), hoechstens))) {
        // The colour is padded to the 16 hex digits lesen insists on, so 0xffff is written as
        // 000000000000ffff; 17 significant digits bring a double back exactly.
        aus += w.name.toUtf8() + '\t' + QByteArray::number(w.groesse.width()) + '\t' +
               QByteArray::number(w.groesse.height()) + '\t' +
               QByteArray::number(quint64(w.farbe), 16).rightJustified(16, '0') + '\t' +
               QByteArray::number(w.verhaeltnis, 'g', 17) + '\n';
    }
    return aus;
}

std::jthread Vorzeichnen::starten(const QString& datei) {
    // Comes before the file is opened, so a first start without one still remembers its symbols.
    Symbole::merken(true);
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<Symbole::Wunsch> wuensche = lesen(f.read(64 * 1024));
    if (wuensche.isEmpty()) return {};
    // The thread owns its list. Destroying the returned jthread requests a stop and waits for the
    // thread to end.
    return std::jthread([w = std::move(wuensche)](std::stop_token halt) { Symbole::vorzeichnen(w, halt); });
}

bool Vorzeichnen::festhalten(const QString& datei) {
    const QList<Symbole::Wunsch> wuensche = Symbole::gemerkt();
    Symbole::merken(false);
    const QByteArray inhalt = schreiben(wuensche);
    // A start that found what the last one did leaves the file as it is, without a write and its
    // wait for the disk (several milliseconds on the main thread).
    const QFileInfo ort(datei);
    return QDir().mkpath(ort.absolutePath()) && PrivateDatei::ablegen(ort.absolutePath(), ort.fileName(), inhalt);
}
