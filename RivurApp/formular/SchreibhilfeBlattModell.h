#pragma once

#include "kern/Aufgaben.h"
#include "katalog/Katalog.h"
#include "schreibhilfe/Schreibhilfe.h"

#include <QObject>

#include <functional>
#include <optional>

class SchreibDaten;

// One writing-help request streamed into a sheet: the text so far, the state of the run, the
// character count against a portal's limit and the take-over. Every run ("Neu schreiben", the
// error card's retry) has a number of its own; an element is applied only while its run is the
// current one, so nothing of a cancelled run reaches the next.
class SchreibhilfeBlattModell : public QObject {
    Q_OBJECT
public:
    enum class Stand { fehler, schreibt, fertig };
    static inline const QString keinText =
        QStringLiteral("Die KI hat keinen Text geliefert. Bitte versuch es noch einmal.");

    SchreibhilfeBlattModell(SchreibDaten& daten, QString titel, QString feldTitel, SchreibAuftrag auftrag,
                            bool formatiert, std::function<void(const QString&)> uebernehmen,
                            const Katalog& katalog = Katalog::standard(), QObject* eltern = nullptr);

    const QString& titel() const { return m_titel; }
    const QString& feldTitel() const { return m_feldTitel; }
    const SchreibAuftrag& auftrag() const { return m_auftrag; }
    bool erklaert() const { return m_auftrag.aktion == u"explain"; }
    // Shown in the light markup (not for an explanation).
    bool formatiert() const { return m_formatiert && !erklaert(); }
    // The title's larger type.
    bool alsTitel() const { return m_auftrag.feld == u"title" && !erklaert(); }

    const QString& text() const { return m_text; }
    Stand stand() const { return m_stand; }
    const QString& fehlerText() const { return m_fehlerText; }
    int lauf() const { return m_lauf; }
    int fertigZaehler() const { return m_fertigZaehler; }
    int fehlerZaehler() const { return m_fehlerZaehler; }

    std::optional<qint64> grenze() const;
    // "312 Zeichen" or "312 / 2000 Zeichen"; none while there is no text or for an explanation.
    std::optional<QString> zaehler() const;
    bool ueberGrenze() const;
    bool kannUebernehmen() const { return !erklaert() && m_stand == Stand::fertig && !m_text.isEmpty(); }

    // Starts a run (the first when the sheet shows; again for "Neu schreiben" and the retry).
    void laden();
    // Hands the text over once, unchanged; the sheet then closes.
    void uebernehmen();

signals:
    void geaendert();
    void schliessen();

private:
    SchreibDaten& m_daten;
    QString m_titel, m_feldTitel;
    SchreibAuftrag m_auftrag;
    bool m_formatiert;
    std::function<void(const QString&)> m_uebernehmen;
    const Katalog& m_katalog;
    QString m_text;
    Stand m_stand = Stand::schreibt;
    QString m_fehlerText;
    int m_lauf = 0;
    int m_fertigZaehler = 0;
    int m_fehlerZaehler = 0;
    bool m_uebergeben = false;
    AufgabenBereich m_aufgaben{this};
};
