#include "support/Test.h"

#include "kern/Dateiname.h"

#include <QUrl>

// Every byte string comes back as it went in; valid UTF-8 is its text, each other byte a kept one
// that shows as the replacement character.
TEST(Dateiname, BytesHinUndZurueck) {
    struct Fall {
        const char* name;
        QByteArray bytes;
        QString gezeigt;
    };
    const QList<Fall> faelle{
        {"UTF-8", QByteArray("/home/anna/Grundriss Erdgeschoß 😀.pdf"),
         QStringLiteral("/home/anna/Grundriss Erdgeschoß 😀.pdf")},
        {"Latin-1", QByteArray("/tmp/Grundri\xdf.pdf"), QStringLiteral("/tmp/Grundri\uFFFD.pdf")},
        {"abgeschnittene Folge", QByteArray("a\xc3"), QStringLiteral("a\uFFFD")},
        {"überlange Form", QByteArray("\xc0\xaf"), QStringLiteral("\uFFFD\uFFFD")},
        {"Surrogat in UTF-8", QByteArray("\xed\xa0\x80"), QStringLiteral("\uFFFD\uFFFD\uFFFD")},
        {"jenseits U+10FFFF", QByteArray("\xf4\x90\x80\x80"), QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD")},
        {"Byte nach Paar", QByteArray("\xf0\x9f\x98\x80\xff"), QStringLiteral("😀\uFFFD")},
        {"leer", QByteArray(), QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString text = Dateiname::ausBytes(f.bytes);
        EXPECT_EQ(Dateiname::bytes(text), f.bytes);
        EXPECT_EQ(Dateiname::anzeige(text), f.gezeigt);
    }
    // Text that never came from bytes is its UTF-8.
    EXPECT_EQ(Dateiname::bytes(QStringLiteral("Exposé")), QByteArray("Exposé"));
}

// A file address keeps its name's bytes; other addresses give nothing.
TEST(Dateiname, AusAdresse) {
    EXPECT_EQ(Dateiname::bytes(Dateiname::ausUrl(QUrl(QStringLiteral("file:///tmp/Grundri%DF%20neu.pdf")))),
              QByteArray("/tmp/Grundri\xdf neu.pdf"));
    EXPECT_EQ(Dateiname::ausUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/Exposé #1.pdf"))),
              QStringLiteral("/tmp/Exposé #1.pdf"));
    EXPECT_TRUE(Dateiname::ausUrl(QUrl(QStringLiteral("https://example.org/a.pdf"))).isEmpty());
}
