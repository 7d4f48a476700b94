/*
 * Keeps the state behind the team page and runs its requests as coroutines. Writes to the server
 * go through `TeamDaten` and are followed by `ladeLauf`, which fetches both lists again;
 * `listenSetzen` then replaces the state and fills the four list models. A failed write puts its
 * text in `m_meldung`, and only a move still reloads after it. Coroutines hold the model as
 * `selbst` and must ask `lebt()` after a `co_await` before touching it, because the page can be
 * gone by then. State changes are announced by `geaendert`, and the two dialogs have signals of
 * their own.
 */
#include "bereiche/team/TeamAnsichtModell.h"

#include "daten/TeamDaten.h"
#include "katalog/Katalog.h"
#include "kern/Eingabe.h"
#include "kern/RivurFehler.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

using namespace std::chrono_literals;

namespace {
// `QChar::isSpace` also counts line feeds and the Unicode line and paragraph separators as space,
// so they are singled out here to survive the trimming.
bool keinZeilenumbruch(QChar c) { return c != u'\n' && c != u'\r' && c != QChar(0x2028) && c != QChar(0x2029); }

// `text` without blanks at both ends; line breaks stay.
QString ohneLeerzeichen(const QString& s) {
    // `a` is the first character kept and `e` the one after the last. For "  a@b " the size is 6,
    // `a` stops at 2 and `e` at 5, so `mid(2, 3)` gives "a@b". With blanks only, `a` reaches `e`
    // and the result is empty.
    qsizetype a = 0, e = s.size();
    while (a < e && s.at(a).isSpace() && keinZeilenumbruch(s.at(a))) ++a;
    while (e > a && s.at(e - 1).isSpace() && keinZeilenumbruch(s.at(e - 1))) --e;
    return s.mid(a, e - a);
}

// One write of a move; the first failure to arrive is kept.
QCoro::Task<void> reihenfolgeSchreiben(TeamDaten* daten, QString userId, qint64 reihe,
                                       std::shared_ptr<std::optional<RivurFehler>> erste, Abbruch ab) {
    TeamAenderung aenderung;
    // Only the order is set; the other fields of the change keep their defaults. The parameters
    // are taken by value because the coroutine can outlive the caller's loop variable.
    aenderung.sort_order = reihe;
    const Versuch<void> versuch = co_await versucht(daten->mitgliedAendern(userId, aenderung, ab));
    if (!versuch && !*erste) *erste = versuch.fehler();
}
}  // namespace

// The four references are kept, not owned, and must outlive the model. `daten` must also outlive
// the tasks started in `app`, since they carry its address on after the model is gone.
TeamAnsichtModell::TeamAnsichtModell(TeamDaten& daten, const Katalog& katalog, Uhr& uhr, AufgabenBereich& app,
                                     QObject* eltern)
    : QObject(eltern),
      m_daten(daten),
      m_katalog(katalog),
      m_uhr(uhr),
      m_app(app),
      m_baum(this),
      m_liste(katalog, this),
      m_offene(katalog, this),
      m_vergangene(katalog, this) {}

QString TeamAnsichtModell::text(const QString& schluessel, const QString& ersatz) const {
    return TeamTexte::text(m_katalog, schluessel, ersatz);
}

TeamAnsichtModell::Inhalt TeamAnsichtModell::inhalt() const {
    // `ladeLauf` sets the load error only while nothing has loaded, and `listenSetzen` clears it,
    // so the two flags do not hold together. During a retry the error stays in place until an
    // answer arrives.
    if (m_ladeFehler) return Inhalt::fehler;
    if (m_geladen) return Inhalt::formular;
    return Inhalt::laedt;
}

bool TeamAnsichtModell::einladenMoeglich() const { return !ohneLeerzeichen(m_email).isEmpty(); }

QString TeamAnsichtModell::entfernenTitel() const {
    QString t = text(QStringLiteral("removeConfirmTitle"), QStringLiteral("{name} aus dem Team entfernen?"));
    // With the fallback text and a member named Ada this gives "Ada aus dem Team entfernen?". With
    // no question open the placeholder becomes an empty string.
    return t.replace(QStringLiteral("{name}"), m_entfernen ? m_entfernen->name : QString());
}

QString TeamAnsichtModell::baumFuss() const {
    return m_mitglieder.size() > 1 ? text(QStringLiteral("structureDesc"), {})
                                   : text(QStringLiteral("structureEmpty"), {});
}

QList<TeamTexte::MenueEintrag> TeamAnsichtModell::menue(int zeile) const {
    // Rows count in `m_sortiert`, the order that `liste()` shows, and a row outside it has no
    // entries. The complete `m_mitglieder` goes along because the entries depend on the other
    // members too.
    if (zeile < 0 || zeile >= m_sortiert.size()) return {};
    return TeamTexte::mitgliedMenue(m_sortiert[zeile], zeile, m_mitglieder, m_katalog);
}

bool TeamAnsichtModell::hatMenue(int zeile) const {
    return zeile >= 0 && zeile < m_sortiert.size() && TeamTexte::hatMenue(m_sortiert[zeile], m_mitglieder);
}

// Looks the action up in a freshly built menu, so an entry that is missing or inactive by now does
// nothing.
void TeamAnsichtModell::menueWaehlen(int zeile, TeamTexte::MenueEintrag::Art art) {
    using A = TeamTexte::MenueEintrag::Art;
    for (const TeamTexte::MenueEintrag& e : menue(zeile)) {
        if (e.art != art || !e.aktiv) continue;
        // Copied out, because an action can replace `m_sortiert` while it runs: `verschieben` does
        // so before it returns.
        const QString id = m_sortiert[zeile].userId;
        switch (art) {
        case A::bearbeiten: bearbeitenOeffnen(id); break;
        case A::hoch: verschieben(zeile, -1); break;
        case A::runter: verschieben(zeile, 1); break;
        case A::entfernen: entfernenFragen(id); break;
        }
        return;
    }
}

// Returns a copy, so an open sheet or removal question keeps its member when a reload replaces the
// list.
std::optional<TeamMitglied> TeamAnsichtModell::mitglied(const QString& userId) const {
    for (const TeamMitglied& m : m_mitglieder)
        if (m.userId == userId) return m;
    return std::nullopt;
}

QString TeamAnsichtModell::satzMitPrefix(const QString& schluessel, const QString& ersatz, const RivurFehler& f) const {
    return text(schluessel, ersatz) + QStringLiteral(": ") + f.meldung();
}

// ---- loading ----

void TeamAnsichtModell::erscheinen() {
    // Showing the page again while the first load runs, or after it succeeded, starts nothing.
    // After a failed load `m_geladen` is still false, so the next showing tries again.
    if (m_geladen || m_aufgaben.laufend() > 0) return;
    // The load also runs in the state's scope (`laden`), which outlives the model: it asks `selbst`.
    m_aufgaben.starten(this, [daten = &m_daten](Empfaenger<TeamAnsichtModell> selbst, Abbruch ab) {
        return ladeLauf(selbst, daten, ab);
    });
}

void TeamAnsichtModell::laden() {
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    m_app.starten(this, [daten = &m_daten](Empfaenger<TeamAnsichtModell> selbst, Abbruch ab) {
        return ladeLauf(selbst, daten, ab);
    });
}

QCoro::Task<void> TeamAnsichtModell::ladeLauf(Empfaenger<TeamAnsichtModell> selbst, TeamDaten* daten, Abbruch ab) {
    // The invitations' load listens to two sources: the scope's own `ab`, and this one, which is
    // used when the members' load fails.
    AbbruchQuelle einladungenStopp;
    VerbundenerAbbruch beide(ab, einladungenStopp.abbruch());
    // QCoro tasks start when they are created, so both requests are under way before the first
    // `co_await` and run side by side.
    QCoro::Task<QList<TeamMitglied>> mitgliederAufgabe = daten->mitglieder(ab);
    QCoro::Task<QList<TeamEinladung>> einladungenAufgabe = daten->einladungen(beide.abbruch());
    std::exception_ptr fehler;
    QList<TeamMitglied> mitglieder;
    QList<TeamEinladung> einladungen;
    try {
        mitglieder = co_await std::move(mitgliederAufgabe);
    } catch (...) {
        // Not a task's failure: the members' end, a cancellation too, is held until the
        // invitations' load has ended as well (below).
        fehler = std::current_exception();
    }
    // C++ forbids `co_await` inside a catch handler, which is why the exception is stored first
    // and the waiting is done here.
    if (fehler) {
        // The invitations are of no use without the members, so their load is stopped early. It is
        // still awaited, so that it has ended before `einladungenStopp` and `beide` are destroyed.
        einladungenStopp.abbrechen();
        try {
            co_await std::move(einladungenAufgabe);
        } catch (...) {
            // Not a task's failure: the invitations' end; the members' failure, which is shown,
            // cancelled them.
        }
    } else {
        try {
            einladungen = co_await std::move(einladungenAufgabe);
        } catch (...) {
            // Not a task's failure: taken with the members' end (below).
            fehler = std::current_exception();
        }
    }
    if (fehler) {
        const RivurFehler f = RivurFehler::aus(fehler);  // a cancellation goes on
        if (!selbst.lebt()) co_return;
        // Once lists have been shown, a failed reload only fills the message line and the old
        // lists stay. Before that, the failure takes over the whole page through `inhalt()`.
        if (selbst->m_geladen)
            selbst->m_meldung = f.meldung();
        else
            selbst->m_ladeFehler = f.meldung();
        emit selbst->geaendert();
        co_return;
    }
    if (!selbst.lebt()) co_return;
    selbst->listenSetzen(std::move(mitglieder), std::move(einladungen));
}

// Takes over one complete answer. `m_meldung`, `m_link` and the members held for the sheet and the
// question are left alone, so a message set before a reload is still there after it.
void TeamAnsichtModell::listenSetzen(QList<TeamMitglied> mitglieder, QList<TeamEinladung> einladungen) {
    m_mitglieder = std::move(mitglieder);
    m_einladungen = std::move(einladungen);
    m_geladen = true;
    m_ladeFehler.reset();
    mitgliederZeigen();
    QList<TeamEinladung> offen, vergangen;
    // Each invitation lands in exactly one of the two lists, and both keep the order of the
    // answer.
    for (const TeamEinladung& e : std::as_const(m_einladungen)) (e.istOffen() ? offen : vergangen) << e;
    m_offene.setzen(offen);
    m_vergangene.setzen(vergangen);
    emit geaendert();
}

void TeamAnsichtModell::mitgliederZeigen() {
    // `m_sortiert` and `m_liste` must change together: `menue` and `hatMenue` use the list's row
    // number as an index into `m_sortiert`.
    m_sortiert = TeamRegeln::sortiert(m_mitglieder);
    m_baum.setzen(TeamRegeln::baum(m_mitglieder));
    m_liste.setzen(m_sortiert);
    // The menus depend on the whole list (who is the owner, the first and last place).
    m_liste.rollenGeaendert({TeamListen::MitgliedRolle});
}

// ---- inviting ----

void TeamAnsichtModell::setzeEmail(const QString& email) {
    setzeWennAnders(m_email, email, this, &TeamAnsichtModell::geaendert);
}

void TeamAnsichtModell::einladungStarten() {
    const QString adresse = m_email.trimmed();
    // A second start while an invitation is being sent is ignored, so one click too many does not
    // send it twice.
    if (adresse.isEmpty() || m_einladeKnopf.laeuft()) return;
    // Message and link belong to the previous invitation and go before the address is checked, so
    // a rejected address does not leave an old link on the page.
    m_meldung.reset();
    m_link.reset();
    if (!Eingabe::istEmail(adresse)) {
        m_meldung = QStringLiteral("Bitte eine gültige E-Mail-Adresse eingeben.");
        // A counter rather than a flag: two failures in a row with the same message still give two
        // different values.
        ++m_ruetteln;
        emit geaendert();
        return;
    }
    m_einladeKnopf = Knopfzustand::arbeitet(QStringLiteral("Wird gesendet"));
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    m_app.starten(this,
                  [daten = &m_daten, uhr = &m_uhr, adresse](Empfaenger<TeamAnsichtModell> selbst,
                                                            Abbruch ab) -> QCoro::Task<void> {
                      EinladungErgebnis ergebnis;
                      auto versuch = co_await versucht(daten->einladen(adresse, ab));
                      if (versuch) ergebnis = std::move(versuch.wert());
                      if (!versuch) {
                          const RivurFehler& f = versuch.fehler();
                          if (!selbst.lebt()) co_return;
                          selbst->m_einladeKnopf = Knopfzustand::fehler(QStringLiteral("Erneut versuchen"));
                          selbst->m_meldung = f.meldung();
                          ++selbst->m_ruetteln;
                          emit selbst->geaendert();
                          co_return;
                      }
                      if (!selbst.lebt()) co_return;
                      selbst->m_email.clear();
                      // The invitation exists in both cases. If no mail went out, the link is kept
                      // so that it can be passed on by hand, and the button is ready again at
                      // once.
                      if (ergebnis.gemailt) {
                          selbst->m_einladeKnopf = Knopfzustand::fertig(
                              selbst->text(QStringLiteral("inviteSent"), QStringLiteral("Gesendet")));
                      } else {
                          selbst->m_einladeKnopf = Knopfzustand::bereit();
                          selbst->m_link = ergebnis.link;
                          selbst->m_meldung = selbst->text(QStringLiteral("inviteEmailFailedTitle"),
                                                           QStringLiteral("Mail nicht verschickt"));
                      }
                      emit selbst->geaendert();
                      co_await ladeLauf(selbst, daten, ab);
                      // The 1600 ms start only after the reload has ended, so the finished state
                      // stays visible for at least that long unless the wait is cut short.
                      const bool ausgelaufen = co_await abkuerzbar(uhr->warten(1600ms, ab));
                      // The button can be used again while it shows the finished state. If a newer
                      // invitation has since set it to working or failed, that state is kept.
                      if (selbst.lebt() && selbst->m_einladeKnopf.fall() == Knopfzustand::Fall::fertig) {
                          selbst->m_einladeKnopf = Knopfzustand::bereit();
                          emit selbst->geaendert();
                      }
                      // A wait that was cut short ends the task as cancelled, but only after the
                      // button has been put back.
                      if (!ausgelaufen) throw Abgebrochen();
                  });
}

void TeamAnsichtModell::linkKopieren() {
    if (!m_link) return;
    if (QClipboard* ablage = QGuiApplication::clipboard()) {
        ablage->clear();
        ablage->setText(*m_link);
    }
    // The link itself stays after copying and can be copied again; only the message goes.
    if (m_meldung) {
        m_meldung.reset();
        emit geaendert();
    }
}

// ---- withdrawing, removing ----

void TeamAnsichtModell::zurueckziehen(const QUuid& einladung) {
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    m_app.starten(this,
                  [daten = &m_daten, einladung](Empfaenger<TeamAnsichtModell> selbst, Abbruch ab) -> QCoro::Task<void> {
                      // The invitation is not taken out of the lists locally. It disappears or
                      // moves when the reload below brings the new answer, so after a failure the
                      // lists are unchanged.
                      const Versuch<void> versuch = co_await versucht(daten->einladungZurueckziehen(einladung, ab));
                      if (!versuch) {
                          const RivurFehler& f = versuch.fehler();
                          if (!selbst.lebt()) co_return;
                          selbst->m_meldung =
                              selbst->satzMitPrefix(QStringLiteral("inviteRevokeFailed"),
                                                    QStringLiteral("Einladung konnte nicht zurückgezogen werden"), f);
                          emit selbst->geaendert();
                          co_return;
                      }
                      co_await ladeLauf(selbst, daten, ab);
                  });
}

void TeamAnsichtModell::entfernenFragen(const QString& userId) {
    std::optional<TeamMitglied> m = mitglied(userId);
    // An unknown id is ignored, and asking again for the same unchanged member sends no second
    // signal.
    if (!m || m_entfernen == m) return;
    m_entfernen = std::move(m);
    emit entfernenGeaendert();
}

void TeamAnsichtModell::entfernenAbbrechen() {
    if (!m_entfernen) return;
    m_entfernen.reset();
    emit entfernenGeaendert();
}

void TeamAnsichtModell::mitgliedEntfernen() {
    if (!m_entfernen) return;
    // The id is copied before the reset destroys the member. Since the question closes before the
    // request starts, a repeated confirmation finds nothing to remove.
    const QString userId = m_entfernen->userId;
    m_entfernen.reset();
    emit entfernenGeaendert();
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    m_app.starten(
        this, [daten = &m_daten, userId](Empfaenger<TeamAnsichtModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            const Versuch<void> versuch = co_await versucht(daten->mitgliedEntfernen(userId, ab));
            if (!versuch) {
                const RivurFehler& f = versuch.fehler();
                if (!selbst.lebt()) co_return;
                selbst->m_meldung = selbst->satzMitPrefix(QStringLiteral("memberRemoveFailed"),
                                                          QStringLiteral("Mitglied konnte nicht entfernt werden"), f);
                emit selbst->geaendert();
                co_return;
            }
            co_await ladeLauf(selbst, daten, ab);
        });
}

// ---- the member sheet ----

void TeamAnsichtModell::bearbeitenOeffnen(const QString& userId) {
    std::optional<TeamMitglied> m = mitglied(userId);
    // As with the removal question, the signal is sent only when the member held really changes.
    if (!m || m_bearbeiten == m) return;
    m_bearbeiten = std::move(m);
    emit bearbeitenGeaendert();
}

void TeamAnsichtModell::bearbeitenSchliessen() {
    if (!m_bearbeiten) return;
    m_bearbeiten.reset();
    emit bearbeitenGeaendert();
}

TeamAnsichtModell::Sichern TeamAnsichtModell::sichernFuer(const QString& userId) {
    // The captures live in the returned function object and not in the coroutine, so the caller
    // must keep that object until the task has ended. `selbst` is weak, so the write itself still
    // works without the model.
    return [selbst = Empfaenger<TeamAnsichtModell>(this), daten = &m_daten, userId](TeamAenderung aenderung,
                                                                                    Abbruch ab) -> QCoro::Task<void> {
        // A failure here goes to the caller and skips the reload. A failed reload, in contrast, is
        // reported in the model's own state, so the caller sees the save as done.
        co_await daten->mitgliedAendern(userId, aenderung, ab);
        co_await ladeLauf(selbst, daten, ab);
    };
}

// ---- moving ----

void TeamAnsichtModell::verschieben(qsizetype index, int um) {
    const QList<TeamRegeln::Schreiben> schreiben = TeamRegeln::verschieben(m_mitglieder, index, um);
    // The new order is shown at once, before any write is answered. The reload at the end replaces
    // it with the stored order, also when a write failed.
    reihenfolgeAnwenden(schreiben);
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    m_app.starten(this,
                  [daten = &m_daten, schreiben](Empfaenger<TeamAnsichtModell> selbst, Abbruch ab) -> QCoro::Task<void> {
                      // Shared by all writes of this move, so that they can report into one place;
                      // it lives until the last of them lets go of it.
                      auto erste = std::make_shared<std::optional<RivurFehler>>();
                      std::vector<QCoro::Task<void>> laeufe;
                      laeufe.reserve(size_t(schreiben.size()));
                      for (const TeamRegeln::Schreiben& s : std::as_const(schreiben))
                          laeufe.push_back(reihenfolgeSchreiben(daten, s.userId, s.sort_order, erste, ab));
                      // All writes are already running, so this loop only waits for each to end.
                      // `reihenfolgeSchreiben` records a failure instead of throwing it, so one
                      // failed write does not keep the others from being awaited.
                      for (QCoro::Task<void>& lauf : laeufe) co_await std::move(lauf);
                      if (*erste && selbst.lebt()) {
                          selbst->m_meldung = (*erste)->meldung();
                          emit selbst->geaendert();
                      }
                      co_await ladeLauf(selbst, daten, ab);
                  });
}

void TeamAnsichtModell::reihenfolgeAnwenden(const QList<TeamRegeln::Schreiben>& schreiben) {
    bool anders = false;
    for (const TeamRegeln::Schreiben& s : schreiben)
        for (TeamMitglied& m : m_mitglieder)
            if (m.userId == s.userId) {
                // For the writes A to 2 and B to 1, the entries of A and B get these numbers in
                // place, and `mitgliederZeigen` then sorts anew. An id that is no longer in the
                // list is skipped.
                m.sortOrder = s.sort_order;
                anders = true;
                break;
            }
    // Without a match, an empty list of writes included, nothing is rebuilt and no signal is sent.
    if (!anders) return;
    mitgliederZeigen();
    emit geaendert();
}
