/*
 * Turns the model's phase into widgets: each change the model reports runs aufbauen, which empties
 * the column and calls the builder for the current phase. A list that already stands is the
 * exception, since wahlZeigen then refreshes its rows and button in place. The fill section has
 * its own signal, handled by ergaenzungZeigen, so its progress does not rebuild the page. Clicks
 * go to the model or to the callbacks in m_teile. The model owns the choice, and its signal brings
 * the outcome back to the widgets.
 */
#include "bereiche/bestand/Is24Uebernehmen.h"

#include "bereiche/bestand/BestandBausteine.h"
#include "bereiche/bestand/Is24UebernehmenModell.h"
#include "teile/NeuSpalte.h"
#include "design/Beschriftung.h"
#include "design/Druckeffekt.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Zustandsknopf.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QVBoxLayout>

using namespace BestandBausteine;
using Fall = Is24UebernehmenModell::Phase::Fall;

namespace {

// Margins and spacing are zero so that rows and the hairlines between them touch. Callers add
// their rows through layout().
Karte* zeilenKarte(QWidget* eltern, const QString& name) {
    auto* k = new Karte(16, 0, eltern);
    k->setObjectName(name);
    auto* l = new QVBoxLayout(k);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return k;
}

// The lambda is needed because serif takes arguments, while the other fonts here are passed as
// plain function pointers.
Beschriftung* gross(const QString& t, QWidget* eltern, const QString& name) {
    return text(
        t, [] { return RivurSchrift::serif(28, Textstil::titel1); }, RivurFarbe::text, eltern, name);
}

}  // namespace

Is24Uebernehmen::Is24Uebernehmen(Teile teile, QWidget* eltern) : QWidget(eltern), m_teile(std::move(teile)) {
    setObjectName(QStringLiteral("vonIs24"));
    setWindowTitle(QStringLiteral("Von ImmoScout24"));
    // m_spalte and m_layout must be set before aufbauen runs, as every builder puts its widgets
    // into them.
    const auto [flaeche, spalte, l] = neuSpalte(this, 640, int(Abstand::l));
    m_spalte = spalte;
    m_layout = l;
    connect(&m_teile.modell, &Is24UebernehmenModell::geaendert, this, &Is24Uebernehmen::aufbauen);
    connect(&m_teile.modell, &Is24UebernehmenModell::ergaenzungGeaendert, this, &Is24Uebernehmen::ergaenzungZeigen);
    // The signals only tell of later changes, so the phase the model is in now has to be built
    // here.
    aufbauen();
}

// Qt sends a show event each time the page appears, not just the first time. That is harmless
// because start() returns once a load has begun or the phase is no longer laden.
void Is24Uebernehmen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_teile.modell.start();
}

void Is24Uebernehmen::aufbauen() {
    // A change of the choice alone keeps the rows (and the scroll position).
    const Is24UebernehmenModell& m = m_teile.modell;
    // The flag is true only while the list's widgets stand. A reload passes through Fall::laden,
    // which clears it, so newly loaded objects get new rows instead of a refresh of the old ones.
    if (m.phase().fall == Fall::liste && m_listeSteht) return wahlZeigen();
    // takeAt hands the layout item to the caller, hence the delete. Spacings and the final stretch
    // are items without a widget, so widget() is null for them.
    while (QLayoutItem* eintrag = m_layout->takeAt(0)) {
        // deleteLater and not delete: a rebuild can run inside the click of a button in this
        // column. "Erneut versuchen", for example, calls laden(), whose phase change leads
        // straight back here while that button is still emitting.
        if (QWidget* w = eintrag->widget()) w->deleteLater();
        delete eintrag;
    }
    // The old widgets live on until the event loop deletes them, so their QPointers are not null
    // yet. Clearing them here keeps wahlZeigen and ergaenzungZeigen from writing to discarded
    // widgets.
    m_zeilen.clear();
    m_ergaenzt.clear();
    m_starten = nullptr;
    m_ergaenzen = nullptr;
    m_listeSteht = false;
    // fertigBauen and fehlerBauen set a tighter spacing on this same layout, so the default has to
    // be restored before each build.
    m_layout->setSpacing(int(Abstand::l));
    switch (m.phase().fall) {
    case Fall::laden: fortschrittBauen(QStringLiteral("Deine Objekte bei ImmoScout24 werden geladen …")); break;
    // Every finished object emits geaendert, so this block is built anew with the next number in
    // its title.
    case Fall::uebernehmen: fortschrittBauen(m.fortschrittText()); break;
    case Fall::liste: listeBauen(); break;
    case Fall::fertig: fertigBauen(); break;
    case Fall::fehler: fehlerBauen(); break;
    }
    // Takes up the spare height so that the content stays at the top. The next rebuild removes it
    // with the other items.
    m_layout->addStretch();
}

void Is24Uebernehmen::fortschrittBauen(const QString& titel) {
    m_layout->addSpacing(int(Abstand::xxxl));
    // No fraction is passed on; how far the run has come is told by the title alone.
    m_layout->addWidget(fortschrittBlock(m_spalte, m_teile.uhr, std::nullopt, titel, {}, QStringLiteral("vonIs24")));
}

void Is24Uebernehmen::listeBauen() {
    const Is24UebernehmenModell& m = m_teile.modell;
    QWidget* s = m_spalte;
    // Returning here leaves m_listeSteht false and m_starten null, so a later change takes the
    // full rebuild. An account whose objects are all in Rivur already does not end here: it gets
    // the heading with 0, no card and no button, then the section of schonDaBauen.
    if (m.objekte().isEmpty()) {
        m_layout->addWidget(text(QStringLiteral("In deinem ImmoScout24-Konto stehen keine Objekte."),
                                 &RivurSchrift::klein, RivurFarbe::textLeise, s, QStringLiteral("vonIs24Leer")));
        return;
    }
    m_layout->addWidget(gross(m.kopf(), s, QStringLiteral("vonIs24Kopf")));
    const QList<Is24Objekt> neue = m.neue();
    auto* karte = zeilenKarte(s, QStringLiteral("vonIs24Liste"));
    for (qsizetype i = 0; i < neue.size(); ++i) {
        const Is24Objekt& o = neue.at(i);
        // The line goes before each row but the first, so three rows get two lines.
        if (i > 0) karte->layout()->addWidget(new Haarlinie(Qt::Horizontal, karte));
        auto* zeile = new BestandZeile(o.titel, Is24UebernehmenModell::unterzeile(o), karte, m_teile.uhr);
        zeile->setObjectName(QStringLiteral("vonIs24Zeile-") + o.id);
        zeile->setCheckable(true);
        // The id is captured by value because neue is gone when the click comes. Qt has already
        // flipped the checkable row by then; umschalten changes the model, and wahlZeigen sets the
        // row to the model's state.
        connect(zeile, &QAbstractButton::clicked, this, [this, id = o.id] { m_teile.modell.umschalten(id); });
        karte->layout()->addWidget(zeile);
        m_zeilen.insert(o.id, zeile);
    }
    karte->setVisible(!neue.isEmpty());
    m_layout->addWidget(karte);
    if (!neue.isEmpty()) {
        m_starten = hauptKnopf(m.knopfText(), m_teile.uhr, s, QStringLiteral("vonIs24Starten"));
        connect(m_starten, &QAbstractButton::clicked, this, [this] { m_teile.modell.uebernehmen(); });
        m_layout->addWidget(m_starten);
    }
    if (!m.schonDa().isEmpty()) schonDaBauen();
    // Set only after the rows exist, because from here on aufbauen relies on m_zeilen and
    // m_starten being filled.
    m_listeSteht = true;
    wahlZeigen();
    // Texts from an earlier fill are kept in the model by id, so they reappear after a rebuild, as
    // does the state of a fill that is still running.
    ergaenzungZeigen();
}

void Is24Uebernehmen::schonDaBauen() {
    const Is24UebernehmenModell& m = m_teile.modell;
    auto* block = new QWidget(m_spalte);
    block->setObjectName(QStringLiteral("vonIs24SchonDa"));
    auto* bl = new QVBoxLayout(block);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(int(Abstand::xs));
    bl->addWidget(text(m.schonDaKopf(), &RivurSchrift::ueberschrift, RivurFarbe::text, block,
                       QStringLiteral("vonIs24SchonDaKopf")));
    bl->addWidget(
        text(QStringLiteral("Ergänzen füllt nur leere Felder aus ImmoScout24 nach, zum Beispiel Energieträger "
                            "oder Baujahr. Nichts wird überschrieben."),
             &RivurSchrift::fussnote, RivurFarbe::textLeise, block));
    for (const Is24Objekt& o : m.schonDa()) {
        auto* eintrag = new QWidget(block);
        auto* el = new QVBoxLayout(eintrag);
        el->setContentsMargins(0, 0, 0, 0);
        el->setSpacing(2);
        el->addWidget(text(o.titel, &RivurSchrift::klein, RivurFarbe::text, eintrag));
        // Starts empty; ergaenzungZeigen hides it until the model has a text for this id.
        auto* ergebnis = text({}, &RivurSchrift::fussnote, RivurFarbe::textLeise, eintrag,
                              QStringLiteral("vonIs24Ergaenzt-") + o.id);
        el->addWidget(ergebnis);
        m_ergaenzt.insert(o.id, ergebnis);
        bl->addWidget(eintrag);
    }
    auto* knopfZeile = new QWidget(block);
    knopfZeile->setMinimumHeight(44);
    auto* kl = new QHBoxLayout(knopfZeile);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->setSpacing(int(Abstand::xs));
    m_ergaenzenKreisel = new KreiselAnsicht(m_teile.uhr, knopfZeile);
    m_ergaenzenKreisel->setObjectName(QStringLiteral("vonIs24ErgaenztKreisel"));
    kl->addWidget(m_ergaenzenKreisel);
    m_ergaenzen = einfacherKnopf(QStringLiteral("Leere Felder ergänzen"), m_teile.uhr, knopfZeile,
                                 QStringLiteral("vonIs24Ergaenzen"));
    connect(m_ergaenzen, &QAbstractButton::clicked, this, [this] { m_teile.modell.ergaenzen(); });
    kl->addWidget(m_ergaenzen);
    kl->addStretch();
    bl->addWidget(knopfZeile);
    m_layout->addWidget(block);
}

// Copies the model's choice to the rows and the button. setChecked emits toggled but not clicked,
// so this does not call umschalten again.
void Is24Uebernehmen::wahlZeigen() {
    const Is24UebernehmenModell& m = m_teile.modell;
    for (auto it = m_zeilen.cbegin(); it != m_zeilen.cend(); ++it) {
        if (!it.value()) continue;
        const bool an = m.gewaehlt().contains(it.key());
        it.value()->setChecked(an);
        if (an)
            it.value()->setzeSymbol(QStringLiteral("checkmark.circle.fill"), RivurFarbe::gold);
        else
            it.value()->setzeSymbol(QStringLiteral("circle"), RivurFarbe::textBlass);
    }
    if (m_starten) {
        m_starten->setText(m.knopfText());
        // With nothing chosen the button is disabled, matching uebernehmen(), which returns when
        // no id is left.
        m_starten->setEnabled(!m.gewaehlt().isEmpty());
    }
}

// May be called while no list is shown, since a fill can still be running in another phase.
// m_ergaenzt is then empty and m_ergaenzen null, so nothing happens.
void Is24Uebernehmen::ergaenzungZeigen() {
    const Is24UebernehmenModell& m = m_teile.modell;
    for (auto it = m_ergaenzt.cbegin(); it != m_ergaenzt.cend(); ++it) {
        if (!it.value()) continue;
        // value() gives an empty string for an id without a result, which hides the label below.
        const QString t = m.ergaenzung().value(it.key());
        it.value()->setText(t);
        it.value()->setVisible(!t.isEmpty());
    }
    // The spinner needs no check of its own: schonDaBauen creates it before the button and in the
    // same row.
    if (m_ergaenzen) {
        m_ergaenzen->setText(m.ergaenztLaeuft() ? QStringLiteral("Wird ergänzt …")
                                                : QStringLiteral("Leere Felder ergänzen"));
        m_ergaenzen->setEnabled(!m.ergaenztLaeuft());
        m_ergaenzenKreisel->setVisible(m.ergaenztLaeuft());
    }
}

void Is24Uebernehmen::fertigBauen() {
    const Is24UebernehmenModell& m = m_teile.modell;
    QWidget* s = m_spalte;
    // Also applies to the heading and other items added below, as the spacing belongs to the whole
    // column.
    m_layout->setSpacing(int(Abstand::m));
    m_layout->addWidget(gross(m.fertigKopf(), s, QStringLiteral("vonIs24Uebernommen")));
    m_layout->addWidget(
        text(QStringLiteral("Sie stehen als Entwurf in deiner Liste, mit der ImmoScout24-Nummer verknüpft."),
             &RivurSchrift::klein, RivurFarbe::textLeise, s));
    auto* karte = zeilenKarte(s, QStringLiteral("vonIs24Ergebnisse"));
    for (const auto& e : m.ergebnisse()) {
        auto* zeile = new BestandZeile(m.ergebnisTitel(e), e.text, karte, m_teile.uhr);
        zeile->setObjectName(QStringLiteral("vonIs24Ergebnis-") + e.id);
        zeile->zeile()->setObjectName(QStringLiteral("vonIs24ErgebnisText-") + e.id);
        // The symbol follows ok, while arrow and click follow listingId.
        if (e.ok)
            zeile->setzeSymbol(QStringLiteral("checkmark.circle.fill"), RivurFarbe::erfolg);
        else
            zeile->setzeSymbol(QStringLiteral("xmark.circle"), RivurFarbe::fehler);
        zeile->setzePfeil(e.listingId.has_value());
        // Only a row with a listing can be opened. A failed takeover has no listingId, so its row
        // is shown disabled and without a click handler.
        zeile->setEnabled(e.listingId.has_value());
        if (e.listingId)
            connect(zeile, &QAbstractButton::clicked, this, [this, id = *e.listingId] {
                // The callback is optional; calling an empty std::function would throw.
                if (m_teile.oeffnen) m_teile.oeffnen(id);
            });
        karte->layout()->addWidget(zeile);
    }
    karte->setVisible(!m.ergebnisse().isEmpty());
    m_layout->addWidget(karte);
    auto* weiter = hauptKnopf(QStringLiteral("Zur Objektliste"), m_teile.uhr, s, QStringLiteral("vonIs24ZurListe"));
    connect(weiter, &QAbstractButton::clicked, this, [this] {
        if (m_teile.fertig) m_teile.fertig();
    });
    m_layout->addWidget(weiter);
}

void Is24Uebernehmen::fehlerBauen() {
    const auto& p = m_teile.modell.phase();
    QWidget* s = m_spalte;
    m_layout->setSpacing(int(Abstand::s));
    // The flag is set by the model for one particular server code. Both branches use the same
    // object name, and the text and retry button below serve both.
    if (p.nichtVerbunden)
        m_layout->addWidget(hinweis(QStringLiteral("link"), QStringLiteral("Noch nicht verbunden"),
                                    &RivurSchrift::ueberschrift, RivurFarbe::text, s,
                                    QStringLiteral("vonIs24FehlerTitel")));
    else
        m_layout->addWidget(hinweis(QStringLiteral("exclamationmark.circle"), QStringLiteral("Das hat nicht geklappt"),
                                    &RivurSchrift::ueberschrift, RivurFarbe::fehler, s,
                                    QStringLiteral("vonIs24FehlerTitel")));
    m_layout->addWidget(text(p.text, &RivurSchrift::klein, RivurFarbe::textLeise, s, QStringLiteral("vonIs24Fehler")));
    auto* nochmal = hauptKnopf(QStringLiteral("Erneut versuchen"), m_teile.uhr, s, QStringLiteral("vonIs24Erneut"));
    // The fixed policy and the left alignment keep the button at its own size instead of
    // stretching it across the column.
    nochmal->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Calls laden() and not start(), which does nothing once a first load has begun.
    connect(nochmal, &QAbstractButton::clicked, this, [this] { m_teile.modell.laden(); });
    m_layout->addWidget(nochmal, 0, Qt::AlignLeft);
}
