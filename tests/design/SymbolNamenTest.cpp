#include "DesignTest.h"

#include "TestPfade.h"
#include "design/Symbole.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// Every symbol name the code hands to the symbol table: string literals in the shape of a
// symbol name ("tray", "person.crop.circle") on lines that deal with symbols.
QMap<QString, QString> benutzteNamen() {
    static const QRegularExpression literal(
        QStringLiteral(R"re((?:QStringLiteral\(|u|QLatin1String\()"([a-z][a-z0-9]*(?:\.[a-z0-9]+)*)")re"));
    static const QRegularExpression zusammenhang(
        QStringLiteral(R"(ymbol|Sinnbild|Werkzeugknopf|KleinerKnopf|Symbole::|symbolZeile|systemBild|bildName)"));
    QMap<QString, QString> namen;  // name -> first place
    for (const char* ordner : {"RivurApp", "RivurKit", "rundgang"}) {
        QDirIterator it(QStringLiteral(RIVUR_QUELLEN "/") + QLatin1String(ordner),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            if (pfad.endsWith(QStringLiteral("design/Symbole.cpp"))) continue;
            QFile f(pfad);
            if (!f.open(QIODevice::ReadOnly)) continue;
            int nummer = 0;
            for (const QByteArray& roh : f.readAll().split('\n')) {
                ++nummer;
                const QString zeile = QString::fromUtf8(roh);
                if (!zusammenhang.match(zeile).hasMatch()) continue;
                for (auto m = literal.globalMatch(zeile); m.hasNext();) {
                    const QString name = m.next().captured(1);
                    if (!namen.contains(name))
                        namen.insert(name, pfad.mid(int(qstrlen(RIVUR_QUELLEN)) + 1) + QLatin1Char(':') +
                                               QString::number(nummer));
                }
            }
        }
    }
    return namen;
}

class SymbolNamenTest : public DesignTest {};

TEST_F(SymbolNamenTest, EveryNameTheCodeUsesIsInTheTable) {
    // Literals on symbol lines that are no symbol names (object names, keys, texts).
    static const QSet<QString> keineSymbole{
        QStringLiteral("symbole"),
        QStringLiteral("demo"),       // resource folders
        QStringLiteral("accepted"),   // a status compared on a symbol's line
        QStringLiteral("verworfen"),  // a text key
    };
    const QMap<QString, QString> namen = benutzteNamen();
    // The scan finds the symbols of the screens (a broken pattern finds none).
    EXPECT_GE(namen.size(), 100);
    EXPECT_TRUE(namen.contains(QStringLiteral("checkmark.circle.fill")));
    QStringList unbekannt;
    for (auto it = namen.cbegin(); it != namen.cend(); ++it)
        if (!keineSymbole.contains(it.key()) && !Symbole::bekannt(it.key()))
            unbekannt << it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')');
    EXPECT_TRUE(unbekannt.isEmpty()) << unbekannt.join(QStringLiteral("\n")).toStdString();
}

// Coverage of a symbol drawn at 48 px: the share of the box that is ink.
double deckung(const QString& name) {
    const QImage b = Symbole::bild(name, QSize(48, 48), Qt::black);
    int tinte = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) tinte += qAlpha(b.pixel(x, y)) > 128;
    return tinte / (48.0 * 48.0);
}

TEST_F(SymbolNamenTest, FilledVariantsAreFilledAndKeepTheirInnerMark) {
    struct Fall {
        const char* voll;
        const char* umriss;
    };
    for (const Fall& f : {Fall{"bell.fill", "bell"}, Fall{"person.fill", "person"}, Fall{"seal.fill", "seal"},
                          Fall{"checkmark.circle.fill", "checkmark.circle"}, Fall{"xmark.circle.fill", "xmark.circle"},
                          Fall{"person.crop.circle.fill", "person.crop.circle"}, Fall{"lock.fill", "lock"}})
        EXPECT_GT(deckung(QString::fromLatin1(f.voll)), 1.3 * deckung(QString::fromLatin1(f.umriss))) << f.voll;
    // The check of a filled circle is cut out: its middle is clear, the ring around it ink.
    const QImage haken = Symbole::bild(QStringLiteral("checkmark.circle.fill"), QSize(48, 48), Qt::black);
    EXPECT_LT(qAlpha(haken.pixel(22, 28)), 60);  // on the check's stroke
    EXPECT_GT(qAlpha(haken.pixel(24, 8)), 200);  // in the filled disc
    EXPECT_FALSE(Symbole::aussparung(QStringLiteral("checkmark.circle.fill")).isEmpty());
    EXPECT_TRUE(QFile::exists(Symbole::aussparung(QStringLiteral("checkmark.circle.fill"))));
    EXPECT_TRUE(Symbole::gefuellt(QStringLiteral("bell.fill")));
    EXPECT_FALSE(Symbole::gefuellt(QStringLiteral("bell")));
}

TEST_F(SymbolNamenTest, NamesThatAskForTheirOwnPictogramGetOne) {
    // Each of these once borrowed another symbol's file; each now has its own.
    const QStringList eigene{QStringLiteral("wifi.exclamationmark"),
                             QStringLiteral("lock.shield"),
                             QStringLiteral("tray.and.arrow.down"),
                             QStringLiteral("arrow.uturn.backward.circle"),
                             QStringLiteral("person.crop.circle.badge.exclamationmark"),
                             QStringLiteral("person.crop.circle.badge.questionmark"),
                             QStringLiteral("exclamationmark"),
                             QStringLiteral("calendar.badge.exclamationmark")};
    const QStringList frueher{QStringLiteral("wifi.slash"),
                              QStringLiteral("checkmark.shield"),
                              QStringLiteral("xmark.circle"),
                              QStringLiteral("arrow.up.circle"),
                              QStringLiteral("person.crop.circle.badge.xmark"),
                              QStringLiteral("person.crop.circle"),
                              QStringLiteral("exclamationmark.circle"),
                              QStringLiteral("calendar")};
    for (qsizetype i = 0; i < eigene.size(); ++i) {
        EXPECT_NE(Symbole::datei(eigene[i]), Symbole::datei(frueher[i])) << eigene[i].toStdString();
        EXPECT_NE(Symbole::bild(eigene[i], QSize(24, 24), Qt::black),
                  Symbole::bild(frueher[i], QSize(24, 24), Qt::black))
            << eigene[i].toStdString();
    }
    // The missing appointment's calendar carries an exclamation mark, not the cross of a cancelled one.
    EXPECT_NE(Symbole::datei(QStringLiteral("calendar.badge.exclamationmark")),
              QStringLiteral(":/symbole/calendar-x.svg"));
    // Locking shows a closed padlock, the lock notice a lock, an empty answer no lost connection.
    EXPECT_NE(Symbole::datei(QStringLiteral("lock.slash")), QStringLiteral(":/symbole/lock-open.svg"));
    EXPECT_NE(Symbole::datei(QStringLiteral("lock.trianglebadge.exclamationmark")),
              QStringLiteral(":/symbole/shield-alert.svg"));
    EXPECT_NE(Symbole::datei(QStringLiteral("exclamationmark.bubble")),
              Symbole::datei(QStringLiteral("wifi.exclamationmark")));
    // A photo on a rectangle shows two pictures, not one.
    EXPECT_EQ(Symbole::datei(QStringLiteral("photo.on.rectangle")), Symbole::datei(QStringLiteral("photo.stack")));
    for (const QString& n : Symbole::namen()) {
        const QString innen = Symbole::aussparung(n);
        EXPECT_TRUE(innen.isEmpty() || QFile::exists(innen)) << n.toStdString();
    }
}

}  // namespace
