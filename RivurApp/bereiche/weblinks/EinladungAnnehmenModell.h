#pragma once

#include "kern/Aufgaben.h"

#include <QObject>
#include <QString>

class AppSitzung;
class Einstellungen;
class LinkDaten;
class ObjekteModell;

// The invitation page's state. The acceptance runs once in this model's own scope: closing the
// sheet meanwhile cancels it and keeps the waiting token for the next start; an answer or a
// failure removes it.
class EinladungAnnehmenModell : public QObject {
    Q_OBJECT
public:
    enum class Stand { fehler, laeuft, gut };
    static inline const QString schluessel = QStringLiteral("RivurWartendeEinladung");

    EinladungAnnehmenModell(QString token, LinkDaten& links, AppSitzung& sitzung, ObjekteModell& objekte,
                            Einstellungen& einstellungen, QObject* eltern = nullptr);

    Stand stand() const { return m_stand; }
    const QString& fehler() const { return m_fehler; }

    // Accepts the invitation; nothing when it already ran.
    void starten();

signals:
    void geaendert();

private:
    void setzen(Stand stand, QString fehler = {});
    // The token waits no more (a newer invitation that arrived meanwhile stays).
    void tokenVergessen();

    QString m_token;
    LinkDaten& m_links;
    AppSitzung& m_sitzung;
    ObjekteModell& m_objekte;
    Einstellungen& m_einstellungen;
    Stand m_stand = Stand::laeuft;
    QString m_fehler;
    bool m_gestartet = false;
    AufgabenBereich m_aufgaben{this};
};
