/*
 * Holds the state behind the profile editor and moves it between the form and `ProfilDaten`. Two
 * copies of the loaded profile carry the logic: edits go to `m_stand`, `m_gespeichert` keeps what
 * was last loaded, and the difference between them is what `speichern()` sends. Pictures, skills
 * and career entries are stored at once by their own calls and then written into both copies. Work
 * that waits runs as coroutines in a task scope; once resumed, they ask whether the model still
 * lives before they touch it. Views learn of changes through `geaendert` and read the state anew.
 */
#include "bereiche/profil/ProfilModell.h"

#include "daten/ProfilDaten.h"
#include "fotostudio/FotoVorbereitung.h"
#include "katalog/Katalog.h"
#include "kern/FremdeDatei.h"
#include "kern/MitAbbruch.h"
#include "kern/RivurDatum.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "kern/Zeigbar.h"

#include <QDate>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

using namespace std::chrono_literals;

namespace {

// Blanks and tabs removed at both ends; line breaks stay.
QString ohneRaender(const QString& text) {
    // `a` and `e` close in on the text from both sides. For text of blanks only, the first loop
    // runs until `a == e`, the second does not start, and the result is empty.
    qsizetype a = 0, e = text.size();
    auto rand = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (a < e && rand(text.at(a))) ++a;
    while (e > a && rand(text.at(e - 1))) --e;
    return text.mid(a, e - a);
}

using Textfeld = QString ProfilFormular::*;

// Maps a field key to a pointer to a `QString` member, so one getter and one setter serve all
// these fields. A key missing here reads as empty text in `textWert()` and is dropped by
// `setzeText()`, so a new text field needs its entry.
const QHash<QString, Textfeld>& formularFelder() {
    static const QHash<QString, Textfeld> felder{
        {QStringLiteral("headline"), &ProfilFormular::headline},
        {QStringLiteral("bio"), &ProfilFormular::bio},
        {QStringLiteral("positionTitle"), &ProfilFormular::positionTitle},
        {QStringLiteral("yearsExperience"), &ProfilFormular::yearsExperience},
        {QStringLiteral("languages"), &ProfilFormular::languages},
        {QStringLiteral("specializations"), &ProfilFormular::specializations},
        {QStringLiteral("regions"), &ProfilFormular::regions},
        {QStringLiteral("contactEmail"), &ProfilFormular::contactEmail},
        {QStringLiteral("phonePublic"), &ProfilFormular::phonePublic},
        {QStringLiteral("mobilePublic"), &ProfilFormular::mobilePublic},
        {QStringLiteral("faxPublic"), &ProfilFormular::faxPublic},
        {QStringLiteral("websiteUrl"), &ProfilFormular::websiteUrl},
        {QStringLiteral("facebookUrl"), &ProfilFormular::facebookUrl},
        {QStringLiteral("instagramUrl"), &ProfilFormular::instagramUrl},
        {QStringLiteral("linkedinUrl"), &ProfilFormular::linkedinUrl},
        {QStringLiteral("xingUrl"), &ProfilFormular::xingUrl},
        {QStringLiteral("addressStreet"), &ProfilFormular::addressStreet},
        {QStringLiteral("addressPostalCode"), &ProfilFormular::addressPostalCode},
        {QStringLiteral("addressCity"), &ProfilFormular::addressCity},
        {QStringLiteral("addressCountry"), &ProfilFormular::addressCountry},
    };
    return felder;
}

using Stammfeld = QString ProfilStand::*;

// These three belong to the profile itself, not to its form. `speichern()` therefore compares and
// sends them apart from the form.
std::optional<Stammfeld> stammFeld(const QString& schluessel) {
    if (schluessel == u"name") return &ProfilStand::name;
    if (schluessel == u"land") return &ProfilStand::land;
    if (schluessel == u"firma") return &ProfilStand::firma;
    return std::nullopt;
}

// What the worker makes of a picked file.
struct Vorbereitet {
    enum class Art { foto, leer, unlesbar, keinBild } art = Art::foto;
    VorbereitetesFoto foto;
    QString fehler;  // the reader's sentence with `unlesbar`
};

// Runs on a worker thread, so it takes and returns values and touches no model state. An empty
// file is sorted out before decoding, since it ends without a message while undecodable bytes give
// one.
Vorbereitet dateiVorbereiten(const QString& datei) {
    const FremdeDatei::Gelesen g = FremdeDatei::lesen(datei, ProfilModell::bildGrenze);
    if (!g.ok()) return {Vorbereitet::Art::unlesbar, {}, g.fehler};
    if (g.daten.isEmpty()) return {Vorbereitet::Art::leer, {}, {}};
    try {
        return {Vorbereitet::Art::foto, FotoVorbereitung::vorbereiten(g.daten, false), {}};
    } catch (const FotoVorbereitung::Fehler&) {
        // Not a task's failure: the file's bytes are no picture.
        return {Vorbereitet::Art::keinBild, {}, {}};
    }
}

}  // namespace

// ---- lists ----

WerdegangListe::WerdegangListe(QObject* eltern)
    : SchluesselListe([](const Werdegang& w) { return w.id.value_or(QUuid()); },
                      [](const Werdegang& w) {
                          // Shown and named without what reorders or hides text.
                          return WerdegangAnzeige{ProfilModell::werdegangSymbol(w.type), Text::zeigbar(w.title),
                                                  Text::zeigbar(ProfilModell::zweiteZeile(w))};
                      },
                      eltern) {}

// The title serves both display and accessibility, so a screen reader gets the same filtered text
// that is drawn. Roles not listed yield an invalid variant, which tells Qt to use its default.
QVariant WerdegangListe::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    const WerdegangAnzeige& a = anzeige(index.row());
    switch (rolle) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return a.titel;
    case symbolRolle: return a.symbol;
    case zweiteZeileRolle: return a.zweiteZeile;
    default: return {};
    }
}

FaehigkeitenListe::FaehigkeitenListe(QObject* eltern)
    : SchluesselListe([](const Faehigkeit& f) { return f.id; }, [](const Faehigkeit& f) { return f.name; }, eltern) {}

// The prepared display value is just the name, so the endorsement count has to come from the entry
// itself.
QVariant FaehigkeitenListe::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    if (rolle == Qt::DisplayRole) return anzeige(index.row());
    if (rolle == Qt::UserRole) return eintrag(index.row()).endorsement_count;
    return {};
}

// ---- model ----

ProfilModell::ProfilModell(ProfilDaten& daten, const Katalog& katalog, Uhr& uhr, AufgabenBereich& anwendung,
                           std::optional<QString> sprungmarke, QObject* eltern)
    : QObject(eltern),
      m_daten(daten),
      m_katalog(katalog),
      m_uhr(uhr),
      m_anwendung(anwendung),
      m_sprungmarke(std::move(sprungmarke)) {}

// The error is asked first, so a failed load shows the error even if an older profile is still
// held. As `ladenIn()` clears the error at its start, a retry shows loading, or the form if a
// profile is there.
ProfilModell::Ansicht ProfilModell::ansicht() const {
    if (m_ladeFehler) return Ansicht::fehler;
    if (!m_stand) return Ansicht::laedt;
    return Ansicht::formular;
}

// Showing the page again with a profile present loads nothing, so unsaved edits stay. Without one,
// the page's running tasks are cancelled first, so that two page loads don't compete.
void ProfilModell::gezeigt() {
    if (m_stand) return;
    m_seite.abbrechen();
    ladenIn(m_seite);
}

// Uses the application's scope, so the `abbrechen()` in `gezeigt()`, which acts on the page's
// scope, does not address this load.
void ProfilModell::erneutLaden() { ladenIn(m_anwendung); }

// The error is cleared and announced before the task starts, so the view leaves the error state
// while the load is still under way. `daten` is captured as its own pointer because the model may
// be gone when the task resumes.
void ProfilModell::ladenIn(AufgabenBereich& bereich) {
    m_ladeFehler.reset();
    emit geaendert();
    // Runs in the model's own scope or in the state's, which outlives it: each stage asks `selbst` whether the model is still there.
    bereich.starten(this, [daten = &m_daten](Empfaenger<ProfilModell> selbst, Abbruch ab) -> QCoro::Task<void> {
        std::optional<ProfilStand> neu;
        std::optional<QString> fehler;
        if (auto versuch = co_await versucht(daten->laden(ab)))
            neu = std::move(versuch.wert());
        else
            fehler = versuch.fehler().meldung();
        // Nothing of the model may be used before this check; up to here the results live in the
        // coroutine's own variables.
        if (!selbst.lebt()) co_return;
        // Exactly one of `neu` and `fehler` is set. On failure the profile held so far is left as
        // it is.
        if (neu)
            selbst->staendeSetzen(*neu);
        else
            selbst->m_ladeFehler = fehler;
        emit selbst->geaendert();
    });
}

// The flag is set before the mark is looked at, so the first showing of the form uses up the jump,
// whatever the mark says. Later calls return at once.
void ProfilModell::formularGezeigt() {
    if (m_gesprungen) return;
    m_gesprungen = true;
    if (m_sprungmarke != QStringLiteral("social")) return;
    m_seite.starten([this](Abbruch ab) -> QCoro::Task<void> {
        // A reload cancels the wait and jumps at once; the page's end ends the task here.
        co_await abkuerzbar(m_uhr.warten(350ms, ab));
        if (m_seite.beendet()) co_return;
        emit springen(QStringLiteral("social"));
    });
}

// Both copies start out equal, so `hatAenderungen()` is false right afterwards. `m_stand` is
// replaced whole, edits included.
void ProfilModell::staendeSetzen(const ProfilStand& neu) {
    m_stand = neu;
    m_gespeichert = neu;
    listenZeigen();
}

// The two list models hold their own contents and don't follow `m_stand`. Each change to the
// skills or career in `m_stand` has to be followed by this call, or the views keep showing the old
// rows.
void ProfilModell::listenZeigen() {
    m_faehigkeiten.setzen(m_stand ? m_stand->faehigkeiten : QList<Faehigkeit>());
    m_werdegang.setzen(m_stand ? m_stand->werdegang : QList<Werdegang>());
}

void ProfilModell::setzeMeldung(std::optional<QString> meldung) {
    setzeWennAnders(m_meldung, std::move(meldung), this, &ProfilModell::geaendert);
}

// Points into `m_stand` and is null until a profile is loaded. Writing through it neither emits
// `geaendert` nor clears the message, as the setters below do.
ProfilFormular* ProfilModell::formular() { return m_stand ? &m_stand->formular : nullptr; }

// ---- texts ----

QString ProfilModell::titel() const {
    return m_katalog.profil ? m_katalog.profil->stamm.titel : QStringLiteral("Profil");
}

QString ProfilModell::grunddatenTitel() const {
    return m_katalog.profil ? m_katalog.profil->stamm.grunddaten : QStringLiteral("Grunddaten");
}

QString ProfilModell::stammTitel(const QString& schluessel) const {
    const auto& p = m_katalog.profil;
    if (schluessel == u"name") return p ? p->stamm.name : QStringLiteral("Name");
    if (schluessel == u"land") return p ? p->stamm.land : QStringLiteral("Länderprofil");
    if (schluessel == u"firma") return p ? p->stamm.firma : QStringLiteral("Firmenname");
    return {};
}

// `ersatz` is used when the catalogue has no profile part; otherwise it is handed on to the
// catalogue's own lookup.
QString ProfilModell::text(const QString& schluessel, const QString& ersatz) const {
    return m_katalog.profil ? m_katalog.profil->text(schluessel, ersatz) : ersatz;
}

QList<KatalogWahl> ProfilModell::laenderAuswahl() const {
    return m_katalog.profil ? m_katalog.profil->laender : QList<KatalogWahl>();
}

QString ProfilModell::sichtbarkeitsHinweis() const {
    if (augenAktiv())
        return QStringLiteral(
            "Das Auge sagt, ob ein Feld auf deinem öffentlichen Profil steht. Bei Social Media bitte "
            "die ganze Adresse.");
    return QStringLiteral(
        "Dein Profil ist privat. Die Augen wirken erst, wenn das Profil unten wieder öffentlich ist.");
}

// Reads the edited copy, so the line follows the name as it is typed, and falls back to the
// placeholder when the field is emptied.
QString ProfilModell::namensZeile() const {
    return m_stand && !m_stand->name.isEmpty() ? m_stand->name : QStringLiteral("Dein Name");
}

QString ProfilModell::avatarTitel() const {
    return text(QStringLiteral("avatarUpload"), QStringLiteral("Profilbild hochladen"));
}

QString ProfilModell::titelbildTitel() const {
    return m_stand && m_stand->formular.coverPath ? QStringLiteral("Titelbild ändern")
                                                  : QStringLiteral("Titelbild wählen");
}

QString ProfilModell::knopfTitel() const { return text(QStringLiteral("saveButton"), QStringLiteral("Speichern")); }

// ---- fields ----

QString ProfilModell::textWert(const QString& schluessel) const {
    if (!m_stand) return {};
    if (const auto s = stammFeld(schluessel)) return (*m_stand).*(*s);
    if (const auto it = formularFelder().constFind(schluessel); it != formularFelder().constEnd())
        return m_stand->formular.*(*it);
    return {};
}

// `isPublic` is the one switch known here; another key, or no profile yet, gives false.
bool ProfilModell::wahrWert(const QString& schluessel) const {
    return m_stand && schluessel == u"isPublic" && m_stand->formular.isPublic;
}

void ProfilModell::setzeText(const QString& schluessel, const QString& text) {
    if (m_stand) {
        if (const auto s = stammFeld(schluessel))
            (*m_stand).*(*s) = text;
        else if (const auto it = formularFelder().constFind(schluessel); it != formularFelder().constEnd())
            m_stand->formular.*(*it) = text;
    }
    // An edit withdraws the last message, so `status()` goes back to telling whether there are
    // unsaved changes.
    m_meldung.reset();
    emit geaendert();
}

void ProfilModell::setzeWahr(const QString& schluessel, bool wert) {
    if (m_stand && schluessel == u"isPublic") m_stand->formular.isPublic = wert;
    m_meldung.reset();
    emit geaendert();
}

// ---- eyes ----

const QStringList& ProfilModell::augen() {
    // These keys index `visibility` and are not those of `formularFelder()`: the eye is
    // `contact_email`, the text field `contactEmail`. Passing an eye key to `textWert()` finds no
    // field and returns empty text. The address has one eye key but four text fields.
    static const QStringList schluessel{QStringLiteral("contact_email"), QStringLiteral("phone"),
                                        QStringLiteral("mobile"),        QStringLiteral("fax"),
                                        QStringLiteral("website"),       QStringLiteral("facebook"),
                                        QStringLiteral("instagram"),     QStringLiteral("linkedin"),
                                        QStringLiteral("xing"),          QStringLiteral("address")};
    return schluessel;
}

// A field without an entry counts as hidden, so a new eye starts closed until it is switched.
bool ProfilModell::sichtbar(const QString& schluessel) const {
    return m_stand && m_stand->formular.visibility.value(schluessel, false);
}

bool ProfilModell::augenAktiv() const { return !m_stand || m_stand->formular.isPublic; }

void ProfilModell::augeUmschalten(const QString& schluessel, bool sichtbar) {
    if (!m_stand) return;
    // `sichtbar` is the state before the switch, not the wanted one: a call with true stores
    // false.
    m_stand->formular.visibility.insert(schluessel, !sichtbar);
    emit geaendert();
}

// ---- pictures ----

std::optional<QString> ProfilModell::bildPfad(ProfilBildArt art) const {
    if (!m_stand) return std::nullopt;
    return art == ProfilBildArt::avatar ? m_stand->formular.avatarPath : m_stand->formular.coverPath;
}

void ProfilModell::bildPfadSetzen(ProfilBildArt art, const QString& pfad) {
    // Writing the path into both copies keeps an already uploaded picture from counting as an
    // unsaved edit. The choice between the two paths yields a reference, so the assignment reaches
    // the field itself.
    for (std::optional<ProfilStand>* kopie : {&m_stand, &m_gespeichert})
        if (*kopie)
            ((art == ProfilBildArt::avatar) ? (*kopie)->formular.avatarPath : (*kopie)->formular.coverPath) = pfad;
    emit geaendert();
}

void ProfilModell::bildUebernehmen(ProfilBildArt art, const QString& datei) {
    if (!m_stand) return;
    // Copied before the task starts, so the upload doesn't depend on the model for the broker it
    // belongs to.
    const QUuid broker = m_stand->brokerID;
    m_bildLaedt = art;
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_anwendung.starten(
        this, [daten = &m_daten, art, datei, broker](Empfaenger<ProfilModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            std::optional<QString> fehler;
            std::optional<QString> neu;
            // The steps are one inner coroutine, so a single `versucht` catches a failure from any
            // of them. Capturing by reference holds because the outer coroutine, which owns these
            // variables, waits for it to finish.
            auto schritte = [&]() -> QCoro::Task<void> {
                // Reading and decoding a large picture would block the interface, so both happen
                // on a worker thread.
                const Vorbereitet v = co_await mitAbbruch(QtConcurrent::run(dateiVorbereiten, datei), ab);
                switch (v.art) {
                // Neither `neu` nor `fehler` is set for an empty file, so the path stays, no
                // message appears, and just the loading mark is taken away below.
                case Vorbereitet::Art::leer: break;
                case Vorbereitet::Art::unlesbar: fehler = v.fehler; break;
                case Vorbereitet::Art::keinBild: fehler = FotoVorbereitung::keinBildMeldung; break;
                case Vorbereitet::Art::foto: {
                    if (!selbst.lebt()) co_return;
                    // Read after the preparation, so the upload is told the path that is current
                    // now, not the one from when the file was picked.
                    const std::optional<QString> alt = selbst->bildPfad(art);
                    neu = co_await daten->bildHochladen(broker, art, v.foto.jpeg, QStringLiteral("jpg"), alt, ab);
                    break;
                }
                }
            };
            const Versuch<void> uebernommen = co_await versucht(schritte);
            if (!uebernommen) fehler = uebernommen.fehler().meldung();
            if (!selbst.lebt()) co_return;
            if (neu) selbst->bildPfadSetzen(art, *neu);
            if (fehler) selbst->m_meldung = fehler;
            selbst->m_bildLaedt.reset();
            emit selbst->geaendert();
        });
}

// ---- skills ----

void ProfilModell::setzeNeueFaehigkeit(const QString& text) {
    setzeWennAnders(m_neueFaehigkeit, text, this, &ProfilModell::geaendert);
}

bool ProfilModell::hinzufuegenAktiv() const { return !ohneRaender(m_neueFaehigkeit).isEmpty(); }

void ProfilModell::faehigkeitHinzufuegen() {
    if (!m_stand) return;
    const QUuid broker = m_stand->brokerID;
    const QString name = m_neueFaehigkeit;
    // The field is emptied at once, for the next entry; `name` keeps the text so that a failure
    // can put it back.
    m_neueFaehigkeit.clear();
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_anwendung.starten(
        this, [daten = &m_daten, broker, name](Empfaenger<ProfilModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            std::optional<QList<Faehigkeit>> liste;
            std::optional<QString> fehler;
            // The list is loaded again after adding, which brings the new skill with the id that
            // `faehigkeitEntfernen()` needs. `liste` is set only if both steps succeed.
            const Versuch<void> v = co_await versucht([&]() -> QCoro::Task<void> {
                co_await daten->faehigkeitHinzufuegen(broker, name, ab);
                liste = co_await daten->faehigkeitenLaden(broker, ab);
            });
            if (!v) fehler = v.fehler().meldung();
            if (!selbst.lebt()) co_return;
            if (liste) {
                for (std::optional<ProfilStand>* kopie : {&selbst->m_stand, &selbst->m_gespeichert})
                    if (*kopie) (*kopie)->faehigkeiten = *liste;
                selbst->listenZeigen();
            } else {
                selbst->m_neueFaehigkeit = name;
                selbst->m_meldung = fehler;
            }
            emit selbst->geaendert();
        });
}

void ProfilModell::faehigkeitEntfernen(const QUuid& id) {
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_anwendung.starten(this, [daten = &m_daten, id](Empfaenger<ProfilModell> selbst, Abbruch ab) -> QCoro::Task<void> {
        std::optional<QString> fehler;
        if (const auto versuch = co_await versucht(daten->faehigkeitLoeschen(id, ab)); !versuch)
            fehler = versuch.fehler().meldung();
        if (!selbst.lebt()) co_return;
        if (fehler)
            selbst->m_meldung = fehler;
        else {
            // Removal follows the successful delete, so on failure the entry stays visible. It is
            // done in both copies, which keeps them alike, and needs no second load.
            for (std::optional<ProfilStand>* kopie : {&selbst->m_stand, &selbst->m_gespeichert})
                if (*kopie) (*kopie)->faehigkeiten.removeIf([&](const Faehigkeit& f) { return f.id == id; });
            selbst->listenZeigen();
        }
        emit selbst->geaendert();
    });
}

// ---- career ----

void ProfilModell::werdegangOeffnen(const Werdegang& eintrag) {
    // Holds a copy, so the sheet's entry is independent of the list row. An entry without an id is
    // a new one.
    m_werdegangBlatt = eintrag;
    emit geaendert();
}

void ProfilModell::werdegangNeu() { werdegangOeffnen(Werdegang{}); }

void ProfilModell::werdegangSchliessen() {
    // Closing twice is harmless: without an open entry no `geaendert` is sent.
    if (!m_werdegangBlatt) return;
    m_werdegangBlatt.reset();
    emit geaendert();
}

// Unlike the other tasks, this one doesn't catch errors: a failed save or reload reaches the
// awaiting caller, and `m_meldung` stays untouched. The entry is taken by value because it must
// outlast the suspension.
QCoro::Task<void> ProfilModell::werdegangSichern(Werdegang eintrag) {
    if (!m_stand) co_return;
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    const Empfaenger<ProfilModell> selbst(this);
    // What the steps need is copied from the model before the first `co_await`, since `this` may
    // no longer be valid after it.
    ProfilDaten* daten = &m_daten;
    const QUuid broker = m_stand->brokerID;
    const Abbruch ab = m_anwendung.abbruch();
    co_await daten->werdegangSpeichern(broker, std::move(eintrag), ab);
    const QList<Werdegang> liste = co_await daten->werdegangLaden(broker, ab);
    if (!selbst.lebt()) co_return;
    for (std::optional<ProfilStand>* kopie : {&selbst->m_stand, &selbst->m_gespeichert})
        if (*kopie) (*kopie)->werdegang = liste;
    selbst->listenZeigen();
    emit selbst->geaendert();
}

void ProfilModell::werdegangLoeschen(const Werdegang& eintrag) {
    // An entry without an id was not stored yet, so there is nothing to delete.
    if (!eintrag.id) return;
    const QUuid id = *eintrag.id;
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_anwendung.starten(this, [daten = &m_daten, id](Empfaenger<ProfilModell> selbst, Abbruch ab) -> QCoro::Task<void> {
        std::optional<QString> fehler;
        if (const auto versuch = co_await versucht(daten->werdegangLoeschen(id, ab)); !versuch)
            fehler = versuch.fehler().meldung();
        if (!selbst.lebt()) co_return;
        if (fehler)
            selbst->m_meldung = fehler;
        else {
            // Entries without an id are kept; the test also guards the access to the optional.
            for (std::optional<ProfilStand>* kopie : {&selbst->m_stand, &selbst->m_gespeichert})
                if (*kopie) (*kopie)->werdegang.removeIf([&](const Werdegang& w) { return w.id && *w.id == id; });
            selbst->listenZeigen();
        }
        emit selbst->geaendert();
    });
}

// `2021-05-15` gives `Mai 2021`. A moment at 23:30 UTC on 30 April 2021 also gives `Mai 2021` in a
// zone two hours ahead, because the local day decides.
std::optional<QString> ProfilModell::monatJahrText(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    std::optional<QDate> tag;
    // A bare calendar day is that day everywhere; a moment is shown in the local zone.
    const QDate bloss = QDate::fromString(*text, QStringLiteral("yyyy-MM-dd"));
    if (bloss.isValid() && text->size() == 10)
        tag = bloss;
    else if (const std::optional<QDateTime> z = RivurDatum::lesen(*text))
        tag = z->toLocalTime().date();
    if (!tag) return std::nullopt;
    return Text::deutsch().toString(*tag, QStringLiteral("MMM yyyy"));
}

std::optional<QString> ProfilModell::zeitraumText(const Werdegang& eintrag) {
    // With a start of `2021-05-15` and no end the result is `Mai 2021 – heute`; with that day as
    // the end and no start it is `? – Mai 2021`. Without both there is no text, so `zweiteZeile()`
    // leaves the part out.
    if (!eintrag.period_start && !eintrag.period_end) return std::nullopt;
    return monatJahrText(eintrag.period_start).value_or(QStringLiteral("?")) + QStringLiteral(" – ") +
           monatJahrText(eintrag.period_end).value_or(QStringLiteral("heute"));
}

QString ProfilModell::werdegangSymbol(const QString& typ) {
    if (typ == u"education") return QStringLiteral("graduationcap");
    if (typ == u"certification") return QStringLiteral("checkmark.seal");
    return QStringLiteral("briefcase");
}

QString ProfilModell::zweiteZeile(const Werdegang& eintrag) {
    QStringList teile;
    if (eintrag.organization) teile << *eintrag.organization;
    if (const auto z = zeitraumText(eintrag)) teile << *z;
    // The separator appears only between two parts, so a lone organisation or period stands
    // without it, and an entry with neither gives an empty line.
    return teile.join(QStringLiteral(" · "));
}

// ---- save ----

bool ProfilModell::hatAenderungen() const {
    // Skills and career are left out of the comparison, since they are stored by their own calls
    // and not by the save button.
    if (!m_stand || !m_gespeichert) return false;
    return m_stand->name != m_gespeichert->name || m_stand->land != m_gespeichert->land ||
           m_stand->firma != m_gespeichert->firma || !(m_stand->formular == m_gespeichert->formular);
}

ProfilModell::Status ProfilModell::status() const {
    // A message outranks unsaved changes, so an error stays readable until an edit or a new save
    // clears it.
    if (m_meldung) return {*m_meldung, QStringLiteral("exclamationmark.circle"), RivurFarbe::fehler};
    if (hatAenderungen())
        return {QStringLiteral("Nicht gespeicherte Änderungen"), QStringLiteral("circle.dotted"), RivurFarbe::warnung};
    return {QStringLiteral("Alles gespeichert"), QStringLiteral("checkmark"), RivurFarbe::textLeise};
}

void ProfilModell::speichern() {
    // The running button state is the lock against a second save; it is set below before the task
    // starts.
    if (!m_stand || !m_gespeichert || m_knopf.laeuft()) return;
    if (const std::optional<QString> fehler = m_stand->formular.emailFehler()) {
        m_meldung = fehler;
        // A counter instead of a flag, so that a second failure with the same message is still a
        // change the view can notice.
        ++m_ruetteln;
        emit geaendert();
        return;
    }
    m_knopf = Knopfzustand::arbeitet(QStringLiteral("Wird gespeichert"));
    m_meldung.reset();
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_anwendung.starten(this,
                        [daten = &m_daten, uhr = &m_uhr, s = *m_stand, g = *m_gespeichert](
                            Empfaenger<ProfilModell> selbst, Abbruch ab) -> QCoro::Task<void> {
                            std::optional<ProfilStand> neu;
                            std::optional<QString> fehler;
                            const Versuch<void> v = co_await versucht([&]() -> QCoro::Task<void> {
                                // `s` and `g` are copies from the moment of the click, so typing
                                // during the save doesn't alter what is compared or sent. Base
                                // data and form go out separately, each only if it differs.
                                if (s.name != g.name || s.land != g.land || s.firma != g.firma)
                                    co_await daten->stammSpeichern(s.brokerID, s.organisationID, s.name, s.land,
                                                                   s.firma, ab);
                                if (!(s.formular == g.formular))
                                    co_await daten->formularSpeichern(s.brokerID, s.formular, ab);
                                // Loading belongs to the attempt: `neu` is set only when the
                                // writes before it succeeded too, so the test of `neu` below
                                // covers each step.
                                neu = co_await daten->laden(ab);
                            });
                            if (!v) fehler = v.fehler().meldung();
                            if (!selbst.lebt()) co_return;
                            if (!neu) {
                                selbst->m_knopf = Knopfzustand::fehler(QStringLiteral("Erneut versuchen"));
                                selbst->m_meldung = fehler;
                                ++selbst->m_ruetteln;
                                emit selbst->geaendert();
                                co_return;
                            }
                            selbst->staendeSetzen(*neu);
                            const Knopfzustand fertig = Knopfzustand::fertig(QStringLiteral("Gespeichert"));
                            selbst->m_knopf = fertig;
                            emit selbst->geaendert();
                            co_await abkuerzbar(uhr->warten(1400ms, ab));
                            // The button returns to ready only if it still shows this success. If
                            // another save has begun during the wait, its working state must not
                            // be overwritten.
                            if (!selbst.lebt() || !(selbst->m_knopf == fertig)) co_return;
                            selbst->m_knopf = Knopfzustand::bereit();
                            emit selbst->geaendert();
                        });
}
