/*
 * Turns the units of one project into the rows, sums and texts of its card, and loads a single
 * unit for editing. No derived value is stored: zeilen() asks the shared listings model each time,
 * and the sums and the sheet's other units are built from that. An edit passes through two states,
 * m_laedtEinheit while the unit loads and m_aendert once it has arrived. Each step emits
 * geaendert(), upon which a view reads the values again.
 */
#include "bereiche/objekte/AnlageEinheitenKarteModell.h"

#include "bereiche/objekte/EinheitBlattModell.h"
#include "daten/ObjekteDaten.h"
#include "kern/Format.h"
#include "kern/Text.h"
#include "zustand/ObjekteModell.h"

#include <QFontMetricsF>

AnlageEinheitenKarteModell::AnlageEinheitenKarteModell(Objekt projekt, ObjekteModell& objekte, ObjekteDaten& daten,
                                                       KatalogProjekt::AnlageTexte texte, QObject* eltern)
    : QObject(eltern), m_projekt(std::move(projekt)), m_objekte(objekte), m_daten(daten), m_texte(std::move(texte)) {
    connect(&m_objekte, &ObjekteModell::wohnungenGeaendert, this, &AnlageEinheitenKarteModell::geaendert);
    connect(&m_objekte, &ObjekteModell::listeGeaendert, this, &AnlageEinheitenKarteModell::geaendert);
}

void AnlageEinheitenKarteModell::setzeProjekt(const Objekt& projekt) {
    // Compared before m_projekt is overwritten, since afterwards both stands would be equal. The
    // same stand skips the reload, but geaendert() still goes out because other fields, such as
    // the currency, may differ.
    const bool neuLaden = projekt.standRoh != m_projekt.standRoh;
    m_projekt = projekt;
    if (neuLaden) laden();
    emit geaendert();
}

void AnlageEinheitenKarteModell::laden() {
    // A newer reload replaces a running one. m_laden is a scope of its own, so this does not
    // cancel a unit being loaded in m_aufgaben.
    m_laden.abbrechen();
    m_laden.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_objekte.ladenAusfuehren(ab); });
}

QList<WohnungZeile> AnlageEinheitenKarteModell::zeilen() const {
    QList<WohnungZeile> z;
    for (const Objekt& o : m_objekte.einheiten(m_projekt)) z.append(WohnungZeile::aus(o));
    return WohnungZeile::sortiert(std::move(z));
}

std::optional<QString> AnlageEinheitenKarteModell::mietSumme() const {
    const AnlageSumme s = summe();
    if (!s.miete || *s.miete <= 0) return std::nullopt;
    return Format::preis(s.miete, m_projekt.waehrung, std::nullopt);
}

QString AnlageEinheitenKarteModell::summenZeile() const {
    const AnlageSumme s = summe();
    QStringList teile{QString::number(s.einheiten) +
                      (s.einheiten == 1 ? QStringLiteral(" Einheit") : QStringLiteral(" Einheiten"))};
    if (s.flaeche && *s.flaeche > 0)
        if (auto f = Format::flaeche(s.flaeche)) teile.append(*f);
    // When no unit states whether it is let, the part is left out, rather than claiming that 0 are
    // let.
    if (s.bekannt >= 1) teile.append(QString::number(s.vermietet) + QLatin1Char(' ') + m_texte.vermietet);
    return teile.join(QStringLiteral(" · "));
}

std::optional<QString> AnlageEinheitenKarteModell::miete(const WohnungZeile& zeile) const {
    if (!zeile.miete || *zeile.miete <= 0) return std::nullopt;
    return Format::preis(zeile.miete, m_projekt.waehrung, std::nullopt);
}

namespace {

// Floor, rooms and area, those present.
QStringList untertitelTeile(const WohnungZeile& zeile) {
    QStringList teile;
    if (!zeile.geschoss.isEmpty()) teile.append(zeile.geschoss);
    if (auto z = Format::zimmer(zeile.zimmer)) teile.append(*z);
    if (auto f = Format::flaeche(zeile.flaeche)) teile.append(*f);
    return teile;
}

}  // namespace

QString AnlageEinheitenKarteModell::untertitel(const WohnungZeile& zeile) {
    return Text::getrimmt(untertitelTeile(zeile).join(QStringLiteral(" · ")));
}

QString AnlageEinheitenKarteModell::untertitel(const WohnungZeile& zeile, const QFont& schrift, qreal breite) {
    QStringList teile = untertitelTeile(zeile);
    const QFontMetricsF fm(schrift);
    QString text = Text::getrimmt(teile.join(QStringLiteral(" · ")));
    // The least telling part first: the floor, then the rooms.
    while (teile.size() > 1 && fm.horizontalAdvance(text) > breite) {
        // teile holds only the parts present: without a floor the rooms go first. "EG · 3 Zimmer ·
        // 78 m²" shrinks to "3 Zimmer · 78 m²", then to "78 m²", which stays even if it is too
        // wide.
        teile.removeFirst();
        text = Text::getrimmt(teile.join(QStringLiteral(" · ")));
    }
    return text;
}

AnlageEinheitenKarteModell::~AnlageEinheitenKarteModell() = default;

void AnlageEinheitenKarteModell::bearbeiten(const QUuid& id) {
    // One unit at a time: while one loads or its sheet is open, further edits are ignored.
    if (m_laedtEinheit || m_aendert) return;
    m_laedtEinheit = id;
    m_meldung.reset();
    emit geaendert();
    m_aufgaben.starten(
        [this, id](Abbruch ab) -> QCoro::Task<void> {
            Objekt einheit = co_await m_daten.objektLaden(id, ab);
            // Both states change before the signal, so a listener never finds the unit loading and
            // ready at once.
            m_laedtEinheit.reset();
            m_aendert = std::move(einheit);
            emit geaendert();
        },
        [this](const QString& satz) {
            // Releasing the lock lets the unit be tried again; m_aendert stays empty, so
            // blattModell() returns null.
            m_laedtEinheit.reset();
            m_meldung = satz;
            emit geaendert();
        });
}

std::unique_ptr<EinheitBlattModell> AnlageEinheitenKarteModell::blattModell() const {
    if (!m_aendert) return nullptr;
    QList<WohnungZeile> andere;
    for (const WohnungZeile& z : zeilen())
        if (z.id != m_aendert->id()) andere.append(z);
    return std::make_unique<EinheitBlattModell>(*m_aendert, m_projekt.waehrung, andere, m_daten, m_objekte, m_texte);
}

void AnlageEinheitenKarteModell::blattGeschlossen() {
    // A repeated close emits nothing.
    if (!m_aendert) return;
    m_aendert.reset();
    emit geaendert();
}
