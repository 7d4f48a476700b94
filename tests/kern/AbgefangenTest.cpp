#include "support/Test.h"

#include "kern/Abgefangen.h"

namespace {

struct Fremd : std::exception {};

RivurFehler alsServer(std::exception_ptr) {
    return RivurFehler::server(QStringLiteral("X"), QStringLiteral("gemappt"));
}

// Inside a catch block: a cancellation goes on unchanged, everything else is mapped.
TEST(Abgefangen, AbbruchGehtWeiterAllesAndereWirdAbgebildet) {
    auto fangen = [](std::function<void()> werfen, auto... abbilden) -> RivurFehler {
        try {
            werfen();
        } catch (...) {
            return abgefangen(abbilden...);
        }
        return RivurFehler::keinNetz();
    };
    EXPECT_THROW(fangen([] { throw Abgebrochen(); }), Abgebrochen);
    EXPECT_THROW(fangen([] { throw Abgebrochen(); }, alsServer), Abgebrochen);
    EXPECT_EQ(fangen([] { throw Fremd(); }, alsServer),
              RivurFehler::server(QStringLiteral("X"), QStringLiteral("gemappt")));
    EXPECT_EQ(fangen([] { throw RivurFehler::keinZugriff(); }), RivurFehler::keinZugriff());
    EXPECT_EQ(fangen([] { throw Fremd(); }).art(), RivurFehler::Art::unbekannt);
    EXPECT_THROW(abgefangen(std::make_exception_ptr(Abgebrochen()), alsServer), Abgebrochen);
}

}  // namespace
