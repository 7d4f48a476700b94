#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Fokusrueckgabe.h"
#include "design/Darstellung.h"
#include "design/Schrift.h"
#include "fenster/Hauptfenster.h"
#include "kern/Dateiname.h"
#include "kern/StartZeiten.h"
#include "push/AppDelegat.h"
#include "kern/PrivateDatei.h"
#include "kern/QtTexte.h"
#include "kern/Rahmenbuendel.h"
#include "start/AppStart.h"
#include "start/ErstesBild.h"
#include "start/EinzelInstanz.h"
#include "start/Fontconfig.h"
#include "start/Halde.h"
#include "start/Ablegen.h"
#include "start/KurzbefehlStart.h"
#include "start/LiveSeite.h"
#include "start/Malflaeche.h"
#include "start/SchriftNotiz.h"
#include "start/UebergabeHinweis.h"
#include "start/Vorzeichnen.h"
#include "demo/DemoBestand.h"
#include "katalog/Katalog.h"
#include "kern/Einstellungen.h"
#include "kern/Modul.h"
#include "kiimport/Eingang.h"
#include "services/DesktopMitteilungen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <thread>
#include <vector>

#include <unistd.h>

#include <cerrno>

namespace {

// The arguments from `argv[1]` on with their bytes: a file name that is not UTF-8 opens as the
// system gave it.
QStringList argumenteAus(int argc, char** argv) {
    QStringList aus;
    for (int i = 1; i < argc; ++i) aus << Dateiname::ausBytes(QByteArray(argv[i]));
    return aus;
}

// The working folder with its bytes.
QString arbeitsordner() {
    std::vector<char> puffer(4096);
    while (!::getcwd(puffer.data(), puffer.size())) {
        if (errno != ERANGE) return QDir::currentPath();
        puffer.resize(puffer.size() * 2);
    }
    return Dateiname::ausBytes(QByteArray(puffer.data()));
}

// A shortcut command other than the two jumps: answered by the running instance, else here
// without a window. Returns the exit status.
int kurzbefehl(int argc, char** argv, const KurzbefehlStart::Befehl& befehl, const QStringList& argumente) {
    QApplication app(argc, argv);
    Ablegen::namenSetzen();
    const EinzelInstanz instanz;
    KurzbefehlStart::Ergebnis e;
    bool belegt = false;
    if (auto antwort = instanz.fragen(KurzbefehlStart::frage(argumente), 60000, &belegt)) {
        e = KurzbefehlStart::Ergebnis::lesen(*antwort);
    } else {
        // Nothing is asked of a stranger: answered here.
        if (belegt) QTextStream(stderr) << instanz.belegtText(false) << '\n';
        std::optional<AppStart> start;
        try {
            start.emplace();
        } catch (const LiveSeite::Fehlt& fehlt) {
            QTextStream(stderr) << LiveSeite::fehltTitel << ": " << fehlt.text << '\n';
            return 1;
        }
        Kurzbefehle kurzbefehle(start->zustand());
        e = warteAuf(KurzbefehlStart::ausfuehren(befehl, kurzbefehle, {}));
        // The upload queue keeps its jobs; the next start of the application sends them.
    }
    QTextStream(stdout) << e.aus;
    QTextStream(stderr) << e.fehler;
    if (befehl.art == KurzbefehlStart::Befehl::Art::heute && e.status == 0) {
        DBusMitteilungsAnzeige anzeige(QStringLiteral("rivur"));
        anzeige.zeigen(e.aus.trimmed(), false, {});
        // Lets the call reach the notification server before the process ends.
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return e.status;
}

}  // namespace

int main(int argc, char** argv) {
    const QStringList roh = argumenteAus(argc, argv);
    // The writer mode needs no display and no session: one delivery into the inbox, then end.
    if (Ablegen::gewuenscht(roh)) {
        QCoreApplication app(argc, argv);
        Ablegen::namenSetzen();
        QTextStream fehler(stderr);
        const EinzelInstanz instanz;
        return Ablegen::ausfuehren(
            argumenteAus(argc, argv), Eingang::ordner(), [&instanz] { instanz.weiterreichen({Ablegen::anstoss}); },
            fehler);
    }
    std::optional<QStringList> sprung;
    if (KurzbefehlStart::gewuenscht(roh)) {
        QString fehler;
        const auto befehl = KurzbefehlStart::lesen(roh, arbeitsordner(), &fehler);
        if (!befehl) {
            QTextStream(stderr) << fehler << '\n';
            return 2;
        }
        // The two jumps are a start with the jump's address; the rest is answered.
        if (auto adresse = KurzbefehlStart::sprungAdresse(*befehl))
            sprung = QStringList{*adresse};
        else
            return kurzbefehl(argc, argv, *befehl, KurzbefehlStart::argumente(*befehl));
    }
    // The heap the window's first frame takes, mapped in meanwhile.
    const std::jthread halde = Halde::vorbereiten();
    // Two steps of the start that need neither the application object nor each other run on
    // threads of their own meanwhile: fontconfig reads its configuration and caches (Qt's font
    // database asks it first), and the catalog decodes (its first caller waits for it), found
    // without the index of every resource, which that thread makes next (the fonts ask it).
    std::jthread fontconfig([] { Fontconfig::einrichten(); });
    const std::jthread katalog([] {
        Katalog::standard();
        Rahmenbuendel::geteilt();
    });
    // A start on the demo data seeds it on a thread of its own from here on: the settings and the
    // bundled configuration need no application object, and the state waits for the seeding.
    Ablegen::namenSetzen();
    std::optional<Konfiguration> konfiguration = AppStart::konfigurationLesen();
    std::jthread demo;
    const bool demoStart = AppStart::demoGewuenscht(konfiguration, Einstellungen::standard());
    if (demoStart) demo = DemoBestand::imVorausSaeen(DemoBestand::optionenAus(Einstellungen::standard()));
    QApplication app(argc, argv);
    // A live start checks its module on a thread of its own meanwhile (a digest of the whole file).
    if (!demoStart) Modul::vorpruefen(LiveSeite::orte());
    QtTexte::laden(app);
    // The symbol pictures the last start painted before its first frame are drawn meanwhile; the
    // ones this start paints are noted for the next.
    const QString symbole = Vorzeichnen::datei();
    const std::jthread vorzeichnen = Vorzeichnen::starten(symbole);
    const QString schrift = SchriftNotiz::datei();
    StartZeiten::schritt("QApplication");
    const QStringList argumente =
        sprung ? *sprung : AppStart::argumenteAufbereiten(argumenteAus(argc, argv), arbeitsordner());
    EinzelInstanz instanz;
    // A second start hands its links and files to the running one and ends; one that did not
    // take them is reported, and no second instance starts beside it. A place held by something
    // else gets nothing: this start says so and opens its own window.
    bool belegt = false;
    switch (instanz.uebergeben(argumente)) {
    case EinzelInstanz::Weitergabe::genommen: return 0;
    case EinzelInstanz::Weitergabe::nichtGenommen:
        QTextStream(stderr) << EinzelInstanz::nichtGenommenText << '\n';
        return 1;
    case EinzelInstanz::Weitergabe::belegt:
        QTextStream(stderr) << instanz.belegtText() << '\n';
        belegt = true;
        break;
    case EinzelInstanz::Weitergabe::keineInstanz: break;
    }
    // Files of earlier runs (an exposé PDF, a preview) that a crash left behind.
    PrivateDatei::altesEntfernen();
    // Style and palette before any widget exists: set afterwards they would polish every widget
    // of the main window once more.
    Darstellung::aktuell().anwenden(app);
    // Every sheet in the one sheet frame, every label plain text unless asked otherwise.
    BlattRahmen::ueberall();
    // Keyboard focus back where it was once a sheet, question or menu closes.
    Fokusrueckgabe::ueberall();
    Beschriftung::klartextUeberall();
    Darstellung::aktuell().portalVerbinden();
    StartZeiten::schritt("Darstellung");
    // The state and the main window are made while fontconfig still reads its configuration: no
    // text is measured before the window is shown.
    std::optional<AppStart> start;
    try {
        start.emplace(std::move(konfiguration), Einstellungen::standard());
    } catch (const LiveSeite::Fehlt& fehlt) {
        // Said on the error output and in the kit's question sheet, then the program ends.
        QTextStream(stderr) << LiveSeite::fehltTitel << ": " << fehlt.text << '\n';
        fontconfig.join();
        RivurSchrift::registrieren();
        FrageBlatt frage(LiveSeite::fehltTitel, fehlt.text, {{QStringLiteral("beenden"), QStringLiteral("Beenden")}},
                         {});
        frage.exec();
        return 1;
    }
    StartZeiten::schritt("AppStart");
    new ErstesBild(start->hauptfenster(), start->zustand().sitzung(), [symbole, schrift] {
        Vorzeichnen::festhalten(symbole);
        SchriftNotiz::festhalten(schrift);
    });
    // While fontconfig finishes and the window lays itself out, its backing store's pages are
    // mapped in.
    const std::jthread malflaeche = Malflaeche::vorbereiten(start->hauptfenster());
    fontconfig.join();
    RivurSchrift::registrieren();
    // The faces between regular and bold the system family lacks, as the last start made them,
    // before any text is measured; checked again once the first frame is painted.
    SchriftNotiz::anwenden(schrift);
    StartZeiten::schritt("Schriften");
    const bool lauscht =
        !belegt && instanz.lauschen(
                       [&start](const QString& argument) {
                           start->argumentAnnehmen(argument);
                           start->hauptfenster().raise();
                           start->hauptfenster().activateWindow();
                       },
                       [&start](const QString& zeile, std::function<void(const QByteArray&)> antwort) {
                           return KurzbefehlStart::beantworten(start->zustand(), zeile, std::move(antwort));
                       });
    if (!belegt && !lauscht) QTextStream(stderr) << instanz.belegtText() << '\n';
    for (const QString& a : argumente) start->argumentAnnehmen(a);
    start->fensterZeigen();
    // Without a private place for the hand-over the window says once what that means.
    UebergabeHinweis::zeigen(start->hauptfenster(), instanz, belegt, lauscht);
    StartZeiten::schritt("Fenster gezeigt");
    start->delegat().gestartet();
    return app.exec();
}
