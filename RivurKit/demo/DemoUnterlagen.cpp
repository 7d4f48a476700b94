/*
 * Turns a listing's stored file entries into a grouped view of its documents, and gives the first
 * sample listing such entries together with bytes for its PDFs and voice note. The two halves meet
 * in the JSON keys: beispiel writes the lists that aufbereiten reads, and puts the contents into
 * the shared file store under the same storage paths. The PDFs are made in layers: small helpers
 * emit drawing commands, pdfAusSeiten wraps each page's commands in objects, and pdfAusObjekten
 * numbers these and adds the offset table. The finished documents are built on first use and then
 * returned as references to the same bytes.
 */
#include "demo/DemoUnterlagen.h"

#include "demo/DemoBestand.h"
#include "kern/RivurDatum.h"
#include "kern/Text.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QtEndian>

namespace DemoUnterlagen {

namespace {

// Elements of a list that are objects with a non-empty text "storagePath".
QList<Unterlage> eintraege(const JSONWert::Objekt& quelle, const QString& schluessel) {
    QList<Unterlage> liste;
    const JSONWert::Liste roh = quelle.wert(schluessel).value_or(JSONWert()).alsListe();
    for (const JSONWert& e : roh) {
        if (!e.objektWert()) continue;
        const auto pfad = e.wert(QStringLiteral("storagePath")).value_or(JSONWert()).textWert();
        // An entry without a path is dropped because aufbereiten dereferences speicherPfad()
        // unchecked and uses it to recognise duplicates, trashed files and gallery pictures.
        if (!pfad || pfad->isEmpty()) continue;
        liste << Unterlage::lesen(e);
    }
    return liste;
}

// The kind comes from the last extension of the name alone, not from the stored type, and case
// does not matter: "Foto.JPG" is an image, while "plan.tar.gz" is looked up as "gz" and becomes
// "other", as does a name without a dot.
QString dateiArt(const QString& name) {
    static const QHash<QString, QString> arten = [] {
        QHash<QString, QString> a;
        for (const char* e : {"pdf"}) a.insert(QLatin1String(e), QStringLiteral("pdf"));
        for (const char* e : {"doc", "docx", "txt", "rtf", "odt"}) a.insert(QLatin1String(e), QStringLiteral("doc"));
        for (const char* e : {"mp3", "m4a", "wav", "aac", "ogg"}) a.insert(QLatin1String(e), QStringLiteral("audio"));
        for (const char* e : {"jpg", "jpeg", "png", "heic", "webp"})
            a.insert(QLatin1String(e), QStringLiteral("image"));
        for (const char* e : {"csv", "xlsx", "xls"}) a.insert(QLatin1String(e), QStringLiteral("tabular"));
        for (const char* e : {"xml", "zip"}) a.insert(QLatin1String(e), QStringLiteral("xml"));
        return a;
    }();
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt < 0) return QStringLiteral("other");
    return arten.value(name.mid(punkt + 1).toLower(), QStringLiteral("other"));
}

// Each name returned here must also appear in `reihenfolge` in aufbereiten, or the group is left
// out of the result although its files are counted.
QString gruppeDer(const QString& art) {
    if (art == QStringLiteral("pdf") || art == QStringLiteral("doc")) return QStringLiteral("dokumente");
    if (art == QStringLiteral("audio")) return QStringLiteral("ton");
    if (art == QStringLiteral("image")) return QStringLiteral("bilder");
    if (art == QStringLiteral("tabular") || art == QStringLiteral("xml")) return QStringLiteral("tabellen");
    return QStringLiteral("sonstiges");
}

const QHash<QString, QString>& dokumentArten() {
    static const QHash<QString, QString> arten{
        {QStringLiteral("energieausweis"), QStringLiteral("Energieausweis")},
        {QStringLiteral("grundbuchauszug"), QStringLiteral("Grundbuchauszug")},
        {QStringLiteral("grundriss"), QStringLiteral("Grundriss")},
        {QStringLiteral("expose"), QStringLiteral("Exposé")},
        {QStringLiteral("teilungserklaerung"), QStringLiteral("Teilungserklärung")},
        {QStringLiteral("flurkarte"), QStringLiteral("Flurkarte")},
    };
    return arten;
}

std::optional<QString> getrimmterText(const JSONWert& wert, const QString& schluessel) {
    const auto t = wert.wert(schluessel).value_or(JSONWert()).textWert();
    if (!t) return std::nullopt;
    return nilWennLeer(*t);
}

}  // namespace

ObjektUnterlagen aufbereiten(const Objekt& objekt) {
    const JSONWert::Objekt quelle = objekt.formular ? *objekt.formular : objekt.datenFelder();
    ObjektUnterlagen u;
    // The trash is read first because it decides about the files: with "a", "b", "a" in
    // sourceFiles and "b" in the trash, `dateien` ends up with a single "a", the first one. The
    // trash list itself is not cleared of duplicates.
    u.papierkorb = eintraege(quelle, QStringLiteral("sourceFilesTrash"));
    QSet<QString> imPapierkorb;
    for (const Unterlage& d : std::as_const(u.papierkorb)) imPapierkorb.insert(*d.speicherPfad());
    QSet<QString> gesehen;
    for (const Unterlage& d : eintraege(quelle, QStringLiteral("sourceFiles"))) {
        const QString pfad = *d.speicherPfad();
        if (imPapierkorb.contains(pfad) || gesehen.contains(pfad)) continue;
        gesehen.insert(pfad);
        u.dateien << d;
    }

    const BildUebersicht bilder = objekt.bildUebersicht.value_or(BildUebersicht{});
    const QStringList reihenfolge{QStringLiteral("dokumente"), QStringLiteral("tabellen"),
                                  QStringLiteral("ton"),       QStringLiteral("bilder"),
                                  QStringLiteral("sonstiges"), QStringLiteral("uebernommen")};
    QHash<QString, QList<ObjektUnterlagen::Eintrag>> gruppen;
    for (const Unterlage& d : std::as_const(u.dateien)) {
        const QString pfad = *d.speicherPfad();
        ObjektUnterlagen::Eintrag e;
        e.datei = d;
        // Hidden wins over the gallery, so a picture in both lists is marked only "ausgeblendet".
        // The floor plan mark is independent: it can join either of them or stand alone.
        if (bilder.versteckt.contains(pfad))
            e.uebernommenAls << QStringLiteral("ausgeblendet");
        else if (bilder.reihenfolge.contains(pfad))
            e.uebernommenAls << QStringLiteral("galerie");
        if (bilder.grundrisse.contains(pfad)) e.uebernommenAls << QStringLiteral("grundriss");
        e.art = dateiArt(d.name());
        QString gruppe;
        // One mark is enough to move a file to the last group whatever its kind, and only unmarked
        // files count as the listing's own. With five files, one in the gallery and four unmarked,
        // `anzahl` becomes 5 and `anzahlEigen` 4.
        if (!e.uebernommenAls.isEmpty()) {
            gruppe = QStringLiteral("uebernommen");
        } else {
            gruppe = gruppeDer(e.art);
            ++u.anzahlEigen;
        }
        e.dokumentArt = d.roh.wert(QStringLiteral("dokumentArt")).value_or(JSONWert()).textWert();
        if (e.dokumentArt) {
            // dokumentArten returns a reference to one static table, so both iterators belong to
            // the same hash and may be compared. An unknown kind keeps its raw value and gets no
            // display text.
            auto it = dokumentArten().constFind(*e.dokumentArt);
            if (it != dokumentArten().cend()) e.dokumentArtText = *it;
        }
        gruppen[gruppe] << e;
    }
    // A QHash has no dependable order, so the groups are taken in the fixed order above, and one
    // without files does not appear. Within a group the files keep their order from `dateien`.
    for (const QString& g : reihenfolge)
        if (gruppen.contains(g)) u.gruppen << ObjektUnterlagen::Gruppe{g, gruppen.value(g)};
    u.anzahl = u.dateien.size();

    if (auto entwuerfe = quelle.wert(QStringLiteral("documentDrafts"))) {
        ObjektUnterlagen::Textbausteine t;
        t.highlightsText = getrimmterText(*entwuerfe, QStringLiteral("highlightsText"));
        t.contactBlock = getrimmterText(*entwuerfe, QStringLiteral("contactBlock"));
        t.descriptionLong = getrimmterText(*entwuerfe, QStringLiteral("descriptionLong"));
        t.generatedAt = entwuerfe->wert(QStringLiteral("generatedAt")).value_or(JSONWert()).textWert();
        u.textbausteine = t;
    }
    return u;
}

namespace {

JSONWert datei(const QString& name, const QString& typ, qint64 groesse, const QString& pfad,
               std::initializer_list<std::pair<QString, JSONWert>> weitere = {}) {
    JSONWert::Objekt o{{QStringLiteral("name"), JSONWert(name)},
                       {QStringLiteral("type"), JSONWert(typ)},
                       {QStringLiteral("size"), JSONWert(groesse)},
                       {QStringLiteral("storagePath"), JSONWert(pfad)}};
    for (const auto& [k, w] : weitere) o.setzen(k, w);
    return JSONWert(o);
}

}  // namespace

QList<Objekt> beispiel(QList<Objekt> objekte, const QDateTime& jetzt) {
    if (objekte.isEmpty() || !objekte.first().formular) return objekte;
    Objekt& erstes = objekte.first();
    const QString pdf = QStringLiteral("application/pdf");
    const QString energie = QStringLiteral("property-documents/demo-energieausweis.pdf");
    const QString grundbuch = QStringLiteral("property-documents/demo-grundbuch.pdf");
    const QString notiz = QStringLiteral("property-documents/demo-notiz.m4a");
    const QString alt = QStringLiteral("property-documents/demo-alt.pdf");

    JSONWert::Liste dateien{
        datei(QStringLiteral("Energieausweis_2021.pdf"), pdf, 412000, energie,
              {{QStringLiteral("dokumentArt"), JSONWert(u"energieausweis")}}),
        datei(QStringLiteral("Grundbuchauszug.pdf"), pdf, 238000, grundbuch,
              {{QStringLiteral("dokumentArt"), JSONWert(u"grundbuchauszug")}}),
        datei(QStringLiteral("Besichtigung Notiz.m4a"), QStringLiteral("audio/mp4"), besichtigungsNotiz().size(), notiz,
              {{QStringLiteral("transkript"), JSONWert(u"Drei Zimmer, Südbalkon, Küche 2019 erneuert. Eigentümer "
                                                       u"möchte bis Ende März verkaufen, Stellplatz in der "
                                                       u"Tiefgarage gehört dazu.")}}),
    };
    // Reusing the path of the gallery's first picture makes aufbereiten mark this file as taken
    // over. Without gallery pictures the entry is left out.
    if (erstes.bildUebersicht && !erstes.bildUebersicht->reihenfolge.isEmpty())
        dateien.append(datei(QStringLiteral("Wohnzimmer.jpg"), QStringLiteral("image/jpeg"), 1800000,
                             erstes.bildUebersicht->reihenfolge.first()));
    // A photo the listing's gallery does not hold yet.
    dateien.append(
        datei(QStringLiteral("Garten.jpg"), QStringLiteral("image/jpeg"), 1500000, QStringLiteral("demo-5.jpg")));

    erstes.formular->setzen(QStringLiteral("sourceFiles"), JSONWert(dateien));
    erstes.formular->setzen(QStringLiteral("sourceFilesTrash"),
                            JSONWert(JSONWert::Liste{datei(QStringLiteral("Alter Grundriss.pdf"), pdf, 120000, alt)}));
    // The drafts are dated 259200 seconds, three days of 86400, before `jetzt`.
    erstes.formular->setzen(
        QStringLiteral("documentDrafts"),
        JSONWert(JSONWert::Objekt{
            {QStringLiteral("highlightsText"),
             JSONWert(u"Ruhige Lage am Park, Südbalkon, Tiefgaragenstellplatz, Küche 2019 erneuert.")},
            {QStringLiteral("descriptionLong"), JSONWert(u"Die helle Dreizimmerwohnung liegt im zweiten Obergeschoss "
                                                         u"eines gepflegten Hauses. Wohnzimmer und Balkon "
                                                         u"gehen nach Süden.")},
            {QStringLiteral("generatedAt"), JSONWert(RivurDatum::iso(jetzt.addSecs(-259200)))}}));

    // The keys are the paths used in the entries above, which is how an entry finds its bytes. A
    // path already in the store keeps its content, so a second run does not overwrite it.
    DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& ablage) {
        const std::pair<QString, const QByteArray*> pdfs[] = {
            {energie, &energieausweisPDF()}, {grundbuch, &grundbuchPDF()}, {alt, &grundrissPDF()}};
        for (const auto& [p, bytes] : pdfs)
            if (!ablage.contains(p)) ablage.insert(p, *bytes);
        if (!ablage.contains(notiz)) ablage.insert(notiz, besichtigungsNotiz());
    });
    return objekte;
}

const QByteArray& besichtigungsNotiz() {
    // The resource is read once. If it cannot be opened, the empty result is kept as well and no
    // later call tries again.
    static const QByteArray bytes = [] {
        QFile datei(QStringLiteral(":/demo/besichtigung-notiz.m4a"));
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }();
    return bytes;
}

// A WAV file of silence: 44 bytes of header, then samples of zero. For 3 seconds `daten` is 48000
// and the file has 48044 bytes; a zero or negative count gives the header alone.
QByteArray stilleWAV(int sekunden) {
    // One second is 8000 samples of 2 bytes on one channel, so 16000 bytes. The header below
    // states the same figures, and they have to change together.
    const quint32 daten = quint32(std::max(sekunden, 0)) * 16000u;
    QByteArray b;
    b.reserve(int(44 + daten));
    // WAV numbers are little-endian whatever the machine. The length is passed to append because
    // the bytes may contain zeros, where a plain C string would end.
    auto u32 = [&](quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    };
    auto u16 = [&](quint16 v) {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    };
    b.append("RIFF", 4);
    // The RIFF size counts what follows this field: the remaining 36 bytes of header plus the
    // samples.
    u32(daten + 36);
    b.append("WAVEfmt ", 8);
    // The format block has 16 bytes in a fixed order: PCM, one channel, samples per second, bytes
    // per second, bytes per sample frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    b.append("data", 4);
    u32(daten);
    b.append(QByteArray(qsizetype(daten), '\0'));
    return b;
}

namespace {

// A text as a PDF string in WinAnsiEncoding (Helvetica is one of the standard fonts, so nothing
// is embedded); characters outside it become "?".
QByteArray pdfText(const QString& text) {
    QByteArray aus = "(";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char b = '?';
        // Parentheses delimit a PDF string and the backslash escapes, so these three get a
        // backslash in front. A lone ")" in the text would otherwise end the string early.
        if (u == u'(' || u == u')' || u == u'\\') {
            aus += '\\';
            b = static_cast<char>(u);
        } else if (u >= 0x20 && u < 0x7F) {
            b = static_cast<char>(u);
        } else if (u >= 0xA0 && u <= 0xFF) {
            // In this range WinAnsiEncoding and Latin-1 agree, so umlauts, "²" and "·" keep their
            // code. The three signs below have Unicode values outside one byte and need their own
            // mapping.
            b = static_cast<char>(u);
        } else if (u == 0x2026) {
            b = '\x85';
        } else if (u == 0x20AC) {
            b = '\x80';
        } else if (u == 0x2013) {
            b = '\x96';
        }
        aus += b;
    }
    return aus + ")";
}

// The 'f' format writes no exponent, which PDF numbers do not allow, and QByteArray::number uses a
// point whatever the locale.
QByteArray zahl(double x) { return QByteArray::number(x, 'f', 3); }

}  // namespace

// One line of text as a complete text object. x and y place the start of the baseline in points
// from the lower left corner of the page, and `grau` runs from 0 (black) to 1 (white). The font
// name F1 must match the resource name in pdfAusSeiten.
QByteArray pdfZeile(double x, double y, int groesse, double grau, const QString& text) {
    return "BT /F1 " + QByteArray::number(groesse) + " Tf " + zahl(grau) + " g " + zahl(x) + ' ' + zahl(y) + " Td " +
           pdfText(text) + " Tj ET\n";
}

// The position in the list gives the object number, starting at 1. The first entry must therefore
// be the catalog, which the trailer names as root, and references inside the objects must already
// use these numbers.
QByteArray pdfAusObjekten(const QList<QByteArray>& objekte) {
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> stellen;
    for (qsizetype i = 0; i < objekte.size(); ++i) {
        // The offset is noted before the object is appended, since the table must point at its
        // first byte. The first object starts at 9, just after the header line.
        stellen.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objekte[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objekte.size() + 1) + "\n0000000000 65535 f \n";
    // An entry must be exactly 20 bytes, newline included, because readers compute where the nth
    // one lies. Offset 9 is padded to 0000000009, and the space before the newline is part of the
    // count.
    for (qsizetype s : stellen) pdf += QByteArray::number(s).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objekte.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Objects 1 to 3 are the catalog, the page tree and the font; after them each page takes two, the
// page and its content. Two pages become objects 4 and 6 with contents 5 and 7, so the 4 + 2 * i
// in the page tree has to agree with `nr` in the loop.
QByteArray pdfAusSeiten(const QList<QByteArray>& inhalte) {
    QList<QByteArray> objekte;
    objekte.append("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kinder;
    for (qsizetype i = 0; i < inhalte.size(); ++i) kinder += QByteArray::number(4 + 2 * i) + " 0 R ";
    objekte.append("<< /Type /Pages /Kids [" + kinder.trimmed() + "] /Count " + QByteArray::number(inhalte.size()) +
                   " >>");
    objekte.append("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    for (const QByteArray& inhalt : inhalte) {
        const int nr = static_cast<int>(objekte.size()) + 1;
        objekte.append(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
            QByteArray::number(nr + 1) + " 0 R >>");
        // The length must be the exact byte count of the content. The drawing helpers end their
        // commands with a newline, so endstream starts on a line of its own.
        objekte.append("<< /Length " + QByteArray::number(inhalt.size()) + " >>\nstream\n" + inhalt + "endstream");
    }
    return pdfAusObjekten(objekte);
}

const QByteArray& leeresPDF() {
    static const QByteArray pdf(
        "%PDF-1.4\n"
        "1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj 2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj 3 0 "
        "obj<</Type/Page/Parent 2 0 "
        "R/MediaBox[0 0 595 842]>>endobj\n"
        "trailer<</Root 1 0 R>>\n"
        "%%EOF");
    return pdf;
}

namespace {

QByteArray n(double x) { return QByteArray::number(x, 'f', 2); }

// A filled rectangle in an RGB colour (0 to 255 per channel).
QByteArray flaeche(double x, double y, double b, double h, int r, int g, int bl) {
    // The fill colour stays in force for later commands. pdfZeile sets its own grey each time, so
    // text does not take on the colour of the area before it.
    return n(r / 255.0) + ' ' + n(g / 255.0) + ' ' + n(bl / 255.0) + " rg " + n(x) + ' ' + n(y) + ' ' + n(b) + ' ' +
           n(h) + " re f\n";
}

// A stroked rectangle in grey.
QByteArray rahmen(double x, double y, double b, double h, double linie, double grau) {
    return n(grau) + " G " + n(linie) + " w " + n(x) + ' ' + n(y) + ' ' + n(b) + ' ' + n(h) + " re S\n";
}

QByteArray kopf(const QString& titel, const QString& unter) {
    return flaeche(40, 770, 515, 3, 40, 70, 110) + pdfZeile(40, 785, 22, 0.1, titel) +
           pdfZeile(40, 750, 11, 0.4, unter);
}

QByteArray fuss(const QString& text) { return pdfZeile(40, 40, 9, 0.5, text); }

}  // namespace

const QByteArray& energieausweisPDF() {
    static const QByteArray pdf = [] {
        QByteArray s = kopf(QStringLiteral("Energieausweis für Wohngebäude"),
                            QStringLiteral("gemäß Gebäudeenergiegesetz · gültig bis 14.05.2031"));
        // The scale from A+ (green) to H (red) with the building's mark at C.
        const int farben[9][3] = {{0, 150, 70},   {60, 170, 60},  {140, 195, 60}, {200, 215, 50}, {250, 225, 40},
                                  {250, 185, 40}, {240, 140, 40}, {225, 90, 40},  {205, 40, 40}};
        const char* klassen[9] = {"A+", "A", "B", "C", "D", "E", "F", "G", "H"};
        // `farben` and `klassen` must both have nine entries. Boxes 55 wide at steps of 57 leave
        // gaps of 2, and the last ends at 40 + 8 * 57 + 55 = 551, inside the header bar, which
        // ends at 555. The letter follows its box, which would otherwise cover it.
        for (int i = 0; i < 9; ++i) {
            s += flaeche(40 + i * 57, 620, 55, 40, farben[i][0], farben[i][1], farben[i][2]);
            s += pdfZeile(58 + i * 57, 633, 13, 1, QString::fromLatin1(klassen[i]));
        }
        // C has index 3, so its box runs from 211 to 266. The mark starts at 235 and is 8 wide,
        // which puts it over the middle, above the scale's top edge at 660.
        s += flaeche(40 + 3 * 57 + 24, 672, 8, 22, 30, 30, 30);
        s += pdfZeile(40, 700, 12, 0.15, QStringLiteral("Endenergiebedarf dieses Gebäudes: 92 kWh/(m²·a)"));
        const QString zeilen[] = {QStringLiteral("Gebäudetyp: Mehrfamilienhaus"),
                                  QStringLiteral("Adresse: Lindenstraße 4, 87561 Oberstdorf"),
                                  QStringLiteral("Baujahr Gebäude: 1994 · Baujahr Wärmeerzeuger: 2019"),
                                  QStringLiteral("Wesentliche Energieträger: Erdgas"),
                                  QStringLiteral("Gebäudenutzfläche: 1.240 m²"),
                                  QStringLiteral("Anlass der Ausstellung: Verkauf")};
        // y shrinks as the lines go down the page. Six lines at steps of 24 end at 450, above the
        // frame that follows, whose top edge is at 300 + 120 = 420.
        double y = 570;
        for (const QString& z : zeilen) {
            s += pdfZeile(40, y, 12, 0.2, z);
            y -= 24;
        }
        s += rahmen(40, 300, 515, 120, 1, 0.6);
        s += pdfZeile(52, 396, 11, 0.3, QStringLiteral("Modernisierungsempfehlungen"));
        s += pdfZeile(52, 370, 11, 0.3, QStringLiteral("Dämmung der obersten Geschossdecke"));
        s += pdfZeile(52, 350, 11, 0.3, QStringLiteral("Austausch der Fenster im Treppenhaus"));
        s += fuss(QStringLiteral("Registriernummer BY-2021-000123456 · Seite 1 von 1"));
        return pdfAusSeiten({s});
    }();
    return pdf;
}

const QByteArray& grundbuchPDF() {
    static const QByteArray pdf = [] {
        QByteArray eins = kopf(QStringLiteral("Grundbuch von Oberstdorf"),
                               QStringLiteral("Amtsgericht Sonthofen · Blatt 4711 · Auszug vom 12.01.2026"));
        // A section is a pale band with its heading 9 points above the lower edge. Later commands
        // paint over earlier ones, so the band has to come before its text.
        eins += flaeche(40, 690, 515, 26, 235, 238, 243);
        eins += pdfZeile(48, 699, 12, 0.15, QStringLiteral("Bestandsverzeichnis"));
        const QString bestand[] = {QStringLiteral("Lfd. Nr. 1 · Gemarkung Oberstdorf · Flur 12 · Flurstück 345/6"),
                                   QStringLiteral("Gebäude- und Freifläche, Lindenstraße 4 · 1.020 m²"),
                                   QStringLiteral("Miteigentumsanteil 86/1000, verbunden mit dem Sondereigentum"),
                                   QStringLiteral("an der Wohnung Nr. 7 im 2. Obergeschoss")};
        double y = 660;
        for (const QString& z : bestand) {
            eins += pdfZeile(48, y, 11, 0.25, z);
            y -= 22;
        }
        eins += flaeche(40, 520, 515, 26, 235, 238, 243);
        eins += pdfZeile(48, 529, 12, 0.15, QStringLiteral("Erste Abteilung · Eigentümer"));
        eins += pdfZeile(48, 490, 11, 0.25, QStringLiteral("Maria Hofer, geb. 03.07.1961"));
        eins += pdfZeile(48, 468, 11, 0.25, QStringLiteral("aufgelassen am 18.09.2003, eingetragen am 02.10.2003"));
        // The page count in the footers is plain text and has to be kept in step with the pages
        // passed to pdfAusSeiten.
        eins += fuss(QStringLiteral("Grundbuchauszug · Seite 1 von 2"));
        QByteArray zwei = kopf(QStringLiteral("Grundbuch von Oberstdorf"), QStringLiteral("Blatt 4711 · Fortsetzung"));
        zwei += flaeche(40, 690, 515, 26, 235, 238, 243);
        zwei += pdfZeile(48, 699, 12, 0.15, QStringLiteral("Zweite Abteilung · Lasten und Beschränkungen"));
        zwei += pdfZeile(48, 660, 11, 0.25, QStringLiteral("Keine Eintragungen."));
        zwei += flaeche(40, 600, 515, 26, 235, 238, 243);
        zwei += pdfZeile(48, 609, 12, 0.15, QStringLiteral("Dritte Abteilung · Hypotheken, Grundschulden"));
        zwei +=
            pdfZeile(48, 570, 11, 0.25, QStringLiteral("Grundschuld ohne Brief zu 120.000 € gelöscht am 05.03.2019"));
        zwei += rahmen(360, 120, 195, 80, 1, 0.5);
        zwei += pdfZeile(372, 150, 10, 0.4, QStringLiteral("Amtlicher Ausdruck"));
        zwei += fuss(QStringLiteral("Grundbuchauszug · Seite 2 von 2"));
        return pdfAusSeiten({eins, zwei});
    }();
    return pdf;
}

const QByteArray& grundrissPDF() {
    static const QByteArray pdf = [] {
        QByteArray s =
            kopf(QStringLiteral("Grundriss 2. Obergeschoss"), QStringLiteral("Wohnung Nr. 7 · Maßstab 1:100"));
        // Outer walls, then the rooms.
        s += rahmen(80, 220, 440, 440, 6, 0.15);
        // The rooms share edges with each other and with the outer walls, which span 80 to 520
        // across and 220 to 660 upwards; the first room ends at x 300, where the second begins.
        // The hall has no frame of its own and is the space left between the others.
        s += rahmen(80, 440, 220, 220, 2.5, 0.2);
        s += rahmen(300, 500, 220, 160, 2.5, 0.2);
        s += rahmen(80, 220, 160, 220, 2.5, 0.2);
        s += rahmen(240, 220, 120, 140, 2.5, 0.2);
        // The balcony lies outside the flat: its top edge, 200 + 20 = 220, is the lower edge of
        // the outer wall.
        s += flaeche(380, 200, 120, 20, 200, 220, 235);
        s += pdfZeile(130, 550, 12, 0.2, QStringLiteral("Wohnen 28,4 m²"));
        s += pdfZeile(350, 580, 12, 0.2, QStringLiteral("Schlafen 14,1 m²"));
        s += pdfZeile(110, 330, 12, 0.2, QStringLiteral("Küche 9,8 m²"));
        s += pdfZeile(262, 290, 11, 0.2, QStringLiteral("Bad 6,2 m²"));
        s += pdfZeile(390, 380, 12, 0.2, QStringLiteral("Flur 8,5 m²"));
        s += pdfZeile(395, 180, 11, 0.3, QStringLiteral("Balkon 5,0 m²"));
        s += fuss(QStringLiteral("Alter Planstand 1994 · Seite 1 von 1"));
        return pdfAusSeiten({s});
    }();
    return pdf;
}

}  // namespace DemoUnterlagen
