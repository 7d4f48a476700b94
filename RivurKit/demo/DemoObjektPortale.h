#pragma once

#include "daten/ObjektPortalDaten.h"
#include "demo/DemoBestand.h"

// A listing's portal publications in demo mode: the rows in the demo store's list (three
// samples to start with), simulated portal answers, and the release of a draft on the listings
// store. Nothing is sent anywhere.
class DemoObjektPortale final : public ObjektPortalDaten {
public:
    explicit DemoObjektPortale(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<QList<PortalSyndikation>> syndikationenLaden(QUuid objektId, Abbruch abbruch) override;
    QCoro::Task<void> einreihen(QUuid objektId, QString portal, QString variante, Abbruch abbruch) override;
    QCoro::Task<void> syndikationLoeschen(QString id, Abbruch abbruch) override;
    QCoro::Task<Is24Antwort> is24Senden(QString aktion, QUuid objektId, std::optional<QString> externeId,
                                        Abbruch abbruch) override;
    QCoro::Task<DateiAntwort> dateiSenden(QUuid objektId, QString portal, QString variante,
                                          std::optional<QString> aktion, Abbruch abbruch) override;
    QCoro::Task<QHash<QString, PortalKontaktPruefung>> kontaktPruefen(QUuid objektId, Abbruch abbruch) override;
    QCoro::Task<Objekt> freigeben(QUuid objektId, Abbruch abbruch) override;
    QCoro::Task<void> platzieren(QUuid objektId, QString externeId, std::optional<QString> platzierung,
                                 Abbruch abbruch) override;
    static inline const QString kontingentMeldung = QStringLiteral(
        "Dein ImmoScout24-Kontingent ist ausgeschöpft. Gib im ScoutManager eine Anzeige frei oder erweitere dein "
        "Paket.");
    static inline const QString topAbgelehnt =
        QStringLiteral("ImmoScout24 hat die Top-Platzierung abgelehnt: Dein Vertrag enthält kein Kontingent dafür.");

private:
    DemoBestand& m_bestand;
};
