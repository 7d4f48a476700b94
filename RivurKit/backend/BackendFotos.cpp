/*
 * Hands each photo upload unchanged to Backend::dateiAblegen, which does the storing.
 */
#include "backend/BackendFotos.h"

#include "backend/Backend.h"

QCoro::Task<void> BackendFotos::hochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) {
    co_await m_backend.dateiAblegen(pfad, daten, typ, abbruch);
}
