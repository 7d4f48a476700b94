/*
 * Builds the account sheet and several of its pages. A table maps each available page to a
 * builder; the sheet's model learns from its keys which pages exist, and the view calls the
 * matching builder when a page is wanted. Pages with models of their own own them, while session,
 * settings and services come from the shared state, which must outlive the sheet. The sheet sits
 * in a holder, and closing it ends in the `finished` signal, which runs the caller's callback.
 */
#include "aufbau/ExposeEinstellungenFabrik.h"
#include "aufbau/KontoFabrik.h"
#include "design/Oeffner.h"

#include "bereiche/konto/KontoAnsicht.h"
#include "bereiche/konto/KontoLoeschenAnsicht.h"
#include "bereiche/konto/KontoLoeschenModell.h"
#include "bereiche/konto/KontoKalender.h"
#include "bereiche/konto/KontoKalenderModell.h"
#include "bereiche/konto/KontoMitteilungen.h"
#include "bereiche/konto/KontoMitteilungenModell.h"
#include "bereiche/konto/KontoModell.h"
#include "bereiche/konto/SicherheitAnsicht.h"
#include "bereiche/konto/SicherheitModell.h"
#include "bereiche/konto/ZweiFaktorBlatt.h"
#include "bereiche/konto/ZweiFaktorModell.h"
#include "bereiche/mitteilungen/PushErklaerung.h"
#include "bereiche/mitteilungen/PushSchalterModell.h"
#include "push/PushDienst.h"
#include "aufbau/PortaleFabrik.h"
#include "aufbau/ProfilFabrik.h"
#include "teile/RechtstexteListe.h"
#include "teile/WiderrufModell.h"
#include "aufbau/TeamFabrik.h"
#include "aufbau/WasserzeichenFabrik.h"
#include "katalog/Katalog.h"
#include "modell/BlattHalter.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

#include <QDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

QWidget* rechtlichesSeite(AppZustand& z, QWidget* eltern) {
    const Katalog& katalog = z.umgebung().katalog;
    AppZustand* zustand = &z;
    // Makes a new model on each call instead of sharing one. It holds a reference to the catalog,
    // so the environment must outlive the list.
    auto widerruf = [zustand, &katalog] {
        return new WiderrufModell(zustand->dienste().widerruf, katalog, zustand->umgebung().supportAdresse(),
                                  zustand->aufgaben());
    };
    // A catalog without legal texts yields an empty list here, so the page can still be built.
    auto* liste = new RechtstexteListe(katalog.rechtstexte.value_or(QList<Katalog::Rechtstext>()), std::nullopt,
                                       widerruf, z.umgebung().seitenHost, z.uhr(), eltern);
    liste->leisteAbgeben();
    return liste;
}

// The signed-in account's e-mail; in demo mode the demo user's while nobody is signed in.
std::function<std::optional<QString>()> kontoEmail(AppZustand& z) {
    AppZustand* zustand = &z;
    // Returns a function, not an address: the session is read on every call, so signing in or out
    // after the page was built is taken into account.
    return [zustand]() -> std::optional<QString> {
        const auto& stand = zustand->sitzung().stand();
        // Tested first, so a signed-in user wins in demo mode too. If the session has no user, the
        // demo user follows in demo mode; outside it the result is empty.
        if (stand && stand->art() == Sitzungsstand::Art::angemeldet && stand->nutzer()) return stand->nutzer()->email;
        if (zustand->istDemo() && zustand->umgebung().demoNutzer) return zustand->umgebung().demoNutzer->email;
        return std::nullopt;
    };
}

// Whether the desktop names a program for otpauth addresses; asked once, without a shell.
bool otpauthProgramm() {
    // The static is initialised on the first call and keeps that answer until the program ends. A
    // handler installed in the meantime is noticed after the next start.
    static const bool da = [] {
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        // Without the query tool there is no way to ask, which counts as no program.
        if (xdgMime.isEmpty()) return false;
        QProcess frage;
        frage.start(xdgMime,
                    {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/otpauth")});
        // Blocks the calling thread for up to 2000 ms, but just once per run. A process that fails
        // to start, takes too long or ends with a nonzero code counts as no program; a query still
        // running is killed by the QProcess destructor.
        if (!frage.waitForFinished(2000) || frage.exitCode() != 0) return false;
        // The tool prints the handler's desktop file name, or nothing if there is none. Output
        // such as "name.desktop" plus a line break gives true, a bare line break is trimmed to
        // nothing and gives false.
        return !frage.readAllStandardOutput().trimmed().isEmpty();
    }();
    return da;
}

// The model, not the sheet, receives `fertig`. It also gets `otpauthProgramm` as a function, so
// the desktop is not queried while the sheet is being built.
QDialog* zweiFaktorBlatt(AppZustand& z, const ZweiFaktorEinrichtung& e, std::function<void()> fertig, QWidget* eltern) {
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new ZweiFaktorModell({.konto = z.dienste().konto,
                                                       .einrichtung = e,
                                                       .fertig = std::move(fertig),
                                                       .katalog = z.umgebung().katalog,
                                                       .uhr = z.uhr(),
                                                       .aktionen = z.aufgaben(),
                                                       .otpauthProgramm = &otpauthProgramm}));
    // The address goes to the desktop only as otpauth, never to a browser.
    return new MitModellen<ZweiFaktorBlatt>(
        std::move(besitz), modell,
        [](const QString& adresse) {
            const QUrl url(adresse);
            Oeffner::adresse(url, Oeffner::einmalCode);
        },
        z.uhr(), eltern);
}

QWidget* sicherheitSeite(AppZustand& z, QWidget* eltern) {
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new SicherheitModell({.konto = z.dienste().konto,
                                                       .anmeldung = z.dienste().anmeldung,
                                                       .kontoEmail = kontoEmail(z),
                                                       .katalog = z.umgebung().katalog,
                                                       .uhr = z.uhr(),
                                                       .aktionen = z.aufgaben()}));
    AppZustand* zustand = &z;
    // The page gets a builder for the two-factor sheet, since the setup data exists only when the
    // page asks for it. The lambda captures a pointer to the state, which has to outlive the page.
    return new MitModellen<SicherheitAnsicht>(
        std::move(besitz), modell,
        [zustand](const ZweiFaktorEinrichtung& e, std::function<void()> fertig, QWidget* eltern) {
            return zweiFaktorBlatt(*zustand, e, std::move(fertig), eltern);
        },
        z.uhr(), eltern);
}

QWidget* loeschenSeite(AppZustand& z, QWidget* eltern) {
    ModellBesitz besitz;
    auto& modell =
        besitz.nehmen(new KontoLoeschenModell(z.dienste().konto, kontoEmail(z), z.umgebung().katalog, z.aufgaben()));
    // Only a mailto address reaches the desktop.
    return new MitModellen<KontoLoeschenAnsicht>(
        std::move(besitz), modell, [](const QUrl& url) { Oeffner::adresse(url, Oeffner::mail); }, z.uhr(), eltern);
}

// The notification section: the device switch first, then the kinds of the catalog.
QWidget* mitteilungenAbschnitt(AppZustand& z, QWidget* eltern) {
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new KontoMitteilungenModell(z.dienste().konto, z.umgebung().katalog, z.aufgaben()));
    // Remains null when the state has no push service; the section is then built without a device
    // switch.
    QWidget* geraet = nullptr;
    if (PushDienst* push = PushDienst::von(z.push())) {
        // The switch gets an owner of its own, separate from `besitz`, so that its model is tied
        // to the switch widget and not to the surrounding section.
        ModellBesitz schalter;
        auto& schalterModell = schalter.nehmen(new PushSchalterModell(*push, z.aufgaben()));
        geraet = new MitModellen<PushSchalter>(std::move(schalter), schalterModell, z.uhr());
    }
    return new MitModellen<KontoMitteilungen>(std::move(besitz), modell, geraet, z.uhr(), eltern);
}

// The calendar section, directly after the notifications.
QWidget* kalenderAbschnitt(AppZustand& z, QWidget* eltern) {
    AppZustand* zustand = &z;
    // True only in demo mode while the setting is missing or false. With the setting true, or
    // outside demo mode, it is false. It is worked out once, when the section is built.
    const bool ohneAnmeldung =
        z.istDemo() && !z.einstellungen().wahr(QStringLiteral("RivurDemoAngemeldet")).value_or(false);
    ModellBesitz besitz;
    // The three functions ask the calendar mirror each time they are called, whereas the demo flag
    // and `datei` are evaluated once here.
    auto& modell = besitz.nehmen(new KontoKalenderModell(
        {.fuerMich = [zustand] { return zustand->kalenderSpiegel().fuerMich(); },
         .setzen = [zustand](bool an, Abbruch ab) { return zustand->kalenderSpiegel().setzen(an, ab); },
         .erlaubnis = [zustand] { return zustand->kalenderSpiegel().dienst().erlaubnis(); },
         .demoOhneAnmeldung = ohneAnmeldung,
         .datei = z.kalenderSpiegel().datei(),
         .aufgaben = z.aufgaben()}));
    return new MitModellen<KontoKalender>(std::move(besitz), modell, z.uhr(), eltern);
}

QWidget* mitteilungenUndKalender(AppZustand& z, QWidget* eltern) {
    // One container for both sections, because the account view takes a single builder for this
    // place.
    auto* beide = new QWidget(eltern);
    auto* l = new QVBoxLayout(beide);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(24);
    l->addWidget(mitteilungenAbschnitt(z, beide));
    l->addWidget(kalenderAbschnitt(z, beide));
    return beide;
}

}  // namespace

const std::map<KontoSeite, KontoSeitenBau>& kontoSeiten() {
    // Built on the first call, so it doesn't depend on the order in which static objects of other
    // files are initialised. The profile and social entries share one builder and differ only in
    // the section passed: none for the profile, "social" for the other.
    static const std::map<KontoSeite, KontoSeitenBau> tabelle{
        {KontoSeite::rechtliches, &rechtlichesSeite},
        {KontoSeite::sicherheit, &sicherheitSeite},
        {KontoSeite::loeschen, &loeschenSeite},
        {KontoSeite::profil, [](AppZustand& z, QWidget* e) { return profilSeiteBauen(z, std::nullopt, e); }},
        {KontoSeite::social,
         [](AppZustand& z, QWidget* e) { return profilSeiteBauen(z, QStringLiteral("social"), e); }},
        {KontoSeite::team, &teamSeiteBauen},
        {KontoSeite::portale, &portaleSeite},
        {KontoSeite::expose, &exposeEinstellungenSeite},
        {KontoSeite::wasserzeichen, &wasserzeichenSeite},
    };
    return tabelle;
}

QWidget* kontoBlattBauen(AppZustand& zustand, std::function<void()> schliessen, QWidget* eltern) {
    auto* halter = new BlattHalter(QStringLiteral("kontoBlattHalter"), eltern);
    QSet<KontoSeite> gefuellt;
    // Taken from the page table's keys, so a new table entry also makes its page known to the
    // model without a second list to maintain.
    for (const auto& [seite, bau] : kontoSeiten()) gefuellt.insert(seite);
    AppZustand* z = &zustand;
    // Signing out is started in the state's task scope rather than the sheet's, so closing the
    // sheet does not end it.
    auto& modell = halter->modelle.nehmen(new KontoModell(KontoModell::Teile{
        .sitzung = zustand.sitzung(),
        .navigation = zustand.navigation(),
        .einstellungen = zustand.einstellungen(),
        .katalog = zustand.umgebung().katalog,
        .demo = zustand.istDemo(),
        .version = zustand.umgebung().version,
        .gefuellt = gefuellt,
        .abmelden = [z] { z->aufgaben().starten([z](Abbruch ab) -> QCoro::Task<void> { co_await z->abmelden(ab); }); },
    }));
    auto* blatt = new QDialog(halter);
    // The holder needs the sheet here to open it when it comes on screen itself. As the sheet's
    // parent it also destroys it.
    halter->blatt = blatt;
    blatt->setObjectName(QStringLiteral("kontoBlatt"));
    blatt->setWindowTitle(QStringLiteral("Konto"));
    blatt->setWindowModality(Qt::WindowModal);
    blatt->setMinimumSize(520, 620);
    auto* ansicht = new KontoAnsicht(
        modell,
        [z](KontoSeite seite, QWidget* eltern) -> QWidget* {
            const auto& tabelle = kontoSeiten();
            const auto eintrag = tabelle.find(seite);
            // A page without an entry is a normal case and gives null, so the caller has to be
            // ready for that.
            return eintrag == tabelle.end() ? nullptr : eintrag->second(*z, eltern);
        },
        [z](QWidget* eltern) { return mitteilungenUndKalender(*z, eltern); }, zustand.uhr(), blatt);
    auto* spalte = new QVBoxLayout(blatt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(ansicht);
    // `accept` leads to `finished` just as a rejected or closed dialog does, so the view's own
    // button reaches `schliessen` by the same path.
    QObject::connect(ansicht, &KontoAnsicht::fertig, blatt, &QDialog::accept);
    // The holder is the connection's context: when it is destroyed with the sheet still open,
    // `schliessen` is no longer called through this connection.
    QObject::connect(blatt, &QDialog::finished, halter, [schliessen = std::move(schliessen)] {
        if (schliessen) schliessen();
    });
    return halter;
}
