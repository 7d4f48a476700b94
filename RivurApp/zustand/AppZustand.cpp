#include "zustand/AppZustand.h"

#include "kern/MitAbbruch.h"
#include "kiimport/ImportDateien.h"

#include <QTimer>
#include <QtConcurrent>

#include "kern/MitAbbruch.h"
#include "push/PushDienst.h"

namespace {

std::optional<QUuid> uuidText(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QUuid id = QUuid::fromString(*text);
    if (id.isNull()) return std::nullopt;
    return id;
}

}  // namespace

AppZustand::AppZustand(Umgebung umgebung, QObject* eltern)
    : QObject(eltern),
      m_umgebung(std::move(umgebung)),
      m_sitzung(m_umgebung.dienste.anmeldung, &m_umgebung.dienste.links, m_umgebung.einstellungen,
                m_umgebung.demo ? m_umgebung.demoNutzer : std::nullopt),
      m_navigation(),
      m_bestaende(m_umgebung,
                  [this](bool an) {
                      if (an)
                          m_wachsperre->nehmen(QStringLiteral("Fotos hochladen"));
                      else
                          m_wachsperre->freigeben();
                  }),
      m_vorladen(vorladeQuellen(), m_umgebung.uhr) {
    setzeSuchIndex(m_linuxIndex);
    startorteAnwenden();
    connect(&m_sitzung, &AppSitzung::zuruecksetzenBeginnt, this, [this] {
        m_bestaende.zuruecksetzen();
        m_navigation.setzeObjektPfad({});
        m_navigation.setzeKontaktPfad({});
        m_importe.abmelden();
        m_bestand.abmelden();
    });
    connect(&m_sitzung, &AppSitzung::abmeldenBeginnt, this, &AppZustand::abmeldenBeginnt);
    // A guide action changed appointments: the calendar loads them again (a failure stays its own).
    connect(&m_guide, &GuideModell::termineGeaendert, this, [this] {
        m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_bestaende.termine().laden(ab); });
    });
    connect(&m_sitzung, &AppSitzung::abmeldenEndet, &m_navigation, &Navigation::abmelden);
    connect(&m_navigation, &Navigation::objektPfadGeaendert, this, &AppZustand::objektPfadGeaendert);
    connect(&m_navigation, &Navigation::objektAbschnittGeaendert, this, &AppZustand::objektAbschnittGeaendert);
    connect(&m_sitzung, &AppSitzung::standGeaendert, this, &AppZustand::schnappschussZeigen);
    ObjekteModell& objekte = m_bestaende.objekte();
    connect(&objekte, &ObjekteModell::termineGeaendert, this, &AppZustand::schnappschussZeigen);
    connect(&objekte, &ObjekteModell::listeGeaendert, this, &AppZustand::schnappschussZeigen);
    connect(&objekte, &ObjekteModell::wohnungenGeaendert, this, &AppZustand::schnappschussZeigen);
    connect(&m_bestaende.anfragen(), &AnfragenModell::listeGeaendert, this, &AppZustand::schnappschussZeigen);
}

AppZustand::~AppZustand() = default;

void AppZustand::uploadsStarten() {
    if (!nutzerID()) return;
    m_aufgaben.starten([this](Abbruch) -> QCoro::Task<void> {
        co_await uploads().laden();
        if (nutzerID()) uploads().starten();
    });
}

void AppZustand::setzeSuchIndex(SuchIndex& index) {
    m_desktopSuche = std::make_unique<DesktopSuche>(&index);
    m_desktopSuchePflege = std::make_unique<DesktopSuchePflege>(
        *m_desktopSuche, m_umgebung.einstellungen, m_umgebung.demo,
        [this]() -> std::optional<QList<Objekt>> {
            if (objekte().laden().art() != Ladestand::Art::fertig) return std::nullopt;
            return objekte().liste();
        },
        [this]() -> std::optional<QList<Kontakt>> {
            if (kontakte().laden().art() != Ladestand::Art::fertig) return std::nullopt;
            return kontakte().liste();
        },
        m_umgebung.uhr);
}

OfflineVorladen::Quellen AppZustand::vorladeQuellen() {
    OfflineVorladen::Quellen q;
    // Only the live side keeps stored copies; without them the preload does nothing.
    q.gespeichertAm = m_umgebung.gespeichertAm;
    q.angemeldet = [this] { return nutzerID().has_value(); };
    q.offline = [this] { return netz().netzOffline(); };
    q.sparsam = [this] { return netz().sparsam(); };
    q.termine = [this](QDateTime von, QDateTime bis, Abbruch ab) {
        return dienste().termine.termine(std::move(von), std::move(bis), std::move(ab));
    };
    q.kontakteLaden = [this](Abbruch ab) { return kontakte().neuLaden(dienste().kontakte, std::move(ab)); };
    // Fetches and keeps the office's watermark settings and logo for stamping without a network.
    q.stempelLaden = [this](Abbruch ab) -> QCoro::Task<void> {
        co_await m_bestaende.uploadStempel().stempelplan(std::nullopt, true, std::move(ab));
    };
    q.listenIDs = [this] {
        QList<QUuid> ids;
        for (const Objekt& o : objekte().liste()) ids.append(o.id());
        return ids;
    };
    q.bekannt = [this](QUuid id) -> std::optional<QDateTime> {
        if (auto o = objekte().objekt(id)) return o->geaendertAm;
        return std::nullopt;
    };
    q.objektLaden = [this](QUuid id, Abbruch ab) { return dienste().objekte.objektLaden(id, std::move(ab)); };
    q.bildAdresse = [this](QString pfad, Abbruch ab) {
        return dienste().bilder.bildAdresse(std::move(pfad), std::move(ab));
    };
    q.bildVorladen = m_umgebung.bildVorladen;
    return q;
}

QCoro::Task<void> AppZustand::offlineVorladen(Abbruch abbruch) { co_await m_vorladen.ausfuehren(std::move(abbruch)); }

QCoro::Task<void> AppZustand::desktopSucheAktualisieren() { co_await m_desktopSuchePflege->aktualisieren(); }

QCoro::Task<void> AppZustand::desktopSuchePflegen(Abbruch abbruch) {
    co_await m_desktopSuchePflege->pflegen(std::move(abbruch));
}

void AppZustand::startorteAnwenden() {
    const Einstellungen& e = m_umgebung.einstellungen;
    Navigation& n = m_navigation;
    if (auto roh = e.text(QStringLiteral("RivurBereich")))
        if (auto b = Navigation::bereichAus(*roh)) n.setzeBereich(*b);
    if (e.text(QStringLiteral("RivurKonto"))) n.oeffnen(Blatt{Blatt::Konto{}});
    if (auto id = uuidText(e.text(QStringLiteral("RivurObjekt")))) n.setzeObjektPfad({*id});
    if (auto id = uuidText(e.text(QStringLiteral("RivurKontakt")))) n.setzeKontaktPfad({*id});
    if (auto roh = e.text(QStringLiteral("RivurAnsicht")))
        if (auto a = KalenderAnsichten::aus(*roh)) termine().setzeAnsicht(*a);
    if (auto id = uuidText(e.text(QStringLiteral("RivurAnfrage")))) {
        n.setzeAnfrageAuswahl(*id);
        n.setzeAnfragenOffen(true);
    }
    if (e.wahr(QStringLiteral("RivurAnfragenOffen")).value_or(false)) n.setzeAnfragenOffen(true);
}

QCoro::Task<void> AppZustand::sitzungStarten(Abbruch abbruch) {
    const bool demoAngemeldet =
        m_umgebung.demo && m_umgebung.einstellungen.wahr(QStringLiteral("RivurDemoAngemeldet")).value_or(false);
    co_await m_sitzung.starten(abbruch);
    if (demoAngemeldet) co_return;
    if (auto code = m_umgebung.einstellungen.text(QStringLiteral("RivurWartendeEinladung"));
        code && !m_navigation.wartenderLink())
        m_navigation.setzeWartenderLink(LinkArt{LinkArt::Einladung{*code}});
    if (nutzerID()) linkZustellen();
}

void AppZustand::linkZustellen() {
    if (nutzerID()) m_navigation.linkZustellen();
}

QCoro::Task<void> AppZustand::allesNeuLaden(Abbruch abbruch) {
    if (!nutzerID()) co_return;
    co_await m_bestaende.allesNeuLaden(std::move(abbruch));
}

QCoro::Task<void> AppZustand::ersteLaden(Abbruch abbruch) {
    auto objekte = m_bestaende.objekte().ladenWennNoetig(abbruch);
    auto anfragen = m_bestaende.anfragen().ladenFallsNoetig(dienste().anfragen, abbruch);
    auto mitteilungen = m_bestaende.mitteilungen().ladenFallsNochNicht(dienste().mitteilungen, abbruch);
    co_await std::move(objekte);
    co_await std::move(anfragen);
    co_await std::move(mitteilungen);
    co_await offlineVorladen(abbruch);
}

void AppZustand::aktivieren() {
    if (!nutzerID()) return;
    uploadsStarten();
    eingangAbholen();
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        if (netz().stand())
            co_await allesNeuLaden(ab);
        else
            co_await mitteilungen().ladenAusfuehren(dienste().mitteilungen, ab);
    });
}

QCoro::Task<void> AppZustand::netzBeobachten(Abbruch abbruch) {
    NetzLage& netz = *m_umgebung.netz;
    auto strom = netz.netzAenderungen();
    if (netz.netzOffline()) netz.setzeOffline(true);
    while (auto offline = co_await strom.naechster(abbruch)) {
        netz.setzeOffline(*offline);
        if (!*offline && nutzerID()) {
            m_importe.fortsetzen();
            co_await allesNeuLaden(abbruch);
        }
    }
}

QCoro::Task<void> AppZustand::mitteilungenFolgen(MitteilungsDaten& daten, Abbruch abbruch) {
    auto strom = daten.neueMitteilungen();
    while (co_await strom.naechster(abbruch)) {
        co_await uhr().warten(std::chrono::milliseconds(400), abbruch);
        const QList<Mitteilung> vorher = mitteilungen().liste();
        const bool ersterLaden = vorher.isEmpty() && mitteilungen().laden().art() != Ladestand::Art::fertig;
        co_await mitteilungen().ladenAusfuehren(daten, abbruch);
        if (m_push) m_push->neueZeigen(vorher, mitteilungen().liste(), ersterLaden);
        co_await anfragen().ladenAusfuehren(dienste().anfragen, abbruch);
    }
}

QCoro::Task<void> AppZustand::abmelden(Abbruch abbruch) {
    if (m_push && !istDemo()) co_await m_push->abmelden();
    co_await m_sitzung.abmelden(std::move(abbruch));
}

void AppZustand::abmeldenBeginnt() {
    m_guide.zuruecksetzen();
    // Emptying the desktop search and then the mirrored calendar runs on its own; the sign-out
    // does not wait for it. The mirror's owner stays stored for that user's next sign-in.
    m_aufgaben.starten(
        [dienst = m_desktopSuche.get(), kalender = m_kalender, um = uhr().jetzt()](Abbruch) -> QCoro::Task<void> {
            co_await dienst->leeren();
            co_await kalender->spiegelEntfernen(um);
        });
}

void AppZustand::setzePush(PushDienst& push) {
    m_push = &push;
    connect(&mitteilungen(), &MitteilungenModell::zaehlerGesetzt, &push, &PushDienst::zaehlerSetzen);
    connect(&m_sitzung, &AppSitzung::zuruecksetzenBeginnt, &push, [&push] { push.zaehlerSetzen(0); });
}

void AppZustand::oeffnen(const QString& adresse) {
    if (m_umgebung.linkAnnehmen && m_umgebung.linkAnnehmen(adresse)) return;
    if (auto sprung = Sprung::lesen(adresse)) {
        springen(*sprung);
        return;
    }
    const QUrl url(adresse, QUrl::StrictMode);
    if (!url.isValid()) return;
    const auto link = AppLink::lesen(url);
    if (!link) return;
    Navigation& n = m_navigation;
    if (const auto* p = link->als<AppLink::PasswortNeu>()) {
        if (!m_sitzung.kannLinks()) return;
        m_aufgaben.starten(
            [this, url = p->adresse](Abbruch ab) -> QCoro::Task<void> { co_await passwortLinkEinloesen(url, ab); });
    } else if (const auto* e = link->als<AppLink::EmailBestaetigen>()) {
        n.oeffnen(Blatt{Blatt::Link{LinkArt{LinkArt::Email{e->wert}}}});
    } else if (const auto* e = link->als<AppLink::Einladung>()) {
        m_umgebung.einstellungen.setzen(QStringLiteral("RivurWartendeEinladung"), e->token);
        m_umgebung.einstellungen.sichern();
        n.setzeWartenderLink(LinkArt{LinkArt::Einladung{e->token}});
        linkZustellen();
    } else if (const auto* i = link->als<AppLink::Is24Ruecksprung>()) {
        n.setzeWartenderLink(LinkArt{LinkArt::Is24{i->oauthToken, i->verifier, i->abgebrochen}});
        linkZustellen();
    } else if (link->als<AppLink::PasswortFestlegen>()) {
        n.setzeWartenderLink(LinkArt{LinkArt::Passwort{false}});
        linkZustellen();
    }
}

QCoro::Task<void> AppZustand::passwortLinkEinloesen(QUrl adresse, Abbruch abbruch) {
    if (!m_sitzung.kannLinks()) co_return;
    const std::optional<QUuid> vorher = nutzerID();
    const quint64 seit = m_sitzung.generation();
    std::optional<Sitzungsstand> neu;
    try {
        neu = co_await m_sitzung.ausLink(adresse, abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        m_navigation.setzeLinkFehler(resetLinkUngueltig);
        co_return;
    }
    // A sign-out or reset while the link was read: its session is not taken over.
    if (seit != m_sitzung.generation()) co_return;
    const bool derselbe =
        neu->art() == Sitzungsstand::Art::angemeldet && neu->nutzer() && vorher && neu->nutzer()->id == *vorher;
    if (!derselbe) zuruecksetzen();
    m_sitzung.setzeStand(std::move(neu));
    // While a second factor is owed the link waits for it.
    m_navigation.setzeWartenderLink(LinkArt{LinkArt::Passwort{true}});
    linkZustellen();
}

void AppZustand::springen(const Sprung& sprung) {
    if (!nutzerID()) {
        m_navigation.setzeWartenderSprung(sprung);
        return;
    }
    m_navigation.springen(sprung);
}

void AppZustand::objektOeffnen(const QUuid& id) {
    m_navigation.setzeBereich(Bereich::objekte);
    m_navigation.setzeObjektPfad({id});
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await objekte().ladenAusfuehren(ab); });
}

void AppZustand::importAnnehmen(QList<ImportDatei> dateien, std::optional<QString> link,
                                QList<ImportAnmeldung::Abgelehnt> abgelehnt) {
    if (!nutzerID() || m_importe.laeuftGerade()) return;
    // The way the share tip teaches was taken: it ends before the import starts.
    if (!dateien.isEmpty() || !abgelehnt.isEmpty() || link)
        m_tipps.beenden(TeilenTipp{}, TippDienst::Grund::ausgefuehrt);
    if (!dateien.isEmpty() || (!abgelehnt.isEmpty() && !link))
        m_importe.starten(std::move(dateien), std::move(abgelehnt));
    else if (link)
        m_importe.linkStarten(*link);
    else
        return;
    m_navigation.oeffnen(Blatt{Blatt::NeuesObjekt{NeuWeg::auswahl}});
}

void AppZustand::eingangAbholen() {
    if (!nutzerID() || m_importe.laeuftGerade() || !m_eingang || m_eingangLiest) return;
    m_eingangLiest = true;
    m_aufgaben.starten([this, eingang = *m_eingang, jetzt = uhr().jetzt()](Abbruch ab) -> QCoro::Task<void> {
        const auto abholen = [eingang, jetzt] {
            try {
                return Eingang::annehmen(eingang, 1, jetzt);
            } catch (...) {
                // Not even memory for what was read: the look is dropped, the start goes on.
                return QList<Eingang::Abgeholt>();
            }
        };
        // Only the state's end cancels it: nothing of the state is touched then.
        QList<Eingang::Abgeholt> sendungen = co_await mitAbbruch(QtConcurrent::run(abholen), ab);
        m_eingangLiest = false;
        if (sendungen.isEmpty()) co_return;
        Eingang::Abgeholt& a = sendungen.first();
        importAnnehmen(std::move(a.dateien), a.sendung.link, std::move(a.abgelehnt));
    });
}

void AppZustand::dateiAnnehmen(const QString& pfad) {
    // The files of one hand-over arrive in a row: they become one import.
    if (m_wartendeDateien.isEmpty())
        QTimer::singleShot(0, this, [this] { dateienAnnehmen(std::exchange(m_wartendeDateien, {})); });
    m_wartendeDateien.append(pfad);
}

void AppZustand::dateienAnnehmen(QStringList pfade) {
    if (pfade.isEmpty()) return;
    m_aufgaben.starten([this, pfade = std::move(pfade)](Abbruch ab) -> QCoro::Task<void> {
        ImportDateien::Gelesen g = co_await mitAbbruch(QtConcurrent::run(&ImportDateien::alleLesen, pfade), ab);
        if (m_sitzung.stand()) {
            importAnnehmen(std::move(g.dateien), std::nullopt, std::move(g.abgelehnt));
            co_return;
        }
        // The session is still being restored: the file waits for its outcome.
        auto verbindung = std::make_shared<QMetaObject::Connection>();
        *verbindung = connect(&m_sitzung, &AppSitzung::standGeaendert, this, [this, g, verbindung] {
            if (!m_sitzung.stand()) return;
            disconnect(*verbindung);
            importAnnehmen(g.dateien, std::nullopt, g.abgelehnt);
        });
    });
}

QCoro::Task<void> AppZustand::anfrageOeffnen(std::optional<QUuid> id, bool imKontaktbereich, Abbruch abbruch) {
    if (id && !anfragen().anfrage(*id)) co_await anfragen().ladenAusfuehren(dienste().anfragen, abbruch);
    m_navigation.anfrageZeigen(id, imKontaktbereich);
}

void AppZustand::zielOeffnen(const MitteilungsZiel& ziel, bool imKontaktbereich) {
    Navigation& n = m_navigation;
    n.schliessenWenn<Blatt::Konto>();
    if (const auto* o = ziel.als<MitteilungsZiel::Objekt>()) {
        n.setzeObjektAbschnitt(o->fehlt ? std::optional<QString>(QStringLiteral("portale")) : std::nullopt);
        objektOeffnen(o->id);
    } else if (const auto* a = ziel.als<MitteilungsZiel::Anfrage>()) {
        m_aufgaben.starten([this, id = a->id, imKontaktbereich](Abbruch ab) -> QCoro::Task<void> {
            co_await anfrageOeffnen(id, imKontaktbereich, ab);
        });
    } else if (const auto* t = ziel.als<MitteilungsZiel::Termin>()) {
        n.setzeBereich(Bereich::termine);
        // The calendar area loads the appointment, shows its period and opens it.
        if (t->id)
            n.setzeTerminOffen(*t->id);
        else
            n.schliessenWenn<Blatt::Termin>();
    } else if (const auto* k = ziel.als<MitteilungsZiel::Kontakt>()) {
        n.kontaktOeffnen(k->id);
    } else if (ziel.als<MitteilungsZiel::Objekte>()) {
        n.setzeObjektPfad({});
        n.setzeBereich(Bereich::objekte);
        m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await objekte().ladenAusfuehren(ab); });
    } else {
        n.setzeKontaktPfad({});
        n.setzeAnfragenOffen(false);
        n.setzeBereich(Bereich::kontakte);
    }
}
