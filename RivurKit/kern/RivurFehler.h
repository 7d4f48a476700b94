#pragma once

#include <QString>

#include <exception>
#include <optional>

// The one error type of every data-source operation. A value that is thrown.
class RivurFehler : public std::exception {
public:
    enum class Art { anmeldung, server, unbekannt, keinNetz, keinZugriff };

    // Why a sign-in, second-factor or password step failed.
    enum class Anmeldung {
        eingabeUnvollstaendig,
        ungueltigeDaten,
        emailNichtBestaetigt,
        zuVieleVersuche,
        codeFalsch,
        keinZweiterFaktor,
    };

    static RivurFehler anmeldung(Anmeldung grund) { return RivurFehler(Art::anmeldung, grund, std::nullopt, {}); }
    static RivurFehler server(std::optional<QString> code, QString nachricht) {
        return RivurFehler(Art::server, {}, std::move(code), std::move(nachricht));
    }
    static RivurFehler unbekannt(QString beschreibung) {
        return RivurFehler(Art::unbekannt, {}, std::nullopt, std::move(beschreibung));
    }
    static RivurFehler keinNetz() { return RivurFehler(Art::keinNetz, {}, std::nullopt, {}); }
    static RivurFehler keinZugriff() { return RivurFehler(Art::keinZugriff, {}, std::nullopt, {}); }

    // Any error as RivurFehler: a RivurFehler stays, a Dekodierfehler and every other error
    // become unbekannt with their description. A cancellation is no error: Abgebrochen is
    // thrown on, so mapping inside a catch-all never turns it into a failure to show. The
    // backend maps its own kinds first (Backend::fehler).
    static RivurFehler aus(std::exception_ptr fehler);
    static RivurFehler aus(const std::exception& fehler);

    Art art() const { return m_art; }
    // The sign-in reason of an anmeldung error.
    std::optional<Anmeldung> anmeldungsGrund() const {
        return m_art == Art::anmeldung ? std::optional(m_grund) : std::nullopt;
    }
    // The server's code of a server error.
    const std::optional<QString>& code() const { return m_code; }
    // The message of a server error, the description of an unbekannt error.
    const QString& nachricht() const { return m_nachricht; }

    // The stale-version code: a write that lost against a newer version of the record.
    static inline const QString standVeraltet = QStringLiteral("STAND_VERALTET");
    // A server error carrying exactly that code.
    bool istStandVeraltet() const { return m_art == Art::server && m_code && *m_code == standVeraltet; }

    // Refusals shared by both data sources and the screens, compared by equality.
    static RivurFehler nurErsteller();
    static RivurFehler terminFehlt();
    static RivurFehler kontaktNichtGeloescht();
    static RivurFehler verknuepfungFehlt();
    static RivurFehler anfrageFehlt();

    // The German sentence a screen shows for this error: fixed per case, the server's message
    // unchanged for a server error, never a code or a technical text.
    QString meldung() const;

    bool operator==(const RivurFehler& o) const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    RivurFehler(Art art, Anmeldung grund, std::optional<QString> code, QString nachricht);
    Art m_art;
    Anmeldung m_grund = Anmeldung::eingabeUnvollstaendig;
    std::optional<QString> m_code;
    QString m_nachricht;
    QByteArray m_what;
};

size_t qHash(RivurFehler::Anmeldung grund, size_t seed = 0) noexcept;
