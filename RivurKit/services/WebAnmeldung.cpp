/*
 * Runs a web sign-in as a coroutine that opens the browser and then waits on a promise, which
 * `annehmen` fulfils when the matching link comes in. `m_offen` holds the one sign-in in progress;
 * the time limit, a newer sign-in or the caller's cancellation can end its wait too. The demo
 * variant opens nothing and builds its answer from the return host and path.
 */
#include "services/WebAnmeldung.h"

#include "kern/RivurFehler.h"
#include "kern/Uhr.h"

#include <QUrlQuery>

namespace {

// The value of the first query item of that name in a raw address; none without one.
std::optional<QString> abfrage(const QString& roh, const QString& name) {
    const qsizetype frage = roh.indexOf(u'?');
    if (frage < 0) return std::nullopt;
    QString teil = roh.mid(frage + 1);
    // A fragment would otherwise stick to the last value: "?a=1#x" would give "1#x".
    if (const qsizetype raute = teil.indexOf(u'#'); raute >= 0) teil.truncate(raute);
    const QUrlQuery q(teil);
    for (const auto& [n, w] : q.queryItems(QUrl::FullyDecoded))
        if (n == name) return w;
    return std::nullopt;
}

}  // namespace

SystemBrowserAnmeldung::SystemBrowserAnmeldung(Uhr& uhr, std::function<bool(const QUrl&)> oeffnen)
    : m_uhr(uhr), m_oeffnen(std::move(oeffnen)) {}

QCoro::Task<std::optional<QString>> SystemBrowserAnmeldung::anmelden(QUrl adresse, QString rueckHost, QString rueckPfad,
                                                                     Abbruch abbruch) {
    abbruch.pruefen();
    // Checked before `m_offen` is touched, so a refused address leaves a sign-in that is already
    // waiting in place.
    if (adresse.scheme() != QStringLiteral("https") || !adresse.isValid())
        throw RivurFehler::unbekannt(QStringLiteral("Anmeldeadresse ist nicht https"));
    // A newer sign-in replaces a waiting one, which ends as closed.
    if (m_offen) m_offen->rueckkehr.erfuellen(std::nullopt);
    m_fristen.abbrechen();
    const quint64 nummer = ++m_nummer;
    // Set before the browser is opened, so that `annehmen` knows what to expect as soon as a
    // return can arrive.
    m_offen.emplace(Offen{QStringLiteral("rivur://") + rueckHost + rueckPfad,
                          abfrage(adresse.toString(QUrl::FullyEncoded), QStringLiteral("oauth_token")),
                          {},
                          nummer});
    // The wait and the time limit work on their own copy of the promise, because `m_offen` may be
    // reset or replaced while this coroutine is suspended.
    const Versprechen<std::optional<QString>> rueckkehr = m_offen->rueckkehr;
    if (!m_oeffnen || !m_oeffnen(adresse)) {
        m_offen.reset();
        throw RivurFehler::unbekannt(QStringLiteral("Browser konnte nicht geöffnet werden"));
    }
    m_fristen.starten([rueckkehr, uhr = &m_uhr](Abbruch ab) -> QCoro::Task<void> {
        co_await uhr->warten(frist, ab);
        rueckkehr.erfuellen(std::nullopt);
    });
    // Whatever ends the wait (a return, the limit, a cancellation) ends this sign-in.
    const auto aufraeumen = [this, nummer] {
        // The number tells sign-ins apart: when 2 has replaced 1, the coroutine of 1 finds number
        // 2 here and leaves the newer state and its time limit alone.
        if (m_offen && m_offen->nummer == nummer) {
            m_offen.reset();
            m_fristen.abbrechen();
        }
    };
    std::optional<QString> antwort;
    try {
        antwort = co_await rueckkehr.warten(abbruch);
    } catch (const Abgebrochen&) {
        aufraeumen();
        throw;
    }
    aufraeumen();
    co_return antwort;
}

bool SystemBrowserAnmeldung::annehmen(const QString& link) {
    // Between the fulfilment and the clean-up `m_offen` still has a value, so `fertig` is what
    // refuses a second link in that gap.
    if (!m_offen || m_offen->rueckkehr.fertig()) return false;
    // Exactly the awaited scheme, host and path on the raw text, then the query or the end.
    if (!link.startsWith(m_offen->praefix, Qt::CaseSensitive)) return false;
    const QString rest = link.mid(m_offen->praefix.size());
    // Without this test a longer path that merely begins with the awaited one would match too.
    if (!rest.isEmpty() && !rest.startsWith(u'?')) return false;
    if (m_offen->token && abfrage(link, QStringLiteral("oauth_token")) != m_offen->token) return false;
    m_offen->rueckkehr.erfuellen(link);
    return true;
}

QCoro::Task<std::optional<QString>> DemoWebAnmeldung::anmelden(QUrl, QString rueckHost, QString rueckPfad,
                                                               Abbruch abbruch) {
    abbruch.pruefen();
    co_return QStringLiteral("https://") + rueckHost + rueckPfad +
        QStringLiteral("?app=1&oauth_token=demo-token&oauth_verifier=demo-verifier");
}
