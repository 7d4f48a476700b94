/*
 * Holds the wording and the rules behind the archive-or-delete sheet and carries out the run.
 * `plattformenPruefen` settles the check's outcome, either a portal list or a failure flag, and
 * the texts, `mussWaehlen` and `kannLos` are derived from that outcome on each call. `waehlen`
 * stores the answer, which `portale` turns into the flag for the run. `ausfuehren` starts only
 * once `kannLos` holds, works through the listings in order and ends in either `fertig` or
 * `fehlgeschlagen`. Changes of state are announced through `geaendert`.
 */
#include "bereiche/objekte/ObjektEntfernenModell.h"

#include "kern/Versuch.h"
#include "teile/ObjektListeModell.h"
#include "daten/ObjekteDaten.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/WennAnders.h"
#include "zustand/ObjekteModell.h"

ObjektEntfernenModell::ObjektEntfernenModell(QList<Objekt> objekte, Art art, ObjekteDaten& daten, ObjekteModell& modell,
                                             QObject* eltern)
    : QObject(eltern), m_objekte(std::move(objekte)), m_art(art), m_daten(daten), m_modell(modell) {}

QString ObjektEntfernenModell::verb() const {
    return m_art == Art::loeschen ? QStringLiteral("löschen") : QStringLiteral("archivieren");
}

QString ObjektEntfernenModell::titel() const {
    const QString gegenstand = m_objekte.size() >= 2 ? QString::number(m_objekte.size()) + QStringLiteral(" Objekte")
                                                     : QStringLiteral("Objekt");
    return gegenstand + u' ' + verb() + u'?';
}

QString ObjektEntfernenModell::erklaerung() const {
    const bool mehrere = m_objekte.size() >= 2;
    if (m_art == Art::archivieren)
        return mehrere ? QStringLiteral("Sie verschwinden aus der aktiven Liste und werden nicht mehr abgerechnet.")
                       : QStringLiteral("Es verschwindet aus der aktiven Liste und wird nicht mehr abgerechnet.");
    if (mehrere) {
        // Recovery is promised only if every listing has `kenntPapierkorb`: with one of three
        // lacking it, the text is "Die 3 Objekte werden in Rivur gelöscht."
        const bool allePapierkorb =
            std::all_of(m_objekte.begin(), m_objekte.end(), [](const Objekt& o) { return o.kenntPapierkorb; });
        const QString anfang = QStringLiteral("Die ") + QString::number(m_objekte.size());
        return allePapierkorb
                   ? anfang + QStringLiteral(
                                  " Objekte kommen in den Papierkorb und lassen sich dort wiederherstellen, bis du sie "
                                  "endgültig löschst. Anfragen bleiben erhalten.")
                   : anfang + QStringLiteral(" Objekte werden in Rivur gelöscht.");
    }
    // Relies on the constructor's precondition: `first()` on an empty list is undefined.
    const Objekt& o = m_objekte.first();
    const QString name =
        o.titel.isEmpty() ? QStringLiteral("Das Objekt") : QStringLiteral("„") + anzeigeName(o) + QStringLiteral("“");
    return o.kenntPapierkorb ? name + QStringLiteral(
                                          " kommt in den Papierkorb und lässt sich dort wiederherstellen, bis du es "
                                          "endgültig löschst. Anfragen bleiben erhalten.")
                             : name + QStringLiteral(" wird in Rivur unwiderruflich gelöscht.");
}

bool ObjektEntfernenModell::mussWaehlen() const {
    // Also false while the check is still running, so callers that must tell "no portals" from
    // "not known yet" ask `prueft()` first.
    return m_pruefFehler || (m_plattformen && !m_plattformen->isEmpty());
}

QString ObjektEntfernenModell::plattformText() const {
    const bool mehrere = m_objekte.size() >= 2;
    if (prueft()) return QStringLiteral("Prüfe, auf welchen Plattformen es steht …");
    if (!mussWaehlen())
        return mehrere ? QStringLiteral("Keines steht auf einer Plattform.")
                       : QStringLiteral("Das Objekt steht auf keiner Plattform.");
    // Must come before the join below: after a failed check `m_plattformen` holds no value and
    // must not be dereferenced.
    if (m_pruefFehler)
        return QStringLiteral(
            "Rivur konnte gerade nicht prüfen, auf welchen Plattformen eine Anzeige läuft. Was soll dort passieren?");
    return (mehrere ? QStringLiteral("Einige stehen auf ") : QStringLiteral("Das Objekt steht auf ")) +
           m_plattformen->join(QStringLiteral(", ")) + QStringLiteral(". Was soll dort passieren?");
}

QString ObjektEntfernenModell::wahlTitel(Wahl wahl) const {
    return wahl == Wahl::nurRivur ? QStringLiteral("Nur in Rivur ") + verb()
                                  : QStringLiteral("Auch von den Plattformen herunternehmen");
}

QString ObjektEntfernenModell::wahlErklaerung(Wahl wahl) const {
    if (wahl == Wahl::auchPlattformen)
        return QStringLiteral(
            "ImmoScout24 wird nur offline genommen, das Objekt bleibt in deinem ScoutManager. Bei Immowelt und "
            "Kleinanzeigen wird "
            "die Anzeige entfernt.");
    // After a failed check there are no names, and the sentence shrinks to "Die Anzeigen bleiben
    // unverändert online."
    const QString namen = m_plattformen.value_or(QStringList()).join(QStringLiteral(", "));
    QString text = QStringLiteral("Die Anzeigen");
    if (!namen.isEmpty()) text += QStringLiteral(" auf ") + namen;
    text += QStringLiteral(" bleiben unverändert online.");
    if (m_art == Art::loeschen) text += QStringLiteral(" Rivur kann sie danach nicht mehr bearbeiten.");
    return text;
}

void ObjektEntfernenModell::waehlen(Wahl wahl) {
    setzeWennAnders(m_wahl, wahl, this, &ObjektEntfernenModell::geaendert);
}

bool ObjektEntfernenModell::kannLos() const {
    if (prueft()) return false;
    if (!mussWaehlen()) return true;
    return m_wahl.has_value();
}

// A stored choice counts only while the question applies; with no choice made the comparison is
// false, so portals are left alone by default.
bool ObjektEntfernenModell::portale() const { return m_wahl == Wahl::auchPlattformen && mussWaehlen(); }

void ObjektEntfernenModell::plattformenPruefen() {
    m_pruefung.starten([this](Abbruch ab) -> QCoro::Task<void> {
        QList<QUuid> ids;
        // All ids go into one request, so a failure leaves the portals of every listing unknown.
        for (const Objekt& o : std::as_const(m_objekte)) ids << o.id();
        if (const Versuch<QList<PlattformZeile>> zeilen = co_await versucht(m_daten.einheitenPlattformen(ids, ab)))
            m_plattformen = PlattformZeile::aktivePortale(zeilen.wert());
        else
            m_pruefFehler = true;
        emit geaendert();
    });
}

void ObjektEntfernenModell::ausfuehren() {
    // A second call during a run is ignored, as is one before the check has ended or a needed
    // choice is made.
    if (m_arbeitet || !kannLos()) return;
    m_arbeitet = true;
    m_meldung.clear();
    emit geaendert();
    m_lauf.starten([this](Abbruch ab) -> QCoro::Task<void> {
        // Read once before the loop, so that changing the choice during the run cannot treat later
        // listings differently.
        const bool mitPortalen = portale();
        const QList<Objekt> objekte = m_objekte;
        QStringList fehler;
        for (const Objekt& o : objekte) {
            // Each listing gets its own attempt: a failure is collected below and the loop goes on
            // to the next.
            const Versuch<void> v = co_await versucht([&]() -> QCoro::Task<void> {
                if (m_art == Art::archivieren) {
                    co_await m_daten.sichtbarkeitAendern(o.id(), Sichtbarkeit::archiviert(), mitPortalen, ab);
                    // Looked up after the request has returned, to build on the model's current
                    // entry; the handed copy serves only if the model has none.
                    Objekt neu = m_modell.objekt(o.id()).value_or(o);
                    // A listing that is already archived keeps its `sichtbarkeitVorArchiv`;
                    // otherwise the archived state would overwrite the earlier one. The old value
                    // must be saved before `sichtbarkeit` is replaced.
                    if (neu.sichtbarkeit.art() != Sichtbarkeit::Art::archiviert) {
                        neu.sichtbarkeitVorArchiv = neu.sichtbarkeit.rohWert();
                        neu.sichtbarkeit = Sichtbarkeit::archiviert();
                    }
                    m_modell.ersetzen(neu);
                } else {
                    co_await m_modell.loeschen(o, mitPortalen, false, ab);
                }
            });
            if (!v) fehler.append(v.fehler().meldung());
        }
        if (fehler.isEmpty()) {
            // Cleared before `fertig`, so that its receivers already find `arbeitet()` false.
            m_arbeitet = false;
            emit geaendert();
            emit fertig();
            co_return;
        }
        // Two failures among three listings give "2 von 3 gingen nicht: " and the first failure's
        // message; a single listing shows its message alone.
        m_meldung = objekte.size() == 1
                        ? fehler.first()
                        : QString::number(fehler.size()) + QStringLiteral(" von ") + QString::number(objekte.size()) +
                              QStringLiteral(" gingen nicht: ") + fehler.first();
        // Message and counter are set before the signal, so receivers of `fehlgeschlagen` can read
        // both, while `arbeitet()` is still true.
        ++m_fehlerZaehler;
        emit fehlgeschlagen();
        m_arbeitet = false;
        emit geaendert();
    });
}
