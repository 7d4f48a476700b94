/*
 * Stands in for the image AI in demo mode: findings are a fixed list, and edits are a local tone
 * change on the real picture, with canned check results chosen by mode. An edit reads its source
 * through the same path lookup that serves earlier results, recolours it, encodes a JPEG and puts
 * that into the shared file store under a new path, so an edited picture can be edited again. The
 * marker in that new path is the only link back to the analysis, which uses it to shorten the
 * list. Both coroutines first wait on the demo stock with the caller's abort handle, before any
 * work is done.
 */
#include "demo/DemoBildKi.h"

#include "expose/Grundriss.h"
#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoStudioDatei.h"
#include "kern/Text.h"
#include "model/FotoRezept.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QRegularExpression>
#include <QUuid>

#include <cmath>

using Pause = DemoBestand::Pause;

namespace {

// Matches by prefix, so a plan mode that pruefung() does not list still gets the plan tone and no
// follow-up check.
bool planModus(const QString& modus) { return modus.startsWith(QLatin1String("grundriss_")); }

}  // namespace

// The same objects come back for any picture. The flag verbaut matters beyond display:
// analysieren() filters on it, so changing it here changes what an edited picture still shows.
Bildbefund DemoBildKi::befund() {
    Bildbefund b;
    b.version = 1;
    b.raumtyp = QStringLiteral("wohnen");
    b.zustand = QStringLiteral("bewohnt");
    // Names and places arrive as UTF-16 literals because they hold umlauts; the Latin-1 parameters
    // are plain ASCII.
    const auto o = [](const char* id, const char16_t* name, const char16_t* ort, const char* en, const char* art,
                      bool verbaut, double c) {
        return Bildbefund::Objekt{QString::fromLatin1(id),
                                  QString::fromUtf16(name),
                                  QString::fromUtf16(ort),
                                  QString::fromLatin1(en),
                                  QString::fromLatin1(art),
                                  verbaut,
                                  QString(),
                                  c};
    };
    b.objekte = {
        o("o1", u"Umzugskartons", u"vorne links", "moving boxes", "unordnung", false, 0.92),
        o("o2", u"Angelehntes Türblatt", u"an der rechten Wand", "loose door leaf", "loses_bauteil", false, 0.81),
        o("o3", u"Familienfotos", u"Wand links", "family photos", "deko_persoenlich", false, 0.48),
        o("o4", u"Sofa", u"Raummitte", "sofa", "moebel", false, 0.95),
        o("o5", u"Heizkörper", u"unter dem Fenster", "radiator", "einbau", true, 0.9),
        o("o6", u"Fenster", u"Rückwand", "window", "feste_architektur", true, 0.97),
        o("o7", u"Feuchtefleck", u"an der Decke", "damp stain", "mangel", false, 0.86)};
    return b;
}

QMap<QString, double> DemoBildKi::ton(const QString& modus) {
    // Brightness is added (1 = the whole range), saturation and contrast are factors; in the
    // engine's units brightness is hundredths, saturation the factor's excess in percent and
    // contrast 100 · log2 of the factor. Dusk also cools the picture (6500 K towards 4200 K).
    double helligkeit = 0.06, saettigung = 1.15, kontrast = 1.06, waerme = 0;
    if (modus == QLatin1String("twilight")) {
        helligkeit = -0.12;
        saettigung = 1.25;
        waerme = -30;
    } else if (planModus(modus)) {
        helligkeit = 0.1;
        saettigung = 0;
        kontrast = 1.35;
    }
    // Worked through: the default gives brightness 6, saturation 15 and contrast about 8.4.
    // Twilight gives -12, 25, 8.4 and warmth -30. A plan gives 10, -100 (no colour left) and about
    // 43.3.
    return {{QStringLiteral("brightness"), helligkeit * 100},
            {QStringLiteral("saturation"), (saettigung - 1) * 100},
            {QStringLiteral("contrast"), 100 * std::log2(kontrast)},
            {QStringLiteral("warmth"), waerme}};
}

// Gives a result for three plan modes only; other modes return nullopt, whatever was filled in
// before.
std::optional<BildKiErgebnis::Pruefung> DemoBildKi::pruefung(const QString& modus,
                                                             const std::optional<PlanWahl>& plan) {
    BildKiErgebnis::Pruefung p;
    p.versuche = 1;
    // Without a plan choice the note counts as wanted.
    p.vermerk =
        BildKiErgebnis::Pruefung::Vermerk{{QStringLiteral("Architekturbüro Beispiel")}, plan ? plan->vermerk : true};
    p.hinweise = QList<BildKiErgebnis::Pruefung::Abweichung>{};
    if (modus == QLatin1String("grundriss_bemasst")) {
        // The first dimensioned plan reports one wrong measurement, 17 of 18 taken over. Sending
        // corrections along turns that into 18 of 18 and ok, so the demo can show the whole
        // correction round.
        const bool korrigiert = plan && !plan->korrektur.isEmpty();
        p.ok = korrigiert;
        p.geprueft = 18;
        p.uebernommen = korrigiert ? 18 : 17;
        if (!korrigiert) p.abweichungen = {{QStringLiteral("abweichend"), QStringLiteral("Maß 4,12 statt 4,21")}};
    } else if (modus == QLatin1String("grundriss_neu")) {
        p.geprueft = p.uebernommen = 14;
    } else if (modus == QLatin1String("grundriss_3d")) {
        p.geprueft = p.uebernommen = 0;
        p.hinweise = QList<BildKiErgebnis::Pruefung::Abweichung>{
            {QStringLiteral("aufbau"), QStringLiteral("Die Treppe liegt etwas weiter rechts als im Original.")}};
    } else {
        return std::nullopt;
    }
    return p;
}

QString DemoBildKi::neuerPfad(const QString& pfad) {
    const qsizetype schnitt = pfad.lastIndexOf(u'/');
    const qsizetype punkt = pfad.lastIndexOf(u'.');
    // The dot must lie at least one character past the last slash. "a/b.jpg" has them at 3 and 1
    // and is cut to "a/b"; in "x.y/foto" the dot belongs to the folder, and in ".jpg" nothing
    // would remain, so both stay whole. With no slash schnitt is -1 and the test still holds.
    const QString stamm = punkt > schnitt + 1 ? pfad.left(punkt) : pfad;
    // The "__ki_" marker must match the one analysieren() searches for. The random part keeps
    // repeated edits of one picture apart, and the ending is .jpg because bearbeiten() writes
    // JPEG.
    return stamm + QStringLiteral("__ki_") + Kennung::klein(QUuid::createUuid()).left(8) + QStringLiteral(".jpg");
}

// Looks in the file store first, then the bundled photos, then the drawn floor plans; nullopt
// means the path is unknown to all three.
std::optional<QByteArray> DemoBildKi::bytes(const QString& pfad) {
    std::optional<QByteArray> b = DemoBestand::dateiAblage().mit([&](const auto& a) -> std::optional<QByteArray> {
        const auto it = a.constFind(pfad);
        if (it == a.constEnd()) return std::nullopt;
        return *it;
    });
    if (b) return b;
    // The sample listings' photos ("demo-1.jpg" …) and floor plans are not in the file store.
    static const QRegularExpression beispiel(QStringLiteral("^demo-[0-9]+\\.jpg$"));
    if (beispiel.match(pfad).hasMatch()) {
        QFile datei(QStringLiteral(":/demo/") + pfad);
        if (datei.open(QIODevice::ReadOnly)) return datei.readAll();
    }
    if (pfad.endsWith(QLatin1String(".jpg"))) {
        const auto& plaene = Grundriss::demoPlaene();
        // Plans are keyed without the ending, so the four characters of ".jpg" come off first.
        if (const auto plan = plaene.constFind(pfad.chopped(4)); plan != plaene.constEnd()) return plan->jpeg(2400);
    }
    return std::nullopt;
}

QCoro::Task<Bildbefund> DemoBildKi::analysieren(QString pfad, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::dreifach, QStringLiteral("analysieren"), abbruch);
    Bildbefund b = befund();
    // An AI version was cleared already: only what is built in is left in it.
    if (pfad.contains(QLatin1String("__ki_")))
        b.objekte.removeIf([](const Bildbefund::Objekt& o) { return !o.verbaut; });
    co_return b;
}

// The unnamed parameters have no influence on the result. Failures throw before the store is
// touched, so no entry is left behind for them.
QCoro::Task<BildKiErgebnis> DemoBildKi::bearbeiten(QString pfad, QString modus, std::optional<QString>,
                                                   std::optional<Bildbefund>, QStringList, std::optional<PlanWahl> plan,
                                                   Abbruch abbruch) {
    co_await m_bestand.warten(Pause::sechsfach, QStringLiteral("bearbeiten"), abbruch);
    const std::optional<QByteArray> original = bytes(pfad);
    const auto fehlt = RivurFehler::server(QStringLiteral("404"), QStringLiteral("Foto nicht gefunden."));
    if (!original) throw fehlt;
    std::optional<Pixelbild> bild = FotoStudioDatei::laden(*original, 0, true);
    // A file that cannot be decoded is reported just like a missing one.
    if (!bild) throw fehlt;
    FotoRezept rezept;
    rezept.tone = ton(modus);
    FotoRechner::tonAnwenden(FotoRechner::tonTabellen(rezept), *bild);
    std::optional<QImage> fertig = FotoStudioDatei::bild(*bild);
    // The new sky comes back at half the size (too small for print); the garden's refresh takes
    // a bench that was to stay.
    const bool halb = modus == QLatin1String("sky_replace");
    // Both sides are halved here, so the aspect ratio needs no further care; integer division
    // turns 4001 into 2000.
    if (halb && fertig)
        fertig =
            fertig->scaled(fertig->width() / 2, fertig->height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer puffer(&jpeg);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "jpeg");
    schreiber.setQuality(88);
    // The test for fertig comes first because the write dereferences it, as do the sizes reported
    // below.
    if (!fertig || !schreiber.write(fertig->convertToFormat(QImage::Format_RGB888)))
        throw RivurFehler::unbekannt(QStringLiteral("Bild ließ sich nicht rechnen."));
    const QString neu = neuerPfad(pfad);
    DemoBestand::dateiAblage().mit([&](auto& a) { a.insert(neu, jpeg); });

    BildKiErgebnis e;
    e.mode = modus;
    e.enhancedPath = neu;
    // The first pair is the size before halving, the second the delivered one: 4000 x 3000 becomes
    // 2000 x 1500 for a new sky.
    e.masse = BildKiErgebnis::Masse{bild->breite, bild->hoehe, fertig->width(), fertig->height()};
    if (!planModus(modus)) e.nachkontrolle = BildKiErgebnis::Nachkontrolle{true, {}, {}};
    // Must follow the general case above, whose passed check it replaces.
    if (modus == QLatin1String("garden_refresh"))
        e.nachkontrolle = BildKiErgebnis::Nachkontrolle{false, {QStringLiteral("Gartenbank")}, {}};
    e.pruefung = pruefung(modus, plan);
    co_return e;
}
