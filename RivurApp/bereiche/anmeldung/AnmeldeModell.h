#pragma once

#include "bereiche/anmeldung/AnmeldeTeile.h"
#include "teile/Rechtstexte.h"
#include "design/Zustandsknopf.h"

#include <QObject>
#include <QString>

#include <optional>

class PasswortVergessenModell;
class Uhr;

// The sign-in screen's state. The sign-in runs in the application state's scope: it ends and
// stores its answer in the session state even when the screen is gone, and reaches this model
// only through a weak pointer.
class AnmeldeModell : public QObject {
    Q_OBJECT
public:
    explicit AnmeldeModell(AnmeldeTeile teile, QObject* eltern = nullptr);

    const QString& email() const { return m_email; }
    const QString& passwort() const { return m_passwort; }
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    // Open at first when the setting "RivurRechtliches" holds a text (read once, here).
    bool rechtlichesOffen() const { return m_rechtlichesOffen; }

    void setzeEmail(const QString& wert);
    void setzePasswort(const QString& wert);
    void setzeRechtlichesOffen(bool wert);

    // Nothing while a sign-in runs; else signs in with the fields as typed.
    void anmelden();

    Uhr& uhr() const;
    // The reset sheet's view model, starting with the e-mail as typed.
    PasswortVergessenModell* passwortVergessen() const;
    // What the legal texts sheet is built from (the start place read from the setting now).
    RechtlichesQuellen rechtliches() const;

signals:
    void geaendert();
    // The submit takes the focus from both fields.
    void fokusAbgeben();

private:
    void setzeKnopf(const Knopfzustand& wert);
    void setzeMeldung(const std::optional<QString>& wert);

    AnmeldeTeile m_teile;
    QString m_email;
    QString m_passwort;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<QString> m_meldung;
    bool m_rechtlichesOffen = false;
};
