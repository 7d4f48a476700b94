/*
 * Turns the shared contacts list into sorted, ready-to-show table rows and carries out the table's
 * actions on them. A changed list, search text or kind filter rebuilds the rows: the contacts
 * model names the matching places, each contact becomes a row of sort keys, and a permutation of
 * indices is sorted and handed to the base list. A new sort order alone takes a shorter way over
 * the same rows. The selection is kept as ids beside the rows and trimmed separately. Bulk actions
 * run as tasks that reload the contacts before the selection is trimmed.
 */
#include "bereiche/kontakte/KontaktTabelleModell.h"

#include "kern/Format.h"
#include "kern/Zeigbar.h"
#include "kern/Mailto.h"
#include "kern/Text.h"
#include "kern/WennAnders.h"
#include "zustand/Navigation.h"

#include <algorithm>
#include <vector>

// The kind is resolved to its label here, so the column sorts by the text the user reads and not
// by the stored value.
KontaktTabellenZeile KontaktTabellenZeile::aus(const Kontakt& k, const QList<KatalogEintrag>& arten) {
    KontaktTabellenZeile z;
    z.id = k.id;
    z.name = k.name;
    z.artText = Kontakt::artText(k.art, arten);
    z.email = k.email;
    z.telefon = k.telefon;
    z.schlagworte = k.schlagworte.join(QStringLiteral(", "));
    z.wiedervorlage = k.wiedervorlage;
    z.geaendert = k.geaendert;
    return z;
}

namespace {

const QString strich = QStringLiteral("–");

QString oderStrich(const std::optional<QString>& text) { return nilWennLeer(text).value_or(strich); }

// A cell shows one line: this holds far more, so that a text of megabytes costs a row no more
// than a short one.
constexpr qsizetype zellenGrenze = 500;

// The text key of a text column; nothing for the date columns.
std::optional<QString> textSchluessel(const KontaktTabellenZeile& z, KontaktTabellenZeilen::Spalte s) {
    using S = KontaktTabellenZeilen;
    // Without a default label, a compiler that warns about unhandled enum values points here when
    // a column is added.
    switch (s) {
    case S::name: return z.name;
    case S::art: return z.artText;
    case S::email: return z.email;
    case S::telefon: return z.telefon;
    case S::schlagworte: return z.schlagworte;
    case S::wiedervorlage:
    case S::geaendert:
    case S::spaltenAnzahl: break;
    }
    return std::nullopt;
}

// Decides in aufbauen whether a column gets a text key or a number key. A new date column has to
// be named here, or it is treated as text and textSchluessel yields no key for it.
bool istText(KontaktTabellenZeilen::Spalte s) {
    return s != KontaktTabellenZeilen::wiedervorlage && s != KontaktTabellenZeilen::geaendert;
}

}  // namespace

// The display function reads m_jetzt, which is initialised after the base, so the base may call it
// only once construction has reached the body.
KontaktTabellenZeilen::KontaktTabellenZeilen(std::function<QDateTime()> jetzt, QObject* eltern)
    : SchluesselListe([](const KontaktTabellenZeile& z) { return z.id; },
                      [this](const KontaktTabellenZeile& z) { return anzeigen(z); }, eltern),
      m_jetzt(std::move(jetzt)) {
    sortierungZuruecksetzen();
}

void KontaktTabellenZeilen::sortierungZuruecksetzen() {
    m_folge.zuruecksetzen(name, Sortierung::vorwaerts);
    // Ties go back to the contacts' order: sorted afresh, not on from the shown order.
    m_reihe.clear();
    // With m_reihe empty, a filled table fails the size check in aufbauen: the whole chain is
    // sorted from the contacts' order, while the view is still offered a mere reordering.
    aufbauen(true);
}

// Serves m_folge as the factory for its comparators. Changed date is also the fallback, so
// spaltenAnzahl yields a usable comparator too.
LeereZuletzt<KontaktTabellenZeile> KontaktTabellenZeilen::vergleicher(Spalte spalte, Sortierung order) {
    using W = LeereZuletzt<KontaktTabellenZeile>::Weg;
    using Z = KontaktTabellenZeile;
    switch (spalte) {
    case name: return {W::text(&Z::name), order};
    case art: return {W::text(&Z::artText), order};
    case email: return {W::text(&Z::email), order};
    case telefon: return {W::text(&Z::telefon), order};
    case schlagworte: return {W::text(&Z::schlagworte), order};
    case wiedervorlage: return {W::datum(&Z::wiedervorlage), order};
    case geaendert:
    case spaltenAnzahl: break;
    }
    return {W::datum(&Z::geaendert), order};
}

// A valid parent has no columns because the table is flat, as Qt expects of table models.
int KontaktTabellenZeilen::columnCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : spaltenAnzahl; }

QVariant KontaktTabellenZeilen::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    if (richtung != Qt::Horizontal) return {};
    // The section number indexes this list, so its order has to match the enum Spalte.
    static const QStringList titel{QStringLiteral("Name"),        QStringLiteral("Art"),
                                   QStringLiteral("E-Mail"),      QStringLiteral("Telefon"),
                                   QStringLiteral("Schlagworte"), QStringLiteral("Wiedervorlage"),
                                   QStringLiteral("Geändert")};
    if (rolle == Qt::DisplayRole && abschnitt >= 0 && abschnitt < titel.size()) return titel[abschnitt];
    if (rolle == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// Both date texts and the due flag use one reading of the clock, so they agree within a row. A
// follow-up at 10:00 is not due in a row made at 9:59 and stays so until the texts are made again.
KontaktTabellenAnzeige KontaktTabellenZeilen::anzeigen(const KontaktTabellenZeile& z) const {
    const QDateTime jetzt = m_jetzt();
    KontaktTabellenAnzeige a;
    a.spalten.reserve(spaltenAnzahl);
    // The texts from outside as shown, cleaned once per row and no longer than a cell can show.
    const auto gezeigt = [](const std::optional<QString>& t) {
        // Cleaning comes before the test for blank, so a text of which cleaning leaves nothing
        // also ends as a dash.
        return oderStrich(Text::zeigbarerAnfang(t.value_or(QString()), zellenGrenze));
    };
    QString nameText = Text::zeigbarerAnfang(z.name, zellenGrenze);
    // Only the shown text is replaced; the row still sorts by its raw name.
    if (nameText.trimmed().isEmpty()) nameText = QStringLiteral("Ohne Namen");
    // Appended in the order of the enum Spalte, since data() picks a cell by its column number.
    a.spalten << nameText << gezeigt(z.artText) << gezeigt(z.email) << gezeigt(z.telefon) << gezeigt(z.schlagworte)
              << (z.wiedervorlage ? Format::tag(*z.wiedervorlage, jetzt) : strich)
              << Format::relativ(z.geaendert, jetzt);
    a.faellig = z.wiedervorlage && *z.wiedervorlage <= jetzt;
    return a;
}

QVariant KontaktTabellenZeilen::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    // Answered for every column, so the contact can be found from whichever cell was hit.
    if (rolle == IdRolle) return eintrag(index.row()).id;
    if (rolle == FaelligRolle) return index.column() == wiedervorlage && anzeige(index.row()).faellig;
    if (rolle == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if ((rolle != Qt::DisplayRole && rolle != Qt::ToolTipRole) || index.column() < 0 || index.column() >= spaltenAnzahl)
        return {};
    return anzeige(index.row()).spalten[index.column()];
}

void KontaktTabellenZeilen::sort(int spalte, Qt::SortOrder order) {
    // Passing true says that the rows are unchanged, which lets aufbauen continue from the shown
    // order.
    if (m_folge.waehlen(spalte, order, spaltenAnzahl)) aufbauen(true);
}

void KontaktTabellenZeilen::setzen(QList<KontaktTabellenZeile> zeilen) {
    m_alle = std::move(zeilen);
    m_sortierer.neu(int(m_alle.size()));
    // The old places point into the previous m_alle and mean nothing for the new rows.
    m_reihe.clear();
    aufbauen();
}

// A new sort order over the same rows sorts the shown order stably by the new first key alone:
// the shown order already follows the other comparators, so ties come out as the whole chain
// orders them.
void KontaktTabellenZeilen::aufbauen(bool nurOrdnung) {
    const size_t n = size_t(m_alle.size());
    // Example: the rows stand by name as Adam (Käufer), Mia (Eigentümer), Zoe (Käufer). A click on
    // "Art" sorts by kind alone and gives Mia, Adam, Zoe; Adam stays before Zoe without the names
    // being compared again.
    const bool fortsetzen = nurOrdnung && m_reihe.size() == n;
    const std::vector<TabellenSortierung::Spalte> spalten = m_folge.fuerSortierung(
        fortsetzen ? 1 : m_folge.spalten().size(), [this](Spalte s, TabellenSortierung::Spalte& spalte) {
            if (istText(s)) {
                spalte.text = [this, s](int i) { return textSchluessel(m_alle[i], s); };
            } else {
                spalte.zahl = [this, s](int i) -> std::optional<double> {
                    const std::optional<QDateTime> d =
                        s == wiedervorlage ? m_alle[i].wiedervorlage : m_alle[i].geaendert;
                    // An invalid date counts as missing, so it is sorted with the empty values
                    // instead of by a meaningless number.
                    if (!d || !d->isValid()) return std::nullopt;
                    // A double holds whole milliseconds exactly up to 2^53, far beyond ordinary
                    // dates, so the conversion does not disturb the order.
                    return double(d->toMSecsSinceEpoch());
                };
            }
        });
    std::vector<int> reihe;
    if (fortsetzen) {
        reihe = m_reihe;
    } else {
        reihe.resize(n);
        // Starting from 0, 1, 2 and so on makes the stable sort leave full ties in the contacts'
        // order.
        for (size_t i = 0; i < n; ++i) reihe[i] = int(i);
    }
    m_sortierer.sortieren(reihe, spalten);
    m_reihe = reihe;
    if (nurOrdnung) {
        QList<QUuid> ids;
        ids.reserve(qsizetype(n));
        for (int i : reihe) ids.append(m_alle[i].id);
        // If the base cannot take the ids as a pure reordering, the rows are handed over in full
        // below.
        if (umsortieren(ids)) return;
    }
    QList<const KontaktTabellenZeile*> zeiger;
    zeiger.reserve(qsizetype(n));
    for (int i : reihe) zeiger.append(&m_alle[i]);
    // The qualified name is needed because this class's own setzen hides the base's. The pointers
    // lead into m_alle, which must not change during the call.
    SchluesselListe::setzen(zeiger);
}

KontaktTabelleModell::KontaktTabelleModell(KontakteModell& kontakte, KontakteDaten& daten,
                                           KontakteMehrfachDaten& mehrfach, Navigation& navigation,
                                           QList<KatalogEintrag> arten, Uhr& uhr, QObject* eltern)
    : QObject(eltern),
      m_kontakte(kontakte),
      m_daten(daten),
      m_mehrfach(mehrfach),
      m_navigation(navigation),
      m_arten(std::move(arten)),
      m_zeilen([&uhr] { return uhr.jetzt(); }, this) {
    // The clock, the contacts model, both data sources and the navigation are held by reference
    // and have to outlive this object.
    connect(&m_kontakte, &KontakteModell::listeGeaendert, this, &KontaktTabelleModell::aufbauen);
    // The load state alone can change what inhalt() answers, so it is passed on without rebuilding
    // the rows.
    connect(&m_kontakte, &KontakteModell::ladenGeaendert, this, &KontaktTabelleModell::inhaltGeaendert);
    // The contacts may have been loaded before these connections existed, so the first rows are
    // fetched directly.
    aufbauen();
}

// Leaves the selection alone; callers that narrow the rows call beschneiden afterwards. The signal
// goes out even when the rows stay equal, because inhalt() also depends on the whole list.
void KontaktTabelleModell::aufbauen() {
    const QList<Kontakt>& liste = m_kontakte.liste();
    QList<KontaktTabellenZeile> zeilen;
    const QList<int> plaetze = m_kontakte.gefiltertePlaetze(m_suche, m_art);
    zeilen.reserve(plaetze.size());
    for (int i : plaetze) zeilen.append(KontaktTabellenZeile::aus(liste[i], m_arten));
    m_zeilen.setzen(std::move(zeilen));
    emit inhaltGeaendert();
}

// The order of the checks matters. A failure takes over the view only when there are no contacts
// at all, and existing rows win over a running load: with 20 rows on show, a reload keeps the
// table visible.
KontaktTabelleModell::Inhalt KontaktTabelleModell::inhalt() const {
    const Ladestand& laden = m_kontakte.laden();
    if (laden.istFehler() && m_kontakte.liste().isEmpty()) return Inhalt::fehler;
    if (m_zeilen.anzahl() > 0) return Inhalt::tabelle;
    if (!laden.istFertig()) return Inhalt::laedt;
    return m_kontakte.liste().isEmpty() ? Inhalt::keine : Inhalt::passtNicht;
}

void KontaktTabelleModell::setzeSuche(const QString& text) {
    if (text == m_suche) return;
    m_suche = text;
    // The rows come first because beschneiden compares the selection with them; listeners of the
    // last signal then find both up to date.
    aufbauen();
    beschneiden();
    emit sucheGeaendert();
}

void KontaktTabelleModell::setzeArt(std::optional<QString> art) {
    if (art == m_art) return;
    m_art = std::move(art);
    aufbauen();
    beschneiden();
    emit artGeaendert();
}

QString KontaktTabelleModell::artEintrag(const KatalogEintrag& eintrag) const {
    // A catalogue entry without a label shows its stored value. The count goes by that value in
    // either case.
    return eintrag.text.value_or(eintrag.wert) + QStringLiteral(" (") +
           QString::number(m_kontakte.anzahlMitArt(eintrag.wert)) + u')';
}

void KontaktTabelleModell::setzeAuswahl(QList<QUuid> ids) {
    // Lists compare by order as well, so the same ids chosen in another sequence count as a
    // change.
    setzeWennAnders(m_auswahl, std::move(ids), this, &KontaktTabelleModell::auswahlGeaendert);
}

// Keeps the order of choosing: from C, A, B with only A and C visible, C, A remains.
void KontaktTabelleModell::beschneiden() {
    const QList<QUuid> sichtbar = m_zeilen.ids();
    const QSet<QUuid> da(sichtbar.begin(), sichtbar.end());
    QList<QUuid> bleibt;
    for (const QUuid& id : m_auswahl)
        if (da.contains(id)) bleibt.append(id);
    setzeAuswahl(std::move(bleibt));
}

QString KontaktTabelleModell::untertitel() const {
    // No count until one is known: "0 Kontakte" while loading or after a failed load would be wrong.
    const Inhalt jetzt = inhalt();
    if (jetzt == Inhalt::laedt || jetzt == Inhalt::fehler) return QString();
    // Counts the rows left by search and filter: of 120 contacts with 12 matching and 3 selected,
    // the text is "3 von 12 Kontakte gewählt".
    const int n = m_zeilen.anzahl();
    const QString anzahl = n == 1 ? QStringLiteral("1 Kontakt") : QString::number(n) + QStringLiteral(" Kontakte");
    if (m_auswahl.size() < 2) return anzahl;
    return QString::number(m_auswahl.size()) + QStringLiteral(" von ") + anzahl + QStringLiteral(" gewählt");
}

QString KontaktTabelleModell::loeschenTitel() const {
    if (m_auswahl.size() == 1) return QStringLiteral("1 Kontakt löschen?");
    return QString::number(m_auswahl.size()) + QStringLiteral(" Kontakte löschen?");
}

QList<QUuid> KontaktTabelleModell::menuIds(const QUuid& zeile) const {
    // A null id stands for the space beside the rows; the empty result makes menu() offer only the
    // new contact.
    if (zeile.isNull()) return {};
    // With A and B selected, a menu on C acts on C alone and does not change the selection.
    return m_auswahl.contains(zeile) ? m_auswahl : QList<QUuid>{zeile};
}

std::optional<QUrl> KontaktTabelleModell::mailAdresse(const QUuid& id) const {
    const auto k = m_kontakte.kontakt(id);
    if (!k || !k->email) return std::nullopt;
    return Mailto::an(*k->email);
}

std::optional<QString> KontaktTabelleModell::telefon(const QUuid& id) const {
    const auto k = m_kontakte.kontakt(id);
    return k ? nilWennLeer(k->telefon) : std::nullopt;
}

QList<KontaktMenuEintrag> KontaktTabelleModell::menu(const QList<QUuid>& ids) const {
    using A = KontaktMenuEintrag::Art;
    if (ids.isEmpty()) return {{A::neu, QStringLiteral("Neuer Kontakt …")}};
    QList<KontaktMenuEintrag> m;
    // An id that has left the model gets no entries for a single contact. The separator belongs to
    // this block, so a menu for several ids does not start with one.
    if (ids.size() == 1 && m_kontakte.kontakt(ids.first())) {
        m.append({A::oeffnen, QStringLiteral("Öffnen")});
        if (mailAdresse(ids.first())) m.append({A::email, QStringLiteral("E-Mail schreiben")});
        if (telefon(ids.first())) m.append({A::telefon, QStringLiteral("Telefonnummer kopieren")});
        m.append({A::trenner, {}});
    }
    m.append({A::kontaktart, QStringLiteral("Kontaktart")});
    m.append({A::loeschen, QStringLiteral("Löschen …")});
    return m;
}

void KontaktTabelleModell::oeffnen(const QList<QUuid>& ids) {
    if (ids.isEmpty()) return;
    m_navigation.setzeKontaktPfad({ids.first()});
}

void KontaktTabelleModell::artSetzen(const QList<QUuid>& ids, const QString& wert) {
    // The value is captured by copy because the task may still run after the caller's string is
    // gone.
    ausfuehren(ids, [wert](KontakteMehrfachDaten& d, QList<QUuid> ziel, Abbruch ab) {
        return d.artSetzen(std::move(ziel), wert, std::move(ab));
    });
}

void KontaktTabelleModell::loeschen() {
    ausfuehren(m_auswahl, [](KontakteMehrfachDaten& d, QList<QUuid> ziel, Abbruch ab) {
        return d.loeschen(std::move(ziel), std::move(ab));
    });
}

// Walking the contacts list drops vanished and repeated ids and fixes the order. The ids are
// copied into the task, so a selection changed while it waits does not alter what is acted on.
void KontaktTabelleModell::ausfuehren(const QList<QUuid>& ids, Aktion aktion) {
    const QSet<QUuid> menge(ids.begin(), ids.end());
    QList<QUuid> ziel;
    for (const Kontakt& k : m_kontakte.liste())
        if (menge.contains(k.id) && !ziel.contains(k.id)) ziel.append(k.id);
    if (ziel.isEmpty()) return;
    // The coroutine reads its captures from the closure, not from its own frame, so the closure
    // has to live until the task ends.
    m_aufgaben.starten(
        [this, aktion = std::move(aktion), ziel = std::move(ziel)](Abbruch ab) -> QCoro::Task<void> {
            const MehrfachErgebnis ergebnis = co_await aktion(m_mehrfach, ziel, ab);
            // Reloaded even after failures, since some contacts may have changed. Trimming has to
            // follow, as it needs the new rows to tell which ids are gone.
            co_await m_kontakte.ladenAusfuehren(m_daten, ab);
            beschneiden();
            // With 4 changed and 1 failed the message begins "4 erledigt, 1 nicht."; full success
            // sets none.
            if (ergebnis.fehlgeschlagen > 0)
                setzeRueckmeldung(QString::number(ergebnis.geaendert) + QStringLiteral(" erledigt, ") +
                                  QString::number(ergebnis.fehlgeschlagen) +
                                  QStringLiteral(" nicht. Bitte noch einmal versuchen."));
        },
        [this](const QString& satz) { setzeRueckmeldung(satz); });
}

void KontaktTabelleModell::setzeRueckmeldung(std::optional<QString> text) {
    // A later message replaces one still shown, even with the same words.
    if (text && m_rueckmeldung) m_rueckmeldung.reset();
    setzeWennAnders(m_rueckmeldung, std::move(text), this, &KontaktTabelleModell::rueckmeldungGeaendert);
}

void KontaktTabelleModell::neuLaden() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_kontakte.ladenAusfuehren(m_daten, ab); });
}

void KontaktTabelleModell::zuruecksetzen() {
    // The fields are cleared directly instead of through the setters, so the filter runs once and
    // no listener sees a half-reset search, kind or selection.
    m_suche.clear();
    m_art.reset();
    m_auswahl.clear();
    m_zeilen.sortierungZuruecksetzen();
    aufbauen();
    emit sucheGeaendert();
    emit artGeaendert();
    emit auswahlGeaendert();
}
