/*
 * Shows one photo of a list at a time and pages through it by buttons or arrow keys. A change of
 * list, position or size runs anordnen(), which sets up and places the child widgets, and
 * bildHolen(), which takes the image from the tile model or requests it; paintEvent() draws what
 * is there. A requested image arrives later through the tile model's geaendert signal, which runs
 * bildHolen() again. The path list is never empty, since a placeholder page is one empty path, and
 * clamping the position relies on that.
 */
#include "bereiche/objekte/FotoLeiste.h"

#include "design/Etikett.h"
#include "design/Farbe.h"
#include "design/Knopfname.h"
#include "design/Schrift.h"
#include "modell/BildKachelModell.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

FotoLeiste::FotoLeiste(BildKachelModell& kacheln, QWidget* eltern) : QWidget(eltern), m_kacheln(kacheln) {
    setObjectName(QStringLiteral("fotoLeiste"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(160);
    m_zurueck = new QToolButton(this);
    m_zurueck->setObjectName(QStringLiteral("fotoZurueck"));
    m_zurueck->setText(QStringLiteral("‹"));
    knopfBenennen(m_zurueck, QStringLiteral("Voriges Bild"));
    m_weiter = new QToolButton(this);
    m_weiter->setObjectName(QStringLiteral("fotoWeiter"));
    m_weiter->setText(QStringLiteral("›"));
    knopfBenennen(m_weiter, QStringLiteral("Nächstes Bild"));
    m_zaehler = new QLabel(this);
    m_zaehler->setObjectName(QStringLiteral("fotoZaehler"));
    m_zaehler->setFont(RivurSchrift::etikett());
    m_zaehler->setContentsMargins(12, 4, 12, 4);
    // Its capsule is painted by the strip beneath it.
    connect(m_zurueck, &QToolButton::clicked, this, [this] { setzePosition(m_position - 1); });
    connect(m_weiter, &QToolButton::clicked, this, [this] { setzePosition(m_position + 1); });
    // The signal names the entry that changed; those not in view are ignored.
    connect(&m_kacheln, &BildKachelModell::geaendert, this, [this](const QString& eintrag) {
        if (eintrag == m_bildPfad) bildHolen();
    });
    changeEvent(nullptr);
    setzePfade({});
}

// The constructor calls this with null to set the counter's colour at the start; later only a
// palette change gets past the second check. The palette is set on the child label, so the strip
// does not trigger itself.
void FotoLeiste::changeEvent(QEvent* e) {
    if (e) QWidget::changeEvent(e);
    if (e && e->type() != QEvent::PaletteChange) return;
    QPalette p = m_zaehler->palette();
    p.setColor(QPalette::WindowText, RivurFarbe::weiss.jetzt());
    m_zaehler->setPalette(p);
    update();
}

void FotoLeiste::setzePfade(const QStringList& pfade) {
    const QStringList neu = pfade.isEmpty() ? QStringList{QString()} : pfade;
    if (neu == m_pfade && m_bildPfad == m_pfade.value(m_position)) return;
    m_pfade = neu;
    // The position is kept by index, not by photo: at index 4 a list cut to three paths moves it
    // to 2. This path emits no positionGeaendert.
    m_position = std::clamp(m_position, 0, int(m_pfade.size()) - 1);
    anordnen();
    bildHolen();
}

void FotoLeiste::setzePosition(qint64 position) {
    // Clamped while still 64 bits wide, so a huge value cannot wrap when narrowed to int. With
    // five photos 9 becomes 4, and paging past either end changes nothing and emits nothing.
    const int p = int(std::clamp<qint64>(position, 0, m_pfade.size() - 1));
    if (p == m_position) return;
    m_position = p;
    anordnen();
    bildHolen();
    // Emitted last, so a receiver finds counter, buttons and image already on the new page.
    emit positionGeaendert(m_position);
}

void FotoLeiste::setzeStand(const std::optional<std::pair<QString, Farbe>>& stand) {
    m_stand = stand;
    etikettBauen();
    // A rebuilt badge has no place yet; anordnen() gives it one.
    anordnen();
}

void FotoLeiste::etikettBauen() {
    delete m_etikett;
    // Cleared at once, because anordnen() uses the pointer whenever it is not null.
    m_etikett = nullptr;
    if (!m_stand) return;
    // The photo look on every page, the placeholder of a listing without photos too.
    m_etikett = new StandEtikett(m_stand->first, m_stand->second, true, this);
    m_etikett->setObjectName(QStringLiteral("fotoStand"));
    // A child created after its parent is shown stays hidden until it is shown itself.
    m_etikett->show();
}

QString FotoLeiste::zaehlerText() const {
    if (m_pfade.size() < 2) return {};
    return QStringLiteral("%1 / %2").arg(m_position + 1).arg(m_pfade.size());
}

void FotoLeiste::anordnen() {
    const bool mehrere = m_pfade.size() >= 2;
    m_zaehler->setText(zaehlerText());
    m_zaehler->setVisible(mehrere);
    m_zurueck->setVisible(mehrere);
    m_weiter->setVisible(mehrere);
    m_zurueck->setEnabled(m_position > 0);
    m_weiter->setEnabled(m_position + 1 < m_pfade.size());
    const QString pfad = m_pfade.value(m_position);
    setAccessibleName(pfad.isEmpty() ? QString()
                                     : QStringLiteral("Foto %1 von %2").arg(m_position + 1).arg(m_pfade.size()));
    setCursor(pfad.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    const int rand = 16;
    // The size has to be settled before the move, as the label hangs from the bottom right corner:
    // in a strip of 400 × 300 a counter of 60 × 24 lands at 324, 260.
    m_zaehler->adjustSize();
    m_zaehler->move(width() - rand - m_zaehler->width(), height() - rand - m_zaehler->height());
    if (m_etikett) {
        m_etikett->adjustSize();
        m_etikett->move(rand, height() - rand - m_etikett->height());
    }
    m_zurueck->move(8, height() / 2 - m_zurueck->sizeHint().height() / 2);
    m_weiter->move(width() - 8 - m_weiter->sizeHint().width(), height() / 2 - m_weiter->sizeHint().height() / 2);
}

// Both the places of the children and the requested pixel size depend on the strip's size.
void FotoLeiste::resizeEvent(QResizeEvent*) {
    anordnen();
    bildHolen();
}

// The current page's original image at the strip's pixel size; while a new size loads the
// last image of the page stays.
void FotoLeiste::bildHolen() {
    const QString pfad = m_pfade.value(m_position);
    // Another path drops the old image at once, so the previous photo never stands under the new
    // page's counter.
    if (pfad != m_bildPfad) {
        m_bild = QImage();
        m_bildPfad = pfad;
    }
    // Only schedules the painting, so an image set further down is still drawn, and the
    // placeholder is painted despite the early return.
    update();
    if (pfad.isEmpty() || width() <= 0 || height() <= 0) return;
    // Device pixels: 400 × 300 at a ratio of 2 asks for 800 × 600.
    const double w = width() * devicePixelRatioF(), h = height() * devicePixelRatioF();
    if (auto fertig = m_kacheln.bild(pfad, true, w, h)) {
        m_bild = *fertig;
        return;
    }
    m_kacheln.anfordern(pfad, true, w, h);
}

void FotoLeiste::setzeRadius(qreal radius) {
    // qFuzzyCompare does not work against 0, which is a regular radius here, so both sides are
    // shifted by 1.
    if (qFuzzyCompare(radius + 1, m_radius + 1)) return;
    m_radius = radius;
    update();
}

void FotoLeiste::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath form;
    form.addRoundedRect(r, m_radius, m_radius);
    // The clip rounds the corners and also cuts off what a filling image has beyond the strip.
    maler.setClipPath(form);
    maler.fillRect(r, RivurFarbe::flaeche.jetzt());
    if (!m_bild.isNull()) {
        // The image fills the strip and is centred: 800 × 400 in a strip of 400 × 300 is drawn at
        // 600 × 300, losing 100 on the left and right.
        const QSizeF s = QSizeF(m_bild.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
        maler.drawImage(QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s), m_bild);
    } else {
        maler.setPen(RivurFarbe::textBlass.jetzt());
        maler.setFont(RivurSchrift::klein());
        // A photo still loading has a path and gets the plain background without words.
        maler.drawText(r, Qt::AlignCenter, m_bildPfad.isEmpty() ? QStringLiteral("Kein Foto") : QString());
    }
    // The counter's capsule, dark over the photo.
    if (m_zaehler->isVisible()) {
        const QRectF kapsel = QRectF(m_zaehler->geometry());
        maler.setPen(Qt::NoPen);
        maler.setBrush(QColor(0, 0, 0, 128));
        maler.drawRoundedRect(kapsel, kapsel.height() / 2, kapsel.height() / 2);
    }
}

void FotoLeiste::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    // The placeholder page has an empty path and emits no click.
    if (e->button() != Qt::LeftButton || m_pfade.value(m_position).isEmpty()) return;
    emit geklickt(m_position);
}

void FotoLeiste::keyPressEvent(QKeyEvent* e) {
    // At the first or last photo the clamp makes the key do nothing; other keys go on to the base
    // class.
    if (e->key() == Qt::Key_Left)
        setzePosition(m_position - 1);
    else if (e->key() == Qt::Key_Right)
        setzePosition(m_position + 1);
    else
        QWidget::keyPressEvent(e);
}
