#pragma once

#include "katalog/KatalogVerlauf.h"
#include "kern/Aufgaben.h"
#include "model/Anlage.h"
#include "model/Objekt.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QFont;
class EinheitBlattModell;
class ObjekteDaten;
class ObjekteModell;

// The units card of a project sold as a whole: the units as the figures of one house (rent
// sum, count, area, let units) and one row per unit, all read from the shared listings model
// each time they are asked for. Money is shown in the project's currency.
class AnlageEinheitenKarteModell : public QObject {
    Q_OBJECT
public:
    AnlageEinheitenKarteModell(Objekt projekt, ObjekteModell& objekte, ObjekteDaten& daten,
                               KatalogProjekt::AnlageTexte texte, QObject* eltern = nullptr);
    ~AnlageEinheitenKarteModell() override;

    const Objekt& projekt() const { return m_projekt; }
    void setzeProjekt(const Objekt& projekt);
    const KatalogProjekt::AnlageTexte& texte() const { return m_texte; }

    QList<WohnungZeile> zeilen() const;
    AnlageSumme summe() const { return AnlageSumme::aus(zeilen()); }
    // "2.330 €"; none without a rent sum above 0.
    std::optional<QString> mietSumme() const;
    // "5 Einheiten · 348 m² · 4 vermietet"; the let part only when some unit states it.
    QString summenZeile() const;
    // A row's rent in the project's currency; none without a rent above 0.
    std::optional<QString> miete(const WohnungZeile& zeile) const;
    // "EG · 3 Zimmer · 78 m²"; empty without any part.
    static QString untertitel(const WohnungZeile& zeile);
    // The subtitle as it fits `breite` in `schrift`: the floor goes first, then the rooms, so the
    // area shows as long as it fits alone (the painter elides what still does not).
    static QString untertitel(const WohnungZeile& zeile, const QFont& schrift, qreal breite);

    // The shared model's reload when the card shows.
    void laden();

    // Loads the unit afresh for its sheet; nothing while a unit loads or a sheet is open.
    void bearbeiten(const QUuid& id);
    const std::optional<QUuid>& laedtEinheit() const { return m_laedtEinheit; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    // The unit whose sheet is to show, and the sheet's model for it (the other units beside it).
    const std::optional<Objekt>& aendert() const { return m_aendert; }
    std::unique_ptr<EinheitBlattModell> blattModell() const;
    void blattGeschlossen();

signals:
    void geaendert();

private:
    Objekt m_projekt;
    ObjekteModell& m_objekte;
    ObjekteDaten& m_daten;
    KatalogProjekt::AnlageTexte m_texte;
    std::optional<QUuid> m_laedtEinheit;
    std::optional<QString> m_meldung;
    std::optional<Objekt> m_aendert;
    AufgabenBereich m_aufgaben{this};
    AufgabenBereich m_laden{this};  // the shared model's reload, apart from the unit load
};
