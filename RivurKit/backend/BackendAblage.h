/*
 * Answers a read from the server and falls back to the account's stored answer when the network is
 * missing. mitAblage ties key, account and decoder into two closures, one that decodes and stores
 * fresh bytes and one that reads the copy, and holen decides which of them runs. Without a user
 * the loader runs directly, with neither store nor time limit.
 */
#pragma once

// The read-through templates of Backend; included by Backend.h.

#include "backend/client/AuthClient.h"
#include "backend/client/BackendClient.h"
#include "backend/offline/OfflineStatus.h"

template <class T>
QCoro::Task<T> Backend::holen(bool vorhanden, Lader laden, std::function<T(const QByteArray&)> verarbeiten,
                              std::function<std::optional<std::pair<T, QDateTime>>()> lesen, Abbruch abbruch) {
    // Offline without a readable copy does not end the read: the request below is still tried.
    if (offline()) {
        if (auto kopie = lesen()) {
            m_status->gesehen(kopie->second);
            co_return std::move(kopie->first);
        }
    }
    std::exception_ptr fehlerBeimLaden;
    try {
        const auto grenze = vorhanden ? m_zeitgrenzen.mitKopie : m_zeitgrenzen.ohneKopie;
        QByteArray bytes = co_await mitZeitgrenze(*m_uhr, grenze, laden, abbruch);
        T wert = verarbeiten(bytes);
        m_status->verbunden();
        co_return wert;
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        fehlerBeimLaden = std::current_exception();
    }
    // The mapping only decides about the copy; the caller gets the original exception, not the
    // mapped one.
    if (fehler(fehlerBeimLaden).art() == RivurFehler::Art::keinNetz) {
        if (auto kopie = lesen()) {
            m_status->gesehen(kopie->second);
            co_return std::move(kopie->first);
        }
    }
    std::rethrow_exception(fehlerBeimLaden);
}

template <class T>
QCoro::Task<T> Backend::mitAblage(QString schluessel, Lader laden, std::function<T(const JSONWert&)> dekodieren,
                                  Abbruch abbruch) {
    const auto nutzer = co_await nutzerID(abbruch);
    if (!nutzer) {
        const QByteArray bytes = co_await laden(abbruch);
        co_return dekodieren(JSONWert::lesen(bytes));
    }
    const QUuid konto = *nutzer;
    // Taken before the request starts, so ablegen receives the store's state from then and not
    // from the moment the answer arrives.
    const qint64 generation = m_ablage->generation();
    // Only picks the time limit: a file that exists but no longer decodes gives 10 s instead of 30
    // s, and still no copy to fall back on.
    const bool vorhanden = m_ablage->dateiZeit(schluessel, konto).has_value();
    OfflineAblage* ablage = m_ablage.get();
    std::function<T(const QByteArray&)> verarbeiten = [=](const QByteArray& bytes) {
        // Decoding comes first, so an answer that throws is not stored and the earlier copy stays.
        T wert = dekodieren(JSONWert::lesen(bytes));
        ablage->ablegen(bytes, schluessel, konto, generation);
        return wert;
    };
    std::function<std::optional<std::pair<T, QDateTime>>()> lesen = [=]() -> std::optional<std::pair<T, QDateTime>> {
        const auto eintrag = ablage->lesen(schluessel, konto);
        if (!eintrag) return std::nullopt;
        try {
            return std::pair<T, QDateTime>(dekodieren(JSONWert::lesen(eintrag->daten)), eintrag->zeit);
        } catch (...) {
            return std::nullopt;  // a copy that no longer decodes counts as none
        }
    };
    co_return co_await holen<T>(vorhanden, std::move(laden), std::move(verarbeiten), std::move(lesen), abbruch);
}
