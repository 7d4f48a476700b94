#include "support/Test.h"
#include "support/Warten.h"

#include "demo/DemoBestand.h"
#include "demo/DemoDienste.h"
#include "fenster/FensterFabrik.h"
#include "fenster/Wurzel.h"
#include "kern/Uhr.h"
#include "start/Umgebungen.h"
#include "zustand/AppZustand.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>

namespace {

QByteArray jpeg() {
    QImage b(320, 200, QImage::Format_RGB32);
    b.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, "JPG");
    return bytes;
}

}  // namespace

// The queue the state holds: started by the session, its uploads stamped with the office
// watermark, the listing model updated with the answer, the keep-awake hold taken while it
// works, and reset at sign-out.
TEST(AppUploads, LaufenMitDerSitzung) {
    QDir(Bestaende::uploadOrdner()).removeRecursively();
    Einstellungen einstellungen(testOrdner() + QStringLiteral("/uploads.json"));
    DemoBestand bestand(Uhr::system(), std::chrono::milliseconds(0), QDateTime::currentDateTimeUtc(), {});
    DemoDienste dienste(bestand);
    AppZustand z(Umgebungen::demo(dienste.dienste(), einstellungen));
    AufzeichnendeWachsperre sperre;
    z.setzeWachsperre(sperre);
    FensterFabrik wurzelFabrik(z);
    Wurzel wurzel(wurzelFabrik);

    EXPECT_FALSE(z.uploads().geladen());
    z.sitzung().setzeStand(
        Sitzungsstand::angemeldet(Nutzer{DemoBestand::demoNutzerID(), QStringLiteral("demo@example.org")}));
    ASSERT_TRUE(bisVerarbeitet([&] { return z.uploads().geladen(); })) << "signing in restores the queue";

    std::optional<Objekt> objekt;
    for (const Objekt& o : bestand.objekteListe())
        if (UploadStempel::objektSchalter(o) != false && !o.istEinheit()) {
            objekt = o;
            break;
        }
    ASSERT_TRUE(objekt);
    warteAuf(z.objekte().ladenAusfuehren({}));
    warteAuf(z.uploads().einreihen({jpeg()}, objekt->id(), false));
    ASSERT_TRUE(bisVerarbeitet([&] { return z.uploads().erledigt() == 1; }));

    // The demo office stamps its photos: the listing shows the stamped copy, made from the clean one.
    ASSERT_TRUE(z.uploads().eingetragen().contains(objekt->id()));
    const Objekt eingetragen = *z.uploads().eingetragen().constFind(objekt->id());
    ASSERT_TRUE(eingetragen.bildUebersicht);
    ASSERT_EQ(eingetragen.bildUebersicht->stempel.size(), 1);
    EXPECT_TRUE(eingetragen.bildUebersicht->stempel.firstKey().contains(QStringLiteral("__wm_")));
    EXPECT_EQ(z.objekte().objekt(objekt->id()), eingetragen) << "the shared listings model has the answer";
    EXPECT_EQ(sperre.gruende.value(0), QStringLiteral("Fotos hochladen"));
    EXPECT_TRUE(bisVerarbeitet([&] { return !sperre.gehalten; })) << "released once the work is done";

    warteAuf(z.abmelden());
    EXPECT_FALSE(z.uploads().geladen());
    EXPECT_TRUE(z.uploads().auftraege().isEmpty());
}
