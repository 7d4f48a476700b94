#include "design/Datumsfeld.h"

#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Kalenderblatt.h"
#include "design/Schrift.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QTimeZone>

#include <algorithm>

namespace {

bool trenner(QChar c) { return c == u'.' || c == u'/' || c == u'-' || c == u',' || c == u' ' || c == u':'; }
bool ziffer(QChar c) { return c >= u'0' && c <= u'9'; }

// Whether `text` holds only what a typed date is made of.
bool tippbar(QStringView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return ziffer(c) || trenner(c); });
}

// A year of four digits, or of two (2000–2069, 1970–1999); none of any other length.
std::optional<int> jahr(QStringView s) {
    if (s.size() == 4) return s.toInt();
    if (s.size() == 2) {
        const int j = s.toInt();
        return j <= 69 ? 2000 + j : 1900 + j;
    }
    return std::nullopt;
}

}  // namespace

Datumsfeld::Datumsfeld(Art art, QWidget* eltern) : QDateTimeEdit(eltern), m_art(art) {
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setDisplayFormat(art == Art::tag ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM.yyyy HH:mm"));
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    Kalenderblatt::einrichten(*this);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { fehlerZeigen({}); });
}

Datumsfeld::~Datumsfeld() {
    for (const QPointer<QWidget>& w : std::as_const(m_beobachtet))
        if (w) w->removeEventFilter(this);
    delete m_fehlerZeile.data();
}

std::optional<QDateTime> Datumsfeld::lesen(const QString& text, Art art, const QDateTime& bisher) {
    if (!tippbar(text)) return std::nullopt;
    // The groups of digits; a run of six or eight digits is day, month and year written together,
    // a run of four after the date hour and minute.
    QList<QStringView> gruppen;
    const QStringView t(text);
    for (qsizetype i = 0; i < t.size();) {
        if (!ziffer(t[i])) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < t.size() && ziffer(t[j])) ++j;
        gruppen << t.mid(i, j - i);
        i = j;
    }
    QList<QStringView> teile;
    for (qsizetype i = 0; i < gruppen.size(); ++i) {
        const QStringView g = gruppen[i];
        if (i == 0 && (g.size() == 6 || g.size() == 8))
            teile << g.first(2) << g.mid(2, 2) << g.mid(4);
        else if (i > 0 && teile.size() == 3 && g.size() == 4)
            teile << g.first(2) << g.mid(2);
        else
            teile << g;
    }
    const bool mitZeit = teile.size() == 5;
    if (teile.size() != 3 && !(art == Art::tagUndZeit && mitZeit)) return std::nullopt;
    if (teile[0].size() > 2 || teile[1].size() > 2) return std::nullopt;
    const std::optional<int> j = jahr(teile[2]);
    if (!j) return std::nullopt;
    const QDate tag(*j, teile[1].toInt(), teile[0].toInt());
    if (!tag.isValid()) return std::nullopt;
    QTime zeit = art == Art::tag ? QTime(0, 0) : (bisher.time().isValid() ? bisher.time() : QTime(0, 0));
    if (mitZeit) {
        if (teile[3].size() > 2 || teile[4].size() != 2) return std::nullopt;
        zeit = QTime(teile[3].toInt(), teile[4].toInt());
        if (!zeit.isValid()) return std::nullopt;
    }
    // A time the clock skips when it changes (02:30 on the last Sunday of March in Berlin) is
    // no moment of that zone.
    const QDateTime ergebnis(tag, zeit, bisher.timeZone());
    if (!ergebnis.isValid() || ergebnis.date() != tag || ergebnis.time() != zeit) return std::nullopt;
    return ergebnis;
}

void Datumsfeld::kalenderOeffnen() {
    if (isReadOnly() || !isEnabled()) return;
    // Qt 6.4: opens the calendar only from a press on the field's symbol.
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
        eingabeUebernehmen();
        kalenderOeffnen();
        e->accept();
        return;
    }
    if (!isReadOnly()) {
        const bool zeichen =
            tippbar(e->text()) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const int k = e->key();
        // A modifier alone (Shift for the colon) belongs to the typing, as do the keys of editing.
        const bool umschalter = k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_AltGr ||
                                k == Qt::Key_Meta || k == Qt::Key_CapsLock || k == Qt::Key_NumLock ||
                                k == Qt::Key_Super_L || k == Qt::Key_Super_R;
        const bool bearbeiten = umschalter || k == Qt::Key_Backspace || k == Qt::Key_Delete || k == Qt::Key_Left ||
                                k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End;
        if (zeichen || (m_tippt && bearbeiten)) {
            if (!m_tippt) {
                m_tippt = true;
                fehlerZeigen({});
                lineEdit()->selectAll();
            }
            // Plain text editing of the line, past the date edit's part-by-part handling.
            QAbstractSpinBox::keyPressEvent(e);
            return;
        }
        if (m_tippt && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            // As the date edit ends an edit at Enter, the event left to the dialog's default button.
            eingabeUebernehmen();
            selectAll();
            e->ignore();
            emit editingFinished();
            return;
        }
        if (m_tippt && k == Qt::Key_Escape) {
            m_tippt = false;
            setDateTime(dateTime());
            e->accept();
            return;
        }
        eingabeUebernehmen();
    }
    QDateTimeEdit::keyPressEvent(e);
}

void Datumsfeld::focusOutEvent(QFocusEvent* e) {
    eingabeUebernehmen();
    QDateTimeEdit::focusOutEvent(e);
}

bool Datumsfeld::focusNextPrevChild(bool next) {
    // After typing, Tab leaves the field rather than stepping to the next part.
    if (m_tippt) {
        eingabeUebernehmen();
        return QAbstractSpinBox::focusNextPrevChild(next);
    }
    return QDateTimeEdit::focusNextPrevChild(next);
}

QValidator::State Datumsfeld::validate(QString& text, int& pos) const {
    // While the agent types, any text of digits and separators stands; it is read at the end.
    if (m_tippt) return text.isEmpty() || tippbar(text) ? QValidator::Intermediate : QValidator::Invalid;
    return QDateTimeEdit::validate(text, pos);
}

void Datumsfeld::eingabeUebernehmen() {
    if (!m_tippt) return;
    m_tippt = false;
    const QString text = lineEdit()->text().trimmed();
    const QDateTime bisher = dateTime();
    const std::optional<QDateTime> neu = lesen(text, m_art, bisher);
    if (neu && *neu >= minimumDateTime() && *neu <= maximumDateTime()) {
        setDateTime(*neu);
        return;
    }
    setDateTime(bisher);  // shows the old value again
    if (!text.isEmpty())
        fehlerZeigen(QStringLiteral("„%1“ ist kein gültiges Datum. Das bisherige Datum bleibt.").arg(text));
}

void Datumsfeld::fehlerZeigen(const QString& satz) {
    m_fehler = satz;
    if (satz.isEmpty()) {
        if (m_fehlerZeile) m_fehlerZeile->hide();
        return;
    }
    if (!m_fehlerZeile) {
        m_fehlerZeile = new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler);
        m_fehlerZeile->setObjectName(QStringLiteral("datumsfeldFehler"));
        m_fehlerZeile->setWordWrap(true);
        m_imLayout = unterDasFeld(m_fehlerZeile);
        if (!m_imLayout) {
            // No column to stand in: the sentence lies over what follows the field, in the
            // window, and follows the field while its window moves or scrolls.
            m_fehlerZeile->setParent(window());
            m_fehlerZeile->setAutoFillBackground(true);
            m_fehlerZeile->setAttribute(Qt::WA_TransparentForMouseEvents);
            for (QWidget* w = parentWidget(); w && w != window(); w = w->parentWidget()) {
                w->installEventFilter(this);
                m_beobachtet << w;
            }
        }
    }
    m_fehlerZeile->setText(satz);
    if (m_imLayout) {
        m_fehlerZeile->show();
        return;
    }
    fehlerStellen();
    m_fehlerZeile->raise();
}

namespace {

bool enthaelt(QLayout* layout, QWidget* w) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && enthaelt(item->layout(), w))) return true;
    }
    return false;
}

}  // namespace

bool Datumsfeld::unterDasFeld(QLabel* satz) {
    // The innermost column (a vertical box or a form) that holds the field, or the row it stands
    // in, or a widget around it: the sentence goes right below that in the column.
    for (QWidget* stueck = this; stueck && !stueck->isWindow() && stueck->parentWidget();
         stueck = stueck->parentWidget()) {
        QLayout* layout = stueck->parentWidget()->layout();
        QBoxLayout* spalte = nullptr;
        QFormLayout* form = nullptr;
        int stelle = -1;
        while (layout) {
            int i = 0;
            while (i < layout->count() && layout->itemAt(i)->widget() != stueck &&
                   !(layout->itemAt(i)->layout() && enthaelt(layout->itemAt(i)->layout(), stueck)))
                ++i;
            if (i >= layout->count()) break;
            auto* box = qobject_cast<QBoxLayout*>(layout);
            if (box && (box->direction() == QBoxLayout::TopToBottom)) {
                spalte = box;
                form = nullptr;
                stelle = i;
            } else if (auto* f = qobject_cast<QFormLayout*>(layout)) {
                form = f;
                spalte = nullptr;
                stelle = i;
            }
            layout = layout->itemAt(i)->layout();
        }
        if (spalte) {
            spalte->insertWidget(stelle + 1, satz);
            return true;
        }
        if (form) {
            int zeile = -1;
            QFormLayout::ItemRole rolle{};
            form->getItemPosition(stelle, &zeile, &rolle);
            if (zeile < 0) continue;
            form->insertRow(zeile + 1, static_cast<QWidget*>(nullptr), satz);
            return true;
        }
    }
    return false;
}

void Datumsfeld::fehlerStellen() {
    if (!m_fehlerZeile || m_imLayout || m_fehler.isEmpty()) return;
    QWidget* fenster = m_fehlerZeile->parentWidget();
    const int breite = std::max(width(), 240);
    const QPoint unten = mapTo(fenster, QPoint(0, height() + 2));
    m_fehlerZeile->setFixedWidth(std::min(breite, std::max(fenster->width() - unten.x(), 1)));
    m_fehlerZeile->adjustSize();
    m_fehlerZeile->move(unten);
    m_fehlerZeile->setVisible(isVisibleTo(fenster));
}

void Datumsfeld::hideEvent(QHideEvent* e) {
    if (m_fehlerZeile && !m_imLayout) m_fehlerZeile->hide();
    QDateTimeEdit::hideEvent(e);
}

bool Datumsfeld::eventFilter(QObject* objekt, QEvent* e) {
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (objekt != m_fehlerZeile) fehlerStellen();
        break;
    default: break;
    }
    return QDateTimeEdit::eventFilter(objekt, e);
}
