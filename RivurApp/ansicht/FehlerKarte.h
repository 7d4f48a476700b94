#pragma once

#include "design/Grund.h"

#include <functional>

class Beschriftung;
class Sinnbild;
class QPushButton;
class Uhr;

// A card saying that something could not be loaded: "Das hat nicht geklappt", the sentence as
// given (wrapped, never cut) and "Erneut versuchen", which runs `erneut` once per press. It
// keeps no state; the embedding screen replaces it when its state changes.
class FehlerKarte : public Karte {
    Q_OBJECT
public:
    FehlerKarte(QString meldung, std::function<void()> erneut, Uhr& uhr, QWidget* eltern = nullptr);
    void setzeMeldung(const QString& meldung);
    QString meldung() const;
    // The title's symbol: "wifi.exclamationmark" unless a failure that is no connection's asks
    // for another (an answer that came back empty).
    void setzeSymbol(const QString& symbol);
    QString symbol() const { return m_symbolName; }

private:
    Beschriftung* m_meldung;
    Sinnbild* m_symbol;
    QString m_symbolName = QStringLiteral("wifi.exclamationmark");
    std::function<void()> m_erneut;
};
