// The exposé design page: the colour conversions, its view model on the demo settings (load,
// unsaved changes by save payload, saving, discarding, image uploads) and the page offscreen.

#include "support/Test.h"
#include "support/TestUhr.h"

#include "bereiche/expose/ExposeEinstellungenAnsicht.h"
#include "bereiche/expose/ExposeEinstellungenModell.h"
#include "teile/ProfilBildModell.h"
#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "demo/DemoExpose.h"
#include "design/HexFarbe.h"
#include "design/Zustandsknopf.h"
#include "kern/Aufgaben.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The demo settings, with the loaded record scripted and the uploads recorded.
class SkriptEinstellungen final : public ExposeEinstellungenDaten {
public:
    // Keeps a reference to the demo source, so that source has to outlive this object; in Aufbau
    // it does because dienste is declared before daten.
    explicit SkriptEinstellungen(ExposeEinstellungenDaten& demo) : m_demo(demo) {}
    // When set, this record takes the place of the one the demo returned. Left empty, the demo's
    // own record passes through.
    std::optional<ExposeEinstellungen> geladen;
    struct Upload {
        qsizetype groesse;
        QString ordner, endung, typ;
    };
    // One entry per upload call, added before the demo answers, so an upload that fails later is
    // counted too.
    QList<Upload> uploads;
    // Filled only after the demo has finished the save. A failed save throws out of the co_await
    // and adds nothing.
    QList<ExposeEinstellungen> gespeichert;

    QCoro::Task<ExposeEinstellungen> exposeEinstellungenLaden(Abbruch ab) override {
        // The demo is awaited even when its record is then replaced, so its delay and its scripted
        // failures also apply to a scripted record.
        ExposeEinstellungen e = co_await m_demo.exposeEinstellungenLaden(ab);
        if (geladen) co_return *geladen;
        co_return e;
    }
    QCoro::Task<void> exposeEinstellungenSpeichern(ExposeEinstellungen e, Abbruch ab) override {
        co_await m_demo.exposeEinstellungenSpeichern(e, ab);
        gespeichert.append(e);
    }
    QCoro::Task<void> wasserzeichenSpeichern(bool an, std::optional<QString> p, JSONWert k, Abbruch ab) override {
        // Not a coroutine: the demo's task is handed on as it is, and nothing is recorded. The
        // checklist call works the same way.
        return m_demo.wasserzeichenSpeichern(an, p, k, ab);
    }
    QCoro::Task<void> checklistenVorlageSpeichern(QList<CheckEintrag> e, Abbruch ab) override {
        return m_demo.checklistenVorlageSpeichern(e, ab);
    }
    QCoro::Task<QString> exposeDateiHochladen(QByteArray d, QString o, QString e, QString t, Abbruch ab) override {
        // Only the size is kept, not the bytes. Recording first lets a test see that a refused
        // image never got as far as this call.
        uploads.append({d.size(), o, e, t});
        return m_demo.exposeDateiHochladen(d, o, e, t, ab);
    }

private:
    ExposeEinstellungenDaten& m_demo;
};

// The members are built in this order and destroyed in reverse. The model m takes the source,
// catalog, clock and task scope, so it must stay last: it is built after them and gone before
// them.
struct Aufbau {
    TestUhr uhr;
    // A delay, so that each call stays open until the clock moves.
    DemoBestand bestand{uhr, std::chrono::milliseconds(10), uhr.jetzt(), {}};
    DemoDienste dienste{bestand};
    SkriptEinstellungen daten{dienste.dienste().exposeEinstellungen};
    std::optional<KatalogExposeEinstellungen> katalog = Katalog::standard().exposeEinstellungen;
    AufgabenBereich aktionen;
    ExposeEinstellungenModell m{{daten, katalog, uhr, aktionen}};

    // The demo's store is reached through a static function and would carry saved settings from
    // one test into the next. It is emptied here and again in the destructor, so the order of the
    // tests does not matter.
    Aufbau() { DemoExposeEinstellungen::speicher().setzen(std::nullopt); }
    ~Aufbau() { DemoExposeEinstellungen::speicher().setzen(std::nullopt); }
    // The default of 10 ms equals the delay given to the demo, so one call lets one open request
    // finish. Several rounds of events follow, because work resumed in one round may post more for
    // the next.
    void vor(std::chrono::milliseconds dauer = 10ms) {
        uhr.vorstellen(dauer);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    // Loads and checks that the form is reached. The fatal assertion needs a function returning
    // void, and it leaves only this helper, not the calling test.
    void geladen() {
        m.laden();
        vor();
        ASSERT_EQ(m.ansicht(), ExposeEinstellungenModell::Ansicht::formular);
    }
};

// A real, tiny PNG. The upload tests need bytes whose beginning identifies the image type, unlike
// the plain runs of one letter used for the size limit.
QByteArray png() {
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return daten;
}

}  // namespace

TEST(HexFarbe, AusHexUndZurueck) {
    // A blank in front, a tab behind and mixed case are all accepted. The pairs give 1A = 1*16+10
    // = 26, 2b = 2*16+11 = 43 and 3C = 3*16+12 = 60.
    const auto f = farbeAusHex(QStringLiteral(" #1A2b3C\t"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->red(), 26);
    EXPECT_EQ(f->green(), 43);
    EXPECT_EQ(f->blue(), 60);
    EXPECT_EQ(f->alpha(), 255);
    // The refused texts: no hash sign, five digits, a letter outside the hex range, a line break
    // at the end, nothing at all, seven digits. The line break matters: unlike blank and tab it is
    // not trimmed away.
    for (const char* nichts : {"1A2b3C", "#1A2b3", "#1A2b3G", "#1A2b3C\n", "", "#1A2b3C4"})
        EXPECT_FALSE(farbeAusHex(QString::fromUtf8(nichts))) << nichts;
    EXPECT_EQ(hexAusFarbe(QColor(255, 0, 0)), QStringLiteral("#ff0000"));
    // Half of 255 is 127.5 and has to come out as 128, which is 80 in hex, not 7f.
    EXPECT_EQ(hexAusFarbe(QColor::fromRgbF(0.5f, 0.0f, 1.0f)), QStringLiteral("#8000ff"));
    // The way there and back keeps the colour but not the spelling: upper case comes back as lower
    // case.
    EXPECT_EQ(hexAusFarbe(*farbeAusHex(QStringLiteral("#1A2B3C"))), QStringLiteral("#1a2b3c"));
}

TEST(ExposeEinstellungenModell, LadefehlerDannFormular) {
    Aufbau a;
    EXPECT_EQ(a.m.ansicht(), ExposeEinstellungenModell::Ansicht::laedt);
    // The failure is meant for one call of this name, so the second laden() below succeeds without
    // any resetting.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("exposeEinstellungenLaden"));
    a.m.laden();
    a.vor();
    EXPECT_EQ(a.m.ansicht(), ExposeEinstellungenModell::Ansicht::fehler);
    EXPECT_EQ(a.m.ladeFehler(), RivurFehler::keinNetz().meldung());
    a.m.laden();
    a.vor();
    EXPECT_EQ(a.m.ansicht(), ExposeEinstellungenModell::Ansicht::formular);
    EXPECT_FALSE(a.m.hatAenderungen());
    EXPECT_EQ(a.m.status().text, a.katalog->texte.allesGespeichert);

    // Without the catalog section the form never shows.
    Aufbau ohne;
    ohne.katalog.reset();
    // ohne.m was built while the section was still there, so a second model is made from the
    // emptied optional.
    ExposeEinstellungenModell m({ohne.daten, ohne.katalog, ohne.uhr, ohne.aktionen});
    m.laden();
    ohne.vor();
    // The request has had its time to finish, yet the view stays at loading rather than turning to
    // an error.
    EXPECT_EQ(m.ansicht(), ExposeEinstellungenModell::Ansicht::laedt);
}

TEST(ExposeEinstellungenModell, UngespeicherteAenderungenNachSpeicherform) {
    Aufbau a;
    ExposeEinstellungen ohneSchalter =
        ExposeEinstellungen::aus(DemoExposeEinstellungen::demoWerte(), Katalog::standard());
    // Removes the key altogether, which is different from storing false. The cases below depend on
    // a missing switch counting as on.
    ohneSchalter.werte.entfernen(QStringLiteral("show_energy"));
    a.daten.geladen = ohneSchalter;
    a.geladen();
    // Loading must not fill in the missing key; the model's state keeps the gap.
    ASSERT_FALSE(a.m.stand()->werte.wert(QStringLiteral("show_energy")));
    const QString name = a.m.wert(QStringLiteral("agent_name"));

    // Two expectations per case, because they can differ: an invalid colour is a change, but one
    // that cannot be saved.
    struct Fall {
        const char* was;
        std::function<void(ExposeEinstellungenModell&)> aendern;
        bool aenderung;
        bool speicherbar;
    };
    // Changes are judged by what would be saved. Blanks at the end of a name make no difference
    // there, and neither does writing "on" for a switch that is missing; only switching it off
    // does.
    const QList<Fall> faelle{
        {"Leerzeichen am Ende",
         [&](auto& m) { m.setzeText(QStringLiteral("agent_name"), name + QStringLiteral("  ")); }, false, false},
        {"Schalter ausdrücklich an", [](auto& m) { m.setzeSchalter(QStringLiteral("show_energy"), true); }, false,
         false},
        {"Schalter aus", [](auto& m) { m.setzeSchalter(QStringLiteral("show_energy"), false); }, true, true},
        {"andere Farbe", [](auto& m) { m.setzeFarbe(QStringLiteral("primary_color"), QColor(1, 2, 3)); }, true, true},
        {"ungültige Farbe",
         [](auto& m) {
             // The new name alone could be saved. The five-digit colour next to it blocks the
             // whole record.
             m.setzeText(QStringLiteral("agent_name"), QStringLiteral("Neu"));
             m.setzeText(QStringLiteral("accent_color"), QStringLiteral("#12ab3"));
         },
         true, false},
        {"hin und zurück",
         [&](auto& m) {
             // Typing the old value again ends the change, so the state is compared with the saved
             // one and not merely marked as touched.
             m.setzeText(QStringLiteral("agent_name"), QStringLiteral("Neu"));
             m.setzeText(QStringLiteral("agent_name"), name);
         },
         false, false},
    };
    for (const Fall& f : faelle) {
        // Back to the loaded record before each case, otherwise the edits of one case would add to
        // the next.
        a.m.verwerfen();
        f.aendern(a.m);
        EXPECT_EQ(a.m.hatAenderungen(), f.aenderung) << f.was;
        EXPECT_EQ(a.m.kannSpeichern(), f.speicherbar) << f.was;
        EXPECT_EQ(a.m.status().text, f.aenderung ? a.katalog->texte.offen : a.katalog->texte.allesGespeichert) << f.was;
    }
    a.m.setzeText(QStringLiteral("accent_color"), QStringLiteral("#12ab3"));
    EXPECT_FALSE(a.m.farbenGueltig());
    // A text that is no colour still needs something to show in the well: a middle grey.
    EXPECT_EQ(a.m.farbe(QStringLiteral("accent_color")), QColor(128, 128, 128));
    EXPECT_EQ(a.m.status().symbol, QStringLiteral("circle.dotted"));
}

TEST(ExposeEinstellungenModell, SpeichernWaehrendTippenUndFehler) {
    Aufbau a;
    a.geladen();
    a.m.setzeText(QStringLiteral("agent_name"), QStringLiteral("Erste Fassung"));
    a.m.speichern();
    EXPECT_EQ(a.m.knopf(), Knopfzustand::arbeitet(QStringLiteral("Wird gespeichert")));
    // The save is still open, as the clock has not moved since the press. The request must carry
    // the text from the moment of the press, not this one.
    a.m.setzeText(QStringLiteral("agent_name"), QStringLiteral("Zweite Fassung"));  // during the save
    a.vor();
    ASSERT_EQ(a.daten.gespeichert.size(), 1);
    EXPECT_EQ(a.daten.gespeichert[0].text(QStringLiteral("agent_name")), QStringLiteral("Erste Fassung"));
    EXPECT_EQ(a.m.knopf(), Knopfzustand::fertig(a.katalog->texte.gespeichert));
    // The second text was not part of the request, so it still counts as unsaved although the
    // button reports success.
    EXPECT_TRUE(a.m.hatAenderungen());
    EXPECT_EQ(a.m.status().text, a.katalog->texte.offen);
    // The button shows success for 1400 ms after the save ends: still there at 1399, ready again
    // one millisecond later.
    a.vor(1399ms);
    EXPECT_EQ(a.m.knopf().fall(), Knopfzustand::Fall::fertig);
    a.vor(1ms);
    EXPECT_EQ(a.m.knopf(), Knopfzustand::bereit());

    // A failed save keeps every edit and shows the sentence; typing clears only the sentence.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("exposeEinstellungenSpeichern"));
    a.m.speichern();
    a.vor();
    EXPECT_EQ(a.m.knopf(), Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
    EXPECT_EQ(a.m.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(a.m.status().farbe, RivurFarbe::fehler);
    EXPECT_EQ(a.m.wert(QStringLiteral("agent_name")), QStringLiteral("Zweite Fassung"));
    EXPECT_TRUE(a.m.kannSpeichern());
    a.m.setzeText(QStringLiteral("agent_name"), QStringLiteral("Zweite Fassung!"));
    EXPECT_FALSE(a.m.meldung());
    // The button keeps its offer to try again; only the sentence goes when the user types.
    EXPECT_EQ(a.m.knopf().fall(), Knopfzustand::Fall::fehler);

    // Saved values come back on the next load.
    a.m.speichern();
    a.vor(1400ms);
    // No record is scripted in this test, so the text must come back from the demo itself, which
    // proves that the save reached it.
    a.geladen();
    EXPECT_EQ(a.m.wert(QStringLiteral("agent_name")), QStringLiteral("Zweite Fassung!"));
    EXPECT_FALSE(a.m.hatAenderungen());
}

TEST(ExposeEinstellungenModell, VorlagenUndBrunnen) {
    Aufbau a;
    a.geladen();
    const auto& klassisch = a.katalog->farben.first();
    a.m.vorlageWaehlen(klassisch);
    EXPECT_TRUE(a.m.vorlageGewaehlt(klassisch));
    // A preset in upper case is not chosen once the well wrote the same colour in lower case.
    KatalogExposeEinstellungen::Farbe gross{QStringLiteral("Groß"), QStringLiteral("#1F3A5F"),
                                            QStringLiteral("#C8A45A")};
    // Choosing a preset stores its text unchanged, upper case included, so the comparison by text
    // matches at first.
    a.m.vorlageWaehlen(gross);
    EXPECT_TRUE(a.m.vorlageGewaehlt(gross));
    a.m.setzeFarbe(QStringLiteral("primary_color"), *farbeAusHex(gross.primaer));
    a.m.setzeFarbe(QStringLiteral("accent_color"), *farbeAusHex(gross.akzent));
    EXPECT_EQ(a.m.wert(QStringLiteral("primary_color")), QStringLiteral("#1f3a5f"));
    EXPECT_FALSE(a.m.vorlageGewaehlt(gross));
}

TEST(ExposeEinstellungenModell, BilderGrenzeOrdnerTypUndEntfernen) {
    Aufbau a;
    a.geladen();
    // Exactly at the limit, which is still allowed; one byte more is refused further down.
    const QByteArray genau(KatalogExposeEinstellungen::logoMaxBytes, 'x');
    a.m.bildUebernehmen(QStringLiteral("logo_path"), genau);
    // While an upload runs, the model names the field it belongs to. It is empty again once the
    // upload ends, with or without success.
    EXPECT_EQ(a.m.bildLaedt(), QStringLiteral("logo_path"));
    a.vor();
    ASSERT_EQ(a.daten.uploads.size(), 1);
    EXPECT_EQ(a.daten.uploads[0].groesse, genau.size());
    EXPECT_EQ(a.daten.uploads[0].ordner, QStringLiteral("logos"));
    EXPECT_EQ(a.daten.uploads[0].endung, QStringLiteral("jpg"));  // no image type in the bytes
    EXPECT_EQ(a.daten.uploads[0].typ, QStringLiteral("image/jpeg"));
    EXPECT_FALSE(a.m.bildLaedt());
    const auto logo = a.m.bildPfad(QStringLiteral("logo_path"));
    ASSERT_TRUE(logo);
    EXPECT_TRUE(logo->startsWith(QStringLiteral("logos/")));

    // Refused at once: no clock step is needed, no upload is recorded and the field gets no path.
    a.m.bildUebernehmen(QStringLiteral("agent_photo_path"), QByteArray(genau.size() + 1, 'x'));
    EXPECT_EQ(a.m.meldung(), a.katalog->texte.logoZuGross);
    EXPECT_EQ(a.daten.uploads.size(), 1);
    EXPECT_FALSE(a.m.bildPfad(QStringLiteral("agent_photo_path")));

    a.m.bildUebernehmen(QStringLiteral("agent_photo_path"), png());
    a.vor();
    ASSERT_EQ(a.daten.uploads.size(), 2);
    EXPECT_EQ(a.daten.uploads[1].ordner, QStringLiteral("agents"));
    EXPECT_EQ(a.daten.uploads[1].endung, QStringLiteral("png"));
    EXPECT_EQ(a.daten.uploads[1].typ, QStringLiteral("image/png"));
    EXPECT_EQ(a.m.meldung(), a.katalog->texte.logoZuGross);  // an upload does not clear it

    // A file over the limit is refused before it is read.
    QTemporaryDir ordner;
    QFile gross(ordner.filePath(QStringLiteral("gross.jpg")));
    ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
    gross.write(QByteArray(genau.size() + 1, 'y'));
    // Closing writes out what is still buffered, so the size on disk is complete before the model
    // looks at the file.
    gross.close();
    a.m.bildDateiUebernehmen(QStringLiteral("logo_path"), gross.fileName());
    EXPECT_EQ(a.daten.uploads.size(), 2);

    // "Entfernen" writes null; "Verwerfen" brings the saved (empty) paths back.
    a.m.bildEntfernen(QStringLiteral("logo_path"));
    // Two checks, because a missing key and a stored null differ: the key must be there and hold
    // null. For bildPfad both mean that there is no image.
    ASSERT_TRUE(a.m.stand()->werte.wert(QStringLiteral("logo_path")));
    EXPECT_TRUE(a.m.stand()->werte.wert(QStringLiteral("logo_path"))->istNull());
    EXPECT_FALSE(a.m.bildPfad(QStringLiteral("logo_path")));
    // A new path is uploaded first, so that discarding has something to take back. Nothing was
    // saved in this test, so the saved state is still the loaded one.
    a.m.bildUebernehmen(QStringLiteral("logo_path"), png());
    a.vor();
    EXPECT_TRUE(a.m.bildPfad(QStringLiteral("logo_path")));
    a.m.verwerfen();
    EXPECT_FALSE(a.m.bildPfad(QStringLiteral("logo_path")));
    EXPECT_FALSE(a.m.bildPfad(QStringLiteral("agent_photo_path")));
    EXPECT_FALSE(a.m.hatAenderungen());

    // A failed upload: the sentence, the old path kept.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("exposeDateiHochladen"));
    a.m.bildUebernehmen(QStringLiteral("logo_path"), png());
    a.vor();
    EXPECT_EQ(a.m.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_FALSE(a.m.bildLaedt());
    EXPECT_FALSE(a.m.bildPfad(QStringLiteral("logo_path")));
}

// The page offscreen: cover rows, pickers, warnings, the disclaimer field, the hex field and
// the image slot's labels, driven by object name.
TEST(ExposeEinstellungenAnsicht, SteuerelementeFolgenDemStand) {
    // The prepared dialog answers are shared by all tests in the process. They are cleared at the
    // start and at the end, so none of them leaks into or out of this test.
    Dialoge::Vorgabe::zuruecksetzen();
    Aufbau a;
    ExposeEinstellungen e = ExposeEinstellungen::aus(DemoExposeEinstellungen::demoWerte(), Katalog::standard());
    e.setzeText(QStringLiteral("cover_style"), QStringLiteral("gibt-es-nicht"));
    e.setzeText(QStringLiteral("density"), QStringLiteral("gibt-es-nicht"));
    e.setzeSchalter(QStringLiteral("show_energy"), false);
    e.setzeText(QStringLiteral("custom_disclaimer"), QStringLiteral("Alle Angaben ohne Gewähr."));
    const QString bueroZeile = QStringLiteral("Musterbüro Zovadadove · Lindenstraße 4, 87561 Oberstdorf · 08322 1234");
    e.setzeText(QStringLiteral("office_address"), bueroZeile);
    a.daten.geladen = e;
    // The image loader answers with empty bytes at once. It captures nothing, so the coroutine
    // does not depend on the lambda object staying alive.
    ProfilBildModell logo(
        a.dienste.dienste().bilder, [](QUrl, Abbruch) -> QCoro::Task<QByteArray> { co_return {}; }, 400);
    ProfilBildModell foto(
        a.dienste.dienste().bilder, [](QUrl, Abbruch) -> QCoro::Task<QByteArray> { co_return {}; }, 400);
    ExposeEinstellungenAnsicht seite(a.m, logo, foto, a.uhr);
    seite.resize(520, 900);
    seite.show();
    // The test never calls laden() itself; the page starts the load, and this step lets it finish.
    // The page also has to be shown, since isVisible() is false for every child of a hidden
    // window.
    a.vor();
    ASSERT_EQ(a.m.ansicht(), ExposeEinstellungenModell::Ansicht::formular);
    // Gives null for an unknown name, and the qobject_cast around it gives null for a wrong type
    // as well.
    const auto kind = [&](const QString& n) { return seite.findChild<QWidget*>(n); };

    // No cover row and no density option chosen for values matching none; a row with a hint is
    // higher than one without.
    int mitHinweis = 0, ohneHinweis = 0;
    for (const auto& w : a.katalog->titelseiten) {
        auto* z = qobject_cast<QAbstractButton*>(kind(QStringLiteral("exposeTitelseite-") + w.wert));
        ASSERT_TRUE(z);
        EXPECT_FALSE(z->isChecked());
        (w.hinweis ? mitHinweis : ohneHinweis) = z->height();
    }
    // Both heights start at 0, so a product above 0 proves that the catalog has rows of both kinds
    // and the comparison below means something.
    ASSERT_GT(mitHinweis * ohneHinweis, 0);
    EXPECT_GT(mitHinweis, ohneHinweis);
    // An index of -1 is a combo box without a choice: the unknown value is not replaced by the
    // first option.
    EXPECT_EQ(qobject_cast<QComboBox*>(kind(QStringLiteral("exposeWahl-density")))->currentIndex(), -1);
    EXPECT_GE(qobject_cast<QComboBox*>(kind(QStringLiteral("exposeWahl-font_style")))->currentIndex(), 0);
    auto* voll = qobject_cast<QAbstractButton*>(kind(QStringLiteral("exposeTitelseite-full")));
    QTest::mouseClick(voll, Qt::LeftButton);
    EXPECT_TRUE(voll->isChecked());
    EXPECT_EQ(a.m.wert(QStringLiteral("cover_style")), QStringLiteral("full"));

    // A line longer than its field shows its start while the field is not focused.
    auto* buero = qobject_cast<QLineEdit*>(kind(QStringLiteral("exposeFeld-office_address")));
    ASSERT_TRUE(buero);
    EXPECT_EQ(buero->text(), bueroZeile);
    // QLineEdit puts the cursor at the end when its text is set, which would scroll a long line to
    // its last part. Position 0 shows that the page moved it back.
    EXPECT_EQ(buero->cursorPosition(), 0);

    // The legal warning only while its switch is off.
    auto* energie = qobject_cast<QCheckBox*>(kind(QStringLiteral("exposeSchalter-show_energy")));
    EXPECT_FALSE(energie->isChecked());
    EXPECT_TRUE(kind(QStringLiteral("exposeWarnung-show_energy"))->isVisible());
    EXPECT_FALSE(kind(QStringLiteral("exposeWarnung-show_legal"))->isVisible());
    energie->click();
    EXPECT_FALSE(kind(QStringLiteral("exposeWarnung-show_energy"))->isVisible());

    // The disclaimer field hides with its switch, and the line above it, and keeps its text.
    auto* disclaimer = qobject_cast<QPlainTextEdit*>(kind(QStringLiteral("exposeFeld-custom_disclaimer")));
    EXPECT_TRUE(disclaimer->isVisible());
    EXPECT_TRUE(kind(QStringLiteral("exposeDisclaimerLinie"))->isVisible());
    qobject_cast<QCheckBox*>(kind(QStringLiteral("exposeSchalter-show_disclaimer")))->click();
    EXPECT_FALSE(disclaimer->isVisible());
    EXPECT_FALSE(kind(QStringLiteral("exposeDisclaimerLinie"))->isVisible()) << "no stray line below the switch";
    // Hiding the field must not empty the setting behind it.
    EXPECT_EQ(a.m.wert(QStringLiteral("custom_disclaimer")), QStringLiteral("Alle Angaben ohne Gewähr."));
    qobject_cast<QCheckBox*>(kind(QStringLiteral("exposeSchalter-show_disclaimer")))->click();
    EXPECT_TRUE(disclaimer->isVisible());
    EXPECT_EQ(disclaimer->toPlainText(), QStringLiteral("Alle Angaben ohne Gewähr."));

    // An invalid hex text disables saving and shows the footer; the well writes lower case.
    auto* hex = qobject_cast<QLineEdit*>(kind(QStringLiteral("exposeHex-primary_color")));
    // Selects the old colour so that the typed keys replace it instead of being added to it.
    hex->selectAll();
    QTest::keyClicks(hex, QStringLiteral("#12ab3"));
    EXPECT_TRUE(kind(QStringLiteral("exposeFarbenFuss"))->isVisible());
    auto* speichern = seite.findChild<Zustandsknopf*>(QStringLiteral("exposeSpeichern"));
    EXPECT_FALSE(speichern->isEnabled());
    // The answer must be in place before the click, because the click asks for the colour and goes
    // on with it directly.
    Dialoge::Vorgabe::farbe(QColor(0xAB, 0xCD, 0xEF));
    qobject_cast<QAbstractButton*>(kind(QStringLiteral("exposeFarbe-primary_color")))->click();
    EXPECT_EQ(hex->text(), QStringLiteral("#abcdef"));
    EXPECT_FALSE(kind(QStringLiteral("exposeFarbenFuss"))->isVisible());
    EXPECT_TRUE(speichern->isEnabled());
    // Unsaved changes lock the way back; the page tells its surroundings through this dynamic
    // property.
    EXPECT_TRUE(seite.property("zurueckGesperrt").toBool());

    // The image slot: picked, then removed.
    auto* waehlen = qobject_cast<QAbstractButton*>(kind(QStringLiteral("exposeBildWaehlen-logo_path")));
    EXPECT_EQ(waehlen->text(), a.katalog->texte.logo + QStringLiteral(" wählen"));
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("logo.png"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png());
    f.close();
    Dialoge::Vorgabe::dateien({datei});
    waehlen->click();
    // The chosen file is uploaded through the demo, so the button's text changes only after the 10
    // ms delay.
    a.vor();
    EXPECT_EQ(waehlen->text(), QStringLiteral("Ersetzen"));
    auto* entfernen = kind(QStringLiteral("exposeBildEntfernen-logo_path"));
    EXPECT_TRUE(entfernen->isVisible());
    qobject_cast<QAbstractButton*>(entfernen)->click();
    EXPECT_FALSE(entfernen->isVisible());
    // Removing the image also reaches the separate picture model, which falls back to its
    // placeholder.
    EXPECT_EQ(logo.zustand(), ProfilBildModell::Zustand::platzhalter);

    // "Verwerfen" puts every control back.
    seite.verwerfen();
    // The controls return to the loaded record e, so the energy switch is off again, as scripted
    // above, although it was clicked on during the test.
    EXPECT_EQ(hex->text(), e.text(QStringLiteral("primary_color")));
    EXPECT_FALSE(qobject_cast<QCheckBox*>(kind(QStringLiteral("exposeSchalter-show_energy")))->isChecked());
    EXPECT_FALSE(seite.property("zurueckGesperrt").toBool());
    Dialoge::Vorgabe::zuruecksetzen();
}
