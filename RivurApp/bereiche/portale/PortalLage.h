#pragma once

#include "kern/Aufgaben.h"
#include "model/Objekt.h"
#include "portale/ObjektPortalStand.h"
#include "portale/PortalAntworten.h"
#include "portale/Portale.h"

#include <QColor>
#include <QHash>
#include <QObject>

#include <optional>

class Katalog;
class ObjektPortalDaten;
class PortalDaten;
class Uhr;

// The portal state of one listing behind its portal card and sheet: the office's portal
// configurations, the listing's portal rows and the contact check, turned with the listing
// and the agent's ticks into `ObjektPortalStand`, which is rebuilt whenever one of them
// changes. Loads run in its own scope; only the newest load writes, and a cancelled load
// changes nothing. Card and sheet share it through a shared pointer.
class PortalLage : public QObject {
    Q_OBJECT
public:
    struct Teile {
        ObjektPortalDaten& objektPortale;
        PortalDaten& portale;
        const Katalog& katalog;
        Uhr& uhr;
    };
    struct Meldung {
        QString text;
        QColor farbe;
    };
    // The secondary line of a row: its text and the name of its colour token.
    struct Nebenzeile {
        QString text;
        enum class Farbe { fehler, warnung, leise } farbe;
        friend bool operator==(const Nebenzeile&, const Nebenzeile&) = default;
    };
    struct Etikett {
        QString text;
        enum class Farbe { erfolg, warnung, fehler, leise, blass } farbe;
        friend bool operator==(const Etikett&, const Etikett&) = default;
    };

    explicit PortalLage(Teile teile, QObject* eltern = nullptr);

    const QList<PortalKonfiguration>& konfig() const { return m_konfig; }
    const QList<PortalSyndikation>& synds() const { return m_synds; }
    const QHash<QString, PortalKontaktPruefung>& kontakt() const { return m_kontakt; }
    const std::optional<QString>& fehler() const { return m_fehler; }
    const QHash<QString, bool>& auswahl() const { return m_auswahl; }
    const QString& platzierung() const { return m_platzierung; }
    bool platzierungLaeuft() const { return m_platzierungLaeuft; }
    const std::optional<Meldung>& platzierungMeldung() const { return m_platzierungMeldung; }
    bool geladen() const { return m_geladen; }
    bool laedt() const { return m_laedt; }
    const std::optional<Objekt>& objekt() const { return m_objekt; }
    // None while no listing is set or nothing has loaded yet.
    const std::optional<ObjektPortalStand>& stand() const { return m_stand; }

    // Loads for the listing; an older load still running writes nothing any more.
    void laden(const Objekt& objekt);
    // Ends the running loads; they change nothing.
    void abbrechen();
    void setzeAuswahl(QHash<QString, bool> auswahl);
    void setzePlatzierung(const QString& platzierung);
    void setzePlatzierungLaeuft(bool laeuft);
    // Notifies on every assignment.
    void setzePlatzierungMeldung(std::optional<Meldung> meldung);

    // The rules of one row as the card and the sheet show it.
    static std::optional<Nebenzeile> nebenzeile(const ObjektPortalStand::Zeile& zeile, const QDateTime& jetzt);
    static Etikett etikett(const ObjektPortalStand::Zeile& zeile);
    // The state's input from the loaded parts (exposed for tests).
    static ObjektPortalStand::Eingabe eingabe(const Katalog& katalog, const Objekt& objekt,
                                              const QList<PortalKonfiguration>& konfig,
                                              const QList<PortalSyndikation>& synds,
                                              const QHash<QString, PortalKontaktPruefung>& kontakt,
                                              const QHash<QString, bool>& auswahl);

signals:
    void geaendert();

private:
    void neuBauen();

    ObjektPortalDaten& m_objektPortale;
    PortalDaten& m_portale;
    const Katalog& m_katalog;
    Uhr& m_uhr;

    QList<PortalKonfiguration> m_konfig;
    QList<PortalSyndikation> m_synds;
    QHash<QString, PortalKontaktPruefung> m_kontakt;
    std::optional<QString> m_fehler;
    QHash<QString, bool> m_auswahl;
    QString m_platzierung;
    bool m_platzierungLaeuft = false;
    std::optional<Meldung> m_platzierungMeldung;
    bool m_geladen = false;
    bool m_laedt = false;
    std::optional<Objekt> m_objekt;
    std::optional<ObjektPortalStand> m_stand;
    quint64 m_generation = 0;
    AufgabenBereich m_aufgaben{this};
};
