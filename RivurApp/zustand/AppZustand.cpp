#include "zustand/AppZustand.h"

#include "backend/Backend.h"
#include "backend/BildLader.h"
#include "backend/offline/Netzwaechter.h"
#include "backend/offline/OfflineStatus.h"
#include "demo/DemoBestand.h"
#include "kern/MitAbbruch.h"
#include "hochladen/UploadPaket.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace {

template <class T>
bool geaendert(T& feld, T wert) {
    if (feld == wert) return false;
    feld = std::move(wert);
    return true;
}

std::optional<QUuid> uuidText(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QUuid id = QUuid::fromString(*text);
    if (id.isNull()) return std::nullopt;
    return id;
}

}  // namespace

#define ZUSTAND_SETZER(Name, feld, Typ)                                   \
    void AppZustand::setze##Name(Typ wert) {                              \
        if (geaendert(m_##feld, std::move(wert))) emit feld##Geaendert(); \
    }

ZUSTAND_SETZER(Stand, stand, std::optional<Sitzungsstand>)
ZUSTAND_SETZER(Bereich, bereich, Bereich)
ZUSTAND_SETZER(ObjektPfad, objektPfad, QList<QUuid>)
ZUSTAND_SETZER(KontaktPfad, kontaktPfad, QList<QUuid>)
ZUSTAND_SETZER(AnfrageAuswahl, anfrageAuswahl, std::optional<QUuid>)
ZUSTAND_SETZER(AnfragenOffen, anfragenOffen, bool)
ZUSTAND_SETZER(KontoOffen, kontoOffen, bool)
ZUSTAND_SETZER(LinkBlatt, linkBlatt, std::optional<LinkArt>)
ZUSTAND_SETZER(WartenderLink, wartenderLink, std::optional<LinkArt>)
ZUSTAND_SETZER(LinkFehler, linkFehler, std::optional<QString>)
ZUSTAND_SETZER(KontakteImportOffen, kontakteImportOffen, bool)
ZUSTAND_SETZER(ObjekteWaehlen, objekteWaehlen, bool)
ZUSTAND_SETZER(NeuesObjekt, neuesObjekt, std::optional<NeuWeg>)
ZUSTAND_SETZER(GuideOffen, guideOffen, bool)
ZUSTAND_SETZER(KameraFuer, kameraFuer, std::optional<KameraZiel>)
ZUSTAND_SETZER(WartenderSprung, wartenderSprung, std::optional<Sprung>)
ZUSTAND_SETZER(ObjektAbschnitt, objektAbschnitt, std::optional<QString>)
ZUSTAND_SETZER(OffenesZiel, offenesZiel, std::optional<MitteilungsZiel>)
ZUSTAND_SETZER(TerminOffen, terminOffen, std::optional<QUuid>)
ZUSTAND_SETZER(KontoStart, kontoStart, std::optional<KontoSeite>)
ZUSTAND_SETZER(KalenderAnsicht, kalenderAnsicht, KalenderAnsicht)

#undef ZUSTAND_SETZER

std::optional<AppZustand::Bereich> AppZustand::bereichAus(const QString& roh) {
    for (Bereich b : {Bereich::uebersicht, Bereich::objekte, Bereich::kontakte, Bereich::anfragen, Bereich::termine,
                      Bereich::suche})
        if (rohText(b) == roh) return b;
    return std::nullopt;
}

QString AppZustand::rohText(Bereich bereich) {
    switch (bereich) {
    case Bereich::uebersicht: return QStringLiteral("uebersicht");
    case Bereich::objekte: return QStringLiteral("objekte");
    case Bereich::kontakte: return QStringLiteral("kontakte");
    case Bereich::anfragen: return QStringLiteral("anfragen");
    case Bereich::termine: return QStringLiteral("termine");
    case Bereich::suche: return QStringLiteral("suche");
    }
    return {};
}

QString AppZustand::LinkArt::id() const {
    if (const auto* p = std::get_if<Passwort>(&fall))
        return QStringLiteral("passwort-") + (p->neu ? QStringLiteral("true") : QStringLiteral("false"));
    if (const auto* e = std::get_if<Email>(&fall)) return QStringLiteral("email-") + e->wert;
    if (const auto* e = std::get_if<Einladung>(&fall)) return QStringLiteral("einladung-") + e->token;
    const auto& i = std::get<Is24>(fall);
    return QStringLiteral("is24-") + i.oauthToken.value_or(QString());
}

AppZustand::AppZustand(std::optional<Konfiguration> konfiguration, Einstellungen& einstellungen, const Dienste& dienste,
                       AnmeldeDaten& anmeldung, bool demo, Backend* backend, LinkDaten* links, Uhr& uhr,
                       QObject* eltern)
    : QObject(eltern),
      m_konfiguration(std::move(konfiguration)),
      m_einstellungen(einstellungen),
      m_dienste(dienste),
      m_anmeldung(anmeldung),
      m_demo(demo),
      m_uhr(uhr),
      m_backend(backend),
      m_links(links),
      m_objekte(dienste.objekte, dienste.termine, uhr),
      m_mitteilungen(uhr),
      m_vorladen(vorladeQuellen(), uhr) {
    setzeSuchIndex(m_linuxIndex);
    startorteAnwenden();
    uploadsEinrichten();
    connect(this, &AppZustand::standGeaendert, this, &AppZustand::schnappschussZeigen);
    connect(&m_objekte, &ObjekteModell::termineGeaendert, this, &AppZustand::schnappschussZeigen);
    connect(&m_objekte, &ObjekteModell::listeGeaendert, this, &AppZustand::schnappschussZeigen);
    connect(&m_objekte, &ObjekteModell::wohnungenGeaendert, this, &AppZustand::schnappschussZeigen);
    connect(&m_anfragen, &AnfragenModell::listeGeaendert, this, &AppZustand::schnappschussZeigen);
}

QString AppZustand::uploadOrdner() {
    // The application's own folder below the user's data folder (the earlier layout beside it).
    return UploadOrdner::einrichten(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' +
                                        QCoreApplication::organizationName(),
                                    QCoreApplication::applicationName());
}

void AppZustand::uploadsEinrichten() {
    m_uploadStempel = std::make_unique<UploadStempel>(
        m_dienste.exposeEinstellungen, m_dienste.bilder, m_dienste.fotos,
        [](QUrl adresse, Abbruch abbruch) {
            return BildLader::geteilt().daten(std::move(adresse), std::move(abbruch));
        },
        m_uhr);
    UploadUmgebung u;
    u.ordner = uploadOrdner();
    u.uhr = &m_uhr;
    u.bekanntesObjekt = [this](QUuid id) { return m_objekte.objekt(id); };
    u.stempelFassung = [this](QByteArray jpeg, QUuid objekt) {
        return m_uploadStempel->stempelFassung(std::move(jpeg), UploadStempel::objektSchalter(m_objekte.objekt(objekt)),
                                               {});
    };
    u.wachHalten = [this](bool an) {
        if (an) m_wachsperre->nehmen(QStringLiteral("Fotos hochladen"));
        else m_wachsperre->freigeben();
    };
    m_uploads = std::make_unique<UploadWarteschlange>(m_dienste.uploads, m_dienste.objekte, std::move(u));
    connect(m_uploads.get(), &UploadWarteschlange::objektEingetragen, this,
            [this](const Objekt& o) { m_objekte.ersetzen(o); });
}

void AppZustand::uploadsStarten() {
    if (!nutzerID()) return;
    m_aufgaben.starten([this](Abbruch) -> QCoro::Task<void> {
        co_await m_uploads->laden();
        if (nutzerID()) m_uploads->starten();
    });
}

void AppZustand::setzeSuchIndex(SuchIndex& index) {
    m_spotlight = std::make_unique<SpotlightDienst>(&index);
    m_spotlightPflege = std::make_unique<SpotlightPflege>(
        *m_spotlight, m_einstellungen, m_demo,
        [this]() -> std::optional<QList<Objekt>> {
            if (m_objekte.laden().art() != Ladestand::Art::fertig) return std::nullopt;
            return m_objekte.liste();
        },
        // No contacts model is kept in the state yet; the contacts group stays as it is.
        []() -> std::optional<QList<Kontakt>> { return std::nullopt; }, m_uhr);
}

OfflineVorladen::Quellen AppZustand::vorladeQuellen() {
    OfflineVorladen::Quellen q;
    // Only the live core keeps stored copies; without it the preload does nothing.
    if (Backend* kern = backend())
        q.gespeichertAm = [kern](QUuid id, Abbruch ab) { return kern->gespeichertesObjekt(id, std::move(ab)); };
    q.angemeldet = [this] { return nutzerID().has_value(); };
    q.offline = [] { return Netzwaechter::geteilt().offline(); };
    q.sparsam = [] { return Netzwaechter::geteilt().sparsam(); };
    q.termine = [this](QDateTime von, QDateTime bis, Abbruch ab) {
        return m_dienste.termine.termine(std::move(von), std::move(bis), std::move(ab));
    };
    // Fetches and keeps the office's watermark settings and logo for stamping without a network.
    q.stempelLaden = [this](Abbruch ab) -> QCoro::Task<void> {
        if (m_uploadStempel) co_await m_uploadStempel->stempelplan(std::nullopt, true, std::move(ab));
    };
    q.listenIDs = [this] {
        QList<QUuid> ids;
        for (const Objekt& o : m_objekte.liste()) ids.append(o.id());
        return ids;
    };
    q.bekannt = [this](QUuid id) -> std::optional<QDateTime> {
        if (auto o = m_objekte.objekt(id)) return o->geaendertAm;
        return std::nullopt;
    };
    q.objektLaden = [this](QUuid id, Abbruch ab) { return m_dienste.objekte.objektLaden(id, std::move(ab)); };
    q.bildAdresse = [this](QString pfad, Abbruch ab) {
        return m_dienste.bilder.bildAdresse(std::move(pfad), std::move(ab));
    };
    q.bildVorladen = [](QUrl adresse, Abbruch ab) {
        return BildLader::geteilt().vorladen(std::move(adresse), std::move(ab));
    };
    return q;
}

QCoro::Task<void> AppZustand::offlineVorladen(Abbruch abbruch) { co_await m_vorladen.ausfuehren(std::move(abbruch)); }

QCoro::Task<void> AppZustand::spotlightAktualisieren() { co_await m_spotlightPflege->aktualisieren(); }

QCoro::Task<void> AppZustand::spotlightPflegen(Abbruch abbruch) {
    co_await m_spotlightPflege->pflegen(std::move(abbruch));
}

std::optional<Konfiguration> AppZustand::konfigurationLesen() {
    try {
        return Konfiguration::ausBundle();
    } catch (const Konfiguration::Problem&) {
        return std::nullopt;
    }
}

bool AppZustand::demoGewuenscht(const std::optional<Konfiguration>& konfiguration, const Einstellungen& einstellungen) {
    return einstellungen.wahr(QStringLiteral("RivurDemo")).value_or(false) || !konfiguration;
}

void AppZustand::startorteAnwenden() {
    const Einstellungen& e = m_einstellungen;
    if (auto roh = e.text(QStringLiteral("RivurBereich")))
        if (auto b = bereichAus(*roh)) setzeBereich(*b);
    if (e.text(QStringLiteral("RivurKonto"))) setzeKontoOffen(true);
    if (auto id = uuidText(e.text(QStringLiteral("RivurObjekt")))) setzeObjektPfad({*id});
    if (auto id = uuidText(e.text(QStringLiteral("RivurKontakt")))) setzeKontaktPfad({*id});
    if (auto roh = e.text(QStringLiteral("RivurAnsicht")))
        if (auto a = KalenderAnsichten::aus(*roh)) setzeKalenderAnsicht(*a);
    if (auto id = uuidText(e.text(QStringLiteral("RivurAnfrage")))) {
        setzeAnfrageAuswahl(*id);
        setzeAnfragenOffen(true);
    }
    if (e.wahr(QStringLiteral("RivurAnfragenOffen")).value_or(false)) setzeAnfragenOffen(true);
}

std::optional<QUuid> AppZustand::nutzerID() const {
    if (m_stand && m_stand->art() == Sitzungsstand::Art::angemeldet && m_stand->nutzer()) return m_stand->nutzer()->id;
    return std::nullopt;
}

QString AppZustand::kontoInitiale() const {
    if (m_stand && m_stand->art() == Sitzungsstand::Art::angemeldet && m_stand->nutzer()) {
        const QString email = m_stand->nutzer()->email.value_or(QString());
        if (!email.isEmpty()) {
            // One grapheme: a surrogate pair or a letter with combining marks stays whole.
            int laenge = email.at(0).isHighSurrogate() && email.size() > 1 ? 2 : 1;
            while (laenge < email.size() && email.at(laenge).isMark()) ++laenge;
            return email.left(laenge).toUpper();
        }
    }
    return QStringLiteral("K");
}

QCoro::Task<void> AppZustand::sitzungStarten(Abbruch abbruch) {
    if (m_demo && m_einstellungen.wahr(QStringLiteral("RivurDemoAngemeldet")).value_or(false)) {
        setzeStand(Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
        co_return;
    }
    setzeStand(co_await m_anmeldung.sitzungLaden(abbruch));
    if (auto code = m_einstellungen.text(QStringLiteral("RivurWartendeEinladung")); code && !m_wartenderLink)
        setzeWartenderLink(LinkArt{LinkArt::Einladung{*code}});
    if (nutzerID()) linkZustellen();
}

void AppZustand::linkZustellen() {
    if (!nutzerID() || !m_wartenderLink || m_linkBlatt) return;
    auto link = m_wartenderLink;
    setzeWartenderLink(std::nullopt);
    setzeLinkBlatt(std::move(link));
}

QCoro::Task<void> AppZustand::allesNeuLaden(Abbruch abbruch) {
    if (!nutzerID()) co_return;
    // The three loads run at the same time; each model keeps its own failure.
    auto objekte = m_objekte.ladenAusfuehren(abbruch);
    auto anfragen = m_anfragen.ladenAusfuehren(m_dienste.anfragen, abbruch);
    auto mitteilungen = m_mitteilungen.ladenAusfuehren(m_dienste.mitteilungen, abbruch);
    // All three end before this returns, also when one of them is cancelled.
    std::exception_ptr abgebrochen;
    for (auto* aufgabe : {&objekte, &anfragen, &mitteilungen}) {
        try {
            co_await std::move(*aufgabe);
        } catch (...) {
            abgebrochen = std::current_exception();
        }
    }
    if (abgebrochen) std::rethrow_exception(abgebrochen);
}

void AppZustand::aktivieren(OfflineStatus& status) {
    if (!nutzerID()) return;
    uploadsStarten();
    m_aufgaben.starten([this, status = &status](Abbruch ab) -> QCoro::Task<void> {
        if (status->stand()) co_await allesNeuLaden(ab);
        else co_await m_mitteilungen.ladenAusfuehren(m_dienste.mitteilungen, ab);
    });
}

QCoro::Task<void> AppZustand::netzBeobachten(Netzwaechter& waechter, OfflineStatus& status, Abbruch abbruch) {
    auto strom = waechter.aenderungen();
    if (waechter.offline()) status.setzeOffline(true);
    while (auto offline = co_await strom.naechster(abbruch)) {
        status.setzeOffline(*offline);
        if (!*offline && nutzerID()) co_await allesNeuLaden(abbruch);
    }
}

QCoro::Task<void> AppZustand::mitteilungenFolgen(MitteilungsDaten& daten, Abbruch abbruch) {
    auto strom = daten.neueMitteilungen();
    while (co_await strom.naechster(abbruch)) {
        co_await m_uhr.warten(std::chrono::milliseconds(400), abbruch);
        co_await m_mitteilungen.ladenAusfuehren(daten, abbruch);
        co_await m_anfragen.ladenAusfuehren(m_dienste.anfragen, abbruch);
    }
}

void AppZustand::zuruecksetzen() {
    m_uploads->zuruecksetzen();
    m_uploadStempel->zuruecksetzen();
    m_objekte.zuruecksetzen();
    m_bausteine.zuruecksetzen();
    m_anfragen.zuruecksetzen();
    m_mitteilungen.zuruecksetzen();
    setzeObjektPfad({});
    setzeKontaktPfad({});
}

QCoro::Task<void> AppZustand::abmelden(Abbruch abbruch) {
    ++m_sitzungsGeneration;
    // Emptying the desktop search and then the mirrored calendar runs on its own; the sign-out
    // does not wait for it. The mirror's owner stays stored for that user's next sign-in.
    m_aufgaben.starten(
        [dienst = m_spotlight.get(), kalender = m_kalender, um = m_uhr.jetzt()](Abbruch) -> QCoro::Task<void> {
            co_await dienst->leeren();
            co_await kalender->eintraegeEntfernen(um);
        });
    try {
        co_await m_anmeldung.abmelden(abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        // Signing out always ends signed out locally.
    }
    zuruecksetzen();
    setzeOffenesZiel(std::nullopt);
    setzeWartenderSprung(std::nullopt);
    setzeKameraFuer(std::nullopt);
    setzeTerminOffen(std::nullopt);
    setzeAnfrageAuswahl(std::nullopt);
    setzeAnfragenOffen(false);
    setzeBereich(Bereich::uebersicht);
    setzeKontoOffen(false);
    setzeLinkBlatt(std::nullopt);
    setzeWartenderLink(std::nullopt);
    setzeStand(Sitzungsstand::abgemeldet());
}

void AppZustand::oeffnen(const QString& adresse) {
    if (auto sprung = Sprung::lesen(adresse)) {
        springen(*sprung);
        return;
    }
    const QUrl url(adresse, QUrl::StrictMode);
    if (!url.isValid()) return;
    const auto link = AppLink::lesen(url);
    if (!link) return;
    if (const auto* p = link->als<AppLink::PasswortNeu>()) {
        if (!m_links) return;
        m_aufgaben.starten(
            [this, url = p->adresse](Abbruch ab) -> QCoro::Task<void> { co_await passwortLinkEinloesen(url, ab); });
    } else if (const auto* e = link->als<AppLink::EmailBestaetigen>()) {
        setzeLinkBlatt(LinkArt{LinkArt::Email{e->wert}});
    } else if (const auto* e = link->als<AppLink::Einladung>()) {
        m_einstellungen.setzen(QStringLiteral("RivurWartendeEinladung"), e->token);
        m_einstellungen.sichern();
        setzeWartenderLink(LinkArt{LinkArt::Einladung{e->token}});
        linkZustellen();
    } else if (const auto* i = link->als<AppLink::Is24Ruecksprung>()) {
        setzeWartenderLink(LinkArt{LinkArt::Is24{i->oauthToken, i->verifier, i->abgebrochen}});
        linkZustellen();
    } else if (link->als<AppLink::PasswortFestlegen>()) {
        setzeWartenderLink(LinkArt{LinkArt::Passwort{false}});
        linkZustellen();
    }
}

QCoro::Task<void> AppZustand::passwortLinkEinloesen(QUrl adresse, Abbruch abbruch) {
    if (!m_links) co_return;
    const std::optional<QUuid> vorher = nutzerID();
    std::optional<Sitzungsstand> neu;
    try {
        neu = co_await m_links->sitzungAusLink(adresse, abbruch);
    } catch (const Abgebrochen&) {
        throw;
    } catch (...) {
        setzeLinkFehler(resetLinkUngueltig);
        co_return;
    }
    const bool derselbe =
        neu->art() == Sitzungsstand::Art::angemeldet && neu->nutzer() && vorher && neu->nutzer()->id == *vorher;
    if (!derselbe) zuruecksetzen();
    setzeStand(std::move(neu));
    // While a second factor is owed the link waits for it.
    setzeWartenderLink(LinkArt{LinkArt::Passwort{true}});
    linkZustellen();
}

void AppZustand::springen(const Sprung& sprung) {
    if (!nutzerID()) {
        setzeWartenderSprung(sprung);
        return;
    }
    setzeNeuesObjekt(std::nullopt);
    setzeKameraFuer(std::nullopt);
    if (const auto* k = sprung.als<Sprung::Kamera>()) setzeKameraFuer(KameraZiel{k->id});
    else if (sprung.als<Sprung::NeuesObjekt>()) setzeNeuesObjekt(NeuWeg::auswahl);
    else if (const auto* z = sprung.als<MitteilungsZiel>()) setzeOffenesZiel(*z);
}

void AppZustand::anfrageZeigen(std::optional<QUuid> id, bool imKontaktbereich) {
    setzeAnfrageAuswahl(std::move(id));
    if (imKontaktbereich) {
        setzeBereich(Bereich::kontakte);
        setzeAnfragenOffen(true);
    } else {
        setzeBereich(Bereich::anfragen);
    }
}

void AppZustand::objektOeffnen(const QUuid& id) {
    setzeBereich(Bereich::objekte);
    setzeObjektPfad({id});
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_objekte.ladenAusfuehren(ab); });
}

QCoro::Task<void> AppZustand::anfrageOeffnen(std::optional<QUuid> id, bool imKontaktbereich, Abbruch abbruch) {
    if (id && !m_anfragen.anfrage(*id)) co_await m_anfragen.ladenAusfuehren(m_dienste.anfragen, abbruch);
    anfrageZeigen(id, imKontaktbereich);
}

void AppZustand::objektZeigen(const QUuid& id) {
    setzeBereich(Bereich::objekte);
    if (m_objektPfad.size() >= 2 && m_objektPfad.at(m_objektPfad.size() - 2) == id) {
        m_objektPfad.removeLast();
        emit objektPfadGeaendert();
        return;
    }
    setzeObjektPfad({id});
}

void AppZustand::kontaktOeffnen(const QUuid& id) {
    setzeAnfragenOffen(false);
    setzeKontaktPfad({id});
    setzeBereich(Bereich::kontakte);
}

void AppZustand::zielOeffnen(const MitteilungsZiel& ziel, bool imKontaktbereich) {
    setzeKontoOffen(false);
    if (const auto* o = ziel.als<MitteilungsZiel::Objekt>()) {
        setzeObjektAbschnitt(o->fehlt ? std::optional<QString>(QStringLiteral("portale")) : std::nullopt);
        objektOeffnen(o->id);
    } else if (const auto* a = ziel.als<MitteilungsZiel::Anfrage>()) {
        m_aufgaben.starten([this, id = a->id, imKontaktbereich](Abbruch ab) -> QCoro::Task<void> {
            co_await anfrageOeffnen(id, imKontaktbereich, ab);
        });
    } else if (const auto* t = ziel.als<MitteilungsZiel::Termin>()) {
        setzeBereich(Bereich::termine);
        setzeTerminOffen(t->id);
    } else if (const auto* k = ziel.als<MitteilungsZiel::Kontakt>()) {
        kontaktOeffnen(k->id);
    } else if (ziel.als<MitteilungsZiel::Objekte>()) {
        setzeObjektPfad({});
        setzeBereich(Bereich::objekte);
        m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_objekte.ladenAusfuehren(ab); });
    } else {
        setzeKontaktPfad({});
        setzeAnfragenOffen(false);
        setzeBereich(Bereich::kontakte);
    }
}
