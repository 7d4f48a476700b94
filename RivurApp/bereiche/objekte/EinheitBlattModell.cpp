/*
 * Holds the form's values twice, as they were at opening and as edited, with numbers kept as the
 * text the user sees. Whether saving is possible, whether the sheet may be dismissed and what is
 * sent all follow from comparing the two sets. A save runs as a task: success replaces the unit in
 * the shared model and emits fertig, failure keeps the edits and leaves a message.
 */
#include "bereiche/objekte/EinheitBlattModell.h"

#include "daten/ObjekteAblauf.h"
#include "kern/Text.h"
#include "kern/WennAnders.h"
#include "model/ObjektAngaben.h"
#include "zustand/ObjekteModell.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

EinheitBlattModell::Werte EinheitBlattModell::Werte::aus(const WohnungZeile& z) {
    return {z.nr, z.haus, z.geschoss, zahlText(z.zimmer), zahlText(z.flaeche), zahlText(z.miete), z.vermietet};
}

// m_vorher is built from m_einheit and m_werte from m_vorher, so these members must stay declared
// in that order.
EinheitBlattModell::EinheitBlattModell(Objekt einheit, QString waehrung, QList<WohnungZeile> andere,
                                       ObjekteDaten& daten, ObjekteModell& objekte, KatalogProjekt::AnlageTexte texte,
                                       QObject* eltern)
    : QObject(eltern),
      m_einheit(std::move(einheit)),
      m_waehrung(std::move(waehrung)),
      m_andere(std::move(andere)),
      m_daten(daten),
      m_objekte(objekte),
      m_texte(std::move(texte)),
      m_vorher(Werte::aus(WohnungZeile::aus(m_einheit))),
      m_werte(m_vorher) {}

QString EinheitBlattModell::zahlText(std::optional<double> zahl) {
    if (!zahl || !std::isfinite(*zahl)) return {};
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    // 1234.5 becomes "1.234,50" and then "1.234,5"; 80 becomes "80,00" and then "80".
    QString t = deutsch.toString(std::round(*zahl * 100) / 100, 'f', 2);
    // Up to two fraction digits: trailing zeros and a bare comma go.
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char(','))) t.chop(1);
    }
    return t;
}

// "Haus A", "haus  a" and "A" all compare as "a". "Haus" alone stays, as the pattern needs white
// space after the word.
QString EinheitBlattModell::vergleichsText(const QString& text) {
    static const QRegularExpression haus(QStringLiteral("^haus\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QString t = Text::getrimmt(text).toLower();
    t.remove(haus);
    return t;
}

bool EinheitBlattModell::zahlGueltig(const QString& text) {
    const QString b = ObjektAngaben::zahlBereinigt(text);
    // Empty is valid: it clears the value.
    if (b.isEmpty()) return true;
    const auto z = ObjektAngaben::zahlLesen(b);
    return z && std::isfinite(*z);
}

void EinheitBlattModell::setzeWerte(const Werte& werte) {
    setzeWennAnders(m_werte, werte, this, &EinheitBlattModell::geaendert);
}

bool EinheitBlattModell::zahlenGueltig() const {
    return zahlGueltig(m_werte.zimmer) && zahlGueltig(m_werte.flaeche) && zahlGueltig(m_werte.miete);
}

bool EinheitBlattModell::kannSpeichern() const {
    static const QRegularExpression raender(QStringLiteral("^[ \\t]+|[ \\t]+$"));
    return !QString(m_werte.nr).remove(raender).isEmpty() && zahlenGueltig() && m_werte != m_vorher;
}

bool EinheitBlattModell::nummerDoppelt() const {
    // Both number and house must match, so the same number in another house is no duplicate.
    const QString nr = vergleichsText(m_werte.nr), haus = vergleichsText(m_werte.haus);
    for (const WohnungZeile& z : m_andere)
        if (vergleichsText(z.nr) == nr && vergleichsText(z.haus) == haus) return true;
    return false;
}

DatenPatch EinheitBlattModell::aenderungen() const {
    DatenPatch p;
    auto text = [&p](const char* schluessel, const QString& neu, const QString& alt) {
        const QString t = Text::getrimmt(neu);
        if (t == alt) return;
        // An emptied field is sent as null, which differs from leaving its key out: a missing key
        // means unchanged.
        p.insert(QString::fromLatin1(schluessel), t.isEmpty() ? JSONWert(nullptr) : JSONWert(t));
    };
    text("einheitNr", m_werte.nr, m_vorher.nr);
    text("haus", m_werte.haus, m_vorher.haus);
    text("floor", m_werte.geschoss, m_vorher.geschoss);
    auto zahl = [&p](const char* schluessel, const QString& neu, const QString& alt) {
        // Compares texts, not numbers: a stored 82.456 is shown as "82,46", and leaving it alone
        // sends nothing, so the rounded value does not replace the stored one. Text that cannot be
        // read would come out as null, so kannSpeichern() has to hold before saving.
        if (neu == alt) return;
        const auto z = ObjektAngaben::zahlLesen(ObjektAngaben::zahlBereinigt(neu));
        p.insert(QString::fromLatin1(schluessel), z ? JSONWert(*z) : JSONWert(nullptr));
    };
    zahl("rooms", m_werte.zimmer, m_vorher.zimmer);
    zahl("livingArea", m_werte.flaeche, m_vorher.flaeche);
    zahl("coldRent", m_werte.miete, m_vorher.miete);
    if (m_werte.vermietet != m_vorher.vermietet)
        p.insert(QStringLiteral("rented"), m_werte.vermietet ? JSONWert(*m_werte.vermietet) : JSONWert(nullptr));
    return p;
}

void EinheitBlattModell::speichern() {
    const DatenPatch patch = aenderungen();
    if (m_arbeitet) return;
    // Reached when edits vanish in trimming: "3" changed to "3 " enables saving but yields no
    // patch, so the sheet closes without a request.
    if (patch.isEmpty()) {
        emit fertig();
        return;
    }
    m_arbeitet = true;
    m_meldung.reset();
    emit geaendert();
    m_aufgaben.starten(
        [this, patch](Abbruch ab) -> QCoro::Task<void> {
            Objekt gespeichert = co_await patchSpeichern(m_daten, patch, m_einheit, ab);
            // The shared model is updated before fertig, so whoever reacts to the closing finds
            // the saved unit there.
            m_objekte.ersetzen(gespeichert);
            m_arbeitet = false;
            emit geaendert();
            emit fertig();
        },
        [this](const QString& satz) {
            // Message and counter are set before geaendert, because the sheet reads both in that
            // signal.
            m_meldung = satz;
            ++m_fehlerZaehler;
            m_arbeitet = false;
            emit geaendert();
        });
}
