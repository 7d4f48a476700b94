/*
 * Wires the application's parts together and drives them through a session. The constructor hands
 * each part references or callbacks to the others, and the signals of m_sitzung then steer the
 * teardown: one empties the stores, another starts the clean-up of what lies outside them, and a
 * last one clears the navigation. Loads are coroutines that take a cancel token; entry points that
 * cannot wait start theirs through m_aufgaben. Having a user id is the condition for most session
 * work, and it is asked again after a wait where a sign-out could have come between.
 */
#include "zustand/AppZustand.h"

#include "kern/MitAbbruch.h"

namespace {

// Missing text and text that is no id both come back as nullopt: QUuid::fromString answers
// malformed input with the null id. The null id itself is therefore refused too.
std::optional<QUuid> uuidText(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QUuid id = QUuid::fromString(*text);
    if (id.isNull()) return std::nullopt;
    return id;
}

}  // namespace

// The members are built in the order the header declares them, whatever the order written here.
// Several take references to earlier ones, such as m_uebergabe to m_importe and m_tipps, so moving
// a declaration can hand out a part before it exists. m_aufgaben is declared last: m_uebergabe and
// m_spruenge receive its reference before it is built and must not use it in their constructors.
AppZustand::AppZustand(Umgebung umgebung, QObject* eltern)
    : QObject(eltern),
      m_umgebung(std::move(umgebung)),
      m_sitzung(m_umgebung.dienste.anmeldung, &m_umgebung.dienste.links, m_umgebung.einstellungen,
                m_umgebung.demo ? m_umgebung.demoNutzer : std::nullopt),
      m_navigation(),
      m_bestaende(m_umgebung,
                  [this](bool an) {
                      // The pointer is read on every call, so a hold set later through
                      // setzeWachsperre is used without rebuilding the queue.
                      if (an)
                          m_wachsperre->nehmen(QStringLiteral("Fotos hochladen"));
                      else
                          m_wachsperre->freigeben();
                  }),
      m_vorladen(vorladeQuellen(), m_umgebung.uhr),
      m_guide(GuideModell::Teile{m_umgebung.dienste.assistent, m_umgebung.dienste, m_navigation, m_bestaende.objekte(),
                                 m_bestaende.anfragen(), m_umgebung.katalog, GuideErledigt::ordner()}),
      m_importe(ImportModell::Teile{m_umgebung.dienste.kiImport, m_umgebung.uhr, m_umgebung.einstellungen,
                                    [this] { return m_sitzung.nutzerID(); }}),
      m_bestand(BestandModell::Teile{m_umgebung.dienste.bestand, &m_bestaende.objekte(), m_umgebung.uhr,
                                     [this] { return m_sitzung.nutzerID(); }}),
      m_uebergabe(ImportUebergabe::Teile{m_sitzung, m_importe, m_tipps, m_navigation, m_umgebung.uhr, m_aufgaben}),
      m_spruenge(Spruenge::Teile{m_umgebung, m_sitzung, m_navigation, m_bestaende.objekte(), m_bestaende.anfragen(),
                                 m_aufgaben}),
      m_kalender(m_umgebung.einstellungen, m_umgebung.uhr, m_umgebung.dienste.termine, m_umgebung.demo,
                 [this] { return m_sitzung.nutzerID(); }),
      m_widget(m_sitzung, m_bestaende.objekte(), m_bestaende.anfragen()),
      m_desktopSuche(
          m_umgebung.einstellungen, m_umgebung.demo,
          [this]() -> std::optional<QList<Objekt>> {
              // nullopt means "not loaded", which the search can tell from a loaded list that is
              // empty.
              if (objekte().laden().art() != Ladestand::Art::fertig) return std::nullopt;
              return objekte().liste();
          },
          [this]() -> std::optional<QList<Kontakt>> {
              if (kontakte().laden().art() != Ladestand::Art::fertig) return std::nullopt;
              return kontakte().liste();
          },
          m_umgebung.uhr) {
    startorteAnwenden();
    connect(&m_sitzung, &AppSitzung::zuruecksetzenBeginnt, this, [this] {
        // The paths carry ids of listings and contacts from the stores emptied here, so they are
        // dropped in the same step.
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
}

void AppZustand::uploadsStarten() {
    // Without a user there is no queue to restore, and the call does nothing.
    if (!nutzerID()) return;
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        co_await uploads().laden(ab);
        // Loading suspends, and the user may have signed out meanwhile; the second check keeps the
        // queue from starting then.
        if (nutzerID()) uploads().starten();
    });
}

// Called while the members are still being built, when most parts do not exist yet. Only
// m_umgebung is read directly; everything else sits in lambdas that look the parts up when they
// are called.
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
    // nullopt tells the preload that the store does not hold this listing.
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

// Applies the start places found in the settings. Each one stands alone: a missing or unreadable
// value leaves that part at its default and the others still apply.
void AppZustand::startorteAnwenden() {
    const Einstellungen& e = m_umgebung.einstellungen;
    Navigation& n = m_navigation;
    if (auto roh = e.text(QStringLiteral("RivurBereich")))
        if (auto b = Navigation::bereichAus(*roh)) n.setzeBereich(*b);
    if (e.text(QStringLiteral("RivurKonto"))) n.oeffnen(Navigation::Blatt{Navigation::Blatt::Konto{}});
    if (auto id = uuidText(e.text(QStringLiteral("RivurObjekt")))) n.setzeObjektPfad({*id});
    if (auto id = uuidText(e.text(QStringLiteral("RivurKontakt")))) n.setzeKontaktPfad({*id});
    if (auto roh = e.text(QStringLiteral("RivurAnsicht")))
        if (auto a = KalenderAnsichten::aus(*roh)) termine().setzeAnsicht(*a);
    if (auto id = uuidText(e.text(QStringLiteral("RivurAnfrage")))) {
        n.setzeAnfrageAuswahl(*id);
        n.setzeAnfragenOffen(true);
    }
    // This can open the inquiries but not close them. With a valid RivurAnfrage and
    // RivurAnfragenOffen set to false, they stay open from the block above.
    if (e.wahr(QStringLiteral("RivurAnfragenOffen")).value_or(false)) n.setzeAnfragenOffen(true);
}

QCoro::Task<void> AppZustand::sitzungStarten(Abbruch abbruch) {
    const bool demoAngemeldet =
        m_umgebung.demo && m_umgebung.einstellungen.wahr(QStringLiteral("RivurDemoAngemeldet")).value_or(false);
    co_await m_sitzung.starten(abbruch);
    // A demo that starts signed in takes no stored invitation and delivers no link.
    if (demoAngemeldet) co_return;
    // A link already waiting wins over the stored invitation code, which is used only when the
    // place is free.
    if (auto code = m_umgebung.einstellungen.text(QStringLiteral("RivurWartendeEinladung"));
        code && !m_navigation.wartenderLink())
        m_navigation.setzeWartenderLink(Navigation::LinkArt{Navigation::LinkArt::Einladung{*code}});
    m_spruenge.linkZustellen();
}

QCoro::Task<void> AppZustand::allesNeuLaden(Abbruch abbruch) {
    if (!nutzerID()) co_return;
    co_await m_bestaende.allesNeuLaden(std::move(abbruch));
}

QCoro::Task<void> AppZustand::ersteLaden(Abbruch abbruch) {
    // A QCoro task starts running when it is called, so the three loads overlap although they are
    // awaited one after another.
    auto objekte = m_bestaende.objekte().ladenWennNoetig(abbruch);
    auto anfragen = m_bestaende.anfragen().ladenFallsNoetig(dienste().anfragen, abbruch);
    auto mitteilungen = m_bestaende.mitteilungen().ladenFallsNochNicht(dienste().mitteilungen, abbruch);
    co_await std::move(objekte);
    co_await std::move(anfragen);
    co_await std::move(mitteilungen);
    // Comes last because the preload takes its listing ids from the list loaded above.
    co_await m_vorladen.ausfuehren(std::move(abbruch));
}

void AppZustand::aktivieren() {
    if (!nutzerID()) return;
    uploadsStarten();
    m_uebergabe.eingangAbholen();
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        if (netz().stand())
            co_await allesNeuLaden(ab);
        else
            co_await mitteilungen().ladenAusfuehren(dienste().mitteilungen, ab);
    });
}

QCoro::Task<void> AppZustand::netzBeobachten(Abbruch abbruch) {
    NetzLage& netz = *m_umgebung.netz;
    // The stream is opened before the current state is read, leaving no gap in which a change has
    // no listener.
    auto strom = netz.netzAenderungen();
    // Only an offline start is carried over here; an online one leaves the state as it is.
    if (netz.netzOffline()) netz.setzeOffline(true);
    while (auto offline = co_await strom.naechster(abbruch)) {
        netz.setzeOffline(*offline);
        if (!*offline && nutzerID()) {
            m_importe.fortsetzen();
            // The next network change is taken from the stream only after this reload has ended.
            co_await allesNeuLaden(abbruch);
        }
    }
}

QCoro::Task<void> AppZustand::mitteilungenFolgen(MitteilungsDaten& daten, Abbruch abbruch) {
    auto strom = daten.neueMitteilungen();
    while (co_await strom.naechster(abbruch)) {
        co_await uhr().warten(std::chrono::milliseconds(400), abbruch);
        // A copy, not a reference: the reload below replaces the model's list, and the comparison
        // needs the one from before.
        const QList<Mitteilung> vorher = mitteilungen().liste();
        // An empty list alone does not make a first load. Empty with a finished load gives false,
        // empty without one gives true.
        const bool ersterLaden = vorher.isEmpty() && mitteilungen().laden().art() != Ladestand::Art::fertig;
        co_await mitteilungen().ladenAusfuehren(daten, abbruch);
        if (m_push) m_push->neueZeigen(vorher, mitteilungen().liste(), ersterLaden);
        co_await anfragen().ladenAusfuehren(dienste().anfragen, abbruch);
    }
}

QCoro::Task<void> AppZustand::abmelden(Abbruch abbruch) {
    // Runs before the session's sign-out, while the user is still signed in. m_push is null until
    // setzePush was called.
    if (m_push && !istDemo()) co_await m_push->abmelden(abbruch);
    co_await m_sitzung.abmelden(std::move(abbruch));
}

void AppZustand::abmeldenBeginnt() {
    m_guide.zuruecksetzen();
    // Emptying the desktop search and then the mirrored calendar runs on its own; the sign-out
    // does not wait for it. The mirror's owner stays stored for that user's next sign-in.
    m_aufgaben.starten([dienst = &m_desktopSuche.dienst(), kalender = &m_kalender.dienst(),
                        um = uhr().jetzt()](Abbruch ab) -> QCoro::Task<void> {
        // The time was captured when the sign-out began, so the mirror is cleared as of that
        // moment however long the search takes to empty.
        co_await mitAbbruch(dienst->leeren(), ab);
        co_await mitAbbruch(kalender->spiegelEntfernen(um), ab);
    });
}

// Keeps a plain pointer and takes no ownership: the object must live as long as sign-out and the
// realtime task can reach it. Call it once per object, since a second call would connect the
// signals twice.
void AppZustand::setzePush(PushAnschluss& push) {
    m_push = &push;
    push.anschliessen(PushAnschluss::Teile{m_sitzung, mitteilungen(), anfragen(), m_navigation, dienste(), istDemo()});
    connect(&mitteilungen(), &MitteilungenModell::zaehlerGesetzt, &push, &PushAnschluss::zaehlerSetzen);
    // With push as the context object, Qt drops this connection when push is destroyed, so the
    // captured reference is not used after that.
    connect(&m_sitzung, &AppSitzung::zuruecksetzenBeginnt, &push, [&push] { push.zaehlerSetzen(0); });
}
