#pragma once

#include "bereiche/team/TeamListenModell.h"
#include "design/Zustandsknopf.h"
#include "kern/Aufgaben.h"
#include "team/Team.h"

#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>

class Katalog;
class TeamDaten;
class Uhr;

// The team page's state: members and invitations of the last load, the invite form, the one
// message line, the member whose sheet or removal question is open, and the link of an
// invitation that was not mailed. The first load runs in the page's own scope; the retry,
// the invitation, withdrawing, removing, saving and the writes of a move run in the given
// scope (the application's) and reach this model through a weak pointer. Overlapping loads
// each apply their answer in the order they finish.
class TeamAnsichtModell : public QObject {
    Q_OBJECT
public:
    enum class Inhalt { laedt, fehler, formular };
    using Sichern = std::function<QCoro::Task<void>(TeamAenderung, Abbruch)>;

    TeamAnsichtModell(TeamDaten& daten, const Katalog& katalog, Uhr& uhr, AufgabenBereich& app,
                      QObject* eltern = nullptr);

    const Katalog& katalog() const { return m_katalog; }
    // The scope the sheet's save runs in.
    AufgabenBereich& appBereich() { return m_app; }
    QString text(const QString& schluessel, const QString& ersatz) const;

    Inhalt inhalt() const;
    bool geladen() const { return m_geladen; }
    const std::optional<QString>& ladeFehler() const { return m_ladeFehler; }
    const QList<TeamMitglied>& mitglieder() const { return m_mitglieder; }
    const QList<TeamEinladung>& einladungen() const { return m_einladungen; }
    const QString& email() const { return m_email; }
    // The invite button is usable: the field holds more than blanks.
    bool einladenMoeglich() const;
    const Knopfzustand& einladeKnopf() const { return m_einladeKnopf; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int ruetteln() const { return m_ruetteln; }
    const std::optional<QString>& link() const { return m_link; }
    const std::optional<TeamMitglied>& bearbeiten() const { return m_bearbeiten; }
    const std::optional<TeamMitglied>& entfernen() const { return m_entfernen; }
    // The removal question's title with the member's name in place of "{name}".
    QString entfernenTitel() const;
    // The tree section's footer: one text for more than one member, another for one or none.
    QString baumFuss() const;

    TeamBaumModell& baum() { return m_baum; }
    MitgliederListe& liste() { return m_liste; }
    EinladungenListe& offene() { return m_offene; }
    EinladungenListe& vergangene() { return m_vergangene; }
    // The actions menu of the member row `zeile` of `liste()`; empty without a menu button.
    QList<TeamTexte::MenueEintrag> menue(int zeile) const;
    bool hatMenue(int zeile) const;
    void menueWaehlen(int zeile, TeamTexte::MenueEintrag::Art art);

    // The page was shown: loads when nothing has loaded yet.
    void erscheinen();
    // Loads both lists (retry, refresh).
    void laden();
    void setzeEmail(const QString& email);
    void einladungStarten();
    void linkKopieren();
    void zurueckziehen(const QUuid& einladung);
    void bearbeitenOeffnen(const QString& userId);
    void bearbeitenSchliessen();
    void entfernenFragen(const QString& userId);
    void entfernenAbbrechen();
    // Confirmed: the question closes, then the member is removed.
    void mitgliedEntfernen();
    void verschieben(qsizetype index, int um);
    // The save of the member sheet for `userId`: writes, then reloads before it returns.
    Sichern sichernFuer(const QString& userId);

signals:
    void geaendert();
    void bearbeitenGeaendert();
    void entfernenGeaendert();

private:
    // Loads members and invitations and shows them while `selbst` lives: the reload of every task.
    static QCoro::Task<void> ladeLauf(Empfaenger<TeamAnsichtModell> selbst, TeamDaten* daten, Abbruch ab);
    void listenSetzen(QList<TeamMitglied> mitglieder, QList<TeamEinladung> einladungen);
    void mitgliederZeigen();
    void reihenfolgeAnwenden(const QList<TeamRegeln::Schreiben>& schreiben);
    std::optional<TeamMitglied> mitglied(const QString& userId) const;
    QString satzMitPrefix(const QString& schluessel, const QString& ersatz, const RivurFehler& f) const;

    TeamDaten& m_daten;
    const Katalog& m_katalog;
    Uhr& m_uhr;
    AufgabenBereich& m_app;
    AufgabenBereich m_aufgaben{this};

    QList<TeamMitglied> m_mitglieder;
    QList<TeamMitglied> m_sortiert;
    QList<TeamEinladung> m_einladungen;
    bool m_geladen = false;
    bool m_erstesGestartet = false;
    std::optional<QString> m_ladeFehler;
    QString m_email;
    Knopfzustand m_einladeKnopf = Knopfzustand::bereit();
    std::optional<QString> m_meldung;
    int m_ruetteln = 0;
    std::optional<QString> m_link;
    std::optional<TeamMitglied> m_bearbeiten;
    std::optional<TeamMitglied> m_entfernen;

    TeamBaumModell m_baum;
    MitgliederListe m_liste;
    EinladungenListe m_offene;
    EinladungenListe m_vergangene;
};
