#include "AppZugang.h"

#include "RundgangUhr.h"
#include "bereiche/bildki/BildKiBlatt.h"
#include "bereiche/bildki/BildKiFabrik.h"
#include "bereiche/fotostudio/FotoStudioBlatt.h"
#include "bereiche/fotostudio/FotoStudioFabrik.h"
#include "bereiche/pdfseiten/PDFSeitenFabrik.h"
#include "demo/DemoAnfragen.h"
#include "demo/DemoKontakte.h"
#include "demo/DemoBestand.h"
#include "demo/DemoBewertung.h"
#include "demo/DemoKontoEinstellungen.h"
#include "demo/DemoDienste.h"
#include "demo/DemoTermine.h"
#include "demo/DemoUnterlagen.h"
#include "fenster/FensterFabrik.h"
#include "fenster/Hauptfenster.h"
#include "services/FalscheTonaufnahme.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

Umgebung demoUmgebung(DemoDienste& dienste, Einstellungen& einstellungen, RundgangUhr& uhr, AppZugang::Daten::Ton ton) {
    Umgebung u = Umgebungen::demo(dienste.dienste(), einstellungen, uhr);
    if (ton != AppZugang::Daten::Ton::echt)
        u.tonaufnahme = [ton] {
            auto t = std::make_unique<FalscheTonaufnahme>();
            t->eingang = ton == AppZugang::Daten::Ton::aufnahme;
            return t;
        };
    return u;
}

}  // namespace

struct AppZugang::Teile {
    Teile(RundgangUhr& uhr, Einstellungen& einstellungen, bool projekte, Daten::Ton ton)
        : bestand(uhr, DemoBestand::standardVerzoegerung, uhr.jetzt(), {.projekt = projekte}),
          dienste(bestand),
          zustand(demoUmgebung(dienste, einstellungen, uhr, ton)),
          fabrik(zustand),
          fenster(fabrik) {}
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
    FensterFabrik fabrik;
    Hauptfenster fenster;
};

AppZugang::AppZugang(RundgangUhr& uhr, Einstellungen& einstellungen, Daten daten)
    : m(std::make_unique<Teile>(uhr, einstellungen, daten.projekte, daten.ton)) {
    if (daten.leer) {
        m->bestand.objekte.mit([](QList<Objekt>& l) { l.clear(); });
        m->bestand.kontakte.mit([](QList<Kontakt>& l) { l.clear(); });
        m->bestand.anfragen.mit([](QList<Anfrage>& l) { l.clear(); });
        m->bestand.termine.mit([](QList<Termin>& l) { l.clear(); });
        m->bestand.mitteilungen.mit([](std::optional<QList<Mitteilung>>& l) { l = QList<Mitteilung>(); });
    }
    if (!daten.scheitert.isEmpty()) naechsterAufrufScheitert(daten.scheitert);
    // The demo account lives for the process; each application of the tour starts with it new.
    DemoKontoEinstellungen::kontoSpeicher().mit(
        [](std::optional<DemoKontoEinstellungen::KontoStand>& s) { s.reset(); });
    // So do the saved valuations: the listing's history holds the demo's one and this run's saves.
    DemoBewertung::speicher().mit([](auto& alle) { alle.clear(); });
    DemoBewertung::beispielBewertung(m->bestand.objekte.kopie(), m->bestand.jetzt());
    offline(false);
}

AppZugang::~AppZugang() = default;

QMainWindow& AppZugang::fenster() { return m->fenster; }

void AppZugang::zeigen() { m->fenster.show(); }

void AppZugang::anmelden() {
    m->zustand.sitzung().setzeStand(
        Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
}

bool AppZugang::angemeldet() const { return m->zustand.nutzerID().has_value(); }

QStringList AppZugang::bereiche() {
    QStringList namen;
    using B = Navigation::Bereich;
    for (B b : {B::uebersicht, B::objekte, B::kontakte, B::anfragen, B::termine, B::suche})
        namen << Navigation::rohText(b);
    return namen;
}

void AppZugang::bereichZeigen(const QString& roh) {
    if (auto b = Navigation::bereichAus(roh)) m->zustand.navigation().setzeBereich(*b);
}

void AppZugang::anfragenImKontaktbereich(const std::optional<QUuid>& id) {
    m->zustand.navigation().anfrageZeigen(id, true);
}

void AppZugang::anfrageWaehlen(int nummer) {
    m->zustand.navigation().anfrageZeigen(DemoAnfragen::kennung(nummer), false);
}

void AppZugang::kontaktWaehlen(int nummer) {
    m->zustand.navigation().setzeKontaktPfad(nummer > 0 ? QList<QUuid>{DemoKontakte::kennung(nummer)} : QList<QUuid>{});
}

void AppZugang::anfragenSchliessen() {
    m->zustand.navigation().setzeAnfragenOffen(false);
    m->zustand.navigation().setzeAnfrageAuswahl(std::nullopt);
}

QString AppZugang::bereich() const { return Navigation::rohText(m->zustand.navigation().bereich()); }

QList<QUuid> AppZugang::objekte() const {
    QList<QUuid> ids;
    for (const Objekt& o : m->zustand.objekte().liste())
        if (o.stand() != Objekt::Stand::archiviert) ids << o.id();
    return ids;
}

void AppZugang::objektZeigen(const std::optional<QUuid>& id) {
    m->zustand.setzeObjektPfad(id ? QList<QUuid>{*id} : QList<QUuid>{});
}

void AppZugang::objektFensterOeffnen(const QUuid& id) { m->zustand.objektFensterOeffnen(id); }

QString AppZugang::objektTitel(const QUuid& id) const { return m->zustand.objektTitel(id).value_or(QString()); }

void AppZugang::terminZeigen(int nummer) {
    m->zustand.navigation().oeffnen(AppZustand::Blatt{AppZustand::Blatt::Termin{DemoTermine::kennung(nummer)}});
}

void AppZugang::bildKiZeigen(bool grundriss) {
    const QString pfad = grundriss ? QStringLiteral("demo-plan-dg.jpg") : QStringLiteral("demo-1.jpg");
    BildKiModell::Eingang e{.pfad = pfad, .quelle = pfad, .kennung = pfad, .grundriss = grundriss};
    e.uebernehmen = [](const QString&) {};
    if (grundriss) e.dazu = [](const QString&) {};
    bildKiBlattBauen(m->zustand, std::move(e), &m->fenster)->open();
}

void AppZugang::fotoStudioZeigen(const std::optional<QString>& pfad, bool haltend) {
    QString weg = pfad.value_or(QString());
    StudioStart start;
    // The store's first listing: its list may still be loading.
    if (!pfad)
        m->bestand.objekte.mit([&](QList<Objekt>& liste) {
            for (const Objekt& o : liste)
                if (o.bildUebersicht && !o.bildUebersicht->reihenfolge.isEmpty()) {
                    weg = o.bildUebersicht->reihenfolge.first();
                    start = o.bildUebersicht->studioStart(weg);
                    break;
                }
        });
    if (start.quelle.isEmpty()) start.quelle = start.original = weg;
    FotoStudioModell::Holen holen;
    if (haltend)
        holen = [uhr = &m->zustand.umgebung().uhr, weiter = m->zustand.umgebung().bildHolen](
                    QUrl adresse, Abbruch abbruch) -> QCoro::Task<QByteArray> {
            co_await uhr->warten(std::chrono::milliseconds(450), abbruch);
            QByteArray daten = co_await weiter(adresse, abbruch);
            co_return daten;
        };
    fotoStudioOeffnen(m->zustand, weg, start, {}, &m->fenster, std::move(holen));
}

namespace {

// A PDF of `seiten` A4 pages, each a simple floor plan with its title.
QByteArray planPDF(int seiten) {
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter schreiber(&puffer);
    schreiber.setResolution(72);
    schreiber.setPageSize(QPageSize(QPageSize::A4));
    schreiber.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter maler(&schreiber);
    for (int s = 0; s < seiten; ++s) {
        if (s > 0) schreiber.newPage();
        maler.setPen(QPen(Qt::black, 8));
        maler.drawRect(QRectF(70, 150, 455, 560 - 30 * (s % 3)));
        maler.setPen(QPen(Qt::black, 4));
        maler.drawLine(QPointF(70 + 150 + 20 * s, 150), QPointF(70 + 150 + 20 * s, 500));
        maler.drawLine(QPointF(70, 420), QPointF(525, 420));
        maler.setFont(QFont(QStringLiteral("DejaVu Sans"), 22, QFont::Bold));
        maler.drawText(QPointF(70, 110), QStringLiteral("Grundriss %1").arg(s + 1));
        maler.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        maler.drawText(QPointF(100, 300), QStringLiteral("Wohnen 28 m²"));
        maler.drawText(QPointF(100, 560), QStringLiteral("Küche 11 m²"));
    }
    maler.end();
    return bytes;
}

}  // namespace

void AppZugang::pdfSeitenZeigen(int seiten, bool kaputt) {
    std::optional<Objekt> erstes;
    m->bestand.objekte.mit([&](QList<Objekt>& liste) {
        if (!liste.isEmpty()) erstes = liste.first();
    });
    if (!erstes) return;
    std::optional<Unterlage> datei;
    if (seiten == 0 && !kaputt) {
        for (const Unterlage& u : DemoUnterlagen::aufbereiten(*erstes).dateien)
            if (u.name() == QStringLiteral("Energieausweis_2021.pdf")) datei = u;
    } else {
        const QString pfad = kaputt ? QStringLiteral("property-documents/rundgang-kaputt.pdf")
                                    : QStringLiteral("property-documents/rundgang-plaene-%1.pdf").arg(seiten);
        const QByteArray bytes = kaputt ? QByteArray("<html>Nicht gefunden</html>") : planPDF(seiten);
        DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& ablage) { ablage.insert(pfad, bytes); });
        datei = Unterlage::neu(QStringLiteral("Grundrisse.pdf"), QStringLiteral("application/pdf"), bytes.size(), pfad);
    }
    if (datei) pdfSeitenOeffnen(m->zustand, *erstes, *datei, &m->fenster, [](const Objekt&) {});
}

void AppZugang::terminAnfragen(int nummer) {
    m->zustand.navigation().setzeBereich(Navigation::Bereich::termine);
    m->zustand.navigation().setzeTerminOffen(DemoTermine::kennung(nummer));
}

void AppZugang::tippsZuruecksetzen() {
    for (const char* k : {"beendet", "zuletzt"})
        m->zustand.einstellungen().entfernen(TippDienst::praefix + QLatin1String(k));
}

void AppZugang::demoAngemeldet(bool an) {
    m->zustand.einstellungen().setzen(QStringLiteral("RivurDemoAngemeldet"), an);
}

void AppZugang::naechsterAufrufScheitert(const QString& operation) {
    m->bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), operation);
}

void AppZugang::naechsterAufrufScheitert(const QString& operation, const QString& code) {
    m->bestand.naechsterAufrufScheitert(RivurFehler::server(code, QString()), operation);
}

void AppZugang::offline(bool an) { m->zustand.umgebung().netz->setzeOffline(an); }

void AppZugang::linkOeffnen(const QString& adresse) { m->zustand.oeffnen(adresse); }

void AppZugang::importAnnehmen(int dateien, const QString& link) {
    QList<ImportDatei> liste;
    for (int i = 1; i <= dateien; ++i)
        liste.append(ImportDatei(QStringLiteral("Unterlage-%1.pdf").arg(i), QStringLiteral("application/pdf"),
                                 QByteArrayLiteral("%PDF-1.4\n%%EOF\n")));
    m->zustand.importAnnehmen(liste, link.isEmpty() ? std::nullopt : std::optional<QString>(link));
}

void AppZugang::importLeeren() { m->zustand.importe().abmelden(); }

void AppZugang::bestandOeffnen(const QString& datei) { m->zustand.bestand().oeffnen(datei); }

std::optional<QUuid> AppZugang::objektMitImportFragen() const {
    for (const Objekt& o : m->bestand.objekteListe())
        if (o.importOffen && !o.importOffen->isEmpty()) return o.id();
    return std::nullopt;
}

void AppZugang::objektAbschnittZeigen(const QString& abschnitt) { m->zustand.setzeObjektAbschnitt(abschnitt); }
