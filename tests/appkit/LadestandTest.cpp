/*
 * Checks that a load state made from an error carries that error's message and compares equal by
 * content, while fehlerAus() turns a caught exception into such a state but throws Abgebrochen on.
 */
#include "support/Test.h"

#include "kern/Abbruch.h"
#include "kern/RivurFehler.h"
#include "modell/Ladestand.h"

namespace {

TEST(Ladestand, EinFehlerTraegtSeinenSatzEinAbbruchWirdWeitergeworfen) {
    const Ladestand f = Ladestand::fehler(RivurFehler::keinNetz());
    EXPECT_TRUE(f.istFehler());
    EXPECT_EQ(f.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_TRUE(Ladestand::laedt().meldung().isEmpty());
    EXPECT_NE(Ladestand::laedt(), Ladestand::fertig());
    try {
        throw RivurFehler::keinZugriff();
    } catch (...) {
        // current_exception() is null outside a handler, hence the call within the catch block.
        EXPECT_EQ(Ladestand::fehlerAus(std::current_exception()), Ladestand::fehler(RivurFehler::keinZugriff()));
    }
    EXPECT_THROW(Ladestand::fehlerAus(std::make_exception_ptr(Abgebrochen())), Abgebrochen);
}

}  // namespace
