/*
 * Answers a request from the first source that applies: an address with enough time left, a recent
 * failure, a signing already under way, and only then a new signing. The waiting caller and the
 * background task are linked by a promise and by the shared state object.
 */
#include "backend/SignierSpeicher.h"

#include "bilder/BildQuelle.h"

QCoro::Task<std::optional<QUrl>> SignierSpeicher::adresse(QString eintrag, Signierer signieren, Abbruch abbruch) {
    auto z = m_zustand;
    const QDateTime jetzt = m_uhr.jetzt();
    // With the margin of 600 s, an address ending at 12:00 is handed out until just before 11:50.
    if (const auto it = z->adressen.constFind(eintrag);
        it != z->adressen.constEnd() && it->bis.addSecs(-sicherheitsAbstand) > jetzt)
        co_return std::optional<QUrl>(it->url);
    if (const auto it = z->gescheitert.constFind(eintrag); it != z->gescheitert.constEnd() && *it > jetzt)
        co_return std::nullopt;
    if (const auto it = z->laufend.constFind(eintrag); it != z->laufend.constEnd()) {
        const Versprechen<std::optional<QUrl>> laeuft = *it;
        co_return co_await laeuft.warten(abbruch);
    }
    const auto pfad = PrivatSpeicher::pfad(eintrag);
    if (!pfad) co_return std::nullopt;
    const Versprechen<std::optional<QUrl>> ergebnis;
    // Entered before the task starts: inserted afterwards, it could outlive a task that ended at
    // once and answer later callers with an old result.
    z->laufend.insert(eintrag, ergebnis);
    m_aufgaben.starten([z, uhr = &m_uhr, eintrag, pfad = *pfad, signieren = std::move(signieren), ergebnis](
                           Abbruch ab) { return signierenLaufen(z, uhr, eintrag, pfad, signieren, ergebnis, ab); });
    co_return co_await ergebnis.warten(abbruch);
}

QCoro::Task<void> SignierSpeicher::signierenLaufen(std::shared_ptr<Zustand> z, Uhr* uhr, QString eintrag, QString pfad,
                                                   Signierer signieren, Versprechen<std::optional<QUrl>> ergebnis,
                                                   Abbruch abbruch) {
    std::optional<QUrl> url;
    try {
        url = co_await signieren(pfad, abbruch);
    } catch (const Abgebrochen&) {
        // The store goes: its callers end too.
        ergebnis.scheitern(std::current_exception());
        throw;
    } catch (...) {
        url.reset();  // the error is not passed on
    }
    // Table entries are settled before the promise, so a caller that wakes and asks again finds
    // the recorded outcome.
    z->laufend.remove(eintrag);
    const QDateTime jetzt = uhr->jetzt();
    if (url)
        z->adressen.insert(eintrag, Gueltig{*url, jetzt.addSecs(PrivatSpeicher::gueltigkeit)});
    else
        z->gescheitert.insert(eintrag, jetzt.addSecs(sperreNachFehler));
    ergebnis.erfuellen(url);
}
