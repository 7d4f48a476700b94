#include "design/Darstellung.h"
#include "design/Schrift.h"
#include "fenster/Hauptfenster.h"
#include "kern/StartZeiten.h"
#include "push/AppDelegat.h"
#include "kern/PrivateDatei.h"
#include "start/AppStart.h"
#include "start/ErstesBild.h"
#include "start/EinzelInstanz.h"
#include "start/Ablegen.h"
#include "kiimport/Eingang.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
    QStringList roh;
    for (int i = 1; i < argc; ++i) roh << QString::fromLocal8Bit(argv[i]);
    // The writer mode needs no display and no session: one delivery into the inbox, then end.
    if (Ablegen::gewuenscht(roh)) {
        QCoreApplication app(argc, argv);
        Ablegen::namenSetzen();
        QTextStream fehler(stderr);
        const EinzelInstanz instanz;
        return Ablegen::ausfuehren(
            app.arguments().mid(1), Eingang::ordner(), [&instanz] { instanz.weiterreichen({Ablegen::anstoss}); },
            fehler);
    }
    QApplication app(argc, argv);
    StartZeiten::schritt("QApplication");
    const QStringList argumente = AppStart::argumenteAufbereiten(app.arguments().mid(1), QDir::currentPath());
    EinzelInstanz instanz;
    // A second start hands its links and files to the running one and ends.
    if (instanz.weiterreichen(argumente)) return 0;
    // Files of earlier runs (an exposé PDF, a preview) that a crash left behind.
    PrivateDatei::altesEntfernen();
    // Fonts, style and palette before any widget exists: set afterwards they would polish every
    // widget of the main window once more.
    RivurSchrift::registrieren();
    StartZeiten::schritt("Schriften");
    Darstellung::aktuell().anwenden(app);
    Darstellung::aktuell().portalVerbinden();
    StartZeiten::schritt("Darstellung");
    AppStart start;
    StartZeiten::schritt("AppStart");
    instanz.lauschen([&start](const QString& argument) {
        start.argumentAnnehmen(argument);
        start.hauptfenster().raise();
        start.hauptfenster().activateWindow();
    });
    for (const QString& a : argumente) start.argumentAnnehmen(a);
    new ErstesBild(start.hauptfenster());
    start.fensterZeigen();
    StartZeiten::schritt("Fenster gezeigt");
    start.delegat().gestartet();
    return app.exec();
}
