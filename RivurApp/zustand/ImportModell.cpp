/*
 * Runs an import as a coroutine in the model's task scope and mirrors it in a stage, a result, a
 * title and two flags. A file import goes from starten through importieren (shrink, register,
 * upload, report, kick off) into beobachten, which polls until the job ends or time runs out.
 * fortsetzen enters directly at beobachten with a remembered job, and a link takes the short path
 * through linkImportieren. laufStarten gives a run the generation of its start; the run compares
 * it before it publishes, because abmelden may have moved it on while the run was suspended. A run
 * that ends within its session drops the task flag last, once stage and result are in place.
 */
#include "zustand/ImportModell.h"

#include "fotostudio/FotoVorbereitung.h"
#include "kern/FremdeDatei.h"
#include "kern/MitAbbruch.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "kern/json/JSONKit.h"

#include <QFileInfo>
#include <QTimeZone>
#include <QUrl>
#include <QtConcurrent>

#include <cmath>

using Phase = EtappenStand::Phase;

namespace {

// Zero point for the stored time, shared by json and lesen so that both directions agree. Changing
// it would shift the age of jobs that are already remembered.
const QDateTime& bezug() {
    static const QDateTime t(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return t;
}

// Upper bound for the upload attempts per file and for the attempts at the final report.
// hochladenGescheitert spells the number out in its sentence, so both have to change together.
constexpr int versuche = 3;

}  // namespace

// Created listings compare by id; a created listing never equals a job to review, because the last
// line needs both sides to be reviews. starten and linkStarten empty the result first, so a new
// review is compared with no result rather than with the previous review.
bool operator==(const ImportModell::Ergebnis& a, const ImportModell::Ergebnis& b) {
    if (a.angelegt() && b.angelegt()) return a.angelegt()->id == b.angelegt()->id;
    return a.pruefen() && b.pruefen();
}

// The time goes in unquoted, as a JSON number with fractions: 90500 ms after the zero point become
// 90.5. lesen rejects a time stored as text.
QByteArray ImportModell::Gemerkt::json() const {
    const double sekunden = static_cast<double>(bezug().msecsTo(seit)) / 1000.0;
    JSONSchreiber s;
    s.setzen(u"jobId", jobId).roh(u"seit", Zahl::text(sekunden).toLatin1());
    return s.bytes();
}

// Inverse of json for bytes that may be damaged: whatever does not fit gives no value instead of
// an exception, so the caller simply has no job to resume.
std::optional<ImportModell::Gemerkt> ImportModell::Gemerkt::lesen(const QByteArray& bytes) {
    try {
        const auto objekt = JSONWert::lesen(bytes).objektWert();
        if (!objekt) return std::nullopt;
        const auto id = objekt->wert(QLatin1String("jobId"));
        const auto seit = objekt->wert(QLatin1String("seit"));
        if (!id || !seit || !id->textWert() || seit->art() != JSONWert::Art::zahl) return std::nullopt;
        // A number without a double value becomes NaN and fails the next test. The bound of 1e12
        // seconds keeps the product with 1000 at 1e15 or less, well inside qint64, before llround
        // turns it into whole milliseconds.
        const double s = seit->alsZahl().value_or(NAN);
        if (!std::isfinite(s) || std::fabs(s) > 1e12) return std::nullopt;
        return Gemerkt{*id->textWert(), bezug().addMSecs(static_cast<qint64>(std::llround(s * 1000.0)))};
    } catch (const std::exception&) {
        // Not a task's failure: what was remembered does not parse.
        return std::nullopt;
    }
}

ImportModell::ImportModell(Teile teile, QObject* eltern) : QObject(eltern), m_teile(std::move(teile)) {}

ImportModell::~ImportModell() = default;

// Derived from stage and result, not from the task flag. beenden sets the stage fertig before the
// result, so in between this still answers true.
bool ImportModell::laeuftGerade() const { return m_stand && !m_ergebnis && m_stand->phase != Phase::fehler; }

// The observable members are written through these setters, each paired with its own change
// signal. Writing a member directly would leave the views without notice.
void ImportModell::setzeStand(std::optional<EtappenStand> wert) {
    setzeWennAnders(m_stand, std::move(wert), this, &ImportModell::standGeaendert);
}
void ImportModell::setzeErgebnis(std::optional<Ergebnis> wert) {
    setzeWennAnders(m_ergebnis, std::move(wert), this, &ImportModell::ergebnisGeaendert);
}
void ImportModell::setzeTitel(QString wert) {
    setzeWennAnders(m_titel, std::move(wert), this, &ImportModell::titelGeaendert);
}
void ImportModell::setzeIstLink(bool wert) { setzeWennAnders(m_istLink, wert, this, &ImportModell::istLinkGeaendert); }
void ImportModell::setzeAufgabe(bool wert) { setzeWennAnders(m_aufgabe, wert, this, &ImportModell::aufgabeGeaendert); }

// Works on a copy, so that the setter can compare the old stage with the new one. The callback
// runs before this returns, which is why callers may capture locals by reference. After leeren no
// stage is left, and a late change is dropped even in the same session.
void ImportModell::standAendern(quint64 generation, const std::function<void(EtappenStand&)>& aenderung) {
    if (!aktuell(generation) || !m_stand) return;
    EtappenStand neu = *m_stand;
    aenderung(neu);
    setzeStand(std::move(neu));
}

// One file gives its own name, three give "3 Dateien". starten calls this with at least one file.
QString ImportModell::titelFuer(const QList<ImportDatei>& dateien) {
    if (dateien.size() == 1) return dateien.first().name;
    return QString::number(dateien.size()) + QStringLiteral(" Dateien");
}

// Shows the host in its encoded ASCII form. An address without a scheme parses as a bare path with
// no host and so falls back to "Link", as an invalid one does.
QString ImportModell::linkTitel(const QString& adresse) {
    const QUrl url(adresse);
    if (!url.isValid()) return QStringLiteral("Link");
    const QString host = url.host(QUrl::FullyEncoded);
    return host.isEmpty() ? QStringLiteral("Link") : host;
}

// Runs on a worker thread during an import, so it must stay free of model state; being static, it
// has just its argument to work on.
QList<ImportDatei> ImportModell::bilderVerkleinern(const QList<ImportDatei>& dateien) {
    QList<ImportDatei> aus;
    aus.reserve(dateien.size());
    for (const ImportDatei& d : dateien) {
        if (!d.typ.startsWith(QLatin1String("image/"))) {
            aus.append(d);
            continue;
        }
        std::optional<QByteArray> jpeg = FotoVorbereitung::verkleinern(d.daten);
        if (!jpeg) {
            aus.append(d);
            continue;
        }
        // Cuts at the last dot, and not when that dot is the first character: "haus.alt.png"
        // becomes "haus.alt.jpg", "foto" becomes "foto.jpg", and ".png" becomes ".png.jpg" instead
        // of losing its whole name.
        const int punkt = d.name.lastIndexOf(u'.');
        const QString stamm = punkt > 0 ? d.name.left(punkt) : d.name;
        aus.append(ImportDatei(stamm + QStringLiteral(".jpg"), QStringLiteral("image/jpeg"), std::move(*jpeg)));
    }
    return aus;
}

QString ImportModell::hochladenGescheitert(const QString& name) {
    return QStringLiteral("„") + name +
           QStringLiteral(
               "“ konnte auch nach drei Versuchen nicht übertragen werden. Es wurde nichts berechnet. Bitte "
               "einfach erneut starten.");
}

// The key depends on the user alone, so a later import of the same user is written over the same
// entry and one job per user can be resumed.
QString ImportModell::schluessel(const QUuid& nutzer) { return schluesselAnfang + Kennung::klein(nutzer); }

// Stamps the job with the injected clock, the same one gemerkterJob measures the age with.
void ImportModell::merken(const std::optional<QUuid>& nutzer, const QString& jobId) {
    if (!nutzer) return;
    m_teile.einstellungen.setzenDaten(schluessel(*nutzer), Gemerkt{jobId, m_teile.uhr.jetzt()}.json());
}

// Not a pure read: an entry that is too old is removed on the way. One that does not parse counts
// as absent and stays where it is.
std::optional<QString> ImportModell::gemerkterJob(const std::optional<QUuid>& nutzer) {
    if (!nutzer) return std::nullopt;
    const auto bytes = m_teile.einstellungen.daten(schluessel(*nutzer));
    if (!bytes) return std::nullopt;
    const auto gemerkt = Gemerkt::lesen(*bytes);
    if (!gemerkt) return std::nullopt;
    // The limit is converted to milliseconds, 86400 s to 86400000 ms. An age of exactly one day
    // still counts, and a time in the future, after the clock was set back, gives a negative age
    // and counts too.
    if (gemerkt->seit.msecsTo(m_teile.uhr.jetzt()) > qint64(hoechstesAlter.count()) * 1000) {
        vergessen(nutzer);
        return std::nullopt;
    }
    return gemerkt->jobId;
}

void ImportModell::vergessen(const std::optional<QUuid>& nutzer) {
    if (nutzer) m_teile.einstellungen.entfernen(schluessel(*nutzer));
}

// Each run gets a fresh cancel source, which abmelden reaches through the member. The generation
// is copied now, so the run keeps the number of the session it began in even when the member
// advances.
void ImportModell::laufStarten(std::function<QCoro::Task<void>(quint64, Abbruch)> lauf) {
    m_laufAbbruch = std::make_shared<AbbruchQuelle>();
    setzeAufgabe(true);
    m_aufgaben.starten(m_laufAbbruch->abbruch(),
                       [lauf = std::move(lauf), generation = m_generation](Abbruch ab) -> QCoro::Task<void> {
                           co_await lauf(generation, ab);
                       });
}

// The title counts the readable files if there are some: two readable and one refused give "2
// Dateien". The refused ones alone name the title when nothing else is left.
void ImportModell::starten(QList<ImportDatei> dateien, QList<ImportAnmeldung::Abgelehnt> abgelehnt) {
    if (laeuftGerade()) return;
    if (dateien.isEmpty() && abgelehnt.isEmpty()) return;
    setzeTitel(!dateien.isEmpty()      ? titelFuer(dateien)
               : abgelehnt.size() == 1 ? abgelehnt.first().name
                                       : QString::number(abgelehnt.size()) + QStringLiteral(" Dateien"));
    // The old result has to go before the new stage appears; with it still present laeuftGerade
    // would answer false for the new run.
    setzeErgebnis(std::nullopt);
    setzeIstLink(false);
    if (dateien.isEmpty()) {
        // Nothing could be read: the refusals are the whole outcome.
        EtappenStand gescheitert(Phase::fehler);
        QStringList saetze;
        for (const ImportAnmeldung::Abgelehnt& a : abgelehnt) saetze << FremdeDatei::satz(a.name, a.grund);
        gescheitert.meldung = saetze.join(u'\n');
        gescheitert.abgelehnt = std::move(abgelehnt);
        setzeStand(std::move(gescheitert));
        return;
    }
    EtappenStand neu(Phase::anmelden);
    // A first count of the local files; importieren replaces it with the number the server
    // registered.
    neu.hochzuladen = dateien.size();
    neu.abgelehnt = abgelehnt;
    setzeStand(neu);
    // Read once at the start and handed to the run. A missing callback counts as nobody signed in;
    // the import then runs, but merken stores nothing.
    const std::optional<QUuid> nutzer = m_teile.nutzer ? m_teile.nutzer() : std::nullopt;
    laufStarten([this, dateien = std::move(dateien), abgelehnt = std::move(abgelehnt), nutzer](
                    quint64 gen, Abbruch ab) -> QCoro::Task<void> {
        co_await importieren(dateien, abgelehnt, nutzer, gen, ab);
    });
}

// Starts in the waiting stage, as there is nothing to register or upload. The run gets no user
// because it neither remembers nor forgets a job.
void ImportModell::linkStarten(QString adresse) {
    if (laeuftGerade()) return;
    setzeTitel(linkTitel(adresse));
    setzeErgebnis(std::nullopt);
    setzeIstLink(true);
    setzeStand(EtappenStand(Phase::warten));
    laufStarten([this, adresse = std::move(adresse)](quint64 gen, Abbruch ab) -> QCoro::Task<void> {
        co_await linkImportieren(adresse, gen, ab);
    });
}

// A failed stage does not block this: after beobachten ran out of time the flag is down and no
// result is set, so the job that is still remembered is watched again. The title is left as it is.
void ImportModell::fortsetzen() {
    // Not behind a result that waits for the agent: a watch started there would outlive its
    // "Verwerfen" and bring a review back after it. The job stays remembered for the next time.
    if (m_aufgabe || m_ergebnis) return;
    const std::optional<QUuid> nutzer = m_teile.nutzer ? m_teile.nutzer() : std::nullopt;
    const std::optional<QString> job = gemerkterJob(nutzer);
    if (!job) return;
    EtappenStand neu(Phase::warten);
    neu.jobID = *job;
    setzeStand(neu);
    laufStarten([this, job = *job, nutzer](quint64 gen, Abbruch ab) -> QCoro::Task<void> {
        co_await beobachten(job, nutzer, gen, ab);
    });
}

// Touches neither the generation nor the cancel source. A run still going would therefore count as
// current and could set its result afterwards, so call this from outside once nothing runs. Title
// and link flag stay.
void ImportModell::leeren() {
    setzeAufgabe(false);
    setzeStand(std::nullopt);
    setzeErgebnis(std::nullopt);
}

void ImportModell::abmelden() {
    // Advanced before the cancel, so that whatever the cancel wakes already finds itself outdated:
    // a run holding 1 meets 2 and publishes nothing.
    ++m_generation;
    if (m_laufAbbruch) m_laufAbbruch->abbrechen();
    m_laufAbbruch.reset();
    leeren();
    setzeTitel(QStringLiteral("Import"));
    setzeIstLink(false);
}

QCoro::Task<void> ImportModell::importieren(QList<ImportDatei> dateien, QList<ImportAnmeldung::Abgelehnt> vorab,
                                            std::optional<QUuid> nutzer, quint64 generation, Abbruch abbruch) {
    ImportDaten& daten = m_teile.daten;
    // Shrinking comes before registering, so the server is told the names and types of the files
    // that are really sent. It is CPU work and leaves the model's thread free.
    const QList<ImportDatei> klein =
        co_await mitAbbruch(QtConcurrent::run(&ImportModell::bilderVerkleinern, dateien), abbruch);
    ImportAnmeldung anmeldung;
    if (auto angemeldet = co_await versucht(daten.importAnmelden(klein, abbruch))) {
        anmeldung = std::move(angemeldet.wert());
    } else {
        const QString meldung = angemeldet.fehler().meldung();
        // standAendern checks the generation itself, but setzeAufgabe does not. Without this
        // return an outdated run could take down the flag of a run started after the next sign-in.
        if (!aktuell(generation)) co_return;
        standAendern(generation, [&](EtappenStand& s) {
            s.phase = Phase::fehler;
            s.meldung = meldung;
        });
        setzeAufgabe(false);
        co_return;
    }
    if (!aktuell(generation)) co_return;
    // Remembered under the user who started the import, whoever is signed in now.
    merken(nutzer, anmeldung.jobId);
    const QString jobID = anmeldung.jobId;
    standAendern(generation, [&](EtappenStand& s) {
        s.phase = Phase::hochladen;
        s.jobID = jobID;
        // From here the count is that of the registered files, and the server's refusals join
        // those known before the start.
        s.hochzuladen = anmeldung.dateien.size();
        s.abgelehnt = vorab + anmeldung.abgelehnt.value_or(QList<ImportAnmeldung::Abgelehnt>{});
    });

    // The pairs are read by the same index as the registered files; a position without a local
    // file gives an empty entry and is skipped without counting as uploaded.
    const QList<std::optional<ImportDatei>> paare = ImportAnmeldung::dateienZuordnen(anmeldung.dateien, klein);
    for (qsizetype i = 0; i < anmeldung.dateien.size(); ++i) {
        const ImportAnmeldung::Datei& registriert = anmeldung.dateien.at(i);
        const std::optional<ImportDatei>& lokal = paare.value(i);
        if (!lokal) continue;
        // The pause grows with the attempt: 1500 ms after the first failure, 3000 ms after the
        // second. The third failure gives up without a further pause, so one file waits at most
        // 4.5 s between attempts.
        for (int versuch = 1;; ++versuch) {
            const Versuch<void> geschafft = co_await versucht(
                daten.importDateiHochladen(registriert.storagePath, lokal->daten, lokal->typ, abbruch));
            if (geschafft) break;
            if (versuch >= versuche) {
                co_await aufgeben(jobID, nutzer, generation, hochladenGescheitert(registriert.name));
                co_return;
            }
            co_await m_teile.uhr.warten(std::chrono::milliseconds(1500 * versuch), abbruch);
        }
        // Copied out, because the task below is not awaited and may outlive this coroutine's
        // locals. Capturing daten by reference is different: it names the service object itself,
        // not a variable of this frame.
        const qint64 idx = registriert.idx;
        m_aufgaben.starten([&daten, jobID, idx](Abbruch ab) -> QCoro::Task<void> {
            const QList<qint64> eines{idx};
            co_await daten.importUploadsMelden(jobID, eines, ab);
        });
        standAendern(generation, [](EtappenStand& s) { ++s.hochgeladen; });
    }

    standAendern(generation, [](EtappenStand& s) { s.phase = Phase::melden; });
    // The single notices above were not awaited and their outcome is unknown here, so the final
    // report names the complete set of indices again and is itself retried.
    QList<qint64> alle;
    for (const ImportAnmeldung::Datei& d : anmeldung.dateien) alle.append(d.idx);
    for (int versuch = 1;; ++versuch) {
        const Versuch<void> geschafft = co_await versucht(daten.importUploadsMelden(jobID, alle, abbruch));
        if (geschafft) break;
        if (versuch >= versuche) {
            co_await aufgeben(jobID, nutzer, generation, meldenGescheitert);
            co_return;
        }
        co_await m_teile.uhr.warten(std::chrono::milliseconds(1500 * versuch), abbruch);
    }
    // Not awaited: watching begins at once, and the job's state is learned from polling rather
    // than from this call.
    m_aufgaben.starten([&daten, jobID](Abbruch ab) -> QCoro::Task<void> { co_await daten.importAnstossen(jobID, ab); });
    standAendern(generation, [](EtappenStand& s) { s.phase = Phase::warten; });
    co_await beobachten(jobID, nutzer, generation, abbruch);
}

QCoro::Task<void> ImportModell::aufgeben(QString jobID, std::optional<QUuid> nutzer, quint64 generation,
                                         QString meldung) {
    // Goes out also when this run was stopped meanwhile; only the model's end cuts it short.
    co_await m_teile.daten.importAbbrechen(jobID, m_aufgaben.abbruch());
    // Forgotten before the generation check, so a job given up after a sign-out is not resumed
    // later. The user is the one who started the import.
    vergessen(nutzer);
    if (!aktuell(generation)) co_return;
    standAendern(generation, [&](EtappenStand& s) {
        s.phase = Phase::fehler;
        s.meldung = meldung;
    });
    setzeAufgabe(false);
}

// An error text takes precedence over a listing the job may also carry. Without either, the whole
// job is kept for review.
void ImportModell::beenden(quint64 generation, const ImportJob& job) {
    if (!aktuell(generation)) return;
    if (const std::optional<QString> text = job.fehlerText()) {
        standAendern(generation, [&](EtappenStand& s) {
            s.phase = Phase::fehler;
            s.meldung = *text;
        });
    } else {
        standAendern(generation, [](EtappenStand& s) { s.phase = Phase::fertig; });
        if (job.ergebnisObjekt)
            setzeErgebnis(Ergebnis{Ergebnis::Angelegt{*job.ergebnisObjekt}});
        else
            setzeErgebnis(Ergebnis{Ergebnis::Pruefen{job}});
    }
    setzeAufgabe(false);
}

QCoro::Task<void> ImportModell::beobachten(QString jobID, std::optional<QUuid> nutzer, quint64 generation,
                                           Abbruch abbruch) {
    // The time limit counts from this watch, not from the job's start, so each resume gets the
    // full 2400 s, about 800 polls at one every 3 s.
    const QDateTime ende = m_teile.uhr.jetzt().addSecs(frist.count());
    while (m_teile.uhr.jetzt() < ende && !abbruch.abgebrochen()) {
        std::optional<ImportJob> job;
        try {
            // A failed read is polled again until the time is up.
            job = (co_await versucht(m_teile.daten.importJobLesen(jobID, abbruch))).wertWennOk().value_or(std::nullopt);
        } catch (const Abgebrochen&) {
            // Not a task's failure: a newer run took over or the model is gone; nothing of it is
            // touched.
            co_return;
        }
        if (!aktuell(generation)) co_return;
        if (job) {
            standAendern(generation, [&](EtappenStand& s) {
                s.jobStatus = job->status;
                s.dateienFertig = job->dateienFertig.value_or(0);
                s.dateienGesamt = job->dateienGesamt.value_or(0);
            });
            if (job->istFertig()) {
                // Forgotten before the outcome is published, so code reacting to it no longer
                // finds a finished job to resume. This holds for failed jobs as well.
                vergessen(nutzer);
                beenden(generation, *job);
                co_return;
            }
        }
        // A pause cut short by a cancel ends the watch silently; stage and flag are left to
        // whoever cancelled.
        if (!co_await abkuerzbar(m_teile.uhr.warten(abfrageTakt, abbruch))) co_return;
    }
    // The loop ends through time or cancel, and just the first may show the message about the long
    // duration.
    if (abbruch.abgebrochen() || !aktuell(generation)) co_return;
    // The job stays remembered: a later `fortsetzen` watches it again.
    standAendern(generation, [](EtappenStand& s) {
        s.phase = Phase::fehler;
        s.meldung = langeNachricht;
    });
    setzeAufgabe(false);
}

// One request brings back the finished job, so there is no polling. Either job or meldung is
// filled, and both stay local until the generation check, since setzeErgebnis and setzeAufgabe do
// not check it themselves.
QCoro::Task<void> ImportModell::linkImportieren(QString adresse, quint64 generation, Abbruch abbruch) {
    std::optional<ImportJob> job;
    std::optional<QString> meldung;
    if (auto versuch = co_await versucht(m_teile.daten.importSofort(adresse, abbruch)))
        job = std::move(versuch.wert());
    else
        meldung = versuch.fehler().meldung();
    if (!aktuell(generation)) co_return;
    if (job) {
        standAendern(generation, [](EtappenStand& s) { s.phase = Phase::fertig; });
        if (job->ergebnisObjekt)
            setzeErgebnis(Ergebnis{Ergebnis::Angelegt{*job->ergebnisObjekt}});
        else
            setzeErgebnis(Ergebnis{Ergebnis::Pruefen{*job}});
    } else {
        standAendern(generation, [&](EtappenStand& s) {
            s.phase = Phase::fehler;
            s.meldung = meldung;
        });
    }
    setzeAufgabe(false);
}
