#pragma once

#include "design/Zustandsknopf.h"
#include "kern/Aufgaben.h"
#include "team/Team.h"

#include <QObject>

#include <functional>
#include <optional>

class Katalog;

// The member sheet's state: role, title, department (chosen or typed new) and manager of one
// member. Saving sends all four fields through the given save, which runs in the given scope
// (the application's) to its end also when the sheet closes; on success the sheet closes.
class MitgliedBlattModell : public QObject {
    Q_OBJECT
public:
    using Sichern = std::function<QCoro::Task<void>(TeamAenderung, Abbruch)>;
    struct Wahl {
        QString wert;
        QString text;
        friend bool operator==(const Wahl&, const Wahl&) = default;
    };

    MitgliedBlattModell(TeamMitglied mitglied, QList<TeamMitglied> alle, Sichern sichern, const Katalog& katalog,
                        AufgabenBereich& app, QObject* eltern = nullptr);

    QString text(const QString& schluessel, const QString& ersatz) const;
    const TeamMitglied& mitglied() const { return m_mitglied; }

    const QString& rolle() const { return m_rolle; }
    const QString& titel() const { return m_titel; }
    const QString& abteilung() const { return m_abteilung; }
    bool neueAbteilung() const { return m_neueAbteilung; }
    const QString& neueAbteilungText() const { return m_neueAbteilungText; }
    const QString& vorgesetzt() const { return m_vorgesetzt; }
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<QString>& meldung() const { return m_meldung; }

    // The role keys offered: the catalog's in its order ("owner", "broker" without a team
    // section), the current role appended when missing.
    QStringList rollen() const;
    QList<Wahl> rollenWahl() const;
    // The departments of the office without blank ones, each once, in German order.
    QStringList abteilungen() const;
    // "noDepartment" (empty value) and the departments.
    QList<Wahl> abteilungenWahl() const;
    // "noManager" (empty value) and the members outside this member's reports.
    QList<Wahl> vorgesetzteWahl() const;
    // The toggle's label without "+ ".
    QString neueAbteilungTitel() const;

    void setzeRolle(const QString& wert);
    void setzeTitel(const QString& wert);
    void setzeAbteilung(const QString& wert);
    void setzeNeueAbteilung(bool an);
    void setzeNeueAbteilungText(const QString& wert);
    void setzeVorgesetzt(const QString& wert);

    // The change a save sends now.
    TeamAenderung aenderung() const;
    void speichern();

signals:
    void geaendert();
    void schliessen();

private:
    template <class T>
    void feld(T& ziel, const T& wert);

    TeamMitglied m_mitglied;
    QList<TeamMitglied> m_alle;
    Sichern m_sichern;
    const Katalog& m_katalog;
    AufgabenBereich& m_app;

    QString m_rolle = QStringLiteral("broker");
    QString m_titel;
    QString m_abteilung;
    bool m_neueAbteilung = false;
    QString m_neueAbteilungText;
    QString m_vorgesetzt;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<QString> m_meldung;
};
