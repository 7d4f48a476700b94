#pragma once

#include "teile/ObjektListeModell.h"
#include "kern/LeereZuletzt.h"
#include "modell/SortFolge.h"
#include "modell/SchluesselListe.h"
#include "modell/TabellenSortierung.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QSet>

#include <vector>

class Katalog;

// One listing as the table sorts it: the keys of its columns, read once.
struct TabellenZeile {
    QUuid id;
    QString anzeigeTitel;
    std::optional<QString> ort;
    std::optional<QString> ortText;  // postcode and place
    std::optional<QString> artText;
    std::optional<double> preis;
    QString preisText;  // empty: no price
    std::optional<double> wohnflaeche;
    std::optional<double> zimmer;
    QString standText;
    Objekt::Stand stand = Objekt::Stand::entwurf;
    std::optional<QDateTime> geaendertWert;
    std::optional<QString> bild;

    static TabellenZeile aus(const Objekt& objekt, const Katalog& katalog);
    bool operator==(const TabellenZeile&) const = default;
};

// The texts of a row's columns, made once per change of the row (and of the time the
// relative dates count from).
struct TabellenAnzeige {
    QStringList spalten;
};

// "Online", "Entwurf", "Off-Market", "Archiviert", "Offline".
QString standText(Objekt::Stand stand);

using TabellenAktion = Mehrfach;

// One entry of the table's context menu.
struct MenuEintrag {
    enum class Art { neu, oeffnen, fenster, trenner, preis, archivieren, loeschen };
    Art art;
    QString text;
    bool operator==(const MenuEintrag&) const = default;
};
// The context menu for the ids handed over (the empty set: a click beside the rows).
QList<MenuEintrag> tabellenMenu(qsizetype anzahl, ObjektFilter filter);
// "1 Objekt" / "<n> Objekte", from two selected ids "<k> von <n> Objekte gewählt".
QString tabellenUntertitel(int zeilen, int gewaehlt);

// The listings table: eight columns, filter by state, sorted in the model with empty values
// last in both directions (comparators chained, stable, so ties keep the listings' order).
// Rows are reconciled by id; a new sort order is one layout change.
class ObjektTabelleModell : public SchluesselListe<TabellenZeile, TabellenAnzeige, QAbstractTableModel> {
    Q_OBJECT
public:
    enum Spalte { objekt, ort, art, preis, flaeche, zimmer, stand, geaendert, spaltenAnzahl };
    enum Rolle { IdRolle = Qt::UserRole + 1, BildRolle, StandRolle };

    ObjektTabelleModell(const Katalog& katalog, QObject* eltern = nullptr);

    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;
    // A click on a header: that column's comparator goes first; again flips its direction.
    void sort(int spalte, Qt::SortOrder order) override;

    void setzen(const QList<Objekt>& objekte);
    void setzeFilter(ObjektFilter filter);
    ObjektFilter filter() const { return m_filter; }
    void setzeJetzt(QDateTime jetzt);

    QList<TabellenZeile> zeilen() const;
    QList<QUuid> ids() const;
    static LeereZuletzt<TabellenZeile> vergleicher(Spalte spalte, Sortierung order);
    const QList<LeereZuletzt<TabellenZeile>>& sortierung() const { return m_folge.vergleicher(); }

private:
    // `nurOrdnung`: the same rows in a new sort order.
    void aufbauen(bool nurOrdnung = false);
    TabellenAnzeige anzeigen(const TabellenZeile& zeile) const;

    const Katalog& m_katalog;
    QList<TabellenZeile> m_alle;  // in the listings' order
    std::vector<int> m_reihe;     // the shown rows, as indexes into `m_alle`
    ObjektFilter m_filter = ObjektFilter::alle;
    SortFolge<TabellenZeile, Spalte> m_folge;
    TabellenSortierung m_sortierer;  // over `m_alle`
    QDateTime m_jetzt;               // what relative dates count from; the owner sets it from its clock
};
