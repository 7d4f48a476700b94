/*
 * Holds the inputs and states of the security page and runs its requests: password change, reset
 * link, and setup, removal and reload of the second factor. Each action first sets its working
 * state or checks its input, then starts a task in `aktionen` that works on copied values and
 * pointers to the services. After a wait the task asks whether the model still lives before it
 * touches it. Outcomes reach the page as state plus `geaendert`; `felderGeleert` and
 * `einrichtungBereit` report single events.
 */
#include "bereiche/konto/SicherheitModell.h"

#include "daten/AnmeldeDaten.h"
#include "daten/KontoEinstellungenDaten.h"
#include "katalog/Katalog.h"
#include "kern/RivurFehler.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"

#include <QLocale>
#include <QTimeZone>

using namespace std::chrono_literals;

SicherheitModell::SicherheitModell(Teile teile, QObject* eltern) : QObject(eltern), m_teile(std::move(teile)) {}

// Without the catalog section the key itself comes back. `wiederholungText` relies on this: it
// takes a result equal to the key as missing and uses its own sentence.
QString SicherheitModell::text(const QString& schluessel) const {
    if (!m_teile.katalog.konto) return schluessel;
    return m_teile.katalog.konto->sicherheitText(schluessel);
}

QString SicherheitModell::titel() const {
    if (!m_teile.katalog.konto) return QStringLiteral("Sicherheit");
    return m_teile.katalog.konto->bereiche.value(QStringLiteral("sicherheit"), QStringLiteral("Sicherheit"));
}

void SicherheitModell::setzeNeu(const QString& t) {
    if (t == m_neu) return;
    const bool leerVorher = m_neu.isEmpty();
    const bool weichVorher = wiederholungWeicht();
    m_neu = t;
    // Reports only what the page shows: whether the field is empty, which drives the save button,
    // and whether the repetition differs. Typing "a" into the empty field is reported; going on to
    // "ab" with an empty repetition is not.
    if (leerVorher != m_neu.isEmpty() || weichVorher != wiederholungWeicht()) emit geaendert();
}

void SicherheitModell::setzeWiederholt(const QString& t) {
    if (t == m_wiederholt) return;
    const bool weichVorher = wiederholungWeicht();
    m_wiederholt = t;
    if (weichVorher != wiederholungWeicht()) emit geaendert();
}

bool SicherheitModell::wiederholungWeicht() const {
    // A repetition that is still a beginning of the new password isn't a mismatch, so no error
    // shows while typing. With "geheim" as the new password, "geh" is accepted so far, while "gex"
    // and "geheim1" differ.
    return !m_wiederholt.isEmpty() && m_wiederholt != m_neu && !m_neu.startsWith(m_wiederholt);
}

QString SicherheitModell::wiederholungText() const {
    const QString t = text(QStringLiteral("toastPasswordMismatch"));
    return t == QStringLiteral("toastPasswordMismatch") ? QStringLiteral("Passwörter stimmen nicht überein") : t;
}

bool SicherheitModell::linkZeigen() const { return !m_ohnePasswort && m_teile.kontoEmail().has_value(); }

QString SicherheitModell::linkText() const {
    return text(m_linkZustand.fall == Knopf::Fall::fertig ? QStringLiteral("passwordForgotSent")
                                                          : QStringLiteral("passwordForgot"));
}

// Splits at "? " and gives the question mark back to the first part: "Vergessen? Link senden"
// becomes "Vergessen?" and "Link senden". With no such place, or more than one, the result is
// empty and the text stays on one line.
std::optional<std::pair<QString, QString>> SicherheitModell::linkZeilen(const QString& text) {
    const QStringList teile = text.split(QStringLiteral("? "));
    if (teile.size() != 2) return std::nullopt;
    return std::pair{teile[0] + QStringLiteral("?"), teile[1]};
}

std::optional<QString> SicherheitModell::seitText(const ZweiFaktor& f) {
    if (!f.angelegt) return std::nullopt;
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    // The moment is moved to the system's time zone before the date is taken. 23:30 UTC is already
    // the next day in a zone two hours ahead, and that day is shown. The month name is German
    // whatever the system's language.
    return QStringLiteral("Seit ") +
           deutsch.toString(f.angelegt->toTimeZone(QTimeZone::systemTimeZone()).date(), QStringLiteral("d. MMMM yyyy"));
}

QString SicherheitModell::faktorName(const ZweiFaktor& f) {
    return f.name && !f.name->isEmpty() ? *f.name : QStringLiteral("Authenticator");
}

// A failure keeps the list loaded earlier. If there is none yet, an empty list takes its place, so
// the page leaves its loading line and shows the message with the enable button.
void SicherheitModell::faktorenSetzen(Versuch<QList<ZweiFaktor>> liste) {
    if (liste)
        m_faktoren = std::move(liste.wert());
    else {
        if (!m_faktoren) m_faktoren = QList<ZweiFaktor>();
        m_faktorMeldung = liste.fehler().meldung();
    }
    emit geaendert();
}

void SicherheitModell::laden() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        m_ohnePasswort = co_await m_teile.konto.ohnePasswort(ab);
        // Reported before the factors are asked for, so the old-password field and the reset link
        // are right without waiting for the second answer.
        emit geaendert();
        faktorenSetzen(co_await versucht(m_teile.konto.faktorenLaden(ab)));
    });
}

void SicherheitModell::passwortSpeichern() {
    m_passwortMeldung.reset();
    // Input that breaks a rule ends here, before the working state is set and before any request
    // goes out.
    if (auto einwand =
            KontoRegeln::passwortPruefen(m_neu, m_wiederholt, m_alt, m_ohnePasswort, m_teile.katalog.konto)) {
        m_passwortMeldung = *einwand;
        fehler();
        return;
    }
    m_passwortZustand = {Knopf::Fall::arbeitet, QStringLiteral("Speichert \u2026")};
    emit geaendert();
    // Copies, since the fields can still be edited while the request runs. For an account without
    // a password the current one is sent as absent and not as an empty string.
    const QString neu = m_neu;
    const std::optional<QString> aktuell = m_ohnePasswort ? std::nullopt : std::optional<QString>(m_alt);
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    KontoEinstellungenDaten* konto = &m_teile.konto;
    Uhr* uhr = &m_teile.uhr;
    m_teile.aktionen.starten(
        this, [konto, uhr, neu, aktuell](Empfaenger<SicherheitModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            std::optional<QString> meldung;
            if (const auto versuch = co_await versucht(konto->passwortAendern(neu, aktuell, ab)); !versuch)
                meldung = versuch.fehler().meldung();
            // The change itself is done or has failed by now; a missing model only means that
            // nobody is left to show it.
            if (!selbst.lebt()) co_return;
            if (meldung) {
                selbst->m_passwortZustand = {};
                selbst->m_passwortMeldung =
                    KontoRegeln::Einwand{selbst->text(QStringLiteral("toastPasswordFailed")), meldung};
                selbst->fehler();
                co_return;
            }
            // The model empties its own copies because the page's `clear` doesn't call the
            // setters. They are empty before the signal, so a receiver already reads the new
            // state.
            selbst->m_alt.clear();
            selbst->m_neu.clear();
            selbst->m_wiederholt.clear();
            emit selbst->felderGeleert();
            selbst->m_passwortZustand = {Knopf::Fall::fertig, selbst->text(QStringLiteral("toastPasswordChanged"))};
            ++selbst->m_erfolgZaehler;
            emit selbst->geaendert();
            co_await abkuerzbar(uhr->warten(2s, ab));
            // Asked again, since the model may have gone during the two seconds in which the
            // success text stands.
            if (!selbst.lebt()) co_return;
            selbst->m_passwortZustand = {};
            emit selbst->geaendert();
        });
}

void SicherheitModell::linkSenden() {
    const auto email = m_teile.kontoEmail();
    // The address may have disappeared since the button was shown. Past this check the task can
    // use its own copy without asking again.
    if (!email) return;
    m_linkZustand = {Knopf::Fall::arbeitet, {}};
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    AnmeldeDaten* anmeldung = &m_teile.anmeldung;
    m_teile.aktionen.starten(
        this, [anmeldung, email](Empfaenger<SicherheitModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            std::optional<QString> meldung;
            if (const auto versuch = co_await versucht(anmeldung->passwortZuruecksetzen(*email, ab)); !versuch)
                meldung = versuch.fehler().meldung();
            if (!selbst.lebt()) co_return;
            if (meldung) {
                selbst->m_linkZustand = {};
                // The link has no message line of its own and uses that of the password card. A
                // success clears this line, so an older error doesn't stay beside the sent state.
                selbst->m_passwortMeldung =
                    KontoRegeln::Einwand{selbst->text(QStringLiteral("passwordForgotFailed")), meldung};
                selbst->fehler();
                co_return;
            }
            selbst->m_linkZustand = {Knopf::Fall::fertig, {}};
            selbst->m_passwortMeldung.reset();
            emit selbst->geaendert();
        });
}

void SicherheitModell::entfernen() {
    if (!m_faktoren || m_faktoren->isEmpty()) return;
    // The id is copied now, so a list loaded in the meantime can't change which factor is removed.
    const QString id = m_faktoren->first().id;
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    KontoEinstellungenDaten* konto = &m_teile.konto;
    m_teile.aktionen.starten(this, [konto, id](Empfaenger<SicherheitModell> selbst, Abbruch ab) -> QCoro::Task<void> {
        std::optional<QString> meldung;
        if (const auto versuch = co_await versucht(konto->faktorEntfernen(id, ab)); !versuch)
            meldung = versuch.fehler().meldung();
        if (!selbst.lebt()) co_return;
        if (meldung) {
            selbst->m_faktorMeldung = meldung;
            selbst->fehler();
            co_return;
        }
        // The list is read again instead of being shortened here, so the page shows what the data
        // source holds. This is another wait, which is why the model is checked once more below.
        auto liste = co_await versucht(konto->faktorenLaden(ab));
        if (!selbst.lebt()) co_return;
        selbst->faktorenSetzen(std::move(liste));
        ++selbst->m_erfolgZaehler;
        // `faktorenSetzen` has already reported the list, but before the success counter went up;
        // this signal carries the counter.
        emit selbst->geaendert();
    });
}

void SicherheitModell::einrichtungStarten() {
    // One setup at a time: the flag holds from the click until the answer, and `zeigen` disables
    // the button with it.
    if (m_startet) return;
    m_startet = true;
    m_faktorMeldung.reset();
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    KontoEinstellungenDaten* konto = &m_teile.konto;
    m_teile.aktionen.starten(this, [konto](Empfaenger<SicherheitModell> selbst, Abbruch ab) -> QCoro::Task<void> {
        std::optional<ZweiFaktorEinrichtung> einrichtung;
        std::optional<QString> meldung;
        if (auto versuch = co_await versucht(konto->faktorEinrichten(ab)))
            einrichtung = std::move(versuch.wert());
        else
            meldung = versuch.fehler().meldung();
        if (!selbst.lebt()) {
            // Nobody is left to confirm it: the started factor goes again.
            if (!einrichtung) co_return;
            // A factor left over is removed by the next setup start.
            (void)co_await versucht(konto->faktorEntfernen(einrichtung->faktorID, ab));
            co_return;
        }
        // Cleared ahead of the failure branch, so that another attempt is possible after either
        // outcome.
        selbst->m_startet = false;
        if (meldung) {
            selbst->m_faktorMeldung = meldung;
            selbst->fehler();
            co_return;
        }
        // The button's state is brought up to date before the sheet opens over the page.
        emit selbst->geaendert();
        emit selbst->einrichtungBereit(*einrichtung);
    });
}

// Called through the setup sheet's callback once the factor is confirmed. The success is reported
// at once, and the new factor appears when the list has been loaded again.
void SicherheitModell::eingerichtet() {
    ++m_erfolgZaehler;
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_teile.aktionen.starten(this, [](Empfaenger<SicherheitModell> selbst, Abbruch ab) -> QCoro::Task<void> {
        // The run needs the model from its first step, as it reaches the data source through it,
        // so this check comes before the request as well as after it.
        if (!selbst.lebt()) co_return;
        auto liste = co_await versucht(selbst->m_teile.konto.faktorenLaden(ab));
        if (selbst.lebt()) selbst->faktorenSetzen(std::move(liste));
    });
}
