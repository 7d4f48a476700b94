/*
 * Declares the online source of valuations, which keeps no results itself and works through a
 * borrowed Backend.
 */
#pragma once

#include "daten/BewertungDaten.h"

class Backend;

// The quick valuation live: "ai-property-valuation", the table "listing_valuations" and
// "valuation-render-pdf".
class BackendBewertung final : public BewertungDaten {
public:
    explicit BackendBewertung(Backend& backend) : m_backend(backend) {}

    // kontext and objektID are optional: a valuation does not need a stored listing. The result is
    // only returned; storing it takes a separate call of speichern.
    QCoro::Task<BewertungsAntwort> bewerten(BewertungsEingabe eingabe, std::optional<JSONWert> kontext,
                                            std::optional<QUuid> objektID, bool neuRechnen, Abbruch abbruch) override;
    QCoro::Task<QList<GespeicherteBewertung>> verlauf(QUuid objektID, Abbruch abbruch) override;
    QCoro::Task<void> speichern(QUuid objektID, JSONWert ergebnis, BewertungsEingabe eingabe, JSONWert schnappschuss,
                                Abbruch abbruch) override;
    // The payload is sent as it is given. The call either returns a decoded PDF or throws; there
    // is no empty result.
    QCoro::Task<BewertungsPdf> pdf(JSONWert::Objekt nutzlast, Abbruch abbruch) override;

    // The row written to "listing_valuations".
    static JSONWert::Objekt zeile(QUuid objektID, QUuid buero, std::optional<QUuid> nutzer, const JSONWert& ergebnis,
                                  const BewertungsEingabe& eingabe, const JSONWert& schnappschuss);

private:
    // Not owned; tasks started here use it until they end.
    Backend& m_backend;
};
