/*
 * Declares the server-backed implementation of ObjektLinkDaten, whose public operations all pass
 * through one private call helper and share nothing but the backend reference.
 */
#pragma once

#include "daten/ObjektLinkDaten.h"

class Backend;

// Share links live: "objekt-links" and "eigentuemer-bericht", one call per operation.
class BackendObjektLinks final : public ObjektLinkDaten {
public:
    explicit BackendObjektLinks(Backend& backend) : m_backend(backend) {}

    QCoro::Task<QList<ObjektLink>> linksLaden(QUuid objekt, Abbruch abbruch) override;
    QCoro::Task<ObjektLink> linkErstellen(QUuid objekt, ObjektLink::Art art, QString bezeichnung,
                                          std::optional<QString> pin, std::optional<QDateTime> ablauf,
                                          Abbruch abbruch) override;
    QCoro::Task<ObjektLink> linkAendern(QUuid link, LinkAenderung aenderung, Abbruch abbruch) override;
    QCoro::Task<QString> pinZeigen(QUuid link, Abbruch abbruch) override;
    QCoro::Task<void> linkLoeschen(QUuid link, Abbruch abbruch) override;
    QCoro::Task<EinblickLink> einblickErstellen(QUuid objekt, QStringList abschnitte, std::optional<QString> empfaenger,
                                                Abbruch abbruch) override;
    QCoro::Task<void> einblickSperren(QUuid objekt, Abbruch abbruch) override;

private:
    // Posts the body to the named function and returns the parsed JSON, with failures already
    // mapped. Reading the fields is left to the caller, which has to map its own errors.
    QCoro::Task<JSONWert> rufen(QString funktion, JSONWert::Objekt koerper, Abbruch abbruch);

    // Not owned; the backend must outlive this object and its running tasks.
    Backend& m_backend;
};
