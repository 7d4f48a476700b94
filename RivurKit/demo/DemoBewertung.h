#pragma once

#include "daten/BewertungDaten.h"
#include "demo/DemoBestand.h"
#include "demo/Gesperrt.h"
#include "model/Objekt.h"

#include <QHash>

// The quick valuation in demo mode: a deterministic answer computed from the input with fixed
// factors and texts, saved valuations in a process-wide store (newest first), a PDF drawn from
// the payload.
class DemoBewertung final : public BewertungDaten {
public:
    // Seeds the first demo listing's saved valuation (once per process).
    explicit DemoBewertung(DemoBestand& bestand) : m_bestand(bestand) {
        beispielBewertung(bestand.objekte.kopie(), bestand.jetzt());
    }

    QCoro::Task<BewertungsAntwort> bewerten(BewertungsEingabe eingabe, std::optional<JSONWert> kontext,
                                            std::optional<QUuid> objektID, bool neuRechnen, Abbruch abbruch) override;
    QCoro::Task<QList<GespeicherteBewertung>> verlauf(QUuid objektID, Abbruch abbruch) override;
    QCoro::Task<void> speichern(QUuid objektID, JSONWert ergebnis, BewertungsEingabe eingabe, JSONWert schnappschuss,
                                Abbruch abbruch) override;
    QCoro::Task<BewertungsPdf> pdf(JSONWert::Objekt nutzlast, Abbruch abbruch) override;

    // The demo result and its summary ("valuedAt" is `jetzt`); its neighbourhood, comparables and
    // sources name `ort`, the listing's place (Munich's quarters without one for a Munich code).
    struct Rechnung {
        JSONWert ergebnis;
        JSONWert schnappschuss;
    };
    static Rechnung rechnen(const BewertungsEingabe& eingabe, const QDateTime& jetzt,
                            const std::optional<QString>& ort = std::nullopt);
    // The demo's one-page PDF of a payload: title, summary, the prices of the valuation it names
    // (or of its input) and the disclaimer.
    static QByteArray demoPdf(const JSONWert::Objekt& nutzlast = {});
    // Results this demo computed, by valuation id (for the PDF).
    static Gesperrt<QHash<QString, JSONWert>>& ergebnisse();
    // The valuation input a listing offers (type and condition mapped to the valuation's terms).
    static BewertungsEingabe eingabeAmObjekt(const Objekt& objekt);
    // The valuation a demo listing carries when read: input, context and the pill of its
    // newest saved valuation. Takes only the store's lock.
    static BewertungAmObjekt amObjekt(const Objekt& objekt);
    // Seeds one saved valuation for the first listing, unless it has one already.
    static void beispielBewertung(const QList<Objekt>& objekte, const QDateTime& jetzt);

    // The process-wide store: listing id to its saved valuations, newest first.
    static Gesperrt<QHash<QUuid, QList<GespeicherteBewertung>>>& speicher();

private:
    DemoBestand& m_bestand;
};
