/*
 * Writes the demo's text proposals and streams them as if they were being typed. schreiben asks
 * beispielText for the finished text, which settles the actions "explain" and "shorten" first,
 * then tries objektText with the listing's own facts, and falls back to fixed texts by field. The
 * facts are read through Fakten, which treats missing or unusable form values as not given, so
 * that the sentences simply leave them out. The text is complete before the first word is sent.
 */
#include "demo/DemoSchreiben.h"

#include "demo/DemoBestand.h"
#include "kern/Text.h"
#include "kern/Uhr.h"

#include <QLocale>

#include <cmath>

namespace {

// The listing's facts as the form holds them.
struct Fakten {
    // Held by reference, so a Fakten must not outlive the form it reads; objektText keeps it as a
    // local for that reason.
    const JSONWert::Objekt& werte;

    // A missing key, a value that is not text and blank text all come back as the empty string, so
    // callers need a single test.
    QString text(const char* k) const {
        const auto w = werte.wert(QLatin1String(k));
        return w && w->textWert() ? Text::getrimmt(*w->textWert()) : QString();
    }
    // Zero, negative and non-finite numbers count as not given: a form with 0 rooms yields a text
    // that does not mention rooms.
    std::optional<double> zahl(const char* k) const {
        const auto w = werte.wert(QLatin1String(k));
        const std::optional<double> z = w ? w->alsZahl() : std::nullopt;
        return z && std::isfinite(*z) && *z > 0 ? z : std::nullopt;
    }
    // German notation with as few decimals as the value needs: 3.5 becomes "3,5" and 80 stays
    // "80". Thousands are grouped, so 1200 becomes "1.200".
    QString zahlText(const char* k) const {
        const auto z = zahl(k);
        return z ? QLocale(QLocale::German, QLocale::Germany).toString(*z, 'f', QLocale::FloatingPointShortest)
                 : QString();
    }
    // True or a number above 0 means yes, so a field may hold a switch or a count; a missing key
    // means no.
    bool ja(const char* k) const {
        const auto w = werte.wert(QLatin1String(k));
        return w && (w->wahrWert() == true || (w->alsZahl() && *w->alsZahl() > 0));
    }
    // The form value may be a list of choices or a single text; both are matched against the exact
    // key.
    bool enthaelt(const char* k, const char* wert) const {
        const auto w = werte.wert(QLatin1String(k));
        return w && (w->texte().contains(QLatin1String(wert)) || w->textWert() == QLatin1String(wert));
    }
};

// Article and noun of a category: "Die Wohnung", "Das Haus", otherwise "Das Objekt".
std::pair<QString, QString> artikelUndArt(const QString& kategorie) {
    if (kategorie == u"apartment") return {QStringLiteral("Die"), QStringLiteral("Wohnung")};
    if (kategorie == u"house") return {QStringLiteral("Das"), QStringLiteral("Haus")};
    return {QStringLiteral("Das"), QStringLiteral("Objekt")};
}

}  // namespace

// Composes the text for one field from the listing's facts. Without form values or a category it
// returns nothing, and beispielText goes on to its fixed texts. Any field other than the four
// tested by name gets the long description at the end.
std::optional<QString> DemoSchreiben::objektText(const SchreibAuftrag& a) {
    if (!a.formular) return std::nullopt;
    const Fakten f{*a.formular};
    const QString kategorie = f.text("mainCategory");
    if (kategorie.isEmpty()) return std::nullopt;
    const auto [artikel, art] = artikelUndArt(kategorie);
    const QString ort = f.text("city");
    const QString zimmer = f.zahlText("rooms");
    const QString flaeche = f.zahlText("livingArea");
    // A year must not go through zahlText, whose grouping would turn 1998 into "1.998".
    const QString jahr = f.zahl("yearBuilt") ? QString::number(qRound(*f.zahl("yearBuilt"))) : QString();
    const bool wohnung = kategorie == u"apartment";

    // The order here is a ranking, because the lists below are cut: "features" shows the first
    // five and the description the first four. A flat with underfloor heating, fitted kitchen,
    // parquet, balcony, basement and lift loses the lift in the first and also the basement in the
    // second.
    QStringList merkmale;
    if (f.enthaelt("heatingTypes", "underfloor")) merkmale << QStringLiteral("Fußbodenheizung");
    if (f.enthaelt("kitchenTypes", "builtin")) merkmale << QStringLiteral("Einbauküche");
    if (f.enthaelt("flooring", "parquet")) merkmale << QStringLiteral("Parkett");
    // The value is an area, so 8.5 gives "Balkon oder Terrasse mit 8,5 m²".
    if (f.zahl("balconyTerrace"))
        merkmale << QStringLiteral("Balkon oder Terrasse mit %1 m²").arg(f.zahlText("balconyTerrace"));
    if (f.ja("garden")) merkmale << QStringLiteral("Garten");
    if (f.ja("hasBasement")) merkmale << QStringLiteral("Keller");
    if (f.ja("guestWc")) merkmale << QStringLiteral("Gäste-WC");
    // "none" is a real choice in the form and must not count as a lift.
    if (f.text("elevatorType").size() > 0 && f.text("elevatorType") != u"none") merkmale << QStringLiteral("Aufzug");
    // Only one parking entry is made; an underground space wins over a garage.
    if (f.enthaelt("parkingTypes", "underground"))
        merkmale << QStringLiteral("Tiefgaragenstellplatz");
    else if (f.enthaelt("parkingTypes", "garage"))
        merkmale << QStringLiteral("Garage");
    if (f.ja("viewMountains")) merkmale << QStringLiteral("Blick in die Berge");
    const auto liste = [](const QStringList& l) {
        QStringList zeilen;
        for (const QString& m : l) zeilen << QStringLiteral("- ") + m;
        return zeilen.join(u'\n');
    };

    if (a.feld == u"title") {
        // A flat with 3 rooms and a balcony in Lindau becomes "Helle 3-Zimmer-Wohnung mit Balkon
        // in Lindau".
        QString t = wohnung && !zimmer.isEmpty() ? QStringLiteral("Helle %1-Zimmer-Wohnung").arg(zimmer)
                                                 : QStringLiteral("Helles ") + art;
        if (!wohnung && art == u"Objekt") t = QStringLiteral("Gepflegtes Objekt");
        // The title names one extra at most, the first that applies: balcony, then garden, then
        // mountain view.
        const QString kurz = f.zahl("balconyTerrace") ? QStringLiteral("Balkon")
                             : f.ja("garden")         ? QStringLiteral("Garten")
                             : f.ja("viewMountains")  ? QStringLiteral("Bergblick")
                                                      : QString();
        if (!kurz.isEmpty()) t += QStringLiteral(" mit ") + kurz;
        if (!ort.isEmpty()) t += QStringLiteral(" in ") + ort;
        return t;
    }
    if (a.feld == u"location")
        return artikel + u' ' + art + QStringLiteral(" liegt in einer ruhigen Wohnstraße") +
               (ort.isEmpty() ? QString() : QStringLiteral(" in ") + ort) +
               QStringLiteral(". Bäcker, Grundschule und Bushaltestelle sind zu Fuß in wenigen Minuten erreichbar.");
    if (a.feld == u"features") {
        if (merkmale.isEmpty()) return QStringLiteral("- Gepflegter Zustand\n- Sofort bezugsfrei");
        return liste(merkmale.mid(0, 5));
    }
    if (a.feld == u"misc")
        return QStringLiteral(
            "Die Übergabe ist nach Absprache möglich. Besichtigungen vereinbaren wir gern auch am Wochenende.");
    // A house with 5 rooms, 140 m² and the year 1998 gives "Das Haus bietet 5 Zimmer auf 140 m² in
    // einem Gebäude von 1998." Each missing value shortens the sentence but leaves it complete.
    QString satz = artikel + u' ' + art + QStringLiteral(" bietet ");
    if (!zimmer.isEmpty() && !flaeche.isEmpty())
        satz += QStringLiteral("%1 Zimmer auf %2 m²").arg(zimmer, flaeche);
    else if (!flaeche.isEmpty())
        satz += QStringLiteral("%1 m² Wohnfläche").arg(flaeche);
    else if (!zimmer.isEmpty())
        satz += QStringLiteral("%1 Zimmer").arg(zimmer);
    else
        satz += QStringLiteral("viel Platz");
    satz += jahr.isEmpty() ? QStringLiteral(".") : QStringLiteral(" in einem Gebäude von %1.").arg(jahr);
    QString text = QStringLiteral("**") +
                   (a.ton == u"premium" ? QStringLiteral("Hochwertig ausgestattet und mit viel Licht")
                                        : QStringLiteral("Hell und gepflegt")) +
                   QStringLiteral(": Ihr neues Zuhause") + (ort.isEmpty() ? QString() : QStringLiteral(" in ") + ort) +
                   QStringLiteral(".**\n\n") + satz;
    if (!merkmale.isEmpty()) text += QStringLiteral("\n\n") + liste(merkmale.mid(0, 4));
    return text;
}

// The action is tested before the listing's facts, otherwise "explain" and "shorten" would be
// answered with a new proposal whenever the form has a category.
QString DemoSchreiben::beispielText(const SchreibAuftrag& a) {
    if (a.aktion == u"explain")
        return QStringLiteral(
            "In dieses Feld gehört, was Interessenten über das Objekt wissen wollen, bevor sie anfragen: Zustand, "
            "Aufteilung, Besonderheiten. Schreib Fakten statt Werbesprache und nenne nichts, was nicht stimmt.");
    if (a.aktion == u"shorten") {
        const QString t = Text::getrimmt(a.text.value_or(QString()));
        // Keeps the first two parts between full stops and puts the final stop back: "A. B. C."
        // becomes "A. B." Blank input skips this and is answered like a request for a new text.
        if (!t.isEmpty()) return t.split(u'.', Qt::SkipEmptyParts).mid(0, 2).join(u'.') + u'.';
    }
    if (const std::optional<QString> eigen = objektText(a)) return *eigen;
    // From here on the texts describe a made-up house, which is acceptable only because no
    // category is known at this point.
    if (a.feld == u"title") return QStringLiteral("Helles Einfamilienhaus mit Garten und Garage in ruhiger Lage");
    if (a.feld == u"location")
        return QStringLiteral(
            "Das Haus liegt in einer ruhigen Wohnstraße. Bäcker, Grundschule und Bushaltestelle sind zu Fuß in wenigen "
            "Minuten erreichbar, die Innenstadt in zehn Minuten mit dem Rad.\n\n"
            "Wiesen und Wanderwege beginnen direkt am Ortsrand.");
    if (a.feld == u"features")
        return QStringLiteral(
            "- Fußbodenheizung im Erdgeschoss\n- Dreifach verglaste Fenster (2019)\n- Einbauküche mit Elektrogeräten\n"
            "- Doppelgarage mit Stromanschluss");
    if (a.feld == u"misc")
        return QStringLiteral(
            "Die Übergabe ist nach Absprache möglich. Besichtigungen vereinbaren wir gern auch am Wochenende.");
    return QStringLiteral("**") +
           (a.ton == u"premium" ? QStringLiteral("Hochwertig ausgestattet und mit viel Licht")
                                : QStringLiteral("Hell und gepflegt")) +
           QStringLiteral(
               ": Ihr neues Zuhause mit Garten.**\n\nDas Einfamilienhaus bietet auf zwei Ebenen Platz für Wohnen, "
               "Arbeiten und "
               "Gäste. Der offene Wohn- und Essbereich führt auf die Südterrasse.\n\n"
               "- vier Zimmer, zwei Bäder\n- Garten mit altem Obstbaum\n- Garage und Stellplatz");
}

// The request is captured by value, since the stream can run on after this call has returned. The
// object itself is captured as a pointer and has to exist for as long as the stream runs.
Strom<QString> DemoSchreiben::schreiben(SchreibAuftrag auftrag) {
    return Strom<QString>::aus([this, auftrag](Strom<QString>::Sender sender, Abbruch abbruch) -> QCoro::Task<void> {
        // The failure switch of the demo's operations; no wait of its own before the first piece.
        co_await m_bestand.warten(DemoBestand::Pause::keine, QStringLiteral("schreiben"), abbruch);
        // The rare answer: the stream ends without a word.
        if (m_bestand.besonders(QStringLiteral("schreiben"))) co_return;
        // Splitting at spaces only and keeping empty parts lets the loop rebuild the text exactly.
        // Line breaks stay inside a piece, as in "Zustand\n-".
        const QStringList stuecke = beispielText(auftrag).split(u' ');
        QString bisher;
        for (qsizetype i = 0; i < stuecke.size(); ++i) {
            // Waits before every piece, the first included, so a title of six words takes 6 × 28 =
            // 168 ms. This is also where the loop hands on the abort signal.
            co_await m_bestand.uhr().warten(pause, abbruch);
            if (i > 0) bisher += u' ';
            bisher += stuecke[i];
            // Each message is the whole text so far, not just the new word, so a receiver must
            // replace what it shows and not append.
            sender.senden(bisher);
        }
        // The shortened title goes out as one more message after the full one, so the last message
        // is the one that counts.
        if (auftrag.titelKuerzen()) sender.senden(TitelKuerzen::kuerzen(bisher, TitelKuerzen::titelGrenze));
    });
}
