#include "Aufbau.h"

#include "bilder/BildQuelle.h"
#include "hochladen/PDFRaster.h"
#include "support/TestServer.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using M = UnterlagenPDFSeitenModell;

// "art" and the paths of an image action as recorded.
QString art(const QString& aktion) { return QJsonDocument::fromJson(aktion.toUtf8()).object()["art"].toString(); }
QStringList pfade(const QString& aktion) {
    const QJsonObject o = QJsonDocument::fromJson(aktion.toUtf8()).object();
    if (o.contains("pfad")) return {o["pfad"].toString()};
    QStringList p;
    for (const QJsonValue& v : o["pfade"].toArray()) p << v.toString();
    return p;
}
QStringList arten(const QStringList& aktionen) {
    QStringList a;
    for (const QString& x : aktionen) a << art(x);
    return a;
}

// A drawing of every page that records the pages asked for and fails for the ones in `scheitert`.
struct ZaehlRaster {
    std::shared_ptr<QList<int>> seiten = std::make_shared<QList<int>>();
    QSet<int> scheitert;
    PDFSeitenWerk::Rasterer rasterer() const {
        return [seiten = seiten, scheitert = scheitert](PdfDokument* d, int seite) -> std::optional<QByteArray> {
            seiten->append(seite);
            if (scheitert.contains(seite)) return std::nullopt;
            return PDFRaster::seitenbild(d, seite);
        };
    }
};

}  // namespace

TEST(PDFSeitenLaden, DokumentOderSatz) {
    struct Fall {
        const char* name;
        QByteArray bytes;
        bool mitAdresse;
        int seiten;
        QSet<int> gewaehlt;
        std::optional<QString> fehler;
        QString knopf;
    };
    const Fall faelle[] = {
        {"eine Seite ist gleich gewählt", pdfMit(1), true, 1, {0}, std::nullopt, "1 übernehmen"},
        {"dreißig Seiten, keine gewählt", pdfMit(30), true, 30, {}, std::nullopt, "Übernehmen"},
        {"kein PDF", "<html>Fehler</html>", true, 0, {}, M::keinPDFText, "Übernehmen"},
        {"ohne Adresse", pdfMit(1), false, 0, {}, RivurFehler::keinZugriff().meldung(), "Übernehmen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Aufbau a(f.bytes, {.mitAdresse = f.mitAdresse});
        ASSERT_TRUE(a.geladen());
        EXPECT_EQ(a.m->seitenzahl(), f.seiten);
        EXPECT_EQ(a.m->werk() != nullptr, f.seiten > 0);
        EXPECT_EQ(a.m->gewaehlt(), f.gewaehlt);
        EXPECT_EQ(a.m->fehler(), f.fehler);
        EXPECT_EQ(a.m->fehlerZaehler(), f.fehler ? 1 : 0);
        EXPECT_EQ(a.m->knopfText(), f.knopf);
        EXPECT_EQ(a.m->knopfFrei(), !f.gewaehlt.isEmpty());
    }
}

TEST(PDFSeitenLaden, FehlerseiteIstKeinPDF) {
    // An error page whose body even is a PDF: the status decides.
    TestServer server;
    server.setzeStandard([](const TestAnfrage&) {
        TestAntwort antwort = TestAntwort::text(404, pdfMit(1), "application/pdf");
        return antwort;
    });
    Aufbau a(pdfMit(1));
    const QUrl adresse = server.adresse().resolved(QUrl(QStringLiteral("/storage/plan.pdf")));
    a.adressen.antwort = BildAdressen{adresse, adresse};
    ASSERT_TRUE(a.geladen());
    EXPECT_EQ(a.m->fehler(), M::keinPDFText);
    EXPECT_EQ(a.m->werk(), nullptr);
    EXPECT_EQ(server.anfragen().size(), 1);

    // The same PDF answered with 200 opens.
    TestServer gut;
    gut.setzeStandard([](const TestAnfrage&) { return TestAntwort::text(200, pdfMit(2), "application/pdf"); });
    Aufbau b(pdfMit(1));
    const QUrl da = gut.adresse().resolved(QUrl(QStringLiteral("/storage/plan.pdf")));
    b.adressen.antwort = BildAdressen{da, da};
    ASSERT_TRUE(b.geoeffnet());
    EXPECT_EQ(b.m->seitenzahl(), 2);
    EXPECT_FALSE(b.m->fehler());
}

TEST(PDFSeitenLaden, DateiFehlt) {
    // A local address whose file is gone: the PDF thread cannot read it.
    Aufbau a(pdfMit(1));
    const QUrl weg = QUrl::fromLocalFile(a.ordner.filePath(QStringLiteral("weg.pdf")));
    a.adressen.antwort = BildAdressen{weg, weg};
    ASSERT_TRUE(a.geladen());
    EXPECT_EQ(a.m->fehler(), RivurFehler::unbekannt(QStringLiteral("PDF nicht lesbar")).meldung());
    EXPECT_EQ(a.m->werk(), nullptr);
}

TEST(PDFSeitenWahl, HoechstensZwoelfUndAlle) {
    Aufbau a(pdfMit(30));
    ASSERT_TRUE(a.geoeffnet());
    EXPECT_EQ(a.m->alleText(), QStringLiteral("Alle"));
    for (int i = 13; i <= 19; ++i) a.m->umschalten(i);  // pages 14 to 20
    EXPECT_EQ(a.m->kopfText(), QStringLiteral("7 von 30 Seiten"));
    a.m->alleOderKeine();
    EXPECT_EQ(a.m->reihenfolge(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(a.m->alleText(), QStringLiteral("Keine"));
    // A thirteenth page is refused, and every page not chosen dims.
    a.m->umschalten(20);
    EXPECT_EQ(a.m->gewaehlt().size(), 12);
    EXPECT_FALSE(a.m->gewaehltIst(20));
    EXPECT_TRUE(a.m->gedimmt(20));
    EXPECT_FALSE(a.m->gedimmt(3));
    // Taking one away lifts the dimming.
    a.m->umschalten(3);
    EXPECT_FALSE(a.m->gedimmt(20));
    EXPECT_EQ(a.m->alleText(), QStringLiteral("Alle"));
    a.m->umschalten(3);
    a.m->alleOderKeine();
    EXPECT_TRUE(a.m->gewaehlt().isEmpty());
    EXPECT_EQ(a.m->knopfText(), QStringLiteral("Übernehmen"));

    // With fewer than 12 pages "Alle" takes them all.
    Aufbau b(pdfMit(3));
    ASSERT_TRUE(b.geoeffnet());
    b.m->alleOderKeine();
    EXPECT_EQ(b.m->reihenfolge(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(b.m->alleText(), QStringLiteral("Keine"));
}

TEST(PDFSeitenUebernehmen, SeitenfolgeUndZiel) {
    struct Fall {
        const char* name;
        bool einheit;
        QString ziel;
        QStringList arten;
    };
    const Fall faelle[] = {
        {"Grundrisse", false, M::grundrisse, {"hinzufuegen", "alsGrundriss"}},
        {"Objektfotos", false, M::bilder, {"hinzufuegen"}},
        {"Wohnung: ein Aufruf je Seite",
         true,
         M::bilder,
         {"grundrissEinsetzen", "grundrissEinsetzen", "grundrissEinsetzen"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Aufbau a(pdfMit(10), {.einheit = f.einheit});
        ZaehlRaster raster;
        a.m->setzeRasterer(raster.rasterer());
        ASSERT_TRUE(a.geoeffnet());
        a.m->setzeZiel(f.ziel);
        EXPECT_EQ(a.m->ziel(), f.einheit ? M::grundrisse : f.ziel);
        for (int seite : {5, 2, 9}) a.m->umschalten(seite - 1);
        a.knopfTexte.clear();
        ASSERT_TRUE(a.durch());

        // Pages in page order, each with its preview beside it under the listing.
        EXPECT_EQ(*raster.seiten, (QList<int>{1, 4, 8}));
        const QStringList bilder = a.fotos->bilder();
        ASSERT_EQ(bilder.size(), 3);
        for (const QString& p : bilder) {
            EXPECT_TRUE(p.startsWith(QStringLiteral("listings/") + a.objekt.id().toString(QUuid::WithoutBraces)));
            EXPECT_TRUE(a.fotos->pfade.contains(BildQuelle::vorschauPfad(p)));
        }
        const QStringList aktionen = a.bildAktionen();
        EXPECT_EQ(arten(aktionen), f.arten);
        QStringList gesendet;
        for (const QString& x : aktionen)
            if (art(x) != QStringLiteral("alsGrundriss")) gesendet << pfade(x);
        EXPECT_EQ(gesendet, bilder);
        if (f.einheit) {
            EXPECT_TRUE(aktionen.first().contains(QStringLiteral("\"platz\":10000")));
        }

        // The progress counts on to 3/3 while the pages are attached; then the sheet closes.
        EXPECT_EQ(a.knopfTexte, (QStringList{"0/3", "1/3", "2/3", "3/3", "3 übernehmen"}));
        EXPECT_EQ(a.m->erfolg(), 1);
        EXPECT_EQ(a.geschlossen, 1);
        ASSERT_EQ(a.gespeichert.size(), 1);
        const BildUebersicht& u = *a.gespeichert.first().bildUebersicht;
        const QStringList& ziel = f.einheit || f.ziel == M::grundrisse ? u.grundrisse : u.reihenfolge;
        for (const QString& p : bilder) EXPECT_TRUE(ziel.contains(p)) << p.toStdString();
    }
}

TEST(PDFSeitenUebernehmen, BildgroesseFolgtSeiteUndZiel) {
    struct Fall {
        QSizeF punkte;
        QString ziel;
        QSize bild;
    };
    const Fall faelle[] = {
        {{595, 842}, M::grundrisse, {1190, 1684}},
        {{2384, 3370}, M::grundrisse, {2897, 4096}},
        {{2384, 3370}, M::bilder, {1811, 2560}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bild.width());
        Aufbau a(pdfMit(1, f.punkte));
        ASSERT_TRUE(a.geoeffnet());
        a.m->setzeZiel(f.ziel);
        ASSERT_TRUE(a.durch());
        ASSERT_EQ(a.fotos->daten.size(), 2);
        const QImage bild = QImage::fromData(a.fotos->daten.at(0));
        EXPECT_EQ(bild.size(), f.bild);
        const QImage vorschau = QImage::fromData(a.fotos->daten.at(1));
        EXPECT_EQ(std::max(vorschau.width(), vorschau.height()), 640);
        // Drawn on white: a corner outside the frame is white, not black.
        EXPECT_GT(qGray(bild.pixel(2, 2)), 240);
    }
}

TEST(PDFSeitenUebernehmen, UmwandlungUndHochladenScheitern) {
    const QString neu = QStringLiteral(", sie werden beim nächsten Versuch neu erzeugt.");
    {
        // The third of five pages cannot be drawn after two were stored.
        Aufbau a(pdfMit(5));
        ZaehlRaster raster;
        raster.scheitert = {2};
        a.m->setzeRasterer(raster.rasterer());
        ASSERT_TRUE(a.geoeffnet());
        a.m->alleOderKeine();
        ASSERT_TRUE(a.durch());
        EXPECT_EQ(a.m->fehler(),
                  QStringLiteral("Seite 3 ließ sich nicht umwandeln. 2 Seiten liegen schon bereit") + neu);
        EXPECT_EQ(a.m->fehlerZaehler(), 1);
        EXPECT_EQ(a.fotos->bilder().size(), 2);
        EXPECT_TRUE(a.bildAktionen().isEmpty());
        EXPECT_TRUE(a.gespeichert.isEmpty());
        EXPECT_EQ(a.m->gewaehlt().size(), 5);  // the choice stays
        EXPECT_EQ(a.geschlossen, 0);

        // The next run makes every page again, under new names.
        raster.scheitert.clear();
        a.m->setzeRasterer(raster.rasterer());
        ASSERT_TRUE(a.durch());
        EXPECT_FALSE(a.m->fehler());
        EXPECT_EQ(a.fotos->bilder().size(), 7);
        EXPECT_EQ(a.geschlossen, 1);
    }
    {
        // A failure on the first page has no suffix.
        Aufbau a(pdfMit(2));
        ZaehlRaster raster;
        raster.scheitert = {0};
        a.m->setzeRasterer(raster.rasterer());
        ASSERT_TRUE(a.geoeffnet());
        a.m->alleOderKeine();
        ASSERT_TRUE(a.durch());
        EXPECT_EQ(a.m->fehler(), QStringLiteral("Seite 1 ließ sich nicht umwandeln."));
    }
    {
        // The second image upload fails: its sentence and the suffix for one page.
        Aufbau a(pdfMit(3));
        int bilder = 0;
        a.fotos->vorAufruf = [&bilder](const QString& p) {
            if (!p.endsWith(QLatin1String("__thumb.jpg")) && ++bilder == 2) throw RivurFehler::keinNetz();
        };
        ASSERT_TRUE(a.geoeffnet());
        a.m->alleOderKeine();
        ASSERT_TRUE(a.durch());
        EXPECT_EQ(a.m->fehler(),
                  RivurFehler::keinNetz().meldung() + QStringLiteral(" 1 Seiten liegen schon bereit") + neu);
        EXPECT_TRUE(a.bildAktionen().isEmpty());
    }
    {
        // A failed preview upload is no failure: the progress moves on and the pages go on.
        Aufbau a(pdfMit(2));
        a.fotos->vorAufruf = [](const QString& p) {
            if (p.endsWith(QLatin1String("__thumb.jpg"))) throw RivurFehler::keinNetz();
        };
        ASSERT_TRUE(a.geoeffnet());
        a.m->setzeZiel(M::bilder);
        a.m->alleOderKeine();
        a.knopfTexte.clear();
        ASSERT_TRUE(a.durch());
        EXPECT_FALSE(a.m->fehler());
        EXPECT_EQ(a.m->fehlerZaehler(), 0);
        EXPECT_EQ(a.knopfTexte.mid(0, 3), (QStringList{"0/2", "1/2", "2/2"}));
        EXPECT_EQ(a.geschlossen, 1);
    }
}

TEST(PDFSeitenUebernehmen, TeilweiseAmObjektWirdFertiggemacht) {
    {
        // The photos were added, the move into the floor plans failed.
        Aufbau a(pdfMit(2));
        ASSERT_TRUE(a.geoeffnet());
        a.m->alleOderKeine();
        a.objekte->vorAufruf = [](const QString& aufruf) {
            if (aufruf.contains(QStringLiteral("\"alsGrundriss\""))) throw RivurFehler::keinNetz();
        };
        ASSERT_TRUE(a.durch());
        const QStringList bilder = a.fotos->bilder();
        EXPECT_EQ(a.m->fehler(), RivurFehler::keinNetz().meldung() + QStringLiteral(" 2 Seiten liegen schon bereit."));
        // The listing detail learns of the photos on the listing.
        ASSERT_EQ(a.gespeichert.size(), 1);
        for (const QString& p : bilder) EXPECT_TRUE(a.gespeichert.first().bildUebersicht->reihenfolge.contains(p));
        EXPECT_EQ(a.geschlossen, 0);

        // The next press sends only the move, for the same paths; nothing is uploaded again.
        a.objekte->vorAufruf = nullptr;
        a.objekte->aufrufe.clear();
        a.knopfTexte.clear();
        ASSERT_TRUE(a.durch());
        EXPECT_EQ(arten(a.bildAktionen()), QStringList{"alsGrundriss"});
        EXPECT_EQ(pfade(a.bildAktionen().first()), bilder);
        EXPECT_EQ(a.fotos->bilder(), bilder);
        EXPECT_EQ(a.knopfTexte.first(), QStringLiteral("2/2"));
        EXPECT_EQ(a.geschlossen, 1);
        ASSERT_EQ(a.gespeichert.size(), 2);
        for (const QString& p : bilder) EXPECT_TRUE(a.gespeichert.last().bildUebersicht->grundrisse.contains(p));
    }
    {
        // A unit takes the first of three floor plans, then the second insertion fails.
        Aufbau a(pdfMit(3), {.einheit = true});
        ASSERT_TRUE(a.geoeffnet());
        a.m->alleOderKeine();
        int einsetzen = 0;
        a.objekte->vorAufruf = [&einsetzen](const QString& aufruf) {
            if (aufruf.contains(QStringLiteral("grundrissEinsetzen")) && ++einsetzen == 2)
                throw RivurFehler::keinNetz();
        };
        ASSERT_TRUE(a.durch());
        const QStringList bilder = a.fotos->bilder();
        ASSERT_EQ(bilder.size(), 3);
        EXPECT_EQ(a.m->fehler(), RivurFehler::keinNetz().meldung() + QStringLiteral(" 3 Seiten liegen schon bereit."));
        ASSERT_EQ(a.gespeichert.size(), 1);
        const QStringList& plaene = a.gespeichert.first().bildUebersicht->grundrisse;
        EXPECT_TRUE(plaene.contains(bilder[0]));
        EXPECT_FALSE(plaene.contains(bilder[1]));

        a.objekte->vorAufruf = nullptr;
        a.objekte->aufrufe.clear();
        ASSERT_TRUE(a.durch());
        EXPECT_EQ(arten(a.bildAktionen()), (QStringList{"grundrissEinsetzen", "grundrissEinsetzen"}));
        EXPECT_EQ(pfade(a.bildAktionen()[0]) + pfade(a.bildAktionen()[1]), bilder.mid(1));
        EXPECT_EQ(a.fotos->bilder().size(), 3);
        EXPECT_EQ(a.geschlossen, 1);
    }
    {
        // After the failed move the agent takes them as photos after all: they are photos already.
        Aufbau a(pdfMit(2));
        ASSERT_TRUE(a.geoeffnet());
        a.m->alleOderKeine();
        a.objekte->vorAufruf = [](const QString& aufruf) {
            if (aufruf.contains(QStringLiteral("\"alsGrundriss\""))) throw RivurFehler::keinNetz();
        };
        ASSERT_TRUE(a.durch());
        a.objekte->vorAufruf = nullptr;
        a.objekte->aufrufe.clear();
        a.m->setzeZiel(M::bilder);
        ASSERT_TRUE(a.durch());
        EXPECT_TRUE(a.bildAktionen().isEmpty());
        EXPECT_EQ(a.fotos->bilder().size(), 2);
        EXPECT_EQ(a.geschlossen, 1);
        ASSERT_EQ(a.gespeichert.size(), 2);
        for (const QString& p : a.fotos->bilder())
            EXPECT_TRUE(a.gespeichert.last().bildUebersicht->reihenfolge.contains(p));
    }
    {
        // Another choice after such a failure starts afresh.
        Aufbau a(pdfMit(3));
        ASSERT_TRUE(a.geoeffnet());
        a.m->alleOderKeine();
        a.objekte->vorAufruf = [](const QString& aufruf) {
            if (aufruf.contains(QStringLiteral("\"alsGrundriss\""))) throw RivurFehler::keinNetz();
        };
        ASSERT_TRUE(a.durch());
        a.objekte->vorAufruf = nullptr;
        a.objekte->aufrufe.clear();
        a.m->umschalten(2);
        ASSERT_TRUE(a.durch());
        EXPECT_EQ(arten(a.bildAktionen()), (QStringList{"hinzufuegen", "alsGrundriss"}));
        EXPECT_EQ(a.fotos->bilder().size(), 5);
    }
    {
        // Adding the photos itself failed: nothing is on the listing, so nothing is kept.
        Aufbau a(pdfMit(1));
        ASSERT_TRUE(a.geoeffnet());
        a.objekte->vorAufruf = [](const QString&) { throw RivurFehler::keinNetz(); };
        ASSERT_TRUE(a.durch());
        EXPECT_EQ(a.m->fehler(), RivurFehler::keinNetz().meldung() +
                                     QStringLiteral(" 1 Seiten liegen schon bereit, sie werden beim nächsten Versuch "
                                                    "neu erzeugt."));
        EXPECT_TRUE(a.gespeichert.isEmpty());
    }
}

TEST(PDFSeitenMiniatur, FesteGroesse) {
    ASSERT_TRUE(Medien::modul()) << Medien::fehler().toStdString();
    const std::unique_ptr<PdfDokument> dokument = Medien::modul()->pdf(pdfMit(2, {2384, 3370}));
    // Whatever the page's size, the thumbnail is 360 × 500.
    EXPECT_EQ(PDFSeitenWerk::miniaturVon(*dokument, 1).size(), QSize(360, 500));
    EXPECT_TRUE(PDFSeitenWerk::miniaturVon(*dokument, 5).isNull());
}

TEST(PDFSeitenMiniatur, VorabAusDatei) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("plan.pdf"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdfMit(3));
    f.close();
    const auto werk = PDFSeitenWerk::ausDatei(datei);
    QFuture<int> seiten = werk->oeffnen();
    werk->vorab(0);
    werk->vorab(7);
    EXPECT_EQ(abwarten(seiten), 3);
    // The page drawn ahead is the one handed out, and asking again draws it anew.
    EXPECT_EQ(abwarten(werk->miniatur(0)).bild.size(), QSize(360, 500));
    EXPECT_EQ(abwarten(werk->miniatur(0)).bild.size(), QSize(360, 500));
    EXPECT_TRUE(abwarten(werk->miniatur(7)).bild.isNull());

    EXPECT_EQ(abwarten(PDFSeitenWerk::ausDatei(ordner.filePath(QStringLiteral("weg.pdf")))->oeffnen()),
              PDFSeitenWerk::nichtLesbar);
}

namespace {

// The ink of a picture laid on white: how much darker than white it is in all, and where its
// weight lies (in fractions of the picture's width and height).
struct Tinte {
    double summe = 0;
    QPointF mitte;
};

Tinte tinte(const QImage& bild) {
    const QImage b = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Tinte t;
    QPointF gewicht;
    for (int y = 0; y < b.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < b.width(); ++x) {
            const QRgb p = zeile[x];
            const int weiss = 255 - qAlpha(p);
            const double dunkel = 3 * 255 - (qRed(p) + weiss) - (qGreen(p) + weiss) - (qBlue(p) + weiss);
            t.summe += dunkel;
            gewicht += QPointF((x + 0.5) / b.width(), (y + 0.5) / b.height()) * dunkel;
        }
    }
    if (t.summe > 0) t.mitte = gewicht / t.summe;
    return t;
}

}  // namespace

// Once the cells' size is known, each thumbnail drawn from then on comes drawn down to it as
// well, also one asked for before; without a size, or after it is taken back, none comes.
TEST(PDFSeitenMiniatur, ZellgroesseGiltFuerDieSeitenDanach) {
    const auto werk = std::make_shared<PDFSeitenWerk>(pdfMit(4));
    EXPECT_EQ(abwarten(werk->oeffnen()), 4);
    EXPECT_TRUE(abwarten(werk->miniatur(0)).zelle.isNull());

    const QSize zelle(155, 215);
    FadenSperre sperre;
    werk->vorab(1);
    // Given while the page waits for its turn.
    werk->setzeZellgroesse(zelle);
    sperre.freigeben();
    for (const PDFSeitenWerk::Miniatur& m : {abwarten(werk->miniatur(1)), abwarten(werk->miniatur(2))}) {
        ASSERT_EQ(m.zelle.size(), zelle);
        EXPECT_EQ(m.zelle.format(), QImage::Format_ARGB32_Premultiplied);
        // The page itself, drawn down: as much ink as the whole thumbnail brought down smoothly,
        // in the same place.
        const Tinte klein = tinte(m.zelle);
        const Tinte gross = tinte(m.bild.scaled(zelle, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        ASSERT_GT(gross.summe, 0);
        EXPECT_NEAR(klein.summe / gross.summe, 1.0, 0.35);
        EXPECT_NEAR(klein.mitte.x(), gross.mitte.x(), 0.02);
        EXPECT_NEAR(klein.mitte.y(), gross.mitte.y(), 0.02);
    }

    werk->setzeZellgroesse(QSize());
    EXPECT_TRUE(abwarten(werk->miniatur(3)).zelle.isNull());
    EXPECT_TRUE(abwarten(werk->miniatur(7)).zelle.isNull());
}

TEST(PDFSeitenMiniatur, ZurueckgehalteneGehenVorAnderenAuftraegen) {
    // Thumbnails drawn while the next one waits are handed over together, but never behind
    // a job of another kind: the one drawn before a page's conversion has come when it runs,
    // also when it is still being drawn down to the cells' size.
    for (const QSize zelle : {QSize(), QSize(155, 215)}) {
        const auto werk = std::make_shared<PDFSeitenWerk>(pdfMit(3));
        werk->setzeZellgroesse(zelle);
        FadenSperre sperre;
        const QFuture<int> seiten = werk->oeffnen();
        const QFuture<PDFSeitenWerk::Miniatur> erste = werk->miniatur(0);
        auto gekommen = std::make_shared<std::optional<bool>>();
        const QFuture<std::optional<VorbereitetesFoto>> umgewandelt =
            werk->umwandeln(1, false, [erste, gekommen](PdfDokument* d, int seite) {
                *gekommen = erste.isFinished();
                return PDFRaster::seitenbild(d, seite);
            });
        const QFuture<PDFSeitenWerk::Miniatur> zweite = werk->miniatur(2);
        // A thumbnail taken back before its turn is not handed out; the next comes all the same.
        QFuture<PDFSeitenWerk::Miniatur> zurueck = werk->miniatur(1);
        zurueck.cancel();
        const QFuture<PDFSeitenWerk::Miniatur> dritte = werk->miniatur(0);
        sperre.freigeben();
        EXPECT_EQ(abwarten(seiten), 3);
        EXPECT_TRUE(abwarten(umgewandelt).has_value());
        EXPECT_EQ(*gekommen, std::optional<bool>(true)) << zelle.width();
        for (const QFuture<PDFSeitenWerk::Miniatur>& f : {erste, zweite, dritte}) {
            const PDFSeitenWerk::Miniatur m = abwarten(f);
            EXPECT_EQ(m.bild.size(), QSize(360, 500));
            EXPECT_EQ(m.zelle.isNull(), zelle.isEmpty());
            if (!zelle.isEmpty()) {
                EXPECT_EQ(m.zelle.size(), zelle);
            }
        }
        EXPECT_TRUE(zurueck.isCanceled());
        EXPECT_EQ(zurueck.resultCount(), 0);
    }
}
