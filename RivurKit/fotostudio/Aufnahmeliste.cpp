/*
 * Offers a photo checklist suited to the kind of property and turns a direction vector into level
 * readings for the camera. art() sorts the free-text property type into one of three kinds,
 * aufnahmen() returns that kind's fixed list, and naechste() walks it using a count of photos per
 * shot id. Wasserwaage stands apart: its constructor computes two angles, which gerade() and
 * aufrecht() compare with tolerances.
 */
#include "fotostudio/Aufnahmeliste.h"

#include <algorithm>
#include <cmath>

const Aufnahme& Aufnahme::aussen() {
    static const Aufnahme a{QStringLiteral("aussen"), QStringLiteral("Außenansicht"), QStringLiteral("house"),
                            QStringLiteral("Von der Straßenseite, das ganze Gebäude, Himmel mit im Bild.")};
    return a;
}

const Aufnahme& Aufnahme::ausblick() {
    static const Aufnahme a{QStringLiteral("ausblick"), QStringLiteral("Ausblick"), QStringLiteral("binoculars"),
                            QStringLiteral("Der schönste Blick aus dem Fenster oder vom Grundstück.")};
    return a;
}

// Searches for word parts in the lower-cased text, so compounds match. The plot words are tested
// first and win: "Gewerbegrundstück" contains both "gewerbe" and "grundstück" and becomes a plot.
// A missing or unmatched type counts as residential.
Aufnahmeliste::Art Aufnahmeliste::art(const std::optional<QString>& objektart) {
    const QString text = objektart.value_or(QString()).toLower();
    auto enthaelt = [&](std::initializer_list<const char*> woerter) {
        return std::any_of(woerter.begin(), woerter.end(),
                           [&](const char* w) { return text.contains(QString::fromUtf8(w)); });
    };
    if (enthaelt({"land", "plot", "grundstueck", "grundstück", "agricultur", "forest"})) return Art::grundstueck;
    if (enthaelt({"office", "retail", "hall", "hospitality", "commercial", "gewerbe", "warehouse", "production",
                  "praxis", "shop", "hotel", "restaurant"}))
        return Art::gewerbe;
    return Art::wohnen;
}

// The lists are built once and returned by reference, so they stay valid for the whole run. The
// ids are the keys naechste() looks up in the photo counts; they must stay unique within a list,
// or one photo would tick off two shots.
const QList<Aufnahme>& Aufnahmeliste::aufnahmen(Art art) {
    auto a = [](const char* id, const char* titel, const char* symbol, const char* tipp) {
        return Aufnahme{QString::fromUtf8(id), QString::fromUtf8(titel), QString::fromUtf8(symbol),
                        QString::fromUtf8(tipp)};
    };
    static const QList<Aufnahme> wohnen{
        Aufnahme::aussen(),
        a("eingang", "Eingang", "door.left.hand.open", "Haustür oder Treppenhaus, Tür einen Spalt offen."),
        a("wohnen", "Wohnzimmer", "sofa", "Aus der Ecke, Fenster seitlich, Licht an."),
        a("kueche", "Küche", "refrigerator", "Arbeitsflächen frei räumen, quer fotografieren."),
        a("schlafen", "Schlafzimmer", "bed.double", "Vom Eingang aus, Bett glatt gezogen."),
        a("bad", "Bad", "shower", "Weitwinkel, Toilettendeckel zu, Spiegel ohne dich."),
        a("draussen", "Balkon oder Garten", "leaf", "Mit Blick nach draußen, bei Tageslicht."),
        Aufnahme::ausblick(),
    };
    static const QList<Aufnahme> grundstueck{
        a("aussen", "Grundstück", "map", "Von der Straße aus, die ganze Breite im Bild."),
        a("zufahrt", "Zufahrt", "road.lanes", "Wie man hinkommt, mit Straße und Einfahrt."),
        a("flaeche", "Fläche", "square.dashed", "Aus einer Ecke diagonal über das Grundstück."),
        a("grenze", "Grenzen", "point.topleft.down.to.point.bottomright.curvepath",
          "Zaun, Hecke oder Grenzstein, wenn sichtbar."),
        a("umgebung", "Umgebung", "building.2", "Nachbarbebauung, damit man die Lage einschätzen kann."),
        Aufnahme::ausblick(),
    };
    static const QList<Aufnahme> gewerbe{
        Aufnahme::aussen(),
        a("eingang", "Eingang", "door.left.hand.open", "Mit Schild oder Klingel, Tür offen."),
        a("hauptflaeche", "Hauptfläche", "square.split.2x2", "Aus der Ecke, möglichst viel Fläche im Bild."),
        a("nebenraeume", "Nebenräume", "rectangle.split.3x1", "Büro, Lager oder Teeküche, je ein Foto."),
        a("sanitaer", "Sanitär", "toilet", "Weitwinkel, ordentlich und hell."),
        a("technik", "Technik", "bolt", "Rampe, Rolltor, Lastenaufzug oder Serverraum."),
        a("parken", "Parken", "parkingsign", "Stellplätze vor dem Gebäude oder in der Tiefgarage."),
    };
    switch (art) {
    case Art::grundstueck: return grundstueck;
    case Art::gewerbe: return gewerbe;
    case Art::wohnen: break;
    }
    return wohnen;
}

// Searches forward from the current shot and wraps around. With 8 shots and aktuell 6 it tries 7,
// 0, 1 and so on, and the current one last, at k = n. If every shot has a photo, aktuell comes
// back unchanged; an empty list gives 0.
int Aufnahmeliste::naechste(int aktuell, const QList<Aufnahme>& liste, const QHash<QString, int>& erledigt) {
    const int n = int(liste.size());
    if (n == 0) return 0;
    for (int k = 1; k <= n; ++k) {
        // The second modulo handles a negative aktuell: with n = 8, -3 + 1 = -2 becomes 6.
        const int kandidat = (((aktuell + k) % n) + n) % n;
        // An id absent from the map counts as no photo yet.
        if (erledigt.value(liste[kandidat].id, 0) == 0) return kandidat;
    }
    return aktuell;
}

Wasserwaage::Wasserwaage(double x, double y, double z) {
    constexpr double pi = 3.141592653589793;
    const double L = std::sqrt(x * x + y * y + z * z);
    // The fallback divisor avoids dividing by a length near zero, and the clamp keeps the ratio in
    // the range asin() accepts, which would otherwise return NaN.
    const double s = std::clamp(L > 0.0001 ? z / L : z / 0.0001, -1.0, 1.0);
    const double rho = std::atan2(x, -y) * 180 / pi;
    // Leaves the deviation from the nearest quarter turn, between -45 and 45 degrees: 93 becomes
    // 93 - 90 = 3. Upright and sideways holding are thus judged alike.
    schraeg = rho - std::round(rho / 90) * 90;
    neigung = std::asin(s) * 180 / pi;
}

// Both limits are exclusive: exactly 1 degree of slant is no longer level, nor is a tilt of
// exactly 4 degrees upright.
bool Wasserwaage::gerade() const { return std::abs(schraeg) < 1; }
bool Wasserwaage::aufrecht() const { return std::abs(neigung) < 4; }
