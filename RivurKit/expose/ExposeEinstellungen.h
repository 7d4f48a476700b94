#pragma once

#include "katalog/Katalog.h"
#include "kern/json/JSONWert.h"

#include <QString>
#include <QStringList>

#include <optional>

// An office's exposé settings as one map of JSON values keyed by the backend's column names,
// laid over the catalog's defaults. The save payload holds exactly the 22 keys of texts,
// choices and colours, section switches and file paths; the watermark keys and the checklist
// template are written by their own operations only.
struct ExposeEinstellungen {
    JSONWert::Objekt werte;

    // The catalog's defaults, then every stored value; a stored null never replaces a default.
    static ExposeEinstellungen aus(const std::optional<JSONWert::Objekt>& gespeichert, const Katalog& katalog);

    static const QStringList& textSchluessel();
    static const QStringList& wahlSchluessel();
    static const QStringList& schalterSchluessel();
    static const QStringList& pfadSchluessel();

    // "" when missing or no text.
    QString text(const QString& schluessel) const;
    // True when missing or no Boolean.
    bool schalter(const QString& schluessel) const;
    void setzeText(const QString& schluessel, const QString& text) { werte.setzen(schluessel, JSONWert(text)); }
    void setzeSchalter(const QString& schluessel, bool an) { werte.setzen(schluessel, JSONWert(an)); }
    void setzeTextOderNull(const QString& schluessel, const std::optional<QString>& text) {
        werte.setzen(schluessel, text ? JSONWert(*text) : JSONWert());
    }

    JSONWert::Objekt bereinigt() const;
    bool weichtAb(const ExposeEinstellungen& andere) const { return bereinigt() != andere.bereinigt(); }

    // "#rrggbb" (spaces and tabs around allowed, full-width digits count).
    static bool istHexFarbe(const QString& text);
    bool farbenGueltig() const;

    bool wasserzeichenAktiv() const;
    std::optional<QString> wasserzeichenLogoPfad() const;
    // The stored watermark configuration as it is; nothing when the key is missing.
    std::optional<JSONWert> wasserzeichenKonfiguration() const {
        return werte.wert(QLatin1StringView("watermark_config"));
    }

    friend bool operator==(const ExposeEinstellungen&, const ExposeEinstellungen&) = default;
};
