/*
 * Turns symbol names into tinted pictures: a name is looked up in a table, its entry is split into
 * an outer SVG and an optional cut-out, and `bild` paints both as coverage before replacing the
 * colour. `malen` and the icon engine reach `bild` through `gezeichnet`, which asks a store of
 * finished pictures first; calling `bild` directly draws afresh each time. Parsed SVGs are kept
 * per thread, while the finished pictures are shared by all threads behind one lock. Requests can
 * be recorded between `merken(true)` and `merken(false)`, read with `gemerkt` and handed to
 * `vorzeichnen`, which fills the store before the symbols are painted.
 */
#include "design/Symbole.h"

#include <QCache>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QMutex>
#include <QPainter>
#include <QPixmapCache>
#include <QSet>
#include <QSvgRenderer>
#include <QtGlobal>

#include <array>
#include <memory>

namespace {
// Maps the names callers use to entries in the form that `teile` reads. Several names may share
// one file: `doc.text`, `doc.plaintext` and `text.page` all give `file-text`. The hash is built on
// the first call and never changed afterwards, so threads can read it without a lock.
const QHash<QString, QString>& tabelle() {
    static const QHash<QString, QString> t{
        {QStringLiteral("archivebox"), QStringLiteral("archive")},
        {QStringLiteral("arrow.backward"), QStringLiteral("arrow-left")},
        {QStringLiteral("arrow.clockwise"), QStringLiteral("rotate-cw")},
        {QStringLiteral("arrow.counterclockwise"), QStringLiteral("rotate-ccw")},
        {QStringLiteral("arrow.down"), QStringLiteral("arrow-down")},
        {QStringLiteral("arrow.down.circle"), QStringLiteral("circle-arrow-down")},
        {QStringLiteral("arrow.down.left"), QStringLiteral("arrow-down-left")},
        {QStringLiteral("arrow.forward"), QStringLiteral("arrow-right")},
        {QStringLiteral("arrow.left"), QStringLiteral("arrow-left")},
        {QStringLiteral("arrow.left.and.right.righttriangle.left.righttriangle.right"),
         QStringLiteral("arrow-left-right")},
        {QStringLiteral("arrow.right"), QStringLiteral("arrow-right")},
        {QStringLiteral("arrow.turn.down.right"), QStringLiteral("corner-down-right")},
        {QStringLiteral("arrow.turn.up.left"), QStringLiteral("corner-up-left")},
        {QStringLiteral("arrow.up"), QStringLiteral("arrow-up")},
        {QStringLiteral("arrow.up.and.down.righttriangle.up.righttriangle.down"), QStringLiteral("arrow-up-down")},
        {QStringLiteral("arrow.up.circle"), QStringLiteral("circle-arrow-up")},
        {QStringLiteral("arrow.up.left.and.arrow.down.right"), QStringLiteral("maximize-2")},
        {QStringLiteral("arrow.up.right"), QStringLiteral("arrow-up-right")},
        {QStringLiteral("arrow.uturn.backward"), QStringLiteral("undo-2")},
        {QStringLiteral("arrow.uturn.backward.circle"), QStringLiteral("kreis-zurueck")},
        {QStringLiteral("arrow.uturn.forward"), QStringLiteral("redo-2")},
        {QStringLiteral("arrowshape.turn.up.left"), QStringLiteral("reply")},
        {QStringLiteral("beach.umbrella"), QStringLiteral("umbrella")},
        {QStringLiteral("bed.double"), QStringLiteral("bed-double")},
        {QStringLiteral("bell"), QStringLiteral("bell")},
        {QStringLiteral("bell.badge"), QStringLiteral("bell-dot")},
        {QStringLiteral("bell.fill"), QStringLiteral("+bell")},
        {QStringLiteral("bell.slash"), QStringLiteral("bell-off")},
        {QStringLiteral("bold"), QStringLiteral("fett")},
        {QStringLiteral("book.pages"), QStringLiteral("book-open")},
        {QStringLiteral("briefcase"), QStringLiteral("briefcase")},
        {QStringLiteral("bubble.left.and.text.bubble.right"), QStringLiteral("messages-square")},
        {QStringLiteral("building.2"), QStringLiteral("building-2")},
        {QStringLiteral("calendar"), QStringLiteral("calendar")},
        {QStringLiteral("calendar.badge.checkmark"), QStringLiteral("calendar-check")},
        {QStringLiteral("calendar.badge.clock"), QStringLiteral("calendar-clock")},
        {QStringLiteral("calendar.badge.exclamationmark"), QStringLiteral("kalender-ausruf")},
        {QStringLiteral("calendar.badge.plus"), QStringLiteral("calendar-plus")},
        {QStringLiteral("car"), QStringLiteral("car")},
        {QStringLiteral("character.cursor.ibeam"), QStringLiteral("text-cursor")},
        {QStringLiteral("characters.uppercase"), QStringLiteral("case-upper")},
        {QStringLiteral("chart.line.uptrend.xyaxis"), QStringLiteral("chart-line")},
        {QStringLiteral("checklist"), QStringLiteral("list-checks")},
        {QStringLiteral("checkmark"), QStringLiteral("check")},
        {QStringLiteral("checkmark.circle"), QStringLiteral("circle-check")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("+circle/innen-haken")},
        {QStringLiteral("checkmark.seal"), QStringLiteral("badge-check")},
        {QStringLiteral("checkmark.shield"), QStringLiteral("shield-check")},
        {QStringLiteral("checkmark.square.fill"), QStringLiteral("+square/innen-haken")},
        {QStringLiteral("chevron.down"), QStringLiteral("chevron-down")},
        {QStringLiteral("chevron.left"), QStringLiteral("chevron-left")},
        {QStringLiteral("chevron.left.chevron.right"), QStringLiteral("chevrons-left-right")},
        {QStringLiteral("chevron.left.forwardslash.chevron.right"), QStringLiteral("code-xml")},
        {QStringLiteral("chevron.right"), QStringLiteral("chevron-right")},
        {QStringLiteral("chevron.up"), QStringLiteral("chevron-up")},
        {QStringLiteral("chevron.up.chevron.down"), QStringLiteral("chevrons-up-down")},
        {QStringLiteral("circle"), QStringLiteral("circle")},
        {QStringLiteral("circle.dashed"), QStringLiteral("circle-dashed")},
        {QStringLiteral("circle.dotted"), QStringLiteral("circle-dashed")},
        {QStringLiteral("circle.inset.filled"), QStringLiteral("circle-dot")},
        {QStringLiteral("clock"), QStringLiteral("clock")},
        {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("history")},
        {QStringLiteral("crop.rotate"), QStringLiteral("crop")},
        {QStringLiteral("cube"), QStringLiteral("box")},
        {QStringLiteral("desktopcomputer"), QStringLiteral("monitor")},
        {QStringLiteral("doc"), QStringLiteral("file")},
        {QStringLiteral("doc.badge.ellipsis"), QStringLiteral("file-clock")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("copy")},
        {QStringLiteral("doc.plaintext"), QStringLiteral("file-text")},
        {QStringLiteral("doc.richtext"), QStringLiteral("file-type")},
        {QStringLiteral("doc.text"), QStringLiteral("file-text")},
        {QStringLiteral("door.left.hand.open"), QStringLiteral("door-open")},
        {QStringLiteral("ellipsis"), QStringLiteral("ellipsis")},
        {QStringLiteral("envelope"), QStringLiteral("mail")},
        {QStringLiteral("envelope.open"), QStringLiteral("mail-open")},
        {QStringLiteral("eraser"), QStringLiteral("eraser")},
        {QStringLiteral("eurosign"), QStringLiteral("euro")},
        {QStringLiteral("exclamationmark"), QStringLiteral("ausruf")},
        {QStringLiteral("exclamationmark.bubble"), QStringLiteral("sprechblase-ausruf")},
        {QStringLiteral("exclamationmark.circle"), QStringLiteral("circle-alert")},
        {QStringLiteral("exclamationmark.triangle"), QStringLiteral("triangle-alert")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("+triangle-alert/innen-ausruf-dreieck")},
        {QStringLiteral("eye"), QStringLiteral("eye")},
        {QStringLiteral("eye.fill"), QStringLiteral("+eye/innen-pupille")},
        {QStringLiteral("eye.slash"), QStringLiteral("eye-off")},
        {QStringLiteral("folder"), QStringLiteral("folder")},
        {QStringLiteral("fork.knife"), QStringLiteral("utensils")},
        {QStringLiteral("globe"), QStringLiteral("globe")},
        {QStringLiteral("graduationcap"), QStringLiteral("graduation-cap")},
        {QStringLiteral("hammer"), QStringLiteral("hammer")},
        {QStringLiteral("hand.draw"), QStringLiteral("hand")},
        {QStringLiteral("house"), QStringLiteral("house")},
        {QStringLiteral("info.circle"), QStringLiteral("info")},
        {QStringLiteral("italic"), QStringLiteral("kursiv")},
        {QStringLiteral("key"), QStringLiteral("key-round")},
        {QStringLiteral("largecircle.fill.circle"), QStringLiteral("kreis-punkt-gross")},
        {QStringLiteral("leaf"), QStringLiteral("leaf")},
        {QStringLiteral("line.3.horizontal.decrease"), QStringLiteral("list-filter")},
        {QStringLiteral("line.3.horizontal.decrease.circle.fill"), QStringLiteral("+circle/innen-filter")},
        {QStringLiteral("link"), QStringLiteral("link")},
        {QStringLiteral("link.badge.minus"), QStringLiteral("unlink")},
        {QStringLiteral("list.bullet"), QStringLiteral("list")},
        {QStringLiteral("list.number"), QStringLiteral("list-ordered")},
        {QStringLiteral("lock"), QStringLiteral("lock")},
        {QStringLiteral("lock.fill"), QStringLiteral("schloss-voll")},
        {QStringLiteral("lock.shield"), QStringLiteral("schild-schloss")},
        {QStringLiteral("lock.slash"), QStringLiteral("schloss-gestrichen")},
        {QStringLiteral("lock.trianglebadge.exclamationmark"), QStringLiteral("schloss-ausruf")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("search")},
        {QStringLiteral("map"), QStringLiteral("map")},
        {QStringLiteral("map.slash"), QStringLiteral("map-pinned")},
        {QStringLiteral("mappin.and.ellipse"), QStringLiteral("map-pin")},
        {QStringLiteral("mappin.slash"), QStringLiteral("map-pin-off")},
        {QStringLiteral("message"), QStringLiteral("message-circle")},
        {QStringLiteral("mic"), QStringLiteral("mic")},
        {QStringLiteral("minus.circle"), QStringLiteral("circle-minus")},
        {QStringLiteral("moon.stars"), QStringLiteral("moon-star")},
        {QStringLiteral("paintpalette"), QStringLiteral("palette")},
        {QStringLiteral("paperplane"), QStringLiteral("send")},
        {QStringLiteral("pause.fill"), QStringLiteral("+pause")},
        {QStringLiteral("pencil"), QStringLiteral("pencil")},
        {QStringLiteral("pencil.and.ruler"), QStringLiteral("pencil-ruler")},
        {QStringLiteral("person"), QStringLiteral("user")},
        {QStringLiteral("perspective"), QStringLiteral("perspective")},
        {QStringLiteral("person.2"), QStringLiteral("users")},
        {QStringLiteral("person.badge.minus"), QStringLiteral("user-minus")},
        {QStringLiteral("person.crop.circle"), QStringLiteral("circle-user")},
        {QStringLiteral("person.crop.circle.badge.checkmark"), QStringLiteral("user-check")},
        {QStringLiteral("person.crop.circle.badge.exclamationmark"), QStringLiteral("person-ausruf")},
        {QStringLiteral("person.crop.circle.badge.questionmark"), QStringLiteral("person-frage")},
        {QStringLiteral("person.crop.circle.badge.xmark"), QStringLiteral("user-x")},
        {QStringLiteral("person.crop.circle.fill"), QStringLiteral("+circle/+innen-person")},
        {QStringLiteral("person.crop.square"), QStringLiteral("square-user")},
        {QStringLiteral("person.fill"), QStringLiteral("+user")},
        {QStringLiteral("person.text.rectangle"), QStringLiteral("contact")},
        {QStringLiteral("phone"), QStringLiteral("phone")},
        {QStringLiteral("photo"), QStringLiteral("image")},
        {QStringLiteral("photo.badge.plus"), QStringLiteral("image-plus")},
        {QStringLiteral("photo.on.rectangle"), QStringLiteral("images")},
        {QStringLiteral("photo.stack"), QStringLiteral("images")},
        {QStringLiteral("play.fill"), QStringLiteral("+play")},
        {QStringLiteral("plus"), QStringLiteral("plus")},
        {QStringLiteral("point.topleft.down.to.point.bottomright.curvepath"), QStringLiteral("spline")},
        {QStringLiteral("printer"), QStringLiteral("printer")},
        {QStringLiteral("qrcode"), QStringLiteral("qr-code")},
        {QStringLiteral("questionmark.circle"), QStringLiteral("circle-help")},
        {QStringLiteral("rectangle.3.group"), QStringLiteral("layout-panel-left")},
        {QStringLiteral("rectangle.portrait.and.arrow.right"), QStringLiteral("log-out")},
        {QStringLiteral("rectangle.split.3x1"), QStringLiteral("columns-3")},
        {QStringLiteral("rectangle.stack.badge.plus"), QStringLiteral("copy-plus")},
        {QStringLiteral("road.lanes"), QStringLiteral("route")},
        {QStringLiteral("rotate.left"), QStringLiteral("rotate-ccw-square")},
        {QStringLiteral("rotate.right"), QStringLiteral("rotate-cw-square")},
        {QStringLiteral("ruler"), QStringLiteral("pencil-ruler")},
        {QStringLiteral("scissors"), QStringLiteral("scissors")},
        {QStringLiteral("seal"), QStringLiteral("badge")},
        {QStringLiteral("seal.fill"), QStringLiteral("+siegel-voll")},
        {QStringLiteral("shippingbox"), QStringLiteral("package")},
        {QStringLiteral("slider.horizontal.3"), QStringLiteral("sliders-horizontal")},
        {QStringLiteral("sofa"), QStringLiteral("sofa")},
        {QStringLiteral("sofa.fill"), QStringLiteral("+sofa")},
        {QStringLiteral("sparkles"), QStringLiteral("sparkles")},
        {QStringLiteral("square"), QStringLiteral("square")},
        {QStringLiteral("square.and.arrow.down"), QStringLiteral("download")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("share")},
        {QStringLiteral("square.and.pencil"), QStringLiteral("square-pen")},
        {QStringLiteral("square.dashed"), QStringLiteral("square-dashed")},
        {QStringLiteral("square.grid.2x2"), QStringLiteral("layout-grid")},
        {QStringLiteral("square.split.2x1"), QStringLiteral("columns-2")},
        {QStringLiteral("square.split.2x2"), QStringLiteral("grid-2x2")},
        {QStringLiteral("square.split.bottomrightquarter"), QStringLiteral("layout-dashboard")},
        {QStringLiteral("square.stack.3d.up"), QStringLiteral("layers")},
        {QStringLiteral("star"), QStringLiteral("star")},
        {QStringLiteral("stop.fill"), QStringLiteral("+square")},
        {QStringLiteral("storefront"), QStringLiteral("store")},
        {QStringLiteral("sun.max"), QStringLiteral("sun")},
        {QStringLiteral("tablecells"), QStringLiteral("table")},
        {QStringLiteral("tag"), QStringLiteral("tag")},
        {QStringLiteral("testtube.2"), QStringLiteral("test-tubes")},
        {QStringLiteral("text.alignleft"), QStringLiteral("align-left")},
        {QStringLiteral("text.magnifyingglass"), QStringLiteral("text-search")},
        {QStringLiteral("text.page"), QStringLiteral("file-text")},
        {QStringLiteral("text.quote"), QStringLiteral("text-quote")},
        {QStringLiteral("text.viewfinder"), QStringLiteral("scan-text")},
        {QStringLiteral("tree"), QStringLiteral("baum")},
        {QStringLiteral("trash"), QStringLiteral("trash-2")},
        {QStringLiteral("tray"), QStringLiteral("inbox")},
        {QStringLiteral("tray.and.arrow.down"), QStringLiteral("ablage-pfeil")},
        {QStringLiteral("tray.and.arrow.up"), QStringLiteral("archive-restore")},
        {QStringLiteral("wand.and.sparkles"), QStringLiteral("wand-sparkles")},
        {QStringLiteral("wand.and.stars"), QStringLiteral("wand-sparkles")},
        {QStringLiteral("waveform"), QStringLiteral("audio-lines")},
        {QStringLiteral("wifi.exclamationmark"), QStringLiteral("wifi-ausruf")},
        {QStringLiteral("wifi.slash"), QStringLiteral("wifi-off")},
        {QStringLiteral("xmark"), QStringLiteral("x")},
        {QStringLiteral("xmark.circle"), QStringLiteral("circle-x")},
        {QStringLiteral("xmark.circle.fill"), QStringLiteral("+circle/innen-x")},
    };
    return t;
}

// A table entry: a file, "+file" for the file's shapes filled, "+file/inner" (or "+file/+inner")
// for the filled shapes with the inner file's strokes (or filled shapes) cut out.
struct Teile {
    // Complete resource path of the outer shapes, as `teile` builds it, not the bare file name
    // from the table.
    QString grund;
    bool grundGefuellt = false;
    // Resource path of the shapes to cut out; empty when the entry has no part after a slash,
    // which is how `bild` knows to skip the cutting step.
    QString innen;
    bool innenGefuellt = false;
};

// Splits an entry at its first slash and takes a leading plus off each half before the paths are
// built. "+circle/innen-haken" gives `:/symbole/circle.svg` filled and `:/symbole/innen-haken.svg`
// stroked; "+circle/+innen-person" has both filled; "bell" gives only a stroked outer file.
Teile teile(const QString& eintrag) {
    Teile t;
    // -1 when there is no slash; the whole entry is then the outer part and the inner part stays
    // empty.
    const qsizetype strich = eintrag.indexOf(QLatin1Char('/'));
    QString grund = strich < 0 ? eintrag : eintrag.left(strich);
    QString innen = strich < 0 ? QString() : eintrag.mid(strich + 1);
    if (grund.startsWith(QLatin1Char('+'))) {
        t.grundGefuellt = true;
        // The plus is a mark, not part of the file name, so it has to go before the path is put
        // together.
        grund.remove(0, 1);
    }
    if (innen.startsWith(QLatin1Char('+'))) {
        t.innenGefuellt = true;
        innen.remove(0, 1);
    }
    t.grund = QStringLiteral(":/symbole/%1.svg").arg(grund);
    // An empty inner part must not become the path `:/symbole/.svg`, since `bild` takes a
    // non-empty `innen` as an order to cut.
    if (!innen.isEmpty()) t.innen = QStringLiteral(":/symbole/%1.svg").arg(innen);
    return t;
}

// An SVG of the set read once; `gefuellt` fills its shapes as well as stroking them (open paths
// close for the fill). A renderer belongs to the thread that uses it, so each thread keeps its own;
// a file's symbol is drawn at several sizes (an icon's five) and in several colours.
QSvgRenderer& svg(const QString& datei, bool gefuellt) {
    // Index 0 holds the stroked renderers and index 1 the filled ones, because the same file can
    // be wanted both ways: `bell` strokes the file that `bell.fill` fills.
    thread_local QHash<QString, std::shared_ptr<QSvgRenderer>> gelesen[2];
    // `operator[]` inserts an empty pointer for a new file, and the assignments below fill that
    // slot through the reference. Callers get the renderer behind the pointer, so their reference
    // survives when the hash grows later.
    std::shared_ptr<QSvgRenderer>& r = gelesen[gefuellt ? 1 : 0][datei];
    if (r) return *r;
    if (!gefuellt) {
        r = std::make_shared<QSvgRenderer>(datei);
        return *r;
    }
    QFile f(datei);
    // A file that cannot be opened gives empty content and so an invalid renderer. That one is
    // kept as well: the file is not tried again on this thread, and `svgMalen` draws nothing for
    // it.
    QByteArray inhalt = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    // The search for the fill starts at the root tag, so text in front of it (an XML header or a
    // comment) is left alone.
    const qsizetype wurzel = inhalt.indexOf("<svg");
    const qsizetype ohne = inhalt.indexOf("fill=\"none\"", wurzel);
    // Replaces just the first `fill="none"` after the start of the root tag; 11 is the length of
    // that text. Shapes without a fill of their own inherit the one on the root element. Black is
    // as good as any opaque colour here, since `bild` keeps only the coverage. Without a match the
    // content is used as it was read.
    if (ohne >= 0) inhalt.replace(ohne, 11, "fill=\"#000\"");
    r = std::make_shared<QSvgRenderer>(inhalt);
    return *r;
}

// Draws the file scaled into `r` with the painter's current composition mode, so the same call
// serves for painting shapes and for cutting them out. A file that is missing or cannot be parsed
// leaves the picture as it was.
void svgMalen(QPainter& maler, const QString& datei, bool gefuellt, const QRectF& r) {
    QSvgRenderer& renderer = svg(datei, gefuellt);
    if (renderer.isValid()) renderer.render(&maler, r);
}

#ifndef NDEBUG
// An unknown name in a debug build: a magenta crossed box and one warning, so it is seen.
void fehlendMalen(QPainter& maler, const QRectF& r, const QString& name) {
    static QSet<QString> gewarnt;
    if (!gewarnt.contains(name)) {
        gewarnt.insert(name);
        qWarning("Unbekanntes Symbol: %s", qPrintable(name));
    }
    maler.save();
    maler.setPen(QPen(QColor(255, 0, 255), 1.5));
    maler.setBrush(QColor(255, 0, 255, 70));
    // Inset by 1 so that the pen of width 1.5, centred on the line, covers 0.25 to 1.75 from the
    // edge and is not clipped by the picture.
    maler.drawRect(r.adjusted(1, 1, -1, -1));
    maler.drawLine(r.topLeft() + QPointF(1, 1), r.bottomRight() - QPointF(1, 1));
    maler.drawLine(r.topRight() + QPointF(-1, 1), r.bottomLeft() + QPointF(1, -1));
    maler.restore();
}
#endif
}  // namespace

// Whether the table has the name; it does not check that the file behind it can be read.
bool Symbole::bekannt(const QString& name) { return tabelle().contains(name); }

// Path of the outer file, empty for an unknown name.
QString Symbole::datei(const QString& name) {
    const auto it = tabelle().constFind(name);
    if (it == tabelle().cend()) return {};
    return teile(*it).grund;
}

// Path of the cut-out file. Empty both for an unknown name and for a symbol without a cut-out, so
// use `bekannt` to tell the two apart.
QString Symbole::aussparung(const QString& name) {
    const auto it = tabelle().constFind(name);
    if (it == tabelle().cend()) return {};
    return teile(*it).innen;
}

// Tells whether the drawing code fills the outer file, not whether the symbol looks solid:
// `lock.fill` maps to `schloss-voll` without a plus and gives false here.
bool Symbole::gefuellt(const QString& name) {
    const auto it = tabelle().constFind(name);
    return it != tabelle().cend() && teile(*it).grundGefuellt;
}

// The names come in the hash's order, which is arbitrary; sort them before showing or comparing
// them.
QStringList Symbole::namen() { return tabelle().keys(); }

// Draws the symbol without consulting or filling the store. `groesse` is in logical units: 16 × 16
// at a ratio of 1.25 gives a picture of 20 × 20 pixels that still measures 16 × 16 when painted.
QImage Symbole::bild(const QString& name, QSize groesse, const QColor& farbe, qreal pixelVerhaeltnis) {
    const QSize pixel = (QSizeF(groesse) * pixelVerhaeltnis).toSize();
    QImage bild(pixel, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content, and the tint at the end keeps whatever alpha it finds,
    // so the picture must start out transparent.
    bild.fill(Qt::transparent);
    // Set before the painter begins, so that it works in logical units and the rectangles below
    // can use `groesse` instead of `pixel`.
    bild.setDevicePixelRatio(pixelVerhaeltnis);
    // A size of zero, or one that rounds to zero, makes a null image, on which a painter cannot
    // begin; the caller gets that null image back.
    if (pixel.isEmpty()) return bild;
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const auto it = tabelle().constFind(name);
#ifdef NDEBUG
    // With NDEBUG an unknown name is drawn as the `circle-help` file in the asked colour, without
    // a warning.
    const Teile t = teile(it == tabelle().cend() ? QStringLiteral("circle-help") : *it);
#else
    // Without NDEBUG an unknown name returns here, ahead of the tint, which would otherwise turn
    // the magenta box into the asked colour.
    if (it == tabelle().cend()) {
        fehlendMalen(p, QRectF(QPointF(0, 0), QSizeF(groesse)), name);
        return bild;
    }
    const Teile t = teile(*it);
#endif
    const QRectF r(QPointF(0, 0), QSizeF(groesse));
    // The outer shapes go first, in whatever colour the file has; cutting and tinting both work on
    // the alpha that this leaves.
    svgMalen(p, t.grund, t.grundGefuellt, r);
    if (!t.innen.isEmpty()) {
        // The inner shapes are cut out of the filled ones.
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        // DestinationOut lowers the existing alpha by the alpha drawn now: where the inner shape
        // is opaque the picture becomes fully transparent, so the background shows through a tick
        // or a pupil instead of a second colour.
        svgMalen(p, t.innen, t.innenGefuellt, r);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // Tint: keep the drawn coverage, replace its colour.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // SourceIn multiplies the colour by the alpha already there: an edge pixel covered by half
    // gets `farbe` at half its opacity, and untouched pixels stay transparent. A translucent
    // `farbe` makes the whole symbol translucent.
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(groesse)), farbe);
    return bild;
}

namespace {
// Reading and drawing the SVG costs far more than the picture: a screen paints the same few
// symbols over and over. Painting may run on worker threads, hence the lock.
struct Vorrat {
    // Guards all the other members. It is held for lookups and insertions but not while a picture
    // is drawn, so one slow symbol does not hold up other threads.
    QMutex sperre;
    // Pictures by the key from `schluessel`. The limit equals 4 MiB: a picture of 32 × 32 pixels
    // takes 4 bytes each, 4 KiB in all, so about a thousand of them fit. Beyond that the cache
    // drops the ones unused for longest, and they are drawn again when next asked for.
    QCache<QString, QImage> gemalt{4096};  // in KiB
    // Whether `gezeichnet` records the requests it gets.
    bool merken = false;
    // Keys of the requests already in `gemerkt`, so that a symbol painted many times is listed
    // once.
    QSet<QString> gemerkteSchluessel;
    // The recorded requests, in the order they were first made.
    QList<Symbole::Wunsch> gemerkt;
};

// The one store of the process, made on first use; C++ makes that initialisation safe when several
// threads arrive together.
Vorrat& vorrat() {
    static Vorrat v;
    return v;
}

// Holds everything that changes the pixels: `bell` at 16 × 16 in opaque black at ratio 1 gives
// "bell|16x16|ff000000|1". The colour goes in with 8 bits per channel, so two colours that differ
// only below that share one picture. A new property of `Wunsch` that affects the drawing must be
// added here, or requests differing in it would get each other's picture.
QString schluessel(const Symbole::Wunsch& w) {
    return QStringLiteral("%1|%2x%3|%4|%5")
        .arg(w.name)
        .arg(w.groesse.width())
        .arg(w.groesse.height())
        .arg(w.farbe.toArgb32(), 0, 16)
        .arg(w.verhaeltnis);
}

// Keeps `b` under `s` unless a picture is kept there already; the caller holds the lock.
void behalten(Vorrat& v, const QString& s, const QImage& b) {
    // Two threads can draw the same picture at once because drawing happens outside the lock; the
    // second one is then dropped here. The cache owns the new QImage, which shares its pixels with
    // `b`. The cost is at least 1, since a picture of 8 × 8 pixels (256 bytes) would otherwise
    // count as 0 and never use up the limit.
    if (!v.gemalt.contains(s)) v.gemalt.insert(s, new QImage(b), std::max<qsizetype>(1, b.sizeInBytes() / 1024));
}

// The picture from the store, drawn and kept when it is not there yet.
QImage gezeichnet(const Symbole::Wunsch& w) {
    Vorrat& v = vorrat();
    const QString s = schluessel(w);
    {
        const QMutexLocker halten(&v.sperre);
        // Recorded before the lookup, so that requests answered from the store are listed too;
        // otherwise a recording would miss every symbol painted before it began.
        if (v.merken && !v.gemerkteSchluessel.contains(s)) {
            v.gemerkteSchluessel.insert(s);
            v.gemerkt.append(w);
        }
        // Copied while the lock is held: the cache owns the object and may delete it on another
        // thread's next insertion. The copy is cheap and keeps the shared pixels alive.
        if (const QImage* da = v.gemalt.object(s)) return *da;
    }
    // Drawn without the lock, which leaves the store free for other threads; the price is that a
    // symbol may now and then be drawn twice.
    QImage b = Symbole::bild(w.name, w.groesse, QColor::fromRgba64(w.farbe), w.verhaeltnis);
    const QMutexLocker halten(&v.sperre);
    behalten(v, s, b);
    return b;
}
}  // namespace

// Paints the symbol at the top left of `rechteck` from the stored picture. It uses QImage
// throughout rather than QPixmap, so it also works for a painter on a worker thread.
void Symbole::malen(QPainter& maler, const QRectF& rechteck, const QString& name, const QColor& farbe) {
    if (rechteck.isEmpty()) return;
    // The device's ratio becomes part of the request, so a screen at ratio 2 gets its own picture
    // with twice the pixels per side instead of a scaled-up one.
    const qreal dpr = maler.device() ? maler.device()->devicePixelRatioF() : 1.0;
    // Rounded to whole units, which keeps the number of different pictures small; the target below
    // uses this size as well, so a rectangle 16.4 wide shows a picture of 16 unstretched.
    const QSize groesse = rechteck.size().toSize();
    maler.drawImage(QRectF(rechteck.topLeft(), QSizeF(groesse)), gezeichnet({name, groesse, farbe.rgba64(), dpr}));
}

void Symbole::merken(bool an) {
    Vorrat& v = vorrat();
    const QMutexLocker halten(&v.sperre);
    // Only the step from off to on starts a new list; calling with `true` again while recording
    // keeps what has been gathered.
    if (an && !v.merken) {
        v.gemerkteSchluessel.clear();
        v.gemerkt.clear();
    }
    // Switching off leaves the list in place, so `gemerkt` can still be read afterwards, up to the
    // next start.
    v.merken = an;
}

// A copy taken under the lock, so the caller can go through it while other threads go on
// recording.
QList<Symbole::Wunsch> Symbole::gemerkt() {
    Vorrat& v = vorrat();
    const QMutexLocker halten(&v.sperre);
    return v.gemerkt;
}

// Fills the store ahead of painting, for instance on a worker thread with a list from `gemerkt`.
// It calls `bild` itself rather than `gezeichnet`, so its own work is not recorded as requests. A
// list that needs more than the store's limit pushes out its own earlier pictures.
void Symbole::vorzeichnen(const QList<Wunsch>& wuensche, std::stop_token halt) {
    Vorrat& v = vorrat();
    for (const Wunsch& w : wuensche) {
        // Checked between pictures: one already begun is finished and kept, and what was drawn so
        // far stays in the store.
        if (halt.stop_requested()) return;
        const QString s = schluessel(w);
        {
            const QMutexLocker halten(&v.sperre);
            // A first look to spare the drawing; the lock is released again before the drawing
            // starts, and `behalten` repeats the check because the picture may have arrived
            // meanwhile.
            if (v.gemalt.contains(s)) continue;
        }
        const QImage b = bild(w.name, w.groesse, QColor::fromRgba64(w.farbe), w.verhaeltnis);
        const QMutexLocker halten(&v.sperre);
        behalten(v, s, b);
    }
}

namespace {
// A symbol's icon offered at a few sizes, each drawn only when first asked for: a window shows
// one of them, and drawing all from the SVG costs a millisecond. It answers as an icon holding all
// sizes would, since each answer comes from an icon holding the one that icon would pick.
class SymbolIconMotor : public QIconEngine {
public:
    SymbolIconMotor(QString name, QColor farbe) : m_name(std::move(name)), m_farbe(farbe) {}

    // Copies the icons made so far too; QIcon shares its data, so a clone does not draw those
    // sizes again.
    QIconEngine* clone() const override { return new SymbolIconMotor(*this); }
    QString key() const override { return QStringLiteral("Symbole"); }

    QSize actualSize(const QSize& groesse, QIcon::Mode modus, QIcon::State stand) override {
        return fuer(groesse).actualSize(groesse, modus, stand);
    }
    QPixmap pixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State stand) override {
        // Ratio 1.0 because `groesse` is taken as a count of pixels; `paint` has already
        // multiplied by the device's ratio.
        return fuer(groesse).pixmap(groesse, 1.0, modus, stand);
    }
    // The scale is ignored: the answer is the pixmap that `pixmap` gives for the same size.
    QPixmap scaledPixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State stand, qreal) override {
        return pixmap(groesse, modus, stand);
    }
    void paint(QPainter* maler, const QRect& rechteck, QIcon::Mode modus, QIcon::State stand) override {
        const qreal dpr = maler->device() ? maler->device()->devicePixelRatioF() : 1.0;
        // Asks for device pixels and paints them into the logical rectangle: 16 × 16 at ratio 2
        // asks for 32 × 32 and so uses the size of 32. Beyond 48 pixels the largest size is
        // stretched.
        maler->drawPixmap(rechteck, pixmap((QSizeF(rechteck.size()) * dpr).toSize(), modus, stand));
    }
    // Lists the sizes without drawing any of them; they are the same for every mode and state.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> alle;
        for (int s : seiten) alle << QSize(s, s);
        return alle;
    }

private:
    // Side lengths in pixels. They must stay in ascending order, since `fuer` takes the first one
    // that is large enough.
    static constexpr int seiten[] = {16, 20, 24, 32, 48};

    // An icon picks the smallest of its sizes that covers the asked area, else its largest.
    QIcon& fuer(const QSize& groesse) {
        // Areas are compared in 64 bits so that large sizes do not overflow. For example 22 × 22
        // is 484, more than 20 × 20 = 400, so the size of 24 is taken; 20 × 20 itself takes 20,
        // and 64 × 64 ends at 48.
        const qint64 flaeche = qint64(groesse.width()) * groesse.height();
        std::size_t i = 0;
        while (i + 1 < std::size(seiten) && qint64(seiten[i]) * seiten[i] < flaeche) ++i;
        // A null icon marks a size not drawn yet. It gets one pixmap for the normal mode, from
        // which QIcon derives the others, such as the disabled look.
        QIcon& icon = m_je[i];
        if (icon.isNull())
            icon.addPixmap(
                QPixmap::fromImage(gezeichnet({m_name, QSize(seiten[i], seiten[i]), m_farbe.rgba64(), 1.0})));
        return icon;
    }

    QString m_name;
    QColor m_farbe;
    // One icon for each entry of `seiten`, at the same index.
    std::array<QIcon, std::size(seiten)> m_je;
};
}  // namespace

// Draws nothing yet; the QIcon takes ownership of the engine. The name is not checked here, so an
// unknown one shows only when the first picture is drawn.
QIcon Symbole::icon(const QString& name, const QColor& farbe) { return QIcon(new SymbolIconMotor(name, farbe)); }
