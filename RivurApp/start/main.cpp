#include "design/Darstellung.h"
#include "design/Schrift.h"
#include "start/AppStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AppStart start;
    RivurSchrift::registrieren();
    Darstellung::aktuell().anwenden(app);
    Darstellung::aktuell().portalVerbinden();
    start.fensterZeigen();
    return app.exec();
}
