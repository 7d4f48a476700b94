/*
 * Takes pictures in for a listing, prepares them as JPEG packages, uploads their parts and finally
 * books the stored paths into the listing. A job moves from wartet through laedt to abgelegt and
 * leaves the list once the booking is answered; a failure parks it as fehler until it is repeated
 * or discarded. Part outcomes, whether returned by a send or reported later by the backend's
 * stream, meet in ausgangVerarbeiten, which picks the next step. The job list is mirrored in a job
 * file so that a restart can resume, and files are deleted only after that file has stopped
 * needing them. Coroutines compare m_generation after waiting, so work begun before a sign-out has
 * no effect afterwards.
 */
#include "daten/UploadWarteschlange.h"

#include "kern/Abgefangen.h"
#include "daten/ObjekteAblauf.h"
#include "kern/MitAbbruch.h"
#include "bilder/BildQuelle.h"
#include "hochladen/PDFRaster.h"
#include "kern/RivurFehler.h"
#include "model/WasserzeichenPfad.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <utility>
#include <QtConcurrent/QtConcurrentRun>

using namespace std::chrono_literals;

namespace {

// Scales the picture down with a limit of 240 and encodes it as JPEG at quality 0.7. Bytes that
// cannot be scaled give no preview, which does not stop the job itself.
std::optional<QByteArray> vorschauAus(const QByteArray& bytes) {
    const auto bild = FotoVorbereitung::herunterrechnen(bytes, 240);
    if (!bild) return std::nullopt;
    return FotoVorbereitung::jpegDaten(*bild, 0.7);
}

// Applied to each file before its content is written, so the pictures and the job file are
// readable by the owner alone.
const QFile::Permissions nurIch = QFile::ReadOwner | QFile::WriteOwner;

}  // namespace

UploadWarteschlange::UploadWarteschlange(UploadDaten& uploads, ObjekteDaten& objekte, UploadUmgebung umgebung,
                                         QObject* eltern)
    : QObject(eltern), m_uploads(uploads), m_objekte(objekte), m_umgebung(std::move(umgebung)), m_uhr(m_umgebung.uhr) {}

UploadWarteschlange::~UploadWarteschlange() {
    // Every task ends here, while the queue still stands: what it awaits of the backend (which
    // goes after the queue) wakes it with its cancellation now, not after the queue is gone.
    m_aufgaben.beenden();
    // A write that is still planned would be lost with the ended tasks, so a due change is written
    // here directly.
    if (m_schreibenFaellig) jetztSpeichern();
    if (m_wach && m_umgebung.wachHalten) m_umgebung.wachHalten(false);
}

// The key that names a part towards the backend: part 0 of a job gives the id text followed by
// "/0". ausgangVerarbeiten splits it at the slash again and verwerfen cancels by its id prefix, so
// the format must change in all three places together.
QString UploadWarteschlange::teilSchluessel(const QUuid& id, int teil) {
    return UploadOrdner::kennungText(id) + u'/' + QString::number(teil);
}

void UploadWarteschlange::melden(const char* moment) {
    if (m_umgebung.beobachter) m_umgebung.beobachter(moment);
}

void UploadWarteschlange::aendern() { Q_EMIT geaendert(); }

// The pointer refers into m_auftraege and is valid only until the list is changed. Code that has
// waited in between must look the job up again, since it may have been discarded.
UploadWarteschlange::Auftrag* UploadWarteschlange::finden(QUuid id) {
    for (Auftrag& a : m_auftraege)
        if (a.id == id) return &a;
    return nullptr;
}

// An unknown id or an unchanged state does nothing, so geaendert is not emitted without a change.
void UploadWarteschlange::standSetzen(QUuid id, Stand stand) {
    Auftrag* a = finden(id);
    if (!a || a->stand == stand) return;
    a->stand = std::move(stand);
    aendern();
}

QList<UploadWarteschlange::Auftrag> UploadWarteschlange::auftraegeDesObjekts(QUuid objekt) const {
    QList<Auftrag> liste;
    for (const Auftrag& a : m_auftraege)
        if (a.objekt == objekt) liste.append(a);
    return liste;
}

QList<UploadWarteschlange::Auftrag> UploadWarteschlange::auftraegeFuer(QUuid objekt, bool grundriss) const {
    QList<Auftrag> liste;
    for (const Auftrag& a : m_auftraege)
        if (a.objekt == objekt && a.grundriss == grundriss) liste.append(a);
    return liste;
}

// ---- files ----

std::optional<QByteArray> UploadWarteschlange::dateiLesen(const QString& name) const {
    QFile f;
    // A file that cannot be opened gives none, whereas an existing empty file gives empty bytes.
    if (!UploadOrdner::oeffnen(f, QDir(ordner()).filePath(name))) return std::nullopt;
    return f.readAll();
}

// Writes through QSaveFile, so the name holds either its earlier content or the complete new one.
// False means that nothing was replaced, and callers turn that into a failed job.
bool UploadWarteschlange::dateiSchreiben(const QString& name, const QByteArray& daten) const {
    if (QDir().mkpath(ordner()))
        QFile::setPermissions(ordner(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSaveFile f(QDir(ordner()).filePath(name));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.setPermissions(nurIch);
    if (f.write(daten) != daten.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// Only marks the change and leaves the moment of writing to schreibenPlanen, so a burst of
// outcomes does not rewrite the whole file each time. Without a loaded user there is nothing to
// write for.
void UploadWarteschlange::speichern() {
    if (!m_nutzer || !m_geladen) return;
    m_schreibenFaellig = true;
    ++m_aenderungen;
    schreibenPlanen();
}

// Nothing is prepared, built, registered or awaited: the run has ended for now.
bool UploadWarteschlange::stillstand() const { return !arbeitet() && m_ausstehend.isEmpty(); }

// Decides between writing now, writing at the end of the run and writing after a wait. It may be
// called at any time: m_endePlan and m_schreibPlan keep at most one queued call and one timer
// alive.
void UploadWarteschlange::schreibenPlanen() {
    if (!m_schreibenFaellig) return;
    if (stillstand()) {
        // At the end of a run, once the current turn of the event loop is over.
        if (m_endePlan) return;
        m_endePlan = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // New work may have begun before this queued call runs, so the standstill is
                // checked again; if it is over, the normal interval rules apply.
                m_endePlan = false;
                if (m_schreibenFaellig && stillstand())
                    jetztSpeichern();
                else
                    schreibenPlanen();
            },
            Qt::QueuedConnection);
        return;
    }
    // Before the first write the elapsed time counts as laengsterAbstand, so the first change does
    // not have to wait for others to gather.
    const std::chrono::milliseconds seit =
        m_geschrieben ? std::chrono::milliseconds(m_geschrieben->msecsTo(m_uhr.jetzt())) : laengsterAbstand;
    // Each write is paid for by as many changes as the file holds jobs.
    const bool lohnt = m_aenderungen >= std::max<qsizetype>(1, m_auftraege.size()) || seit >= laengsterAbstand;
    // With 20 jobs in the list, 20 changes justify a write, and with an empty list one does. Fewer
    // changes are written once laengsterAbstand has passed, and schreibAbstand is kept in either
    // case.
    if (lohnt && seit >= schreibAbstand) {
        jetztSpeichern();
        return;
    }
    if (m_schreibPlan) return;
    m_schreibPlan = true;
    // Until the interval has passed; past it, new changes write at once and the wait is the
    // longest a change may stay unwritten.
    const std::chrono::milliseconds warten = seit < schreibAbstand ? schreibAbstand - seit : laengsterAbstand - seit;
    // The timer does not write by itself but asks again, because another write may have happened
    // during the wait. The flag is cleared first, otherwise that call could not plan a new timer.
    m_aufgaben.starten([this, warten](Abbruch ab) -> QCoro::Task<void> {
        co_await m_uhr.warten(warten, ab);
        m_schreibPlan = false;
        schreibenPlanen();
    });
}

// Writes the complete job list at once, without regard to the intervals. Deferred file deletions
// are carried out only when the commit has succeeded; after a failed write they stay in
// m_nachSchreiben for the next one.
void UploadWarteschlange::jetztSpeichern() {
    if (!m_nutzer || !m_geladen) return;
    QList<UploadGespeichert> saetze;
    for (const Auftrag& a : m_auftraege) {
        UploadGespeichert g;
        g.id = a.id;
        g.objekt = a.objekt;
        // The path is saved for stored jobs only, and ladenLauf takes its presence as the sign
        // that the upload is finished and just the booking is left.
        if (a.stand.art == Stand::Art::abgelegt) g.pfad = a.stand.text;
        g.quelle = a.quelle;
        g.grundriss = a.grundriss;
        g.nutzer = m_nutzer;
        g.paket = a.paket;
        g.ziel = a.ziel;
        saetze.append(std::move(g));
    }
    // Records set aside while loading are written back as they were read; leaving them out would
    // lose another user's jobs.
    saetze.append(m_fremde);
    const QByteArray bytes = UploadGespeichert::dateiSchreiben(saetze);
    m_schreibenFaellig = false;
    m_aenderungen = 0;
    m_geschrieben = m_uhr.jetzt();

    // Atomic: a kill at any moment leaves the previous file or this one.
    if (QDir().mkpath(ordner()))
        QFile::setPermissions(ordner(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSaveFile f(QDir(ordner()).filePath(UploadOrdner::auftragsdatei));
    if (!f.open(QIODevice::WriteOnly)) return;
    f.setPermissions(nurIch);
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return;
    }
    melden("schreibt");
    if (!f.commit()) return;
    melden("gespeichert");
    // The files the file no longer names go now.
    QDir dir(ordner());
    // The list is emptied before the loop, so each name is tried once.
    for (const QString& name : std::exchange(m_nachSchreiben, {})) dir.remove(name);
}

// Puts the deletion off until the job file has been written, so that a restart does not meet a
// record whose file is already gone. With no queue loaded no write would follow, and the file goes
// at once.
void UploadWarteschlange::nachDemSchreibenLoeschen(const QString& name) {
    if (!m_nutzer || !m_geladen) {
        QDir(ordner()).remove(name);
        return;
    }
    if (!m_nachSchreiben.contains(name)) m_nachSchreiben.append(name);
    speichern();
}

// Deletes files in the folder that belong to no known job. Both m_auftraege and m_fremde must be
// filled before the call, or files still needed would be taken for leftovers.
void UploadWarteschlange::aufraeumen() {
    QSet<QString> bekannt;
    for (const Auftrag& a : m_auftraege) bekannt.insert(UploadOrdner::kennungText(a.id));
    for (const UploadGespeichert& g : m_fremde) bekannt.insert(UploadOrdner::kennungText(g.id));
    QDir dir(ordner());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (name.endsWith(QStringLiteral(".json"))) continue;
        // File names are matched to jobs by their first 36 characters, the length of a UUID
        // without braces, uppercased for comparison with kennungText.
        if (bekannt.contains(name.left(36).toUpper())) continue;
        dir.remove(name);
    }
}

void UploadWarteschlange::dateienLoeschen(const Auftrag& a) {
    // Only the job's own names inside the folder.
    nachDemSchreibenLoeschen(UploadOrdner::dateiname(a.id, UploadOrdner::Teil::roh));
    // A job that has not been prepared yet has no package, and then only its raw file is removed.
    if (a.paket)
        for (const UploadTeil& t : a.paket->teile)
            if (UploadOrdner::teilDatei(a.id, t.datei)) nachDemSchreibenLoeschen(t.datei);
}

// ---- keep-awake ----

bool UploadWarteschlange::arbeitet() const {
    // Parts handed over to the backend are not counted, so waiting for their reports does not keep
    // the device awake. stillstand does count them, through m_ausstehend.
    return m_vorbereitend > 0 || m_einreihend > 0 || !m_eintragen.isEmpty() || !m_unterwegs.isEmpty();
}

// Must be called after each change to the counters and sets that arbeitet reads. The wachHalten
// callback is told about changes only, and when the work ends a due write is planned for the end
// of the run.
void UploadWarteschlange::halten() {
    const bool soll = arbeitet();
    if (!soll) schreibenPlanen();
    if (soll == m_wach) return;
    m_wach = soll;
    if (m_umgebung.wachHalten) m_umgebung.wachHalten(soll);
}

// ---- intake and restore ----

QCoro::Task<void> UploadWarteschlange::einreihen(QList<QByteArray> bilder, QUuid objekt, bool grundriss,
                                                 Abbruch abbruch) {
    abbruch.pruefen();
    if (m_aufgaben.beendet()) throw Abgebrochen();
    // The intake runs as a task of the queue with its own Abbruch, and the caller merely waits for
    // this promise. A caller that gives up ends its wait but not the intake; errors reach it
    // through scheitern.
    const Versprechen<bool> fertig;
    m_aufgaben.starten([this, bilder = std::move(bilder), objekt, grundriss, fertig](Abbruch ab) -> QCoro::Task<void> {
        try {
            co_await aufnehmen(bilder, objekt, grundriss, ab);
            fertig.erfuellen(true);
        } catch (...) {
            fertig.scheitern(std::current_exception());
        }
    });
    co_await fertig.warten(abbruch);
}

QCoro::Task<void> UploadWarteschlange::aufnehmen(QList<QByteArray> bilder, QUuid objekt, bool grundriss,
                                                 Abbruch abbruch) {
    // Remembered before the first wait. zuruecksetzen raises m_generation, so a difference after a
    // wait means that the user has signed out meanwhile.
    const quint64 generation = m_generation;
    co_await laden(abbruch);
    if (abbruch.abgebrochen()) throw Abgebrochen();
    // Images of a user who signed out meanwhile never join the queue.
    if (generation != m_generation) co_return;
    // A PDF stands for the pictures of its first pages, drawn in a worker with their previews;
    // one that cannot be opened becomes a failed job. Nothing is written before all are drawn.
    struct Eingang {
        QByteArray bytes;
        std::optional<QByteArray> vorschau;
        bool unlesbar = false;
        QString fehler;  // the reason when no page could be read at all, else the PDF message
    };
    struct Aufbereitet {
        QList<Eingang> eingaenge;
        bool gekuerzt = false;
    };
    Aufbereitet aufbereitet;
    // One PDF among the inputs sends the whole batch through the worker, which keeps the pictures
    // in the order they were given. Without a PDF only the previews are needed, and they are made
    // right here.
    if (std::any_of(bilder.cbegin(), bilder.cend(), [](const QByteArray& b) { return PDFRaster::istPDF(b); })) {
        QFuture<Aufbereitet> arbeit = QtConcurrent::run([bilder] {
            Aufbereitet e;
            for (const QByteArray& bytes : bilder) {
                if (!PDFRaster::istPDF(bytes)) {
                    e.eingaenge.append({bytes, vorschauAus(bytes)});
                    continue;
                }
                PDFRaster::Seiten seiten = PDFRaster::seiten(bytes);
                e.gekuerzt = e.gekuerzt || seiten.mehr;
                // A PDF without any readable page still yields one entry, so that the user sees a
                // failed job instead of nothing. A PDF with three drawn pages yields three
                // entries, each becoming a job of its own.
                if (seiten.bilder.isEmpty()) e.eingaenge.append({{}, std::nullopt, true, seiten.fehler});
                for (QByteArray& seite : seiten.bilder) {
                    std::optional<QByteArray> vorschau = vorschauAus(seite);
                    e.eingaenge.append({std::move(seite), std::move(vorschau)});
                }
            }
            return e;
        });
        aufbereitet = co_await mitAbbruch(std::move(arbeit), abbruch);
        if (generation != m_generation) co_return;
    } else {
        for (const QByteArray& bytes : bilder) aufbereitet.eingaenge.append({bytes, vorschauAus(bytes)});
    }
    for (Eingang& e : aufbereitet.eingaenge) {
        Auftrag a;
        a.id = QUuid::createUuid();
        a.objekt = objekt;
        a.grundriss = grundriss;
        // Such a job joins the list without a raw file, and pdfFehler serves as its message when
        // the PDF reader gave no reason.
        if (e.unlesbar) {
            a.stand = Stand::fehler(e.fehler.isEmpty() ? pdfFehler : e.fehler);
        } else if (dateiSchreiben(UploadOrdner::dateiname(a.id, UploadOrdner::Teil::roh), e.bytes)) {
            a.vorschau = std::move(e.vorschau);
        } else {
            // The job is kept as failed, so a picture that could not be saved stays visible in the
            // list.
            a.stand = Stand::fehler(sicherungsFehler);
        }
        m_auftraege.append(std::move(a));
    }
    if (aufbereitet.gekuerzt) Q_EMIT pdfGekuerzt(objekt, grundriss);
    // The raw files are the images' only copies: the file names them at once.
    jetztSpeichern();
    aendern();
    melden("aufgenommen");
    weiter();
}

// Loads once, however many callers ask at the same time: the first one starts ladenLauf and the
// others wait for the same promise in m_laden. A caller's Abbruch ends only its own wait.
QCoro::Task<void> UploadWarteschlange::laden(Abbruch abbruch) {
    abbruch.pruefen();
    if (m_geladen) co_return;
    std::optional<Versprechen<bool>> laufend = m_laden;
    if (!laufend) {
        if (m_aufgaben.beendet()) throw Abgebrochen();
        laufend = Versprechen<bool>();
        m_laden = laufend;
        m_aufgaben.starten([this, fertig = *laufend](Abbruch ab) { return ladenLauf(fertig, ab); });
    }
    co_await laufend->warten(abbruch);
}

QCoro::Task<void> UploadWarteschlange::ladenLauf(Versprechen<bool> fertig, Abbruch abbruch) {
    const quint64 generation = m_generation;
    std::optional<QUuid> nutzer;
    try {
        nutzer = co_await m_uploads.nutzerID(abbruch);
    } catch (const Abgebrochen&) {
        if (generation == m_generation) m_laden.reset();
        // Those waiting for the shared promise are released here too, otherwise a cancelled load
        // would leave them hanging.
        fertig.erfuellen(false);
        throw;
    } catch (...) {
        // No user yet: the queue loads on the next call (below).
    }
    fertig.erfuellen(true);
    if (abbruch.abgebrochen()) throw Abgebrochen();
    // A reset meanwhile: the id may be the user who signed out.
    if (generation != m_generation) co_return;
    m_laden.reset();
    // Without a user m_geladen stays false and m_laden is already cleared, so the next call to
    // laden tries again.
    if (!nutzer || m_geladen) co_return;
    m_geladen = true;
    m_nutzer = nutzer;

    const std::optional<QByteArray> bytes = dateiLesen(UploadOrdner::auftragsdatei);
    // A missing job file and one that cannot be parsed both count as an empty list.
    const QList<UploadGespeichert> saetze =
        bytes ? UploadGespeichert::dateiLesen(*bytes).value_or(QList<UploadGespeichert>{}) : QList<UploadGespeichert>{};
    m_fremde.clear();
    for (const UploadGespeichert& g : saetze) {
        // Another user's record, or one naming a file that is not its own: kept aside as read,
        // never sent, its files never deleted.
        if (g.gehoertAnderem(*nutzer) || !g.stimmig()) {
            m_fremde.append(g);
            continue;
        }
        // If an id occurs twice, the first record wins.
        if (finden(g.id)) continue;
        const std::optional<QByteArray> roh = dateiLesen(UploadOrdner::dateiname(g.id, UploadOrdner::Teil::roh));
        // With no stored path, no package and no raw file there is nothing left to send or book,
        // so the record is dropped.
        if (!g.pfad && !g.paket && !roh) continue;
        // The preview comes from the raw file; once that is gone, from the first part of the
        // package whose file can still be read.
        std::optional<QByteArray> quelle = roh;
        if (!quelle && g.paket)
            for (const UploadTeil& t : g.paket->teile)
                if ((quelle = dateiLesen(t.datei))) break;
        Auftrag a;
        a.id = g.id;
        a.objekt = g.objekt;
        // The state is derived, not stored: a path means only the booking is missing, a package
        // means parts may be open, and neither means preparation starts again from the raw file.
        a.stand = g.pfad ? Stand::abgelegt(*g.pfad) : g.paket ? Stand::laedt() : Stand::wartet();
        if (quelle) a.vorschau = vorschauAus(*quelle);
        a.paket = g.paket;
        // A stored job without a recorded target takes its stored path as the target, so
        // wiederholen can still book it.
        a.ziel = g.ziel ? g.ziel : g.pfad;
        a.quelle = g.quelle;
        a.grundriss = g.grundriss.value_or(false);
        m_auftraege.append(std::move(a));
    }
    aufraeumen();
    annehmen();
    aendern();
}

void UploadWarteschlange::zuruecksetzen() {
    // What is still running for the user who leaves is dropped when it comes back.
    ++m_generation;
    m_laden.reset();
    // A load still running needs no further cleanup: the raised generation makes it drop its
    // result.
    if (!m_geladen) return;
    // Has to come before the clearing, because jetztSpeichern writes nothing without a user and
    // would otherwise write an empty list.
    jetztSpeichern();
    m_auftraege.clear();
    m_fremde.clear();
    m_ausstehend.clear();
    m_geladen = false;
    m_nutzer.reset();
    m_uploads.abbrechen([](const QString&) { return true; });
    aendern();
}

// Takes up the restored or interrupted work again: jobs stopped by the network are repeated,
// waiting ones prepared, finished listings booked and open parts compared with the backend.
void UploadWarteschlange::starten() {
    if (m_auftraege.isEmpty()) return;
    m_brauchtNetz.clear();
    // The ids are collected first because wiederholen emits geaendert and starts work, which must
    // not happen while the job list is being walked.
    QList<QUuid> netz;
    QList<QUuid> objekte;
    for (const Auftrag& a : m_auftraege) {
        if (a.netzfehler) netz.append(a.id);
        if (!objekte.contains(a.objekt)) objekte.append(a.objekt);
    }
    for (const QUuid& id : netz) wiederholen(id);
    weiter();
    for (const QUuid& o : objekte) bilderEintragen(o);
    ++m_einreihend;
    halten();
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        // The destructor also runs when the task is cancelled or throws, so m_einreihend returns
        // to its value and the keep-awake state is released.
        struct Ende {
            UploadWarteschlange* q;
            ~Ende() {
                --q->m_einreihend;
                q->halten();
            }
        } ende{this};
        co_await abgleichen(ab);
    });
}

// Finds the parts that nobody is sending any more, for example after a restart, and sends them. If
// a package has parts 1, 2 and 3 open and the backend still carries part 2, only 1 and 3 are sent.
QCoro::Task<void> UploadWarteschlange::abgleichen(Abbruch abbruch) {
    QSet<QString> laufend;
    if (m_uploads.meldungen()) {
        laufend = co_await m_uploads.laufende(abbruch);
        try {
            // Gives the outcomes the backend has collected time to arrive through annehmen, so
            // that parts already finished are not sent again. A wait that is interrupted without
            // this task being cancelled simply goes on early.
            co_await m_uhr.warten(2s, abbruch);
        } catch (const Abgebrochen&) {
            if (abbruch.abgebrochen()) throw;
        }
    }
    QList<std::pair<QUuid, int>> senden;
    for (const Auftrag& a : m_auftraege) {
        if (a.stand.art != Stand::Art::laedt || !a.paket) continue;
        for (int i : a.paket->offeneTeile()) {
            const QString k = teilSchluessel(a.id, i);
            // Parts in m_ausstehend already have a send under way or an outcome to come, and a
            // second send would upload them twice.
            if (laufend.contains(k) || m_ausstehend.contains(k)) continue;
            senden.append({a.id, i});
        }
    }
    for (const auto& [id, i] : senden) teilSenden(id, i, false, 0ms);
}

// ---- running ----

void UploadWarteschlange::weiter() {
    // Starts waiting jobs in list order until gleichzeitig preparations are running. Each finished
    // preparation calls this again, which draws the queue forward without a timer.
    while (m_vorbereitend < gleichzeitig) {
        Auftrag* naechster = nullptr;
        for (Auftrag& a : m_auftraege)
            if (a.stand.art == Stand::Art::wartet && !m_brauchtNetz.contains(a.id)) {
                naechster = &a;
                break;
            }
        if (!naechster) break;
        // Set before the task starts, so the next round of the loop does not pick the same job
        // again.
        naechster->stand = Stand::laedt();
        ++m_vorbereitend;
        aendern();
        // The task works on a copy, since the pointer into the list may no longer be valid once it
        // has waited.
        Auftrag kopie = *naechster;
        m_aufgaben.starten([this, kopie](Abbruch ab) -> QCoro::Task<void> {
            co_await vorbereiten(kopie, ab);
            --m_vorbereitend;
            weiter();
        });
    }
    halten();
}

// Turns the raw file into the package: part 0 is the photo, part 1 its preview and, when a
// watermark applies, part 2 the stamped copy and part 3 that copy's preview. Failures end as a
// state of the job instead of being thrown. The raw file stays until the package is recorded, so a
// failed preparation can be repeated from it.
QCoro::Task<void> UploadWarteschlange::vorbereiten(Auftrag auftrag, Abbruch abbruch) {
    const QString rohName = UploadOrdner::dateiname(auftrag.id, UploadOrdner::Teil::roh);
    const QString rohPfad = QDir(ordner()).filePath(rohName);
    const quint64 generation = m_generation;
    UploadPaket paket;
    std::optional<QString> ziel;
    try {
        const bool grundriss = auftrag.grundriss;
        // Temporaries inside a co_await expression are named first (gcc 12 destroys them twice).
        // Errors stay inside the worker: a QFuture turns them into QUnhandledException.
        struct Ergebnis {
            std::optional<VorbereitetesFoto> foto;
            QString lesefehler;
        };
        // The worker captures only the path and the flag and touches no member of the queue. A
        // file that cannot be opened is reported as text, while a result with neither photo nor
        // text means the bytes are not a usable picture.
        QFuture<Ergebnis> arbeit = QtConcurrent::run([rohPfad, grundriss] {
            QFile f;
            QString fehler;
            if (!UploadOrdner::oeffnen(f, rohPfad, &fehler)) return Ergebnis{std::nullopt, fehler};
            try {
                return Ergebnis{FotoVorbereitung::vorbereiten(f.readAll(), grundriss), {}};
            } catch (const FotoVorbereitung::Fehler&) {
                return Ergebnis{};
            }
        });
        const Ergebnis ergebnis = co_await mitAbbruch(std::move(arbeit), abbruch);
        if (generation != m_generation) co_return;
        if (!ergebnis.lesefehler.isEmpty()) throw RivurFehler::unbekannt(ergebnis.lesefehler);
        if (!ergebnis.foto) throw FotoVorbereitung::Fehler();
        const VorbereitetesFoto& foto = *ergebnis.foto;
        melden("vorbereitet");
        const QString pfad0 = FotoVorbereitung::speicherPfad(auftrag.objekt, auftrag.id);
        const QString datei0 = UploadOrdner::dateiname(auftrag.id, UploadOrdner::Teil::foto);
        const QString datei1 = UploadOrdner::dateiname(auftrag.id, UploadOrdner::Teil::fotoKlein);
        if (!dateiSchreiben(datei0, foto.jpeg) || !dateiSchreiben(datei1, foto.vorschau))
            throw RivurFehler::unbekannt(QStringLiteral("Schreiben fehlgeschlagen"));
        paket.teile.append(UploadTeil(pfad0, datei0, true));
        paket.teile.append(UploadTeil(BildQuelle::vorschauPfad(pfad0), datei1, false));
        ziel = pfad0;
        // Floor plans are never stamped, and a missing stempelFassung means that no copy is made.
        if (!grundriss && m_umgebung.stempelFassung) {
            std::optional<VorbereitetesFoto> kopie;
            try {
                QCoro::Task<std::optional<VorbereitetesFoto>> stempeln =
                    m_umgebung.stempelFassung(foto.jpeg, auftrag.objekt, abbruch);
                kopie = co_await std::move(stempeln);
            } catch (...) {
                // A stamping failure lets the photo go up unstamped, except for a missing network:
                // then the whole job waits, as a later attempt can still stamp it.
                if (abgefangen().art() == RivurFehler::Art::keinNetz) throw;
            }
            if (abbruch.abgebrochen()) throw Abgebrochen();
            if (generation != m_generation) co_return;
            if (kopie) {
                const QString pfad2 = WasserzeichenPfad::stempelPfad(pfad0, WasserzeichenPfad::neueKennung());
                const QString datei2 = UploadOrdner::dateiname(auftrag.id, UploadOrdner::Teil::kopie);
                const QString datei3 = UploadOrdner::dateiname(auftrag.id, UploadOrdner::Teil::kopieKlein);
                if (!dateiSchreiben(datei2, kopie->jpeg) || !dateiSchreiben(datei3, kopie->vorschau))
                    throw RivurFehler::unbekannt(QStringLiteral("Schreiben fehlgeschlagen"));
                paket.teile.append(UploadTeil(pfad2, datei2, true));
                paket.teile.append(UploadTeil(BildQuelle::vorschauPfad(pfad2), datei3, false));
                // The listing will receive the stamped copy, while the unstamped photo is uploaded
                // as well and becomes the source.
                ziel = pfad2;
            }
        }
    } catch (const FotoVorbereitung::Fehler&) {
        standSetzen(auftrag.id, Stand::fehler(FotoVorbereitung::keinBildMeldung));
        co_return;
    } catch (...) {
        const RivurFehler f = abgefangen();
        if (f.art() == RivurFehler::Art::keinNetz) {
            // The job returns to wartet but is marked here, otherwise weiter would pick it again
            // at once and spin while offline. starten clears the marks.
            m_brauchtNetz.insert(auftrag.id);
            standSetzen(auftrag.id, Stand::wartet());
        } else {
            standSetzen(auftrag.id, Stand::fehler(uploadSatz(f)));
        }
        co_return;
    }
    // The job may have been discarded during the waits above; its package is then not recorded and
    // nothing is sent.
    Auftrag* a = finden(auftrag.id);
    if (!a) co_return;
    a->paket = paket;
    a->ziel = ziel;
    // A source is recorded only when the target differs from the first part, that is, when there
    // is a stamped copy.
    a->quelle = ziel != paket.teile.front().pfad ? std::optional(paket.teile.front().pfad) : std::nullopt;
    aendern();
    // The raw file goes once the file names the package.
    nachDemSchreibenLoeschen(rohName);
    for (int i : paket.offeneTeile()) teilSenden(auftrag.id, i, false, 0ms);
}

// Sends one part after an optional delay. m_unterwegs holds the key while this task runs and
// blocks a second send; m_ausstehend holds it until an outcome is processed, which may be long
// after the task has ended.
void UploadWarteschlange::teilSenden(QUuid id, int teil, bool frischt, std::chrono::milliseconds nach) {
    const QString schluessel = teilSchluessel(id, teil);
    if (m_unterwegs.contains(schluessel)) return;
    m_unterwegs.insert(schluessel);
    m_ausstehend.insert(schluessel);
    halten();
    m_aufgaben.starten(
        [this, id, teil, frischt, nach, schluessel, generation = m_generation](Abbruch ab) -> QCoro::Task<void> {
            struct Ende {
                UploadWarteschlange* q;
                QString k;
                ~Ende() {
                    q->m_unterwegs.remove(k);
                    q->halten();
                }
            } ende{this, schluessel};
            if (nach > 0ms) {
                try {
                    co_await m_uhr.warten(nach, ab);
                } catch (const Abgebrochen&) {
                    if (ab.abgebrochen()) throw;
                }
            }
            if (generation != m_generation) co_return;
            // Looked up only after the delay, since the job may be discarded, or the part
            // finished, in the meantime. The part is then copied, because the list may change
            // during the send.
            const Auftrag* a = finden(id);
            if (!a || !a->paket || teil >= a->paket->teile.size() || a->paket->teile[teil].fertig) co_return;
            const UploadTeil t = a->paket->teile[teil];
            if (!UploadOrdner::teilDatei(id, t.datei)) co_return;
            const QString datei = QDir(ordner()).filePath(t.datei);
            std::optional<UploadAusgang> ausgang;
            try {
                // Lets the backend ask whether the part is still wanted: no longer so after a
                // sign-out or once the job is discarded.
                std::function<bool()> nochDa = [this, id, generation] {
                    return generation == m_generation && finden(id) != nullptr;
                };
                QCoro::Task<std::optional<UploadAusgang>> senden =
                    m_uploads.senden(schluessel, t.pfad, datei, frischt, nochDa, ab);
                ausgang = co_await std::move(senden);
                // No outcome means that the backend has taken the part over and will report it
                // through the stream read in annehmen.
                if (!ausgang) melden("uebergeben");
            } catch (...) {
                // An exception becomes an outcome like any other, so repeating or giving up is
                // decided in one place, by naechsterSchritt.
                ausgang = UploadAusgang::spaeter(abgefangen());
            }
            if (ausgang && generation == m_generation) {
                // Removed before the outcome is processed, because a repeat of the same part would
                // otherwise be refused by the check at the start of teilSenden.
                m_unterwegs.remove(schluessel);
                ausgangVerarbeiten(schluessel, *ausgang);
            }
        });
}

// Starts the single reader of the backend's reports; m_annahme prevents a second one from taking
// reports away from the first. Backends without a stream deliver their outcomes from senden
// directly.
void UploadWarteschlange::annehmen() {
    if (m_annahme || !m_uploads.meldungen()) return;
    m_annahme = true;
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        Strom<UploadMeldung>& strom = *m_uploads.meldungen();
        while (auto m = co_await strom.naechster(ab)) {
            if (m->art == UploadMeldung::Art::teil && m->ausgang) ausgangVerarbeiten(m->beschreibung, *m->ausgang);
        }
    });
}

// Books the outcome of one part into its package and carries out the step that follows. Keys that
// are not an id and a number, and reports for discarded jobs, are ignored after the key has left
// m_ausstehend.
void UploadWarteschlange::ausgangVerarbeiten(const QString& schluessel, const UploadAusgang& ausgang) {
    m_ausstehend.remove(schluessel);
    const QStringList stuecke = schluessel.split(u'/', Qt::SkipEmptyParts);
    if (stuecke.size() != 2) return;
    const QUuid id = QUuid::fromString(stuecke[0]);
    bool zahl = false;
    const int teil = stuecke[1].toInt(&zahl);
    if (id.isNull() || !zahl) return;
    Auftrag* a = finden(id);
    if (!a || !a->paket) return;
    const UploadPaket::Schritt schritt = a->paket->naechsterSchritt(teil, ausgang);
    // The part's file goes only after the booking has reached the job file: a restart never
    // finds an open part without its file.
    speichern();
    melden("gebucht");
    if (teil >= 0 && teil < a->paket->teile.size() && a->paket->teile[teil].fertig &&
        UploadOrdner::teilDatei(id, a->paket->teile[teil].datei))
        nachDemSchreibenLoeschen(a->paket->teile[teil].datei);
    const QUuid objekt = a->objekt;
    switch (schritt.art) {
    case UploadPaket::Schritt::Art::erneut: {
        // The delay grows with the attempts of the part: 1 gives 2 s, 2 gives 4 s, and 3 or more
        // stay at 6 s. A step with frischt set is sent without delay.
        const auto nach =
            schritt.frischt
                ? 0ms
                : std::chrono::milliseconds(2000 * std::clamp<qint64>(a->paket->teile[schritt.teil].versuche, 0, 3));
        teilSenden(id, schritt.teil, schritt.frischt, nach);
        break;
    }
    case UploadPaket::Schritt::Art::gescheitert:
        a->stand = Stand::fehler(uploadSatz(*schritt.fehler));
        // Marks the failure as one of the network, so that starten repeats the job without the
        // user asking for it.
        a->netzfehler = schritt.fehler->art() == RivurFehler::Art::keinNetz;
        speichern();
        aendern();
        // A failed job no longer holds its listing back, so the pictures already stored may be
        // booked now.
        bilderEintragen(objekt);
        break;
    case UploadPaket::Schritt::Art::abgelegt:
        // Without a recorded target the path of the first part is used, the unstamped photo.
        a->stand = Stand::abgelegt(a->ziel.value_or(a->paket->teile.value(0).pfad));
        speichern();
        aendern();
        bilderEintragen(objekt);
        break;
    case UploadPaket::Schritt::Art::warten: break;
    }
}

// Books the stored pictures of a listing together, once none of its jobs is waiting or uploading
// any more. Of five jobs with four stored and one failed, four are booked; with one still
// uploading, none is, and the call made when that one ends does it. m_eintragen allows one booking
// per listing at a time.
void UploadWarteschlange::bilderEintragen(QUuid objekt) {
    if (m_eintragen.contains(objekt)) return;
    QStringList pfade, grundrisse;
    QMap<QString, QString> stempel;
    for (const Auftrag& a : m_auftraege) {
        if (a.objekt != objekt) continue;
        if (a.stand.art == Stand::Art::wartet || a.stand.art == Stand::Art::laedt) return;
        if (a.stand.art != Stand::Art::abgelegt) continue;
        pfade.append(a.stand.text);
        if (a.grundriss) grundrisse.append(a.stand.text);
        // Maps the stamped path to the unstamped one it was made from, so the listing can be told
        // of both.
        if (a.quelle && *a.quelle != a.stand.text) stempel.insert(a.stand.text, *a.quelle);
    }
    if (pfade.isEmpty()) return;
    m_eintragen.insert(objekt);
    halten();
    melden("eintragen");
    m_aufgaben.starten(
        [this, objekt, pfade, grundrisse, stempel, generation = m_generation](Abbruch ab) -> QCoro::Task<void> {
            struct Ende {
                UploadWarteschlange* q;
                QUuid o;
                ~Ende() {
                    q->m_eintragen.remove(o);
                    q->halten();
                }
            } ende{this, objekt};
            std::optional<Objekt> antwort;
            // Floor plans alone need the listing's role: a unit takes them one by one as floor plans.
            const bool nurGrundrisse = grundrisse.size() == pfade.size();
            bool einzeln = false;
            try {
                std::optional<Objekt> bekannt =
                    m_umgebung.bekanntesObjekt ? m_umgebung.bekanntesObjekt(objekt) : std::nullopt;
                if (!bekannt && nurGrundrisse) bekannt = co_await m_objekte.objektLaden(objekt, ab);
                if (bekannt && bekannt->istEinheit() && nurGrundrisse) {
                    einzeln = true;
                    antwort = co_await grundrisseEinsetzen(m_objekte, *bekannt, pfade, ab);
                } else {
                    const BildAktion dazu = BildAktion::Hinzufuegen{pfade, stempel};
                    antwort = co_await m_objekte.bilderAendern(objekt, dazu, ab);
                }
            } catch (...) {
                const RivurFehler f = abgefangen();
                // Without a network the jobs stay stored, and starten tries the booking again. Any
                // other error marks them as failed, which the user can repeat.
                if (f.art() == RivurFehler::Art::keinNetz || generation != m_generation) co_return;
                for (Auftrag& a : m_auftraege)
                    if (a.objekt == objekt && a.stand.art == Stand::Art::abgelegt && pfade.contains(a.stand.text))
                        a.stand = Stand::fehler(uploadSatz(f));
                aendern();
                co_return;
            }
            // Outside a unit the pictures are added first and the floor plans among them marked in
            // a second call. If only that second call fails, the pictures are in the listing
            // already, so the jobs still count as done.
            if (!grundrisse.isEmpty() && !einzeln) {
                try {
                    const BildAktion grundriss = BildAktion::AlsGrundriss{grundrisse};
                    antwort = co_await m_objekte.bilderAendern(objekt, grundriss, ab);
                } catch (const Abgebrochen&) {
                    throw;
                } catch (...) {
                    // The first answer stands.
                }
            }
            // The answer for a user who signed out meanwhile changes nothing here.
            if (generation != m_generation) co_return;
            // Only the paths that were sent are removed; a job stored while the answer was awaited
            // stays in the list.
            m_auftraege.removeIf([&](const Auftrag& a) {
                return a.objekt == objekt && a.stand.art == Stand::Art::abgelegt && pfade.contains(a.stand.text);
            });
            speichern();
            m_eingetragen.insert(objekt, *antwort);
            ++m_erledigt;
            melden("eingetragen");
            aendern();
            Q_EMIT objektEingetragen(*antwort);
        });
}

// Resumes a job at the step where it stopped: the booking if all parts are stored, the open parts
// if there is a package, otherwise the preparation from the raw file.
void UploadWarteschlange::wiederholen(QUuid id) {
    Auftrag* a = finden(id);
    if (!a) return;
    a->netzfehler = false;
    if (a->paket) {
        if (a->paket->istAbgelegt() && a->ziel) {
            a->stand = Stand::abgelegt(*a->ziel);
            aendern();
            bilderEintragen(a->objekt);
            return;
        }
        // The earlier attempts would otherwise count against the repeat and lengthen its delays.
        a->paket->versucheZuruecksetzen();
        a->stand = Stand::laedt();
        aendern();
        for (int i : a->paket->offeneTeile()) teilSenden(id, i, false, 0ms);
        return;
    }
    a->stand = Stand::wartet();
    aendern();
    weiter();
}

// Takes the job out of the list before its transfers are cancelled, so an outcome that still
// arrives finds no job and changes nothing.
void UploadWarteschlange::verwerfen(QUuid id) {
    Auftrag* a = finden(id);
    if (!a) return;
    // A copy, because the removal invalidates the pointer while the file names and the listing are
    // still needed.
    const Auftrag weg = *a;
    m_auftraege.removeIf([&](const Auftrag& x) { return x.id == id; });
    speichern();
    dateienLoeschen(weg);
    aendern();
    const QString praefix = UploadOrdner::kennungText(id);
    m_uploads.abbrechen([praefix](const QString& b) { return b.startsWith(praefix); });
    // The discarded job may have been the last one its listing was waiting for.
    bilderEintragen(weg.objekt);
}
