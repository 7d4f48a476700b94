#pragma once

#include "model/Objekt.h"
#include "model/DatenPatch.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One unit of a project as a flat row.
struct WohnungZeile {
    QUuid id;
    QString titel;
    QString nr;
    QString haus;
    QString geschoss;
    std::optional<double> zimmer;
    std::optional<double> flaeche;
    std::optional<double> preis;
    std::optional<double> miete;
    std::optional<bool> vermietet;
    QString waehrung;
    Verkaufsstand stand = Verkaufsstand::frei;
    bool online = false;
    bool entwurf = false;

    static WohnungZeile aus(const Objekt& objekt);
    // "Haus A · WE 3"; the title or "Wohnung" without house and number. As shown (`Text::zeigbar`).
    QString bezeichnung() const;
    // By house, number and title: German, ignoring case and accents, digits by value.
    static QList<WohnungZeile> sortiert(QList<WohnungZeile> zeilen);

    bool operator==(const WohnungZeile&) const = default;
};

size_t qHash(const WohnungZeile& z, size_t seed = 0) noexcept;

// Counts of unit rows by sale state.
struct WohnungZaehlung {
    int gesamt = 0;
    int frei = 0;
    int reserviert = 0;
    int verkauft = 0;
    int online = 0;

    static WohnungZaehlung aus(const QList<WohnungZeile>& wohnungen);
    bool operator==(const WohnungZaehlung&) const = default;
};

// Totals over the unit rows of a project.
struct AnlageSumme {
    int einheiten = 0;
    std::optional<double> flaeche;
    std::optional<double> miete;
    int vermietet = 0;
    int bekannt = 0;

    static AnlageSumme aus(const QList<WohnungZeile>& wohnungen);
    bool operator==(const AnlageSumme&) const = default;
};

size_t qHash(const WohnungZaehlung& z, size_t seed = 0) noexcept;
size_t qHash(const AnlageSumme& s, size_t seed = 0) noexcept;

// Rules of a project as a whole.
struct Anlage {
    // {"einzelverkauf": !gesamtverkauf}
    static DatenPatch gesamtverkaufPatch(bool gesamtverkauf);
    // {"saleStatus": raw value}
    static DatenPatch verkaufsstandPatch(Verkaufsstand stand);
    // "Haus A · Wohnung 3"
    static QString einheitTitel(const WohnungZeile& zeile);
    // "Wohnung 3", or the number itself when it names its kind ("Laden 2", "WE 4"); "Einheit" when empty.
    static QString nummerTitel(const QString& nr);
};
