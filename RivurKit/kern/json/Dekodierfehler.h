#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The data-corruption error of every record decoder: where (a key path such as
// "objektAbschnitte[3].felder[0].art") and what went wrong.
class Dekodierfehler : public std::exception {
public:
    Dekodierfehler(QString pfad, QString beschreibung);
    const QString& pfad() const { return m_pfad; }
    const QString& beschreibung() const { return m_beschreibung; }
    // "pfad: beschreibung", or only the description at the top level.
    QString text() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_pfad, m_beschreibung;
    QByteArray m_what;
};
