/*
 * Plays the AI import without a server: a run is just a start time and a file count in a shared
 * table, and its status is calculated from the time passed. importAnmelden opens a run,
 * importJobLesen reads its progress and importAbbrechen removes it; the upload and start calls in
 * between change nothing in the table. For websites, websiteDurchsuchen returns fixed listing
 * pages and importSofort turns one page address into a job in a single call. Parts of the address
 * select special cases in both.
 */
#include "demo/DemoImport.h"

#include "demo/DemoObjekte.h"

#include "kern/Einstellungen.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"

#include <QTimeZone>

#include <cmath>

using Pause = DemoBestand::Pause;

namespace {

// Inside DemoImport the method website() hides this constant, so it has to be written ::website
// there. It ends without a slash; the paths joined to it bring their own.
const QString website = QStringLiteral("https://www.allgaeu-heim-immobilien.de");

JSONWert ergebnisFelder() {
    JSONSchreiber s;
    s.setzen(u"objectTitle", QStringLiteral("Helle 3-Zimmer-Wohnung mit Balkon"))
        .setzen(u"mainCategory", QStringLiteral("wohnung"))
        .setzen(u"marketingType", QStringLiteral("buy"))
        .setzen(u"purchasePrice", 389000)
        .setzen(u"livingArea", 82)
        .setzen(u"rooms", 3)
        .setzen(u"street", QStringLiteral("Lindenstraße 12"))
        .setzen(u"postalCode", QStringLiteral("87435"))
        .setzen(u"city", QStringLiteral("Kempten"))
        .setzen(u"descriptionText", QStringLiteral("Ruhige, helle Wohnung im zweiten Obergeschoss mit Südbalkon."));
    return s.wert();
}

// Both questions ask for fields that ergebnisFelder leaves out. One comes with a suggested answer
// and one without, so both forms occur in the demo.
JSONWert ergebnisEntscheidung() {
    JSONSchreiber baujahr;
    baujahr.setzen(u"field", QStringLiteral("yearBuilt"))
        .setzen(u"question", QStringLiteral("In welchem Jahr wurde das Haus gebaut?"))
        .setzen(u"suggestion", QStringLiteral("1998"))
        .setzen(u"severity", QStringLiteral("should"));
    JSONSchreiber ausweis;
    ausweis.setzen(u"field", QStringLiteral("energyCertificate"))
        .setzen(u"question", QStringLiteral("Liegt ein Energieausweis vor?"))
        .setzen(u"severity", QStringLiteral("must"));
    JSONSchreiber s;
    s.setzen(u"openQuestions", JSONWert(JSONWert::Liste{baujahr.wert(), ausweis.wert()}))
        .setzen(u"softWarnings", QStringList{QStringLiteral("Die Wohnfläche steht nur im Grundriss, nicht im Text.")});
    return s.wert();
}

}  // namespace

DemoImport::DemoImport(DemoBestand& bestand, std::function<bool()> langsam)
    : m_bestand(bestand), m_langsam(std::move(langsam)) {
    // A function passed in decides on slow mode; without one the user setting does, and a missing
    // setting means normal speed.
    if (!m_langsam)
        m_langsam = [] { return Einstellungen::standard().wahr(QStringLiteral("RivurImportLangsam")).value_or(false); };
}

// Shared by all instances in the process, so a run opened by one DemoImport can be read or
// cancelled through another.
Gesperrt<QHash<QString, DemoImport::Lauf>>& DemoImport::laeufe() {
    static Gesperrt<QHash<QString, Lauf>> tabelle;
    return tabelle;
}

// Maps the time passed to a status: below 2 seconds "bereit", below 4 "arbeitet", below 5
// "abschluss", from then on "review_needed" with the result attached. In slow mode a minute counts
// as a second and the job stays at "arbeitet" however long it runs.
ImportJob DemoImport::jobNach(double sekunden, qint64 dateien, bool langsam) {
    const qint64 n = std::max<qint64>(dateien, 1);
    ImportJob j;
    j.dateienGesamt = n;
    const double t = langsam ? sekunden / 60.0 : sekunden;
    if (langsam || (t >= 2 && t < 4)) {
        j.status = QStringLiteral("arbeitet");
        // The cap keeps the value within the range of qint64 before the cast, since casting a
        // double that does not fit is undefined. An infinite or invalid time counts as 0.
        const qint64 ganz = std::isfinite(t) ? static_cast<qint64>(std::min(std::floor(t), 1e15)) : 0;
        // At least one file counts as done, but never the last one while work goes on. With 5
        // files, 3.2 seconds give 3 - 1 = 2; after 10 minutes in slow mode 9 is held at 4. With a
        // single file the count stays 0.
        j.dateienFertig = std::min(std::max<qint64>(ganz - 1, 1), n - 1);
    } else if (t < 2) {
        j.status = QStringLiteral("bereit");
        j.dateienFertig = 0;
    } else if (t < 5) {
        j.status = QStringLiteral("abschluss");
        j.dateienFertig = n;
    } else {
        j.status = QStringLiteral("review_needed");
        j.dateienFertig = n;
        j.normalisiert = ergebnisFelder();
        j.entscheidung = ergebnisEntscheidung();
    }
    return j;
}

WebsiteFund DemoImport::website() {
    WebsiteFund f;
    f.homepageUrl = ::website + u'/';
    for (const char* pfad :
         {"/objekte/helle-3-zimmer-wohnung-kempten", "/objekte/einfamilienhaus-mit-garten-immenstadt",
          "/objekte/baugrundstueck-sonthofen", "/objekte/gewerbehalle-kaufbeuren"})
        f.listingUrls.append(::website + QLatin1String(pfad));
    WebsiteFund::Marke m;
    m.companyName = QStringLiteral("Allgäu Heim Immobilien");
    m.email = QStringLiteral("kontakt@allgaeu-heim-immobilien.de");
    f.branding = m;
    f.renderAvailable = true;
    return f;
}

QCoro::Task<ImportAnmeldung> DemoImport::importAnmelden(QList<ImportDatei> dateien, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("importAnmelden"), abbruch);
    const QString id = Kennung::klein(QUuid::createUuid());
    // The clock of the run starts here, at registration, and not when the files arrive. Only their
    // number is kept.
    laeufe().mit([&](auto& t) { t.insert(id, {m_bestand.jetzt(), dateien.size()}); });
    JSONWert::Liste liste;
    qint64 idx = 0;
    for (const ImportDatei& d : dateien) {
        JSONSchreiber e;
        // idx counts from 0 in the order of the files and is also the last part of the storage
        // path, so equal file names do not collide.
        e.setzen(u"idx", idx)
            .setzen(u"name", d.name)
            .setzen(u"size", static_cast<qint64>(d.daten.size()))
            .setzen(u"storagePath", QStringLiteral("import/%1/%2").arg(id).arg(idx))
            .setzen(u"rolle", QStringLiteral("dokument"));
        liste.append(e.wert());
        ++idx;
    }
    JSONSchreiber antwort;
    antwort.setzen(u"jobId", id).setzen(u"dateien", JSONWert(liste)).setzen(u"abgelehnt", JSONWert(JSONWert::Liste{}));
    // The answer is built as JSON and read by ImportAnmeldung::lesen, so the demo goes through the
    // parser too.
    co_return ImportAnmeldung::lesen(antwort.wert());
}

// The bytes are dropped after the pause; progress depends on time alone.
QCoro::Task<void> DemoImport::importDateiHochladen(QString, QByteArray, QString, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("importDateiHochladen"), abbruch);
}

QCoro::Task<void> DemoImport::importUploadsMelden(QString, QList<qint64>, Abbruch) { co_return; }

QCoro::Task<void> DemoImport::importAnstossen(QString, Abbruch) { co_return; }

// Later reads of this job find nothing and return an empty optional. Cancelling an unknown id has
// no effect.
QCoro::Task<void> DemoImport::importAbbrechen(QString jobID, Abbruch) {
    laeufe().mit([&](auto& t) { t.remove(jobID); });
    co_return;
}

QCoro::Task<std::optional<ImportJob>> DemoImport::importJobLesen(QString jobID, Abbruch) {
    const std::optional<Lauf> lauf = laeufe().mit([&](auto& t) -> std::optional<Lauf> {
        const auto it = t.constFind(jobID);
        if (it == t.constEnd()) return std::nullopt;
        return *it;
    });
    if (!lauf) co_return std::nullopt;
    const double sekunden = static_cast<double>(lauf->start.msecsTo(m_bestand.jetzt())) / 1000.0;
    // Slow mode is asked for at each read, so switching it also affects runs already under way.
    co_return jobNach(sekunden, lauf->dateien, m_langsam());
}

QCoro::Task<WebsiteFund> DemoImport::websiteDurchsuchen(QString adresse, Abbruch abbruch) {
    abbruch.pruefen();
    co_await m_bestand.uhr().warten(websiteDauer, abbruch);
    co_await m_bestand.warten(Pause::keine, QStringLiteral("websiteDurchsuchen"), abbruch);
    // Sample sites of the demo: one that refuses to be read, one without listing pages.
    WebsiteFund fund = website();
    // A larger office's site: six pages, so that a run goes in two batches, and a first page the
    // server makes into a listing itself.
    if (adresse.contains(QLatin1String("grossbuero"))) {
        fund.listingUrls.prepend(::website + QLatin1String("/angelegt/altbauwohnung-kempten-zentrum"));
        fund.listingUrls.append(::website + QLatin1String("/objekte/reihenhaus-fuessen"));
    }
    // Checked before "leer", so an address with both words counts as blocked. Home page and
    // branding stay filled in either case; only the listing pages go.
    if (adresse.contains(QLatin1String("gesperrt"))) {
        fund.blocked = true;
        fund.listingUrls.clear();
    } else if (adresse.contains(QLatin1String("leer"))) {
        fund.listingUrls.clear();
    }
    co_return fund;
}

QCoro::Task<ImportJob> DemoImport::importSofort(QString adresse, Abbruch abbruch) {
    abbruch.pruefen();
    co_await m_bestand.uhr().warten(linkDauer, abbruch);
    co_await m_bestand.warten(Pause::keine, QStringLiteral("importSofort"), abbruch);
    const QString id = Kennung::klein(QUuid::createUuid());
    // A start in 1970 puts the run far past the 5 seconds, so the read below gets the finished
    // result at once. In slow mode it still reports "arbeitet".
    laeufe().mit([&](auto& t) { t.insert(id, {QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()), 1}); });
    std::optional<ImportJob> job = co_await importJobLesen(id, abbruch);
    // The run was inserted just above, so it is missing only if it was removed in the meantime.
    if (!job) throw RivurFehler::unbekannt(QStringLiteral("Demo-Import fehlt"));
    // Sample pages of the demo: one the reader finds nothing on, one with details to check.
    if (adresse.contains(QLatin1String("/angelegt/"))) {
        // The server created the listing from the page; it joins the demo's listings.
        DatenPatch felder;
        felder.insert(QStringLiteral("objectTitle"), JSONWert(u"Altbauwohnung im Zentrum von Kempten"));
        felder.insert(QStringLiteral("postalCode"), JSONWert(u"87435"));
        felder.insert(QStringLiteral("city"), JSONWert(u"Kempten"));
        const Objekt neu = DemoObjekte::anlegen(m_bestand, felder);
        // The address with /angelegt/ is the one websiteDurchsuchen puts first for the large
        // office. The job points to the new listing and its status is overwritten, so it no longer
        // asks for a check.
        job->ergebnisObjekt = neu.id();
        job->status = QStringLiteral("completed");
    } else if (adresse.contains(QLatin1String("/leer"))) {
        // The fields become an empty object and the decision goes, but the status stays as it was
        // read.
        job->normalisiert = JSONWert(JSONWert::Objekt{});
        job->entscheidung.reset();
    } else if (adresse.contains(QLatin1String("/pruefen"))) {
        // Open questions and soft warnings are kept and the blockers added to them. A job still at
        // "arbeitet" has no decision yet, so an empty object is the start.
        JSONWert::Objekt e = job->entscheidung ? job->entscheidung->alsObjekt() : JSONWert::Objekt{};
        e.setzen(QStringLiteral("hardBlockers"),
                 JSONWert(JSONWert::Liste{JSONWert(u"Zwei verschiedene Kaufpreise im Exposé: 389.000 € und 398.000 €."),
                                          JSONWert(u"Die Adresse fehlt auf der Seite.")}));
        job->entscheidung = JSONWert(e);
    }
    co_return *job;
}
