#include "Lauf.h"

#include "backend/offline/Netzwaechter.h"
#include "backend/offline/OfflineStatus.h"

#include <QSignalSpy>
#include <QTimeZone>

namespace {
using Status = Netzwaechter::Pfad::Status;
Netzwaechter::Pfad pfad(Status s, bool teuer = false, bool eingeschraenkt = false) {
    Netzwaechter::Pfad p;
    p.status = s;
    p.teuer = teuer;
    p.eingeschraenkt = eingeschraenkt;
    return p;
}

QCoro::Task<std::optional<bool>> naechster(Strom<bool>& s) { co_return co_await s.naechster(Abbruch::nie()); }
}  // namespace

TEST(Netzwaechter, FlagsUndHorcher) {
    Netzwaechter w;
    EXPECT_FALSE(w.offline());
    w.pfadAktualisieren(pfad(Status::wartet));
    EXPECT_FALSE(w.offline());  // a connection still to be set up is not offline

    auto a = w.aenderungen();
    auto b = w.aenderungen();
    EXPECT_EQ(w.horcherAnzahl(), 2);
    w.pfadAktualisieren(pfad(Status::unerfuellt));
    EXPECT_TRUE(w.offline());
    w.pfadAktualisieren(pfad(Status::unerfuellt, true));  // only sparsam changes: nobody hears it
    EXPECT_TRUE(w.sparsam());
    w.pfadAktualisieren(pfad(Status::erfuellt, false, true));
    EXPECT_TRUE(w.sparsam());
    w.pfadAktualisieren(pfad(Status::erfuellt));
    EXPECT_FALSE(w.sparsam());

    // A listener that has not taken a value yet sees only the newest one.
    for (Strom<bool>* s : {&a, &b}) {
        Lauf<std::optional<bool>> lauf(naechster(*s));
        abarbeiten();
        ASSERT_TRUE(lauf.fertig());
        EXPECT_EQ(*lauf.stand->wert, std::optional<bool>(false));
    }
    // A listener that registers after a change hears nothing of it.
    auto c = w.aenderungen();
    Lauf<std::optional<bool>> spaet(naechster(c));
    abarbeiten();
    EXPECT_FALSE(spaet.fertig());
    w.pfadAktualisieren(pfad(Status::unerfuellt));
    abarbeiten();
    ASSERT_TRUE(spaet.fertig());
    EXPECT_EQ(*spaet.stand->wert, std::optional<bool>(true));

    a.stoppen();
    EXPECT_EQ(w.horcherAnzahl(), 2);
}

TEST(OfflineStatus, StandUndMeldungen) {
    OfflineStatus s;
    QSignalSpy stand(&s, &OfflineStatus::standGeaendert);
    QSignalSpy hinweis(&s, &OfflineStatus::hinweisZeigenGeaendert);
    const QDateTime zehn(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());
    s.verbunden();
    EXPECT_EQ(stand.count(), 0);
    EXPECT_FALSE(s.hinweisZeigen());

    s.gesehen(zehn);
    s.gesehen(zehn.addSecs(-3600));
    EXPECT_EQ(s.stand(), zehn);
    EXPECT_EQ(stand.count(), 1);
    EXPECT_TRUE(s.hinweisZeigen());  // online, a stored answer shown

    s.verbunden();
    EXPECT_FALSE(s.stand());
    EXPECT_FALSE(s.hinweisZeigen());
    s.setzeOffline(true);
    EXPECT_TRUE(s.hinweisZeigen());  // offline, nothing stored shown
    s.verbunden();
    EXPECT_FALSE(s.offline());
    EXPECT_EQ(hinweis.count(), 4);
}
