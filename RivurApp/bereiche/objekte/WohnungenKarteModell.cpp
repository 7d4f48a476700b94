/*
 * Answers the card's questions about a project's units from the shared listings model and turns
 * its actions into state changes. Filtering, counting and selection all start from wohnungen(), so
 * they agree with one another at the moment of the call. Actions change a member and then announce
 * geaendert, upon which a listener reads the values again. Reloads run in the model's own task
 * scope, while saves run in the scope handed to the constructor and reach back to the card only
 * through a guarded pointer.
 */
#include "bereiche/objekte/WohnungenKarteModell.h"

#include "daten/ObjekteAblauf.h"
#include "kern/Abgefangen.h"
#include "kern/Format.h"
#include "kern/Text.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "kern/Zeigbar.h"
#include "zustand/ObjekteModell.h"

#include <QPointer>

WohnungenKarteModell::WohnungenKarteModell(Objekt projekt, ObjekteModell& objekte, ObjekteDaten& daten,
                                           KatalogProjekt katalog, AufgabenBereich& lauf, QObject* eltern)
    : QObject(eltern),
      m_projekt(std::move(projekt)),
      m_objekte(objekte),
      m_daten(daten),
      m_katalog(std::move(katalog)),
      m_lauf(lauf) {
    // The shared model's signals are passed on as they come: the rows are derived on demand, so
    // there is nothing here to update first.
    connect(&m_objekte, &ObjekteModell::wohnungenGeaendert, this, &WohnungenKarteModell::geaendert);
    connect(&m_objekte, &ObjekteModell::listeGeaendert, this, &WohnungenKarteModell::geaendert);
}

void WohnungenKarteModell::setzeProjekt(const Objekt& projekt) {
    // Compared before the assignment below, which overwrites the old stamp.
    const bool neuLaden = projekt.standRoh != m_projekt.standRoh;
    m_projekt = projekt;
    if (neuLaden) laden();
    // Announced even with an equal stamp, since other fields of the project count too: istAktiv
    // decides offlineHinweis().
    emit geaendert();
}

void WohnungenKarteModell::laden() {
    // Drops a reload still under way before starting the next. Saves run in m_lauf, so this does
    // not cancel them.
    m_aufgaben.abbrechen();
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_objekte.ladenAusfuehren(ab); });
}

QList<WohnungZeile> WohnungenKarteModell::wohnungen() const {
    QList<WohnungZeile> zeilen;
    for (const Objekt& o : m_objekte.einheiten(m_projekt)) zeilen.append(WohnungZeile::aus(o));
    return WohnungZeile::sortiert(std::move(zeilen));
}

WohnungZaehlung WohnungenKarteModell::zaehlung() const { return WohnungZaehlung::aus(wohnungen()); }

QList<WohnungZeile> WohnungenKarteModell::sichtbar() const {
    QList<WohnungZeile> alle = wohnungen();
    if (!m_filter) return alle;
    QList<WohnungZeile> zeilen;
    for (const WohnungZeile& z : alle)
        if (z.stand == *m_filter) zeilen.append(z);
    return zeilen;
}

// The selection can hold ids that the filter hides or that the shared model no longer lists; going
// through the visible rows leaves those out and gives the ids in row order.
QList<QUuid> WohnungenKarteModell::sichtbareAuswahl() const {
    QList<QUuid> ids;
    for (const WohnungZeile& z : sichtbar())
        if (m_auswahl.contains(z.id)) ids.append(z.id);
    return ids;
}

bool WohnungenKarteModell::offlineHinweis() const { return zaehlung().online >= 1 && !m_projekt.istAktiv; }

QList<WohnungenKarteModell::Segment> WohnungenKarteModell::segmente(const WohnungZaehlung& z, double breite) {
    QList<std::pair<Verkaufsstand, int>> staende;
    for (auto [s, n] : {std::pair{Verkaufsstand::frei, z.frei}, std::pair{Verkaufsstand::reserviert, z.reserviert},
                        std::pair{Verkaufsstand::verkauft, z.verkauft}})
        if (n > 0) staende.append({s, n});
    // The gaps come off the width before it is shared out. With 3 free and 1 sold of 4 over 200,
    // one gap leaves 198: free gets x 0 and width 148.5, sold gets x 150.5 and width 49.5, ending
    // at 200.
    const double verfuegbar = staende.isEmpty() ? breite : breite - 2.0 * double(staende.size() - 1);
    QList<Segment> segmente;
    double x = 0;
    for (const auto& [s, n] : staende) {
        // A width smaller than the gaps gives 0 instead of a negative segment, and the divisor is
        // at least 1.
        const double b = std::max(0.0, verfuegbar * n / std::max(z.gesamt, 1));
        segmente.append({s, x, b});
        x += b + 2;
    }
    return segmente;
}

QString WohnungenKarteModell::details(const WohnungZeile& zeile) {
    QStringList teile;
    if (auto g = nilWennLeer(Text::zeigbar(zeile.geschoss))) teile.append(*g);
    if (auto z = Format::zimmer(zeile.zimmer)) teile.append(*z);
    if (auto f = Format::flaeche(zeile.flaeche)) teile.append(*f);
    return Text::getrimmt(teile.join(QStringLiteral(" · ")));
}

std::optional<QString> WohnungenKarteModell::preis(const WohnungZeile& zeile) {
    if (zeile.stand == Verkaufsstand::verkauft || !zeile.preis || *zeile.preis <= 0) return std::nullopt;
    return Format::preis(zeile.preis, zeile.waehrung, std::nullopt);
}

QString WohnungenKarteModell::filterTitel(std::optional<Verkaufsstand> stand) const {
    const WohnungZaehlung z = zaehlung();
    if (!stand) return QStringLiteral("Alle ") + QString::number(z.gesamt);
    const int n = *stand == Verkaufsstand::frei         ? z.frei
                  : *stand == Verkaufsstand::reserviert ? z.reserviert
                                                        : z.verkauft;
    return m_katalog.verkaufsstandTitel(rohText(*stand)) + QLatin1Char(' ') + QString::number(n);
}

QString WohnungenKarteModell::menueTitel(Verkaufsstand stand) const {
    QStringList woerter = m_katalog.verkaufsstandTitel(rohText(stand)).split(QLatin1Char(' '));
    // Splitting keeps empty parts, so double spaces survive the join; those parts are skipped
    // here.
    for (QString& w : woerter)
        if (!w.isEmpty()) w = w.left(1).toUpper() + w.mid(1).toLower();
    return woerter.join(QLatin1Char(' '));
}

void WohnungenKarteModell::setzeFilter(std::optional<Verkaufsstand> filter) {
    setzeWennAnders(m_filter, filter, this, &WohnungenKarteModell::geaendert);
}

void WohnungenKarteModell::waehlenUmschalten() {
    m_waehlt = !m_waehlt;
    m_auswahl.clear();
    emit geaendert();
}

void WohnungenKarteModell::umschalten(const QUuid& id) {
    // remove() reports whether the id was there, so a selected id goes and an unselected one comes
    // in.
    if (!m_auswahl.remove(id)) m_auswahl.insert(id);
    emit geaendert();
}

QString WohnungenKarteModell::alleText() const {
    const qsizetype n = sichtbareAuswahl().size();
    // Without n > 0 an empty list would read "Keine", as 0 equals 0.
    return n > 0 && n == sichtbar().size() ? QStringLiteral("Keine") : QStringLiteral("Alle");
}

void WohnungenKarteModell::alleOderKeine() {
    const QList<WohnungZeile> zeilen = sichtbar();
    // Both branches drop selected ids that the filter hides. With 3 rows visible and 2 hidden ones
    // selected, "Alle" leaves exactly the 3. With no visible row the sizes are equal and the
    // selection is emptied.
    if (sichtbareAuswahl().size() == zeilen.size()) {
        m_auswahl.clear();
    } else {
        m_auswahl.clear();
        for (const WohnungZeile& z : zeilen) m_auswahl.insert(z.id);
    }
    emit geaendert();
}

void WohnungenKarteModell::standSetzen(Verkaufsstand stand, QList<QUuid> ids) {
    if (m_arbeitet || ids.isEmpty()) return;
    m_arbeitet = true;
    m_meldung.reset();
    // Sent before the task starts, so listeners see the busy state and the old message gone.
    emit geaendert();
    // The task can outlive this object, so it takes the guarded pointer, references to the shared
    // objects and a copy of the title instead of `this`.
    QPointer<WohnungenKarteModell> karte(this);
    ObjekteModell& objekte = m_objekte;
    ObjekteDaten& daten = m_daten;
    const QString titel = m_katalog.verkaufsstandTitel(rohText(stand));
    m_lauf.starten([karte, &objekte, &daten, stand, ids, titel](Abbruch ab) -> QCoro::Task<void> {
        int geaendert = 0;
        QStringList fehlerTexte;
        for (const QUuid& id : ids) {
            // Looked up at its turn, because earlier saves were awaited in between. A unit no
            // longer found counts neither as changed nor as failed.
            const std::optional<Objekt> o = objekte.objekt(id);
            if (!o) continue;
            // A unit already in the wanted state counts as changed without a save.
            if (o->verkaufsstand() == stand) {
                ++geaendert;
                continue;
            }
            // A failure comes back as a value, so the remaining units still get their turn.
            const Versuch<Objekt> gespeichert = co_await versucht(verkaufsstandSetzen(daten, stand, *o, ab));
            if (gespeichert) {
                objekte.ersetzen(gespeichert.wert());
                ++geaendert;
            } else {
                fehlerTexte.append(WohnungZeile::aus(*o).bezeichnung() + QStringLiteral(": ") +
                                   gespeichert.fehler().meldung());
            }
        }
        if (!fehlerTexte.isEmpty()) {
            co_await objekte.ladenAusfuehren(ab);
            // Checked after the reload, as the card may have gone during the wait. Selection and
            // selection mode stay as they are after a failure.
            if (!karte) co_return;
            ++karte->m_fehlerZaehler;
            // With 5 units and 4 failures the text starts "1 geändert, 4 nicht. " and names the
            // first three failures.
            karte->m_meldung = Meldung{QString::number(geaendert) + QStringLiteral(" geändert, ") +
                                           QString::number(fehlerTexte.size()) + QStringLiteral(" nicht. ") +
                                           fehlerTexte.mid(0, 3).join(QStringLiteral(" · ")),
                                       true};
            karte->m_arbeitet = false;
            emit karte->geaendert();
            co_return;
        }
        if (!karte) co_return;
        ++karte->m_erfolg;
        karte->m_meldung = Meldung{QString::number(geaendert) + QLatin1Char(' ') +
                                       (geaendert == 1 ? QStringLiteral("Wohnung") : QStringLiteral("Wohnungen")) +
                                       QStringLiteral(" auf »") + titel + QStringLiteral("« gesetzt."),
                                   false};
        // Everything is reset before the signal, so listeners never read a finished message beside
        // a busy state.
        karte->m_auswahl.clear();
        karte->m_waehlt = false;
        karte->m_arbeitet = false;
        emit karte->geaendert();
    });
}
