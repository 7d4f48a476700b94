/*
 * Turns checklists into JSON and back and completes them from a template. Checkliste::lesen takes
 * what it can from a list, while CheckEintrag::lesen insists on a full item; both kinds are
 * written with the same three members. vorlage collects the template texts from the settings,
 * vorlageOderStandard picks between them and a default list, and fehlendeTexte finds the ones
 * still to be added. No state is kept between calls.
 */
#include "model/Checkliste.h"

#include "kern/Text.h"
#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"

#include <QSet>

namespace {
QString neueKennung() { return Kennung::klein(QUuid::createUuid()); }
QString vergleichsForm(const QString& text) { return Text::getrimmt(text).toLower(); }
}  // namespace

CheckEintrag CheckEintrag::neu(QString text) { return {neueKennung(), std::move(text), false}; }

CheckEintrag CheckEintrag::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    return {l.text(QStringLiteral("id")), l.text(QStringLiteral("text")), l.wahr(QStringLiteral("done"))};
}

JSONWert CheckEintrag::json() const {
    return JSONWert::lesen(JSONSchreiber().setzen(u"id", id).setzen(u"text", text).setzen(u"done", done).bytes());
}

size_t qHash(const CheckEintrag& e, size_t seed) noexcept {
    return (Streuwert(seed) << e.id << e.text << e.done).wert();
}

QList<CheckEintrag> Checkliste::lesen(const JSONWert& wert) {
    QList<CheckEintrag> liste;
    for (const JSONWert& e : wert.alsListe()) {
        const auto o = e.objektWert();
        if (!o) continue;
        const auto text = o->wert(QStringLiteral("text")).value_or(JSONWert()).textWert();
        if (!text || text->isEmpty()) continue;
        const auto done = o->wert(QStringLiteral("done")).value_or(JSONWert()).wahrWert();
        const auto id = o->wert(QStringLiteral("id")).value_or(JSONWert()).textWert();
        // An id that is not a text counts as missing. The replacement is drawn anew at each
        // reading, so such an item has a lasting id only once the list has been written back.
        liste.append({id ? *id : neueKennung(), *text, done.value_or(false)});
    }
    return liste;
}

JSONWert Checkliste::json(const QList<CheckEintrag>& eintraege) {
    JSONWert::Liste l;
    for (const CheckEintrag& e : eintraege) l.append(e.json());
    return l;
}

QStringList Checkliste::vorlage(const JSONWert::Objekt& einstellungen) {
    QStringList texte;
    const auto w = einstellungen.wert(QStringLiteral("checklist_template"));
    if (!w) return texte;
    for (const JSONWert& e : w->alsListe())
        if (auto t = e.wert(QStringLiteral("text")).value_or(JSONWert()).textWert()) texte << *t;
    return texte;
}

QStringList Checkliste::vorlageOderStandard(const std::optional<QStringList>& vorlage, const QStringList& standard) {
    QStringList texte;
    if (vorlage)
        for (const QString& t : *vorlage)
            if (!t.isEmpty()) texte << t;
    return texte.isEmpty() ? standard : texte;
}

QStringList Checkliste::fehlendeTexte(const QStringList& vorhanden, const QStringList& vorlage) {
    QSet<QString> bekannt;
    for (const QString& t : vorhanden) bekannt.insert(vergleichsForm(t));
    QStringList fehlend;
    for (const QString& t : vorlage) {
        if (t.isEmpty()) continue;
        const QString form = vergleichsForm(t);
        if (bekannt.contains(form)) continue;
        // Entering the form here also removes repeats within the template: with "Keller" present,
        // the template "keller ", "Bad", "BAD" gives just "Bad", in the spelling that came first.
        bekannt.insert(form);
        fehlend << t;
    }
    return fehlend;
}
