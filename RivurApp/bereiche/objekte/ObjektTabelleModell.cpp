#include "bereiche/objekte/ObjektTabelleModell.h"

#include "kern/Format.h"
#include "kern/Text.h"
#include "katalog/Katalog.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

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
        return z.geaendertWert && z.geaendertWert->isValid()
                   ? std::optional<double>(z.geaendertWert->toMSecsSinceEpoch())
                   : std::nullopt;
    default: return std::nullopt;
    }
}

bool istText(S s) { return s == S::objekt || s == S::ort || s == S::art || s == S::stand; }

// One comparator's keys, prepared once per sort: the place of the trimmed text in the column's
// collation order (-1 for an empty one), or the number (none for an empty value).
struct Sortierschluessel {
    const std::vector<int>* platz = nullptr;
    std::vector<std::optional<double>> zahl;
};

// Each listing's place in the collation order of a text column; equal texts share a place.
std::vector<int> textPlaetze(const QList<TabellenZeile>& alle, S s, const QCollator& collator) {
    std::vector<std::optional<QCollatorSortKey>> schluessel(size_t(alle.size()));
    std::vector<int> mitText;
    mitText.reserve(size_t(alle.size()));
    for (int i = 0; i < int(alle.size()); ++i)
        if (const auto t = nilWennLeer(textSchluessel(alle[i], s))) {
            schluessel[size_t(i)] = collator.sortKey(*t);
            mitText.push_back(i);
        }
    std::sort(mitText.begin(), mitText.end(),
              [&](int a, int b) { return schluessel[size_t(a)]->compare(*schluessel[size_t(b)]) < 0; });
    std::vector<int> platz(size_t(alle.size()), -1);
    int p = -1;
    for (size_t k = 0; k < mitText.size(); ++k) {
        const auto& x = *schluessel[size_t(mitText[k])];
        if (k == 0 || schluessel[size_t(mitText[k - 1])]->compare(x) != 0) ++p;
        platz[size_t(mitText[k])] = p;
    }
    return platz;
}

}  // namespace

QString standText(Objekt::Stand stand) {
    switch (stand) {
    case Objekt::Stand::online: return QStringLiteral("Online");
    case Objekt::Stand::entwurf: return QStringLiteral("Entwurf");
    case Objekt::Stand::offMarket: return QStringLiteral("Off-Market");
    case Objekt::Stand::archiviert: return QStringLiteral("Archiviert");
    case Objekt::Stand::gesperrt: return QStringLiteral("Offline");
    }
    return {};
}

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
    if (o.preis) z.preisText = Format::preis(o.preis, o.waehrung, o.vermarktungsart);
    z.wohnflaeche = o.wohnflaeche;
    z.zimmer = o.zimmer;
    z.stand = o.stand();
    z.standText = ::standText(z.stand);
    z.geaendertWert = o.geaendertAm;
    const QStringList bilder = o.bildPfade();
    if (!bilder.isEmpty()) z.bild = bilder.first();
    return z;
}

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
    if (gewaehlt < 2) return anzahl;
    return QString::number(gewaehlt) + QStringLiteral(" von ") + anzahl + QStringLiteral(" gewählt");
}

ObjektTabelleModell::ObjektTabelleModell(const Katalog& katalog, QObject* eltern)
    : SchluesselListe([](const TabellenZeile& z) { return z.id; },
                      [this](const TabellenZeile& z) { return anzeigen(z); }, eltern),
      m_katalog(katalog),
      m_sortierung{vergleicher(geaendert, Sortierung::rueckwaerts)},
      m_sortSpalten{geaendert} {}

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
    static const QStringList titel{QStringLiteral("Objekt"), QStringLiteral("Ort"),     QStringLiteral("Art"),
                                   QStringLiteral("Preis"),  QStringLiteral("Fläche"),  QStringLiteral("Zimmer"),
                                   QStringLiteral("Stand"),  QStringLiteral("Geändert")};
    if (rolle == Qt::DisplayRole && abschnitt >= 0 && abschnitt < titel.size()) return titel[abschnitt];
    if (rolle == Qt::TextAlignmentRole)
        return int((abschnitt >= preis && abschnitt <= zimmer ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

TabellenAnzeige ObjektTabelleModell::anzeigen(const TabellenZeile& z) const {
    auto oderStrich = [](const std::optional<QString>& t) { return nilWennLeer(t).value_or(QStringLiteral("–")); };
    TabellenAnzeige a;
    a.spalten.reserve(spaltenAnzahl);
    a.spalten << z.anzeigeTitel << oderStrich(z.ortText) << oderStrich(z.artText) << oderStrich(z.preisText)
              << oderStrich(Format::flaeche(z.wohnflaeche))
              << (z.zimmer ? Format::zahl(*z.zimmer, 1) : QStringLiteral("–")) << z.standText
              << (z.geaendertWert ? Format::relativ(*z.geaendertWert, m_jetzt) : QStringLiteral("–"));
    return a;
}

QVariant ObjektTabelleModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    const TabellenZeile& z = eintrag(index.row());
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
    anzeigenErneuern();
}

QList<TabellenZeile> ObjektTabelleModell::zeilen() const {
    QList<TabellenZeile> liste;
    liste.reserve(anzahl());
    for (int i = 0; i < anzahl(); ++i) liste.append(eintrag(i));
    return liste;
}

void ObjektTabelleModell::sort(int spalte, Qt::SortOrder order) {
    if (spalte < 0 || spalte >= spaltenAnzahl) return;
    const auto s = Spalte(spalte);
    const auto richtung = order == Qt::AscendingOrder ? Sortierung::vorwaerts : Sortierung::rueckwaerts;
    const qsizetype alt = m_sortSpalten.indexOf(s);
    if (alt >= 0) {
        m_sortSpalten.removeAt(alt);
        m_sortierung.removeAt(alt);
    }
    m_sortSpalten.prepend(s);
    m_sortierung.prepend(vergleicher(s, richtung));
    aufbauen(true);
}

void ObjektTabelleModell::setzen(const QList<Objekt>& objekte) {
    m_alle.clear();
    m_alle.reserve(objekte.size());
    for (const Objekt& o : objekte) m_alle.append(TabellenZeile::aus(o, m_katalog));
    for (auto& p : m_textPlatz) p.clear();
    aufbauen();
}

void ObjektTabelleModell::setzeFilter(ObjektFilter filter) {
    if (filter == m_filter) return;
    m_filter = filter;
    aufbauen();
}

// The filtered and sorted rows, reconciled with the shown ones.
// Sorts by the comparators with keys prepared once: the same order as chaining
// LeereZuletzt::vergleichen (empty last in both directions), without a collator comparison and
// two trimmed copies per pair. A new sort order over the same rows sorts the shown order stably
// by the new first key alone (the shown order already follows the other comparators) and is one
// layout change.
void ObjektTabelleModell::aufbauen(bool nurOrdnung) {
    std::vector<int> sichtbar;
    sichtbar.reserve(size_t(m_alle.size()));
    for (int i = 0; i < int(m_alle.size()); ++i)
        if (passt(m_filter, m_alle[i].stand)) sichtbar.push_back(i);
    const bool fortsetzen = nurOrdnung && m_reihe.size() == sichtbar.size();
    const size_t genutzt =
        fortsetzen ? std::min<size_t>(1, size_t(m_sortSpalten.size())) : size_t(m_sortSpalten.size());
    QCollator collator{QLocale()};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const size_t n = size_t(m_alle.size());
    std::vector<Sortierschluessel> schluessel(genutzt);
    std::vector<bool> rueckwaerts(genutzt);
    for (size_t c = 0; c < genutzt; ++c) {
        const Spalte s = m_sortSpalten[qsizetype(c)];
        rueckwaerts[c] = m_sortierung[qsizetype(c)].order == Sortierung::rueckwaerts;
        Sortierschluessel& k = schluessel[c];
        if (istText(s)) {
            std::vector<int>& platz = m_textPlatz[size_t(s)];
            if (platz.size() != n) platz = textPlaetze(m_alle, s, collator);
            k.platz = &platz;
        } else {
            k.zahl.resize(n);
            for (int i : sichtbar) k.zahl[size_t(i)] = zahlSchluessel(m_alle[i], s);
        }
    }
    std::vector<int> reihe = fortsetzen ? m_reihe : sichtbar;
    if (genutzt == 1 && schluessel[0].platz) {
        // One text key: a stable counting sort by place, empty texts last in both directions.
        const std::vector<int>& platz = *schluessel[0].platz;
        const auto fach = [&](int i) {
            const int p = platz[size_t(i)];
            return p < 0 ? n : rueckwaerts[0] ? n - 1 - size_t(p) : size_t(p);
        };
        std::vector<int> anfang(n + 2, 0);
        for (int i : reihe) ++anfang[fach(i) + 1];
        for (size_t f = 1; f < anfang.size(); ++f) anfang[f] += anfang[f - 1];
        std::vector<int> sortiert(reihe.size());
        for (int i : reihe) sortiert[size_t(anfang[fach(i)]++)] = i;
        reihe = std::move(sortiert);
    } else
        std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
            for (size_t c = 0; c < genutzt; ++c) {
                const Sortierschluessel& k = schluessel[c];
                int wert = 0;
                if (k.platz) {
                    const int x = (*k.platz)[size_t(a)];
                    const int y = (*k.platz)[size_t(b)];
                    if (x < 0 || y < 0) {
                        if ((x >= 0) != (y >= 0)) return x >= 0;
                        continue;
                    }
                    wert = x < y ? -1 : (x > y ? 1 : 0);
                } else {
                    const auto& x = k.zahl[size_t(a)];
                    const auto& y = k.zahl[size_t(b)];
                    if (!x || !y) {
                        if (x.has_value() != y.has_value()) return x.has_value();
                        continue;
                    }
                    // A value that is not a number compares as the same as any other number.
                    wert = *x < *y ? -1 : (*y < *x ? 1 : 0);
                }
                if (wert == 0) continue;
                return rueckwaerts[c] ? wert > 0 : wert < 0;
            }
            return false;
        });
    if (fortsetzen) {
        // Each shown row's new row through the listings' indexes, no id looked up.
        std::vector<int> stelle(n);
        for (size_t i = 0; i < reihe.size(); ++i) stelle[size_t(reihe[i])] = int(i);
        std::vector<int> ziel(m_reihe.size());
        for (size_t i = 0; i < m_reihe.size(); ++i) ziel[i] = stelle[size_t(m_reihe[i])];
        m_reihe = std::move(reihe);
        if (umsortieren(ziel)) return;
        reihe = m_reihe;
    }
    m_reihe = reihe;
    QList<const TabellenZeile*> zeilen;
    zeilen.reserve(qsizetype(reihe.size()));
    for (int i : reihe) zeilen.append(&m_alle[i]);
    SchluesselListe::setzen(zeilen);
}

QList<QUuid> ObjektTabelleModell::ids() const { return schluesselListe(); }
