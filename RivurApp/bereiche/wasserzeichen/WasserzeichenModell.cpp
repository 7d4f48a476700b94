/*
 * Holds a watermark's settings as an edited state (`m_stand`) and a saved one (`m_gespeichert`);
 * comparing the two tells whether there are unsaved changes. Loading fills both, the setters touch
 * the edited one, saving brings the saved one up to what was sent, and discarding copies it back.
 * A change of the configuration or the logo image redraws the preview over a sample picture. An
 * upload stores a new logo and enters its path in the edited state, which still has to be saved.
 * `aktualisiert` announces changes in general, `standErsetzt` that the whole edited state was
 * replaced.
 */
#include "bereiche/wasserzeichen/WasserzeichenModell.h"

#include "daten/BildDaten.h"
#include "design/HexFarbe.h"
#include "kern/Abgefangen.h"
#include "kern/FremdeDatei.h"
#include "kern/MitAbbruch.h"
#include "kern/RivurFehler.h"
#include "kern/Text.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>

#include <cmath>

WasserzeichenModell::WasserzeichenModell(Teile teile, QObject* eltern)
    : QObject(eltern),
      m_daten(teile.daten),
      m_bilder(teile.bilder),
      m_holen(std::move(teile.holen)),
      m_katalog(teile.katalog),
      m_uhr(teile.uhr),
      m_aktionen(teile.aktionen),
      m_probe(std::move(teile.probe)) {
    // The setters and the preview work on a complete configuration even before the first load.
    // `m_gespeichert` stays empty until then, so these defaults do not count as unsaved changes.
    m_stand.konfig = Wasserzeichen::standard();
}

// A successful load wins over an error: once loaded, the form stays, even if a later load fails.
WasserzeichenModell::Ansicht WasserzeichenModell::ansicht() const {
    if (m_geladen) return Ansicht::formular;
    if (m_ladeFehler) return Ansicht::fehler;
    return Ansicht::laedt;
}

bool WasserzeichenModell::geaendert() const { return m_gespeichert && *m_gespeichert != m_stand; }

QString WasserzeichenModell::text(const QString& schluessel) const {
    return m_katalog ? m_katalog->text(schluessel) : schluessel;
}

// Exactly one line is shown, by rank: an error message hides the note on unsaved changes, and
// "Alles gespeichert" is what remains when neither applies.
WasserzeichenModell::Status WasserzeichenModell::status() const {
    if (m_meldung) return {*m_meldung, QStringLiteral("exclamationmark.circle"), RivurFarbe::fehler};
    if (geaendert())
        return {QStringLiteral("Ungespeicherte Änderungen"), QStringLiteral("circle.dotted"), RivurFarbe::warnung};
    return {QStringLiteral("Alles gespeichert"), QStringLiteral("checkmark"), RivurFarbe::textLeise};
}

void WasserzeichenModell::setzeAn(bool an) {
    setzeWennAnders(m_stand.an, an, this, &WasserzeichenModell::aktualisiert);
}

// The other configuration setters copy the configuration, change one field and end here. An equal
// configuration stops at once, so a control writing back the value it was just given causes
// neither a redraw nor a signal.
void WasserzeichenModell::setzeKonfig(const Wasserzeichen& konfig) {
    if (m_stand.konfig == konfig) return;
    m_stand.konfig = konfig;
    vorschauZeichnen();
    emit aktualisiert();
}

QString WasserzeichenModell::inhaltGekuerzt(const QString& text) {
    if (text.size() <= textMax) return text;
    // The limit counts UTF-16 units, not visible characters, so the cut can fall inside an emoji.
    // Replacing the lone half keeps the length at `textMax` and the string valid Unicode.
    QString kurz = text.left(textMax);
    // The first half of a pair cut off from its second half.
    if (kurz.back().isHighSurrogate()) kurz.back() = QChar::ReplacementCharacter;
    return kurz;
}

void WasserzeichenModell::setzeInhalt(const QString& inhalt) {
    Wasserzeichen k = m_stand.konfig;
    k.text.inhalt = inhaltGekuerzt(inhalt);
    setzeKonfig(k);
}

void WasserzeichenModell::exposeLogoNehmen() {
    if (!m_stand.logoPfad) return;
    // Without a path of its own the state may have another effective logo, hence the check that
    // follows. The configuration is untouched, so `setzeKonfig` would not notice this change.
    m_stand.logoPfad.reset();
    logoPruefen();
    emit aktualisiert();
}

// Doubles each digit of the short colour form: "#1af" becomes "#11aaff". Only the length is
// tested, so text of any other length passes through unchanged.
QString WasserzeichenModell::hexAusgeschrieben(const QString& text) {
    if (text.size() != 4) return text;
    QString aus(QStringLiteral("#"));
    for (int i = 1; i < 4; ++i) aus += QString(2, text[i]);
    return aus;
}

// Text that cannot be read as a colour, such as a half-typed value, gives white; the stored text
// itself is not altered.
QColor WasserzeichenModell::textFarbe() const {
    return farbeAusHex(hexAusgeschrieben(m_stand.konfig.text.farbe)).value_or(QColor(Qt::white));
}

void WasserzeichenModell::setzeTextFarbe(const QColor& farbe) {
    // A cancelled QColorDialog returns an invalid colour; the old one is kept then.
    if (!farbe.isValid()) return;
    Wasserzeichen k = m_stand.konfig;
    k.text.farbe = hexAusFarbe(farbe);
    setzeKonfig(k);
}

// Rounds rather than truncates: 0.29 * 100 is slightly below 29 in floating point, and a plain
// cast would give 28.
int WasserzeichenModell::prozent(double wert) { return int(std::lround(wert * 100)); }

// Judges by the bytes alone, since no file name reaches this point. Data not recognised as an
// image, or an image type without a known suffix, gets the ending "png".
WasserzeichenModell::Bildtyp WasserzeichenModell::logoTyp(const QByteArray& daten) {
    const QMimeType typ = QMimeDatabase().mimeTypeForData(daten);
    if (typ.isValid() && typ.name().startsWith(QStringLiteral("image/"))) {
        const QString endung = typ.preferredSuffix();
        return {endung.isEmpty() ? QStringLiteral("png") : endung, typ.name()};
    }
    return {QStringLiteral("png"), QStringLiteral("image/png")};
}

const std::optional<QImage>& WasserzeichenModell::probeBild() {
    // Decoded on the first call and kept for the life of the program, a failed read included. The
    // premultiplied format is one QPainter draws on quickly.
    static const std::optional<QImage> bild = []() -> std::optional<QImage> {
        QImageReader leser(QStringLiteral(":/WasserzeichenProbe.jpg"));
        QImage b = leser.read();
        if (b.isNull()) return std::nullopt;
        return b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }();
    return bild;
}

// `vorige` is the earlier preview, handed in as the canvas to draw over; a null image is fine and
// means there is none yet. Empty comes back if the sample is null or drawing leaves no image.
std::optional<QImage> WasserzeichenModell::vorschauBild(const QImage& probe, const Wasserzeichen& konfig,
                                                        const std::optional<QImage>& logo,
                                                        Wasserzeichen::Stuecke* stuecke, QImage vorige) {
    if (probe.isNull()) return std::nullopt;
    QImage bild = std::move(vorige);
    konfig.zeichnenUeber(bild, probe, logo, stuecke);
    if (bild.isNull()) return std::nullopt;
    return bild;
}

void WasserzeichenModell::vorschauZeichnen() {
    const std::optional<QImage>& probe = m_probe ? m_probe() : std::optional<QImage>();
    if (!probe) return;
    // The page paints the preview from here and keeps no copy: the last one is drawn over.
    QImage vorige = m_vorschau ? std::move(*m_vorschau) : QImage();
    // A moved-from optional still counts as filled. Without the reset, a failed drawing would
    // leave `m_vorschau` holding an emptied image instead of nothing.
    m_vorschau.reset();
    std::optional<QImage> bild = vorschauBild(*probe, m_stand.konfig, m_logoBild, &m_stuecke, std::move(vorige));
    if (!bild) return;
    m_vorschau = std::move(bild);
    emit vorschauGezeichnet();
}

void WasserzeichenModell::laden() {
    // A load still running is cancelled first, so its late answer cannot overwrite the newer one.
    m_laden.abbrechen();
    m_laden.starten(
        [this](Abbruch ab) -> QCoro::Task<void> {
            const ExposeEinstellungen e = co_await m_daten.exposeEinstellungenLaden(ab);
            m_stand = {e.wasserzeichenAktiv(), e.wasserzeichenLogoPfad(),
                       Wasserzeichen::ausKonfiguration(e.wasserzeichenKonfiguration())};
            m_exposeLogo = nilWennLeer(Text::getrimmt(e.text(QStringLiteral("logo_path"))));
            // Set before any signal goes out, so listeners asking `geaendert` see a state without
            // changes.
            m_gespeichert = m_stand;
            m_geladen = true;
            m_ladeFehler.reset();
            vorschauZeichnen();
            emit standErsetzt();
            emit aktualisiert();
            // Comes last because the effective logo depends on the paths just loaded. The preview
            // drawn above uses the logo image at hand, and the fetch redraws it later.
            logoPruefen();
        },
        [this](const QString& satz) {
            // After an earlier success a failed reload is dropped silently, and the form keeps its
            // state.
            if (m_geladen) return;
            m_ladeFehler = satz;
            emit aktualisiert();
        });
}

// The logo task follows the effective logo path: a new path cancels the old fetch.
void WasserzeichenModell::logoPruefen() {
    const std::optional<QString> pfad = wirksamesLogo();
    // Two levels of optional: an empty outer one means nothing was checked yet, an empty inner one
    // means checked and no logo. The first call therefore goes on to `logoLaden` even without a
    // logo.
    if (m_logoFuer && *m_logoFuer == pfad) return;
    m_logoFuer = pfad;
    logoLaden();
}

void WasserzeichenModell::logoLaden() {
    // Needed even when no new fetch follows: an old one finishing late would bring back a logo
    // that was just removed.
    m_logo.abbrechen();
    const std::optional<QString> pfad = wirksamesLogo();
    const std::optional<BildAdressen> adressen = pfad ? m_bilder.adressen(*pfad) : std::nullopt;
    if (!adressen || !m_holen) {
        m_logoBild.reset();
        vorschauZeichnen();
        return;
    }
    m_logo.starten([this, url = adressen->original](Abbruch ab) -> QCoro::Task<void> {
        std::optional<QByteArray> bytes;
        // A failed fetch keeps the logo the preview had (below).
        if (auto versuch = co_await versucht([&] { return m_holen(url, ab); })) bytes = std::move(versuch.wert());
        // A failed fetch keeps the logo the preview had; bytes that are no image do too.
        if (bytes) {
            QBuffer puffer(&*bytes);
            puffer.open(QIODevice::ReadOnly);
            QImageReader leser(&puffer);
            if (leser.canRead()) {
                const QImage b = leser.read();
                m_logoBild = b.isNull() ? std::nullopt : std::optional<QImage>(b);
            }
        }
        vorschauZeichnen();
        emit aktualisiert();
    });
}

void WasserzeichenModell::melden(const QString& text) {
    m_meldung = text;
    emit aktualisiert();
}

void WasserzeichenModell::hochladenEnde() {
    m_laedtHoch = false;
    emit aktualisiert();
}

void WasserzeichenModell::logoDateiHochladen(const QString& datei) {
    if (m_laedtHoch) return;
    m_laedtHoch = true;
    emit aktualisiert();
    // Read off the main thread by the reader of files from outside: a huge file is never read,
    // a pipe never waited for.
    m_aktionen.starten(this, [datei](Empfaenger<WasserzeichenModell> selbst, Abbruch ab) -> QCoro::Task<void> {
        // A read cut short (cancelled) ends the busy state too.
        struct Ende {
            Empfaenger<WasserzeichenModell> selbst;
            bool gelesen = false;
            ~Ende() {
                if (!gelesen && selbst.lebt()) selbst->hochladenEnde();
            }
        } ende{selbst};
        const FremdeDatei::Gelesen g = co_await mitAbbruch(FremdeDatei::abseits(datei, logoMaxBytes), ab);
        // From here on the code below ends the busy state itself, and the destructor must not do
        // it a second time, as an upload may have set it again by then.
        ende.gelesen = true;
        if (!selbst.lebt()) co_return;
        // Must come before `logoHochladen`, which returns at once while the flag is set and then
        // sets it anew for the upload itself.
        selbst->m_laedtHoch = false;
        if (g.art == FremdeDatei::Gelesen::Art::zuGross)
            selbst->melden(selbst->text(QStringLiteral("logoMaxSize")));
        else if (!g.ok())
            selbst->melden(g.fehler);
        else
            selbst->logoHochladen(g.daten);
    });
}

void WasserzeichenModell::logoHochladen(const QByteArray& daten) {
    if (m_laedtHoch || daten.isEmpty()) return;
    // Checked here too, because bytes can arrive without passing through the file reader and its
    // limit. Exactly `logoMaxBytes` is still accepted.
    if (daten.size() > logoMaxBytes) return melden(text(QStringLiteral("logoMaxSize")));
    const Bildtyp typ = logoTyp(daten);
    m_laedtHoch = true;
    emit aktualisiert();
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    m_aktionen.starten(
        this, [quelle = &m_daten, daten, typ](Empfaenger<WasserzeichenModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            std::optional<QString> pfad;
            std::optional<RivurFehler> fehler;
            if (auto versuch = co_await versucht(
                    quelle->exposeDateiHochladen(daten, QStringLiteral("watermarks"), typ.endung, typ.mime, ab)))
                pfad = std::move(versuch.wert());
            else
                fehler = versuch.fehler();
            if (!selbst.lebt()) co_return;
            WasserzeichenModell& m = *selbst;
            if (fehler) {
                // Set directly instead of through `melden`, since `hochladenEnde` sends the
                // signal; listeners see the message and the end of the busy state together.
                m.m_meldung = fehler->meldung();
                m.hochladenEnde();
                co_return;
            }
            // Only the edited state gets the new path, so the page shows unsaved changes until
            // `speichern` runs. After a failure the former path stays.
            m.m_stand.logoPfad = *pfad;
            m.m_meldung.reset();
            m.logoPruefen();
            m.hochladenEnde();
        });
}

void WasserzeichenModell::verwerfen() {
    if (!m_gespeichert) return;
    // Compared before the state is overwritten, as afterwards both sides would be equal and the
    // preview would never be redrawn.
    const bool konfigAnders = m_stand.konfig != m_gespeichert->konfig;
    m_stand = *m_gespeichert;
    if (konfigAnders) vorschauZeichnen();
    emit standErsetzt();
    emit aktualisiert();
    logoPruefen();
}

void WasserzeichenModell::speichern() {
    // Nothing is sent before a load has succeeded, otherwise the defaults could replace the stored
    // settings. A save in progress blocks a second one.
    if (!m_geladen || m_knopf.laeuft()) return;
    m_knopf = Knopfzustand::arbeitet(QStringLiteral("Wird gespeichert"));
    m_meldung.reset();
    emit aktualisiert();
    // Runs in the state's scope, which outlives this model's screen: `selbst` says whether the model is still there.
    m_aktionen.starten(
        this,
        [quelle = &m_daten, kopie = m_stand](Empfaenger<WasserzeichenModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            std::optional<RivurFehler> fehler;
            if (const auto versuch = co_await versucht(
                    quelle->wasserzeichenSpeichern(kopie.an, kopie.logoPfad, kopie.konfig.json(), ab));
                !versuch)
                fehler = versuch.fehler();
            if (!selbst.lebt()) co_return;
            WasserzeichenModell& m = *selbst;
            if (fehler) {
                m.m_knopf = Knopfzustand::fehler(QStringLiteral("Erneut versuchen"));
                m.m_meldung = fehler->meldung();
                emit m.aktualisiert();
                co_return;
            }
            // Edits made meanwhile stay unsaved: the reference is what was sent.
            m.m_gespeichert = kopie;
            m.m_knopf = Knopfzustand::fertig(QStringLiteral("Gespeichert"));
            emit m.aktualisiert();
            // The model's own scope ends this wait with the model.
            m.m_aufgaben.starten([modell = &m](Abbruch warte) -> QCoro::Task<void> {
                co_await modell->m_uhr.warten(fertigDauer, warte);
                // A new save may have started during the wait; its button state must not be reset
                // to ready.
                if (modell->m_knopf.fall() != Knopfzustand::Fall::fertig) co_return;
                modell->m_knopf = Knopfzustand::bereit();
                emit modell->aktualisiert();
            });
        });
}
