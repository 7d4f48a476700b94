#pragma once

#include "support/Frist.h"
#include "Lauf.h"

#include "backend/Backend.h"
#include "backend/client/BackendClient.h"
#include "backend/client/SitzungsSpeicher.h"
#include "backend/offline/BildAblage.h"
#include "backend/offline/OfflineStatus.h"
#include "client/ClientHilfe.h"
#include "kern/Aufgaben.h"
#include "support/TestServer.h"
#include "support/TestUhr.h"

#include <QDir>
#include <QElapsedTimer>

#include <atomic>
#include <functional>

// A Backend against the scripted server: in-memory session store, test clock, its own offline
// store, image cache and offline status, and an offline flag the test sets.
struct BackendUmgebung {
    TestServer server;
    TestUhr uhr;
    std::shared_ptr<std::atomic<bool>> offline = std::make_shared<std::atomic<bool>>(false);
    OfflineStatus status;
    QString ordner = testOrdner() + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    BildAblage bilder{ordner + QStringLiteral("/Fotos"), 300, uhr};
    SpeicherImArbeitsspeicher* speicher = nullptr;
    std::unique_ptr<Backend> backend;

    static inline const QString authSchluessel = QStringLiteral("de.rivur.test.auth");

    // Puts a store of the test's around the in-memory one (a keyring that answers late).
    using SpeicherHuelle = std::function<std::unique_ptr<SitzungsSpeicher>(std::unique_ptr<SitzungsSpeicher>)>;

    // `adresse`: the project address when it is not the scripted server's (a realtime peer).
    explicit BackendUmgebung(bool angemeldet = true, std::optional<QUrl> adresse = std::nullopt,
                             const SpeicherHuelle& huelle = {}) {
        Konfiguration k;
        k.supabaseURL = adresse ? *adresse : server.adresse();
        k.webBasis = QUrl(QStringLiteral("https://app.rivur.example"));
        k.veroeffentlichterSchluessel = QStringLiteral("pk-test");
        k.appVersion = QStringLiteral("1.4.0 (7)");
        BackendTeile t(uhr);
        t.authSchluessel = authSchluessel;
        auto s = std::make_unique<SpeicherImArbeitsspeicher>();
        speicher = s.get();
        if (angemeldet)
            warteAuf(speicher->schreiben(
                authSchluessel,
                sitzungsJSON(QStringLiteral("zugang-1"), QStringLiteral("erneuerung-1"), uhr.jetzt().addDays(1))));
        t.sitzungsSpeicher = huelle ? huelle(std::move(s)) : std::move(s);
        t.ablage = std::make_unique<OfflineAblage>(ordner + QStringLiteral("/Offline"), uhr);
        t.offline = [o = offline] { return o->load(); };
        t.status = &status;
        t.bildAblage = &bilder;
        backend = std::make_unique<Backend>(k, std::move(t));
    }
    ~BackendUmgebung() {
        backend.reset();
        ereignisseAbarbeiten();
    }

    QUuid nutzer() const { return QUuid(testNutzerId); }
    OfflineAblage& ablage() { return backend->ablage(); }
    void keineAbweichungen() const { EXPECT_EQ(server.abweichungen(), QStringList()); }

    // Runs the task while the event loop turns, until it ends (at most `ms`).
    template <class T>
    Lauf<T> laufen(QCoro::Task<T> t, int ms = testFrist) {
        Lauf<T> lauf(std::move(t));
        QElapsedTimer z;
        z.start();
        while (!lauf.fertig() && z.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return lauf;
    }
};
