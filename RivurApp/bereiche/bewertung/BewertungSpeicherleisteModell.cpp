/*
 * Holds the state behind the save bar and carries out its two writes: saving the valuation to the
 * listing and switching it in the exposé. Both mark themselves as running, signal the change, then
 * load the listing and change it in a task that can outlast the model. Success and failure return
 * through the model's fields and geaendert, with optional callbacks for the surroundings. The
 * remaining methods turn the stored history into finished rows.
 */
#include "bereiche/bewertung/BewertungSpeicherleisteModell.h"

#include "daten/BewertungDaten.h"
#include "daten/ObjekteDaten.h"
#include "kern/Aufgaben.h"
#include "kern/Text.h"

#include <QTimeZone>

BewertungSpeicherleisteModell::BewertungSpeicherleisteModell(Objekt ziel, BewertungsAntwort antwort,
                                                             BewertungsEingabe eingabe,
                                                             std::optional<QString> gespeicherteID,
                                                             QList<GespeicherteBewertung> verlauf, Quellen quellen,
                                                             BewertungTexte x, QObject* eltern)
    : QObject(eltern),
      m_ziel(std::move(ziel)),
      m_antwort(std::move(antwort)),
      m_eingabe(std::move(eingabe)),
      m_gespeicherteID(std::move(gespeicherteID)),
      m_verlauf(std::move(verlauf)),
      m_quellen(std::move(quellen)),
      m_x(std::move(x)) {}

// Replaces what is known about the listing and its history and signals once, after all three are
// set, so a listener does not see a mixture.
void BewertungSpeicherleisteModell::setzeStand(Objekt ziel, std::optional<QString> gespeicherteID,
                                               QList<GespeicherteBewertung> verlauf) {
    m_ziel = std::move(ziel);
    m_gespeicherteID = std::move(gespeicherteID);
    m_verlauf = std::move(verlauf);
    emit geaendert();
}

// The freshly loaded listing's stand comes first, then the one already held, and an empty string
// if neither has one.
QString BewertungSpeicherleisteModell::stand(const Objekt& aktuell) const {
    if (aktuell.standRoh) return *aktuell.standRoh;
    return m_ziel.standRoh.value_or(QString());
}

void BewertungSpeicherleisteModell::speichern() {
    // Without a snapshot there is nothing to write, and a second press during a running save must
    // not start another.
    if (m_antwort.schnappschuss.istNull() || m_knopf.laeuft()) return;
    m_knopf = Knopfzustand::arbeitet(m_x.text(u"saveToListing"));
    m_meldung.reset();
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    const QUuid id = m_ziel.id();
    // Remembers whether an earlier attempt got past its first step. If the row was stored but
    // changing the listing failed, the next press skips the row and does not add it twice.
    const bool zeileSchonDa = m_zeileGespeichert;
    const QString fertig = m_x.text(u"savedToast");
    DatenPatch patch{{QStringLiteral("valuation"), m_antwort.schnappschuss}};
    auto scheitern = [this](const QString& satz) {
        m_knopf = Knopfzustand::fehler(m_x.text(u"saveFailedToast"));
        m_meldung = satz;
        emit geaendert();
    };
    m_quellen.aufgaben.starten(
        this,
        [id, zeileSchonDa, &bewertung = m_quellen.bewertung, &objekte = m_quellen.objekte, ergebnis = m_antwort.roh,
         eingabe = m_eingabe, fertig, patch = std::move(patch), neuID = QStringLiteral("neu"),
         schnappschuss = m_antwort.schnappschuss](Empfaenger<BewertungSpeicherleisteModell> selbst,
                                                  Abbruch ab) -> QCoro::Task<void> {
            if (!zeileSchonDa) {
                co_await bewertung.speichern(id, ergebnis, eingabe, schnappschuss, ab);
                if (selbst.lebt()) selbst->m_zeileGespeichert = true;
            }
            // Loaded after the row is stored and just before the change, so that the stand passed
            // on is as recent as possible.
            const Objekt aktuell = co_await objekte.objektLaden(id, ab);
            const QString stand = selbst.lebt() ? selbst->stand(aktuell) : aktuell.standRoh.value_or(QString());
            const Objekt neu = co_await objekte.formularAendern(id, patch, stand, ab);
            // Both writes are done by now even if the model is gone; what is left out is the
            // button state, the signal and the callback.
            if (!selbst.lebt()) co_return;
            selbst->m_knopf = Knopfzustand::fertig(fertig);
            emit selbst->geaendert();
            if (selbst->m_quellen.gespeichert) selbst->m_quellen.gespeichert(neu, neuID);
        },
        scheitern);
}

// A value set by the switch takes precedence over the listing's own; with neither, the switch is
// off.
bool BewertungSpeicherleisteModell::imExposeWert() const {
    if (m_imExpose) return *m_imExpose;
    return m_ziel.bewertung ? m_ziel.bewertung->imExpose : false;
}

void BewertungSpeicherleisteModell::exposeSetzen(bool an) {
    if (m_exposeArbeitet) return;
    m_exposeArbeitet = true;
    // Shown at once, before the write has finished; the failure handler takes it back.
    m_imExpose = an;
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    const QUuid id = m_ziel.id();
    DatenPatch patch{{QStringLiteral("valuationInExpose"), JSONWert(an)}};
    m_quellen.aufgaben.starten(
        this,
        [id, patch = std::move(patch), &objekte = m_quellen.objekte](Empfaenger<BewertungSpeicherleisteModell> selbst,
                                                                     Abbruch ab) -> QCoro::Task<void> {
            const Objekt aktuell = co_await objekte.objektLaden(id, ab);
            const QString stand = selbst.lebt() ? selbst->stand(aktuell) : aktuell.standRoh.value_or(QString());
            const Objekt neu = co_await objekte.formularAendern(id, patch, stand, ab);
            if (!selbst.lebt()) co_return;
            if (selbst->m_quellen.exposeGeaendert) selbst->m_quellen.exposeGeaendert(neu);
            // Asked a second time because the callback just before may have ended the model.
            if (!selbst.lebt()) co_return;
            selbst->m_exposeArbeitet = false;
            emit selbst->geaendert();
        },
        [this, an](const QString& satz) {
            // Returns to the opposite of the request: a failed switch to on shows off again,
            // together with the error sentence.
            m_imExpose = !an;
            m_meldung = satz;
            m_exposeArbeitet = false;
            emit geaendert();
        });
}

void BewertungSpeicherleisteModell::zeigen(const GespeicherteBewertung& eintrag) {
    if (m_quellen.zeigen) m_quellen.zeigen(eintrag);
}

// A listing without a valuation counts as a sale.
bool BewertungSpeicherleisteModell::miete() const {
    return m_ziel.bewertung && m_ziel.bewertung->art == QStringLiteral("rent");
}

QList<BewertungSpeicherleisteModell::Zeile> BewertungSpeicherleisteModell::zeilen() const {
    QList<Zeile> liste;
    // Takes the first five in the order given, or all if there are fewer. Each row but the last of
    // these gets a separator, so seven entries give five rows and four lines.
    const QList<GespeicherteBewertung> erste = m_verlauf.mid(0, 5);
    const bool m = miete();
    for (const auto& e : erste)
        liste.append({e, datumText(e), spannenText(e, m), m_gespeicherteID && *m_gespeicherteID == e.id,
                      e.id != erste.last().id});
    return liste;
}

// Prefers the range from the stored result, then the single sale price, then a dash. Without a
// currency of its own the entry is shown in EUR.
QString BewertungSpeicherleisteModell::spannenText(const GespeicherteBewertung& eintrag, bool miete) {
    const BewertungFormat format{eintrag.currency.value_or(QStringLiteral("EUR"))};
    if (const auto e = eintrag.ergebnis()) {
        const double tief = miete ? e->rentRangeMin : e->saleRangeMin;
        const double hoch = miete ? e->rentRangeMax : e->saleRangeMax;
        return format.betrag(tief) + QStringLiteral(" – ") + format.betrag(hoch);
    }
    return eintrag.sale_price ? format.betrag(*eintrag.sale_price) : QStringLiteral("–");
}

QString BewertungSpeicherleisteModell::datumText(const GespeicherteBewertung& eintrag) {
    const auto datum = eintrag.datum();
    if (!datum) return {};
    // Converted to local time before the day is taken: 23:30 UTC on 3 May is already 4 May in
    // Berlin.
    return Text::deutsch().toString(datum->toTimeZone(QTimeZone::systemTimeZone()).date(),
                                    QStringLiteral("d. MMM yyyy"));
}
