#pragma once

#include "bereiche/objekte/karten/ObjektKarte.h"

#include <QList>
#include <QPointer>

class ImportPruefKarteModell;
class ObjektChecklisteModell;
class VerlaufKarteModell;
struct ObjektDetailTeile;
class Uhr;

// The section cards of the listing page in their fixed order, built once with the first
// complete listing into the widget "abschnitte": floor plans, portals (the import review, the
// hints, the portal card), details, appointments, inquiries, checklist, documents, history and
// the owner report. Each section is an anchor "anker-<id>"; the anchor of a card without a
// builder stays hidden and takes no room. The cards follow the listing's later versions. It owns
// the cards' models: when it goes, the column with every card goes first, then the models.
class DetailAbschnitte {
public:
    // What the page hands its cards: the way back for an updated listing, the section editor,
    // the page's photo tiles and the page itself.
    struct Seite {
        std::function<void(const Objekt&)> gespeichert;
        std::function<void(const Katalog::ObjektAbschnitt&)> bearbeiten;
        BildKachelModell& kacheln;
        QWidget* seite;
    };

    DetailAbschnitte(const ObjektDetailTeile& teile, Seite seite, const Objekt& o, QWidget* eltern);
    ~DetailAbschnitte();
    DetailAbschnitte(const DetailAbschnitte&) = delete;
    DetailAbschnitte& operator=(const DetailAbschnitte&) = delete;

    QWidget* widget() const { return m_widget; }
    // Tells every card but the portals section a later version of the listing.
    void folgen(const Objekt& o);
    // The portals section anew: its hints rebuilt, the portal card told the listing.
    void portaleFolgen(const Objekt& o);

    ImportPruefKarteModell* importPruefung() const { return m_importPruefung; }
    ObjektChecklisteModell* checkliste() const { return m_checkliste; }
    VerlaufKarteModell* verlauf() const { return m_verlauf; }
    QWidget* grundrisse() const { return m_grundrisse; }

private:
    ObjektKartenLage lage(const Objekt& o, QWidget* eltern) const;
    QWidget* anker(const QString& id);
    // Builds a card into its new anchor and adds that to the column; returns how it follows.
    std::function<void(const Objekt&)> einfuegen(const QString& id, const ObjektKartenBauer& bauer, const Objekt& o,
                                                 QWidget** karte = nullptr);
    // Keeps a card's models and gives back how it follows.
    std::function<void(const Objekt&)> behalten(ObjektKarte& karte);

    // First, so that they go last.
    std::vector<ModellBesitz> m_modelle;
    Seite m_seite;
    Uhr& m_uhr;  // the hints' buttons are pressed on it
    QPointer<QWidget> m_widget;
    QWidget* m_portaleInhalt = nullptr;
    ImportPruefKarteModell* m_importPruefung = nullptr;
    ObjektChecklisteModell* m_checkliste = nullptr;
    VerlaufKarteModell* m_verlauf = nullptr;
    QWidget* m_grundrisse = nullptr;
    // How the cards follow, in the order they are told; the portal card is told last, after
    // the hints above it.
    QList<std::function<void(const Objekt&)>> m_folgen;
    std::function<void(const Objekt&)> m_portaleFolgen;
};
