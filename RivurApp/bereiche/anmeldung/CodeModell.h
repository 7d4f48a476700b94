#pragma once

#include "bereiche/anmeldung/AnmeldeTeile.h"
#include "kern/Abbruch.h"

#include <QObject>
#include <QString>

#include <optional>

// The second-factor screen's state. The check runs in the application state's scope and
// reaches this model only through a weak pointer. "Mit anderem Konto anmelden" ends a running
// check through its token; the sign-out advances the session generation, so an answer that
// still arrives is dropped, and a session it stored is removed again by a local sign-out.
class CodeModell : public QObject {
    Q_OBJECT
public:
    CodeModell(AnmeldeTeile teile, QString faktorID, std::optional<QString> email, QObject* eltern = nullptr);

    const QString& faktorID() const { return m_faktorID; }
    const std::optional<QString>& email() const { return m_email; }
    const QString& code() const { return m_code; }
    bool pruefe() const { return m_pruefe; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    // Every change shakes the code entry.
    int fehlerZaehler() const { return m_fehlerZaehler; }

    // The text the entry would hold after an edit: kept are the number characters, at most six;
    // six of them start the check.
    void setzeCode(const QString& neu);
    // Nothing while a check runs.
    void pruefen(const QString& code);
    void anderesKonto();

signals:
    void geaendert();

private:
    AnmeldeTeile m_teile;
    QString m_faktorID;
    std::optional<QString> m_email;
    QString m_code;
    bool m_pruefe = false;
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
    AbbruchQuelle m_pruefStopp;
};
