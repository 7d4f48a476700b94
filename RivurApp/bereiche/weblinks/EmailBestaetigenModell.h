#pragma once

#include "kern/Aufgaben.h"

#include <QObject>
#include <QString>

class AppSitzung;
class LinkDaten;

// The e-mail confirmation page's state. The confirmation runs once in this model's own scope,
// so it ends with the page.
class EmailBestaetigenModell : public QObject {
    Q_OBJECT
public:
    enum class Stand { fehler, laeuft, gut };
    static inline const QString ungueltig =
        QStringLiteral("Der Link ist ungültig oder abgelaufen. Fordere in Rivur eine neue Bestätigungsmail an.");

    EmailBestaetigenModell(QString v, LinkDaten& links, const AppSitzung& sitzung, QObject* eltern = nullptr);

    Stand stand() const { return m_stand; }
    // The sentence of the failure while `stand` is fehler.
    const QString& fehler() const { return m_fehler; }
    // What to do next after the confirmation; follows the session state.
    QString schlusssatz() const;

    // Confirms the token; nothing when it already ran.
    void starten();

signals:
    void geaendert();

private:
    void setzen(Stand stand, QString fehler = {});

    QString m_v;
    LinkDaten& m_links;
    const AppSitzung& m_sitzung;
    Stand m_stand = Stand::laeuft;
    QString m_fehler;
    bool m_gestartet = false;
    AufgabenBereich m_aufgaben{this};
};
