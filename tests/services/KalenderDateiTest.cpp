#include "support/FeindlicheDateien.h"
#include "support/Test.h"

#include "kern/Aufgaben.h"

#include "services/DateiKalender.h"
#include "services/ICalendar.h"
#include "services/KalenderAbgleich.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <unistd.h>

using namespace KalenderAbgleich;

namespace {

QUuid kennung(int n) {
    return QUuid::fromString(QStringLiteral("0b0b0b0b-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}
QDateTime utc(int tag, int stunde, int minute = 0) {
    return QDateTime(QDate(2026, 3, tag), QTime(stunde, minute), QTimeZone::utc());
}

Eintrag eintrag(int n, QString titel = QStringLiteral("Besichtigung")) {
    return {kennung(n), std::move(titel),       utc(2, 9),
            utc(2, 10), QStringLiteral("Köln"), QStringLiteral("Objekt: Altbau")};
}

// A calendar file in a temporary data folder and the service over it, with its stored identity.
struct Datei {
    QTemporaryDir heim;
    QString ordner = heim.filePath(QStringLiteral("Kalender"));
    IcsKalenderspeicher speicher{ordner, [] { return utc(1, 12); }};
    std::optional<QString> gemerkt;
    DateiKalender dienst{
        speicher, {[this] { return gemerkt; }, [this](const QString& k) { gemerkt = k; }, [this] { gemerkt.reset(); }}};
    QString pfad() const { return speicher.pfad(); }
    QByteArray inhalt() const {
        QFile f(pfad());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int abgleichen(const QList<Eintrag>& liste) { return warteAuf(dienst.abgleichen(liste, utc(1, 0), utc(31, 0))); }
};

// python3-icalendar's view of a file: one line per event, fields joined by "|".
QStringList vonPython(const QString& pfad) {
    const QString skript = QStringLiteral(
        "import sys, icalendar\n"
        "c = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
        "for e in c.walk('VEVENT'):\n"
        "    f = [str(e.get('UID')), str(e.get('SUMMARY')), str(e.get('LOCATION', '')), str(e.get('DESCRIPTION', '')), "
        "e.decoded('DTSTART').isoformat(), e.decoded('DTEND').isoformat(), str(e.get('URL'))]\n"
        "    print('|'.join(x.replace('\\r', '\\\\r').replace('\\n', '\\\\n') for x in f))\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), skript, pfad});
    EXPECT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

// The plan: matched, changed, created and deleted entries by position and id.
TEST(KalenderAbgleich, Planen) {
    const Eintrag a = eintrag(1), b = eintrag(2);
    Eintrag halbeSekunde = a;
    halbeSekunde.beginn = a.beginn.addMSecs(500);
    halbeSekunde.ende = a.ende.addMSecs(-500);
    Eintrag sekunde = a;
    sekunde.ende = a.ende.addSecs(1);
    Eintrag titel = a;
    titel.titel += QStringLiteral("x");
    Eintrag ort = a;
    ort.ort = QStringLiteral("köln");
    Eintrag notiz = a;
    notiz.notiz += QStringLiteral(" ");
    struct Fall {
        const char* name;
        QList<Eintrag> gewuenscht, bestehend;
        Plan plan;
    };
    const Fall faelle[] = {
        {"leer", {}, {}, {}},
        {"nur gewünscht, doppelte id", {a, b, a}, {}, {{a, b}, {}, {}}},
        {"nur bestehend", {}, {a, b}, {{}, {}, {0, 1}}},
        {"halbe Sekunde", {a}, {halbeSekunde}, {}},
        {"eine Sekunde", {a}, {sekunde}, {{}, {{0, a}}, {}}},
        {"Titel", {a}, {titel}, {{}, {{0, a}}, {}}},
        {"Ort", {a}, {ort}, {{}, {{0, a}}, {}}},
        {"Notiz", {a}, {notiz}, {{}, {{0, a}}, {}}},
        {"zwei Ereignisse einer id", {a}, {titel, a}, {{}, {{0, a}}, {1}}},
        {"gemischt", {b, a}, {a, eintrag(3)}, {{b}, {}, {1}}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(planen(f.gewuenscht, f.bestehend), f.plan) << f.name;

    // The link reads back to its id; other addresses and broken ids are no mirrored events.
    EXPECT_EQ(idAus(verweis(a.id)), a.id);
    EXPECT_TRUE(verweis(a.id).startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(verweis(a.id).endsWith(QStringLiteral("/termine?termin=") + a.id.toString(QUuid::WithoutBraces)));
    for (const QString& adresse : {verweisPraefix() + QStringLiteral("kaputt"), verweisPraefix(),
                                   verweis(a.id) + QStringLiteral("0"), QStringLiteral("https://example.org/x")})
        EXPECT_FALSE(idAus(adresse)) << adresse.toStdString();
    Kalenderereignis fremd;
    fremd.titel = QStringLiteral("Zahnarzt");
    EXPECT_FALSE(eintragAus(fremd));
    Kalenderereignis e;
    uebertragen({a.id, QStringLiteral("T"), a.beginn, a.ende, QStringLiteral("  Köln \n"), QStringLiteral(" ")}, e);
    EXPECT_EQ(e.ort, QStringLiteral("Köln"));
    EXPECT_FALSE(e.notiz);
    EXPECT_EQ(eintragAus(e)->id, a.id);

    EXPECT_EQ(KalenderAbgleich::notiz(QStringLiteral("  Altbau  "), std::nullopt), QStringLiteral("Objekt: Altbau"));
    EXPECT_EQ(KalenderAbgleich::notiz(QStringLiteral("Altbau"), QStringLiteral("   ")),
              QStringLiteral("Objekt: Altbau"));
    EXPECT_EQ(KalenderAbgleich::notiz(QStringLiteral("Altbau"), QStringLiteral("Anna")),
              QStringLiteral("Objekt: Altbau\nKontakt: Anna"));
    EXPECT_EQ(KalenderAbgleich::notiz(std::nullopt, std::nullopt), QString());
}

// Writing: folded at 75 octets without splitting UTF-8, every text escaped, so a hostile title
// stays one event's text; python3-icalendar reads the file back as written.
TEST(KalenderDatei, SchreibenUndLesen) {
    Datei d;
    const QString lang = QString(190, QLatin1Char('a')) + QStringLiteral("äöüß😀");
    const QString feindlich =
        QStringLiteral("Termin\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:fremd\r\nSUMMARY:Untergeschoben\r\nEND:VEVENT");
    QList<Eintrag> liste{eintrag(1, lang), eintrag(2, feindlich),
                         eintrag(3, QStringLiteral("Komma, Semikolon; \\ Ende"))};
    liste[0].notiz = QStringLiteral("Objekt: Villa\nKontakt: Jörg 😀");
    liste[2].ort = QStringLiteral("Straße 1, 50667 Köln; Hinterhaus");
    EXPECT_EQ(d.abgleichen(liste), 3);
    const QByteArray roh = d.inhalt();
    for (const QByteArray& z : roh.split('\n')) {
        EXPECT_LE(z.size(), 76) << z.toStdString();  // 75 octets and the CR
        if (!z.isEmpty()) {
            EXPECT_TRUE(QString::fromUtf8(z).toUtf8() == z) << "split UTF-8";
        }
    }
    EXPECT_TRUE(roh.contains("COLOR:gold\r\n"));
    EXPECT_TRUE(roh.contains("X-RIVUR-FARBE:#F9D71C\r\n"));
    EXPECT_FALSE(roh.contains("BEGIN:VALARM"));
    EXPECT_EQ(QFileInfo(d.pfad()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    const QStringList zeilen = vonPython(d.pfad());
    ASSERT_EQ(zeilen.size(), 3);
    QStringList titel;
    for (const QString& z : zeilen) titel << z.section(QLatin1Char('|'), 1, 1);
    EXPECT_TRUE(titel.contains(lang));
    EXPECT_TRUE(titel.contains(QStringLiteral("Komma, Semikolon; \\ Ende")));
    EXPECT_TRUE(std::any_of(zeilen.begin(), zeilen.end(), [](const QString& z) {
        return z.startsWith(kennung(2).toString(QUuid::WithoutBraces) +
                            QStringLiteral("|Termin\\nEND:VEVENT\\nBEGIN:VEVENT\\nUID:fremd\\nSUMMARY:Untergeschoben"));
    }));
    EXPECT_TRUE(zeilen.join(u'\n').contains(QStringLiteral("Straße 1, 50667 Köln; Hinterhaus")));
    EXPECT_TRUE(zeilen.join(u'\n').contains(QStringLiteral("2026-03-02T09:00:00+00:00|2026-03-02T10:00:00+00:00")));
    // Our reader reads our own file back into the same entries (line breaks as line feeds, as the
    // mirror's entries carry them): nothing to do.
    liste[1].titel.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(d.abgleichen(liste), 0);
}

// A file written by python3-icalendar: folded, escaped, a TZID and a floating time, a hand-made
// event and an event of ours; the hand-made event and the other components stay as they were.
TEST(KalenderDatei, FremdeDateiLesen) {
    Datei d;
    QDir().mkpath(d.ordner);
    const QString skript = QStringLiteral(
        "import sys, icalendar, datetime\n"
        "c = icalendar.Calendar(); c.add('prodid', '-//x//y//'); c.add('version', '2.0')\n"
        "c.add('x-wr-calname', 'Rivur Zovadadove')\n"
        "e = icalendar.Event(); e.add('uid', 'hand'); e.add('summary', 'Zahnarzt, Dr. Ö; ' + 'x' * 90)\n"
        "e['dtstart'] = icalendar.vDatetime(datetime.datetime(2026, 3, 3, 9, 0)); e['dtstart'].params['TZID'] = "
        "'Europe/Berlin'\n"
        "e['dtend'] = icalendar.vDatetime(datetime.datetime(2026, 3, 3, 10, 0))\n"
        "c.add_component(e)\n"
        "m = icalendar.Event(); m.add('uid', 'm'); m.add('summary', 'Alt\\nZeile')\n"
        "m.add('dtstart', datetime.datetime(2026, 3, 4, 8, 0, tzinfo=datetime.timezone.utc))\n"
        "m.add('dtend', datetime.datetime(2026, 3, 4, 9, 0, tzinfo=datetime.timezone.utc))\n"
        "m.add('url', sys.argv[2])\n"
        "c.add_component(m)\n"
        "open(sys.argv[1], 'wb').write(c.to_ical())\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), skript, d.pfad(), verweis(kennung(7))});
    ASSERT_TRUE(p.waitForFinished(20000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    const auto gelesen = ICalendar::lesen(d.inhalt());
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->name, QStringLiteral("Rivur Zovadadove"));
    ASSERT_EQ(gelesen->teile.size(), 2);
    const Kalenderereignis& hand = *gelesen->teile[0].ereignis;
    EXPECT_EQ(hand.titel, QStringLiteral("Zahnarzt, Dr. Ö; ") + QString(90, QLatin1Char('x')));
    EXPECT_EQ(hand.beginn, QDateTime(QDate(2026, 3, 3), QTime(8, 0), QTimeZone::utc()));
    EXPECT_EQ(hand.ende, QDateTime(QDate(2026, 3, 3), QTime(10, 0)));  // floating: local time
    EXPECT_EQ(gelesen->teile[1].ereignis->titel, QStringLiteral("Alt\nZeile"));
    EXPECT_EQ(eintragAus(*gelesen->teile[1].ereignis)->id, kennung(7));

    // The file is found by its name, its event of ours replaced, the hand-made one kept as read.
    const QByteArray handRoh = gelesen->teile[0].roh;
    EXPECT_EQ(d.abgleichen({eintrag(1)}), 2);
    EXPECT_EQ(d.gemerkt, d.pfad());
    const QByteArray neu = d.inhalt();
    EXPECT_TRUE(neu.contains(handRoh));
    EXPECT_FALSE(neu.contains("Alt\\nZeile"));
    EXPECT_EQ(vonPython(d.pfad()).size(), 2);

    // Removal: the mirrored event goes, the hand-made one and the file stay, the identity goes.
    warteAuf(d.dienst.spiegelEntfernen(utc(2, 12)));
    EXPECT_TRUE(QFileInfo::exists(d.pfad()));
    EXPECT_TRUE(d.inhalt().contains(handRoh));
    EXPECT_EQ(vonPython(d.pfad()).size(), 1);
    EXPECT_FALSE(d.gemerkt);
}

// The service over the file: the first run makes the calendar even with nothing to mirror, a
// run where everything matches writes nothing, a failed commit keeps the old file and raises,
// a stale identity finds the file again by its name, a file that is no calendar or cannot be
// written is kept aside and a fresh one made, removal of the last event deletes the file.
TEST(KalenderDatei, Dienst) {
    Datei d;
    EXPECT_EQ(d.dienst.erlaubnis(), KalenderDienst::Erlaubnis::erteilt);
    EXPECT_TRUE(warteAuf(d.dienst.zugriffAnfragen()));
    EXPECT_TRUE(warteAuf(d.dienst.belegteZeiten(utc(1, 0), utc(9, 0))).isEmpty());
    EXPECT_EQ(d.abgleichen({}), 0);
    ASSERT_TRUE(QFileInfo::exists(d.pfad()));
    EXPECT_EQ(QFileInfo(d.ordner).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_EQ(d.gemerkt, d.pfad());

    EXPECT_EQ(d.abgleichen({eintrag(1), eintrag(2)}), 2);
    const QDateTime geaendert = QFileInfo(d.pfad()).lastModified();
    const QByteArray vorher = d.inhalt();
    EXPECT_EQ(d.abgleichen({eintrag(1), eintrag(2)}), 0);
    EXPECT_EQ(QFileInfo(d.pfad()).lastModified(), geaendert);
    EXPECT_EQ(d.inhalt(), vorher);

    // A commit that fails: the error is raised, the old file stays as it was, the pending changes
    // are dropped. As root a read-only folder does not refuse, so the store is told to fail.
    d.speicher.naechstesSchreibenScheitert = true;
    EXPECT_THROW(d.abgleichen({eintrag(1)}), RivurFehler);
    EXPECT_EQ(d.inhalt(), vorher);
    if (::geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(d.ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        EXPECT_THROW(d.abgleichen({eintrag(1)}), RivurFehler);
        ASSERT_TRUE(
            QFile::setPermissions(d.ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        EXPECT_EQ(d.inhalt(), vorher);
    }
    EXPECT_EQ(d.abgleichen({eintrag(1), eintrag(2)}), 0);

    // A stale identity: found again by the name.
    d.gemerkt = QStringLiteral("/nirgends.ics");
    EXPECT_EQ(d.abgleichen({eintrag(1)}), 1);
    EXPECT_EQ(d.gemerkt, d.pfad());

    // A read-only file of that name is not used: kept aside, a new one made (not testable as root,
    // who may write it anyway).
    int dateien = 1;
    if (::geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(d.pfad(), QFileDevice::ReadOwner));
        EXPECT_EQ(d.abgleichen({eintrag(1)}), 1);
        EXPECT_TRUE(QFileInfo(d.pfad()).isWritable());
        EXPECT_EQ(QDir(d.ordner).entryList(QDir::Files).size(), ++dateien);
    }

    // Not a calendar: moved aside, nothing of it lost.
    {
        QFile f(d.pfad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keine Kalenderdatei");
    }
    EXPECT_EQ(d.abgleichen({eintrag(4)}), 1);
    EXPECT_EQ(QDir(d.ordner).entryList(QDir::Files).size(), dateien + 1);
    bool aufgehoben = false;
    for (const QString& n : QDir(d.ordner).entryList(QDir::Files)) {
        QFile f(QDir(d.ordner).filePath(n));
        if (f.open(QIODevice::ReadOnly) && f.readAll() == "keine Kalenderdatei") aufgehoben = true;
    }
    EXPECT_TRUE(aufgehoben);

    warteAuf(d.dienst.spiegelEntfernen(utc(2, 12)));
    EXPECT_FALSE(QFileInfo::exists(d.pfad()));
    EXPECT_FALSE(d.gemerkt);
}

// Whatever stands at the calendar's path (a pipe, a link to /dev/zero, a 10 GB file, a folder)
// is never read and never hangs the run: it is moved aside, links as links, and the mirror
// writes a file of its own. The control: a calendar of ours there is kept and written to.
TEST(KalenderDatei, FeindlichesAmPfad) {
    for (const bool kontrolle : {false, true}) {
        const int faelle = kontrolle ? 1 : 4;
        for (int i = 0; i < faelle; ++i) {
            Datei d;
            ASSERT_TRUE(QDir().mkpath(d.ordner));
            QString fall = QStringLiteral("Kontrolle");
            if (kontrolle) {
                ASSERT_EQ(d.abgleichen({eintrag(1)}), 1);
            } else {
                const auto feindlich = feindlicheDateien(d.heim.filePath(QStringLiteral("feindlich")));
                fall = QString::fromLatin1(feindlich[i].fall);
                ASSERT_EQ(
                    ::rename(QFile::encodeName(feindlich[i].pfad).constData(), QFile::encodeName(d.pfad()).constData()),
                    0);
            }
            SCOPED_TRACE(fall.toStdString());
            EXPECT_EQ(d.abgleichen({eintrag(1), eintrag(2)}), kontrolle ? 1 : 2);
            const QFileInfo info(d.pfad());
            EXPECT_TRUE(info.isFile() && !info.isSymLink());
            EXPECT_EQ(vonPython(d.pfad()).size(), 2);
            const QFileInfo alt(d.ordner + QStringLiteral("/Rivur Zovadadove (alt).ics"));
            EXPECT_EQ(alt.exists() || alt.isSymLink(), !kontrolle);
        }
    }
}

// A link planted at the path while the mirror is on: the calendar it points to is never
// written, also when the link appears between reading and writing.
TEST(KalenderDatei, VerweisWirdNieVerfolgt) {
    Datei d;
    ASSERT_EQ(d.abgleichen({eintrag(1)}), 1);
    const QString anderer = d.heim.filePath(QStringLiteral("anderer.ics"));
    const QByteArray fremd = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n";
    guteDatei(d.heim.path(), QStringLiteral("anderer.ics"), fremd);
    const auto verweisSetzen = [&] {
        QFile::remove(d.pfad());
        ASSERT_EQ(::symlink(QFile::encodeName(anderer).constData(), QFile::encodeName(d.pfad()).constData()), 0);
    };
    verweisSetzen();
    EXPECT_EQ(d.abgleichen({eintrag(1), eintrag(2)}), 2);
    EXPECT_EQ(QFileInfo(d.ordner + QStringLiteral("/Rivur Zovadadove (alt).ics")).symLinkTarget(), anderer);

    // Read, then the link, then the commit.
    const QString kalender = d.speicher.kalender().value(0).kennung;
    ASSERT_FALSE(kalender.isEmpty());
    Kalenderereignis neu;
    neu.titel = QStringLiteral("Neu");
    neu.beginn = utc(3, 9);
    neu.ende = utc(3, 10);
    d.speicher.speichern(kalender, neu);
    verweisSetzen();
    d.speicher.festschreiben();
    EXPECT_FALSE(QFileInfo(d.pfad()).isSymLink());
    EXPECT_TRUE(d.inhalt().contains("SUMMARY:Neu"));
    QFile f(anderer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), fremd);
}

// Titles with separators and control characters: stored in the file's form, so the next run
// finds nothing to do; no control character reaches the file.
TEST(KalenderDatei, TitelWieGespeichert) {
    Datei d;
    const QList<QString> titel{QStringLiteral("Zeile\u2028zwei"), QStringLiteral("Nächste\u0085Zeile"),
                               QStringLiteral("Steuer\x01zeichen"), QString::fromUtf16(u"Null\0Byte", 9),
                               QStringLiteral("Lösch\x7Fzeichen")};
    QList<Eintrag> liste;
    for (int i = 0; i < titel.size(); ++i) liste << eintrag(i + 1, titel[i]);
    liste[0].ort = QStringLiteral("Ort\x02");
    EXPECT_EQ(d.abgleichen(liste), titel.size());
    const QByteArray vorher = d.inhalt();
    EXPECT_EQ(d.abgleichen(liste), 0);
    EXPECT_EQ(d.inhalt(), vorher);
    for (const char c : {'\x01', '\x02', '\x7F', '\0'}) EXPECT_FALSE(vorher.contains(c)) << int(c);
    EXPECT_TRUE(vorher.contains("SUMMARY:Zeile\\nzwei"));
    EXPECT_TRUE(vorher.contains("SUMMARY:Löschzeichen"));
}
