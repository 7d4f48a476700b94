/*
 * Checks one typed price, words the confirmation for it and writes it into a list of listings in
 * turn. Nothing parsed is stored: the getters clean and read the current input anew, so the check,
 * the confirmation and the run agree on it. speichern works through a copy of the list in a single
 * task, builds a patch per listing and collects failures instead of stopping at the first. A run
 * ends in either fertig or fehlgeschlagen, and geaendert announces its start and its end.
 */
#include "bereiche/objekte/PreisFuerMehrereModell.h"

#include "daten/ObjekteDaten.h"
#include "katalog/Katalog.h"
#include "kern/Format.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "model/ObjektAngaben.h"

#include <QSet>

PreisFuerMehrereModell::PreisFuerMehrereModell(QList<Objekt> objekte, ObjekteDaten& daten, const Katalog& katalog,
                                               std::function<void(Objekt)> ersetzen, QObject* eltern)
    : QObject(eltern),
      m_objekte(std::move(objekte)),
      m_daten(daten),
      m_katalog(katalog),
      m_ersetzen(std::move(ersetzen)) {}

void PreisFuerMehrereModell::setzeEingabe(const QString& text) {
    setzeWennAnders(m_eingabe, text, this, &PreisFuerMehrereModell::geaendert);
}

QString PreisFuerMehrereModell::bereinigt() const { return ObjektAngaben::zahlBereinigt(m_eingabe); }

bool PreisFuerMehrereModell::gueltig() const { return ObjektAngaben::zahlLesen(bereinigt()).has_value(); }

// Empty input gives no error text, so an untouched field shows no complaint, yet speichern still
// asks gueltig before it starts.
QString PreisFuerMehrereModell::eingabeFehler() const {
    return !m_eingabe.isEmpty() && !gueltig() ? QStringLiteral("Das ist keine Zahl.") : QString();
}

QString PreisFuerMehrereModell::hinweis() const {
    const QString rest = QStringLiteral(" Mietobjekte bekommen die Kaltmiete, alle anderen den Kaufpreis.");
    if (m_objekte.size() == 1) return QStringLiteral("Gilt für 1 Objekt.") + rest;
    return QStringLiteral("Gilt für ") + QString::number(m_objekte.size()) + QStringLiteral(" Objekte.") + rest;
}

QString PreisFuerMehrereModell::preisText() const {
    const auto zahl = ObjektAngaben::zahlLesen(bereinigt());
    if (!zahl) return m_eingabe;
    // The currency is shown only if the listings share one. Three listings in EUR leave one entry
    // in the set and a formatted price; EUR and CHF leave two, and the bare number is returned.
    QSet<QString> waehrungen;
    for (const Objekt& o : m_objekte) waehrungen.insert(o.waehrung);
    if (waehrungen.size() == 1) return Format::preis(*zahl, *waehrungen.begin(), std::nullopt);
    return Text::deutsch().toString(*zahl, 'f', QLocale::FloatingPointShortest);
}

QString PreisFuerMehrereModell::frageTitel() const {
    if (m_objekte.size() == 1) return QStringLiteral("Preis auf ") + preisText() + QStringLiteral(" ändern?");
    return QStringLiteral("Preis für ") + QString::number(m_objekte.size()) + QStringLiteral(" Objekte auf ") +
           preisText() + QStringLiteral(" ändern?");
}

QString PreisFuerMehrereModell::frageText() const {
    QString text = QStringLiteral("Der neue Preis wird sofort gespeichert.");
    const auto online = std::count_if(m_objekte.begin(), m_objekte.end(),
                                      [](const Objekt& o) { return o.stand() == Objekt::Stand::online; });
    if (online == 1)
        text += QStringLiteral(" 1 davon ist veröffentlicht, dort ist er sofort öffentlich sichtbar.");
    else if (online > 1)
        text += u' ' + QString::number(online) +
                QStringLiteral(" davon sind veröffentlicht, dort ist er sofort öffentlich sichtbar.");
    return text;
}

void PreisFuerMehrereModell::speichern() {
    // A call during a run does nothing, so two runs never write into the same listings side by
    // side.
    if (m_arbeitet || !gueltig()) return;
    m_arbeitet = true;
    m_meldung.clear();
    emit geaendert();
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        const auto basis = m_katalog.basis;
        // List and price are copied before the first await, so typing during the run cannot give
        // later listings another price than earlier ones.
        const QList<Objekt> objekte = m_objekte;
        const QString wert = bereinigt();
        QStringList fehler;
        bool konflikt = false;
        for (const Objekt& o : objekte) {
            // The marketing type decides which price field is written. A text value in the
            // listing's form takes precedence over the listing's own field.
            std::optional<QString> art = o.vermarktungsart;
            if (o.formular)
                if (auto w = o.formular->wert(Katalog::Basis::Schluessel::marketingType))
                    if (auto t = w->textWert()) art = *t;
            const DatenPatch aenderung{{basis.preisFeld(art.value_or(QString())), JSONWert(wert)}};
            // The attempt turns a failure into a value, so one listing that cannot be saved does
            // not keep the following ones from their turn.
            const Versuch<void> v = co_await versucht([&]() -> QCoro::Task<void> {
                Objekt gespeichert =
                    co_await m_daten.formularAendern(o.id(), aenderung, o.standRoh.value_or(QString()), ab);
                if (m_ersetzen) m_ersetzen(std::move(gespeichert));
            });
            if (!v) {
                fehler.append(v.fehler().meldung());
                konflikt = konflikt || v.fehler().istStandVeraltet();
            }
        }
        if (fehler.isEmpty()) {
            // The flag falls before fertig, because the sheet refuses to close while a run is in
            // progress and closes itself after a full success.
            m_arbeitet = false;
            emit geaendert();
            emit fertig();
            co_return;
        }
        const QString anzahl =
            QString::number(fehler.size()) + QStringLiteral(" von ") + QString::number(objekte.size());
        // One stale version among the failures is enough for the advice to reload; otherwise the
        // first error's text stands for the rest.
        m_meldung =
            konflikt
                ? anzahl + QStringLiteral(
                               " wurden inzwischen woanders geändert. Lade die Liste neu und versuche es noch einmal.")
                : anzahl + QStringLiteral(" gingen nicht: ") + fehler.first();
        ++m_fehlerZaehler;
        emit fehlgeschlagen();
        m_arbeitet = false;
        emit geaendert();
    });
}
