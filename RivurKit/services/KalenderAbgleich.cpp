/*
 * Works out which events to create, change or delete, and leaves applying the plan to the caller.
 * The address of an event carries its entry's id: uebertragen writes it as a link and eintragAus
 * reads it back, giving nothing for an event whose address does not parse. planen then matches
 * wanted and existing entries by that id alone. The functions share no state.
 */
#include "services/KalenderAbgleich.h"

#include "services/Kalenderspeicher.h"

#include <QHash>
#include <QSet>
#include <QUrl>

#include <cstdlib>

namespace {

#ifndef RIVUR_WEB_BASIS
#define RIVUR_WEB_BASIS "https://www.rivur-zovadadove.de"
#endif

// Trimmed of white space and line breaks; none when nothing is left.
std::optional<QString> nilWennLeer(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString t = text->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional(t);
}

}  // namespace

namespace KalenderAbgleich {

std::pair<QDateTime, QDateTime> fenster(const QDateTime& um) { return {um.addSecs(-2592000), um.addSecs(31536000)}; }

QString verweisPraefix() {
    // Only the host of the base is used; its scheme, port and path are dropped. Events written
    // under one host are no longer recognised by idAus once the host changes.
    const QUrl basis(QStringLiteral(RIVUR_WEB_BASIS));
    return QStringLiteral("https://") + basis.host() + QStringLiteral("/termine?termin=");
}

QString verweis(const QUuid& id) { return verweisPraefix() + id.toString(QUuid::WithoutBraces).toLower(); }

std::optional<QUuid> idAus(const QString& adresse) {
    const QString praefix = verweisPraefix();
    if (!adresse.startsWith(praefix)) return std::nullopt;
    const QString rest = adresse.mid(praefix.size());
    // An id without braces is 32 hex digits and 4 hyphens, so a link with anything after it, such
    // as "&x=1", does not count.
    if (rest.size() != 36) return std::nullopt;
    const QUuid id = QUuid::fromString(rest);
    if (id.isNull()) return std::nullopt;
    return id;
}

QString notiz(const std::optional<QString>& objektTitel, const std::optional<QString>& kontaktName) {
    QStringList zeilen;
    if (const auto o = nilWennLeer(objektTitel)) zeilen << QStringLiteral("Objekt: ") + *o;
    if (const auto k = nilWennLeer(kontaktName)) zeilen << QStringLiteral("Kontakt: ") + *k;
    return zeilen.join(QLatin1Char('\n'));
}

// The id is left out because planen has already matched it. A shift of 999 ms is still equal, one
// of 1000 ms is a change.
bool gleich(const Eintrag& a, const Eintrag& b) {
    return a.titel == b.titel && a.ort == b.ort && a.notiz == b.notiz &&
           std::llabs(a.beginn.msecsTo(b.beginn)) < 1000 && std::llabs(a.ende.msecsTo(b.ende)) < 1000;
}

// Positions in the plan index `bestehend` as passed in, so that list must keep its order until the
// plan is applied. Example: wanted A and B, existing A, A, C: the first A is kept or changed,
// positions 1 and 2 are deleted, and B is created.
Plan planen(const QList<Eintrag>& gewuenscht, const QList<Eintrag>& bestehend) {
    QHash<QUuid, int> gesucht;
    for (int i = 0; i < gewuenscht.size(); ++i)
        if (!gesucht.contains(gewuenscht[i].id)) gesucht.insert(gewuenscht[i].id, i);
    Plan plan;
    QSet<QUuid> gefunden;
    for (int p = 0; p < bestehend.size(); ++p) {
        const Eintrag& e = bestehend[p];
        const auto it = gesucht.constFind(e.id);
        if (it == gesucht.constEnd() || gefunden.contains(e.id)) {
            plan.loeschen.append(p);
            continue;
        }
        gefunden.insert(e.id);
        const Eintrag& neu = gewuenscht[*it];
        if (!gleich(e, neu)) plan.aendern.append({p, neu});
    }
    // A wanted id that occurs twice is created once, from its first entry, just as `gesucht` keeps
    // the first.
    QSet<QUuid> angelegt;
    for (const Eintrag& g : gewuenscht) {
        if (gefunden.contains(g.id) || angelegt.contains(g.id)) continue;
        angelegt.insert(g.id);
        plan.anlegen.append(g);
    }
    return plan;
}

void uebertragen(const Eintrag& eintrag, Kalenderereignis& ereignis) {
    ereignis.titel = eintrag.titel;
    ereignis.beginn = eintrag.beginn;
    ereignis.ende = eintrag.ende;
    ereignis.ort = nilWennLeer(eintrag.ort);
    ereignis.notiz = nilWennLeer(eintrag.notiz);
    ereignis.adresse = verweis(eintrag.id);
    ereignis.alarme = false;
}

std::optional<Eintrag> eintragAus(const Kalenderereignis& ereignis) {
    if (!ereignis.adresse) return std::nullopt;
    const auto id = idAus(*ereignis.adresse);
    if (!id) return std::nullopt;
    // A missing place or note becomes an empty text, so it equals a wanted entry that has none.
    return Eintrag{*id,
                   ereignis.titel,
                   ereignis.beginn,
                   ereignis.ende,
                   ereignis.ort.value_or(QString()),
                   ereignis.notiz.value_or(QString())};
}

}  // namespace KalenderAbgleich
