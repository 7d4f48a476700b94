// The portal accounts screen's view model and widget on the demo accounts.

#include "Aufbau.h"

#include "bereiche/portale/PortalMarke.h"
#include "bereiche/portale/PortaleAnsicht.h"
#include "bereiche/portale/PortaleModell.h"
#include "design/Darstellung.h"
#include "modell/Dialoge.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QDialog>

#include <memory>

namespace {

using Portal = PortaleModell::Portal;

// Looks the portal up by id in the model's current list. A miss is recorded as a non-fatal failure
// naming the id, and an empty Portal comes back, so the calling test carries on and its later
// expectations may fail as well. The result is a copy and stays usable when the model loads again.
Portal portal(const PortaleModell& m, const QString& id) {
    for (const Portal& p : m.portale())
        if (p.id == id) return p;
    ADD_FAILURE() << id.toStdString();
    return {};
}

// Two portals in opposite states in the demo data: ka is connected, switched on and has two
// running listings, iw is not connected. Tests that need a question before switching off use ka.
const QString ka = QStringLiteral("ebay_kleinanzeigen");
const QString iw = QStringLiteral("immowelt");

TEST(PortaleModell, DemoZeilen) {
    Aufbau a;
    PortaleModell m(a.portale, a.katalog, std::nullopt);
    EXPECT_EQ(m.titel(), QStringLiteral("Portale"));
    m.laden();
    a.vor();
    ASSERT_TRUE(m.geladen());
    // ladeFehler() holds a text only after a failed first load, so the check is for the absence of
    // a message.
    EXPECT_FALSE(m.ladeFehler());
    const auto is24 = m.zeile(portal(m, PortalRegeln::is24ID));
    EXPECT_TRUE(is24.verbunden);
    EXPECT_TRUE(is24.an);
    EXPECT_FALSE(is24.testOk);  // never a test label for ImmoScout24
    const auto k = m.zeile(portal(m, ka));
    EXPECT_TRUE(k.verbunden);
    EXPECT_EQ(k.testOk, true);
    EXPECT_TRUE(k.anbieterFehlt);
    const auto w = m.zeile(portal(m, iw));
    EXPECT_FALSE(w.verbunden);
    EXPECT_FALSE(w.an);
    EXPECT_FALSE(w.testOk);
}

// Switching off goes two ways. With running listings the model parks the request in abschalten(),
// emits abschaltenFragen and sends nothing until abschaltenBeantworten(); with none it sends at
// once.
TEST(PortaleModell, AbschaltenFragtBeiLaufendenAnzeigen) {
    Aufbau a;
    PortaleModell m(a.portale, a.katalog, std::nullopt);
    m.laden();
    a.vor();
    int fragen = 0;
    QObject::connect(&m, &PortaleModell::abschaltenFragen, [&] { ++fragen; });

    m.umschalten(portal(m, ka), false);
    a.vor();
    ASSERT_EQ(fragen, 1);
    // ASSERT because the next lines dereference the parked question; going on without one would
    // crash the test program.
    ASSERT_TRUE(m.abschalten());
    EXPECT_EQ(m.abschalten()->laufend, 2);
    EXPECT_TRUE(PortalRegeln::abschaltText(m.abschalten()->portal.name, 2).contains(u"laufen noch 2 Anzeigen"));
    m.abschaltenBeantworten(false);
    a.vor();
    EXPECT_FALSE(m.abschalten());
    // A refusal must leave no trace: the log of sent writes stays empty, the question is gone and
    // the row still shows on.
    EXPECT_TRUE(a.portale.gesendet.isEmpty());
    EXPECT_TRUE(m.zeile(portal(m, ka)).an);

    m.umschalten(portal(m, ka), false);
    a.vor();
    m.abschaltenBeantworten(true);
    a.vor();
    EXPECT_EQ(a.portale.gesendet, QStringList{QStringLiteral("aktiv:ebay_kleinanzeigen=aus")});
    EXPECT_FALSE(m.schaltet());
    EXPECT_FALSE(m.zeile(portal(m, ka)).an);

    // No running listing on ImmoScout24: off at once, without a question.
    m.umschalten(portal(m, PortalRegeln::is24ID), false);
    a.vor();
    // The two came from ka, one refused and one confirmed; this third request must not add to
    // them.
    EXPECT_EQ(fragen, 2);
    EXPECT_EQ(a.portale.gesendet.last(), QStringLiteral("aktiv:immoscout24=aus"));
}

TEST(PortaleModell, FehlgeschlagenesSchaltenBleibtBisZumNaechstenErfolg) {
    Aufbau a;
    PortaleModell m(a.portale, a.katalog, std::nullopt);
    m.laden();
    a.vor();
    // The failure is armed for the call of that name and used up by it, which is why the same
    // switch goes through further down without disarming anything.
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("aktivSetzen"));
    m.umschalten(portal(m, iw), true);
    a.vor();
    ASSERT_TRUE(m.meldung());
    EXPECT_EQ(*m.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_FALSE(m.schaltet());
    m.laden();
    a.vor();
    EXPECT_TRUE(m.meldung());  // a load does not clear it
    m.umschalten(portal(m, iw), true);
    a.vor();
    EXPECT_FALSE(m.meldung());
}

// The first load and later ones fail differently. Without data the failure is the screen's
// content, so geladen() stays false and the message is kept; once data is there, a failed reload
// keeps the old rows and shows nothing.
TEST(PortaleModell, ErsterLadefehlerUndSpaetererBleibtStill) {
    Aufbau a;
    PortaleModell m(a.portale, a.katalog, std::nullopt);
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("konfigurationen"));
    m.laden();
    a.vor();
    EXPECT_FALSE(m.geladen());
    EXPECT_EQ(m.ladeFehler(), RivurFehler::keinNetz().meldung());
    m.laden();
    a.vor();
    ASSERT_TRUE(m.geladen());
    EXPECT_FALSE(m.ladeFehler());
    a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("konfigurationen"));
    m.laden();
    a.vor();
    EXPECT_TRUE(m.geladen());
    // The two configurations of the successful load are still held; the failed read has not
    // emptied the list.
    EXPECT_EQ(m.konfig().size(), 2);
    EXPECT_TRUE(m.zeile(portal(m, ka)).verbunden);
}

TEST(PortaleModell, NurDieNeuesteLadungSchreibt) {
    Aufbau a;
    PortaleModell m(a.portale, a.katalog, std::nullopt);
    Versprechen<QList<PortalKonfiguration>> alt, neu;
    // The waiting reads are handed out in order: the first laden() hangs on alt, the second on
    // neu. Answering neu first lets the older read come back last.
    a.portale.konfigWarten = {alt, neu};
    m.laden();
    m.laden();
    a.vor();
    PortalKonfiguration iwAn{iw, QStringLiteral("immowelt"), true,
                             PortalZugang{{QStringLiteral("host"), JSONWert(u"sftp.example.org")}}, std::nullopt};
    neu.erfuellen({iwAn});
    a.vor();
    ASSERT_TRUE(m.geladen());
    // The overtaken read answers with an empty list. If it were still allowed to write, konfig()
    // would be empty and the row for iw off again.
    alt.erfuellen({});
    a.vor();
    EXPECT_EQ(m.konfig(), QList<PortalKonfiguration>{iwAn});
    EXPECT_TRUE(m.zeile(portal(m, iw)).an);
}

// The load runs in the model's own scope: the model going while a read waits ends the load
// there, and the read's answer coming afterwards reaches nothing.
TEST(PortaleModell, EndeWaehrendDesLadens) {
    Aufbau a;
    Versprechen<QList<PortalKonfiguration>> konfig;
    a.portale.konfigWarten = {konfig};
    // Held by pointer so that the test can end the model while the read is still open.
    auto m = std::make_unique<PortaleModell>(a.portale, a.katalog, std::nullopt);
    m->laden();
    a.vor();
    ASSERT_EQ(a.portale.konfigAufrufe, 1);
    ASSERT_FALSE(m->geladen());
    m.reset();
    konfig.erfuellen({});
    a.vor();
    EXPECT_EQ(a.portale.konfigAufrufe, 1);
}

// The third constructor argument names a portal whose sheet opens by itself after loading. The
// wish is used up by the first opening, so closing the sheet does not bring it back, and an id
// that the catalogue does not know opens nothing.
TEST(PortaleModell, ProbePortalOeffnetNachDemErstenLadenEinmal) {
    Aufbau a;
    PortaleModell m(a.portale, a.katalog, iw);
    QStringList offen;
    QObject::connect(&m, &PortaleModell::blattOeffnen, [&](const Portal& p) { offen << p.id; });
    m.laden();
    a.vor();
    EXPECT_EQ(offen, QStringList{iw});
    ASSERT_TRUE(m.offen());
    m.blattGeschlossen();
    a.vor();
    EXPECT_EQ(offen.size(), 1);
    EXPECT_FALSE(m.offen());

    PortaleModell unbekannt(a.portale, a.katalog, QStringLiteral("nirgends"));
    int keins = 0;
    QObject::connect(&unbekannt, &PortaleModell::blattOeffnen, [&] { ++keins; });
    unbekannt.laden();
    a.vor();
    EXPECT_EQ(keins, 0);
}

TEST(PortaleAnsicht, OhneRechtSchlossZeileUndGesperrteSchalter) {
    // Runs once with the right to change and once without; the expectations use recht or !recht,
    // so both rounds share the same checks.
    for (bool recht : {true, false}) {
        SCOPED_TRACE(recht);
        Aufbau a;
        a.portale.recht = recht;
        Versprechen<QList<PortalKonfiguration>> konfig;
        // Keeps the configuration read open, so the loading state can be seen before the form
        // replaces it.
        a.portale.konfigWarten = {konfig};
        PortaleModell m(a.portale, a.katalog, std::nullopt);
        PortaleAnsicht ansicht(m, {}, &a.uhr);
        ansicht.resize(600, 700);
        ansicht.show();
        a.vor();
        EXPECT_TRUE(ansicht.findChild<QWidget*>(QStringLiteral("portaleLaedt"))->isVisible());
        // The held read is answered with the list the demo services themselves give, so the rows
        // are the usual demo rows.
        konfig.erfuellen(warteAuf(a.dienste.dienste().portale.konfigurationen({})));
        a.vor();
        EXPECT_TRUE(ansicht.findChild<QWidget*>(QStringLiteral("portaleForm"))->isVisible());
        EXPECT_EQ(ansicht.findChild<QWidget*>(QStringLiteral("portaleNurVerwalter"))->isVisible(), !recht);
        auto* schalter = ansicht.findChild<QCheckBox*>(QStringLiteral("portalSchalter-ebay_kleinanzeigen"));
        ASSERT_TRUE(schalter);
        EXPECT_TRUE(schalter->isVisible());
        EXPECT_TRUE(schalter->isChecked());
        EXPECT_EQ(schalter->isEnabled(), recht);
        auto* knopf = ansicht.findChild<QWidget*>(QStringLiteral("portalKnopf-immowelt"));
        EXPECT_EQ(knopf->isEnabled(), recht);
        // Mark, name and badge dimmed with the switch, so the row does not look usable.
        auto* dimmung = qobject_cast<QGraphicsOpacityEffect*>(knopf->graphicsEffect());
        // No effect at all and an effect at full opacity both count as not dimmed; the cast gives
        // null when the button has no effect.
        EXPECT_EQ(dimmung != nullptr && dimmung->opacity() < 1, !recht);
        // Not connected: the chevron, no switch.
        EXPECT_FALSE(ansicht.findChild<QWidget*>(QStringLiteral("portalSchalter-immowelt"))->isVisible());
        EXPECT_TRUE(ansicht.findChild<QWidget*>(QStringLiteral("portalChevron-immowelt"))->isVisible());
    }
}

TEST(PortaleAnsicht, SchalterFragtUndBlattSchliessenLaedtNeu) {
    Aufbau a;
    PortaleModell m(a.portale, a.katalog, std::nullopt);
    QPointer<QDialog> blatt;
    // The view gets its sheets from this function, so a plain QDialog can stand for the real one.
    // The QPointer turns null if the view deletes the dialog. laden() is not called in this test:
    // the view starts the load itself.
    PortaleAnsicht ansicht(
        m,
        [&](const Portal&, std::function<void()>, QWidget* eltern) {
            blatt = new QDialog(eltern);
            return blatt.data();
        },
        &a.uhr);
    ansicht.show();
    a.vor();
    auto* schalter = ansicht.findChild<QCheckBox*>(QStringLiteral("portalSchalter-ebay_kleinanzeigen"));
    // The answer has to be set before the click, because the click is what raises the question.
    Dialoge::Vorgabe::antwort(QStringLiteral("abbrechen"));
    schalter->click();
    a.vor();
    EXPECT_TRUE(schalter->isChecked());  // still the stored state
    EXPECT_TRUE(a.portale.gesendet.isEmpty());
    Dialoge::Vorgabe::antwort(QStringLiteral("ausschalten"));
    schalter->click();
    a.vor();
    EXPECT_FALSE(schalter->isChecked());

    // Only the difference counts, since the loads so far have already raised the counter. Even a
    // sheet closed with reject() must cause exactly one further read.
    const int vorher = a.portale.konfigAufrufe;
    QTest::mouseClick(ansicht.findChild<QWidget*>(QStringLiteral("portalKnopf-immowelt")), Qt::LeftButton);
    ASSERT_TRUE(blatt);
    EXPECT_TRUE(blatt->isVisible());
    blatt->reject();
    a.vor();
    EXPECT_EQ(a.portale.konfigAufrufe, vorher + 1);
}

// The edge grows with the text size but stops at one and a half times its base: 32 gives 26.24 at
// factor 0.82 and at most 48, and 40 at factor 2.0 gives 60 instead of 80. The size hint rounds
// up, 26.24 to 27, so the mark is not cut.
TEST(PortalMarke, KanteUndZeichenNachTextgroesse) {
    struct Fall {
        Textgroesse groesse;
        qreal kante;
    } faelle[] = {{Textgroesse::l, 32}, {Textgroesse::xs, 32 * 0.82}, {Textgroesse::ax1, 48}, {Textgroesse::ax5, 48}};
    // The text size is shared by the whole program and put back after the loop. The checks between
    // are EXPECTs, which do not leave the test, so the restoring line is reached even when one
    // fails.
    const Textgroesse vorher = Darstellung::aktuell().textgroesse();
    for (const auto& f : faelle) {
        Darstellung::aktuell().setzeTextgroesse(f.groesse);
        PortalMarke marke(QStringLiteral("KA"), 32);
        EXPECT_DOUBLE_EQ(marke.kante(), f.kante) << int(f.groesse);
        EXPECT_EQ(marke.sizeHint(), QSize(int(std::ceil(f.kante)), int(std::ceil(f.kante))));
    }
    Darstellung::aktuell().setzeTextgroesse(vorher);
    // The lettering is 0.34 of the edge: 32 * 0.34 = 10.88.
    EXPECT_DOUBLE_EQ(PortalMarke::zeichenGroesse(PortalMarke::kante(32, 1.0)), 10.88);
    EXPECT_DOUBLE_EQ(PortalMarke::kante(40, 2.0), 60);
    EXPECT_EQ(PortalMarke::radius, 10);
}

}  // namespace
