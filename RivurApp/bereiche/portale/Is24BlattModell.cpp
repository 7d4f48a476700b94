/*
 * Holds the state of the ImmoScout24 sheet, derives its display texts from that state and runs the
 * calls that change it. The texts read wirksamerStatus(), which falls back to the stored
 * configuration until a status has been loaded. An action asks beschaeftigt(), sets its flag,
 * emits geaendert() and starts a task that later leaves its outcome in m_meldung or m_ergebnis.
 * Check, disconnect, save and key tests run in m_aktionen and look at `selbst` after waiting,
 * while the two browser sign-ins run in m_aufgaben and share anmeldenAblauf(). A disconnect, save
 * or token exchange that went through is followed by ladenAblauf().
 */
#include "bereiche/portale/Is24BlattModell.h"

#include "daten/PortalDaten.h"
#include "katalog/Katalog.h"
#include "kern/RivurDatum.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "services/WebAnmeldung.h"

#include <QLocale>
#include <QTimeZone>
#include <QUrlQuery>

namespace {

const QLocale deutsch(QLocale::German, QLocale::Germany);

}  // namespace

Is24BlattModell::Is24BlattModell(Teile t, QObject* eltern)
    : QObject(eltern),
      m_daten(t.daten),
      m_anmeldung(t.anmeldung),
      m_katalog(t.katalog),
      m_aktionen(t.aktionen),
      m_webBasis(std::move(t.webBasis)),
      m_konfig(std::move(t.konfig)),
      m_geaendertMelden(std::move(t.geaendert)),
      m_status(std::move(t.status)) {
    if (m_konfig && m_konfig->credentials) {
        const auto it = m_konfig->credentials->constFind(QStringLiteral("sandbox"));
        m_eigen.sandbox = it != m_konfig->credentials->constEnd() && it->wahrWert() == true;
    }
}

// Splitting at "**" puts the bold pieces at odd positions: "a **b** c" gives "a ", "b" and " c",
// and position 1 is bold. Empty pieces are skipped but still counted, so "**b** c" keeps "b" at
// position 1 and bold. After an unpaired "**" the rest of the text is bold.
QList<Is24BlattModell::Stueck> Is24BlattModell::fettStuecke(const QString& text) {
    QList<Stueck> stuecke;
    const QStringList teile = text.split(QStringLiteral("**"));
    for (qsizetype i = 0; i < teile.size(); ++i)
        if (!teile.at(i).isEmpty()) stuecke.append({teile.at(i), i % 2 == 1});
    return stuecke;
}

// The date is taken after the change to the system's time zone, so it can differ from the stored
// one: 23:30 UTC on 31 December reads 01.01. of the next year in Germany.
QString Is24BlattModell::datumText(const QDateTime& zeit) {
    return deutsch.toString(zeit.toTimeZone(QTimeZone::systemTimeZone()).date(), QStringLiteral("dd.MM.yyyy"));
}

QString Is24BlattModell::zeitText(const QDateTime& zeit) {
    return deutsch.toString(zeit.toTimeZone(QTimeZone::systemTimeZone()), QStringLiteral("d. MMM yyyy, HH:mm"));
}

QString Is24BlattModell::rueckkehrAdresse(const QString& webBasis, const Katalog& katalog) {
    return KatalogPortale::is24StartAdresse(katalog.portale, webBasis);
}

QString Is24BlattModell::rueckkehrAdresse() const {
    return rueckkehrAdresse(m_webBasis.toString(QUrl::FullyEncoded), m_katalog);
}

// Splits the raw query at "&" and "=" before decoding, so an encoded "%26" or "%3D" inside a value
// cannot cut it short. The first item with the name decides: "x=" gives an empty string, a bare
// "x" gives none, even if a later item repeats the name with a value.
std::optional<QString> Is24BlattModell::abfrageWert(const QString& adresse, const QString& name) {
    const QUrl url(adresse);
    if (!url.hasQuery()) return std::nullopt;
    const QString roh = url.query(QUrl::FullyEncoded);
    for (const QString& teil : roh.split(u'&')) {
        const qsizetype gleich = teil.indexOf(u'=');
        const QString n = QUrl::fromPercentEncoding((gleich < 0 ? teil : teil.left(gleich)).toUtf8());
        if (n != name) continue;
        if (gleich < 0) return std::nullopt;
        QString wert = teil.mid(gleich + 1);
        // "+" has to become a space before the percent decoding. The other way round a real plus,
        // sent as "%2B", would turn into a space as well: "a+b%2Bc" is read as "a b+c".
        wert.replace(u'+', u' ');
        return QUrl::fromPercentEncoding(wert.toUtf8());
    }
    return std::nullopt;
}

bool Is24BlattModell::hatKatalog() const { return m_katalog.portale.has_value(); }

QString Is24BlattModell::text(const QString& schluessel, const QString& ersatz) const {
    return m_katalog.portale ? m_katalog.portale->text(schluessel, ersatz) : ersatz;
}

// A loaded status wins as a whole; nothing from the configuration is mixed into it. Before that a
// substitute is built, so the result is set even with no configuration at all.
std::optional<Is24Status> Is24BlattModell::wirksamerStatus() const {
    if (m_status) return m_status;
    Is24Status s;
    const std::optional<PortalZugang> zugang = m_konfig ? m_konfig->credentials : std::nullopt;
    if (PortalRegeln::verbunden(PortalRegeln::is24ID, zugang, std::nullopt)) s.weg = QStringLiteral("eigen");
    if (m_konfig) s.aktiv = m_konfig->is_active;
    // The substitute check has a result and a message but no time and no count, so the lines for
    // the last check and the number of objects stay empty until a status is loaded.
    if (m_konfig)
        if (const auto test = letzterTest(*m_konfig))
            s.letztePruefung = Is24Status::Pruefung{test->ok, std::nullopt, test->meldung, std::nullopt, std::nullopt};
    return s;
}

// The gate for check, disconnect, sign-in and the own-keys actions. The browser wait needs no term
// of its own, because it runs inside a sign-in that already holds the button state or
// m_eigenArbeitet.
bool Is24BlattModell::beschaeftigt() const {
    return m_verbindenKnopf.laeuft() || m_prueft || m_trennt || m_eigenArbeitet;
}

QString Is24BlattModell::verbindenTitel() const {
    if (karte().neuVerbinden)
        return hatKatalog() ? m_katalog.portale->is24.neuVerbinden : QStringLiteral("Neu verbinden");
    return hatKatalog() ? m_katalog.portale->is24.verbinden : QStringLiteral("Mit ImmoScout24 verbinden");
}

QString Is24BlattModell::verbundenTitel() const {
    if (!hatKatalog()) return {};
    const auto& k = m_katalog.portale->is24.karte;
    const auto s = wirksamerStatus();
    // A set route other than "rivur" is decided before the date, so an own-keys connection shows
    // no "since" date even when verbundenAm is filled. A route that is not set goes on like
    // "rivur".
    if (s && s->weg && *s->weg != u"rivur") return k.verbundenEigen;
    if (s && s->verbundenAm)
        if (const auto am = RivurDatum::lesen(*s->verbundenAm))
            return QString(k.verbundenSeit).replace(QStringLiteral("{datum}"), datumText(*am));
    return k.verbunden;
}

QString Is24BlattModell::anzahlZeile() const {
    const auto s = wirksamerStatus();
    if (!hatKatalog() || !s || !s->letztePruefung || !s->letztePruefung->anzahlObjekte) return {};
    const qint64 n = *s->letztePruefung->anzahlObjekte;
    const auto& k = m_katalog.portale->is24.karte;
    // Only 1 takes the singular text. 0 goes through the plural one and shows as "0"; a count that
    // is missing has already hidden the line further up.
    return n == 1 ? k.anzahlEins : QString(k.anzahlViele).replace(QStringLiteral("{n}"), QString::number(n));
}

QString Is24BlattModell::geprueftZeile() const {
    const auto s = wirksamerStatus();
    if (!hatKatalog() || !s || !s->letztePruefung || !s->letztePruefung->at) return {};
    const auto am = RivurDatum::lesen(*s->letztePruefung->at);
    if (!am) return {};
    return QString(m_katalog.portale->is24.karte.zuletztGeprueft).replace(QStringLiteral("{zeit}"), zeitText(*am));
}

QString Is24BlattModell::wechselZeile() const {
    const auto s = wirksamerStatus();
    if (!hatKatalog() || !s || s->weg != u"eigen") return {};
    return m_katalog.portale->is24.karte.wechselEigen;
}

QString Is24BlattModell::uebernehmenText() const {
    const auto s = wirksamerStatus();
    if (!hatKatalog() || !s || !s->letztePruefung || s->letztePruefung->anzahlObjekte.value_or(0) < 1) return {};
    return QString(m_katalog.portale->is24.karte.uebernehmen).remove(QStringLiteral(" \u2192"));
}

QString Is24BlattModell::unterbrochenTitel() const {
    if (!hatKatalog()) return {};
    return karte().abgelaufen ? m_katalog.portale->is24.karte.abgelaufen : m_katalog.portale->is24.karte.abgelehnt;
}

QString Is24BlattModell::unterbrochenText() const {
    if (karte().abgelaufen && hatKatalog()) return m_katalog.portale->is24.karte.abgelaufenText;
    const auto s = wirksamerStatus();
    if (s && s->letztePruefung && s->letztePruefung->message && !s->letztePruefung->message->isEmpty())
        return *s->letztePruefung->message;
    return {};
}

QString Is24BlattModell::unterbrochenAm() const {
    const auto s = wirksamerStatus();
    if (!hatKatalog() || !s || !s->letztePruefung || !s->letztePruefung->at) return {};
    const auto am = RivurDatum::lesen(*s->letztePruefung->at);
    if (!am) return {};
    return QString(m_katalog.portale->is24.karte.am).replace(QStringLiteral("{zeit}"), zeitText(*am));
}

QString Is24BlattModell::hinweisZeile() const {
    if (!hatKatalog()) return {};
    return karte().bereit ? m_katalog.portale->is24.karte.verbindenHinweis
                          : m_katalog.portale->is24.karte.wartetHinweis;
}

QString Is24BlattModell::ergebnisTitel() const {
    if (!m_ergebnis) return {};
    const auto* r = hatKatalog() ? &m_katalog.portale->is24.ruecksprung : nullptr;
    switch (m_ergebnis->stand) {
    case Is24Ruecksprung::Stand::ok: return r ? r->titelOk : QStringLiteral("Verbunden");
    case Is24Ruecksprung::Stand::warn: return r ? r->titelWarnung : QString();
    case Is24Ruecksprung::Stand::error: return r ? r->titelFehler : QString();
    }
    return {};
}

bool Is24BlattModell::schluesselGespeichert() const {
    if (!m_konfig || !m_konfig->credentials || m_konfig->credentials->isEmpty()) return false;
    const auto it = m_konfig->credentials->constFind(QStringLiteral("consumerKeyEnc"));
    if (it == m_konfig->credentials->constEnd() || it->istNull()) return false;
    // A text entry counts only when it is not empty, while any other value that is not null counts
    // as stored. The answer says whether there is a key, not what it is.
    if (const auto t = it->textWert()) return !t->isEmpty();
    return true;
}

void Is24BlattModell::setzeEigen(const Is24Formular& eigen) {
    setzeWennAnders(m_eigen, eigen, this, &Is24BlattModell::geaendert);
}

// ---- reload, check, disconnect ----

QCoro::Task<void> Is24BlattModell::ladenAblauf(Empfaenger<Is24BlattModell> selbst, PortalDaten* daten, Abbruch ab) {
    // Runs in the model's own scope or in the state's, which outlives it: `selbst` says whether the model is still there.
    std::optional<Is24Status> neu;
    // A failed check keeps the status shown.
    if (auto versuch = co_await versucht(daten->is24Status(ab))) neu = std::move(versuch.wert());
    // The wait may have outlasted the model, so nothing of it is touched before this line. `daten`
    // comes in as a pointer of its own for that reason: the read does not go through the model.
    if (!selbst.lebt()) co_return;
    if (neu) selbst->m_status = std::move(neu);
    // Also sent after a failed read, so a message the caller has just set reaches the sheet.
    // trennen() relies on that, as it does not emit between its message and the reload.
    emit selbst->geaendert();
    if (selbst->m_geaendertMelden) selbst->m_geaendertMelden();
}

void Is24BlattModell::laden() {
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    m_aktionen.starten(this, [daten = &m_daten](Empfaenger<Is24BlattModell> selbst, Abbruch ab) -> QCoro::Task<void> {
        if (selbst.lebt()) co_await ladenAblauf(selbst, daten, ab);
    });
}

// m_prueft stays on from the click until the status reload after the check has ended, so no other
// gated action can start on the old card. A call that fails ends earlier, without a reload.
void Is24BlattModell::pruefen() {
    if (beschaeftigt()) return;
    m_meldung.reset();
    m_prueft = true;
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    m_aktionen.starten(this, [daten = &m_daten](Empfaenger<Is24BlattModell> selbst, Abbruch ab) -> QCoro::Task<void> {
        std::optional<PortalPruefung> antwort;
        std::optional<RivurFehler> fehler;
        if (auto versuch = co_await versucht(daten->is24Pruefen(ab)))
            antwort = std::move(versuch.wert());
        else
            fehler = versuch.fehler();
        if (!selbst.lebt()) co_return;
        if (fehler) {
            // This is the call failing, not a check with a negative answer: that one arrives below
            // with ok = false and still reloads the status.
            selbst->m_meldung =
                Meldung{selbst->text(QStringLiteral("testFailed")) + QStringLiteral(": ") + fehler->meldung(), false};
            selbst->m_prueft = false;
            emit selbst->geaendert();
            co_return;
        }
        const QString t = antwort->meldung
                              ? *antwort->meldung
                              : selbst->text(antwort->ok ? QStringLiteral("testOk") : QStringLiteral("testFailed"));
        selbst->m_meldung = Meldung{t, antwort->ok};
        emit selbst->geaendert();
        co_await ladenAblauf(selbst, daten, ab);
        if (!selbst.lebt()) co_return;
        selbst->m_prueft = false;
        emit selbst->geaendert();
    });
}

void Is24BlattModell::trennen() {
    if (beschaeftigt()) return;
    m_trennt = true;
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    m_aktionen.starten(this, [daten = &m_daten](Empfaenger<Is24BlattModell> selbst, Abbruch ab) -> QCoro::Task<void> {
        std::optional<RivurFehler> fehler;
        if (const auto versuch = co_await versucht(daten->is24Trennen(ab)); !versuch) fehler = versuch.fehler();
        if (!selbst.lebt()) co_return;
        if (fehler) {
            selbst->m_meldung = Meldung{fehler->meldung(), false};
            selbst->m_trennt = false;
            emit selbst->geaendert();
            co_return;
        }
        selbst->m_meldung = Meldung{
            selbst->text(QStringLiteral("is24Getrennt"), QStringLiteral("ImmoScout24-Verbindung getrennt")), true};
        // An earlier sign-in result would otherwise go on saying "connected" beside the
        // disconnected card. It is cleared after success only; a failed disconnect leaves it
        // standing.
        selbst->m_ergebnis.reset();
        co_await ladenAblauf(selbst, daten, ab);
        if (!selbst.lebt()) co_return;
        selbst->m_trennt = false;
        emit selbst->geaendert();
    });
}

// ---- sign-in ----

QCoro::Task<void> Is24BlattModell::anmeldenAblauf(QUrl adresse, Abbruch ab) {
    // Common part of both sign-ins: the caller fetches the address, then come the browser wait,
    // the reading of the return address, the exchange and the reload. Cancellation and failures
    // leave as exceptions, which the caller turns into state.
    const QString host = m_webBasis.host(QUrl::FullyEncoded);
    const QString pfad =
        hatKatalog() ? m_katalog.portale->is24.ruecksprungPfad : KatalogPortale::standardRuecksprungPfad;
    WebAnmeldung* anmeldung = &m_anmeldung;
    m_wartet = true;
    emit geaendert();
    std::optional<QString> rueckkehr;
    try {
        rueckkehr = co_await anmeldung->anmelden(adresse, host, pfad, ab);
    } catch (...) {
        // Not a task's failure: any end of the sign-in, a cancellation too, ends the wait first;
        // at the sheet's end it unwinds without touching it (it runs in the sheet's own scope).
        if (!m_aufgaben.beendet()) {
            m_wartet = false;
            emit geaendert();
        }
        throw;
    }
    m_wartet = false;
    const QString titelFehler =
        hatKatalog() ? m_katalog.portale->is24.ruecksprung.titelFehler : QStringLiteral("Nicht verbunden");
    const QString titelOk = hatKatalog() ? m_katalog.portale->is24.ruecksprung.titelOk : QStringLiteral("Verbunden");
    if (!rueckkehr) {
        // Closed by the user: nothing to show.
        m_verbindenKnopf = Knopfzustand::bereit();
        emit geaendert();
        co_return;
    }
    const auto* texte = hatKatalog() ? &m_katalog.portale->is24.ruecksprung : nullptr;
    // Both refusals end the same way: an error result on the card and a failed button, with no
    // call to the server and no reload.
    const auto ablehnen = [&](const QString& text) {
        m_ergebnis = Ergebnis{Is24Ruecksprung::Stand::error, text};
        m_verbindenKnopf = Knopfzustand::fehler(titelFehler);
        emit geaendert();
    };
    // Asked before the tokens, so a refusal is shown as such and not as missing values. "denied="
    // with nothing behind it is enough; the item needs the "=".
    if (abfrageWert(*rueckkehr, QStringLiteral("denied"))) {
        ablehnen(texte ? texte->abgebrochen : QString());
        co_return;
    }
    const auto token = abfrageWert(*rueckkehr, QStringLiteral("oauth_token"));
    const auto verifier = abfrageWert(*rueckkehr, QStringLiteral("oauth_verifier"));
    if (!token || token->isEmpty() || !verifier || verifier->isEmpty()) {
        ablehnen(texte ? texte->fehlt : QString());
        co_return;
    }
    PortalDaten* daten = &m_daten;
    const Is24Ruecksprung antwort = co_await daten->is24Abschliessen(*token, *verifier, ab);
    if (texte) {
        const auto [stand, text] = antwort.stand(*texte);
        m_ergebnis = Ergebnis{stand, text};
    }
    // A warning counts as done: only an error result turns the button to failed.
    m_verbindenKnopf = m_ergebnis && m_ergebnis->stand == Is24Ruecksprung::Stand::error
                           ? Knopfzustand::fehler(titelFehler)
                           : Knopfzustand::fertig(titelOk);
    emit geaendert();
    // Runs after an error answer as well, and in the sheet's own scope, so closing the sheet ends
    // this reload, unlike the one in pruefen().
    co_await ladenAblauf(Empfaenger<Is24BlattModell>(this), &m_daten, ab);
}

void Is24BlattModell::verbinden() {
    if (beschaeftigt()) return;
    m_meldung.reset();
    m_ergebnis.reset();
    m_verbindenKnopf = Knopfzustand::arbeitet(hatKatalog() ? m_katalog.portale->is24.ruecksprung.arbeitet
                                                           : QStringLiteral("Wird verbunden"));
    emit geaendert();
    // A new source for every run, so an earlier "Abbrechen" has no effect on this one.
    m_anmeldeLauf.emplace();
    m_aufgaben.starten(m_anmeldeLauf->abbruch(), [this](Abbruch ab) -> QCoro::Task<void> {
        std::optional<RivurFehler> fehler;
        try {
            fehler = (co_await versucht([&]() -> QCoro::Task<void> {
                         PortalDaten* daten = &m_daten;
                         const QUrl adresse = co_await daten->is24Anmelden(rueckkehrAdresse(), ab);
                         co_await anmeldenAblauf(adresse, ab);
                     })).fehlerWennGescheitert();
        } catch (const Abgebrochen&) {
            // Not a task's failure: "Abbrechen" beside the button ends the wait like a closed
            // window; the sheet going away ends it quietly.
            if (m_aufgaben.beendet()) throw;
            // The cancel can also come while the address is being fetched or the tokens exchanged,
            // and anmeldenAblauf() leaves the button as it is, so both are put back here.
            m_wartet = false;
            m_verbindenKnopf = Knopfzustand::bereit();
            emit geaendert();
            co_return;
        }
        if (fehler) {
            m_verbindenKnopf = Knopfzustand::fehler(hatKatalog() ? m_katalog.portale->is24.ruecksprung.titelFehler
                                                                 : QStringLiteral("Nicht verbunden"));
            m_meldung = Meldung{fehler->meldung(), false};
            emit geaendert();
        }
    });
}

// Only gives the signal; flags and button are put back by the catch blocks of the running task. It
// serves both sign-ins, as they share m_anmeldeLauf, and does nothing before the first run.
void Is24BlattModell::anmeldenAbbrechen() {
    if (m_anmeldeLauf) m_anmeldeLauf->abbrechen();
}

// ---- own keys ----

void Is24BlattModell::eigeneAktion(std::function<QCoro::Task<void>(Abbruch)> arbeit) {
    // For work that belongs to the sheet: `arbeit` may use the model, because the task runs in
    // m_aufgaben and ends with it. Calls that should outlive the sheet go through
    // eigeneAktionFortlaufend().
    if (beschaeftigt()) return;
    m_meldung.reset();
    m_eigenArbeitet = true;
    emit geaendert();
    m_anmeldeLauf.emplace();
    m_aufgaben.starten(m_anmeldeLauf->abbruch(), [this, arbeit = std::move(arbeit)](Abbruch ab) -> QCoro::Task<void> {
        std::optional<RivurFehler> fehler;
        try {
            fehler = (co_await versucht([&] { return arbeit(ab); })).fehlerWennGescheitert();
        } catch (const Abgebrochen&) {
            // Not a task's failure: "Abbrechen" ends the action; the sheet going away ends it quietly.
            if (m_aufgaben.beendet()) throw;
            m_wartet = false;
            m_verbindenKnopf = Knopfzustand::bereit();
        }
        if (fehler) m_meldung = Meldung{fehler->meldung(), false};
        // Reached after success, failure and "Abbrechen" alike, so the form is freed in each case
        // while the sheet exists.
        m_eigenArbeitet = false;
        emit geaendert();
    });
}

// Save, test and check run on when the sheet closes: the call is not cancelled with it, and only
// its answer needs the sheet. `arbeit` touches nothing of the model after it started.
void Is24BlattModell::eigeneAktionFortlaufend(std::function<QCoro::Task<Meldung>(Abbruch)> arbeit, bool danachLaden) {
    if (beschaeftigt()) return;
    m_meldung.reset();
    m_eigenArbeitet = true;
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    m_aktionen.starten(this,
                       [daten = &m_daten, arbeit = std::move(arbeit), danachLaden](Empfaenger<Is24BlattModell> selbst,
                                                                                   Abbruch ab) -> QCoro::Task<void> {
                           std::optional<Meldung> meldung;
                           // Says that the call came back, not that its answer was good: a key
                           // test with ok = false has gelungen = true and a message with gut =
                           // false.
                           bool gelungen = false;
                           try {
                               if (Versuch<Meldung> v = co_await versucht([&] { return arbeit(ab); })) {
                                   meldung = std::move(v.wert());
                                   gelungen = true;
                               } else {
                                   meldung = Meldung{v.fehler().meldung(), false};
                               }
                           } catch (const Abgebrochen&) {
                               // Not a task's failure: the action's end, which frees the sheet's buttons.
                               if (selbst.lebt()) {
                                   selbst->m_eigenArbeitet = false;
                                   emit selbst->geaendert();
                               }
                               throw;
                           }
                           if (!selbst.lebt()) co_return;
                           selbst->m_meldung = meldung;
                           if (gelungen && danachLaden) co_await ladenAblauf(selbst, daten, ab);
                           if (!selbst.lebt()) co_return;
                           selbst->m_eigenArbeitet = false;
                           emit selbst->geaendert();
                       });
}

void Is24BlattModell::eigeneSpeichern() {
    // Asked here as well as in eigeneAktionFortlaufend(), because the message about the empty key
    // below would otherwise appear in the middle of a running action.
    if (beschaeftigt()) return;
    QString schluessel = m_eigen.consumerKey;
    // Finds the bounds without spaces and tabs: for a space, a tab, "ab" and a space, a is 2 and e
    // is 4. Blanks alone leave both equal. The bounds serve the check only; the body comes from
    // m_eigen.koerper().
    qsizetype a = 0, e = schluessel.size();
    while (a < e && (schluessel[a] == u' ' || schluessel[a] == u'\t')) ++a;
    while (e > a && (schluessel[e - 1] == u' ' || schluessel[e - 1] == u'\t')) --e;
    if (e == a && !schluesselGespeichert()) {
        m_meldung = Meldung{text(QStringLiteral("is24Required")), false};
        emit geaendert();
        return;
    }
    // Body and texts are copied into the closure before the start; read later, they could come
    // from a model that no longer exists.
    eigeneAktionFortlaufend(
        [daten = &m_daten, koerper = m_eigen.koerper(),
         gespeichert = text(QStringLiteral("is24SavedNotConnected"))](Abbruch ab) -> QCoro::Task<Meldung> {
            co_await daten->is24SchluesselSpeichern(koerper, ab);
            co_return Meldung{gespeichert, true};
        },
        true);
}

void Is24BlattModell::eigeneTesten() {
    eigeneAktionFortlaufend(
        [daten = &m_daten, koerper = m_eigen.koerper(), gut = text(QStringLiteral("testOk")),
         schlecht = text(QStringLiteral("testFailed"))](Abbruch ab) -> QCoro::Task<Meldung> {
            const PortalPruefung p = co_await daten->is24SchluesselTesten(koerper, ab);
            co_return Meldung{p.meldung ? *p.meldung : (p.ok ? gut : schlecht), p.ok};
        },
        false);
}

void Is24BlattModell::schluesselPruefen() {
    // In contrast to eigeneTesten() no form keys are sent, just the return address and the sandbox
    // switch.
    eigeneAktionFortlaufend(
        [daten = &m_daten, adresse = rueckkehrAdresse(), sandbox = m_eigen.sandbox,
         schlecht = text(QStringLiteral("testFailed"))](Abbruch ab) -> QCoro::Task<Meldung> {
            const PortalPruefung p = co_await daten->is24SchluesselPruefen(adresse, sandbox, ab);
            co_return Meldung{p.meldung ? *p.meldung : schlecht, p.ok};
        },
        false);
}

void Is24BlattModell::eigenVerbinden() {
    eigeneAktion([this](Abbruch ab) -> QCoro::Task<void> {
        PortalDaten* daten = &m_daten;
        const QUrl adresse = co_await daten->is24EigenAnmelden(rueckkehrAdresse(), m_eigen.sandbox, ab);
        co_await anmeldenAblauf(adresse, ab);
    });
}
