/*
 * Reads change history rows and turns them into the texts of the history card.
 * VerlaufEintrag::lesen keeps the old and new values as raw JSON; wording comes later, from a
 * VerlaufText built by aus for one kind of target. There zeilen sends a change through feldWert
 * when the catalog describes its key and through klarWert when it does not. feldWert settles the
 * simple cases itself and leaves the rest to formatiert, which uses benannt for option labels and
 * names. The name table is keyed by lower-case UUID text, so lookups lower their text first.
 */
#include "model/Verlauf.h"

#include "kern/RivurDatum.h"
#include "model/ObjektAngaben.h"
#include "kern/json/Streuwert.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Counted in characters, not UTF-16 units: a text of 60 still counts as short, one of 61 as long.
constexpr qsizetype langerText = 60;
// A value shows on at most two lines of the card; a list or an object of more parts than this
// shows as how many it holds.
constexpr qsizetype hoechstensZeichen = 120;
// Ten parts are still written out; eleven show as "11 Einträge".
constexpr qsizetype hoechstensTeile = 10;
const QString listingDaten = QStringLiteral("listing_data.");

bool istArt(const QString& art) { return art == u"insert" || art == u"update" || art == u"delete"; }

QString grossAnfang(const QString& text) {
    const QString erstes = Text::ersteZeichen(text, 1);
    // The first character may take more than one UTF-16 unit, so the rest starts after its real
    // size rather than at 1.
    return erstes.toUpper() + text.mid(erstes.size());
}

// "true", "false", the number text or the text of a scalar; empty for everything else.
QString elementText(const JSONWert& w) {
    switch (w.art()) {
    case JSONWert::Art::wahr: return *w.wahrWert() ? QStringLiteral("true") : QStringLiteral("false");
    case JSONWert::Art::zahl: return JSONWert::zahlText(*w.zahlWert());
    case JSONWert::Art::text: return *w.textWert();
    default: return {};
    }
}

// A value's text cut to the two lines it may take, at a character's end, with "…".
QString begrenzt(const QString& text) {
    // A text of at most 120 UTF-16 units cannot hold more than 120 characters, so the cheap size
    // test settles the usual case.
    if (text.size() <= hoechstensZeichen) return text;
    const QString anfang = Text::ersteZeichen(text, hoechstensZeichen);
    // A text of 130 units may still have no more than 120 characters, for instance with emoji.
    // Then nothing was cut off and no "…" is added.
    return anfang.size() == text.size() ? text : anfang + QChar(0x2026);
}

QString eintraege(qsizetype anzahl) {
    return anzahl == 1 ? QStringLiteral("1 Eintrag") : Text::deutsch().toString(anzahl) + QStringLiteral(" Einträge");
}

std::optional<QString> zusammenfassung(const JSONWert& w) {
    if (auto s = w.wert(QStringLiteral("_summary"))) {
        // A "_summary" that is no text counts as absent, and the caller goes on with its own
        // wording.
        if (auto t = s->textWert()) return begrenzt(*t);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

size_t qHash(const VerlaufZiel& z, size_t seed) noexcept { return (Streuwert(seed) << z.typ << z.id).wert(); }

VerlaufEintrag VerlaufEintrag::lesen(const JSONWert& zeile, const QHash<QString, QString>& akteurNamen,
                                     const QDateTime& jetzt, const QString& pfad) {
    const JSONLeser l(zeile, pfad);
    VerlaufEintrag e;
    e.id = l.text(QStringLiteral("id"));
    e.ereignis = l.text(QStringLiteral("event_type"));
    // Read here so that a missing time fails the row. Whether the text can be parsed is settled at
    // the end, where `jetzt` steps in.
    const QString zeit = l.text(QStringLiteral("occurred_at"));
    e.akteur = l.optText(QStringLiteral("actor_id")).value_or(QStringLiteral("system"));
    if (const auto meta = l.optWert(QStringLiteral("metadata")); meta && meta->art() == JSONWert::Art::objekt) {
        if (auto op = meta->wert(QStringLiteral("op")); op && op->textWert() && istArt(*op->textWert()))
            e.art = *op->textWert();
        if (auto changes = meta->wert(QStringLiteral("changes")); changes && changes->art() == JSONWert::Art::liste) {
            const JSONWert::Liste elemente = *changes->listenWert();
            for (const JSONWert& element : elemente) {
                // An element that is no object, or has no text under "key", is skipped. The others
                // keep their order.
                if (element.art() != JSONWert::Art::objekt) continue;
                const auto schluessel = element.wert(QStringLiteral("key"));
                if (!schluessel || !schluessel->textWert()) continue;
                e.aenderungen.append({*schluessel->textWert(),
                                      element.wert(QStringLiteral("from")).value_or(JSONWert()),
                                      element.wert(QStringLiteral("to")).value_or(JSONWert())});
            }
        }
    }
    // Without an entry in the map akteurName stays empty, and akteurZeile then shows the catalog's
    // text for an unknown actor.
    if (auto name = akteurNamen.constFind(e.akteur); name != akteurNamen.constEnd()) e.akteurName = *name;
    e.zeitstempel = RivurDatum::lesen(zeit).value_or(jetzt);
    return e;
}

QString VerlaufEintrag::akteurText(const std::optional<QString>& name, const QString& akteur) {
    if (name) {
        const QString n = Text::getrimmt(*name);
        // A name containing "@" is not shown; the actor then appears under the short form of the
        // id.
        if (!n.isEmpty() && !n.contains(u'@')) return n;
    }
    QString zeichen;
    // Hyphens and other signs are passed over without counting: "3F2A-9B7C" gives "Makler
    // #3f2a9b". An id without letters or digits gives plain "Makler".
    for (qsizetype i = 0; i < akteur.size() && zeichen.size() < 6; ++i) {
        const QChar c = akteur.at(i);
        if (c.isLetterOrNumber()) zeichen += c;
    }
    if (zeichen.isEmpty()) return QStringLiteral("Makler");
    return QStringLiteral("Makler #") + zeichen.toLower();
}

QString VerlaufEintrag::zeitText(const QDateTime& zeit) {
    return Text::deutsch().toString(zeit.toLocalTime(), QStringLiteral("dd.MM.yy \u00B7 HH:mm"));
}

size_t qHash(const VerlaufEintrag::Aenderung& a, size_t seed) noexcept {
    return (Streuwert(seed) << a.schluessel << a.von << a.zu).wert();
}

size_t qHash(const VerlaufEintrag& e, size_t seed) noexcept {
    // Has to stay within the fields operator== compares, so that equal entries hash alike.
    return (Streuwert(seed) << e.id << e.ereignis << e.art << e.akteur << e.akteurName << e.zeitstempel
                            << e.aenderungen)
        .wert();
}

size_t qHash(const VerlaufZeile& z, size_t seed) noexcept {
    return (Streuwert(seed) << z.titel << z.von << z.zu).wert();
}

std::optional<VerlaufText> VerlaufText::aus(const Katalog& katalog, const QString& typ,
                                            const QHash<QUuid, QString>& namen) {
    return aus(katalog.verlauf, typ, namen);
}

std::optional<VerlaufText> VerlaufText::aus(const std::optional<Katalog::Verlauf>& verlauf, const QString& typ,
                                            const QHash<QUuid, QString>& namen) {
    if (!verlauf) return std::nullopt;
    VerlaufText t;
    t.texte = verlauf->texte;
    t.ereignisse = verlauf->ereignisse;
    // Only the fields of this kind of target are taken, so the result must not be used for entries
    // of another kind.
    t.felder = verlauf->felderFuer(typ);
    for (auto it = namen.constBegin(); it != namen.constEnd(); ++it)
        t.namen.insert(Kennung::klein(it.key()), it.value());
    return t;
}

QString VerlaufText::ereignisTitel(const VerlaufEintrag& e) const {
    // From specific to general: the title of the event type, then the title of the kind of change,
    // then the raw event type, so the line is not left without a title just because the catalog
    // lacks an entry.
    if (auto it = ereignisse.constFind(e.ereignis); it != ereignisse.constEnd()) return *it;
    if (e.art) {
        if (auto it = texte.art.constFind(*e.art); it != texte.art.constEnd()) return *it;
    }
    return e.ereignis;
}

QString VerlaufText::akteurZeile(const VerlaufEintrag& e) const {
    QString name;
    if (e.akteur == u"system")
        name = texte.system;
    else
        name = e.akteurName.value_or(texte.unbekannt);
    // A copy, because replace changes the string it is called on and the template is needed again
    // for the next entry.
    QString zeile = texte.von;
    return zeile.replace(QStringLiteral("{name}"), name);
}

QList<VerlaufZeile> VerlaufText::zeilen(const VerlaufEintrag& e) const {
    QList<VerlaufZeile> ergebnis;
    ergebnis.reserve(e.aenderungen.size());
    for (const auto& a : e.aenderungen) {
        // A listing's detail key comes prefixed ("listing_data.purchasePrice") while the
        // catalog describes it by its bare key.
        auto feld = felder.constFind(a.schluessel);
        // The full key has been tried first, so a catalog entry under the prefixed key wins over
        // one under the bare key.
        if (feld == felder.constEnd() && a.schluessel.startsWith(listingDaten))
            feld = felder.constFind(a.schluessel.mid(listingDaten.size()));
        if (feld != felder.constEnd())
            ergebnis.append({feld->label, feldWert(a.von, feld->opts), feldWert(a.zu, feld->opts)});
        else
            ergebnis.append({begrenzt(a.schluessel), klarWert(a.von), klarWert(a.zu)});
    }
    return ergebnis;
}

QString VerlaufText::feldWert(const JSONWert& w, const std::optional<Katalog::Verlauf::Feld::Format>& f) const {
    // The order matters. Empty text and null become the dash before any formatting could add a
    // unit to them, and a summary is taken before formatiert would list the object's members.
    if (auto b = w.wahrWert()) return *b ? texte.ja : texte.nein;
    if (auto t = w.textWert(); t && t->isEmpty()) return ohneWert;
    if (auto s = zusammenfassung(w)) return *s;
    if (w.istNull()) return ohneWert;
    if (auto t = w.textWert()) {
        const bool lang = Text::zeichenAnzahl(*t) > langerText;
        if (f && f->isDate.value_or(false)) {
            // The date is tried before the length counts. A date text that cannot be read is
            // treated like other text: up to 60 characters it goes on to formatiert, beyond that
            // only the notice of a changed text appears.
            if (auto d = RivurDatum::lesen(*t))
                return Text::deutsch().toString(d->toLocalTime(), QStringLiteral("dd.MM.yyyy, HH:mm"));
            if (lang) return texte.textGeaendert;
        } else if (lang) {
            // Long text is replaced before option labels and names are looked up, so an option key
            // of more than 60 characters would not get its label.
            return texte.textGeaendert;
        }
    }
    // formatiert gives nothing for an empty list or an object without showable members, which ends
    // as the dash. The cut applies to joined lists too, whose length is not limited before.
    return begrenzt(formatiert(w, f).value_or(ohneWert));
}

std::optional<QString> VerlaufText::formatiert(const JSONWert& w,
                                               const std::optional<Katalog::Verlauf::Feld::Format>& f) const {
    // A unit stays with its number.
    const QString nachsatz = f && f->suffix ? QChar(0x00A0) + *f->suffix : QString();
    if (f && f->format == u"eur") {
        // The editors store an amount as its digits in text ("479000", "3.57"): it shows as the
        // amount too.
        std::optional<double> betrag = w.zahlWert();
        if (!betrag)
            if (auto t = w.textWert()) {
                static const QRegularExpression zahl(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
                // Takes an optional minus, digits and a decimal point, nothing else. "479000"
                // becomes an amount, while "1.234,50" does not match and is shown as ordinary
                // text.
                if (zahl.match(t->trimmed()).hasMatch()) betrag = t->trimmed().toDouble();
            }
        // As the listing's page writes it: cents only where there are some.
        if (betrag) return ObjektAngaben::betragText(*betrag, JSONWert(QStringLiteral("EUR")));
    }
    if (auto o = w.objektWert()) {
        if (o->size() > hoechstensTeile) return eintraege(o->size());
        QStringList schluessel = o->schluessel();
        // Sorting fixes the order, so the old and the new value list their members alike and can
        // be compared by eye.
        std::sort(schluessel.begin(), schluessel.end());
        QStringList teile;
        for (const QString& k : std::as_const(schluessel)) {
            const JSONWert m = *o->wert(k);
            const auto art = m.art();
            // Nested values and nulls are left out instead of being shown as a name without a
            // value.
            if (art == JSONWert::Art::liste || art == JSONWert::Art::objekt || art == JSONWert::Art::null) continue;
            const QString text = elementText(m);
            if (text.isEmpty()) continue;
            // {"von": 5, "bis": 10} with the suffix "km" becomes "Bis 10 km · Von 5 km". The
            // members' values get no option labels or names.
            teile.append(grossAnfang(k) + u' ' + text + nachsatz);
        }
        if (teile.isEmpty()) return std::nullopt;
        return teile.join(QStringLiteral(" \u00B7 "));
    }
    if (auto l = w.listenWert()) {
        if (l->empty()) return std::nullopt;
        if (l->size() > hoechstensTeile) return eintraege(l->size());
        QStringList teile;
        // Each element gets its label or name, but no suffix, unlike the members of an object.
        for (const JSONWert& element : *l) teile.append(benannt(elementText(element), f));
        return teile.join(QStringLiteral(", "));
    }
    return benannt(w.alsText().value_or(QString()), f) + nachsatz;
}

QString VerlaufText::benannt(const QString& text, const std::optional<Katalog::Verlauf::Feld::Format>& f) const {
    if (f && f->options) {
        // The option label wins over a name, and the option key has to match exactly, while the id
        // is compared in lower case.
        if (auto it = f->options->constFind(text); it != f->options->constEnd()) return *it;
    }
    if (auto it = namen.constFind(text.toLower()); it != namen.constEnd()) return *it;
    return text;
}

QString VerlaufText::klarWert(const JSONWert& w) const {
    // For keys the catalog does not describe, so there is no format to follow and the words for
    // yes and no are fixed here.
    switch (w.art()) {
    case JSONWert::Art::wahr: return *w.wahrWert() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case JSONWert::Art::zahl: return begrenzt(w.alsText().value_or(QString()));
    case JSONWert::Art::text: {
        const QString t = *w.textWert();
        if (t.isEmpty()) return ohneWert;
        if (auto it = namen.constFind(t.toLower()); it != namen.constEnd()) return *it;
        // Long text is cut after 60 characters and stays partly visible, whereas feldWert replaces
        // it with a notice.
        if (Text::zeichenAnzahl(t) <= langerText) return t;
        return Text::ersteZeichen(t, langerText) + QChar(0x2026);
    }
    // The contents of a list stay hidden behind "…"; an object shows its summary if it has one.
    case JSONWert::Art::liste: return QStringLiteral("\u2026");
    case JSONWert::Art::objekt: return zusammenfassung(w).value_or(QStringLiteral("\u2026"));
    case JSONWert::Art::null: return ohneWert;
    }
    return ohneWert;
}
