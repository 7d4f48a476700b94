/*
 * Checks how failures of the AI service and of the text snippets become the errors a user sees.
 * kiFehler is given a status and a raw body, while bausteinFehler is given a caught exception and
 * is set against the general mapping in fehler. The expected texts come partly from the catalogue,
 * so rewording an entry there does not break these cases.
 */
#include "support/Test.h"

#include "backend/Backend.h"
#include "backend/client/ClientFehler.h"
#include "katalog/Katalog.h"

namespace {

TEST(KiFehler, StatusUndKoerper) {
    const auto& texte = Katalog::standard().schreibhilfe.fehler;
    const QString zuViele = texte.zuViele + QStringLiteral(". ") + texte.zuVieleText;
    const QString anmelden = texte.anmelden;
    // An empty catalogue entry would make the comparisons below hold without any message for the
    // user, so it is ruled out first.
    ASSERT_FALSE(texte.zuViele.isEmpty());
    ASSERT_FALSE(anmelden.isEmpty());
    struct Fall {
        int status;
        QByteArray koerper;
        QString code;
        QString nachricht;
    };
    // For 429 and 401 the catalogue text wins over whatever the body says. Other statuses show the
    // body's "error" if it is a string in an object; an empty body, HTML, null, a number or an
    // array lead to the general sentence with the status. The code is the HTTP status, even where
    // the body brings a "code" of its own.
    const QList<Fall> faelle{
        {429, R"({"error":"rate limited"})", QStringLiteral("429"), zuViele},
        {429, "", QStringLiteral("429"), zuViele},
        {401, R"({"error":"jwt expired"})", QStringLiteral("401"), anmelden},
        {500, "", QStringLiteral("500"), QStringLiteral("Die KI-Anfrage ist fehlgeschlagen (500).")},
        {502, "<html>Bad Gateway</html>", QStringLiteral("502"),
         QStringLiteral("Die KI-Anfrage ist fehlgeschlagen (502).")},
        {400, R"({"error":"Text zu lang"})", QStringLiteral("400"), QStringLiteral("Text zu lang")},
        {400, R"({"error":null,"code":"x"})", QStringLiteral("400"),
         QStringLiteral("Die KI-Anfrage ist fehlgeschlagen (400).")},
        {403, R"({"error":17})", QStringLiteral("403"), QStringLiteral("Die KI-Anfrage ist fehlgeschlagen (403).")},
        {403, R"(["error"])", QStringLiteral("403"), QStringLiteral("Die KI-Anfrage ist fehlgeschlagen (403).")},
    };
    for (const Fall& f : faelle) {
        const RivurFehler fehler = Backend::kiFehler(f.status, f.koerper);
        EXPECT_EQ(fehler, RivurFehler::server(f.code, f.nachricht)) << f.status << " " << f.koerper.toStdString();
    }
}

TEST(BausteinFehler, DoppelterNameBekommtDenKatalogtext) {
    const QString doppelt = Katalog::standard().textbausteine.verwaltung.doppelt;
    ASSERT_FALSE(doppelt.isEmpty());
    // Packs a database error the way a catch block would hand it on, with the same message for
    // each code, so a differing result can only come from the code.
    const auto daten = [](const char* code) {
        return std::make_exception_ptr(
            DatenFehler(QString::fromLatin1(code), QStringLiteral("duplicate key value violates unique constraint")));
    };
    // The duplicate name is the one case with its own text; the code stays 23505, so callers can
    // still tell it apart.
    EXPECT_EQ(Backend::bausteinFehler(daten("23505")), RivurFehler::server(QStringLiteral("23505"), doppelt));
    // Everything else as every other endpoint maps it.
    EXPECT_EQ(
        Backend::fehler(daten("23505")),
        RivurFehler::server(QStringLiteral("23505"), QStringLiteral("duplicate key value violates unique constraint")));
    // The codes from here on must not get the duplicate text, although their message speaks of a
    // duplicate key too: the decision rests on the code, not on the wording.
    EXPECT_EQ(Backend::bausteinFehler(daten("42501")), RivurFehler::keinZugriff());
    EXPECT_EQ(
        Backend::bausteinFehler(daten("23503")),
        RivurFehler::server(QStringLiteral("23503"), QStringLiteral("duplicate key value violates unique constraint")));
    EXPECT_EQ(Backend::bausteinFehler(std::make_exception_ptr(FunktionsHTTPFehler(401, {}))),
              RivurFehler::keinZugriff());
    // An error that is already a RivurFehler passes through unchanged.
    EXPECT_EQ(Backend::bausteinFehler(std::make_exception_ptr(RivurFehler::keinNetz())), RivurFehler::keinNetz());
}

}  // namespace
