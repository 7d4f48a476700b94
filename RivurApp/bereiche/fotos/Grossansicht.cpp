/*
 * Shows pictures one at a time in a dark dialog, with paging, counter and caption laid over them.
 * Input only calls the model; its signals then make the dialog build the page for the current
 * picture and refresh the controls, in that order. A page owns its own model, starts loading while
 * it is constructed and switches between picture, error and spinner. The controls are siblings of
 * the page without a layout, so stacking and placement are redone by hand after each change.
 * Closing by Escape depends on the bar being shown, closing the window does not.
 */
#include "bereiche/fotos/Grossansicht.h"

#include "bereiche/fotos/GrossansichtModell.h"
#include "kern/Zeigbar.h"
#include "teile/ZoomFlaeche.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"
#include "design/Kurzinfo.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int abstand = 16;

QColor weiss() { return RivurFarbe::weiss.jetzt(); }

// A label on the dark photo capsule, as counter and caption stand on the photo.
class Kapsel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The inner block ends the first painter before the label opens its own, since a widget may
    // have only one active painter at a time.
    void paintEvent(QPaintEvent* e) override {
        {
            QPainter p(this);
            hintergrund(p);
        }
        QLabel::paintEvent(e);
    }
    void hintergrund(QPainter& p) const {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 140));
        const QRectF r = QRectF(rect());
        // Half the shorter side gives fully round ends: a capsule of 100 by 30 gets radius 15.
        const double radius = std::min(r.height(), r.width()) / 2;
        p.drawRoundedRect(r, radius, radius);
        p.restore();
    }
};

// The counter on its capsule: a new number rolls in, the old one out, both moving a line
// height (up when paging forward, down when paging back) while they cross-fade.
class ZaehlerKapsel : public Kapsel {
public:
    using Kapsel::Kapsel;

    // The text changed from `alt`; it rolls with the press motion, at once under reduce motion.
    void rollen(const QString& alt, bool vorwaerts, Uhr& uhr) {
        // Call this after the new text is set, as `text()` is taken as the new number. A roll
        // still under way is dropped first, so a quick second page change starts afresh from the
        // text just replaced.
        delete m_rollen;
        m_rollen = nullptr;
        // Nothing rolls on the first fill, when the old text is empty, or while the counter is
        // hidden.
        if (alt.isEmpty() || alt == text() || !isVisible() || Bewegung::reduziert()) return;
        m_alt = alt;
        m_vorwaerts = vorwaerts;
        m_rollen = Bewegungen::ueberblendung(
            this, [this](double) { update(); }, Bewegung::druck(), uhr);
        connect(m_rollen, &Uebergang::fertig, this, [this] {
            // The transition is still emitting its signal here, so it is deleted later rather than
            // at once. Clearing the pointer makes the repaint below draw the resting label and
            // keeps a later `rollen` from deleting it again.
            m_rollen->deleteLater();
            m_rollen = nullptr;
            update();
        });
    }
    // The new number's share while it rolls; none at rest.
    std::optional<double> anteil() const {
        if (!m_rollen || !m_rollen->laeuft()) return std::nullopt;
        // The share is used as an opacity and as a fraction of the way, so a curve that runs past
        // its ends is held within 0 to 1.
        return std::clamp(m_rollen->wert(), 0.0, 1.0);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        const std::optional<double> neu = anteil();
        if (!neu) return Kapsel::paintEvent(e);
        QPainter p(this);
        hintergrund(p);
        // Keeps the moving numbers inside the margins, so they don't slide over the capsule's
        // rounded edge.
        p.setClipRect(contentsRect());
        p.setFont(font());
        // Placed as the label places its text.
        const int weg = QFontMetrics(font()).height() * (m_vorwaerts ? -1 : 1);
        const QRect r = contentsRect();
        // Resolves the alignment for the layout direction as the label does, so the text doesn't
        // jump when the roll ends.
        const int ausrichtung = QStyle::visualAlignment(layoutDirection(), alignment());
        auto malen = [&](const QString& t, int dy, double deckkraft) {
            p.setOpacity(deckkraft);
            style()->drawItemText(&p, r.translated(0, dy), ausrichtung, palette(), isEnabled(), t, foregroundRole());
        };
        // With a line height of 16, paging forward, `weg` is -16. At a share of 0.25 the old
        // number stands 4 px up at opacity 0.75 and the new one 12 px down at 0.25; at 1 the new
        // one is exactly in place.
        malen(m_alt, qRound(weg * *neu), 1 - *neu);
        malen(text(), qRound(-weg * (1 - *neu)), *neu);
    }

private:
    QString m_alt;
    bool m_vorwaerts = true;
    Uebergang* m_rollen = nullptr;
};

void etikettFaerben(QLabel* l) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, weiss());
    l->setPalette(p);
    l->setAutoFillBackground(false);
}

// Paging and the bars' toggle: the short curve, also under reduce motion.
Animation kurzeKurve() { return Bewegung::angepasst(Bewegung::sanft(), true); }

// Shows or hides a bar with a fade on the short curve.
void blenden(QWidget* w, bool an, Uhr& uhr) { Bewegungen::sichtbar(*w, an, kurzeKurve(), uhr); }

}  // namespace

RunderKnopf::RunderKnopf(const QString& symbol, const QString& name, const QString& zugaenglich, QWidget* eltern)
    : QAbstractButton(eltern), m_symbol(symbol) {
    setObjectName(name);
    setAccessibleName(zugaenglich);
    Kurzinfo::setzen(*this, zugaenglich);
    // Without focus a click leaves the keyboard with the dialog, so the arrow keys go on paging.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(44, 44);
}

void RunderKnopf::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setOpacity(deckkraft());
    // Drawn in by half a pixel so that the 1 px outline lies within the widget and isn't cut at
    // the edge.
    const QRectF kreis = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A dark ground under the light glass: the white mark reads on a white or transparent
    // photo as on a dark one.
    maler.setPen(Qt::NoPen);
    maler.setBrush(QColor(0, 0, 0, 110));
    maler.drawEllipse(kreis);
    maler.setPen(QPen(QColor(255, 255, 255, 60), 1));
    maler.setBrush(QColor(255, 255, 255, isDown() ? 70 : 40));
    maler.drawEllipse(kreis);
    // The 18 px symbol is centred in the fixed 44 px button: 13 + 18 + 13.
    Symbole::malen(maler, QRectF(13, 13, 18, 18), m_symbol, weiss());
}

KapselKnopf::KapselKnopf(const QString& text, const QString& name, QWidget* eltern) : QAbstractButton(eltern) {
    setText(text);
    setObjectName(name);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    QFont f = RivurSchrift::klein();
    f.setWeight(RivurSchrift::gewicht(QFont::Medium));
    setFont(f);
}

QSize KapselKnopf::sizeHint() const {
    const QFontMetrics fm(font());
    // At least 30 px high, growing with the font: a font height of 15 stays at 30, one of 20 gives
    // 32.
    return {fm.horizontalAdvance(text()) + 2 * 14, std::max(30, fm.height() + 12)};
}

void KapselKnopf::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) maler.setOpacity(0.5);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = r.height() / 2;
    // The brighter outline is the only sign of keyboard focus, as the whole button is painted
    // here.
    maler.setPen(QPen(QColor(255, 255, 255, hasFocus() ? 160 : 60), 1));
    maler.setBrush(QColor(255, 255, 255, isDown() ? 70 : 40));
    maler.drawRoundedRect(r, radius, radius);
    maler.setFont(font());
    maler.setPen(weiss());
    maler.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

// Builds the three layers of a page, picture, error and spinner, and takes ownership of the page's
// model.
GrossBildSeite::GrossBildSeite(std::unique_ptr<GrossBildSeiteModell> modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(std::move(modell)) {
    setObjectName(QStringLiteral("grossSeite"));
    m_flaeche = new ZoomFlaeche(uhr, this);
    m_flaeche->tippen = [this] { emit getippt(); };
    m_flaeche->setAccessibleName(m_modell->zugaenglicherName());
    m_fehler = new QWidget(this);
    m_fehler->setObjectName(QStringLiteral("grossFehler"));
    auto* spalte = new QVBoxLayout(m_fehler);
    spalte->setContentsMargins(32, 32, 32, 32);
    spalte->setSpacing(12);
    spalte->addStretch();
    m_fehlerText = new QLabel(m_fehler);
    m_fehlerText->setObjectName(QStringLiteral("grossFehlerText"));
    m_fehlerText->setTextFormat(Qt::PlainText);
    m_fehlerText->setWordWrap(true);
    m_fehlerText->setAlignment(Qt::AlignCenter);
    m_fehlerText->setFont(RivurSchrift::klein());
    QPalette p = m_fehlerText->palette();
    p.setColor(QPalette::WindowText, weiss());
    m_fehlerText->setPalette(p);
    auto* nochmal = new KapselKnopf(QStringLiteral("Noch einmal"), QStringLiteral("grossNochmal"), m_fehler);
    spalte->addWidget(m_fehlerText);
    spalte->addWidget(nochmal, 0, Qt::AlignHCenter);
    spalte->addStretch();
    // The page's spinner at full size, white on the dark backdrop.
    m_kreisel = new KreiselAnsicht(Kreisel::Groesse::gross, uhr, this);
    m_kreisel->setObjectName(QStringLiteral("grossLaedt"));
    QPalette kp = m_kreisel->palette();
    kp.setColor(QPalette::WindowText, weiss());
    kp.setColor(QPalette::Text, weiss());
    m_kreisel->setPalette(kp);
    connect(nochmal, &QAbstractButton::clicked, this, [this] { m_modell->nochmal(); });
    connect(m_modell.get(), &GrossBildSeiteModell::geaendert, this, &GrossBildSeite::zeigen);
    // Shows the starting state first and loads last, when the signal is connected and all layers
    // exist; a result arriving during `laden` is then shown as well.
    zeigen();
    m_modell->laden();
}

GrossBildSeite::~GrossBildSeite() = default;

// Exactly one layer is visible. A loaded picture wins over an error, an error over the spinner,
// and the spinner stands for neither being there yet.
void GrossBildSeite::zeigen() {
    const auto& bild = m_modell->geladen();
    if (bild) m_flaeche->zeigen(*bild);
    m_flaeche->setVisible(bild.has_value());
    m_fehler->setVisible(!bild && m_modell->fehler());
    if (m_modell->fehler()) m_fehlerText->setText(*m_modell->fehler());
    m_kreisel->setVisible(!bild && !m_modell->fehler());
}

// The layers overlap instead of sharing a layout: picture and error fill the page, the spinner
// keeps its own size in the middle.
void GrossBildSeite::resizeEvent(QResizeEvent*) {
    m_flaeche->setGeometry(rect());
    m_fehler->setGeometry(rect());
    const QSize k = m_kreisel->sizeHint();
    m_kreisel->setGeometry(QRect(rect().center() - QPoint(k.width() / 2, k.height() / 2), k));
}

Grossansicht::Grossansicht(GrossansichtModell& modell, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("grossansicht"));
    setWindowTitle(Text::zeigbar(m_modell.ziel().titel));
    setWindowModality(Qt::WindowModal);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kleinste);
    groesseAnpassen();
    // The ideal size within the window it stands over, also when that window changes size.
    if (eltern && eltern->window()) eltern->window()->installEventFilter(this);
    // The palette is dark whatever the system theme, so child widgets that inherit it stay
    // readable on the backdrop.
    QPalette dunkel = palette();
    dunkel.setColor(QPalette::Window, RivurFarbe::nacht.fuer(true));
    dunkel.setColor(QPalette::WindowText, weiss());
    dunkel.setColor(QPalette::Text, weiss());
    dunkel.setColor(QPalette::ButtonText, weiss());
    dunkel.setColor(QPalette::Button, QColor(0x2A, 0x2E, 0x36));
    setPalette(dunkel);

    m_schliessen =
        new RunderKnopf(QStringLiteral("xmark"), QStringLiteral("grossSchliessen"), QStringLiteral("Schließen"), this);
    m_zurueck = new RunderKnopf(QStringLiteral("chevron.left"), QStringLiteral("grossZurueck"),
                                QStringLiteral("Voriges Bild"), this);
    m_weiter = new RunderKnopf(QStringLiteral("chevron.right"), QStringLiteral("grossWeiter"),
                               QStringLiteral("Nächstes Bild"), this);
    m_zaehler = new ZaehlerKapsel(this);
    m_zaehler->setObjectName(QStringLiteral("grossZaehler"));
    QFont z = RivurSchrift::etikett();
    m_zaehler->setFont(z);
    m_zaehler->setContentsMargins(12, 8, 12, 8);
    etikettFaerben(m_zaehler);
    m_beschreibung = new Kapsel(this);
    m_beschreibung->setObjectName(QStringLiteral("grossBeschreibung"));
    m_beschreibung->setTextFormat(Qt::PlainText);
    m_beschreibung->setWordWrap(true);
    m_beschreibung->setAlignment(Qt::AlignCenter);
    QFont b = RivurSchrift::klein();
    b.setWeight(RivurSchrift::gewicht(QFont::Medium));
    m_beschreibung->setFont(b);
    m_beschreibung->setContentsMargins(16, 8, 16, 8);
    etikettFaerben(m_beschreibung);

    // Calls the base class directly and so passes by the bar check in this class's own `reject`.
    connect(m_schliessen, &QAbstractButton::clicked, this, [this] { QDialog::reject(); });
    connect(m_zurueck, &QAbstractButton::clicked, this, [this] { m_modell.blaettern(-1); });
    connect(m_weiter, &QAbstractButton::clicked, this, [this] { m_modell.blaettern(+1); });
    // Page first, controls second: `leisteZeigen` ends in `anordnen`, which raises the controls
    // above the page just built.
    connect(&m_modell, &GrossansichtModell::aktuellGeaendert, this, [this] {
        seiteBauen();
        leisteZeigen();
    });
    connect(&m_modell, &GrossansichtModell::leisteGeaendert, this, &Grossansicht::leisteZeigen);
    // The signals report changes only, so the first page and the first state of the controls are
    // set here.
    seiteBauen();
    leisteZeigen();
}

// Fits the dialog to its parent window. The minimum is applied last and wins, so over a very small
// window the dialog is larger than the window.
void Grossansicht::groesseAnpassen() {
    QSize groesse = ideal;
    if (parentWidget() && parentWidget()->window())
        groesse = groesse.boundedTo(parentWidget()->window()->size()).expandedTo(kleinste);
    resize(groesse);
    // Position is set only once the dialog is visible. A 1000 px window with an 800 px dialog
    // leaves 100 px on each side; a wider dialog gets a negative offset and stays centred.
    if (parentWidget() && parentWidget()->window() && isVisible()) {
        const QWidget* fenster = parentWidget()->window();
        move(fenster->mapToGlobal(QPoint((fenster->width() - width()) / 2, (fenster->height() - height()) / 2)));
    }
}

bool Grossansicht::eventFilter(QObject* objekt, QEvent* e) {
    // Only watches the resize; the event is still passed on, so the parent window handles it as
    // usual.
    if (e->type() == QEvent::Resize && parentWidget() && objekt == parentWidget()->window()) groesseAnpassen();
    return QDialog::eventFilter(objekt, e);
}

// Replaces the page when the current picture differs from the one shown. With no current picture
// the old page stays.
void Grossansicht::seiteBauen() {
    const GrossZiel::Bild* bild = m_modell.gezeigt();
    if (!bild) return;
    // Keeping the page for an unchanged picture avoids loading it again.
    if (m_seite && m_seite->modell().bild() == *bild) return;
    // A cross-fade still running ends at once: its old page goes.
    delete m_alteSeite;
    GrossBildSeite* alt = m_seite;
    m_seite = new GrossBildSeite(m_modell.seiteFuer(*bild), m_uhr, this);
    connect(m_seite, &GrossBildSeite::getippt, &m_modell, &GrossansichtModell::leisteUmschalten);
    m_seite->setGeometry(rect());
    // Puts the new page beneath the controls; the old page is then lowered beneath the new one,
    // which gives the order old, new, controls for the fade.
    m_seite->lower();
    m_seite->show();
    if (!alt) return;
    // The new page fades in over the old one, which goes when it is covered.
    alt->lower();
    // While fading, clicks must not reach the page that is on its way out.
    alt->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_alteSeite = alt;
    Uebergang* u = Bewegungen::blende(*m_seite, true, kurzeKurve(), m_uhr);
    // The old page is the receiver, so if it is deleted early by the next page change, the
    // connection goes with it.
    connect(u, &Uebergang::fertig, alt, &QObject::deleteLater, Qt::SingleShotConnection);
}

// Brings all controls in line with the model, both after paging and after the bar is toggled. With
// a single picture there is no counter and no paging button, but the close button and caption
// still follow the bar.
void Grossansicht::leisteZeigen() {
    const bool an = m_modell.leiste();
    const bool mehrere = m_modell.anzahl() >= 2;
    blenden(m_schliessen, an, m_uhr);
    blenden(m_zaehler, an && mehrere, m_uhr);
    blenden(m_zurueck, an && mehrere, m_uhr);
    blenden(m_weiter, an && mehrere, m_uhr);
    m_zurueck->setEnabled(m_modell.kannZurueck());
    m_weiter->setEnabled(m_modell.kannWeiter());
    const QString zaehler = m_modell.zaehler();
    // Toggling the bar also gets here; comparing the text keeps the counter from rolling when its
    // number is unchanged.
    if (zaehler != m_zaehler->text()) {
        const QString alt = m_zaehler->text();
        m_zaehler->setText(zaehler);
        // The cast holds because the constructor creates this label as a `ZaehlerKapsel`.
        // Direction comes from the previous position: from 2 to 3 rolls up, from 3 to 2 down.
        static_cast<ZaehlerKapsel*>(m_zaehler)->rollen(alt, m_modell.stelle() >= m_stelle, m_uhr);
    }
    // Stored only after the roll has compared against the old value.
    m_stelle = m_modell.stelle();
    m_zaehler->setAccessibleName(m_modell.zaehlerZugaenglich());
    const GrossZiel::Bild* bild = m_modell.gezeigt();
    const bool mitText = bild && bild->beschreibung && !bild->beschreibung->isEmpty();
    const QString text = mitText ? *bild->beschreibung : QString();
    // A new caption fades in over the place of the old one.
    const bool neu = text != m_beschreibung->text() && m_beschreibung->isVisible();
    // Set only after `neu` is worked out, since that compares with the caption still on the label.
    m_beschreibung->setText(text);
    blenden(m_beschreibung, an && mitText, m_uhr);
    if (neu && an && mitText) Bewegungen::blende(*m_beschreibung, true, kurzeKurve(), m_uhr);
    // Last, because the sizes of counter and caption depend on the texts set above.
    anordnen();
}

// Places the controls by hand along the inner edge and stacks them over the page.
void Grossansicht::anordnen() {
    if (m_seite) m_seite->setGeometry(rect());
    const QRect innen = rect().adjusted(abstand, abstand, -abstand, -abstand);
    m_schliessen->move(innen.topLeft());
    m_zaehler->adjustSize();
    // `QRect::right()` is the last pixel inside, hence the + 1. In a dialog 900 px wide, `innen`
    // ends at 883, so the counter's right edge falls at 884, 16 px from the border. Vertically it
    // is centred on the close button.
    m_zaehler->move(innen.right() + 1 - m_zaehler->width(),
                    innen.top() + (m_schliessen->height() - m_zaehler->height()) / 2);
    m_zurueck->move(innen.left(), innen.bottom() + 1 - m_zurueck->height());
    m_weiter->move(innen.right() + 1 - m_weiter->width(), innen.bottom() + 1 - m_weiter->height());
    // Leaves room for both 44 px paging buttons with a gap of 12 px each: at 900 px width, 868 -
    // 88 - 24 = 756 px remain for the caption.
    const int frei = innen.width() - 2 * 44 - 2 * 12;
    m_beschreibung->setMaximumWidth(std::max(frei, 80));
    const QFontMetrics fm(m_beschreibung->font());
    const int zeilen = 3;
    // Three lines plus the label's 8 px margins above and below. Both maximums are set before
    // `adjustSize`, which then keeps to them; longer captions are cut off.
    m_beschreibung->setMaximumHeight(fm.lineSpacing() * zeilen + 16);
    m_beschreibung->adjustSize();
    m_beschreibung->move(innen.center().x() - m_beschreibung->width() / 2,
                         innen.bottom() + 1 - m_beschreibung->height());
    m_schliessen->raise();
    m_zaehler->raise();
    m_zurueck->raise();
    m_weiter->raise();
    m_beschreibung->raise();
}

void Grossansicht::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.fillRect(rect(), RivurFarbe::nacht.fuer(true));
}

void Grossansicht::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    anordnen();
}

void Grossansicht::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The parent may have been resized since construction, and only now, with the dialog visible,
    // does the call also centre it.
    groesseAnpassen();
    // The dialog itself takes the focus, so the arrow keys arrive in `keyPressEvent`.
    setFocus(Qt::OtherFocusReason);
}

void Grossansicht::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
        // With a modifier held, `blaettern` isn't called at all. The key counts as handled only if
        // the page really changed, so at either end it stays ignored.
        if (e->modifiers() == Qt::NoModifier && m_modell.blaettern(e->key() == Qt::Key_Left ? -1 : +1))
            e->accept();
        else
            e->ignore();
        return;
    }
    // Escape takes this way: `QDialog` answers it by calling the `reject` below.
    QDialog::keyPressEvent(e);
}

void Grossansicht::reject() {
    // While the bar is hidden, Escape does nothing; only a closing window gets past this check.
    if (!m_modell.leiste() && !m_fensterSchliesst) return;
    QDialog::reject();
}

void Grossansicht::closeEvent(QCloseEvent* e) {
    // `QDialog::closeEvent` calls `reject` and refuses to close if the dialog is still visible
    // afterwards. The flag lets that call through with the bar hidden, and is cleared again so
    // that Escape keeps its rule if the dialog is shown once more.
    m_fensterSchliesst = true;
    QDialog::closeEvent(e);
    m_fensterSchliesst = false;
}
