/*
 * Converts team members, invitations and changes from and to JSON and computes the team's rules on
 * plain lists. `baum` builds the reporting tree from the `reportsTo` links, `moeglicheVorgesetzte`
 * follows the same links downwards to find permitted superiors, and `verschieben` turns a move
 * into the order values that have to be written. Tree and moves share the order of `sortiert`. The
 * rules leave the lists they are given unchanged and return new values.
 */
#include "team/Team.h"

#include "katalog/Katalog.h"
#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <numeric>

// The keys here and in `json` have to stay the same, or a member that was written out does not
// read back.
TeamMitglied TeamMitglied::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    TeamMitglied m;
    m.userId = l.text(QStringLiteral("userId"));
    m.name = l.text(QStringLiteral("name"));
    m.avatarPath = l.optText(QStringLiteral("avatarPath"));
    m.role = l.text(QStringLiteral("role"));
    m.title = l.optText(QStringLiteral("title"));
    m.department = l.optText(QStringLiteral("department"));
    m.reportsTo = l.optText(QStringLiteral("reportsTo"));
    m.sortOrder = l.optGanz(QStringLiteral("sortOrder"));
    m.isSelf = l.optWahr(QStringLiteral("isSelf"));
    m.brokerProfileId = l.optText(QStringLiteral("brokerProfileId"));
    return m;
}

JSONWert TeamMitglied::json() const {
    JSONSchreiber s;
    s.setzen(u"userId", userId).setzen(u"name", name).optional(u"avatarPath", avatarPath).setzen(u"role", role);
    s.optional(u"title", title).optional(u"department", department).optional(u"reportsTo", reportsTo);
    s.optional(u"sortOrder", sortOrder).optional(u"isSelf", isSelf).optional(u"brokerProfileId", brokerProfileId);
    return s.wert();
}

// Members that compare equal must give equal hashes, so a field that equality ignores must not be
// added here.
size_t qHash(const TeamMitglied& m, size_t seed) {
    Streuwert s(seed);
    s << m.userId << m.name << m.avatarPath << m.role << m.title << m.department << m.reportsTo << m.sortOrder
      << m.isSelf << m.brokerProfileId;
    return s.wert();
}

TeamEinladung TeamEinladung::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    TeamEinladung e;
    e.id = l.kennung(QStringLiteral("id"));
    e.email = l.text(QStringLiteral("email"));
    e.status = l.text(QStringLiteral("status"));
    e.created_at = l.text(QStringLiteral("created_at"));
    e.expires_at = l.optText(QStringLiteral("expires_at"));
    return e;
}

JSONWert TeamEinladung::json() const {
    JSONSchreiber s;
    s.setzen(u"id", id).setzen(u"email", email).setzen(u"status", status).setzen(u"created_at", created_at);
    s.optional(u"expires_at", expires_at);
    return s.wert();
}

QByteArray TeamAenderung::jsonText() const {
    JSONSchreiber s;
    s.optional(u"role", role);
    // Three states are kept apart: an unset title writes no key and leaves the stored one alone, a
    // set but empty one goes out as null and clears it, and a set text replaces it. Department and
    // superior work the same way.
    if (title) s.oderNull(u"title", *title);
    if (department) s.oderNull(u"department", *department);
    if (reports_to) s.oderNull(u"reports_to", *reports_to);
    s.optional(u"sort_order", sort_order);
    return s.bytes();
}

namespace TeamRegeln {

TeamRegeln::Schreiben Schreiben::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    return {l.text(QStringLiteral("userId")), l.ganz(QStringLiteral("sort_order"))};
}

JSONWert Schreiben::json() const {
    JSONSchreiber s;
    s.setzen(u"userId", userId).setzen(u"sort_order", sort_order);
    return s.wert();
}

bool nameVor(const QString& a, const QString& b) {
    // ICU's German collation at its default strength; one collator per thread.
    thread_local std::unique_ptr<icu::Collator> vergleich = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("de"), status));
        // A failed creation is remembered as null for the rest of the thread, and names are then
        // compared by their plain UTF-16 code units.
        return U_FAILURE(status) ? nullptr : std::move(c);
    }();
    if (!vergleich) return a < b;
    UErrorCode status = U_ZERO_ERROR;
    // QString and ICU both hold UTF-16, so the units are handed over without conversion.
    const auto ergebnis = vergleich->compare(
        icu::UnicodeString(reinterpret_cast<const UChar*>(a.utf16()), static_cast<int32_t>(a.size())),
        icu::UnicodeString(reinterpret_cast<const UChar*>(b.utf16()), static_cast<int32_t>(b.size())), status);
    // Equal names must answer false in both directions, because `std::stable_sort` requires a
    // strict ordering.
    return U_SUCCESS(status) ? ergebnis == UCOL_LESS : a < b;
}

// A missing order counts as 0 and ties go by name: Zoe without an order, Ben with 1 and Ada with 0
// come out as Ada, Zoe, Ben. Members equal in both keep their order from the list.
QList<TeamMitglied> sortiert(const QList<TeamMitglied>& mitglieder) {
    QList<TeamMitglied> l = mitglieder;
    std::stable_sort(l.begin(), l.end(), [](const TeamMitglied& a, const TeamMitglied& b) {
        const qint64 x = a.sortOrder.value_or(0), y = b.sortOrder.value_or(0);
        if (x != y) return x < y;
        return nameVor(a.name, b.name);
    });
    return l;
}

// Climbs the chain of superiors. A member is a root without a superior, with one who is not in the
// list, or when the chain runs into a loop. If A reports to B and B to A, both are roots;
// otherwise neither would hang below a root and both would be absent from the tree.
bool istWurzel(const TeamMitglied& m, const QHash<QString, TeamMitglied>& nach) {
    if (!m.reportsTo) return true;
    auto aktuell = nach.constFind(*m.reportsTo);
    if (aktuell == nach.constEnd()) return true;
    QSet<QString> besucht{m.userId};
    while (true) {
        // Catches loops further up as well: C reporting to A in that example meets A a second time
        // and becomes a root too.
        if (besucht.contains(aktuell->userId)) return true;
        besucht.insert(aktuell->userId);
        if (!aktuell->reportsTo) return false;
        const auto weiter = nach.constFind(*aktuell->reportsTo);
        // The chain ends at someone who is a root because their superior is unknown, so the member
        // asked about hangs below that root.
        if (weiter == nach.constEnd()) return false;
        aktuell = weiter;
    }
}

// The recursion ends because `baum` enters only members that are not roots into `kinder`, and
// their chains of superiors are free of loops.
TeamKnoten knoten(const QString& id, const QHash<QString, TeamMitglied>& nach,
                  const QHash<QString, QStringList>& kinder) {
    TeamKnoten k{nach.value(id), {}};
    QList<TeamMitglied> unter;
    for (const QString& c : kinder.value(id)) unter.append(nach.value(c));
    for (const TeamMitglied& m : sortiert(unter)) k.kinder.append(knoten(m.userId, nach, kinder));
    return k;
}

QList<TeamKnoten> baum(const QList<TeamMitglied>& mitglieder) {
    QHash<QString, TeamMitglied> nach;
    QStringList reihe;
    // The first entry of a repeated identifier wins. `reihe` keeps the order of the list, which a
    // QHash does not.
    for (const TeamMitglied& m : mitglieder)
        if (!nach.contains(m.userId)) {
            nach.insert(m.userId, m);
            reihe.append(m.userId);
        }
    QList<TeamMitglied> wurzeln;
    QHash<QString, QStringList> kinder;
    for (const QString& id : reihe) {
        const TeamMitglied& m = nach[id];
        // Anyone who is not a root has a superior in the list, which is why `reportsTo` can be
        // dereferenced in the other branch.
        if (istWurzel(m, nach))
            wurzeln.append(m);
        else
            kinder[*m.reportsTo].append(id);
    }
    QList<TeamKnoten> ergebnis;
    for (const TeamMitglied& m : sortiert(wurzeln)) ergebnis.append(knoten(m.userId, nach, kinder));
    return ergebnis;
}

QSet<QString> unterstellte(const QString& id, const QList<TeamMitglied>& mitglieder) {
    QHash<QString, QStringList> direkt;
    for (const TeamMitglied& m : mitglieder)
        if (m.reportsTo) direkt[*m.reportsTo].append(m.userId);
    QStringList stapel = direkt.value(id);
    QSet<QString> ergebnis;
    while (!stapel.isEmpty()) {
        const QString c = stapel.takeLast();
        // Someone already found is not expanded again, which ends the walk in a loop. There the
        // result can contain the starting member as well: with A and B reporting to each other,
        // A's result is both.
        if (ergebnis.contains(c)) continue;
        ergebnis.insert(c);
        stapel.append(direkt.value(c));
    }
    return ergebnis;
}

// Leaves out the member and everyone below, since choosing one of those would close a loop. If A
// leads B and B leads C, only A remains for B.
QStringList moeglicheVorgesetzte(const QString& id, const QList<TeamMitglied>& mitglieder) {
    const QSet<QString> unter = unterstellte(id, mitglieder);
    QStringList l;
    for (const TeamMitglied& m : mitglieder)
        if (m.userId != id && !unter.contains(m.userId)) l.append(m.userId);
    return l;
}

// `index` is a position in the sorted list, not in the list passed in, and `um` is the distance to
// the member to swap with.
QList<Schreiben> verschieben(const QList<TeamMitglied>& mitglieder, qsizetype index, int um) {
    QStringList ids;
    for (const TeamMitglied& m : sortiert(mitglieder)) ids.append(m.userId);
    const qsizetype ziel = index + um;
    // A move past either end, such as the first member upwards, gives no writes.
    if (index < 0 || ziel < 0 || ziel >= ids.size() || index >= ids.size()) return {};
    ids.swapItemsAt(index, ziel);
    QList<Schreiben> writes;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        qint64 gespeichert = 0;
        for (const TeamMitglied& m : mitglieder)
            if (m.userId == ids[i]) {
                gespeichert = m.sortOrder.value_or(0);
                break;
            }
        // Only positions that differ from the stored order are written, a missing order counting
        // as 0 just as in `sortiert`. If Ada, Ben and Cem have no order and Ada moves down by one,
        // Ben stays at 0 and the writes are Ada 1 and Cem 2.
        if (gespeichert != i) writes.append({ids[i], i});
    }
    return writes;
}

bool darfAendern(const TeamMitglied& mitglied, const QList<TeamMitglied>& mitglieder) {
    const auto selbst =
        std::find_if(mitglieder.begin(), mitglieder.end(), [](const TeamMitglied& m) { return m.istSelbst(); });
    // Without an entry for the signed-in user nothing may be changed, and one's own entry is
    // refused whatever the role.
    if (selbst == mitglieder.end() || mitglied.istSelbst()) return false;
    if (selbst->role == u"owner") return true;
    // An admin may change everybody else except owners.
    if (selbst->role == u"admin") return mitglied.role != u"owner";
    return false;
}

bool istInhaber(const QList<TeamMitglied>& mitglieder) {
    return std::any_of(mitglieder.begin(), mitglieder.end(),
                       [](const TeamMitglied& m) { return m.istSelbst() && m.role == u"owner"; });
}

// A role the catalogue does not list, or a catalogue without a team section, shows the raw role
// value instead of an empty name.
QString rollenName(const QString& rolle, const Katalog& katalog) {
    if (katalog.team)
        for (const KatalogWahl& w : katalog.team->rollen)
            if (w.wert == rolle) return w.titel;
    return rolle;
}

QString rollenName(const QString& rolle) { return rollenName(rolle, Katalog::standard()); }

}  // namespace TeamRegeln
