#pragma once

#include "katalog/KatalogPortale.h"
#include "kern/Aufgaben.h"
#include "portale/Portale.h"

#include <QList>
#include <QObject>

#include <optional>

class Einstellungen;
class PortalDaten;
struct Katalog;

// The portal accounts screen's view model: the catalog's portals with their connection state,
// the switches, the sheet that is open and the confirmation before switching a portal off while
// listings still run on it. Only the newest load writes its answers; a load cancelled with the
// screen writes nothing.
class PortaleModell : public QObject {
    Q_OBJECT
public:
    using Portal = KatalogPortale::Portal;

    // A switch-off waiting for confirmation.
    struct Abschalten {
        Portal portal;
        int laufend = 0;
    };
    // What a portal's row shows.
    struct Zeile {
        bool verbunden = false;
        bool an = false;             // the switch: a configuration that is active
        std::optional<bool> testOk;  // the stored connection test (file portals only)
        bool anbieterFehlt = false;
    };

    // `probe`: the portal whose sheet opens by itself after the first successful load.
    PortaleModell(PortalDaten& daten, const Katalog& katalog, std::optional<QString> probe, QObject* eltern = nullptr);

    // The setting naming the portal whose sheet opens first; read only.
    static std::optional<QString> probeAus(const Einstellungen& einstellungen);

    // A text of the catalog's portal texts, else `ersatz`.
    QString text(const QString& schluessel, const QString& ersatz = {}) const;
    QString titel() const;
    QList<Portal> portale() const;
    std::optional<PortalKonfiguration> konfiguration(const QString& portal) const;
    Zeile zeile(const Portal& portal) const;

    const QList<PortalKonfiguration>& konfig() const { return m_konfig; }
    const std::optional<Is24Status>& is24() const { return m_is24; }
    bool darfAendern() const { return m_darfAendern; }
    bool geladen() const { return m_geladen; }
    const std::optional<QString>& ladeFehler() const { return m_ladeFehler; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    const std::optional<Portal>& offen() const { return m_offen; }
    const std::optional<Abschalten>& abschalten() const { return m_abschalten; }
    const std::optional<QString>& schaltet() const { return m_schaltet; }

    void laden();
    // A moved switch; the switch keeps showing the stored state until a reload.
    void umschalten(const Portal& portal, bool an);
    // The answer to the switch-off question: true switches off.
    void abschaltenBeantworten(bool ausschalten);
    void oeffnen(const Portal& portal);
    // A sheet closed in whatever way, or reported a change: reload.
    void blattGeschlossen();

signals:
    void geaendert();
    // `offen` became a portal: its sheet is to be shown.
    void blattOeffnen(const Portal& portal);
    // `abschalten` became present: ask.
    void abschaltenFragen(const Abschalten& frage);

private:
    QCoro::Task<void> ladenAblauf(Abbruch ab);
    QCoro::Task<void> schaltenAblauf(Portal portal, bool an, Abbruch ab);
    void schalten(const Portal& portal, bool an);

    PortalDaten& m_daten;
    const Katalog& m_katalog;
    QList<PortalKonfiguration> m_konfig;
    std::optional<Is24Status> m_is24;
    bool m_darfAendern = true;
    bool m_geladen = false;
    std::optional<QString> m_ladeFehler;
    std::optional<QString> m_meldung;
    std::optional<Portal> m_offen;
    std::optional<Abschalten> m_abschalten;
    std::optional<QString> m_schaltet;
    std::optional<QString> m_probeOffen;
    quint64 m_generation = 0;
    AufgabenBereich m_aufgaben{this};
};
