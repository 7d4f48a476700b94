// The recorder over the recording fake: accepting at the shortest length, too short, the
// 600-second limit, aborting, failed starts beside an earlier recording, the level, the files.

#include "support/Test.h"
#include "support/TestUhr.h"

#include "services/FalscheTonaufnahme.h"
#include "services/Rekorder.h"

#include <QCoreApplication>
#include <QFile>

using namespace std::chrono_literals;

namespace {

struct Aufbau {
    TestUhr uhr;
    FalscheTonaufnahme* ton = new FalscheTonaufnahme;
    Rekorder rekorder{std::unique_ptr<Tonaufnahme>(ton), uhr, QStringLiteral("Zu kurz."), 2.0};

    void vor(std::chrono::milliseconds dauer = 0ms) {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        uhr.vorstellen(dauer);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    // Feeds `sekunden` of tone and lets the ticks see them.
    void sprechen(double sekunden, std::optional<double> db = -20.0) {
        ton->ton(sekunden, db);
        vor(Rekorder::takt);
    }
    void beenden() { warteAuf(rekorder.beenden()); }
};

TEST(Rekorder, LaengeEntscheidet) {
    struct Fall {
        const char* name;
        double sekunden;  // seen by the last tick
        bool angenommen;
    };
    for (const Fall& f : {Fall{"genau mindestens", 2.0, true}, Fall{"0,1 s darunter", 1.9, false},
                          Fall{"vor dem ersten Takt", 0.0, false}}) {
        SCOPED_TRACE(f.name);
        Aufbau a;
        a.rekorder.starten();
        ASSERT_TRUE(a.rekorder.nimmtAuf());
        const QString datei = a.rekorder.datei();
        EXPECT_TRUE(QFile::exists(datei));
        if (f.sekunden > 0) a.sprechen(f.sekunden);
        EXPECT_DOUBLE_EQ(a.rekorder.dauer(), f.sekunden);
        a.beenden();
        EXPECT_FALSE(a.rekorder.nimmtAuf());
        EXPECT_EQ(a.rekorder.pegel(), 0);
        EXPECT_EQ(a.rekorder.aufnahme().has_value(), f.angenommen);
        EXPECT_EQ(a.rekorder.meldung(), f.angenommen ? std::nullopt : std::optional(QStringLiteral("Zu kurz.")));
        // The file is gone once read (or refused).
        EXPECT_FALSE(QFile::exists(datei));
    }
}

TEST(Rekorder, GrenzeBeendetVonSelbst) {
    Aufbau a;
    a.rekorder.starten();
    a.ton->ton(Rekorder::hoechstens + 5, -30.0);
    EXPECT_FALSE(a.ton->nimmtAuf());
    EXPECT_TRUE(a.rekorder.nimmtAuf());
    a.vor(Rekorder::takt);
    a.vor();
    EXPECT_FALSE(a.rekorder.nimmtAuf());
    EXPECT_EQ(a.rekorder.pegel(), 0);
    ASSERT_TRUE(a.rekorder.aufnahme());
    EXPECT_EQ(*a.rekorder.aufnahme(), QByteArray::number(qint64(Rekorder::hoechstens * FalscheTonaufnahme::rate)));
}

TEST(Rekorder, StoppenUndFehlstart) {
    Aufbau a;
    a.rekorder.stoppen();  // nothing runs: nothing changes
    EXPECT_EQ(a.ton->abgebrochen, 0);
    a.rekorder.starten();
    a.sprechen(3);
    a.beenden();
    ASSERT_TRUE(a.rekorder.aufnahme());
    const QByteArray erste = *a.rekorder.aufnahme();

    // A failed start keeps the earlier recording beside the message.
    a.ton->startGeht = false;
    a.rekorder.starten();
    EXPECT_EQ(a.rekorder.meldung(), Rekorder::startFehler);
    EXPECT_EQ(a.rekorder.aufnahme(), erste);

    // Without any audio input the start fails with the same sentence, and capture is not tried.
    a.ton->eingang = false;
    const int versuche = a.ton->gestartet;
    a.rekorder.starten();
    EXPECT_EQ(a.rekorder.meldung(), QStringLiteral("Die Aufnahme ließ sich nicht starten."));
    EXPECT_EQ(a.ton->gestartet, versuche);
    EXPECT_FALSE(a.rekorder.nimmtAuf());
    a.ton->eingang = true;

    // A new start clears the message at once and the recording once capture runs.
    a.ton->startGeht = true;
    a.rekorder.starten();
    EXPECT_FALSE(a.rekorder.meldung());
    EXPECT_FALSE(a.rekorder.aufnahme());
    const QString datei = a.rekorder.datei();
    a.sprechen(1);
    a.rekorder.stoppen();
    EXPECT_FALSE(a.rekorder.nimmtAuf());
    EXPECT_FALSE(a.rekorder.aufnahme());
    EXPECT_FALSE(a.rekorder.meldung());
    EXPECT_EQ(a.ton->abgebrochen, 1);
    EXPECT_FALSE(QFile::exists(datei));
    a.vor(1s);
    EXPECT_EQ(a.rekorder.dauer(), 1);  // no tick after the abort
}

TEST(Rekorder, GeraetEndetWieGrenze) {
    Aufbau a;
    a.rekorder.starten();
    a.sprechen(2.5);
    a.ton->geraetWeg();
    a.vor(Rekorder::takt);
    a.vor();
    EXPECT_FALSE(a.rekorder.nimmtAuf());
    EXPECT_TRUE(a.rekorder.aufnahme());
}

TEST(Rekorder, Pegel) {
    struct Fall {
        const char* name;
        std::optional<double> spitze;
        double pegel;
    };
    // RMS of a sine is 3 dB below its peak.
    for (const Fall& f : {Fall{"Stille", std::nullopt, 0.08}, Fall{"-20 dB", -20.0, std::pow(10.0, -23.0103 / 40)},
                          Fall{"Vollaussteuerung", 0.0, std::pow(10.0, -3.0103 / 40)}}) {
        SCOPED_TRACE(f.name);
        Aufbau a;
        a.rekorder.starten();
        a.sprechen(0.5, f.spitze);
        EXPECT_NEAR(a.rekorder.pegel(), f.pegel, 0.002);
        a.rekorder.stoppen();
    }
    EXPECT_EQ(Rekorder::pegelAus(-160), 0.08);
    EXPECT_EQ(Rekorder::pegelAus(3), 1.0);
}

TEST(Rekorder, ZweiRekorderTeilenKeineDatei) {
    Aufbau a, b;
    a.rekorder.starten();
    b.rekorder.starten();
    EXPECT_NE(a.rekorder.datei(), b.rekorder.datei());
    EXPECT_TRUE(a.rekorder.datei().contains(QStringLiteral("rivur-")));
    const QString datei = a.rekorder.datei();
    {
        Aufbau c;
        c.rekorder.starten();
        const QString weg = c.rekorder.datei();
        EXPECT_TRUE(QFile::exists(weg));
        c.rekorder.stoppen();
        EXPECT_FALSE(QFile::exists(weg));
    }
    EXPECT_TRUE(QFile::exists(datei));
}

}  // namespace

namespace {

// Without an input device (as on the build machine) a start fails with the recorder's message.
TEST(Rekorder, OhneEingangSchlaegtDerStartFehl) {
    TestUhr uhr;
    Rekorder r(Rekorder::modulAufnahme(), uhr, QStringLiteral("Zu kurz."), 2.0);
    r.starten();
    if (r.nimmtAuf()) {
        r.stoppen();
        GTEST_SKIP() << "this machine has an audio input";
    }
    // No input device at all: the recording did not start.
    EXPECT_EQ(r.meldung(), QStringLiteral("Die Aufnahme ließ sich nicht starten."));
}

}  // namespace
