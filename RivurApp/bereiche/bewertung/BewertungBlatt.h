#pragma once

#include "kern/json/JSONWert.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class BewertungBlattModell;
class BewertungFormularModell;
class BewertungSpeicherleisteModell;
class QLabel;
class QStackedWidget;
class Uhr;

// The quick valuation sheet: a window-modal dialog (at least 640 × 760) whose page follows the
// sheet's phase: the form, the progress view, or the result (only the background until the
// result page exists). "Schließen" and Escape cancel the run and close. It starts the sheet's
// start-up work when it first shows.
class BewertungBlatt : public QDialog {
    Q_OBJECT
public:
    // Takes ownership of both view models.
    BewertungBlatt(BewertungBlattModell& modell, BewertungFormularModell& formular, Uhr& uhr,
                   QWidget* eltern = nullptr);

    BewertungBlattModell& modell() const { return *m_modell; }
    BewertungFormularModell& formular() const { return *m_formular; }

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void phaseZeigen();

    BewertungBlattModell* m_modell;
    BewertungFormularModell* m_formular;
    Uhr& m_uhr;
    QLabel* m_titel;
    QStackedWidget* m_seiten;
    QWidget* m_formularSeite = nullptr;
    QWidget* m_denkenSeite = nullptr;
    QWidget* m_ergebnisSeite;
    QWidget* m_ergebnisAnsicht = nullptr;
    std::optional<JSONWert> m_gezeigteAntwort;
    // The save bar of the result page on show.
    QPointer<BewertungSpeicherleisteModell> m_leiste;
    bool m_vorbereitet = false;
};
