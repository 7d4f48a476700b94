#pragma once

#include "daten/BestandDaten.h"
#include "demo/DemoBestand.h"

// The OpenImmo takeover in demo mode: reads the XML only far enough to count listings and
// attachments and answers fixed results; stores nothing and changes no store.
class DemoOpenImmo final : public BestandDaten {
public:
    explicit DemoOpenImmo(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<BestandVorschau> vorschau(QString xml, Abbruch abbruch) override;
    QCoro::Task<void> hochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) override;
    QCoro::Task<BestandErgebnis> uebernehmen(QString xml, HochgeladeneDateien dateien, Abbruch abbruch) override;

    // The fixed wait of a takeover, on the store's clock, not the demo delay.
    static constexpr std::chrono::milliseconds uebernahmeDauer{1500};

    // The number of listing elements ("<immobilie" ending at a word boundary, any case).
    static qsizetype objektAnzahl(const QString& xml);
    // Every "<pfad>...</pfad>" in text order, a ".pdf" as "dokument", else "bild".
    static QList<BestandVorschau::Anhang> anhaenge(const QString& xml);
    // Row `i` (from 0) of a takeover of `n` listings, as the server writes it: the last of
    // several is refused for a missing address.
    static JSONSchreiber bestandZeile(qsizetype i, qsizetype n);

private:
    DemoBestand& m_bestand;
};
