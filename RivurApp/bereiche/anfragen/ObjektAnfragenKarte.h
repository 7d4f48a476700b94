#pragma once

#include "bereiche/anfragen/ObjektTermineKarte.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class ObjektAnfragenKarteModell;
class QDialog;
class QVBoxLayout;
class Uhr;

// The card "Anfragen" of a listing: the title with the count, the error card, "Noch keine
// Anfragen zu diesem Objekt." or up to six rows (all of them on request), each opening the
// inquiry's detail in a sheet (at least 520 × 600) with "Fertig".
class ObjektAnfragenKarte : public QWidget {
    Q_OBJECT
public:
    ObjektAnfragenKarte(ObjektAnfragenKarteModell& modell, ObjektKartenBlaetter blaetter, Uhr& uhr,
                        QWidget* eltern = nullptr);

    ObjektAnfragenKarteModell& modell() { return *m_modell; }
    QDialog* blatt() const { return m_blatt; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigen();
    void blattFolgen();

    ObjektAnfragenKarteModell* m_modell;
    ObjektKartenBlaetter m_blaetter;
    Uhr* m_uhr;
    QVBoxLayout* m_spalte;
    class Beschriftung* m_anzahl;
    QWidget* m_inhalt = nullptr;
    QPointer<QDialog> m_blatt;
};
