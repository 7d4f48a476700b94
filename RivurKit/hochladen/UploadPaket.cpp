/*
 * Names, opens and relocates the files of upload jobs, decides what follows each part's transfer,
 * and turns the job list into JSON and back. File names tie these together: they are built from
 * the job's UUID and a suffix per part, and the same builders serve to recognise them later.
 * UploadPaket keeps its progress in the parts themselves, so writing the list after a step
 * preserves finished flags and attempt counts. Nothing here locks or writes the job file.
 */
#include "hochladen/UploadPaket.h"

#include "kern/json/Dekodierfehler.h"
#include "kern/json/JSONKit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UploadOrdner {

// These suffixes are also how existing files are recognised; changing one orphans files already on
// disk and makes stored jobs fail stimmig.
QString endung(Teil teil) {
    switch (teil) {
    case Teil::roh: return QStringLiteral(".foto");
    case Teil::foto: return QStringLiteral("-foto.jpg");
    case Teil::fotoKlein: return QStringLiteral("-foto-klein.jpg");
    case Teil::kopie: return QStringLiteral("-kopie.jpg");
    case Teil::kopieKlein: return QStringLiteral("-kopie-klein.jpg");
    }
    return {};
}

std::optional<Teil> teilAus(const QString& text) {
    for (Teil t : alleTeile)
        if (endung(t) == text) return t;
    return std::nullopt;
}

// Upper case matters, because names are compared exactly: a lower-case name for the same UUID is
// not found by teilDatei.
QString kennungText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

QString dateiname(const QUuid& id, Teil teil) { return kennungText(id) + endung(teil); }

// Builds the four possible names and compares, so another job's file or a name with a folder in
// front never matches. The raw picture is left out on purpose of the list and gives nothing.
std::optional<Teil> teilDatei(const QUuid& id, const QString& datei) {
    for (Teil t : {Teil::foto, Teil::fotoKlein, Teil::kopie, Teil::kopieKlein})
        if (datei == dateiname(id, t)) return t;
    return std::nullopt;
}

bool oeffnen(QFile& datei, const QString& pfad, QString* fehler) {
    const auto scheitern = [fehler](const QString& text) {
        if (fehler) *fehler = text;
        return false;
    };
    // O_NOFOLLOW refuses a symbolic link as the last path component, and O_NONBLOCK keeps the open
    // from waiting on a FIFO before its type can be checked.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return scheitern(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    // Asks the descriptor, not the path, so the file checked is the very one opened, even if the
    // path is replaced in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return scheitern(QStringLiteral("Keine gewöhnliche Datei"));
    }
    datei.setFileName(pfad);
    // On success the QFile owns the descriptor and closes it; on the failure paths it is closed by
    // hand.
    if (!datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return scheitern(datei.errorString());
    }
    return true;
}

namespace {

// Hexadecimal digits in either case, with hyphens at positions 8, 13, 18 and 23; braces are not
// accepted.
bool istKennungsText(QStringView text) {
    if (text.size() != 36) return false;
    for (int i = 0; i < 36; ++i) {
        const QChar c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-') return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

bool umziehen(const QString& name) {
    if (name == auftragsdatei) return true;
    // 36 characters of UUID and at least one of suffix. A UUID followed by an unknown suffix such
    // as ".tmp" stays where it is.
    return name.size() >= 37 && istKennungsText(QStringView(name).left(36)) && teilAus(name.mid(36)).has_value();
}

}  // namespace

// Creates the folder for `name` and moves recognised files from the shared "Uploads" folder into
// it. The path is returned even if a step fails, so a caller learns of trouble only when using the
// folder.
QString einrichten(const QString& basis, const QString& name) {
    const QString ordner = QDir(basis).filePath(name + QStringLiteral("/Uploads"));
    QDir().mkpath(ordner);
    QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString frueher = QDir(basis).filePath(QStringLiteral("Uploads"));
    QDir alt(frueher);
    const QStringList eintraege =
        alt.exists()
            ? alt.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted)
            : QStringList();
    QStringList gewaehlt;
    for (const QString& e : eintraege)
        if (umziehen(e)) gewaehlt.append(e);
    // Without anything to move the old folder is not touched, not even when it is empty.
    if (gewaehlt.isEmpty()) return ordner;
    for (const QString& e : gewaehlt) {
        const QString ziel = QDir(ordner).filePath(e);
        // A file already at the target wins; the old one stays behind and thereby keeps the old
        // folder from being removed. A file whose rename fails is likewise left for the next call.
        if (QFileInfo::exists(ziel)) continue;
        if (QFile::rename(alt.filePath(e), ziel)) QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Lists the folder afresh, hidden entries included, and removes it only when nothing is left.
    QDir nochmal(frueher);
    if (nochmal.exists() &&
        nochmal.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty())
        QDir(basis).rmdir(QStringLiteral("Uploads"));
    return ordner;
}

}  // namespace UploadOrdner

// ---- package ----

QList<int> UploadPaket::offeneTeile() const {
    // Positions in `teile`, the same index that naechsterSchritt takes.
    QList<int> offen;
    for (int i = 0; i < teile.size(); ++i)
        if (!teile[i].fertig) offen.append(i);
    return offen;
}

UploadPaket::Schritt UploadPaket::naechsterSchritt(int i, const UploadAusgang& ausgang) {
    // A second report for a finished part changes nothing, neither its flag nor its attempts.
    if (i < 0 || i >= teile.size() || teile[i].fertig) return Schritt::warten();
    UploadTeil& teil = teile[i];
    // The flag must be set before istAbgelegt is asked, or the last part could not complete the
    // package.
    const auto erledigt = [this, &teil] {
        teil.fertig = true;
        return istAbgelegt() ? Schritt::abgelegt() : Schritt::warten();
    };
    switch (ausgang.art()) {
    case UploadAusgang::Art::fertig: return erledigt();
    case UploadAusgang::Art::abgelehnt:
        // Only a required part can fail the package; an optional one that is refused counts as
        // done, so it does not hold up the rest.
        if (teil.pflicht) return Schritt::gescheitert(*ausgang.fehler());
        return erledigt();
    case UploadAusgang::Art::spaeter:
    case UploadAusgang::Art::anmelden: {
        const bool anmelden = ausgang.art() == UploadAusgang::Art::anmelden;
        // Both outcomes share one counter. Later, then sign in, gives two repeats (attempts 1 and
        // 2); a third setback of either kind makes 3 and ends the part.
        teil.versuche += 1;
        if (teil.versuche > 2) {
            // A sign-in outcome carries no error of its own, so missing access stands in for it.
            const RivurFehler f = anmelden ? RivurFehler::keinZugriff() : *ausgang.fehler();
            if (teil.pflicht) return Schritt::gescheitert(f);
            return erledigt();
        }
        return Schritt::erneut(i, anmelden);
    }
    }
    return Schritt::warten();
}

// Grants unfinished parts their two repeats again; finished flags stay.
void UploadPaket::versucheZuruecksetzen() {
    for (UploadTeil& t : teile) t.versuche = 0;
}

// ---- job file ----

namespace {

// The JSON kit's strict readers, but a UUID in either case.
QUuid kennung(const JSONLeser& l, const QString& s) {
    // fromString gives the null UUID for malformed text, so a null UUID written out is reported
    // just the same.
    const QUuid id = QUuid::fromString(l.text(s));
    if (id.isNull()) l.fehler(s, QStringLiteral("keine UUID"));
    return id;
}

std::optional<QUuid> optKennung(const JSONLeser& l, const QString& s) {
    // Only an absent key means none; a key that is there must hold a valid UUID.
    if (!l.enthaelt(s)) return std::nullopt;
    return kennung(l, s);
}

UploadGespeichert satzLesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    UploadGespeichert g;
    g.id = kennung(l, QStringLiteral("id"));
    g.objekt = kennung(l, QStringLiteral("objekt"));
    g.pfad = l.optText(QStringLiteral("pfad"));
    g.quelle = l.optText(QStringLiteral("quelle"));
    g.grundriss = l.optWahr(QStringLiteral("grundriss"));
    g.nutzer = optKennung(l, QStringLiteral("nutzer"));
    g.ziel = l.optText(QStringLiteral("ziel"));
    if (const auto p = l.optObjekt(QStringLiteral("paket"))) {
        UploadPaket paket;
        paket.teile = p->listeAus<UploadTeil>(QStringLiteral("teile"), [](const JSONWert& e, const QString& pfad) {
            const JSONLeser t(e, pfad);
            UploadTeil teil(t.text(QStringLiteral("pfad")), t.text(QStringLiteral("datei")),
                            t.wahr(QStringLiteral("pflicht")));
            teil.fertig = t.wahr(QStringLiteral("fertig"));
            // Brings a count from the file into the range the step logic produces: 7 becomes 3, -1
            // becomes 0. With 3 the next setback ends the part at once.
            teil.versuche = std::clamp<qint64>(t.ganz(QStringLiteral("versuche")), 0, 3);
            return teil;
        });
        g.paket = std::move(paket);
    }
    return g;
}

}  // namespace

// A job without a package passes, and so does one whose part list is empty. One part with a
// foreign file name fails the whole job.
bool UploadGespeichert::stimmig() const {
    if (!paket) return true;
    return std::all_of(paket->teile.cbegin(), paket->teile.cend(),
                       [this](const UploadTeil& t) { return UploadOrdner::teilDatei(id, t.datei).has_value(); });
}

// All or nothing: one unreadable record gives up the whole list. An empty array is a valid empty
// list, distinct from the failure value.
std::optional<QList<UploadGespeichert>> UploadGespeichert::dateiLesen(const QByteArray& bytes) {
    try {
        const JSONWert wert = JSONWert::lesen(bytes);
        const std::optional<JSONWert::Liste> liste = wert.listenWert();
        if (!liste) return std::nullopt;
        QList<UploadGespeichert> saetze;
        for (const JSONWert& e : *liste) saetze.append(satzLesen(e));
        return saetze;
    } catch (const Dekodierfehler&) {
        return std::nullopt;
    }
}

// Optional values that are unset are left out, not written as null. Keys must stay the same as in
// satzLesen, or saved jobs can no longer be read.
QByteArray UploadGespeichert::dateiSchreiben(const QList<UploadGespeichert>& saetze) {
    QJsonArray feld;
    for (const UploadGespeichert& g : saetze) {
        QJsonObject o;
        o.insert(u"id", UploadOrdner::kennungText(g.id));
        o.insert(u"objekt", UploadOrdner::kennungText(g.objekt));
        if (g.pfad) o.insert(u"pfad", *g.pfad);
        if (g.quelle) o.insert(u"quelle", *g.quelle);
        if (g.grundriss) o.insert(u"grundriss", *g.grundriss);
        if (g.nutzer) o.insert(u"nutzer", UploadOrdner::kennungText(*g.nutzer));
        if (g.ziel) o.insert(u"ziel", *g.ziel);
        if (g.paket) {
            QJsonArray teile;
            for (const UploadTeil& t : g.paket->teile)
                teile.append(QJsonObject{{QStringLiteral("pfad"), t.pfad},
                                         {QStringLiteral("datei"), t.datei},
                                         {QStringLiteral("pflicht"), t.pflicht},
                                         {QStringLiteral("fertig"), t.fertig},
                                         {QStringLiteral("versuche"), t.versuche}});
            o.insert(u"paket", QJsonObject{{QStringLiteral("teile"), teile}});
        }
        feld.append(o);
    }
    return QJsonDocument(feld).toJson(QJsonDocument::Compact);
}
