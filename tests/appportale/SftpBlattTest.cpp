// The SFTP account sheet: pasted mails, the port field, the input check, test, connect and
// saving without a passing test, on the demo's rules.

#include "Aufbau.h"

#include "bereiche/portale/SftpBlatt.h"
#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Sinnbild.h"
#include "kern/Einstellungen.h"
#include "bereiche/portale/SftpBlattModell.h"
#include "demo/DemoPortale.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

namespace {

// Takes the entry from the standard catalogue, so the tests run with its real name and fields. If
// the id is absent the result is an empty Portal.
KatalogPortale::Portal immowelt() {
    for (const auto& p : Katalog::standard().portale->liste)
        if (p.id == u"immowelt") return p;
    return {};
}

// One sheet model on its own demo set-up, with a count of how often it asked to be closed. The
// order of the members matters: the model works on parts of a, and being declared after it, it is
// destroyed first. The connected slot keeps this, so a Blatt has to stay where it was built.
struct Blatt {
    Aufbau a;
    std::unique_ptr<SftpBlattModell> m;
    int geschlossen = 0;

    // Without daten the model talks to the demo's portal data. A source passed in is not owned and
    // must outlive the Blatt, so callers declare it first. konfig stays empty even with verbunden
    // set; the flag alone makes the portal count as connected.
    explicit Blatt(bool verbunden = false, PortalDaten* daten = nullptr) {
        m = std::make_unique<SftpBlattModell>(SftpBlattModell::Teile{.daten = daten ? *daten : a.portale,
                                                                     .katalog = a.katalog,
                                                                     .uhr = a.uhr,
                                                                     .aktionen = a.aktionen,
                                                                     .portal = immowelt(),
                                                                     .konfig = std::nullopt,
                                                                     .verbunden = verbunden});
        QObject::connect(m.get(), &SftpBlattModell::schliessen, [this] { ++geschlossen; });
    }
    // Fills the four fields a connect needs, through setzeFeld as the sheet's inputs would. The
    // port and the directory are left alone, so a test that needs another port sets it itself. An
    // empty anbieter produces the case of a missing provider id.
    void ausfuellen(const QString& host, const QString& anbieter = QStringLiteral("4711"),
                    const QString& passwort = QStringLiteral("geheim")) {
        m->setzeFeld(QStringLiteral("host"), host);
        m->setzeFeld(QStringLiteral("username"), QStringLiteral("iw_1"));
        m->setzeFeld(QStringLiteral("password"), passwort);
        m->setzeFeld(QStringLiteral("anbieterId"), anbieter);
    }
};

// A mail with Windows line ends, so a carriage return left on a value would show up in the
// comparisons. The password contains $ and !, and the customer number a hyphen; both must arrive
// whole.
const QString iwMail = QStringLiteral(
    "Sehr geehrte Damen und Herren,\r\n\r\nanbei Ihre Zugangsdaten:\r\nServer: sftp.immowelt.net\r\n"
    "Benutzername: iw_4711\r\nPasswort: Ge4$eim!\r\nKundennummer: 4711-88\r\n");

TEST(SftpBlattModell, MailFuelltDieFelderInFesterFolge) {
    Blatt b;
    b.m->setzeFeld(QStringLiteral("remoteDir"), QStringLiteral("/in"));
    ASSERT_TRUE(b.m->mailUebernehmen(iwMail));
    const SftpFormular& f = b.m->form();
    EXPECT_EQ(f.host, QStringLiteral("sftp.immowelt.net"));
    EXPECT_EQ(f.username, QStringLiteral("iw_4711"));
    EXPECT_EQ(f.password, QStringLiteral("Ge4$eim!"));
    EXPECT_EQ(f.anbieterId, QStringLiteral("4711-88"));
    EXPECT_EQ(f.remoteDir, QStringLiteral("/in"));  // never from a mail
    // The line uses the form's own labels in the form's order: the mail says Kundennummer, the
    // line says Anbieter-ID.
    EXPECT_EQ(b.m->uebernommenZeile(),
              QStringLiteral("Aus der Mail übernommen: Server, Benutzername, Passwort, Anbieter-ID"));
    EXPECT_TRUE(b.m->fehltZeile().isEmpty());
    EXPECT_TRUE(b.m->nichtsGefundenZeile().isEmpty());
    EXPECT_TRUE(b.m->port21Zeile().isEmpty());
}

// The three outcomes other than a full mail: only an unusable port, nothing recognised, and a part
// of the fields.
TEST(SftpBlattModell, Port21NichtsErkanntUndFehlendeFelder) {
    {
        // Port 21 is not taken over but replaced: 2222 becomes 22. The call still returns true,
        // since a port line was recognised, while the sheet reports both that no account data was
        // found and the note on port 21.
        Blatt b;
        b.m->setzeFeld(QStringLiteral("port"), QStringLiteral("2222"));
        ASSERT_TRUE(b.m->mailUebernehmen(QStringLiteral("Port: 21\n")));
        EXPECT_EQ(b.m->form().port, QStringLiteral("22"));
        EXPECT_EQ(b.m->nichtsGefundenZeile(), QStringLiteral("In der Mail wurden keine Zugangsdaten gefunden."));
        EXPECT_FALSE(b.m->port21Zeile().isEmpty());
        EXPECT_TRUE(b.m->uebernommenZeile().isEmpty());
    }
    {
        // With nothing recognised the call returns false, changes no field and leaves no result
        // behind, so no line about the mail appears.
        Blatt b;
        const SftpFormular vorher = b.m->form();
        EXPECT_FALSE(b.m->mailUebernehmen(QStringLiteral("Hallo, wie geht es?")));
        EXPECT_EQ(b.m->form(), vorher);
        EXPECT_FALSE(b.m->mailErgebnis());
    }
    // What is still missing; the stored password of a connected portal is not asked for.
    for (bool verbunden : {false, true}) {
        Blatt b(verbunden);
        ASSERT_TRUE(b.m->mailUebernehmen(QStringLiteral("Server: sftp.immowelt.net\n")));
        EXPECT_EQ(b.m->fehltZeile(), verbunden ? QStringLiteral("Noch fehlt: Benutzername, Anbieter-ID")
                                               : QStringLiteral("Noch fehlt: Benutzername, Passwort, Anbieter-ID"));
        // The line of missing fields follows the form and not only the mail: typing the user name
        // takes that entry out.
        b.m->setzeFeld(QStringLiteral("username"), QStringLiteral("u"));
        EXPECT_FALSE(b.m->fehltZeile().contains(u"Benutzername"));
    }
}

// setzeFeld returns the text as it was stored, so the input can show the cleaned value. Anything
// but the digits 0 to 9 is dropped, wherever it stands: "2 2" becomes "22". The Arabic-Indic
// digits count as digits in Unicode and must go too, leaving an empty field.
TEST(SftpBlattModell, PortFeldBehaeltNurZiffern) {
    const std::pair<const char*, const char*> faelle[] = {{"22", "22"},  {"22a", "22"},        {" 2222 ", "2222"},
                                                          {"2 2", "22"}, {"\u0662\u0662", ""}, {"", ""}};
    for (const auto& [ein, aus] : faelle) {
        Blatt b;
        EXPECT_EQ(b.m->setzeFeld(QStringLiteral("port"), QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
        EXPECT_EQ(b.m->form().port, QString::fromUtf8(aus));
    }
}

// Connecting checks the input first, and the first gap found ends it: server and user name come
// before the provider id. Testing asks for less, because a login can be tried without the provider
// id.
TEST(SftpBlattModell, EingabePruefungVorTestUndVerbinden) {
    Blatt b;
    b.m->verbinden();
    ASSERT_TRUE(b.m->hinweis());
    EXPECT_EQ(b.m->hinweis()->text, QStringLiteral("Server / Benutzername"));
    EXPECT_EQ(b.m->knopf(), Knopfzustand::fehler(QStringLiteral("Server / Benutzername")));
    b.ausfuellen(QStringLiteral("sftp.example.org"), QString());
    b.m->verbinden();
    EXPECT_EQ(b.m->knopf(), Knopfzustand::fehler(QStringLiteral("Bitte gib die Anbieter-ID ein.")));
    // Two seconds are more than enough for a request to show up; none may have been sent by either
    // refused connect.
    b.a.vor(2s);
    EXPECT_EQ(b.a.portale.gesendet.size(), 0);
    // A test goes ahead without the provider id and warns when the login works.
    b.m->testen();
    EXPECT_TRUE(b.m->testet());
    // While a test runs the buttons are locked, so a connect cannot start alongside it.
    EXPECT_FALSE(b.m->knoepfeFrei());
    b.a.vor(1s);
    EXPECT_FALSE(b.m->testet());
    EXPECT_EQ(b.m->hinweis(), (SftpBlattModell::Hinweis{
                                  QStringLiteral("Die Anmeldung klappt, aber die Anbieter-ID fehlt noch."), false}));
    // The button still carries the refusal of the earlier connect: a test writes its outcome to
    // the hint and leaves the connect button's state alone.
    EXPECT_EQ(b.m->knopf(), Knopfzustand::fehler(QStringLiteral("Bitte gib die Anbieter-ID ein.")));
}

// The demo decides by host and password: one host is unreachable, one password is refused, and
// other input passes. The flag in Hinweis is true only for the success.
TEST(SftpBlattModell, TestNachDenRegelnDerDemo) {
    struct Fall {
        QString host, passwort;
        SftpBlattModell::Hinweis hinweis;
    } faelle[] = {
        {QStringLiteral("sftp.example.org"),
         QStringLiteral("geheim"),
         {QStringLiteral("Verbindung erfolgreich"), true}},
        {QStringLiteral("sftp.portal.invalid"),
         QStringLiteral("geheim"),
         {QStringLiteral("Der Server ist nicht erreichbar. Bitte prüfe die Adresse."), false}},
        {QStringLiteral("sftp.example.org"),
         DemoPortale::falschesPasswort,
         {QStringLiteral("Anmeldung fehlgeschlagen. Bitte prüfe Benutzername und Passwort."), false}},
    };
    for (const auto& f : faelle) {
        Blatt b;
        b.ausfuellen(f.host, QStringLiteral("4711"), f.passwort);
        b.m->testen();
        b.a.vor(1s);
        EXPECT_EQ(b.m->hinweis(), f.hinweis) << f.host.toStdString();
        // Even a failed test leaves connect ready, as a passed test is not required for it.
        EXPECT_EQ(b.m->knopf(), Knopfzustand::bereit());
    }
    Blatt b;
    b.ausfuellen(QStringLiteral("sftp.example.org"));
    // A thrown error is a different path from a test that answers "failed": the hint then puts a
    // fixed prefix before the error's own message.
    b.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("sftpTesten"));
    b.m->testen();
    b.a.vor(1s);
    EXPECT_EQ(b.m->hinweis()->text, QStringLiteral("Verbindung fehlgeschlagen: ") + RivurFehler::keinNetz().meldung());
}

// The success stays readable for a moment before the sheet closes. The 700 ms run from the
// success, not from the click: after 600 ms the sheet is still open, 100 ms later it has asked to
// close, once.
TEST(SftpBlattModell, VerbindenSchliesstNach700Millisekunden) {
    Blatt b;
    b.ausfuellen(QStringLiteral("sftp.example.org"));
    b.m->verbinden();
    EXPECT_TRUE(b.m->knopf().laeuft());
    b.a.vor(900ms);
    EXPECT_EQ(b.m->knopf(), Knopfzustand::fertig(QStringLiteral("Verbunden")));
    b.a.vor(600ms);
    EXPECT_EQ(b.geschlossen, 0);
    b.a.vor(100ms);
    EXPECT_EQ(b.geschlossen, 1);
    // The demo stored the account.
    b.a.vor();
    bool gespeichert = false;
    // Looks at the demo's stored accounts instead of the model, so the check proves that the
    // connect was written and not just displayed.
    b.a.bestand.portale.mit([&](DemoBestand::PortalStand& s) {
        for (const auto& k : s.konten) gespeichert |= k.portal_id == u"immowelt";
    });
    EXPECT_TRUE(gespeichert);
}

// Answers connect with a fixed failed test.
class VerbindenScheitert final : public PortalDaten {
public:
    // Wraps a working source and changes two calls: connect has a fixed answer and saving is
    // counted. The rest goes through unchanged.
    explicit VerbindenScheitert(PortalDaten& demo) : m_demo(demo) {}
    // The server's raw error text for the next connect; empty stands for a failure that came
    // without one.
    std::optional<QString> meldung;
    int gespeichert = 0;
    // Answers without waiting and without looking at the input, so a test needs no simulated time
    // before it sees the failure.
    QCoro::Task<PortalPruefung> sftpVerbinden(QString, QString, SftpFormular::Koerper, Abbruch) override {
        co_return PortalPruefung{false, meldung};
    }
    // Counted before the forwarded call, so the number says how often saving was asked for, even
    // if the save itself fails. The arguments are taken by value and so live in the coroutine
    // across the co_await.
    QCoro::Task<void> sftpSpeichern(QString p, QString n, SftpFormular::Koerper f, Abbruch ab) override {
        ++gespeichert;
        co_await m_demo.sftpSpeichern(p, n, f, ab);
    }
    // This and the overrides below hand the inner task straight on instead of awaiting it, so
    // results and errors arrive as the wrapped source gives them.
    QCoro::Task<QList<PortalKonfiguration>> konfigurationen(Abbruch ab) override { return m_demo.konfigurationen(ab); }
    QCoro::Task<bool> darfAendern(Abbruch ab) override { return m_demo.darfAendern(ab); }
    QCoro::Task<std::optional<Is24Status>> is24Status(Abbruch ab) override { return m_demo.is24Status(ab); }
    QCoro::Task<void> aktivSetzen(QString p, QString n, bool a, Abbruch ab) override {
        return m_demo.aktivSetzen(p, n, a, ab);
    }
    QCoro::Task<int> laufendeObjekte(QString p, Abbruch ab) override { return m_demo.laufendeObjekte(p, ab); }
    QCoro::Task<PortalPruefung> sftpTesten(QString p, SftpFormular::Koerper f, Abbruch ab) override {
        return m_demo.sftpTesten(p, f, ab);
    }
    QCoro::Task<QUrl> is24Anmelden(QString r, Abbruch ab) override { return m_demo.is24Anmelden(r, ab); }
    QCoro::Task<PortalPruefung> is24Pruefen(Abbruch ab) override { return m_demo.is24Pruefen(ab); }
    QCoro::Task<void> is24Trennen(Abbruch ab) override { return m_demo.is24Trennen(ab); }
    QCoro::Task<Is24Ruecksprung> is24Abschliessen(QString t, QString v, Abbruch ab) override {
        return m_demo.is24Abschliessen(t, v, ab);
    }
    QCoro::Task<void> is24SchluesselSpeichern(Is24Formular::Koerper s, Abbruch ab) override {
        return m_demo.is24SchluesselSpeichern(s, ab);
    }
    QCoro::Task<PortalPruefung> is24SchluesselTesten(Is24Formular::Koerper s, Abbruch ab) override {
        return m_demo.is24SchluesselTesten(s, ab);
    }
    QCoro::Task<QUrl> is24EigenAnmelden(QString r, bool s, Abbruch ab) override {
        return m_demo.is24EigenAnmelden(r, s, ab);
    }
    QCoro::Task<PortalPruefung> is24SchluesselPruefen(QString r, bool s, Abbruch ab) override {
        return m_demo.is24SchluesselPruefen(r, s, ab);
    }

private:
    // Not owned; the wrapped source has to outlive this object.
    PortalDaten& m_demo;
};

// Each raw server message is turned into a text for the user and a decision whether saving is
// still offered. A wrong directory, a timeout or an unknown cause may lie outside the account
// data, so saving stays possible; a refused login or an unknown host means the data itself is
// wrong. An unknown message is shown as it came, a missing one gets a general text.
TEST(SftpBlattModell, TrotzdemSpeichernNurWennDieUrsacheNichtAmZugangLiegt) {
    struct Fall {
        std::optional<QString> meldung;
        bool speicherbar;
        QString text;
    } faelle[] = {
        {QStringLiteral("No such file"), true,
         QStringLiteral("Das Verzeichnis gibt es nicht oder es fehlt die Berechtigung.")},
        {QStringLiteral("Timed out while waiting for handshake"), true,
         QStringLiteral("Keine Antwort vom Server über Port 2222. Bitte prüfe Adresse und Port.")},
        {QStringLiteral("Etwas Seltsames"), true, QStringLiteral("Etwas Seltsames")},
        {std::nullopt, true, QStringLiteral("Verbindung fehlgeschlagen")},
        {QStringLiteral("All configured authentication methods failed"), false,
         QStringLiteral("Anmeldung fehlgeschlagen. Bitte prüfe Benutzername und Passwort.")},
        {QStringLiteral("getaddrinfo ENOTFOUND x"), false,
         QStringLiteral("Der Server ist nicht erreichbar. Bitte prüfe die Adresse.")},
    };
    for (const auto& f : faelle) {
        // A second set-up supplies the source behind the wrapper. The one inside b cannot, as b
        // needs daten in its constructor. Declared in this order, the three go in reverse and no
        // reference is left dangling.
        Aufbau nebenbei;
        VerbindenScheitert daten(nebenbei.dienste.dienste().portale);
        daten.meldung = f.meldung;
        Blatt b(false, &daten);
        b.ausfuellen(QStringLiteral("sftp.example.org"));
        // A port other than 22, so the timeout text proves that it names the port from the form.
        b.m->setzeFeld(QStringLiteral("port"), QStringLiteral("2222"));
        b.m->verbinden();
        b.a.vor();
        ASSERT_TRUE(b.m->fehler()) << f.text.toStdString();
        EXPECT_EQ(*b.m->fehler(), (SftpBlattModell::Fehler{f.text, f.speicherbar}));
        // The button carries the same short title for every cause; the specific text is in the
        // error row.
        EXPECT_EQ(b.m->knopf(), Knopfzustand::fehler(QStringLiteral("Verbindung fehlgeschlagen")));
        if (!f.speicherbar) continue;
        b.m->speichern();
        b.a.vor();
        // One save without a passed test, and the sheet closes after it.
        EXPECT_EQ(daten.gespeichert, 1);
        EXPECT_EQ(b.geschlossen, 1);
    }
}

// An error thrown by the connect says nothing about the account, so it is shown with its own
// message and without the offer to save.
TEST(SftpBlattModell, GeworfenerFehlerOhneSpeichernUndFehlgeschlagenesSpeichern) {
    Blatt b;
    b.ausfuellen(QStringLiteral("sftp.example.org"));
    b.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("sftpVerbinden"));
    b.m->verbinden();
    b.a.vor(1s);
    EXPECT_EQ(b.m->fehler(), (SftpBlattModell::Fehler{RivurFehler::keinNetz().meldung(), false}));
    EXPECT_EQ(b.m->form().host, QStringLiteral("sftp.example.org"));  // input kept
    b.a.bestand.naechsterAufrufScheitert(RivurFehler::keinNetz(), QStringLiteral("sftpSpeichern"));
    // Called on the model directly, without the sheet's link. What counts afterwards: the error
    // row shows the network message, the sheet has not closed, and speichert() is false again, so
    // the sheet does not hang in a saving state.
    b.m->speichern();
    b.a.vor();
    EXPECT_EQ(b.m->fehler(), (SftpBlattModell::Fehler{RivurFehler::keinNetz().meldung(), false}));
    EXPECT_EQ(b.geschlossen, 0);
    EXPECT_FALSE(b.m->speichert());
}

// Runs through the real widgets in the order a user would: paste a mail, correct fields, test,
// connect. Later steps build on earlier ones, as user name, password and provider id still come
// from the pasted mail when the connect is pressed.
TEST(SftpBlatt, EinfuegenTestenUndVerbindenUeberDieOberflaeche) {
    Blatt b;
    // Works on the model owned by b and is declared after it, so the widget goes first.
    SftpBlatt blatt(*b.m, b.a.uhr);
    blatt.show();
    auto* mail = blatt.findChild<QPlainTextEdit*>(QStringLiteral("sftpMail"));
    // Setting the text counts as pasting: the mail is evaluated on the change itself, with no
    // button, and the box empties once something was recognised. That keeps the password from
    // standing readable in the box.
    mail->setPlainText(iwMail);
    EXPECT_TRUE(mail->toPlainText().isEmpty());
    EXPECT_EQ(blatt.findChild<QLineEdit*>(QStringLiteral("sftpHost"))->text(), QStringLiteral("sftp.immowelt.net"));
    EXPECT_EQ(blatt.findChild<QLineEdit*>(QStringLiteral("sftpAnbieterId"))->text(), QStringLiteral("4711-88"));
    EXPECT_EQ(blatt.findChild<QLineEdit*>(QStringLiteral("sftpPasswort"))->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(blatt.findChild<QWidget*>(QStringLiteral("sftpUebernommen"))->isVisible());
    // Text nothing is found in stays in the box.
    mail->setPlainText(QStringLiteral("Danke!"));
    EXPECT_EQ(mail->toPlainText(), QStringLiteral("Danke!"));

    auto* port = blatt.findChild<QLineEdit*>(QStringLiteral("sftpPort"));
    port->clear();
    // Real key events, so the digit filter runs after each key: 2, 22, then the x is dropped.
    QTest::keyClicks(port, QStringLiteral("22x"));
    EXPECT_EQ(port->text(), QStringLiteral("22"));

    auto* host = blatt.findChild<QLineEdit*>(QStringLiteral("sftpHost"));
    // setText sends only textChanged, not textEdited. The test result further down depends on this
    // host, so the sheet has to listen to textChanged.
    host->setText(QStringLiteral("sftp.portal.invalid"));
    auto* testen = blatt.findChild<QAbstractButton*>(QStringLiteral("sftpTesten"));
    testen->click();
    EXPECT_EQ(testen->text(), QStringLiteral("Teste Verbindung…"));
    EXPECT_FALSE(testen->isEnabled());
    // The small spinner stands before the text, the two centred in the button together.
    auto* kreisel = testen->findChild<QWidget*>(QStringLiteral("sftpTestetKreisel"));
    ASSERT_TRUE(kreisel);
    EXPECT_TRUE(kreisel->isVisible());
    // Spinner, gap and text are measured as one block. right() is the last pixel inside the
    // spinner, hence the + 1, and 6 is the gap. With a button 200 wide, a spinner of 12 and a text
    // of 120, the block is 138 wide: 31 remain on the left, and 200 - (42 + 1 + 6 + 120) = 31 on
    // the right. Two pixels of difference are allowed for rounding.
    const int textBreite = QFontMetrics(testen->font()).horizontalAdvance(testen->text());
    const int links = kreisel->x();
    const int rechts = testen->width() - (kreisel->geometry().right() + 1 + 6 + textBreite);
    EXPECT_LE(std::abs(links - rechts), 2) << links << " " << rechts;
    // Equal margins alone would also fit a block too wide for its button, with both margins zero
    // or negative.
    EXPECT_GT(links, 0);
    b.a.vor(1s);
    EXPECT_FALSE(kreisel->isVisible());
    EXPECT_EQ(testen->text(), QStringLiteral("Verbindung testen"));
    // A failed test is an outcome, not a failure: the amber circled mark beside amber text (the
    // red triangle belongs to the failure row).
    auto* hinweis = blatt.findChild<Beschriftung*>(QStringLiteral("sftpHinweis"));
    EXPECT_EQ(hinweis->text(), QStringLiteral("Der Server ist nicht erreichbar. Bitte prüfe die Adresse."));
    EXPECT_EQ(hinweis->farbe(), RivurFarbe::warnung);
    auto* symbol = blatt.findChild<Sinnbild*>(QStringLiteral("sftpHinweisSymbol"));
    EXPECT_EQ(symbol->symbol(), QStringLiteral("exclamationmark.circle"));
    EXPECT_EQ(symbol->farbe(), RivurFarbe::warnung);

    // Only the host is corrected; the failed test must not stand in the way of the connect.
    host->setText(QStringLiteral("sftp.immowelt.net"));
    blatt.findChild<QAbstractButton*>(QStringLiteral("sftpVerbinden"))->click();
    // By now the connect has succeeded, but the sheet stays for the closing delay; only the next
    // 700 ms end it, with Accepted as its result.
    b.a.vor(900ms);
    EXPECT_TRUE(blatt.isVisible());
    b.a.vor(700ms);
    EXPECT_EQ(blatt.result(), QDialog::Accepted);
    EXPECT_FALSE(blatt.isVisible());
}

// After a connect that timed out, "Trotzdem speichern" under the red row is a link in the tint in
// both appearances, not text in the text colour; pressed, it saves and closes the sheet.
TEST(SftpBlatt, TrotzdemSpeichernIstEinVerweisInDerAkzentfarbe) {
    for (const Schema schema : {Schema::hell, Schema::dunkel}) {
        // A settings file for each appearance, named by its number, so that the two rounds do not
        // share stored settings.
        Einstellungen einstellungen(testOrdner() + QStringLiteral("/sftp-verweis-%1.json").arg(int(schema)));
        Darstellung darstellung(einstellungen);
        // Colours are resolved through the current Darstellung, so it has to be in place before
        // the sheet is built and before any jetzt() is read.
        Darstellung::setzeAktuell(&darstellung);
        darstellung.setzeVorgabe(schema);
        {
            // The inner block makes the sheet and its model go before the Darstellung they draw
            // with is withdrawn.
            Blatt b;
            SftpBlatt blatt(*b.m, b.a.uhr);
            blatt.show();
            // The demo lets this host run into a timeout, one of the causes after which saving is
            // offered.
            b.ausfuellen(QStringLiteral("zeitlimit.immowelt.example"));
            blatt.findChild<QAbstractButton*>(QStringLiteral("sftpVerbinden"))->click();
            b.a.vor(1s);
            auto* trotzdem = blatt.findChild<QAbstractButton*>(QStringLiteral("sftpTrotzdem"));
            ASSERT_TRUE(trotzdem && trotzdem->isVisible()) << int(schema);
            // The label alone, on the sheet's ground.
            QImage bild(trotzdem->size(), QImage::Format_ARGB32);
            // A new QImage holds undefined pixels, and DrawChildren alone paints no background, so
            // the ground has to be filled in first.
            bild.fill(RivurFarbe::grund.jetzt());
            trotzdem->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
            // Counts the pixels close to a colour: the differences in red, green and blue together
            // must stay below 40. Off by 10 in each channel gives 30 and counts, off by 15 gives
            // 45 and does not. The slack takes in part of the smoothed letter edges.
            const auto nahe = [&bild](const QColor& farbe) {
                int n = 0;
                for (int y = 0; y < bild.height(); ++y)
                    for (int x = 0; x < bild.width(); ++x) {
                        const QColor c = bild.pixelColor(x, y);
                        n += std::abs(c.red() - farbe.red()) + std::abs(c.green() - farbe.green()) +
                                 std::abs(c.blue() - farbe.blue()) <
                             40;
                    }
                return n;
            };
            const int akzent = nahe(RivurFarbe::gold.jetzt());
            // More than 20 pixels show that the label was really drawn; without this the
            // comparison below would say little. A few smoothed pixels may come near the text
            // colour, so up to a quarter is tolerated rather than none.
            EXPECT_GT(akzent, 20) << int(schema);
            EXPECT_LT(nahe(RivurFarbe::text.jetzt()), akzent / 4) << int(schema);
            // The link's first letter stands on the failure's triangle above it: the link's own
            // inset does not push it further in.
            auto* box = blatt.findChild<QWidget*>(QStringLiteral("sftpFehlerBox"));
            auto* zeile = blatt.findChild<QWidget*>(QStringLiteral("sftpFehlerSymbol"))->parentWidget();
            // The whole box is drawn into one image, so the triangle and the link can be compared
            // in the same coordinates.
            QImage ganz(box->size(), QImage::Format_ARGB32);
            ganz.fill(RivurFarbe::grund.jetzt());
            box->render(&ganz, QPoint(), QRegion(), QWidget::DrawChildren);
            // Goes through the columns from the left and returns the first one with a pixel close
            // to the colour, or -1. Only the rows of the given strip are searched, clamped to the
            // image, but across the full width. The limit of 60 is wider than above, so that a
            // faint left edge is found too.
            const auto ersteSpalte = [&ganz](const QRect& streifen, const QColor& farbe) {
                for (int x = 0; x < ganz.width(); ++x)
                    for (int y = std::max(0, streifen.top()); y <= std::min(ganz.height() - 1, streifen.bottom());
                         ++y) {
                        const QColor c = ganz.pixelColor(x, y);
                        if (std::abs(c.red() - farbe.red()) + std::abs(c.green() - farbe.green()) +
                                std::abs(c.blue() - farbe.blue()) <
                            60)
                            return x;
                    }
                return -1;
            };
            // Both geometries are read as positions in the box, which is right only while the row
            // and the link are direct children of it.
            const int dreieck = ersteSpalte(zeile->geometry(), RivurFarbe::fehler.jetzt());
            const int verweis = ersteSpalte(trotzdem->geometry(), RivurFarbe::gold.jetzt());
            // Without these two checks a pair of -1 would pass as perfectly aligned.
            ASSERT_GE(dreieck, 0) << int(schema);
            ASSERT_GE(verweis, 0) << int(schema);
            EXPECT_LE(std::abs(verweis - dreieck), 1) << dreieck << " " << verweis << " " << int(schema);
            trotzdem->click();
            b.a.vor(1s);
            EXPECT_EQ(b.geschlossen, 1) << int(schema);
        }
        // darstellung is local to the loop, so the global pointer must not keep it beyond this
        // round.
        Darstellung::setzeAktuell(nullptr);
    }
}

}  // namespace

// A connected portal's password field shows its whole prompt at the sheet's own width: the
// field is as wide as the prompt asks for, the sheet with it.
TEST(SftpBlatt, GespeichertesPasswortGanzLesbar) {
    // Connected, because only then does the empty password field carry the long prompt about the
    // stored password.
    Blatt b(true);
    SftpBlatt blatt(*b.m, b.a.uhr);
    blatt.show();
    // Delivers the pending layout requests at once; otherwise the field could be measured at a
    // width it does not keep.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* passwort = blatt.findChild<QLineEdit*>(QStringLiteral("sftpPasswort"));
    ASSERT_TRUE(passwort);
    const QString hinweis = passwort->placeholderText();
    ASSERT_EQ(hinweis, QStringLiteral("Passwort gespeichert – leer lassen, um es zu behalten"));
    // The style needs the field's rectangle and frame width to say where its contents lie, so the
    // option is filled in by hand, much as the field does for painting.
    QStyleOptionFrame option;
    option.initFrom(passwort);
    option.rect = passwort->rect();
    option.lineWidth = passwort->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, passwort);
    // The room left inside the frame. The check then takes off two pixels on each side: a prompt
    // 300 wide needs contents of at least 304.
    const QRect innen = passwort->style()->subElementRect(QStyle::SE_LineEditContents, &option, passwort);
    // Qt keeps two pixels on either side of the text inside the contents.
    EXPECT_GE(innen.width() - 4, QFontMetrics(passwort->font()).horizontalAdvance(hinweis))
        << innen.width() << " " << blatt.width();
}
