/*
 * Drives the detail of one inquiry, which it looks up by id in the shared inquiries model on each
 * use instead of holding a copy. Kept here are the mail thread, a separately fetched listing, the
 * message, the busy flag, the take-over button's state and the appointment template. Loading
 * starts with erscheinen and runs in m_aufgaben. User actions that wait for data run in
 * m_q.aktionen and hold this object only through a QPointer, which they test again after a
 * co_await, because the detail may be gone by then.
 */
#include "bereiche/anfragen/AnfrageDetailModell.h"

#include "daten/AnfragenDaten.h"
#include "daten/ObjekteDaten.h"
#include "kern/DatumText.h"
#include "kern/Format.h"
#include "kern/Text.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "teile/MaklerNamen.h"
#include "teile/Waehlen.h"
#include "model/Kalenderrechnung.h"
#include "zustand/AnfragenModell.h"
#include "zustand/KontakteModell.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

#include <QPointer>
#include <QTimeZone>

// Only connects signals. Nothing is fetched until erscheinen, since objektSchluesselPruefen
// returns early while m_erschienen is false.
AnfrageDetailModell::AnfrageDetailModell(QUuid id, AnfrageDetailQuellen quellen, QObject* eltern)
    : QObject(eltern), m_id(id), m_q(std::move(quellen)) {
    // A list change can bring the inquiry in for the first time or give it another listing, so the
    // listing key is checked before the change is passed on.
    connect(&m_q.anfragen, &AnfragenModell::listeGeaendert, this, [this] {
        objektSchluesselPruefen();
        emit geaendert();
    });
    connect(&m_q.anfragen, &AnfragenModell::maklerGeaendert, this, &AnfrageDetailModell::geaendert);
    connect(&m_q.anfragen, &AnfragenModell::ladenGeaendert, this, &AnfrageDetailModell::geaendert);
    connect(&m_q.objekte, &ObjekteModell::listeGeaendert, this, [this] { emit geaendert(); });
}

// A found inquiry wins over the loading state, so it stays on display while the list loads again.
// Once the list is neither unloaded nor loading, a missing inquiry counts as not found.
AnfrageDetailModell::Ansicht AnfrageDetailModell::ansicht() const {
    if (anfrage()) return Ansicht::anfrage;
    const Ladestand& l = m_q.anfragen.laden();
    return l.istNochNicht() || l.istLaedt() ? Ansicht::laedt : Ansicht::nichtGefunden;
}

std::optional<Anfrage> AnfrageDetailModell::anfrage() const { return m_q.anfragen.anfrage(m_id); }

// Prefers the shared listings and falls back to the fetched one. The id comparison keeps a listing
// fetched for an earlier objektID from showing after the inquiry has moved to another.
std::optional<Objekt> AnfrageDetailModell::objekt() const {
    const auto a = anfrage();
    if (!a) return std::nullopt;
    if (auto o = m_q.objekte.objekt(a->objektID)) return o;
    if (m_nachgeladen && m_nachgeladen->id() == a->objektID) return m_nachgeladen;
    return std::nullopt;
}

const QList<Makler>& AnfrageDetailModell::makler() const { return m_q.anfragen.makler(); }

QHash<QUuid, QString> AnfrageDetailModell::maklerNamen() const { return ::maklerNamen(makler()); }

// Falls from title to address to a fixed text. An empty title counts as none, so a listing with
// only an address is named by that address.
QString AnfrageDetailModell::objektLabel(const std::optional<Objekt>& objekt) {
    if (!objekt) return QStringLiteral("Objekt");
    if (auto t = nilWennLeer(objekt->titel)) return *t;
    if (auto a = objekt->adresse()) return *a;
    return QStringLiteral("Objekt ohne Titel");
}

std::optional<QString> AnfrageDetailModell::waehlText(const std::optional<QString>& telefon) {
    return Waehlen::text(telefon);
}

std::optional<QUrl> AnfrageDetailModell::adresse(const QString& schema, const std::optional<QString>& waehlText) {
    return Waehlen::adresse(schema, waehlText);
}

QString AnfrageDetailModell::ankunftText(const Anfrage& anfrage, const QDateTime& jetzt) {
    return QStringLiteral("Anfrage ") + Format::relativ(anfrage.erstellt, jetzt) + QStringLiteral(" · ") +
           DatumText::deutsch(anfrage.erstellt, QTimeZone::systemTimeZone(), u"dMMMHHmm");
}

// Proposes a viewing for tomorrow from 10:00 to 11:00, with the listing's address as the place, or
// an empty place if there is none.
TerminEingabe AnfrageDetailModell::besichtigungsEingabe(const Anfrage& anfrage, const QUuid& kontaktID,
                                                        const std::optional<Objekt>& objekt, const QDateTime& jetzt) {
    const Kalenderrechnung rechnung;
    // Tomorrow is counted in the calendar's zone, not in that of `jetzt`: with a zone one hour
    // ahead of UTC, 23:30 UTC on 4 March is already 5 March there, so the viewing falls on 6
    // March.
    const QDate morgen = jetzt.toTimeZone(rechnung.zeitzone()).date().addDays(1);
    QDateTime beginn = rechnung.ortszeit(morgen, QTime(10, 0));
    // Without a valid local time the form still gets a usable start, namely now.
    if (!beginn.isValid()) beginn = jetzt;
    TerminEingabe e;
    e.titel = QStringLiteral("Besichtigung: ") + objektLabel(objekt);
    e.beginn = beginn;
    e.ende = beginn.addSecs(3600);
    e.ort = objekt ? objekt->adresse().value_or(QString()) : QString();
    e.objektID = anfrage.objektID;
    e.kontaktID = kontaktID;
    return e;
}

QDateTime AnfrageDetailModell::jetzt() const { return m_q.uhr.jetzt(); }

// Takes effect on the first call only, so showing the widget again starts no second load.
void AnfrageDetailModell::erscheinen() {
    if (m_erschienen) return;
    m_erschienen = true;
    // Task A: the read mark, then the thread.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        co_await m_q.anfragen.gelesenMarkieren(m_id, m_q.daten, m_q.uhr.jetzt(), ab);
        co_await verlaufLaden(ab);
    });
    m_objektSchluessel.reset();
    objektSchluesselPruefen();
}

// Keeps one fetch run per listing id. When the id changes from A to B, the run for A is cancelled
// and one for B begins; when the inquiry disappears, the run is cancelled and none follows.
void AnfrageDetailModell::objektSchluesselPruefen() {
    if (!m_erschienen) return;
    const auto a = anfrage();
    const std::optional<QUuid> schluessel = a ? std::optional(a->objektID) : std::nullopt;
    // m_objektLauf stays set after its run has ended, so further list changes with the same id
    // start no new fetch, even if the first one failed.
    if (schluessel == m_objektSchluessel && (m_objektLauf || !schluessel)) return;
    m_objektSchluessel = schluessel;
    if (m_objektLauf) m_objektLauf->abbrechen();
    m_objektLauf.reset();
    if (!schluessel) return;
    m_objektLauf.emplace();
    m_aufgaben.starten(m_objektLauf->abbruch(),
                       [this](Abbruch ab) -> QCoro::Task<void> { co_await objektNachladen(ab); });
}

// Runs on first appearance and again after a sent reply. A failure sets only the error text and
// leaves the thread loaded earlier in place; a success clears the error.
QCoro::Task<void> AnfrageDetailModell::verlaufLaden(Abbruch abbruch) {
    QPointer<AnfrageDetailModell> ich(this);
    AnfragenDaten& daten = m_q.daten;
    const MailZiel ziel = MailZiel::anfrage(m_id);
    Versuch<QList<Nachricht>> mails = co_await versucht(daten.mailsLaden(ziel, abbruch));
    if (!ich) co_return;
    if (mails) {
        m_verlauf = std::move(mails.wert());
        m_verlaufFehler.reset();
    } else {
        m_verlaufFehler = QStringLiteral("Der Mail-Verlauf ließ sich nicht laden. ") + mails.fehler().meldung();
    }
    emit verlaufGeaendert();
}

// Returns at once when objekt() already has the listing, so antworten can await it without causing
// a second fetch.
QCoro::Task<void> AnfrageDetailModell::objektNachladen(Abbruch abbruch) {
    const auto a = anfrage();
    if (!a || objekt()) co_return;
    QPointer<AnfrageDetailModell> ich(this);
    ObjekteDaten& daten = m_q.objekteDaten;
    // On a failure the inquiry shows without its listing.
    std::optional<Objekt> geholt = (co_await versucht(daten.objektLaden(a->objektID, abbruch))).wertWennOk();
    if (!ich) co_return;
    // An unchanged result, such as a second failure with nothing stored, emits no signal.
    if (m_nachgeladen == geholt) co_return;
    m_nachgeladen = std::move(geholt);
    emit geaendert();
}

// The counter rises and fehlgeschlagen is emitted on every failure, so the same sentence twice in
// a row still registers as a new failure.
void AnfrageDetailModell::fehler(const QString& satz) {
    setzeMeldung(satz);
    ++m_fehlerZaehler;
    emit fehlgeschlagen();
}

void AnfrageDetailModell::setzeArbeitet(bool arbeitet) {
    setzeWennAnders(m_arbeitet, arbeitet, this, &AnfrageDetailModell::zustandGeaendert);
}

void AnfrageDetailModell::setzeMeldung(std::optional<QString> meldung) {
    setzeWennAnders(m_meldung, std::move(meldung), this, &AnfrageDetailModell::zustandGeaendert);
}

void AnfrageDetailModell::setzeUebernahme(Knopfzustand zustand) {
    setzeWennAnders(m_uebernahme, std::move(zustand), this, &AnfrageDetailModell::zustandGeaendert);
}

void AnfrageDetailModell::antworten() {
    QPointer<AnfrageDetailModell> ich(this);
    m_q.aktionen.starten([ich](Abbruch ab) -> QCoro::Task<void> {
        if (!ich) co_return;
        // The listing is looked for first, so that the reply can name it; a failed fetch
        // still opens the sheet.
        co_await ich->objektNachladen(ab);
        if (ich) emit ich->antwortBereit();
    });
}

// Built afresh on each call. Without the inquiry only the target is filled in; without an e-mail
// address the recipient is empty.
MailAuftrag AnfrageDetailModell::mailAuftrag() const {
    const auto a = anfrage();
    if (!a) return {MailZiel::anfrage(m_id), {}, {}, {}};
    return {MailZiel::anfrage(m_id), a->email.value_or(QString()), a->name,
            MailEntwurf::antwort(*a, objektLabel(objekt()))};
}

void AnfrageDetailModell::mailGesendet() {
    // A sent reply answers what an earlier failed quick action said.
    setzeMeldung(std::nullopt);
    ++m_erfolgZaehler;
    emit erfolgreich();
    QPointer<AnfrageDetailModell> ich(this);
    AnfragenModell& anfragen = m_q.anfragen;
    AnfragenDaten& daten = m_q.daten;
    const QUuid id = m_id;
    m_q.aktionen.starten([ich, &anfragen, &daten, id](Abbruch ab) -> QCoro::Task<void> {
        // The mark is set through the shared model even if the detail has closed meanwhile; only
        // reloading the thread, which brings in the new mail, needs this object.
        co_await anfragen.kontaktiertMarkieren(id, daten, ab);
        if (ich) co_await ich->verlaufLaden(ab);
    });
}

void AnfrageDetailModell::anrufen() { waehlen(QStringLiteral("tel")); }

void AnfrageDetailModell::nachrichtSchreiben() { waehlen(QStringLiteral("sms")); }

// Does nothing without a usable number or without an opener. The message appears only when the
// opener returns false.
void AnfrageDetailModell::waehlen(const QString& schema) {
    const auto a = anfrage();
    if (!a) return;
    const auto url = adresse(schema, waehlText(a->telefon));
    if (url && m_q.oeffnen && !m_q.oeffnen(*url))
        fehler(QStringLiteral("Auf diesem Rechner ist kein Programm für Anrufe oder Nachrichten eingerichtet."));
}

void AnfrageDetailModell::zumObjekt() {
    const auto o = objekt();
    if (!o) return;
    // The path is set before the section changes, so whoever reacts to the change already finds
    // it.
    m_q.navigation.setzeObjektPfad({o->id()});
    if (m_q.navigation.bereich() != Navigation::Bereich::objekte)
        m_q.navigation.setzeBereich(Navigation::Bereich::objekte);
}

void AnfrageDetailModell::kontaktOeffnen() {
    const auto a = anfrage();
    if (a && a->kontaktID) m_q.navigation.kontaktOeffnen(*a->kontaktID);
}

void AnfrageDetailModell::uebernehmen() {
    // The button's own state blocks a second take-over while one is running.
    if (m_uebernahme.laeuft() || !anfrage()) return;
    // Also holds off loeschen, which returns while m_arbeitet is set. Both the success and the
    // failure branch must clear it again.
    setzeArbeitet(true);
    setzeMeldung(std::nullopt);
    setzeUebernahme(Knopfzustand::arbeitet(QStringLiteral("Wird übernommen")));
    QPointer<AnfrageDetailModell> ich(this);
    AnfragenModell& anfragen = m_q.anfragen;
    AnfragenDaten& daten = m_q.daten;
    KontakteModell& kontakte = m_q.kontakte;
    const QUuid id = m_id;
    m_q.aktionen.starten(
        [ich, &anfragen, &daten, &kontakte, id](Abbruch ab) -> QCoro::Task<void> {
            co_await anfragen.uebernehmen(id, daten, kontakte, ab);
            if (!ich) co_return;
            ich->setzeUebernahme(Knopfzustand::bereit());
            ich->setzeArbeitet(false);
        },
        [ich](const QString& satz) {
            if (!ich) return;
            ich->setzeUebernahme(Knopfzustand::fehler(QStringLiteral("Nicht übernommen")));
            ich->setzeArbeitet(false);
            ich->fehler(satz);
        });
}

// Needs the contact that the appointment refers to, so it does nothing for an inquiry without one.
// The template stays set until terminFertig clears it.
void AnfrageDetailModell::besichtigungPlanen() {
    const auto a = anfrage();
    if (!a || !a->kontaktID) return;
    m_terminVorlage = TerminVorlage::neu(besichtigungsEingabe(*a, *a->kontaktID, objekt(), m_q.uhr.jetzt()));
    emit terminVorlageGeaendert();
}

// May be called twice for one form: the second call finds no template and emits nothing.
void AnfrageDetailModell::terminFertig() {
    if (!m_terminVorlage) return;
    m_terminVorlage.reset();
    emit terminVorlageGeaendert();
}

// Success needs no step on this object, so the coroutine captures only the shared models; the
// failure handler alone reaches back here.
void AnfrageDetailModell::standAendern(Anfrage::Stand stand) {
    setzeMeldung(std::nullopt);
    QPointer<AnfrageDetailModell> ich(this);
    AnfragenModell& anfragen = m_q.anfragen;
    AnfragenDaten& daten = m_q.daten;
    const QUuid id = m_id;
    m_q.aktionen.starten([&anfragen, &daten, id, stand](
                             Abbruch ab) -> QCoro::Task<void> { co_await anfragen.standSetzen(id, stand, daten, ab); },
                         [ich](const QString& satz) {
                             if (ich) ich->fehler(satz);
                         });
}

// Follows the same course as standAendern. An empty `makler` is passed on as it is, not refused.
void AnfrageDetailModell::zustaendigAendern(std::optional<QUuid> makler) {
    setzeMeldung(std::nullopt);
    QPointer<AnfrageDetailModell> ich(this);
    AnfragenModell& anfragen = m_q.anfragen;
    AnfragenDaten& daten = m_q.daten;
    const QUuid id = m_id;
    m_q.aktionen.starten([&anfragen, &daten, id, makler](
                             Abbruch ab) -> QCoro::Task<void> { co_await anfragen.zuweisen(id, makler, daten, ab); },
                         [ich](const QString& satz) {
                             if (ich) ich->fehler(satz);
                         });
}

void AnfrageDetailModell::loeschen() {
    if (m_arbeitet) return;
    setzeArbeitet(true);
    QPointer<AnfrageDetailModell> ich(this);
    AnfragenModell& anfragen = m_q.anfragen;
    AnfragenDaten& daten = m_q.daten;
    Navigation& navigation = m_q.navigation;
    const QUuid id = m_id;
    m_q.aktionen.starten(
        [ich, &anfragen, &daten, &navigation, id](Abbruch ab) -> QCoro::Task<void> {
            co_await anfragen.loeschen(id, daten, ab);
            // Comes before the test of `ich`, so the selection is cleared even if the detail has
            // closed. If another inquiry has been selected meanwhile, that selection stays.
            if (navigation.anfrageAuswahl() == id) navigation.setzeAnfrageAuswahl(std::nullopt);
            if (!ich) co_return;
            emit ich->schliessen();
            // Tested again because a receiver of schliessen may have destroyed this object during
            // the emit.
            if (ich) ich->setzeArbeitet(false);
        },
        [ich](const QString& satz) {
            if (!ich) return;
            ich->setzeArbeitet(false);
            ich->fehler(satz);
        });
}
