#pragma once

#include "katalog/Katalog.h"
#include "kern/json/JSONWert.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the form rows (formular/FormularZeilen.h) read and write: a form's values by field key,
// the check of its input, the hints beside a field and the lock of fields the form may not
// change. A form's view model implements it; the rows hold nothing of their own.
class SchreibDaten;
struct BausteinZugang;

class FormularWerte {
public:
    using Feld = KatalogObjektAbschnitt::Feld;
    using Option = KatalogObjektAbschnitt::Option;
    // How a choice shows as tiles, by the symbols of its options.
    enum class Kacheln { keine, vermarktung, objektart };

    virtual ~FormularWerte() = default;

    // Value.
    virtual QString textWert(const QString& schluessel) const = 0;
    virtual bool wahrWert(const QString& schluessel) const = 0;
    virtual QStringList listenWerte(const QString& schluessel) const = 0;
    virtual void setzeText(const QString& schluessel, const QString& text) = 0;
    virtual void setzeWahr(const QString& schluessel, bool wert) = 0;
    virtual void setzeListe(const QString& schluessel, const QStringList& liste) = 0;
    // A choice made on a row of options; the form may ask before it takes it.
    virtual void waehlen(const QString& schluessel, const QString& wert) { setzeText(schluessel, wert); }

    // Check: whether the input of a field does not read (a number row shows its hint then).
    virtual bool unlesbar(const QString& schluessel) const = 0;

    // Hints: the unit after a number (none when the title holds it), the options of a choice
    // when the form narrows them (a narrowed choice without options and value hides), tiles
    // instead of a menu, formatted long text.
    virtual std::optional<QString> einheit(const Feld& feld) const = 0;
    virtual std::optional<QList<Option>> optionen(const Feld&) const { return std::nullopt; }
    virtual Kacheln kacheln(const Feld&) const { return Kacheln::keine; }
    virtual bool formatierbar(const QString&) const { return false; }
    virtual const Katalog& katalog() const = 0;

    // Writing help beside the text fields the catalog offers it for: its data source (none: no
    // writing help) and the form's current values, sent with each request.
    virtual SchreibDaten* schreibDaten() const { return nullptr; }
    virtual JSONWert::Objekt formularWerte() const { return {}; }
    // Text blocks beside the formatted text fields of a field group (none: no text blocks).
    virtual const BausteinZugang* bausteinZugang() const { return nullptr; }

    // Lock: a field the form shows but may not change, with the sentence below it.
    virtual bool gesperrt(const QString&) const { return false; }
    virtual QString sperrText() const { return {}; }
};
