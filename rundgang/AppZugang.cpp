#include "AppZugang.h"

#include "RundgangUhr.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoTermine.h"
#include "fenster/FensterFabrik.h"
#include "fenster/Hauptfenster.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

struct AppZugang::Teile {
    Teile(RundgangUhr& uhr, Einstellungen& einstellungen)
        : bestand(uhr, DemoBestand::standardVerzoegerung, uhr.jetzt(), {}),
          dienste(bestand),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen, uhr)),
          fabrik(zustand),
          fenster(fabrik) {}
    DemoBestand bestand;
    DemoDienste dienste;
    AppZustand zustand;
    FensterFabrik fabrik;
    Hauptfenster fenster;
};

AppZugang::AppZugang(RundgangUhr& uhr, Einstellungen& einstellungen, Daten daten)
    : m(std::make_unique<Teile>(uhr, einstellungen)) {
    if (daten.leer) {
        m->bestand.objekte.mit([](QList<Objekt>& l) { l.clear(); });
        m->bestand.kontakte.mit([](QList<Kontakt>& l) { l.clear(); });
        m->bestand.anfragen.mit([](QList<Anfrage>& l) { l.clear(); });
        m->bestand.termine.mit([](QList<Termin>& l) { l.clear(); });
        m->bestand.mitteilungen.mit([](std::optional<QList<Mitteilung>>& l) { l = QList<Mitteilung>(); });
    }
    if (!daten.scheitert.isEmpty()) naechsterAufrufScheitert(daten.scheitert);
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

QString AppZugang::objektTitel(const QUuid& id) const { return m->zustand.objektTitel(id).value_or(QString()); }

void AppZugang::terminZeigen(int nummer) {
    m->zustand.navigation().oeffnen(AppZustand::Blatt{AppZustand::Blatt::Termin{DemoTermine::kennung(nummer)}});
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

void AppZugang::offline(bool an) { m->zustand.umgebung().netz->setzeOffline(an); }

void AppZugang::linkOeffnen(const QString& adresse) { m->zustand.oeffnen(adresse); }
