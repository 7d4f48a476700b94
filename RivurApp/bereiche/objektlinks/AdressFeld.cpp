/*
 * Shows an address on one line, shortened in the middle to the width at hand, while `m_voll` keeps
 * the whole of it. `kuerzen` is the one place that sets the shown text, and it runs after a new
 * address, a resize or a font change. Being shortened is not stored but follows from comparing the
 * shown text with `m_voll`, and the copy paths rely on that comparison.
 */
#include "bereiche/objektlinks/AdressFeld.h"

#include "design/Kurzinfo.h"
#include "design/Schrift.h"
#include "design/Stil.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

AdressFeld::AdressFeld(const QString& adresse, QMargins innen, QWidget* eltern)
    : Beschriftung(
          QString(),
          [] { return inGroesseVon(QFontDatabase::systemFont(QFontDatabase::FixedFont), RivurSchrift::fussnote()); },
          RivurFarbe::textLeise, eltern) {
    // An address is shown as it stands; characters that look like markup are not interpreted.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setContentsMargins(innen);
    setMinimumHeight(36);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Its width comes from the row; the address never widens a card or a sheet.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setzeAdresse(adresse);
}

void AdressFeld::setzeAdresse(const QString& adresse) {
    // The second condition lets the call through while nothing is shown yet.
    if (adresse == m_voll && !text().isEmpty()) return;
    m_voll = adresse;
    kuerzen();
}

// Measures the whole address, not the shown text; otherwise a shortened field would ask for its
// shortened width and never grow back. With an advance of 200 and margins of 8 on both sides the
// width is 200 + 8 + 8 + 2 = 218.
QSize AdressFeld::sizeHint() const {
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(m_voll) + m.left() + m.right() + 2,
            std::max(minimumHeight(), fontMetrics().height() + m.top() + m.bottom())};
}

QSize AdressFeld::minimumSizeHint() const { return {1, sizeHint().height()}; }

// Part of a shortened text still gives the whole address, since the selection could include the
// "…".
QString AdressFeld::kopierText() const {
    if (!hasSelectedText()) return QString();
    return gekuerzt() ? m_voll : selectedText();
}

void AdressFeld::kuerzen() {
    // Before the first layout the width is not yet the row's: the whole address until then.
    const int breite = contentsRect().width();
    // `WA_Resized` is set once the widget has been given a size, so a field laid out but not yet
    // shown is shortened too. The width is kept at 1 or more for margins wider than the field.
    const QString kurz = isVisible() || testAttribute(Qt::WA_Resized)
                             ? fontMetrics().elidedText(m_voll, Qt::ElideMiddle, std::max(1, breite))
                             : m_voll;
    // Setting a label's text updates its geometry, so an unchanged text is left alone, above all
    // during a resize.
    if (kurz != text()) setText(kurz);
    Kurzinfo::setzen(*this, kurz == m_voll ? QString() : m_voll);
}

void AdressFeld::resizeEvent(QResizeEvent* e) {
    Beschriftung::resizeEvent(e);
    kuerzen();
}

void AdressFeld::changeEvent(QEvent* e) {
    Beschriftung::changeEvent(e);
    // The same width holds more or less of the address in another font.
    if (e->type() == QEvent::FontChange) kuerzen();
}

void AdressFeld::paintEvent(QPaintEvent* e) {
    {
        // The inner block ends this painter before the base class opens its own on the same
        // widget; two at once are not allowed.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()), RivurStil::feldRadius, RivurStil::feldRadius);
        p.fillPath(form, RivurFarbe::flaeche.jetzt());
    }
    Beschriftung::paintEvent(e);
}

namespace {
void kopieren(const QString& text) {
    // Exactly one plain-text item.
    auto* daten = new QMimeData;
    daten->setText(text);
    // The clipboard takes ownership of the data.
    QGuiApplication::clipboard()->setMimeData(daten);
}
}  // namespace

void AdressFeld::keyPressEvent(QKeyEvent* e) {
    // The base class would copy the shown characters, "…" included. With the address in full or
    // nothing selected, it handles the key as usual.
    if (e->matches(QKeySequence::Copy) && gekuerzt() && hasSelectedText()) {
        kopieren(m_voll);
        e->accept();
        return;
    }
    Beschriftung::keyPressEvent(e);
}

void AdressFeld::contextMenuEvent(QContextMenuEvent* e) {
    if (!gekuerzt()) return Beschriftung::contextMenuEvent(e);
    // The shortened text is not the address: its menu copies the whole one.
    if (m_menue) m_menue->close();
    m_menue = new QMenu(this);
    m_menue->setObjectName(QStringLiteral("adresseMenue"));
    // The menu deletes itself on closing, which also clears the `QPointer`.
    m_menue->setAttribute(Qt::WA_DeleteOnClose);
    // The entry copies the address the menu was opened for, even if the field gets another one
    // meanwhile.
    const QString voll = m_voll;
    m_menue->addAction(QStringLiteral("Adresse kopieren"), this, [voll] { kopieren(voll); })
        ->setObjectName(QStringLiteral("adresseKopieren"));
    m_menue->popup(e->globalPos());
    e->accept();
}
