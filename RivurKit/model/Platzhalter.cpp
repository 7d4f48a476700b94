#include "model/Platzhalter.h"

#include <QTimeZone>

const QList<Kontakt>& Platzhalter::kontakte() {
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
            k.id = QUuid::fromString(QStringLiteral("00000000-0000-4000-f000-%1").arg(++n, 12, 10, QChar(u'0')));
            k.name = QString::fromUtf8(z.name);
            k.art = QString::fromLatin1(z.art);
            k.email = QString::fromUtf8(z.email);
            if (z.wiedervorlage) k.wiedervorlage = fest.addDays(n);
            k.erstellt = fest;
            k.geaendert = fest;
            l.append(k);
        }
        return l;
    }();
    return liste;
}
