#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "kern/Abbruch.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// Where the authentication client keeps its items (the session, the PKCE verifier): one item
// per storage key. Reads give nothing when the item is missing or cannot be read; writes and
// removals do not fail (a store that cannot keep an item keeps it for this run only). Each
// throws Abgebrochen once its token fired; what it started with the keyring goes on by itself.
class SitzungsSpeicher {
public:
    virtual ~SitzungsSpeicher() = default;
    virtual QCoro::Task<std::optional<QByteArray>> lesen(QString schluessel, Abbruch abbruch = {}) = 0;
    virtual QCoro::Task<void> schreiben(QString schluessel, QByteArray wert, Abbruch abbruch = {}) = 0;
    virtual QCoro::Task<void> entfernen(QString schluessel, Abbruch abbruch = {}) = 0;
};

// Keeps the items in memory (tests, and the fallback when no keyring is reachable).
class SpeicherImArbeitsspeicher final : public SitzungsSpeicher {
public:
    QCoro::Task<std::optional<QByteArray>> lesen(QString schluessel, Abbruch abbruch = {}) override;
    QCoro::Task<void> schreiben(QString schluessel, QByteArray wert, Abbruch abbruch = {}) override;
    QCoro::Task<void> entfernen(QString schluessel, Abbruch abbruch = {}) override;

    const QHash<QString, QByteArray>& inhalt() const { return m_werte; }

private:
    QHash<QString, QByteArray> m_werte;
};

// The keyring through qtkeychain (Secret Service): one item per storage key, its service name
// the key. Never falls back to a file: when the keyring cannot be reached or refuses, items
// live in memory for this run only.
class SchluesselbundSpeicher final : public SitzungsSpeicher {
public:
    static inline const QString ohneSchluesselbundHinweis =
        QStringLiteral("Kein Schlüsselbund erreichbar – die Anmeldung gilt nur bis zum Beenden.");

    // `hinweis` hears once, the first time the keyring cannot be reached, that the sign-in
    // lasts only until the program ends.
    explicit SchluesselbundSpeicher(std::function<void(const QString&)> hinweis = {}) : m_hinweis(std::move(hinweis)) {}

    QCoro::Task<std::optional<QByteArray>> lesen(QString schluessel, Abbruch abbruch = {}) override;
    QCoro::Task<void> schreiben(QString schluessel, QByteArray wert, Abbruch abbruch = {}) override;
    QCoro::Task<void> entfernen(QString schluessel, Abbruch abbruch = {}) override;

    // False once the keyring failed in this run.
    bool erreichbar() const { return m_erreichbar; }

private:
    void unerreichbar();

    std::function<void(const QString&)> m_hinweis;
    bool m_erreichbar = true;
    SpeicherImArbeitsspeicher m_ersatz;
    QHash<QString, bool> m_nurImSpeicher;
};
