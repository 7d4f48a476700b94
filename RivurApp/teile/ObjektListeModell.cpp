/*
 * Filters listings into rows, derives the texts a row shows, and holds the load state, the chosen
 * listing and the marks. ObjektListeModell hands a load result or one saved listing to its
 * ObjektZeilenModell, which keeps them all in m_alle and gives the base class only those that pass
 * the filter. Filter, choice, mode and marks exist in both models: the outer setters change their
 * own copy, push it down to the rows and emit their signal last. Changing the row model alone
 * would leave the two copies apart.
 */
#include "teile/ObjektListeModell.h"

#include "daten/ObjekteAblauf.h"
#include "kern/Format.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

QString titel(ObjektFilter filter) {
    switch (filter) {
    case ObjektFilter::alle: return QStringLiteral("Alle");
    case ObjektFilter::online: return QStringLiteral("Online");
    case ObjektFilter::entwurf: return QStringLiteral("Entwürfe");
    case ObjektFilter::archiv: return QStringLiteral("Archiv");
    }
    return {};
}

// Archived listings are left out of "alle", so archiving one takes its row away there too. The
// other three filters do not overlap; offMarket and gesperrt count as drafts.
bool passt(ObjektFilter filter, Objekt::Stand stand) {
    switch (filter) {
    case ObjektFilter::alle: return stand != Objekt::Stand::archiviert;
    case ObjektFilter::online: return stand == Objekt::Stand::online;
    case ObjektFilter::entwurf:
        return stand == Objekt::Stand::entwurf || stand == Objekt::Stand::offMarket || stand == Objekt::Stand::gesperrt;
    case ObjektFilter::archiv: return stand == Objekt::Stand::archiviert;
    }
    return false;
}

QString anzeigeName(const Objekt& objekt) {
    if (auto t = nilWennLeer(objekt.titel)) return *t;
    if (auto a = objekt.adresse()) return *a;
    return QStringLiteral("Objekt ohne Titel");
}

QString faktenZeile(const Objekt& objekt) {
    QStringList teile;
    if (auto f = Format::flaeche(objekt.wohnflaeche)) teile.append(*f);
    if (auto z = Format::zimmer(objekt.zimmer)) teile.append(*z);
    return teile.join(QStringLiteral(" · "));
}

ObjektZeileAnzeige ObjektZeileAnzeige::aus(const Objekt& o) {
    ObjektZeileAnzeige a;
    a.name = anzeigeName(o);
    a.adresse = o.adresse();
    a.preis = Format::preis(o.preis, o.waehrung, o.vermarktungsart);
    a.fakten = faktenZeile(o);
    const QStringList pfade = o.bildPfade();
    if (!pfade.isEmpty()) a.bild = pfade.first();
    QStringList teile{a.name};
    if (a.adresse) teile.append(*a.adresse);
    teile.append(a.preis);
    if (!a.fakten.isEmpty()) teile.append(a.fakten);
    a.zugaenglich = teile.join(QStringLiteral(", "));
    return a;
}

ObjektZeileAnzeige ObjektZeileAnzeige::nachgefuehrt(const Objekt& neu, const Objekt& alt,
                                                    const ObjektZeileAnzeige& vorher) {
    // Starts from the old row values, so a value whose condition below is false is carried over.
    // Each condition has to name the members its value is made from, or the row keeps an old text.
    ObjektZeileAnzeige a = vorher;
    if (neu.strasse != alt.strasse || neu.plz != alt.plz || neu.ort != alt.ort) a.adresse = neu.adresse();
    a.name = anzeigeName(neu);
    if (neu.preis != alt.preis || neu.waehrung != alt.waehrung || neu.vermarktungsart != alt.vermarktungsart)
        a.preis = Format::preis(neu.preis, neu.waehrung, neu.vermarktungsart);
    if (neu.wohnflaeche != alt.wohnflaeche || neu.zimmer != alt.zimmer) a.fakten = faktenZeile(neu);
    // The photos are read from the listing data, merged anew on each reading.
    if (!(neu.daten == alt.daten)) {
        const QStringList pfade = neu.bildPfade();
        // The copy still holds the former path, so it has to be emptied when the last photo is
        // gone.
        a.bild = pfade.isEmpty() ? QString() : pfade.first();
    }
    QStringList teile{a.name};
    if (a.adresse) teile.append(*a.adresse);
    teile.append(a.preis);
    if (!a.fakten.isEmpty()) teile.append(a.fakten);
    a.zugaenglich = teile.join(QStringLiteral(", "));
    return a;
}

ObjektZeilenModell::ObjektZeilenModell(QObject* eltern)
    : SchluesselListe([](const Objekt& o) { return o.id(); }, &ObjektZeileAnzeige::aus,
                      &ObjektZeileAnzeige::nachgefuehrt, eltern) {}

QVariant ObjektZeilenModell::data(const QModelIndex& index, int rolle) const {
    const Objekt* o = objekt(index.row());
    if (!o || index.column() != 0) return {};
    const ObjektZeileAnzeige& a = anzeige(index.row());
    switch (rolle) {
    case Qt::DisplayRole: return a.name;
    case IdRolle: return o->id();
    case AdresseRolle: return a.adresse ? QVariant(*a.adresse) : QVariant();
    // The price function runs at each reading and its result is not kept, so views learn of
    // changed units only through preiseErneuern.
    case PreisRolle: return m_preisZeile ? m_preisZeile(*o) : a.preis;
    case FaktenRolle: return a.fakten;
    case StandRolle: return int(o->stand());
    case BildRolle: return a.bild.isEmpty() ? QVariant() : QVariant(a.bild);
    case AusgewaehltRolle: return m_waehlen ? m_markiert.contains(o->id()) : m_auswahl == o->id();
    case MarkierungRolle: return m_waehlen ? QVariant(m_markiert.contains(o->id())) : QVariant();
    case Qt::AccessibleTextRole: return a.zugaenglich;
    default: return {};
    }
}

void ObjektZeilenModell::setzePreisZeile(std::function<QString(const Objekt&)> preisZeile) {
    m_preisZeile = std::move(preisZeile);
    preiseErneuern();
}

void ObjektZeilenModell::preiseErneuern() {
    if (anzahl() > 0) emit dataChanged(index(0), index(anzahl() - 1), {PreisRolle});
}

QList<const Objekt*> ObjektZeilenModell::sichtbar() const {
    // The pointers lead into the rows held by the base class; fetch them again after a change of
    // the rows.
    QList<const Objekt*> liste;
    liste.reserve(anzahl());
    for (int i = 0; i < anzahl(); ++i) liste.append(&eintrag(i));
    return liste;
}

void ObjektZeilenModell::setzen(QList<Objekt> objekte) {
    m_alle = std::move(objekte);
    neuFiltern();
}

void ObjektZeilenModell::vorneErsetzen(const Objekt& objekt) {
    const QUuid id = objekt.id();
    if (!m_alle.isEmpty() && m_alle.first().id() == id)
        m_alle.first() = objekt;
    else {
        // [A, B, C] with a new C becomes [C, A, B]; an unknown id removes nothing. `objekt` must
        // not refer into m_alle, as the removal moves elements before it is copied.
        m_alle.removeIf([&](const Objekt& o) { return o.id() == id; });
        m_alle.prepend(objekt);
    }
    // The listing is now first in m_alle, so if it passes the filter its row is row 0. Otherwise
    // only the row goes, and m_alle keeps the listing for other filters.
    if (passt(m_filter, objekt.stand()))
        eintragSetzen(objekt, 0);
    else
        entfernen(id);
}

void ObjektZeilenModell::setzeFilter(ObjektFilter filter) {
    if (filter == m_filter) return;
    m_filter = filter;
    neuFiltern();
}

// The rows a view shows stay where the filter and the listings leave them.
void ObjektZeilenModell::neuFiltern() {
    QList<const Objekt*> sichtbar;
    sichtbar.reserve(m_alle.size());
    for (const Objekt& o : m_alle)
        if (passt(m_filter, o.stand())) sichtbar.append(&o);
    // The prefix is needed, as setzen of this class hides the one of the base.
    SchluesselListe::setzen(sichtbar);
}

void ObjektZeilenModell::markierungenGeaendert(std::optional<QUuid> auswahl, bool waehlen, QSet<QUuid> markiert) {
    const QList<int> rollen{AusgewaehltRolle, MarkierungRolle};
    // Into or out of the selection mode every row changes; else only those whose mark or choice did.
    if (waehlen != m_waehlen) {
        // The new state is stored before dataChanged goes out, because views may read data() while
        // handling the signal.
        m_auswahl = auswahl;
        m_waehlen = waehlen;
        m_markiert = std::move(markiert);
        rollenGeaendert(rollen);
        return;
    }
    // Marks {A, B} turning into {B, C} give {A, C}; a choice moving from A to B gives both.
    // Changed marks outside the mode and a changed choice inside it are stored without a redraw,
    // as data() does not show them then.
    QSet<QUuid> anders;
    if (waehlen) {
        for (const QUuid& id : std::as_const(m_markiert))
            if (!markiert.contains(id)) anders.insert(id);
        for (const QUuid& id : std::as_const(markiert))
            if (!m_markiert.contains(id)) anders.insert(id);
    } else if (auswahl != m_auswahl) {
        if (m_auswahl) anders.insert(*m_auswahl);
        if (auswahl) anders.insert(*auswahl);
    }
    m_auswahl = auswahl;
    m_markiert = std::move(markiert);
    if (anders.isEmpty()) return;
    if (anders.size() <= 8) {
        for (const QUuid& id : std::as_const(anders))
            if (const int zeile = zeileVon(id); zeile >= 0) emit dataChanged(index(zeile), index(zeile), rollen);
        return;
    }
    // Many at once (all or none): one pass, in runs of neighbouring rows.
    int lauf = -1;
    // Runs one step past the last row, where geaendert is false, to close a run that reaches the
    // end. With 12 rows, of which 0–4 and 7–11 changed, it emits 0–4 at i = 5 and 7–11 at i = 12.
    for (int i = 0; i <= anzahl(); ++i) {
        const bool geaendert = i < anzahl() && anders.contains(schluessel(i));
        if (geaendert && lauf < 0) lauf = i;
        if (!geaendert && lauf >= 0) {
            emit dataChanged(index(lauf), index(i - 1), rollen);
            lauf = -1;
        }
    }
}

ObjektListeModell::ObjektListeModell(ObjekteDaten& daten, QObject* eltern) : QObject(eltern), m_daten(daten) {}

QString ObjektListeModell::zaehlText() const {
    if (m_markiert.isEmpty()) return QStringLiteral("Objekte antippen");
    if (m_markiert.size() == 1) return QStringLiteral("1 gewählt");
    return QString::number(m_markiert.size()) + QStringLiteral(" gewählt");
}

QList<QUuid> ObjektListeModell::sichtbareIds() const { return m_zeilen.schluesselListe(); }

QString ObjektListeModell::alleOderKeineText() const {
    if (m_markiert.isEmpty()) return QStringLiteral("Alle");
    const auto ids = sichtbareIds();
    // all_of is true for an empty list, so without the first test "Keine" would show when no row
    // is visible.
    const bool alleDa =
        !ids.isEmpty() && std::all_of(ids.begin(), ids.end(), [&](const QUuid& id) { return m_markiert.contains(id); });
    return alleDa ? QStringLiteral("Keine") : QStringLiteral("Alle");
}

QList<Objekt> ObjektListeModell::gewaehlteObjekte() const {
    QList<Objekt> gewaehlt;
    // Goes through all listings, not just the rows: a marked listing that a saved change took out
    // of the current filter is still returned.
    for (const Objekt& o : m_zeilen.alle())
        if (m_markiert.contains(o.id())) gewaehlt.append(o);
    return gewaehlt;
}

QString ObjektListeModell::leerText() const {
    return m_filter == ObjektFilter::alle ? QStringLiteral("Noch keine Objekte. Leg dein erstes über das Plus an.")
                                          : QStringLiteral("Hier ist gerade nichts.");
}

void ObjektListeModell::setzePapierkorbAnzahl(int anzahl) {
    setzeWennAnders(m_papierkorb, anzahl, this, &ObjektListeModell::papierkorbGeaendert);
}

bool ObjektListeModell::zeigtPapierkorb() const {
    // After a failed reload the old listings still count. With `fertig` the list may be empty, so
    // the trash can be reached when the archive holds nothing.
    const bool zeilenDa = m_laden == Laden::fertig || (m_laden == Laden::fehler && !leer());
    return zeilenDa && m_filter == ObjektFilter::archiv && m_papierkorb > 0;
}

QString ObjektListeModell::papierkorbBeschriftung() const {
    return QStringLiteral("Papierkorb, ") + QString::number(m_papierkorb) + QStringLiteral(" Objekte");
}

void ObjektListeModell::setzeLaden(Laden stand, QString meldung) {
    if (stand == m_laden && meldung == m_meldung) return;
    m_laden = stand;
    m_meldung = std::move(meldung);
    emit ladeStandGeaendert();
}

// Shows "laedt" only while no listing is held, so a reload keeps the rows in place; the
// newest load wins.
void ObjektListeModell::laden() {
    if (m_neuLaden) {
        m_neuLaden();
        return;
    }
    // If load 2 starts while load 1 still waits, load 1 finds 1 != 2 on its return and ends
    // without touching rows or state, whether it succeeded or failed.
    const quint64 generation = ++m_generation;
    if (leer()) setzeLaden(Laden::laedt);
    m_aufgaben.starten([this, generation](Abbruch ab) -> QCoro::Task<void> {
        Versuch<QList<Objekt>> objekte = co_await versucht(alleObjekte(m_daten, ab));
        if (generation != m_generation) co_return;
        if (objekte)
            setzeObjekte(std::move(objekte.wert()));
        else
            setzeLaden(Laden::fehler, objekte.fehler().meldung());
    });
}

void ObjektListeModell::setzeObjekte(QList<Objekt> objekte) {
    // The rows come first, so listeners to either signal read the new listings. On a reload from
    // `fertig` with no message, setzeLaden emits nothing and objekteGeaendert is the only notice.
    m_zeilen.setzen(std::move(objekte));
    emit objekteGeaendert();
    setzeLaden(Laden::fertig);
}

void ObjektListeModell::ersetzen(const Objekt& objekt) {
    m_zeilen.vorneErsetzen(objekt);
    emit objekteGeaendert();
}

void ObjektListeModell::setzeFilter(ObjektFilter filter) {
    if (filter == m_filter) return;
    m_filter = filter;
    // The rows have to be filtered before the visible ids are read. Marks then shrink to what is
    // visible: {A, B} becomes {B} if only B passes. The chosen listing stays, even without a row.
    m_zeilen.setzeFilter(filter);
    const auto ids = sichtbareIds();
    QSet<QUuid> bleibt;
    for (const QUuid& id : ids)
        if (m_markiert.contains(id)) bleibt.insert(id);
    setzeMarkiert(std::move(bleibt));
    emit filterGeaendert();
}

void ObjektListeModell::setzeAuswahl(std::optional<QUuid> id) {
    if (id == m_auswahl) return;
    m_auswahl = id;
    markierungenZeigen();
    emit auswahlGeaendert();
}

void ObjektListeModell::setzeWaehlen(bool an) {
    // The mode cannot start without listings, but it can end without them. Ending it here keeps
    // the marks; auswahlBeenden clears them.
    if (an && leer()) return;
    if (an == m_waehlen) return;
    m_waehlen = an;
    markierungenZeigen();
    emit waehlenGeaendert();
}

void ObjektListeModell::setzeMarkiert(QSet<QUuid> markiert) {
    if (markiert == m_markiert) return;
    m_markiert = std::move(markiert);
    markierungenZeigen();
    emit markiertGeaendert();
}

void ObjektListeModell::markierungUmschalten(QUuid id) {
    // Works on a copy, since setzeMarkiert compares with m_markiert and would see no change after
    // one made in place. remove returns false for an id that was not marked, which is then added.
    QSet<QUuid> neu = m_markiert;
    if (!neu.remove(id)) neu.insert(id);
    setzeMarkiert(std::move(neu));
}

void ObjektListeModell::alleOderKeine(const QList<QUuid>& ids) {
    // Also true for empty `ids`, which then clears the marks. With marks {A}, ids [A, B] first
    // give {A, B} and a second call gives {}. Clearing drops marks outside `ids` too.
    const bool alleDa = std::all_of(ids.begin(), ids.end(), [&](const QUuid& id) { return m_markiert.contains(id); });
    QSet<QUuid> neu = m_markiert;
    if (alleDa)
        neu.clear();
    else
        for (const QUuid& id : ids) neu.insert(id);
    setzeMarkiert(std::move(neu));
}

void ObjektListeModell::auswahlBeenden() {
    setzeMarkiert({});
    if (m_waehlen) {
        m_waehlen = false;
        markierungenZeigen();
        emit waehlenGeaendert();
    }
}

void ObjektListeModell::zeileGeklickt(int zeile) {
    const Objekt* o = m_zeilen.objekt(zeile);
    if (!o) return;
    if (m_waehlen)
        markierungUmschalten(o->id());
    else
        setzeAuswahl(o->id());
}

void ObjektListeModell::markierungenZeigen() { m_zeilen.markierungenGeaendert(m_auswahl, m_waehlen, m_markiert); }
