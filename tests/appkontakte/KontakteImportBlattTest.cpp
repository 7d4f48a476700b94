/*
 * Drives the contact import from reading a list to the result, first through the model alone and
 * then through the sheet built on it. Aufbau wires the model to a scripted source or to the demo
 * service. A test starts a reading or a creation and waits until the model reports the expected
 * phase, then checks texts, counts or widgets. Delays run on a test clock that the test moves by
 * hand, so answers can be made to arrive out of order. The sheet tests find widgets by object name
 * on the page that is current, and share the process-wide settings for file dialogs and reduced
 * motion.
 */
#include "support/FeindlicheDateien.h"
#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/Warten.h"

#include "bereiche/kontakte/KontakteImportBlatt.h"
#include "bereiche/kontakte/KontakteImportBlattModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "design/Beschriftung.h"
#include "design/Darstellung.h"
#include "design/Uebergang.h"
#include "kern/RivurFehler.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <thread>

namespace {

using Fall = KontakteImportBlattModell::Phase::Fall;

GelesenerKontakt gelesen(const QString& name, bool dublette = false) {
    GelesenerKontakt k;
    k.name = name;
    k.email = name.toLower() + QStringLiteral("@beispiel.de");
    k.dublette = dublette;
    return k;
}

// Builds a list that counts as a table: csv format with two headers. The mapping stays unset here;
// Skript fills it in when it echoes.
GeleseneKontaktListe tabelle(QList<GelesenerKontakt> kontakte) {
    GeleseneKontaktListe l;
    l.format = QStringLiteral("csv");
    l.headers = {QStringLiteral("Name"), QStringLiteral("Mail")};
    // The count has to be taken before the next line moves the contacts away; the other way round
    // it would count a moved-from list.
    l.zeilen = kontakte.size();
    l.kontakte = std::move(kontakte);
    return l;
}

// Answers readings with what it is given (by default echoing the mapping sent), each after
// its own delay on the test clock; records every call.
class Skript final : public KontakteImportDaten {
public:
    // Keeps a reference to the clock, which must therefore outlive the script.
    explicit Skript(TestUhr& uhr) : m_uhr(uhr) {}
    struct Aufruf {
        QString name;
        QByteArray daten;
        std::optional<KontaktSpalten> spalten;
    };
    QList<Aufruf> aufrufe;
    // When unset, a reading answers with one contact named after its call number, "Nr 0", "Nr 1"
    // and so on, so a test can tell which reading it is looking at.
    std::optional<GeleseneKontaktListe> antwort;
    QList<int> verzoegerungen;  // per reading, in ms; none or 0: no wait
    int anlegenWarten = 0;      // ms before the creation answers
    // On: the answer carries the mapping that was sent, so a reading without a mapping comes back
    // without one.
    bool echo = true;
    // When unset, the creation reports that it created as many contacts as it was given and that
    // none failed.
    std::optional<KontakteImportErgebnis> ergebnis;
    std::optional<RivurFehler> anlegenFehler;
    QList<GelesenerKontakt> angelegt;
    bool fremderFaden = false;

    // The call is recorded and the answer settled before any wait. A test can thus count calls
    // right after starting them, and changing `antwort` later does not touch a reading already
    // under way. The parameters are taken by value, so they stay valid while the coroutine is
    // suspended.
    QCoro::Task<GeleseneKontaktListe> dateiLesen(QString name, QByteArray daten, std::optional<KontaktSpalten> spalten,
                                                 Abbruch ab) override {
        // Taken before the append, so the first call is number 0 and matches index 0 of
        // `verzoegerungen`.
        const int nr = int(aufrufe.size());
        aufrufe.append({name, daten, spalten});
        GeleseneKontaktListe l = antwort.value_or(tabelle({gelesen(QStringLiteral("Nr %1").arg(nr))}));
        if (echo) l.mapping = spalten;
        // With {0, 300, 100} call 0 answers at once, call 1 after 300 ms and call 2 after 100 ms.
        // The size check lets calls beyond the list pass without a wait.
        if (nr < verzoegerungen.size() && verzoegerungen[nr] > 0)
            co_await m_uhr.warten(std::chrono::milliseconds(verzoegerungen[nr]), ab);
        co_return l;
    }
    // Order matters: the contacts are recorded first, then comes the wait, then a scripted error,
    // then progress and result. A failing creation thus still shows in `angelegt` and reports no
    // progress.
    QCoro::Task<KontakteImportErgebnis> kontakteAnlegen(QList<GelesenerKontakt> kontakte, Fortschritt fortschritt,
                                                        Abbruch ab) override {
        angelegt = kontakte;
        if (anlegenWarten > 0) co_await m_uhr.warten(std::chrono::milliseconds(anlegenWarten), ab);
        if (anlegenFehler) throw *anlegenFehler;
        const qint64 n = kontakte.size();
        // Reports progress from a second thread to check that the model copes with it. For four
        // contacts the reports are 2 of 4 and 4 of 4.
        if (fremderFaden) {
            std::thread faden([&] {
                fortschritt(n / 2, n);
                fortschritt(n, n);
            });
            // The thread uses locals of this coroutine by reference, so it must end before they
            // go. Joining also means that both reports are made before the result is returned.
            faden.join();
        }
        co_return ergebnis.value_or(KontakteImportErgebnis{n, 0});
    }

private:
    TestUhr& m_uhr;
};

// The member order carries the lifetimes: the clock comes first because the stock and the script
// refer to it, and the model comes last so that it is destroyed before the sources and lists it
// was given.
struct Aufbau {
    TestUhr uhr;
    DemoBestand bestand{uhr, std::chrono::milliseconds(0), uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    Skript skript{uhr};
    KontakteModell kontakte;
    AufgabenBereich aufgaben;
    std::unique_ptr<KontakteImportBlattModell> modell;

    // With `demo` the model reads from the demo service, otherwise from `skript`. Contacts are
    // reloaded through the demo service in both cases.
    explicit Aufbau(bool demo = false) {
        KontakteImportDaten& quelle = demo ? static_cast<KontakteImportDaten&>(dienste.kontakteImport()) : skript;
        modell = std::make_unique<KontakteImportBlattModell>(
            KontakteImportBlattModell::Teile{quelle, dienste.kontakte(), kontakte, aufgaben});
    }
    // Looks at the phase as it stands, not at a change. Waiting twice for the same phase therefore
    // proves something when the step in between has already left it, as a new reading does by
    // going to `lesen`.
    bool warteAuf(Fall fall) {
        return bis([&] { return modell->phase().fall == fall; });
    }
};

// Returns the first match that would be visible if `w` itself were shown, which skips widgets on
// hidden pages of the stack. A null result is thus also how the tests state that something is
// absent from the current page.
template <class T = QWidget>
T* kind(QWidget& w, const QString& name) {
    for (T* k : w.findChildren<T*>(name))
        if (k->isVisibleTo(&w)) return k;
    return nullptr;
}

}  // namespace

TEST(KontakteImport, PhasenGegenDieDemo) {
    Aufbau a(true);
    auto& m = *a.modell;
    QList<Fall> gesehen;
    // Connected before the first reading so that the sequence compared at the end is complete. The
    // initial `start` is not in it, since no change led there.
    QObject::connect(&m, &KontakteImportBlattModell::phaseGeaendert, [&] { gesehen.append(m.phase().fall); });
    EXPECT_EQ(m.phase().fall, Fall::start);
    m.lesen(QStringLiteral("liste.csv"), "x", std::nullopt);
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    // Five contacts with one duplicate leave four to create, because duplicates are left out by
    // default.
    EXPECT_EQ(m.gefundenText(), QStringLiteral("5 Kontakte gefunden"));
    EXPECT_EQ(m.dublettenAnzahl(), 1);
    EXPECT_EQ(m.anlegenText(), QStringLiteral("4 Kontakte anlegen"));
    EXPECT_EQ(m.spalten().first, QStringLiteral("Vorname"));
    // Without the company column the server drops the company notes.
    m.spalteSetzen(&KontaktSpalten::company, std::nullopt);
    // The changed mapping triggers a new reading, so the model passes through `lesen` again before
    // this preview.
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    EXPECT_FALSE(m.spalten().company.has_value());
    EXPECT_FALSE(m.liste()->kontakte.first().notes.has_value());
    m.anlegen();
    ASSERT_TRUE(a.warteAuf(Fall::fertig));
    EXPECT_EQ(m.phase().ergebnis, (KontakteImportErgebnis{4, 0}));
    EXPECT_TRUE(a.kontakte.laden().istFertig()) << "the contacts are read again before the result";
    // Polls with the event loop running, so a progress value delivered after the final phase still
    // counts.
    QTRY_COMPARE(m.fortschritt(), 1.0);

    m.andereDatei();
    EXPECT_EQ(m.phase().fall, Fall::start);
    EXPECT_FALSE(m.liste().has_value());
    // Dropped data comes without a file name; for this content the model supplies one ending in
    // .vcf, and the list is then no table and has no columns to map.
    m.datenAbgelegt("BEGIN:VCARD");
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    EXPECT_EQ(m.datei()->name, QStringLiteral("Kontakte.vcf"));
    EXPECT_FALSE(m.liste()->istTabelle());
    EXPECT_EQ(m.gefundenText(), QStringLiteral("2 Kontakte gefunden"));
    // Three readings give three pairs of `lesen` and `vorschau`: the file, the changed mapping and
    // the dropped data. The single `start` comes from choosing another file.
    EXPECT_EQ(gesehen, (QList<Fall>{Fall::lesen, Fall::vorschau, Fall::lesen, Fall::vorschau, Fall::anlegen,
                                    Fall::fertig, Fall::start, Fall::lesen, Fall::vorschau}));
}

TEST(KontakteImport, TexteUndAnzahlen) {
    Aufbau a;
    auto& m = *a.modell;
    // The trailing underscore keeps the name apart from the alias `Fall`, which the loop below
    // still needs for the phases.
    struct Fall_ {
        QList<GelesenerKontakt> kontakte;
        bool weglassen;
        QString gefunden, anlegen, dubletten;
        int anzulegen;
    };
    // Covers singular, plural and zero. Of three contacts with two duplicates, one is created when
    // duplicates are left out and three when they are kept, while the duplicate text says 2 in
    // both cases.
    const QList<Fall_> faelle{
        {{gelesen("A")}, true, "1 Kontakt gefunden", "1 Kontakt anlegen", "0 Dubletten überspringen", 1},
        {{}, true, "0 Kontakte gefunden", "0 Kontakte anlegen", "0 Dubletten überspringen", 0},
        {{gelesen("A"), gelesen("B", true), gelesen("C", true)},
         true,
         "3 Kontakte gefunden",
         "1 Kontakt anlegen",
         "2 Dubletten überspringen",
         1},
        {{gelesen("A"), gelesen("B", true), gelesen("C", true)},
         false,
         "3 Kontakte gefunden",
         "3 Kontakte anlegen",
         "2 Dubletten überspringen",
         3},
        {{gelesen("B", true)}, true, "1 Kontakt gefunden", "0 Kontakte anlegen", "1 Dublette überspringen", 0},
    };
    // One model serves all cases, so both the answer and the switch are set anew before each
    // reading.
    for (const Fall_& f : faelle) {
        a.skript.antwort = tabelle(f.kontakte);
        m.setzeDublettenWeglassen(f.weglassen);
        m.lesen(QStringLiteral("l.csv"), "x", std::nullopt);
        ASSERT_TRUE(a.warteAuf(Fall::vorschau)) << f.gefunden.toStdString();
        EXPECT_EQ(m.gefundenText(), f.gefunden);
        EXPECT_EQ(m.anlegenText(), f.anlegen);
        EXPECT_EQ(m.dublettenText(), f.dubletten);
        EXPECT_EQ(m.anzulegen().size(), f.anzulegen);
    }
    // The phone comes first, followed by the lines of the notes. Both \n and \r\n separate lines,
    // so two line breaks and the phone make four parts joined by " · ".
    GelesenerKontakt d;
    d.phone = QStringLiteral("0831 1");
    d.notes = QStringLiteral("Firma: Ott\nRückruf\r\nbald");
    EXPECT_EQ(KontakteImportBlattModell::detailZeile(d), QStringLiteral("0831 1 · Firma: Ott · Rückruf · bald"));
    EXPECT_EQ(KontakteImportBlattModell::detailZeile({}), QString());
    EXPECT_EQ(KontakteImportBlattModell::angelegtText(1), QStringLiteral("1 Kontakt angelegt"));
    EXPECT_EQ(KontakteImportBlattModell::fehlgeschlagenText(2),
              QStringLiteral("2 Kontakte ließen sich nicht anlegen."));
}

TEST(KontakteImport, FehlerseitenUndWasBleibt) {
    Aufbau a;
    auto& m = *a.modell;
    // A vCard without contacts: the error page; the earlier list stays.
    m.lesen(QStringLiteral("a.csv"), "x", std::nullopt);
    // This first preview supplies the list that must survive the failed reading below.
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    GeleseneKontaktListe leer;
    leer.format = QStringLiteral("vcard");
    a.skript.antwort = leer;
    m.setzeDublettenWeglassen(false);
    m.lesen(QStringLiteral("b.vcf"), "y", std::nullopt);
    // No contacts is an error for a vCard, whereas an empty table reaches the preview with "0
    // Kontakte gefunden".
    ASSERT_TRUE(a.warteAuf(Fall::fehler));
    EXPECT_EQ(m.phase().text, QStringLiteral("In der Datei wurden keine Kontakte gefunden."));
    EXPECT_TRUE(m.liste().has_value());
    // Starting over resets the phase but keeps the user's choice about duplicates, which was
    // switched off above.
    m.neuBeginnen();
    EXPECT_EQ(m.phase().fall, Fall::start);
    EXPECT_FALSE(m.dublettenWeglassen());

    // Every batch failed: the service's sentence for "unbekannt".
    a.skript.antwort.reset();
    m.lesen(QStringLiteral("c.csv"), "z", std::nullopt);
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    a.skript.anlegenFehler = RivurFehler::unbekannt(QStringLiteral("Die Kontakte konnten nicht angelegt werden."));
    m.anlegen();
    ASSERT_TRUE(a.warteAuf(Fall::fehler));
    // The page shows the general sentence, not the text carried by the error.
    EXPECT_EQ(m.phase().text, QStringLiteral("Das hat nicht geklappt. Bitte versuch es noch einmal."));
    // List and file outlive the failed creation, so the user's reading is not lost.
    EXPECT_TRUE(m.liste().has_value());
    EXPECT_TRUE(m.datei().has_value());
}

TEST(KontakteImport, NurDieNeuesteLesungZaehlt) {
    Aufbau a;
    auto& m = *a.modell;
    // Indexed by call: the first reading answers at once, the second is slower than the third, so
    // the older answer arrives last.
    a.skript.verzoegerungen = {0, 300, 100};
    m.lesen(QStringLiteral("a.csv"), "x", std::nullopt);
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    m.spalteSetzen(&KontaktSpalten::name, QStringLiteral("Name"));
    m.spalteSetzen(&KontaktSpalten::name, QStringLiteral("Name"));  // the same column again reads again
    // Both calls are already recorded although neither has answered; a reading under way does not
    // hold back the next.
    EXPECT_EQ(a.skript.aufrufe.size(), 3);
    // At 100 ms only call 2 is due; call 1 still has 200 ms to go.
    a.uhr.vorstellen(std::chrono::milliseconds(100));
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    EXPECT_EQ(m.liste()->kontakte.first().name, QStringLiteral("Nr 2"));
    // Now 300 ms have passed and call 1 is due. If its answer were accepted, the name would turn
    // to "Nr 1".
    a.uhr.vorstellen(std::chrono::milliseconds(200));
    // Runs the event loop for a moment so that a late answer would have the chance to land before
    // the check.
    QTest::qWait(20);
    EXPECT_EQ(m.liste()->kontakte.first().name, QStringLiteral("Nr 2")) << "the older answer is dropped";
    EXPECT_EQ(a.skript.aufrufe[2].spalten->name, QStringLiteral("Name"));
    // A changed mapping sends the same bytes again, so the model has to keep the file's content
    // after the first reading.
    EXPECT_EQ(a.skript.aufrufe[2].daten, QByteArray("x"));
}

TEST(KontakteImport, DateiwahlGroesseUndLesbarkeit) {
    Aufbau a;
    auto& m = *a.modell;
    QTemporaryDir ordner;
    const QString gross = ordner.filePath(QStringLiteral("gross.csv"));
    {
        // The inner scope closes the file before it is picked. Resizing gives it one byte more
        // than the limit without the test having to write the content.
        QFile f(gross);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(KontakteImportBlattModell::hoechstGroesse + 1));
    }
    m.dateiGewaehlt(gross);
    ASSERT_TRUE(a.warteAuf(Fall::fehler));
    EXPECT_EQ(m.phase(),
              (KontakteImportBlattModell::Phase{Fall::fehler, {}, "Die Datei ist zu groß (höchstens 20 MB)."}));
    m.neuBeginnen();
    m.datenAbgelegt(QByteArray(KontakteImportBlattModell::hoechstGroesse + 1, 'x'));
    // Checked without waiting: for dropped data the size is judged before the call returns.
    EXPECT_EQ(m.phase().fall, Fall::fehler);
    m.neuBeginnen();
    m.dateiGewaehlt(ordner.filePath(QStringLiteral("fehlt.csv")));
    ASSERT_TRUE(a.warteAuf(Fall::fehler));
    EXPECT_EQ(m.phase().text, QStringLiteral("Die Datei ließ sich nicht öffnen."));
    m.neuBeginnen();
    m.dateiGewaehlt(ordner.path());
    ASSERT_TRUE(a.warteAuf(Fall::fehler));
    EXPECT_EQ(m.phase().text, QStringLiteral("Die Datei ließ sich nicht öffnen.")) << "a folder";
    // None of the four refusals above, two for size and two for opening, got as far as a reading.
    EXPECT_TRUE(a.skript.aufrufe.isEmpty());

    const QString genau = ordner.filePath(QStringLiteral("Büro Liste.tsv"));
    {
        QFile f(genau);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Name\tMail\n");
    }
    m.neuBeginnen();
    m.dateiGewaehlt(genau);
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    ASSERT_EQ(a.skript.aufrufe.size(), 1);
    // The source gets the bare file name without its folder, with umlaut and space intact, and the
    // bytes unchanged including the tab.
    EXPECT_EQ(a.skript.aufrufe[0].name, QStringLiteral("Büro Liste.tsv"));
    EXPECT_EQ(a.skript.aufrufe[0].daten, QByteArray("Name\tMail\n"));
    // The first reading of a file sends no mapping and leaves the choice of columns to the source.
    EXPECT_FALSE(a.skript.aufrufe[0].spalten.has_value());
}

// Hostile files picked as the contact list: each ends at once in its sentence, the server is
// never asked; the sound file beside them is read (the control).
TEST(KontakteImport, FeindlicheDateien) {
    Aufbau a;
    auto& m = *a.modell;
    const QString ordner = testOrdner() + QStringLiteral("/kontakte-feindlich");
    // Matched to the files by index, so the order must follow feindlicheDateien, and a further
    // file there needs a further sentence here.
    const QStringList saetze{QStringLiteral("Die Datei ließ sich nicht öffnen."),
                             QStringLiteral("Die Datei ließ sich nicht öffnen."),
                             QStringLiteral("Die Datei ist zu groß (höchstens 20 MB)."),
                             QStringLiteral("Die Datei ließ sich nicht öffnen.")};
    const auto faelle = feindlicheDateien(ordner, QStringLiteral(".csv"));
    for (qsizetype i = 0; i < faelle.size(); ++i) {
        // Names the current file in a failure message, since the checks in the loop are the same
        // for each.
        SCOPED_TRACE(faelle[i].fall);
        m.neuBeginnen();
        m.dateiGewaehlt(faelle[i].pfad);
        ASSERT_TRUE(a.warteAuf(Fall::fehler));
        EXPECT_EQ(m.phase().text, saetze[i]);
    }
    EXPECT_TRUE(a.skript.aufrufe.isEmpty());
    m.neuBeginnen();
    m.dateiGewaehlt(guteDatei(ordner, QStringLiteral("gut.csv"), "Name;Mail\n"));
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    EXPECT_EQ(a.skript.aufrufe.size(), 1);
}

TEST(KontakteImport, FortschrittVonAnderemFaden) {
    Aufbau a;
    auto& m = *a.modell;
    a.skript.antwort = tabelle({gelesen("A"), gelesen("B"), gelesen("C"), gelesen("D")});
    a.skript.fremderFaden = true;
    // Differs on purpose from the four contacts in the list: the model must pass the reported
    // result on, not work it out from the number sent.
    a.skript.ergebnis = KontakteImportErgebnis{3, 2};
    m.lesen(QStringLiteral("a.csv"), "x", std::nullopt);
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    // Created after the preview, so it counts just the signals of the creation, one for each of
    // the two reports.
    QSignalSpy stufen(&m, &KontakteImportBlattModell::fortschrittGeaendert);
    m.anlegen();
    ASSERT_TRUE(a.warteAuf(Fall::fertig));
    QTRY_COMPARE(stufen.size(), 2);
    EXPECT_EQ(m.fortschritt(), 1.0);
    EXPECT_EQ(m.phase().ergebnis, (KontakteImportErgebnis{3, 2}));
}

TEST(KontakteImportOberflaeche, VorschauZuordnungUndHintergrund) {
    // The preset dialog answers are process-wide, so they are cleared here and again at the end to
    // keep tests apart.
    Dialoge::Vorgabe::zuruecksetzen();
    Aufbau a;
    QList<GelesenerKontakt> viele;
    // 41 contacts are one more than the sample shows, and the first two are duplicates, which
    // leaves 39 to create.
    for (int i = 0; i < 41; ++i) viele.append(gelesen(QStringLiteral("K%1").arg(i), i < 2));
    a.skript.antwort = tabelle(viele);
    a.skript.echo = true;
    auto blatt = std::make_unique<KontakteImportBlatt>(*a.modell, a.uhr);
    blatt->show();
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("liste.csv"));
    {
        // A real file is needed because picking goes through the disk; its content does not
        // matter, as the script answers with the prepared list.
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Name;Mail\n");
    }
    // Must be set before the click, which asks for a file and takes this path as the answer.
    Dialoge::Vorgabe::dateien({pfad});
    QTest::mouseClick(kind<QAbstractButton>(*blatt, "dateiWaehlen"), Qt::LeftButton);
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    // Lets the sheet finish building and laying out the page for the new phase before its widgets
    // are looked up.
    QApplication::processEvents();
    EXPECT_EQ(kind<QLabel>(*blatt, "gefunden")->text(), QStringLiteral("41 Kontakte gefunden"));
    EXPECT_EQ(kind<QLabel>(*blatt, "weitere")->text(), QStringLiteral("und 1 weitere"));
    {
        // It stands inside the sample card, padded 16 like the rows, its line whole.
        auto* weitere = kind<QLabel>(*blatt, "weitere");
        QWidget* karte = kind(*blatt, "stichprobe");
        // Shifts the label's inner rectangle into the card's coordinates, so that the distances
        // below are measured from the card's edges.
        const QRect text = weitere->contentsRect().translated(weitere->mapTo(karte, QPoint(0, 0)));
        EXPECT_GE(text.height(), weitere->fontMetrics().height());
        EXPECT_GE(text.left(), 16);
        EXPECT_LE(text.bottom(), karte->height() - 16);
    }
    // The hyphen in the pattern keeps the "probeName" labels inside the rows out of the count.
    EXPECT_EQ(blatt->findChildren<QWidget*>(QRegularExpression("^probe-")).size(), 40);
    EXPECT_EQ(kind<QLabel>(*blatt, "dublettenText")->text(), QStringLiteral("2 Dubletten überspringen"));
    EXPECT_EQ(kind<QAbstractButton>(*blatt, "anlegen")->text(), QStringLiteral("39 Kontakte anlegen"));
    ASSERT_NE(kind(*blatt, "ohneNamen"), nullptr) << "the server used no name column";

    // "Keine" for the name: a new reading with that mapping; the warning stays.
    auto* name = kind<QPushButton>(*blatt, "zuordnung-0");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Keine"));
    name->menu()->findChild<QAction*>("keine")->trigger();
    // The reading starts within the menu action itself, so the second call is there before any
    // waiting.
    EXPECT_EQ(a.skript.aufrufe.size(), 2);
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    QApplication::processEvents();
    EXPECT_NE(kind(*blatt, "ohneNamen"), nullptr);
    // The button is looked up again because the page was refreshed by the reading, and the earlier
    // pointer may no longer belong to it. "kopf-0" stands for the first header, "Name".
    kind<QPushButton>(*blatt, "zuordnung-0")->menu()->findChild<QAction*>("kopf-0")->trigger();
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    QApplication::processEvents();
    EXPECT_EQ(kind<QPushButton>(*blatt, "zuordnung-0")->text(), QStringLiteral("Name"));
    EXPECT_EQ(kind(*blatt, "ohneNamen"), nullptr);

    // The switch leaves the preview standing: the duplicates' names lose their dimming and
    // the button counts them, both ways.
    QWidget* ersteZeile = kind(*blatt, "probe-0");
    // Looks the row up by name at each call and gives no colour when it holds no name label.
    auto nameFarbe = [&](const char* zeile) {
        auto* name = kind(*blatt, zeile)->findChild<Beschriftung*>("probeName");
        return name ? name->farbe() : std::nullopt;
    };
    EXPECT_EQ(nameFarbe("probe-0"), RivurFarbe::textBlass);
    EXPECT_EQ(nameFarbe("probe-2"), RivurFarbe::text);
    kind<QCheckBox>(*blatt, "dublettenWeglassen")->click();
    QApplication::processEvents();
    EXPECT_FALSE(a.modell->dublettenWeglassen());
    EXPECT_EQ(kind<QAbstractButton>(*blatt, "anlegen")->text(), QStringLiteral("41 Kontakte anlegen"));
    EXPECT_EQ(kind(*blatt, "probe-0"), ersteZeile);
    EXPECT_EQ(nameFarbe("probe-0"), RivurFarbe::text);
    EXPECT_EQ(nameFarbe("probe-1"), RivurFarbe::text);
    // The other direction: a change made in the model must reach the check box, the button and the
    // dimming.
    a.modell->setzeDublettenWeglassen(true);
    EXPECT_TRUE(kind<QCheckBox>(*blatt, "dublettenWeglassen")->isChecked());
    EXPECT_EQ(kind<QAbstractButton>(*blatt, "anlegen")->text(), QStringLiteral("39 Kontakte anlegen"));
    EXPECT_EQ(nameFarbe("probe-1"), RivurFarbe::textBlass);
    kind<QCheckBox>(*blatt, "dublettenWeglassen")->click();
    QApplication::processEvents();
    EXPECT_EQ(kind<QAbstractButton>(*blatt, "anlegen")->text(), QStringLiteral("41 Kontakte anlegen"));

    // A vCard list has no mapping.
    GeleseneKontaktListe karte;
    karte.format = QStringLiteral("vcard");
    karte.kontakte = {gelesen("V")};
    a.skript.antwort = karte;
    kind<QAbstractButton>(*blatt, "andereDatei")->click();
    QApplication::processEvents();
    EXPECT_TRUE(kind(*blatt, "importStart") != nullptr);
    Dialoge::Vorgabe::dateien({pfad});
    kind<QAbstractButton>(*blatt, "dateiWaehlen")->click();
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    QApplication::processEvents();
    EXPECT_EQ(kind(*blatt, "zuordnung"), nullptr);
    EXPECT_EQ(kind<QLabel>(*blatt, "gefunden")->text(), QStringLiteral("1 Kontakt gefunden"));
    // The name column chosen for the earlier file does not carry over to a newly picked one.
    EXPECT_FALSE(a.skript.aufrufe.last().spalten.has_value());

    // Closing during the creation: it runs on and the contacts are read again.
    a.skript.anlegenWarten = 100;
    kind<QAbstractButton>(*blatt, "anlegen")->click();
    // The click has already moved the model to the creation, so the close button has its other
    // text without any waiting.
    EXPECT_EQ(kind<QPushButton>(*blatt, "schliessen")->text(), QStringLiteral("Im Hintergrund"));
    // The sheet goes before the model it refers to. The creation is still waiting on the clock at
    // this point, and its source, the contact list and the task area live on in `a`.
    blatt.reset();
    a.modell.reset();
    // Nothing has been reloaded yet; the contacts are read after the creation has ended, which the
    // next step of the clock allows.
    EXPECT_TRUE(a.kontakte.laden().istNochNicht());
    a.uhr.vorstellen(std::chrono::milliseconds(100));
    QTRY_VERIFY(a.kontakte.laden().istFertig());
    EXPECT_EQ(a.skript.angelegt.size(), 1);
    Dialoge::Vorgabe::zuruecksetzen();
}

TEST(KontakteImportOberflaeche, ErgebnisUndFehlerSeite) {
    Aufbau a;
    a.skript.antwort = tabelle({gelesen("A"), gelesen("B"), gelesen("C"), gelesen("D"), gelesen("E")});
    // Both counts above zero, so the result page has to show its success line and its failure line
    // together.
    a.skript.ergebnis = KontakteImportErgebnis{3, 2};
    auto blatt = std::make_unique<KontakteImportBlatt>(*a.modell, a.uhr);
    blatt->show();
    a.modell->lesen(QStringLiteral("a.csv"), "x", std::nullopt);
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    kind<QAbstractButton>(*blatt, "anlegen")->click();
    ASSERT_TRUE(a.warteAuf(Fall::fertig));
    EXPECT_EQ(kind<QLabel>(*blatt, "angelegt")->text(), QStringLiteral("3 Kontakte angelegt"));
    EXPECT_EQ(kind<QLabel>(*blatt, "fehlgeschlagen")->text(), QStringLiteral("2 Kontakte ließen sich nicht anlegen."));
    EXPECT_EQ(kind<QPushButton>(*blatt, "schliessen")->text(), QStringLiteral("Schließen"));
    // Another page fades in with the spring on the sheet's clock, under reduce motion within 0.18 s.
    auto* seiten = blatt->findChild<QStackedWidget*>();
    ASSERT_NE(seiten, nullptr);
    // A missing or disabled effect counts as fully opaque, which is how a finished fade looks.
    auto deckkraft = [seiten] {
        auto* e = qobject_cast<QGraphicsOpacityEffect*>(seiten->currentWidget()->graphicsEffect());
        return e && e->isEnabled() ? e->opacity() : 1.0;
    };
    // The test clock has stood still since the page changed, so the fade is still near its start.
    EXPECT_LT(deckkraft(), 0.5);
    a.uhr.vorstellen(std::chrono::milliseconds(200));
    Uebergang::alleNachziehen();
    // After 200 ms the spring is still moving; a further second brings it to rest.
    EXPECT_LT(deckkraft(), 1.0);
    a.uhr.vorstellen(std::chrono::milliseconds(1000));
    Uebergang::alleNachziehen();
    EXPECT_EQ(deckkraft(), 1.0);

    // Applies to the whole process, so it is switched back below once the fade has been checked.
    Darstellung::aktuell().setzeWenigerBewegung(true);
    a.modell->neuBeginnen();
    a.modell->dateiGewaehlt(QStringLiteral("/gibt/es/nicht.csv"));
    ASSERT_TRUE(a.warteAuf(Fall::fehler));
    EXPECT_LT(deckkraft(), 0.5);
    a.uhr.vorstellen(std::chrono::milliseconds(200));
    Uebergang::alleNachziehen();
    // The same 200 ms that left the spring unfinished are enough here, being more than the 180 ms
    // allowed.
    EXPECT_EQ(deckkraft(), 1.0);
    Darstellung::aktuell().setzeWenigerBewegung(false);
    EXPECT_EQ(kind<QLabel>(*blatt, "fehlerText")->text(), QStringLiteral("Die Datei ließ sich nicht öffnen."));
    EXPECT_EQ(kind<QLabel>(*blatt, "fehlerTitel")->text(), QStringLiteral("Das hat nicht geklappt"));
    kind<QAbstractButton>(*blatt, "neuBeginnen")->click();
    EXPECT_NE(kind(*blatt, "importStart"), nullptr);
}

// The result page opens at its top, wherever the long preview before it was scrolled to.
TEST(KontakteImportOberflaeche, ErgebnisseiteOben) {
    Aufbau a;
    QList<GelesenerKontakt> viele;
    for (int i = 0; i < 40; ++i) viele.append(gelesen(QStringLiteral("K%1").arg(i)));
    a.skript.antwort = tabelle(viele);
    a.skript.ergebnis = KontakteImportErgebnis{40, 0};
    auto blatt = std::make_unique<KontakteImportBlatt>(*a.modell, a.uhr);
    // The fixed size makes 40 rows overflow the sheet; without a scroll range the test would prove
    // nothing, hence the checks on the scroll bar below.
    blatt->resize(560, 600);
    blatt->show();
    a.modell->lesen(QStringLiteral("a.csv"), "x", std::nullopt);
    ASSERT_TRUE(a.warteAuf(Fall::vorschau));
    QApplication::processEvents();
    auto* flaeche = kind<QScrollArea>(*blatt, "importFlaeche");
    ASSERT_NE(flaeche, nullptr);
    QScrollBar* leiste = flaeche->verticalScrollBar();
    ASSERT_GT(leiste->maximum(), 0) << "the preview is longer than the sheet";
    auto* anlegen = kind<QAbstractButton>(*blatt, "anlegen");
    // Scrolls down to the button, as a user would have to, so that the result page has an offset
    // to reset.
    flaeche->ensureWidgetVisible(anlegen);
    ASSERT_GT(leiste->value(), 0);
    anlegen->click();
    ASSERT_TRUE(a.warteAuf(Fall::fertig));
    QApplication::processEvents();
    EXPECT_EQ(leiste->value(), 0);
    auto* angelegt = kind<QLabel>(*blatt, "angelegt");
    ASSERT_NE(angelegt, nullptr);
    // A scroll value of 0 alone does not show that the label is in view, so its position in the
    // viewport is checked too: top not above it, bottom edge inside it.
    const QPoint oben = angelegt->mapTo(flaeche->viewport(), QPoint(0, 0));
    EXPECT_GE(oben.y(), 0);
    EXPECT_LT(oben.y() + angelegt->height(), flaeche->viewport()->height());
}
