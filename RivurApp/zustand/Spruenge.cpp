/*
 * Turns addresses and notification targets into moves of the navigation. `oeffnen` sorts an
 * address into a jump or an app link; a link goes to `annehmen` directly, or through a question
 * that `frageBeantwortet` resolves. Links that need a signed-in user are first put down in the
 * navigation as waiting and then delivered by `linkZustellen`, which does nothing while no user id
 * is known. Loads that follow a move run in the shared task area, so the move itself does not wait
 * for them; an inquiry not yet known is the exception.
 */
#include "zustand/Spruenge.h"

#include "zustand/AnfragenModell.h"
#include "zustand/AppSitzung.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"
#include "zustand/Umgebung.h"

using Blatt = Navigation::Blatt;
using LinkArt = Navigation::LinkArt;
using Bereich = Navigation::Bereich;

Spruenge::Spruenge(Teile teile, QObject* eltern) : QObject(eltern), m_teile(teile) {
    // A question asked of one session lapses with it: its answer would speak for someone else.
    connect(&m_teile.sitzung, &AppSitzung::standGeaendert, this, [this] {
        // The signal alone does not drop the question; the state must differ from the one it was
        // asked in.
        if (m_frage && m_teile.sitzung.stand() != m_gefragtBei) frageVerwerfen();
    });
}

bool Spruenge::jemandAngemeldet() const {
    const auto& stand = m_teile.sitzung.stand();
    return stand && stand->art() != Sitzungsstand::Art::abgemeldet;
}

// Needs a session state to be present, which `oeffnen` checks through `jemandAngemeldet`. A second
// link replaces the open question: after question 2 is asked, an answer carrying 1 no longer
// matches. Link, session and question are set before the signal, so a listener that answers at
// once finds all three.
void Spruenge::fragen(const AppLink& link) {
    LinkFrage frage;
    frage.nummer = ++m_fragen;
    frage.angemeldet = m_teile.sitzung.stand()->email();
    if (const auto* p = link.als<AppLink::PasswortNeu>()) {
        frage.art = LinkFrage::Art::passwort;
        frage.konto = p->konto();
    } else {
        frage.art = LinkFrage::Art::einladung;
    }
    m_gefragt = link;
    m_gefragtBei = m_teile.sitzung.stand();
    m_frage = frage;
    emit frageGeaendert();
}

void Spruenge::frageVerwerfen() {
    m_frage.reset();
    m_gefragt.reset();
    m_gefragtBei.reset();
    emit frageGeaendert();
}

void Spruenge::frageBeantwortet(quint64 nummer, bool oeffnen) {
    if (!m_frage || m_frage->nummer != nummer) return;
    // Copied because `frageVerwerfen` clears `m_gefragt`. The question is gone before the link is
    // taken, so a session change caused by the link finds none to drop.
    const AppLink link = *m_gefragt;
    frageVerwerfen();
    if (oeffnen) annehmen(link);
}

void Spruenge::linkZustellen() {
    // Without a user id the link stays waiting in the navigation until a later call finds one.
    if (m_teile.sitzung.nutzerID()) m_teile.navigation.linkZustellen();
}

void Spruenge::oeffnen(const QString& adresse) {
    Umgebung& u = m_teile.umgebung;
    if (u.linkAnnehmen && u.linkAnnehmen(adresse)) return;
    if (auto sprung = Sprung::lesen(adresse)) {
        springen(*sprung);
        return;
    }
    const QUrl url(adresse, QUrl::StrictMode);
    if (!url.isValid()) return;
    const auto link = AppLink::lesen(url);
    if (!link) return;
    // Checked before the question, so the user is not asked about a link that `annehmen` would
    // then drop.
    if (link->als<AppLink::PasswortNeu>() && !m_teile.sitzung.kannLinks()) return;
    if ((link->als<AppLink::PasswortNeu>() || link->als<AppLink::Einladung>()) && jemandAngemeldet()) {
        fragen(*link);
        return;
    }
    annehmen(*link);
}

void Spruenge::annehmen(const AppLink& link) {
    Umgebung& u = m_teile.umgebung;
    Navigation& n = m_teile.navigation;
    if (const auto* p = link.als<AppLink::PasswortNeu>()) {
        if (!m_teile.sitzung.kannLinks()) return;
        // The address is captured by value: `link` is a reference to a caller's local, which may
        // be gone when the task resumes.
        m_teile.aufgaben.starten(
            [this, url = p->adresse](Abbruch ab) -> QCoro::Task<void> { co_await passwortLinkEinloesen(url, ab); });
    } else if (const auto* e = link.als<AppLink::EmailBestaetigen>()) {
        n.oeffnen(Blatt{Blatt::Link{LinkArt{LinkArt::Email{e->wert}}}});
    } else if (const auto* e = link.als<AppLink::Einladung>()) {
        // Written and flushed before delivery, so the token is already in the settings while the
        // link waits for a sign-in.
        u.einstellungen.setzen(QStringLiteral("RivurWartendeEinladung"), e->token);
        u.einstellungen.sichern();
        n.setzeWartenderLink(LinkArt{LinkArt::Einladung{e->token}});
        linkZustellen();
    } else if (const auto* i = link.als<AppLink::Is24Ruecksprung>()) {
        n.setzeWartenderLink(LinkArt{LinkArt::Is24{i->oauthToken, i->verifier, i->abgebrochen}});
        linkZustellen();
    } else if (link.als<AppLink::PasswortFestlegen>()) {
        n.setzeWartenderLink(LinkArt{LinkArt::Passwort{false}});
        linkZustellen();
    }
}

QCoro::Task<void> Spruenge::passwortLinkEinloesen(QUrl adresse, Abbruch abbruch) {
    AppSitzung& sitzung = m_teile.sitzung;
    if (!sitzung.kannLinks()) co_return;
    // Both are read before the wait: the user id decides later whether data may stay, the
    // generation shows whether the session was reset in between.
    const std::optional<QUuid> vorher = sitzung.nutzerID();
    const quint64 seit = sitzung.generation();
    std::optional<Sitzungsstand> neu;
    try {
        neu = co_await sitzung.ausLink(adresse, abbruch);
    } catch (const Abgebrochen&) {
        // A cancellation passes through without setting the link error, which is for refused
        // links.
        throw;
    } catch (...) {
        m_teile.navigation.setzeLinkFehler(resetLinkUngueltig);
        co_return;
    }
    // A sign-out or reset while the link was read: its session is not taken over.
    if (seit != sitzung.generation()) co_return;
    // Needs a full sign-in and the same id on both sides. If nobody was signed in before, or the
    // new session still owes its second factor, this is false and the data are reset.
    const bool derselbe =
        neu->art() == Sitzungsstand::Art::angemeldet && neu->nutzer() && vorher && neu->nutzer()->id == *vorher;
    // The reset comes before the new state is set, so it clears what belonged to the old session
    // and not the one taken over.
    if (!derselbe) sitzung.zuruecksetzen();
    sitzung.setzeStand(std::move(neu));
    // While a second factor is owed the link waits for it.
    m_teile.navigation.setzeWartenderLink(LinkArt{LinkArt::Passwort{true}});
    linkZustellen();
}

void Spruenge::springen(const Sprung& sprung) {
    if (!m_teile.sitzung.nutzerID()) {
        m_teile.navigation.setzeWartenderSprung(sprung);
        return;
    }
    m_teile.navigation.springen(sprung);
}

void Spruenge::objektOeffnen(const QUuid& id) {
    m_teile.navigation.setzeBereich(Bereich::objekte);
    m_teile.navigation.setzeObjektPfad({id});
    // The path is already set, so the listing's page opens while the list is still loading.
    m_teile.aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_teile.objekte.ladenAusfuehren(ab); });
}

QCoro::Task<void> Spruenge::anfrageOeffnen(std::optional<QUuid> id, bool imKontaktbereich, Abbruch abbruch) {
    AnfragenModell& anfragen = m_teile.anfragen;
    // With no id there is nothing to look up, and the navigation is called without a load.
    if (id && !anfragen.anfrage(*id)) co_await anfragen.ladenAusfuehren(m_teile.umgebung.dienste.anfragen, abbruch);
    m_teile.navigation.anfrageZeigen(id, imKontaktbereich);
}

void Spruenge::zielOeffnen(const MitteilungsZiel& ziel, bool imKontaktbereich) {
    Navigation& n = m_teile.navigation;
    n.schliessenWenn<Blatt::Konto>();
    if (const auto* o = ziel.als<MitteilungsZiel::Objekt>()) {
        // Set on each listing target: `nullopt` replaces a section left from an earlier jump, so a
        // listing without `fehlt` does not open at the portals.
        n.setzeObjektAbschnitt(o->fehlt ? std::optional<QString>(QStringLiteral("portale")) : std::nullopt);
        objektOeffnen(o->id);
    } else if (const auto* a = ziel.als<MitteilungsZiel::Anfrage>()) {
        m_teile.aufgaben.starten([this, id = a->id, imKontaktbereich](Abbruch ab) -> QCoro::Task<void> {
            co_await anfrageOeffnen(id, imKontaktbereich, ab);
        });
    } else if (const auto* t = ziel.als<MitteilungsZiel::Termin>()) {
        n.setzeBereich(Bereich::termine);
        // The calendar area loads the appointment, shows its period and opens it.
        if (t->id)
            n.setzeTerminOffen(*t->id);
        else
            n.schliessenWenn<Blatt::Termin>();
    } else if (const auto* k = ziel.als<MitteilungsZiel::Kontakt>()) {
        n.kontaktOeffnen(k->id);
    } else if (ziel.als<MitteilungsZiel::Objekte>()) {
        n.setzeObjektPfad({});
        n.setzeBereich(Bereich::objekte);
        m_teile.aufgaben.starten(
            [this](Abbruch ab) -> QCoro::Task<void> { co_await m_teile.objekte.ladenAusfuehren(ab); });
    } else {
        // Any other kind of target ends at the top of the contacts area, with the path emptied and
        // the inquiries closed.
        n.setzeKontaktPfad({});
        n.setzeAnfragenOffen(false);
        n.setzeBereich(Bereich::kontakte);
    }
}
