// A live start of an office without a network: the session stored by an earlier sign-in, the
// backend's address refusing every connection, the listings from the offline store as the
// office benchmarks lay it out (tests/support/BueroAblage.h).

#include "support/BueroAblage.h"
#include "support/Test.h"
#include "support/TestUhr.h"
#include "support/Warten.h"

#include "backend/Backend.h"
#include "backend/BackendDienste.h"
#include "backend/Konfiguration.h"
#include "backend/client/SitzungsSpeicher.h"
#include "backend/offline/OfflineAblage.h"
#include "fenster/FensterFabrik.h"
#include "fenster/Hauptfenster.h"
#include "start/Ablegen.h"
#include "start/live/LiveUmgebung.h"
#include "zustand/AppZustand.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A port on 127.0.0.1 that nothing listens on: bound once by the system's choice, then let go.
int abweisenderPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    socklen_t laenge = sizeof a;
    const bool gebunden = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                          ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &laenge) == 0;
    ::close(s);
    return gebunden ? ntohs(a.sin_port) : 0;
}

}  // namespace

// The benchmarks write the store into the application's data folder by this path.
TEST(OhneNetzStart, AblageLiegtWoDasProgrammSieSucht) {
    const QString organisation = QCoreApplication::organizationName();
    const QString name = QCoreApplication::applicationName();
    Ablegen::namenSetzen();
    const OfflineAblage ablage;
    const QString erwartet =
        BueroAblage::ordnerIn(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(ablage.wurzel(), erwartet);
}

// Signed in from the stored session, though the backend refuses; the listings area shows every
// stored listing of the office and says that it is offline.
TEST(OhneNetzStart, AngemeldetMitDenObjektenDerAblage) {
    constexpr int objekte = 250;  // three stored pages, all of them one load's
    const int port = abweisenderPort();
    ASSERT_NE(port, 0);
    TestUhr uhr(QDateTime::currentDateTimeUtc());
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());

    BackendTeile teile(uhr);
    teile.ablage = std::make_unique<OfflineAblage>(ordner.filePath(QStringLiteral("Offline")), uhr);
    BueroAblage::anlegen(*teile.ablage, objekte, 30, 20, uhr.jetzt());
    auto speicher = std::make_unique<SpeicherImArbeitsspeicher>();
    warteAuf(speicher->schreiben(Backend::anwendungsKennung + QStringLiteral(".auth"),
                                 BueroAblage::sitzung(uhr.jetzt().addDays(30))));
    teile.sitzungsSpeicher = std::move(speicher);
    // The system reports a network: only the refused connections lead to the stored copies.
    teile.offline = [] { return false; };
    Konfiguration k;
    k.supabaseURL = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port));
    k.veroeffentlichterSchluessel = QStringLiteral("pk-ohne-netz");
    k.appVersion = QStringLiteral("1.0 (1)");
    k.webBasis = Konfiguration::festeWebBasis();
    BackendDienste live(std::make_unique<Backend>(k, std::move(teile)));

    Einstellungen einstellungen(testOrdner() + QStringLiteral("/ohne-netz-start.json"));
    AppZustand zustand(Umgebungen::live(live.dienste(), einstellungen, live.kern(), uhr));
    FensterFabrik fabrik(zustand);
    Hauptfenster haupt(fabrik);
    haupt.show();
    ASSERT_TRUE(bis([&] { return zustand.sitzung().nutzerID().has_value(); }));
    EXPECT_EQ(zustand.sitzung().nutzerID(), BueroAblage::konto);

    zustand.navigation().setzeBereich(Navigation::Bereich::objekte);
    QAbstractItemView* zeilen = nullptr;
    ASSERT_TRUE(bis([&] {
        auto* liste = haupt.findChild<QWidget*>(QStringLiteral("objektListe"));
        zeilen = liste ? liste->findChild<QAbstractItemView*>(QStringLiteral("zeilen")) : nullptr;
        return zeilen && zeilen->isVisible() && zeilen->model() && zeilen->model()->rowCount() == objekte;
    })) << zustand.objekte().laden().meldung().toStdString();
    QSet<QUuid> ids;
    for (const Objekt& o : zustand.objekte().liste()) ids.insert(o.id());
    EXPECT_EQ(ids.size(), objekte);
    EXPECT_TRUE(ids.contains(QUuid(BueroAblage::kennung(1, 0))));
    EXPECT_TRUE(ids.contains(QUuid(BueroAblage::kennung(1, objekte - 1))));
    auto* hinweis = haupt.findChild<QWidget*>(QStringLiteral("offlineHinweis"));
    ASSERT_TRUE(hinweis);
    EXPECT_TRUE(bis([&] { return hinweis->isVisible(); }));
}
