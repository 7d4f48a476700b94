#pragma once

#include <QPointer>
#include <QScrollArea>

class MitgliedBlatt;
class QDialog;
class QLineEdit;
class QStackedWidget;
class QWidget;
class Beschriftung;
class EinladungenListe;
class QVBoxLayout;
class NichtGeladen;
class TeamAnsichtModell;
class BildKachelModell;
class Uhr;
class Zustandsknopf;

// The account sheet's team page: loading, the load error with its retry, or the form of five
// sections (reporting tree, members with their menus, the invite form with its message and
// link block, open and past invitations). It opens the member sheet and the removal question
// as the model asks for them. Its models are its maker's and outlive it.
class TeamAnsicht : public QScrollArea {
    Q_OBJECT
public:
    TeamAnsicht(TeamAnsichtModell& modell, BildKachelModell& bilder, Uhr& uhr, QWidget* eltern = nullptr);

    TeamAnsichtModell& modell() { return *m_modell; }
    // The open member sheet, if any.
    MitgliedBlatt* blatt() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rahmenBauen();
    void laedtBauen();
    void fehlerBauen();
    void formularBauen();
    void strukturBauen(QVBoxLayout* formSpalte, QWidget* form);
    void mitgliederBauen(QVBoxLayout* formSpalte, QWidget* form);
    QWidget* mitgliedZeile(int zeile, QWidget* eltern);
    void einladenBauen(QVBoxLayout* formSpalte, QWidget* form);
    void einladungenBauen(QVBoxLayout* formSpalte, QWidget* form);
    QWidget* einladungZeile(EinladungenListe& liste, bool offen, int zeile, QWidget* eltern);
    void zeigen();
    void baumBauen();
    void blattZeigen();
    void frageZeigen();
    void teilen();

    TeamAnsichtModell* m_modell;
    BildKachelModell* m_bilder;
    Uhr* m_uhr;
    QStackedWidget* m_seiten;
    NichtGeladen* m_fehlerKarte;
    QWidget* m_baum;
    Beschriftung* m_baumFuss;
    QWidget* m_offenAbschnitt;
    QWidget* m_vergangenAbschnitt;
    QLineEdit* m_email;
    Zustandsknopf* m_einladen;
    Beschriftung* m_meldung;
    QWidget* m_linkBlock;
    QPointer<MitgliedBlatt> m_blatt;
    QPointer<QDialog> m_frage;
};
