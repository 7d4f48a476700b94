#pragma once

#include "bereiche/objektlinks/LinkKarte.h"

#include <QDialog>
#include <QHash>
#include <QUuid>

class Beschriftung;
class ObjektLinksModell;
class QStackedWidget;
class QVBoxLayout;
class Uhr;

// The sheet "Geteilte Links" of one listing: window-modal, at least 560 × 560. The explanation,
// then loading, the load error with "Erneut laden", the empty state or one card per link in
// the list's order. Cards follow the list model's rows by id. "Neuer Link" opens the new link
// sheet, a card's QR button the QR code sheet.
class ObjektLinksBlatt : public QDialog {
    Q_OBJECT
public:
    ObjektLinksBlatt(ObjektLinksModell& modell, Uhr& uhr, LinkKarte::Oeffnen oeffnen, QWidget* eltern = nullptr);

    ObjektLinksModell& modell() { return m_modell; }
    // The card of a link, if shown.
    LinkKarte* karte(const QUuid& id) const { return m_karten.value(id); }
    void neuerLink();
    void qrZeigen(const QUuid& id);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigen();
    void kartenAbgleichen();

    ObjektLinksModell& m_modell;
    Uhr& m_uhr;
    LinkKarte::Oeffnen m_oeffnen;
    bool m_geladen = false;
    QStackedWidget* m_inhalt;
    Beschriftung* m_fehler;
    QWidget* m_liste;
    QVBoxLayout* m_listenLayout;
    QHash<QUuid, LinkKarte*> m_karten;
};
