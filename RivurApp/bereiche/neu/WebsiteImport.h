#pragma once

#include <QWidget>

#include <functional>

class KreiselAnsicht;
class QLineEdit;
class QVBoxLayout;
class RivurKnopf;
class Ruetteleffekt;
class Uhr;
class WebsiteImportModell;

// The page "Ganze Website" of the new-listing sheet: the address, the pages found with their
// choice or outcome, and the start button ("Fertig" once a run began).
class WebsiteImport : public QWidget {
    Q_OBJECT
public:
    WebsiteImport(WebsiteImportModell& modell, Uhr& uhr, std::function<void()> fertig, QWidget* eltern = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void aufbauen();

    WebsiteImportModell& m_modell;
    Uhr& m_uhr;
    std::function<void()> m_fertig;
    QLineEdit* m_feld;
    KreiselAnsicht* m_kreisel;
    RivurKnopf* m_suchen;
    Ruetteleffekt* m_ruetteln;
    QWidget* m_fehler;
    QWidget* m_liste;
    QVBoxLayout* m_listeLayout;
};
