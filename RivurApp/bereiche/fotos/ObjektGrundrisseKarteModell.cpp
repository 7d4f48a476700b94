/*
 * Keeps the floor plans of one listing on show and turns every change to them into a step on the
 * shared chain of saves. State flows one way: an action goes through `ausfuehren` to the chain,
 * the chain reports its new set, `standZeigen` rebuilds the tiles from it and `geaendert` tells
 * the view. A drag is the exception, since its moves set the chain's state directly and only its
 * end hands over an operation. Slow work runs in tasks that hold the model through a `QPointer`,
 * so each must look at it again after waiting.
 */
#include "bereiche/fotos/ObjektGrundrisseKarteModell.h"

#include "bereiche/fotos/FotosHinzufuegenModell.h"
#include "daten/BildDaten.h"
#include "daten/UploadWarteschlange.h"
#include "kern/Abgefangen.h"
#include "kern/Dateiname.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "kiimport/ImportDateien.h"

#include <QFileInfo>
#include <QPointer>

// The chain, the drag and the AI texts are built from `m_teile` and `m_objekt`, not from the
// parameters, which have been moved from by then. This relies on those two members being declared
// first in the class.
ObjektGrundrisseKarteModell::ObjektGrundrisseKarteModell(GrundrisseKarteTeile teile, Objekt objekt,
                                                         Gespeichert gespeichert, QObject* eltern)
    : QObject(eltern),
      m_teile(std::move(teile)),
      m_objekt(std::move(objekt)),
      m_kette(BildsatzKette::neu(m_teile.objekte, m_objekt.id(), FotosOrdnenModell::startStand(m_objekt),
                                 std::move(gespeichert), m_teile.aussen)),
      m_zug(m_teile.uhr),
      m_kiTexte(m_teile.katalog.bildKi) {
    // Lets the chain ask for the tile order while a drag runs; with no drag it gets nothing. The
    // callback holds a bare `this`, which is why the destructor must take it back.
    m_kette->setzeGrundrissOrdnung([this]() -> std::optional<QStringList> {
        if (!m_zug.laeuft()) return std::nullopt;
        return kachelIds();
    });
    connect(m_kette.get(), &BildsatzKette::standGeaendert, this, &ObjektGrundrisseKarteModell::standZeigen);
    connect(m_kette.get(), &BildsatzKette::laeuftGeaendert, this, &ObjektGrundrisseKarteModell::geaendert);
    // Whichever operation failed, the undo offer goes before the error is shown. The counter rises
    // on every failure, so a second one with the same text can still be told from the first.
    connect(m_kette.get(), &BildsatzKette::gescheitert, this, [this](const RivurFehler& f) {
        setzeEntfernt(std::nullopt);
        setzeMeldung(Meldung{f.meldung(), true});
        ++m_fehlerZaehler;
        emit fehlerZaehlerGeaendert();
    });
    connect(&m_zug, &Zugordnung::gezogenGeaendert, this, &ObjektGrundrisseKarteModell::geaendert);
    connect(&m_zug, &Zugordnung::laeuftGeaendert, this, &ObjektGrundrisseKarteModell::geaendert);
    connect(&m_teile.uploads, &UploadWarteschlange::geaendert, this, &ObjektGrundrisseKarteModell::geaendert);
    // Fills the tiles for the starting set, as the connections above only answer later changes.
    standZeigen();
}

ObjektGrundrisseKarteModell::~ObjektGrundrisseKarteModell() {
    // The chain outlives the card; it must not ask a model that is gone.
    m_kette->setzeGrundrissOrdnung({});
    if (m_fenster) m_fenster->abbrechen();
}

QStringList ObjektGrundrisseKarteModell::kachelIds() const {
    QStringList ids;
    for (const BildUebersicht::Kachel& k : stand().grundrissKacheln()) ids.append(k.id);
    return ids;
}

bool ObjektGrundrisseKarteModell::hatAuftraege() const {
    return !m_teile.uploads.auftraegeFuer(m_objekt.id(), true).isEmpty();
}

// Numbers count from 1, so callers holding an index add one: the tile at index 0 is "Grundriss 1".
QString ObjektGrundrisseKarteModell::name(int nummer) { return QStringLiteral("Grundriss ") + QString::number(nummer); }

QString ObjektGrundrisseKarteModell::leerText() const {
    if (einheit()) return QStringLiteral("Noch kein Grundriss. Füge ein Bild oder PDF hinzu.");
    return QStringLiteral(
        "Noch kein Grundriss. Füge ein Bild oder PDF hinzu, oder stelle unter „Fotos ordnen“ ein Foto um.");
}

std::optional<QString> ObjektGrundrisseKarteModell::einheitFussnote() const {
    if (!einheit()) return std::nullopt;
    // Three answers lead to two texts: only a definite yes picks the house text. No, not known
    // yet, and no function set all end at the project text.
    const std::optional<bool> ganz = m_teile.gesamtverkauf ? m_teile.gesamtverkauf(m_objekt) : std::nullopt;
    if (ganz == true) return m_teile.katalog.projekt.anlage.fotosVomHaus;
    return m_teile.katalog.projekt.texte.fotosVomProjekt;
}

bool ObjektGrundrisseKarteModell::zeigtOrdnenHinweis() const {
    return !m_meldung && stand().grundrisse.size() >= 2 && mitUnterschriften();
}

QString ObjektGrundrisseKarteModell::kiText(const QString& schluessel, const QString& ohne) const {
    return m_kiTexte ? m_kiTexte->text(schluessel) : ohne;
}

void ObjektGrundrisseKarteModell::standZeigen() {
    const BildUebersicht& s = stand();
    QList<OrdnenKachel> plaene = grundrissKacheln(s);
    for (OrdnenKachel& t : plaene) t.mitZeile = true;
    // The tiles are replaced before the signal goes out, so a listener reading `kacheln()` finds
    // the new ones.
    m_kacheln.setzen(plaene);
    emit geaendert();
}

void ObjektGrundrisseKarteModell::setzeMeldung(std::optional<Meldung> meldung) {
    setzeWennAnders(m_meldung, std::move(meldung), this, &ObjektGrundrisseKarteModell::geaendert);
}

// Sets or clears the undo offer and keeps its timer in step with it. A value equal to the current
// one returns at once, without a signal and without touching the running window.
void ObjektGrundrisseKarteModell::setzeEntfernt(std::optional<Entfernt> entfernt) {
    if (m_entfernt == entfernt) return;
    m_entfernt = std::move(entfernt);
    // The window runs from the last removal: a new one restarts it, none ends it.
    if (m_fenster) m_fenster->abbrechen();
    m_fenster.reset();
    if (m_entfernt) {
        m_fenster = std::make_unique<AbbruchQuelle>();
        // The wait can outlast the model, so the task carries a guarded pointer and looks at it
        // before clearing the offer.
        QPointer<ObjektGrundrisseKarteModell> ich(this);
        m_aufgaben.starten(m_fenster->abbruch(), [ich, &uhr = m_teile.uhr](Abbruch ab) -> QCoro::Task<void> {
            co_await uhr.warten(std::chrono::duration_cast<std::chrono::milliseconds>(rueckgaengigFenster), ab);
            // When time is up this call also cancels and drops the source of the very task it runs
            // in; the wait is over by then, and `ab` is the task's own copy.
            if (ich) ich->setzeEntfernt(std::nullopt);
        });
    }
    emit geaendert();
}

// The common way out for all operations. The old message is cleared before the chain is called, so
// an error reported by this operation is not wiped by its own start.
void ObjektGrundrisseKarteModell::ausfuehren(BildAktion aktion) {
    ++m_schritt;
    emit schrittGeaendert();
    setzeMeldung(std::nullopt);
    // The operation is needed twice, moved into the chain and again inside the local effect, so
    // the copy has to be made before the move.
    const BildAktion kopie = aktion;
    m_kette->anwenden(std::move(aktion), [kopie](BildUebersicht& s) { s = s.angewandt(kopie); });
}

void ObjektGrundrisseKarteModell::standUebernehmen(const BildUebersicht& satz) { m_kette->uebernehmen(satz); }

// Takes over the listing's other data in every case, but its image set only under conditions. The
// comparison is with the set of the previous listing, not with the chain's state, so a reload that
// brings the same old set does not overwrite what has changed here since.
void ObjektGrundrisseKarteModell::objektGeaendert(const Objekt& objekt) {
    if (objekt.id() != m_objekt.id()) return;
    const std::optional<BildUebersicht> alt = m_objekt.bildUebersicht;
    m_objekt = objekt;
    if (laeuft() > 0 || !objekt.bildUebersicht || objekt.bildUebersicht == alt) return;
    standUebernehmen(*objekt.bildUebersicht);
}

void ObjektGrundrisseKarteModell::rueckgaengig() {
    if (!m_entfernt) return;
    // Copied because the next line empties `m_entfernt`, and the path and place are still needed
    // for the insertion.
    const Entfernt e = *m_entfernt;
    setzeEntfernt(std::nullopt);
    ausfuehren(BildAktion::GrundrissEinsetzen{e.pfad, e.platz});
}

// Hands over all plans in tile order and marks the chosen one as the start, so the large view can
// page through the rest under the same numbers as the card.
void ObjektGrundrisseKarteModell::grossOeffnen(const QString& id) {
    GrossZiel z;
    z.titel = titel;
    z.start = id;
    const QList<BildUebersicht::Kachel> kacheln = stand().grundrissKacheln();
    for (qsizetype i = 0; i < kacheln.size(); ++i)
        z.bilder.append(
            GrossZiel::Bild{kacheln[i].id, kacheln[i].pfad, name(int(i) + 1), stand().unterschrift(kacheln[i].pfad)});
    setzeGross(std::move(z));
}

bool ObjektGrundrisseKarteModell::dateienAblegen(const QList<QUrl>& adressen) {
    // Refused when no address is a regular local file (a cheap look, nothing opened); every local
    // file is then checked by the reader off the main thread, and each one refused there is named.
    QList<QUrl> lesbar;
    bool eineDatei = false;
    for (const QUrl& u : adressen) {
        if (!u.isLocalFile()) continue;
        lesbar.append(u);
        // Once one regular file is found the check is skipped for the rest, but the loop goes on,
        // because every local address must still reach the reader.
        eineDatei = eineDatei || ImportDateien::istDatei(Dateiname::ausUrl(u));
    }
    if (!eineDatei) return false;
    UploadWarteschlange& uploads = m_teile.uploads;
    const QUuid id = m_objekt.id();
    QPointer<ObjektGrundrisseKarteModell> ich(this);
    // Started in the outside scope, so the intake goes on after the card has closed. For that
    // reason the task captures the queue and the listing id on their own, and uses the model only
    // for hints.
    m_teile.aussen.starten([lesbar, &uploads, id, ich](Abbruch ab) -> QCoro::Task<void> {
        FotosHinzufuegenModell::Gelesen g = co_await FotosHinzufuegenModell::datenAusDateien(lesbar, ab);
        const std::optional<QString> abgelehnt = g.hinweis();
        // Refused files are named straight away, before the accepted ones are prepared, which may
        // take a while.
        if (abgelehnt && ich) ich->hinweisZeigen(*abgelehnt);
        if (g.daten.isEmpty()) co_return;
        const std::optional<QString> hinweis =
            co_await FotosHinzufuegenModell::bilderAusDaten(std::move(g.daten), id, uploads, ab);
        // A new message replaces the old one, so the earlier refusal is put in front of the later
        // hint and neither text is lost.
        if (hinweis && ich) ich->hinweisZeigen(abgelehnt ? *abgelehnt + u' ' + *hinweis : *hinweis);
    });
    return true;
}

void ObjektGrundrisseKarteModell::hinweisZeigen(const QString& text) { setzeMeldung(Meldung{text, false}); }

void ObjektGrundrisseKarteModell::setzeDateiDrueber(bool an) {
    setzeWennAnders(m_dateiDrueber, an, this, &ObjektGrundrisseKarteModell::geaendert);
}

// Builds the three hooks of a drag: read the order, move a tile on screen, save at the end. All
// capture `this` and work on the chain's current state at the time of the call, not on the state
// when the drag began.
Zugordnung::Handlung ObjektGrundrisseKarteModell::handlung() {
    Zugordnung::Handlung h;
    h.ordnung = [this] { return kachelIds(); };
    h.verschieben = [this](int von, int nach) {
        BildUebersicht s = stand();
        // `nach` is a gap between tiles, not a tile index, so it may equal the size, meaning
        // behind the last plan.
        if (von < 0 || von >= s.grundrisse.size() || nach < 0 || nach > s.grundrisse.size()) return;
        const QString p = s.grundrisse.takeAt(von);
        // Taking the plan out shifts the gaps behind it down by one. With A, B, C, moving 0 to gap
        // 3 leaves B, C and inserts at 2, giving B, C, A; moving 2 to gap 0 needs no correction
        // and gives C, A, B.
        s.grundrisse.insert(nach > von ? nach - 1 : nach, p);
        ++m_schritt;
        emit schrittGeaendert();
        // Only the shown state changes here; no operation is queued until `sichern` runs.
        m_kette->setzeStand(std::move(s));
    };
    h.sichern = [this](const QStringList& vorher) {
        // Must be copied before the next step, which puts the old order back into the state it is
        // read from.
        const QStringList neu = stand().grundrisse;
        // The snapshot for a failure is the order before the drag; the local effect shows the new one again.
        m_kette->setzeStand(stand().grundrisseUmsortiert(vorher));
        ausfuehren(BildAktion::GrundrisseSortieren{neu});
    };
    return h;
}

void ObjektGrundrisseKarteModell::ziehDaten(const QString& id) { m_zug.beginnen(id, handlung()); }

void ObjektGrundrisseKarteModell::verschwunden() { m_zug.beenden(); }

// Builds the menu from the listing's role, the caption map and the plan's position. A unit gets no
// editing entries and no move to the photos; without the caption map there is no caption, studio,
// ordering or removal. `nummer` counts from 1: of three plans, the first gets only "Nach hinten",
// the second both moves, the third only "Nach vorne".
QList<ObjektGrundrisseKarteModell::MenueEintrag> ObjektGrundrisseKarteModell::planAktionen(const QString& pfad,
                                                                                           int nummer) const {
    const BildUebersicht& s = stand();
    const bool karte = s.kenntUnterschriften();
    const int anzahl = int(s.grundrisse.size());
    QList<MenueEintrag> l;
    if (!einheit()) {
        if (karte) {
            l.append({Befehl::beschreibung, QStringLiteral("Beschreibung"), QStringLiteral("character.cursor.ibeam")});
            l.append({Befehl::bearbeiten, QStringLiteral("Bearbeiten"), QStringLiteral("slider.horizontal.3")});
        }
        l.append({Befehl::aufarbeiten, kiText(QStringLiteral("planButton"), QStringLiteral("Aufarbeiten")),
                  QStringLiteral("pencil.and.ruler")});
        // Offered only for a plan that is a version of another image, as otherwise there is
        // nothing to go back to.
        if (s.istFassung(pfad))
            l.append(
                {Befehl::original, QStringLiteral("Zurück aufs Original"), QStringLiteral("arrow.uturn.backward")});
    }
    if (karte && anzahl >= 2) {
        l.append({Befehl::trenner, {}, {}});
        if (nummer >= 2) l.append({Befehl::nachVorne, QStringLiteral("Nach vorne"), QStringLiteral("arrow.backward")});
        if (nummer < anzahl)
            l.append({Befehl::nachHinten, QStringLiteral("Nach hinten"), QStringLiteral("arrow.forward")});
    }
    l.append({Befehl::trenner, {}, {}});
    if (!einheit()) l.append({Befehl::zuDenFotos, QStringLiteral("Zu den Fotos"), QStringLiteral("photo")});
    if (karte) l.append({Befehl::entfernen, QStringLiteral("Entfernen"), QStringLiteral("trash")});
    return l;
}

void ObjektGrundrisseKarteModell::ausfuehren(Befehl befehl, const QString& pfad) {
    switch (befehl) {
    case Befehl::beschreibung: return beschreibungOeffnen(pfad);
    case Befehl::bearbeiten: return setzeStudio(pfad);
    case Befehl::aufarbeiten: return setzeKi(pfad);
    case Befehl::original: return zurueckAufsOriginal(pfad);
    // A divider is an entry like the others in the list, so it needs a case here, which does
    // nothing.
    case Befehl::trenner: return;
    case Befehl::nachVorne: return umstellen(pfad, -1);
    case Befehl::nachHinten: return umstellen(pfad, 1);
    case Befehl::zuDenFotos: return zuDenFotos(pfad);
    case Befehl::entfernen: return entfernen(pfad);
    }
}

// Without a caption the row shows the numbered name and is marked faint; the button name then
// reads "Aktionen für Grundriss 2", for example. A caption that is present but empty counts as a
// caption.
ObjektGrundrisseKarteModell::Zeile ObjektGrundrisseKarteModell::planZeile(const std::optional<QString>& unterschrift,
                                                                          int nummer) const {
    const QString text = unterschrift.value_or(name(nummer));
    return Zeile{text, !unterschrift.has_value(), QStringLiteral("Aktionen für ") + text};
}

std::optional<ObjektGrundrisseKarteModell::Pille> ObjektGrundrisseKarteModell::planPille(const QString& pfad) const {
    if (einheit()) return std::nullopt;
    // A plan not checked yet, or whose check failed, has no entry and so no pill, just like one
    // that needs no work.
    const auto it = m_papier.constFind(pfad);
    if (it == m_papier.cend() || !it->aufarbeiten) return std::nullopt;
    return Pille{kiText(QStringLiteral("planPill"), QStringLiteral("Aufarbeiten?")),
                 kiText(QStringLiteral("planPillHint"), QString())};
}

// `m_papier` holds finished results and `m_prueft` the paths being checked, so repeated calls for
// one plan start one task. Without addresses it returns before marking the path, which leaves a
// later call free to try again.
void ObjektGrundrisseKarteModell::papierPruefen(const QString& pfad) {
    if (m_papier.contains(pfad) || m_prueft.contains(pfad)) return;
    if (!m_teile.bilder.adressen(pfad)) return;
    // A remembered condition is taken over at once, with no image loaded.
    if (const std::optional<GrundrissZustand> z = GrundrissZustand::gemerkt(pfad)) {
        m_papier.insert(pfad, *z);
        emit geaendert();
        return;
    }
    m_prueft.insert(pfad);
    QPointer<ObjektGrundrisseKarteModell> ich(this);
    m_aufgaben.starten([ich, pfad, &bilder = m_teile.bilder, holen = m_teile.holen,
                        &katalog = m_teile.katalog](Abbruch ab) -> QCoro::Task<void> {
        // An image that cannot be loaded shows no pill.
        const std::optional<GrundrissZustand> z =
            (co_await versucht(FotoQuelle::grundrissZustandLaden(pfad, bilder, holen, katalog, ab)))
                .wertWennOk()
                .value_or(std::nullopt);
        if (!ich) co_return;
        // The mark is removed before the result is looked at; otherwise a failed check would block
        // this path for as long as the model lives.
        ich->m_prueft.remove(pfad);
        if (!z) co_return;
        ich->m_papier.insert(pfad, *z);
        emit ich->geaendert();
    });
}

void ObjektGrundrisseKarteModell::beschreibungOeffnen(const QString& pfad) {
    setzeBeschreibung(BeschreibungZiel{pfad, QStringLiteral("Beschreibung des Grundrisses"),
                                       QStringLiteral("z. B. Erdgeschoss"),
                                       stand().unterschrift(pfad).value_or(QString())});
}

void ObjektGrundrisseKarteModell::zurueckAufsOriginal(const QString& pfad) {
    if (!stand().grundrisse.contains(pfad)) return;
    // `kennung` gives the path the plan is known by across its versions. If it equals the shown
    // path, the original is already on show and nothing is saved.
    const QString o = stand().kennung(pfad);
    if (o == pfad) return;
    ausfuehren(BildAktion::Fassung{o, o, true});
}

// Swaps a plan with its neighbour: B in A, B, C with -1 gives B, A, C. An unknown path or a step
// past either end changes nothing, so no save is queued.
void ObjektGrundrisseKarteModell::umstellen(const QString& pfad, int um) {
    QStringList neu = stand().grundrisse;
    const qsizetype i = neu.indexOf(pfad);
    if (i < 0) return;
    const qsizetype ziel = i + um;
    if (ziel < 0 || ziel >= neu.size()) return;
    neu.swapItemsAt(i, ziel);
    ausfuehren(BildAktion::GrundrisseSortieren{neu});
}

void ObjektGrundrisseKarteModell::zuDenFotos(const QString& pfad) {
    if (!stand().grundrisse.contains(pfad)) return;
    ausfuehren(BildAktion::AlsFoto{pfad});
}

void ObjektGrundrisseKarteModell::entfernen(const QString& pfad) {
    // The place has to be read before the removal, which takes the plan out of the list. Removing
    // B from A, B, C stores place 1, and `rueckgaengig` puts it back there.
    const qsizetype i = stand().grundrisse.indexOf(pfad);
    if (i < 0) return;
    ausfuehren(BildAktion::GrundrissEntfernen{pfad});
    setzeEntfernt(Entfernt{pfad, int(i)});
}

void ObjektGrundrisseKarteModell::unterschriftSpeichern(const QString& pfad, const QString& text) {
    ausfuehren(BildAktion::Unterschrift{pfad, text});
}

// The studio ends in one of two ways: back to an existing version, or a newly made result.
// `std::get` relies on there being no third, as it throws for any other alternative.
void ObjektGrundrisseKarteModell::studioFertig(const FotoStudioWahl& wahl, const QString& pfad) {
    if (const auto* zurueck = std::get_if<FotoStudioZurueck>(&wahl)) {
        if (zurueck->quelle == pfad) return;
        ausfuehren(BildAktion::Fassung{stand().kennung(pfad), zurueck->quelle, true});
        return;
    }
    ausfuehren(BildAktion::Studio{{std::get<StudioErgebnis>(wahl)}, true});
}

void ObjektGrundrisseKarteModell::kiUebernehmen(const QString& pfad, const QString& neu) {
    // Accepting the version already shown would only count a step and queue an empty save.
    if (neu == pfad) return;
    ausfuehren(BildAktion::Fassung{stand().kennung(pfad), neu, true});
}

void ObjektGrundrisseKarteModell::kiDazu(const QString& pfad, const QString& neu) {
    if (!mitUnterschriften()) return;
    ausfuehren(
        BildAktion::GrundrissDazu{pfad, neu, kiText(QStringLiteral("plan3dCaption"), QStringLiteral("3D-Ansicht"))});
}
