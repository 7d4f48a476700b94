#pragma once

#include "bewertung/Bewertungsskala.h"
#include "bewertung/BewertungTexte.h"
#include "model/BewertungsEingabe.h"
#include "model/BewertungsErgebnis.h"
#include "kern/Aufgaben.h"
#include "kern/PrivateDatei.h"

#include <QObject>

#include <optional>

// A price marked on the range bar: "anchor", "listed" or "comparable".
struct BewertungMarker {
    QString id;
    QString art;
    double wert = 0;
    bool operator==(const BewertungMarker&) const = default;
};

// What one price block shows: the sale price (primary, with the comparables as markers) or the
// monthly rent.
struct BewertungPreisDaten {
    QString titel;
    QString symbol;
    double preis = 0;
    double min = 0;
    double max = 0;
    QString proQmTitel;
    double proQm = 0;
    std::optional<double> anker;
    std::optional<double> gelistet;
    QList<double> vergleichswerte;
    bool primaer = false;

    // Anchor (unless practically the price), listed price (above 0), comparables (primary only).
    QList<BewertungMarker> marker() const;
    Bewertungsskala skala() const;
    // The count's start: 96 % of the price in whole thousands.
    static double startBetrag(double preis);
    // The gap of the listed price, empty without one.
    QString abstandText(const BewertungFormat& format, const BewertungTexte& x) const;
    // "<label>: <min> – <max>".
    QString spannenText(const BewertungFormat& format, const BewertungTexte& x) const;
    // "<label>: <number> €/m²" (CHF for "CHF").
    QString proQmText(const BewertungFormat& format) const;
};

// The price explorer's figures: a chosen price on the scale of the sale range, moving in
// slider steps (index i is lower bound + i × step, so prices stay exact multiples).
struct BewertungPreisSpielRechnung {
    double preis = 0;
    double min = 0;
    double max = 0;
    double flaeche = 0;
    std::optional<double> gewaehlt;

    Bewertungsskala skala() const { return Bewertungsskala(min, preis, max); }
    bool sichtbar() const { return skala().valid; }
    double schritt() const { return Bewertungsskala::schritt(preis); }
    double untereGrenze() const;
    double obereGrenze() const;
    int indexAnzahl() const;
    double preisBei(int index) const { return untereGrenze() + index * schritt(); }
    int indexVon(double wert) const;
    double gezeigt() const { return gewaehlt.value_or(preis); }
    QString zone() const { return skala().zone(gezeigt()); }
    double abweichung() const { return Bewertungsskala::abweichung(gezeigt(), preis); }
    bool zuruecksetzbar() const { return gewaehlt && *gewaehlt != preis; }
    // The shown price over the living area with its unit; empty without a living area.
    QString proQmText(const BewertungFormat& format) const;
};

// The per-square-metre comparison: the valid offers (a finite price above 0) and the listing's
// own row, highest first (stable: the own row after offers of its value), bars scaled to the
// largest value, and the note against the offers' median.
struct BewertungProQmRechnung {
    struct Zeile {
        QString id;  // "v<position among the valid offers>" or "eigen"
        QString text;
        QString quelle;
        double wert = 0;
        bool eigen = false;
        bool operator==(const Zeile&) const = default;
    };
    QList<BewertungsErgebnis::Vergleich> vergleiche;
    double eigen = 0;

    QList<Zeile> zeilen(const BewertungTexte& x) const;
    double median() const;
    double abweichung() const;
    // Empty with fewer than two valid offers.
    QString hinweis(const BewertungFormat& format, const BewertungTexte& x) const;
    // The filled share of a bar (at least 4 %).
    static double anteil(double wert, double groesster);
    // Whole units (the comparison and the neighbourhood figures).
    static QString wertText(double wert, const BewertungFormat& format);
    // Up to one fraction digit (the price block and the price explorer).
    static QString genauText(double wert, const BewertungFormat& format);
};

// The neighbourhood statistics: the price axis over the quartiles, the valuation range and the
// offers near them, the three price bands, the headline, the callout of the highlighted element
// and the axis marks that fit a chart width.
struct BewertungUmkreisRechnung {
    // The highlighted element: a price band (0 cheap, 1 middle, 2 expensive), an offer by its
    // index in `objekte`, or the listing's own valuation.
    struct Aktiv {
        enum class Art { bereich, objekt, wert };
        Art art = Art::wert;
        int index = 0;
        static Aktiv bereich(int i) { return {Art::bereich, i}; }
        static Aktiv objekt(int i) { return {Art::objekt, i}; }
        static Aktiv wert() { return {}; }
        bool operator==(const Aktiv&) const = default;
    };
    struct Bereich {
        double von = 0, bis = 0, qmVon = 0, qmBis = 0;
        QString titel;
        double deckung = 0;
        bool operator==(const Bereich&) const = default;
    };
    struct Marke {
        double wert = 0;
        double pos = 0;
        bool operator==(const Marke&) const = default;
    };
    struct Info {
        QString titel;
        QStringList zeilen;
        double position = 0;
        bool operator==(const Info&) const = default;
    };

    BewertungsErgebnis::Umkreis umkreis;
    BewertungFormat format;
    QString artPlural;
    BewertungTexte x;

    // Offers beyond half the lowest and twice the highest quartile bound leave the axis alone.
    std::pair<double, double> achsenbereich() const;
    // Percent of the axis, not clamped.
    double achsenPosition(double wert) const;
    QList<Bereich> bereiche() const;
    QString lageText() const;
    QString ueberschrift() const;
    // An offer's place as shown and named, or "Vergleichsangebot" when it has none to show.
    QString ortName(const BewertungsErgebnis::Umkreis::Angebot& o) const;
    QString proQmText(double wert) const;
    QString baujahrText(double jahr) const;
    // An index that no longer exists shows the listing's own valuation.
    Info info(Aktiv aktiv) const;
    QList<Marke> achsenMarken(double breite) const;
    QString achsenText(double wert) const;
    static QString infoKennung(Aktiv aktiv);
    // The offer's dot is drawn (its position lies on the axis).
    bool aufDerAchse(int objekt) const;
    // The element's name for assistive technology.
    QString zugangsName(Aktiv aktiv) const;
    // The callout's left edge for its position (percent) and width in a chart of `breite`.
    static double infoLinks(double position, double breite, double infoBreite);
};

// The result page of a valuation: the answer with its input and listing context, and the page's
// own states (the folded details; the PDF states for the PDF button). Everything else follows
// from the answer.
class BewertungDaten;
class BewertungSpeicherleisteModell;

class BewertungErgebnisModell : public QObject {
    Q_OBJECT
public:
    enum class Ton { erfolg, warnung, neutral };
    struct Anpassung {
        QString prozent;
        QString grund;
        bool operator==(const Anpassung&) const = default;
    };

    BewertungErgebnisModell(BewertungsAntwort antwort, BewertungsEingabe eingabe, std::optional<JSONWert> kontext,
                            BewertungTexte x = {}, QObject* eltern = nullptr);

    const BewertungsAntwort& antwort() const { return m_antwort; }
    const BewertungsErgebnis& ergebnis() const { return m_antwort.ergebnis; }
    const BewertungsEingabe& eingabe() const { return m_eingabe; }
    const BewertungTexte& x() const { return m_x; }
    BewertungFormat format() const { return BewertungFormat{ergebnis().currency}; }

    bool detailsOffen() const { return m_detailsOffen; }
    void setzeDetailsOffen(bool offen);
    const std::optional<QString>& pdfDatei() const { return m_pdfDatei; }
    bool pdfArbeitet() const { return m_pdfArbeitet; }
    const std::optional<QString>& pdfFehler() const { return m_pdfFehler; }

    // The valuation PDF: rendered by the data source, written as a private file (the server's
    // name reduced to one plain component) that goes when the preview closes. Without a data
    // source the page offers no PDF.
    void setzePdfQuelle(BewertungDaten* daten) { m_daten = daten; }
    bool pdfMoeglich() const { return m_daten != nullptr; }
    // The save bar of a valuation made for a listing (taken over as a child); none without one.
    void setzeSpeicherleiste(BewertungSpeicherleisteModell* leiste);
    BewertungSpeicherleisteModell* speicherleiste() const { return m_leiste; }
    void pdfErstellen();
    void pdfSchliessen();
    static JSONWert::Objekt pdfNutzlast(const BewertungsErgebnis& ergebnis, const BewertungsEingabe& eingabe,
                                        const std::optional<JSONWert>& kontext, const BewertungTexte& x);
    // Rooms, living area and place, each left out when empty, joined by " · ".
    static QString objektZeile(const BewertungsErgebnis& ergebnis, const BewertungsEingabe& eingabe,
                               const std::optional<JSONWert>& kontext, const BewertungTexte& x);

    // The context's "listedPriceAmount" above 0 (a number, or a text with a decimal comma).
    static std::optional<double> gelisteterPreis(const std::optional<JSONWert>& kontext);
    // The listed price for the rent block ("listedPriceKind" exactly "rent") or the sale block.
    static std::optional<double> gelistetFuer(const std::optional<JSONWert>& kontext, bool miete);

    BewertungPreisDaten verkauf() const;
    BewertungPreisDaten miete() const;
    bool mieteZeigen() const;
    bool fallbackZeigen() const { return ergebnis().fallbackMode != QStringLiteral("none"); }
    QString fallbackText() const;
    QString vertrauenText() const;
    Ton vertrauenTon() const;
    // The market trend's label; none for "stable" or without a trend.
    std::optional<QString> trendText() const;

    QList<Anpassung> anpassungen() const;
    // The reasoning bullets, else sentences for the first three factors.
    QStringList begruendungen() const;
    QString vertrauenGrund() const;
    // The missing inputs; empty: no line.
    QStringList fehlendeAngaben() const;
    // One chip per label (see faktorName), in the server's order.
    QStringList faktorChips() const;
    // The German name of a factor key: its label, the input field's label, else "Weiterer Faktor".
    QString faktorName(const QString& faktor) const;

signals:
    void detailsGeaendert();
    void pdfGeaendert();

private:
    BewertungsAntwort m_antwort;
    BewertungsEingabe m_eingabe;
    std::optional<JSONWert> m_kontext;
    BewertungTexte m_x;
    bool m_detailsOffen = false;
    std::optional<QString> m_pdfDatei;
    bool m_pdfArbeitet = false;
    std::optional<QString> m_pdfFehler;
    BewertungDaten* m_daten = nullptr;
    BewertungSpeicherleisteModell* m_leiste = nullptr;
    std::optional<PrivateDatei> m_pdf;
    AufgabenBereich m_aufgaben{this};
};
