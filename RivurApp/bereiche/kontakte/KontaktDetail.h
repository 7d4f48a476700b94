#pragma once

#include "bereiche/kontakte/KontaktDetailModell.h"

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class Ruetteleffekt;
class VerlaufKarteModell;
class Werkzeugknopf;

// The sheets the page opens and the listing row it draws, built by its factory.
struct KontaktDetailBlaetter {
    // The mail sheet; `gesendet` after each successful send.
    std::function<QDialog*(const MailAuftrag& auftrag, std::function<void()> gesendet, QWidget* eltern)> mail;
    // The appointment form for a new appointment; `fertig` once when it closes.
    std::function<QDialog*(const TerminEingabe& eingabe, std::function<void(const std::optional<Termin>&)> fertig,
                           QWidget* eltern)>
        terminFormular;
    // The detail of one appointment; `schliessen` closes it.
    std::function<QDialog*(const QUuid& id, std::function<void()> schliessen, QWidget* eltern)> terminDetail;
    // The listing picker without the listings already linked.
    std::function<QDialog*(QSet<QUuid> ausgeschlossen, std::function<void(Objekt)> gewaehlt, QWidget* eltern)>
        objektWahl;
    // A listing's one-line card, a button.
    std::function<QWidget*(const Objekt& objekt, QWidget* eltern)> objektZeile;
};

// One contact: a spinner while the contacts load, "Kontakt nicht gefunden" when they do not
// hold it, otherwise a scrolling column (at most 720 wide) of the bar ("Bearbeiten", Strg+E,
// and "Kontakt löschen"), the header, the three tiles, the follow-up card (which shows the
// page's message and shakes on each failure), the facts, notes, tags, the linked listings,
// the appointments, the mails and the change history.
class KontaktDetail : public QWidget {
    Q_OBJECT
public:
    KontaktDetail(KontaktDetailModell& modell, VerlaufKarteModell& verlauf, KontaktDetailBlaetter blaetter,
                  std::function<void(const Kontakt&)> bearbeiten, QWidget* eltern = nullptr);

    KontaktDetailModell& modell() { return *m_modell; }
    QDialog* offenesBlatt() const;
    // The toolbar's row: the area puts the window's shared buttons at its end.
    QHBoxLayout* leistenReihe() const { return m_leiste; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeigen();
    void kontaktBauen();
    void vorlageBauen();
    void objekteBauen();
    void termineBauen();
    void mailsBauen();
    void zustandZeigen();
    void loeschenFragen();
    void mailOeffnen();
    void objektWahlOeffnen();
    void terminFormularFolgen();
    void terminDetailFolgen();
    QWidget* kopfBauen(const Kontakt& k, QWidget* eltern);
    QWidget* kachelnBauen(const Kontakt& k, QWidget* eltern);
    QWidget* faktenBauen(const Kontakt& k, QWidget* eltern);

    KontaktDetailModell* m_modell;
    KontaktDetailBlaetter m_blaetter;
    std::function<void(const Kontakt&)> m_bearbeiten;
    QHBoxLayout* m_leiste;
    QStackedWidget* m_seiten;
    QWidget* m_spalte;
    Werkzeugknopf* m_bearbeitenKnopf;
    Werkzeugknopf* m_loeschenKnopf;
    // Persistent holders whose content is built again.
    QWidget* m_kopf;
    QWidget* m_vorlage;
    QWidget* m_vorlageInhalt;
    QWidget* m_fakten;
    QWidget* m_objekte;
    QWidget* m_termine;
    QWidget* m_mails;
    Ruetteleffekt* m_ruetteln;
    std::optional<Kontakt> m_gezeigt;
    // What the follow-up card, the linked listings and the appointments were last built from
    // (none before the first build): a change fades the section in.
    std::optional<std::optional<QDateTime>> m_vorlageStand;
    std::optional<std::optional<QList<QUuid>>> m_objekteStand;
    std::optional<std::optional<QList<QUuid>>> m_termineStand;
    QPointer<QDialog> m_mailBlatt;
    QPointer<QDialog> m_objektWahl;
    QPointer<QDialog> m_terminFormular;
    QPointer<QDialog> m_terminDetail;
    std::optional<QUuid> m_terminVorlageID;
};
