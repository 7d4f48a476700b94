#pragma once

#include "teile/Rechtstexte.h"
#include "design/Unterseiten.h"

#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;
class RivurKnopf;
class Uhr;
class WiderrufModell;

// The list "Rechtliches": one row per legal text, then the row to the withdrawal form; with its
// own navigation (title, back) over the pushed reader or form. Opens `start` at once when given.
class RechtstexteListe : public QWidget, public Unterseiten {
    Q_OBJECT
public:
    using WiderrufFabrik = std::function<WiderrufModell*()>;

    // `seitenHost`: the public site of the callback links.
    RechtstexteListe(QList<Katalog::Rechtstext> texte, std::optional<RechtlichesZiel> start,
                     WiderrufFabrik neuesWiderruf, QString seitenHost, Uhr& uhr, QWidget* eltern = nullptr);

    // The start destination from the setting "RivurRechtliches" (see Rechtstexte::startZiel).
    static std::optional<RechtlichesZiel> startZiel(const Einstellungen& einstellungen, const Katalog& katalog) {
        return Rechtstexte::startZiel(einstellungen, katalog);
    }

    void oeffnen(const RechtlichesZiel& ziel);
    void zurueck();
    // The page on top: the list, a reader or the form.
    QWidget* oben() const;
    // A widget for the navigation bar's trailing place (the sheet's "Fertig").
    void setzeAbschluss(QWidget* knopf);
    // Inside a host with its own navigation bar: hides this one and keeps the window title to the
    // page on top.
    void leisteAbgeben();
    bool unterseiteZurueck() override;

private:
    void kopfZeigen();

    QList<Katalog::Rechtstext> m_texte;
    WiderrufFabrik m_neuesWiderruf;
    QString m_seitenHost;
    Uhr* m_uhr;
    QStackedWidget* m_stapel;
    QWidget* m_liste;
    RivurKnopf* m_zurueck;
    QLabel* m_titel;
    QWidget* m_abschlussPlatz;
    QWidget* m_kopf;
    bool m_eigeneLeiste = true;
};
