#include "support/Test.h"

#include "Bilder.h"
#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoZeilen.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <optional>
#include <QThread>
#include <sched.h>
#include <stdexcept>
#include <mutex>
#include <thread>

namespace {

using Art = FotoRezept::Maske::Art;

// A recipe that uses every step.
FotoRezept alles() {
    FotoRezept r = FotoRezept().mitLook(FotoRezept::looks()[0]);
    r.geometry.rotate90 = 1;
    r.geometry.flipH = true;
    r.geometry.straighten = 4;
    r.geometry.keystoneV = -20;
    r.geometry.keystoneH = 10;
    r.geometry.crop = FotoRezept::Zuschnitt{0.1, 0.1, 0.8, 0.75};
    for (const QString& k : FotoRezept::tonSchluessel()) r.tone[k] = 25;
    r.detail[QStringLiteral("sharpen")] = 60;
    r.detail[QStringLiteral("clarity")] = -30;
    r.effects[QStringLiteral("vignette")] = 40;
    r.redactions = {FotoRezept::Maske{0.2, 0.2, 0.2, 0.1}, FotoRezept::Maske{0.2, 0.6, 0.2, 0.1, Art::blur}};
    FotoRezept::Strich s;
    s.r = 0.03;
    s.pts = {{0.5, 0.5}, {0.6, 0.55}};
    r.erasures = {s};
    r.autoTone = true;
    return r.normalisiert();
}

// The largest difference of two pictures' channels (alpha included); 256 for other sizes.
int abweichung(const Pixelbild& a, const Pixelbild& b) {
    if (a.breite != b.breite || a.hoehe != b.hoehe || a.daten.size() != b.daten.size()) return 256;
    int groesste = 0;
    for (std::size_t i = 0; i < a.daten.size(); ++i) groesste = std::max(groesste, std::abs(a.daten[i] - b.daten[i]));
    return groesste;
}

// The engine's thread count and the machine's load it reads (idle: only the caller ready to
// run) for one test.
struct FadenGuard {
    explicit FadenGuard(int n, std::optional<int> laufbereit = 1) {
        FotoRechner::setzeFadenzahl(n);
        FotoRechner::setzeLastleser([laufbereit] { return laufbereit; });
    }
    ~FadenGuard() {
        FotoRechner::setzeFadenzahl(0);
        FotoRechner::setzeLastleser(nullptr);
    }
};

}  // namespace

TEST(FotoRendern, NeutralesRezeptGibtDieQuelle) {
    const Pixelbild quelle = rauschbild(123, 77);
    EXPECT_EQ(FotoRechner::rendern(quelle, FotoRezept(), std::nullopt, false, std::nullopt), quelle);
    EXPECT_EQ(FotoRechner::rendern(quelle, FotoRezept(), std::nullopt, true, std::nullopt), quelle);
    // Without width there is no geometry: the source comes back as it is.
    Pixelbild leer;
    leer.hoehe = 5;
    EXPECT_EQ(FotoRechner::rendern(leer, alles(), 100, true, std::nullopt), leer);
}

TEST(FotoRendern, Groessengrenze) {
    const Pixelbild quelle = rauschbild(400, 300);
    struct Fall {
        std::optional<int> kante;
        int breite, hoehe;
    };
    for (auto [kante, b, h] :
         {Fall{100, 100, 75}, Fall{500, 400, 300}, Fall{0, 400, 300}, Fall{std::nullopt, 400, 300}}) {
        const Pixelbild p = FotoRechner::rendern(quelle, FotoRezept(), kante, false, std::nullopt);
        EXPECT_EQ(p.breite, b);
        EXPECT_EQ(p.hoehe, h);
    }
}

// The render under passendeKante fills the area on one side and fits inside it, over geometries
// whose output sides round apart (crops, straightening, a quarter turn, a keystone).
TEST(FotoRendern, PassendeKanteFuelltDieFlaecheAufEinerSeite) {
    const Pixelbild quelle = rauschbild(400, 300);
    FotoRezept zuschnitt;
    zuschnitt.geometry.crop = FotoRezept::Zuschnitt{0.05, 0.06, 0.9, 0.86};
    zuschnitt.geometry.straighten = 3;
    FotoRezept gedreht = zuschnitt;
    gedreht.geometry.rotate90 = 1;
    FotoRezept trapez;
    trapez.geometry.keystoneV = 30;
    for (const FotoRezept& r : {FotoRezept(), zuschnitt, gedreht, trapez, alles()})
        for (auto [fb, fh] : {std::pair(110, 76), std::pair(76, 110), std::pair(97, 97), std::pair(300, 41)}) {
            const std::optional<int> kante = FotoRechner::passendeKante(r, quelle.breite, quelle.hoehe, fb, fh);
            ASSERT_TRUE(kante.has_value());
            const Pixelbild p = FotoRechner::rendern(quelle, r, kante, false, std::nullopt);
            EXPECT_LE(p.breite, fb);
            EXPECT_LE(p.hoehe, fh);
            EXPECT_TRUE(p.breite == fb || p.hoehe == fh) << p.breite << " x " << p.hoehe << " in " << fb << " x " << fh;
        }
    // Already small enough: the render's own size; no geometry or no area: nothing.
    EXPECT_EQ(FotoRechner::passendeKante(FotoRezept(), 400, 300, 1000, 1000), 400);
    EXPECT_EQ(FotoRechner::passendeKante(FotoRezept(), 0, 300, 100, 100), std::nullopt);
    EXPECT_EQ(FotoRechner::passendeKante(FotoRezept(), 400, 300, 0, 100), std::nullopt);
}

TEST(FotoRendern, WeisseEckenNurOhnePassendenZuschnitt) {
    const Pixelbild quelle = einfarbig(200, 150, 10, 20, 30);
    FotoRezept r;
    r.geometry.straighten = 10;
    const Pixelbild schief = FotoRechner::rendern(quelle, r, std::nullopt, true, std::nullopt);
    EXPECT_EQ(px(schief, 0, 0)[0], 255);
    EXPECT_EQ(px(schief, 0, 0)[3], 255);
    r.geometry.crop = FotoRezept::Zuschnitt{0.2, 0.2, 0.6, 0.6};
    const Pixelbild innen = FotoRechner::rendern(quelle, r, std::nullopt, true, std::nullopt);
    for (std::size_t i = 0; i < innen.daten.size(); i += 4) ASSERT_EQ(innen.daten[i], 10) << i / 4;
}

TEST(FotoRendern, SchnellOhneDetailMitVignetteUndSchwaerzung) {
    const Pixelbild quelle = rauschbild(160, 120);
    FotoRezept scharf;
    scharf.detail[QStringLiteral("sharpen")] = 80;
    EXPECT_EQ(FotoRechner::rendern(quelle, scharf, std::nullopt, false, std::nullopt), quelle);
    EXPECT_NE(FotoRechner::rendern(quelle, scharf, std::nullopt, true, std::nullopt), quelle);

    FotoRezept r = scharf;
    r.effects[QStringLiteral("vignette")] = 50;
    r.redactions = {FotoRezept::Maske{0.4, 0.4, 0.2, 0.2}};
    Pixelbild erwartet = quelle;
    FotoRechner::vignette(erwartet, 50);
    FotoRechner::maskenAnwenden(erwartet, r.redactions, *FotoGeometrie::aus({}, 160, 120), 160, 120);
    EXPECT_EQ(FotoRechner::rendern(quelle, r, std::nullopt, false, std::nullopt), erwartet);
}

TEST(FotoRendern, SchrittfolgeWoSieZaehlt) {
    // Tone, then vignette, then redaction; each on the resampled output of the erased source.
    const Pixelbild quelle = rauschbild(120, 90);
    FotoRezept r;
    r.geometry.rotate90 = 3;
    r.tone[QStringLiteral("exposure")] = 40;
    r.effects[QStringLiteral("vignette")] = 80;
    // In a corner, where the vignette darkens unevenly inside each cell.
    r.redactions = {FotoRezept::Maske{0, 0, 0.3, 0.3, Art::pixelate, 1}};
    FotoRezept::Strich s;
    s.r = 0.05;
    s.pts = {{0.5, 0.5}};
    r.erasures = {s};

    Pixelbild radiert = quelle;
    FotoRechner::radieren(radiert, r.erasures);
    const auto geo = *FotoGeometrie::aus(r.geometry, 120, 90);
    Pixelbild erwartet = FotoRechner::umbilden(radiert, geo, true);
    FotoRechner::tonAnwenden(FotoRechner::tonTabellen(r), erwartet);
    Pixelbild andersherum = erwartet;
    FotoRechner::vignette(erwartet, 80);
    FotoRechner::maskenAnwenden(erwartet, r.redactions, geo, 120, 90);
    EXPECT_EQ(FotoRechner::rendern(quelle, r, std::nullopt, true, std::nullopt), erwartet);
    // The other order of the last two steps gives another picture: the order is seen.
    FotoRechner::maskenAnwenden(andersherum, r.redactions, geo, 120, 90);
    FotoRechner::vignette(andersherum, 80);
    EXPECT_NE(andersherum, erwartet);
}

TEST(FotoRendern, EinDurchgangWieDieEinzelnenSchritte) {
    // Resampling, automatic curves and tone run in one pass over the rows, the vignette too
    // when no detail filter comes between: the bytes of the steps one after the other.
    const Pixelbild quelle = rauschbild(160, 120, 5);
    for (bool mitDetail : {true, false}) {
        FotoRezept r = alles();
        if (!mitDetail) r.detail.clear();
        r = r.normalisiert();
        Pixelbild radiert = quelle;
        FotoRechner::radieren(radiert, r.erasures);
        const auto geo = *FotoGeometrie::aus(r.geometry, 160, 120);
        Pixelbild erwartet = FotoRechner::umbilden(radiert, geo, true);
        FotoRechner::kurvenAnwenden(FotoRechner::autoKurven(quelle), erwartet, 1.1);
        FotoRechner::tonAnwenden(FotoRechner::tonTabellen(r), erwartet);
        if (mitDetail)
            FotoRechner::detailAnwenden(erwartet, r.detailWert(QStringLiteral("clarity")),
                                        r.detailWert(QStringLiteral("sharpen")));
        FotoRechner::vignette(erwartet, r.vignette());
        FotoRechner::maskenAnwenden(erwartet, r.redactions, geo, 160, 120);
        EXPECT_EQ(FotoRechner::rendern(quelle, r, std::nullopt, true, std::nullopt), erwartet) << mitDetail;
    }
}

TEST(FotoRendern, MaskenImDurchgangWieDanach) {
    // Without a detail filter the masks are laid on inside the pass, once their last row is
    // done: two overlapping masks (the second blurs what the first pixelated), one across the
    // last rows, give the bytes of the masks laid on after the whole pass, at every thread count.
    const Pixelbild quelle = rauschbild(300, 200, 11);
    FotoRezept r;
    r.geometry.straighten = 3;
    r.tone[QStringLiteral("contrast")] = 30;
    r.effects[QStringLiteral("vignette")] = 40;
    r.redactions = {FotoRezept::Maske{0.3, 0.3, 0.3, 0.2}, FotoRezept::Maske{0.4, 0.4, 0.3, 0.2, Art::blur},
                    FotoRezept::Maske{0.1, 0.9, 0.3, 0.1}};
    r = r.normalisiert();
    const auto geo = *FotoGeometrie::aus(r.geometry, 300, 200);
    for (bool hochwertig : {true, false}) {
        FotoRezept ohne = r;
        ohne.redactions.clear();
        Pixelbild erwartet = FotoRechner::rendern(quelle, ohne, std::nullopt, hochwertig, std::nullopt);
        FotoRechner::maskenAnwenden(erwartet, r.redactions, geo, 300, 200);
        for (int faeden : {1, 4, 8}) {
            FadenGuard guard(faeden);
            EXPECT_EQ(FotoRechner::rendern(quelle, r, std::nullopt, hochwertig, std::nullopt), erwartet)
                << hochwertig << " " << faeden;
        }
    }
}

TEST(FotoRendern, MaskenZeilen) {
    const auto geo = *FotoGeometrie::aus({}, 200, 100);
    const FotoRezept::Maske oben = FotoRezept::Maske{0, 0.1, 0.2, 0.2}, unten = FotoRezept::Maske{0, 0.7, 0.5, 0.3},
                            leer = FotoRezept::Maske{0.5, 0.5, 0, 0};
    struct Fall {
        QList<FotoRezept::Maske> masken;
        std::optional<std::pair<int, int>> zeilen;
    };
    for (const Fall& f : std::vector<Fall>{{{}, std::nullopt},
                                           {{leer}, std::nullopt},
                                           {{oben}, std::pair{10, 30}},
                                           {{unten, leer, oben}, std::pair{10, 100}}})
        EXPECT_EQ(FotoRechner::maskenZeilen(f.masken, geo, 200, 100, 200, 100), f.zeilen) << f.masken.size();
    // Held inside a smaller picture than the geometry describes.
    EXPECT_EQ(FotoRechner::maskenZeilen({unten}, geo, 200, 100, 200, 80), std::pair(70, 80));
    EXPECT_EQ(FotoRechner::maskenZeilen({unten}, geo, 200, 100, 200, 60), std::nullopt);
}

TEST(FotoRendern, AufweckenVorDemAufruf) {
    // Threads woken ahead of a call take it as before: every row once, also when woken
    // repeatedly, when the call comes after they have gone back to sleep, and when calls of a
    // few pieces (finished before some workers arrive) and of many follow each other closely.
    FadenGuard guard(6);
    for (int runde = 0; runde < 30; ++runde) {
        FotoRechner::aufwecken();
        if (runde % 5 == 0) FotoRechner::aufwecken();
        if (runde == 10) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const int anzahl = runde % 3 == 0 ? 300 : (runde % 3 == 1 ? 3 : 40);
        std::vector<std::atomic<int>> zaehler(static_cast<std::size_t>(anzahl));
        FotoRechner::parallel(anzahl, 1, [&](int von, int bis) {
            for (int i = von; i < bis; ++i) zaehler[std::size_t(i)].fetch_add(1);
        });
        for (const auto& z : zaehler) ASSERT_EQ(z.load(), 1) << runde;
    }
}

TEST(FotoRendern, HelferKommenBeiJederLastUndGebenDieBytesDesAufrufers) {
    // Idle, or a load that cannot be read: the first piece is the caller's and helpers take
    // pieces (the caller's first piece waits until one has, which it could not if none
    // joined). Every processor taken by others (counts far above any pool's awake workers):
    // the helpers take every piece and the caller sleeps, its own time slice as before
    // afterwards; a call of fewer pieces than threads is the caller's alone. Every row is
    // done once, and a render gives the bytes of one thread alone.
    if (QThread::idealThreadCount() < 2) GTEST_SKIP() << "ein Prozessor";
    const Pixelbild quelle = rauschbild(97, 61);
    Pixelbild allein;
    {
        FadenGuard guard(1);
        allein = FotoRechner::rendern(quelle, alles(), std::nullopt, true, std::nullopt);
    }
    struct Attribute {
        std::uint32_t size = 56, policy = 0;
        std::uint64_t flags = 0;
        std::int32_t nice = 0;
        std::uint32_t priority = 0;
        std::uint64_t runtime = 0, deadline = 0, period = 0;
        std::uint32_t utilMin = 0, utilMax = 0;
    };
    const auto scheibe = [] {
        Attribute a;
        return ::syscall(SYS_sched_getattr, 0, &a, sizeof a, 0) == 0 ? a.runtime : 0;
    };
    const std::uint64_t scheibeVorher = scheibe();
    // Whether this kernel keeps a slice per thread that a thread may shorten (tried on a
    // thread of its own).
    bool scheibenEinstellbar = false;
    std::thread([&] {
        Attribute a;
        if (::syscall(SYS_sched_getattr, 0, &a, sizeof a, 0) != 0 || a.runtime <= 200'000) return;
        a.flags = 0;
        a.runtime = 200'000;
        scheibenEinstellbar = ::syscall(SYS_sched_setattr, 0, &a, 0) == 0 && scheibe() == 200'000;
    }).join();
    const int voll = 10 * QThread::idealThreadCount() + 100;
    for (const std::optional<int> laufbereit :
         {std::optional<int>(1), std::optional<int>(voll), std::optional<int>()}) {
        const bool belegt = laufbereit == voll;
        FadenGuard guard(4, laufbereit);
        const auto aufrufer = std::this_thread::get_id();
        std::mutex schutz;
        std::condition_variable geholfen;
        bool fremd = false, ersterBeimAufrufer = false, beimAufrufer = false;
        std::vector<std::uint64_t> scheibenDerHelfer;
        std::vector<int> zaehler(64, 0);
        FotoRechner::parallel(64, 1, [&](int von, int bis) {
            std::unique_lock l(schutz);
            for (int i = von; i < bis; ++i) ++zaehler[std::size_t(i)];
            if (std::this_thread::get_id() != aufrufer) {
                fremd = true;
                scheibenDerHelfer.push_back(scheibe());
                geholfen.notify_all();
                return;
            }
            beimAufrufer = true;
            if (von == 0) {
                ersterBeimAufrufer = true;
                geholfen.wait_for(l, std::chrono::seconds(20), [&] { return fremd; });
            }
        });
        const int fall = laufbereit.value_or(-1);
        EXPECT_EQ(ersterBeimAufrufer, !belegt) << fall;
        EXPECT_EQ(beimAufrufer, !belegt) << fall;
        EXPECT_TRUE(fremd) << fall;
        EXPECT_EQ(std::count(zaehler.begin(), zaehler.end(), 1), 64) << fall;
        // Where the kernel keeps a slice per thread, the helpers' is short.
        if (scheibenEinstellbar) {
            for (const std::uint64_t s : scheibenDerHelfer) EXPECT_LE(s, 200'000u) << fall;
        }
        EXPECT_EQ(scheibe(), scheibeVorher) << fall;
        EXPECT_EQ(FotoRechner::rendern(quelle, alles(), std::nullopt, true, std::nullopt), allein) << fall;

        std::vector<std::thread::id> wenige;
        FotoRechner::parallel(3, 1, [&](int von, int bis) {
            std::lock_guard l(schutz);
            for (int i = von; i < bis; ++i) wenige.push_back(std::this_thread::get_id());
        });
        ASSERT_EQ(wenige.size(), 3u) << fall;
        if (belegt) {
            EXPECT_EQ(std::count(wenige.begin(), wenige.end(), aufrufer), 3) << fall;
        }
    }
}

TEST(FotoRendern, StueckeWerdenZumEndeHinKuerzer) {
    // Many rows: the pieces cover every row once, none is empty, and the last is shorter than
    // the first. Few items (one per piece, as the tone's four tables): each piece gets one.
    FadenGuard guard(6);
    for (const auto& [anzahl, mindestens] : {std::pair{600, 1}, std::pair{1000, 8}, std::pair{4, 1}}) {
        std::mutex schutz;
        std::vector<std::pair<int, int>> stuecke;
        FotoRechner::parallel(anzahl, mindestens, [&](int von, int bis) {
            std::lock_guard l(schutz);
            stuecke.emplace_back(von, bis);
        });
        std::sort(stuecke.begin(), stuecke.end());
        ASSERT_FALSE(stuecke.empty());
        int naechste = 0;
        for (const auto& [von, bis] : stuecke) {
            EXPECT_EQ(von, naechste) << anzahl;
            EXPECT_LT(von, bis) << anzahl;
            naechste = bis;
        }
        EXPECT_EQ(naechste, anzahl);
        const int erstes = stuecke.front().second - stuecke.front().first;
        const int letztes = stuecke.back().second - stuecke.back().first;
        if (anzahl == 4) {
            EXPECT_EQ(stuecke.size(), 4u);
        } else {
            EXPECT_GT(stuecke.size(), 6u) << anzahl;
            EXPECT_LT(letztes * 4, erstes) << anzahl;
        }
    }
}

TEST(FotoRendern, ZeilenOhneRadierteQuellzeilenSindSicherFrei) {
    // Output rows that cannot reach the erased source rows are resampled before the filled
    // rectangle is laid in: a row called free must read none of them with either resampling,
    // and a mild geometry leaves most rows free.
    std::vector<FotoRezept::Geometrie> geometrien(5);
    geometrien[0].straighten = 3;
    geometrien[1].straighten = -30;
    geometrien[1].keystoneV = 35;
    geometrien[2].rotate90 = 1;
    geometrien[2].keystoneH = -40;
    geometrien[2].flipV = true;
    geometrien[3].keystoneV = -50;
    geometrien[3].keystoneH = 50;
    geometrien[3].crop = FotoRezept::Zuschnitt{0.3, 0.2, 0.5, 0.6};
    geometrien[4].rotate90 = 2;
    geometrien[4].flipH = true;
    const int qb = 300, qh = 200;
    for (std::size_t gi = 0; gi < geometrien.size(); ++gi)
        for (double faktor : {1.0, 0.37}) {
            const FotoGeometrie geo = FotoGeometrie::aus(geometrien[gi], qb, qh)->skaliert(faktor);
            const auto& m = geo.rueckwaerts.m;
            for (const auto& [von, bis] : {std::pair{0, 12}, std::pair{90, 115}, std::pair{185, 200}}) {
                int frei = 0;
                for (int y = 0; y < geo.hoehe; ++y) {
                    const bool liest = FotoZeilen::liestZeilen(geo, geo.breite, y, von, bis);
                    frei += !liest;
                    if (liest) continue;
                    for (int x = 0; x < geo.breite; ++x) {
                        const double px = x + 0.5, py = y + 0.5;
                        const double w = m[6] * px + m[7] * py + m[8];
                        const double sx = (m[0] * px + m[1] * py + m[2]) / w, sy = (m[3] * px + m[4] * py + m[5]) / w;
                        if (!(w != 0 && sx >= 0 && sy >= 0 && sx < qb && sy < qh)) continue;
                        const int naechste = int(sy);
                        const int oben = std::min(int(std::max(sy - 0.5, 0.0)), qh - 1),
                                  unten = std::min(oben + 1, qh - 1);
                        for (int z : {naechste, oben, unten})
                            ASSERT_TRUE(z < von || z >= bis) << gi << " " << faktor << " Zeile " << y << " liest " << z;
                    }
                }
                if (gi == 0) {
                    EXPECT_GT(frei, geo.hoehe / 2) << faktor << " " << von;
                }
            }
        }
}

TEST(FotoRendern, GegebeneKurvenWerdenGenommen) {
    const Pixelbild quelle = rauschbild(80, 60, 3);
    const auto fremd = FotoRechner::autoKurven(einfarbig(4, 4, 50, 60, 70));
    FotoRezept r;
    r.autoTone = true;
    Pixelbild erwartet = quelle;
    FotoRechner::kurvenAnwenden(fremd, erwartet, 1.1);
    EXPECT_EQ(FotoRechner::rendern(quelle, r, std::nullopt, false, fremd), erwartet);
    Pixelbild eigen = quelle;
    FotoRechner::kurvenAnwenden(FotoRechner::autoKurven(quelle), eigen, 1.1);
    EXPECT_EQ(FotoRechner::rendern(quelle, r, std::nullopt, false, std::nullopt), eigen);
}

TEST(FotoRendern, GleicheBytesBeiJederFadenzahl) {
    const Pixelbild quelle = rauschbild(640, 480, 7);
    std::optional<Pixelbild> eins;
    for (int faeden : {1, 3, 8}) {
        FadenGuard guard(faeden);
        const Pixelbild hoch = FotoRechner::rendern(quelle, alles(), std::nullopt, true, std::nullopt);
        const Pixelbild schnell = FotoRechner::rendern(quelle, alles(), 300, false, std::nullopt);
        if (!eins) {
            eins = hoch;
            EXPECT_NE(hoch, quelle);
            continue;
        }
        EXPECT_EQ(hoch, *eins) << faeden;
        FadenGuard einzeln(1);
        EXPECT_EQ(schnell, FotoRechner::rendern(quelle, alles(), 300, false, std::nullopt)) << faeden;
    }
}

TEST(FotoRendern, OhneVorgabeSovieleFaedenWieErlaubteProzessoren) {
    // A process held to fewer processors than the machine has (a CPU set, taskset) uses no
    // more threads than it may run on.
    cpu_set_t vorher;
    ASSERT_EQ(sched_getaffinity(0, sizeof vorher, &vorher), 0);
    int erster = 0;
    while (!CPU_ISSET(erster, &vorher)) ++erster;
    cpu_set_t einer;
    CPU_ZERO(&einer);
    CPU_SET(erster, &einer);
    ASSERT_EQ(sched_setaffinity(0, sizeof einer, &einer), 0);
    const int faeden = FotoRechner::fadenzahl();
    sched_setaffinity(0, sizeof vorher, &vorher);
    EXPECT_EQ(faeden, 1);
    EXPECT_EQ(FotoRechner::fadenzahl(), CPU_COUNT(&vorher));
}

TEST(FotoRendern, BreiteKernelGebenDieBytesDerSkalaren) {
    // Where the processor has AVX2 or AVX-512, the kernels work four or sixteen pixels at a
    // time; the scalar ones must give the same bytes: widths that are no multiple of 4 or 16,
    // white corners, both resamplings, tone at its limits with and without saturation, the
    // vignette alone and after the detail filters.
    using FotoZeilen::Befehle;
    struct Zurueck {
        ~Zurueck() { FotoZeilen::befehleBegrenzen(Befehle::avx512); }
    } zurueck;
    std::vector<FotoRezept> rezepte{alles()};
    FotoRezept schief;
    schief.geometry.straighten = -12;
    schief.geometry.keystoneV = 35;
    for (const QString& k : FotoRezept::tonSchluessel()) schief.tone[k] = 100;
    schief.tone[QStringLiteral("saturation")] = 0;
    schief.effects[QStringLiteral("vignette")] = -100;
    rezepte.push_back(schief.normalisiert());
    for (const QString& k : FotoRezept::tonSchluessel()) schief.tone[k] = -100;
    schief.detail[QStringLiteral("sharpen")] = 100;
    schief.effects[QStringLiteral("vignette")] = 100;
    rezepte.push_back(schief.normalisiert());
    // Without perspective: the wide resampling leaves its divisions out.
    FotoRezept gerade;
    gerade.geometry.straighten = 3;
    gerade.geometry.crop = FotoRezept::Zuschnitt{0.05, 0.06, 0.9, 0.86};
    gerade.tone[QStringLiteral("exposure")] = 20;
    rezepte.push_back(gerade.normalisiert());
    // The curves alone before the vignette, in the one pass after the resampling.
    FotoRezept kurven;
    kurven.autoTone = true;
    kurven.effects[QStringLiteral("vignette")] = 55;
    rezepte.push_back(kurven.normalisiert());
    // The tall one gives rows of several of the wide kernels' stretches under the quarter turn.
    for (const Pixelbild& quelle : {rauschbild(203, 61, 4), rauschbild(160, 121, 6), rauschbild(29, 701, 8)})
        for (std::size_t i = 0; i < rezepte.size(); ++i)
            for (bool hoch : {true, false}) {
                FotoZeilen::befehleBegrenzen(Befehle::skalar);
                const Pixelbild skalar = FotoRechner::rendern(quelle, rezepte[i], std::nullopt, hoch, std::nullopt);
                for (Befehle b : {Befehle::avx2, Befehle::avx512}) {
                    FotoZeilen::befehleBegrenzen(b);
                    const Pixelbild breit = FotoRechner::rendern(quelle, rezepte[i], std::nullopt, hoch, std::nullopt);
                    // The quick preview's AVX2 kernel for the tone, taken with AVX-512 too, rounds
                    // in float (its bound is checked on smooth pictures below); every other form
                    // gives the same bytes.
                    if (!hoch && FotoZeilen::avx2() && !FotoRechner::tonTabellen(rezepte[i]).neutral)
                        EXPECT_LE(abweichung(breit, skalar), 2) << quelle.breite << " " << i;
                    else
                        EXPECT_EQ(breit, skalar) << quelle.breite << " " << i << " " << hoch << " " << int(b);
                }
            }
    // The resampling alone, in both forms: under a perspective whose corners fall outside the
    // source (white), and without one; also along rows long enough for the places carried
    // from group to group to drift, if they did.
    for (const Pixelbild& quelle : {rauschbild(203, 61, 4), rauschbild(160, 121, 6), rauschbild(3001, 37, 7)})
        for (const std::size_t i : {std::size_t(1), std::size_t(3)}) {
            const auto g = FotoGeometrie::aus(rezepte[i].geometry, quelle.breite, quelle.hoehe);
            ASSERT_TRUE(g);
            for (bool bilinear : {false, true}) {
                FotoZeilen::befehleBegrenzen(Befehle::skalar);
                const Pixelbild skalar = FotoRechner::umbilden(quelle, *g, bilinear);
                if (i == 1) {
                    const std::uint8_t* ecke = px(skalar, 0, 0);
                    EXPECT_TRUE(std::all_of(ecke, ecke + 4, [](std::uint8_t c) { return c == 255; }));
                }
                for (Befehle b : {Befehle::avx2, Befehle::avx512}) {
                    FotoZeilen::befehleBegrenzen(b);
                    EXPECT_EQ(FotoRechner::umbilden(quelle, *g, bilinear), skalar)
                        << quelle.breite << " " << i << " " << bilinear << " " << int(b);
                }
            }
        }
}

TEST(FotoRendern, GleichzeitigeUndVerschachtelteAufrufe) {
    // Renders on several threads at once share the workers (a call that finds them busy runs
    // alone); each gives the bytes of a render on one thread.
    const Pixelbild quelle = rauschbild(200, 150, 9);
    Pixelbild erwartet;
    {
        FadenGuard einzeln(1);
        erwartet = FotoRechner::rendern(quelle, alles(), std::nullopt, true, std::nullopt);
    }
    FadenGuard viele(6);
    std::vector<Pixelbild> ergebnisse(4);
    std::vector<std::thread> faeden;
    for (int i = 0; i < 4; ++i)
        faeden.emplace_back(
            [&, i] { ergebnisse[i] = FotoRechner::rendern(quelle, alles(), std::nullopt, true, std::nullopt); });
    for (std::thread& t : faeden) t.join();
    for (const Pixelbild& e : ergebnisse) EXPECT_EQ(e, erwartet);

    // A piece that calls parallel itself, and a piece that throws: every row is done once,
    // the error reaches the caller, and the workers take the next call.
    std::vector<int> zaehler(400, 0);
    FotoRechner::parallel(20, 1, [&](int von, int bis) {
        for (int a = von; a < bis; ++a)
            FotoRechner::parallel(20, 1, [&](int v, int b) {
                for (int i = v; i < b; ++i) ++zaehler[std::size_t(a) * 20 + i];
            });
    });
    EXPECT_EQ(std::count(zaehler.begin(), zaehler.end(), 1), 400);
    EXPECT_THROW(FotoRechner::parallel(64, 1,
                                       [](int von, int) {
                                           if (von > 0) throw std::runtime_error("Stück");
                                       }),
                 std::runtime_error);
    EXPECT_EQ(FotoRechner::rendern(quelle, alles(), std::nullopt, true, std::nullopt), erwartet);
}

TEST(FotoRendern, HandgebautesRezeptMitNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Pixelbild quelle = rauschbild(50, 40);
    FotoRezept r = alles();
    r.tone[QStringLiteral("exposure")] = nan;
    r.geometry.straighten = std::numeric_limits<double>::infinity();
    // Such a recipe cannot be written, so it normalises to the neutral recipe.
    EXPECT_EQ(FotoRechner::rendern(quelle, r, std::nullopt, true, std::nullopt), quelle);
    // Given straight to the steps, the values are held at their limits.
    auto g = FotoGeometrie::aus(r.geometry, 50, 40);
    ASSERT_TRUE(g);
    Pixelbild p = FotoRechner::umbilden(quelle, *g, true);
    FotoRechner::tonAnwenden(FotoRechner::tonTabellen(r), p);
    FotoRechner::detailAnwenden(p, nan, nan);
    FotoRechner::vignette(p, nan);
    EXPECT_EQ(p.daten.size(), std::size_t(p.breite) * p.hoehe * 4);
    // A picture whose bytes do not match its size is left alone.
    Pixelbild kaputt = rauschbild(10, 10);
    kaputt.daten.resize(7);
    EXPECT_EQ(FotoRechner::rendern(kaputt, alles(), std::nullopt, true, std::nullopt), kaputt);
}

TEST(FotoLooks, NachId) {
    QStringList ids;
    for (const auto& l : FotoRezept::looks()) ids << l.id;
    EXPECT_EQ(ids, (QStringList{"interior_bright", "window_rescue", "exterior_day", "artificial_light", "grey_day",
                                "basement", "floorplan"}));
    // Each look renders differently from every other one.
    const Pixelbild quelle = rauschbild(60, 40);
    QList<Pixelbild> bilder;
    for (const auto& l : FotoRezept::looks()) {
        const Pixelbild b = FotoRechner::rendern(quelle, FotoRezept().mitLook(l), std::nullopt, true, std::nullopt);
        EXPECT_NE(b, quelle) << l.id.toStdString();
        for (const Pixelbild& frueher : bilder) EXPECT_NE(b, frueher) << l.id.toStdString();
        bilder << b;
    }
}

TEST(FotoRendern, SchnelleVorschauHoechstensZweiVomGenauen) {
    // The quick preview's tone kernel rounds in float: on smooth pictures each channel stays
    // within 2 of the exact (scalar, double) render, at widths that leave a rest of every length
    // (the rest goes through the exact kernels), below one block and with white corners.
    using FotoZeilen::Befehle;
    struct Zurueck {
        ~Zurueck() { FotoZeilen::befehleBegrenzen(Befehle::avx512); }
    } zurueck;
    auto glatt = [](int w, int h) {
        Pixelbild p(w, h, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* q = px(p, x, y);
                q[0] = std::uint8_t(x * 255 / std::max(w - 1, 1));
                q[1] = std::uint8_t(y * 255 / std::max(h - 1, 1));
                q[2] = std::uint8_t(64 + (x + y) * 160 / std::max(w + h - 2, 1));
            }
        return p;
    };
    std::vector<FotoRezept> rezepte;
    FotoRezept voll = FotoRezept().mitLook(FotoRezept::looks()[2]);
    const double werte[] = {12, 8, 15, -20, 25, 10, 6, -4};
    for (int i = 0; i < 8; ++i) voll.tone[FotoRezept::tonSchluessel()[i]] = werte[i];
    voll.effects[QStringLiteral("vignette")] = 30;
    voll.autoTone = true;
    voll.geometry.straighten = 5;
    voll.geometry.keystoneV = -15;
    rezepte.push_back(voll.normalisiert());
    FotoRezept grenzen;
    for (const QString& k : FotoRezept::tonSchluessel()) grenzen.tone[k] = 100;
    grenzen.effects[QStringLiteral("vignette")] = -100;
    rezepte.push_back(grenzen.normalisiert());
    for (const QString& k : FotoRezept::tonSchluessel()) grenzen.tone[k] = -60;
    grenzen.tone[QStringLiteral("saturation")] = 0;
    grenzen.effects[QStringLiteral("vignette")] = 100;
    grenzen.autoTone = true;
    rezepte.push_back(grenzen.normalisiert());
    FotoRezept nurTon;
    nurTon.tone[QStringLiteral("contrast")] = 40;
    nurTon.tone[QStringLiteral("shadows")] = 50;
    rezepte.push_back(nurTon.normalisiert());
    bool anders = false;
    for (const auto& [w, h] : {std::pair{203, 61}, std::pair{161, 121}, std::pair{7, 5}, std::pair{17, 3}})
        for (std::size_t i = 0; i < rezepte.size(); ++i) {
            const Pixelbild quelle = glatt(w, h);
            FotoZeilen::befehleBegrenzen(Befehle::skalar);
            const Pixelbild genau = FotoRechner::rendern(quelle, rezepte[i], std::nullopt, false, std::nullopt);
            FotoZeilen::befehleBegrenzen(Befehle::avx2);
            const Pixelbild schnell = FotoRechner::rendern(quelle, rezepte[i], std::nullopt, false, std::nullopt);
            EXPECT_LE(abweichung(schnell, genau), 2) << w << " × " << h << " " << i;
            anders = anders || schnell != genau;
        }
    // Where the kernel runs, it is not the exact one: the test compares two forms.
    if (FotoZeilen::avx2()) {
        EXPECT_TRUE(anders);
    }
}
