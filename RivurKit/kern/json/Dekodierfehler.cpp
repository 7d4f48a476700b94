/*
 * Builds the message once, at construction, so that `what()` can hand out a pointer without
 * allocating.
 */
#include "kern/json/Dekodierfehler.h"

Dekodierfehler::Dekodierfehler(QString pfad, QString beschreibung)
    : m_pfad(std::move(pfad)), m_beschreibung(std::move(beschreibung)), m_what(text().toUtf8()) {}

QString Dekodierfehler::text() const {
    if (m_pfad.isEmpty()) return m_beschreibung;
    return m_pfad + QStringLiteral(": ") + m_beschreibung;
}
