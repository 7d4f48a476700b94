/*
 * Carries the fields of a details section from stored JSON values into editable ones and back into
 * a patch. EingabeWert::aus picks the form by the field's input kind, with numbers written in
 * German notation; aenderungen compares the state before and after editing and collects what
 * differs. Number texts are cleaned before they are compared or stored, so a mere difference in
 * notation is no change. aenderungen does not test whether a number is readable; unlesbareZahlen
 * reports that separately.
 */
#include "model/AngabenEingabe.h"

#include "kern/Format.h"
#include "kern/Text.h"
#include "kern/json/Streuwert.h"

#include <cmath>

// ---- EingabeWert ----

EingabeWert EingabeWert::aus(const ObjektAngaben& angaben, const KatalogObjektAbschnitt::Feld& feld,
                             const JSONWert::Objekt& werte) {
    using E = KatalogObjektAbschnitt::Eingabe;
    const std::optional<JSONWert> v = werte.wert(feld.schluessel);
    switch (feld.eingabe) {
    case E::schalter: return wahr(angaben.schalterStand(feld.schluessel, werte).value_or(false));
    case E::jaNein: return wahr(ObjektAngaben::istJa(v));
    // Year fields are written without grouping; the other number fields get thousands points.
    case E::zahl: return text(AngabenEingabe::zahlEingabeText(v, !AngabenEingabe::istJahresfeld(feld.schluessel)));
    case E::mehrfach: {
        QStringList liste;
        if (v) {
            // A single stored text counts as a list of one. List entries are flattened to text and
            // empty ones dropped; a value of another kind gives an empty list.
            if (auto t = v->textWert()) {
                if (!t->isEmpty()) liste << *t;
            } else if (v->art() == JSONWert::Art::liste) {
                for (const JSONWert& e : v->alsListe())
                    if (auto t = e.flachText(); t && !t->isEmpty()) liste << *t;
            }
        }
        return EingabeWert::liste(liste);
    }
    case E::datum:
    case E::auswahl:
    case E::text:
    case E::langtext: break;
    }
    return text(v ? v->flachText().value_or(QString()) : QString());
}

JSONWert EingabeWert::json() const {
    switch (m_art) {
    case Art::text: return m_text;
    case Art::wahr: return m_wahr;
    case Art::liste: {
        JSONWert::Liste l;
        for (const QString& t : m_liste) l.append(t);
        return l;
    }
    }
    return {};
}

size_t qHash(const EingabeWert& w, size_t seed) noexcept {
    Streuwert s(seed);
    // The kind goes in first and then the content belonging to it. The factories leave the other
    // members at fixed defaults, so equal values still hash alike.
    s << static_cast<int>(w.art());
    switch (w.art()) {
    case EingabeWert::Art::text: s << w.textWert(); break;
    case EingabeWert::Art::wahr: s << w.wahrWert(); break;
    case EingabeWert::Art::liste: s << w.listenWerte(); break;
    }
    return s.wert();
}

// ---- AngabenEingabe ----

QStringList AngabenEingabe::unlesbareZahlen(const QList<Feld>& felder, const Werte& werte) const {
    QStringList schluessel;
    for (const Feld& f : felder) {
        if (f.eingabe != KatalogObjektAbschnitt::Eingabe::zahl) continue;
        // A field without a value falls back to a flag, whose textWert is empty. It is therefore
        // treated like an emptied number field, which is not reported.
        const QString bereinigt =
            ObjektAngaben::zahlBereinigt(werte.value(f.schluessel, EingabeWert::wahr(false)).textWert());
        if (!bereinigt.isEmpty() && !ObjektAngaben::zahlLesen(bereinigt)) schluessel << f.schluessel;
    }
    return schluessel;
}

std::optional<DatenPatch> AngabenEingabe::aenderungen(const QList<Feld>& felder, const Werte& vorher,
                                                      const Werte& werte) const {
    DatenPatch patch;
    for (const Feld& f : felder) {
        const auto jetzt = werte.constFind(f.schluessel);
        // A field missing from the current values is left out of the patch, not cleared.
        if (jetzt == werte.cend()) continue;
        const auto davor = vorher.constFind(f.schluessel);
        if (f.eingabe == KatalogObjektAbschnitt::Eingabe::zahl) {
            const QString a = ObjektAngaben::zahlBereinigt(jetzt->textWert());
            // A number field with no earlier value is compared as empty, so leaving it empty
            // changes nothing. Clearing a number that was there puts the empty text into the
            // patch.
            const QString b = davor == vorher.cend() ? QString() : ObjektAngaben::zahlBereinigt(davor->textWert());
            if (a != b) patch.insert(f.schluessel, a);
            continue;
        }
        if (davor == vorher.cend() || !(*davor == *jetzt)) patch.insert(f.schluessel, jetzt->json());
    }
    if (patch.isEmpty()) return std::nullopt;
    return patch;
}

std::optional<QDateTime> AngabenEingabe::datumLesen(const QString& text) {
    if (text.size() != 10) return std::nullopt;
    const QStringList teile = text.split(u'-', Qt::SkipEmptyParts);
    if (teile.size() != 3) return std::nullopt;
    // Each part is a decimal integer: an optional "+" and ASCII digits, no blanks (toInt
    // alone would take " 5"). Ten characters keep every part far below overflow.
    int zahlen[3];
    for (int i = 0; i < 3; ++i) {
        QStringView teil(teile[i]);
        if (teil.startsWith(u'+')) teil = teil.sliced(1);
        if (teil.isEmpty()) return std::nullopt;
        int wert = 0;
        for (QChar c : teil) {
            if (c < u'0' || c > u'9') return std::nullopt;
            wert = wert * 10 + (c.unicode() - u'0');
        }
        zahlen[i] = wert;
    }
    // QDate rejects days the calendar lacks: "2023-02-29" passes the digit checks but ends here
    // with nothing.
    const QDate tag(zahlen[0], zahlen[1], zahlen[2]);
    if (!tag.isValid() || tag.day() != zahlen[2]) return std::nullopt;
    // Noon lies far from both ends of the day, so a clock change around midnight cannot move the
    // date, and datumText gives back the same day in the same time zone.
    return QDateTime(tag, QTime(12, 0));
}

QString AngabenEingabe::datumText(const QDateTime& datum) {
    // The day is taken in local time: 23:30 UTC on 9 March is written as 10 March in a zone one
    // hour ahead.
    const QDate tag = datum.toLocalTime().date();
    return QStringLiteral("%1-%2-%3")
        .arg(tag.year(), 4, 10, QLatin1Char('0'))
        .arg(tag.month(), 2, 10, QLatin1Char('0'))
        .arg(tag.day(), 2, 10, QLatin1Char('0'));
}

bool AngabenEingabe::zahlLesbar(const QString& getippt) {
    const QString bereinigt = ObjektAngaben::zahlBereinigt(getippt);
    // An empty field counts as readable, in line with unlesbareZahlen, because a number may be
    // left out.
    return bereinigt.isEmpty() || ObjektAngaben::zahlLesen(bereinigt).has_value();
}

bool AngabenEingabe::istJahresfeld(const QString& schluessel) {
    return schluessel == u"yearBuilt" || schluessel == u"modernizedIn" || schluessel == u"heatingYear" ||
           schluessel == u"energyPassYear";
}

QString AngabenEingabe::zahlFormatiert(double zahl, bool gruppiert) {
    if (!std::isfinite(zahl)) return Zahl::text(zahl);
    QString t = Format::zahl(zahl, 10);
    // Only the thousands points go, so a decimal comma stays in place.
    if (!gruppiert) t.remove(Text::deutsch().groupSeparator());
    return t;
}

QString AngabenEingabe::zahlEingabeText(const std::optional<JSONWert>& wert, bool gruppiert) {
    if (!wert) return {};
    // Infinity and NaN have no German notation, so they skip the formatter and use the value's
    // flat text.
    if (auto z = wert->zahlWert())
        return std::isfinite(*z) ? zahlFormatiert(*z, gruppiert) : wert->flachText().value_or(QString());
    if (auto t = wert->textWert()) {
        const QString bereinigt = ObjektAngaben::zahlBereinigt(*t);
        if (!bereinigt.isEmpty())
            if (auto z = ObjektAngaben::zahlLesen(bereinigt)) return zahlFormatiert(*z, gruppiert);
        // A text that does not read as a number is shown as stored, uncleaned, so that editing
        // does not lose it.
        return *t;
    }
    return wert->flachText().value_or(QString());
}
