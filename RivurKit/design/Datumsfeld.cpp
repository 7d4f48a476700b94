#include "design/Datumsfeld.h"

#include "design/Kalenderblatt.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QStyleOptionComboBox>

Datumsfeld::Datumsfeld(Art art, QWidget* parent) : QDateTimeEdit(parent), m_art(art) {
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setDisplayFormat(art == Art::tag ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM.yyyy HH:mm"));
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    Kalenderblatt::einrichten(*this);
}

void Datumsfeld::kalenderOeffnen() {
    if (isReadOnly() || !isEnabled()) return;
    // Qt opens the calendar only from a press on the field's symbol.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    const QRect ort = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const QPointF mitte = QRectF(ort).center();
    QMouseEvent druck(QEvent::MouseButtonPress, mitte, mapToGlobal(mitte), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    mousePressEvent(&druck);
    QMouseEvent los(QEvent::MouseButtonRelease, mitte, mapToGlobal(mitte), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    mouseReleaseEvent(&los);
}

void Datumsfeld::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        kalenderOeffnen();
        e->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(e);
}
