/*
 * Turns the contact store into the rows the list shows and keeps the search, kind filter, marks
 * and running bulk action. A change of list, load state, search or kind leads to aufbauen, which
 * picks the kind of content and hands new rows to the row model; marks and the open contact only
 * refresh roles. Rows are pointers into a prepared store and a set of edge copies, so both must
 * live until newer rows replace them. Bulk actions share one path: copy the marked contacts, run
 * the action, reload the list, then leave selection mode or report what failed.
 */
#include "bereiche/kontakte/KontaktListeModell.h"

#include "bereiche/kontakte/KontaktZeile.h"
#include "kern/Zeigbar.h"
#include "kern/WennAnders.h"
#include "model/Platzhalter.h"
#include "zustand/Navigation.h"

#include <algorithm>

namespace {

// Rows of the due section and the section titles have ids of their own, so that a due contact
// can stand in both sections.
QUuid abgeleitet(const QUuid& id, QStringView wozu) { return QUuid::createUuidV5(id, wozu.toString()); }

// Fixed keys, so a section title is the same row to the row model after each rebuild. titel and
// titelZeile tell the two sections apart by them.
const QUuid titelHeute = QUuid::fromString(QStringLiteral("6b1b3a52-4c7e-4a11-9d55-000000000001"));
const QUuid titelAlle = QUuid::fromString(QStringLiteral("6b1b3a52-4c7e-4a11-9d55-000000000002"));

// A copy of `z` as the first or last row of its section's card.
const KontaktZeilenEintrag& randZeile(std::deque<KontaktZeilenEintrag>& raender, const KontaktZeilenEintrag& z,
                                      bool erste, bool letzte) {
    // A deque that grows at its end leaves its elements where they are, so references handed out
    // earlier stay good. With a vector the rows already pointing here could be left dangling.
    KontaktZeilenEintrag& rand = raender.emplace_back(z);
    rand.erste = erste;
    rand.letzte = letzte;
    return rand;
}

// Appends a section: its title row when `titel` is set, then the `anzahl` rows `zeileAn(i)` hands
// out, held elsewhere; the first and the last take their place in the card through copies in
// `raender`, which must outlive the rows.
template <class ZeileAn>
void abschnitt(QList<KontaktZeilenVerweis>& zeilen, std::deque<KontaktZeilenEintrag>& raender,
               const KontaktZeilenEintrag* titel, qsizetype anzahl, const ZeileAn& zeileAn) {
    if (titel) zeilen.append({titel});
    for (qsizetype i = 0; i < anzahl; ++i) {
        const KontaktZeilenEintrag& z = zeileAn(i);
        // Inner rows point straight at the stored entry; only the edges are copied, because their
        // flags depend on the present filter. Of 4 rows, 1 and 2 are shared and 0 and 3 are
        // copies; a single row is one copy with both flags set.
        if (i > 0 && i < anzahl - 1) {
            zeilen.append({&z});
            continue;
        }
        zeilen.append({&randZeile(raender, z, i == 0, i == anzahl - 1)});
    }
}

// The section titles' rows, at places that stay for the program's life.
const KontaktZeilenEintrag& titelZeile(const QUuid& id) {
    const auto machen = [](const QUuid& s) {
        KontaktZeilenEintrag t;
        t.art = KontaktZeilenEintrag::Art::abschnitt;
        t.schluessel = s;
        return t;
    };
    // Made at the first call and never changed, so rows may point at them across rebuilds without
    // anyone keeping them.
    static const KontaktZeilenEintrag heute = machen(titelHeute), alle = machen(titelAlle);
    return id == titelHeute ? heute : alle;
}

}  // namespace

// Only title rows have a text here; a contact row gets an empty one, as its name comes from the
// contact.
QString KontaktZeilenEintrag::titel() const {
    if (art != Art::abschnitt) return {};
    if (schluessel == titelHeute) return QStringLiteral("Heute melden");
    if (schluessel == titelAlle) return QStringLiteral("Alle Kontakte");
    return {};
}

// The key is read through the row's pointer, so the entry must still exist whenever the base list
// asks for it, also for the old rows while new ones are being set. aufbauen keeps the old stores
// for that.
KontaktZeilenModell::KontaktZeilenModell(const QList<KatalogEintrag>& arten,
                                         std::function<std::optional<bool>(const QUuid&)> markierung,
                                         std::function<bool(const QUuid&)> ausgewaehlt,
                                         std::function<QDateTime()> jetzt, QObject* eltern)
    : SchluesselListe([](const KontaktZeilenVerweis& v) { return v.eintrag->schluessel; },
                      [](const KontaktZeilenVerweis&) { return KontaktZeilenAnzeige{}; }, eltern),
      m_arten(arten),
      m_markierung(std::move(markierung)),
      m_ausgewaehlt(std::move(ausgewaehlt)),
      m_jetzt(std::move(jetzt)) {}

QVariant KontaktZeilenModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    const KontaktZeilenEintrag& e = eintrag(index.row());
    // Both are needed: the branches below read through the contact pointer, which a title row
    // doesn't have.
    const bool kontakt = e.art == KontaktZeilenEintrag::Art::kontakt && e.kontakt;
    using M = KontaktZeileMaler;
    switch (rolle) {
    case Qt::DisplayRole: return kontakt ? KontaktZeile::name(*e.kontakt) : e.titel();
    case Qt::AccessibleTextRole: {
        // A placeholder is announced by its bare name, and so is a contact when no clock was
        // given, since the follow-up badge needs the present time.
        if (!kontakt || e.platzhalter || !m_jetzt) return kontakt ? KontaktZeile::name(*e.kontakt) : e.titel();
        // One element: name, follow-up badge and subtitle; a mark in selection mode.
        QString text = KontaktZeile::zugaenglich(*e.kontakt, Kontakt::artText(e.kontakt->art, m_arten), m_jetzt());
        if (m_markierung(e.kontakt->id).value_or(false)) text += QStringLiteral(", ausgewählt");
        return text;
    }
    case M::artRolle: return kontakt ? 1 : 0;
    case M::kontaktRolle: return kontakt ? QVariant::fromValue(*e.kontakt) : QVariant();
    case M::artTextRolle: return kontakt ? Kontakt::artText(e.kontakt->art, m_arten) : QString();
    case M::initialenRolle: return kontakt ? Kontakt::initialen(KontaktZeile::name(*e.kontakt)) : QString();
    case M::ersteRolle: return e.erste;
    case M::letzteRolle: return e.letzte;
    case M::hervorhebenRolle: return e.hervorheben;
    case M::platzhalterRolle: return e.platzhalter;
    case M::ausgewaehltRolle: {
        if (!kontakt || e.platzhalter) return false;
        // In selection mode the marks take over from the open contact: a row that is open but not
        // marked isn't reported as selected.
        if (auto m = m_markierung(e.kontakt->id)) return *m;
        return m_ausgewaehlt(e.kontakt->id);
    }
    case M::markierungRolle: {
        // An empty value means there is no mark to speak of, as on titles, placeholders or outside
        // selection mode; false means the mode is on and the contact unmarked.
        if (!kontakt || e.platzhalter) return {};
        if (auto m = m_markierung(e.kontakt->id)) return *m;
        return {};
    }
    default: return {};
    }
}

KontaktListeModell::KontaktListeModell(KontakteModell& kontakte, KontakteDaten& daten, KontakteMehrfachDaten& mehrfach,
                                       Navigation& navigation, QList<KatalogEintrag> arten, Uhr& uhr, QObject* eltern)
    : QObject(eltern),
      m_kontakte(kontakte),
      m_daten(daten),
      m_mehrfach(mehrfach),
      m_navigation(navigation),
      m_arten(std::move(arten)),
      m_uhr(uhr),
      m_zeilen(
          m_arten,
          [this](const QUuid& id) -> std::optional<bool> {
              // No value outside selection mode, which is how the row model tells "mode off" from
              // "not marked".
              if (!m_waehlen) return std::nullopt;
              return m_markiert.contains(id);
          },
          [this](const QUuid& id) { return auswahl() == id; }, [this] { return m_uhr.jetzt(); }, this) {
    connect(&m_kontakte, &KontakteModell::listeGeaendert, this, [this] {
        // Only a new list makes the prepared store stale. Load state, search and kind lead to
        // aufbauen as well but go on using it.
        m_vorbereitet = false;
        aufbauen();
    });
    connect(&m_kontakte, &KontakteModell::ladenGeaendert, this, &KontaktListeModell::aufbauen);
    connect(&m_navigation, &Navigation::kontaktPfadGeaendert, this,
            [this] { m_zeilen.rollenGeaendert({KontaktZeileMaler::ausgewaehltRolle}); });
    aufbauen();
}

// Works out content and rows from the load state, the search and the kind. Rows go to the row
// model first and the content is changed last, so whoever hears inhaltGeaendert already finds the
// new rows.
void KontaktListeModell::aufbauen() {
    // The rows point at the last build's edge rows and, when the list changed, at the last list's
    // store: both are kept until the new rows are set, which points every row at the new ones.
    const std::unique_ptr<std::deque<KontaktZeilenEintrag>> vorigeRaender = std::move(m_raender);
    m_raender = std::make_unique<std::deque<KontaktZeilenEintrag>>();
    std::deque<KontaktZeilenEintrag>& raender = *m_raender;
    // Declared out here so that the old store lives to the end of the function, past the call that
    // sets the new rows.
    std::unique_ptr<Lager> vorigesLager;
    const Ladestand& laden = m_kontakte.laden();
    QList<KontaktZeilenVerweis> zeilen;
    const KontaktZeilenEintrag& heuteTitel = titelZeile(titelHeute);
    const KontaktZeilenEintrag& alleTitel = titelZeile(titelAlle);
    Inhalt inhalt;
    // A load shows placeholders even when contacts are already there.
    if (laden.istNochNicht() || laden.istLaedt()) {
        inhalt = Inhalt::platzhalter;
        const QList<Kontakt>& muster = Platzhalter::kontakte();
        const qsizetype anzahl = std::min<qsizetype>(muster.size(), 6);
        // The placeholders' rows are kept beside the edge rows, as long as the rows point at them.
        for (qsizetype i = 0; i < anzahl; ++i) {
            // The placeholders must go in before any edge copy: the section below finds them as
            // raender[i]. Six of them fill places 0 to 5 and the two edge copies land behind at 6
            // and 7, so the indexes stay right while the deque grows.
            KontaktZeilenEintrag& z = raender.emplace_back();
            z.kontakt = &muster[i];
            z.schluessel = muster[i].id;
            z.platzhalter = true;
        }
        abschnitt(zeilen, raender, nullptr, anzahl,
                  [&](qsizetype i) -> const KontaktZeilenEintrag& { return raender[size_t(i)]; });
    } else if (laden.istFehler() && m_kontakte.liste().isEmpty()) {
        inhalt = Inhalt::fehler;
    } else {
        vorbereiten(vorigesLager);
        Lager& lager = *m_lager;
        // Without a filter every contact is shown in the model's order: the rows are those made
        // for the list, taken as they are, with no list of places.
        const bool alle = !m_art && KontakteModell::suchbegriff(m_suche).isEmpty();
        const QList<int> plaetze = alle ? QList<int>() : m_kontakte.gefiltertePlaetze(m_suche, m_art);
        const qsizetype anzahl = alle ? qsizetype(lager.alle.size()) : plaetze.size();
        const auto quelle = [&](qsizetype i) -> const KontaktZeilenEintrag& {
            // The places from the filter count in the store's list, and lager.alle has one entry
            // per contact in the same order, so a place serves as an index into both. This holds
            // because a changed list clears m_vorbereitet before the rows are built.
            return lager.alle[size_t(alle ? i : plaetze[i])];
        };
        qsizetype heute = 0;
        // The due section belongs to the unfiltered list alone, so any text in the search or a
        // chosen kind drops it.
        if (m_suche.isEmpty() && !m_art) {
            const QDateTime jetzt = m_uhr.jetzt();
            // A binary search, which needs the order made in vorbereiten. With follow-ups at 8:00,
            // 9:30 and 14:00 and the time 10:00 it stops at the third, so `heute` is 2. A
            // follow-up at exactly this moment counts as due.
            heute = std::partition_point(lager.vorgemerkt.begin(), lager.vorgemerkt.end(),
                                         [&](const Vorgemerkt& v) { return v.wann <= jetzt; }) -
                    lager.vorgemerkt.begin();
        }
        inhalt = anzahl == 0 ? Inhalt::leer : Inhalt::liste;
        // The short way needs both conditions: ids serve directly as row keys, so none may occur
        // twice, and a due section would bring title rows and keys of its own.
        if (lager.eindeutig && heute == 0) {
            // Distinct contacts alone: their ids handed in, from the list's own when all are shown.
            QList<QUuid> ids;
            if (alle) {
                ids = lager.alleIds;
            } else {
                ids.reserve(anzahl);
                // The keys must follow the order of the rows built below, as the two are matched
                // by position.
                for (const int p : plaetze) ids.append(lager.alleIds[p]);
            }
            const KontaktZeilenEintrag* erste = nullptr;
            const KontaktZeilenEintrag* letzte = nullptr;
            if (anzahl > 0) {
                // With a single contact both flags are true, and the choice by `i == 0` below
                // takes this copy. With none, neither pointer is set and no row asks for one.
                erste = &randZeile(raender, quelle(0), true, anzahl == 1);
                letzte = &randZeile(raender, quelle(anzahl - 1), anzahl == 1, true);
            }
            m_zeilen.setzenMitSchluesseln(ids, [&](qsizetype i) {
                return KontaktZeilenVerweis{i == 0 ? erste : i == anzahl - 1 ? letzte : &quelle(i)};
            });
            setzeWennAnders(m_inhalt, inhalt, this, &KontaktListeModell::inhaltGeaendert);
            return;
        }
        // Room for both sections and their two titles.
        zeilen.reserve(anzahl + heute + 2);
        if (heute > 0)
            abschnitt(
                zeilen, raender, &heuteTitel, heute, [&lager](qsizetype i) -> const auto& {
                    Vorgemerkt& v = lager.vorgemerkt[size_t(i)];
                    // The second key is worked out when a contact first shows as due and then kept
                    // in the store, so later rebuilds don't repeat it. It depends only on the id
                    // and the section's name, so the row keeps its key even after the list is
                    // loaded again.
                    if (!v.abgeleitet) {
                        v.zeile.schluessel = abgeleitet(v.zeile.kontakt->id, u"heute");
                        v.abgeleitet = true;
                    }
                    return v.zeile;
                });
        // The title "Alle Kontakte" appears only below a due section; alone, the list needs no
        // heading.
        if (anzahl > 0) abschnitt(zeilen, raender, heute > 0 ? &alleTitel : nullptr, anzahl, quelle);
    }
    m_zeilen.setzen(zeilen);
    setzeWennAnders(m_inhalt, inhalt, this, &KontaktListeModell::inhaltGeaendert);
}

// Does the work that depends on the list alone, once per list, so that a keystroke in the search
// doesn't repeat it. The old store goes out through `voriges`, and the caller must keep it until
// the new rows are set.
void KontaktListeModell::vorbereiten(std::unique_ptr<Lager>& voriges) {
    if (m_vorbereitet) return;
    // A new store, not the old one changed: the rows model still points into the old one.
    voriges = std::move(m_lager);
    // The store holds its own list, and the entries below point into that one. Neither it nor
    // `alle` may change afterwards, or these pointers would dangle.
    m_lager = std::make_unique<Lager>(m_kontakte.liste());
    Lager& lager = *m_lager;
    lager.alle.reserve(size_t(lager.liste.size()));
    lager.alleIds.reserve(lager.liste.size());
    QSet<QUuid> ids;
    ids.reserve(lager.liste.size());
    for (const Kontakt& k : lager.liste) {
        ids.insert(k.id);
        lager.alleIds.append(k.id);
        KontaktZeilenEintrag& z = lager.alle.emplace_back();
        z.kontakt = &k;
        z.schluessel = k.id;
        // Contacts without a follow-up date get no due entry. The others are collected whether due
        // or not, since time moves on while the list stays the same.
        if (!k.wiedervorlage) continue;
        Vorgemerkt& v = lager.vorgemerkt.emplace_back();
        v.wann = *k.wiedervorlage;
        // The key stays unset here; aufbauen fills it in before the row is first handed out.
        v.zeile.kontakt = &k;
        v.zeile.hervorheben = true;
    }
    // Earliest first, in the list's order at one moment: the due ones are a front part of it.
    std::stable_sort(lager.vorgemerkt.begin(), lager.vorgemerkt.end(),
                     [](const Vorgemerkt& a, const Vorgemerkt& b) { return a.wann < b.wann; });
    // The set swallows repeated ids: three contacts with two different ids give 2 against 3, and
    // aufbauen then avoids the way that uses ids as keys directly.
    lager.eindeutig = ids.size() == lager.liste.size();
    m_vorbereitet = true;
}

QString KontaktListeModell::leerText() const {
    // An empty store asks for a first contact; otherwise the search or the kind filter is what
    // left nothing over.
    if (m_kontakte.liste().isEmpty()) return QStringLiteral("Noch keine Kontakte. Leg den ersten über das Plus an.");
    return QStringLiteral("Kein Kontakt passt dazu.");
}

void KontaktListeModell::setzeSuche(const QString& text) {
    // The signal goes out before the rows are rebuilt, so a receiver still reads the previous
    // content. If the rebuild changes it, inhaltGeaendert follows. setzeArt keeps the same order.
    if (!setzeWennAnders(m_suche, text, this, &KontaktListeModell::sucheGeaendert)) return;
    aufbauen();
}

void KontaktListeModell::setzeArt(std::optional<QString> art) {
    if (!setzeWennAnders(m_art, std::move(art), this, &KontaktListeModell::artGeaendert)) return;
    aufbauen();
}

QString KontaktListeModell::artText(const QString& wert) const { return Kontakt::artText(wert, m_arten); }

QString KontaktListeModell::artEintrag(const KatalogEintrag& eintrag) const {
    // A kind with the text "Kunde" and 12 contacts reads "Kunde (12)". The count comes from the
    // store by kind and takes no account of the search.
    return eintrag.text.value_or(eintrag.wert) + QStringLiteral(" (") +
           QString::number(m_kontakte.anzahlMitArt(eintrag.wert)) + u')';
}

std::optional<QUuid> KontaktListeModell::auswahl() const {
    if (m_navigation.kontaktPfad().isEmpty()) return std::nullopt;
    // The end of the path is the contact that is open now; an empty path means none is.
    return m_navigation.kontaktPfad().last();
}

// Replaces the whole path, so contacts opened one from another are left behind.
void KontaktListeModell::waehle(const QUuid& id) { m_navigation.setzeKontaktPfad({id}); }

void KontaktListeModell::zeileGetippt(int zeile) {
    if (!m_zeilen.gueltig(zeile)) return;
    const KontaktZeilenEintrag& e = m_zeilen.eintrag(zeile);
    // Titles and placeholders can't be opened or marked.
    if (e.art != KontaktZeilenEintrag::Art::kontakt || e.platzhalter || !e.kontakt) return;
    if (m_waehlen)
        markieren(e.kontakt->id);
    else
        waehle(e.kontakt->id);
}

void KontaktListeModell::setzeWaehlen(bool an) {
    if (an == m_waehlen) return;
    m_waehlen = an;
    // Every way in or out of selection mode starts without marks.
    m_markiert.clear();
    // The mode is announced before the marks. When the mode ends, the list must already see it as
    // off as the marks vanish, or it would animate each one as a change.
    emit waehlenGeaendert();
    emit markiertGeaendert();
    m_zeilen.rollenGeaendert({KontaktZeileMaler::ausgewaehltRolle, KontaktZeileMaler::markierungRolle});
}

void KontaktListeModell::markieren(const QUuid& id) {
    // A toggle: remove reports false when the id wasn't marked, and then it is added.
    if (!m_markiert.remove(id)) m_markiert.insert(id);
    emit markiertGeaendert();
    m_zeilen.rollenGeaendert({KontaktZeileMaler::ausgewaehltRolle, KontaktZeileMaler::markierungRolle});
}

// The ids the present search and kind let through, in the list's order. Marks aren't limited to
// them: a contact marked earlier stays marked when a filter hides it.
QList<QUuid> KontaktListeModell::sichtbareIds() const {
    QList<QUuid> ids;
    for (int i : m_kontakte.gefiltertePlaetze(m_suche, m_art)) ids.append(m_kontakte.liste()[i].id);
    return ids;
}

QString KontaktListeModell::alleOderKeineText() const {
    const QList<QUuid> ids = sichtbareIds();
    const bool alle =
        !ids.isEmpty() && std::all_of(ids.begin(), ids.end(), [&](const QUuid& id) { return m_markiert.contains(id); });
    return alle ? QStringLiteral("Keine") : QStringLiteral("Alle");
}

void KontaktListeModell::alleOderKeine() {
    const QList<QUuid> ids = sichtbareIds();
    if (std::all_of(ids.begin(), ids.end(), [&](const QUuid& id) { return m_markiert.contains(id); }))
        m_markiert.clear();
    else
        for (const QUuid& id : ids) m_markiert.insert(id);
    emit markiertGeaendert();
    m_zeilen.rollenGeaendert({KontaktZeileMaler::ausgewaehltRolle, KontaktZeileMaler::markierungRolle});
}

QString KontaktListeModell::leistenText() const {
    if (m_markiert.isEmpty()) return QStringLiteral("Kontakte antippen");
    if (m_markiert.size() == 1) return QStringLiteral("1 gewählt");
    // Counts all marks, also those a filter hides, because the bulk actions reach those too.
    return QString::number(m_markiert.size()) + QStringLiteral(" gewählt");
}

QString KontaktListeModell::loeschenTitel() const {
    if (m_markiert.size() == 1) return QStringLiteral("1 Kontakt löschen?");
    return QString::number(m_markiert.size()) + QStringLiteral(" Kontakte löschen?");
}

void KontaktListeModell::setzeArbeitet(bool an) {
    setzeWennAnders(m_arbeitet, an, this, &KontaktListeModell::arbeitetGeaendert);
}

void KontaktListeModell::setzeRueckmeldung(std::optional<QString> text) {
    setzeWennAnders(m_rueckmeldung, std::move(text), this, &KontaktListeModell::rueckmeldungGeaendert);
}

void KontaktListeModell::artSetzen(const QString& art) {
    // The kind is captured by value, as the action runs in a task after this call has returned.
    ausfuehren([art](KontakteMehrfachDaten& d, QList<Kontakt> kontakte, Abbruch ab) {
        QList<QUuid> ids;
        for (const Kontakt& k : kontakte) ids.append(k.id);
        return d.artSetzen(std::move(ids), art, std::move(ab));
    });
}

void KontaktListeModell::schlagworteAendern(const QStringList& hinzufuegen, const QStringList& entfernen) {
    ausfuehren([hinzufuegen, entfernen](KontakteMehrfachDaten& d, QList<Kontakt> kontakte, Abbruch ab) {
        // Passes the whole contacts on, where the other two bulk actions reduce them to ids.
        return d.schlagworteAendern(std::move(kontakte), hinzufuegen, entfernen, std::move(ab));
    });
}

void KontaktListeModell::loeschen() {
    ausfuehren([](KontakteMehrfachDaten& d, QList<Kontakt> kontakte, Abbruch ab) {
        QList<QUuid> ids;
        for (const Kontakt& k : kontakte) ids.append(k.id);
        return d.loeschen(std::move(ids), std::move(ab));
    });
}

// The frame of all bulk actions; they differ only in the call they make on the bulk store. The
// busy flag is set before the task starts and taken back on both ways out, otherwise the bar's
// controls would stay hidden.
void KontaktListeModell::ausfuehren(Aktion aktion) {
    QList<Kontakt> ziel;
    // Walking the list instead of the marks gives copies in the list's order and leaves out marked
    // ids whose contact is gone. If none remain, nothing starts and the busy flag isn't touched.
    for (const Kontakt& k : m_kontakte.liste())
        if (m_markiert.contains(k.id)) ziel.append(k);
    if (ziel.isEmpty()) return;
    setzeArbeitet(true);
    m_aufgaben.starten(
        [this, aktion = std::move(aktion), ziel = std::move(ziel)](Abbruch ab) -> QCoro::Task<void> {
            const MehrfachErgebnis ergebnis = co_await aktion(m_mehrfach, ziel, ab);
            // Reloaded before the mode ends or a message appears, and also after a partial
            // failure, since some contacts may have changed.
            co_await m_kontakte.ladenAusfuehren(m_daten, ab);
            // Full success ends selection mode and with it the marks. If 2 of 5 fail, the text
            // begins "3 erledigt, 2 nicht." and mode and marks stay, so the action can be
            // repeated.
            if (ergebnis.fehlgeschlagen < 1)
                setzeWaehlen(false);
            else
                setzeRueckmeldung(QString::number(ergebnis.geaendert) + QStringLiteral(" erledigt, ") +
                                  QString::number(ergebnis.fehlgeschlagen) +
                                  QStringLiteral(" nicht. Bitte noch einmal versuchen."));
            setzeArbeitet(false);
        },
        [this](const QString& satz) {
            // Reached when the task fails as a whole. Marks and mode are kept here as well.
            setzeRueckmeldung(satz);
            setzeArbeitet(false);
        });
}

void KontaktListeModell::neuLaden() {
    // No failure handler is passed: how the load ended is read from the store's load state, which
    // aufbauen turns into rows or the error content.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_kontakte.ladenAusfuehren(m_daten, ab); });
}

void KontaktListeModell::ersteLaden() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_kontakte.neuLaden(m_daten, ab); });
}
