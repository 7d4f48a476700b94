#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// The signed-in user as the application knows it.
struct Nutzer {
    QUuid id;
    std::optional<QString> email;
    friend bool operator==(const Nutzer&, const Nutzer&) = default;
};

// Who is signed in: a session that still needs its second factor, a signed-in user, or nobody.
class Sitzungsstand {
public:
    enum class Art { zweiterFaktor, angemeldet, abgemeldet };

    static Sitzungsstand zweiterFaktor(QString faktorID, std::optional<QString> email) {
        Sitzungsstand s(Art::zweiterFaktor);
        s.m_faktorID = std::move(faktorID);
        s.m_email = std::move(email);
        return s;
    }
    static Sitzungsstand angemeldet(Nutzer nutzer) {
        Sitzungsstand s(Art::angemeldet);
        s.m_email = nutzer.email;
        s.m_nutzer = std::move(nutzer);
        return s;
    }
    static Sitzungsstand abgemeldet() { return Sitzungsstand(Art::abgemeldet); }

    Art art() const { return m_art; }
    // The factor to confirm (zweiterFaktor), else empty.
    const QString& faktorID() const { return m_faktorID; }
    // The user's e-mail (zweiterFaktor and angemeldet).
    const std::optional<QString>& email() const { return m_email; }
    // The user (angemeldet).
    const std::optional<Nutzer>& nutzer() const { return m_nutzer; }

    friend bool operator==(const Sitzungsstand&, const Sitzungsstand&) = default;

private:
    explicit Sitzungsstand(Art art) : m_art(art) {}
    Art m_art;
    QString m_faktorID;
    std::optional<QString> m_email;
    std::optional<Nutzer> m_nutzer;
};
