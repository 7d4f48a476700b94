#pragma once

#include "backend/BackendSaetze.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

// The records of the account (e-mail confirmation, invitations, password reset, preferences),
// the device registration and notification flag, the share links and owner report, and the AI
// functions on images and the listing chat. The rules of BackendSaetze.h hold; the office and
// preference rows, the stored office choice and the error bodies are there.
namespace BackendSatz {

// ---- device and notifications ----

// "geraet_melden" {"_token", "_plattform", "_umgebung", "_app_version", "_build"}.
struct GeraetMelden {
    QString _token;
    QString _plattform;
    QString _umgebung;
    std::optional<QString> _app_version;
    std::optional<qint64> _build;
    QByteArray json() const;
};

// The read flag of a notification {"read"}.
struct MitteilungGelesen {
    bool read = true;
    QByteArray json() const;
};

// "geraet_abmelden" {"_token"}.
struct GeraetAbmelden {
    QString _token;
    QByteArray json() const;
};

// The handled time of a notification {"dismissed_at"}: ISO 8601 in UTC, null when absent.
struct MitteilungErledigt {
    std::optional<QDateTime> dismissed_at;
    QByteArray json() const;
};

// ---- account ----

// "email-verification" {"action": "confirm", "v"}.
struct EmailBestaetigen {
    QString v;
    QByteArray json() const;
};

// Its answer {"status"}: "verified" and "already_verified" are success.
struct EmailBestaetigt {
    std::optional<QString> status;
    static EmailBestaetigt lesen(const JSONWert& wert);
};

// "accept-invitation" {"token"}.
struct EinladungAnnehmen {
    QString token;
    QByteArray json() const;
};

// Its answer {"status", "organization_id", "message", "error"}.
struct EinladungAngenommen {
    std::optional<QString> status;
    std::optional<QUuid> organization_id;
    std::optional<QString> message;
    std::optional<QString> error;
    static EinladungAngenommen lesen(const JSONWert& wert);
};

// "password-reset" {"email", "redirectTo"}.
struct PasswortZuruecksetzen {
    QString email;
    QString redirectTo;
    // The page for a new password: the web base with the path "reset-password" appended.
    static PasswortZuruecksetzen aus(const QString& email, const QUrl& webBasis);
    QByteArray json() const;
};

// The insert-or-update row of "user_preferences" {"user_id", "preferences"}.
struct EinstellungenSchreiben {
    QString user_id;
    JSONWert::Objekt preferences;
    QByteArray json() const;
};

// ---- share links and owner report ----
// Each link is read by the link's own reading (`L::lesen(const JSONWert&)`).

// {"links": [...]}; one bad link fails the answer.
template <class L>
struct LinkListe {
    QList<L> links;
    static LinkListe lesen(const JSONWert& wert) {
        return {listeUnter<L>(JSONLeser(wert), QStringLiteral("links"), [](const JSONWert& e) { return L::lesen(e); })};
    }
};

// A created or changed link {"link"}.
template <class L>
struct LinkAntwort {
    L link;
    static LinkAntwort lesen(const JSONWert& wert) {
        const JSONLeser l(wert);
        return {unterLesen(l, QStringLiteral("link"), [](const JSONWert& e) { return L::lesen(e); })};
    }
};

// A protected link's PIN {"pin"}.
struct PinAntwort {
    QString pin;
    static PinAntwort lesen(const JSONWert& wert);
};

// A deleted link or a locked owner report {"ok"}.
struct OkAntwort {
    std::optional<bool> ok;
    static OkAntwort lesen(const JSONWert& wert);
};

// ---- AI ----

// "image-enhance": the analysis and the floor-plan reading come as their own codings write them.
struct BildBearbeitung {
    QString storagePath;
    QString mode;
    std::optional<QString> customPrompt;
    std::optional<JSONWert> befund;
    QStringList entfernenIds;
    std::optional<bool> vermerk;
    std::optional<QStringList> korrektur;
    std::optional<JSONWert> lesung;
    QByteArray json() const;
};

// The answer of "image-analyze" {"befund"}, read by the analysis' own reading.
template <class B>
struct BefundAntwort {
    B befund;
    static BefundAntwort lesen(const JSONWert& wert) {
        const JSONLeser l(wert);
        return {unterLesen(l, QStringLiteral("befund"), [](const JSONWert& e) { return B::lesen(e); })};
    }
};

// The answer of "listing-chat" {"messageId"}.
struct ChatAntwort {
    std::optional<QString> messageId;
    static ChatAntwort lesen(const JSONWert& wert);
};

// The decision on a proposed change, written to "listing_chat_messages".
struct ChatEntscheidung {
    QString patch_decision;                                // "pending", "applied", "rejected", "partial"
    QDateTime patch_decided_at;                            // written with fractional seconds
    std::optional<JSONWert::Objekt> patch_decided_fields;  // none for "rejected"
    std::optional<JSONWert::Objekt> applied_patch;
    QByteArray json() const;
};

}  // namespace BackendSatz
