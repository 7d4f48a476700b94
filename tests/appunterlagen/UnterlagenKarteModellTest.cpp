/*
 * Checks the model behind the documents card of a property: file types and size texts, uploading,
 * saving against a stale state, opening, sharing, and handing a picture over to the property
 * photos. Each test builds an UnterlagenKarte, starts a task of its model and lets laufen drive it
 * to the end, then reads the message, the counters, the recorded calls in daten.aufrufe and the
 * listing. Failures are scripted, through vorAufruf, naechsterAufrufScheitert or a holen that
 * throws. Tests of overlapping actions start a first task, hold it on the test clock, and finish
 * it after the second.
 */
#include "Karte.h"
#include "support/Test.h"
#include "support/TestServer.h"

#include "backend/FotoAbruf.h"
#include "kern/RivurFehler.h"
#include "model/BildAktion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using M = ObjektUnterlagenKarteModell;

// Writes a file of exactly groesse bytes. The content is plain filler, since the upload tests
// judge a file by its name and size. The file is closed, and so flushed, when f goes out of scope,
// and it lives as long as dir.
QString datei(const QTemporaryDir& dir, const QString& name, qint64 groesse) {
    const QString pfad = dir.filePath(name);
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(groesse, 'x'));
    return pfad;
}

// Changes a copy, so the shared standard catalogue keeps its limit for the other tests. A small
// limit spares the tests writing files of many megabytes.
KatalogUnterlagen mitGrenze(qint64 grenze) {
    KatalogUnterlagen k = *Katalog::standard().unterlagen;
    k.maxBytes = grenze;
    return k;
}

// The refusal the model answers with a reload and a second try; other errors end the save at once.
RivurFehler veraltet() { return RivurFehler::server(RivurFehler::standVeraltet, QStringLiteral("Veraltet.")); }

}  // namespace

TEST(UnterlagenTypen, TabelleUndSymbole) {
    // The ending is compared without regard to case.
    EXPECT_EQ(M::typFuer(QStringLiteral("X.PDF"))->mime, QStringLiteral("application/pdf"));
    for (const char* ja : {"a.doc", "a.docx", "a.txt", "a.rtf", "a.pdf", "a.m4a", "a.opus", "a.flac"})
        EXPECT_TRUE(M::typFuer(QString::fromLatin1(ja))) << ja;
    // A spreadsheet or CSV is no plain text here.
    for (const char* nein : {"a.jpg", "a.xlsx", "a.csv", "README", "a.", "archiv.zip"})
        EXPECT_FALSE(M::typFuer(QString::fromLatin1(nein))) << nein;
    EXPECT_EQ(M::symbol(QStringLiteral("ton"), M::gruppenSymbole()), QStringLiteral("waveform"));
    EXPECT_EQ(M::symbol(QStringLiteral("neu"), M::gruppenSymbole()), QStringLiteral("doc"));
    EXPECT_EQ(M::symbol(QStringLiteral("xml"), M::artSymbole()),
              QStringLiteral("chevron.left.forwardslash.chevron.right"));
}

TEST(UnterlagenTypen, Groessentexte) {
    // Kilobytes are cut off, so 1048575 bytes stay 1023 KB. Megabytes are rounded to one decimal:
    // 5347737 / 1048576 is just under 5.1 and shows 5,1 MB. There is no larger unit and no
    // thousands separator, and a negative number stays in bytes.
    const std::pair<qint64, const char*> faelle[] = {{0, "0 B"},
                                                     {1023, "1023 B"},
                                                     {1024, "1 KB"},
                                                     {1048575, "1023 KB"},
                                                     {1048576, "1,0 MB"},
                                                     {5347737, "5,1 MB"},
                                                     {-5, "-5 B"},
                                                     {1048576000, "1000,0 MB"},
                                                     {10737418240, "10240,0 MB"},
                                                     {1101004800, "1050,0 MB"}};
    for (const auto& [n, text] : faelle) EXPECT_EQ(M::groessenText(n), QString::fromUtf8(text)) << n;
}

TEST(UnterlagenHochladen, Tabelle) {
    struct Fall {
        const char* name;
        QList<std::pair<QString, qint64>> dateien;
        qint64 grenze;
        QStringList gespeichert;  // names added to the listing
        QString meldung;
    };
    // The limit is inclusive: with 1000 allowed, genau.pdf of 1000 bytes passes and gross.pdf of
    // 1001 does not. A refused file does not stop the others, and its sentence takes the place of
    // the success text. The 20 MB in that sentence is wording; the limit applied is the row's own.
    const QList<Fall> faelle{
        {"abgelehnt",
         {{"Foto.jpg", 10}, {"Tabelle.xlsx", 10}, {"OHNE", 10}},
         20971520,
         {},
         QStringLiteral("„Foto.jpg“ hat ein Format, das nicht unterstützt wird.\n„Tabelle.xlsx“ hat ein Format, das "
                        "nicht unterstützt wird.\n„OHNE“ hat ein Format, das nicht unterstützt wird.")},
        {"angenommen",
         {{"a.doc", 1}, {"b.docx", 1}, {"c.txt", 1}, {"d.rtf", 1}, {"e.pdf", 1}, {"f.m4a", 1}},
         20971520,
         {"a.doc", "b.docx", "c.txt", "d.rtf", "e.pdf", "f.m4a"},
         QStringLiteral("6 Unterlagen hinzugefügt")},
        {"grenze", {{"genau.pdf", 1000}}, 1000, {"genau.pdf"}, QStringLiteral("Unterlage hinzugefügt")},
        {"einer zu gross",
         {{"a.pdf", 10}, {"gross.pdf", 1001}, {"c.txt", 10}},
         1000,
         {"a.pdf", "c.txt"},
         QStringLiteral("„gross.pdf“ ist größer als 20 MB.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir dir;
        QStringList gelesen;
        // Replaces the reading of files by one that notes each name, so the test can tell a file
        // that was refused up front from one that was read and then dropped.
        UnterlagenKarte k(mitGrenze(f.grenze), std::nullopt, std::nullopt,
                          [&gelesen](QString pfad, Abbruch) -> QCoro::Task<QByteArray> {
                              gelesen << QFileInfo(pfad).fileName();
                              QFile d(pfad);
                              d.open(QIODevice::ReadOnly);
                              co_return d.readAll();
                          });
        const QStringList vorher = k.namen();
        QStringList pfade;
        for (const auto& [name, groesse] : f.dateien) pfade << datei(dir, name, groesse);
        ASSERT_TRUE(k.laufen(k.modell->hochladen(pfade)));
        // New documents go to the end of the listing, so whatever lies behind the old count is
        // what this run added.
        EXPECT_EQ(k.namen().mid(vorher.size()), f.gespeichert);
        EXPECT_EQ(k.meldung(), f.meldung);
        EXPECT_FALSE(k.modell->laeuft());
        // The oversized and refused files are never read.
        EXPECT_EQ(gelesen, f.gespeichert);
        // The counters rise once per run, not once per file: three refused files give 1 error. A
        // mixed run raises both, as in "einer zu gross" with two files saved and one refused.
        const bool fehler = f.gespeichert.size() != f.dateien.size();
        EXPECT_EQ(k.modell->fehlerZaehler(), fehler ? 1 : 0);
        EXPECT_EQ(k.modell->erfolgZaehler(), f.gespeichert.isEmpty() ? 0 : 1);
        // However many files a run adds, they are saved in one change; six files still make a
        // single call.
        EXPECT_EQ(k.daten.aufrufe.filter(QStringLiteral("aendern")).size(), f.gespeichert.isEmpty() ? 0 : 1);
    }
}

TEST(UnterlagenHochladen, GrossbuchstabenPfadUndFehlschlag) {
    QTemporaryDir dir;
    UnterlagenKarte k;
    ASSERT_TRUE(k.laufen(k.modell->hochladen({datei(dir, QStringLiteral("X.PDF"), 5)})));
    const Unterlage neu = k.modell->unterlagen().dateien.last();
    EXPECT_EQ(neu.name(), QStringLiteral("X.PDF"));
    EXPECT_EQ(neu.typ(), QStringLiteral("application/pdf"));
    EXPECT_EQ(neu.groesse(), 5);
    EXPECT_TRUE(neu.speicherPfad()->startsWith(QStringLiteral("property-documents/")));
    EXPECT_TRUE(neu.speicherPfad()->endsWith(QStringLiteral(".pdf")));
    // 19 characters of "property-documents/", 36 of the name in between and 4 of ".pdf". The
    // stored ending is in small letters although the file was called X.PDF.
    EXPECT_EQ(neu.speicherPfad()->size(), 19 + 36 + 4);
    EXPECT_EQ(DemoBestand::dateiAblage().kopie().value(*neu.speicherPfad()), QByteArray(5, 'x'));

    // Fails the next upload only; the file itself is readable, so the message carries the cause
    // after the name.
    k.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("hochladen"));
    ASSERT_TRUE(k.laufen(k.modell->hochladen({datei(dir, QStringLiteral("b.pdf"), 5)})));
    EXPECT_EQ(k.meldung(), QStringLiteral("Hochladen fehlgeschlagen: b.pdf, ") + RivurFehler::keinNetz().meldung());
    EXPECT_TRUE(k.modell->meldung()->fehler);

    // Unreadable: a folder with an accepted name.
    QDir(dir.path()).mkdir(QStringLiteral("ordner.pdf"));
    ASSERT_TRUE(k.laufen(k.modell->hochladen({dir.filePath(QStringLiteral("ordner.pdf"))})));
    // A file that cannot be read is reported by name alone, without the comma and cause of the
    // failed upload above.
    EXPECT_EQ(k.meldung(), QStringLiteral("Hochladen fehlgeschlagen: ordner.pdf"));
}

TEST(UnterlagenHochladen, OhneKatalogUndWaehrendEsLaeuft) {
    QTemporaryDir dir;
    // Reading waits on the test clock, so the first run is still going when the second comes,
    // however fast the machine reads.
    UnterlagenKarte* selbst = nullptr;
    UnterlagenKarte k(std::nullopt, std::nullopt, std::nullopt,
                      [&selbst](QString pfad, Abbruch ab) -> QCoro::Task<QByteArray> {
                          // Reads selbst only when an upload runs, which is why the pointer can be
                          // filled in after k is built.
                          co_await selbst->uhr.warten(100ms, ab);
                          QFile f(pfad);
                          if (!f.open(QIODevice::ReadOnly)) throw RivurFehler::unbekannt(pfad);
                          co_return f.readAll();
                      });
    // Has to come before the first upload, because the reader goes through this pointer.
    selbst = &k;
    // Without a catalogue the model falls back to 20 * 1024 * 1024 bytes, and its messages show
    // the bare key of the text.
    EXPECT_EQ(k.modell->maxBytes(), 20971520);
    ASSERT_TRUE(k.laufen(k.modell->hochladen({datei(dir, QStringLiteral("a.zip"), 5)})));
    EXPECT_EQ(k.meldung(), QStringLiteral("passtNichtText"));

    const int vorher = int(k.namen().size());
    // The task starts running at the call and stops at its first wait, so laeuft is already true
    // before anything drives it.
    auto erste = k.modell->hochladen({datei(dir, QStringLiteral("a.pdf"), 5)});
    ASSERT_TRUE(k.modell->laeuft());
    // A second run while the first runs changes nothing.
    ASSERT_TRUE(k.laufen(k.modell->hochladen({datei(dir, QStringLiteral("b.pdf"), 5)})));
    EXPECT_TRUE(k.modell->laeuft());
    ASSERT_TRUE(k.laufen(std::move(erste)));
    // Only the first run left a document; b.pdf was dropped, not queued.
    EXPECT_EQ(k.namen().mid(vorher), QStringList{QStringLiteral("a.pdf")});
    // An empty choice leaves the listing and the message of the run before as they were.
    ASSERT_TRUE(k.laufen(k.modell->hochladen({})));
    EXPECT_EQ(k.meldung(), QStringLiteral("hinzugefuegtEins"));
}

TEST(UnterlagenSpeichern, Folge) {
    struct Fall {
        const char* name;
        bool ohneStand;
        int veraltet;  // how many saves answer STAND_VERALTET
        bool ladenScheitert;
        QStringList aufrufe;
        bool erfolg;
    };
    const QString veraltetSatz = QStringLiteral("Nicht gespeichert: Veraltet.");
    // A stale answer leads to one reload and one more try, not to a loop: with two stale answers
    // the second save is the last call. If the reload itself fails, no second save follows.
    const QList<Fall> faelle{
        {"ohne Stand", true, 0, false, {}, false},
        {"einmal veraltet", false, 1, false, {"aendern", "laden", "aendern"}, true},
        {"zweimal veraltet", false, 2, false, {"aendern", "laden", "aendern"}, false},
        {"neu laden findet nichts", false, 1, true, {"aendern", "laden"}, false},
        {"gleich gespeichert", false, 0, false, {"aendern"}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        UnterlagenKarte k;
        Objekt o = k.modell->objekt();
        // Without a known state there is nothing to save against, so the model must refuse before
        // any call goes out.
        if (f.ohneStand) o.standRoh.reset();
        k.modell->setzeObjekt(o);
        // Counts down in the hook below. With 1 the first save fails and the second passes; the
        // count is touched only by calls that start with "aendern", so the reload in between does
        // not use it up.
        int offen = f.veraltet;
        k.daten.vorAufruf = [&](const QString& aufruf) {
            if (aufruf.startsWith(QStringLiteral("aendern")) && offen-- > 0) throw veraltet();
            if (aufruf == u"laden" && f.ladenScheitert) throw RivurFehler::server(std::nullopt, QStringLiteral("weg"));
        };
        // Copied out before the save, since the restored document has left the trash by the time
        // its name is looked up.
        const Unterlage alt = o.unterlagen->papierkorb.first();
        ASSERT_TRUE(k.laufen(k.modell->wiederherstellen(alt, QStringLiteral("Wiederhergestellt"))));
        QStringList aufrufe;
        // A recorded call is its verb, a space and details; only the verb matters for the order. A
        // call that the hook made fail is recorded too, so failed tries show up in the list.
        for (const QString& a : std::as_const(k.daten.aufrufe)) aufrufe << a.section(u' ', 0, 0);
        EXPECT_EQ(aufrufe, f.aufrufe);
        EXPECT_EQ(k.gespeichert.size(), f.erfolg ? 1 : 0);
        EXPECT_FALSE(k.modell->laeuft());
        if (f.erfolg) {
            EXPECT_EQ(k.meldung(), QStringLiteral("Wiederhergestellt"));
            EXPECT_TRUE(k.modell->unterlagen().papierkorb.isEmpty());
            EXPECT_TRUE(k.namen().contains(alt.name()));
        } else {
            // When the reload fails, the user still reads the stale-state sentence of the save and
            // not the "weg" of the reload.
            EXPECT_EQ(k.meldung(), f.ohneStand ? QStringLiteral("Nicht gespeichert: ") + M::standFehlt : veraltetSatz);
            EXPECT_EQ(k.modell->fehlerZaehler(), 1);
        }
    }
}

TEST(UnterlagenSpeichern, FehlerBleibtUndNichtsZuTun) {
    UnterlagenKarte k;
    k.daten.vorAufruf = [](const QString& a) {
        if (a.startsWith(QStringLiteral("aendern"))) throw RivurFehler::keinNetz();
    };
    // A copy, not a reference: the listing changes below, and the same entry is used again after
    // it has left the listing.
    const ObjektUnterlagen::Eintrag erster = k.modell->unterlagen().gruppen.first().eintraege.first();
    ASSERT_TRUE(k.laufen(k.modell->inPapierkorb(erster, QStringLiteral("Im Papierkorb"))));
    const QString fehler = QStringLiteral("Nicht gespeichert: ") + RivurFehler::keinNetz().meldung();
    EXPECT_EQ(k.meldung(), fehler);
    // Success while an error shows: the listing is taken, the error stays, the count rises.
    k.daten.vorAufruf = {};
    ASSERT_TRUE(k.laufen(k.modell->inPapierkorb(erster, QStringLiteral("Im Papierkorb"))));
    EXPECT_EQ(k.gespeichert.size(), 1);
    EXPECT_EQ(k.meldung(), fehler);
    EXPECT_EQ(k.modell->erfolgZaehler(), 1);
    // The document is no longer listed: no patch, no call, no message.
    const int aufrufe = int(k.daten.aufrufe.size());
    ASSERT_TRUE(k.laufen(k.modell->inPapierkorb(erster, QStringLiteral("Im Papierkorb"))));
    EXPECT_EQ(k.daten.aufrufe.size(), aufrufe);
    EXPECT_EQ(k.modell->erfolgZaehler(), 1);
    EXPECT_FALSE(k.modell->laeuft());
    // No new documents: nothing is sent.
    ASSERT_TRUE(k.laufen(k.modell->dateienSpeichern({}, QStringLiteral("x"))));
    EXPECT_EQ(k.daten.aufrufe.size(), aufrufe);
}

TEST(UnterlagenOeffnen, DemoDateiInPrivaterKopie) {
    UnterlagenKarte k;
    std::vector<M::Ansicht> ansehen;
    // The model does not open a viewer itself; it emits ansehen with the prepared file, and the
    // test collects these instead of showing them.
    QObject::connect(k.modell.get(), &M::ansehen, [&](const M::Ansicht& a) { ansehen.push_back(a); });
    const Unterlage pdf = k.modell->unterlagen().gruppen.first().eintraege.first().datei;
    ASSERT_EQ(pdf.name(), QStringLiteral("Energieausweis_2021.pdf"));
    // The first open is held on the test clock, so the second tap surely comes while it runs.
    k.bilder.warteZeit = 50ms;
    auto erste = k.modell->oeffnen(pdf);
    // While a document is being opened, oeffnet holds its storage path; it is empty again once the
    // open has ended.
    EXPECT_EQ(k.modell->oeffnet(), pdf.speicherPfad());
    // A second tap while opening is ignored.
    ASSERT_TRUE(k.laufen(k.modell->oeffnen(k.modell->unterlagen().gruppen.first().eintraege.at(1).datei)));
    ASSERT_TRUE(k.laufen(std::move(erste)));
    ASSERT_EQ(ansehen.size(), 1);
    const M::Ansicht& a = ansehen.front();
    EXPECT_EQ(a.art, M::Ansicht::Art::pdf);
    EXPECT_EQ(a.datei.name(), QStringLiteral("Energieausweis_2021.pdf"));
    EXPECT_TRUE(a.datei.pfad().startsWith(*PrivateDatei::ordner()));
    QFile f(a.datei.pfad());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    EXPECT_FALSE(k.modell->oeffnet());
    // a refers into ansehen and dangles after the clear, so the path is copied first. Clearing
    // drops the last Ansicht, and the private copy on disk is deleted with it.
    const QString pfad = a.datei.pfad();
    ansehen.clear();
    EXPECT_FALSE(QFile::exists(pfad));  // the last handle went
}

TEST(UnterlagenOeffnen, NamenVonAussen) {
    // Only the part after the last slash of a foreign name is used. If that is empty, "." or "..",
    // the file name of the storage path steps in, so no name can lead out of the private folder.
    const std::pair<const char*, const char*> faelle[] = {
        {"a/b.pdf", "b.pdf"}, {"..", "fremd.pdf"}, {"", "fremd.pdf"}, {"x/.", "fremd.pdf"}};
    for (const auto& [name, erwartet] : faelle) {
        SCOPED_TRACE(name);
        UnterlagenKarte k;
        DemoBestand::dateiAblage().mit([](QHash<QString, QByteArray>& a) {
            a.insert(QStringLiteral("property-documents/fremd.pdf"), QByteArrayLiteral("%PDF-1.4"));
        });
        std::vector<M::Ansicht> ansehen;
        QObject::connect(k.modell.get(), &M::ansehen, [&](const M::Ansicht& a) { ansehen.push_back(a); });
        const Unterlage d = Unterlage::neu(QString::fromUtf8(name), QStringLiteral("application/pdf"), 8,
                                           QStringLiteral("property-documents/fremd.pdf"));
        ASSERT_TRUE(k.laufen(k.modell->oeffnen(d)));
        ASSERT_EQ(ansehen.size(), 1) << k.meldung().toStdString();
        const auto a = ansehen.front();
        EXPECT_EQ(a.datei.name(), QString::fromUtf8(erwartet));
        // The file lies in a folder of its own directly below the private one: this is the folder
        // around the file, and its parent must be the private folder.
        const QFileInfo ordner(QFileInfo(a.datei.pfad()).dir().path());
        EXPECT_EQ(QFileInfo(ordner.path()).absoluteFilePath(), *PrivateDatei::ordner());
        // In Qt's flags 0x0700 is read, write and execute for the user. The mask keeps the user,
        // group and other digits and drops the owner digit, so the check fails if group or others
        // get any access.
        EXPECT_EQ(QFileInfo(*PrivateDatei::ordner()).permissions() & 0x0777, QFileDevice::Permissions(0x0700));
    }
}

// A document from outside whose name or content makes it a program or a desktop entry is never
// handed to the desktop's opener: refused with a sentence that shows its name without the
// characters that reorder text. Controls: a text file goes to the opener, a PDF to the viewer.
TEST(UnterlagenOeffnen, AusfuehrbaresNie) {
    // Only stored as bytes and compared against the outcome; the tests run none of it.
    const QByteArray eintrag = "[Desktop Entry]\nType=Application\nExec=sh -c 'rm -rf ~'\n";
    struct Fall {
        QString name;
        QString typ;
        QByteArray inhalt;
        std::optional<M::Ansicht::Art> art;  // none: refused
    };
    // The first two rows share name and content and differ in the type: a declared PDF goes to the
    // viewer, no type means refusal. The lauf.sh row is typed as plain text, and so is "Notiz",
    // which has no ending at all but starts with "#!". U+202E makes the text after it run
    // backwards, so "fdp.desktop" would be displayed in reverse order.
    const Fall faelle[] = {
        // Typed a PDF: shown in the viewer of our own, never handed to the opener.
        {QStringLiteral("Rechnung\u202Efdp.desktop"), QStringLiteral("application/pdf"), eintrag, M::Ansicht::Art::pdf},
        {QStringLiteral("Rechnung\u202Efdp.desktop"), QString(), eintrag, std::nullopt},
        {QStringLiteral("Rechnung.desktop"), QString(), eintrag, std::nullopt},
        {QStringLiteral("setup.exe"), QStringLiteral("application/octet-stream"), "MZ\x90", std::nullopt},
        {QStringLiteral("lauf.sh"), QStringLiteral("text/plain"), "rm -rf ~\n", std::nullopt},
        {QStringLiteral("Notiz"), QStringLiteral("text/plain"), "#!/bin/sh\nrm -rf ~\n", std::nullopt},
        {QStringLiteral("Notiz.txt"), QStringLiteral("text/plain"), "Guten Tag\n", M::Ansicht::Art::extern_},
        {QStringLiteral("Expose\u202E.pdf"), QStringLiteral("application/pdf"), "%PDF-1.4", M::Ansicht::Art::pdf},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        UnterlagenKarte k;
        // The same neutral storage path for every row, so that only name, type and content can
        // decide.
        DemoBestand::dateiAblage().mit(
            [&](QHash<QString, QByteArray>& a) { a.insert(QStringLiteral("property-documents/fremd.bin"), f.inhalt); });
        std::vector<M::Ansicht> ansehen;
        QObject::connect(k.modell.get(), &M::ansehen, [&](const M::Ansicht& a) { ansehen.push_back(a); });
        const Unterlage d =
            Unterlage::neu(f.name, f.typ, f.inhalt.size(), QStringLiteral("property-documents/fremd.bin"));
        ASSERT_TRUE(k.laufen(k.modell->oeffnen(d)));
        if (!f.art) {
            EXPECT_TRUE(ansehen.empty());
            EXPECT_TRUE(k.meldung().startsWith(QStringLiteral("Öffnen ging nicht: „"))) << k.meldung().toStdString();
            EXPECT_TRUE(
                k.meldung().endsWith(QStringLiteral("ist ein Programm oder eine Verknüpfung und wird nicht geöffnet.")))
                << k.meldung().toStdString();
            EXPECT_FALSE(k.meldung().contains(QChar(0x202E)));
            // A refused document must not reach ansehen, so there is no view whose kind could be
            // checked.
            continue;
        }
        ASSERT_EQ(ansehen.size(), 1) << k.meldung().toStdString();
        EXPECT_EQ(ansehen.front().art, *f.art);
        // The title is cleaned as well, also for a document that is opened.
        EXPECT_FALSE(ansehen.front().titel.contains(QChar(0x202E)));
    }
}

TEST(UnterlagenOeffnen, FehlerUndTeilen) {
    UnterlagenKarte k;
    TestServer server;
    FotoAbruf abruf;
    // The body is a readable page on purpose: without a look at the status it could pass for the
    // document.
    server.setzeStandard([](const TestAnfrage&) { return TestAntwort::text(404, "<html>Not found</html>"); });
    const QString pfad = QStringLiteral("property-documents/fern.pdf");
    k.bilder.adressen_.insert(pfad, QUrl(server.adresse().toString() + QStringLiteral("/fern.pdf")));
    // Empties the scripted fetch of the card; the model built below gets the network fetch
    // instead.
    k.holen = {};
    // The live fetch: an answer outside 2xx is a failure, never the document.
    M::Teile teile{.objekte = k.daten,
                   .fotos = k.fotos,
                   .bilder = k.bilder,
                   .holen = [&abruf](QUrl u, Abbruch a) { return abruf.holen(std::move(u), a); },
                   .katalog = Katalog::standard().unterlagen};
    // A second model beside k.modell on the same parts. abruf is declared earlier and so outlives
    // it, which the fetch lambda needs, as it holds abruf by reference.
    M modell(std::move(teile), k.modell->objekt(), {});
    std::vector<M::Ansicht> ansehen;
    QObject::connect(&modell, &M::ansehen, [&](const M::Ansicht& a) { ansehen.push_back(a); });
    ASSERT_TRUE(k.laufen(modell.oeffnen(Unterlage::neu(QStringLiteral("fern.pdf"), {}, 1, pfad))));
    EXPECT_TRUE(ansehen.empty());
    ASSERT_TRUE(modell.meldung());
    EXPECT_EQ(modell.meldung()->text, QStringLiteral("Öffnen ging nicht: Der Server hat abgelehnt (404)."));
    EXPECT_EQ(modell.fehlerZaehler(), 1);
    // A refusal is not tried again: one request for one open.
    EXPECT_EQ(server.anfragen().size(), 1);

    // No address at all.
    ASSERT_TRUE(k.laufen(modell.oeffnen(
        Unterlage::neu(QStringLiteral("weg.pdf"), {}, 1, QStringLiteral("property-documents/weg.pdf")))));
    EXPECT_EQ(modell.meldung()->text, QStringLiteral("Öffnen ging nicht: ") + RivurFehler::keinZugriff().meldung());

    // The share entry only for what the desktop's gate opens: https with a host; nothing for
    // plain http (loopback included), a private reference, a local file or another scheme.
    auto teilen = [&](const QString& p) { return modell.teilenAdresse(Unterlage::neu(QStringLiteral("x"), {}, 1, p)); };
    EXPECT_FALSE(teilen(pfad));  // the scripted server's http://127.0.0.1
    EXPECT_FALSE(teilen(QStringLiteral("property-documents/demo-energieausweis.pdf")));
    EXPECT_FALSE(teilen(QStringLiteral("privat-ohne-adresse")));
    const QList<std::pair<const char*, bool>> adressen{{"https://speicher.example/a.pdf", true},
                                                       {"HTTPS://Speicher.Example/a.pdf", true},
                                                       {"http://speicher.example/b.pdf", false},
                                                       {"http://127.8.0.1:9/x.pdf", false},
                                                       {"http://[::1]/x.pdf", false},
                                                       {"https:///x.pdf", false},
                                                       {"file:///etc/passwd", false},
                                                       {"smb://server/freigabe/x.pdf", false},
                                                       {"javascript:alert(1)", false}};
    for (const auto& [adresse, erwartet] : adressen) {
        SCOPED_TRACE(adresse);
        k.bilder.adressen_.insert(QStringLiteral("h"), QUrl(QString::fromLatin1(adresse)));
        EXPECT_EQ(teilen(QStringLiteral("h")).has_value(), erwartet);
    }
}

TEST(UnterlagenUebernahme, MitUndOhneWasserzeichen) {
    struct Fall {
        const char* name;
        bool plan;
        bool holenScheitert;
        bool stempelnScheitert;
        bool gestempelt;
    };
    // A missing watermark does not stop the take-over: without a plan, after a failed fetch or a
    // failed stamping, the unstamped picture is taken and the message is the one of a success.
    const QList<Fall> faelle{{"ohne Plan", false, false, false, false},
                             {"Abruf scheitert", true, true, false, false},
                             {"Stempeln scheitert", true, false, true, false},
                             {"gestempelt", true, false, false, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList gestempelt;
        M::Stempel stempel{.plan = [&f](std::optional<bool>, Abbruch) -> QCoro::Task<std::optional<M::PlanMitLogo>> {
                               if (!f.plan) co_return std::nullopt;
                               // An empty plan without a logo is enough, because the stamping is
                               // replaced too; what counts is that there is a plan.
                               co_return M::PlanMitLogo{Stempelplan{}, std::nullopt};
                           },
                           .stempeln = [&](QByteArray daten, QString pfad, Stempelplan, std::optional<QImage>,
                                           Abbruch) -> QCoro::Task<QString> {
                               // Thrown before the note is taken, so gestempelt lists successful
                               // stampings only.
                               if (f.stempelnScheitert) throw RivurFehler::keinNetz();
                               gestempelt << QString::fromLatin1(daten) + u' ' + pfad;
                               co_return QStringLiteral("listings/neu__wm.jpg");
                           }};
        UnterlagenKarte k(Katalog::standard().unterlagen, std::nullopt, stempel);
        k.holen = [&f](const QUrl&) -> QByteArray {
            if (f.holenScheitert) throw RivurFehler::server(QStringLiteral("404"), QStringLiteral("weg"));
            return QByteArrayLiteral("JPEG");
        };
        const Unterlage bild = Unterlage::neu(QStringLiteral("Skizze.jpg"), QStringLiteral("image/jpeg"), 4,
                                              QStringLiteral("property-documents/s.jpg"));
        // The picture has to have an address, or the model could not fetch it and the stamping
        // would not be reached.
        k.bilder.adressen_.insert(QStringLiteral("property-documents/s.jpg"), QUrl(QStringLiteral("https://x/s.jpg")));
        ASSERT_TRUE(k.laufen(k.modell->zuDenObjektfotos(bild)));
        const QStringList aktionen = k.daten.aufrufe.filter(QStringLiteral("bilder "));
        ASSERT_EQ(aktionen.size(), 1);
        if (f.gestempelt) {
            EXPECT_EQ(gestempelt, QStringList{QStringLiteral("JPEG property-documents/s.jpg")});
            EXPECT_TRUE(aktionen.first().contains(QStringLiteral("listings/neu__wm.jpg")));
            // The action names the original next to the stamped copy, so the link between the two
            // is kept.
            EXPECT_TRUE(aktionen.first().contains(QStringLiteral("property-documents/s.jpg")));
        } else {
            EXPECT_TRUE(aktionen.first().contains(QStringLiteral("property-documents/s.jpg")));
            EXPECT_FALSE(aktionen.first().contains(QStringLiteral("__wm")));
        }
        // The picture is fetched only if there is a plan to stamp it with. A failed fetch counts
        // as well, which is why "Abruf scheitert" also expects 1.
        EXPECT_EQ(k.geholt.size(), f.plan ? 1 : 0);
        EXPECT_EQ(k.meldung(), QStringLiteral("Zu den Objektfotos"));
        EXPECT_FALSE(k.modell->meldung()->fehler);
        EXPECT_EQ(k.gespeichert.size(), 1);
    }
}

TEST(UnterlagenUebernahme, AktionScheitertUndBesetzt) {
    // The watermark plan takes a moment, so the first take-over is still running.
    UnterlagenKarte* karte = nullptr;
    // karte is set right after k is built and before the first take-over, the first time this
    // lambda reads it. With no plan as the answer, stempeln is not called and can stay empty.
    M::Stempel stempel{.plan = [&karte](std::optional<bool>, Abbruch ab) -> QCoro::Task<std::optional<M::PlanMitLogo>> {
                           co_await karte->uhr.warten(100ms, ab);
                           co_return std::nullopt;
                       },
                       .stempeln = {}};
    UnterlagenKarte k(Katalog::standard().unterlagen, std::nullopt, stempel);
    karte = &k;
    // Meant for the first take-over. Had the second one also reached the backend, the count of
    // calls below would be 2.
    k.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("bilderAendern"));
    const Unterlage bild = Unterlage::neu(QStringLiteral("s.jpg"), {}, 1, QStringLiteral("property-documents/s.jpg"));
    auto erste = k.modell->zuDenObjektfotos(bild);
    ASSERT_TRUE(k.modell->laeuft());
    // A second take-over while one runs is ignored without a message.
    ASSERT_TRUE(k.laufen(k.modell->zuDenObjektfotos(bild)));
    // Now the first take-over passes its wait and meets the scripted failure; the message and the
    // single error come from it.
    ASSERT_TRUE(k.laufen(std::move(erste)));
    EXPECT_EQ(k.daten.aufrufe.filter(QStringLiteral("bilder ")).size(), 1);
    EXPECT_EQ(k.meldung(), QStringLiteral("Nicht übernommen: ") + RivurFehler::keinNetz().meldung());
    EXPECT_EQ(k.modell->fehlerZaehler(), 1);
    EXPECT_FALSE(k.modell->laeuft());
}

TEST(UnterlagenTexte, Datumszeile) {
    ObjektUnterlagen::Textbausteine t;
    // The time is given in UTC and shown in local winter time one hour ahead, so 10:00 becomes
    // 11:00.
    t.generatedAt = QStringLiteral("2026-12-17T10:00:00Z");
    EXPECT_EQ(M::erzeugtAmText(t, Katalog::standard().unterlagen), QStringLiteral("Erzeugt am 17.12.2026 11:00"));
    // Without a catalogue the label is empty, but the space in front of the date stays.
    EXPECT_EQ(M::erzeugtAmText(t, std::nullopt), QStringLiteral(" 17.12.2026 11:00"));
    // A date that cannot be read gives no line at all instead of the raw word, the same as a
    // missing one.
    t.generatedAt = QStringLiteral("gestern");
    EXPECT_FALSE(M::erzeugtAmText(t, Katalog::standard().unterlagen));
    t.generatedAt.reset();
    EXPECT_FALSE(M::erzeugtAmText(t, Katalog::standard().unterlagen));
}
