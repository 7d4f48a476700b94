/*
 * Checks that settings keep their type through a JSON file and that a value of another type reads
 * as absent instead of being converted. One object writes and saves, then a second one on the same
 * path reads, so the answers come from the file. Each test uses its own file name.
 */
#include "support/Test.h"

#include "kern/Einstellungen.h"

#include <QFile>

TEST(Einstellungen, TypenUeberlebenDasZurueckladen) {
    const QString datei = testOrdner() + QStringLiteral("/einstellungen-typen.json");
    {
        Einstellungen e(datei);
        e.setzen(QStringLiteral("RivurDemo"), true);
        e.setzen(QStringLiteral("RivurBereich"), QStringLiteral("Objekte"));
        e.setzen(QStringLiteral("schreibhilfe.ton"), QStringLiteral("sachlich"));
        e.setzen(QStringLiteral("RivurZahl"), 2.5);
        e.setzen(QStringLiteral("RivurGanz"), 42);
        e.setzen(QStringLiteral("RivurListe"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        // The length is given because the data starts with a zero byte, where a plain C string
        // would end.
        e.setzenDaten(QStringLiteral("RivurDaten"), QByteArray("\x00\x01z", 3));
        e.sichern();
    }
    Einstellungen e(datei);
    EXPECT_EQ(e.wahr(QStringLiteral("RivurDemo")), true);
    EXPECT_EQ(e.text(QStringLiteral("RivurBereich")), QStringLiteral("Objekte"));
    EXPECT_EQ(e.text(QStringLiteral("schreibhilfe.ton")), QStringLiteral("sachlich"));
    EXPECT_EQ(e.zahl(QStringLiteral("RivurZahl")), 2.5);
    EXPECT_EQ(e.ganz(QStringLiteral("RivurGanz")), 42);
    // A whole number can also be read as a decimal one, but 2.5 is refused as a whole number
    // further down.
    EXPECT_EQ(e.zahl(QStringLiteral("RivurGanz")), 42.0);
    EXPECT_EQ(e.texte(QStringLiteral("RivurListe")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(e.daten(QStringLiteral("RivurDaten")), QByteArray("\x00\x01z", 3));

    // A value of the wrong form reads as absent.
    EXPECT_FALSE(e.text(QStringLiteral("RivurDemo")).has_value());
    EXPECT_FALSE(e.wahr(QStringLiteral("RivurBereich")).has_value());
    EXPECT_FALSE(e.ganz(QStringLiteral("RivurZahl")).has_value());
    EXPECT_FALSE(e.zahl(QStringLiteral("RivurBereich")).has_value());
    EXPECT_FALSE(e.texte(QStringLiteral("RivurBereich")).has_value());
    EXPECT_FALSE(e.wahr(QStringLiteral("fehlt")).has_value());

    e.entfernen(QStringLiteral("RivurDemo"));
    EXPECT_FALSE(e.enthaelt(QStringLiteral("RivurDemo")));
}

TEST(Einstellungen, FremdeDateiInhalteGeltenAlsAbwesend) {
    const QString datei = testOrdner() + QStringLiteral("/einstellungen-fremd.json");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The word "true" in quotes is no boolean, one number spoils the whole list, and "%%%" is not
    // valid Base64, the text form in which bytes are stored.
    f.write(R"({"RivurDemo":"true","RivurListe":["a",1],"RivurDaten":"%%%"})");
    // Closing writes out the buffered text before the settings object reads the file.
    f.close();
    Einstellungen e(datei);
    EXPECT_FALSE(e.wahr(QStringLiteral("RivurDemo")).has_value());
    EXPECT_FALSE(e.texte(QStringLiteral("RivurListe")).has_value());
    EXPECT_FALSE(e.daten(QStringLiteral("RivurDaten")).has_value());
}
