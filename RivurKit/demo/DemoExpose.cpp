/*
 * Builds the demo exposé as a list of PDF objects and keeps the office's exposé settings in
 * memory. exposeErstellen copies the listing out of the store, derives heading and photo from it
 * and passes both to pdf(), which hands its object list to DemoUnterlagen to be joined into a
 * file. The settings methods share one saved record: the partial saves load it, change their own
 * keys and write the whole record back. Uploaded files go to the demo file store instead, under
 * the path that is returned.
 */
#include "demo/DemoExpose.h"

#include "demo/DemoBilder.h"
#include "demo/DemoUnterlagen.h"
#include "kern/Graphem.h"
#include "kern/Text.h"

#include <QBuffer>
#include <QImage>

using Pause = DemoBestand::Pause;

QString DemoExpose::titel(const std::optional<Objekt>& objekt) {
    if (!objekt) return QStringLiteral("Objekt");
    // A title that is blank after trimming counts as missing, so the address takes its place.
    QString t = nilWennLeer(Text::getrimmt(objekt->titel)).value_or(objekt->adresse().value_or(QString()));
    if (t.isEmpty()) t = QStringLiteral("Objekt ohne Titel");
    // One line of Helvetica at 26 points across the page: a longer title ends in " …".
    if (t.size() > 38) t = t.left(Text::graphemGrenze(t, 36)) + QStringLiteral(" …");
    return t;
}

std::optional<QImage> DemoExpose::titelFoto(const std::optional<Objekt>& objekt) {
    if (!objekt) return std::nullopt;
    const QStringList pfade = objekt->bildPfade();
    if (pfade.isEmpty()) return std::nullopt;
    const auto adressen = DemoBilder().adressen(pfade.first());
    if (!adressen) return std::nullopt;
    const QUrl& url = adressen->original;
    // QImage opens resources under a colon path and files under a local path, so the address is
    // translated back. For a web address toLocalFile() is empty, the image stays null and the
    // cover goes without a photo.
    QImage bild(url.scheme() == u"qrc" ? QLatin1Char(':') + url.path() : url.toLocalFile());
    if (bild.isNull()) return std::nullopt;
    return bild;
}

QByteArray DemoExpose::pdf(const QString& titel, const QString& layout, const std::optional<QImage>& foto) {
    // An object's number is its position in this list plus one: catalogue 1, page tree 2, font 3,
    // cover 4 with content 5, second page 6 with content 7, photo 8. Several references are
    // written out as fixed numbers, so an object inserted in between would shift them all.
    QList<QByteArray> objekte;
    objekte.append("<< /Type /Catalog /Pages 2 0 R >>");
    objekte.append("<< /Type /Pages /Kids [4 0 R 6 0 R] /Count 2 >>");
    objekte.append("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    // The title photo as a JPEG image of its own (object 8), cut to the cover's 515 by 400 box.
    QByteArray jpeg;
    QSize fotoGroesse;
    if (foto && !foto->isNull()) {
        // Twice the 515 by 400 box, so the proportions match and nothing is stretched. A photo of
        // 3000 by 2000 is scaled by 0.4 to 1200 by 800, and the cut then takes 85 pixels off each
        // side.
        const QSize ziel(1030, 800);
        // Converted to three colour channels first, because the image object declares DeviceRGB.
        const QImage gross = foto->convertToFormat(QImage::Format_RGB888)
                                 .scaled(ziel, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QImage schnitt =
            gross.copy(QRect(QPoint((gross.width() - ziel.width()) / 2, (gross.height() - ziel.height()) / 2), ziel));
        QBuffer puffer(&jpeg);
        puffer.open(QIODevice::WriteOnly);
        if (schnitt.save(&puffer, "JPG", 85))
            fotoGroesse = schnitt.size();
        else
            jpeg.clear();
    }
    for (int seite = 1; seite <= 2; ++seite) {
        const bool deckblatt = seite == 1;
        const bool mitFoto = deckblatt && !jpeg.isEmpty();
        QByteArray inhalt;
        if (mitFoto)
            inhalt = "q 515 0 0 400 40 380 cm /Foto Do Q\n";
        else
            inhalt =
                QByteArrayLiteral("0.929 0.910 0.859 rg 40 ") + (deckblatt ? "380 515 400" : "520 515 260") + " re f\n";
        // PDF measures y from the bottom edge. Both boxes end at 780 of the page's 842 points (380
        // + 400 and 520 + 260), and the heading's line lies 50 points below the box: at 330 and at
        // 470.
        const double y = deckblatt ? 330 : 470;
        inhalt += DemoUnterlagen::pdfZeile(40, y, 26, 0.1, deckblatt ? titel : QStringLiteral("Lage und Ausstattung"));
        inhalt += DemoUnterlagen::pdfZeile(40, y - 25, 11, 0.45,
                                           QStringLiteral("%1 · Seite %2 von 2").arg(layout).arg(seite));
        inhalt +=
            DemoUnterlagen::pdfZeile(40, 40, 10, 0.5, QStringLiteral("Musterbüro · kontakt@musterbuero-zovadadove.de"));
        // The page appended next gets this number and its content stream the one after: with three
        // objects in the list, the cover is 4 and its stream 5.
        const int nr = static_cast<int>(objekte.size()) + 1;
        // Object 8 is named only if there are JPEG bytes, the same condition under which it is
        // appended after the loop; otherwise the page would refer to an object that does not
        // exist.
        const QByteArray bilder = mitFoto ? QByteArray(" /XObject << /Foto 8 0 R >>") : QByteArray();
        objekte.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >>" +
                       bilder + " >> /Contents " + QByteArray::number(nr + 1) + " 0 R >>");
        objekte.append("<< /Length " + QByteArray::number(inhalt.size()) + " >>\nstream\n" + inhalt + "endstream");
    }
    // Length counts the JPEG bytes alone; the line break before endstream lies outside it. Coming
    // after both pages is what makes this object number 8.
    if (!jpeg.isEmpty())
        objekte.append("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(fotoGroesse.width()) +
                       " /Height " + QByteArray::number(fotoGroesse.height()) +
                       " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
                       QByteArray::number(jpeg.size()) + " >>\nstream\n" + jpeg + "\nendstream");
    return DemoUnterlagen::pdfAusObjekten(objekte);
}

QCoro::Task<ExposeErgebnis> DemoExpose::exposeErstellen(QUuid objektID, ExposeVariante variante, Abbruch abbruch) {
    abbruch.pruefen();
    // The fixed duration runs on the store's clock; the second wait asks for no pause of its own
    // and passes the call's name to the store.
    co_await m_bestand.uhr().warten(dauer, abbruch);
    co_await m_bestand.warten(Pause::keine, QStringLiteral("exposeErstellen"), abbruch);
    // Returns a copy, so reading the photo and building the PDF happen outside the callback. An
    // unknown id is not an error: the PDF then has the heading "Objekt" and the beige box.
    const std::optional<Objekt> objekt = m_bestand.objekte.mit([&](const QList<Objekt>& alle) -> std::optional<Objekt> {
        for (const Objekt& o : alle)
            if (o.id() == objektID) return o;
        return std::nullopt;
    });
    co_return ExposeErgebnis{pdf(titel(objekt), variante.titel, titelFoto(objekt)),
                             QStringLiteral("Expose-%1.pdf").arg(variante.key), ExposeKarte::eingebettet};
}

// A local static is created at the first call and shared by all instances, so settings outlast a
// single DemoExposeEinstellungen.
Gesperrt<std::optional<ExposeEinstellungen>>& DemoExposeEinstellungen::speicher() {
    static Gesperrt<std::optional<ExposeEinstellungen>> s;
    return s;
}

JSONWert::Objekt DemoExposeEinstellungen::demoWerte() {
    JSONWert::Objekt text{{QStringLiteral("enabled"), true},
                          {QStringLiteral("content"), u"© Musterbüro Zovadadove"},
                          {QStringLiteral("anchor"), u"bottom-right"},
                          {QStringLiteral("sizePct"), 4},
                          {QStringLiteral("backdrop"), true}};
    return {{QStringLiteral("agent_name"), u"Lena Berger"},
            {QStringLiteral("office_address"), u"Musterbüro Zovadadove · Lindenstraße 4, 87561 Oberstdorf"},
            {QStringLiteral("agent_email"), u"lena.berger@musterbuero-zovadadove.de"},
            {QStringLiteral("commission_text"),
             u"Käuferprovision: 3,57 % inkl. ges. MwSt., zahlbar bei notarieller Beurkundung."},
            {QStringLiteral("watermark_enabled"), true},
            {QStringLiteral("watermark_config"), JSONWert(JSONWert::Objekt{{QStringLiteral("text"), JSONWert(text)}})}};
}

QCoro::Task<ExposeEinstellungen> DemoExposeEinstellungen::exposeEinstellungenLaden(Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("exposeEinstellungenLaden"), abbruch);
    const std::optional<ExposeEinstellungen> gespeichert = speicher().kopie();
    // Loading does not store the demo values; they are built anew each time until a save puts a
    // record in place.
    if (gespeichert) co_return *gespeichert;
    co_return ExposeEinstellungen::aus(demoWerte(), Katalog::standard());
}

QCoro::Task<void> DemoExposeEinstellungen::exposeEinstellungenSpeichern(ExposeEinstellungen einstellungen,
                                                                        Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("exposeEinstellungenSpeichern"), abbruch);
    speicher().setzen(einstellungen);
}

QCoro::Task<void> DemoExposeEinstellungen::wasserzeichenSpeichern(bool an, std::optional<QString> logoPfad,
                                                                  JSONWert konfiguration, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("wasserzeichenSpeichern"), abbruch);
    // Starting from the loaded record keeps the other keys, and the first save takes the demo
    // values into it. The load has a pause of its own, so this call waits twice.
    ExposeEinstellungen e = co_await exposeEinstellungenLaden(abbruch);
    e.werte.setzen(QStringLiteral("watermark_enabled"), JSONWert(an));
    // Without a path an empty JSONWert replaces an earlier logo; skipping the key would leave the
    // old one in force.
    e.werte.setzen(QStringLiteral("watermark_logo_path"), logoPfad ? JSONWert(*logoPfad) : JSONWert());
    e.werte.setzen(QStringLiteral("watermark_config"), konfiguration);
    speicher().setzen(e);
}

QCoro::Task<void> DemoExposeEinstellungen::checklistenVorlageSpeichern(QList<CheckEintrag> eintraege, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("checklistenVorlageSpeichern"), abbruch);
    ExposeEinstellungen e = co_await exposeEinstellungenLaden(abbruch);
    JSONWert::Liste liste;
    for (const CheckEintrag& c : eintraege)
        liste.append(JSONWert(
            JSONWert::Objekt{{QStringLiteral("id"), JSONWert(c.id)}, {QStringLiteral("text"), JSONWert(c.text)}}));
    // Replaces the whole template, so entries missing from the argument are gone, and an empty
    // argument leaves an empty list.
    e.werte.setzen(QStringLiteral("checklist_template"), JSONWert(liste));
    speicher().setzen(e);
}

QCoro::Task<QString> DemoExposeEinstellungen::exposeDateiHochladen(QByteArray daten, QString ordner, QString endung,
                                                                   QString, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("exposeDateiHochladen"), abbruch);
    // Kept in the file store, so that the picture just chosen shows (its preview reads it there).
    const QString pfad =
        QStringLiteral("%1/demo/%2.%3").arg(ordner).arg(m_bestand.jetzt().toSecsSinceEpoch()).arg(endung);
    // The path is the store's key: folder x, ending png and second 1000 give x/demo/1000.png,
    // which DemoBilder::adressen looks up first.
    DemoBestand::dateiAblage().mit([&](QHash<QString, QByteArray>& ablage) { ablage.insert(pfad, daten); });
    co_return pfad;
}
