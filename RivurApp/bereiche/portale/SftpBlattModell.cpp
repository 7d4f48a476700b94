/*
 * Holds the access form and runs the three calls on it: test, connect and save. Each call first
 * checks knoepfeFrei(), so only one runs at a time, then marks itself as running, emits geaendert
 * and starts a coroutine with copies of the portal data and the form's body. After the wait the
 * coroutine checks that the model still lives before it writes the result and emits again. Results
 * land in m_hinweis, m_fehler and m_knopf, which the view reads back through the getters. A pasted
 * mail replaces the form as a whole, typed text changes one field at a time.
 */
#include "bereiche/portale/SftpBlattModell.h"

#include "daten/PortalDaten.h"
#include "katalog/Katalog.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "portale/ZugangsMail.h"

using namespace std::chrono_literals;

// The form is built from m_portal.id and not from the parameter, whose portal has been moved away
// by then. This relies on m_portal being declared before m_form in the class, since members are
// initialised in that order.
SftpBlattModell::SftpBlattModell(Teile t, QObject* eltern)
    : QObject(eltern),
      m_daten(t.daten),
      m_katalog(t.katalog),
      m_uhr(t.uhr),
      m_aktionen(t.aktionen),
      m_portal(std::move(t.portal)),
      m_verbunden(t.verbunden),
      m_form(m_portal.id, t.konfig ? t.konfig->credentials : std::nullopt) {}

QString SftpBlattModell::text(const QString& schluessel, const QString& ersatz) const {
    // Without a portal catalogue the fallback is all there is, so a call that passes none yields
    // an empty text.
    return m_katalog.portale ? m_katalog.portale->text(schluessel, ersatz) : ersatz;
}

QString SftpBlattModell::feldName(const QString& feld) const {
    // Pairs each form key with its catalogue key and a German fallback. remoteDir has no entry, so
    // felderListe leaves the folder out of its lists.
    static const QList<std::pair<QString, std::pair<QString, QString>>> namen{
        {QStringLiteral("host"), {QStringLiteral("sftpHost"), QStringLiteral("Server")}},
        {QStringLiteral("port"), {QStringLiteral("sftpPort"), QStringLiteral("Port")}},
        {QStringLiteral("username"), {QStringLiteral("sftpUser"), QStringLiteral("Benutzername")}},
        {QStringLiteral("password"), {QStringLiteral("sftpPassword"), QStringLiteral("Passwort")}},
        {QStringLiteral("anbieterId"), {QStringLiteral("sftpAnbieterId"), QStringLiteral("Anbieter-ID")}},
    };
    for (const auto& [schluessel, eintrag] : namen)
        if (schluessel == feld) return text(eintrag.first, eintrag.second);
    return {};
}

QString SftpBlattModell::platzhalter() const {
    // The Command key is Ctrl here.
    QString t = text(QStringLiteral("mailEinfuegenPlatzhalter"));
    // Replaces the exact wording only; a catalogue text that puts the shortcut differently is
    // shown as it is.
    t.replace(QStringLiteral(" (\u2318V / Strg+V)"), QStringLiteral(" (Strg+V)"));
    return t;
}

QString SftpBlattModell::felderListe(const QStringList& felder) const {
    QStringList namen;
    for (const QString& f : felder)
        if (const QString n = feldName(f); !n.isEmpty()) namen.append(n);
    return namen.join(QStringLiteral(", "));
}

QString SftpBlattModell::uebernommenZeile() const {
    if (!m_mailErgebnis || m_mailErgebnis->gefunden.isEmpty()) return {};
    return text(QStringLiteral("mailUebernommen")) + u' ' + felderListe(m_mailErgebnis->gefunden);
}

QString SftpBlattModell::fehltZeile() const {
    if (!m_mailErgebnis || m_mailErgebnis->gefunden.isEmpty()) return {};
    // Asked of the current form and not of the mail, so a field filled in by hand disappears from
    // the line at the next refresh.
    const QStringList fehlend = m_form.fehlend(m_verbunden);
    if (fehlend.isEmpty()) return {};
    return text(QStringLiteral("mailFehltNoch")) + u' ' + felderListe(fehlend);
}

QString SftpBlattModell::nichtsGefundenZeile() const {
    if (!m_mailErgebnis || !m_mailErgebnis->gefunden.isEmpty()) return {};
    return text(QStringLiteral("mailNichtsGefunden"));
}

QString SftpBlattModell::port21Zeile() const {
    if (!m_mailErgebnis || !m_mailErgebnis->port21) return {};
    return text(QStringLiteral("mailPort21"));
}

QString SftpBlattModell::nurZiffern(const QString& text) {
    QString ziffern;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') ziffern.append(c);
    return ziffern;
}

QString SftpBlattModell::setzeFeld(const QString& feld, const QString& wert) {
    QString* ziel = feld == u"host"         ? &m_form.host
                    : feld == u"port"       ? &m_form.port
                    : feld == u"username"   ? &m_form.username
                    : feld == u"password"   ? &m_form.password
                    : feld == u"remoteDir"  ? &m_form.remoteDir
                    : feld == u"anbieterId" ? &m_form.anbieterId
                                            : nullptr;
    // An unknown key stores nothing and gives the text back unchanged, so the caller sees no need
    // to correct its field.
    if (!ziel) return wert;
    const QString neu = feld == u"port" ? nurZiffern(wert) : wert;
    // Emits only on a real change. The sheet calls this from textChanged while it is refreshing
    // its fields too, and without the comparison each of those writes would start another refresh
    // inside the running one.
    if (*ziel != neu) {
        *ziel = neu;
        emit geaendert();
    }
    return neu;
}

bool SftpBlattModell::mailUebernehmen(const QString& mail) {
    // Looks before touching anything: a text that names nothing leaves the form, the last mail
    // result and the paste box alone, so typing in the box has no effect until something is
    // recognised.
    if (ZugangsMail::lesen(mail).gefunden.isEmpty()) return false;
    SftpMailErgebnis e = m_form.ausMail(mail);
    m_form = std::move(e.formular);
    m_mailErgebnis = MailErgebnis{e.gefunden, e.port21};
    // The failure belonged to the access data before this mail. Dropping it also takes away the
    // link for saving without a passing test.
    m_fehler.reset();
    emit geaendert();
    return true;
}

// Leaves the reason for a refusal in m_hinweis but neither clears an older one nor emits. The
// callers reset m_hinweis beforehand and emit geaendert afterwards. A test passes false, because a
// login can be tried without a provider id; connecting passes true.
bool SftpBlattModell::pruefen(bool mitAnbieter) {
    // Trimmed first, so a field holding only spaces counts as empty.
    if (Text::getrimmt(m_form.host).isEmpty() || Text::getrimmt(m_form.username).isEmpty()) {
        m_hinweis =
            Hinweis{text(QStringLiteral("sftpHost")) + QStringLiteral(" / ") + text(QStringLiteral("sftpUser")), false};
        return false;
    }
    if (!mitAnbieter) return true;
    if (Text::getrimmt(m_form.anbieterId).isEmpty()) {
        m_hinweis = Hinweis{text(QStringLiteral("sftpAnbieterIdRequired")), false};
        return false;
    }
    return true;
}

QString SftpBlattModell::fehlerText(const std::optional<QString>& meldung) const {
    const auto art = ZugangsMail::fehlerArt(meldung);
    if (art == u"login") return text(QStringLiteral("verbindenFehlerLogin"));
    if (art == u"server") return text(QStringLiteral("verbindenFehlerServer"));
    if (art == u"zeit") {
        QString t = text(QStringLiteral("verbindenFehlerZeit"));
        // An empty port is shown as 22, the same number the port field has as its prompt.
        t.replace(QStringLiteral("{port}"), m_form.port.isEmpty() ? QStringLiteral("22") : m_form.port);
        return t;
    }
    if (art == u"ordner") return text(QStringLiteral("verbindenFehlerOrdner"));
    // A message of no known kind is shown as received; the general text below is left for a
    // missing or empty one.
    if (meldung && !meldung->isEmpty()) return *meldung;
    return text(QStringLiteral("testFailed"), QStringLiteral("Verbindung fehlgeschlagen"));
}

void SftpBlattModell::testen() {
    if (!knoepfeFrei()) return;
    // Clears only the outcome. A failure from an earlier connect stays in its box during a test.
    m_hinweis.reset();
    if (!pruefen(false)) {
        emit geaendert();
        return;
    }
    // Set and announced before the call starts, so the buttons are locked first and the
    // coroutine's own geaendert always comes after this one.
    m_testet = true;
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_aktionen.starten(
        this,
        [daten = &m_daten, portal = m_portal.id, koerper = m_form.koerper()](Empfaenger<SftpBlattModell> selbst,
                                                                             Abbruch ab) -> QCoro::Task<void> {
            // Exactly one of the two is filled: an answer, which may itself say no, or the error
            // of a call that did not get through. That is why the branches below can read antwort
            // once fehler is ruled out.
            std::optional<PortalPruefung> antwort;
            std::optional<RivurFehler> fehler;
            if (auto versuch = co_await versucht(daten->sftpTesten(portal, koerper, ab)))
                antwort = std::move(versuch.wert());
            else
                fehler = versuch.fehler();
            // Up to here only the captured copies and the data pointer were used. The model may
            // have gone during the wait, so it must not be touched before this check.
            if (!selbst.lebt()) co_return;
            SftpBlattModell& m = *selbst;
            if (fehler) {
                m.m_hinweis =
                    Hinweis{m.text(QStringLiteral("testFailed")) + QStringLiteral(": ") + fehler->meldung(), false};
            } else if (antwort->ok) {
                // A good login without a provider id is reported as not good, since verbinden
                // would refuse the same form in pruefen(true).
                if (!Text::getrimmt(m.m_form.anbieterId).isEmpty())
                    m.m_hinweis =
                        Hinweis{antwort->meldung && !antwort->meldung->isEmpty() ? *antwort->meldung
                                                                                 : m.text(QStringLiteral("testOk")),
                                true};
                else
                    m.m_hinweis = Hinweis{m.text(QStringLiteral("sftpLoginOkAnbieterIdFehlt")), false};
            } else {
                m.m_hinweis = Hinweis{m.fehlerText(antwort->meldung), false};
            }
            // All three outcomes pass through here, which frees the buttons again. A new branch
            // that returned earlier would leave them locked.
            m.m_testet = false;
            emit m.geaendert();
        });
}

void SftpBlattModell::verbinden() {
    if (!knoepfeFrei()) return;
    m_hinweis.reset();
    m_fehler.reset();
    if (!pruefen(true)) {
        // m_hinweis can be read without a check, because pruefen sets it whenever it returns
        // false. The reason appears both in the button and in the outcome line.
        m_knopf = Knopfzustand::fehler(m_hinweis->text);
        emit geaendert();
        return;
    }
    // Connecting has no flag of its own: knoepfeFrei() asks the button state whether it is
    // running, so each outcome below must replace this state.
    m_knopf = Knopfzustand::arbeitet(text(QStringLiteral("verbindet"), QStringLiteral("Verbinde\u2026")));
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_aktionen.starten(
        this,
        [daten = &m_daten, portal = m_portal, koerper = m_form.koerper()](Empfaenger<SftpBlattModell> selbst,
                                                                          Abbruch ab) -> QCoro::Task<void> {
            std::optional<PortalPruefung> antwort;
            std::optional<RivurFehler> fehler;
            if (auto versuch = co_await versucht(daten->sftpVerbinden(portal.id, portal.name, koerper, ab)))
                antwort = std::move(versuch.wert());
            else
                fehler = versuch.fehler();
            if (!selbst.lebt()) co_return;
            SftpBlattModell& m = *selbst;
            const QString fehlgeschlagen =
                m.text(QStringLiteral("testFailed"), QStringLiteral("Verbindung fehlgeschlagen"));
            if (fehler) {
                // The call itself failed, so there is no verdict on the access data and saving
                // regardless is not offered.
                m.m_fehler = Fehler{fehler->meldung(), false};
                m.m_knopf = Knopfzustand::fehler(fehlgeschlagen);
            } else if (!antwort->ok) {
                // A wrong login or server would only store data that cannot work. Other kinds may
                // be saved: a timeout with an empty port gives the text with 22 filled in and
                // speicherbar true, so the sheet shows the link.
                const auto art = ZugangsMail::fehlerArt(antwort->meldung);
                m.m_fehler = Fehler{m.fehlerText(antwort->meldung), art != u"login" && art != u"server"};
                m.m_knopf = Knopfzustand::fehler(fehlgeschlagen);
            } else {
                m.m_knopf = Knopfzustand::fertig(m.text(QStringLiteral("connected"), QStringLiteral("Verbunden")));
                emit m.geaendert();
                // The sheet closes 0.7 s later, also when that wait is cut short.
                m.m_aufgaben.starten([selbst](Abbruch warte) -> QCoro::Task<void> {
                    // The clock pointer is fetched while the model is known to live; after the
                    // wait only selbst is asked again, as the sheet may have been closed in the
                    // meantime.
                    Uhr* uhr = &selbst->m_uhr;
                    co_await abkuerzbar(uhr->warten(700ms, warte));
                    if (selbst.lebt()) emit selbst->schliessen();
                });
                // geaendert has already been emitted for this outcome, so the shared emit at the
                // end is skipped.
                co_return;
            }
            emit m.geaendert();
        });
}

void SftpBlattModell::speichern() {
    if (!knoepfeFrei()) return;
    // A separate flag, because the connect button should keep showing its failure while the save
    // runs; knoepfeFrei() counts both.
    m_speichert = true;
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_aktionen.starten(
        this,
        [daten = &m_daten, portal = m_portal, koerper = m_form.koerper()](Empfaenger<SftpBlattModell> selbst,
                                                                          Abbruch ab) -> QCoro::Task<void> {
            std::optional<RivurFehler> fehler;
            if (const auto versuch = co_await versucht(daten->sftpSpeichern(portal.id, portal.name, koerper, ab));
                !versuch)
                fehler = versuch.fehler();
            if (!selbst.lebt()) co_return;
            SftpBlattModell& m = *selbst;
            m.m_speichert = false;
            if (fehler) {
                // With speicherbar false the link disappears, so saving is offered again only
                // after another connect attempt has failed in a way that allows it.
                m.m_fehler = Fehler{fehler->meldung(), false};
                emit m.geaendert();
                co_return;
            }
            emit m.geaendert();
            // Comes last, so nothing here touches the model after the sheet has been told to
            // close.
            emit m.schliessen();
        });
}
