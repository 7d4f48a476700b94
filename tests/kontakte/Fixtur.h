/*
 * Loads a JSON file from the test data, or parses a JSON or UUID literal, for the tests that
 * include it; a file that cannot be opened throws instead of being parsed as empty input.
 */
#pragma once

#include "kern/json/JSONWert.h"

#include "TestPfade.h"

#include <QFile>
#include <QString>

// A fixture of tests/daten/kontakte as the server sends it.
inline JSONWert fixtur(const QString& name) {
    QFile datei(QStringLiteral(RIVUR_TESTDATEN "/kontakte/") + name);
    if (!datei.open(QIODevice::ReadOnly)) throw std::runtime_error("Fixtur fehlt: " + name.toStdString());
    return JSONWert::lesen(datei.readAll());
}

inline JSONWert json(const char* text) { return JSONWert::lesen(QByteArray(text)); }

inline QUuid uuid(const char* text) { return QUuid::fromString(QLatin1StringView(text)); }
