/*
 * Reads shortcut arguments into a Befehl, runs it against Kurzbefehle and packs the outcome as
 * exit status, output and error text. Towards a running instance the path is argumente, frage and
 * one line of text; beantworten there takes it through frageLesen, lesen and ausfuehren, and the
 * answer returns as JSON for Ergebnis::lesen. The receiving side parses with lesen again, so
 * argumente must keep to the grammar lesen accepts. In an answer, status 2 marks a call that could
 * not be read and 1 a command that failed.
 */
#include "start/KurzbefehlStart.h"

#include "kiimport/ImportDateien.h"
#include "zustand/AppZustand.h"
#include "kern/MitAbbruch.h"
#include "kern/RivurFehler.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QtConcurrent>

#include <QCoro/QCoroFuture>

namespace KurzbefehlStart {

namespace {

const QString fragePraefix = QStringLiteral("rivur-kurzbefehl:");

QString ohneKlammern(const QUuid& id) { return id.toString(QUuid::WithoutBraces); }

// QUuid::fromString gives the null UUID for text it cannot parse, so null stands for "no ID" here,
// and a literally written null UUID is refused as well. Surrounding blanks are tolerated, as in
// "ID1, ID2" after the split at commas.
std::optional<QUuid> kennung(const QString& text) {
    const QUuid id = QUuid::fromString(text.trimmed());
    if (id.isNull()) return std::nullopt;
    return id;
}

// Tabs and line breaks separate fields and records, so those in a title become spaces first. An
// object without an address keeps its second tab, and its line ends with an empty third field.
QString zeilen(const QList<ObjektAuswahl>& objekte) {
    QString aus;
    for (const ObjektAuswahl& o : objekte) {
        QString titel = o.titel;
        titel.replace(u'\t', u' ').replace(u'\n', u' ');
        aus += ohneKlammern(o.id) + u'\t' + titel + u'\t' + o.adresse.value_or(QString()) + u'\n';
    }
    return aus;
}

// Outside the coroutine: GCC refuses string literals' arrays inside one.
bool istBild(const QByteArray& daten) {
    static const QMimeDatabase typen;
    return typen.mimeTypeForData(daten).name().startsWith(QLatin1String("image/"));
}

Ergebnis objektFehlt() { return {1, {}, QStringLiteral("Das Objekt ist nicht zu finden.\n")}; }

}  // namespace

// Looks at the first entry only, so the list has to come without the program's name; lesen counts
// from the same place.
bool gewuenscht(const QStringList& argumente) {
    return !argumente.isEmpty() && argumente.first() == QLatin1String("--kurzbefehl");
}

std::optional<Befehl> lesen(const QStringList& argumente, const QString& ordner, QString* fehler) {
    // Lets each wrong call leave in one return statement; a caller that passes null for `fehler`
    // just gets no text.
    auto falsch = [fehler](const QString& text) -> std::optional<Befehl> {
        if (fehler) *fehler = text;
        return std::nullopt;
    };
    // value(1) and mid(2) yield an empty string and an empty list when arguments are missing, so a
    // bare "--kurzbefehl" reaches the usage text at the end instead of an index out of range.
    const QString art = argumente.value(1);
    const QStringList rest = argumente.mid(2);
    Befehl b;
    if (art == QLatin1String("heute") && rest.isEmpty()) {
        b.art = Befehl::Art::heute;
    } else if (art == QLatin1String("neues-objekt") && rest.isEmpty()) {
        b.art = Befehl::Art::neuesObjekt;
    } else if (art == QLatin1String("objekt-oeffnen") && rest.size() == 1) {
        const auto id = kennung(rest.first());
        if (!id) return falsch(QStringLiteral("„%1“ ist keine Objekt-ID.").arg(rest.first()));
        b.art = Befehl::Art::objektOeffnen;
        b.objekt = *id;
    } else if (art == QLatin1String("fotos") && rest.size() >= 2 && rest.first() == QLatin1String("--objekt")) {
        const auto id = kennung(rest.at(1));
        if (!id) return falsch(QStringLiteral("„%1“ ist keine Objekt-ID.").arg(rest.at(1)));
        b.art = Befehl::Art::fotos;
        b.objekt = *id;
        // An absolute path passes through unchanged, a relative one is joined to `ordner`: "b.jpg"
        // in /home/a becomes /home/a/b.jpg. No file at all is accepted too and leaves `dateien`
        // empty.
        const QDir hier(ordner);
        for (const QString& d : rest.mid(2)) b.dateien << hier.absoluteFilePath(d);
    } else if (art == QLatin1String("objekte")) {
        b.art = Befehl::Art::objekte;
        if (!rest.isEmpty() && rest.first() == QLatin1String("--ids")) {
            if (rest.size() != 2) return falsch(QStringLiteral("Nach --ids gehören die IDs, durch Kommas getrennt."));
            QList<QUuid> ids;
            // Empty pieces are skipped, so "A,,B" gives two IDs, but one unreadable piece refuses
            // the whole call.
            for (const QString& t : rest.at(1).split(u',', Qt::SkipEmptyParts)) {
                const auto id = kennung(t);
                if (!id) return falsch(QStringLiteral("„%1“ ist keine Objekt-ID.").arg(t));
                ids << *id;
            }
            b.ids = ids;
        } else if (!rest.isEmpty()) {
            // Several words need no quotes: objekte Haus am See searches for "Haus am See".
            b.text = rest.join(u' ');
        }
    } else {
        return falsch(QStringLiteral(
            "Aufruf: rivur --kurzbefehl heute | neues-objekt | objekt-oeffnen ID | fotos --objekt ID DATEI… | "
            "objekte [TEXT] | objekte --ids ID,…"));
    }
    return b;
}

std::optional<QString> sprungAdresse(const Befehl& befehl) {
    if (befehl.art == Befehl::Art::neuesObjekt) return QStringLiteral("rivur://neu");
    if (befehl.art == Befehl::Art::objektOeffnen)
        return QStringLiteral("rivur://objekt/") + ohneKlammern(befehl.objekt);
    return std::nullopt;
}

QByteArray Ergebnis::json() const {
    // Compact JSON holds no line breaks of its own, and those inside the strings are escaped, so
    // the result is a single line.
    return QJsonDocument(QJsonObject{{QStringLiteral("status"), status},
                                     {QStringLiteral("aus"), aus},
                                     {QStringLiteral("fehler"), fehler}})
        .toJson(QJsonDocument::Compact);
}

Ergebnis Ergebnis::lesen(const QByteArray& json) {
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    // Unparsable or empty input ends up as an empty object and is reported as a failure. Below, a
    // missing or non-numeric status also counts as 1, so a damaged answer does not pass for
    // success.
    if (o.isEmpty()) return {1, {}, QStringLiteral("Rivur hat nicht geantwortet.\n")};
    return {o.value(QStringLiteral("status")).toInt(1), o.value(QStringLiteral("aus")).toString(),
            o.value(QStringLiteral("fehler")).toString()};
}

// `kurzbefehle` is held by reference across the suspensions and must outlive the task; `befehl` is
// taken by value and lives in the coroutine's frame. A KurzbefehlFehler from any branch becomes
// status 1 with its text, while other exceptions pass through to the awaiting caller.
QCoro::Task<Ergebnis> ausfuehren(Befehl befehl, Kurzbefehle& kurzbefehle, std::function<void(const QString&)> melden,
                                 Abbruch abbruch) {
    Ergebnis e;
    try {
        switch (befehl.art) {
        case Befehl::Art::heute: {
            const QString satz = co_await kurzbefehle.heute(abbruch);
            e.aus = satz + u'\n';
            // `melden` may be empty, as it is when beantworten runs the command; the sentence then
            // travels in `aus` alone.
            if (melden) melden(satz);
            break;
        }
        case Befehl::Art::neuesObjekt: kurzbefehle.neuesObjekt(); break;
        case Befehl::Art::objektOeffnen: kurzbefehle.objektOeffnen(befehl.objekt); break;
        case Befehl::Art::fotos: {
            // Before the files are looked at: nobody signed in is the first failure.
            co_await kurzbefehle.angemeldetSicherstellen(abbruch);
            QList<QByteArray> fotos;
            for (const QString& pfad : befehl.dateien) {
                // Read off the main thread, within the import's limit. (The future is named first:
                // gcc 12 destroys temporaries inside a co_await expression twice.)
                QFuture<std::optional<ImportDatei>> lesen =
                    QtConcurrent::run([pfad] { return ImportDateien::lesen(pfad); });
                const std::optional<ImportDatei> d = co_await mitAbbruch(std::move(lesen), abbruch);
                // A file that cannot be read, is empty or is no image is left out without a
                // message, and the remaining ones go on.
                if (!d || d->daten.isEmpty()) continue;
                // Image files only, by their content.
                if (!istBild(d->daten)) continue;
                fotos << d->daten;
            }
            QList<QUuid> nurDieses;
            nurDieses << befehl.objekt;
            // The ID is looked up before the photos are handed over, because fotosHinzufuegen
            // needs the object's full entry; an unknown ID ends here with status 1.
            const QList<ObjektAuswahl> objekt = co_await kurzbefehle.fuerIds(nurDieses, abbruch);
            if (objekt.isEmpty()) {
                e = objektFehlt();
                break;
            }
            e.aus = co_await kurzbefehle.fotosHinzufuegen(std::move(fotos), objekt.first(), abbruch) + u'\n';
            break;
        }
        case Befehl::Art::objekte:
            // IDs take precedence over a text. An ID list that is set but empty still counts as a
            // lookup, not as a request for suggestions.
            if (befehl.ids)
                e.aus = zeilen(co_await kurzbefehle.fuerIds(*befehl.ids, abbruch));
            else if (befehl.text)
                e.aus = zeilen(co_await kurzbefehle.passend(*befehl.text, abbruch));
            else
                e.aus = zeilen(co_await kurzbefehle.vorschlaege(abbruch));
            break;
        }
    } catch (const KurzbefehlFehler& f) {
        e.status = 1;
        e.fehler = f.text() + u'\n';
    }
    co_return e;
}

// The counterpart of lesen. A search text goes back as one argument even if it was typed as
// several words, and lesen joins it to the same text.
QStringList argumente(const Befehl& befehl) {
    QStringList a{QStringLiteral("--kurzbefehl")};
    switch (befehl.art) {
    case Befehl::Art::heute: a << QStringLiteral("heute"); break;
    case Befehl::Art::neuesObjekt: a << QStringLiteral("neues-objekt"); break;
    case Befehl::Art::objektOeffnen: a << QStringLiteral("objekt-oeffnen") << ohneKlammern(befehl.objekt); break;
    case Befehl::Art::fotos:
        a << QStringLiteral("fotos") << QStringLiteral("--objekt") << ohneKlammern(befehl.objekt) << befehl.dateien;
        break;
    case Befehl::Art::objekte:
        a << QStringLiteral("objekte");
        if (befehl.ids) {
            QStringList ids;
            for (const QUuid& id : *befehl.ids) ids << ohneKlammern(id);
            a << QStringLiteral("--ids") << ids.join(u',');
        } else if (befehl.text) {
            a << *befehl.text;
        }
        break;
    }
    return a;
}

// For a wrong call `antwort` runs before the return; otherwise it runs from the started task once
// the command has finished. True therefore means the line was a question, not that the command
// succeeded. `zustand` is captured by reference and has to outlive that task.
bool beantworten(AppZustand& zustand, const QString& zeile, std::function<void(const QByteArray&)> antwort) {
    const auto a = frageLesen(zeile);
    if (!a) return false;
    QString fehler;
    // The paths came absolute from the asking command.
    const auto befehl = lesen(*a, QDir::rootPath(), &fehler);
    if (!befehl) {
        antwort(Ergebnis{2, {}, fehler + u'\n'}.json());
        return true;
    }
    zustand.aufgaben().starten([&zustand, b = *befehl, antwort](Abbruch abbruch) -> QCoro::Task<void> {
        // Lives in the coroutine's frame, so the reference given to ausfuehren stays valid until
        // the result is there.
        Kurzbefehle kurzbefehle(zustand);
        const Ergebnis e = co_await ausfuehren(b, kurzbefehle, {}, abbruch);
        antwort(e.json());
    });
    return true;
}

QString frage(const QStringList& argumente) {
    QStringList teile;
    // Encoding each argument before joining keeps the space free as separator: "Haus am See"
    // becomes Haus%20am%20See, "ü" becomes %C3%BC. The line is pure ASCII and has no line break
    // even if a path contains one.
    for (const QString& a : argumente) teile << QString::fromLatin1(a.toUtf8().toPercentEncoding());
    return fragePraefix + teile.join(u' ');
}

std::optional<QStringList> frageLesen(const QString& zeile) {
    if (!zeile.startsWith(fragePraefix)) return std::nullopt;
    QStringList argumente;
    // Split first, decode afterwards; the other way round, a decoded space would cut an argument
    // in two.
    for (const QString& t : zeile.mid(fragePraefix.size()).split(u' ', Qt::SkipEmptyParts))
        argumente << QString::fromUtf8(QByteArray::fromPercentEncoding(t.toLatin1()));
    return argumente;
}

}  // namespace KurzbefehlStart
