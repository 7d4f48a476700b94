/*
 * Exercises the demo sign-in from the signed-out state through password and second factor to the
 * demo user, and then the inputs it refuses. Refusals arrive as a RivurFehler that carries a
 * sign-in reason, and the tests compare this reason and not the message.
 */
#include "DemoHilfe.h"

#include "demo/DemoAnmeldung.h"

namespace {

// The base class is constructed first, so the store already exists when the sign-in takes its
// reference to it.
struct AnmeldeUmgebung : DemoUmgebung {
    DemoAnmeldung anmeldung{bestand};
};

// EXPECT does not stop the test, so a fallback is returned when there is no reason. The test has
// failed by then, even if the fallback happens to equal the expected reason.
RivurFehler::Anmeldung grund(const RivurFehler& f) {
    EXPECT_TRUE(f.anmeldungsGrund().has_value());
    return f.anmeldungsGrund().value_or(RivurFehler::Anmeldung::eingabeUnvollstaendig);
}

}  // namespace

TEST(DemoAnmeldung, ZweiterFaktorDannDemoNutzer) {
    AnmeldeUmgebung u;
    EXPECT_EQ(warteAuf(u.anmeldung.sitzungLaden({})).art(), Sitzungsstand::Art::abgemeldet);
    const Sitzungsstand erst =
        warteAuf(u.anmeldung.anmelden(QStringLiteral("Anna@Example.org"), QStringLiteral("geheim1"), {}));
    // The address comes back as typed, capital letters included.
    EXPECT_EQ(erst, Sitzungsstand::zweiterFaktor(QStringLiteral("demo"), QStringLiteral("Anna@Example.org")));
    // Digits with spaces or dashes between them count; the factor id is not looked at.
    for (const QString& code : {QStringLiteral("123456"), QStringLiteral("12 34-56")}) {
        const Sitzungsstand s = warteAuf(u.anmeldung.codePruefen(code, QStringLiteral("andere"), {}));
        ASSERT_EQ(s.art(), Sitzungsstand::Art::angemeldet) << code.toStdString();
        EXPECT_EQ(s.nutzer()->id, QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-000000000001")));
    }
    warteAuf(u.anmeldung.abmelden({}));
    // The reset accepts even text that is no address; the step passes if nothing is thrown.
    warteAuf(u.anmeldung.passwortZuruecksetzen(QStringLiteral("kein e-mail"), {}));
}

TEST(DemoAnmeldung, Ablehnungen) {
    AnmeldeUmgebung u;
    const QString email = QStringLiteral("anna@example.org");
    struct Fall {
        std::function<void()> aufruf;
        RivurFehler::Anmeldung erwartet;
    };
    // The calls are only stored here and run in the loop below. They capture by reference, so the
    // environment and the address must live until then.
    const std::vector<Fall> faelle = {
        {[&] { warteAuf(u.anmeldung.anmelden(QStringLiteral("anna"), QStringLiteral("geheim1"), {})); },
         RivurFehler::Anmeldung::eingabeUnvollstaendig},
        {[&] { warteAuf(u.anmeldung.anmelden(email, QString(), {})); }, RivurFehler::Anmeldung::eingabeUnvollstaendig},
        {[&] { warteAuf(u.anmeldung.anmelden(email, QString::fromUtf16(DemoAnmeldung::falschesPasswort), {})); },
         RivurFehler::Anmeldung::ungueltigeDaten},
        {[&] { warteAuf(u.anmeldung.codePruefen(QStringLiteral("12345"), QStringLiteral("demo"), {})); },
         RivurFehler::Anmeldung::eingabeUnvollstaendig},
        {[&] {
             warteAuf(
                 u.anmeldung.codePruefen(QString::fromUtf16(DemoAnmeldung::falscherCode), QStringLiteral("demo"), {}));
         },
         RivurFehler::Anmeldung::codeFalsch},
    };
    for (std::size_t i = 0; i < faelle.size(); ++i)
        EXPECT_EQ(grund(fehlerVon(faelle[i].aufruf)), faelle[i].erwartet) << i;
}
