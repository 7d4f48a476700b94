#pragma once

#include "kern/Abbruch.h"
#include "kern/Aufgaben.h"
#include "kern/Versprechen.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class Uhr;

// A web sign-in run outside the application: opens the https sign-in address and waits until
// the browser comes back to `rueckHost` + `rueckPfad`. Answers the raw return address, or none
// when the user ended the wait (closed, cancelled, no return in time). Other failures are
// RivurFehler.
class WebAnmeldung {
public:
    virtual ~WebAnmeldung() = default;
    virtual QCoro::Task<std::optional<QString>> anmelden(QUrl adresse, QString rueckHost, QString rueckPfad,
                                                         Abbruch abbruch) = 0;
};

// The desktop's form: the address goes to the system browser (https only), and the return
// arrives as a "rivur:" link that the link handling offers to `annehmen` first. A return is
// taken only while a sign-in started here waits, only once, only when scheme, host and path
// match exactly on the raw text, and, when the opened address carries an "oauth_token", only
// with the same token; any other link is left to the link handling.
class SystemBrowserAnmeldung final : public WebAnmeldung {
public:
    static constexpr std::chrono::minutes frist{15};

    // `oeffnen` hands the address to the desktop and says whether it could.
    SystemBrowserAnmeldung(Uhr& uhr, std::function<bool(const QUrl&)> oeffnen);

    QCoro::Task<std::optional<QString>> anmelden(QUrl adresse, QString rueckHost, QString rueckPfad,
                                                 Abbruch abbruch) override;
    // True when the link was the awaited return (and is used up).
    bool annehmen(const QString& link);
    bool wartet() const { return m_offen.has_value(); }

private:
    struct Offen {
        QString praefix;  // "rivur://" + host + path
        std::optional<QString> token;
        Versprechen<std::optional<QString>> rueckkehr;
        quint64 nummer = 0;
    };

    Uhr& m_uhr;
    std::function<bool(const QUrl&)> m_oeffnen;
    std::optional<Offen> m_offen;
    quint64 m_nummer = 0;
    AufgabenBereich m_fristen;
};

// Demo mode: answers at once with a return carrying a fixed token and verifier.
class DemoWebAnmeldung final : public WebAnmeldung {
public:
    QCoro::Task<std::optional<QString>> anmelden(QUrl adresse, QString rueckHost, QString rueckPfad,
                                                 Abbruch abbruch) override;
};

// Tests: records each sign-in and answers what the test set.
class AufzeichnendeWebAnmeldung final : public WebAnmeldung {
public:
    struct Aufruf {
        QUrl adresse;
        QString rueckHost, rueckPfad;
    };
    QList<Aufruf> aufrufe;
    std::optional<QString> antwort;  // none: the window was closed
    std::exception_ptr fehler;       // thrown when set

    QCoro::Task<std::optional<QString>> anmelden(QUrl adresse, QString rueckHost, QString rueckPfad,
                                                 Abbruch abbruch) override {
        abbruch.pruefen();
        aufrufe.append({adresse, rueckHost, rueckPfad});
        if (fehler) std::rethrow_exception(fehler);
        co_return antwort;
    }
};
