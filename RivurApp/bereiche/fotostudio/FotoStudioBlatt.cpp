/*
 * Builds the photo studio's dialog: a head with undo, redo and save, the stage with its tool
 * strip, and a panel whose controls depend on the chosen tool. The controls write to the model;
 * the model answers with zustandGeaendert, and folgen then reads its state back into the widgets.
 * Each panel builder leaves small update functions in m_tafelFolgen, which folgen runs once the
 * panel fits the tool. Loading starts at the first show, the layout switches with the width, and
 * closing goes through reject, which asks first when the model does not agree to it.
 */
#include "bereiche/fotostudio/FotoStudioBlatt.h"

#include "bereiche/fotostudio/FotoBuehne.h"
#include "design/Blatt.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Umbruch.h"
#include "design/Zustandsknopf.h"
#include "design/Werkzeugknopf.h"
#include "design/Knopfname.h"
#include "design/Kurzinfo.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Width in pixels from which the panel stands beside the stage: at 900 it is beside it, at 899
// below. The dialog's usual minimum width is the same 900, so the narrow form appears only after
// einpassen has lowered that minimum for a small parent window.
constexpr int schmalUnter = 900;

// A look tile: the thumbnail (or the field colour) 88 × 66 with a gold border when chosen, the
// title under it.
class LookKachel : public QAbstractButton {
public:
    LookKachel(const QString& titel, QWidget* eltern) : QAbstractButton(eltern) {
        setText(titel);
        setAccessibleName(titel);
        // The width is the 88 pixel picture plus 2 on either side; the height is the picture's 66,
        // a gap of 4, one line of text and 4 spare. paintEvent repeats these numbers for the
        // picture and the title, so both places must change together.
        setFixedSize(92, 66 + 4 + fontMetrics().height() + 4);
        setCursor(Qt::PointingHandCursor);
    }
    // Runs from the panel's update functions at each state change, so a tile that had no thumbnail
    // yet gets it at a later call. The description says to a screen reader what the gold border
    // shows, since the button is not checkable and has no such state of its own.
    void setzen(const QImage& bild, bool gewaehlt) {
        m_bild = bild;
        m_gewaehlt = gewaehlt;
        setAccessibleDescription(gewaehlt ? QStringLiteral("Ausgewählt") : QString());
        update();
    }
    bool gewaehlt() const { return m_gewaehlt; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF kachel(2, 0, 88, 66);
        QPainterPath form;
        form.addRoundedRect(kachel, 10, 10);
        // The clip rounds the picture's corners and cuts its overhang. It has to be undone before
        // the title is drawn, because the title lies below the tile and would be clipped away.
        p.save();
        p.setClipPath(form);
        if (m_bild.isNull())
            p.fillRect(kachel, RivurFarbe::feld.jetzt());
        else {
            // Fills the tile without distortion by scaling until both sides are covered, then
            // centring. A 400 × 200 picture becomes 132 × 66; the tile's centre is at x = 46, so
            // it is drawn from -20 to 112 and the clip takes 22 pixels off each side.
            const QSizeF s = m_bild.size().scaled(kachel.size().toSize(), Qt::KeepAspectRatioByExpanding);
            const QRectF ziel(kachel.center().x() - s.width() / 2, kachel.center().y() - s.height() / 2, s.width(),
                              s.height());
            p.drawImage(ziel, m_bild);
        }
        p.restore();
        if (m_gewaehlt) {
            // A 2 pixel pen paints one pixel to either side of its path. Inset by 1, the border
            // covers the tile's outermost two pixels and none of it falls outside; the radius
            // shrinks from 10 to 9 to stay parallel to the clip.
            p.setPen(QPen(RivurFarbe::gold.jetzt(), 2));
            p.drawRoundedRect(kachel.adjusted(1, 1, -1, -1), 9, 9);
        }
        QFont f = RivurSchrift::fussnote();
        if (m_gewaehlt) f.setWeight(RivurSchrift::gewicht(QFont::Medium));
        p.setFont(f);
        p.setPen((m_gewaehlt ? RivurFarbe::text : RivurFarbe::textLeise).jetzt());
        const QRectF zeile(0, 70, width(), height() - 70);
        // Measured with the font that is drawn, including the heavier weight of a chosen tile, so
        // a title that fits while unchosen may be shortened once chosen.
        p.drawText(zeile, Qt::AlignHCenter | Qt::AlignTop, QFontMetrics(f).elidedText(text(), Qt::ElideRight, width()));
    }

private:
    QImage m_bild;
    bool m_gewaehlt = false;
};

// A format chip: a capsule, gold when chosen.
class FormatChip : public QAbstractButton {
public:
    FormatChip(const QString& titel, QWidget* eltern) : QAbstractButton(eltern) {
        setText(titel);
        setAccessibleName(titel);
        QFont f = RivurSchrift::klein();
        f.setWeight(RivurSchrift::gewicht(QFont::Medium));
        setFont(f);
        setFixedHeight(36);
        // Leaves 12 pixels on each side of the title. The font is set on the widget above, and the
        // painter starts with the widget's font, so the measured and the drawn width agree.
        setMinimumWidth(QFontMetrics(f).horizontalAdvance(titel) + 24);
        setCursor(Qt::PointingHandCursor);
    }
    void setzeGewaehlt(bool g) {
        m_gewaehlt = g;
        setAccessibleDescription(g ? QStringLiteral("Ausgewählt") : QString());
        update();
    }
    bool gewaehlt() const { return m_gewaehlt; }
    // QAbstractButton itself offers no usable size hint; without this one the wrapping layout
    // would have no natural size to place the chip by.
    QSize sizeHint() const override { return QSize(minimumWidth(), 36); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        // A radius of half the height, 18 at the fixed 36, turns both ends into half circles.
        form.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.fillPath(form, (m_gewaehlt ? RivurFarbe::goldHell : RivurFarbe::flaeche).jetzt());
        p.setPen((m_gewaehlt ? RivurFarbe::aufGold : RivurFarbe::text).jetzt());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_gewaehlt = false;
};

// A round symbol button on the surface colour, 44 × 44.
class SymbolKnopf : public QAbstractButton {
public:
    SymbolKnopf(const QString& symbol, const QString& titel, QWidget* eltern)
        : QAbstractButton(eltern), m_symbol(symbol) {
        setAccessibleName(titel);
        Kurzinfo::setzen(*this, titel);
        setFixedSize(44, 44);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(RivurFarbe::flaeche.jetzt());
        p.drawEllipse(QRectF(rect()));
        // 12 + 20 + 12 gives the fixed 44, which keeps the symbol in the centre. Another button
        // size needs another offset here.
        Symbole::malen(p, QRectF(12, 12, 20, 20), m_symbol, RivurFarbe::text.jetzt());
    }

private:
    QString m_symbol;
};

// The compare control: pressed and held, the stage shows the original.
class VergleichKnopf : public QAbstractButton {
public:
    // Keeps a reference to the model, which must therefore outlive the button. The button itself
    // is short-lived: vergleichsZeile makes a new one for each panel.
    VergleichKnopf(FotoStudioModell& modell, QWidget* eltern) : QAbstractButton(eltern), m_modell(modell) {
        setText(modell.text(QStringLiteral("compare"), QStringLiteral("Original zeigen (Leertaste halten)")));
        setAccessibleName(text());
        setMinimumHeight(44);
        setMinimumWidth(120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Assistive technologies toggle instead of holding.
        connect(this, &QAbstractButton::clicked, this, [this] {
            // A click after a real hold must not toggle, or the original would come back just as
            // the finger lifts; mouseReleaseEvent sets m_gehalten for that case. A click without a
            // mouse hold finds it false and switches the original on or off.
            if (!m_gehalten) m_modell.originalZeigen(!m_modell.zeigtOriginal());
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor farbe = (m_modell.zeigtOriginal() ? RivurFarbe::gold : RivurFarbe::textLeise).jetzt();
        QFont f = RivurSchrift::klein();
        // The 24 pixels kept free hold the 16 pixel symbol, its gap of 6 and 2 spare. A text that
        // is too wide is first tried at a factor of 0.85, and only what still does not fit is cut
        // with an ellipsis.
        const int platz = width() - 24;
        if (QFontMetrics(f).horizontalAdvance(text()) > platz) f = inGroesseVon(f, f, 0.85);
        p.setFont(f);
        const QString t = QFontMetrics(f).elidedText(text(), Qt::ElideRight, platz);
        const int tb = QFontMetrics(f).horizontalAdvance(t);
        // Symbol and text are set against the right edge as one group, with x as the text's left
        // edge. The text is at most width() - 24 wide, so x is at least 24 and the symbol,
        // starting 22 before it, stays inside the button.
        const double x = width() - tb;
        Symbole::malen(p, QRectF(x - 22, (height() - 16) / 2.0, 16, 16), QStringLiteral("square.split.2x1"), farbe);
        p.setPen(farbe);
        p.drawText(QRectF(x, 0, tb, height()), Qt::AlignVCenter | Qt::AlignLeft, t);
    }
    void mousePressEvent(QMouseEvent* e) override {
        m_gehalten = false;
        m_anfang = e->position();
        m_modell.druecken(50ms);
        QAbstractButton::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPointF d = e->position() - m_anfang;
        // Measured from the point of the press, not from the last move. 30 right and 30 down make
        // about 42.4 and count as letting go; 25 and 25 make about 35.4 and do not.
        if (std::hypot(d.x(), d.y()) > 40) m_modell.loslassen();
        QAbstractButton::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The order matters. Whether the original is showing has to be read before loslassen is
        // called, and the flag has to stand before the base class runs, because that emits clicked
        // from inside this call. Afterwards it is cleared, so that a later click from the keyboard
        // or an assistive tool toggles again.
        m_gehalten = m_modell.zeigtOriginal();
        m_modell.loslassen();
        QAbstractButton::mouseReleaseEvent(e);
        m_gehalten = false;
    }

private:
    FotoStudioModell& m_modell;
    QPointF m_anfang;
    bool m_gehalten = false;
};

// A slider row that resets on a double click anywhere on it.
class ReglerZeile : public QWidget {
public:
    // Set by reglerZeile. It may stay empty, and calling an empty std::function throws, hence the
    // test before the call.
    std::function<void()> zurueck;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (zurueck) zurueck();
    }
};

// The slider takes mouse events for itself, so a double click on it would not reach the row around
// it. It therefore carries the same reset callback as ReglerZeile.
class ReglerSchieber : public QSlider {
public:
    std::function<void()> zurueck;
    explicit ReglerSchieber(QWidget* eltern) : QSlider(Qt::Horizontal, eltern) {}

protected:
    // Does not call the base class, whose default treats a double click as one more press; that
    // could start a drag or move the handle right after the reset.
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (zurueck) zurueck();
    }
};

// Makes a wrapping note that is hidden while its text is empty, as a layout leaves no gap for a
// hidden widget. Whoever changes the text later must set the visibility again, as autoTafel does.
Beschriftung* hinweis(const QString& text, const Farbe& farbe, QWidget* eltern) {
    auto* h = new Beschriftung(text, RivurSchrift::fussnote, farbe, eltern);
    h->setWordWrap(true);
    h->setVisible(!text.isEmpty());
    return h;
}

}  // namespace

// Builds the fixed parts first and connects them to the model last. The panel area stays empty
// until the closing call of folgen: m_tafelFuer holds nothing yet, so that call builds the first
// panel. Model and clock are not owned and must outlive the dialog.
FotoStudioBlatt::FotoStudioBlatt(FotoStudioModell& modell, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(&modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("fotoStudioBlatt"));
    setWindowTitle(m_modell->text(QStringLiteral("title"), QStringLiteral("Foto-Studio")));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(900, 680);
    // No resize event reaches the dialog yet: Qt holds it back until the widget is shown. That
    // matters because resizeEvent calls anordnen, which uses widgets created further down.
    resize(1100, 760);
    setFocusPolicy(Qt::StrongFocus);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund);
    auto* l = new QVBoxLayout(grund);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    // Toolbar: the kit's head, undo, redo and "Übernehmen" at its confirm place.
    auto* schliessen = new BlattSchliessen(
        m_modell->text(QStringLiteral("close"), QStringLiteral("Schließen")), [this] { reject(); }, grund);
    schliessen->setObjectName(QStringLiteral("studioSchliessen"));
    auto* titel = new Beschriftung(windowTitle(), RivurSchrift::textBetont, RivurFarbe::text, grund);
    titel->setObjectName(QStringLiteral("studioTitel"));
    const QString undo = m_modell->text(QStringLiteral("undo"), QStringLiteral("Rückgängig"));
    const QString redo = m_modell->text(QStringLiteral("redo"), QStringLiteral("Wiederherstellen"));
    m_rueckgaengig = new Werkzeugknopf(QStringLiteral("arrow.uturn.backward"), {}, grund);
    m_rueckgaengig->setObjectName(QStringLiteral("studioRueckgaengig"));
    knopfBenennen(m_rueckgaengig, undo, undo + QStringLiteral(" (Strg+Z)"));
    connect(m_rueckgaengig, &QToolButton::clicked, this, [this] { m_modell->rueckgaengig(); });
    m_wiederherstellen = new Werkzeugknopf(QStringLiteral("arrow.uturn.forward"), {}, grund);
    m_wiederherstellen->setObjectName(QStringLiteral("studioWiederherstellen"));
    knopfBenennen(m_wiederherstellen, redo, redo + QStringLiteral(" (Strg+Umschalt+Z)"));
    connect(m_wiederherstellen, &QToolButton::clicked, this, [this] { m_modell->wiederherstellen(); });
    m_sichern = new BlattSichern(
        m_modell->text(QStringLiteral("save"), QStringLiteral("Übernehmen")), false, [this] { m_modell->speichern(); },
        uhr, grund);
    m_sichern->setObjectName(QStringLiteral("studioSichern"));
    m_sichern->knopf()->setObjectName(QStringLiteral("studioUebernehmen"));
    Kurzinfo::setzen(*m_sichern->knopf(), m_sichern->knopf()->text() + QStringLiteral(" (Strg+Eingabe)"));
    l->addWidget(new BlattKopf(titel, schliessen,
                               BlattKopf::platz({m_rueckgaengig, m_wiederherstellen, m_sichern}, grund), grund));

    // Makes a shortcut that belongs to the dialog and works whichever of its widgets has the
    // focus. It does not depend on a button, so a disabled button does not switch its shortcut
    // off.
    auto kurz = [this](const QKeySequence& k, std::function<void()> f) {
        auto* s = new QShortcut(k, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, std::move(f));
        return s;
    };
    kurz(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { m_modell->rueckgaengig(); });
    kurz(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { m_modell->wiederherstellen(); });
    // The shortcut bypasses the save button and has to check for itself what the button shows:
    // that there is something to save and that no save is running. Otherwise a second Ctrl+Return
    // could start another save during the first.
    kurz(QKeySequence(Qt::CTRL | Qt::Key_Return), [this] {
        if (m_modell->sichernMoeglich() && !m_modell->knopf().laeuft()) m_modell->speichern();
    });

    // Body: the stage column and the panel column.
    auto* koerper = new QWidget(grund);
    // A plain QBoxLayout instead of QHBoxLayout, because anordnen turns its direction at run time.
    m_koerper = new QBoxLayout(QBoxLayout::LeftToRight, koerper);
    m_koerper->setContentsMargins(0, 0, 0, 0);
    m_koerper->setSpacing(0);
    l->addWidget(koerper, 1);

    auto* spalte = new QWidget(koerper);
    auto* sl = new QVBoxLayout(spalte);
    sl->setContentsMargins(12, 12, 12, 12);
    sl->setSpacing(8);
    auto* buehnenFeld = new QWidget(spalte);
    // The grid has a single cell shared by stage, spinner and error note, so they lie over each
    // other. Siblings created later are stacked higher; the stage must be created first or it
    // would cover the other two.
    auto* bg = new QGridLayout(buehnenFeld);
    bg->setContentsMargins(0, 0, 0, 0);
    m_buehne = new FotoBuehne(*m_modell, buehnenFeld);
    bg->addWidget(m_buehne, 0, 0);
    // While the photo loads: the spinner in the middle of the stage, its line beneath.
    m_ladeKreisel = new KreiselAnsicht(m_uhr, buehnenFeld);
    m_ladeKreisel->setObjectName(QStringLiteral("studioLaedt"));
    bg->addWidget(m_ladeKreisel, 0, 0, Qt::AlignCenter);
    // The error note: symbol and sentence on glass at the bottom, shaken at each failure.
    m_hinweis = new GlasFlaeche(GlasFlaeche::Form::rechteck, 10, buehnenFeld);
    m_hinweis->setObjectName(QStringLiteral("studioHinweis"));
    m_hinweis->setMaximumWidth(520);
    auto* hl = new QHBoxLayout(m_hinweis);
    hl->setContentsMargins(12, 12, 12, 12);
    hl->setSpacing(8);
    auto* warnung = new Sinnbild(QStringLiteral("exclamationmark.triangle"), 16, RivurFarbe::fehler, m_hinweis);
    hl->addWidget(warnung, 0, Qt::AlignTop);
    m_meldung = new Beschriftung({}, RivurSchrift::klein, RivurFarbe::fehler, m_hinweis);
    m_meldung->setObjectName(QStringLiteral("studioMeldung"));
    m_meldung->setWordWrap(true);
    hl->addWidget(m_meldung, 1);
    m_ruetteln = Ruetteleffekt::anbringen(m_hinweis, uhr);
    bg->addWidget(m_hinweis, 0, 0, Qt::AlignHCenter | Qt::AlignBottom);
    sl->addWidget(buehnenFeld, 1);

    // Tool strip on a glass capsule.
    auto* streifen = new GlasFlaeche(GlasFlaeche::Form::kapsel, 16, spalte);
    streifen->setObjectName(QStringLiteral("studioWerkzeuge"));
    m_werkzeugStreifen = streifen;
    auto* st = new QHBoxLayout(streifen);
    st->setContentsMargins(4, 4, 4, 4);
    st->setSpacing(4);
    // The buttons are appended in the order of werkzeuge(). folgen finds the tool for a button by
    // the same index, so the strip must hold exactly one button per entry, in that order.
    for (Werkzeug w : FotoStudioModell::werkzeuge()) {
        auto* k = new QToolButton(streifen);
        k->setObjectName(QStringLiteral("werkzeug-") + FotoStudioModell::roh(w));
        k->setText(m_modell->werkzeugTitel(w));
        knopfBenennen(k, k->text());
        k->setAutoRaise(true);
        k->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        k->setIconSize(QSize(20, 20));
        k->setMinimumSize(72, 52);
        // The tool is captured by value, since the loop variable is gone by the time of the click.
        // The button changes nothing itself; its gold colour comes from folgen after the model has
        // accepted the choice.
        connect(k, &QToolButton::clicked, this, [this, w] { m_modell->waehlen(w); });
        st->addWidget(k);
        m_werkzeugKnoepfe.append(k);
    }
    auto* streifenZeile = new QHBoxLayout;
    streifenZeile->addStretch();
    streifenZeile->addWidget(streifen);
    streifenZeile->addStretch();
    sl->addLayout(streifenZeile);
    m_werkzeugTitel = new Beschriftung({}, RivurSchrift::etikett, RivurFarbe::textLeise, spalte);
    m_werkzeugTitel->setObjectName(QStringLiteral("studioWerkzeugTitel"));
    m_werkzeugTitel->setAlignment(Qt::AlignHCenter);
    sl->addWidget(m_werkzeugTitel);
    m_koerper->addWidget(spalte, 1);
    // Both hairlines sit in the layout from the start. anordnen shows the one that suits the
    // direction and hides the other.
    m_trennerSenkrecht = new Haarlinie(Qt::Vertical, koerper);
    m_trennerWaagrecht = new Haarlinie(Qt::Horizontal, koerper);
    m_koerper->addWidget(m_trennerSenkrecht);
    m_koerper->addWidget(m_trennerWaagrecht);

    m_tafelFlaeche = new QScrollArea(koerper);
    m_tafelFlaeche->setObjectName(QStringLiteral("studioTafelFlaeche"));
    m_tafelFlaeche->setWidgetResizable(true);
    // The panel's content is resized to the width of the area, so it needs to scroll only
    // downwards.
    m_tafelFlaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tafelFlaeche->setFrameShape(QFrame::NoFrame);
    m_tafelFlaeche->setAutoFillBackground(true);
    QPalette pal = m_tafelFlaeche->palette();
    pal.setColor(QPalette::Window, RivurFarbe::karte.jetzt());
    m_tafelFlaeche->setPalette(pal);
    m_koerper->addWidget(m_tafelFlaeche, 0);

    // Key events go to whichever widget has the focus, and the parent window's resize goes to that
    // window; a filter on the application sees both. Qt drops the filter by itself when the dialog
    // is destroyed.
    qApp->installEventFilter(this);
    connect(m_modell, &FotoStudioModell::zustandGeaendert, this, &FotoStudioBlatt::folgen);
    // Calls the base class's accept, so a close that the model itself asks for does not pass
    // through the question in reject.
    connect(m_modell, &FotoStudioModell::schliessen, this, [this] { QDialog::accept(); });
    anordnen();
    folgen();
}

bool FotoStudioBlatt::breit() const { return width() >= schmalUnter; }

// Applies the wide or narrow form and can be repeated at will. setFixedWidth and setFixedHeight
// set minimum and maximum together, so each branch first frees the direction that the other one
// had fixed; without that the panel would keep its height of 250 after returning to the wide form.
void FotoStudioBlatt::anordnen() {
    m_trennerSenkrecht->setVisible(breit());
    m_trennerWaagrecht->setVisible(!breit());
    if (breit()) {
        m_koerper->setDirection(QBoxLayout::LeftToRight);
        m_tafelFlaeche->setMinimumHeight(0);
        m_tafelFlaeche->setMaximumHeight(QWIDGETSIZE_MAX);
        m_tafelFlaeche->setFixedWidth(340);
    } else {
        m_koerper->setDirection(QBoxLayout::TopToBottom);
        m_tafelFlaeche->setMinimumWidth(0);
        m_tafelFlaeche->setMaximumWidth(QWIDGETSIZE_MAX);
        m_tafelFlaeche->setFixedHeight(250);
    }
    // The narrow buttons show icons alone, so the chosen tool's name appears beneath them.
    // isVisibleTo asks whether the strip would show if the dialog did; isVisible would be false
    // here during construction, before the dialog is on screen.
    m_werkzeugTitel->setVisible(!breit() && m_werkzeugStreifen->isVisibleTo(this));
    for (QToolButton* k : m_werkzeugKnoepfe) {
        k->setToolButtonStyle(breit() ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        k->setMinimumSize(breit() ? QSize(72, 52) : QSize(50, 44));
    }
}

void FotoStudioBlatt::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    anordnen();
}

// A dialog can be shown more than once, but fitting, focus and loading belong to the first time.
// m_gezeigt also opens the branch in eventFilter that follows the parent's size.
void FotoStudioBlatt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_gezeigt) return;
    m_gezeigt = true;
    einpassen();
    // Gives the focus to the dialog itself instead of leaving it with one of its buttons; the
    // strong focus policy set in the constructor allows this.
    setFocus();
    m_modell->laden();
}

// The close button, Escape and the window's own close control all arrive here. If abbrechen
// agrees, the dialog closes at once; otherwise the user is asked. m_fragt keeps a repeated Escape
// from putting a second question on top of the first.
void FotoStudioBlatt::reject() {
    if (m_modell->abbrechen()) return QDialog::reject();
    if (m_fragt) return;
    m_fragt = true;
    Dialoge::Frage f;
    f.name = QStringLiteral("studioVerwerfen");
    f.titel = m_modell->text(QStringLiteral("unsavedTitle"), QStringLiteral("Änderungen verwerfen?"));
    f.text = m_modell->text(QStringLiteral("unsavedBody"), QStringLiteral("An diesem Foto sind Änderungen offen."));
    f.knoepfe = {
        {QStringLiteral("verwerfen"), m_modell->text(QStringLiteral("unsavedDiscard"), QStringLiteral("Verwerfen")),
         Dialoge::Knopf::Rolle::zerstoerend},
        {QStringLiteral("weiter"), m_modell->text(QStringLiteral("unsavedKeep"), QStringLiteral("Weiter bearbeiten")),
         Dialoge::Knopf::Rolle::abbrechen}};
    f.standard = QStringLiteral("weiter");
    // The answer comes through the callback, which frees m_fragt whatever was chosen, so a later
    // attempt to close asks again. Discarding calls the base class directly, since the dialog's
    // own reject would consult the model once more.
    Dialoge::fragen(this, f, [this](const QString& antwort) {
        m_fragt = false;
        if (antwort == QLatin1String("verwerfen")) QDialog::reject();
    });
}

// Fits the dialog to its parent's window less 40 pixels in each direction. A window of 1000 × 700
// leaves 960 × 660, still the wide form; one of 860 × 600 leaves 820 × 560, which is narrow.
// Without a parent the constructor's sizes stay.
void FotoStudioBlatt::einpassen() {
    // Never larger than the window it stands over.
    QWidget* fenster = parentWidget() ? parentWidget()->window() : nullptr;
    if (!fenster) return;
    const QSize platz = fenster->size() - QSize(40, 40);
    // The minimum has to drop first: resize does not go below the current minimum, so in a small
    // window the dialog would otherwise stop at 900 × 680.
    setMinimumSize(QSize(900, 680).boundedTo(platz));
    resize(QSize(1100, 760).boundedTo(platz));
}

// Watches two things for the whole application: the parent window's resize, which is passed on
// after the dialog has refitted itself, and the space bar, which is consumed. Qt sends a resize
// event after the new size is stored, so einpassen already reads the new one.
bool FotoStudioBlatt::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Resize && parentWidget() && o == parentWidget()->window() && m_gezeigt) einpassen();
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && isVisible()) {
        auto* w = qobject_cast<QWidget*>(o);
        auto* k = static_cast<QKeyEvent*>(e);
        // Only keys meant for widgets of this dialog count; the discard question, being a window
        // of its own, keeps its space bar. Press and release are both swallowed, so a focused
        // button inside the dialog is not clicked by the key that shows the original.
        if (w && w->window() == this && k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            // X11 repeats press and release pairs while a key is held: only the real ones count.
            if (!k->isAutoRepeat()) m_modell->originalZeigen(e->type() == QEvent::KeyPress);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Brings the widgets in line with the model after each change. It only reads the model, so it can
// run as often as needed. Fixed parts are set first, then the panel is rebuilt if necessary, and
// only then do the update functions run, because a rebuild replaces their list.
void FotoStudioBlatt::folgen() {
    const FotoStudioModell& m = *m_modell;
    m_rueckgaengig->setEnabled(!m.schritte().verlauf.isEmpty());
    m_wiederherstellen->setEnabled(!m.schritte().zukunft.isEmpty());
    m_sichern->setzeArbeitet(m.knopf().laeuft());
    m_sichern->knopf()->setEnabled(m.sichernMoeglich());
    m_ladeKreisel->setVisible(m.laedt());
    m_hinweis->setVisible(m.meldung().has_value());
    m_meldung->setText(m.meldung().value_or(QString()));
    // A wrapping label asks for little width: the sentence takes one line up to the note's limit.
    m_meldung->setMinimumWidth(std::min(QFontMetrics(m_meldung->font()).horizontalAdvance(m_meldung->text()) + 2, 460));
    m_ruetteln->setzeAusloeser(m.fehler());
    // Without a photo (its load failed) no tool, look or slider has anything to act on: the
    // panel's controls and the tool strip stay in their disabled form, the message and
    // "Schließen" work.
    const bool ohneFoto = !m.laedt() && !m.vorschauQuelle().has_value();
    for (int i = 0; i < m_werkzeugKnoepfe.size(); ++i) {
        const Werkzeug w = FotoStudioModell::werkzeuge()[i];
        QToolButton* k = m_werkzeugKnoepfe[i];
        const bool an = w == m.werkzeug();
        k->setAccessibleDescription(an ? QStringLiteral("Ausgewählt") : QString());
        // The missing photo is tested first, so even the chosen tool loses its gold then. Icon and
        // caption take the same colour: the icon is drawn in it, the caption gets it through the
        // palette.
        const Farbe& farbe = ohneFoto ? RivurFarbe::textBlass : an ? RivurFarbe::gold : RivurFarbe::textLeise;
        k->setIcon(Symbole::icon(FotoStudioModell::symbol(w), farbe.jetzt()));
        QPalette p = k->palette();
        p.setColor(QPalette::ButtonText, farbe.jetzt());
        k->setPalette(p);
    }
    // The narrow layout's tool title fades in when it changes.
    const QString titel = m.werkzeugTitel(m.werkzeug());
    // Compares with the label's old text, so it has to come before setText. An empty label means
    // the first run, which should not fade, and an invisible one belongs to the wide form.
    if (titel != m_werkzeugTitel->text() && !m_werkzeugTitel->text().isEmpty() && m_werkzeugTitel->isVisible())
        Bewegungen::blende(*m_werkzeugTitel, true, Bewegung::sanft(), m_uhr);
    m_werkzeugTitel->setText(titel);
    // A panel is built for one tool and one state of the "more" switch. As long as both are
    // unchanged the widgets stay and are merely updated, which is what lets a slider survive the
    // state changes that its own drag causes.
    if (!m_tafelFuer || m_tafelFuer->first != m.werkzeug() || m_tafelFuer->second != m.mehr()) tafelBauen();
    // No update function may set off another state change: a nested folgen could rebuild the panel
    // and clear this list while the loop is still walking through it. This is one reason why
    // reglerZeile blocks the slider's signals.
    for (const auto& f : m_tafelFolgen) f();
    m_tafel->setEnabled(!ohneFoto);
    m_werkzeugStreifen->setEnabled(!ohneFoto);
}

// Replaces the panel with one for the current tool. Remembering the key first keeps a later folgen
// from building it again. The update functions hold bare pointers into the old panel, so they are
// dropped before the builders add new ones.
void FotoStudioBlatt::tafelBauen() {
    m_tafelFuer = std::pair(m_modell->werkzeug(), m_modell->mehr());
    m_tafelFolgen.clear();
    auto* tafel = new QWidget;
    tafel->setObjectName(QStringLiteral("studioTafel"));
    auto* l = new QVBoxLayout(tafel);
    l->setContentsMargins(16, 16, 16, 16);
    const Werkzeug w = m_modell->werkzeug();
    l->setSpacing(w == Werkzeug::light || w == Werkzeug::perspective ? 8 : 12);
    // Each tool needs its own case in the switch: without one the pointer would stay null and be
    // used right below it.
    QWidget* inhalt = nullptr;
    switch (w) {
    case Werkzeug::auto_: inhalt = autoTafel(); break;
    case Werkzeug::light: inhalt = lichtTafel(); break;
    case Werkzeug::crop: inhalt = zuschnittTafel(); break;
    case Werkzeug::perspective: inhalt = perspektiveTafel(); break;
    case Werkzeug::erase: inhalt = radierTafel(); break;
    case Werkzeug::redact: inhalt = verpixelnTafel(); break;
    }
    inhalt->setParent(tafel);
    l->addWidget(inhalt);
    l->addWidget(vergleichsZeile());
    l->addStretch(1);
    // The old panel may be the sender of the change that rebuilds it.
    QWidget* alt = m_tafelFlaeche->takeWidget();
    if (alt) {
        // Its transitions end now, so none reads the clock after the sheet.
        qDeleteAll(alt->findChildren<Uebergang*>());
        // Taken out of the scroll area, the panel has no parent left that would delete it.
        alt->deleteLater();
    }
    // The scroll area becomes the owner. The panel's layout is complete by now, as QScrollArea
    // expects of a widget handed to it.
    m_tafelFlaeche->setWidget(tafel);
    m_tafel = tafel;
    // Another tool or more sliders: the new panel fades in with the gentle motion (the short
    // curve under reduce motion).
    if (alt && isVisible()) Bewegungen::blende(*tafel, true, Bewegung::sanft(), m_uhr);
}

// Builds title, value and slider for one setting. The key k ties them together: it names the
// widgets and is passed to the model for title, value, change and reset. The caller must have
// chosen a range that suits the key.
QWidget* FotoStudioBlatt::reglerZeile(const QString& k, int min, int max, QWidget* eltern) {
    auto* zeile = new ReglerZeile;
    // ReglerZeile declares no constructor that takes a parent, so the parent follows here.
    zeile->setParent(eltern);
    zeile->setObjectName(QStringLiteral("regler-") + k);
    auto* v = new QVBoxLayout(zeile);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* kopf = new QHBoxLayout;
    const QString titel = m_modell->reglerTitel(k);
    kopf->addWidget(new Beschriftung(titel, RivurSchrift::klein, RivurFarbe::text, zeile));
    kopf->addStretch();
    auto* wert = new Beschriftung({}, RivurSchrift::fussnote, RivurFarbe::text, zeile);
    wert->setObjectName(QStringLiteral("reglerWert-") + k);
    kopf->addWidget(wert);
    v->addLayout(kopf);
    auto* s = new ReglerSchieber(zeile);
    s->setObjectName(QStringLiteral("schieber-") + k);
    s->setAccessibleName(titel);
    s->setRange(min, max);
    s->setSingleStep(1);
    s->setPageStep(10);
    v->addWidget(s);
    auto zurueck = [this, k] { m_modell->reglerZuruecksetzen(k); };
    zeile->zurueck = zurueck;
    s->zurueck = zurueck;
    // Press and release bracket a drag for the model, so that it can tell the many values in
    // between from a single finished change.
    connect(s, &QSlider::sliderPressed, this, [this] { m_modell->reglerZiehen(true); });
    connect(s, &QSlider::sliderReleased, this, [this] { m_modell->reglerZiehen(false); });
    // With the handle held down the value goes out as part of the drag; arrow keys, the wheel or a
    // click on the groove change it without holding the handle and count as complete at once. The
    // parameter hides the label of the same name, which this function does not capture.
    connect(s, &QSlider::valueChanged, this, [this, s, k](int wert) {
        if (s->isSliderDown())
            m_modell->setzeWert(k, wert);
        else
            m_modell->reglerSofort(k, wert);
    });
    m_tafelFolgen.append([this, s, wert, k] {
        const double x = m_modell->wert(k);
        // A handle that is being dragged is left alone, so that the model does not pull it from
        // under the mouse. The slider knows whole numbers only: for 12.6 it is moved to 13, while
        // the text below is still made from 12.6.
        if (!s->isSliderDown() && s->value() != int(std::lround(x))) {
            // Without the blocker, setValue would report the rounded 13 to the model as a user's
            // change and overwrite the 12.6 it came from. The slider still repaints, since that
            // does not depend on its signals.
            const QSignalBlocker b(s);
            s->setValue(int(std::lround(x)));
        }
        wert->setText(FotoStudioModell::wertText(x));
        wert->setzeFarbe(x != 0 ? RivurFarbe::text : RivurFarbe::textBlass);
    });
    return zeile;
}

// Button and hint start without text; the update function at the end fills them according to
// autoTone, so both wordings live in one place and switching needs no rebuild.
QWidget* FotoStudioBlatt::autoTafel() {
    auto* t = new QWidget;
    auto* l = new QVBoxLayout(t);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto* knopf = new RivurKnopf(RivurKnopf::Stil::haupt, {}, m_uhr, t);
    knopf->setObjectName(QStringLiteral("studioAuto"));
    connect(knopf, &QAbstractButton::clicked, this, [this] { m_modell->autoUmschalten(); });
    l->addWidget(knopf);
    auto* hint = hinweis({}, RivurFarbe::textLeise, t);
    l->addWidget(hint);
    l->addWidget(new Beschriftung(m_modell->text(QStringLiteral("looksTitle"), QStringLiteral("Looks")),
                                  RivurSchrift::ueberschrift, RivurFarbe::text, t));
    l->addWidget(hinweis(m_modell->text(QStringLiteral("looksHint"), {}), RivurFarbe::textLeise, t));
    auto* rolle = new QScrollArea(t);
    rolle->setObjectName(QStringLiteral("studioLooks"));
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolle->setWidgetResizable(true);
    RivurGrund::durchscheinen(rolle);
    auto* reihe = new QWidget;
    auto* rl = new QHBoxLayout(reihe);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(8);
    // The empty id at the front stands for "no look". It equals an empty presetId, so the neutral
    // tile gets the gold border when no look is chosen, and clicking it passes the empty id on to
    // the model.
    QList<std::optional<QString>> ids{std::nullopt};
    for (const FotoRezept::Look& look : FotoRezept::looks()) ids.append(look.id);
    for (const std::optional<QString>& id : ids) {
        const QString titel =
            id ? m_modell->lookTitel(*id) : m_modell->text(QStringLiteral("lookNeutral"), QStringLiteral("Neutral"));
        auto* kachel = new LookKachel(titel, reihe);
        kachel->setObjectName(QStringLiteral("look-") + id.value_or(QStringLiteral("neutral")));
        connect(kachel, &QAbstractButton::clicked, this, [this, id] { m_modell->lookWaehlen(id); });
        rl->addWidget(kachel);
        // The id is copied into the function, because the list of ids ends with this method. A
        // look without a thumbnail yields a null image, for which the tile paints the field
        // colour.
        m_tafelFolgen.append([this, kachel, id] {
            kachel->setzen(m_modell->lookBilder().value(id.value_or(QStringLiteral("neutral"))),
                           m_modell->rezept().presetId == id);
        });
    }
    rl->addStretch();
    rolle->setWidget(reihe);
    // Has to wait until the tiles are in the row, since the height comes from them. With a font 16
    // pixels high a tile measures 90 and the area 94.
    rolle->setFixedHeight(reihe->sizeHint().height() + 4);
    l->addWidget(rolle);
    m_tafelFolgen.append([this, knopf, hint] {
        const bool an = m_modell->rezept().autoTone;
        knopf->setText(an ? m_modell->text(QStringLiteral("autoOn"), QStringLiteral("Automatisch verbessert"))
                          : m_modell->text(QStringLiteral("autoButton"), QStringLiteral("Automatisch verbessern")));
        knopf->setzeSymbol(an ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("wand.and.stars"));
        const QString h =
            an ? m_modell->text(QStringLiteral("autoOnHint"), {}) : m_modell->text(QStringLiteral("autoHint"), {});
        hint->setText(h);
        hint->setVisible(!h.isEmpty());
    });
    return t;
}

// Six sliders in the short form, eleven in the long one. Which form applies is read once while
// building; that is enough, because a change of the "more" switch makes folgen build the panel
// anew.
QWidget* FotoStudioBlatt::lichtTafel() {
    auto* t = new QWidget;
    auto* l = new QVBoxLayout(t);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    QStringList ton{QStringLiteral("exposure"), QStringLiteral("contrast"), QStringLiteral("highlights"),
                    QStringLiteral("shadows"),  QStringLiteral("warmth"),   QStringLiteral("saturation")};
    if (m_modell->mehr()) ton << QStringLiteral("brightness") << QStringLiteral("tint");
    for (const QString& k : ton) l->addWidget(reglerZeile(k, -100, 100, t));
    if (m_modell->mehr()) {
        l->addWidget(reglerZeile(QStringLiteral("clarity"), -100, 100, t));
        // Starts at 0, unlike its neighbours, so its neutral value lies at the left end instead of
        // in the middle.
        l->addWidget(reglerZeile(QStringLiteral("sharpen"), 0, 100, t));
        l->addWidget(reglerZeile(QStringLiteral("vignette"), -100, 100, t));
    }
    const bool mehr = m_modell->mehr();
    auto* schalter = new RivurKnopf(RivurKnopf::Stil::verweis,
                                    mehr ? m_modell->text(QStringLiteral("less"), QStringLiteral("Weniger"))
                                         : m_modell->text(QStringLiteral("more"), QStringLiteral("Mehr")),
                                    m_uhr, t);
    schalter->setObjectName(QStringLiteral("studioMehr"));
    schalter->setzeSymbol(mehr ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"));
    schalter->setFont(RivurSchrift::klein());
    // This click replaces the panel that contains the button. The button stays valid until its
    // signal has returned only because tafelBauen deletes the old panel later.
    connect(schalter, &QAbstractButton::clicked, this, [this] { m_modell->mehrUmschalten(); });
    l->addWidget(schalter, 0, Qt::AlignLeft);
    return t;
}

QWidget* FotoStudioBlatt::zuschnittTafel() {
    auto* t = new QWidget;
    auto* l = new QVBoxLayout(t);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto* dreh = new QHBoxLayout;
    dreh->setSpacing(8);
    // Describes one button: the text key, the wording to fall back on, the symbol and the action.
    // The key also forms the object name, so changing it changes both.
    struct Eintrag {
        QString schluessel, rueckfall, symbol;
        std::function<void()> aktion;
    };
    const QList<Eintrag> eintraege{{QStringLiteral("rotateLeft"), QStringLiteral("Nach links drehen"),
                                    QStringLiteral("rotate.left"), [this] { m_modell->drehen(-1); }},
                                   {QStringLiteral("rotateRight"), QStringLiteral("Nach rechts drehen"),
                                    QStringLiteral("rotate.right"), [this] { m_modell->drehen(1); }},
                                   {QStringLiteral("flipH"), QStringLiteral("Waagrecht spiegeln"),
                                    QStringLiteral("arrow.left.and.right.righttriangle.left.righttriangle.right"),
                                    [this] { m_modell->spiegelnWaagrecht(); }},
                                   {QStringLiteral("flipV"), QStringLiteral("Senkrecht spiegeln"),
                                    QStringLiteral("arrow.up.and.down.righttriangle.up.righttriangle.down"),
                                    [this] { m_modell->spiegelnSenkrecht(); }}};
    for (const Eintrag& e : eintraege) {
        auto* k = new SymbolKnopf(e.symbol, m_modell->text(e.schluessel, e.rueckfall), t);
        k->setObjectName(QStringLiteral("studio-") + e.schluessel);
        // connect keeps its own copy of the action, so the list may go at the end of the method.
        connect(k, &QAbstractButton::clicked, this, e.aktion);
        dreh->addWidget(k);
    }
    dreh->addStretch();
    l->addLayout(dreh);
    l->addWidget(new Beschriftung(m_modell->text(QStringLiteral("aspect"), QStringLiteral("Format")),
                                  RivurSchrift::ueberschrift, RivurFarbe::text, t));
    // The chips wrap onto further rows: a row that scrolled without a scroll bar would hide the
    // last chips from a mouse, which cannot swipe.
    auto* reihe = new QWidget(t);
    reihe->setObjectName(QStringLiteral("studioFormate"));
    auto* rl = new Umbruch(8, 8, reihe);
    rl->setContentsMargins(0, 0, 0, 0);
    // Without a catalogue the row stays empty, and the rest of the panel works as usual.
    if (m_modell->katalog())
        for (const KatalogFotoStudio::Format& f : m_modell->katalog()->formate) {
            auto* chip = new FormatChip(m_modell->formatTitel(f.id), reihe);
            chip->setObjectName(QStringLiteral("format-") + f.id);
            // The whole format is copied, because the click comes long after the loop's reference
            // has ended. The update function below needs no more than the id to ask whether its
            // format is the chosen one.
            connect(chip, &QAbstractButton::clicked, this, [this, f] { m_modell->formatWaehlen(f); });
            rl->addWidget(chip);
            m_tafelFolgen.append([this, chip, id = f.id] { chip->setzeGewaehlt(m_modell->formatGewaehlt(id)); });
        }
    l->addWidget(reihe);
    l->addWidget(reglerZeile(QStringLiteral("straighten"), -15, 15, t));
    return t;
}

QWidget* FotoStudioBlatt::perspektiveTafel() {
    auto* t = new QWidget;
    auto* l = new QVBoxLayout(t);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(reglerZeile(QStringLiteral("keystoneV"), -100, 100, t));
    l->addWidget(reglerZeile(QStringLiteral("keystoneH"), -100, 100, t));
    l->addWidget(hinweis(m_modell->text(QStringLiteral("keystoneHint"), {}), RivurFarbe::textLeise, t));
    return t;
}

// The brush slider is filled from the model once while building and only writes afterwards; the
// stroke count in the row beneath is read again at each state change.
QWidget* FotoStudioBlatt::radierTafel() {
    auto* t = new QWidget;
    auto* l = new QVBoxLayout(t);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(hinweis(m_modell->text(QStringLiteral("eraseHint"), {}), RivurFarbe::textLeise, t));
    l->addWidget(hinweis(m_modell->text(QStringLiteral("rawStageHint"), {}), RivurFarbe::textBlass, t));
    const QString titel = m_modell->text(QStringLiteral("brushSize"), QStringLiteral("Pinselgröße"));
    l->addWidget(new Beschriftung(titel, RivurSchrift::klein, RivurFarbe::text, t));
    auto* pinsel = new QSlider(Qt::Horizontal, t);
    pinsel->setObjectName(QStringLiteral("studioPinsel"));
    pinsel->setAccessibleName(titel);
    pinsel->setRange(8, 80);  // thousandths of the picture's width
    // The model keeps the brush as a fraction of the picture's width: 0.03 becomes 30 here and is
    // divided back to 0.03 on a change. The range allows 0.008 to 0.08. The value is set before
    // the signal is connected, so opening the panel does not write to the model.
    pinsel->setValue(int(std::lround(m_modell->pinsel() * 1000)));
    connect(pinsel, &QSlider::valueChanged, this, [this](int v) { m_modell->setzePinsel(v / 1000.0); });
    l->addWidget(pinsel);
    l->addWidget(entfernenZeile(
        t, QStringLiteral("studioStriche"), [this] { return m_modell->rezept().erasures.size(); },
        [this](qsizetype n) { return m_modell->stricheText(n); }, [this] { m_modell->alleStricheEntfernen(); }));
    return t;
}

// Shared by the erase and the redaction panel. Count, wording and removal come in as functions, so
// the row reads the count afresh at each update instead of keeping the one from its creation. It
// hides itself at a count of 0, when there is nothing to remove.
QWidget* FotoStudioBlatt::entfernenZeile(QWidget* eltern, const QString& name, std::function<qsizetype()> anzahl,
                                         std::function<QString(qsizetype)> anzahlText,
                                         std::function<void()> entfernen) {
    auto* zeile = new QWidget(eltern);
    auto* zl = new QHBoxLayout(zeile);
    zl->setContentsMargins(0, 0, 0, 0);
    auto* text = new Beschriftung({}, RivurSchrift::klein, RivurFarbe::text, zeile);
    text->setObjectName(name);
    zl->addWidget(text);
    zl->addStretch();
    auto* weg =
        new RivurKnopf(RivurKnopf::Stil::verweis,
                       m_modell->text(QStringLiteral("eraseClear"), QStringLiteral("Alle entfernen")), m_uhr, zeile);
    weg->setObjectName(name + QStringLiteral("Entfernen"));
    weg->setFont(RivurSchrift::klein());
    knopfFarbeBinden(weg, RivurFarbe::fehler);
    connect(weg, &QAbstractButton::clicked, this, [entfernen = std::move(entfernen)] { entfernen(); });
    zl->addWidget(weg);
    // Holds the row's widgets by bare pointer and must not outlive the panel; clearing the list in
    // tafelBauen sees to that.
    m_tafelFolgen.append([zeile, text, anzahl = std::move(anzahl), anzahlText = std::move(anzahlText)] {
        const qsizetype n = anzahl();
        zeile->setVisible(n > 0);
        text->setText(anzahlText(n));
    });
    return zeile;
}

QWidget* FotoStudioBlatt::verpixelnTafel() {
    auto* t = new QWidget;
    auto* l = new QVBoxLayout(t);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    l->addWidget(hinweis(m_modell->text(QStringLiteral("redactLegal"), {}), RivurFarbe::textLeise, t));
    QList<AuswahlPille::Option> optionen{
        {int(FotoRezept::Maske::Art::pixelate),
         m_modell->text(QStringLiteral("redactPixelate"), QStringLiteral("Verpixeln"))},
        {int(FotoRezept::Maske::Art::blur),
         m_modell->text(QStringLiteral("redactBlur"), QStringLiteral("Weichzeichnen"))}};
    // The options carry the enum's values as integers, so the model's current kind picks the
    // option to start with, and the chosen value is cast back to the enum when the signal arrives.
    auto* art = new AuswahlPille(optionen, int(m_modell->maskenArt()), m_uhr, t);
    art->setObjectName(QStringLiteral("studioMaskenArt"));
    connect(art, &AuswahlPille::auswahlGeaendert, this,
            [this](const QVariant& v) { m_modell->setzeMaskenArt(FotoRezept::Maske::Art(v.toInt())); });
    l->addWidget(art);
    l->addWidget(hinweis(QStringLiteral("Zieh auf dem Foto einen Rahmen um das, was unkenntlich werden soll."),
                         RivurFarbe::textBlass, t));
    l->addWidget(entfernenZeile(
        t, QStringLiteral("studioBereiche"), [this] { return m_modell->rezept().redactions.size(); },
        [this](qsizetype n) { return m_modell->bereicheText(n); }, [this] { m_modell->alleBereicheEntfernen(); }));
    return t;
}

// Made afresh for each panel and placed under its controls, so reset and compare are within reach
// for each tool.
QWidget* FotoStudioBlatt::vergleichsZeile() {
    auto* zeile = new QWidget;
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    auto* reset = new RivurKnopf(RivurKnopf::Stil::verweis,
                                 m_modell->text(QStringLiteral("reset"), QStringLiteral("Zurücksetzen")), m_uhr, zeile);
    reset->setObjectName(QStringLiteral("studioZuruecksetzen"));
    reset->setzeSymbol(QStringLiteral("arrow.counterclockwise"));
    reset->setFont(RivurSchrift::klein());
    connect(reset, &QAbstractButton::clicked, this, [this] { m_modell->zuruecksetzen(); });
    l->addWidget(reset);
    auto* vergleich = new VergleichKnopf(*m_modell, zeile);
    vergleich->setObjectName(QStringLiteral("studioVergleich"));
    l->addWidget(vergleich, 1);
    // Reset is available only while the recipe differs from the neutral one. The compare button
    // reads the model inside its paintEvent, so it needs a repaint here, for instance when the
    // space bar and not the button has switched to the original.
    m_tafelFolgen.append([this, reset, vergleich] {
        reset->setEnabled(!m_modell->rezept().istNeutral());
        vergleich->update();
    });
    return zeile;
}
