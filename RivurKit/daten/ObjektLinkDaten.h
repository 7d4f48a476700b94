#pragma once

#include "kern/Abbruch.h"
#include "objektlinks/ObjektLink.h"

#include <QCoro/QCoroTask>

// The share links of a listing and its owner report link. Every operation fails with
// RivurFehler; expiries are days, sent as the end of that day in the local calendar.
class ObjektLinkDaten {
public:
    virtual ~ObjektLinkDaten() = default;

    virtual QCoro::Task<QList<ObjektLink>> linksLaden(QUuid objekt, Abbruch abbruch) = 0;
    virtual QCoro::Task<ObjektLink> linkErstellen(QUuid objekt, ObjektLink::Art art, QString bezeichnung,
                                                  std::optional<QString> pin, std::optional<QDateTime> ablauf,
                                                  Abbruch abbruch) = 0;
    virtual QCoro::Task<ObjektLink> linkAendern(QUuid link, LinkAenderung aenderung, Abbruch abbruch) = 0;
    virtual QCoro::Task<QString> pinZeigen(QUuid link, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> linkLoeschen(QUuid link, Abbruch abbruch) = 0;
    // `abschnitte`: keys of the catalog's owner report sections; mailed when `empfaenger` is given.
    virtual QCoro::Task<EinblickLink> einblickErstellen(QUuid objekt, QStringList abschnitte,
                                                        std::optional<QString> empfaenger, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> einblickSperren(QUuid objekt, Abbruch abbruch) = 0;
};
