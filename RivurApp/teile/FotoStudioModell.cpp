/*
 * Holds the recipe of one photo edit and keeps the preview images, the look thumbnails and the
 * saved copy in step with it. `laden` fetches the bytes, decodes a preview and starts the first
 * renders. An edit records the current recipe with `merken`, changes a copy and passes it to
 * `setzeRezept`, which stores it and calls `neuRechnen`. Loading and rendering are tasks in
 * `m_aufgaben` that work on the model's members, while saving runs in `m_dauer` on its own copy of
 * the data and can outlast the model. Views learn of changes through `zustandGeaendert`.
 */
#include "teile/FotoStudioModell.h"

#include "bilder/BildQuelle.h"
#include "daten/BildDaten.h"
#include "daten/FotoDaten.h"
#include "daten/FotoQuelle.h"
#include "fotostudio/FotoGeometrie.h"
#include "fotostudio/FotoStudioDatei.h"
#include "kern/Format.h"
#include "kern/MitAbbruch.h"
#include "kern/RivurFehler.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// One low-priority thread of its own, so thumbnail jobs run one after another and take no thread
// from the global pool, where the preview decode and the full render run. The pool is never
// deleted.
QThreadPool& lookPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setThreadPriority(QThread::LowPriority);
        return p;
    }();
    return *pool;
}

bool istTon(const QString& k) { return FotoRezept::tonSchluessel().contains(k); }

// Look thumbnails from their own small decode: the neutral base (redactions and tone left out)
// and every built-in look over it.
QMap<QString, QImage> lookBilderMachen(const QByteArray& daten, const FotoRezept& rezept) {
    QMap<QString, QImage> karte;
    const std::optional<Pixelbild> klein = FotoStudioDatei::laden(daten, 200, false);
    if (!klein) return karte;
    std::optional<FotoRechner::AutoKurven> kurven;
    // The curves are computed once from the small picture and shared by every thumbnail.
    if (rezept.autoTone) kurven = FotoRechner::autoKurven(*klein);
    FotoRezept basis = rezept;
    basis.tone = FotoRezept::neutral().tone;
    basis.detail = FotoRezept::neutral().detail;
    basis.redactions.clear();
    // A thumbnail that cannot be made is left out of the map; the others still appear.
    auto machen = [&](const QString& id, const FotoRezept& r) {
        const Pixelbild px = FotoRechner::rendern(*klein, r, std::nullopt, true, kurven);
        if (std::optional<QImage> b = FotoStudioDatei::anzeigeBild(px); b && !b->isNull()) karte.insert(id, *b);
    };
    machen(QStringLiteral("neutral"), basis);
    for (const FotoRezept::Look& look : FotoRezept::looks()) machen(look.id, basis.mitLook(look));
    return karte;
}

struct Geladen {
    Pixelbild bild;
    FotoRechner::AutoKurven kurven;
};

std::optional<Geladen> vorschauLaden(const QByteArray& daten) {
    std::optional<Pixelbild> p = FotoStudioDatei::laden(daten, 1600, false);
    if (!p) return std::nullopt;
    Geladen g;
    // The curves have to be computed before the pixels are moved out of `p`.
    g.kurven = FotoRechner::autoKurven(*p);
    g.bild = std::move(*p);
    return g;
}

// Renders the copy to be saved from a fresh full decode. The automatic curves are computed from
// that decode, not taken from the preview, and only if the recipe uses them.
std::optional<FotoStudioDatei::Ergebnis> vollRendern(const QByteArray& daten, const FotoRezept& rezept) {
    const std::optional<Pixelbild> voll = FotoStudioDatei::laden(daten, 0, true);
    if (!voll) return std::nullopt;
    std::optional<FotoRechner::AutoKurven> kurven;
    if (rezept.autoTone) kurven = FotoRechner::autoKurven(*voll);
    return FotoStudioDatei::rendern(*voll, rezept, kurven);
}

// What the save needs after the sheet is gone.
struct Sicherung {
    // Neither pointer owns its object: both data objects have to outlive the save, which may end
    // after the model.
    BildDaten* bilder;
    FotoDaten* fotos;
    FotoStudioModell::Holen holen;
    // Empty if saving starts before the photo's bytes have arrived; the save then fetches them
    // itself.
    std::optional<QByteArray> daten;
    StudioStart start;
    FotoRezept rezept;
    FotoStudioModell::Fertig fertig;
    // Becomes null when the model is destroyed, so it has to be tested again after each wait.
    QPointer<FotoStudioModell> modell;
};

}  // namespace

const QList<FotoStudioModell::Werkzeug>& FotoStudioModell::werkzeuge() {
    static const QList<Werkzeug> w{Werkzeug::auto_,       Werkzeug::light, Werkzeug::crop,
                                   Werkzeug::perspective, Werkzeug::erase, Werkzeug::redact};
    return w;
}

// These names are also the catalogue's keys in `werkzeugTitel` and the texts `werkzeugAus`
// recognises, so changing one affects both.
QString FotoStudioModell::roh(Werkzeug w) {
    switch (w) {
    case Werkzeug::auto_: return QStringLiteral("auto");
    case Werkzeug::light: return QStringLiteral("light");
    case Werkzeug::crop: return QStringLiteral("crop");
    case Werkzeug::perspective: return QStringLiteral("perspective");
    case Werkzeug::erase: return QStringLiteral("erase");
    case Werkzeug::redact: return QStringLiteral("redact");
    }
    return {};
}

// Searches `werkzeuge()`, so a tool missing from that list is not found. The comparison is
// case-sensitive.
std::optional<FotoStudioModell::Werkzeug> FotoStudioModell::werkzeugAus(const QString& text) {
    for (Werkzeug w : werkzeuge())
        if (roh(w) == text) return w;
    return std::nullopt;
}

QString FotoStudioModell::symbol(Werkzeug w) {
    switch (w) {
    case Werkzeug::auto_: return QStringLiteral("wand.and.stars");
    case Werkzeug::light: return QStringLiteral("sun.max");
    case Werkzeug::crop: return QStringLiteral("crop.rotate");
    case Werkzeug::perspective: return QStringLiteral("perspective");
    case Werkzeug::erase: return QStringLiteral("eraser");
    case Werkzeug::redact: return QStringLiteral("eye.slash");
    }
    return {};
}

FotoStudioModell::FotoStudioModell(Teile teile, QString pfad, StudioStart start, Fertig fertig, QObject* eltern)
    : QObject(eltern),
      m_pfad(std::move(pfad)),
      m_start(std::move(start)),
      m_fertig(std::move(fertig)),
      m_bilder(teile.bilder),
      m_fotos(teile.fotos),
      m_holen(std::move(teile.holen)),
      m_katalog(std::move(teile.katalog)),
      m_dauer(teile.dauer),
      m_rechner(std::move(teile.arbeit)),
      m_uhr(teile.uhr) {
    // The start recipe is normalised because `geaendert` compares it with a normalised recipe;
    // otherwise a mere difference in notation would count as an edit.
    m_rezept = m_start.rezept.normalisiert();
    m_startRezept = m_rezept;
}

// ---- texts ----

QString FotoStudioModell::text(const QString& schluessel, const QString& rueckfall) const {
    // A catalogue entry wins even if it is empty; the fallback serves only a missing key or a
    // missing catalogue.
    if (m_katalog)
        if (auto it = m_katalog->texte.constFind(schluessel); it != m_katalog->texte.constEnd()) return *it;
    return rueckfall;
}

QString FotoStudioModell::werkzeugTitel(Werkzeug w) const {
    return m_katalog ? m_katalog->werkzeugText(roh(w)) : roh(w);
}

QString FotoStudioModell::reglerTitel(const QString& schluessel) const {
    return m_katalog ? m_katalog->reglerText(schluessel) : schluessel;
}

QString FotoStudioModell::lookTitel(const QString& id) const { return m_katalog ? m_katalog->lookTitel(id) : id; }

// ---- state ----

QImage FotoStudioModell::angezeigtesBild() const {
    // The held-down original takes precedence over every tool. Erase and crop have pictures of
    // their own and use the general ones until their first render has arrived.
    if (m_zeigtOriginal) return m_roh;
    if (m_werkzeug == Werkzeug::erase) return m_radiert.isNull() ? m_roh : m_radiert;
    if (m_werkzeug == Werkzeug::crop) return m_buehne.isNull() ? m_bild : m_buehne;
    return m_bild;
}

// Compares results, not steps: edits that lead back to the start recipe count as no change,
// however many undo steps there are.
bool FotoStudioModell::geaendert() const { return m_rezept.normalisiert() != m_startRezept; }

// ---- edit steps ----

void FotoStudioModell::merken() { m_schritte.merken(m_rezept); }

void FotoStudioModell::setzeRezept(const FotoRezept& rezept, bool normalisieren) {
    FotoRezept neu = normalisieren ? rezept.normalisiert() : rezept;
    // An equal recipe needs no new render, but the signal still goes out because the caller may
    // already have changed the undo stack through `merken`.
    if (neu == m_rezept) {
        emit zustandGeaendert();
        return;
    }
    m_rezept = std::move(neu);
    emit zustandGeaendert();
    neuRechnen();
}

void FotoStudioModell::rueckgaengig() {
    std::optional<FotoRezept> r = m_schritte.rueckgaengig(m_rezept);
    if (!r) return;
    // `m_schritt` rises on undo, redo and a change of tool, not on ordinary edits.
    ++m_schritt;
    // Restored without normalising, so the recipe comes back exactly as it was recorded.
    setzeRezept(*r, false);
}

void FotoStudioModell::wiederherstellen() {
    std::optional<FotoRezept> r = m_schritte.wiederherstellen(m_rezept);
    if (!r) return;
    ++m_schritt;
    setzeRezept(*r, false);
}

// ---- sheet ----

void FotoStudioModell::waehlen(Werkzeug w) {
    if (w == m_werkzeug) return;
    m_werkzeug = w;
    ++m_schritt;
    emit zustandGeaendert();
    // The thumbnails are not refreshed by edits, so they are made again on entering this tool.
    // Crop and erase need the extra pictures that `neuRechnen` renders only while one of them is
    // active.
    if (w == Werkzeug::auto_)
        lookBilderRechnen();
    else if (w == Werkzeug::crop || w == Werkzeug::erase)
        neuRechnen();
}

void FotoStudioModell::mehrUmschalten() {
    m_mehr = !m_mehr;
    emit zustandGeaendert();
}

void FotoStudioModell::originalZeigen(bool an) {
    setzeWennAnders(m_zeigtOriginal, an, this, &FotoStudioModell::zustandGeaendert);
}

void FotoStudioModell::druecken(std::chrono::milliseconds dauer) {
    // Ends an earlier press first, so at most one wait is pending. The original appears only after
    // `dauer`; a release before that cancels the wait.
    loslassen();
    m_druck.emplace();
    m_aufgaben.starten(m_druck->abbruch(), [this, dauer](Abbruch ab) -> QCoro::Task<void> {
        co_await m_uhr.warten(dauer, ab);
        originalZeigen(true);
    });
}

void FotoStudioModell::loslassen() {
    if (m_druck) m_druck->abbrechen();
    m_druck.reset();
    originalZeigen(false);
}

// True means that nothing would be lost. The method itself closes and discards nothing.
bool FotoStudioModell::abbrechen() { return !geaendert(); }

QString FotoStudioModell::stricheText(qsizetype n) const {
    if (n == 1) return text(QStringLiteral("eraseCountOne"), QStringLiteral("1 Strich"));
    return text(QStringLiteral("eraseCount"), QStringLiteral("{n} Striche"))
        .replace(QStringLiteral("{n}"), QString::number(n));
}

QString FotoStudioModell::bereicheText(qsizetype n) const {
    if (n == 1) return text(QStringLiteral("redactCountOne"), QStringLiteral("1 Bereich"));
    return text(QStringLiteral("redactCount"), QStringLiteral("{n} Bereiche"))
        .replace(QStringLiteral("{n}"), QString::number(n));
}

// ---- loading and rendering ----

void FotoStudioModell::laden() {
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        std::optional<RivurFehler> fehlschlag;
        QByteArray daten;
        if (auto versuch = co_await versucht(FotoQuelle::quellDatenLaden(m_start.quelle, m_bilder, m_holen, ab)))
            daten = std::move(versuch.wert());
        else
            fehlschlag = versuch.fehler();
        if (fehlschlag) {
            m_laedt = false;
            // A refused fetch (an answer outside 2xx) brought no photo: the same as bytes that
            // do not decode.
            // No address for the path is a photo that is not there (the data source hands out
            // every address the account may see), not a question of access.
            const bool fehlt =
                fehlschlag->art() == RivurFehler::Art::server || fehlschlag->art() == RivurFehler::Art::keinZugriff;
            m_meldung = fehlt ? text(QStringLiteral("loadFailed"), QStringLiteral("Foto konnte nicht geladen werden"))
                              : fehlschlag->meldung();
            ++m_fehler;
            emit zustandGeaendert();
            co_return;
        }
        // Kept for `lookBilderRechnen` and `speichern`, which then need no second fetch.
        m_quellDaten = daten;
        // Decoding runs on a pool thread; the members are set only after the task has resumed.
        std::optional<Geladen> geladen = co_await mitAbbruch(QtConcurrent::run(vorschauLaden, daten), ab);
        m_laedt = false;
        if (!geladen) {
            m_meldung = text(QStringLiteral("loadFailed"), QStringLiteral("Foto konnte nicht geladen werden"));
            ++m_fehler;
            emit zustandGeaendert();
            co_return;
        }
        // The display picture is made before the pixels are moved into `m_vorschauQuelle`.
        // `neuRechnen` does nothing until that member is set, so it is called last.
        m_roh = FotoStudioDatei::anzeigeBild(geladen->bild).value_or(QImage());
        m_autoVorschau = geladen->kurven;
        m_vorschauQuelle = std::move(geladen->bild);
        emit zustandGeaendert();
        neuRechnen();
        lookBilderRechnen();
    });
}

void FotoStudioModell::neuRechnen() {
    if (!m_vorschauQuelle) return;
    // The job is a snapshot of photo, recipe and curves, so edits made while it renders do not
    // reach it.
    FotoVorschauRechner::Auftrag auftrag;
    auftrag.bild = *m_vorschauQuelle;
    auftrag.rezept = m_rezept;
    // During a slider drag the render is coarser and, once the stage size is known, limited to the
    // edge length that fits it. The end of the drag asks for the full quality.
    auftrag.hochwertig = !m_zieht;
    if (m_zieht && !m_buehnenGroesse.isEmpty())
        auftrag.maxKante = FotoRechner::passendeKante(m_rezept, auftrag.bild.breite, auftrag.bild.hoehe,
                                                      m_buehnenGroesse.width(), m_buehnenGroesse.height());
    auftrag.autoKurven = m_autoVorschau;
    const bool zuschnitt = m_werkzeug == Werkzeug::crop;
    const bool radieren = m_werkzeug == Werkzeug::erase;
    // Renders can overlap. The counter keeps `m_rechnet` true until the last one has ended, so a
    // finished older job does not report idle too early.
    ++m_rendernLaufend;
    m_rechnet = true;
    m_aufgaben.starten([this, auftrag = std::move(auftrag), zuschnitt, radieren](Abbruch ab) -> QCoro::Task<void> {
        std::optional<Pixelbild> haupt, stufe, radiert;
        try {
            haupt = co_await m_rechner.rendern(auftrag, ab);
            if (zuschnitt) {
                // The crop tool also needs the picture without its crop, so that the parts outside
                // the frame stay visible.
                FotoVorschauRechner::Auftrag ohne = auftrag;
                ohne.rezept.geometry.crop.reset();
                stufe = co_await m_rechner.rendern(ohne, ab);
            }
            if (radieren) {
                // The erase tool shows the photo with nothing but its strokes applied.
                // `strichFertig` relies on this when it turns positions in the picture directly
                // into fractions of the photo.
                FotoVorschauRechner::Auftrag nurStriche = auftrag;
                nurStriche.rezept = FotoRezept::neutral();
                nurStriche.rezept.erasures = auftrag.rezept.erasures;
                nurStriche.autoKurven.reset();
                radiert = co_await m_rechner.rendern(nurStriche, ab);
            }
        } catch (const Abgebrochen&) {
            // Not a task's failure: the model is gone, or a newer request took this one's place.
            if (ab.abgebrochen()) throw;
        }
        --m_rendernLaufend;
        m_rechnet = m_rendernLaufend > 0;
        // Without a result the previous pictures stay on display.
        if (haupt) {
            m_bild = FotoStudioDatei::anzeigeBild(*haupt).value_or(QImage());
            if (stufe) m_buehne = FotoStudioDatei::anzeigeBild(*stufe).value_or(m_buehne);
            if (radiert) m_radiert = FotoStudioDatei::anzeigeBild(*radiert).value_or(m_radiert);
        }
        emit zustandGeaendert();
    });
}

void FotoStudioModell::lookBilderRechnen() {
    if (!m_quellDaten) return;
    // Older jobs are not cancelled, only outnumbered: if job 2 is requested while job 1 runs, the
    // member is 2 when job 1 ends and its thumbnails are dropped.
    const quint64 generation = ++m_lookGeneration;
    m_aufgaben.starten([this, generation, daten = *m_quellDaten, rezept = m_rezept](Abbruch ab) -> QCoro::Task<void> {
        QMap<QString, QImage> karte =
            co_await mitAbbruch(QtConcurrent::run(&lookPool(), lookBilderMachen, daten, rezept), ab);
        // Only the newest job's thumbnails count.
        if (generation != m_lookGeneration) co_return;
        m_lookBilder = std::move(karte);
        emit zustandGeaendert();
    });
}

// ---- save ----

void FotoStudioModell::speichern() {
    // A second call during a running save is ignored.
    if (m_knopf.laeuft()) return;
    const FotoRezept r = m_rezept.normalisiert();
    // Three outcomes, in this order: an unchanged recipe just closes, without calling `m_fertig`;
    // a recipe brought back to neutral reports the return to the original without an upload;
    // anything else is rendered and uploaded.
    if (!geaendert()) {
        emit schliessen();
        return;
    }
    if (r.istNeutral()) {
        if (m_fertig) m_fertig(FotoStudioZurueck{m_start.quelle, m_start.original});
        emit schliessen();
        return;
    }
    m_knopf = Knopfzustand::arbeitet(text(QStringLiteral("saving"), QStringLiteral("Wird gespeichert …")));
    m_meldung.reset();
    emit zustandGeaendert();
    // Shared by the work and the failure handler, so whichever runs last still finds the data.
    auto s = std::make_shared<Sicherung>(
        Sicherung{&m_bilder, &m_fotos, m_holen, m_quellDaten, m_start, r, m_fertig, QPointer<FotoStudioModell>(this)});
    // Looked up now, because the model and its catalogue may be gone when a failure is reported.
    const QString praefix = text(QStringLiteral("saveFailed"), QStringLiteral("Speichern fehlgeschlagen"));
    m_dauer.starten(
        [s](Abbruch ab) -> QCoro::Task<void> {
            QByteArray daten;
            if (s->daten)
                daten = *s->daten;
            else
                daten = co_await FotoQuelle::quellDatenLaden(s->start.quelle, *s->bilder, s->holen, ab);
            const QString neuerPfad = s->rezept.bearbeiteterPfad(s->start.quelle);
            std::optional<FotoStudioDatei::Ergebnis> ergebnis =
                co_await mitAbbruch(QtConcurrent::run(vollRendern, daten, s->rezept), ab);
            // Thrown so that a failed render ends in the same handler as a failed fetch or upload.
            if (!ergebnis)
                throw RivurFehler::unbekannt(QStringLiteral("Das bearbeitete Foto ließ sich nicht rechnen."));
            // The copy goes first and its failure ends the save, so `fertig` never receives a path
            // whose upload failed.
            co_await s->fotos->hochladen(neuerPfad, ergebnis->jpeg, QStringLiteral("image/jpeg"), ab);
            // The copy is stored; a missing preview falls back to the copy itself.
            (void)co_await versucht(s->fotos->hochladen(BildQuelle::vorschauPfad(neuerPfad), ergebnis->vorschau,
                                                        QStringLiteral("image/jpeg"), ab));
            if (s->modell) {
                s->modell->m_knopf = Knopfzustand::bereit();
                emit s->modell->zustandGeaendert();
            }
            // Called even if the model is gone, so the result still reaches its receiver. The
            // model is tested again afterwards because the callback may have destroyed it.
            if (s->fertig) s->fertig(StudioErgebnis(s->start.original, s->start.quelle, neuerPfad, s->rezept));
            if (s->modell) emit s->modell->schliessen();
        },
        [s, praefix](const QString& satz) {
            FotoStudioModell* m = s->modell;
            // Without the model there is no place left to show the message.
            if (!m) return;
            m->m_knopf = Knopfzustand::bereit();
            m->m_meldung = praefix + QStringLiteral(": ") + satz;
            ++m->m_fehler;
            emit m->zustandGeaendert();
        });
}

// ---- auto, looks ----

void FotoStudioModell::autoUmschalten() {
    // `merken` records `m_rezept` as it is, so it has to run before `setzeRezept` replaces it; the
    // edits below keep the same order.
    merken();
    FotoRezept r = m_rezept;
    r.autoTone = !r.autoTone;
    setzeRezept(r, false);
}

void FotoStudioModell::lookWaehlen(const std::optional<QString>& id) {
    merken();
    if (id)
        for (const FotoRezept::Look& look : FotoRezept::looks())
            if (look.id == *id) {
                setzeRezept(m_rezept.mitLook(look));
                return;
            }
    // Reached without an id and also with an id that no look has. Only tone, detail and the look's
    // id are reset; geometry, strokes and masks stay.
    FotoRezept r = m_rezept;
    r.tone = FotoRezept::neutral().tone;
    r.detail = FotoRezept::neutral().detail;
    r.presetId.reset();
    setzeRezept(r);
}

// ---- slider rows ----

double FotoStudioModell::wert(const QString& k) const {
    // A key that matches none of the cases is read as a tone value, whereas `setzeWert` ignores
    // unknown keys.
    const FotoRezept::Geometrie& g = m_rezept.geometry;
    if (k == QLatin1String("straighten")) return g.straighten;
    if (k == QLatin1String("keystoneV")) return g.keystoneV;
    if (k == QLatin1String("keystoneH")) return g.keystoneH;
    if (k == QLatin1String("vignette")) return m_rezept.vignette();
    if (FotoRezept::detailSchluessel().contains(k)) return m_rezept.detailWert(k);
    return m_rezept.tonWert(k);
}

void FotoStudioModell::setzeWert(const QString& k, double w) {
    // The two keystone values are applied together, so the one not being moved is passed on
    // unchanged. Nothing here records an undo step; that is up to the caller.
    if (k == QLatin1String("keystoneV")) return keystoneSetzen(w, m_rezept.geometry.keystoneH);
    if (k == QLatin1String("keystoneH")) return keystoneSetzen(m_rezept.geometry.keystoneV, w);
    FotoRezept r = m_rezept;
    if (k == QLatin1String("straighten"))
        r.geometry.straighten = w;
    else if (k == QLatin1String("vignette"))
        r.effects.insert(k, w);
    else if (FotoRezept::detailSchluessel().contains(k))
        r.detail.insert(k, w);
    else if (istTon(k))
        r.tone.insert(k, w);
    else
        return;
    setzeRezept(r, false);
}

void FotoStudioModell::reglerZiehen(bool beginnt) {
    // The step is recorded once at the start, so a whole drag is undone in one go, however many
    // values `setzeWert` receives.
    if (beginnt) {
        merken();
        m_zieht = true;
        emit zustandGeaendert();
        return;
    }
    if (!m_zieht) return;
    // Cleared before `neuRechnen`, which reads it and would otherwise render at drag quality
    // again. An end without a beginning has already returned above.
    m_zieht = false;
    emit zustandGeaendert();
    neuRechnen();
}

void FotoStudioModell::reglerSofort(const QString& k, double w) {
    // Without this test an unchanged value would leave an undo step that does nothing.
    if (wert(k) == w) return;
    merken();
    setzeWert(k, w);
}

void FotoStudioModell::reglerZuruecksetzen(const QString& k) {
    merken();
    setzeWert(k, 0);
    // `merken` has changed the undo stack even when `setzeWert` ignores the key, so the signal is
    // sent in any case.
    emit zustandGeaendert();
}

QString FotoStudioModell::wertText(double w) {
    if (w == 0) return QStringLiteral("0");
    // Rounds to a whole number and puts the sign in front of the absolute value: -7.6 becomes 8
    // with a leading minus.
    const double gerundet = std::round(w);
    const QString zahl = Format::zahl(std::abs(gerundet), 0);
    return (w < 0 ? QStringLiteral("-") : QStringLiteral("+")) + zahl;
}

// ---- crop and perspective ----

QSizeF FotoStudioModell::fotoGroesse() const {
    // Until a preview is loaded, crops are computed for a 4:3 photo.
    if (m_vorschauQuelle && !m_vorschauQuelle->leer()) return QSizeF(m_vorschauQuelle->breite, m_vorschauQuelle->hoehe);
    return QSizeF(4, 3);
}

void FotoStudioModell::drehen(int schritt) {
    merken();
    FotoRezept r = m_rezept;
    // In C++ the remainder of a negative number is negative, hence the added 4: from 0 with step
    // -1 the result is (-1 + 4) % 4 = 3.
    r.geometry.rotate90 = ((r.geometry.rotate90 + schritt) % 4 + 4) % 4;
    std::optional<double> verhaeltnis;
    if (r.geometry.aspectId && m_katalog)
        for (const KatalogFotoStudio::Format& f : m_katalog->formate)
            if (f.id == *r.geometry.aspectId) {
                verhaeltnis = f.verhaeltnis;
                break;
            }
    const QSizeF g = fotoGroesse();
    // The old crop does not fit the turned picture. It is computed again from the chosen format,
    // with the sides swapped after an odd number of quarter turns. If the catalogue has no such
    // format, the crop is removed.
    r.geometry.crop = verhaeltnis
                          ? FotoStudioDatei::zuschnitt(verhaeltnis, r.geometry.rotate90 % 2 == 1, g.width(), g.height())
                          : std::nullopt;
    setzeRezept(r);
}

void FotoStudioModell::spiegelnWaagrecht() {
    merken();
    FotoRezept r = m_rezept;
    r.geometry.flipH = !r.geometry.flipH;
    setzeRezept(r, false);
}

void FotoStudioModell::spiegelnSenkrecht() {
    merken();
    FotoRezept r = m_rezept;
    r.geometry.flipV = !r.geometry.flipV;
    setzeRezept(r, false);
}

void FotoStudioModell::formatWaehlen(const KatalogFotoStudio::Format& format) {
    merken();
    FotoRezept r = m_rezept;
    const QSizeF g = fotoGroesse();
    r.geometry.crop =
        FotoStudioDatei::zuschnitt(format.verhaeltnis, r.geometry.rotate90 % 2 == 1, g.width(), g.height());
    // Remembered so that `drehen` can compute the crop again for the same format.
    r.geometry.aspectId = format.id;
    setzeRezept(r);
}

bool FotoStudioModell::formatGewaehlt(const QString& id) const {
    // A recipe without a format counts as "orig".
    return m_rezept.geometry.aspectId.value_or(QStringLiteral("orig")) == id;
}

QString FotoStudioModell::formatTitel(const QString& id) const {
    return id == QLatin1String("orig") ? text(QStringLiteral("aspectOriginal"), QStringLiteral("Original")) : id;
}

void FotoStudioModell::keystoneSetzen(double v, double h) {
    const QSizeF g = fotoGroesse();
    setzeRezept(FotoStudioDatei::mitTrapez(m_rezept, v, h, g.width(), g.height()));
}

void FotoStudioModell::zuschnittAendern(const FotoRezept::Zuschnitt& z, bool fertig) {
    // Only the first call of a drag records a step; `m_zugStart` marks the drag as running until a
    // call with `fertig` clears it. A single finished call therefore also gives exactly one step.
    if (!m_zugStart) {
        m_zugStart = m_rezept.geometry.crop.value_or(FotoRezept::Zuschnitt{});
        merken();
    }
    FotoRezept r = m_rezept;
    r.geometry.crop = z;
    // Replaces the chosen format, since a crop set by hand no longer follows its ratio.
    r.geometry.aspectId = QStringLiteral("frei");
    if (fertig) m_zugStart.reset();
    setzeRezept(r);
}

// ---- erase and redact ----

QRectF FotoStudioModell::bildRechteck(QSizeF bild, QSizeF flaeche) {
    // Fits the picture into the area, centred and undistorted: 400 x 200 in 200 x 200 gives the
    // scale 0.5 and a rectangle of 200 x 100 at (0, 50). An empty input gives an empty rectangle,
    // which `strichFertig` and `maskeFertig` reject.
    if (bild.width() <= 0 || bild.height() <= 0 || flaeche.width() <= 0 || flaeche.height() <= 0) return {};
    const double s = std::min(flaeche.width() / bild.width(), flaeche.height() / bild.height());
    const QSizeF g(s * bild.width(), s * bild.height());
    return QRectF(QPointF((flaeche.width() - g.width()) / 2, (flaeche.height() - g.height()) / 2), g);
}

void FotoStudioModell::setzePinsel(double pinsel) {
    // Values outside the range are moved to its nearest end: 0.5 becomes 0.08.
    m_pinsel = std::clamp(pinsel, 0.008, 0.08);
    emit zustandGeaendert();
}

void FotoStudioModell::setzeMaskenArt(FotoRezept::Maske::Art art) {
    m_maskenArt = art;
    emit zustandGeaendert();
}

void FotoStudioModell::strichWeiter(QPointF punkt) {
    // The points stay in view coordinates and outside the recipe until `strichFertig`.
    m_strich.append(punkt);
    emit zustandGeaendert();
}

void FotoStudioModell::strichFertig(const QRectF& r) {
    // Taken out before the checks, so a rejected stroke leaves no points behind for the next one.
    const QList<QPointF> strich = std::exchange(m_strich, {});
    if (strich.isEmpty() || r.width() <= 0 || r.height() <= 0 || m_rezept.erasures.size() >= FotoRezept::maxStriche) {
        emit zustandGeaendert();
        return;
    }
    merken();
    FotoRezept::Strich neu;
    neu.r = m_pinsel;
    // Stored as fractions of the picture's rectangle, independent of the view's size: with left
    // edge 50 and width 200, x = 150 becomes 0.5 and x = 20 is clamped to 0.
    for (const QPointF& p : strich)
        neu.pts.append({std::clamp((p.x() - r.left()) / r.width(), 0.0, 1.0),
                        std::clamp((p.y() - r.top()) / r.height(), 0.0, 1.0)});
    FotoRezept rz = m_rezept;
    rz.erasures.append(neu);
    setzeRezept(rz);
}

void FotoStudioModell::rahmenZiehen(QPointF anfang, QPointF jetzt, const QRectF& r) {
    // Normalising allows a drag in any direction; the intersection keeps the frame on the picture.
    const QRectF roh = QRectF(anfang, jetzt).normalized();
    QRectF geschnitten = roh.intersected(r);
    // Without an overlap the frame remains with size zero, and `maskeFertig` then drops it as too
    // small.
    if (geschnitten.isEmpty()) geschnitten = QRectF(geschnitten.topLeft(), QSizeF(0, 0));
    m_rahmen = geschnitten;
    emit zustandGeaendert();
}

int FotoStudioModell::maxVerpixelt() const {
    return m_katalog ? int(m_katalog->maxVerpixelt) : int(KatalogFotoStudio::standardMaxVerpixelt);
}

void FotoStudioModell::maskeFertig(const QRectF& r) {
    // The frame is taken away first, so every early return also removes it from view. Frames of 6
    // units or less in either direction are dropped.
    const std::optional<QRectF> rahmen = std::exchange(m_rahmen, std::nullopt);
    auto ende = [this] { emit zustandGeaendert(); };
    if (!rahmen || rahmen->width() <= 6 || rahmen->height() <= 6 || !m_vorschauQuelle) return ende();
    if (m_rezept.redactions.size() >= maxVerpixelt()) return ende();
    if (r.width() <= 0 || r.height() <= 0) return ende();
    const double qb = m_vorschauQuelle->breite, qh = m_vorschauQuelle->hoehe;
    // The frame was drawn on the edited picture, but a mask is stored as fractions of the unedited
    // photo. The corners therefore run backwards through the recipe's geometry.
    const std::optional<FotoGeometrie> g = FotoGeometrie::aus(m_rezept.geometry, qb, qh);
    if (!g) return ende();
    // Scales from the view to the geometry's output: an output 1600 wide shown 400 wide gives 4.
    const double sx = g->breite / r.width(), sy = g->hoehe / r.height();
    const QList<QPointF> ecken{rahmen->topLeft(), rahmen->topRight(), rahmen->bottomRight(), rahmen->bottomLeft()};
    // Starting at the opposite extremes lets the first corner set all four bounds.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    // Rotation or perspective can turn the frame into a slanted shape; the mask becomes the
    // upright rectangle around its four corners.
    for (const QPointF& c : ecken) {
        const std::optional<FotoPunkt> p = g->rueckwaerts.abbilden({(c.x() - r.left()) * sx, (c.y() - r.top()) * sy});
        if (!p) return ende();
        x0 = std::min(x0, p->x / qb);
        x1 = std::max(x1, p->x / qb);
        y0 = std::min(y0, p->y / qh);
        y1 = std::max(y1, p->y / qh);
    }
    // Corners can map to points beyond the photo's edge, so the rectangle is cut to 0..1 and
    // dropped if nothing remains.
    x0 = std::max(x0, 0.0);
    y0 = std::max(y0, 0.0);
    x1 = std::min(x1, 1.0);
    y1 = std::min(y1, 1.0);
    if (!(x0 < x1 && y0 < y1)) return ende();
    // Recorded only after every check has passed, so a rejected frame leaves no undo step.
    merken();
    FotoRezept::Maske m;
    m.x = x0;
    m.y = y0;
    m.w = x1 - x0;
    m.h = y1 - y0;
    m.kind = m_maskenArt;
    m.strength = 0.5;
    FotoRezept rz = m_rezept;
    rz.redactions.append(m);
    setzeRezept(rz);
}

void FotoStudioModell::alleStricheEntfernen() {
    merken();
    FotoRezept r = m_rezept;
    r.erasures.clear();
    setzeRezept(r);
}

void FotoStudioModell::alleBereicheEntfernen() {
    merken();
    FotoRezept r = m_rezept;
    r.redactions.clear();
    setzeRezept(r);
}

void FotoStudioModell::zuruecksetzen() {
    // The reset is itself a step and can be undone. If the start recipe was not neutral, saving
    // afterwards takes the branch that returns to the original.
    merken();
    setzeRezept(FotoRezept::neutral());
}
