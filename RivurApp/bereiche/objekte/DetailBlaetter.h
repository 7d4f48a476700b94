#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>

class ObjektDetailModell;
class QWidget;
struct ObjektDetailTeile;

// The sheets the listing page opens over itself for its listing: exposé, share links, chat,
// photo ordering, the quick valuation (open while the page's model says so), the full-size
// viewer, archiving or deleting; and the messages of a failed state change or reactivation.
// Each opens once at a time and only where its builder is there.
class DetailBlaetter {
public:
    DetailBlaetter(const ObjektDetailTeile& teile, ObjektDetailModell& modell, QWidget* seite);

    void expose();
    void links();
    void chat(bool mitAufnahme);
    void fotosOrdnen();
    void bewertungFolgen();
    // The viewer at a photo; `gewechselt` gets the id of each photo it shows.
    void gross(int position, std::function<void(const QString&)> gewechselt);
    // `entfernt` once a deleted listing has left the listings path.
    void entfernen(bool loeschen, std::function<void()> entfernt);
    // A failed state change (with "Neu laden" where a load mends it) or reactivation, told once
    // after the page has shown the state.
    void standFehler();
    void archivFehler();

    QDialog* grossansicht() const { return m_grossansicht.data(); }
    QDialog* fotosOrdnenBlatt() const { return m_fotosOrdnen.data(); }

private:
    const ObjektDetailTeile& m_teile;
    ObjektDetailModell& m_modell;
    QWidget* m_seite;
    QPointer<QDialog> m_grossansicht;
    QPointer<QDialog> m_bewertung;
    QPointer<QDialog> m_chat;
    QPointer<QDialog> m_fotosOrdnen;
    bool m_standFehlerOffen = false;
    bool m_archivFehlerOffen = false;
};
