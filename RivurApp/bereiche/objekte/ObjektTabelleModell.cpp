/*
 * Turns listings into table rows and serves them filtered and sorted to a view.
 * `TabellenZeile::aus` reads the sort keys and the texts that do not depend on the time once per
 * listing, and `m_reihe` holds the shown rows as indexes into `m_alle`. New listings, a new filter
 * and a new sort order all end in `aufbauen`, which works out the index row and passes it to the
 * base class. `data` then answers from the row and its prepared column texts, so painting a cell
 * formats nothing. A new time renews those texts alone and leaves the order as it is.
 */
#include "bereiche/objekte/ObjektTabelleModell.h"

#include "kern/Format.h"
#include "kern/Text.h"
#include "katalog/Katalog.h"

#include <algorithm>

namespace {

using S = ObjektTabelleModell::Spalte;

// The text key of a text column; nothing for the others.
std::optional<QString> textSchluessel(const TabellenZeile& z, S s) {
    switch (s) {
    case S::objekt: return z.anzeigeTitel;
    case S::ort: return z.ort;
    case S::art: return z.artText;
    case S::stand: return z.standText;
    default: return std::nullopt;
    }
}

// The number key of the other columns (the change as milliseconds).
std::optional<double> zahlSchluessel(const TabellenZeile& z, S s) {
    switch (s) {
    case S::preis: return z.preis;
    case S::flaeche: return z.wohnflaeche;
    case S::zimmer: return z.zimmer;
    case S::geaendert:
        // An invalid date counts as empty, so it is sorted with the missing ones. Milliseconds fit
        // a double exactly: whole numbers are exact up to 2^53, about 9 × 10^15, and present dates
        // lie near 2 × 10^12.
        return z.geaendertWert && z.geaendertWert->isValid()
                   ? std::optional<double>(z.geaendertWert->toMSecsSinceEpoch())
                   : std::nullopt;
    default: return std::nullopt;
    }
}

// Must name the same columns as `textSchluessel`: `aufbauen` picks the key function by it, and a
// text column left out here would get the number key, which is empty for every row.
bool istText(S s) { return s == S::objekt || s == S::ort || s == S::art || s == S::stand; }

}  // namespace

QString standText(Objekt::Stand stand) {
    switch (stand) {
    case Objekt::Stand::online: return QStringLiteral("Online");
    case Objekt::Stand::entwurf: return QStringLiteral("Entwurf");
    case Objekt::Stand::offMarket: return QStringLiteral("Off-Market");
    case Objekt::Stand::archiviert: return QStringLiteral("Archiviert");
    case Objekt::Stand::gesperrt: return QStringLiteral("Offline");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new state lacks its text.
    return {};
}

// The place is kept twice: `ort` is the sort key, `ortText` what the cell shows. "89073" and "Ulm"
// show as "89073 Ulm" but are sorted under "Ulm". When both parts are empty `ortText` stays unset
// and the cell gets a dash.
TabellenZeile TabellenZeile::aus(const Objekt& o, const Katalog& katalog) {
    TabellenZeile z;
    z.id = o.id();
    z.anzeigeTitel = anzeigeName(o);
    z.ort = o.ort;
    QStringList ortTeile;
    if (auto p = nilWennLeer(o.plz)) ortTeile.append(*p);
    if (auto p = nilWennLeer(o.ort)) ortTeile.append(*p);
    if (!ortTeile.isEmpty()) z.ortText = ortTeile.join(u' ');
    z.artText = katalog.auswahlText(QStringLiteral("mainCategory"), o.objektart);
    z.preis = o.preis;
    // Without a price the text stays empty, which `anzeigen` turns into the dash.
    if (o.preis) z.preisText = Format::preis(o.preis, o.waehrung, o.vermarktungsart);
    z.wohnflaeche = o.wohnflaeche;
    z.zimmer = o.zimmer;
    z.stand = o.stand();
    // The `::` is needed: inside this struct the bare name finds the field `standText`, not the
    // function.
    z.standText = ::standText(z.stand);
    z.geaendertWert = o.geaendertAm;
    const QStringList bilder = o.bildPfade();
    if (!bilder.isEmpty()) z.bild = bilder.first();
    return z;
}

// The entries depend on the count and the filter alone. Three ids under the archive filter give
// the plural window entry, the separator, the price and the delete entry: "Öffnen" needs exactly
// one id, and archiving is left out there whatever the rows' own states.
QList<MenuEintrag> tabellenMenu(qsizetype anzahl, ObjektFilter filter) {
    using A = MenuEintrag::Art;
    if (anzahl == 0) return {{A::neu, QStringLiteral("Neues Objekt …")}};
    QList<MenuEintrag> menu;
    if (anzahl == 1) menu.append({A::oeffnen, QStringLiteral("Öffnen")});
    menu.append({A::fenster, anzahl == 1 ? QStringLiteral("In eigenem Fenster öffnen")
                                         : QStringLiteral("In eigenen Fenstern öffnen")});
    menu.append({A::trenner, {}});
    menu.append({A::preis, QStringLiteral("Preis ändern …")});
    if (filter != ObjektFilter::archiv) menu.append({A::archivieren, QStringLiteral("Archivieren …")});
    menu.append({A::loeschen, QStringLiteral("Löschen …")});
    return menu;
}

QString tabellenUntertitel(int zeilen, int gewaehlt) {
    const QString anzahl =
        zeilen == 1 ? QStringLiteral("1 Objekt") : QString::number(zeilen) + QStringLiteral(" Objekte");
    // A single selected row is not mentioned: 12 rows with 1 selected give "12 Objekte", with 3
    // selected "3 von 12 Objekte gewählt".
    if (gewaehlt < 2) return anzahl;
    return QString::number(gewaehlt) + QStringLiteral(" von ") + anzahl + QStringLiteral(" gewählt");
}

// The base is constructed before the members, so the second lambda must not run until construction
// is over: `anzeigen` reads `m_jetzt`. The first order is "Geändert", backwards.
ObjektTabelleModell::ObjektTabelleModell(const Katalog& katalog, QObject* eltern)
    : SchluesselListe([](const TabellenZeile& z) { return z.id; },
                      [this](const TabellenZeile& z) { return anzeigen(z); }, eltern),
      m_katalog(katalog),
      m_folge(&vergleicher, geaendert, Sortierung::rueckwaerts) {}

// Each column must compare the same field here as in `textSchluessel` and `zahlSchluessel`, which
// do the sorting in `aufbauen`. `spaltenAnzahl` is no column and shares the date comparator, so
// every enum value gets a result.
LeereZuletzt<TabellenZeile> ObjektTabelleModell::vergleicher(Spalte spalte, Sortierung order) {
    using W = LeereZuletzt<TabellenZeile>::Weg;
    switch (spalte) {
    case objekt: return {W::text(&TabellenZeile::anzeigeTitel), order};
    case ort: return {W::text(&TabellenZeile::ort), order};
    case art: return {W::text(&TabellenZeile::artText), order};
    case preis: return {W::zahl(&TabellenZeile::preis), order};
    case flaeche: return {W::zahl(&TabellenZeile::wohnflaeche), order};
    case zimmer: return {W::zahl(&TabellenZeile::zimmer), order};
    case stand: return {W::text(&TabellenZeile::standText), order};
    case geaendert:
    case spaltenAnzahl: break;
    }
    return {W::datum(&TabellenZeile::geaendertWert), order};
}

int ObjektTabelleModell::columnCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : spaltenAnzahl; }

QVariant ObjektTabelleModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    if (richtung != Qt::Horizontal) return {};
    // The section number is the index into this list, so the titles must stand in the order of
    // `Spalte`.
    static const QStringList titel{QStringLiteral("Objekt"), QStringLiteral("Ort"),     QStringLiteral("Art"),
                                   QStringLiteral("Preis"),  QStringLiteral("Fläche"),  QStringLiteral("Zimmer"),
                                   QStringLiteral("Stand"),  QStringLiteral("Geändert")};
    if (rolle == Qt::DisplayRole && abschnitt >= 0 && abschnitt < titel.size()) return titel[abschnitt];
    // The number columns are recognised as the range from `preis` to `zimmer`, so those three must
    // stay neighbours in the enum. `data` uses the same range, which keeps titles and numbers on
    // one side.
    if (rolle == Qt::TextAlignmentRole)
        return int((abschnitt >= preis && abschnitt <= zimmer ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

TabellenAnzeige ObjektTabelleModell::anzeigen(const TabellenZeile& z) const {
    auto oderStrich = [](const std::optional<QString>& t) { return nilWennLeer(t).value_or(QStringLiteral("–")); };
    TabellenAnzeige a;
    a.spalten.reserve(spaltenAnzahl);
    // `data` picks a text by its column number, so these must follow the order of `Spalte`, one
    // entry per column.
    a.spalten << z.anzeigeTitel << oderStrich(z.ortText) << oderStrich(z.artText) << oderStrich(z.preisText)
              << oderStrich(Format::flaeche(z.wohnflaeche))
              << (z.zimmer ? Format::zahl(*z.zimmer, 1) : QStringLiteral("–")) << z.standText
              << (z.geaendertWert ? Format::relativ(*z.geaendertWert, m_jetzt) : QStringLiteral("–"));
    return a;
}

QVariant ObjektTabelleModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    const TabellenZeile& z = eintrag(index.row());
    // The three own roles ignore the column: any cell of a row gives its id, photo and state.
    if (rolle == IdRolle) return z.id;
    if (rolle == BildRolle) return z.bild ? QVariant(*z.bild) : QVariant();
    if (rolle == StandRolle) return int(z.stand);
    if (rolle == Qt::TextAlignmentRole)
        return int((index.column() >= preis && index.column() <= zimmer ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    if (rolle != Qt::DisplayRole || index.column() < 0 || index.column() >= spaltenAnzahl) return {};
    return anzeige(index.row()).spalten[index.column()];
}

void ObjektTabelleModell::setzeJetzt(QDateTime jetzt) {
    if (m_jetzt == jetzt) return;
    m_jetzt = std::move(jetzt);
    // Only the relative dates depend on the time. The sort key is the absolute date, so no row
    // moves.
    anzeigenErneuern();
}

QList<TabellenZeile> ObjektTabelleModell::zeilen() const {
    QList<TabellenZeile> liste;
    liste.reserve(anzahl());
    for (int i = 0; i < anzahl(); ++i) liste.append(eintrag(i));
    return liste;
}

void ObjektTabelleModell::sort(int spalte, Qt::SortOrder order) {
    // `aufbauen(true)` may reuse `m_reihe` because setting the listings or the filter has already
    // rebuilt it.
    if (m_folge.waehlen(spalte, order, spaltenAnzahl)) aufbauen(true);
}

void ObjektTabelleModell::setzen(const QList<Objekt>& objekte) {
    // From here until `aufbauen` the indexes in `m_reihe` belong to the former list. That is why
    // the full rebuild follows, never the one for a new order, which starts from `m_reihe`.
    m_alle.clear();
    m_alle.reserve(objekte.size());
    for (const Objekt& o : objekte) m_alle.append(TabellenZeile::aus(o, m_katalog));
    // The sorter works on indexes into `m_alle`, so it must learn the new count before `aufbauen`
    // sorts.
    m_sortierer.neu(int(m_alle.size()));
    aufbauen();
}

void ObjektTabelleModell::setzeFilter(ObjektFilter filter) {
    if (filter == m_filter) return;
    m_filter = filter;
    aufbauen();
}

// The filtered and sorted rows, reconciled with the shown ones. A new sort order over the same
// rows sorts the shown order stably by the new first key alone (the shown order already follows
// the other comparators) and is one layout change.
void ObjektTabelleModell::aufbauen(bool nurOrdnung) {
    // A new order keeps the shown rows: the listings and the filter have not changed since.
    const bool fortsetzen = nurOrdnung && !m_folge.spalten().isEmpty();
    std::vector<int> reihe;
    if (fortsetzen) {
        reihe = m_reihe;
    } else {
        reihe.reserve(size_t(m_alle.size()));
        for (int i = 0; i < int(m_alle.size()); ++i)
            if (passt(m_filter, m_alle[i].stand)) reihe.push_back(i);
    }
    // If the rows stand by "Ort" and "Preis" is chosen, only "Preis" is passed, and listings with
    // equal prices keep their order by "Ort". A full rebuild starts from the listings' order and
    // needs every key.
    const std::vector<TabellenSortierung::Spalte> spalten = m_folge.fuerSortierung(
        fortsetzen ? 1 : m_folge.spalten().size(), [this](Spalte s, TabellenSortierung::Spalte& spalte) {
            if (istText(s))
                spalte.text = [this, s](int i) { return textSchluessel(m_alle[i], s); };
            else
                spalte.zahl = [this, s](int i) { return zahlSchluessel(m_alle[i], s); };
        });
    m_sortierer.sortieren(reihe, spalten);
    const size_t n = size_t(m_alle.size());
    if (fortsetzen) {
        // Each shown row's new row through the listings' indexes, no id looked up.
        std::vector<int> stelle(n);
        // Inverts the new order. With `m_reihe` {4, 0, 2} and `reihe` {0, 2, 4}, `stelle` holds 0
        // at 0, 1 at 2 and 2 at 4, so `ziel` becomes {2, 0, 1}: the old first row goes to row 2.
        // Entries of listings filtered out are not read.
        for (size_t i = 0; i < reihe.size(); ++i) stelle[size_t(reihe[i])] = int(i);
        std::vector<int> ziel(m_reihe.size());
        for (size_t i = 0; i < m_reihe.size(); ++i) ziel[i] = stelle[size_t(m_reihe[i])];
        m_reihe = std::move(reihe);
        if (umsortieren(ziel)) return;
        // `reihe` was moved from above, so it is filled again before the full reconciliation that
        // follows when `umsortieren` returns false.
        reihe = m_reihe;
    }
    m_reihe = reihe;
    QList<const TabellenZeile*> zeilen;
    zeilen.reserve(qsizetype(reihe.size()));
    for (int i : reihe) zeilen.append(&m_alle[i]);
    // The class's own `setzen` hides the base's, hence the qualified call. The pointers lead into
    // `m_alle`, which must not change until it returns.
    SchluesselListe::setzen(zeilen);
}

QList<QUuid> ObjektTabelleModell::ids() const { return schluesselListe(); }
