/*
 * Keeps items per key in a plain hash, or in the system keyring with that hash behind it. Keyring
 * calls go through jobAbwarten, which lets a coroutine await a qtkeychain job and lets a token cut
 * the wait short. Writes and removals reach the memory copy before the keyring, and
 * m_nurImSpeicher marks keys whose keyring item must not be read. Once an error counts as an
 * unreachable keyring, m_erreichbar stays false and later calls use memory alone.
 */
#include "backend/client/SitzungsSpeicher.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>

#include <coroutine>
#include <memory>
#include <utility>

QCoro::Task<std::optional<QByteArray>> SpeicherImArbeitsspeicher::lesen(QString schluessel, Abbruch abbruch) {
    abbruch.pruefen();
    auto it = m_werte.constFind(schluessel);
    if (it == m_werte.constEnd()) co_return std::nullopt;
    co_return *it;
}

QCoro::Task<void> SpeicherImArbeitsspeicher::schreiben(QString schluessel, QByteArray wert, Abbruch abbruch) {
    abbruch.pruefen();
    m_werte.insert(schluessel, wert);
    co_return;
}

QCoro::Task<void> SpeicherImArbeitsspeicher::entfernen(QString schluessel, Abbruch abbruch) {
    abbruch.pruefen();
    m_werte.remove(schluessel);
    co_return;
}

namespace {

// Awaits a keychain job; the job is deleted afterwards. A cancelled token ends the wait at once
// (from the event loop); the job's own end is then ignored.
QCoro::Task<void> jobAbwarten(QKeychain::Job* job, Abbruch abbruch) {
    abbruch.pruefen();
    // Shared ownership, because the queued cancel handler may still run after the coroutine frame
    // that started the wait is gone.
    struct Zustand {
        std::coroutine_handle<> h;
        bool erledigt = false;
    };
    auto z = std::make_shared<Zustand>();
    struct Warter {
        QKeychain::Job* job;
        std::shared_ptr<Zustand> z;
        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<> h) {
            z->h = h;
            QObject::connect(
                job, &QKeychain::Job::finished, job,
                [z = z](QKeychain::Job*) {
                    // Whichever handler comes first sets `erledigt` and resumes; the other then
                    // does nothing. Resuming the same handle twice would be undefined behaviour.
                    if (!std::exchange(z->erledigt, true)) z->h.resume();
                },
                Qt::SingleShotConnection);
            // Started only after the handle is stored and the signal connected, so that a quick
            // `finished` finds both.
            job->start();
        }
        void await_resume() const {}
    };
    {
        auto waechter = abbruch.beiAbbruch([z] {
            // Queued, so the coroutine resumes from the event loop and not inside the call that
            // cancels.
            Abbruchwecker::einreihen(QCoreApplication::instance(), [z] {
                if (z->h && !std::exchange(z->erledigt, true)) z->h.resume();
            });
        });
        Warter warter{job, z};  // named: gcc 12 destroys braced temporaries in co_await twice
        co_await warter;
    }
    // Both wake-ups end up here. A fired token throws even if the job finished first, so callers
    // look at job->error() only after an uncancelled wait.
    abbruch.pruefen();
}

// The errors that give up the keyring for the rest of the run. EntryNotFound is not among them: a
// missing item is an ordinary answer.
bool keinSchluesselbund(QKeychain::Error e) {
    return e == QKeychain::NoBackendAvailable || e == QKeychain::AccessDenied || e == QKeychain::AccessDeniedByUser ||
           e == QKeychain::NotImplemented || e == QKeychain::OtherError || e == QKeychain::CouldNotDeleteEntry;
}

}  // namespace

void SchluesselbundSpeicher::unerreichbar() {
    // The flag is cleared before the callback and not set again here, which limits the notice to
    // one call.
    if (!m_erreichbar) return;
    m_erreichbar = false;
    if (m_hinweis) m_hinweis(ohneSchluesselbundHinweis);
}

QCoro::Task<std::optional<QByteArray>> SchluesselbundSpeicher::lesen(QString schluessel, Abbruch abbruch) {
    // value() gives false for an unmarked key. A marked key skips the keyring, whose item may be
    // older than the memory copy.
    if (!m_erreichbar || m_nurImSpeicher.value(schluessel)) co_return co_await m_ersatz.lesen(schluessel, abbruch);
    // Deleted through deleteLater because the coroutine can be resumed from inside the job's own
    // `finished` signal.
    std::unique_ptr<QKeychain::ReadPasswordJob, void (*)(QKeychain::Job*)> job(
        new QKeychain::ReadPasswordJob(schluessel), [](QKeychain::Job* j) { j->deleteLater(); });
    // The job must outlive `finished`, since its error and data are read after the wait.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(schluessel);
    co_await jobAbwarten(job.get(), abbruch);
    if (job->error() == QKeychain::NoError) co_return job->binaryData();
    if (keinSchluesselbund(job->error())) unerreichbar();
    co_return co_await m_ersatz.lesen(schluessel, abbruch);
}

QCoro::Task<void> SchluesselbundSpeicher::schreiben(QString schluessel, QByteArray wert, Abbruch abbruch) {
    // Memory first: if the keyring write fails or the wait is cancelled, the new value is already
    // held for this run.
    co_await m_ersatz.schreiben(schluessel, wert, abbruch);
    if (!m_erreichbar) {
        m_nurImSpeicher.insert(schluessel, true);
        co_return;
    }
    std::unique_ptr<QKeychain::WritePasswordJob, void (*)(QKeychain::Job*)> job(
        new QKeychain::WritePasswordJob(schluessel), [](QKeychain::Job* j) { j->deleteLater(); });
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(schluessel);
    job->setBinaryData(wert);
    co_await jobAbwarten(job.get(), abbruch);
    if (job->error() != QKeychain::NoError) {
        // Kept in memory only; a stale keyring item must not outlive the new value.
        m_nurImSpeicher.insert(schluessel, true);
        if (keinSchluesselbund(job->error())) unerreichbar();
    } else {
        // The keyring now holds the new value, so reads may go there again.
        m_nurImSpeicher.remove(schluessel);
    }
}

QCoro::Task<void> SchluesselbundSpeicher::entfernen(QString schluessel, Abbruch abbruch) {
    co_await m_ersatz.entfernen(schluessel, abbruch);
    m_nurImSpeicher.insert(schluessel, true);  // until the keyring confirms, read from memory (now empty)
    if (!m_erreichbar) co_return;
    std::unique_ptr<QKeychain::DeletePasswordJob, void (*)(QKeychain::Job*)> job(
        new QKeychain::DeletePasswordJob(schluessel), [](QKeychain::Job* j) { j->deleteLater(); });
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(schluessel);
    co_await jobAbwarten(job.get(), abbruch);
    // An entry that was not there counts as removed. After other errors the mark stays, and reads
    // keep finding nothing in memory.
    if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
        m_nurImSpeicher.remove(schluessel);
}
