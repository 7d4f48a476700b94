#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class Ruetteleffekt;
class TerminDetailModell;
class TerminFormularModell;
class Uhr;
class VerlaufKarteModell;
struct Termin;

// The appointment sheet: title, time range and state, the facts card, notes, the state pills
// and deletion (or the sentence that another agent created it), the error line and the change
// history. While editing, the form stands in the detail's place.
class TerminDetail : public QDialog {
    Q_OBJECT
public:
    // Makes the form's model with `new`; the sheet owns it as long as the form stands.
    using FormularBauen = std::function<TerminFormularModell*(const Termin&)>;

    // Both view models are its maker's and outlive it.
    TerminDetail(TerminDetailModell& modell, VerlaufKarteModell& verlauf, FormularBauen formularBauen, Uhr& uhr,
                 QWidget* eltern = nullptr);

    TerminDetailModell& modell() { return *m_modell; }
    // Escape closes the sheet the way "Fertig" does.
    void reject() override;

private:
    void zeigen();
    void einblenden(QWidget& seite);
    QWidget* seiteBauen(const Termin& termin);
    void loeschenFragen();

    TerminDetailModell* m_modell;
    VerlaufKarteModell* m_verlauf;
    FormularBauen m_formularBauen;
    QStackedWidget* m_stapel;
    QStackedWidget* m_inhalt;
    QPushButton* m_bearbeiten;
    QVBoxLayout* m_seiteLayout;
    QWidget* m_seite = nullptr;
    QWidget* m_formular = nullptr;
    QWidget* m_meldungZeile;
    QLabel* m_meldung;
    Ruetteleffekt* m_ruetteln;
    Uhr& m_uhr;  // the switch between detail and form fades on it
};
