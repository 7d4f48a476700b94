#pragma once

#include "katalog/Katalog.h"
#include "kern/Platzhalter.h"

#include <QLocale>
#include <QString>

#include <optional>

// The German texts of the valuation from the catalog's valuation section; the empty text when
// the section or the text is missing. No fallback of its own.
struct BewertungTexte {
    std::optional<Katalog::BewertungsKatalog> k = Katalog::standard().bewertung;

    QString text(QStringView schluessel) const { return k ? k->text(schluessel) : QString(); }
    QString text(QStringView schluessel, const PlatzhalterWerte& werte) const {
        return k ? k->text(schluessel, werte) : QString();
    }
};

// Numbers, percentages and amounts of a valuation in the currency's German locale: de_CH for
// "CHF" exactly, de_DE for everything else; never the user's locale.
struct BewertungFormat {
    QString waehrung;

    QLocale gebiet() const;
    // 0 to 1 fraction digits, grouped as the locale groups; "–" for a non-finite value.
    QString zahl(double wert) const;
    // A value in percent (12.5 is 12.5 %), 0 to 1 fraction digits, a sign except for zero;
    // 0 % for a non-finite value.
    QString prozent(double wert) const;
    // The amount in the currency, no fraction digits; "–" for a non-finite value.
    QString betrag(double wert) const;
};
