#pragma once

#include "design/Grund.h"

#include <QList>

#include <functional>

class ExposeEinstellungenModell;
class ProfilBildModell;
class QScrollArea;
class QStackedWidget;
class Uhr;

// The account sheet's page "Exposé-Design": loading, "Nicht geladen" with the sentence, or the
// form of nine sections (colours with presets, logo, cover page, layout pickers, section
// switches, agent profile, commission, default description, disclaimer) over the glass status
// bar with "Speichern". While there are unsaved changes the page sets its dynamic property
// "zurueckGesperrt", so the account sheet hides its back action and offers "Verwerfen"
// (`verwerfen`). The load runs each time the page comes on screen.
class ExposeEinstellungenAnsicht : public RivurGrund {
    Q_OBJECT
public:
    ExposeEinstellungenAnsicht(ExposeEinstellungenModell& modell, ProfilBildModell& logo, ProfilBildModell& foto,
                               Uhr& uhr, QWidget* eltern = nullptr);

    ExposeEinstellungenModell& modell() { return m_modell; }
    const ProfilBildModell& foto() const { return m_foto; }
    QScrollArea* flaeche() const { return m_flaeche; }

public slots:
    void verwerfen();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QWidget* formularBauen();
    QWidget* farbenBauen(QWidget* eltern);
    QWidget* bildZeile(const QString& schluessel, const QString& titel, bool rund, ProfilBildModell& bild,
                       QWidget* eltern);
    QWidget* textFeld(const QString& schluessel, const QString& titel, const QString& prompt, QWidget* eltern);
    QWidget* mehrzeilig(const QString& schluessel, const QString& name, const QString& prompt, int von, int bis,
                        QWidget* eltern);
    QWidget* leisteBauen(QWidget* eltern);
    void zeigen();
    void alleLesen();

    ExposeEinstellungenModell& m_modell;
    ProfilBildModell& m_logo;
    ProfilBildModell& m_foto;
    Uhr& m_uhr;
    QStackedWidget* m_seiten;
    QScrollArea* m_flaeche = nullptr;
    QWidget* m_formular = nullptr;
    bool m_lesen = false;  // controls are being set from the model
    QList<std::function<void()>> m_folgen;
};
