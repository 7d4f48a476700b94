/*
 * Takes over an OpenImmo package in two runs. The first copies and opens the file on a worker
 * thread, asks the data source for a preview and matches the attachments to the package's entries;
 * the second uploads the attachments in rounds and then hands over the XML with the stored files.
 * m_phase says which step is on and which calls are accepted. Both runs carry the generation they
 * started in and change nothing once a reset has raised it.
 */
#include "zustand/BestandModell.h"

#include "bilder/BildQuelle.h"
#include "daten/BestandDaten.h"
#include "fotostudio/FotoVorbereitung.h"
#include "kern/MitAbbruch.h"
#include "kern/RivurFehler.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "zustand/ObjekteModell.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrent>

#include <QCoro/QCoroFuture>

#include <vector>

namespace {

// What the opening thread gives back: the package with its copy, or the user text.
struct Geoeffnet {
    std::shared_ptr<OpenImmoPaket> paket;
    // Kept beside the package, which was opened from this copy's path.
    std::optional<PrivateDatei> kopie;
    QString fehler;
};

// Runs on a worker thread and touches no model state. Problems with copying or opening come back
// as text in fehler with paket left null, which is what the caller tests.
Geoeffnet oeffnenImHintergrund(const QString& datei, const OpenImmoGrenzen& grenzen) {
    Geoeffnet g;
    QString grund;
    auto kopie = PrivateDatei::kopieren(datei, QFileInfo(datei).fileName(), &grund);
    if (!kopie) {
        g.fehler = RivurFehler::unbekannt(grund).meldung();
        return g;
    }
    try {
        // The copy is handed over only after the package has opened; on an exception g holds
        // neither.
        g.paket = OpenImmoPaket::oeffnen(kopie->pfad(), grenzen);
        g.kopie = std::move(kopie);
    } catch (const OpenImmoPaket::Fehler& f) {
        // Not a task's failure: the package does not open.
        g.fehler = f.text();
    } catch (const std::exception& f) {
        // Not a task's failure: the archive library's own exception.
        g.fehler = RivurFehler::aus(f).meldung();
    }
    return g;
}

// One attachment made ready to send: the bytes, their type, their name and a preview.
struct Vorbereitet {
    // Tells an entry that could not be read from one that is merely empty.
    bool gelesen = false;
    QByteArray daten;
    QString typ;
    QString name;
    QByteArray vorschau;
};

Vorbereitet vorbereiten(const OpenImmoPaket::Zuordnung& z, const std::shared_ptr<OpenImmoPaket>& paket) {
    Vorbereitet v;
    try {
        v.daten = paket->daten(z.eintrag);
    } catch (const std::exception&) {
        // Not a task's failure: the entry does not read from the package.
        return v;
    }
    v.gelesen = true;
    v.name = OpenImmoPaket::dateiname(z.eintrag);
    v.typ = OpenImmoPaket::mimeTyp(v.name);
    // Documents keep their bytes, name and type and get no preview.
    if (z.ziel == QLatin1String("dokument")) return v;
    try {
        // Works from v.daten and replaces it only after success, so an exception leaves the
        // original bytes, type and name together.
        VorbereitetesFoto foto = FotoVorbereitung::vorbereiten(v.daten, false);
        v.daten = std::move(foto.jpeg);
        v.vorschau = std::move(foto.vorschau);
        v.typ = QStringLiteral("image/jpeg");
        v.name = QStringLiteral("bild.jpg");
    } catch (const FotoVorbereitung::Fehler&) {
        // Not a task's failure: no picture. Sent as it is, with its own type and extension.
    }
    return v;
}

}  // namespace

BestandModell::BestandModell(Teile teile, QObject* eltern) : QObject(eltern), m_teile(std::move(teile)) {}

BestandModell::~BestandModell() = default;

std::optional<QString> BestandModell::kopie() const {
    if (!m_kopie) return std::nullopt;
    return m_kopie->pfad();
}

// The stages with a run under way. While one is on, oeffnen ignores further files; bereit does not
// count, so another file can replace an opened one.
bool BestandModell::arbeitet() const {
    return m_phase.stufe == Stufe::oeffnen || m_phase.stufe == Stufe::hochladen || m_phase.stufe == Stufe::uebernehmen;
}

void BestandModell::setzePhase(Phase p) { setzeWennAnders(m_phase, std::move(p), this, &BestandModell::geaendert); }

// The same user, XML and entry give the same id again, and the id goes into the storage path, so a
// repeated attempt aims at the same place. Changing any of the three gives another id. The line
// feed separates the checksum from the entry's name.
QUuid BestandModell::ablageId(const std::optional<QUuid>& nutzer, const QString& xml, const QString& eintrag) {
    const QByteArray pruefsumme = QCryptographicHash::hash(xml.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QUuid::createUuidV5(nutzer.value_or(QUuid()), pruefsumme + '\n' + eintrag.toUtf8());
}

void BestandModell::zuruecksetzen() {
    // Whatever run is still suspended finds its generation outdated when it resumes and leaves the
    // fresh state alone.
    ++m_generation;
    m_phase = {Stufe::leer, {}};
    m_vorschau.reset();
    m_paket.reset();
    m_kopie.reset();
    m_ergebnis.reset();
    m_zuordnung.clear();
    m_fehlend.clear();
    m_hochgeladen = 0;
    m_fehlgeschlagen = 0;
    // One signal after all fields are cleared, so observers see no half-emptied state.
    emit geaendert();
}

void BestandModell::abmelden() {
    m_aufgaben.abbrechen();
    zuruecksetzen();
}

void BestandModell::oeffnen(const QString& datei) {
    if (arbeitet()) return;
    zuruecksetzen();
    m_dateiname = QFileInfo(datei).fileName();
    setzePhase({Stufe::oeffnen, {}});
    // Must be read after zuruecksetzen, which counts it up; read earlier, this run would count as
    // outdated from the start.
    const quint64 generation = m_generation;
    m_aufgaben.starten([this, datei, generation](Abbruch ab) { return oeffnenLauf(datei, generation, ab); });
}

QCoro::Task<void> BestandModell::oeffnenLauf(QString datei, quint64 generation, Abbruch abbruch) {
    Geoeffnet g = co_await mitAbbruch(QtConcurrent::run(oeffnenImHintergrund, datei, m_teile.grenzen), abbruch);
    // Another file or a sign-out may have come while the thread worked. The check is repeated
    // after each wait.
    if (!aktuell(generation)) co_return;
    if (!g.paket) {
        fehlerMelden(g.fehler);
        co_return;
    }
    BestandVorschau vorschau;
    if (auto versuch = co_await versucht(m_teile.daten.vorschau(g.paket->xml(), abbruch))) {
        vorschau = std::move(versuch.wert());
    } else {
        if (aktuell(generation)) fehlerMelden(versuch.fehler().meldung());
        co_return;
    }
    if (!aktuell(generation)) co_return;
    // A package without a single listing ends as an error and never reaches bereit.
    if (vorschau.objekte < 1) {
        fehlerMelden(keinObjekt);
        co_return;
    }
    // Matched before the next line moves the package out of g.
    const OpenImmoPaket::Zuordnungen z = g.paket->zuordnen(vorschau.anhaenge);
    m_paket = std::move(g.paket);
    m_kopie = std::move(g.kopie);
    m_vorschau = std::move(vorschau);
    m_zuordnung = z.gefunden;
    m_fehlend = z.fehlend;
    // Set directly rather than through setzePhase, so the single signal below covers the phase and
    // the fields above it.
    m_phase = {Stufe::bereit, {}};
    emit geaendert();
}

void BestandModell::starten() {
    // Only an opened package can start, so a second call during the upload does nothing.
    if (m_phase.stufe != Stufe::bereit || !m_paket) return;
    m_hochgeladen = 0;
    m_fehlgeschlagen = 0;
    m_phase = {Stufe::hochladen, {}};
    emit geaendert();
    const quint64 generation = m_generation;
    m_aufgaben.starten([this, generation](Abbruch ab) { return startenLauf(generation, ab); });
}

QCoro::Task<void> BestandModell::startenLauf(quint64 generation, Abbruch abbruch) {
    // The run works on its own copy of the list and its own share of the package; a reset
    // meanwhile empties the members without pulling the data away.
    const QList<OpenImmoPaket::Zuordnung> liste = m_zuordnung;
    const std::shared_ptr<OpenImmoPaket> paket = m_paket;
    const std::optional<QUuid> nutzer = m_teile.nutzer ? m_teile.nutzer() : std::nullopt;
    BestandDaten& daten = m_teile.daten;
    HochgeladeneDateien dateien;
    // At most jeRunde uploads run at once. With a jeRunde of 3, seven attachments would go as 3, 3
    // and 1.
    for (qsizetype anfang = 0; anfang < liste.size(); anfang += jeRunde) {
        abbruch.pruefen();
        std::vector<QCoro::Task<void>> runde;
        for (qsizetype i = anfang; i < std::min(anfang + jeRunde, liste.size()); ++i) {
            const OpenImmoPaket::Zuordnung z = liste.at(i);
            const QUuid id = ablageId(nutzer, paket->xml(), z.eintrag);
            // Each outcome is booked as soon as its own upload ends.
            runde.push_back([](BestandModell* m, OpenImmoPaket::Zuordnung z, std::shared_ptr<OpenImmoPaket> paket,
                               QUuid id, quint64 generation, HochgeladeneDateien* dateien,
                               Abbruch abbruch) -> QCoro::Task<void> {
                // The lambda captures nothing on purpose: it is a temporary, gone while the
                // coroutine is still suspended, whereas its parameters live in the coroutine's
                // frame.
                auto aus = co_await m->anhangHochladen(std::move(z), std::move(paket), id, abbruch);
                // A cancelled or outdated upload is counted neither as sent nor as failed.
                if (abbruch.abgebrochen() || !m->aktuell(generation)) co_return;
                if (aus) {
                    dateien->insert(aus->first, aus->second);
                    ++m->m_hochgeladen;
                } else {
                    ++m->m_fehlgeschlagen;
                }
                emit m->geaendert();
            }(this, z, paket, id, generation, &dateien, abbruch));
        }
        // The round is awaited to its end before the next starts; its tasks write into dateien,
        // which lives in this frame.
        for (auto& kind : runde) co_await std::move(kind);
        if (!aktuell(generation)) co_return;
    }
    abbruch.pruefen();
    if (!aktuell(generation)) co_return;
    setzePhase({Stufe::uebernehmen, {}});
    // Failed attachments are simply absent from dateien; they do not stop the takeover.
    auto uebernahme = co_await versucht(daten.uebernehmen(paket->xml(), dateien, abbruch));
    if (!uebernahme) {
        // The pictures are uploaded by now, whatever failed: the sentence says a new attempt keeps them.
        if (aktuell(generation)) fehlerMelden(uebernahme.fehler().meldung() + nichtDoppelt);
        co_return;
    }
    if (!aktuell(generation)) co_return;
    m_ergebnis = std::move(uebernahme.wert());
    m_phase = {Stufe::fertig, {}};
    emit geaendert();
    // Comes after fertig is reported, so the result stands whatever becomes of this reload.
    // objekte may be null.
    if (m_teile.objekte) co_await m_teile.objekte->ladenAusfuehren(abbruch);
}

// Uploads one attachment and answers with its path in the XML and the stored file. An empty answer
// covers unreadable, cancelled and finally failed alike, so the caller only has to count it.
QCoro::Task<std::optional<std::pair<QString, HochgeladeneDatei>>> BestandModell::anhangHochladen(
    OpenImmoPaket::Zuordnung z, std::shared_ptr<OpenImmoPaket> paket, QUuid id, Abbruch abbruch) {
    std::optional<std::pair<QString, HochgeladeneDatei>> nichts;
    Vorbereitet v;
    try {
        v = co_await mitAbbruch(QtConcurrent::run(vorbereiten, z, paket), abbruch);
    } catch (const Abgebrochen&) {
        // Not a task's failure: a cancelled attachment is one not sent.
        co_return nichts;
    }
    if (!v.gelesen) co_return nichts;
    const QString pfad = OpenImmoPaket::speicherPfad(z.ziel, v.name, id);
    BestandDaten& daten = m_teile.daten;
    Uhr& uhr = m_teile.uhr;
    bool gesendet = false;
    // The pause grows with the attempt: 400 ms after the first failure, 800 ms after the second.
    // The last failure returns without waiting.
    for (int versuch = 1; versuch <= versuche && !gesendet; ++versuch) {
        try {
            gesendet = (co_await versucht(daten.hochladen(pfad, v.daten, v.typ, abbruch))).ok();
        } catch (const Abgebrochen&) {
            // Not a task's failure: a cancelled attachment is one not sent.
            co_return nichts;
        }
        if (!gesendet && versuch == versuche) co_return nichts;
        if (gesendet) break;
        if (!co_await abkuerzbar(uhr.warten(std::chrono::milliseconds(400 * versuch), abbruch))) co_return nichts;
    }
    if (!v.vorschau.isEmpty()) {
        try {
            // The preview is extra; the attachment counts as sent.
            (void)co_await versucht(
                daten.hochladen(BildQuelle::vorschauPfad(pfad), v.vorschau, QStringLiteral("image/jpeg"), abbruch));
        } catch (const Abgebrochen&) {
            // Not a task's failure: a cancelled preview leaves the attachment counted as sent.
        }
    }
    // Type and size describe the bytes sent, for a converted picture the JPEG and not the
    // package's entry.
    co_return std::make_pair(z.pfadImXml, HochgeladeneDatei(pfad, v.typ, qint64(v.daten.size())));
}
