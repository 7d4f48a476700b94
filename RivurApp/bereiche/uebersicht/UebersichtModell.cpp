/*
 * Derives what the overview page shows from the shared stores at the moment of asking and keeps no
 * copy of the results. Changes in the listing and inquiry stores come out as the one signal
 * geaendert, after which a view asks the getters again. The load state of the listings decides
 * between loading text, error and figures. Actions either steer the navigation or hand a load to
 * the task starter, and its results come back through the same store signals.
 */
#include "bereiche/uebersicht/UebersichtModell.h"

#include "katalog/Katalog.h"
#include "kern/Format.h"
#include "kern/Text.h"
#include "kern/Versuch.h"
#include "zustand/AnfragenModell.h"
#include "zustand/MitteilungenModell.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

namespace {
constexpr qint64 wocheSekunden = 7 * 24 * 3600;
}  // namespace

UebersichtModell::UebersichtModell(Teile teile, bool kompakt, QObject* eltern)
    : QObject(eltern), m_teile(teile), m_kompakt(kompakt) {
    auto neu = [this] { emit geaendert(); };
    connect(&m_teile.objekte, &ObjekteModell::listeGeaendert, this, neu);
    connect(&m_teile.objekte, &ObjekteModell::termineGeaendert, this, neu);
    connect(&m_teile.objekte, &ObjekteModell::ladenGeaendert, this, neu);
    connect(&m_teile.objekte, &ObjekteModell::wohnungenGeaendert, this, neu);
    connect(&m_teile.anfragen, &AnfragenModell::listeGeaendert, this, neu);
}

// Works only on its arguments, so a fixed `jetzt` gives repeatable figures; the overload without
// arguments supplies the stores and the clock.
UebersichtModell::Zahlen UebersichtModell::zahlen(const QList<Objekt>& liste, const QList<Termin>& termine,
                                                  const QDateTime& jetzt) {
    Zahlen z;
    z.bestand = int(liste.size());
    // Archived and blocked listings count in `bestand` alone, so the parts need not add up to it:
    // 6 online, 2 drafts, 1 off market and 1 archived give a `bestand` of 10.
    for (const Objekt& o : liste) {
        switch (o.stand()) {
        case Objekt::Stand::online: ++z.online; break;
        case Objekt::Stand::entwurf: ++z.entwuerfe; break;
        case Objekt::Stand::offMarket: ++z.offMarket; break;
        case Objekt::Stand::archiviert:
        case Objekt::Stand::gesperrt: break;
        }
    }
    // The limit itself is excluded: at 10:00 on the 1st, a start at 09:59 on the 8th counts and
    // one at 10:00 does not. There is no lower limit, so a start before `jetzt` counts while the
    // store lists it.
    const QDateTime grenze = jetzt.addSecs(wocheSekunden);
    for (const Termin& t : termine)
        if (t.beginn < grenze) ++z.termine;
    return z;
}

UebersichtModell::Zahlen UebersichtModell::zahlen() const {
    return zahlen(m_teile.objekte.liste(), m_teile.objekte.termine(), m_teile.uhr.jetzt());
}

// A load that has not begun counts as loading, so the first drawing shows the loading text and not
// zeros.
bool UebersichtModell::laedt() const {
    const Ladestand& l = m_teile.objekte.laden();
    return l.istNochNicht() || l.istLaedt();
}

std::optional<QString> UebersichtModell::fehler() const {
    const Ladestand& l = m_teile.objekte.laden();
    // Listings already held win over a failed load: the error is reported only when there is
    // nothing to show instead.
    if (!l.istFehler() || !m_teile.objekte.liste().isEmpty()) return std::nullopt;
    return l.meldung();
}

QString UebersichtModell::datum() const { return Format::langesDatum(m_teile.uhr.jetzt()); }

QString UebersichtModell::einheit(int online) {
    return online == 1 ? QStringLiteral("Objekt") : QStringLiteral("Objekte");
}

QString UebersichtModell::bestandZeile() const {
    if (laedt()) return QStringLiteral("Bestand wird geladen");
    const Zahlen z = zahlen();
    return QStringLiteral("von %1 im Bestand, %2 im Entwurf").arg(z.bestand).arg(z.entwuerfe);
}

int UebersichtModell::ungelesen() const { return m_teile.anfragen.ungeleseneAnzahl(); }

QString UebersichtModell::anfragenTitel(int ungelesen) {
    if (ungelesen == 1) return QStringLiteral("Neue Anfrage");
    return QStringLiteral("%1 neue Anfragen").arg(ungelesen);
}

// Takes the first three unread in store order, while the title can carry a larger number: with
// five unread, three rows stand under "5 neue Anfragen".
QList<Anfrage> UebersichtModell::ungeleseneZeilen() const {
    QList<Anfrage> zeilen;
    for (const Anfrage& a : m_teile.anfragen.liste()) {
        if (!a.ungelesen()) continue;
        zeilen.append(a);
        if (zeilen.size() == 3) break;
    }
    return zeilen;
}

// No value means the listing is not in the store; a listing that is found yields a text in every
// case, from title, then address, then the fixed wording.
std::optional<QString> UebersichtModell::objektTitel(const Anfrage& anfrage) const {
    const Objekt* o = m_teile.objekte.finden(anfrage.objektID);
    if (!o) return std::nullopt;
    if (auto t = nilWennLeer(o->titel)) return t;
    if (auto a = o->adresse()) return a;
    return QStringLiteral("Objekt ohne Titel");
}

// The order is the store's, nothing is sorted here; with fewer than six listings mid() returns
// those there are.
QList<Objekt> UebersichtModell::zuletzt() const { return m_teile.objekte.liste().mid(0, 6); }

QList<Termin> UebersichtModell::naechste() const { return m_teile.objekte.termine().mid(0, 4); }

QString UebersichtModell::termineLeer() const {
    return laedt() ? QStringLiteral("Termine werden geladen") : QStringLiteral("Keine Termine in den nächsten Tagen.");
}

// A catalogue without valuation, an unknown path and a value that is not text all end as an empty
// string.
QString UebersichtModell::katalogText(QStringView pfad) const {
    const auto& bewertung = m_teile.katalog.bewertung;
    if (!bewertung) return {};
    const auto wert = bewertung->texte.wertAmPfad(pfad);
    if (!wert) return {};
    return wert->textWert().value_or(QString());
}

QString UebersichtModell::bewertungTitel() const { return katalogText(u"dialogTitle"); }

QString UebersichtModell::bewertungBeschreibung() const { return katalogText(u"dialogDescription"); }

void UebersichtModell::bestandOeffnen() { m_teile.navigation.setzeBereich(Navigation::Bereich::objekte); }

void UebersichtModell::bewertungOeffnen() {
    m_teile.navigation.oeffnen(Navigation::Blatt{Navigation::Blatt::Bewertung{}});
}

void UebersichtModell::anfrageOeffnen(std::optional<QUuid> id) {
    m_teile.navigation.anfrageZeigen(std::move(id), m_kompakt);
}

void UebersichtModell::objektOeffnen(const QUuid& id) {
    m_teile.navigation.setzeBereich(Navigation::Bereich::objekte);
    m_teile.navigation.setzeObjektPfad({id});
}

QCoro::Task<void> UebersichtModell::aktualisieren(Abbruch abbruch) { return laden(m_teile, std::move(abbruch)); }

// `teile` is taken by value because a coroutine keeps its parameters in its own frame, where they
// stay valid across each co_await.
QCoro::Task<void> UebersichtModell::laden(Teile teile, Abbruch abbruch) {
    // Holds only the stores, which outlive the screen; the three loads run at the same time.
    auto objekte = teile.objekte.ladenAusfuehren(abbruch);
    auto anfragen = teile.anfragen.ladenAusfuehren(teile.anfragenDaten, abbruch);
    auto mitteilungen = teile.mitteilungen.ladenAusfuehren(teile.mitteilungsDaten, abbruch);
    std::exception_ptr abgebrochen;
    // QCoro tasks start when created, so awaiting them in turn delays none. Without the catch, a
    // throw from the first would end this coroutine while the others still run.
    for (auto* aufgabe : {&objekte, &anfragen, &mitteilungen}) {
        try {
            co_await std::move(*aufgabe);
        } catch (...) {
            // Not a task's failure: each load's end is held until all three have ended.
            abgebrochen = std::current_exception();
        }
    }
    // If several loads threw, the last in the order of the loop is the one passed on.
    if (abgebrochen) std::rethrow_exception(abgebrochen);
}

void UebersichtModell::aktualisierenStarten() {
    // Captures a copy of the parts and not `this`, so the load may outlast the model.
    m_teile.aufgaben.starten([teile = m_teile](Abbruch abbruch) { return laden(teile, std::move(abbruch)); });
}

// Reloads the listings alone, the store whose failure fehler() reports. The lambda refers to the
// store itself, not to this model.
void UebersichtModell::erneut() {
    ObjekteModell& objekte = m_teile.objekte;
    m_teile.aufgaben.starten([&objekte](Abbruch abbruch) { return objekte.ladenAusfuehren(std::move(abbruch)); });
}
