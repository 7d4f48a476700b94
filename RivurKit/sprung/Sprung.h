#pragma once

#include "mitteilungen/Mitteilung.h"

#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <functional>
#include <optional>
#include <variant>

// The listing whose camera capture is asked for.
struct KameraZiel {
    QUuid id;
    friend bool operator==(const KameraZiel&, const KameraZiel&) = default;
};

// A place inside the application named by a "rivur:" address: a target, a listing's camera or
// a new listing.
class Sprung {
public:
    struct Kamera {
        QUuid id;
        friend bool operator==(const Kamera&, const Kamera&) = default;
    };
    struct NeuesObjekt {
        friend bool operator==(const NeuesObjekt&, const NeuesObjekt&) = default;
    };
    using Fall = std::variant<MitteilungsZiel, Kamera, NeuesObjekt>;

    explicit Sprung(Fall fall) : m_fall(std::move(fall)) {}
    static Sprung ziel(MitteilungsZiel z) { return Sprung(std::move(z)); }
    static Sprung kamera(QUuid id) { return Sprung(Kamera{id}); }
    static Sprung neuesObjekt() { return Sprung(NeuesObjekt{}); }

    // The jump of an address; nothing unless the scheme is exactly "rivur" and the host is one
    // of the known ones (compared exactly on the raw text, so "RIVUR://OBJEKT/…" is refused).
    static std::optional<Sprung> lesen(const QUrl& adresse);
    static std::optional<Sprung> lesen(const QString& adresse);
    // The "rivur:" address; reading it gives this jump back.
    QUrl url() const;

    const Fall& fall() const { return m_fall; }
    template <class T>
    const T* als() const {
        return std::get_if<T>(&m_fall);
    }

    friend bool operator==(const Sprung&, const Sprung&) = default;

private:
    Fall m_fall;
};

// The post box for jumps that arrive before the application's handler exists. Main thread only.
namespace SprungPost {
using Empfaenger = std::function<void(const Sprung&)>;
// Hands the jump to the handler, or keeps it (a newer one replaces it) until one registers.
void senden(const Sprung& sprung);
// Registers the handler (replacing an earlier one) and hands it the kept jump, if any.
void empfangen(Empfaenger empfaenger);
// The jump kept for the next handler.
std::optional<Sprung> wartend();
// Removes the handler and the kept jump (tests).
void leeren();
}  // namespace SprungPost

// A recognised link of the product's web site.
class AppLink {
public:
    struct PasswortNeu {
        QUrl adresse;
        // The e-mail of the account the link names (a claim of its access token, read without
        // checking: for showing only, the sign-in checks the token); nothing when it names none.
        std::optional<QString> konto() const;
        friend bool operator==(const PasswortNeu&, const PasswortNeu&) = default;
    };
    struct EmailBestaetigen {
        QString wert;
        friend bool operator==(const EmailBestaetigen&, const EmailBestaetigen&) = default;
    };
    struct Einladung {
        QString token;
        friend bool operator==(const Einladung&, const Einladung&) = default;
    };
    struct Is24Ruecksprung {
        std::optional<QString> oauthToken;
        std::optional<QString> verifier;
        bool abgebrochen = false;
        friend bool operator==(const Is24Ruecksprung&, const Is24Ruecksprung&) = default;
    };
    struct PasswortFestlegen {
        friend bool operator==(const PasswortFestlegen&, const PasswortFestlegen&) = default;
    };
    using Fall = std::variant<PasswortNeu, EmailBestaetigen, Einladung, Is24Ruecksprung, PasswortFestlegen>;

    explicit AppLink(Fall fall) : m_fall(std::move(fall)) {}

    // The product's public web domain; "www." in front is accepted too.
    static inline const QString domain = QStringLiteral("rivur-zovadadove.de");

    // The link of an https address on `webDomain` (host compared without case, path exactly),
    // without a user name, password or port of its own; nothing for any other address. A
    // "rivur:" address is a jump (`Sprung`), never a web link: any web page can hand one to
    // the desktop.
    static std::optional<AppLink> lesen(const QUrl& adresse, const QString& webDomain = domain);
    // The first query item of this name, trimmed; nothing when missing, without value or blank.
    static std::optional<QString> abfragewert(const QString& name, const QUrlQuery& abfrage);

    const Fall& fall() const { return m_fall; }
    template <class T>
    const T* als() const {
        return std::get_if<T>(&m_fall);
    }

    friend bool operator==(const AppLink&, const AppLink&) = default;

private:
    Fall m_fall;
};
