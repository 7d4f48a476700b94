/*
 * Supplies fixed sample records for contacts, inquiries, appointments and one listing. The four
 * functions share a pattern: a function-local static is filled by a lambda on the first call, and
 * later calls return a reference to the same list. Ids and dates are derived from constants and a
 * running number, never from the clock or a random source, so the records are the same in every
 * run.
 */
#include "model/Platzhalter.h"

#include <QTimeZone>

const QList<Kontakt>& Platzhalter::kontakte() {
    // C++ runs this initialiser once, even when several threads make the first call together. The
    // returned reference therefore stays valid until the statics are destroyed at program end.
    static const QList<Kontakt> liste = [] {
        struct Zeile {
            const char* name;
            const char* art;
            const char* email;
            bool wiedervorlage;
        };
        const Zeile zeilen[] = {
            {"Familie Reindl", "buyer", "familie.reindl@beispielpost.de", true},
            {"Stefan Hörmann", "seller", "s.hoermann@beispielpost.de", true},
            {"Katrin Vogler", "investor", "k.vogler@anlage-beispiel.de", false},
            {"Bauträger Allgäu GmbH", "developer", "vertrieb@bautraeger-allgaeu.example", false},
            {"Notariat Immenstadt", "partner", "kanzlei@notariat-immenstadt.example", false},
            {"Lena Fischbacher", "buyer", "lena.fischbacher@beispielpost.de", true},
        };
        const QDateTime fest(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());
        QList<Kontakt> l;
        int n = 0;
        for (const Zeile& z : zeilen) {
            Kontakt k;
            // The running number is raised here, before the follow-up date below uses it. It is
            // written in decimal and padded with zeros to twelve digits, so the first row ends in
            // 000000000001. The group before it (f000, f100, f200, f300) differs per function,
            // which keeps ids of different record kinds apart.
            k.id = QUuid::fromString(QStringLiteral("00000000-0000-4000-f000-%1").arg(++n, 12, 10, QChar(u'0')));
            k.name = QString::fromUtf8(z.name);
            k.art = QString::fromLatin1(z.art);
            k.email = QString::fromUtf8(z.email);
            // The day offset is the row's number, so the first row gets 2 January 2026 and the
            // sixth 7 January. Rows without the flag leave the field untouched.
            if (z.wiedervorlage) k.wiedervorlage = fest.addDays(n);
            k.erstellt = fest;
            k.geaendert = fest;
            l.append(k);
        }
        return l;
    }();
    return liste;
}

const QList<Anfrage>& Platzhalter::anfragen() {
    static const QList<Anfrage> liste = [] {
        struct Zeile {
            const char* name;
            const char* nachricht;
            Anfrage::Stand stand;
            bool gelesen;
        };
        using S = Anfrage::Stand;
        const Zeile zeilen[] = {
            {"Jana Pfister", "Guten Tag, ist die Wohnung noch verfügbar? Wir würden sie gern besichtigen.", S::neu,
             false},
            {"Markus Seitz", "Hallo, wie alt ist die Heizung, und liegt ein Energieausweis vor?", S::neu, false},
            {"Miriam Osterwald", "Wie hoch waren die Mieteinnahmen im letzten Jahr?", S::kontaktiert, true},
            {nullptr, "Ab wann ist die Wohnung frei? Sind Haustiere erlaubt?", S::neu, true},
            {"Familie Reindl", "Wir würden gern einen Termin ausmachen.", S::kontaktiert, true},
            {"Helga Brandstätter", "Hat sich erledigt, wir haben eine andere Fläche gefunden.", S::erledigt, true},
        };
        const QDateTime fest(QDate(2026, 1, 1), QTime(12, 0), QTimeZone::utc());
        QList<Anfrage> l;
        int n = 0;
        for (const Zeile& z : zeilen) {
            Anfrage a;
            a.id = QUuid::fromString(QStringLiteral("00000000-0000-4000-f100-%1").arg(++n, 12, 10, QChar(u'0')));
            // A null name leaves the field as the default constructor set it, so the list also
            // covers an inquiry without a given name.
            if (z.name) a.name = QString::fromUtf8(z.name);
            a.nachricht = QString::fromUtf8(z.nachricht);
            a.stand = z.stand;
            if (z.gelesen) a.gelesen = fest;
            // Each row lies six hours before the previous one: the first is at 06:00 on 1 January,
            // the second at 00:00, the sixth at 00:00 on 31 December. This is what keeps the list
            // newest first, so rows must not get their times in another way without sorting.
            a.erstellt = fest.addSecs(-3600 * 6 * n);
            l.append(a);
        }
        return l;
    }();
    return liste;
}

const QList<Termin>& Platzhalter::termine() {
    static const QList<Termin> liste = [] {
        const QDateTime fest(QDate(2026, 1, 2), QTime(10, 0), QTimeZone::utc());
        QList<Termin> l;
        const char* titel[] = {"Besichtigung Altbauwohnung", "Besichtigung Reihenhaus"};
        const char* ort[] = {"87509 Immenstadt, Marienplatz 4", "87527 Sonthofen, Bahnhofstraße 12"};
        // The bound must match the length of both arrays above, since they are read by the same
        // index. The appointments start at 10:00 UTC on 2 and 3 January and last an hour.
        for (int n = 0; n < 2; ++n) {
            Termin t;
            t.id = QUuid::fromString(QStringLiteral("00000000-0000-4000-f200-%1").arg(n + 1, 12, 10, QChar(u'0')));
            t.titel = QString::fromUtf8(titel[n]);
            t.beginn = fest.addDays(n);
            t.ende = t.beginn.addSecs(3600);
            t.ort = QString::fromUtf8(ort[n]);
            l.append(t);
        }
        return l;
    }();
    return liste;
}

const QList<Objekt>& Platzhalter::objekte() {
    static const QList<Objekt> liste = [] {
        // Fields not assigned below keep what Objekt::leer gave them.
        Objekt o = Objekt::leer(QUuid::fromString(QStringLiteral("00000000-0000-4000-f300-000000000001")));
        o.titel = QStringLiteral("Altbauwohnung am Marienplatz");
        o.strasse = QStringLiteral("Marienplatz 4");
        o.plz = QStringLiteral("87509");
        o.ort = QStringLiteral("Immenstadt");
        o.preis = 389000;
        o.vermarktungsart = QStringLiteral("buy");
        return QList<Objekt>{o};
    }();
    return liste;
}
