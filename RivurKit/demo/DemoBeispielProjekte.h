#pragma once

#include "model/Objekt.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The two sample developments ("RivurDemoProjekt"): Westhang in Kempten, sold flat by flat,
// and the apartment house with a shop in Kaufbeuren, let and sold as a whole. Each builder
// gives the project first and then its units in seed order, all times relative to `jetzt`.
// Pure: no store, no lock. Ids "00000000-0000-4000-8000-%012d", 201 to 226.
namespace DemoBeispiel {

// A unit for sale.
struct Wohnung {
    int nummer;
    QString haus;
    QString nr;
    QString geschoss;
    double zimmer;
    double flaeche;
    double preis;
    Verkaufsstand stand;
    bool online;
};

// A let unit.
struct Einheit {
    int nummer;
    QString nr;
    QString geschoss;
    std::optional<double> zimmer;
    double flaeche;
    std::optional<double> miete;  // cold rent per month
    bool vermietet;
};

QList<Objekt> projektWesthang(const QDateTime& jetzt);
QList<Objekt> projektKaufbeuren(const QDateTime& jetzt);

}  // namespace DemoBeispiel
