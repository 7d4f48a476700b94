/*
 * Reads files from given paths into `ImportDatei` values and collects a reason for those refused.
 * Reads go through `Zusammen`, which lowers a file's own limit to what is left of the shared
 * budget and deducts what was read. Ordinary files get their type from the name, photos from their
 * content. One `Zusammen` must serve a whole pick, since a new one starts with the full budget.
 */
#include "kiimport/ImportDateien.h"

#include "kern/Dateiname.h"
#include "kern/FremdeDatei.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString unbekannt = QStringLiteral("application/octet-stream");

QString dateiName(const QString& pfad) {
    const QString name = QFileInfo(pfad).fileName();
    // A path ending in "/" has no file name, so the whole path stands in and a refusal still names
    // something.
    return name.isEmpty() ? pfad : name;
}

// One file of a pick read within what the others left, as `lesen` below.
std::optional<ImportDatei> einlesen(ImportDateien::Zusammen& zusammen, const QString& pfad, QString* fehler,
                                    QString* grund) {
    const QString name = QFileInfo(pfad).fileName();
    FremdeDatei::Gelesen g;
    // Refused without touching the budget: such a path names no file that could be handed over
    // under a name.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        g.grund = FremdeDatei::keineDateiGrund;
        g.fehler = FremdeDatei::keineDatei(pfad);
    } else {
        g = zusammen.lesen(pfad, ImportDateien::grenze);
    }
    if (!g.ok()) {
        if (fehler) *fehler = g.fehler;
        if (grund) *grund = g.grund;
        return std::nullopt;
    }
    // The name as a person reads it: a byte that is not UTF-8 travels as the replacement character.
    const QString gezeigt = Dateiname::anzeige(name);
    return ImportDatei(gezeigt, ImportDateien::medienTyp(gezeigt), std::move(g.daten));
}

}  // namespace

namespace ImportDateien {

QString medienTyp(const QString& name) {
    static const QMimeDatabase db;
    // `MatchExtension` goes by the name alone, so the file need not exist and is not opened.
    const QMimeType typ = db.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (!typ.isValid() || typ.isDefault()) return unbekannt;
    return typ.name();
}

bool istDatei(const QString& pfad) {
    struct stat info {};
    // `stat` follows links, so a link to a regular file counts, while a folder, a pipe or a
    // dangling link does not.
    return ::stat(Dateiname::bytes(pfad).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

QString zusammenZuGrossGrund(qint64 gesamt) {
    // Rounds up to whole units of `mb`, so a limit of a single byte reads as 1, not 0.
    return QStringLiteral("zu groß (zusammen mehr als %1 MB)").arg((gesamt + FremdeDatei::mb - 1) / FremdeDatei::mb);
}

FremdeDatei::Gelesen Zusammen::lesen(const QString& pfad, qint64 grenze) {
    // With 450 MB of 500 MB used, a 60 MB file meets a limit of 50 MB and is refused, although
    // `grenze` alone would allow it.
    return anrechnen(FremdeDatei::lesen(pfad, std::min(grenze, m_rest)), pfad, grenze);
}

FremdeDatei::Gelesen Zusammen::lesenIn(int ordner, const QString& name, qint64 grenze) {
    return anrechnen(FremdeDatei::lesenIn(ordner, name, std::min(grenze, m_rest)), name, grenze);
}

FremdeDatei::Gelesen Zusammen::anrechnen(FremdeDatei::Gelesen g, const QString& name, qint64 grenze) {
    // Only a successful read lowers `m_rest`, so a smaller file after a refused one can still fit.
    // For the same reason `m_rest < grenze` still tells which of the two limits the read was
    // given.
    if (g.ok()) {
        m_rest -= qint64(g.daten.size());
    } else if (g.art == FremdeDatei::Gelesen::Art::zuGross && m_rest < grenze) {
        // Refused for what the others took, not for its own size.
        g.grund = zusammenZuGrossGrund(m_gesamt);
        g.fehler = FremdeDatei::satz(name, g.grund);
    }
    return g;
}

std::optional<ImportDatei> lesen(const QString& pfad, QString* fehler, QString* grund) {
    // A fresh budget is larger than `grenze`, so for a single file its own limit decides.
    Zusammen allein;
    return einlesen(allein, pfad, fehler, grund);
}

Gelesen alleLesen(const QStringList& pfade) {
    Gelesen aus;
    Zusammen zusammen;
    for (const QString& p : pfade) {
        QString grund;
        if (auto d = einlesen(zusammen, p, nullptr, &grund))
            aus.dateien.append(std::move(*d));
        else
            aus.abgelehnt.append({Dateiname::anzeige(dateiName(p)), grund});
    }
    return aus;
}

std::optional<ImportDatei> foto(int position, const QByteArray& daten) {
    static const QMimeDatabase db;
    // Judged by the bytes, so a text file named "bild.jpg" is no photo and a PNG named ".jpg" gets
    // the suffix of its real type.
    const QMimeType typ = db.mimeTypeForData(daten);
    if (!typ.isValid() || !typ.name().startsWith(QLatin1String("image/"))) return std::nullopt;
    QString endung = typ.preferredSuffix();
    if (endung.isEmpty()) endung = QStringLiteral("bin");
    // Padded to two digits: position 3 gives "Foto-03", position 12 "Foto-12".
    return ImportDatei(QStringLiteral("Foto-%1.%2").arg(position, 2, 10, QLatin1Char('0')).arg(endung), typ.name(),
                       daten);
}

Gelesen fotosLesen(const QStringList& pfade) {
    Gelesen aus;
    Zusammen zusammen;
    // Paths beyond the limit are not looked at and appear in neither list.
    const qsizetype n = std::min<qsizetype>(pfade.size(), fotosHoechstens);
    for (qsizetype i = 0; i < n; ++i) {
        const FremdeDatei::Gelesen g = zusammen.lesen(pfade.at(i), grenze);
        const QString name = Dateiname::anzeige(dateiName(pfade.at(i)));
        if (!g.ok()) {
            aus.abgelehnt.append({name, g.grund});
            continue;
        }
        // The number follows the place in the pick: if the second path is refused, the third is
        // still "Foto-03". A file that turns out to be no image has already been deducted from the
        // shared budget.
        if (auto d = foto(int(i) + 1, g.daten))
            aus.dateien.append(std::move(*d));
        else
            aus.abgelehnt.append({name, QStringLiteral("kein Bild")});
    }
    return aus;
}

}  // namespace ImportDateien
