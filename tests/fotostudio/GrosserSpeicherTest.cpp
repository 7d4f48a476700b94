#include "support/Test.h"

#include "fotostudio/GrosserSpeicher.h"
#include "fotostudio/Pixelbild.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

struct VorhaltezeitZurueck {
    ~VorhaltezeitZurueck() { GrosserSpeicher::setzeVorhaltezeit(std::chrono::seconds(2)); }
};

}  // namespace

TEST(GrosserSpeicher, EineZurueckgegebeneEbeneWirdGenommenSolangeSieReicht) {
    VorhaltezeitZurueck zurueck;
    GrosserSpeicher::setzeVorhaltezeit(std::chrono::hours(1));
    constexpr std::size_t n = 5'000'000;  // 20 MB: huge pages
    GrosserSpeicher::Ebene a = GrosserSpeicher::ebene(n);
    a[0] = 1;
    a[n - 1] = 2;
    const float* ort = a.get();
    GrosserSpeicher::zurueckgeben(std::move(a));
    EXPECT_EQ(GrosserSpeicher::vorgehalten(), n * sizeof(float));

    // A smaller plane is the kept one, which keeps its own size for when it is freed.
    GrosserSpeicher::Ebene b = GrosserSpeicher::ebene(n / 2);
    EXPECT_EQ(b.get(), ort);
    EXPECT_EQ(b.get_deleter().bytes, n * sizeof(float));
    EXPECT_EQ(GrosserSpeicher::vorgehalten(), 0u);
    b[n - 1] = 3;

    // A larger one is new; the kept plane stays for the next.
    GrosserSpeicher::zurueckgeben(std::move(b));
    GrosserSpeicher::Ebene c = GrosserSpeicher::ebene(n + 1);
    EXPECT_NE(c.get(), ort);
    c[n] = 4;
    EXPECT_EQ(GrosserSpeicher::vorgehalten(), n * sizeof(float));

    // Given back, the newer plane takes the older one's place.
    GrosserSpeicher::zurueckgeben(std::move(c));
    EXPECT_EQ(GrosserSpeicher::vorgehalten(), (n + 1) * sizeof(float));

    // Once its time is up, the kept plane is freed by the thread.
    GrosserSpeicher::setzeVorhaltezeit(std::chrono::milliseconds(0));
    GrosserSpeicher::zurueckgeben(GrosserSpeicher::ebene(1000));
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GrosserSpeicher::vorgehalten() != 0 && std::chrono::steady_clock::now() < bis)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(GrosserSpeicher::vorgehalten(), 0u);
    // An empty plane is nothing to keep.
    GrosserSpeicher::zurueckgeben({});
    EXPECT_EQ(GrosserSpeicher::vorgehalten(), 0u);
}

TEST(GrosserSpeicher, EinGrossesBildVerhaeltSichWieEinKleines) {
    // 2100 × 2100 pixels are 17.6 MB, on huge pages; copied and shrunk as any picture.
    Pixelbild gross(2100, 2100, 7);
    ASSERT_TRUE(gross.stimmig());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(gross.daten.data()) % (std::uintptr_t(2) << 20), 0u);
    EXPECT_EQ(gross.daten.front(), 7);
    EXPECT_EQ(gross.daten.back(), 7);
    gross.daten[12345] = 99;
    Pixelbild kopie = gross;
    EXPECT_EQ(kopie, gross);
    kopie.daten.resize(100);
    kopie.daten.shrink_to_fit();
    EXPECT_EQ(kopie.daten[99], 7);
    EXPECT_EQ(gross.daten[12345], 99);

    Pixelbild offen = Pixelbild::ungefuellt(2100, 2100);
    ASSERT_TRUE(offen.stimmig());
    offen.daten.front() = 1;
    offen.daten.back() = 2;
    EXPECT_EQ(offen.daten.back(), 2);
}
