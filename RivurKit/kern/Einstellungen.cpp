/*
 * Keeps typed values in a QSettings whose file format, JSON, is registered here. The readers look
 * at the type of the stored variant and give nothing when it does not fit, so a missing key and a
 * value of another type look the same to the caller. Each change goes to QSettings first and then
 * raises a counter shared by all stores of the process, so whoever sees the new count also finds
 * the new value.
 */
#include "kern/Einstellungen.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <atomic>
#include <cmath>

namespace {

// An empty or blank file is an empty store. Text that is no JSON object returns false, which
// QSettings reports as a format error.
bool jsonLesen(QIODevice& geraet, QSettings::SettingsMap& karte) {
    const QByteArray bytes = geraet.readAll();
    if (bytes.trimmed().isEmpty()) return true;
    QJsonParseError fehler{};
    const QJsonDocument dok = QJsonDocument::fromJson(bytes, &fehler);
    if (fehler.error != QJsonParseError::NoError || !dok.isObject()) return false;
    const QJsonObject objekt = dok.object();
    for (auto it = objekt.begin(); it != objekt.end(); ++it) karte.insert(it.key(), it.value().toVariant());
    return true;
}

bool jsonSchreiben(QIODevice& geraet, const QSettings::SettingsMap& karte) {
    QJsonObject objekt;
    for (auto it = karte.begin(); it != karte.end(); ++it) objekt.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return geraet.write(QJsonDocument(objekt).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format jsonFormat() {
    // Registered once and kept: each registration takes one of the few custom formats QSettings
    // has.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("json"), jsonLesen, jsonSchreiben);
    return format;
}

// Starts at 1, so a reader whose remembered count begins at 0 reads its values on the first look.
std::atomic<quint64> stand{1};
void geschrieben() { stand.fetch_add(1, std::memory_order_release); }

QString& standardDatei() {
    static QString datei;
    return datei;
}

}  // namespace

void Einstellungen::standardDateiFestlegen(const QString& datei) { standardDatei() = datei; }

Einstellungen& Einstellungen::standard() {
    // The path is chosen on the first call only; setting another file later leaves this store
    // where it is.
    static Einstellungen einstellungen(!standardDatei().isEmpty()
                                           ? standardDatei()
                                           : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                                 QStringLiteral("/Rivur/Rivur Zovadadove.json"));
    return einstellungen;
}

Einstellungen::Einstellungen(const QString& datei) : m_settings(std::make_unique<QSettings>(datei, jsonFormat())) {
    // Opening a store counts as a change too, so values remembered from before are read again.
    geschrieben();
}

quint64 Einstellungen::schreibstand() { return stand.load(std::memory_order_acquire); }

QString Einstellungen::datei() const { return m_settings->fileName(); }

std::optional<bool> Einstellungen::wahr(const QString& s) const {
    const QVariant v = m_settings->value(s);
    // A missing key gives an invalid variant, which also ends here; the text "true" is not taken
    // for a bool.
    if (v.typeId() != QMetaType::Bool) return std::nullopt;
    return v.toBool();
}

std::optional<QString> Einstellungen::text(const QString& s) const {
    const QVariant v = m_settings->value(s);
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString();
}

std::optional<double> Einstellungen::zahl(const QString& s) const {
    const QVariant v = m_settings->value(s);
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int: return v.toDouble();
    default: return std::nullopt;
    }
}

std::optional<qint64> Einstellungen::ganz(const QString& s) const {
    const QVariant v = m_settings->value(s);
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return v.toLongLong();
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Whole numbers only: 3.0 gives 3, 3.5 nothing. The bound lies just below 2^53, up to
        // which a double holds each integer exactly, and with the finite check it keeps the cast
        // in range.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<qint64>(d);
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<QStringList> Einstellungen::texte(const QString& s) const {
    const QVariant v = m_settings->value(s);
    if (v.typeId() != QMetaType::QVariantList && v.typeId() != QMetaType::QStringList) return std::nullopt;
    QStringList liste;
    for (const QVariant& e : v.toList()) {
        // One element that is not text makes the whole list absent, not just that element.
        if (e.typeId() != QMetaType::QString) return std::nullopt;
        liste << e.toString();
    }
    return liste;
}

std::optional<QByteArray> Einstellungen::daten(const QString& s) const {
    const auto t = text(s);
    if (!t) return std::nullopt;
    auto ergebnis = QByteArray::fromBase64Encoding(t->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!ergebnis) return std::nullopt;
    return *ergebnis;
}

void Einstellungen::setzen(const QString& s, bool wert) {
    m_settings->setValue(s, wert);
    geschrieben();
}
void Einstellungen::setzen(const QString& s, const QString& wert) {
    m_settings->setValue(s, wert);
    geschrieben();
}
void Einstellungen::setzen(const QString& s, double wert) {
    m_settings->setValue(s, wert);
    geschrieben();
}
void Einstellungen::setzen(const QString& s, qint64 wert) {
    m_settings->setValue(s, wert);
    geschrieben();
}
void Einstellungen::setzen(const QString& s, const QStringList& wert) {
    // Stored as a list of variants, the form in which a JSON array comes back from the file.
    m_settings->setValue(s, QVariant(wert).toList());
    geschrieben();
}
void Einstellungen::setzenDaten(const QString& s, const QByteArray& wert) {
    m_settings->setValue(s, QString::fromLatin1(wert.toBase64()));
    geschrieben();
}
void Einstellungen::entfernen(const QString& s) {
    m_settings->remove(s);
    geschrieben();
}
bool Einstellungen::enthaelt(const QString& s) const { return m_settings->contains(s); }
void Einstellungen::sichern() {
    // sync also takes in what others wrote to the file, so the count has to rise after it even if
    // nothing was pending here.
    m_settings->sync();
    geschrieben();
}
