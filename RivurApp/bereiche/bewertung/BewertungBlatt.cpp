/*
 * Builds the dialog's frame once and swaps the page inside it as the view model changes. The
 * model's phase signal leads to `phaseZeigen`, which picks or builds the page, makes it current
 * and disposes of the one before. The form page is kept once built, while progress and result
 * pages are built when needed and deleted when left. `m_gezeigteAntwort` and `m_ergebnisAnsicht`
 * belong together: they tell whether the result page on show still fits the model's answer.
 */
#include "bereiche/bewertung/BewertungBlatt.h"

#include "bereiche/bewertung/BewertungBlattModell.h"
#include "bereiche/bewertung/BewertungDenken.h"
#include "bereiche/bewertung/BewertungErgebnisAnsicht.h"
#include "bereiche/bewertung/BewertungErgebnisModell.h"
#include "bereiche/bewertung/BewertungFormular.h"
#include "bereiche/bewertung/BewertungFormularModell.h"
#include "bereiche/bewertung/BewertungSpeicherleisteModell.h"
#include "design/Beschriftung.h"
#include "design/Bewegung.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Uebergang.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

BewertungBlatt::BewertungBlatt(BewertungBlattModell& modell, BewertungFormularModell& formular, Uhr& uhr,
                               QWidget* eltern)
    : QDialog(eltern), m_modell(&modell), m_formular(&formular), m_uhr(uhr) {
    setObjectName(QStringLiteral("bewertungBlatt"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(640, 760);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund);
    auto* l = new QVBoxLayout(grund);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* zu = new BlattSchliessen(
        QStringLiteral("Schließen"), [this] { reject(); }, grund);
    zu->setObjectName(QStringLiteral("bewertungSchliessen"));
    m_titel = new Beschriftung({}, RivurSchrift::ueberschrift, RivurFarbe::text, grund);
    m_titel->setObjectName(QStringLiteral("bewertungTitel"));
    m_titel->setTextFormat(Qt::PlainText);
    l->addWidget(new BlattKopf(m_titel, zu, nullptr, grund));
    m_seiten = new QStackedWidget(grund);
    m_seiten->setObjectName(QStringLiteral("bewertungSeiten"));
    // The first page added is the stack's current widget at once, so `currentWidget()` in
    // `phaseZeigen` has a value from the first call. It also stands in when the result phase has
    // no answer.
    m_ergebnisSeite = new QWidget(m_seiten);
    m_ergebnisSeite->setObjectName(QStringLiteral("bewertungErgebnisLeer"));
    m_seiten->addWidget(m_ergebnisSeite);
    l->addWidget(m_seiten, 1);
    connect(m_modell, &BewertungBlattModell::phaseGeaendert, this, &BewertungBlatt::phaseZeigen);
    // Another answer shown while the result phase stays (a saved valuation) gets its own page.
    connect(m_modell, &BewertungBlattModell::zustandGeaendert, this, [this] {
        // The same signal reports the saved id, the history and the answer, so this often runs
        // with an unchanged answer, and `phaseZeigen` then keeps the page. It has to come before
        // the save bar update below, because it may replace `m_leiste`.
        if (m_modell->phase() == BewertungBlattModell::Phase::ergebnis) phaseZeigen();
        // The page on show follows the saved id, the history and the listing.
        if (m_leiste && m_modell->ziel() && m_modell->phase() == BewertungBlattModell::Phase::ergebnis)
            m_leiste->setzeStand(*m_modell->ziel(), m_modell->gespeicherteID(), m_modell->verlauf());
    });
    // No phase signal has come yet, so the first title and page are set directly.
    phaseZeigen();
}

void BewertungBlatt::phaseZeigen() {
    m_titel->setText(m_modell->titel());
    setWindowTitle(m_modell->titel());
    using Phase = BewertungBlattModell::Phase;
    QWidget* alt = m_seiten->currentWidget();
    QWidget* neu = m_ergebnisSeite;
    switch (m_modell->phase()) {
    case Phase::formular:
        if (!m_formularSeite) {
            m_formularSeite = new BewertungFormular(*m_formular, m_uhr, m_seiten);
            m_seiten->addWidget(m_formularSeite);
        }
        neu = m_formularSeite;
        break;
    case Phase::denken:
        // Made anew for each run.
        m_denkenSeite = new BewertungDenken(*m_modell, m_uhr, m_seiten);
        m_seiten->addWidget(m_denkenSeite);
        neu = m_denkenSeite;
        break;
    case Phase::ergebnis:
        // Same raw answer as on the page: it stays, so a new saved id or a reloaded history does
        // not reset it.
        if (m_ergebnisAnsicht && m_modell->antwort() && m_gezeigteAntwort == m_modell->antwort()->roh) {
            neu = m_ergebnisAnsicht;
        } else if (m_modell->antwort()) {
            // A new page for each answer: its states start again.
            m_gezeigteAntwort = m_modell->antwort()->roh;
            auto* ergebnis = new BewertungErgebnisModell(*m_modell->antwort(), m_modell->eingabe(), m_modell->kontext(),
                                                         m_modell->x());
            ergebnis->setzePdfQuelle(&m_modell->daten());
            // Without a target no bar is built below, and the constructor's handler must not go on
            // feeding the previous page's bar.
            m_leiste = nullptr;
            if (m_modell->ziel()) {
                BewertungBlattModell* m = m_modell;
                m_leiste = new BewertungSpeicherleisteModell(
                    *m_modell->ziel(), *m_modell->antwort(), m_modell->eingabe(), m_modell->gespeicherteID(),
                    m_modell->verlauf(),
                    BewertungSpeicherleisteModell::Quellen{
                        .bewertung = m_modell->daten(),
                        .objekte = m_modell->objekteDaten(),
                        .aufgaben = m_modell->schreibBereich(),
                        .zeigen = [m](const GespeicherteBewertung& g) { m->zeigen(g); },
                        .gespeichert = [m](const Objekt& o, const QString& id) { m->gespeichertMelden(o, id); },
                        .exposeGeaendert = [m](const Objekt& o) { m->exposeGeaendert(o); },
                    },
                    m_modell->x());
                ergebnis->setzeSpeicherleiste(m_leiste);
            }
            auto* ansicht = new BewertungErgebnisAnsicht(
                *ergebnis, [m = m_modell] { m->neu(); }, [m = m_modell] { m->anpassen(); }, m_uhr, m_seiten);
            // The result model has to exist before the view that takes it, so it gets its parent
            // only now and is then deleted with the page.
            ergebnis->setParent(ansicht);
            m_seiten->addWidget(ansicht);
            neu = ansicht;
        }
        break;
    }
    m_seiten->setCurrentWidget(neu);
    // The phase that comes fades in (on screen; a sheet about to open shows it at once).
    if (alt != neu && isVisible()) Bewegungen::blende(*neu, true, Bewegung::sanft(), m_uhr);
    // `removeWidget` only takes the page out of the stack. The deletion must wait, because the
    // call can come from a button on that very page: a click on cancel reaches this point through
    // the model's phase signal before the click has returned.
    if (alt && alt != neu && alt != m_formularSeite && alt != m_ergebnisSeite) {
        m_seiten->removeWidget(alt);
        alt->deleteLater();
        if (alt == m_denkenSeite && neu != m_denkenSeite) m_denkenSeite = nullptr;
    }
    // The old page is deleted on leaving the result, so the same answer shown again later gets a
    // new page.
    m_ergebnisAnsicht = neu != m_ergebnisSeite && m_modell->phase() == Phase::ergebnis ? neu : nullptr;
    if (!m_ergebnisAnsicht) m_gezeigteAntwort.reset();
}

void BewertungBlatt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Qt sends a show event again whenever a hidden dialog reappears.
    if (m_vorbereitet) return;
    m_vorbereitet = true;
    m_modell->vorbereiten();
}

// The run is cancelled before the dialog closes, so its failure can no longer set a message or
// move the phase.
void BewertungBlatt::reject() {
    m_modell->schliessen();
    QDialog::reject();
}
