#pragma once

#include "bereiche/anfragen/AnfrageDetailModell.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class Ruetteleffekt;
class VerlaufKarteModell;
class Zustandsknopf;
struct Termin;

// The sheets the detail opens, built by its factory: the reply mail sheet (`gesendet` after
// each successful send) and the appointment form for a template (`fertig` when it closes, with
// the saved appointment or none), and the listing link's row.
struct AnfrageDetailBlaetter {
    std::function<QDialog*(const MailAuftrag& auftrag, std::function<void()> gesendet, QWidget* eltern)> mail;
    std::function<QDialog*(const TerminEingabe& eingabe, std::function<void(const std::optional<Termin>&)> fertig,
                           QWidget* eltern)>
        termin;
    std::function<QWidget*(const Objekt& objekt, QWidget* eltern)> objektZeile;
};

// One inquiry: the progress line while the inquiries load, "Anfrage nicht gefunden" when they
// do not hold it, otherwise a scrolling column (at most 720 wide) of the header, the inquirer
// block with its tiles, the listing link and the message, the take-over card, the message line,
// the state and agent card, the mail thread, the change history and the delete button. The
// sections are built again only when the inquiry, its listing or the agents change.
class AnfrageDetail : public QWidget {
    Q_OBJECT
public:
    AnfrageDetail(AnfrageDetailModell& modell, VerlaufKarteModell& verlauf, AnfrageDetailBlaetter blaetter,
                  QWidget* eltern = nullptr);

    AnfrageDetailModell& modell() { return *m_modell; }
    QDialog* mailBlatt() const { return m_mailBlatt; }
    QDialog* terminBlatt() const { return m_terminBlatt; }

signals:
    // The inquiry was deleted here; the one who presented the detail closes it.
    void geschlossen();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigen();
    void abschnitteBauen();
    void zustandZeigen();
    void verlaufZeigen();
    void loeschenFragen();
    void mailOeffnen();
    void terminFolgen();
    QWidget* kopfBauen(const Anfrage& a, QWidget* eltern);
    QWidget* kachelnBauen(const Anfrage& a, QWidget* eltern);
    QWidget* uebernahmeBauen(const Anfrage& a, QWidget* eltern);
    QWidget* standKarteBauen(const Anfrage& a, QWidget* eltern);

    struct Gezeigt {
        Anfrage anfrage;
        std::optional<Objekt> objekt;
        QList<Makler> makler;
        bool operator==(const Gezeigt&) const = default;
    };

    AnfrageDetailModell* m_modell;
    AnfrageDetailBlaetter m_blaetter;
    QStackedWidget* m_seiten;
    QVBoxLayout* m_spalte;
    QWidget* m_oben = nullptr;
    QWidget* m_standKarte = nullptr;
    QWidget* m_korrespondenz = nullptr;
    QWidget* m_meldungZeile;
    QLabel* m_meldung;
    Ruetteleffekt* m_ruetteln;
    QPushButton* m_loeschen;
    QPointer<Zustandsknopf> m_uebernahmeKnopf;
    std::optional<Gezeigt> m_gezeigt;
    QPointer<QDialog> m_mailBlatt;
    QPointer<QDialog> m_terminBlatt;
    std::optional<QUuid> m_terminVorlageID;
};
