/*
 * Runs the chat about one listing: it loads and sends messages, applies proposed field changes to
 * the listing and drives the voice recorder. The coroutines do the work, and the methods ending in
 * Starten launch them in m_aufgaben for the buttons. A send, a take-over or a rejection that
 * succeeds ends in verlaufLaden, which replaces the whole conversation rather than appending to
 * it. Failures become a notice plus a raised counter instead of an exception. The listing returned
 * by each save is kept in m_basis and is the starting point of the next one.
 */
#include "bereiche/objektchat/ObjektChatModell.h"

#include "daten/ObjekteDaten.h"
#include "daten/ObjektChatDaten.h"
#include "katalog/Katalog.h"
#include "kern/Abgefangen.h"
#include "kern/Text.h"
#include "kern/Versprechen.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

// Only the display role carries a value; other roles and rows outside the list yield an empty
// QVariant.
QVariant ChatNachrichten::data(const QModelIndex& index, int rolle) const {
    if (!gueltig(index.row())) return {};
    if (rolle == Qt::DisplayRole) return eintrag(index.row()).content;
    return {};
}

ObjektChatModell::ObjektChatModell(Objekt objekt, Teile teile, QObject* eltern)
    : QObject(eltern),
      m_objekt(std::move(objekt)),
      m_chat(teile.chat),
      m_objekte(teile.objekte),
      m_katalog(teile.katalog),
      m_uhr(teile.uhr),
      m_gespeichert(std::move(teile.gespeichert)),
      m_aussen(teile.aussen),
      m_rekorder(std::make_unique<Rekorder>(std::move(teile.ton), teile.uhr, zuKurz, mindestens)) {
    // Passing the recorder's signal on as the model's own lets a view refresh hinweis(), which
    // falls back to the recorder's notice.
    connect(m_rekorder.get(), &Rekorder::geaendert, this, &ObjektChatModell::rekorderGeaendert);
}

ObjektChatModell::~ObjektChatModell() {
    // Closing the sheet frees the microphone; nobody is told any more.
    m_rekorder->disconnect(this);
    if (m_rekorder->nimmtAuf()) m_rekorder->stoppen();
}

const KatalogChat* ObjektChatModell::chat() const { return m_katalog.objektChat ? &*m_katalog.objektChat : nullptr; }

QString ObjektChatModell::text(const QString& key, const PlatzhalterWerte& werte) const {
    const KatalogChat* c = chat();
    return c ? c->text(key, werte) : key;
}

// Empty both when the catalog has no chat block and when that block has no entry for the mode.
std::optional<KatalogChat::Modus> ObjektChatModell::modusEintrag() const {
    const KatalogChat* c = chat();
    return c ? c->modus(rohwert(m_modus)) : std::nullopt;
}

QString ObjektChatModell::modusTitel(ChatModus modus) const {
    const KatalogChat* c = chat();
    if (const auto m = c ? c->modus(rohwert(modus)) : std::nullopt) return m->titel;
    return rohwert(modus);
}

QString ObjektChatModell::platzhalter() const {
    const auto m = modusEintrag();
    return m ? m->platzhalter : QString();
}

bool ObjektChatModell::leer() const { return Text::getrimmt(m_entwurf).isEmpty(); }

std::optional<QString> ObjektChatModell::hinweis() const { return m_meldung ? m_meldung : m_rekorder->meldung(); }

void ObjektChatModell::setzeModus(ChatModus modus) {
    setzeWennAnders(m_modus, modus, this, &ObjektChatModell::modusGeaendert);
}

void ObjektChatModell::setzeEntwurf(const QString& entwurf) {
    setzeWennAnders(m_entwurf, entwurf, this, &ObjektChatModell::entwurfGeaendert);
}

// Scrolling is requested only on a real change of the flag, so setting the same value twice does
// nothing.
void ObjektChatModell::setzeSendet(bool sendet) {
    if (setzeWennAnders(m_sendet, sendet, this, &ObjektChatModell::sendetGeaendert)) rollenAnstossen();
}

void ObjektChatModell::setzeMeldung(std::optional<QString> meldung) {
    setzeWennAnders(m_meldung, std::move(meldung), this, &ObjektChatModell::meldungGeaendert);
}

// Two failures with the same text leave m_meldung unchanged and emit no meldungGeaendert, but the
// counter still moves and makes the second one noticeable.
void ObjektChatModell::fehlerZaehlen() {
    ++m_fehlerZaehler;
    emit fehlerZaehlerGeaendert();
}

// The first call marks the chat as loaded even when the list is empty. After that only a different
// count scrolls: going from 5 to 7 messages does, while 5 messages with one changed decision leave
// the view where it is.
void ObjektChatModell::nachrichtenSetzen(const QList<ChatNachricht>& liste) {
    const int vorher = m_nachrichten.anzahl();
    const bool warGeladen = m_geladen;
    m_nachrichten.setzen(liste);
    if (!warGeladen) {
        m_geladen = true;
        emit geladenGeaendert();
    }
    if (!warGeladen || vorher != m_nachrichten.anzahl()) rollenAnstossen();
}

// Each call starts its own delayed task, so one send can ask for scrolling several times: when the
// flag goes up, when the count changes and when the flag goes down.
void ObjektChatModell::rollenAnstossen() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        co_await m_uhr.warten(rollenNach, ab);
        emit nachUntenGewuenscht();
    });
}

// verlaufLaden keeps its errors to itself, so the recording starts after a failed load too.
// Calling umschalten rather than aufnahmeUmschalten leaves that load's notice standing.
void ObjektChatModell::oeffnen(bool mitAufnahme) {
    m_aufgaben.starten([this, mitAufnahme](Abbruch ab) -> QCoro::Task<void> {
        co_await verlaufLaden(ab);
        if (!mitAufnahme) co_return;
        setzeModus(ChatModus::extend);
        co_await umschalten(ab);
    });
}

QCoro::Task<void> ObjektChatModell::verlaufLaden(Abbruch abbruch) {
    // The number is taken before the wait. If load 1 answers after load 2 has started, 1 no longer
    // equals 2 and its answer is dropped, whether list or error; the coroutine still returns
    // normally to its caller.
    const quint64 generation = ++m_generation;
    std::optional<QList<ChatNachricht>> liste;
    std::optional<RivurFehler> fehler;
    if (auto versuch = co_await versucht(m_chat.verlauf(m_objekt.id(), abbruch)))
        liste = std::move(versuch.wert());
    else
        fehler = versuch.fehler();
    // A newer load is under way: its answer counts.
    if (generation != m_generation) co_return;
    if (liste) {
        nachrichtenSetzen(*liste);
        co_return;
    }
    // A failed first load counts as answered with an empty conversation. A later failure keeps the
    // messages already shown.
    if (!m_geladen) nachrichtenSetzen({});
    setzeMeldung(fehler->meldung());
    fehlerZaehlen();
}

QCoro::Task<void> ObjektChatModell::senden(std::optional<QString> text, std::optional<ChatAufnahme> aufnahme,
                                           Abbruch abbruch) {
    // Must be noted here, because the draft is emptied below and a failed send needs to know
    // whether to put the text back.
    const bool ausEntwurf = !text.has_value();
    const QString getrimmt = Text::getrimmt(text ? *text : m_entwurf);
    // Nothing is awaited between this check and setzeSendet(true), so two calls cannot both get
    // past it.
    if (m_sendet) co_return;
    // A recording may go out without text; blank text alone may not.
    if (getrimmt.isEmpty() && !aufnahme) co_return;
    setzeSendet(true);
    setzeMeldung(std::nullopt);
    // pruefen brings its own text and no recording, so whatever the user has typed stays in the
    // field.
    if (ausEntwurf || aufnahme) setzeEntwurf(QString());
    std::optional<RivurFehler> fehler;
    if (const auto versuch = co_await versucht(m_chat.senden(m_objekt.id(), m_modus, getrimmt, aufnahme, abbruch));
        !versuch)
        fehler = versuch.fehler();
    if (!fehler) {
        // The flag stays up until the reload is done, so sending ends only once the list has been
        // refreshed. A failed reload reports itself and does not bring the draft back.
        co_await verlaufLaden(abbruch);
        setzeSendet(false);
        co_return;
    }
    // Text typed meanwhile is never overwritten.
    if (ausEntwurf && m_entwurf.isEmpty()) setzeEntwurf(getrimmt);
    setzeMeldung(fehlertext(*fehler));
    fehlerZaehlen();
    setzeSendet(false);
}

QCoro::Task<void> ObjektChatModell::pruefen(Abbruch abbruch) {
    // Arguments as named values: temporaries inside a co_await expression are not safe with g++ 12.
    std::optional<QString> pruefText = text(QStringLiteral("pruefNachricht"));
    co_await senden(std::move(pruefText), std::nullopt, abbruch);
}

// Server errors show the server's own message, except for HTTP status 429 (too many requests),
// recognised by the code or by the digits in the message. Without the catalog's chat block text()
// would return the bare key, so the server's message is used then as well.
QString ObjektChatModell::fehlertext(const RivurFehler& fehler) const {
    if (fehler.art() != RivurFehler::Art::server) return fehler.meldung();
    const bool zuViele =
        (fehler.code() && *fehler.code() == u"429") || fehler.nachricht().contains(QStringLiteral("429"));
    if (zuViele && chat()) return text(QStringLiteral("zuViele"));
    return fehler.nachricht();
}

QCoro::Task<bool> ObjektChatModell::uebernehmen(ChatNachricht nachricht, JSONWert::Objekt felder, Abbruch abbruch) {
    setzeMeldung(std::nullopt);
    // A second take-over must build on the state the first one saved, not on the listing the model
    // was created with.
    Objekt aktuell = m_basis ? *m_basis : m_objekt;
    bool wiederholt = false;
    ChatRegeln::Uebernahme u;
    std::optional<Objekt> gespeichert;
    // Runs at most twice. The patch is rebuilt in each pass because a reloaded listing may have a
    // different vermarktungsart.
    for (;;) {
        u = ChatRegeln::uebernahme(felder, aktuell.vermarktungsart, chat());
        if (u.patch.empty()) {
            setzeMeldung(text(QStringLiteral("nichtsUebernommen")) + QStringLiteral(": ") +
                         text(QStringLiteral("unbekannteFelder"),
                              {{QStringLiteral("felder"), u.verworfen.join(QStringLiteral(", "))}}));
            fehlerZaehlen();
            co_return false;
        }
        std::optional<RivurFehler> fehler;
        // The save has to name the state it is based on; without standRoh it is not attempted.
        if (!aktuell.standRoh)
            fehler = RivurFehler::keinZugriff();
        else {
            DatenPatch patch;
            for (const auto& [k, w] : u.patch) patch.insert(k, w);
            // The save runs where it outlives the sheet, so a save that got through still reaches
            // the listing detail when the sheet closed meanwhile.
            Versprechen<Objekt> ergebnis;
            AufgabenBereich& bereich = m_aussen ? *m_aussen : m_aufgaben;
            // The task captures copies and a reference to m_objekte, but not this, because in the
            // outer scope it may outlive the model. The object behind m_objekte must therefore
            // live as long as that scope.
            bereich.starten([&daten = m_objekte, id = m_objekt.id(), patch, stand = *aktuell.standRoh, ergebnis,
                             melden = m_gespeichert](Abbruch ab) -> QCoro::Task<void> {
                try {
                    Objekt o = co_await daten.formularAendern(id, patch, stand, ab);
                    // Reported before the promise is fulfilled, so the listing is passed on even
                    // when nobody waits for the result any more.
                    if (melden) melden(o);
                    ergebnis.erfuellen(std::move(o));
                } catch (...) {
                    // Not a task's failure: the save's end, whatever it was, goes whole to its waiter.
                    ergebnis.scheitern(std::current_exception());
                }
            });
            if (auto versuch = co_await versucht(ergebnis.warten(abbruch)))
                gespeichert = std::move(versuch.wert());
            else
                fehler = versuch.fehler();
        }
        if (gespeichert) break;
        // If the listing changed elsewhere, it is reloaded once and the save tried again. A second
        // stale answer, or a reload that fails, falls through to the notice, which then shows the
        // save's error and not the reload's.
        if (fehler->istStandVeraltet() && !wiederholt) {
            wiederholt = true;
            std::optional<Objekt> frisch;
            if (auto versuch = co_await versucht(m_objekte.objektLaden(m_objekt.id(), abbruch)))
                frisch = std::move(versuch.wert());
            if (frisch) {
                aktuell = std::move(*frisch);
                continue;
            }
        }
        setzeMeldung(fehler->meldung());
        fehlerZaehlen();
        co_return false;
    }
    m_basis = *gespeichert;
    const JSONWert::Objekt jetzt = ChatRegeln::ohne(felder, u.verworfen);
    // Fields decided in an earlier take-over of the same message are kept and joined by those just
    // saved, so a proposal can be accepted piece by piece.
    JSONWert::Objekt entschieden = nachricht.patchDecidedFields.value_or(JSONWert::Objekt());
    for (const auto& [k, w] : jetzt) entschieden.setzen(k, w);
    QStringList betrachtet;
    if (nachricht.proposedPatch) {
        // Fields the proposal listed as missing count too, so the decision is judged on the
        // proposed and the missing ones together.
        betrachtet = nachricht.proposedPatch->fields.schluessel();
        for (const ChatFehlendesFeld& f : nachricht.proposedPatch->missingFields.value_or(QList<ChatFehlendesFeld>()))
            betrachtet.append(f.field);
    }
    const ChatEntscheidung e = ChatRegeln::entscheidung(betrachtet, entschieden.schluessel());
    // The listing is saved; a decision not recorded only leaves the card undecided.
    (void)co_await versucht(
        m_chat.entscheiden(m_objekt.id(), nachricht.id, nachricht.mode, e, entschieden, jetzt, u.verworfen, abbruch));
    co_await verlaufLaden(abbruch);
    ++m_erfolgZaehler;
    emit erfolgZaehlerGeaendert();
    // Set after the reload, so the list of fields left out replaces a notice the reload may have
    // set.
    if (!u.verworfen.isEmpty())
        setzeMeldung(text(QStringLiteral("nichtImFormular"),
                          {{QStringLiteral("felder"), u.verworfen.join(QStringLiteral(", "))}}));
    co_return true;
}

// Rejects the proposal as a whole: its field names go out as refused and both value objects stay
// empty. The listing itself is not touched.
QCoro::Task<void> ObjektChatModell::verwerfen(ChatNachricht nachricht, Abbruch abbruch) {
    const QStringList abgelehnt =
        nachricht.proposedPatch ? nachricht.proposedPatch->fields.schluessel() : QStringList();
    std::optional<RivurFehler> fehler;
    const JSONWert::Objekt leer;
    if (const auto versuch = co_await versucht(m_chat.entscheiden(
            m_objekt.id(), nachricht.id, nachricht.mode, ChatEntscheidung::rejected, leer, leer, abgelehnt, abbruch));
        !versuch)
        fehler = versuch.fehler();
    if (!fehler) {
        co_await verlaufLaden(abbruch);
        co_return;
    }
    setzeMeldung(fehler->meldung());
    fehlerZaehlen();
}

QCoro::Task<void> ObjektChatModell::umschalten(Abbruch abbruch) {
    if (m_rekorder->nimmtAuf())
        co_await m_rekorder->beenden(abbruch);
    else
        m_rekorder->starten();
}

QCoro::Task<void> ObjektChatModell::aufnahmeUmschalten(Abbruch abbruch) {
    if (!m_rekorder->nimmtAuf()) {
        // hinweis() prefers m_meldung, so an old notice would hide what the recorder reports.
        setzeMeldung(std::nullopt);
        emit fokusAbgeben();
        co_await umschalten(abbruch);
        co_return;
    }
    co_await umschalten(abbruch);
    // Without a finished recording nothing is sent and the draft stays as it is.
    if (!m_rekorder->aufnahme()) co_return;
    QString t = Text::getrimmt(m_entwurf);
    // Only mode extend replaces an empty draft with the catalog's text; in other modes the
    // recording goes out with empty text, which senden accepts.
    if (t.isEmpty() && m_modus == ChatModus::extend) t = text(QStringLiteral("memoNachricht"));
    std::optional<ChatAufnahme> aufnahme = ChatAufnahme{*m_rekorder->aufnahme(), mime};
    std::optional<QString> gesendet = std::move(t);
    co_await senden(std::move(gesendet), std::move(aufnahme), abbruch);
}

void ObjektChatModell::sendenStarten() {
    m_aufgaben.starten([this](Abbruch ab) { return senden(std::nullopt, std::nullopt, ab); });
}

void ObjektChatModell::pruefenStarten() {
    m_aufgaben.starten([this](Abbruch ab) { return pruefen(ab); });
}

void ObjektChatModell::umschaltenStarten() {
    m_aufgaben.starten([this](Abbruch ab) { return aufnahmeUmschalten(ab); });
}

void ObjektChatModell::aufnahmeVerwerfen() { m_rekorder->stoppen(); }

void ObjektChatModell::uebernehmenStarten(const ChatNachricht& nachricht, JSONWert::Objekt felder,
                                          std::function<void(bool)> fertig) {
    // The task holds its own copies of message and fields, since the caller's reference need not
    // last until the coroutine finishes.
    m_aufgaben.starten(
        [this, nachricht, felder = std::move(felder), fertig = std::move(fertig)](Abbruch ab) -> QCoro::Task<void> {
            const bool ok = co_await uebernehmen(nachricht, felder, ab);
            if (fertig) fertig(ok);
        });
}

void ObjektChatModell::verwerfenStarten(const ChatNachricht& nachricht, std::function<void()> fertig) {
    m_aufgaben.starten([this, nachricht, fertig = std::move(fertig)](Abbruch ab) -> QCoro::Task<void> {
        co_await verwerfen(nachricht, ab);
        if (fertig) fertig();
    });
}
