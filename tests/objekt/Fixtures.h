#pragma once

#include "kern/json/JSONKit.h"
#include "kern/json/JSONWert.h"

#include "TestPfade.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// Reads a fixture below tests/daten/objekt/.
inline QByteArray fixtureBytes(const QString& name) {
    QFile datei(QStringLiteral(RIVUR_TESTDATEN "/objekt/") + name);
    if (!datei.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "Fixture fehlt: " << name.toStdString();
        return {};
    }
    return datei.readAll();
}

inline JSONWert fixture(const QString& name) { return JSONWert::lesen(fixtureBytes(name)); }

// A JSON text written with single quotes for readability.
inline JSONWert json(const char* text) { return JSONWert::lesen(QByteArray(text).replace('\'', '"')); }
