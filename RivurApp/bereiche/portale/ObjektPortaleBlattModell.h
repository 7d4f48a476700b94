#pragma once

#include "bereiche/portale/PortalLage.h"
#include "daten/ObjektPortalAblauf.h"
#include "design/Zustandsknopf.h"
#include "modell/Dialoge.h"

#include <QObject>

#include <memory>
#include <optional>

class AufgabenBereich;
class Katalog;
class ObjektPortalDaten;

// The portal sheet of one listing over the card's shared `PortalLage`: the ticks, the run of
// the plan and the send-again run with their button states and result lines, the two questions
// before a run, and the ImmoScout24 placement. Runs and bookings run in the given scope (the
// application's) and hold the `PortalLage` through its shared pointer: after the sheet closed
// they still end, empty the ticks and reload it, and touch the sheet's model only while it lives.
class ObjektPortaleBlattModell : public QObject {
    Q_OBJECT
public:
    struct Quellen {
        ObjektPortalDaten& daten;
        const Katalog& katalog;
        AufgabenBereich& aktionen;
    };
    struct Wahl {
        QString text;
        QString wert;
        friend bool operator==(const Wahl&, const Wahl&) = default;
    };

    static inline const QString laeuftText = QStringLiteral("Wird übertragen");
    static inline const QString sendetText = QStringLiteral("Wird gesendet");
    static inline const QString fertigText = QStringLiteral("Übertragen");
    static inline const QString fehlerText = QStringLiteral("Nicht alles geklappt");

    ObjektPortaleBlattModell(Objekt objekt, std::shared_ptr<PortalLage> lage, Quellen quellen,
                             QObject* eltern = nullptr);

    const Objekt& objekt() const { return m_objekt; }
    PortalLage& lage() const { return *m_lage; }
    const Knopfzustand& knopf() const { return m_knopf; }
    const Knopfzustand& erneutKnopf() const { return m_erneutKnopf; }
    const QList<PortalMeldung>& meldungen() const { return m_meldungen; }
    int erfolg() const { return m_erfolg; }
    // Either run works: buttons, checkboxes and the placement are disabled.
    bool arbeitet() const { return m_knopf.laeuft() || m_erneutKnopf.laeuft(); }

    // The catalog's portal name, else the id.
    QString portalName(const QString& id) const;
    QString titel() const;
    void anhaken(const QString& portal, bool an);

    // The question before the plan's run (when it withdraws the listing somewhere), else none.
    std::optional<Dialoge::Frage> zurueckFrage(const ObjektPortalStand& stand) const;
    // The question before sending again (when a portal must create the ad anew), else none.
    std::optional<Dialoge::Frage> neuAnlegenFrage(const ObjektPortalStand& stand) const;
    void ausfuehren(const ObjektPortalStand& stand);
    void erneutAusfuehren(const ObjektPortalStand& stand);
    // The portals' rows for the ids, in order; ids without a row or syndication are left out.
    static QList<PortalSyndikation> syndikationen(const QStringList& ids, const ObjektPortalStand& stand);
    // The sheet goes: ticks not carried out are dropped.
    void schliessen();

    // The placement block exists (the ImmoScout24 row, the catalog's placement section).
    bool platzierungZeigen(const ObjektPortalStand::Zeile& zeile) const;
    bool platzierungAktiv(const ObjektPortalStand::Zeile& zeile) const;
    // The picker's choices: "auswaehlen" while nothing is chosen, "keine", the catalog's kinds.
    QList<Wahl> platzierungWahl() const;
    QString platzierungText(const QString& schluessel) const;
    // Books or removes ("keine") the placement; the picker shows the old choice until it ends.
    void platzierungWaehlen(const QString& wert, const ObjektPortalStand::Zeile& zeile);

signals:
    void geaendert();

private:
    void lauf(const ObjektPortalStand& stand, bool erneut);

    Objekt m_objekt;
    std::shared_ptr<PortalLage> m_lage;
    Quellen m_quellen;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    Knopfzustand m_erneutKnopf = Knopfzustand::bereit();
    QList<PortalMeldung> m_meldungen;
    int m_erfolg = 0;
};
