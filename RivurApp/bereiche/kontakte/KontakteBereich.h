#pragma once

#include <QWidget>

class KontaktListe;
class KontaktListeModell;
class Navigation;
class QStackedWidget;
class Uhr;

// The contacts section: the list column (300 to 400 wide) beside a hairline and the detail
// column, which shows the chosen contact (the last id of the contact path) or "Kein Kontakt
// gewählt". Starts the contacts' first load each time it is shown; F5 and Ctrl+R reload.
class KontakteBereich : public QWidget {
    Q_OBJECT
public:
    KontakteBereich(KontaktListeModell& liste, Navigation& navigation, Uhr& uhr, QWidget* eltern = nullptr);

    KontaktListe& liste() { return *m_liste; }

signals:
    void neuGewuenscht();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void detailZeigen();

    KontaktListeModell& m_modell;
    Navigation& m_navigation;
    KontaktListe* m_liste;
    QStackedWidget* m_detail;
    QWidget* m_gewaehlt;
};
