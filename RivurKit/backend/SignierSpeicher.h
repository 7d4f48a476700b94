#pragma once

#include "kern/Versprechen.h"
#include "kern/Abbruch.h"
#include "kern/Aufgaben.h"
#include "kern/Uhr.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

// The signed addresses of private images: one signing per entry and validity period, shared
// by everyone asking while it runs; a failed signing blocks new attempts for a minute. Keyed by
// the entry exactly as given. Main thread only; nothing is evicted or stored on disk.
class SignierSpeicher {
public:
    // Signs an object path; throws when the service refuses, Abgebrochen once its token fired.
    using Signierer = std::function<QCoro::Task<QUrl>(QString pfad, Abbruch abbruch)>;

    static constexpr qint64 sicherheitsAbstand = 600;  // s: no longer handed out once less is left
    static constexpr qint64 sperreNachFehler = 60;     // s

    explicit SignierSpeicher(Uhr& uhr = Uhr::system()) : m_zustand(std::make_shared<Zustand>()), m_uhr(uhr) {}

    // The signed address of a private reference, or nothing. The signing is not cancelled with
    // the caller: it runs in the store's own scope, finishes and records its outcome for the next
    // caller; only the store's end cuts it short.
    QCoro::Task<std::optional<QUrl>> adresse(QString eintrag, Signierer signieren, Abbruch abbruch);

    // Forgets every address and failure (sign-out). Signings still running finish into the old
    // state, which nobody reads any more.
    void leeren() { m_zustand = std::make_shared<Zustand>(); }

private:
    struct Gueltig {
        QUrl url;
        QDateTime bis;
    };
    struct Zustand {
        QHash<QString, Gueltig> adressen;
        QHash<QString, QDateTime> gescheitert;
        QHash<QString, Versprechen<std::optional<QUrl>>> laufend;
    };
    static QCoro::Task<void> signierenLaufen(std::shared_ptr<Zustand> z, Uhr* uhr, QString eintrag, QString pfad,
                                             Signierer signieren, Versprechen<std::optional<QUrl>> ergebnis,
                                             Abbruch abbruch);

    std::shared_ptr<Zustand> m_zustand;
    Uhr& m_uhr;
    AufgabenBereich m_aufgaben;  // the signings in flight
};
