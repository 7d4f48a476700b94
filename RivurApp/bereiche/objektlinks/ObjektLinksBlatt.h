#pragma once

#include "bereiche/objektlinks/LinkKarte.h"

#include <QDialog>
#include <QHash>
#include <QUuid>

class BedarfsListe;
class Beschriftung;
class LinkKarteModell;
class ObjektLinksModell;
class QStackedWidget;
class Uhr;

// The sheet "Geteilte Links" of one listing: window-modal, at least 560 × 560. The explanation,
// then loading, the load error with "Erneut laden", the empty state or one card per link in
// the list's order. Cards follow the list model's rows by id, in a lazy list: only the cards in
// view are built (a listing with thousands of links opens at once), and each link's card model
// lives with the sheet, so a card made again keeps what was typed or running. "Neuer Link" opens
// the new link sheet, a card's QR button the QR code sheet.
class ObjektLinksBlatt : public QDialog {
    Q_OBJECT
public:
    ObjektLinksBlatt(ObjektLinksModell& modell, Uhr& uhr, LinkKarte::Oeffnen oeffnen, QWidget* eltern = nullptr);

    ObjektLinksModell& modell() { return m_modell; }
    // The card of a link, when it is built (in view or near it).
    LinkKarte* karte(const QUuid& id) const;
    BedarfsListe& liste() const { return *m_liste; }
    void neuerLink();
    void qrZeigen(const QUuid& id);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigen();
    void kartenAbgleichen();
    LinkKarte* karteBauen(int zeile, QWidget* eltern);

    ObjektLinksModell& m_modell;
    Uhr& m_uhr;
    LinkKarte::Oeffnen m_oeffnen;
    bool m_geladen = false;
    QStackedWidget* m_inhalt;
    Beschriftung* m_fehler;
    BedarfsListe* m_liste;
    // The card models by link, for the cards built now and later.
    QHash<QUuid, LinkKarteModell*> m_kartenModelle;
};
