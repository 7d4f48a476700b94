// The ImmoScout24 connection sheet: sections by status, texts, check and disconnect on the
// demo, the sign-in with the layer's fake, the own keys; the desktop's sign-in layer alone.

#include "Aufbau.h"

#include "bereiche/portale/FettText.h"
#include "bereiche/portale/Is24Blatt.h"
#include "bereiche/portale/Is24BlattModell.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Sinnbild.h"
#include "design/Zustandsknopf.h"
#include "modell/Dialoge.h"
#include "services/WebAnmeldung.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

#include <optional>
#include <utility>

namespace {

using Stand = Is24Ruecksprung::Stand;

// Model and fakes for one test case. The model gets references into a and fenster, so both are
// declared ahead of m and outlive it; the callback holds this, so the object has to stay where it
// was built.
struct Blatt {
    Aufbau a;
    AufzeichnendeWebAnmeldung fenster;
    // Held by pointer so a test can end the model early while the data and the action scope in a
    // live on.
    std::unique_ptr<Is24BlattModell> m;
    int geaendert = 0;

    explicit Blatt(std::optional<Is24Status> status, std::optional<PortalKonfiguration> konfig = std::nullopt,
                   QString basis = QStringLiteral("https://app.rivur.example/")) {
        m = std::make_unique<Is24BlattModell>(Is24BlattModell::Teile{.daten = a.portale,
                                                                     .anmeldung = fenster,
                                                                     .katalog = a.katalog,
                                                                     .aktionen = a.aktionen,
                                                                     .webBasis = QUrl(basis),
                                                                     .status = std::move(status),
                                                                     .konfig = std::move(konfig),
                                                                     .geaendert = [this] { ++geaendert; }});
    }
};

// Builds a status with fixed times, so the expected dates in the tests can be written out. The
// check's error text is filled in just when ok is false; code and count are passed on as given in
// both cases.
Is24Status status(std::optional<QString> weg, std::optional<qint64> anzahl = std::nullopt, bool ok = true,
                  std::optional<QString> code = std::nullopt) {
    Is24Status s;
    s.rivurApp = Is24Status::RivurApp{false};
    s.weg = std::move(weg);
    s.verbundenAm = QStringLiteral("2026-11-20T10:00:00Z");
    s.letztePruefung =
        Is24Status::Pruefung{ok, QStringLiteral("2026-12-12T08:30:00Z"),
                             ok ? std::nullopt : std::optional<QString>(u"Token ungültig"_qs), std::move(code), anzahl};
    return s;
}

const KatalogPortale::Is24::Karte& karte() { return Katalog::standard().portale->is24.karte; }

TEST(Is24Blatt, AbschnitteNachStatus) {
    // Columns after the status: introduction, connected and interrupted section, then whether
    // connecting is the main button rather than a link, and whether disconnecting is offered. A
    // connection by eigen still leads with the button, one by rivur does not unless its last check
    // failed.
    struct Fall {
        const char* name;
        std::optional<Is24Status> status;
        bool einfuehrung, verbunden, unterbrochen, fuehrt, paar;
    } faelle[] = {
        {"nicht", std::nullopt, true, false, false, true, false},
        {"eigen", status(u"eigen"_qs, 3), false, true, false, true, true},
        {"rivur", status(u"rivur"_qs, 3), false, true, false, false, true},
        {"gescheitert", status(u"rivur"_qs, 3, false), false, false, true, true, true},
        {"abgelaufen", status(u"rivur"_qs, 3, false, u"VERBINDUNG_ABGELAUFEN"_qs), false, false, true, true, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Blatt b(f.status);
        Is24Blatt blatt(*b.m, b.a.uhr);
        // isVisible is false for a child whose window is not shown, so the sheet has to be shown
        // before anything is asked.
        blatt.show();
        const auto sichtbar = [&](const char* n) {
            return blatt.findChild<QWidget*>(QString::fromUtf8(n))->isVisible();
        };
        EXPECT_EQ(sichtbar("is24Einfuehrung"), f.einfuehrung);
        EXPECT_EQ(sichtbar("is24Verbunden"), f.verbunden);
        EXPECT_EQ(sichtbar("is24Unterbrochen"), f.unterbrochen);
        EXPECT_EQ(sichtbar("is24VerbindenKnopf"), f.fuehrt);
        EXPECT_EQ(sichtbar("is24VerbindenLink"), !f.fuehrt);
        EXPECT_EQ(sichtbar("is24Trennen"), f.paar);
        // Without the application's own access the activation notice and the own keys show.
        EXPECT_EQ(sichtbar("is24Freischaltung"), !f.status.has_value());
        EXPECT_EQ(sichtbar("is24Eigen"), !f.status.has_value());
    }
    // Both statuses carry the same error text. With the expiry code the sheet uses the catalogue's
    // title and text; without a code the status's own error text shows under the rejected title.
    Blatt abgelaufen(status(u"rivur"_qs, 3, false, u"VERBINDUNG_ABGELAUFEN"_qs));
    EXPECT_EQ(abgelaufen.m->unterbrochenTitel(), karte().abgelaufen);
    EXPECT_EQ(abgelaufen.m->unterbrochenText(), karte().abgelaufenText);
    Blatt abgelehnt(status(u"rivur"_qs, 3, false));
    EXPECT_EQ(abgelehnt.m->unterbrochenTitel(), karte().abgelehnt);
    EXPECT_EQ(abgelehnt.m->unterbrochenText(), QStringLiteral("Token ungültig"));
}

TEST(Is24Blatt, AnzahlUebernahmeUndUeberschrift) {
    // Zero takes the plural wording but offers no link, one has its own wording, and an unknown
    // count leaves the line empty. The template is copied into a QString first because replace
    // works in place.
    struct Fall {
        std::optional<qint64> anzahl;
        QString zeile;
        bool link;
    } faelle[] = {{0, QString(karte().anzahlViele).replace(u"{n}"_qs, u"0"_qs), false},
                  {1, karte().anzahlEins, true},
                  {3, QString(karte().anzahlViele).replace(u"{n}"_qs, u"3"_qs), true},
                  {std::nullopt, QString(), false}};
    for (const auto& f : faelle) {
        Blatt b(status(u"rivur"_qs, f.anzahl));
        EXPECT_EQ(b.m->anzahlZeile(), f.zeile);
        EXPECT_EQ(!b.m->uebernehmenText().isEmpty(), f.link);
        EXPECT_FALSE(b.m->uebernehmenText().contains(u" \u2192"));
    }
    Blatt b(status(u"rivur"_qs, 3));
    EXPECT_EQ(b.m->verbundenTitel(), QString(karte().verbundenSeit).replace(u"{datum}"_qs, u"20.11.2026"_qs));
    // The check ran at 08:30 UTC and shows as 09:30, one hour ahead, as German winter time is.
    EXPECT_TRUE(b.m->geprueftZeile().contains(u"12. Dez. 2026, 09:30")) << b.m->geprueftZeile().toStdString();
    Is24Status unlesbar = status(u"rivur"_qs, 3);
    // A time that cannot be parsed drops the date and falls back to the plain title. The temporary
    // Blatt below lives until the end of its full expression, long enough for the comparison.
    unlesbar.verbundenAm = QStringLiteral("gestern");
    EXPECT_EQ(Blatt(unlesbar).m->verbundenTitel(), karte().verbunden);
    Blatt eigen(status(u"eigen"_qs, 3));
    EXPECT_EQ(eigen.m->verbundenTitel(), karte().verbundenEigen);
    EXPECT_EQ(eigen.m->wechselZeile(), karte().wechselEigen);
}

TEST(Is24Blatt, UebernahmeImBlatt) {
    Blatt b(status(u"rivur"_qs, 3));
    Is24Blatt blatt(*b.m, b.a.uhr);
    blatt.show();
    const auto finden = [&](const char* n) { return blatt.findChild<QAbstractButton*>(QString::fromUtf8(n)); };
    const auto titel = [&] { return blatt.findChild<QLabel*>(QStringLiteral("is24BlattTitel"))->text(); };
    EXPECT_FALSE(finden("is24Uebernehmen")->isVisible());  // nothing to push: no link

    // Turns null by itself when the page is deleted, which shows below whether going back really
    // removes it.
    QPointer<QWidget> seite;
    // The factory makes the page as a child of the widget it is given. The link appears as soon as
    // a factory is set, since the count of 3 already allows it.
    blatt.setzeUebernahme([&](QWidget* e) {
        seite = new QWidget(e);
        seite->setWindowTitle(QStringLiteral("Von ImmoScout24"));
        return seite.data();
    });
    ASSERT_TRUE(finden("is24Uebernehmen")->isVisible());
    finden("is24Uebernehmen")->click();
    ASSERT_TRUE(seite);
    EXPECT_TRUE(seite->isVisible());
    EXPECT_EQ(titel(), QStringLiteral("Von ImmoScout24"));
    EXPECT_TRUE(finden("is24Zurueck")->isVisible());
    EXPECT_FALSE(finden("is24Fertig")->isVisible());

    finden("is24Zurueck")->click();
    // The page goes by deferred deletion. processEvents does not deliver that kind of event, so it
    // has to be sent explicitly here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(seite);
    EXPECT_EQ(titel(), QStringLiteral("ImmoScout24"));
    EXPECT_TRUE(finden("is24Fertig")->isVisible());
    EXPECT_TRUE(finden("is24Uebernehmen")->isVisible());
}

TEST(Is24Blatt, FetteStellen) {
    using S = Is24BlattModell::Stueck;
    EXPECT_EQ(Is24BlattModell::fettStuecke(u"a **b** c"_qs),
              (QList<S>{{u"a "_qs, false}, {u"b"_qs, true}, {u" c"_qs, false}}));
    // An opening pair of asterisks without a closing one makes everything up to the end bold.
    EXPECT_EQ(Is24BlattModell::fettStuecke(u"a **b** c **d"_qs),
              (QList<S>{{u"a "_qs, false}, {u"b"_qs, true}, {u" c "_qs, false}, {u"d"_qs, true}}));
    EXPECT_EQ(Is24BlattModell::fettStuecke(u"<b>x</b>"_qs), (QList<S>{{u"<b>x</b>"_qs, false}}));
    FettText t(RivurSchrift::klein, RivurFarbe::text);
    t.setzeText(u"<i>a</i> **b**"_qs);
    EXPECT_EQ(t.klartext(), QStringLiteral("<i>a</i> b"));  // markup stays text
    EXPECT_FALSE(t.fettAn(0));
    // The plain text has no asterisks, so positions are counted without them: the eight characters
    // of the marked-up a take 0 to 7, the space is 8 and the bold b is 9.
    EXPECT_TRUE(t.fettAn(9));
}

TEST(Is24Blatt, PruefenUndTrennenGegenDieDemo) {
    Blatt b(status(u"rivur"_qs, 3));
    Is24Blatt blatt(*b.m, b.a.uhr);
    blatt.show();
    b.m->pruefen();
    // The flag is up as soon as pruefen returns, before any event runs, and disconnecting is
    // locked while it stands.
    EXPECT_TRUE(b.m->prueft());
    EXPECT_FALSE(blatt.findChild<QWidget*>(u"is24Trennen"_qs)->isEnabled());
    b.a.vor(1s);
    EXPECT_FALSE(b.m->prueft());
    EXPECT_EQ(b.m->meldung(), (Is24BlattModell::Meldung{u"ImmoScout24 antwortet. 3 Objekte im Konto."_qs, true}));
    EXPECT_EQ(b.geaendert, 1);

    // The dialog's answer has to be set ahead of the click that opens it. Cancelling leaves the
    // connected section in place.
    Dialoge::Vorgabe::antwort(u"abbrechen"_qs);
    QTest::mouseClick(blatt.findChild<QWidget*>(u"is24Trennen"_qs), Qt::LeftButton);
    b.a.vor();
    EXPECT_TRUE(blatt.findChild<QWidget*>(u"is24Verbunden"_qs)->isVisible());
    Dialoge::Vorgabe::antwort(u"trennen"_qs);
    QTest::mouseClick(blatt.findChild<QWidget*>(u"is24Trennen"_qs), Qt::LeftButton);
    b.a.vor();
    EXPECT_FALSE(b.m->trennt());
    EXPECT_TRUE(blatt.findChild<QWidget*>(u"is24Einfuehrung"_qs)->isVisible());
    EXPECT_EQ(b.m->meldung()->gut, true);
    // A success line is drawn in the success colour, its text as well as its symbol.
    const auto farben = [&blatt] {
        return std::pair{blatt.findChild<Beschriftung*>(u"is24Meldung"_qs)->farbe(),
                         blatt.findChild<Sinnbild*>(u"is24MeldungSymbol"_qs)->farbe()};
    };
    EXPECT_EQ(farben(), (std::pair<std::optional<Farbe>, Farbe>{RivurFarbe::erfolg, RivurFarbe::erfolg}));
    // No longer connected through the application's access: the button connects anew.
    EXPECT_EQ(blatt.findChild<Zustandsknopf*>(u"is24VerbindenKnopf"_qs)->sichtbarerText(),
              Katalog::standard().portale->is24.verbinden);

    // The failure is set in the store under the method's name; the check passes through
    // SkriptPortale unchanged and so meets it. The message joins a fixed prefix with the error's
    // own text.
    b.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), u"is24Pruefen"_qs);
    b.m->pruefen();
    b.a.vor(1s);
    EXPECT_EQ(b.m->meldung(),
              (Is24BlattModell::Meldung{u"Verbindung fehlgeschlagen: "_qs + RivurFehler::keinNetz().meldung(), false}));
    EXPECT_EQ(farben(), (std::pair<std::optional<Farbe>, Farbe>{RivurFarbe::fehler, RivurFarbe::fehler}));
}

// Trailing slashes of the base do not reach the result, so one, none and three give the same
// address.
TEST(Is24Anmeldung, Rueckkehradresse) {
    const std::pair<const char*, const char*> faelle[] = {
        {"https://app.example/", "https://app.example/portale/immoscout-verbinden?app=1"},
        {"https://app.example", "https://app.example/portale/immoscout-verbinden?app=1"},
        {"https://app.example///", "https://app.example/portale/immoscout-verbinden?app=1"}};
    for (const auto& [basis, erwartet] : faelle)
        EXPECT_EQ(Is24BlattModell::rueckkehrAdresse(QString::fromUtf8(basis), Katalog::standard()),
                  QString::fromUtf8(erwartet));
}

TEST(Is24Anmeldung, Rueckkehren) {
    const auto& r = Katalog::standard().portale->is24.ruecksprung;
    // A denied parameter with an equals sign, even with an empty value, means cancelled and wins
    // over a token and verifier that are both there. A bare denied does not count, so the third
    // case fails as incomplete, having no verifier, and an empty verifier fails the same way. No
    // address at all stands for a closed window and leaves the button ready without a result.
    struct Fall {
        std::optional<QString> rueckkehr;
        Knopfzustand knopf;
        std::optional<Is24BlattModell::Ergebnis> ergebnis;
    } faelle[] = {
        {u"https://app.rivur.example/portale/immoscout-verbinden?app=1&denied=x&oauth_token=t&oauth_verifier=v"_qs,
         Knopfzustand::fehler(r.titelFehler), Is24BlattModell::Ergebnis{Stand::error, r.abgebrochen}},
        {u"https://app.rivur.example/portale/immoscout-verbinden?denied="_qs, Knopfzustand::fehler(r.titelFehler),
         Is24BlattModell::Ergebnis{Stand::error, r.abgebrochen}},
        {u"https://app.rivur.example/portale/immoscout-verbinden?denied&oauth_token=t"_qs,
         Knopfzustand::fehler(r.titelFehler), Is24BlattModell::Ergebnis{Stand::error, r.fehlt}},
        {u"https://app.rivur.example/portale/immoscout-verbinden?oauth_token=t&oauth_verifier="_qs,
         Knopfzustand::fehler(r.titelFehler), Is24BlattModell::Ergebnis{Stand::error, r.fehlt}},
        {std::nullopt, Knopfzustand::bereit(), std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.rueckkehr.value_or(u"geschlossen"_qs).toStdString());
        Blatt b(std::nullopt);
        b.fenster.antwort = f.rueckkehr;
        b.m->verbinden();
        b.a.vor();
        EXPECT_EQ(b.m->verbindenKnopf(), f.knopf);
        EXPECT_EQ(b.m->ergebnis(), f.ergebnis);
        EXPECT_FALSE(b.m->meldung());
        EXPECT_EQ(b.geaendert, 0);  // no reload without a finished sign-in
        ASSERT_EQ(b.fenster.aufrufe.size(), 1);
        EXPECT_EQ(b.fenster.aufrufe[0].rueckHost, u"app.rivur.example"_qs);
        EXPECT_EQ(b.fenster.aufrufe[0].rueckPfad, u"/portale/immoscout-verbinden"_qs);
    }
    // Token and verifier finish the connection.
    Blatt b(std::nullopt);
    b.fenster.antwort =
        u"https://app.rivur.example/portale/immoscout-verbinden?app=1&oauth_token=t&oauth_verifier=v"_qs;
    b.m->verbinden();
    b.a.vor();
    EXPECT_EQ(b.m->verbindenKnopf(), Knopfzustand::fertig(r.titelOk));
    ASSERT_TRUE(b.m->ergebnis());
    EXPECT_EQ(b.m->ergebnis()->stand, Stand::ok);
    EXPECT_EQ(b.geaendert, 1);
    // The callback here just counts, so the new status must have reached the model without the
    // caller's help.
    EXPECT_TRUE(b.m->karte().verbunden);
    // A failure of the layer.
    Blatt c(std::nullopt);
    // An error thrown by the layer ends in the message line with its own text; a denied return
    // above ends in the result instead.
    c.fenster.fehler = std::make_exception_ptr(RivurFehler::keinNetz());
    c.m->verbinden();
    c.a.vor();
    EXPECT_EQ(c.m->verbindenKnopf(), Knopfzustand::fehler(r.titelFehler));
    EXPECT_EQ(c.m->meldung(), (Is24BlattModell::Meldung{RivurFehler::keinNetz().meldung(), false}));
}

// The sign-in's banner: the outcome's symbol in its colour, the title in the text colour.
TEST(Is24Blatt, AnmeldeErgebnisMitSymbol) {
    struct Fall {
        QString rueckkehr, symbol;
        const Farbe& farbe;
    } faelle[] = {
        {u"https://app.rivur.example/portale/immoscout-verbinden?app=1&oauth_token=t&oauth_verifier=v"_qs,
         u"checkmark.circle.fill"_qs, RivurFarbe::erfolg},
        {u"https://app.rivur.example/portale/immoscout-verbinden?denied=x"_qs, u"xmark.circle.fill"_qs,
         RivurFarbe::fehler},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.rueckkehr.toStdString());
        Blatt b(std::nullopt);
        Is24Blatt blatt(*b.m, b.a.uhr);
        b.fenster.antwort = f.rueckkehr;
        b.m->verbinden();
        b.a.vor();
        auto* symbol = blatt.findChild<Sinnbild*>(u"is24ErgebnisSymbol"_qs);
        ASSERT_TRUE(symbol);
        EXPECT_EQ(symbol->symbol(), f.symbol);
        EXPECT_EQ(symbol->farbe().jetzt(), f.farbe.jetzt());
        const auto& titelFarbe = blatt.findChild<Beschriftung*>(u"is24ErgebnisTitel"_qs)->farbe();
        ASSERT_TRUE(titelFarbe);
        EXPECT_EQ(titelFarbe->jetzt(), RivurFarbe::text.jetzt());
    }
}

TEST(Is24Anmeldung, EigeneSchluessel) {
    // Leaves consumerKeyEnc out when no value is given, so a missing field and a stored null are
    // different cases.
    const auto konfig = [](std::optional<JSONWert> enc) {
        PortalZugang z{{u"sandbox"_qs, JSONWert(true)}};
        if (enc) z.insert(u"consumerKeyEnc"_qs, *enc);
        return PortalKonfiguration{PortalRegeln::is24ID, u"ImmoScout24"_qs, true, z, std::nullopt};
    };
    // A stored non-empty string or number counts as a key, and then an empty entry may be saved. A
    // stored empty string or null does not count, and spaces and a tab alone are no entry. A line
    // break alone, with nothing stored, is accepted.
    struct Fall {
        std::optional<JSONWert> enc;
        QString schluessel;
        bool gespeichert;
    } faelle[] = {{JSONWert(u"x"_qs), QString(), true}, {JSONWert(1), QString(), true},
                  {JSONWert(u""_qs), QString(), false}, {JSONWert(nullptr), u"  \t"_qs, false},
                  {std::nullopt, u"\n"_qs, true},       {std::nullopt, u"key"_qs, true}};
    for (const auto& f : faelle) {
        Blatt b(std::nullopt, konfig(f.enc));
        EXPECT_TRUE(b.m->eigen().sandbox);
        Is24Formular e = b.m->eigen();
        e.consumerKey = f.schluessel;
        b.m->setzeEigen(e);
        b.m->eigeneSpeichern();
        b.a.vor();
        EXPECT_EQ(b.m->meldung()->gut, f.gespeichert) << f.schluessel.toStdString();
        EXPECT_EQ(b.m->meldung()->text, b.m->text(f.gespeichert ? u"is24SavedNotConnected"_qs : u"is24Required"_qs));
    }
    // The token pair goes under the names of the switch.
    Is24Formular e;
    e.accessToken = u"a"_qs;
    e.tokenSecret = u"s"_qs;
    // The switch decides at the time of koerper which field names the pair gets: with sandbox on,
    // the token a goes to accessTokenSandbox and accessToken stays empty. The form's own fields do
    // not change, so the same e serves both halves.
    e.sandbox = true;
    EXPECT_EQ(e.koerper().accessTokenSandbox, u"a"_qs);
    EXPECT_FALSE(e.koerper().accessToken);
    e.sandbox = false;
    EXPECT_EQ(e.koerper().accessToken, u"a"_qs);
    EXPECT_EQ(e.koerper().tokenSecret, u"s"_qs);
}

// The own keys' four buttons are small bordered buttons in the quiet text colour that wrap
// where the sheet is narrow.
TEST(Is24Blatt, EigeneKnoepfeUmrandetLeiseUndUmbrechend) {
    Blatt b(std::nullopt);
    Is24Blatt blatt(*b.m, b.a.uhr);
    blatt.show();
    // The form may start folded. The heading is clicked just in that case, as the buttons inside
    // have to be visible for the checks below.
    if (!blatt.findChild<QWidget*>(QStringLiteral("is24EigenForm"))->isVisible())
        blatt.findChild<QAbstractButton*>(QStringLiteral("is24EigenKopf"))->click();
    b.a.vor();
    QList<QAbstractButton*> knoepfe;
    for (const char* name : {"is24EigenSpeichern", "is24EigenTesten", "is24EigenPruefen", "is24EigenVerbinden"}) {
        auto* k = blatt.findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_TRUE(k && k->isVisible()) << name;
        EXPECT_EQ(knopfArt(k), KnopfArt::umrandet) << name;
        EXPECT_EQ(k->palette().color(QPalette::ButtonText), RivurFarbe::textLeise.jetzt()) << name;
        knoepfe << k;
    }
    // At the least width the row breaks; nothing stands past the row's edge.
    auto* zeile = blatt.findChild<QWidget*>(QStringLiteral("is24EigenKnoepfe"));
    ASSERT_TRUE(zeile);
    blatt.resize(blatt.minimumWidth(), blatt.height());
    b.a.vor();
    // A resize can leave layout requests queued; sending them settles the positions that are read
    // next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_GT(knoepfe.last()->y(), knoepfe.first()->y());
    // The right edge of a QRect is x plus width minus one, so a button from 0 with width 100 ends
    // at 99 and fits a row of 100.
    for (QAbstractButton* k : knoepfe) EXPECT_LE(k->geometry().right(), zeile->width()) << k->text().toStdString();
}

// Saving the own keys is not cancelled when the sheet closes while it runs.
// The browser sign-in waits in the sheet's own scope. "Abbrechen" ends the wait and leaves the
// sheet ready; the sheet going ends the wait quietly, and the browser's answer coming afterwards
// reaches nothing.
TEST(Is24Anmeldung, WartenEndetMitAbbrechenOderDemBlatt) {
    // Stands in for the browser layer and answers when the test says so. beantwortet is set after
    // the wait, so it stays false when the wait is cancelled.
    class WartendeAnmeldung final : public WebAnmeldung {
    public:
        Versprechen<std::optional<QString>> rueckkehr;
        bool beantwortet = false;
        QCoro::Task<std::optional<QString>> anmelden(QUrl, QString, QString, Abbruch ab) override {
            std::optional<QString> r = co_await rueckkehr.warten(ab);
            beantwortet = true;
            co_return r;
        }
    };
    for (const bool blattGeht : {false, true}) {
        SCOPED_TRACE(blattGeht ? "das Blatt geht" : "Abbrechen");
        Aufbau a;
        WartendeAnmeldung fenster;
        int geaendert = 0;
        // Built by hand because Blatt brings its own sign-in layer. m is declared last and so ends
        // before the layer and the counter it refers to.
        auto m =
            std::make_unique<Is24BlattModell>(Is24BlattModell::Teile{.daten = a.portale,
                                                                     .anmeldung = fenster,
                                                                     .katalog = a.katalog,
                                                                     .aktionen = a.aktionen,
                                                                     .webBasis = QUrl(u"https://app.rivur.example/"_qs),
                                                                     .status = std::nullopt,
                                                                     .konfig = std::nullopt,
                                                                     .geaendert = [&] { ++geaendert; }});
        m->verbinden();
        a.vor();
        // Without this both cases could pass with no wait there to end.
        ASSERT_TRUE(m->wartetAufBrowser());
        if (blattGeht) {
            // Nothing is cancelled by hand here: destroying the model has to end its wait.
            m.reset();
        } else {
            m->anmeldenAbbrechen();
            a.vor();
            EXPECT_FALSE(m->wartetAufBrowser());
            EXPECT_EQ(m->verbindenKnopf(), Knopfzustand::bereit());
        }
        // The answer comes after the wait has ended and carries a token and a verifier, so a task
        // still listening would finish the sign-in and raise geaendert.
        fenster.rueckkehr.erfuellen(
            u"https://app.rivur.example/portale/immoscout-verbinden?oauth_token=t&oauth_verifier=v"_qs);
        a.vor();
        EXPECT_FALSE(fenster.beantwortet);
        EXPECT_EQ(geaendert, 0);
    }
}

TEST(Is24Blatt, EigeneSchluesselSpeichernUeberlebtDasBlatt) {
    Blatt b(std::nullopt);
    Is24Formular e = b.m->eigen();
    e.consumerKey = u"key"_qs;
    b.m->setzeEigen(e);
    // Copies of a promise share their state: the one stored in portale is released by fulfilling
    // this one.
    const Versprechen<bool> halten;
    b.a.portale.speichernWarten = halten;
    b.m->eigeneSpeichern();
    b.a.vor();
    EXPECT_TRUE(b.m->beschaeftigt());
    // Unlike the sign-in wait, the save must go on without the model, so it cannot belong to a
    // scope that ends with it.
    b.m.reset();  // the sheet goes
    halten.erfuellen(true);
    b.a.vor(2s);
    // The counter goes up after the demo has saved, so 1 shows that the save ran to its end.
    EXPECT_EQ(b.a.portale.schluesselGespeichert, 1);
}

TEST(SystemBrowserAnmeldung, NimmtNurDieErwarteteRueckkehrEinmal) {
    TestUhr uhr;
    QList<QUrl> geoeffnet;
    SystemBrowserAnmeldung schicht(uhr, [&](const QUrl& a) {
        geoeffnet << a;
        return true;
    });
    const QString host = u"app.rivur.example"_qs, pfad = u"/portale/immoscout-verbinden"_qs;
    const QString richtig =
        u"rivur://app.rivur.example/portale/immoscout-verbinden?app=1&oauth_token=T1&oauth_verifier=V"_qs;
    EXPECT_FALSE(schicht.annehmen(richtig));  // nothing pending

    // The outer optional says whether anmelden has returned, the inner one whether it brought an
    // address. It is declared ahead of bereich, like schicht, so the scope of the tasks is gone
    // before what they write to.
    std::optional<std::optional<QString>> ergebnis;
    AufgabenBereich bereich;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> {
        ergebnis = co_await schicht.anmelden(QUrl(u"https://is24.example/auth?oauth_token=T1"_qs), host, pfad, ab);
    });
    QCoreApplication::processEvents();
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(schicht.wartet());
    // Scheme and host are compared by case, the path in full, and the token has to be there and
    // equal the T1 of the sign-in address. A refused address does not end the wait, as the right
    // one is still accepted afterwards.
    for (const QString& fremd :
         {u"RIVUR://app.rivur.example/portale/immoscout-verbinden?oauth_token=T1&oauth_verifier=V"_qs,
          u"rivur://APP.rivur.example/portale/immoscout-verbinden?oauth_token=T1&oauth_verifier=V"_qs,
          u"rivur://app.rivur.example/portale/immoscout-verbindenX?oauth_token=T1"_qs,
          u"rivur://app.rivur.example/portale/immoscout-verbinden?oauth_token=T2&oauth_verifier=V"_qs,
          u"rivur://app.rivur.example/portale/immoscout-verbinden?oauth_verifier=V"_qs})
        EXPECT_FALSE(schicht.annehmen(fremd)) << fremd.toStdString();
    EXPECT_TRUE(schicht.annehmen(richtig));
    EXPECT_FALSE(schicht.annehmen(richtig));  // only once
    // The waiting task goes on in the event loop, so events have to run before the result is read.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(*ergebnis, richtig);
    EXPECT_FALSE(schicht.wartet());
    EXPECT_FALSE(schicht.annehmen(richtig));

    // No return within the limit ends the wait as a closed window.
    ergebnis.reset();
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> {
        ergebnis = co_await schicht.anmelden(QUrl(u"https://is24.example/auth"_qs), host, pfad, ab);
    });
    QCoreApplication::processEvents();
    // One second short of the limit the wait still stands; two seconds more put the clock one
    // second past it.
    uhr.vorstellen(SystemBrowserAnmeldung::frist - 1s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ergebnis);
    uhr.vorstellen(2s);
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(ergebnis);
    EXPECT_FALSE(*ergebnis);
    EXPECT_FALSE(schicht.annehmen(richtig));

    // Only https goes to the browser.
    bool abgelehnt = false;
    bereich.starten([&](Abbruch ab) -> QCoro::Task<void> {
        try {
            co_await schicht.anmelden(QUrl(u"file:///etc/passwd"_qs), host, pfad, ab);
        } catch (const RivurFehler&) {
            abgelehnt = true;
        }
    });
    QCoreApplication::processEvents();
    EXPECT_TRUE(abgelehnt);
    // These are the two sign-ins from before: the refused address never reached the opener.
    EXPECT_EQ(geoeffnet.size(), 2);
}

}  // namespace
