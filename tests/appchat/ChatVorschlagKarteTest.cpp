// The proposal card and its missing-field section, offscreen by object name.

#include "Aufbau.h"

#include "bereiche/objektchat/ChatVorschlagKarte.h"
#include "design/Beschriftung.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Uebergang.h"
#include "support/TestUhr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using K = ChatVorschlagKarte;

// Builds an assistant message around one proposal. The fields come as JSON text, so a test can
// write them as they would arrive, and each call draws a new random id. A test that plays a reload
// therefore changes and hands back the same message object instead of calling this twice.
ChatNachricht nachricht(const char* felder, QList<ChatFehlendesFeld> fehlend = {},
                        ChatEntscheidung e = ChatEntscheidung::pending,
                        std::optional<JSONWert::Objekt> entschieden = {}, std::optional<QString> am = {}) {
    ChatNachricht n;
    n.id = QUuid::createUuid();
    n.role = QStringLiteral("assistant");
    ChatVorschlag v;
    v.fields = JSONWert::lesen(felder).alsObjekt();
    v.missingFields = fehlend;
    n.proposedPatch = v;
    n.patchDecision = e;
    n.patchDecidedFields = std::move(entschieden);
    n.patchDecidedAt = std::move(am);
    return n;
}

// The two members left unset lie between the stage and the kind, so the order of this initialiser
// has to follow the struct. Without a kind the field counts as free text in eingabeWert; without
// options even "enum" gets a text input.
ChatFehlendesFeld fehlt(const QString& feld, const QString& stufe, std::optional<QString> art = {},
                        std::optional<QStringList> optionen = {}) {
    return {feld, stufe, std::nullopt, std::nullopt, std::move(art), std::move(optionen)};
}

// Shows a card of 520 by 600 and records what it hands out. The two callbacks capture this, so the
// harness has to stay where it was built. The recording members stand before the card on purpose:
// members are built in order of declaration and destroyed in reverse, so the callbacks find them
// alive for the card's whole life.
struct Karte {
    explicit Karte(const ChatNachricht& n, Uhr& uhr = Uhr::system())
        : karte(n, Katalog::standard(), uebernehmen(), verwerfen(), uhr) {
        karte.resize(520, 600);
        karte.show();
    }
    QList<JSONWert::Objekt> gereicht;
    std::function<void(bool)> offen;
    int verworfen = 0;
    K::Uebernehmen uebernehmen() {
        // Keeps the completion callback instead of calling it, which leaves the card in its
        // working state until the test calls offen(true) or offen(false). Before the first
        // take-over offen is empty, and calling it would throw std::bad_function_call.
        return [this](JSONWert::Objekt f, std::function<void(bool)> fertig) {
            gereicht.append(f);
            offen = std::move(fertig);
        };
    }
    K::Verwerfen verwerfen() {
        // Unlike the take-over, a discard is finished at once, inside the click, so a test can
        // check the counter straight afterwards.
        return [this](std::function<void()> fertig) {
            ++verworfen;
            fertig();
        };
    }
    K karte;
    template <class T = QWidget>
    T* finden(const QString& name) {
        // Searches the whole widget tree below the card and gives null if no widget has both the
        // name and the type. Many tests use that null as proof that a block is not shown, so an
        // object name changed in the card has to be changed here too, or such a check would pass
        // without testing anything.
        return karte.findChild<T*>(name);
    }
    // A label's text, or a painted line's (its accessible name).
    QString text(const QString& name) {
        if (auto* l = finden<QLabel>(name)) return l->text();
        auto* w = finden(name);
        // The marker keeps a widget that is not there apart from one whose text is empty, and it
        // shows up readably in a failed comparison.
        return w ? w->accessibleName() : QStringLiteral("<fehlt>");
    }
};

// Expected wordings are read from the same catalogue the card is given, so a reworded text does
// not break these tests; what they pin is which key is used and which placeholder values go in.
const QString chat(const QString& key, const PlatzhalterWerte& w = {}) {
    return Katalog::standard().objektChat->text(key, w);
}

// Covers the card's static rules for labels, order and value texts, without building a widget. A
// key written differently, such as price_amount, leads to the catalogue entry purchasePrice, while
// a key the catalogue does not have yields no entry and serves as its own label.
TEST(ChatVorschlagKarte, Regeln) {
    const Katalog& k = Katalog::standard();
    EXPECT_EQ(K::katalogFeld(QStringLiteral("price_amount"), k)->schluessel, QStringLiteral("purchasePrice"));
    EXPECT_EQ(K::beschriftung(QStringLiteral("price_amount"), k), K::beschriftung(QStringLiteral("purchasePrice"), k));
    EXPECT_EQ(K::katalogFeld(QStringLiteral("year_built"), k)->schluessel, QStringLiteral("yearBuilt")) << "alias";
    EXPECT_FALSE(K::katalogFeld(QStringLiteral("gibtEsNicht"), k));
    EXPECT_EQ(K::beschriftung(QStringLiteral("gibtEsNicht"), k), QStringLiteral("gibtEsNicht"));
    // Sorted by label, in plain character order.
    ChatVorschlag v;
    v.fields = JSONWert::lesen(R"({"yearBuilt":1,"hasBasement":true,"zzz":2})").alsObjekt();
    QStringList titel;
    for (const auto& [key, w] : K::sortierteFelder(v, k)) titel.append(K::beschriftung(key, k));
    QStringList sortiert = titel;
    // QString's operator< compares code units and not by language rules, so capitals come before
    // small letters and umlauts after z. A locale-aware sort in the card could differ from this
    // order.
    std::sort(sortiert.begin(), sortiert.end());
    EXPECT_EQ(titel, sortiert);
    EXPECT_EQ(K::wertText(QStringLiteral("zzz"), JSONWert(2.5), k), QStringLiteral("2,5"));
    // Date suffix.
    EXPECT_EQ(K::datumZusatz(std::nullopt), QString());
    // A date that is absent or cannot be read gives an empty suffix, so callers append the result
    // without asking first. For a good date only the separator and the day are compared below;
    // what follows them is left open.
    EXPECT_EQ(K::datumZusatz(QStringLiteral("kein Datum")), QString());
    EXPECT_TRUE(K::datumZusatz(QStringLiteral("2026-03-02T09:00:00.000Z")).startsWith(QStringLiteral(" · 02.03.2026")));
    // Option texts fall back to the value.
    EXPECT_EQ(K::optionsText(QStringLiteral("gibtEsNicht"), QStringLiteral("x"), k), QStringLiteral("x"));
}

// Pins how typed text becomes a value. For a number the ends are trimmed, dots count as grouping
// and vanish, and the comma is the decimal sign: "1.250.000,50" becomes 1250000.5, and "1.5"
// becomes 15, not one and a half. A space inside, letters and "inf" give no value. Free text is
// only trimmed, and blank input gives no value for either kind.
TEST(ChatVorschlagKarte, EingabeWert) {
    const ChatFehlendesFeld zahl =
        fehlt(QStringLiteral("yearBuilt"), QStringLiteral("should"), QStringLiteral("number"));
    const ChatFehlendesFeld text = fehlt(QStringLiteral("x"), QStringLiteral("nice"));
    const QList<std::tuple<ChatFehlendesFeld, QString, std::optional<JSONWert>>> faelle{
        {zahl, QStringLiteral("1.250.000,50"), JSONWert(1250000.5)},
        {zahl, QStringLiteral("1.234,5"), JSONWert(1234.5)},
        {zahl, QStringLiteral("3,5"), JSONWert(3.5)},
        {zahl, QStringLiteral("1.5"), JSONWert(15.0)},
        {zahl, QStringLiteral(" 42 "), JSONWert(42.0)},
        {zahl, QStringLiteral("abc"), std::nullopt},
        {zahl, QStringLiteral("4 2"), std::nullopt},
        {zahl, QStringLiteral("inf"), std::nullopt},
        {zahl, QStringLiteral(" \n "), std::nullopt},
        {text, QStringLiteral("  frei  \n"), JSONWert(QStringLiteral("frei"))},
        {text, QStringLiteral("   "), std::nullopt},
    };
    for (const auto& [feld, roh, erwartet] : faelle)
        EXPECT_EQ(K::eingabeWert(feld, roh), erwartet) << roh.toStdString();
    // The C locale, whatever the process's.
    const QLocale vorher;
    // The default locale belongs to the whole process, so it is put back two lines further down.
    // The check in between is an EXPECT for that reason: a failing ASSERT would leave the test
    // before the old locale is restored and change the ground for later tests.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(K::eingabeWert(zahl, QStringLiteral("1.5")), JSONWert(15.0));
    QLocale::setDefault(vorher);
}

TEST(ChatVorschlagKarte, VerworfenNurEineZeile) {
    // The message still carries a proposed field and an open "must" field, yet a rejected card
    // shows neither of them nor a take-over button, just the rejection with its date suffix.
    Karte k(nachricht(R"({"hasBasement":true})", {fehlt(QStringLiteral("yearBuilt"), QStringLiteral("must"))},
                      ChatEntscheidung::rejected, std::nullopt, QStringLiteral("2026-03-02T09:00:00Z")));
    EXPECT_EQ(k.text(QStringLiteral("vorschlagVerworfenText")),
              chat(QStringLiteral("verworfen")) + K::datumZusatz(QStringLiteral("2026-03-02T09:00:00Z")));
    EXPECT_FALSE(k.finden(QStringLiteral("vorschlagFelder")));
    EXPECT_FALSE(k.finden(QStringLiteral("fehltBlock")));
    EXPECT_FALSE(k.finden(QStringLiteral("vorschlagUebernehmen")));
}

TEST(ChatVorschlagKarte, ZustaendeZeigenIhreBloecke) {
    {
        // With nothing proposed and nothing missing the card says that there is no change. A
        // missing field alone is enough to replace that line by the missing-field section, as the
        // next block shows.
        Karte k(nachricht("{}"));
        EXPECT_TRUE(k.finden(QStringLiteral("vorschlagKeineAenderung")));
        EXPECT_FALSE(k.finden(QStringLiteral("fehltBlock")));
        EXPECT_FALSE(k.finden(QStringLiteral("vorschlagEntscheidung")));
    }
    {
        Karte k(nachricht("{}", {fehlt(QStringLiteral("yearBuilt"), QStringLiteral("must"))}));
        EXPECT_FALSE(k.finden(QStringLiteral("vorschlagKeineAenderung")));
        EXPECT_TRUE(k.finden(QStringLiteral("fehltBlock")));
        EXPECT_FALSE(k.finden(QStringLiteral("vorschlagFelder")));
    }
    {
        // The decision covers the one proposed field, so the rows and the button go and the
        // decision line stays. yearBuilt is not among the decided fields, which keeps the
        // missing-field section open even on an applied card.
        Karte k(nachricht(R"({"hasBasement":true})", {fehlt(QStringLiteral("yearBuilt"), QStringLiteral("must"))},
                          ChatEntscheidung::applied, JSONWert::lesen(R"({"hasBasement":true})").alsObjekt()));
        EXPECT_EQ(k.text(QStringLiteral("vorschlagEntscheidung")), chat(QStringLiteral("vollstaendig")));
        EXPECT_TRUE(k.finden(QStringLiteral("fehltBlock")));
        EXPECT_FALSE(k.finden(QStringLiteral("vorschlagFelder")));
        EXPECT_FALSE(k.finden(QStringLiteral("vorschlagUebernehmen")));
    }
}

TEST(ChatVorschlagKarte, TeilweiseEntschiedeneZeilenGesperrt) {
    Karte k(nachricht(R"({"hasBasement":true,"yearBuilt":1998})", {}, ChatEntscheidung::partial,
                      JSONWert::lesen(R"({"hasBasement":true})").alsObjekt()));
    EXPECT_EQ(k.text(QStringLiteral("vorschlagEntscheidung")), chat(QStringLiteral("teilweise")));
    auto* entschieden = k.finden<QAbstractButton>(QStringLiteral("vorschlagFeld-hasBasement"));
    ASSERT_TRUE(entschieden);
    EXPECT_FALSE(entschieden->isEnabled());
    // Drawn dimmed (0.55): its darkest text is far lighter than an open row's of the same colours.
    auto dunkelste = [](QWidget* w) {
        // The widget is drawn onto white and the lowest grey value is its darkest spot. At an
        // opacity of 0.55 black text over white comes to about 255 * 0.45 = 115, against 0 when
        // drawn fully, so the margin of 60 asked for below leaves room for colours that are not
        // quite black and for smoothed edges.
        QImage bild(w->size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        w->render(&bild);
        int wert = 255;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) wert = std::min(wert, qGray(bild.pixel(x, y)));
        return wert;
    };
    auto* offen = k.finden<QAbstractButton>(QStringLiteral("vorschlagFeld-yearBuilt"));
    ASSERT_TRUE(offen);
    EXPECT_GT(dunkelste(entschieden), dunkelste(offen) + 60);
    EXPECT_EQ(entschieden->property("symbol"), QStringLiteral("checkmark.circle.fill"));
    // The decided row is not part of the selection, though it shows a filled check mark. The one
    // row still open is ticked, so the button speaks of taking over all instead of giving the
    // number 1.
    EXPECT_EQ(k.karte.auswahl(), QStringList{QStringLiteral("yearBuilt")});
    EXPECT_EQ(k.karte.uebernehmenText(), chat(QStringLiteral("alleUebernehmen")));
}

// A tick replaces the row's symbol, which the row paints itself: the new one fades in on the
// card's clock from nothing to what it is at rest; a click on the symbol toggles as one on the
// texts does, and so does the space bar on the focused row.
TEST(ChatVorschlagKarte, ZeilenSymbolBlendetMitDerUhrEin) {
    // Declared before the card, which is given a reference to it, so that the clock is destroyed
    // after the card.
    TestUhr uhr;
    Karte k(nachricht(R"({"hasBasement":true,"parkingPrice":25000})"), uhr);
    auto* reihe = k.finden<QAbstractButton>(QStringLiteral("vorschlagFeld-parkingPrice"));
    ASSERT_TRUE(reihe);
    const auto symbolBild = [reihe] {
        // Handling one layout request can post another for an enclosing or nested layout, hence
        // several rounds. Sending just this kind of event settles the geometry without running the
        // event loop.
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QImage b(20, 20, QImage::Format_ARGB32_Premultiplied);
        b.fill(Qt::white);
        reihe->render(&b, {}, QRegion(0, 0, 20, 20));
        return b;
    };
    // Two steps belong together here: the clock is moved far past the end of the fade, then the
    // transitions are brought up to the clock's new time.
    const auto ruhen = [&uhr] {
        uhr.vorstellen(std::chrono::seconds(2));
        Uebergang::alleNachziehen();
    };
    // Nothing painted there: the square is of one colour.
    const auto leer = [](const QImage& b) {
        // Compares with the corner pixel and not with white, so a row that paints a plain ground
        // of its own still counts as empty.
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.pixel(x, y) != b.pixel(0, 0)) return false;
        return true;
    };
    const QImage angekreuzt = symbolBild();
    ASSERT_FALSE(leer(angekreuzt));

    // The point (10, 10) is the middle of the 20 by 20 square that symbolBild cuts out, so the
    // click lands on the symbol and not on the texts.
    QTest::mouseClick(reihe, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(k.karte.gewaehlt().contains(QStringLiteral("parkingPrice")));
    EXPECT_EQ(reihe->property("symbol"), QStringLiteral("square"));
    // The clock has not moved since the click, so the fade stands at its very start. The tick
    // itself has already changed: selection and property follow at once, and just the picture lags
    // behind.
    EXPECT_TRUE(leer(symbolBild())) << "the new symbol starts from nothing";
    // 60 ms has to lie inside the fade. If the fade were made shorter than that, this picture
    // would equal the one at rest and the check for a fainter symbol would fail.
    uhr.vorstellen(std::chrono::milliseconds(60));
    Uebergang::alleNachziehen();
    const QImage halb = symbolBild();
    ruhen();
    const QImage offen = symbolBild();
    EXPECT_FALSE(leer(offen));
    EXPECT_FALSE(offen == angekreuzt);
    EXPECT_FALSE(halb == offen) << "on its way it is fainter";
    EXPECT_FALSE(leer(halb));

    reihe->setFocus();
    QTest::keyClick(reihe, Qt::Key_Space);
    EXPECT_TRUE(k.karte.gewaehlt().contains(QStringLiteral("parkingPrice")));
    ruhen();
    // Ticked again and at rest, the square has to match the first picture pixel for pixel, so no
    // trace of the fade may remain.
    EXPECT_TRUE(symbolBild() == angekreuzt);
}

TEST(ChatVorschlagKarte, AuswahlUndKnopftext) {
    Karte k(nachricht(R"({"hasBasement":true,"parkingPrice":25000})"));
    auto* knopf = k.finden<RivurKnopf>(QStringLiteral("vorschlagUebernehmen"));
    ASSERT_TRUE(knopf);
    // Both open rows start out ticked, which gives the wording for all. Unticking one of the two
    // changes it to the wording with a number, here 1.
    EXPECT_EQ(knopf->text(), chat(QStringLiteral("alleUebernehmen")));
    QTest::mouseClick(k.finden(QStringLiteral("vorschlagFeld-parkingPrice")), Qt::LeftButton);
    EXPECT_EQ(knopf->text(),
              chat(QStringLiteral("anzahlUebernehmen"), {{QStringLiteral("anzahl"), QStringLiteral("1")}}));
    EXPECT_EQ(k.finden(QStringLiteral("vorschlagFeld-parkingPrice"))->property("symbol"), QStringLiteral("square"));
    knopf->click();
    ASSERT_EQ(k.gereicht.size(), 1);
    EXPECT_EQ(k.gereicht[0], JSONWert::lesen(R"({"hasBasement":true})").alsObjekt()) << "values unchanged";
    // The completion callback is still held in offen, so the card is waiting for its answer. The
    // answer false below stands for a take-over that did not succeed: the rows open again and the
    // ticks stay, so the user can try once more.
    EXPECT_FALSE(k.finden(QStringLiteral("vorschlagFelder"))->isEnabled()) << "disabled while it works";
    k.offen(false);
    EXPECT_TRUE(k.finden(QStringLiteral("vorschlagFelder"))->isEnabled());
    EXPECT_TRUE(k.karte.gewaehlt().contains(QStringLiteral("hasBasement"))) << "ticks kept";
    // hasBasement was the last ticked row. With nothing ticked there is nothing to take over and
    // the button goes off, while discarding remains possible.
    QTest::mouseClick(k.finden(QStringLiteral("vorschlagFeld-hasBasement")), Qt::LeftButton);
    EXPECT_FALSE(knopf->isEnabled());
    k.finden<QPushButton>(QStringLiteral("vorschlagVerwerfen"))->click();
    EXPECT_EQ(k.verworfen, 1);
    // Sending disables the whole card.
    k.karte.setzeLaeuft(true);
    EXPECT_FALSE(k.finden(QStringLiteral("vorschlagFelder"))->isEnabled());
}

TEST(ChatVorschlagKarte, GefuelltesFehlfeldZaehltImKnopf) {
    // The decided yearBuilt is a missing field and not one of the two proposed ones. Both proposed
    // rows are open and ticked, yet the button gives the number 2 and not the wording for all.
    // When the decided field is itself a proposed one, as in TeilweiseEntschiedeneZeilenGesperrt,
    // it says all.
    Karte k(nachricht(R"({"hasBasement":true,"parkingPrice":25000})",
                      {fehlt(QStringLiteral("yearBuilt"), QStringLiteral("should"))}, ChatEntscheidung::partial,
                      JSONWert::lesen(R"({"yearBuilt":1989})").alsObjekt()));
    EXPECT_EQ(k.karte.uebernehmenText(),
              chat(QStringLiteral("anzahlUebernehmen"), {{QStringLiteral("anzahl"), QStringLiteral("2")}}));
}

TEST(ChatVorschlagKarte, FehlfelderZaehlzeileUndEingaben) {
    // Four missing fields, one for each case: a choice with options, a number, an "enum" with an
    // empty list, and one already filled by the decision. Three are therefore open. Two are
    // "must", but utilityCosts is filled, so one required field remains and the line reads 3 of 4
    // with 1 required.
    Karte k(
        nachricht("{}",
                  {fehlt(QStringLiteral("energyCertType"), QStringLiteral("must"), QStringLiteral("enum"),
                         QStringList{QStringLiteral("demand"), QStringLiteral("consumption")}),
                   fehlt(QStringLiteral("yearBuilt"), QStringLiteral("should"), QStringLiteral("number")),
                   fehlt(QStringLiteral("heatingYear"), QStringLiteral("nice"), QStringLiteral("enum"), QStringList{}),
                   fehlt(QStringLiteral("utilityCosts"), QStringLiteral("must"))},
                  ChatEntscheidung::partial, JSONWert::lesen(R"({"utilityCosts":250})").alsObjekt()));
    auto* zaehler = k.finden<Beschriftung>(QStringLiteral("fehltZaehler"));
    ASSERT_TRUE(zaehler);
    EXPECT_EQ(zaehler->text(),
              chat(QStringLiteral("offen"),
                   {{QStringLiteral("offen"), QStringLiteral("3")}, {QStringLiteral("gesamt"), QStringLiteral("4")}}) +
                  QStringLiteral(" · ") +
                  chat(QStringLiteral("pflichtOffen"), {{QStringLiteral("anzahl"), QStringLiteral("1")}}));
    EXPECT_EQ(zaehler->farbe(), RivurFarbe::fehler);
    // The filled one: check mark, no input, 0.6.
    EXPECT_TRUE(k.finden(QStringLiteral("fehltHaken-utilityCosts")));
    EXPECT_FALSE(k.finden(QStringLiteral("fehltEingabe-utilityCosts")));
    EXPECT_DOUBLE_EQ(
        qobject_cast<QGraphicsOpacityEffect*>(k.finden(QStringLiteral("fehlt-utilityCosts"))->graphicsEffect())
            ->opacity(),
        0.6);
    // "enum" without options is a text input; with options a choice.
    EXPECT_TRUE(k.finden<QLineEdit>(QStringLiteral("fehltEingabe-heatingYear")));
    auto* wahl = k.finden<QComboBox>(QStringLiteral("fehltWahl-energyCertType"));
    ASSERT_TRUE(wahl);
    // Two options plus the empty entry in front of them. Index 0 thus means no answer, and the
    // real options start at 1.
    EXPECT_EQ(wahl->count(), 3);
    auto* wahlKnopf = k.finden<QAbstractButton>(QStringLiteral("fehltUebernehmen-energyCertType"));
    EXPECT_FALSE(wahlKnopf->isEnabled());
    wahl->setCurrentIndex(1);
    EXPECT_TRUE(wahlKnopf->isEnabled());
    wahl->setCurrentIndex(0);
    EXPECT_FALSE(wahlKnopf->isEnabled()) << "the first entry is the empty value";
    // A number: letters keep the button off; a number hands over exactly that one field.
    auto* eingabe = k.finden<QLineEdit>(QStringLiteral("fehltEingabe-yearBuilt"));
    auto* pruef = k.finden<QAbstractButton>(QStringLiteral("fehltUebernehmen-yearBuilt"));
    QTest::keyClicks(eingabe, QStringLiteral("abc"));
    EXPECT_FALSE(pruef->isEnabled());
    eingabe->clear();
    // Trimmed and with the grouping dot removed this is 1989, which is what the card hands over.
    // The input itself keeps the raw text with its spaces, so after a failed take-over the user
    // finds exactly what was typed.
    QTest::keyClicks(eingabe, QStringLiteral(" 1.989 "));
    ASSERT_TRUE(pruef->isEnabled());
    pruef->click();
    ASSERT_EQ(k.gereicht.size(), 1);
    EXPECT_EQ(k.gereicht[0], (JSONWert::Objekt{{QStringLiteral("yearBuilt"), JSONWert(1989.0)}}));
    k.offen(false);
    EXPECT_EQ(k.finden<QLineEdit>(QStringLiteral("fehltEingabe-yearBuilt"))->text(), QStringLiteral(" 1.989 "))
        << "kept after a false result";

    // Without an open "must" field the line has no second part and is drawn faintly.
    Karte ohne(nachricht("{}", {fehlt(QStringLiteral("yearBuilt"), QStringLiteral("nice"))}));
    EXPECT_EQ(ohne.finden<Beschriftung>(QStringLiteral("fehltZaehler"))->farbe(), RivurFarbe::textBlass);
    EXPECT_FALSE(ohne.text(QStringLiteral("fehltZaehler")).contains(QStringLiteral(" · ")));
    // The stage is a painted line and not a QLabel, so its wording is read from the accessible
    // name.
    EXPECT_EQ(ohne.finden(QStringLiteral("fehltStufe-yearBuilt"))->accessibleName(),
              Katalog::standard().objektChat->stufe(QStringLiteral("nice")));
}

TEST(ChatVorschlagKarte, NeueNachrichtBehaeltHakenUndEingaben) {
    ChatNachricht n = nachricht(R"({"hasBasement":true,"parkingPrice":25000})",
                                {fehlt(QStringLiteral("yearBuilt"), QStringLiteral("should"))});
    Karte k(n);
    // Leaves two pieces of user input behind, an unticked row and a typed year, which the new
    // message must not wipe out.
    QTest::mouseClick(k.finden(QStringLiteral("vorschlagFeld-parkingPrice")), Qt::LeftButton);
    QTest::keyClicks(k.finden<QLineEdit>(QStringLiteral("fehltEingabe-yearBuilt")), QStringLiteral("1990"));
    n.patchDecision = ChatEntscheidung::partial;
    n.patchDecidedFields = JSONWert::lesen(R"({"hasBasement":true})").alsObjekt();
    k.karte.setzeNachricht(n);
    // Empty for two different reasons: hasBasement is decided now, and parkingPrice was unticked
    // before. If the new message reset the ticks, parkingPrice would turn up here.
    EXPECT_EQ(k.karte.auswahl(), QStringList{});
    EXPECT_EQ(k.finden<QLineEdit>(QStringLiteral("fehltEingabe-yearBuilt"))->text(), QStringLiteral("1990"));
    EXPECT_FALSE(k.finden<QAbstractButton>(QStringLiteral("vorschlagFeld-hasBasement"))->isEnabled());
}

// The rows paint their texts themselves: at a narrow width a long explanation wraps and the
// row grows with it (nothing is cut), the rows keep their order and stay apart, and the row
// tells assistive technology its value and explanation.
TEST(ChatVorschlagKarte, FeldZeilenWachsenMitIhremText) {
    ChatNachricht n = nachricht(R"({"hasBasement":true,"parkingPrice":25000})");
    const QString lang = QStringLiteral(
        "Im Exposé steht ein trockener Keller mit eigenem Abteil, "
        "die Angabe stammt aus der Beschreibung vom März und ist noch unbestätigt.");
    n.proposedPatch->explanations = QHash<QString, QString>{{QStringLiteral("hasBasement"), lang}};
    Karte k(n);
    QWidget* keller = k.finden(QStringLiteral("vorschlagFeld-hasBasement"));
    QWidget* preis = k.finden(QStringLiteral("vorschlagFeld-parkingPrice"));
    ASSERT_TRUE(keller && preis);
    EXPECT_TRUE(keller->accessibleDescription().contains(lang));
    // The height at the starting card width of 520, taken as the measure for the narrower widths
    // below.
    const int breit = keller->height();
    EXPECT_GE(breit, keller->heightForWidth(keller->width()));
    for (const int breite : {300, 200}) {
        k.karte.resize(breite, 900);
        // Resizing the card just asks for a new layout; the rows get their new geometry when the
        // events are handled, so measuring earlier would see the old heights.
        QApplication::processEvents();
        EXPECT_GT(keller->height(), breit) << breite;
        EXPECT_GE(keller->height(), keller->heightForWidth(keller->width())) << breite;
        EXPECT_LE(keller->geometry().right(), k.karte.width()) << breite;
        // Rows are sorted by label, so which of the two stands on top depends on the catalogue's
        // wording. The test finds out instead of assuming it, and asks that it is the same kind of
        // stacking at either width: one row ends before the next begins.
        const bool kellerOben = keller->y() < preis->y();
        const QWidget* oben = kellerOben ? keller : preis;
        const QWidget* unten = kellerOben ? preis : keller;
        EXPECT_LE(oben->geometry().bottom(), unten->y()) << "rows do not overlap at " << breite;
    }
}

// A value shows at most four lines, however long it is.
TEST(ChatVorschlagKarte, WertHoechstensVierZeilen) {
    ChatNachricht n = nachricht("{}");
    // 18 characters repeated 60 times give 1080, far more than four lines hold at the widths
    // tried, so the limit has to take effect.
    n.proposedPatch->fields.setzen(QStringLiteral("notiz"),
                                   JSONWert(QStringLiteral("Sehr lange Angabe ").repeated(60)));
    Karte k(n);
    QWidget* zeile = k.finden(QStringLiteral("vorschlagFeld-notiz"));
    ASSERT_TRUE(zeile);
    // Heights are taken from the fonts in use, so the limits hold whatever the platform's font
    // measures. With a title line of 17 and a value line of 14, say, a row may be at most 17 + 2 +
    // 56 + 4 = 79 high and has to reach 17 + 2 + 42 = 61, which also catches a value cut down to
    // too few lines.
    const int titel = QFontMetrics(RivurSchrift::stil(Textstil::untertitel, QFont::Medium)).height();
    const int wert = QFontMetrics(RivurSchrift::klein()).height();
    for (const int breite : {400, 160}) {
        EXPECT_LE(zeile->heightForWidth(breite), titel + 2 + 4 * wert + 4) << breite;
        EXPECT_GE(zeile->heightForWidth(breite), titel + 2 + 3 * wert) << breite;
    }
}

}  // namespace

// A reload that decides one row changes the card in place: the rows (with their symbols), the
// take-over button and the missing field's entry stay the same widgets, and the card looks as one
// built anew for that message. A reload that fills a missing field builds the card anew.
TEST(ChatVorschlagKarte, EntscheidungAendertZeilenAmOrt) {
    ChatNachricht n = nachricht(R"({"hasBasement":true,"parkingPrice":25000,"yearBuilt":1998})",
                                {fehlt(QStringLiteral("rooms"), QStringLiteral("should"))});
    Karte k(n);
    const QStringList namen{QStringLiteral("vorschlagFeld-hasBasement"), QStringLiteral("vorschlagFeld-parkingPrice"),
                            QStringLiteral("vorschlagFeld-yearBuilt"), QStringLiteral("vorschlagUebernehmen"),
                            QStringLiteral("fehltEingabe-rooms")};
    // Keeps the widgets' addresses, since equal looks would not show whether a row was replaced.
    // The same pointers are read again after the first reload, which holds as long as that reload
    // changes the card in place.
    QList<QWidget*> vorher;
    for (const QString& name : namen) vorher.append(k.finden(name));
    ASSERT_FALSE(vorher.contains(nullptr));

    n.patchDecision = ChatEntscheidung::partial;
    n.patchDecidedFields = JSONWert::lesen(R"({"hasBasement":true})").alsObjekt();
    n.patchDecidedAt = QStringLiteral("2026-03-02T10:00:00Z");
    k.karte.setzeNachricht(n);
    for (qsizetype i = 0; i < namen.size(); ++i) EXPECT_EQ(k.finden(namen[i]), vorher[i]) << namen[i].toStdString();
    EXPECT_FALSE(vorher[0]->isEnabled());
    EXPECT_TRUE(vorher[1]->isEnabled());
    EXPECT_EQ(vorher[0]->property("symbol"), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(vorher[1]->property("symbol"), QStringLiteral("checkmark.square.fill"));
    EXPECT_EQ(k.text(QStringLiteral("vorschlagEntscheidung")),
              chat(QStringLiteral("teilweise")) + K::datumZusatz(n.patchDecidedAt));
    // Both rows that are still open keep their ticks, listed in the order of their labels; the
    // decided one drops out.
    EXPECT_EQ(k.karte.auswahl(), (QStringList{QStringLiteral("parkingPrice"), QStringLiteral("yearBuilt")}));

    // Built from the same changed message and given the same size by the harness, so that the two
    // pictures can be compared pixel by pixel. Anything left over from the earlier state, such as
    // a stale symbol or a different spacing, would show.
    Karte frisch(n);
    auto bild = [](QWidget& w) {
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QImage b(w.size(), QImage::Format_ARGB32_Premultiplied);
        b.fill(Qt::white);
        w.render(&b);
        return b;
    };
    EXPECT_EQ(k.karte.sizeHint(), frisch.karte.sizeHint());
    EXPECT_TRUE(bild(k.karte) == bild(frisch.karte)) << "the card changed in place looks as one built anew";

    // rooms is the missing field, so its section needs a check mark in place of the input. From
    // here on widgets are looked up by name again, because the earlier pointers belong to the
    // card's former content.
    n.patchDecidedFields = JSONWert::lesen(R"({"hasBasement":true,"rooms":3})").alsObjekt();
    k.karte.setzeNachricht(n);
    EXPECT_TRUE(k.finden(QStringLiteral("fehltHaken-rooms")));
    EXPECT_FALSE(k.finden(QStringLiteral("fehltEingabe-rooms")));
    EXPECT_EQ(k.finden(QStringLiteral("vorschlagFeld-yearBuilt"))->isEnabled(), true);
}

// A card built anew (every card of a conversation opened) puts down the discard button's pixels
// another card kept for the same look and place, rather than painting it again: over a red
// ground it shows the white ground the first one was painted on.
TEST(ChatVorschlagKarte, NeueKarteLegtBehalteneKnopfPixelHin) {
    const ChatNachricht n = nachricht(R"({"hasBasement":true,"yearBuilt":1998})");
    auto bild = [](QWidget* w, QColor grund) {
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QImage b(w->size(), QImage::Format_ARGB32_Premultiplied);
        b.fill(grund);
        // DrawChildren alone leaves out the window background, so the colour filled in beforehand
        // stays visible wherever the button does not paint.
        w->render(&b, {}, {}, QWidget::DrawChildren);
        return b;
    };
    Karte erste(n);
    QWidget* alt = erste.finden(QStringLiteral("vorschlagVerwerfen"));
    ASSERT_TRUE(alt);
    // Its rounded border leaves the ground to be seen at its corner.
    const QImage weiss = bild(alt, Qt::white);
    ASSERT_EQ(weiss.pixelColor(0, 0), QColor(Qt::white));
    Karte zweite(n);
    QWidget* neu = zweite.finden(QStringLiteral("vorschlagVerwerfen"));
    ASSERT_TRUE(neu);
    // Kept pixels are for one look and place, so a button of another size could not use them, and
    // images of different sizes never compare equal.
    ASSERT_EQ(neu->size(), alt->size());
    // A button painted afresh would let the red ground through at its corners. Equality with the
    // picture over white shows that the first button's pixels were put down, ground included.
    EXPECT_TRUE(bild(neu, Qt::red) == weiss);
}

TEST(ChatVorschlagKarte, BehaltenePixelFolgenDemZustand) {
    // The card's buttons and rows keep their pixels per look and place: painted again in place
    // they look the same, and after a change of state they are painted anew, not put down from
    // before.
    auto bild = [](QWidget* w) {
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QImage b(w->size(), QImage::Format_ARGB32_Premultiplied);
        b.fill(Qt::white);
        w->render(&b);
        return b;
    };
    ChatNachricht n = nachricht(R"({"hasBasement":true,"yearBuilt":1998})");
    Karte k(n);
    const QStringList namen{QStringLiteral("vorschlagUebernehmen"), QStringLiteral("vorschlagVerwerfen"),
                            QStringLiteral("vorschlagFeld-hasBasement")};
    QList<QImage> vorher;
    for (const QString& name : namen) {
        QWidget* w = k.finden(name);
        ASSERT_TRUE(w) << name.toStdString();
        vorher.append(bild(w));
        // The second drawing has to match the first, whether it is painted again or put down from
        // kept pixels.
        EXPECT_TRUE(bild(w) == vorher.last()) << name.toStdString();
    }
    // The sheet sends (both buttons disabled) and the basement is taken over (its symbol
    // replaced); each keeps its size.
    k.karte.setzeLaeuft(true);
    n.patchDecision = ChatEntscheidung::partial;
    n.patchDecidedFields = JSONWert::lesen(R"({"hasBasement":true})").alsObjekt();
    k.karte.setzeNachricht(n);
    for (qsizetype i = 0; i < namen.size(); ++i) {
        const QImage jetzt = bild(k.finden(namen[i]));
        // Images of different sizes are unequal in any case, so the check below says something
        // about the content only because the size is shown to be the same first.
        EXPECT_EQ(jetzt.size(), vorher[i].size()) << namen[i].toStdString();
        EXPECT_FALSE(jetzt == vorher[i]) << namen[i].toStdString();
    }
}
