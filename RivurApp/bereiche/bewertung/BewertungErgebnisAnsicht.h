#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class BewertungErgebnisModell;
class QVBoxLayout;
class Uhr;

// The result page of a valuation: a scroll area whose column (at most 720 wide) holds the
// header with the confidence and trend labels, the fallback notice, the sale card, the rent
// card, the explanation sections, the details card and the buttons for a new valuation and for
// adjusting the input. Texts from the server are shown as plain text.
class BewertungErgebnisAnsicht : public QWidget {
    Q_OBJECT
public:
    BewertungErgebnisAnsicht(BewertungErgebnisModell& modell, std::function<void()> neu, std::function<void()> anpassen,
                             Uhr& uhr, QWidget* eltern = nullptr);

private:
    QWidget* kopf();
    QWidget* warumKarte();
    QWidget* vertrauenKarte();
    QWidget* detailsKarte();
    void detailsZeigen();
    void pdfZeigen();

    BewertungErgebnisModell& m_modell;
    Uhr& m_uhr;
    QWidget* m_spalte;
    class KlappKopf* m_detailsKopf = nullptr;
    QWidget* m_details = nullptr;
    class RivurKnopf* m_pdfKnopf = nullptr;
    class Beschriftung* m_pdfFehler = nullptr;
    QPointer<QWidget> m_vorschau;  // the PDF sheet, which deletes itself when it closes
};
