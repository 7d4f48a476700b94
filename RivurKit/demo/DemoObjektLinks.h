#pragma once

#include "daten/ObjektLinkDaten.h"
#include "demo/Gesperrt.h"

#include <QHash>

class DemoBestand;

// Share links in demo mode: process-wide stores of links per listing and passwords per link.
// A listing's links are seeded with two sample links the first time they are asked for.
class DemoObjektLinks final : public ObjektLinkDaten {
public:
    explicit DemoObjektLinks(DemoBestand& bestand) : m_bestand(bestand) {}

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

    static inline const QString demoPin = QStringLiteral("482913");
    static inline const QString webBasis = QStringLiteral("https://demo.rivur.example");
    static QList<ObjektLink> beispielLinks(const QDateTime& jetzt);

    // Lock order: links before passwords.
    static Gesperrt<QHash<QUuid, QList<ObjektLink>>>& linkSpeicher();
    static Gesperrt<QHash<QUuid, QString>>& pinSpeicher();

private:
    // Seeds the listing's entry when it has none; answers its list.
    QList<ObjektLink> eintrag(QUuid objekt);

    DemoBestand& m_bestand;
};
