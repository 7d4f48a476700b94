#include "bereiche/objekte/ObjektTabelleModell.h"

#include "kern/Format.h"
#include "kern/Text.h"
#include "katalog/Katalog.h"

#include <algorithm>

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
    aufbauen();
}

void ObjektTabelleModell::setzen(const QList<Objekt>& objekte) {
    m_alle.clear();
    m_alle.reserve(objekte.size());
    for (const Objekt& o : objekte) m_alle.append(TabellenZeile::aus(o, m_katalog));
    aufbauen();
}

void ObjektTabelleModell::setzeFilter(ObjektFilter filter) {
    if (filter == m_filter) return;
    m_filter = filter;
    aufbauen();
}

// The filtered and sorted rows, reconciled with the shown ones.
void ObjektTabelleModell::aufbauen() {
    QList<const TabellenZeile*> zeilen;
    for (const TabellenZeile& z : m_alle)
        if (passt(m_filter, z.stand)) zeilen.append(&z);
    std::stable_sort(zeilen.begin(), zeilen.end(), [this](const TabellenZeile* a, const TabellenZeile* b) {
        for (const auto& v : m_sortierung) {
            const auto c = v.vergleichen(*a, *b);
            if (c != 0) return c < 0;
        }
        return false;
    });
    SchluesselListe::setzen(zeilen);
}

QList<QUuid> ObjektTabelleModell::ids() const { return schluesselListe(); }
