/*
 * Stores uploaded bytes only after the demo wait, so an upload aborted during that wait leaves the
 * store unchanged.
 */
#include "demo/DemoFotos.h"

QCoro::Task<void> DemoFotos::hochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) {
    Q_UNUSED(typ);  // the demo keeps bytes only
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("hochladen"), abbruch);
    DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& ablage) { ablage.insert(pfad, daten); });
}
