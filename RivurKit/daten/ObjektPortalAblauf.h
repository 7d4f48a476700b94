#pragma once

#include "daten/ObjektPortalDaten.h"
#include "katalog/Katalog.h"
#include "kern/RivurFehler.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <exception>
#include <functional>

// One result line of a portal run.
struct PortalMeldung {
    enum class Art { gut, warnung, fehler };

    QUuid id;
    Art art = Art::gut;
    QString text;

    // Each line gets a fresh id.
    PortalMeldung(Art art, QString text);
    static std::optional<Art> artAus(const QString& roh);
    static QString roh(Art art);
    friend bool operator==(const PortalMeldung&, const PortalMeldung&) = default;
};

// The portal work of one listing, portal by portal through ObjektPortalDaten: withdrawals,
// updates and new publications, or sending again. Never throws but on cancellation: every
// outcome becomes a line, a failing portal never stops the others. The calls run one after
// another on the caller's event loop.
class ObjektPortalAblauf {
public:
    using FehlerSatz = std::function<QString(std::exception_ptr)>;

    // Messages come from the catalog's `objektPortale` section.
    ObjektPortalAblauf(ObjektPortalDaten& daten, const Katalog& katalog, QUuid objektId, bool istVerifiziert,
                       FehlerSatz fehlerSatz = {});

    // The server's message of a server error, one fixed sentence for any other.
    static QString standardSatz(std::exception_ptr fehler);
    // The catalog's message under the key when present and not empty, else the fallback.
    QString meldungText(const QString& schluessel, const QString& ersatz) const;

    // Withdrawals, then updates, then new portals, each in its order. An unverified listing
    // asked for new portals gets one "nochNichtOnline" line and no call at all.
    QCoro::Task<QList<PortalMeldung>> uebertragen(QStringList neu, QList<PortalSyndikation> aktualisieren,
                                                  QList<PortalSyndikation> zurueckziehen, Abbruch abbruch);
    // Publishes anew on the rows' portals ("immowelt" starts afresh).
    QCoro::Task<QList<PortalMeldung>> erneutSenden(QList<PortalSyndikation> zeilen, Abbruch abbruch);

    QCoro::Task<QList<PortalMeldung>> zurueckziehen(PortalSyndikation zeile, Abbruch abbruch);
    QCoro::Task<QList<PortalMeldung>> aktualisieren(PortalSyndikation zeile, Abbruch abbruch);
    QCoro::Task<QList<PortalMeldung>> veroeffentlichen(QString portal, QString variante, std::optional<QString> aktion,
                                                       Abbruch abbruch);
    QCoro::Task<QList<PortalMeldung>> dateiUebertragen(QString portal, QString variante, std::optional<QString> aktion,
                                                       Abbruch abbruch);

private:
    QString satz(std::exception_ptr fehler) const;
    QString satz(const RivurFehler& fehler) const { return satz(std::make_exception_ptr(fehler)); }
    PortalMeldung nochNichtOnline() const;

    ObjektPortalDaten& m_daten;
    const Katalog& m_katalog;
    QUuid m_objektId;
    bool m_verifiziert;
    FehlerSatz m_fehlerSatz;
};
