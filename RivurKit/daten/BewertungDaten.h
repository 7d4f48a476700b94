#pragma once

#include "kern/Abbruch.h"
#include "kern/json/JSONWert.h"
#include "model/BewertungAmObjekt.h"
#include "model/BewertungsEingabe.h"
#include "model/BewertungsErgebnis.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <optional>

// A rendered valuation PDF: its bytes and the file name the server proposes.
struct BewertungsPdf {
    QByteArray daten;
    QString dateiName;
};

// The quick valuation: a valuation of an input, the saved valuations of a listing, saving one
// and rendering a PDF. Every operation fails with RivurFehler; none keeps state.
class BewertungDaten {
public:
    virtual ~BewertungDaten() = default;

    virtual QCoro::Task<BewertungsAntwort> bewerten(BewertungsEingabe eingabe, std::optional<JSONWert> kontext,
                                                    std::optional<QUuid> objektID, bool neuRechnen,
                                                    Abbruch abbruch) = 0;
    // Newest first.
    virtual QCoro::Task<QList<GespeicherteBewertung>> verlauf(QUuid objektID, Abbruch abbruch) = 0;
    // `ergebnis` and `schnappschuss` are the answer's `roh` and `schnappschuss`.
    virtual QCoro::Task<void> speichern(QUuid objektID, JSONWert ergebnis, BewertungsEingabe eingabe,
                                        JSONWert schnappschuss, Abbruch abbruch) = 0;
    // The payload is sent unchanged.
    virtual QCoro::Task<BewertungsPdf> pdf(JSONWert::Objekt nutzlast, Abbruch abbruch) = 0;

    // The refusal of an answer without a usable result.
    static inline const QString ohneErgebnis =
        QStringLiteral("Die Bewertung kam ohne Ergebnis zurück. Bitte in ein paar Minuten erneut versuchen.");
    static inline const QString pdfStandardName = QStringLiteral("schnellbewertung.pdf");
};
