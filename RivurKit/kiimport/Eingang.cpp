/*
 * Passes deliveries from one program to another through folders on disk. `ablegen` writes the
 * files into a fresh folder and the manifest after them, so a readable manifest marks a complete
 * delivery. `annehmen` first scans the inbox and parses the manifests, then takes the oldest
 * deliveries, reads their files through a folder descriptor and deletes the folders. No lock is
 * involved: the two sides agree only through the manifest's presence and the age of a folder
 * without one.
 */
#include "kiimport/Eingang.h"

#include "kern/FremdeDatei.h"
#include "kern/PrivateDatei.h"
#include "kern/RivurFehler.h"
#include "kern/json/JSONKit.h"
#include "kiimport/ImportDateien.h"
#include "model/Schnappschuss.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Eingang {

namespace {

// Must stay in lower case, because `eindeutigerName` compares lower-cased candidates with it.
const QString manifestName = QStringLiteral("sendung.json");

QString kennungText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// Makes each missing folder of `pfad` (0700, ours); the last one must be ours and no link.
QString ordnerMachen(const QString& pfad) {
    // Grows the path one component at a time: "/a/b" splits into "", "a" and "b", so `bisher` is
    // "" (skipped), "/a" and then "/a/b". Parents that already exist are accepted as they are;
    // only the last folder must pass `eigenerOrdner` in any case.
    QString bisher;
    for (const QString& teil : pfad.split(u'/')) {
        bisher += teil;
        if (!bisher.isEmpty() && !QFileInfo(bisher).isDir() && !PrivateDatei::eigenerOrdner(bisher))
            throw RivurFehler::unbekannt(QStringLiteral("Der Ordner „%1“ ließ sich nicht anlegen.").arg(bisher));
        bisher += u'/';
    }
    if (!PrivateDatei::eigenerOrdner(pfad))
        throw RivurFehler::unbekannt(QStringLiteral("Der Ordner „%1“ ist nicht sicher.").arg(pfad));
    return pfad;
}

void atomarSchreiben(const QString& pfad, const QByteArray& daten) {
    QSaveFile datei(pfad);
    // Without the fallback, `open` fails where no temporary file can be made, instead of writing
    // into the target directly, where a reader could meet half a file.
    datei.setDirectWriteFallback(false);
    // The chain stops at the first failure, and a file that is not committed leaves the target
    // untouched. Both texts go into one `arg` call, so a "%2" within the file name is not taken
    // for a placeholder.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(daten) != daten.size() || !datei.commit())
        throw RivurFehler::unbekannt(QStringLiteral("Die Datei „%1“ ließ sich nicht schreiben: %2")
                                         .arg(QFileInfo(pfad).fileName(), datei.errorString()));
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
}

// Removes the folder and everything in it; links inside are removed, never followed.
void entfernen(const QString& pfad) {
    // The overload with an error code reports failure there instead of throwing; the code is
    // ignored, so a folder that cannot be deleted does not end a pick-up.
    std::error_code fehler;
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(pfad).toStdString()), fehler);
}

}  // namespace

qint64 alter(const QDateTime& erstellt, const QDateTime& geaendert, const QDateTime& jetzt) {
    const QDateTime seit = erstellt.isValid() ? erstellt : geaendert;
    // Without a valid time the age is 0, which keeps the folder below the limit in `annehmen`. One
    // created at 10:30 and looked at by 12:00 is 5400 seconds old.
    return seit.isValid() ? seit.secsTo(jetzt) : 0;
}

JSONWert Sendung::json() const {
    QList<QByteArray> liste;
    for (const Datei& d : dateien) liste << JSONSchreiber().setzen(u"name", d.name).setzen(u"typ", d.typ).bytes();
    JSONSchreiber s;
    // `dateien` goes in through `roh` because `jsonListe` has already made JSON of it.
    s.setzen(u"id", kennungText(id))
        .setzen(u"erstellt", Schnappschuss::sekundenSeit2001(erstellt))
        .roh(u"dateien", jsonListe(liste))
        .optional(u"link", link);
    return s.wert();
}

Sendung Sendung::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    Sendung s;
    s.id = l.kennung(QStringLiteral("id"));
    s.erstellt = Schnappschuss::ausSekundenSeit2001(l.zahl(QStringLiteral("erstellt")));
    s.dateien = l.listeAus<Datei>(QStringLiteral("dateien"), [](const JSONWert& e, const QString& pfad) {
        const JSONLeser d(e, pfad);
        return Datei{d.text(QStringLiteral("name")), d.text(QStringLiteral("typ"))};
    });
    s.link = l.optText(QStringLiteral("link"));
    return s;
}

std::optional<QString> gruppenOrdner() {
    // Qt builds this location from the organisation and application names, so two programs share
    // an inbox only when they set the same ones.
    const QString daten = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (daten.isEmpty()) return std::nullopt;
    return daten + QStringLiteral("/Gruppe");
}

std::optional<QString> ordner() {
    const auto gruppe = gruppenOrdner();
    if (!gruppe) return std::nullopt;
    return *gruppe + QStringLiteral("/Eingang");
}

QString bereinigt(const QString& name) {
    QString n = name;
    // "a/b:c.pdf" becomes "a-b-c.pdf", a single path component. The dot test comes after trimming,
    // so " .profil" is caught too and becomes "Datei.profil"; "." and ".." can no longer come out.
    n.replace(u'/', u'-').replace(u':', u'-');
    n = n.trimmed();
    if (n.isEmpty() || n.startsWith(u'.')) n.prepend(QStringLiteral("Datei"));
    return n;
}

QString eindeutigerName(const QString& name, QSet<QString>& benutzt) {
    // Only a dot after the first character splits off an ending: "a.tar.gz" is counted up as
    // "a.tar 2.gz", while ".profil" would become ".profil 2".
    const qsizetype punkt = name.lastIndexOf(u'.');
    const QString stamm = punkt > 0 ? name.left(punkt) : name;
    const QString endung = punkt > 0 ? name.mid(punkt + 1) : QString();
    QString kandidat = name;
    // Comparing in lower case keeps "Foto.jpg" and "foto.JPG" apart even on a file system that
    // ignores case. "Sendung.json" becomes "Sendung 2.json" even when nothing is used yet, so a
    // delivered file cannot take the manifest's place.
    for (int zaehler = 2; benutzt.contains(kandidat.toLower()) || kandidat.toLower() == manifestName; ++zaehler)
        kandidat = stamm + u' ' + QString::number(zaehler) + (endung.isEmpty() ? QString() : u'.' + endung);
    benutzt.insert(kandidat.toLower());
    return kandidat;
}

Sendung ablegen(const QList<ImportDatei>& dateien, const std::optional<QString>& link, const QString& eingang,
                const QDateTime& jetzt) {
    Sendung s;
    s.id = QUuid::createUuid();
    const QString ordner = ordnerMachen(QDir::cleanPath(eingang) + u'/' + kennungText(s.id));
    QSet<QString> benutzt;
    for (const ImportDatei& d : dateien) {
        const QString name = eindeutigerName(bereinigt(d.name), benutzt);
        atomarSchreiben(ordner + u'/' + name, d.daten);
        s.dateien.append({name, d.typ});
    }
    s.erstellt = jetzt;
    s.link = link;
    // Must stay the last write: once the manifest is there, `annehmen` may take the folder and
    // delete it, along with files still being written.
    atomarSchreiben(ordner + u'/' + manifestName, s.json().alsJSON());
    return s;
}

QList<Abgeholt> annehmen(const QString& eingang, int hoechstens, const QDateTime& jetzt) {
    struct Kandidat {
        Sendung sendung;
        QString pfad;
    };
    QList<Kandidat> kandidaten;
    const QDir wurzel(eingang);
    // `Hidden` and `System` bring in dot folders and dangling links as well. Sorting here would be
    // wasted, since the order comes from the manifests.
    const QFileInfoList eintraege =
        wurzel.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& e : eintraege) {
        const QString pfad = e.absoluteFilePath();
        // Tested before the plain `isDir` check, which follows links and would accept a link to a
        // folder as a delivery.
        if (e.isSymLink()) {
            // A link in a delivery's place is removed as a link, never entered.
            if (e.isDir()) ::unlink(QFile::encodeName(pfad).constData());
            continue;
        }
        if (!e.isDir()) continue;
        // `O_NOFOLLOW` makes the open fail if a link has taken the folder's place since the
        // listing. Reading relative to the descriptor then stays with the folder that was opened.
        const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        std::optional<Sendung> sendung;
        if (fd >= 0) {
            const FremdeDatei::Gelesen bytes = FremdeDatei::lesenIn(fd, manifestName, manifestGrenze);
            if (bytes.ok()) {
                try {
                    sendung = Sendung::lesen(JSONWert::lesen(bytes.daten));
                } catch (const std::exception&) {}
            }
            ::close(fd);
        }
        if (sendung)
            kandidaten.append({std::move(*sendung), pfad});
        else if (alter(e.birthTime(), e.lastModified(), jetzt) > 3600)
            entfernen(pfad);
    }
    // Stable, so deliveries with the same time keep the order of the listing.
    std::stable_sort(kandidaten.begin(), kandidaten.end(),
                     [](const Kandidat& a, const Kandidat& b) { return a.sendung.erstellt < b.sendung.erstellt; });
    QList<Abgeholt> ergebnis;
    // `mid` takes a negative length as "all the rest", so a negative limit is raised to 0 and
    // takes nothing. Deliveries beyond the limit stay on disk for a later call.
    for (const Kandidat& k : kandidaten.mid(0, std::max(hoechstens, 0))) {
        Abgeholt a{k.sendung, {}, {}};
        // Opened anew because the scan closed its descriptor; this way the number of waiting
        // deliveries does not add up to open descriptors.
        const int fd = ::open(QFile::encodeName(k.pfad).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // The files of one delivery were handed over together.
        ImportDateien::Zusammen zusammen;
        for (const Sendung::Datei& d : k.sendung.dateien) {
            if (d.name == manifestName) continue;
            // The name comes from the manifest, so it must be a plain component before it is
            // opened relative to the folder.
            FremdeDatei::Gelesen bytes = fd >= 0 && PrivateDatei::schlichterName(d.name)
                                             ? zusammen.lesenIn(fd, d.name, ImportDateien::grenze)
                                             : FremdeDatei::Gelesen{};
            if (bytes.ok())
                a.dateien.append(ImportDatei(d.name, d.typ, std::move(bytes.daten)));
            else if (bytes.art != FremdeDatei::Gelesen::Art::fehlt)
                a.abgelehnt.append({d.name, bytes.grund.isEmpty() ? FremdeDatei::keineDateiGrund : bytes.grund});
        }
        if (fd >= 0) ::close(fd);
        // Taken whatever its files were: a delivery that cannot be read never comes back.
        entfernen(k.pfad);
        ergebnis.append(std::move(a));
    }
    return ergebnis;
}

QList<std::pair<Sendung, QList<ImportDatei>>> abholen(const QString& eingang, int hoechstens, const QDateTime& jetzt) {
    QList<std::pair<Sendung, QList<ImportDatei>>> paare;
    // The refusals in `abgelehnt` are dropped here; a caller that wants to show them needs
    // `annehmen`.
    for (Abgeholt& a : annehmen(eingang, hoechstens, jetzt)) paare.append({a.sendung, std::move(a.dateien)});
    return paare;
}

}  // namespace Eingang
