#include "start/AppStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AppStart start;
    start.fensterZeigen();
    return app.exec();
}
