/*
 * Serves the profile screens in demo mode from one profile held in memory. The coroutines here
 * first wait on the demo store under their own operation name, and only then read or change the
 * profile. Reads work on a copy taken under the lock, while changes run as a short function inside
 * mitProfil, so the lock is not held across a co_await. Broker ids passed in do not select a
 * profile; the one for an upload only goes into the picture's path.
 */
#include "demo/DemoProfil.h"

#include "demo/DemoBestand.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

using Pause = DemoBestand::Pause;

namespace {

// QUuid::fromString turns malformed text into the null id without an error, so the literals passed
// here have to be complete UUIDs.
QUuid kennung(const char* text) { return QUuid::fromString(QLatin1String(text)); }

const QString firmaName = QStringLiteral("Varga Immobilien am See");

}  // namespace

DemoProfil::DemoProfil(DemoBestand& bestand) : m_bestand(bestand) {}

// Builds a fresh value on each call. The held profile starts as one such value and beispiel()
// keeps another, so edits to the one never show up in the other.
ProfilStand DemoProfil::beispielProfil() {
    ProfilStand p;
    p.brokerID = kennung("00000000-0000-4000-8000-0000000000B1");
    p.organisationID = kennung("00000000-0000-4000-8000-0000000000A1");
    p.name = QStringLiteral("Helene Varga");
    p.land = QStringLiteral("DE");
    p.firma = firmaName;
    p.email = DemoBestand::demoNutzerEmail();
    ProfilFormular& f = p.formular;
    f.headline = QStringLiteral("Ihr Makler für Wohnen am See");
    f.bio = QStringLiteral(
        "Seit 2009 begleiten wir Eigentümer am Bodensee vom ersten Gespräch bis zur Übergabe. Persönlich, ruhig, mit "
        "klarem Plan.");
    f.specializations = QStringLiteral("Wohnungen, Einfamilienhäuser, Kapitalanlagen");
    f.regions = QStringLiteral("Lindau, Wasserburg, Bregenz");
    f.yearsExperience = QStringLiteral("16");
    f.languages = QStringLiteral("Deutsch, Englisch");
    f.websiteUrl = QStringLiteral("https://www.example.de");
    f.phonePublic = QStringLiteral("+49 8382 000000");
    f.contactEmail = QStringLiteral("kontakt@example.de");
    f.positionTitle = QStringLiteral("Inhaberin");
    f.instagramUrl = QStringLiteral("https://www.instagram.com/example");
    f.addressStreet = QStringLiteral("Seestraße 1");
    f.addressPostalCode = QStringLiteral("88131");
    f.addressCity = QStringLiteral("Lindau");
    f.addressCountry = QStringLiteral("Deutschland");
    p.faehigkeiten = {{kennung("00000000-0000-4000-8000-00000000F001"), QStringLiteral("Wertermittlung"), 7},
                      {kennung("00000000-0000-4000-8000-00000000F002"), QStringLiteral("Seeimmobilien"), 4},
                      {kennung("00000000-0000-4000-8000-00000000F003"), QStringLiteral("Verhandlung"), 2}};
    // The last number is the entry's position in the career, so the samples take 0 and 1 and an
    // entry added next gets 2.
    p.werdegang = {
        {kennung("00000000-0000-4000-8000-00000000C001"), QStringLiteral("experience"), QStringLiteral("Inhaberin"),
         firmaName, QStringLiteral("2012-04-01"), std::nullopt, std::nullopt, 0},
        {kennung("00000000-0000-4000-8000-00000000C002"), QStringLiteral("certification"),
         QStringLiteral("Immobilienmaklerin (IHK)"), QStringLiteral("IHK Schwaben"), QStringLiteral("2009-10-01"),
         QStringLiteral("2010-06-30"), std::nullopt, 1}};
    return p;
}

// The static is built on the first call and lives until the process ends, so the returned
// reference stays valid for callers.
const ProfilStand& DemoProfil::beispiel() {
    static const ProfilStand p = beispielProfil();
    return p;
}

QCoro::Task<ProfilStand> DemoProfil::laden(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("laden"), abbruch);
    // The account's address is the one typed at sign-in.
    ProfilStand p = kopie();
    // Only the copy gets this address; the held profile keeps the one from beispielProfil().
    p.email = m_bestand.angemeldeterNutzer().email;
    co_return p;
}

QCoro::Task<void> DemoProfil::stammSpeichern(QUuid, std::optional<QUuid>, QString name, QString land, QString firma,
                                             Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("stammSpeichern"), abbruch);
    mitProfil([&](ProfilStand& p) {
        p.name = name;
        p.land = land;
        p.firma = firma;
    });
}

// Sends the form through its JSON text and back into a profile row, so the held form is what a
// reload from such a row would give. The address check and the conversion both come before
// mitProfil, so a failure in either leaves the profile as it was.
QCoro::Task<void> DemoProfil::formularSpeichern(QUuid, ProfilFormular formular, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("formularSpeichern"), abbruch);
    if (const std::optional<QString> fehler = formular.emailFehler())
        throw RivurFehler::server(QStringLiteral("400"), *fehler);
    ProfilZeile zeile;
    try {
        zeile = ProfilZeile::lesen(JSONWert::lesen(JSONWert(formular.json()).alsJSON()));
    } catch (...) {
        // Whatever the conversion throws leaves here as a RivurFehler, the same kind of error as
        // the address check above gives.
        throw RivurFehler::aus(std::current_exception());
    }
    // The two picture paths are set on the row by hand and come from the passed form, not from the
    // held profile. A caller that saves after an upload therefore has to pass a form with the new
    // path.
    zeile.avatar_path = formular.avatarPath;
    zeile.cover_image_path = formular.coverPath;
    const ProfilFormular gespeichert(zeile);
    mitProfil([&](ProfilStand& p) { p.formular = gespeichert; });
}

// The bytes go into the file store before the profile learns the path, so a reader who finds the
// path there also finds the picture. The previous path is ignored: its bytes stay in the store
// unless the new path is the same, in which case insert replaces them.
QCoro::Task<QString> DemoProfil::bildHochladen(QUuid brokerID, ProfilBildArt art, QByteArray daten, QString endung,
                                               std::optional<QString>, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("bildHochladen"), abbruch);
    const QString pfad = bildPfad(brokerID, art, endung);
    // Into the demo file store, so that the demo's image addresses show the new picture.
    DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& ablage) { ablage.insert(pfad, daten); });
    // The conditional picks the field itself, not its value, so one assignment serves both;
    // whatever is not an avatar goes to the cover.
    mitProfil(
        [&](ProfilStand& p) { (art == ProfilBildArt::avatar ? p.formular.avatarPath : p.formular.coverPath) = pfad; });
    co_return pfad;
}

// A name that is empty after trimming ends the call without an error, and so does one that is
// already listed. The comparison is exact, including upper and lower case.
QCoro::Task<void> DemoProfil::faehigkeitHinzufuegen(QUuid, QString name, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("faehigkeitHinzufuegen"), abbruch);
    const QString n = Text::getrimmt(name);
    if (n.isEmpty()) co_return;
    // Search and append share one hold of the lock, so two calls at once cannot both add the same
    // name.
    mitProfil([&](ProfilStand& p) {
        for (const Faehigkeit& f : p.faehigkeiten)
            if (f.name == n) return;
        p.faehigkeiten.append({QUuid::createUuid(), n, 0});
    });
}

// An id that is not in the list removes nothing and raises no error.
QCoro::Task<void> DemoProfil::faehigkeitLoeschen(QUuid id, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("faehigkeitLoeschen"), abbruch);
    mitProfil([&](ProfilStand& p) { p.faehigkeiten.removeIf([&](const Faehigkeit& f) { return f.id == id; }); });
}

// Replaces the entry with the same id, or appends a new one. An entry without an id, or with an id
// that is not held, gets a fresh id, so callers must reload to learn it.
QCoro::Task<void> DemoProfil::werdegangSpeichern(QUuid, Werdegang eintrag, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("werdegangSpeichern"), abbruch);
    Werdegang w = ProfilRegeln::bereinigt(eintrag);
    mitProfil([&](ProfilStand& p) {
        if (w.id)
            for (Werdegang& alt : p.werdegang)
                if (alt.id == w.id) {
                    // Overwriting in place keeps the entry's place in the list, but sort_order is
                    // taken from the cleaned input.
                    alt = w;
                    return;
                }
        w.id = QUuid::createUuid();
        w.sort_order = p.werdegang.size();
        p.werdegang.append(w);
    });
}

QCoro::Task<void> DemoProfil::werdegangLoeschen(QUuid id, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("werdegangLoeschen"), abbruch);
    // The id of an entry is optional, so it is tested before it is compared.
    mitProfil([&](ProfilStand& p) { p.werdegang.removeIf([&](const Werdegang& w) { return w.id && *w.id == id; }); });
}

// Reloads the skills without the full pause that laden takes, and sorts the copy; the held list
// keeps its own order.
QCoro::Task<QList<Faehigkeit>> DemoProfil::faehigkeitenLaden(QUuid, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("faehigkeitenLaden"), abbruch);
    co_return ProfilRegeln::sortiert(kopie().faehigkeiten);
}

// Works at once, without the store's wait or an abort signal, and can be called outside a
// coroutine.
void DemoProfil::werdegangLeeren() {
    mitProfil([](ProfilStand& p) { p.werdegang.clear(); });
}

QCoro::Task<QList<Werdegang>> DemoProfil::werdegangLaden(QUuid, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::keine, QStringLiteral("werdegangLaden"), abbruch);
    co_return kopie().werdegang;
}
