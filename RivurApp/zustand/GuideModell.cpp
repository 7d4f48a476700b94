/*
 * Runs the conversation with the assistant: a question is sent with the current page context, the
 * answer streams into a placeholder message, and a finished answer may move the app to another
 * page before the conversation is queued for saving. The messages, the stored id and the count
 * already saved live in a shared Stand. Changing the conversation swaps that pointer, so a running
 * answer or save can tell whether its conversation is still the shown one. Actions proposed in an
 * answer run separately through aktionStarten and are recorded as done once they succeed.
 */
#include "zustand/GuideModell.h"

#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/WennAnders.h"
#include "katalog/Katalog.h"
#include "model/TerminEingabe.h"
#include "zustand/AnfragenModell.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

#include <QRegularExpression>

namespace {

const QString warnZeichen = QStringLiteral("\u26A0\uFE0F ");

// A UUID text of the 8-4-4-4-12 form in either letter case, nothing else (no braces).
std::optional<QUuid> uuidText(const std::optional<QString>& text) {
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    // QUuid::fromString alone would also take a text in braces, so the pattern is checked first.
    // The null UUID fits the pattern but is refused here.
    if (!text || !form.match(*text).hasMatch()) return std::nullopt;
    const QUuid id = QUuid::fromString(*text);
    return id.isNull() ? std::nullopt : std::optional(id);
}

// The comparison is exact, so "Open" gives no state. A missing text equals none of the words and
// ends at the last return as well.
std::optional<Termin::Stand> terminStandAus(const std::optional<QString>& t) {
    if (t == u"open") return Termin::Stand::offen;
    if (t == u"confirmed") return Termin::Stand::bestaetigt;
    if (t == u"cancelled") return Termin::Stand::abgesagt;
    if (t == u"completed") return Termin::Stand::wahrgenommen;
    return std::nullopt;
}

std::optional<Anfrage::Stand> anfrageStandAus(const std::optional<QString>& t) {
    if (t == u"new") return Anfrage::Stand::neu;
    if (t == u"contacted") return Anfrage::Stand::kontaktiert;
    if (t == u"closed") return Anfrage::Stand::erledigt;
    return std::nullopt;
}

}  // namespace

QVariant GuideNachrichtenListe::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    if (rolle == Qt::DisplayRole) return eintrag(index.row()).inhalt;
    return {};
}

GuideModell::GuideModell(Teile teile, QObject* eltern)
    : QObject(eltern), m_teile(std::move(teile)), m_liste(this), m_stand(std::make_shared<Stand>()) {
    if (m_teile.erledigtOrdner) m_erledigt = GuideErledigt::laden(*m_teile.erledigtOrdner);
    // These four signals cover the navigation state that kontext() reads, so ortGeaendert tells
    // listeners to ask for the page context again.
    Navigation& nav = m_teile.navigation;
    for (auto signal : {&Navigation::bereichGeaendert, &Navigation::objektPfadGeaendert, &Navigation::blattGeaendert,
                        &Navigation::anfragenOffenGeaendert})
        connect(&nav, signal, this, &GuideModell::ortGeaendert);
}

GuideModell::~GuideModell() = default;

const QList<GuideNachricht>& GuideModell::nachrichten() const { return m_stand->nachrichten; }
std::optional<QUuid> GuideModell::gespraechID() const { return m_stand->id; }
qsizetype GuideModell::gespeichert() const { return m_stand->gespeichert; }
bool GuideModell::betitelt() const { return m_stand->betitelt; }

// Null when the catalogue has no assistant part. Callers must handle that: text() then returns the
// key itself, and seite() returns nothing.
const KatalogAssistent* GuideModell::katalog() const {
    return m_teile.katalog.assistent ? &*m_teile.katalog.assistent : nullptr;
}

QString GuideModell::text(const QString& key, const PlatzhalterWerte& werte) const {
    const KatalogAssistent* k = katalog();
    return k ? k->text(key, werte) : key;
}

void GuideModell::setzeGroesse(Groesse g) { setzeWennAnders(m_groesse, g, this, &GuideModell::groesseGeaendert); }

void GuideModell::setzePfad(QList<GuideSeite> pfad) {
    setzeWennAnders(m_pfad, std::move(pfad), this, &GuideModell::pfadGeaendert);
}

void GuideModell::setzeLaeuft(bool wert) { setzeWennAnders(m_laeuft, wert, this, &GuideModell::laeuftGeaendert); }

void GuideModell::nachrichtenSetzen(QList<GuideNachricht> neu) {
    // Compared before the move below replaces the old list. nachrichtenGeaendert stands for a
    // changed number of messages only; changed text reaches the view through the list model.
    const bool andereAnzahl = neu.size() != m_stand->nachrichten.size();
    m_stand->nachrichten = std::move(neu);
    m_liste.setzen(m_stand->nachrichten);
    if (andereAnzahl) emit nachrichtenGeaendert();
}

void GuideModell::inhaltSetzen(const QUuid& id, const QString& text) {
    QList<GuideNachricht>& n = m_stand->nachrichten;
    // The search starts at the end because the growing answer is normally the last message. An id
    // that is no longer in the conversation changes nothing, so text arriving after a switch to
    // another conversation is dropped.
    for (qsizetype i = n.size() - 1; i >= 0; --i) {
        if (n[i].id != id) continue;
        if (n[i].inhalt == text) return;
        n[i].inhalt = text;
        m_liste.eintragSetzen(n[i], int(i));
        return;
    }
}

void GuideModell::senden(const QString& text, const QString& intent) {
    const QString frage = text.trimmed();
    // One answer at a time: a question sent while another answer is running is ignored, not
    // queued.
    if (frage.isEmpty() || m_laeuft) return;
    // verlauf ends with the new question and is what the assistant receives; the empty placeholder
    // is only added to the shown list. The two are always appended as a pair, and speichern relies
    // on that when it leaves out an unfinished answer.
    QList<GuideNachricht> verlauf = m_stand->nachrichten;
    verlauf.append(GuideNachricht{QUuid::createUuid(), GuideNachricht::Rolle::nutzer, frage});
    const GuideNachricht platzhalter{QUuid::createUuid(), GuideNachricht::Rolle::assistent, QString()};
    QList<GuideNachricht> alle = verlauf;
    alle.append(platzhalter);
    nachrichtenSetzen(std::move(alle));
    setzeLaeuft(true);

    AssistentDaten* daten = &m_teile.assistent;
    const GuideKontext kontext = this->kontext();
    // Each answer gets its own stop source, so stoppen() ends this answer without cancelling saves
    // or actions in the same task area.
    auto stopp = std::make_shared<AbbruchQuelle>();
    m_antwortStopp = stopp;
    const QUuid id = platzhalter.id;
    const std::shared_ptr<Stand> stand = m_stand;
    m_aufgaben.starten(
        [this, daten, verlauf, kontext, intent, id, stopp, stand](Abbruch bereich) -> QCoro::Task<void> {
            // The stream ends on either cancel: the one of the task area or the one of this
            // answer.
            VerbundenerAbbruch beide(bereich, stopp->abbruch());
            const Abbruch ab = beide.abbruch();
            Strom<QString> strom = daten->assistentFragen(verlauf, kontext, intent);
            while (true) {
                std::optional<QString> wert = co_await strom.naechster(ab);
                if (!wert) break;
                // Each value replaces the whole text of the placeholder; nothing is appended.
                inhaltSetzen(id, *wert);
            }
            antwortEnde(id, true, stand);
        },
        [this, id, stopp, stand](const QString& satz) {
            // After a stop, stoppen() has already cleared the running flag and a new question may
            // be under way in the same Stand. Going on would write a warning into the stopped
            // answer and clear the flag of the new one.
            if (stopp->abgebrochen()) return;
            inhaltSetzen(id, warnZeichen + satz);
            ++m_fehlerZaehler;
            emit fehlerZaehlerGeaendert();
            antwortEnde(id, false, stand);
        });
}

void GuideModell::antwortEnde(const QUuid& platzhalter, bool gelungen, const std::shared_ptr<Stand>& stand) {
    // The pointers differ once the user has changed the conversation. The late end must then
    // neither clear the running flag, nor navigate, nor queue a save for the new conversation.
    if (stand != m_stand) return;
    // Must come before einreihen(): while the flag is set, speichern() cuts off the last two
    // messages, which would be the very pair that has just been completed.
    setzeLaeuft(false);
    if (gelungen && !m_stand->nachrichten.isEmpty() && m_stand->nachrichten.last().id == platzhalter) {
        const KatalogAssistent* k = katalog();
        const auto gelesen =
            AssistentRegeln::lesen(m_stand->nachrichten.last().inhalt, k ? std::optional(k->gueltig) : std::nullopt);
        // Only the first navigating action is followed. With two page changes in one answer the
        // second is not carried out, and actions that change data are not started from here.
        for (const AssistentAktion& a : gelesen.aktionen)
            if (a.navigiert()) {
                navigieren(a);
                break;
            }
    }
    einreihen({m_stand, &m_teile.assistent});
}

void GuideModell::stoppen() {
    if (m_antwortStopp) m_antwortStopp->abbrechen();
    m_antwortStopp.reset();
    setzeLaeuft(false);
    const QList<GuideNachricht>& n = m_stand->nachrichten;
    // An answer stopped before its first text leaves no empty bubble: question and empty
    // placeholder become just the question. An answer that already has some text stays as it is.
    if (!n.isEmpty() && n.last().rolle == GuideNachricht::Rolle::assistent && n.last().inhalt.isEmpty())
        nachrichtenSetzen(n.mid(0, n.size() - 1));
}

void GuideModell::neuerStand(std::shared_ptr<Stand> stand) {
    const bool andereAnzahl = stand->nachrichten.size() != m_stand->nachrichten.size();
    // The old Stand is replaced, not emptied, because a queued or running save may still hold it
    // and has to finish with its messages, id and count.
    m_stand = std::move(stand);
    m_liste.setzen(m_stand->nachrichten);
    if (andereAnzahl) emit nachrichtenGeaendert();
    emit gespraechGeaendert();
}

void GuideModell::neuesGespraech() {
    // Stopping comes first, since it works on m_stand and must trim the old conversation, not the
    // new one.
    stoppen();
    neuerStand(std::make_shared<Stand>());
    setzePfad({});
}

void GuideModell::fortsetzen(const Gespraech& gespraech, QList<GuideNachricht> nachrichten) {
    stoppen();
    auto stand = std::make_shared<Stand>();
    // Read before the move in the next line empties the list. All loaded messages count as stored,
    // so the next save starts behind them.
    stand->gespeichert = nachrichten.size();
    stand->nachrichten = std::move(nachrichten);
    stand->id = gespraech.id;
    stand->betitelt = true;
    neuerStand(std::move(stand));
    setzePfad({});
}

void GuideModell::zuruecksetzen() {
    // Saves still waiting are dropped here; one that is already running has left the queue and is
    // not touched by this.
    m_schlange.clear();
    neuesGespraech();
}

// Saves.

void GuideModell::einreihen(Auftrag auftrag) {
    m_schlange.append(std::move(auftrag));
    naechsteSpeicherung();
}

void GuideModell::naechsteSpeicherung() {
    // Saves run strictly one after another. Two at once for a new conversation could both find no
    // id and create it twice.
    if (m_speichert || m_schlange.isEmpty()) return;
    m_speichert = true;
    Auftrag auftrag = m_schlange.takeFirst();
    m_aufgaben.starten(
        [this, auftrag](Abbruch ab) -> QCoro::Task<void> {
            co_await speichern(auftrag, ab);
            // The flag has to fall before the next call, which would otherwise return at once and
            // leave the queue standing.
            m_speichert = false;
            naechsteSpeicherung();
        },
        [this](const QString&) {
            // A failed save shows nothing; the next save of the conversation tries again.
            m_speichert = false;
            naechsteSpeicherung();
        });
}

QCoro::Task<void> GuideModell::speichern(Auftrag auftrag, Abbruch abbruch) {
    // The task holds its own Auftrag, whose shared pointer keeps the Stand alive across the awaits
    // even after the user has moved to another conversation.
    Stand& s = *auftrag.stand;
    // Works on a copy because the conversation can grow during the awaits below. With four
    // messages and an answer still running, two remain here, and the count stored at the end is 2,
    // so the later pair is left for the next save.
    QList<GuideNachricht> bis = s.nachrichten;
    // An answer arriving in this conversation is not stored while it grows.
    if (auftrag.stand == m_stand && m_laeuft && bis.size() >= 2) bis.resize(bis.size() - 2);
    const auto neu = AssistentRegeln::zuSpeichern(bis, s.gespeichert);
    if (!neu || neu->isEmpty()) co_return;
    const qint64 anzahl = bis.size();
    // Noted before the id is set below; afterwards a new conversation could not be told from a
    // stored one.
    const bool warNeu = !s.id;
    if (!s.id) {
        const Gespraech g = co_await auftrag.daten->gespraechAnlegen(abbruch);
        // Kept at once, so that if storing the messages fails, the next save goes on with this
        // conversation and does not create a second one.
        s.id = g.id;
        if (auftrag.stand == m_stand) emit gespraechGeaendert();
    }
    const QUuid id = *s.id;
    const QList<GuideNachricht> liste = *neu;
    co_await auftrag.daten->nachrichtenSpeichern(id, liste, anzahl, abbruch);
    // Moves on only after the messages are stored. An exception above leaves the old count, and
    // the next save includes the same messages again.
    s.gespeichert = anzahl;
    if (warNeu && !s.betitelt) {
        // Set before the request, so a summary that fails or comes back empty is not asked for
        // again.
        s.betitelt = true;
        const QList<GuideNachricht> alle = s.nachrichten;
        const std::optional<GespraechZusammenfassung> z = co_await auftrag.daten->zusammenfassen(alle, abbruch);
        if (z) {
            const std::optional<QString> titel = z->title;
            co_await auftrag.daten->gespraechAendern(id, titel, z->category, z->tags, std::nullopt, abbruch);
        }
    }
    verlaufStandErhoehen();
}

void GuideModell::verlaufStandErhoehen() {
    ++m_verlaufStand;
    emit verlaufStandGeaendert();
}

// The page context.

GuideKontext GuideModell::kontext() const {
    const Navigation& nav = m_teile.navigation;
    const KatalogAssistent* k = katalog();
    const auto bauen = [&](const QString& route, std::optional<QString> pfad = std::nullopt,
                           std::optional<QMap<QString, QString>> fakten = std::nullopt) {
        return GuideKontext::aus(k, route, pfad, fakten);
    };
    // The sheets are checked before the area because they lie over it: with the account open above
    // a listing, the context is "/konto".
    if (nav.offen<Navigation::Blatt::Konto>()) return bauen(QStringLiteral("/konto"));
    if (nav.offen<Navigation::Blatt::NeuesObjekt>()) return bauen(QStringLiteral("/objekte/neu"));
    switch (nav.bereich()) {
    case Navigation::Bereich::objekte:
        if (!nav.objektPfad().isEmpty()) {
            // The path and the "listingId" fact carry the id in lower case, while the lookup below
            // uses the id as navigation holds it. The title is added only if the listings model
            // knows the listing.
            const QString id = Kennung::klein(nav.objektPfad().last());
            QMap<QString, QString> fakten{{QStringLiteral("listingId"), id}};
            if (const auto o = m_teile.objekte.objekt(nav.objektPfad().last()))
                fakten.insert(QStringLiteral("title"), o->titel);
            return bauen(QStringLiteral("/objekte/:id"), QStringLiteral("/objekte/") + id, fakten);
        }
        return bauen(QStringLiteral("/objekte"));
    case Navigation::Bereich::kontakte:
        // Enquiries can be open inside the contacts area, and they then count as their own page.
        return bauen(nav.anfragenOffen() ? QStringLiteral("/anfragen") : QStringLiteral("/kontakte"));
    case Navigation::Bereich::anfragen: return bauen(QStringLiteral("/anfragen"));
    case Navigation::Bereich::termine: return bauen(QStringLiteral("/termine"));
    case Navigation::Bereich::uebersicht:
    case Navigation::Bereich::suche: break;
    }
    return bauen(QStringLiteral("/dashboard"));
}

std::optional<KatalogAssistent::Seite> GuideModell::seite() const {
    const KatalogAssistent* k = katalog();
    if (!k) return std::nullopt;
    const QString route = kontext().route;
    for (const auto& s : k->seiten)
        if (s.route == route) return s;
    return std::nullopt;
}

// Routes and actions.

std::optional<KontoSeite> GuideModell::kontoSeiteAusRoute(const QString& r) {
    // Plain "/konto" is not a subpage and gives nothing here; routeZiel handles it further down.
    if (r == u"/konto/profil" || r == u"/profil") return KontoSeite::profil;
    if (r == u"/konto/team") return KontoSeite::team;
    if (r == u"/konto/portale") return KontoSeite::portale;
    if (r == u"/konto/expose") return KontoSeite::expose;
    if (r == u"/konto/wasserzeichen") return KontoSeite::wasserzeichen;
    return std::nullopt;
}

bool GuideModell::istBasisRoute(const QString& r) {
    static const QStringList basis{QStringLiteral("/dashboard"),   QStringLiteral("/objekte"),
                                   QStringLiteral("/objekte/neu"), QStringLiteral("/objekte/uebernehmen"),
                                   QStringLiteral("/kontakte"),    QStringLiteral("/termine"),
                                   QStringLiteral("/anfragen"),    QStringLiteral("/ai-assistent"),
                                   QStringLiteral("/konto")};
    // Whole routes only: "/objekte" is a base route, "/objekte/" followed by an id or
    // "/konto/team" is not.
    return basis.contains(r);
}

bool GuideModell::routeZiel(const QString& r) {
    Navigation& nav = m_teile.navigation;
    using Blatt = Navigation::Blatt;
    // Account subpages return right here and so never reach the closing of the account sheet at
    // the end.
    if (const auto seite = kontoSeiteAusRoute(r)) {
        nav.oeffnen(Blatt{Blatt::Konto{*seite}});
        return true;
    }
    if (r == u"/dashboard")
        nav.setzeBereich(Navigation::Bereich::uebersicht);
    else if (r == u"/objekte") {
        nav.setzeBereich(Navigation::Bereich::objekte);
        // Clears the path so that the list appears and not a listing opened earlier.
        nav.setzeObjektPfad({});
    } else if (r == u"/objekte/neu")
        nav.oeffnen(Blatt{Blatt::NeuesObjekt{Navigation::NeuWeg::auswahl}});
    else if (r == u"/objekte/uebernehmen")
        nav.oeffnen(Blatt{Blatt::NeuesObjekt{Navigation::NeuWeg::bestand}});
    else if (r == u"/kontakte") {
        nav.setzeBereich(Navigation::Bereich::kontakte);
        nav.setzeKontaktPfad({});
    } else if (r == u"/termine")
        nav.setzeBereich(Navigation::Bereich::termine);
    else if (r == u"/anfragen")
        nav.anfrageZeigen(std::nullopt, false);
    else if (r == u"/ai-assistent")
        setzePfad({GuideSeite::verlauf()});
    else if (r == u"/konto") {
        // An account sheet that is already open stays on the page it shows.
        if (!nav.offen<Blatt::Konto>()) nav.oeffnen(Blatt{Blatt::Konto{}});
    } else
        return false;
    // Switching the area would stay hidden behind an open account sheet, so it is closed. The
    // routes excepted here open a sheet of their own, want the account itself, or change only the
    // assistant's pages.
    if (r != u"/ai-assistent" && r != u"/konto" && r != u"/objekte/neu" && r != u"/objekte/uebernehmen")
        nav.schliessenWenn<Blatt::Konto>();
    return true;
}

bool GuideModell::navigieren(const AssistentAktion& a) {
    Navigation& nav = m_teile.navigation;
    if (a.art == AssistentAktion::Art::goDetail) {
        const auto id = uuidText(a.id);
        // Returns before anything is closed or changed, so a useless id leaves the user where they
        // are.
        if (!id) return false;
        nav.schliessenWenn<Navigation::Blatt::Konto>();
        nav.schliessenWenn<Navigation::Blatt::NeuesObjekt>();
        nav.setzeBereich(Navigation::Bereich::objekte);
        nav.setzeObjektAbschnitt(a.abschnitt);
        nav.setzeObjektPfad({*id});
    } else {
        const auto route = a.zielRoute();
        if (!route || !routeZiel(*route)) return false;
    }
    // Reached only when a target was opened; a refused action leaves the assistant's size alone.
    setzeGroesse(Groesse::mittel);
    return true;
}

bool GuideModell::istErledigt(const GuideNachricht& nachricht, const AssistentAktion& aktion) const {
    return m_erledigt.istErledigt(nachricht, aktion);
}

void GuideModell::aktionStarten(AssistentAktion aktion, GuideNachricht nachricht, std::function<void()> fertig,
                                std::function<void(const QString&)> fehler) {
    // Action, message and callbacks are moved into the task, as it can outlast the caller. Both
    // callbacks may be empty. fertig also runs for the kinds that ausfuehren passes over without
    // doing anything.
    m_aufgaben.starten(
        [this, aktion = std::move(aktion), nachricht = std::move(nachricht),
         fertig = std::move(fertig)](Abbruch ab) -> QCoro::Task<void> {
            co_await ausfuehren(aktion, nachricht, ab);
            if (fertig) fertig();
        },
        [fehler = std::move(fehler)](const QString& satz) {
            if (fehler) fehler(satz);
        });
}

// Each case checks what it needs before its first service call and throws if that is missing. An
// exception skips the record at the end, so the action stays open and can be started again.
QCoro::Task<void> GuideModell::ausfuehren(AssistentAktion a, GuideNachricht m, Abbruch abbruch) {
    using Art = AssistentAktion::Art;
    TermineDaten& termine = m_teile.dienste.termine;
    const auto datum = [](const std::optional<QString>& t) {
        return t ? AssistentRegeln::isoDatum(*t) : std::optional<QDateTime>();
    };
    switch (a.art) {
    case Art::terminAnlegen: {
        const auto beginn = datum(a.beginn);
        if (!beginn) throw RivurFehler::server(std::nullopt, text(QStringLiteral("startUngueltig")));
        TerminEingabe e;
        e.titel = a.titel.value_or(QString());
        e.beginn = *beginn;
        // Only the start is required. An end or listing id that is missing or not readable is left
        // out, and the appointment is created without it.
        e.ende = datum(a.ende);
        e.objektID = uuidText(a.objektID);
        co_await termine.terminAnlegen(e, abbruch);
        break;
    }
    case Art::anfrageStand: {
        const auto id = uuidText(a.anfrageID);
        const auto stand = anfrageStandAus(a.status);
        if (!id || !stand) throw RivurFehler::anfrageFehlt();
        co_await m_teile.dienste.anfragen.standSetzen(*id, *stand, abbruch);
        // Reloads the enquiries so that the shown list carries the new state.
        co_await m_teile.anfragen.ladenAusfuehren(m_teile.dienste.anfragen, abbruch);
        break;
    }
    case Art::terminLoeschen: {
        const auto id = uuidText(a.terminID);
        if (!id) throw RivurFehler::terminFehlt();
        co_await termine.terminLoeschen(*id, abbruch);
        break;
    }
    case Art::terminVerschieben: {
        const auto id = uuidText(a.terminID);
        if (!id) throw RivurFehler::terminFehlt();
        const auto beginn = datum(a.beginn);
        if (!beginn) throw RivurFehler::server(std::nullopt, text(QStringLiteral("neueStartUngueltig")));
        // The move is worked out from the appointment as the server holds it now, since the action
        // itself brings only the new times. Without a new end, the form that takes just the start
        // is used.
        const Termin t = co_await termine.termin(*id, abbruch);
        const auto ende = datum(a.ende);
        const TerminVerschiebung v = ende ? TerminVerschiebung(t, *beginn, *ende) : TerminVerschiebung(t, *beginn);
        co_await termine.terminVerschieben(*id, v, abbruch);
        break;
    }
    case Art::terminStand: {
        const auto id = uuidText(a.terminID);
        const auto stand = terminStandAus(a.status);
        // An unknown state word ends in the same error as a missing id, before anything is loaded.
        if (!id || !stand) throw RivurFehler::terminFehlt();
        const Termin t = co_await termine.termin(*id, abbruch);
        // Starts from the loaded appointment and replaces the state alone; alsAenderung then sets
        // the result against that same appointment before it is sent.
        TerminEingabe e = TerminEingabe::aus(t);
        e.stand = *stand;
        const TerminEingabe aenderung = e.alsAenderung(t);
        co_await termine.terminAendern(*id, aenderung, abbruch);
        break;
    }
    // Kinds without a service call, such as page changes, leave here and are neither recorded as
    // done nor announced.
    default: co_return;
    }
    // Recorded before the signals go out, so a listener that asks istErledigt() already finds the
    // entry. Without a folder the record lasts only as long as this model.
    m_erledigt.eintragen(GuideErledigt::schluessel(m, a));
    if (m_teile.erledigtOrdner) m_erledigt.sichern(*m_teile.erledigtOrdner);
    emit erledigtGeaendert();
    emit termineGeaendert();
}
