#include "Aufbau.h"

#include "bereiche/termine/Monatsraster.h"
#include "bereiche/termine/TerminBlock.h"
#include "bereiche/termine/Wochenleiste.h"
#include "bereiche/termine/Zeitraster.h"
#include "design/Bewegung.h"
#include "kern/Graphem.h"
#include "support/Warten.h"

#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace {

const Kalenderrechnung rechnung{QTimeZone("Europe/Berlin")};
const QUuid mein = DemoBestand::demoNutzerID();

Termin termin(int n, const QDateTime& beginn, std::optional<QDateTime> ende = std::nullopt,
              Termin::Stand stand = Termin::Stand::offen, std::optional<QUuid> ersteller = std::nullopt) {
    Termin t;
    t.id = QUuid::fromString(QStringLiteral("0a0a0a0a-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
    t.titel = QStringLiteral("Termin %1").arg(n);
    t.beginn = beginn;
    t.ende = std::move(ende);
    t.stand = stand;
    t.erstellerID = ersteller;
    return t;
}

void maus(QWidget* w, QEvent::Type art, const QPointF& p, Qt::MouseButtons gedrueckt) {
    QMouseEvent e(art, p, w->mapToGlobal(p), Qt::LeftButton, gedrueckt, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Press, a first step past the minimum distance, the way and the release.
void ziehen(QWidget* w, const QPointF& von, const QPointF& weg) {
    maus(w, QEvent::MouseButtonPress, von, Qt::LeftButton);
    maus(w, QEvent::MouseMove, von + weg / 2, Qt::LeftButton);
    maus(w, QEvent::MouseMove, von + weg, Qt::LeftButton);
    maus(w, QEvent::MouseButtonRelease, von + weg, Qt::NoButton);
}

void klick(QWidget* w, const QPointF& p) {
    maus(w, QEvent::MouseButtonPress, p, Qt::LeftButton);
    maus(w, QEvent::MouseButtonRelease, p, Qt::NoButton);
}

// A time grid 1000 wide on its own clock with recorded callbacks; the user is the demo user.
struct Raster {
    TestUhr uhr{berlin(2026, 3, 2, 10)};
    Zeitraster z{uhr};
    QList<std::pair<Termin, QDateTime>> verschoben;
    QList<std::tuple<Termin, QDateTime, QDateTime>> dauer;
    QList<QDateTime> neu;
    int neuOhneZeit = 0;
    QList<QUuid> geoeffnet;

    Raster(QList<QDateTime> tage, QList<Termin> termine, QDateTime jetzt = berlin(2026, 3, 2, 10)) {
        z.setzeRueckrufe({[](const Termin& t) { return !t.erstellerID || *t.erstellerID == mein; },
                          [this](const Termin& t) { geoeffnet.append(t.id); },
                          [this](const QDateTime& d) { neu.append(d); },
                          [this](const Termin& t, const QDateTime& b) {
                              verschoben.append({t, b});
                          },
                          [this](const Termin& t, const QDateTime& b, const QDateTime& e) {
                              dauer.append({t, b, e});
                          },
                          [this] { ++neuOhneZeit; }});
        z.resize(1000 + int(z.scroll().verticalScrollBar()->sizeHint().width()), 700);
        z.setzeJetzt(jetzt);
        z.setzen(std::move(tage), termine, rechnung);
        z.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&z));
    }
    QWidget* f() { return &z.flaeche(); }
    QPointF mitte(const Termin& t) { return z.blockRechteck(t.id)->center(); }
    // The canvas point of a time of day in column i.
    QPointF punkt(int spalte, int stunde, int minute) {
        const double w = Zeitraster::spaltenBreite(f()->width(), int(z.tage().size()));
        return {Zeitraster::rinne + spalte * w + w / 2, Zeitraster::obenRand + (stunde * 60 + minute) / 60.0 * 52};
    }
};

QList<QDateTime> woche(const QDateTime& montag) { return rechnung.tage(montag, rechnung.plusTage(montag, 7)); }

}  // namespace

// What a block shows at each height and state, its time text and its label.
TEST(TerminBlock, HoehenFarbenUndText) {
    const Termin t = termin(1, berlin(2026, 3, 2, 9), berlin(2026, 3, 2, 10, 30));
    struct Fall {
        double hoehe;
        double polster;
        bool zeit;
        int zeilen;
    };
    for (const Fall& f : {Fall{30, 2, false, 1}, Fall{30.5, 4, false, 1}, Fall{36, 4, false, 1}, Fall{36.5, 4, true, 1},
                          Fall{44, 4, true, 1}, Fall{44.5, 4, true, 2}}) {
        const TerminBlock b{t, f.hoehe, false, std::nullopt};
        EXPECT_EQ(b.polsterVertikal(), f.polster) << f.hoehe;
        EXPECT_EQ(b.zeitZeile(), f.zeit) << f.hoehe;
        EXPECT_EQ(b.titelZeilen(), f.zeilen) << f.hoehe;
    }
    EXPECT_EQ((TerminBlock{t, 50, false, {}}.zeitText()), QStringLiteral("09:00–10:30"));
    EXPECT_EQ((TerminBlock{termin(2, berlin(2026, 3, 2, 10, 15)), 50, false, {}}.zeitText()), QStringLiteral("10:15"));
    const auto vorschau = std::pair{berlin(2026, 3, 2, 8), berlin(2026, 3, 2, 9, 45)};
    EXPECT_EQ((TerminBlock{termin(3, berlin(2026, 3, 2, 10, 15)), 50, false, vorschau}.zeitText()),
              QStringLiteral("08:00–09:45"));
    // A block over midnight names both days, also in the preview of a drag.
    Termin lang = termin(4, berlin(2026, 3, 2, 16));
    lang.ende = berlin(2026, 3, 4, 12);
    EXPECT_EQ((TerminBlock{lang, 50, false, {}}.zeitText()), QStringLiteral("2. März, 16:00 – 4. März, 12:00"));
    const auto ueberNacht = std::pair{berlin(2026, 3, 2, 23), berlin(2026, 3, 3, 0, 30)};
    EXPECT_EQ((TerminBlock{lang, 50, false, ueberNacht}.zeitText()), QStringLiteral("2. März, 23:00 – 3. März, 00:30"));
    // Where one line is too narrow for both days, the end goes on a line of its own.
    const TerminBlock langBlock{lang, 80, false, {}};
    const auto stil = TerminBlock::Malstil::jetzt();
    const TerminBlock::Texte schmal = langBlock.texte(110, stil);
    EXPECT_EQ(schmal.zeit, QStringLiteral("2. März, 16:00 –"));
    EXPECT_EQ(schmal.zeitEnde, QStringLiteral("4. März, 12:00"));
    const TerminBlock::Texte breit = langBlock.texte(1000, stil);
    EXPECT_EQ(breit.zeit, QStringLiteral("2. März, 16:00 – 4. März, 12:00"));
    EXPECT_TRUE(breit.zeitEnde.isEmpty());

    struct Stand {
        Termin::Stand stand;
        Farbe balken, fuellung, titel, zeit;
        bool strich;
    };
    for (const Stand& s : {Stand{Termin::Stand::offen, RivurFarbe::gold, RivurFarbe::karte, RivurFarbe::text,
                                 RivurFarbe::textLeise, false},
                           Stand{Termin::Stand::bestaetigt, RivurFarbe::gold, RivurFarbe::karte, RivurFarbe::text,
                                 RivurFarbe::textLeise, false},
                           Stand{Termin::Stand::abgesagt, RivurFarbe::fehler, RivurFarbe::flaeche,
                                 RivurFarbe::textLeise, RivurFarbe::textBlass, true},
                           Stand{Termin::Stand::wahrgenommen, RivurFarbe::neutral, RivurFarbe::flaeche,
                                 RivurFarbe::textLeise, RivurFarbe::textBlass, false}}) {
        Termin x = t;
        x.stand = s.stand;
        const auto f = TerminBlock{x, 50, false, {}}.farben();
        EXPECT_EQ(f.balken, s.balken);
        EXPECT_EQ(f.fuellung, s.fuellung);
        EXPECT_EQ(f.titel, s.titel);
        EXPECT_EQ(f.zeit, s.zeit);
        EXPECT_EQ(f.durchgestrichen, s.strich);
        const TerminBlock aktiv{x, 20, true, {}};
        EXPECT_EQ(aktiv.skala(), 1.02);
        EXPECT_NEAR(aktiv.rahmen().fuer(false).alphaF(), 0.6, 0.01);
        EXPECT_EQ(aktiv.rahmen().hell, RivurFarbe::gold.hell);
        EXPECT_EQ((TerminBlock{x, 20, false, {}}.rahmen()), RivurFarbe::linie);
    }
    Termin kurz = t;
    kurz.stand = Termin::Stand::bestaetigt;
    EXPECT_EQ((TerminBlock{kurz, 22, false, {}}.barrierefreiText()),
              QStringLiteral("Termin 1, 09:00–10:30, Bestätigt"));
}

// A title whose first word is wider than the block stays inside it on every line, in one line
// and in two: the first line took the whole word past the block's edge.
TEST(TerminBlock, LangesWortBleibtImBlock) {
    const auto stil = TerminBlock::Malstil::jetzt();
    const QFontMetricsF fm(stil.titel);
    const QString wort = QStringLiteral("Grundstücksverkehrsgenehmigungszuständigkeitsübertragung");
    struct Fall {
        QString titel;
        double hoehe;
    };
    const Fall faelle[] = {
        {wort + QStringLiteral(" Notar Weber"), 80},
        {wort + QStringLiteral(" Notar Weber"), 30},
        {QStringLiteral("Übergabe ") + wort, 80},
        {wort, 80},
        {QString(QStringLiteral("a\u0308")).repeated(40) + QStringLiteral(" Notar"), 80},
        {QString(QStringLiteral("👨‍👩‍👧‍👦")).repeated(7) + QStringLiteral(" Familie"), 80},
    };
    for (const Fall& f : faelle) {
        Termin t = termin(1, berlin(2026, 3, 2, 9), berlin(2026, 3, 2, 10));
        t.titel = f.titel;
        const TerminBlock b{t, f.hoehe, false, {}};
        const TerminBlock::Texte x = b.texte(70, stil);
        ASSERT_FALSE(x.titel.isEmpty()) << f.titel.toStdString();
        EXPECT_LE(x.titel.size(), b.titelZeilen()) << f.titel.toStdString();
        for (const QString& zeile : x.titel) EXPECT_LE(fm.horizontalAdvance(zeile), 70.0) << zeile.toStdString();
        // The first line is the title's start, cut where a reader sees a boundary: no half of a
        // family or of a letter with its mark.
        const QString erste = x.titel.first();
        const QString anfang = erste.endsWith(QChar(0x2026)) ? erste.chopped(1) : erste;
        ASSERT_FALSE(anfang.isEmpty()) << f.titel.toStdString();
        EXPECT_TRUE(f.titel.startsWith(anfang)) << erste.toStdString();
        EXPECT_EQ(Text::graphemGrenze(f.titel, anfang.size()), anfang.size()) << erste.toStdString();
    }
}

// In a column narrower than its time (blocks side by side) the title wraps between words only:
// a word stands whole on its line, or its line ends with "…". The title broke inside words
// ("Teamrund" over "e").
TEST(TerminBlock, SchmalUmbruchNurZwischenWoertern) {
    const auto stil = TerminBlock::Malstil::jetzt();
    const QFontMetricsF fm(stil.titel);
    const auto grenze = [](const QString& s, qsizetype i) {
        return i <= 0 || i >= s.size() || s[i - 1].isSpace() || s[i].isSpace() || s[i - 1] == QLatin1Char('-');
    };
    struct Fall {
        QString titel;
        double breite;
        double hoehe;
    };
    const Fall faelle[] = {
        {QStringLiteral("Teamrunde Vertrieb"), 50, 120},
        {QStringLiteral("Exposé Musterstraße besprechen"), 30, 160},
        {QStringLiteral("Besichtigung Familie Berger"), 60, 120},
        {QStringLiteral("Notartermin Kaufvertrag Weber"), 45, 60},
        {QStringLiteral("Exposé-Fotos Seeblick"), 40, 120},
        {QStringLiteral("Übergabe Schlüssel"), 200, 60},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel.toStdString() + " / " + QString::number(f.breite).toStdString());
        Termin t = termin(1, berlin(2026, 3, 2, 9), berlin(2026, 3, 2, 10));
        t.titel = f.titel;
        const TerminBlock::Texte x = TerminBlock{t, f.hoehe, false, {}}.texte(f.breite, stil);
        ASSERT_FALSE(x.titel.isEmpty());
        qsizetype weiter = 0;
        for (const QString& zeile : x.titel) {
            SCOPED_TRACE(zeile.toStdString());
            EXPECT_LE(fm.horizontalAdvance(zeile), f.breite);
            const bool gekuerzt = zeile.endsWith(QChar(0x2026));
            const QString teil = gekuerzt ? zeile.chopped(1).trimmed() : zeile;
            if (teil.isEmpty()) continue;
            const qsizetype an = f.titel.indexOf(teil, weiter);
            ASSERT_GE(an, 0);
            EXPECT_TRUE(grenze(f.titel, an));
            if (!gekuerzt) {
                EXPECT_TRUE(grenze(f.titel, an + teil.size()));
            }
            weiter = an + teil.size();
        }
    }
}

// A cancelled block's title is struck through inside its block, and the window shows nothing
// more of it: the prepared title drew its strike-out without the grid's offset in the window,
// a line as far to the left of the block as the grid stands from the window's edge.
TEST(TerminBlock, AbgesagtDurchgestrichenImBlock) {
    const auto gemalt = [&](Termin::Stand stand, QRect* block) {
        Termin t = termin(1, berlin(2026, 2, 28, 10), berlin(2026, 2, 28, 10, 30), stand);
        t.titel = QStringLiteral("Energieausweis abholen");
        Raster r(woche(berlin(2026, 2, 23)), {t});
        QWidget fenster;
        r.z.setParent(&fenster);
        r.z.move(240, 0);
        fenster.resize(r.z.width() + 240, r.z.height());
        fenster.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        *block = QRect(r.f()->mapTo(&fenster, r.z.blockRechteck(t.id)->toAlignedRect().topLeft()),
                       r.z.blockRechteck(t.id)->toAlignedRect().size());
        const QImage bild = fenster.grab().toImage();
        r.z.setParent(nullptr);
        return bild;
    };
    QRect block;
    const QImage abgesagt = gemalt(Termin::Stand::abgesagt, &block);
    const QImage wahrgenommen = gemalt(Termin::Stand::wahrgenommen, &block);
    ASSERT_EQ(abgesagt.size(), wahrgenommen.size());
    // Both states share fill and title colour: they differ only where the strike is.
    const QRect innen = block.adjusted(-2, -2, 2, 2);
    int aussen = 0, lauf = 0, laengster = 0;
    for (int y = 0; y < abgesagt.height(); ++y) {
        lauf = 0;
        for (int x = 0; x < abgesagt.width(); ++x) {
            const bool anders = abgesagt.pixel(x, y) != wahrgenommen.pixel(x, y);
            if (!innen.contains(x, y)) {
                aussen += anders;
                continue;
            }
            lauf = anders ? lauf + 1 : 0;
            laengster = std::max(laengster, lauf);
        }
    }
    EXPECT_EQ(aussen, 0);
    EXPECT_GT(laengster, block.width() / 3);
}

// A double click whose first click opened this day from the month grid aims at no hour: the
// toolbar's start, not the slot under the pointer. One made wholly in the grid keeps its slot.
TEST(Zeitraster, DoppelklickAusDemMonat) {
    Raster r({berlin(2026, 3, 2)}, {});
    const QPointF p = r.punkt(0, 14, 20);
    const auto ereignis = [&](QEvent::Type art, quint64 zeit, Qt::MouseButtons gedrueckt) {
        QMouseEvent e(art, p, r.f()->mapToGlobal(p), Qt::LeftButton, gedrueckt, Qt::NoModifier);
        e.setTimestamp(zeit);
        QCoreApplication::sendEvent(r.f(), &e);
    };
    // The month's click happened elsewhere; the grid was shown for it and gets the second click,
    // with or without its own press before the double click (Qt hands widgets either).
    for (const bool mitDruck : {false, true}) {
        SCOPED_TRACE(mitDruck);
        r.z.hide();
        r.z.show();
        r.neu.clear();
        r.neuOhneZeit = 0;
        const quint64 t = 10000 + (mitDruck ? 5000 : 0);
        if (mitDruck) ereignis(QEvent::MouseButtonPress, t, Qt::LeftButton);
        ereignis(QEvent::MouseButtonDblClick, t, Qt::LeftButton);
        ereignis(QEvent::MouseButtonRelease, t + 20, Qt::NoButton);
        EXPECT_EQ(r.neuOhneZeit, 1);
        EXPECT_TRUE(r.neu.isEmpty());
    }
    r.neu.clear();
    r.neuOhneZeit = 0;
    ereignis(QEvent::MouseButtonPress, 30000, Qt::LeftButton);
    ereignis(QEvent::MouseButtonRelease, 30050, Qt::NoButton);
    ereignis(QEvent::MouseButtonDblClick, 30200, Qt::LeftButton);
    ereignis(QEvent::MouseButtonRelease, 30250, Qt::NoButton);
    EXPECT_EQ(r.neuOhneZeit, 0);
    ASSERT_FALSE(r.neu.isEmpty());
    EXPECT_EQ(r.neu.last(), berlin(2026, 3, 2, 14, 15));
}

// Places, heights, clicks into free space and the start hour.
TEST(Zeitraster, GeometrieKlickUndStartstunde) {
    const QRectF zehn = Zeitraster::platz(berlin(2026, 3, 2, 9), berlin(2026, 3, 2, 9, 10), {}, 200, rechnung);
    EXPECT_EQ(zehn.height(), 22);
    const QRectF stunde = Zeitraster::platz(berlin(2026, 3, 2, 9), berlin(2026, 3, 2, 10), {}, 200, rechnung);
    EXPECT_EQ(stunde.height(), 50);
    EXPECT_EQ(stunde.top(), 9 * 52 + 1);
    const QRectF links = Zeitraster::platz(berlin(2026, 3, 2, 9), berlin(2026, 3, 2, 10), {0, 0.5}, 200, rechnung);
    const QRectF rechts = Zeitraster::platz(berlin(2026, 3, 2, 9), berlin(2026, 3, 2, 10), {0.5, 0.5}, 200, rechnung);
    EXPECT_EQ(links.left(), 1);
    EXPECT_EQ(rechts.left(), 101);
    EXPECT_EQ(links.width(), 97);
    EXPECT_EQ(rechts.width(), 97);
    EXPECT_EQ((Zeitraster::platz(berlin(2026, 3, 2, 9), berlin(2026, 3, 2, 10), {0, 0.05}, 200, rechnung).width()), 12);

    for (const auto& [y, minuten] :
         {std::pair{0.0, 0}, std::pair{1247.0, 1425}, std::pair{(10 * 60 + 14) / 60.0 * 52, 600},
          std::pair{(10 * 60 + 16) / 60.0 * 52, 615}})
        EXPECT_EQ(Zeitraster::klickMinuten(y), minuten) << y;

    const QList<QDateTime> tag{berlin(2026, 3, 2)};
    EXPECT_EQ(Zeitraster::startStunde({berlin(2026, 3, 3)}, berlin(2026, 3, 2, 12), rechnung), 7);
    for (const auto& [jetzt, stunde] : {std::pair{berlin(2026, 3, 2, 8, 59), 7}, std::pair{berlin(2026, 3, 2, 9), 8},
                                        std::pair{berlin(2026, 3, 2, 18, 30), 16}})
        EXPECT_EQ(Zeitraster::startStunde(tag, jetzt, rechnung), stunde) << jetzt.toString().toStdString();

    // A click on the canvas: the quarter hour of that day.
    Raster r(woche(berlin(2026, 3, 2)), {});
    klick(r.f(), r.punkt(2, 10, 14));
    klick(r.f(), r.punkt(6, 0, 0) - QPointF(0, 5));
    ASSERT_EQ(r.neu.size(), 2);
    EXPECT_EQ(r.neu[0], berlin(2026, 3, 4, 10));
    EXPECT_EQ(r.neu[1], berlin(2026, 3, 8, 0));
    // The first scroll goes to an hour before now (10:00 today).
    EXPECT_TRUE(r.z.gesprungen());
    EXPECT_EQ(r.z.scroll().verticalScrollBar()->value(), 9 * 52);
}

// Move drags by pointer: across days, held at the shown days and at 00:00 and 23:45, a drag
// back to the start and one losing its grab send nothing, another agent's block does not move.
TEST(Zeitraster, VerschiebenMitDerMaus) {
    const Termin mo = termin(1, berlin(2026, 3, 2, 10), berlin(2026, 3, 2, 11), Termin::Stand::offen, mein);
    const Termin so = termin(2, berlin(2026, 3, 8, 23), berlin(2026, 3, 8, 23, 30));
    const Termin fremd =
        termin(3, berlin(2026, 3, 4, 9), berlin(2026, 3, 4, 10), Termin::Stand::offen, QUuid::createUuid());
    Raster r(woche(berlin(2026, 3, 2)), {mo, so, fremd});
    const double w = Zeitraster::spaltenBreite(r.f()->width(), 7);

    ziehen(r.f(), r.mitte(mo), {w * 2, 52 * 1.5});   // Wednesday 11:30
    ziehen(r.f(), r.mitte(mo), {-w * 3, -52 * 12});  // before the first day and before 00:00
    ziehen(r.f(), r.mitte(so), {w * 2, 52 * 3});     // past the last day and 23:45
    ziehen(r.f(), r.mitte(mo), {w * 0.3, 5});        // back to the start
    ASSERT_EQ(r.verschoben.size(), 3);
    EXPECT_EQ(r.verschoben[0].second, berlin(2026, 3, 4, 11, 30));
    EXPECT_EQ(r.verschoben[1].second, berlin(2026, 3, 2, 0, 0));
    EXPECT_EQ(r.verschoben[2].second, berlin(2026, 3, 8, 23, 45));
    EXPECT_FALSE(r.z.ziehtGerade());

    // Another agent's appointment: no drag, a click still opens it.
    ziehen(r.f(), r.mitte(fremd), {w, 52});
    klick(r.f(), r.mitte(fremd));
    EXPECT_EQ(r.verschoben.size(), 3);
    EXPECT_EQ(r.geoeffnet, (QList<QUuid>{fremd.id, fremd.id}));

    // Escape in the middle of a drag: state cleared, nothing sent, the block back in place.
    const QRectF vorher = *r.z.blockRechteck(mo.id);
    maus(r.f(), QEvent::MouseButtonPress, r.mitte(mo), Qt::LeftButton);
    maus(r.f(), QEvent::MouseMove, r.mitte(mo) + QPointF(0, 52), Qt::LeftButton);
    EXPECT_TRUE(r.z.ziehtGerade());
    EXPECT_NE(*r.z.blockRechteck(mo.id), vorher);
    QTest::keyClick(r.f(), Qt::Key_Escape);
    EXPECT_FALSE(r.z.ziehtGerade());
    maus(r.f(), QEvent::MouseButtonRelease, r.mitte(mo) + QPointF(0, 52), Qt::NoButton);
    EXPECT_EQ(r.verschoben.size(), 3);
    EXPECT_EQ(*r.z.blockRechteck(mo.id), vorher);
}

// Edge drags keep 15 minutes, unchanged times send nothing; without an end there are no
// handles and the two actions send nothing.
TEST(Zeitraster, KantenUndOhneEnde) {
    const Termin t = termin(1, berlin(2026, 3, 2, 10), berlin(2026, 3, 2, 11));
    const Termin offen = termin(2, berlin(2026, 3, 2, 14));
    Raster r({berlin(2026, 3, 2)}, {t, offen});
    const QRectF b = *r.z.blockRechteck(t.id);
    const QPointF unten(b.center().x(), b.bottom() - 3);
    const QPointF oben(b.center().x(), b.top() + 3);

    // While the bottom edge is dragged the block previews its new end.
    maus(r.f(), QEvent::MouseButtonPress, unten, Qt::LeftButton);
    maus(r.f(), QEvent::MouseMove, unten + QPointF(0, 26), Qt::LeftButton);
    EXPECT_EQ(r.z.block(t.id)->zeitText(), QStringLiteral("10:00–11:30"));
    EXPECT_TRUE(r.z.block(t.id)->aktiv);
    maus(r.f(), QEvent::MouseButtonRelease, unten + QPointF(0, 26), Qt::NoButton);
    ziehen(r.f(), unten, {0, -52 * 3});  // above the start: 15 minutes after it
    ziehen(r.f(), oben, {0, 52 * 3});    // below the end: 15 minutes before it
    ziehen(r.f(), unten, {0, 3});        // unchanged
    ASSERT_EQ(r.dauer.size(), 3);
    EXPECT_EQ(std::get<2>(r.dauer[0]), berlin(2026, 3, 2, 11, 30));
    EXPECT_EQ(std::get<2>(r.dauer[1]), berlin(2026, 3, 2, 10, 15));
    EXPECT_EQ(std::get<1>(r.dauer[2]), berlin(2026, 3, 2, 10, 45));
    EXPECT_EQ(std::get<2>(r.dauer[2]), berlin(2026, 3, 2, 11));

    // An appointment without an end: 30 minutes drawn, a drag on its edge moves it instead.
    const QRectF o = *r.z.blockRechteck(offen.id);
    EXPECT_EQ(o.height(), 24);
    r.z.barrierefreiAktion(offen.id, QStringLiteral("15 Minuten länger"));
    r.z.barrierefreiAktion(offen.id, QStringLiteral("15 Minuten kürzer"));
    EXPECT_EQ(r.dauer.size(), 3);
    r.z.barrierefreiAktion(t.id, QStringLiteral("15 Minuten länger"));
    EXPECT_EQ(std::get<2>(r.dauer.last()), berlin(2026, 3, 2, 11, 15));
    r.z.barrierefreiAktion(offen.id, QStringLiteral("Öffnen"));
    EXPECT_EQ(r.geoeffnet, QList<QUuid>{offen.id});
}

// A dragged block and a dragged edge follow each snapped step with the snapping motion on the
// grid's clock, from where they are drawn; the place the block stands at changes at once. The
// motion waits for that clock, however long the system's runs on.
TEST(Zeitraster, ZugRastetMitBewegungEin) {
    const Termin t = termin(1, berlin(2026, 3, 2, 10), berlin(2026, 3, 2, 11));
    Raster r({berlin(2026, 3, 2)}, {t});
    const int ganzeBewegung = int(std::ceil(Bewegung::angepasst(Bewegung::einrasten()).dauer() * 1000));
    const auto folgt = [&](const QRectF& von, const QPointF& nach) {
        maus(r.f(), QEvent::MouseMove, nach, Qt::LeftButton);
        const QRectF ziel = *r.z.blockRechteck(t.id);
        EXPECT_NE(ziel, von);
        QTest::qWait(ganzeBewegung + 100);
        EXPECT_EQ(*r.z.gezeichnetesRechteck(t.id), von);
        r.uhr.vorstellen(std::chrono::seconds(2));
        EXPECT_TRUE(bis([&] { return *r.z.gezeichnetesRechteck(t.id) == ziel; }));
        return ziel;
    };

    const QRectF vorher = *r.z.blockRechteck(t.id);
    const QPointF mitte = vorher.center();
    maus(r.f(), QEvent::MouseButtonPress, mitte, Qt::LeftButton);
    maus(r.f(), QEvent::MouseMove, mitte + QPointF(0, 5), Qt::LeftButton);  // the grab: no step yet
    EXPECT_EQ(*r.z.gezeichnetesRechteck(t.id), vorher);
    EXPECT_EQ(folgt(vorher, mitte + QPointF(0, 52)), vorher.translated(0, 52));
    maus(r.f(), QEvent::MouseButtonRelease, mitte + QPointF(0, 52), Qt::NoButton);

    const QPointF unten(vorher.center().x(), vorher.bottom() - 3);
    maus(r.f(), QEvent::MouseButtonPress, unten, Qt::LeftButton);
    maus(r.f(), QEvent::MouseMove, unten + QPointF(0, 3), Qt::LeftButton);
    EXPECT_EQ(folgt(vorher, unten + QPointF(0, 26)).height(), vorher.height() + 26);
    maus(r.f(), QEvent::MouseButtonRelease, unten + QPointF(0, 26), Qt::NoButton);
}

// The weekend tint, the current-time line only with today and moved by the clock, a move onto
// the day the clocks change staying at 10:00.
TEST(Zeitraster, WochenendeJetztUndZeitumstellung) {
    const Termin sa = termin(1, berlin(2026, 3, 28, 10), berlin(2026, 3, 28, 11));
    Raster r(woche(berlin(2026, 3, 23)), {sa}, berlin(2026, 3, 2, 10));
    EXPECT_FALSE(r.z.jetztLinie());
    const double w = Zeitraster::spaltenBreite(r.f()->width(), 7);
    ziehen(r.f(), r.mitte(sa), {w, 0});
    ASSERT_EQ(r.verschoben.size(), 1);
    EXPECT_EQ(wandzeit(r.verschoben[0].second), QStringLiteral("2026-03-29 10:00"));

    Raster heute(woche(berlin(2026, 3, 2)), {}, berlin(2026, 3, 2, 10));
    EXPECT_EQ(heute.z.jetztLinie(), Zeitraster::obenRand + 10 * 52);
    heute.z.setzeJetzt(berlin(2026, 3, 2, 10, 30));
    EXPECT_EQ(heute.z.jetztLinie(), Zeitraster::obenRand + 10.5 * 52);

    QImage bild(heute.f()->size(), QImage::Format_ARGB32);
    bild.fill(Qt::white);
    heute.f()->render(&bild);
    const int y = int(Zeitraster::obenRand + 3.5 * 52);
    EXPECT_NE(bild.pixel(int(heute.punkt(5, 3, 30).x()), y), bild.pixel(int(heute.punkt(2, 3, 30).x()), y));
    EXPECT_EQ(bild.pixel(int(heute.punkt(5, 3, 30).x()), y), bild.pixel(int(heute.punkt(6, 3, 30).x()), y));
}

namespace {
// A paint device whose engine notes each filled rectangle with the alpha of its brush.
class Flaechen final : public QPaintDevice {
public:
    struct Motor final : QPaintEngine {
        QList<std::pair<QRectF, int>> flaechen;
        QBrush pinsel;
        Motor() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& s) override {
            if (s.state() & QPaintEngine::DirtyBrush) pinsel = s.brush();
        }
        void drawRects(const QRectF* r, int n) override {
            for (int i = 0; i < n; ++i) flaechen.append({r[i], pinsel.color().alpha()});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        Type type() const override { return QPaintEngine::User; }
    };
    QSize groesse;
    mutable Motor motor;
    explicit Flaechen(QSize g) : groesse(g) {}
    QPaintEngine* paintEngine() const override { return &motor; }
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return groesse.width();
        case PdmHeight: return groesse.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }
};
}  // namespace

// The week's translucent fills (weekend columns, column separators) go in bands lower than 96
// rows: Qt's raster engine hands a taller one to its thread pool, which on an idle machine costs
// more than the fill (a drag step repaints them all).
TEST(Zeitraster, DurchscheinendeFlaechenInBaendern) {
    Raster r(woche(berlin(2026, 3, 2)), {termin(1, berlin(2026, 3, 7, 10), berlin(2026, 3, 7, 11))});
    Flaechen geraet(r.f()->size());
    r.f()->render(&geraet);
    int durchscheinend = 0;
    for (const auto& [rechteck, alpha] : geraet.motor.flaechen) {
        if (alpha == 255) continue;
        ++durchscheinend;
        EXPECT_LT(rechteck.height(), 96) << rechteck.x() << "," << rechteck.y() << " " << rechteck.height();
    }
    EXPECT_GT(durchscheinend, 2 * 24 / 2) << "the weekend's two columns over the day's height";
}

// The week strip: swipes by their direction and length, the Wednesday before at 00:00, a week
// across the year's end, clicks choosing a day.
TEST(Wochenleiste, WischenUndTage) {
    const QDateTime mittwoch = berlin(2026, 3, 4, 15, 20);
    struct Fall {
        QPointF weg;
        std::optional<QDateTime> ziel;
    };
    for (const Fall& f :
         {Fall{{-30, -40}, std::nullopt}, Fall{{-40, -30}, berlin(2026, 3, 11)}, Fall{{-30, 30}, std::nullopt},
          Fall{{40, 0}, berlin(2026, 2, 25)}, Fall{{-20, 0}, std::nullopt}})
        EXPECT_EQ(Wochenleiste::wischZiel(mittwoch, f.weg, rechnung), f.ziel) << f.weg.x() << "," << f.weg.y();

    Wochenleiste l;
    QList<QDateTime> gewaehlt;
    l.setzeWaehlen([&](const QDateTime& d) { gewaehlt.append(d); });
    l.setzen(
        berlin(2026, 12, 30), rechnung, [](const QDateTime& d) { return d.date().day() == 1; }, berlin(2026, 3, 2));
    l.resize(400, l.sizeHint().height());
    QStringList tage;
    for (const QDateTime& t : l.tage()) tage << QString::number(t.date().day());
    EXPECT_EQ(tage.join(u','), QStringLiteral("28,29,30,31,1,2,3"));
    QTest::mouseClick(&l, Qt::LeftButton, {}, l.zelle(4).center().toPoint());
    QTest::mousePress(&l, Qt::LeftButton, {}, QPoint(200, 20));
    QTest::mouseRelease(&l, Qt::LeftButton, {}, QPoint(150, 25));
    EXPECT_EQ(gewaehlt, (QList<QDateTime>{berlin(2027, 1, 1), berlin(2027, 1, 6)}));
}

// The month grid: chip rows by height, the narrow dots, drops by exact id only, another
// agent's appointment refused, a drop keeping hours and minutes.
TEST(Monatsraster, ZeilenUndAblegen) {
    for (const auto& [h, n, k, weitere] :
         {std::tuple{120.0, 5, 5, 0}, std::tuple{120.0, 6, 4, 2}, std::tuple{47.0, 3, 0, 0}, std::tuple{48.0, 1, 1, 0},
          std::tuple{48.0, 2, 0, 2}}) {
        const auto [chips, summe] = Monatsraster::chips(n, Monatsraster::zeilen(h));
        EXPECT_EQ(chips, k) << h << " " << n;
        EXPECT_EQ(summe, weitere) << h << " " << n;
    }

    Termin halb = termin(1, berlin(2026, 3, 5, 14, 30).addSecs(45), berlin(2026, 3, 5, 15, 30));
    const Termin fremd = termin(2, berlin(2026, 3, 5, 9), std::nullopt, Termin::Stand::offen, QUuid::createUuid());
    Monatsraster m;
    QList<std::pair<QUuid, QDateTime>> verschoben;
    QList<QDateTime> tage;
    m.setzeRueckrufe({[](const Termin& t) { return !t.erstellerID; },
                      [&](const QDateTime& d) { tage.append(d); },
                      {},
                      [&](const Termin& t, const QDateTime& b) {
                          verschoben.append({t.id, b});
                      }});
    const auto [von, bis] = rechnung.zeitraum(KalenderAnsicht::monat, berlin(2026, 3, 10));
    m.setzen(von, bis, berlin(2026, 3, 10), {halb, fremd}, rechnung, false, berlin(2026, 3, 2));
    m.resize(700, 6 * 120 + 40);
    ASSERT_EQ(m.tage().size(), 42);
    EXPECT_EQ(m.tage().first(), berlin(2026, 2, 23));
    const int fuenfter = int(m.tage().indexOf(berlin(2026, 3, 5)));
    const int zwoelfter = int(m.tage().indexOf(berlin(2026, 3, 12)));
    EXPECT_EQ(m.barrierefreiText(fuenfter), QStringLiteral("5. März, 2 Termine"));

    EXPECT_EQ(Monatsraster::ziehText(halb.id), halb.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_FALSE(m.ablegen(QStringLiteral("irgendwas"), zwoelfter));
    EXPECT_FALSE(m.ablegen(halb.id.toString(QUuid::WithoutBraces), zwoelfter));  // lower case
    EXPECT_FALSE(m.ablegen(QStringLiteral(" ") + Monatsraster::ziehText(halb.id), zwoelfter));
    EXPECT_FALSE(m.ablegen(Monatsraster::ziehText(fremd.id), zwoelfter));
    EXPECT_TRUE(m.ablegen(Monatsraster::ziehText(halb.id), zwoelfter));
    ASSERT_EQ(verschoben.size(), 1);
    EXPECT_EQ(verschoben[0].second, berlin(2026, 3, 12, 14, 30));

    // A click on a day outside its chips opens it.
    QTest::mouseClick(&m, Qt::LeftButton, {}, m.zelle(zwoelfter).center().toPoint());
    EXPECT_EQ(tage, QList<QDateTime>{berlin(2026, 3, 12)});
}
