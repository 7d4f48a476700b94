// The new-listing sheet offscreen on the demo data: start ways, drops and pickers, the progress
// view, the hand-over of a reviewed import, and files handed to the application.

#include "Aufbau.h"

#include "bereiche/neu/ImportFortschritt.h"
#include "bestand/ZipBauer.h"
#include "bereiche/neu/NeuAuswahl.h"
#include "aufbau/NeuFabrik.h"
#include "katalog/Katalog.h"
#include "kiimport/ImportDateien.h"
#include "modell/Dialoge.h"
#include "start/AppStart.h"
#include "start/EinzelInstanz.h"
#include "support/ZweiterStart.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"
#include "zustand/ObjekteModell.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using Phase = EtappenStand::Phase;
using Blatt = Navigation::Blatt;
using NeuWeg = Navigation::NeuWeg;

// Really encoded images, since photos are typed by their bytes and a made-up header might not be
// recognised.
QByteArray bild(const char* format) {
    QImage b(8, 8, QImage::Format_RGB32);
    b.fill(Qt::red);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, format);
    return bytes;
}

// A folder with a PDF, a PNG, a JPEG, a pipe and a sub-folder.
struct Dateien {
    // "Bad" has no extension, so its type can only come from its content. The pipe stands for a
    // path that exists but is no regular file: opening one for reading would block until somebody
    // writes to it.
    Dateien() {
        schreiben(QStringLiteral("Exposé.pdf"), QByteArrayLiteral("%PDF-1.4\n%%EOF\n"));
        schreiben(QStringLiteral("Balkon.png"), bild("PNG"));
        schreiben(QStringLiteral("Bad"), bild("JPEG"));
        ::mkfifo(QFile::encodeName(pfad(QStringLiteral("Rohr"))).constData(), 0600);
        QDir(ordner.path()).mkdir(QStringLiteral("Ordner"));
    }
    QString pfad(const QString& name) const { return ordner.filePath(name); }
    // A fatal assertion leaves only this helper. The file is closed when `f` goes out of scope, so
    // the content is on disk on return.
    void schreiben(const QString& name, const QByteArray& inhalt) {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Built before the constructor's body writes into it, and removes the folder with its content
    // at the end.
    QTemporaryDir ordner;
};

// Runs the whole application state on demo data. The members are built in declaration order,
// whatever the initializer list suggests: clock, settings, demo data, services, then the state
// that uses them all. The window comes last and is therefore destroyed first, while the state its
// widgets refer to still exists.
struct ZustandAufbau {
    // `name` picks the settings file. It has to differ between setups, or one would read the tips
    // and imports another has stored.
    explicit ZustandAufbau(const QString& name)
        : einstellungen(testOrdner() + QStringLiteral("/neu-") + name + QStringLiteral(".json")),
          zustand(Umgebungen::demo(dienste.dienste(), einstellungen, uhr)) {
        // The prepared dialog answers are shared by the whole process, so they are cleared here
        // and again at the end, and nothing reaches the next test.
        Dialoge::Vorgabe::zuruecksetzen();
    }
    ~ZustandAufbau() { Dialoge::Vorgabe::zuruecksetzen(); }
    void anmelden() {
        zustand.sitzung().setzeStand(
            Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
    }
    // First lets started work reach its wait on the clock, then moves the clock and delivers what
    // that released.
    void vor(std::chrono::milliseconds dauer = 0ms) {
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
        uhr.vorstellen(dauer);
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
    }
    // Polls in real time, which lets worker threads finish, but leaves the test clock where it is.
    // Whatever waits on that clock needs a `vor()` with a duration first, or inside the condition.
    bool bisDahin(const std::function<bool()>& bedingung) {
        return QTest::qWaitFor([&] {
            vor();
            return bedingung();
        });
    }
    // Builds the sheet as the frame does and shows it.
    QDialog* oeffnen(NeuWeg weg) {
        // Navigation and widget are set separately, as no frame is there to build the sheet when
        // the navigation changes.
        zustand.navigation().oeffnen(Blatt{Blatt::NeuesObjekt{weg}});
        // Replacing the window destroys the previous one with its sheet, so widget pointers from
        // an earlier call are no longer valid.
        fenster = std::make_unique<QWidget>();
        fenster->resize(900, 800);
        // Closing only changes the navigation; the widget itself stays until the next call or the
        // end of the test.
        neuesObjektBlattBauen(
            zustand, weg, [this] { zustand.navigation().schliessen(); }, fenster.get());
        fenster->show();
        vor();
        return fenster->findChild<QDialog*>(QStringLiteral("neuesObjektBlatt"));
    }
    // The visible one first: a replaced root may still wait for its deletion.
    template <class T = QWidget>
    T* finden(const QString& name) {
        if (!fenster) return nullptr;
        const QList<T*> alle = fenster->findChildren<T*>(name);
        for (T* w : alle)
            if (w->isVisible()) return w;
        // Falls back to a hidden widget, and to null only if there is none of that name. A
        // non-null result therefore does not mean that it can be seen; use `sichtbar()` for that.
        return alle.value(0);
    }
    bool sichtbar(const QString& name) {
        auto* w = finden(name);
        return w && w->isVisible();
    }
    QString text(const QString& name) {
        auto* l = finden<QLabel>(name);
        return l ? l->text() : QString();
    }
    QString knopfText(const QString& name) {
        auto* k = finden<QAbstractButton>(name);
        return k ? k->text() : QString();
    }

    TestUhr uhr;
    Einstellungen einstellungen;
    DemoBestand bestand{uhr, 0ms, uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    AppZustand zustand;
    std::unique_ptr<QWidget> fenster;
};

// Plays a drag from outside: entering, then dropping, both with local file addresses.
// `sendEvent()` returns only after the zone has handled the event, so the data may live on the
// stack.
void ablegen(QWidget* zone, const QStringList& pfade, bool* angenommen = nullptr) {
    QMimeData daten;
    QList<QUrl> adressen;
    for (const QString& p : pfade) adressen.append(QUrl::fromLocalFile(p));
    daten.setUrls(adressen);
    QDragEnterEvent rein(QPoint(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &rein);
    QDropEvent e(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &e);
    // Reports the answer to the drop itself, not the one to entering.
    if (angenommen) *angenommen = e.isAccepted();
}

// Six paths go in and three files come out: the pipe, the folder and the missing file are left
// out, and the rest keep the order in which they were given.
TEST(ImportDateien, LesenNurRegulaereDateien) {
    Dateien d;
    const QList<ImportDatei> l =
        ImportDateien::alleLesen({d.pfad(QStringLiteral("Balkon.png")), d.pfad(QStringLiteral("Rohr")),
                                  d.pfad(QStringLiteral("Ordner")), d.pfad(QStringLiteral("fehlt.pdf")),
                                  d.pfad(QStringLiteral("Exposé.pdf")), d.pfad(QStringLiteral("Bad"))})
            .dateien;
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].name, QStringLiteral("Balkon.png"));
    EXPECT_EQ(l[0].typ, QStringLiteral("image/png"));
    EXPECT_EQ(l[1].name, QStringLiteral("Exposé.pdf"));
    EXPECT_EQ(l[1].typ, QStringLiteral("application/pdf"));
    // Plain files are typed by name alone, so the JPEG without an extension stays unknown here.
    // Read as a photo further down, the same file is recognised.
    EXPECT_EQ(l[2].typ, QStringLiteral("application/octet-stream"));  // no extension
    EXPECT_EQ(ImportDateien::medienTyp(QStringLiteral("a.zzunbekannt")), QStringLiteral("application/octet-stream"));
    EXPECT_FALSE(ImportDateien::istDatei(d.pfad(QStringLiteral("Rohr"))));

    // Photos: typed by their bytes, named by their place in the pick.
    const QList<ImportDatei> f =
        ImportDateien::fotosLesen(
            {d.pfad(QStringLiteral("Balkon.png")), d.pfad(QStringLiteral("Rohr")), d.pfad(QStringLiteral("Bad"))})
            .dateien;
    // The pipe in second place is left out but keeps its number: the third path becomes "Foto-03",
    // not "Foto-02".
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0].name, QStringLiteral("Foto-01.png"));
    EXPECT_EQ(f[0].typ, QStringLiteral("image/png"));
    EXPECT_EQ(f[1].name, QStringLiteral("Foto-03.jpg"));
    EXPECT_EQ(f[1].typ, QStringLiteral("image/jpeg"));
    QStringList viele;
    // Seventy paths to the same image: reading photos stops at 60.
    for (int i = 0; i < 70; ++i) viele.append(d.pfad(QStringLiteral("Bad")));
    const QList<ImportDatei> sechzig = ImportDateien::fotosLesen(viele).dateien;
    ASSERT_EQ(sechzig.size(), 60);
    EXPECT_EQ(sechzig.last().name, QStringLiteral("Foto-60.jpg"));
}

TEST(NeuesObjektBlatt, AuswahlTitelUndStartwege) {
    ZustandAufbau a(QStringLiteral("wege"));
    a.anmelden();
    QDialog* blatt = a.oeffnen(NeuWeg::auswahl);
    ASSERT_TRUE(blatt);
    EXPECT_TRUE(blatt->isVisible());
    // Lower bounds only, so the sheet may grow without breaking this test.
    EXPECT_GE(blatt->minimumWidth(), 520);
    EXPECT_GE(blatt->minimumHeight(), 600);
    EXPECT_EQ(a.text(QStringLiteral("neuTitel")), QStringLiteral("Neues Objekt"));
    EXPECT_EQ(a.knopfText(QStringLiteral("neuWerkzeug")), QStringLiteral("Schließen"));
    EXPECT_TRUE(a.sichtbar(QStringLiteral("neuAblage")));
    EXPECT_TRUE(a.sichtbar(QStringLiteral("wegFotos")));
    EXPECT_TRUE(a.sichtbar(QStringLiteral("wegLink")));
    EXPECT_TRUE(a.sichtbar(QStringLiteral("wegVonHand")));
    EXPECT_TRUE(a.sichtbar(QStringLiteral("wegWebsite")));
    EXPECT_TRUE(a.sichtbar(QStringLiteral("wegBestand")));
    EXPECT_TRUE(a.sichtbar(QStringLiteral("wegSprachmemo")));
    // The chooser by itself opens no file dialog.
    EXPECT_TRUE(Dialoge::Vorgabe::gefragt().isEmpty());

    // One row per start way: the dialog titles it asks for, and the page it leads to with its
    // title.
    struct Fall {
        NeuWeg weg;
        QStringList gefragt;
        QString seite;  // none: the chooser
        QString titel = {};
        QString darunter = {};  // the page one step back, when not the chooser
    };
    for (const Fall& f :
         {Fall{NeuWeg::dateien, {QStringLiteral("Dateien wählen")}, {}},
          Fall{NeuWeg::fotos, {QStringLiteral("Fotos wählen")}, {}}, Fall{NeuWeg::scan, {}, {}},
          Fall{NeuWeg::website, {}, QStringLiteral("websiteImport"), QStringLiteral("Ganze Website")},
          Fall{NeuWeg::bestand, {}, QStringLiteral("bestandUebernehmen"), QStringLiteral("Ganzer Bestand")},
          Fall{NeuWeg::is24,
               {},
               QStringLiteral("vonIs24"),
               QStringLiteral("Von ImmoScout24"),
               QStringLiteral("bestandUebernehmen")},
          Fall{NeuWeg::sprache, {}, QStringLiteral("sprachmemo"), QStringLiteral("Sprachmemo")},
          Fall{NeuWeg::link, {}, QStringLiteral("linkImport"), QStringLiteral("Link")},
          Fall{NeuWeg::hand, {}, QStringLiteral("vonHand"), QStringLiteral("Von Hand")}}) {
        // Names the row in a failure message by the raw text of its start way.
        SCOPED_TRACE(Navigation::rohText(f.weg).toStdString());
        Dialoge::Vorgabe::zuruecksetzen();
        // An empty answer is what a cancelled dialog returns. It is prepared anew for each row,
        // since the reset above removes earlier answers.
        Dialoge::Vorgabe::dateien({});  // the picker is cancelled
        Dialoge::Vorgabe::dateien({});
        a.oeffnen(f.weg);
        a.vor();
        EXPECT_EQ(Dialoge::Vorgabe::gefragt(), f.gefragt);
        // A way without a page of its own ends on the chooser, also after a cancelled picker; a
        // page hides the chooser and offers the way back.
        EXPECT_EQ(a.sichtbar(QStringLiteral("neuAblage")), f.seite.isEmpty());
        EXPECT_EQ(a.sichtbar(QStringLiteral("neuZurueck")), !f.seite.isEmpty());
        if (!f.seite.isEmpty()) {
            EXPECT_TRUE(a.sichtbar(f.seite));
            EXPECT_EQ(a.text(QStringLiteral("neuTitel")), f.titel);
            a.finden<QAbstractButton>(QStringLiteral("neuZurueck"))->click();
            a.vor();
            // The ImmoScout24 page lies on top of the one for the whole stock, so going back takes
            // two steps there and one elsewhere.
            if (!f.darunter.isEmpty()) {
                EXPECT_TRUE(a.sichtbar(f.darunter));
                a.finden<QAbstractButton>(QStringLiteral("neuZurueck"))->click();
                a.vor();
            }
            EXPECT_TRUE(a.sichtbar(QStringLiteral("neuAblage")));
            EXPECT_EQ(a.text(QStringLiteral("neuTitel")), QStringLiteral("Neues Objekt"));
        }
    }
    EXPECT_EQ(Navigation::neuWegAus(QStringLiteral("is24")), NeuWeg::is24);
    // A text that names no start way gives an empty result instead of some default.
    EXPECT_FALSE(Navigation::neuWegAus(QStringLiteral("Auswahl")));
}

// The share tip shows on the chooser until the agent closes it, and ends for good once files
// handed over from outside start an import.
TEST(NeuesObjektBlatt, TeilenTipp) {
    ZustandAufbau a(QStringLiteral("teilen-tipp"));
    a.anmelden();
    a.oeffnen(NeuWeg::auswahl);
    ASSERT_TRUE(a.sichtbar(QStringLiteral("teilenTipp")));
    auto* tipp = a.finden(QStringLiteral("teilenTipp"));
    EXPECT_TRUE(tipp->findChild<QLabel*>() != nullptr);
    tipp->findChild<QAbstractButton*>(QStringLiteral("tippSchliessen"))->click();
    a.vor();
    EXPECT_FALSE(a.sichtbar(QStringLiteral("teilenTipp")));
    EXPECT_TRUE(a.zustand.tipps().beendet(TeilenTipp{}));
    // A new window on the same state: the tip stays away because its end is kept in the state, not
    // in the widget.
    a.oeffnen(NeuWeg::auswahl);
    EXPECT_FALSE(a.sichtbar(QStringLiteral("teilenTipp")));

    // Another name means another settings file, so the tip closed above is still open to this
    // setup.
    ZustandAufbau b(QStringLiteral("teilen-aussen"));
    b.anmelden();
    EXPECT_TRUE(b.zustand.tipps().darfZeigen(TeilenTipp{}));
    b.zustand.uebergabe().importAnnehmen({});  // nothing handed over: the tip stays
    EXPECT_FALSE(b.zustand.tipps().beendet(TeilenTipp{}));
    // The tip has done its work once the agent shares a file from outside, so an import begun this
    // way ends it without a click.
    b.zustand.uebergabe().importAnnehmen({pdf()});
    EXPECT_TRUE(b.zustand.tipps().beendet(TeilenTipp{}));
}

TEST(NeuesObjektBlatt, AblegenMitUnlesbarerDatei) {
    ZustandAufbau a(QStringLiteral("ablegen"));
    a.anmelden();
    Dateien d;
    a.oeffnen(NeuWeg::auswahl);
    QWidget* zone = a.finden(QStringLiteral("neuAblage"));
    ASSERT_TRUE(zone);
    // Starts as true, so the check below shows that the flag was really written.
    bool angenommen = true;
    // With no regular file among the paths the drop is turned down, and no import begins.
    ablegen(zone, {d.pfad(QStringLiteral("Rohr")), d.pfad(QStringLiteral("fehlt.pdf"))}, &angenommen);
    EXPECT_FALSE(angenommen);
    a.vor();
    EXPECT_FALSE(a.zustand.importe().stand());

    // One regular file is enough for the drop to be accepted. The pipe is then left out, which
    // makes three paths "2 Dateien".
    ablegen(zone, {d.pfad(QStringLiteral("Exposé.pdf")), d.pfad(QStringLiteral("Rohr")), d.pfad(QStringLiteral("Bad"))},
            &angenommen);
    EXPECT_TRUE(angenommen);
    // The import does not stand at once after the drop, so the test waits for it.
    ASSERT_TRUE(a.bisDahin([&] { return a.zustand.importe().stand().has_value(); }));
    EXPECT_EQ(a.zustand.importe().titel(), QStringLiteral("2 Dateien"));
    ASSERT_TRUE(a.bisDahin([&] { return a.sichtbar(QStringLiteral("import.fortschritt")); }));
    EXPECT_EQ(a.text(QStringLiteral("neuTitel")), QStringLiteral("Import"));
    EXPECT_EQ(a.knopfText(QStringLiteral("neuWerkzeug")), QStringLiteral("Im Hintergrund"));

    // "Im Hintergrund" closes the sheet; the import goes on and a new sheet shows it again,
    // without opening the picker it was asked for.
    a.finden<QAbstractButton>(QStringLiteral("neuWerkzeug"))->click();
    a.vor();
    EXPECT_FALSE(a.zustand.navigation().blatt());
    // Closing the sheet is not a cancel: the import belongs to the state and goes on without a
    // window.
    EXPECT_TRUE(a.zustand.importe().laeuftGerade());
    a.oeffnen(NeuWeg::dateien);
    a.vor();
    // A running import comes before the start way asked for, so the picker stays closed and its
    // files cannot collide with the import.
    EXPECT_TRUE(Dialoge::Vorgabe::gefragt().isEmpty());
    EXPECT_TRUE(a.sichtbar(QStringLiteral("import.fortschritt")));
    EXPECT_EQ(a.text(QStringLiteral("neuTitel")), QStringLiteral("Import"));
}

TEST(NeuesObjektBlatt, FotosUeberDieDateiauswahl) {
    ZustandAufbau a(QStringLiteral("fotos"));
    a.anmelden();
    Dateien d;
    a.oeffnen(NeuWeg::auswahl);
    // The answer has to be in place before the click, which opens the dialog.
    Dialoge::Vorgabe::dateien(
        {d.pfad(QStringLiteral("Balkon.png")), d.pfad(QStringLiteral("Rohr")), d.pfad(QStringLiteral("Bad"))});
    a.finden<QAbstractButton>(QStringLiteral("wegFotos"))->click();
    ASSERT_TRUE(a.bisDahin([&] { return a.zustand.importe().stand().has_value(); }));
    EXPECT_EQ(Dialoge::Vorgabe::gefragt(), QStringList{QStringLiteral("Fotos wählen")});
    // The pipe among the three picks is left out here as well.
    EXPECT_EQ(a.zustand.importe().titel(), QStringLiteral("2 Dateien"));
}

TEST(NeuesObjektBlatt, LinkSeiteWeichtDemFortschritt) {
    ZustandAufbau a(QStringLiteral("linkseite"));
    a.anmelden();
    a.oeffnen(NeuWeg::auswahl);
    a.finden<QAbstractButton>(QStringLiteral("wegLink"))->click();
    a.vor();
    auto* feld = a.finden<QLineEdit>(QStringLiteral("linkAdresse"));
    // The visibility is checked too, since the search also returns a hidden field.
    ASSERT_TRUE(feld && feld->isVisible());
    QTest::keyClicks(feld, QStringLiteral("expose.example.de/123"));
    QTest::keyClick(feld, Qt::Key_Return);
    a.vor();
    EXPECT_TRUE(a.sichtbar(QStringLiteral("import.fortschritt")));
    // Once the import runs there is no way back to the link page.
    EXPECT_FALSE(a.sichtbar(QStringLiteral("neuZurueck")));
    EXPECT_EQ(a.text(QStringLiteral("import.satz")), QStringLiteral("Seite wird gelesen …"));
    // The import waits on the test clock, which `bisDahin()` does not move, so the two seconds are
    // given first.
    a.vor(2s);
    EXPECT_TRUE(a.bisDahin([&] { return a.sichtbar(QStringLiteral("pruefenAnlegen")); }));
}

TEST(NeuesObjektBlatt, VonHandOeffnetDasNeueObjekt) {
    ZustandAufbau a(QStringLiteral("vonhand"));
    a.anmelden();
    a.oeffnen(NeuWeg::hand);
    a.vor();
    ASSERT_TRUE(a.sichtbar(QStringLiteral("vonHand")));
    // Takes the first property type, whichever it is; the expected title below is built from the
    // same first entry of the catalogue.
    a.finden(QStringLiteral("vonHandObjektart"))->findChildren<QAbstractButton*>().first()->click();
    QTest::keyClicks(a.finden<QLineEdit>(QStringLiteral("vonHandPlz")), QStringLiteral("87435"));
    QTest::keyClicks(a.finden<QLineEdit>(QStringLiteral("vonHandOrt")), QStringLiteral("Kempten"));
    QTest::keyClicks(a.finden<QLineEdit>(QStringLiteral("vonHandZimmer")), QStringLiteral("3,5"));
    a.finden<QAbstractButton>(QStringLiteral("vonHandAnlegen"))->click();
    a.vor();
    // Creating the listing is handled in the call above; the clock then moves on before the closed
    // sheet and the new path are checked.
    a.vor(450ms);
    EXPECT_FALSE(a.zustand.navigation().blatt());
    ASSERT_EQ(a.zustand.navigation().objektPfad().size(), 1);
    const QUuid neu = a.zustand.navigation().objektPfad().first();
    // Looks the listing up by the id the navigation was given, which shows that the opened page
    // and the stored listing are the same. The title is returned as a copy.
    const QString titel = a.bestand.objekte.mit([&](QList<Objekt>& l) {
        for (const Objekt& o : l)
            if (o.id() == neu) return o.titel;
        return QString();
    });
    // Type, rooms and town, in that order; the rooms appear with the comma as typed, and the
    // postcode is not part of the title.
    EXPECT_EQ(titel, Katalog::standard().basis.objektarten.first().text + QStringLiteral(" · 3,5 Zi. · Kempten"));
}

TEST(NeuesObjektBlatt, FehlerUndNeuBeginnen) {
    ZustandAufbau a(QStringLiteral("fehler"));
    a.anmelden();
    // Planted before the import starts, for the one call named here, so that it fails at its first
    // step.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("importAnmelden"));
    a.oeffnen(NeuWeg::auswahl);
    // Started on the model and not through the sheet: the open sheet has to follow the model's
    // state by itself.
    a.zustand.importe().starten({pdf()});
    ASSERT_TRUE(a.bisDahin([&] { return a.sichtbar(QStringLiteral("importNeuBeginnen")); }));
    EXPECT_EQ(a.text(QStringLiteral("import.satz")), RivurFehler::keinNetz().meldung());
    // The ring tells its state to assistive technology in words, so the end of the import is not
    // shown by drawing alone.
    EXPECT_EQ(a.finden(QStringLiteral("import.fortschritt"))->accessibleDescription(), QStringLiteral("abgebrochen"));
    EXPECT_EQ(a.knopfText(QStringLiteral("neuWerkzeug")), QStringLiteral("Schließen"));
    a.finden<QAbstractButton>(QStringLiteral("importNeuBeginnen"))->click();
    a.vor();
    // Starting over clears the failed import from the model, and the sheet returns to the chooser
    // because of that.
    EXPECT_FALSE(a.zustand.importe().stand());
    EXPECT_TRUE(a.sichtbar(QStringLiteral("neuAblage")));
}

TEST(NeuesObjektBlatt, PruefenLegtAnUndOeffnetDasObjekt) {
    ZustandAufbau a(QStringLiteral("pruefen"));
    a.anmelden();
    // An address without files is a full hand-over too: it starts the import and opens the sheet
    // in the navigation.
    a.zustand.uebergabe().importAnnehmen({}, QStringLiteral("expose.example.de/123"));
    EXPECT_TRUE(a.zustand.navigation().offen<Blatt::NeuesObjekt>());
    // Asks for the chooser, but the import already under way decides what the sheet shows.
    a.oeffnen(NeuWeg::auswahl);
    a.vor(2s);
    ASSERT_TRUE(a.bisDahin([&] { return a.sichtbar(QStringLiteral("pruefenAnlegen")); }));
    EXPECT_EQ(a.text(QStringLiteral("neuTitel")), QStringLiteral("Bitte prüfen"));
    a.finden<QAbstractButton>(QStringLiteral("pruefenAnlegen"))->click();
    a.vor();
    a.vor(450ms);
    // Creating the listing ends all of it together: the sheet closes, the import and its result
    // are cleared, and the navigation shows the new listing alone in its path. A leftover result
    // would bring the review back on the next opening.
    EXPECT_FALSE(a.zustand.navigation().blatt());
    EXPECT_FALSE(a.zustand.importe().stand());
    EXPECT_FALSE(a.zustand.importe().ergebnis());
    EXPECT_EQ(a.zustand.navigation().bereich(), Navigation::Bereich::objekte);
    ASSERT_EQ(a.zustand.navigation().objektPfad().size(), 1);
    const QUuid neu = a.zustand.navigation().objektPfad().first();
    EXPECT_TRUE(a.bestand.objekte.mit([&](QList<Objekt>& l) {
        return std::any_of(l.cbegin(), l.cend(), [&](const Objekt& o) { return o.id() == neu; });
    }));
}

// One widget goes through all the states in turn, so each `zeigen()` also has to take back what
// the state before it left, such as the list of skipped files or the button to start over.
TEST(ImportFortschritt, StaendeAlsTabelle) {
    TestUhr uhr;
    ImportFortschritt w(uhr);
    w.resize(560, 680);
    w.show();
    // Four files to upload with one done give the text "(1 von 4)". Seven refused files are more
    // than the widget lists one by one.
    EtappenStand sieben(Phase::hochladen);
    sieben.hochzuladen = 4;
    sieben.hochgeladen = 1;
    for (int i = 1; i <= 7; ++i) sieben.abgelehnt.append({QStringLiteral("D%1.mov").arg(i), QStringLiteral("zu groß")});
    EtappenStand fehler(Phase::fehler);
    fehler.meldung = QStringLiteral("Kaputt.");
    struct Fall {
        const char* name;
        EtappenStand stand;
        bool link;
        QString ring, satz, hinweis;
        bool neu;
    };
    // Taken from the function itself, so the table tests when the long hint appears, not its
    // wording.
    const QString lang = ImportFortschritt::hinweis(EtappenStand(Phase::warten), false);
    // The same waiting phase gives other sentences for a link than for files, while the ring stays
    // at 35 percent for both.
    const QList<Fall> faelle{
        {"anmelden", EtappenStand(Phase::anmelden), false, QStringLiteral("2 Prozent"),
         QStringLiteral("Import wird vorbereitet …"), lang, false},
        {"Link wartet", EtappenStand(Phase::warten), true, QStringLiteral("35 Prozent"),
         QStringLiteral("Seite wird gelesen …"), QStringLiteral("Das dauert meist unter einer Minute."), false},
        {"Datei wartet", EtappenStand(Phase::warten), false, QStringLiteral("35 Prozent"),
         QStringLiteral("Import läuft …"), lang, false},
        {"hochladen mit sieben abgelehnten", sieben, false, QStringLiteral("11 Prozent"),
         QStringLiteral("Dateien werden übertragen … (1 von 4)"), lang, false},
        {"fertig", EtappenStand(Phase::fertig), false, QStringLiteral("100 Prozent"), QStringLiteral("Fertig."),
         QStringLiteral("Gleich geht es weiter."), false},
        {"fehler", fehler, false, QStringLiteral("abgebrochen"), QStringLiteral("Kaputt."), QString(), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        w.zeigen(f.stand, f.link);
        // Looked up again in each pass, so no pointer is held across a change of state.
        auto* ring = w.findChild<FortschrittRing*>(QStringLiteral("import.fortschritt"));
        EXPECT_EQ(ring->accessibleDescription(), f.ring);
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("import.satz"))->text(), f.satz);
        auto* hinweis = w.findChild<QLabel*>(QStringLiteral("importHinweis"));
        // A hidden label counts as no hint, even if it still holds the text of an earlier state.
        EXPECT_EQ(hinweis->isVisible() ? hinweis->text() : QString(), f.hinweis);
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("importNeuBeginnen"))->isVisible(), f.neu);
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("importAusgelassen"))->isVisible(),
                  !f.stand.abgelehnt.isEmpty());
    }
    // Shown once more because the loop ended on the error state, which has no skipped files.
    w.zeigen(sieben, false);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("importAusgelassenTitel"))->text(),
              QStringLiteral("7 Dateien ausgelassen"));
    // The rows are numbered from 0, so number 4 is the fifth file. There is no row after it, while
    // the title still counts all seven.
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("importAusgelassen4"))->text(), QStringLiteral("D5.mov: zu groß"));
    EXPECT_FALSE(w.findChild<QLabel*>(QStringLiteral("importAusgelassen5")));
    EXPECT_EQ(ImportFortschritt::ausgelassenTitel(1), QStringLiteral("1 Datei ausgelassen"));
}

TEST(AppZustand, ImportVonAussen) {
    ZustandAufbau a(QStringLiteral("aussen"));
    // Signed out: nothing.
    a.zustand.sitzung().setzeStand(Sitzungsstand::abgemeldet());
    a.zustand.uebergabe().importAnnehmen({pdf()});
    EXPECT_FALSE(a.zustand.importe().stand());
    EXPECT_FALSE(a.zustand.navigation().blatt());
    a.anmelden();
    // Neither files nor an address: no import begins, even when signed in.
    a.zustand.uebergabe().importAnnehmen({});
    EXPECT_FALSE(a.zustand.importe().stand());
    a.zustand.uebergabe().importAnnehmen({pdf()});
    // A single file gives the import its own name; several are counted instead.
    EXPECT_EQ(a.zustand.importe().titel(), QStringLiteral("Exposé.pdf"));
    EXPECT_EQ(a.zustand.navigation().blatt(), Blatt{Blatt::NeuesObjekt{NeuWeg::auswahl}});
    // While it runs nothing else starts.
    a.zustand.navigation().schliessen();
    a.zustand.uebergabe().importAnnehmen({}, QStringLiteral("https://expose.example.de/1"));
    // The address is dropped, not queued: the import still runs on the file.
    EXPECT_FALSE(a.zustand.importe().istLink());
    EXPECT_FALSE(a.zustand.navigation().blatt());
}

TEST(AppZustand, DateiVonEinemZweitenStart) {
    ZustandAufbau a(QStringLiteral("zweiter"));
    Dateien d;
    // A second start in the folder of the files hands on absolute paths; addresses stay.
    const QStringList argumente = AppStart::argumenteAufbereiten(
        {QStringLiteral("Exposé.pdf"), QStringLiteral("rivur://neu"), d.pfad(QStringLiteral("Bad"))}, d.ordner.path());
    EXPECT_EQ(argumente, (QStringList{d.pfad(QStringLiteral("Exposé.pdf")), QStringLiteral("rivur://neu"),
                                      d.pfad(QStringLiteral("Bad"))}));
    // The session is still unknown: the file waits for it. (The hand-over's files are taken in
    // the next turn of the event loop, then read on a worker.)
    a.zustand.uebergabe().dateiAnnehmen(argumente.first());
    // Needed before the wait: until this turn the reading has not begun, and a count of zero tasks
    // would mean "not started" instead of "done".
    QCoreApplication::processEvents();
    ASSERT_TRUE(bis([&] { return a.zustand.aufgaben().laufend() == 0; }));
    // The file has been read by now, but without a session the import is held back.
    EXPECT_FALSE(a.zustand.importe().stand());
    // Signing in releases it at once; no event is processed before the next check.
    a.anmelden();
    EXPECT_EQ(a.zustand.importe().titel(), QStringLiteral("Exposé.pdf"));
    EXPECT_TRUE(a.zustand.navigation().offen<Blatt::NeuesObjekt>());

    // A pipe is never read: the import ends at once in its sentence, the file among the
    // skipped ones.
    ZustandAufbau b(QStringLiteral("rohr"));
    b.anmelden();
    b.zustand.uebergabe().dateiAnnehmen(d.pfad(QStringLiteral("Rohr")));
    // The wait is for any state at all, because the refusal arrives as a finished import in its
    // error phase, so the agent learns why nothing was imported.
    ASSERT_TRUE(bis([&] { return b.zustand.importe().stand().has_value(); }));
    EXPECT_EQ(b.zustand.importe().stand()->phase, EtappenStand::Phase::fehler);
    EXPECT_EQ(b.zustand.importe().stand()->meldung, QStringLiteral("„Rohr“ ist keine Datei."));
    ASSERT_EQ(b.zustand.importe().stand()->abgelehnt.size(), 1);
    // An import that ended in an error no longer counts as running, so it does not block the next
    // one.
    EXPECT_FALSE(b.zustand.importe().laeuftGerade());
}

TEST(AppStart, PdfVonEinemZweitenStart) {
    Dateien d;
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/neu-start.json"));
    // This test runs on the system clock, as two instances talk to each other; the waits below are
    // therefore in real time.
    DemoBestand bestand(Uhr::system(), 0ms, QDateTime::currentDateTimeUtc(), {});
    AppStart start(std::nullopt, einstellungen, &bestand);
    const QString name = QStringLiteral("rivur-neu-%1").arg(QCoreApplication::applicationPid());
    EinzelInstanz erste(name);
    // The listener refers to `start`, which is declared earlier and so outlives the instance that
    // calls it.
    ASSERT_TRUE(erste.lauschen([&start](const QString& a) { start.argumentAnnehmen(a); }));
    start.zustand().sitzung().setzeStand(
        Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), DemoBestand::demoNutzerEmail()}));
    EinzelInstanz zweite(name);
    ASSERT_EQ(zweiterStart(zweite, AppStart::argumenteAufbereiten({QStringLiteral("Exposé.pdf")}, d.ordner.path())),
              EinzelInstanz::Weitergabe::genommen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start.zustand().importe().stand().has_value(); }));
    EXPECT_EQ(start.zustand().importe().titel(), QStringLiteral("Exposé.pdf"));
    EXPECT_TRUE(start.zustand().navigation().offen<Blatt::NeuesObjekt>());
    // Clears the import, since a running one would refuse the next hand-over.
    start.zustand().importe().abmelden();

    // A name with a line break arrives as it is, not as its neighbour with a blank.
    start.zustand().navigation().schliessen();
    // Both files exist on purpose. If the line break turned into a blank on the way, the neighbour
    // would open without any error, and only the title would show it.
    d.schreiben(QStringLiteral("Expose\nneu.pdf"), "%PDF-1.4 neu");
    d.schreiben(QStringLiteral("Expose neu.pdf"), "%PDF-1.4 Nachbar");
    // The path is absolute already and is handed on as it is.
    ASSERT_EQ(zweiterStart(zweite, {d.pfad(QStringLiteral("Expose\nneu.pdf"))}), EinzelInstanz::Weitergabe::genommen);
    ASSERT_TRUE(bis([&] { return start.zustand().importe().stand().has_value(); }));
    EXPECT_EQ(start.zustand().importe().titel(), QStringLiteral("Expose\nneu.pdf"));
    start.zustand().importe().abmelden();
}

TEST(AppZustand, AbmeldenLeertDenImport) {
    ZustandAufbau a(QStringLiteral("abmelden"));
    a.anmelden();
    a.zustand.importe().starten({pdf()});
    // Waits until the import has reached the server side of the demo, by which time its entry is
    // in the settings.
    ASSERT_TRUE(
        a.bisDahin([&] { return a.zustand.importe().stand() && a.zustand.importe().stand()->phase == Phase::warten; }));
    // The key contains the user's id, so each account has an entry of its own.
    const auto schluessel = ImportModell::schluessel(DemoBestand::demoNutzerID());
    EXPECT_TRUE(a.einstellungen.enthaelt(schluessel));
    warteAuf(a.zustand.abmelden());
    EXPECT_FALSE(a.zustand.importe().stand());
    EXPECT_FALSE(a.zustand.importe().aufgabe());
    // Signing out empties the model but leaves the stored entry, so what is kept for this user is
    // not lost with the session.
    EXPECT_TRUE(a.einstellungen.enthaelt(schluessel));
}

}  // namespace

TEST(NeuesObjektBlatt, GanzerBestandBisZurObjektliste) {
    ZustandAufbau a(QStringLiteral("bestand"));
    a.anmelden();
    // Begins in another area with a made-up listing open, so the checks at the end show that the
    // last button changes both.
    a.zustand.navigation().setzeBereich(Navigation::Bereich::uebersicht);
    a.zustand.navigation().setzeObjektPfad({QUuid::createUuid()});
    a.oeffnen(NeuWeg::bestand);
    ASSERT_TRUE(a.sichtbar(QStringLiteral("bestandUebernehmen")));
    // The pointers to the website import and the ImmoScout24 takeover open those pages.
    EXPECT_TRUE(a.finden(QStringLiteral("bestandWebsite")));
    EXPECT_TRUE(a.finden(QStringLiteral("bestandIs24")));

    // Three listings that differ in their attachment: the first names a file missing from the
    // archive, the second one that is in it, the third names none.
    const QByteArray xml =
        "<?xml version=\"1.0\"?><openimmo><immobilie><pfad>a.jpg</pfad></immobilie>"
        "<immobilie><pfad>Expose.pdf</pfad></immobilie><immobilie></immobilie></openimmo>";
    // The picker's answer, in place before the click: an archive on disk with the XML and the one
    // attachment.
    Dialoge::Vorgabe::dateien({zipDateiSchreiben(
        zipBauen({{QStringLiteral("openimmo.xml"), xml}, {QStringLiteral("Expose.pdf"), QByteArrayLiteral("%PDF")}}),
        QStringLiteral("bestand.zip"))});
    a.finden<QAbstractButton>(QStringLiteral("bestandWaehlen"))->click();
    ASSERT_TRUE(a.bisDahin([&] { return a.zustand.bestand().phase().stufe == BestandModell::Stufe::bereit; }));
    a.vor();
    EXPECT_EQ(a.text(QStringLiteral("bestandGefunden")), QStringLiteral("3 Objekte gefunden"));
    a.finden<QAbstractButton>(QStringLiteral("bestandStarten"))->click();
    // The takeover waits on the test clock, so each poll moves it by 500ms; with a standing clock
    // this would run into its time limit.
    ASSERT_TRUE(a.bisDahin([&] {
        a.vor(500ms);
        return a.zustand.bestand().phase().stufe == BestandModell::Stufe::fertig;
    }));
    a.vor();
    // Of the three found, two are taken over and one is refused; the refused one is named with its
    // reason.
    EXPECT_EQ(a.text(QStringLiteral("bestandUebernommen")), QStringLiteral("2 Objekte übernommen"));
    EXPECT_EQ(a.text(QStringLiteral("bestandAbgelehnt")), QStringLiteral("OBJ-3"));
    EXPECT_EQ(a.text(QStringLiteral("bestandGruende")), QStringLiteral("Adresse fehlt"));
    a.finden<QAbstractButton>(QStringLiteral("bestandZurListe"))->click();
    a.vor();
    EXPECT_EQ(a.zustand.navigation().bereich(), Navigation::Bereich::objekte);
    // The made-up listing from the beginning is gone, so the agent lands on the list and not on a
    // single page.
    EXPECT_TRUE(a.zustand.navigation().objektPfad().isEmpty());
    EXPECT_FALSE(a.zustand.navigation().offen<Blatt::NeuesObjekt>());
}

TEST(AppZustand, AbmeldenLeertDieBestandsuebernahme) {
    ZustandAufbau a(QStringLiteral("bestand-abmelden"));
    a.anmelden();
    // The model belongs to the state, so this reference stays valid through the sign-out.
    BestandModell& m = a.zustand.bestand();
    m.oeffnen(zipDateiSchreiben("<openimmo><immobilie></immobilie></openimmo>", QStringLiteral("eins.xml")));
    ASSERT_TRUE(a.bisDahin([&] { return m.phase().stufe == BestandModell::Stufe::bereit; }));
    // Copied out, because the path has to be known after the model has been emptied.
    const QString kopie = *m.kopie();
    EXPECT_TRUE(QFile::exists(kopie));
    warteAuf(a.zustand.abmelden());
    EXPECT_EQ(m.phase().stufe, BestandModell::Stufe::leer);
    EXPECT_FALSE(m.hatPaket());
    // The working copy on disk goes with the session, not just the state in memory; customer data
    // would otherwise stay behind.
    EXPECT_FALSE(QFile::exists(kopie));
}

TEST(NeuesObjektBlatt, VonImmoScout24BisZurObjektliste) {
    ZustandAufbau a(QStringLiteral("is24"));
    a.anmelden();
    a.zustand.navigation().setzeBereich(Navigation::Bereich::uebersicht);
    // Enters through the page for the whole stock and follows its pointer, the way an agent gets
    // there without a direct start way.
    a.oeffnen(NeuWeg::bestand);
    ASSERT_TRUE(a.bisDahin([&] { return a.sichtbar(QStringLiteral("bestandIs24")); }));
    a.finden<QAbstractButton>(QStringLiteral("bestandIs24"))->click();
    // The start button appears only after the account's list has loaded with something to take
    // over.
    ASSERT_TRUE(a.bisDahin([&] { return a.sichtbar(QStringLiteral("vonIs24Starten")); }));
    EXPECT_EQ(a.text(QStringLiteral("neuTitel")), QStringLiteral("Von ImmoScout24"));
    int geladen = 0;
    // Connected before the click, so a reload that happens during the takeover is not missed.
    QObject::connect(&a.zustand.objekte(), &ObjekteModell::ladenGeaendert, [&] { ++geladen; });
    a.finden<QAbstractButton>(QStringLiteral("vonIs24Starten"))->click();
    ASSERT_TRUE(a.bisDahin([&] { return a.sichtbar(QStringLiteral("vonIs24ZurListe")); }));
    EXPECT_GT(geladen, 0);  // the listings were reloaded before the results showed
    // All three new listings, as nothing was unchecked after the load.
    EXPECT_EQ(a.text(QStringLiteral("vonIs24Uebernommen")), QStringLiteral("3 Objekte übernommen"));
    EXPECT_EQ(a.text(QStringLiteral("vonIs24ErgebnisText-158204712")), QStringLiteral("16 Bilder"));
    a.finden<QAbstractButton>(QStringLiteral("vonIs24ZurListe"))->click();
    a.vor();
    EXPECT_EQ(a.zustand.navigation().bereich(), Navigation::Bereich::objekte);
    EXPECT_TRUE(a.zustand.navigation().objektPfad().isEmpty());
    EXPECT_FALSE(a.zustand.navigation().offen<Blatt::NeuesObjekt>());
}
