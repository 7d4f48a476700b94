#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/UploadsVerwerfen.h"

#include "bereiche/fotos/ObjektGrundrisseKarteModell.h"
#include "daten/Dienste.h"
#include "daten/UploadWarteschlange.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "kern/Einstellungen.h"
#include "kern/RivurFehler.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

using namespace std::chrono_literals;

namespace {
struct Umfeld {
    TestUhr uhr;
    Einstellungen einstellungen{testOrdner() + QStringLiteral("/grundrisse.json")};
    DemoBestand bestand{uhr, 100ms, uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    AppZustand zustand{Umgebungen::demo(dienste.dienste(), einstellungen, uhr)};
    Katalog katalog = Katalog::standard();
    QList<Objekt> gespeichert;

    GrundrisseKarteTeile teile(BildDaten* bilder = nullptr, FotoQuelle::Holen holen = {}) {
        const Dienste& d = dienste.dienste();
        return GrundrisseKarteTeile{
            d.objekte,       bilder ? *bilder : d.bilder, zustand.uploads(), zustand.aufgaben(), uhr, katalog,
            std::move(holen)};
    }
    // The first sample listing, with its three drawn floor plans.
    Objekt beispiel() {
        for (const Objekt& o : bestand.objekteListe())
            if (o.bildUebersicht && o.bildUebersicht->grundrisse.size() == 3) return o;
        ADD_FAILURE() << "kein Beispiel mit drei Grundrissen";
        return Objekt::leer(QUuid::createUuid());
    }
    std::unique_ptr<ObjektGrundrisseKarteModell> modell(const Objekt& o, BildDaten* bilder = nullptr,
                                                        FotoQuelle::Holen holen = {}) {
        return std::make_unique<ObjektGrundrisseKarteModell>(teile(bilder, std::move(holen)), o,
                                                             [this](const Objekt& neu) { gespeichert.append(neu); });
    }
    // Lets the demo's waits pass until `fertig` holds.
    bool laufen(const std::function<bool()>& fertig) {
        for (int i = 0; i < 400; ++i) {
            if (fertig()) return true;
            uhr.vorstellen(50ms);
            QCoreApplication::processEvents();
        }
        return fertig();
    }
    void scheitern(int mal) {
        for (int i = 0; i < mal; ++i)
            bestand.naechsterAufrufScheitert(
                RivurFehler::server(std::nullopt, QStringLiteral("Gespeichert wurde nichts.")),
                QStringLiteral("bilderAendern"));
    }
};

Objekt mitSatz(const Objekt& vorlage, BildUebersicht satz) {
    Objekt o = vorlage;
    o.bildUebersicht = std::move(satz);
    return o;
}
}  // namespace

// The undo window: 8 seconds on the clock from the last removal; a second removal restarts it
// and only the second plan comes back, at its former index.
TEST(GrundrisseKarteModell, EntfernenUndRueckgaengig) {
    Umfeld u;
    auto m = u.modell(u.beispiel());
    const QStringList anfang = m->stand().grundrisse;
    m->entfernen(anfang[1]);
    ASSERT_TRUE(m->entfernt());
    EXPECT_EQ(m->entfernt()->platz, 1);
    EXPECT_EQ(m->stand().grundrisse, (QStringList{anfang[0], anfang[2]}));
    ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
    u.uhr.vorstellen(7s);
    QCoreApplication::processEvents();
    ASSERT_TRUE(m->entfernt());

    m->entfernen(anfang[0]);
    EXPECT_EQ(m->entfernt(), (ObjektGrundrisseKarteModell::Entfernt{anfang[0], 0}));
    u.uhr.vorstellen(7s);
    QCoreApplication::processEvents();
    // 14 s after the first removal, 7 s after the second: the bar stays.
    ASSERT_TRUE(m->entfernt());
    m->rueckgaengig();
    EXPECT_FALSE(m->entfernt());
    EXPECT_EQ(m->stand().grundrisse, (QStringList{anfang[0], anfang[2]}));
    ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
    EXPECT_EQ(u.gespeichert.last().bildUebersicht->grundrisse, (QStringList{anfang[0], anfang[2]}));

    // Without a click the bar goes 8 seconds after the removal.
    m->entfernen(anfang[2]);
    u.uhr.vorstellen(7900ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m->entfernt());
    u.uhr.vorstellen(200ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m->entfernt());
    m->rueckgaengig();
    EXPECT_EQ(m->stand().grundrisse, QStringList{anfang[0]});
}

// A refused removal restores the plan, clears the undo bar, shows the sentence and counts
// the failure; nothing reaches `gespeichert`.
TEST(GrundrisseKarteModell, EntfernenScheitert) {
    Umfeld u;
    auto m = u.modell(u.beispiel());
    const BildUebersicht anfang = m->stand();
    u.scheitern(1);
    m->entfernen(anfang.grundrisse[2]);
    ASSERT_TRUE(m->entfernt());
    ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
    EXPECT_FALSE(m->entfernt());
    EXPECT_EQ(m->stand(), anfang);
    EXPECT_EQ(m->meldung(), (ObjektGrundrisseKarteModell::Meldung{QStringLiteral("Gespeichert wurde nichts."), true}));
    EXPECT_EQ(m->fehlerZaehler(), 1);
    EXPECT_TRUE(u.gespeichert.isEmpty());
    // The next action clears the message.
    m->umstellen(anfang.grundrisse[0], 1);
    EXPECT_FALSE(m->meldung());
}

// Two queued actions that both fail: the second failure must not bring back the first,
// refused change. With only the first failing, the second's answer is shown.
TEST(GrundrisseKarteModell, ZweiFehlschlaege) {
    for (int scheitern : {1, 2}) {
        Umfeld u;
        auto m = u.modell(u.beispiel());
        const BildUebersicht anfang = m->stand();
        u.scheitern(scheitern);
        m->umstellen(anfang.grundrisse[0], 1);
        m->unterschriftSpeichern(anfang.grundrisse[2], QStringLiteral("Keller"));
        ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; })) << scheitern;
        EXPECT_EQ(m->stand().grundrisse, anfang.grundrisse) << scheitern;
        EXPECT_EQ(m->fehlerZaehler(), scheitern);
        if (scheitern == 2) {
            EXPECT_EQ(m->stand(), anfang);
            EXPECT_TRUE(u.gespeichert.isEmpty());
        } else {
            EXPECT_EQ(m->stand().unterschrift(anfang.grundrisse[2]), QStringLiteral("Keller"));
            ASSERT_EQ(u.gespeichert.size(), 1);
            EXPECT_EQ(m->stand(), *u.gespeichert[0].bildUebersicht);
        }
    }
}

// A listing from outside replaces the set only while nothing is queued.
TEST(GrundrisseKarteModell, AenderungVonAussen) {
    Umfeld u;
    const Objekt b = u.beispiel();
    auto m = u.modell(b);
    BildUebersicht fremd = *b.bildUebersicht;
    fremd.grundrisse.removeLast();
    m->umstellen(b.bildUebersicht->grundrisse[0], 1);
    m->objektGeaendert(mitSatz(b, fremd));
    EXPECT_EQ(m->stand().grundrisse.size(), 3);
    ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
    BildUebersicht spaeter = fremd;
    spaeter.grundrisse = {fremd.grundrisse[1]};
    m->objektGeaendert(mitSatz(b, spaeter));
    EXPECT_EQ(m->stand().grundrisse, spaeter.grundrisse);
    // A listing without an image set changes nothing.
    Objekt ohne = b;
    ohne.bildUebersicht.reset();
    m->objektGeaendert(ohne);
    EXPECT_EQ(m->stand().grundrisse, spaeter.grundrisse);
}

// A drag sends one reorder with the new order, or nothing when it ends where it began; an
// answer that arrives while dragging keeps the dragged order on screen.
TEST(GrundrisseKarteModell, Ziehen) {
    Umfeld u;
    auto m = u.modell(u.beispiel());
    const QList<BildUebersicht::Kachel> k = m->stand().grundrissKacheln();
    // Over the last tile and back over the first: the order ends as it began.
    m->ziehDaten(k[0].id);
    m->zug().betreten(k[2].id);
    EXPECT_EQ(m->stand().grundrisse, (QStringList{k[1].pfad, k[2].pfad, k[0].pfad}));
    m->zug().betreten(k[1].id);
    m->zug().beenden();
    EXPECT_EQ(m->laeuft(), 0);
    EXPECT_EQ(m->stand().grundrisse, (QStringList{k[0].pfad, k[1].pfad, k[2].pfad}));

    m->unterschriftSpeichern(k[1].pfad, QStringLiteral("Galerie oben"));
    m->ziehDaten(k[2].id);
    m->zug().betreten(k[0].id);
    EXPECT_EQ(m->stand().grundrisse, (QStringList{k[2].pfad, k[0].pfad, k[1].pfad}));
    ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
    ASSERT_EQ(u.gespeichert.size(), 1);
    EXPECT_EQ(m->stand().grundrisse, (QStringList{k[2].pfad, k[0].pfad, k[1].pfad}));
    m->zug().beenden();
    EXPECT_EQ(m->laeuft(), 1);
    ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
    ASSERT_EQ(u.gespeichert.size(), 2);
    EXPECT_EQ(u.gespeichert.last().bildUebersicht->grundrisse, (QStringList{k[2].pfad, k[0].pfad, k[1].pfad}));

    // A refused reorder goes back to the order before the drag.
    u.scheitern(1);
    const QStringList vorher = m->stand().grundrisse;
    m->ziehDaten(k[0].id);
    m->zug().betreten(k[2].id);
    m->zug().beenden();
    ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
    EXPECT_EQ(m->stand().grundrisse, vorher);
}

// Dropped files: the readable local ones go to the floor-plan queue; none readable, refused.
TEST(GrundrisseKarteModell, DateienAblegen) {
    Umfeld u;
    auto m = u.modell(u.beispiel());
    const QDir ordner(testOrdner());
    QList<QUrl> adressen;
    for (const QString& name : {QStringLiteral("a.png"), QStringLiteral("b.png")}) {
        QImage bild(8, 6, QImage::Format_RGB32);
        bild.fill(Qt::white);
        ASSERT_TRUE(bild.save(ordner.filePath(name)));
        adressen.append(QUrl::fromLocalFile(ordner.filePath(name)));
    }
    const QList<QUrl> unlesbar{QUrl::fromLocalFile(ordner.filePath(QStringLiteral("fehlt.png"))),
                               QUrl::fromLocalFile(testOrdner()), QUrl(QStringLiteral("https://example.org/c.png"))};
    EXPECT_FALSE(m->dateienAblegen(unlesbar));
    adressen.insert(1, unlesbar[0]);
    const QUuid id = m->objekt().id();
    const UploadsVerwerfen verwerfen(u.zustand.uploads(), {id});
    ASSERT_TRUE(m->dateienAblegen(adressen));
    // The files are read on a worker; the clock stands, so the queue keeps its jobs.
    QTRY_COMPARE_WITH_TIMEOUT(u.zustand.uploads().auftraegeFuer(id, true).size(), 2, 5000);
    EXPECT_TRUE(u.zustand.uploads().auftraegeFuer(id, false).isEmpty());
}

// The plan actions against the plan's place, the listing's role, the caption map, a version
// and the catalog section.
TEST(GrundrisseKarteModell, PlanAktionen) {
    using B = ObjektGrundrisseKarteModell::Befehl;
    enum class Karte { fehlt, ohneSchluessel, voll };
    struct Fall {
        const char* name;
        int plaene;
        int nummer;
        bool einheit;
        std::optional<QMap<QString, QString>> unterschriften;
        bool fassung;
        Karte katalog;
        QStringList texte;  // "|" for a divider
    };
    const QMap<QString, QString> leer;
    const QMap<QString, QString> mit{{QStringLiteral("p/1.jpg"), QStringLiteral("EG")}};
    const QString ki = QStringLiteral("Aufarbeiten");
    const QList<Fall> faelle = {
        {"ein Plan",
         1,
         1,
         false,
         leer,
         false,
         Karte::voll,
         {"Beschreibung", "Bearbeiten", ki, "|", "Zu den Fotos", "Entfernen"}},
        {"erster",
         3,
         1,
         false,
         mit,
         false,
         Karte::voll,
         {"Beschreibung", "Bearbeiten", ki, "|", "Nach hinten", "|", "Zu den Fotos", "Entfernen"}},
        {"mittlerer",
         3,
         2,
         false,
         mit,
         false,
         Karte::voll,
         {"Beschreibung", "Bearbeiten", ki, "|", "Nach vorne", "Nach hinten", "|", "Zu den Fotos", "Entfernen"}},
        {"letzter, Fassung",
         3,
         3,
         false,
         mit,
         true,
         Karte::voll,
         {"Beschreibung", "Bearbeiten", ki, "Zurück aufs Original", "|", "Nach vorne", "|", "Zu den Fotos",
          "Entfernen"}},
        {"Einheit", 3, 2, true, mit, true, Karte::voll, {"|", "Nach vorne", "Nach hinten", "|", "Entfernen"}},
        {"ohne Beschreibungen",
         3,
         2,
         false,
         std::nullopt,
         true,
         Karte::voll,
         {ki, "Zurück aufs Original", "|", "Zu den Fotos"}},
        {"Einheit ohne Beschreibungen", 2, 1, true, std::nullopt, false, Karte::voll, {"|"}},
        {"ohne Abschnitt",
         2,
         1,
         false,
         leer,
         false,
         Karte::fehlt,
         {"Beschreibung", "Bearbeiten", "Aufarbeiten", "|", "Nach hinten", "|", "Zu den Fotos", "Entfernen"}},
        {"Abschnitt ohne Schlüssel",
         1,
         1,
         false,
         std::nullopt,
         false,
         Karte::ohneSchluessel,
         {"planButton", "|", "Zu den Fotos"}},
    };
    for (const Fall& f : faelle) {
        Umfeld u;
        if (f.katalog == Karte::fehlt) u.katalog.bildKi.reset();
        if (f.katalog == Karte::ohneSchluessel) u.katalog.bildKi->texte.clear();
        BildUebersicht s;
        for (int i = 1; i <= f.plaene; ++i) s.grundrisse.append(QStringLiteral("p/%1.jpg").arg(i));
        const QString pfad = s.grundrisse[f.nummer - 1];
        QString gezeigt = pfad;
        if (f.fassung) {
            gezeigt = QStringLiteral("p/%1-v2.jpg").arg(f.nummer);
            s.grundrisse[f.nummer - 1] = gezeigt;
            s.kennungen.insert(gezeigt, pfad);
        }
        s.unterschriften = f.unterschriften;
        Objekt o = mitSatz(u.beispiel(), s);
        o.rolle = f.einheit ? ObjektRolle::einheit : ObjektRolle::einzel;
        auto m = u.modell(o);
        QStringList texte;
        for (const auto& e : m->planAktionen(gezeigt, f.nummer))
            texte.append(e.befehl == B::trenner ? QStringLiteral("|") : e.text);
        EXPECT_EQ(texte, f.texte) << f.name;

        // The pill's texts follow the same catalog rule.
        GrundrissZustand gelb;
        gelb.aufarbeiten = true;
        EXPECT_FALSE(m->planPille(gezeigt)) << f.name;
        const QString erwartetPille = f.katalog == Karte::fehlt            ? QStringLiteral("Aufarbeiten?")
                                      : f.katalog == Karte::ohneSchluessel ? QStringLiteral("planPill")
                                                                           : QStringLiteral("Aufarbeiten?");
        const QString erwartetHinweis = f.katalog == Karte::fehlt            ? QString()
                                        : f.katalog == Karte::ohneSchluessel ? QStringLiteral("planPillHint")
                                                                             : u.katalog.bildKi->text("planPillHint");
        EXPECT_EQ(m->kiText(QStringLiteral("planPill"), QStringLiteral("Aufarbeiten?")), erwartetPille) << f.name;
        EXPECT_EQ(m->kiText(QStringLiteral("planPillHint"), QString()), erwartetHinweis) << f.name;
    }
}

// Each entry hands over its operation: the swap with its neighbour, the way back to the
// original, the move to the photos; an entry for a plan no longer there does nothing.
TEST(GrundrisseKarteModell, Befehle) {
    Umfeld u;
    const Objekt b = u.beispiel();
    auto m = u.modell(b);
    const QStringList p = m->stand().grundrisse;
    m->ausfuehren(ObjektGrundrisseKarteModell::Befehl::nachVorne, p[1]);
    EXPECT_EQ(m->stand().grundrisse, (QStringList{p[1], p[0], p[2]}));
    m->umstellen(p[1], -1);
    m->umstellen(QStringLiteral("weg.jpg"), 1);
    EXPECT_EQ(m->laeuft(), 1);
    m->ausfuehren(ObjektGrundrisseKarteModell::Befehl::zuDenFotos, p[2]);
    EXPECT_FALSE(m->stand().grundrisse.contains(p[2]));
    EXPECT_TRUE(m->stand().reihenfolge.contains(p[2]));
    ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
    EXPECT_EQ(u.gespeichert.size(), 2);

    m->ausfuehren(ObjektGrundrisseKarteModell::Befehl::beschreibung, p[0]);
    ASSERT_TRUE(m->beschreibung());
    EXPECT_EQ(m->beschreibung()->titel, QStringLiteral("Beschreibung des Grundrisses"));
    EXPECT_EQ(m->beschreibung()->platzhalter, QStringLiteral("z. B. Erdgeschoss"));
    EXPECT_EQ(m->beschreibung()->text, b.bildUebersicht->unterschrift(p[0]).value_or(QString()));
    m->ausfuehren(ObjektGrundrisseKarteModell::Befehl::aufarbeiten, p[0]);
    EXPECT_EQ(m->ki(), p[0]);
    m->ausfuehren(ObjektGrundrisseKarteModell::Befehl::bearbeiten, p[0]);
    EXPECT_EQ(m->studio(), p[0]);
}

// The studio and the AI sheet: back to the current path sends nothing, to an earlier version
// a new version; an AI result added as a plan carries the catalog's caption, or "3D-Ansicht"
// without the section, and only while the caption map is present.
TEST(GrundrisseKarteModell, StudioUndKi) {
    for (bool mitKatalog : {true, false}) {
        Umfeld u;
        if (!mitKatalog) u.katalog.bildKi.reset();
        const Objekt b = u.beispiel();
        auto m = u.modell(b);
        const QString plan = m->stand().grundrisse[0];
        m->studioFertig(FotoStudioZurueck{plan, plan}, plan);
        EXPECT_EQ(m->laeuft(), 0);
        m->kiUebernehmen(plan, plan);
        EXPECT_EQ(m->laeuft(), 0);

        const QString neu = QStringLiteral("objekt/plan-ki.jpg");
        m->kiUebernehmen(plan, neu);
        EXPECT_EQ(m->stand().grundrisse[0], neu);
        EXPECT_EQ(m->stand().kennung(neu), plan);
        // Back from the studio to the earlier version: that version is current again.
        m->studioFertig(FotoStudioZurueck{plan, plan}, neu);
        EXPECT_EQ(m->stand().grundrisse[0], plan);
        ASSERT_TRUE(u.laufen([&] { return m->laeuft() == 0; }));
        EXPECT_EQ(u.gespeichert.size(), 2);

        // The third plan has no caption of its own, so the new one takes the given text.
        const QString dazu = QStringLiteral("objekt/plan-3d.jpg");
        m->kiDazu(m->stand().grundrisse[2], dazu);
        EXPECT_TRUE(m->stand().grundrisse.contains(dazu));
        EXPECT_EQ(m->stand().unterschrift(dazu),
                  mitKatalog ? u.katalog.bildKi->text(QStringLiteral("plan3dCaption")) : QStringLiteral("3D-Ansicht"));

        BildUebersicht ohne = *b.bildUebersicht;
        ohne.unterschriften.reset();
        auto n = u.modell(mitSatz(b, ohne));
        n->kiDazu(plan, dazu);
        EXPECT_EQ(n->laeuft(), 0);
        EXPECT_FALSE(n->ziehbar());
        EXPECT_FALSE(n->zeigtOrdnenHinweis());
    }
}

namespace {
// Addresses on a remote host for every path but "ohne.jpg".
class FremdeBilder final : public BildDaten {
public:
    std::optional<BildAdressen> adressen(const QString& eintrag) const override {
        if (eintrag == QStringLiteral("ohne.jpg")) return std::nullopt;
        const QUrl u(QStringLiteral("https://bilder.example/") + eintrag);
        return BildAdressen{u, u};
    }
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString eintrag, Abbruch) override {
        co_return adressen(eintrag);
    }
};

QByteArray png(QColor farbe) {
    QImage bild(64, 48, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return daten;
}
}  // namespace

// The condition check: a yellowed plan gets the pill, a white one or one that cannot be loaded
// none; a plan whose condition is known is not looked at again; a unit never shows the pill.
TEST(GrundrisseKarteModell, PapierPruefen) {
    Umfeld u;
    FremdeBilder bilder;
    QStringList geholt;
    const QString kennung = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString gelb = kennung + QStringLiteral("-gelb.png");
    const QString weiss = kennung + QStringLiteral("-weiss.png");
    const QString kaputt = kennung + QStringLiteral("-404.png");
    FotoQuelle::Holen holen = [&geholt, gelb](QUrl adresse, Abbruch) -> QCoro::Task<QByteArray> {
        geholt.append(adresse.fileName());
        if (adresse.fileName().endsWith(QStringLiteral("-404.png")))
            throw RivurFehler::server(QStringLiteral("404"), QStringLiteral("Nicht gefunden"));
        co_return png(adresse.fileName() == gelb ? QColor(226, 208, 150) : QColor(Qt::white));
    };
    BildUebersicht s;
    s.grundrisse = {gelb, weiss, kaputt, QStringLiteral("ohne.jpg")};
    s.unterschriften = QMap<QString, QString>();
    const Objekt o = mitSatz(u.beispiel(), s);
    auto m = u.modell(o, &bilder, holen);
    for (const QString& p : s.grundrisse) m->papierPruefen(p);
    ASSERT_TRUE(u.laufen([&] { return m->papier().size() == 2 && geholt.size() == 3; }));
    QCoreApplication::processEvents();
    ASSERT_TRUE(m->planPille(gelb));
    EXPECT_EQ(m->planPille(gelb)->text, u.katalog.bildKi->text(QStringLiteral("planPill")));
    EXPECT_FALSE(m->planPille(weiss));
    EXPECT_FALSE(m->planPille(kaputt));
    EXPECT_FALSE(m->planPille(QStringLiteral("ohne.jpg")));

    for (const QString& p : s.grundrisse) m->papierPruefen(p);
    QCoreApplication::processEvents();
    // A second card takes the remembered judgement without loading again.
    Objekt einheit = o;
    einheit.rolle = ObjektRolle::einheit;
    auto n = u.modell(einheit, &bilder, holen);
    n->papierPruefen(gelb);
    EXPECT_TRUE(n->papier().contains(gelb));
    EXPECT_FALSE(n->planPille(gelb));
    u.laufen([] { return false; });
    // Only the plan that failed to load was asked for again.
    EXPECT_EQ(geholt.count(gelb), 1);
    EXPECT_EQ(geholt.count(weiss), 1);
}

// The card's texts: the empty text and the footnote of a unit by its project's way of sale,
// the caption row, and the viewer's target.
TEST(GrundrisseKarteModell, Texte) {
    Umfeld u;
    const Objekt b = u.beispiel();
    auto m = u.modell(b);
    EXPECT_TRUE(m->leerText().contains(QStringLiteral("„Fotos ordnen“")));
    EXPECT_FALSE(m->einheitFussnote());
    EXPECT_TRUE(m->zeigtOrdnenHinweis());
    EXPECT_TRUE(m->ziehbar());
    const auto zeile = m->planZeile(std::nullopt, 3);
    EXPECT_EQ(zeile.text, QStringLiteral("Grundriss 3"));
    EXPECT_TRUE(zeile.blass);
    EXPECT_EQ(zeile.knopfName, QStringLiteral("Aktionen für Grundriss 3"));
    EXPECT_EQ(m->planZeile(QStringLiteral("Galerie"), 2).knopfName, QStringLiteral("Aktionen für Galerie"));

    const QList<BildUebersicht::Kachel> k = m->stand().grundrissKacheln();
    m->grossOeffnen(k[2].id);
    ASSERT_TRUE(m->gross());
    EXPECT_EQ(m->gross()->titel, QStringLiteral("Grundrisse"));
    EXPECT_EQ(m->gross()->start, k[2].id);
    ASSERT_EQ(m->gross()->bilder.size(), 3);
    EXPECT_EQ(m->gross()->bilder[2].name, QStringLiteral("Grundriss 3"));
    EXPECT_EQ(m->gross()->bilder[0].beschreibung, b.bildUebersicht->unterschrift(k[0].pfad));

    std::optional<bool> ganz;
    Objekt einheit = b;
    einheit.rolle = ObjektRolle::einheit;
    GrundrisseKarteTeile t = u.teile();
    t.gesamtverkauf = [&ganz](const Objekt&) { return ganz; };
    ObjektGrundrisseKarteModell e(t, einheit, {});
    EXPECT_EQ(e.leerText(), QStringLiteral("Noch kein Grundriss. Füge ein Bild oder PDF hinzu."));
    EXPECT_EQ(e.einheitFussnote(), u.katalog.projekt.texte.fotosVomProjekt);
    ganz = true;
    EXPECT_EQ(e.einheitFussnote(), u.katalog.projekt.anlage.fotosVomHaus);
    ganz = false;
    EXPECT_EQ(e.einheitFussnote(), u.katalog.projekt.texte.fotosVomProjekt);
}
