#pragma once

#include "katalog/Katalog.h"
#include "kern/json/JSONWert.h"
#include "schreibhilfe/Schreibhilfe.h"

#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>

class Einstellungen;

// The writing help of one text field: the catalog's actions with the tone and portal choices,
// the remembered tone and portal ("schreibhilfe.ton", "schreibhilfe.portal", shared by every
// field and kept across runs), and the request each choice turns into. A choice emits
// `oeffnen` with a request of its own identity; taking a result over writes the field first and
// then reports it.
class SchreibhilfeMenueModell : public QObject {
    Q_OBJECT
public:
    struct Auftrag {
        QUuid id;
        QString titel;
        SchreibAuftrag schreib;
    };
    using Lesen = std::function<QString()>;
    using Schreiben = std::function<void(const QString&)>;
    using Formular = std::function<JSONWert::Objekt()>;

    static inline const QString tonSchluessel = QStringLiteral("schreibhilfe.ton");
    static inline const QString portalSchluessel = QStringLiteral("schreibhilfe.portal");

    SchreibhilfeMenueModell(KatalogSchreibhilfe::Feld feld, Lesen text, Schreiben setzen, Formular formular,
                            Einstellungen& einstellungen, const Katalog& katalog = Katalog::standard(),
                            QObject* eltern = nullptr);

    const KatalogSchreibhilfe& hilfe() const { return m_hilfe; }
    const KatalogSchreibhilfe::Feld& feld() const { return m_feld; }
    bool hatText() const;
    // The remembered choices; empty when none (or a value of the wrong form) is stored.
    QString letzterTon() const;
    QString letztesPortal() const;
    static QString symbol(const QString& aktion);
    // A menu label with the marker of the last choice.
    QString tonTitel(const KatalogEintrag& ton) const;
    QString portalTitel(const KatalogSchreibhilfe::Portal& portal) const;
    // Whether the field shows its text in the light markup.
    bool formatiert() const;

    void starten(const QString& aktion, const QString& titel, std::optional<QString> ton = std::nullopt,
                 std::optional<QString> portal = std::nullopt);
    void tonWaehlen(const KatalogEintrag& ton);
    void portalWaehlen(const KatalogSchreibhilfe::Portal& portal);
    // The sheet's take-over.
    void uebernehmen(const QString& text);

signals:
    void oeffnen(const SchreibhilfeMenueModell::Auftrag& auftrag);
    // After the text was written into the field.
    void uebernommen(const QString& text);

private:
    KatalogSchreibhilfe::Feld m_feld;
    Lesen m_text;
    Schreiben m_setzen;
    Formular m_formular;
    Einstellungen& m_einstellungen;
    const Katalog& m_katalog;
    KatalogSchreibhilfe m_hilfe;
};
