/*
 * Runs one set of tests against two implementations of the upload data interface, so that the
 * queue can rely on the same behaviour from both. Each side struct builds an implementation
 * together with its store and offers nutzer and gespeichert for comparison. The typed fixture
 * listens on the implementation's message stream if it has one, and its senden folds a returned
 * and a reported outcome into one optional value. Test bodies therefore contain no case for either
 * side.
 */
#include "Ablageserver.h"

#include "backend/BackendUmgebung.h"

#include "backend/BackendUploads.h"
#include "demo/DemoBestand.h"
#include "demo/DemoFotos.h"
#include "demo/DemoUploads.h"
#include "kern/Aufgaben.h"

#include <QElapsedTimer>
#include <QFile>

using namespace std::chrono_literals;

namespace {

// The demo side: files go to the demo photo store, outcomes are returned.
struct DemoUploadSeite {
    // Members are built in this order and each takes the one before it: fotos needs bestand, daten
    // needs fotos.
    DemoBestand bestand{Uhr::system(), 0ms, QDateTime::currentDateTimeUtc(), {}};
    DemoFotos fotos{bestand};
    DemoUploads daten{fotos};
    QUuid nutzer() const { return DemoBestand::demoNutzerID(); }
    std::optional<QByteArray> gespeichert(const QString& pfad) {
        return DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& a) -> std::optional<QByteArray> {
            // An absent path has to be told apart from an empty file; value alone would give empty
            // bytes for both.
            if (!a.contains(pfad)) return std::nullopt;
            return a.value(pfad);
        });
    }
};

// The live side on the scripted storage server: files go through the transfer session, outcomes
// arrive on its stream.
struct LiveUploadSeite {
    Ablageserver ablage;
    // Takes the address of ablage.server, so ablage must be declared above it and outlives it.
    BackendUmgebung umgebung{true, ablage.server.adresse()};
    BackendUploads daten{*umgebung.backend};
    QUuid nutzer() const { return umgebung.nutzer(); }
    std::optional<QByteArray> gespeichert(const QString& pfad) {
        if (!ablage.objekte.contains(pfad)) return std::nullopt;
        return ablage.objekte.value(pfad);
    }
};

}  // namespace

// What every sending side of the upload queue does.
template <class S>
class UploadDatenVertrag : public testing::Test {
protected:
    S s;
    QList<UploadMeldung> meldungen;
    AufgabenBereich aufgaben;

    void SetUp() override {
        // A null stream means outcomes are only returned; then no listener starts and meldungen
        // stays empty.
        if (Strom<UploadMeldung>* strom = s.daten.meldungen())
            aufgaben.starten([this, strom](Abbruch ab) -> QCoro::Task<void> {
                while (auto m = co_await strom->naechster(ab)) meldungen.append(*m);
            });
    }
    // The listener writes into meldungen through this, so it is cancelled while the fixture is
    // still whole.
    void TearDown() override { aufgaben.abbrechen(); }

    QString datei(const QByteArray& inhalt) {
        const QString name =
            testOrdner() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg");
        QFile f(name);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        return name;
    }

    // The outcome of one send: returned, or the one the session reports under its key.
    std::optional<UploadAusgang> senden(const QString& schluessel, const QString& pfad, const QString& datei) {
        std::optional<UploadAusgang> a =
            warteAuf(s.daten.senden(schluessel, pfad, datei, false, [] { return true; }, {}));
        // A returned outcome is final. Without a stream nothing can follow either, so an empty
        // result is passed on at once.
        if (a || !s.daten.meldungen()) return a;
        QElapsedTimer z;
        z.start();
        while (z.elapsed() < 8000) {
            // The list is never cleared and is searched from its start, so each send within a test
            // needs its own key. With "A/0" used twice, the second call would find the first
            // outcome.
            for (const UploadMeldung& m : std::as_const(meldungen))
                if (m.art == UploadMeldung::Art::teil && m.beschreibung == schluessel) return m.ausgang;
            // The listener only gets to append while events are processed; a plain wait would run
            // into the 8 seconds.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return std::nullopt;
    }
};

using UploadSeiten = testing::Types<DemoUploadSeite, LiveUploadSeite>;
TYPED_TEST_SUITE(UploadDatenVertrag, UploadSeiten);

TYPED_TEST(UploadDatenVertrag, NutzerDerSitzung) { EXPECT_EQ(warteAuf(this->s.daten.nutzerID({})), this->s.nutzer()); }

TYPED_TEST(UploadDatenVertrag, AblegenUndNochmalAblegen) {
    const QString pfad = QStringLiteral("listings/%1/%2.jpg")
                             .arg(Kennung::klein(QUuid::createUuid()), Kennung::klein(QUuid::createUuid()));
    // The space after \xd8 ends the hex escape; without it the b of "bild" would be read as a
    // further hex digit.
    const QByteArray inhalt = QByteArrayLiteral("\xff\xd8 bild \xff\xd9");
    const QString datei = this->datei(inhalt);

    const std::optional<UploadAusgang> erst = this->senden(QStringLiteral("A/0"), pfad, datei);
    ASSERT_TRUE(erst);
    EXPECT_EQ(*erst, UploadAusgang::fertig());
    EXPECT_EQ(this->s.gespeichert(pfad), inhalt);
    // Sent again (after a restart): still stored, and stored once.
    const std::optional<UploadAusgang> wieder = this->senden(QStringLiteral("A/1"), pfad, datei);
    ASSERT_TRUE(wieder);
    EXPECT_EQ(*wieder, UploadAusgang::fertig());
    EXPECT_EQ(this->s.gespeichert(pfad), inhalt);
    EXPECT_TRUE(warteAuf(this->s.daten.laufende({})).isEmpty());
}

TYPED_TEST(UploadDatenVertrag, NichtMehrGewolltWirdNichtGesendet) {
    const QString pfad = QStringLiteral("listings/x/%1.jpg").arg(Kennung::klein(QUuid::createUuid()));
    // Calls the interface directly, because the fixture's senden would wait 8 seconds on a side
    // with a stream for a message that is not due.
    const std::optional<UploadAusgang> a = warteAuf(
        this->s.daten.senden(QStringLiteral("B/0"), pfad, this->datei("bild"), false, [] { return false; }, {}));
    EXPECT_FALSE(a);
    EXPECT_TRUE(warteAuf(this->s.daten.laufende({})).isEmpty());
    // Gives a transfer started by mistake the chance to reach the store before the check.
    ereignisseAbarbeiten();
    EXPECT_FALSE(this->s.gespeichert(pfad));
}

TYPED_TEST(UploadDatenVertrag, FehlendeDateiKommtSpaeterWieder) {
    const std::optional<UploadAusgang> a = this->senden(QStringLiteral("C/0"), QStringLiteral("listings/x/weg.jpg"),
                                                        testOrdner() + QStringLiteral("/gibt-es-nicht.jpg"));
    ASSERT_TRUE(a);
    // A missing file counts as a passing failure and not as a refusal, so the caller's limit on
    // tries decides when to give up.
    EXPECT_EQ(a->art(), UploadAusgang::Art::spaeter);
    EXPECT_FALSE(this->s.gespeichert(QStringLiteral("listings/x/weg.jpg")));
}
