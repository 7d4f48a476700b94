/*
 * Holds the inputs of one catalog section as two maps, m_vorher as loaded and m_werte as edited,
 * and derives the patch to save from their difference. Setters write m_werte and emit
 * eingabenGeaendert; a change of marketing type may first raise a price question that has to be
 * answered. m_zusatz carries extra values from that answer into the patch. speichern sends the
 * patch together with the state it is based on, and neuLaden replaces that base while keeping the
 * user's own edits. m_arbeitet marks both operations as running.
 */
#include "bereiche/angaben/AbschnittBearbeitenModell.h"

#include "daten/ObjekteDaten.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"

namespace {
using Eingabe = KatalogObjektAbschnitt::Eingabe;

// Uses the aliasing constructor with an empty owner: the pointer is usable, but nothing is counted
// and nothing is ever deleted through it.
std::shared_ptr<const Katalog> geteilt(const Katalog& katalog) {
    // The catalog outlives every sheet (the shared one, or a test's).
    return std::shared_ptr<const Katalog>(std::shared_ptr<const Katalog>(), &katalog);
}
}  // namespace

AbschnittBearbeitenModell::AbschnittBearbeitenModell(KatalogObjektAbschnitt abschnitt, Objekt objekt,
                                                     ObjekteDaten& daten, std::function<void(Objekt)> gespeichert,
                                                     const Katalog& katalog, QObject* eltern)
    : QObject(eltern),
      m_abschnitt(std::move(abschnitt)),
      m_objekt(std::move(objekt)),
      m_daten(daten),
      m_gespeichert(std::move(gespeichert)),
      m_katalog(katalog),
      m_eingabe(ObjektAngaben(geteilt(katalog))),
      m_formatierbar(katalog.textFormat.felder.cbegin(), katalog.textFormat.felder.cend()) {
    // Both maps start equal, so a freshly opened sheet has no changes.
    m_vorher = werte(m_objekt, m_abschnitt.felder, m_katalog);
    m_werte = m_vorher;
}

AbschnittBearbeitenModell::Werte AbschnittBearbeitenModell::werte(const Objekt& objekt, const QList<Feld>& felder,
                                                                  const Katalog& katalog) {
    const ObjektAngaben angaben(geteilt(katalog));
    const JSONWert::Objekt daten = objekt.felder();
    Werte w;
    // A key listed twice takes its first field.
    for (const Feld& f : felder)
        if (!w.contains(f.schluessel)) w.insert(f.schluessel, EingabeWert::aus(angaben, f, daten));
    // Without a currency in the form data the listing's own currency is the one its prices show.
    const QString waehrung = QStringLiteral("currency");
    // Applies only if the section has a currency field. A listing with "eur" then shows "EUR", and
    // as the value goes into m_vorher and m_werte alike, it does not count as an edit.
    if (const auto it = w.find(waehrung); it != w.end() && it->textWert().isEmpty() && !objekt.waehrung.isEmpty())
        *it = EingabeWert::text(objekt.waehrung.toUpper());
    return w;
}

QList<AbschnittBearbeitenModell::Feld> AbschnittBearbeitenModell::sichtbareFelder() const {
    // Visibility is decided with gespeicherteWerte(). It can differ after a reload, which is why
    // neuLaden compares the fields before and after.
    return m_eingabe.angaben.sichtbareFelder(m_abschnitt, gespeicherteWerte());
}

DatenPatch AbschnittBearbeitenModell::aenderungen() const {
    DatenPatch patch = m_eingabe.aenderungen(sichtbareFelder(), m_vorher, m_werte).value_or(DatenPatch());
    // The form has priority: an extra value is added only for a key the patch does not hold. If a
    // price was marked for emptying and the user then typed a new one in its visible field, the
    // typed price is saved.
    for (auto it = m_zusatz.begin(); it != m_zusatz.end(); ++it)
        if (!patch.contains(it.schluessel())) patch.insert(it.schluessel(), it.wert());
    return patch;
}

QSet<QString> AbschnittBearbeitenModell::unlesbareZahlen() const {
    const QStringList liste = m_eingabe.unlesbareZahlen(sichtbareFelder(), m_werte);
    return QSet<QString>(liste.cbegin(), liste.cend());
}

bool AbschnittBearbeitenModell::istBasis() const { return m_abschnitt.id == QStringLiteral("basis"); }

QList<QList<AbschnittBearbeitenModell::Feld>> AbschnittBearbeitenModell::gruppen() const {
    QList<QList<Feld>> gruppen;
    QList<Feld> lauf;
    const bool basis = istBasis();
    for (const Feld& f : sichtbareFelder()) {
        // These fields get a card of their own and end the running group. The fields a, b, c, d
        // with c a long text give the groups [a, b], [c], [d].
        const bool allein = f.eingabe == Eingabe::mehrfach || f.eingabe == Eingabe::langtext ||
                            (basis && (f.schluessel == KatalogBasis::Schluessel::marketingType ||
                                       f.schluessel == KatalogBasis::Schluessel::mainCategory));
        if (!allein) {
            lauf.append(f);
            continue;
        }
        // The exchange hands the run over and leaves an empty one behind; the check keeps two lone
        // fields in a row from producing an empty group between them.
        if (!lauf.isEmpty()) gruppen.append(std::exchange(lauf, {}));
        gruppen.append({f});
    }
    if (!lauf.isEmpty()) gruppen.append(lauf);
    return gruppen;
}

// ---- project notice ----

bool AbschnittBearbeitenModell::istGeerbt(const QString& schluessel) const {
    return m_objekt.geerbteFelder().contains(schluessel);
}

bool AbschnittBearbeitenModell::zeigtProjektHinweis() const {
    // A listing without a project shows no notice, whatever its inherited fields say.
    if (!m_objekt.projektID) return false;
    const QSet<QString> geerbt = m_objekt.geerbteFelder();
    for (const Feld& f : sichtbareFelder())
        if (geerbt.contains(f.schluessel)) return true;
    return false;
}

namespace {
// No callback and a callback without an answer both count as no, which selects the general project
// texts.
bool gesamt(const AbschnittBearbeitenModell::Gesamtverkauf& f, const Objekt& o) { return f && f(o).value_or(false); }
}  // namespace

QString AbschnittBearbeitenModell::projektHinweis() const {
    return gesamt(m_gesamtverkauf, m_objekt) ? m_katalog.projekt.anlage.geerbtHinweis
                                             : m_katalog.projekt.texte.geerbtHinweis;
}

QString AbschnittBearbeitenModell::projektSprungText() const {
    return gesamt(m_gesamtverkauf, m_objekt) ? m_katalog.projekt.anlage.zumHaus : m_katalog.projekt.texte.zumProjekt;
}

QString AbschnittBearbeitenModell::geerbtText() const {
    return gesamt(m_gesamtverkauf, m_objekt) ? m_katalog.projekt.anlage.vomHaus : m_katalog.projekt.texte.vomProjekt;
}

void AbschnittBearbeitenModell::zumProjekt() {
    if (!m_objekt.projektID || !aenderungen().isEmpty()) return;
    // Copied before schliessen is emitted, so the jump does not depend on what the slots do. The
    // sheet closes first and the navigation follows.
    const QUuid projekt = *m_objekt.projektID;
    emit schliessen();
    if (m_projektOeffnen) m_projektOeffnen(projekt);
}

// ---- bindings ----

QString AbschnittBearbeitenModell::textWert(const QString& schluessel) const {
    return m_werte.value(schluessel, EingabeWert::text(QString())).textWert();
}

bool AbschnittBearbeitenModell::wahrWert(const QString& schluessel) const {
    return m_werte.value(schluessel, EingabeWert::wahr(false)).wahrWert();
}

QStringList AbschnittBearbeitenModell::listenWerte(const QString& schluessel) const {
    return m_werte.value(schluessel, EingabeWert::liste({})).listenWerte();
}

void AbschnittBearbeitenModell::setzeEintrag(const QString& schluessel, EingabeWert wert) {
    const auto it = m_werte.constFind(schluessel);
    // Writing the value already held emits nothing, so a row that reports back the text it was
    // just given cannot start a loop of refreshes.
    if (it != m_werte.cend() && *it == wert) return;
    m_werte.insert(schluessel, std::move(wert));
    emit eingabenGeaendert();
}

void AbschnittBearbeitenModell::setzeText(const QString& schluessel, const QString& text) {
    setzeEintrag(schluessel, EingabeWert::text(text));
}
void AbschnittBearbeitenModell::setzeWahr(const QString& schluessel, bool wert) {
    setzeEintrag(schluessel, EingabeWert::wahr(wert));
}
void AbschnittBearbeitenModell::setzeListe(const QString& schluessel, const QStringList& liste) {
    setzeEintrag(schluessel, EingabeWert::liste(liste));
}

std::optional<QString> AbschnittBearbeitenModell::einheit(const Feld& feld) const {
    std::optional<QString> e;
    if (feld.einheit) {
        e = Text::getrimmt(*feld.einheit);
    } else if (feld.format && *feld.format == QStringLiteral("eur")) {
        QString code = m_objekt.waehrung;
        // A currency among the stored values goes before the listing's own. After upper-casing,
        // "eur" becomes €, while a code without a sign here, such as "chf", is shown as "CHF".
        if (auto w = gespeicherteWerte().wert(QStringLiteral("currency")))
            if (auto t = w->textWert()) code = *t;
        code = code.toUpper();
        if (code == QStringLiteral("EUR"))
            e = QStringLiteral("€");
        else if (code == QStringLiteral("USD"))
            e = QStringLiteral("$");
        else if (code == QStringLiteral("GBP"))
            e = QStringLiteral("£");
        else
            e = code;
    }
    // A title that already names the unit gets none, so "Preis (€)" is not followed by a second €.
    // An empty unit is contained in every title and is dropped here too.
    if (e && feld.titel.contains(*e)) return std::nullopt;
    return e;
}

JSONWert::Objekt AbschnittBearbeitenModell::formularWerte() const {
    JSONWert::Objekt werte = gespeicherteWerte();
    const DatenPatch patch = aenderungen();
    for (auto it = patch.cbegin(); it != patch.cend(); ++it) werte.setzen(it.key(), it.value());
    return werte;
}

bool AbschnittBearbeitenModell::geaendert(const QString& schluessel, const EingabeWert& wert) const {
    const auto it = m_vorher.constFind(schluessel);
    // A key missing from m_vorher counts as changed, so its value is kept on a reload.
    return it == m_vorher.cend() || !(*it == wert);
}

// ---- base section ----

void AbschnittBearbeitenModell::vermarktungWaehlen(const QString& neu) {
    const QString alt = textWert(KatalogBasis::Schluessel::marketingType);
    if (neu == alt) return;
    JSONWert::Objekt daten = gespeicherteWerte();
    // Extra values from an earlier answer are laid over the stored ones, so a price already marked
    // for emptying reaches the check as empty.
    for (auto it = m_zusatz.begin(); it != m_zusatz.end(); ++it) daten.setzen(it.schluessel(), it.wert());
    if (auto frage = m_katalog.basis.preisFrage(alt, neu, daten)) {
        // The type is not written yet. m_werte keeps the old one until preisFrageBeantworten, and
        // a discarded question therefore has nothing to undo.
        m_preisFrage = *frage;
        emit preisFrageGeaendert();
        return;
    }
    setzeText(KatalogBasis::Schluessel::marketingType, neu);
}

void AbschnittBearbeitenModell::objektartWaehlen(const QString& neu) {
    if (neu == textWert(KatalogBasis::Schluessel::mainCategory)) return;
    m_werte.insert(KatalogBasis::Schluessel::mainCategory, EingabeWert::text(neu));
    // The types on offer depend on the category, see optionen, so the old type is cleared with it.
    // Both values are written before the one signal, and no listener sees the new category with
    // the old type.
    m_werte.insert(KatalogBasis::Schluessel::objectType, EingabeWert::text(QString()));
    emit eingabenGeaendert();
}

void AbschnittBearbeitenModell::waehlen(const QString& schluessel, const QString& wert) {
    if (istBasis() && schluessel == KatalogBasis::Schluessel::marketingType)
        vermarktungWaehlen(wert);
    else if (istBasis() && schluessel == KatalogBasis::Schluessel::mainCategory)
        objektartWaehlen(wert);
    else
        setzeText(schluessel, wert);
}

std::optional<QList<FormularWerte::Option>> AbschnittBearbeitenModell::optionen(const Feld& feld) const {
    // No value means that this model has no list of its own for the field; an existing list
    // depends on the category currently chosen, not the stored one.
    if (!istBasis() || feld.schluessel != KatalogBasis::Schluessel::objectType) return std::nullopt;
    const auto it = m_werte.constFind(KatalogBasis::Schluessel::mainCategory);
    std::optional<QString> kategorie;
    if (it != m_werte.cend()) kategorie = it->textWert();
    return basis().objekttypen(kategorie);
}

FormularWerte::Kacheln AbschnittBearbeitenModell::kacheln(const Feld& feld) const {
    if (!istBasis()) return Kacheln::keine;
    if (feld.schluessel == KatalogBasis::Schluessel::marketingType) return Kacheln::vermarktung;
    if (feld.schluessel == KatalogBasis::Schluessel::mainCategory) return Kacheln::objektart;
    return Kacheln::keine;
}

void AbschnittBearbeitenModell::preisFrageBeantworten(bool altesFeldLeeren) {
    if (!m_preisFrage) return;
    // The question is taken out before anything is emitted, so a dialog that closes in response
    // and reports back meets the check above and changes nothing.
    const KatalogBasis::PreisFrage frage = *std::exchange(m_preisFrage, std::nullopt);
    // The emptied price goes to m_zusatz because the patch from the form covers visible fields
    // only, and the old price field need not be among them.
    if (altesFeldLeeren) m_zusatz.setzen(frage.altesFeld, JSONWert(QString()));
    m_werte.insert(KatalogBasis::Schluessel::marketingType, EingabeWert::text(frage.neu));
    emit preisFrageGeaendert();
    emit eingabenGeaendert();
}

void AbschnittBearbeitenModell::preisFrageVerwerfen() {
    if (!m_preisFrage) return;
    m_preisFrage.reset();
    emit preisFrageGeaendert();
}

// ---- save and reload ----

void AbschnittBearbeitenModell::speichern() {
    if (m_arbeitet) return;
    const DatenPatch patch = aenderungen();
    // Nothing to save closes the sheet at once, without a request.
    if (patch.isEmpty()) {
        emit schliessen();
        return;
    }
    if (!unlesbareZahlen().isEmpty()) return;
    // The request below dereferences this value, so a listing without it is not sent.
    if (!m_objekt.standRoh) return;
    m_arbeitet = true;
    m_meldung.reset();
    m_veraltet = false;
    emit zustandGeaendert();
    // The patch is captured by value: input made while the request runs does not alter what is
    // sent.
    m_aufgaben.starten(
        [this, patch](Abbruch ab) -> QCoro::Task<void> {
            Objekt neu = co_await m_daten.formularAendern(m_objekt.id(), patch, *m_objekt.standRoh, ab);
            if (m_gespeichert) m_gespeichert(neu);
            emit schliessen();
            // Cleared only after schliessen, so the closing sheet still sees a running save and
            // waits for the next signal before it deletes itself.
            m_arbeitet = false;
            emit zustandGeaendert();
        },
        [this](const RivurFehler& f) {
            // A stale base is the one failure that offers the reload. The inputs stay as they are,
            // and the counter rises before fehlgeschlagen, whose slot reads it.
            m_veraltet = f.istStandVeraltet();
            m_meldung = f.meldung();
            ++m_fehlerZaehler;
            m_arbeitet = false;
            emit fehlgeschlagen();
            emit zustandGeaendert();
        });
}

void AbschnittBearbeitenModell::neuLaden() {
    m_arbeitet = true;
    emit zustandGeaendert();
    m_aufgaben.starten(
        [this](Abbruch ab) -> QCoro::Task<void> {
            Objekt neu = co_await m_daten.objektLaden(m_objekt.id(), ab);
            // Must be read before m_objekt is replaced, otherwise both sides of the later
            // comparison would describe the new listing.
            const QList<Feld> vorherSichtbar = sichtbareFelder();
            // The user's edits are picked out against the old m_vorher and laid over the fresh
            // values. With 80 loaded, 85 typed and 90 now stored, the field keeps 85 and m_vorher
            // becomes 90, so 85 is still a change; an untouched field moves to 90.
            Werte eigene;
            for (auto it = m_werte.cbegin(); it != m_werte.cend(); ++it)
                if (geaendert(it.key(), it.value())) eigene.insert(it.key(), it.value());
            const Werte frisch = werte(neu, m_abschnitt.felder, m_katalog);
            m_objekt = neu;
            m_vorher = frisch;
            m_werte = frisch;
            for (auto it = eigene.cbegin(); it != eigene.cend(); ++it) m_werte.insert(it.key(), it.value());
            m_meldung.reset();
            m_veraltet = false;
            if (m_gespeichert) m_gespeichert(neu);
            m_arbeitet = false;
            // Rows are rebuilt only if the set of fields differs, and before the value signal, so
            // that signal reaches the rows that stay.
            if (sichtbareFelder() != vorherSichtbar) emit felderGeaendert();
            emit eingabenGeaendert();
            emit zustandGeaendert();
        },
        [this](const QString& satz) {
            // Only the message changes. m_veraltet keeps its value, so the reload remains on offer
            // after a failed attempt, and the inputs are untouched.
            m_meldung = satz;
            m_arbeitet = false;
            emit zustandGeaendert();
        });
}
