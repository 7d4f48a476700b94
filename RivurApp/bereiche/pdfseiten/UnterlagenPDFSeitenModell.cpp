/*
 * Loads a PDF, keeps which of its pages are chosen and turns those into JPEGs stored on a listing
 * or a unit. `laden` fetches and opens the document in `ladenLauf`; once that has set `m_werk`,
 * `uebernehmen` can start `uebernehmenLauf`, which converts and uploads page by page and then
 * changes the listing. `m_laeuft` is set for the length of such a run and locks the selection and
 * the target. `m_rest` carries work already on the listing over to the next attempt. Failures end
 * in `scheitern`, and state changes reach the view through `geaendert`.
 */
#include "bereiche/pdfseiten/UnterlagenPDFSeitenModell.h"

#include "bilder/BildQuelle.h"
#include "daten/BildDaten.h"
#include "daten/FotoDaten.h"
#include "daten/ObjekteAblauf.h"
#include "daten/ObjekteDaten.h"
#include "hochladen/PDFRaster.h"
#include "kern/Abgefangen.h"
#include "kern/MitAbbruch.h"
#include "kern/RivurFehler.h"
#include "kern/Versuch.h"

#include <QCoro/QCoroFuture>
#include <QUuid>

#include <algorithm>

namespace {

const QString jpegTyp = QStringLiteral("image/jpeg");

}  // namespace

UnterlagenPDFSeitenModell::UnterlagenPDFSeitenModell(Teile teile, Objekt objekt, Unterlage datei,
                                                     std::function<void(const Objekt&)> gespeichert, QObject* eltern)
    : QObject(eltern),
      m_bilder(teile.bilder),
      m_fotos(teile.fotos),
      m_objekte(teile.objekte),
      m_objekt(std::move(objekt)),
      m_datei(std::move(datei)),
      m_gespeichert(std::move(gespeichert)),
      m_rasterer(&PDFRaster::seitenbild),
      m_holen(std::move(teile.holen)) {}

UnterlagenPDFSeitenModell::~UnterlagenPDFSeitenModell() = default;

// Sorted, because the set has no dependable order: pages 4, 0 and 2 come out as 0, 2, 4. The
// uploads follow this order, and `uebernehmen` can compare the list directly with that of
// `m_rest`.
QList<int> UnterlagenPDFSeitenModell::reihenfolge() const {
    QList<int> seiten(m_gewaehlt.begin(), m_gewaehlt.end());
    std::sort(seiten.begin(), seiten.end());
    return seiten;
}

QString UnterlagenPDFSeitenModell::einleitung() const {
    if (istEinheit()) return QStringLiteral("Wähle die Seiten, die als Grundriss an der Wohnung stehen sollen.");
    return QStringLiteral("Wähle die Seiten, die als Bild am Objekt stehen sollen: Grundrisse oder Objektfotos.");
}

QString UnterlagenPDFSeitenModell::kopfText() const {
    return QStringLiteral("%1 von %2 Seiten").arg(m_gewaehlt.size()).arg(m_seitenzahl);
}

// Tests the same condition as `alleOderKeine`, so the label names what a click will do.
QString UnterlagenPDFSeitenModell::alleText() const {
    return m_gewaehlt.size() == n() ? QStringLiteral("Keine") : QStringLiteral("Alle");
}

QString UnterlagenPDFSeitenModell::knopfText() const {
    if (m_laeuft) return QStringLiteral("%1/%2").arg(m_laeuft->fertig).arg(m_laeuft->gesamt);
    if (m_gewaehlt.isEmpty()) return QStringLiteral("Übernehmen");
    return QStringLiteral("%1 übernehmen").arg(m_gewaehlt.size());
}

// A failed load leaves `m_werk` null, so calling this again starts another attempt; after a
// successful one it does nothing.
void UnterlagenPDFSeitenModell::laden() {
    if (m_werk) return;
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await ladenLauf(ab); },
                       [this](const QString& satz) { scheitern(satz); });
}

QCoro::Task<void> UnterlagenPDFSeitenModell::ladenLauf(Abbruch ab) {
    const QString pfad = m_datei.speicherPfad().value_or(QString());
    const std::optional<BildAdressen> adressen = co_await m_bilder.bildAdresse(pfad, ab);
    if (!adressen) throw RivurFehler::keinZugriff();
    const QUrl adresse = adressen->original;
    std::shared_ptr<PDFSeitenWerk> werk;
    if (adresse.isLocalFile()) {
        // The PDF thread reads the file itself and goes on to load it without a detour here.
        werk = PDFSeitenWerk::ausDatei(adresse.toLocalFile());
    } else {
        if (!m_holen) throw RivurFehler::keinZugriff();
        QByteArray bytes;
        if (Versuch<QByteArray> geholt = co_await versucht([&] { return m_holen(adresse, ab); }))
            bytes = std::move(geholt.wert());
        // An answer outside 2xx brought no PDF; a missing answer keeps its own sentence.
        else if (geholt.fehler().art() != RivurFehler::Art::server)
            throw geholt.fehler();
        // Reached by an empty answer as well as by a server error, whose bytes were left empty
        // above.
        if (bytes.isEmpty()) {
            scheitern(keinPDFText);
            co_return;
        }
        werk = std::make_shared<PDFSeitenWerk>(std::move(bytes));
    }
    // Opening is only started here and awaited further down, so the page count is still unknown
    // when the first thumbnails are requested; a document of one page gets requests past its end
    // too.
    QFuture<int> geoeffnet = werk->oeffnen();
    // The grid opens on its first row, three cells even at the sheet's narrowest: their
    // thumbnails are drawn right after loading, while the grid is built and painted here.
    for (int seite = 0; seite < ersteReihe; ++seite) werk->vorab(seite);
    const int seiten = co_await mitAbbruch(std::move(geoeffnet), ab);
    // The two named results are tested before the general `seiten <= 0`, so that each keeps its
    // own message.
    if (seiten == PDFSeitenWerk::nichtLesbar) throw RivurFehler::unbekannt(QStringLiteral("PDF nicht lesbar"));
    if (seiten == PDFSeitenWerk::ohneModul) {
        scheitern(Medien::fehler());
        co_return;
    }
    if (seiten <= 0) {
        scheitern(keinPDFText);
        co_return;
    }
    // Set only after every check has passed: a non-null `m_werk` stands for a document with at
    // least one page. The view builds its grid on the signal below, so the page count has to be in
    // place by then.
    m_werk = std::move(werk);
    m_seitenzahl = seiten;
    if (seiten == 1) m_gewaehlt = {0};
    emit geaendert();
}

// The counter rises even when the same sentence comes twice in a row; the view passes it on as the
// trigger of its shake effect.
void UnterlagenPDFSeitenModell::scheitern(const QString& satz) {
    m_fehler = satz;
    ++m_fehlerZaehler;
    emit geaendert();
}

// At `hoechstens` chosen pages a further one is ignored without a signal, while a chosen page can
// still be removed.
void UnterlagenPDFSeitenModell::umschalten(int seite) {
    if (m_laeuft || seite < 0 || seite >= m_seitenzahl) return;
    if (m_gewaehlt.contains(seite))
        m_gewaehlt.remove(seite);
    else if (m_gewaehlt.size() < hoechstens)
        m_gewaehlt.insert(seite);
    else
        return;
    emit geaendert();
}

void UnterlagenPDFSeitenModell::alleOderKeine() {
    if (m_laeuft) return;
    if (m_gewaehlt.size() != n()) {
        // Clearing first drops chosen pages from `n()` upwards, so the result is exactly 0 to `n()
        // - 1`.
        m_gewaehlt.clear();
        for (int i = 0; i < n(); ++i) m_gewaehlt.insert(i);
    } else {
        m_gewaehlt.clear();
    }
    emit geaendert();
}

void UnterlagenPDFSeitenModell::setzeZiel(const QString& ziel) {
    if (m_laeuft || istEinheit() || ziel == m_ziel || (ziel != grundrisse && ziel != bilder)) return;
    m_ziel = ziel;
    emit geaendert();
}

void UnterlagenPDFSeitenModell::uebernehmen() {
    if (!m_werk || m_gewaehlt.isEmpty() || m_laeuft) return;
    const QList<int> seiten = reihenfolge();
    // Example for the check below: photos were added but marking them as floor plans failed.
    // Switching to "bilder" keeps the remainder, as nothing more is due; choosing other pages
    // discards it.
    const bool grundriss = istEinheit() || m_ziel == grundrisse;
    // Photos already added serve the target "bilder" as well; any other change starts afresh.
    if (m_rest &&
        (m_rest->seiten != seiten || (m_rest->grundriss != grundriss && !(m_rest->hinzugefuegt && !grundriss))))
        m_rest.reset();
    // Set before the task starts, so a second click returns at the guard above. A remainder holds
    // the paths of all its pages, so a retry with four pages begins at 4/4.
    m_laeuft = Fortschritt{m_rest ? int(m_rest->pfade.size()) : 0, int(seiten.size())};
    m_fehler.reset();
    emit geaendert();
    m_aufgaben.starten([this, seiten, grundriss](Abbruch ab) -> QCoro::Task<void> {
        co_await uebernehmenLauf(seiten, grundriss, ab);
    });
}

void UnterlagenPDFSeitenModell::laufEnde(const QString& satz, int bereit, bool behalten) {
    QString text = satz;
    if (bereit > 0) {
        text += behalten
                    ? QStringLiteral(" %1 Seiten liegen schon bereit.").arg(bereit)
                    : QStringLiteral(" %1 Seiten liegen schon bereit, sie werden beim nächsten Versuch neu erzeugt.")
                          .arg(bereit);
    }
    // Reset before `scheitern`, whose signal makes the view read `laeuft` and unlock its controls.
    m_laeuft.reset();
    scheitern(text);
}

QCoro::Task<void> UnterlagenPDFSeitenModell::uebernehmenLauf(QList<int> seiten, bool grundriss, Abbruch ab) {
    const int gesamt = int(seiten.size());
    // Works on a copy; `m_rest` changes only once the outcome on the listing is known. `pfade`
    // refers into the copy, so paths added below are kept along with it.
    Rest rest = m_rest.value_or(Rest{seiten, grundriss, {}, false, 0});
    QStringList& pfade = rest.pfade;
    if (!m_rest) {
        for (int seite : std::as_const(seiten)) {
            // An own reference keeps the document alive while the conversion is awaited.
            std::shared_ptr<PDFSeitenWerk> werk = m_werk;
            const std::optional<VorbereitetesFoto> foto =
                co_await mitAbbruch(werk->umwandeln(seite, grundriss, m_rasterer), ab);
            if (!foto) {
                laufEnde(QStringLiteral("Seite %1 ließ sich nicht umwandeln.").arg(seite + 1), int(pfade.size()),
                         false);
                co_return;
            }
            const QString pfad = FotoVorbereitung::speicherPfad(m_objekt.id(), QUuid::createUuid());
            if (const Versuch<void> v = co_await versucht(m_fotos.hochladen(pfad, foto->jpeg, jpegTyp, ab)); !v) {
                laufEnde(v.fehler().meldung(), int(pfade.size()), false);
                co_return;
            }
            // Without its preview the page still counts as stored.
            (void)co_await versucht(m_fotos.hochladen(BildQuelle::vorschauPfad(pfad), foto->vorschau, jpegTyp, ab));
            // Appended only after the page itself is stored, so the size of `pfade` is both the
            // progress and the count named in a failure message.
            pfade.append(pfad);
            m_laeuft = Fortschritt{int(pfade.size()), gesamt};
            emit geaendert();
        }
    }

    const QUuid id = m_objekt.id();
    std::optional<Objekt> ergebnis;
    std::optional<RivurFehler> fehler;
    bool geaendertAmObjekt = false;
    if (istEinheit()) {
        GrundrissEinsatz stand;
        // Skips pages placed by earlier attempts. With five paths and two placed, three are passed
        // on; if one more succeeds before a failure, `eingesetzt` becomes 3 and the next attempt
        // starts at the fourth path.
        const QStringList offen = pfade.mid(rest.eingesetzt);
        if (auto versuch = co_await versucht(grundrisseEinsetzen(m_objekte, m_objekt, offen, ab, &stand)))
            ergebnis = std::move(versuch.wert());
        else
            fehler = versuch.fehler();
        rest.eingesetzt += stand.eingesetzt;
        // A partly successful run still yields a changed listing, which the failure branch below
        // has to take over.
        if (fehler && stand.objekt) {
            ergebnis = stand.objekt;
            geaendertAmObjekt = true;
        }
    } else {
        // On a retry the photos are already there, so the known listing serves as the result even
        // if no further step follows.
        if (rest.hinzugefuegt) ergebnis = m_objekt;
        if (!rest.hinzugefuegt) {
            const BildAktion dazu = BildAktion::Hinzufuegen{pfade, {}};
            if (auto versuch = co_await versucht(m_objekte.bilderAendern(id, dazu, ab))) {
                ergebnis = std::move(versuch.wert());
                // Noted before the second step: if marking as floor plans fails, the next attempt
                // won't add the same photos again.
                rest.hinzugefuegt = true;
            } else {
                fehler = versuch.fehler();
            }
        }
        if (!fehler && grundriss) {
            const BildAktion alsGrundriss = BildAktion::AlsGrundriss{pfade};
            if (auto versuch = co_await versucht(m_objekte.bilderAendern(id, alsGrundriss, ab))) {
                ergebnis = std::move(versuch.wert());
            } else {
                fehler = versuch.fehler();
                geaendertAmObjekt = ergebnis.has_value();
            }
        }
    }

    if (fehler) {
        // Something went on the listing already: the listing detail learns it, and the next
        // run finishes only what is missing.
        const bool behalten = rest.hinzugefuegt || rest.eingesetzt > 0;
        if (behalten)
            m_rest = rest;
        else
            m_rest.reset();
        if (geaendertAmObjekt && ergebnis) {
            // The next attempt has to build on the listing as it now stands, including the pages
            // already placed.
            m_objekt = *ergebnis;
            if (m_gespeichert) m_gespeichert(*ergebnis);
        }
        laufEnde(fehler->meldung(), int(pfade.size()), behalten);
        co_return;
    }
    m_rest.reset();
    if (ergebnis) m_objekt = *ergebnis;
    if (m_gespeichert && ergebnis) m_gespeichert(*ergebnis);
    ++m_erfolg;
    // `m_laeuft` is still set while the receivers run, so no new run can start from there. Members
    // are used after the signal, so a receiver must not delete the model directly.
    emit schliessen();
    m_laeuft.reset();
    emit geaendert();
}
