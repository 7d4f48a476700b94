/*
 * Tracks which doubtful entries are still open and saves settled ones in the background. Settling
 * hides an entry at once, appends an order to the shared Kette and starts abarbeiten unless it is
 * already running; that coroutine works off the queue one save at a time. It shares ownership of
 * the Kette with the model but reaches the model only through a QPointer, so it can finish without
 * it. Results come back through fertig: success is handed to the gespeichert callback, failure
 * makes the entry visible again.
 */
#include "bereiche/objekte/ImportPruefKarteModell.h"

#include "daten/ObjekteDaten.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"
#include "model/DatenPatch.h"

#include <QHash>
#include <QPointer>

namespace {

// Null when the catalog has no such section; callers check this before reading from it.
const Katalog::ImportPruefKatalog* abschnitt() {
    const auto& a = Katalog::standard().importPruefung;
    return a ? &*a : nullptr;
}

// Field key → catalog field: the basis section, the texts section, then the listing sections;
// the first one holding a key wins.
const QHash<QString, Katalog::ObjektAbschnitt::Feld>& feldVerzeichnis() {
    // Built once, on the first call, and kept for the life of the program.
    static const QHash<QString, Katalog::ObjektAbschnitt::Feld> verzeichnis = [] {
        const Katalog& k = Katalog::standard();
        QList<Katalog::ObjektAbschnitt> abschnitte{k.basis.abschnitt(), k.texteAbschnitt()};
        abschnitte += k.objektAbschnitte;
        QHash<QString, Katalog::ObjektAbschnitt::Feld> v;
        for (const auto& a : abschnitte)
            for (const auto& f : a.felder)
                if (!v.contains(f.schluessel)) v.insert(f.schluessel, f);
        return v;
    }();
    return verzeichnis;
}

// Replaces every "{n}": "{n} offen" with 3 becomes "3 offen". A text without the placeholder is
// returned unchanged.
QString mitZahl(QString text, qsizetype n) { return text.replace(QStringLiteral("{n}"), QString::number(n)); }

}  // namespace

struct ImportPruefKarteModell::Kette {
    struct Auftrag {
        Eintrag eintrag;
        // Empty when the entry was confirmed or dismissed; the save then leaves the field itself
        // alone.
        std::optional<JSONWert> wert;
    };
    explicit Kette(Objekt o) : objekt(std::move(o)) {}
    Objekt objekt;
    // The result of the last successful save, which carries the stamp the next save has to send.
    std::optional<Objekt> neuester;
    QList<Auftrag> schlange;
    // True from the start of the coroutine until its queue is empty or it is cancelled; keeps a
    // second one from running beside it.
    bool laeuft = false;
    QPointer<ImportPruefKarteModell> karte;

    Objekt aktuell() const {
        if (!neuester) return objekt;
        // The shown listing wins only if both stamps exist and its own is greater. With 5 shown
        // and 3 saved it is the shown one; with equal stamps, or one missing, it is the saved one.
        if (objekt.standRoh && neuester->standRoh && *objekt.standRoh != *neuester->standRoh &&
            *neuester->standRoh < *objekt.standRoh)
            return objekt;
        return *neuester;
    }
};

ImportPruefKarteModell::ImportPruefKarteModell(Teile teile, Objekt objekt, QObject* eltern)
    : QObject(eltern), m_teile(std::move(teile)), m_kette(std::make_shared<Kette>(std::move(objekt))) {
    m_kette->karte = this;
}

// Cancels nothing: a running chain holds the Kette through its own shared pointer and finds karte
// null afterwards.
ImportPruefKarteModell::~ImportPruefKarteModell() = default;

// Orders still waiting see this listing too, as they read it from the Kette. Keys already hidden
// stay hidden.
void ImportPruefKarteModell::setzeObjekt(Objekt objekt) {
    m_kette->objekt = std::move(objekt);
    emit geaendert();
}

const Objekt& ImportPruefKarteModell::objekt() const { return m_kette->objekt; }

Objekt ImportPruefKarteModell::aktuellesObjekt() const { return m_kette->aktuell(); }

QList<ImportPruefKarteModell::Eintrag> ImportPruefKarteModell::offen() const {
    QList<Eintrag> o;
    for (const Eintrag& e : objekt().importOffen.value_or(QList<Eintrag>()))
        if (!m_unterwegs.contains(e.schluessel)) o.append(e);
    return o;
}

QList<ImportPruefKarteModell::Eintrag> ImportPruefKarteModell::gezeigt() const {
    const QList<Eintrag> o = offen();
    if (m_alle || !abschnitt()) return o;
    // A negative limit counts as 0, and one beyond the end yields the whole list.
    return o.mid(0, qsizetype(std::max<qint64>(0, abschnitt()->zuerst)));
}

bool ImportPruefKarteModell::sichtbar() const { return abschnitt() && !offen().isEmpty(); }

QString ImportPruefKarteModell::titel() const {
    const qsizetype n = offen().size();
    return n == 1 ? text(QStringLiteral("titelEins")) : mitZahl(text(QStringLiteral("titelMehr")), n);
}

QString ImportPruefKarteModell::umschaltText() const {
    const qsizetype n = offen().size();
    // No button when the limit already covers everything: with a limit of 3, three open entries
    // give an empty text and four give one.
    if (!abschnitt() || abschnitt()->zuerst >= n) return {};
    return m_alle ? text(QStringLiteral("wenigerZeigen")) : mitZahl(text(QStringLiteral("alleZeigen")), n);
}

void ImportPruefKarteModell::umschalten() {
    m_alle = !m_alle;
    emit geaendert();
}

QString ImportPruefKarteModell::text(const QString& schluessel) {
    return abschnitt() ? abschnitt()->text(schluessel) : QString();
}

QString ImportPruefKarteModell::feldTitel(const QString& feld) {
    const auto& v = feldVerzeichnis();
    if (const auto it = v.constFind(feld); it != v.constEnd()) return it->titel;
    // A key found in neither place gets the section's general wording; the raw key appears only
    // when the section is missing.
    if (const auto* a = abschnitt()) return a->grundfelder.value(feld, a->text(QStringLiteral("weitereAngabe")));
    return feld;
}

// False and 0 are answers and therefore count as filled, as does any object.
bool ImportPruefKarteModell::istLeer(const std::optional<JSONWert>& wert) {
    if (!wert) return true;
    switch (wert->art()) {
    case JSONWert::Art::null: return true;
    case JSONWert::Art::text: {
        const QString t = *wert->textWert();
        // Also true for an empty string. A line break counts as content.
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
    }
    case JSONWert::Art::liste: return wert->alsListe().size() == 0;
    default: return false;
    }
}

// Reduces a value to one string so that values of different kinds can be compared. Null and
// objects become an empty string, a list of "a" and "b" becomes "a,b".
QString ImportPruefKarteModell::klartext(const JSONWert& wert) {
    switch (wert.art()) {
    case JSONWert::Art::wahr: return *wert.wahrWert() ? QStringLiteral("true") : QStringLiteral("false");
    case JSONWert::Art::zahl: return JSONWert::zahlText(*wert.zahlWert());
    case JSONWert::Art::text: return *wert.textWert();
    case JSONWert::Art::liste: {
        QStringList teile;
        for (const JSONWert& e : wert.alsListe()) teile.append(klartext(e));
        return teile.join(u',');
    }
    default: return {};
    }
}

QString ImportPruefKarteModell::anzeige(const JSONWert& wert, const Eintrag& e) {
    const QString klar = klartext(wert);
    // Compared as plain text, so a stored true also matches a reading whose value is the text
    // "true". A match shows the reading's wording in place of the raw value.
    for (const auto& l : e.lesarten.value_or(QList<Eintrag::Lesart>()))
        if (klartext(l.wert) == klar) return l.text;
    switch (wert.art()) {
    case JSONWert::Art::wahr: return text(*wert.wahrWert() ? QStringLiteral("ja") : QStringLiteral("nein"));
    case JSONWert::Art::liste: {
        QStringList teile;
        for (const JSONWert& w : wert.alsListe()) teile.append(klartext(w));
        return teile.join(QStringLiteral(", "));
    }
    default: return klar;
    }
}

std::optional<JSONWert> ImportPruefKarteModell::aktuellerWert(const Eintrag& e) const {
    const auto& formular = objekt().formular;
    if (!formular) return std::nullopt;
    return formular->wert(e.feld);
}

// An entry with a factId never counts as filled, whatever the form holds.
bool ImportPruefKarteModell::gefuellt(const Eintrag& e) const { return !e.factId && !istLeer(aktuellerWert(e)); }

QString ImportPruefKarteModell::standText(const Eintrag& e) const {
    return abschnitt() ? abschnitt()->stand.value(e.stand, e.stand) : e.stand;
}

void ImportPruefKarteModell::erledigen(const Eintrag& e, std::optional<JSONWert> wert) {
    // Has to precede the signal, because offen() leaves out the entry by this key while the card
    // rebuilds.
    m_unterwegs.insert(e.schluessel);
    m_meldung.reset();
    if (wert) ++m_erledigtZaehler;
    emit geaendert();
    m_kette->schlange.append({e, std::move(wert)});
    // The running coroutine checks the queue again after each save and will reach this order
    // itself.
    if (m_kette->laeuft) return;
    m_kette->laeuft = true;
    // Captures the Kette and the data object but not this, since the model may be gone before the
    // work ends. The data object must last until then.
    m_teile.aufgaben.starten(
        [kette = m_kette, objekte = &m_teile.objekte](Abbruch ab) { return abarbeiten(kette, objekte, ab); });
}

void ImportPruefKarteModell::fertig(const QString& schluessel, std::optional<Objekt> neu,
                                    std::optional<QString> meldung) {
    // The key stays hidden after success; released here, the entry would reappear until a listing
    // without it is set.
    if (neu) {
        if (m_teile.gespeichert) m_teile.gespeichert(*neu);
        return;
    }
    m_unterwegs.remove(schluessel);
    if (meldung) m_meldung = meldung;
    emit geaendert();
}

QCoro::Task<void> ImportPruefKarteModell::abarbeiten(std::shared_ptr<Kette> kette, ObjekteDaten* objekte,
                                                     Abbruch abbruch) {
    // Not cancelled with the card: each save waits only for the one before it.
    while (!kette->schlange.isEmpty()) {
        const Kette::Auftrag auftrag = kette->schlange.takeFirst();
        const QString& schluessel = auftrag.eintrag.schluessel;
        const auto ende = [&](std::optional<Objekt> neu, std::optional<QString> meldung) {
            if (kette->karte) kette->karte->fertig(schluessel, std::move(neu), std::move(meldung));
        };
        // Determined anew for each order, so it builds on the stamp and the settled keys of the
        // save before. A listing fixed once before the loop would make the second save outdated.
        const Objekt o = kette->aktuell();
        std::optional<JSONWert> pruefung;
        if (o.formular && !o.formular->empty() && o.formular->enthaelt(QStringLiteral("importPruefung")))
            pruefung = o.formular->wert(QStringLiteral("importPruefung"));
        else
            pruefung = o.daten.wert(QStringLiteral("importPruefung"));
        // Without a stamp or a review object nothing can be saved; the entry becomes open again
        // without a message.
        if (!o.standRoh || !pruefung || !pruefung->objektWert()) {
            ende(std::nullopt, std::nullopt);
            continue;
        }
        // A copy of the whole review object, so its other keys go back unchanged with the patch.
        JSONWert::Objekt objektWert = *pruefung->objektWert();
        QStringList erledigt = objektWert.wert(QStringLiteral("erledigt")).value_or(JSONWert()).texte();
        if (!erledigt.contains(schluessel)) erledigt.append(schluessel);
        JSONWert::Liste liste;
        for (const QString& s : std::as_const(erledigt)) liste.append(JSONWert(s));
        objektWert.setzen(QStringLiteral("erledigt"), JSONWert(liste));
        DatenPatch patch;
        patch.insert(QStringLiteral("importPruefung"), JSONWert(objektWert));
        // Value and record travel in one patch, so a reading is not saved without its entry being
        // settled.
        if (auftrag.wert) patch.insert(auftrag.eintrag.feld, *auftrag.wert);
        std::optional<Versuch<Objekt>> neu;
        try {
            neu = co_await versucht(objekte->formularAendern(o.id(), patch, *o.standRoh, abbruch));
        } catch (const Abgebrochen&) {
            // Not a task's failure: the chain's end, which drops the entries still waiting.
            kette->schlange.clear();
            // Reset before rethrowing; otherwise later orders would wait for a coroutine that has
            // ended.
            kette->laeuft = false;
            throw;
        }
        if (*neu) {
            // Copied before the next line moves the value out; the order of the two matters.
            kette->neuester = neu->wert();
            ende(std::move(neu->wert()), std::nullopt);
        } else {
            const RivurFehler& f = neu->fehler();
            ende(std::nullopt, f.istStandVeraltet()
                                   ? text(QStringLiteral("konfliktTitel")) + QStringLiteral(": ") +
                                         text(QStringLiteral("konfliktText"))
                                   : text(QStringLiteral("fehlerTitel")) + QStringLiteral(": ") + f.meldung());
        }
    }
    // There is no suspension between finding the queue empty and this line, so no order from the
    // same thread can slip in between and be left waiting.
    kette->laeuft = false;
}
