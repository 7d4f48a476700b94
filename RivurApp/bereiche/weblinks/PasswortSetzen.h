#pragma once

#include <QWidget>

class Beschriftung;
class LinkKopf;
class PasswortSetzenModell;
class QLineEdit;
class Uhr;
class Zustandsknopf;

// The page of the web-link sheet that sets a new or a first password: two hidden fields in
// cards, the hint line and the save button. Its model is its maker's and outlives it.
class PasswortSetzen : public QWidget {
    Q_OBJECT
public:
    PasswortSetzen(PasswortSetzenModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    PasswortSetzenModell& modell() const { return *m_modell; }

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void zeigen();

    PasswortSetzenModell* m_modell;
    LinkKopf* m_kopf;
    QLineEdit* m_passwort;
    QLineEdit* m_wiederholt;
    Beschriftung* m_hinweis;
    Zustandsknopf* m_knopf;
    bool m_gezeigt = false;
};
