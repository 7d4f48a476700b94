#pragma once

#include "design/Grund.h"

#include <QList>

#include <functional>

class QStackedWidget;
class Uhr;
struct Wasserzeichen;
class WasserzeichenModell;

// The account sheet's page "wasserzeichen": loading, "Nicht geladen" with the sentence, or the
// form of five sections (the office switch, the live preview, the logo part, the text part,
// the hint) over the glass save bar. While there are unsaved changes the page sets its dynamic
// property "zurueckGesperrt", so the account sheet hides its back action and offers
// "Verwerfen" (`verwerfen`). The settings load each time the page becomes current, not on
// every show event: a window restored from its icon would otherwise replace unsaved edits.
class WasserzeichenAnsicht : public RivurGrund {
    Q_OBJECT
public:
    WasserzeichenAnsicht(WasserzeichenModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    WasserzeichenModell& modell() { return m_modell; }

public slots:
    void verwerfen();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QWidget* formularBauen();
    QWidget* logoTeil(QWidget* eltern);
    QWidget* textTeil(QWidget* eltern);
    // The anchor grid with its "tiled" switch, over `anker` and `gekachelt` of the logo or text.
    QWidget* positionsWahl(const QString& name, bool fuerText, QWidget* eltern);
    QWidget* reglerZeile(const QString& name, const QString& titel, int von, int bis, int schritt,
                         std::function<double(const Wasserzeichen&)> lesen,
                         std::function<void(Wasserzeichen&, double)> schreiben, QWidget* eltern);
    QWidget* schalterZeile(const QString& name, const QString& titel, std::function<bool(const Wasserzeichen&)> lesen,
                           std::function<void(Wasserzeichen&, bool)> schreiben, QWidget* eltern);
    void zeigen();
    void alleLesen();

    WasserzeichenModell& m_modell;
    Uhr& m_uhr;
    QStackedWidget* m_seiten;
    QWidget* m_formular = nullptr;
    bool m_lesen = false;  // controls are being set from the model
    bool m_aktuell = false;
    QList<std::function<void()>> m_folgen;
};
