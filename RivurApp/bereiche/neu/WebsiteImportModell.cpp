/*
 * Scans a website for listing pages and imports the chosen ones, each step reported to the view
 * through `geaendert`. suchen() checks the address and starts a scan, whose answer
 * fundUebernehmen() turns into rows or an error text; waehlen() changes the choice while those
 * rows are shown. importieren() then cuts the rows down to the chosen ones and works through them
 * in rounds, and standSetzen() writes each outcome back to its row by address. `m_laeuft` keeps
 * scans and a second run out until the run has ended.
 */
#include "bereiche/neu/WebsiteImportModell.h"

#include "bereiche/neu/ImportPruefenModell.h"
#include "katalog/Katalog.h"

#include "daten/ImportDaten.h"
#include "daten/ObjekteDaten.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "kiimport/ImportSaetze.h"
#include "model/DatenPatch.h"
#include "zustand/ObjekteModell.h"

#include <algorithm>
#include <vector>

// `Teile` holds references and pointers, so the copy kept here shares the services with the
// caller.
WebsiteImportModell::WebsiteImportModell(Teile teile, QObject* eltern) : QObject(eltern), m_teile(teile) {}

void WebsiteImportModell::setzeAdresse(QString adresse) {
    setzeWennAnders(m_adresse, std::move(adresse), this, &WebsiteImportModell::geaendert);
}

int WebsiteImportModell::gewaehlteAnzahl() const {
    return int(std::count_if(m_eintraege.begin(), m_eintraege.end(), [](const Eintrag& e) { return e.gewaehlt; }));
}

void WebsiteImportModell::setzeSchritt(Schritt s) {
    setzeWennAnders(m_schritt, std::move(s), this, &WebsiteImportModell::geaendert);
}

QString WebsiteImportModell::kopf() const {
    // Counts the rows held now: 12 pages found with 3 of them chosen give "12 Objektseiten" after
    // the scan and "3 Objektseiten" once the run has cut the list.
    const QString zahl = QString::number(m_eintraege.size()) + QStringLiteral(" Objektseiten");
    return m_firma ? *m_firma + QStringLiteral(": ") + zahl : zahl;
}

QString WebsiteImportModell::startText() const {
    if (m_laeuft) return QStringLiteral("Wird importiert");
    const int n = gewaehlteAnzahl();
    // Zero takes the plural: "0 Objekte importieren".
    return n == 1 ? QStringLiteral("1 Objekt importieren")
                  : QString::number(n) + QStringLiteral(" Objekte importieren");
}

void WebsiteImportModell::waehlen(qsizetype index, bool gewaehlt) {
    // The choice is open only between a scan and a run; after that the rows show the run's
    // outcomes.
    if (m_schritt.fall != Schritt::Fall::gefunden || index < 0 || index >= m_eintraege.size()) return;
    if (m_eintraege[index].gewaehlt == gewaehlt) return;
    m_eintraege[index].gewaehlt = gewaehlt;
    emit geaendert();
}

void WebsiteImportModell::suchen() {
    if (m_laeuft) return;
    if (!linkGueltig(m_adresse)) {
        // The count rises with each rejection, so the same wrong address entered twice still sends
        // two different values.
        emit falschGeaendert(++m_falsch);
        return;
    }
    setzeSchritt({Schritt::Fall::sucht, {}});
    // With scan 1 still out, a second one sets `m_suche` to 2; the first answer then carries 1 and
    // is dropped.
    const quint64 suche = ++m_suche;
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    ImportDaten* importe = &m_teile.importe;
    m_teile.aufgaben.starten(
        this,
        [importe, suche, adresse = m_adresse](Empfaenger<WebsiteImportModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            // One of the two gets filled; neither touches the model, which may have gone during
            // the wait.
            std::optional<WebsiteFund> fund;
            QString fehler;
            if (auto versuch = co_await versucht(importe->websiteDurchsuchen(adresse, ab)))
                fund = std::move(versuch.wert());
            else
                fehler = versuch.fehler().meldung();
            // A late answer (a newer scan, or a run started meanwhile) would replace the run's rows.
            if (!selbst.lebt() || suche != selbst->m_suche || selbst->m_laeuft) co_return;
            if (!fund)
                selbst->setzeSchritt({Schritt::Fall::fehler, fehler});
            else
                selbst->fundUebernehmen(*fund);
        });
}

void WebsiteImportModell::fundUebernehmen(const WebsiteFund& fund) {
    // Asked before the empty list, so that a blocked scan without pages reports `gesperrt` and not
    // `nichtsGefunden`. Both returns leave the earlier rows and company as they were.
    if (fund.blocked) return setzeSchritt({Schritt::Fall::fehler, gesperrt});
    if (fund.listingUrls.isEmpty()) return setzeSchritt({Schritt::Fall::fehler, nichtsGefunden});
    m_firma = fund.branding ? fund.branding->companyName : std::nullopt;
    m_eintraege.clear();
    // The size before the append is the new row's index: with a limit of 30, rows 0 to 29 start
    // chosen and later ones do not.
    for (const QString& url : fund.listingUrls)
        m_eintraege.append({url, m_eintraege.size() < WebsiteFund::hoechstens, {}});
    // Set directly, so that company, rows and step change under a single signal and the view never
    // sees new rows with the old step.
    m_schritt = {Schritt::Fall::gefunden, {}};
    emit geaendert();
}

// Rows are found by address, not index; rows sharing an address all take the same state.
void WebsiteImportModell::standSetzen(const QString& url, Eintrag::Stand stand) {
    for (Eintrag& e : m_eintraege)
        if (e.url == url) e.stand = stand;
    emit geaendert();
}

void WebsiteImportModell::importieren() {
    if (m_laeuft || gewaehlteAnzahl() == 0) return;
    m_laeuft = true;
    m_schritt = {Schritt::Fall::importiert, {}};
    int genommen = 0;
    QList<Eintrag> lauf;
    // Goes in list order: of 32 chosen rows the first 30 are taken, and the others leave the list
    // along with the unchosen ones.
    for (Eintrag e : std::as_const(m_eintraege)) {
        if (!e.gewaehlt || genommen == WebsiteFund::hoechstens) continue;
        ++genommen;
        lauf.append(e);
    }
    m_eintraege = lauf;
    emit geaendert();

    // The task carries its own addresses, so it can finish its rounds after the model is gone.
    QStringList urls;
    for (const Eintrag& e : lauf) urls.append(e.url);
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    ImportDaten* importe = &m_teile.importe;
    ObjekteDaten* objekte = &m_teile.objekte;
    ObjekteModell* liste = m_teile.liste;
    m_teile.aufgaben.starten(
        this, [importe, objekte, liste, urls](Empfaenger<WebsiteImportModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            using Stand = Eintrag::Stand;
            // One page: created by the server, else as a draft from the fields it read; never throws.
            const auto einzeln = [](QString url, ImportDaten* importe, ObjekteDaten* objekte,
                                    Abbruch ab) -> QCoro::Task<Stand> {
                // A failure in either server call becomes this page's `fehler` state, so the other
                // pages of the run go on. The references point into this coroutine's frame, which
                // lives until the wait is over.
                const Versuch<Stand> stand = co_await versucht([&]() -> QCoro::Task<Stand> {
                    const ImportJob job = co_await importe->importSofort(url, ab);
                    if (job.ergebnisObjekt) co_return Stand{Stand::Fall::angelegt, {}};
                    const DatenPatch formular = ImportPruefenModell::formular(job.felder(), Katalog::standard());
                    co_await objekte->objektAnlegen(formular, ab);
                    co_return Stand{Stand::Fall::entwurf, {}};
                });
                co_return stand ? stand.wert() : Stand{Stand::Fall::fehler, stand.fehler().meldung()};
            };
            // Ten addresses make rounds starting at 0, 4 and 8, with 4, 4 and 2 pages.
            for (qsizetype anfang = 0; anfang < urls.size(); anfang += jeRunde) {
                const QStringList runde = urls.mid(anfang, jeRunde);
                // Marked before the imports start; marking later could overwrite an outcome that
                // came at once.
                if (selbst.lebt())
                    for (const QString& url : runde) selbst->standSetzen(url, {Stand::Fall::laeuft, {}});
                // Each child is a temporary lambda, so what it needs goes in as parameters, copied
                // into the coroutine's frame; captures would be gone after its first wait.
                std::vector<QCoro::Task<void>> kinder;
                for (const QString& url : runde)
                    kinder.push_back([](QString url, Empfaenger<WebsiteImportModell> selbst,
                                        QCoro::Task<Stand> lauf) -> QCoro::Task<void> {
                        const Stand stand = co_await std::move(lauf);
                        // Written to the row of its page, wherever it stands now.
                        if (selbst.lebt()) selbst->standSetzen(url, stand);
                    }(url, selbst, einzeln(url, importe, objekte, ab)));
                // A QCoro::Task starts when it is called, so the round's pages already run side by
                // side; waiting for each in turn just holds the next round back until the slowest
                // is done.
                for (auto& kind : kinder) co_await std::move(kind);
            }
            // Reloaded even when the page is gone, since the objects were created anyway.
            // `m_laeuft` falls only afterwards, and the step stays `importiert` so that the
            // outcomes remain on view.
            if (liste) co_await liste->ladenAusfuehren(ab);
            if (selbst.lebt()) {
                selbst->m_laeuft = false;
                emit selbst->geaendert();
            }
        });
}
