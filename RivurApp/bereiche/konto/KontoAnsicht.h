#pragma once

#include "konto/KontoSeite.h"

#include <QList>
#include <QWidget>

#include <functional>

class Beschriftung;
class InitialenKreis;
class KontoModell;
class QStackedWidget;
class RivurKnopf;
class Uhr;

// The account sheet's content: its own navigation bar (back, title, "Fertig") over a page stack
// whose root is the grouped form (header, the rows to the pages, the notification settings,
// sign-out with the version, deletion). Each page is made anew when pushed, by `seiteBauen`;
// a page whose screen does not exist yet has its row disabled.
class KontoAnsicht : public QWidget {
    Q_OBJECT
public:
    using SeitenBau = std::function<QWidget*(KontoSeite, QWidget*)>;
    using AbschnittBau = std::function<QWidget*(QWidget*)>;

    KontoAnsicht(KontoModell& modell, SeitenBau seiteBauen, AbschnittBau mitteilungenBauen, Uhr& uhr,
                 QWidget* eltern = nullptr);

    const QList<KontoSeite>& pfad() const { return m_pfad; }
    void oeffnen(KontoSeite seite);
    void pfadSetzen(const QList<KontoSeite>& pfad);
    void zurueck();
    // The page on top (the root form when the path is empty).
    QWidget* oben() const;
    // The page on top holds unsaved changes: no way back until it saves or discards.
    bool zurueckGesperrt() const;

signals:
    void fertig();

protected:
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QWidget* formBauen();
    void kopfZeigen();
    void abmeldenFragen();

    KontoModell& m_modell;
    SeitenBau m_seiteBauen;
    AbschnittBau m_mitteilungenBauen;
    Uhr* m_uhr;
    QList<KontoSeite> m_pfad;
    QStackedWidget* m_stapel;
    RivurKnopf* m_zurueck;
    RivurKnopf* m_verwerfen;
    Beschriftung* m_titel;
    Beschriftung* m_kopfZeile = nullptr;
    InitialenKreis* m_initialen = nullptr;
    QWidget* m_kopf = nullptr;
};
