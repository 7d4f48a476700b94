#include "design/MarkierText.h"

#include "design/WortKuerzen.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The widths whose lines are kept (the painted one, and the few a layout pass asks about).
constexpr qsizetype behalten = 4;

class TextZugang : public QAccessibleWidget {
public:
    explicit TextZugang(MarkierText* t) : QAccessibleWidget(t, QAccessible::StaticText) {}
    QString text(QAccessible::Text art) const override {
        const QString eigen = QAccessibleWidget::text(art);
        if (art == QAccessible::Name && eigen.isEmpty()) return static_cast<MarkierText*>(widget())->text();
        return eigen;
    }
};

QAccessibleInterface* zugangFabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("MarkierText") && objekt && objekt->isWidgetType())
        return new TextZugang(static_cast<MarkierText*>(objekt));
    return nullptr;
}

// The integer square root, as a text document's size search takes it.
int ganzeWurzel(qreal wert) { return int(std::sqrt(double(uint(wert)))); }

// A menu entry's shortcut, shown where the desktop shows them in context menus.
QString kuerzel(QKeySequence::StandardKey taste) {
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) ||
        !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return {};
    return QLatin1Char('\t') + QKeySequence(taste).toString(QKeySequence::NativeText);
}

}  // namespace

// One paragraph's lines at one width.
struct MarkierText::Satz {
    std::unique_ptr<QTextLayout> zeilen;
    int anfang = 0;
};

struct MarkierText::Absaetze {
    qreal breite = 0;
    qreal hoehe = 0;
    // Every paragraph on one line, and every one left to right.
    bool einzeilig = true;
    bool links = true;
    qreal ideal = 0;
    qreal mindest = 0;
    std::vector<Satz> saetze;
};

struct MarkierText::Markierung {
    int anker = 0;
    int ende = 0;
    // After a double click, dragging extends by whole words from the word clicked.
    bool wortweise = false;
    int wortAnfang = 0;
    int wortEnde = 0;
};

MarkierText::MarkierText(const QString& text, Beschriftung::Schrift schrift, std::optional<Farbe> farbe,
                         QWidget* eltern)
    : QWidget(eltern), m_text(text), m_schrift(std::move(schrift)), m_farbe(farbe) {
    static const bool fabrik = [] {
        QAccessible::installFactory(zugangFabrik);
        return true;
    }();
    Q_UNUSED(fabrik);
    // Paragraphs end where a text document would break them.
    int anfang = 0;
    for (int i = 0; i <= m_text.size(); ++i) {
        if (i == m_text.size()) {
            m_absatzBereiche.append({anfang, i - anfang});
            break;
        }
        const QChar z = m_text.at(i);
        if (z != QLatin1Char('\n') && z != QLatin1Char('\r') && z != QChar::ParagraphSeparator) continue;
        m_absatzBereiche.append({anfang, i - anfang});
        if (z == QLatin1Char('\r') && i + 1 < m_text.size() && m_text.at(i + 1) == QLatin1Char('\n')) ++i;
        anfang = i + 1;
    }
    QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label);
    // An empty label is no text label: it has no height for width.
    politik.setHeightForWidth(!m_text.isEmpty());
    setSizePolicy(politik);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
    anwenden();
}

MarkierText::~MarkierText() = default;

void MarkierText::anwenden() {
    m_wendetAn = true;
    // Its colour is taken where it paints, as a label's palette would give it: no palette of its
    // own to resolve for each text.
    Beschriftung::stilSetzen(*this, m_schrift, std::nullopt);
    m_wendetAn = false;
}

void MarkierText::setzeFuellend(bool ja) {
    if (ja == m_fuellend) return;
    m_fuellend = ja;
    m_hinweis.reset();
    updateGeometry();
}

void MarkierText::vergessen() {
    m_gesetzt.clear();
    m_hinweis.reset();
    m_hoehen.clear();
}

bool MarkierText::event(QEvent* e) {
    if (e->type() == QEvent::ContentsRectChange) {
        vergessen();
        updateGeometry();
    }
    return QWidget::event(e);
}

void MarkierText::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        vergessen();
        updateGeometry();
        update();
    }
    if (!m_wendetAn && e->type() == QEvent::StyleChange) anwenden();
}

const MarkierText::Absaetze& MarkierText::gesetzt(qreal breite) const {
    // Paragraphs of one line each, left to right, that fit `breite` with a line's height to spare
    // (a last glyph may reach past its advance) break nowhere there either: their lines set at a
    // greater width are those of this one, standing where they stand.
    const auto passt = [this, breite](const Absaetze& a) {
        return a.breite == breite ||
               (a.einzeilig && a.links && breite < a.breite && a.ideal + QFontMetricsF(font()).height() <= breite);
    };
    for (qsizetype i = 0; i < m_gesetzt.size(); ++i)
        if (passt(*m_gesetzt[i])) {
            if (i > 0) m_gesetzt.move(i, 0);
            return *m_gesetzt.front();
        }
    auto a = std::make_shared<Absaetze>();
    a->breite = breite;
    qreal y = 0;
    for (const auto& [anfang, laenge] : m_absatzBereiche) {
        const QString absatz = m_text.mid(anfang, laenge);
        Satz s;
        s.anfang = anfang;
        s.zeilen = std::make_unique<QTextLayout>(absatz, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        const Qt::LayoutDirection richtung = absatz.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        if (richtung != Qt::LeftToRight) a->links = false;
        option.setTextDirection(richtung);
        option.setAlignment(QStyle::visualAlignment(richtung, Qt::AlignLeft));
        s.zeilen->setTextOption(option);
        s.zeilen->setCacheEnabled(true);
        s.zeilen->beginLayout();
        while (true) {
            QTextLine zeile = s.zeilen->createLine();
            if (!zeile.isValid()) break;
            zeile.setLeadingIncluded(true);
            zeile.setLineWidth(breite);
            zeile.setPosition(QPointF(0, y));
            y += zeile.height();
            if (zeile.lineNumber() > 0) a->einzeilig = false;
            a->ideal = std::max(a->ideal, zeile.naturalTextWidth());
        }
        s.zeilen->endLayout();
        a->mindest = std::max(a->mindest, s.zeilen->minimumWidth());
        a->saetze.push_back(std::move(s));
    }
    a->hoehe = y;
    m_gesetzt.prepend(std::move(a));
    if (m_gesetzt.size() > behalten) m_gesetzt.removeLast();
    return *m_gesetzt.front();
}

MarkierText::Masse MarkierText::messen(qreal breite) const {
    const Absaetze& a = gesetzt(breite);
    return {int(std::ceil(std::max(breite, a.mindest))), a.hoehe, a.ideal};
}

void MarkierText::hinweiseRechnen() const {
    if (m_hinweis) return;
    ensurePolished();
    const QSize rahmen(contentsMargins().left() + contentsMargins().right(),
                       contentsMargins().top() + contentsMargins().bottom());
    if (m_text.isEmpty()) {
        // As an empty label: one average character.
        m_hinweis =
            (QSize(fontMetrics().averageCharWidth(), fontMetrics().lineSpacing()) + rahmen).expandedTo(minimumSize());
        m_mindestHinweis = *m_hinweis;
        return;
    }
    // Only the painted width's lines are kept: the sizes are numbers once known.
    const auto vorher = m_gesetzt;
    // The preferred size: the width a text document settles on when asked to adjust its size
    // (a golden-ratio search from 80 x-widths down), then its height at the widest line there.
    const int hoechstens = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 80;
    int w = hoechstens;
    Masse m = messen(w);
    // What no width changes: each paragraph's widest word, and (when they all fit) the height
    // of each paragraph on one line.
    const Absaetze& breit = gesetzt(w);
    const qreal mindest = breit.mindest;
    const std::optional<qreal> einzeilig = breit.einzeilig ? std::optional(breit.hoehe) : std::nullopt;
    const auto groesse = [&](int breite, qreal hoehe) {
        return (QSize(breite, int(std::ceil(hoehe))) + rahmen).expandedTo(minimumSize());
    };
    if (m_fuellend) {
        // One line per paragraph from the lines at hand: each paragraph's first line.
        qreal zeilen = 0;
        for (const Satz& s : breit.saetze) zeilen += s.zeilen->lineCount() > 0 ? s.zeilen->lineAt(0).height() : 0;
        m_hinweis = groesse(int(std::ceil(breit.ideal)), breit.hoehe);
        m_mindestHinweis = QSize(groesse(int(std::ceil(mindest)), 0).width(),
                                 std::min(groesse(0, einzeilig ? *einzeilig : zeilen).height(), m_hinweis->height()));
        // Lines of one per paragraph are those of the width it is then given, as it is no wider.
        if (!breit.einzeilig || !breit.links) m_gesetzt = vorher;
        return;
    }
    if (m.breite != 0) {
        w = ganzeWurzel(5 * m.hoehe * m.breite / 3);
        m = messen(std::min(w, hoechstens));
        if (w * 3 < 5 * m.hoehe) {
            w = ganzeWurzel(2 * m.hoehe * m.breite);
            m = messen(std::min(w, hoechstens));
        }
    }
    // At its own widest line the text breaks where it broke at `w` when no word stood out there:
    // every line fits and no longer one did, so it is not laid out again.
    const int zuletzt = std::min(w, hoechstens);
    const Masse passend = m.ideal <= zuletzt && m.ideal >= gesetzt(zuletzt).mindest
                              ? Masse{int(std::ceil(m.ideal)), m.hoehe, m.ideal}
                              : messen(m.ideal);
    m_hinweis = groesse(passend.breite, passend.hoehe);
    // The smallest: the widest word, and the height with each paragraph on one line.
    const int zeilenHoehe = groesse(0, einzeilig ? *einzeilig : messen(QWIDGETSIZE_MAX).hoehe).height();
    const int schmal = groesse(int(std::ceil(mindest)), 0).width();
    m_mindestHinweis = QSize(schmal, std::min(zeilenHoehe, m_hinweis->height()));
    m_gesetzt = vorher;
}

QSize MarkierText::sizeHint() const {
    ++m_fragen;
    hinweiseRechnen();
    return *m_hinweis;
}

QSize MarkierText::minimumSizeHint() const {
    ++m_fragen;
    hinweiseRechnen();
    return m_mindestHinweis;
}

int MarkierText::heightForWidth(int breite) const {
    ++m_fragen;
    if (m_text.isEmpty()) return QWidget::heightForWidth(breite);
    for (const auto& [b, h] : m_hoehen)
        if (b == breite) return h;
    const QMargins r = contentsMargins();
    const int w = std::max(std::max(breite, minimumWidth()) - r.left() - r.right(), 0);
    const int h = std::max(int(std::ceil(gesetzt(w).hoehe)) + r.top() + r.bottom(), minimumHeight());
    m_hoehen.prepend({breite, h});
    if (m_hoehen.size() > 8) m_hoehen.removeLast();
    return h;
}

qreal MarkierText::oben() const {
    // Centred in its height, on whole pixels, as a label puts its text.
    const QRect feld = contentsRect();
    const Absaetze& a = gesetzt(feld.width());
    return feld.top() + std::floor(std::max((feld.height() - a.hoehe) / 2, qreal(0)));
}

void MarkierText::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    const QRect feld = contentsRect();
    const Absaetze& a = gesetzt(feld.width());
    // A word longer than a line ends with "…" at the edge, as in the label. Such a word makes a
    // line wider than the field: while every line fits, no word needs measuring.
    const bool ueberlang = std::any_of(a.saetze.cbegin(), a.saetze.cend(), [&](const Satz& s) {
        for (int i = 0; i < s.zeilen->lineCount(); ++i)
            if (s.zeilen->lineAt(i).naturalTextWidth() > feld.width()) return true;
        return false;
    });
    if (const QString gekuerzt = ueberlang ? WortKuerzen::gekuerzt(m_text, font(), feld.width()) : m_text;
        gekuerzt != m_text) {
        QPalette p = palette();
        if (m_farbe) p.setColor(QPalette::WindowText, m_farbe->jetzt());
        style()->drawItemText(&maler, feld, Qt::AlignLeft | Qt::AlignVCenter, p, isEnabled(), gekuerzt,
                              m_farbe ? QPalette::WindowText : foregroundRole());
        return;
    }
    const QPointF ursprung(feld.left(), oben());
    maler.setClipRect(QRectF(ursprung, QSizeF(feld.width(), feld.height())));
    const QPalette& p = palette();
    maler.setPen(!isEnabled() ? p.color(QPalette::Disabled, QPalette::Text)
                 : m_farbe    ? m_farbe->jetzt()
                              : p.color(foregroundRole()));
    const int von = m_markierung ? std::min(m_markierung->anker, m_markierung->ende) : 0;
    const int bis = m_markierung ? std::max(m_markierung->anker, m_markierung->ende) : 0;
    const QPalette::ColorGroup gruppe = hasFocus() ? QPalette::Active : QPalette::Inactive;
    for (const Satz& s : a.saetze) {
        QList<QTextLayout::FormatRange> auswahl;
        const int laenge = int(s.zeilen->text().size());
        const int a0 = std::max(von, s.anfang) - s.anfang;
        const int a1 = std::min(bis, s.anfang + laenge) - s.anfang;
        if (a1 > a0) {
            QTextLayout::FormatRange r;
            r.start = a0;
            r.length = a1 - a0;
            r.format.setBackground(p.brush(gruppe, QPalette::Highlight));
            r.format.setForeground(p.brush(gruppe, QPalette::HighlightedText));
            auswahl.append(r);
        }
        s.zeilen->draw(&maler, ursprung, auswahl);
    }
}

int MarkierText::stelleBei(QPointF punkt) const {
    const QRect feld = contentsRect();
    const Absaetze& a = gesetzt(feld.width());
    const QPointF ort = punkt - QPointF(feld.left(), oben());
    for (std::size_t i = 0; i < a.saetze.size(); ++i) {
        const QTextLayout& l = *a.saetze[i].zeilen;
        const bool letzter = i + 1 == a.saetze.size();
        for (int k = 0; k < l.lineCount(); ++k) {
            const QTextLine z = l.lineAt(k);
            if (ort.y() < z.y() + z.height() || (letzter && k + 1 == l.lineCount()))
                return a.saetze[i].anfang + z.xToCursor(ort.x());
        }
    }
    return 0;
}

bool MarkierText::hatMarkierung() const { return m_markierung && m_markierung->anker != m_markierung->ende; }

QString MarkierText::markierterText() const {
    if (!hatMarkierung()) return {};
    const int von = std::min(m_markierung->anker, m_markierung->ende);
    const int bis = std::max(m_markierung->anker, m_markierung->ende);
    QString text;
    for (qsizetype i = 0; i < m_absatzBereiche.size(); ++i) {
        const auto [anfang, laenge] = m_absatzBereiche[i];
        const int a0 = std::max(von, anfang);
        const int a1 = std::min(bis, anfang + laenge);
        if (a1 > a0) text += QStringView(m_text).mid(a0, a1 - a0);
        // The paragraph's end, when the selection runs over it, as one line break.
        const int trenner = anfang + laenge;
        if (i + 1 < m_absatzBereiche.size() && von <= trenner && trenner < bis) text += QLatin1Char('\n');
    }
    // As a text document's plain text: ordinary spaces and line breaks.
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void MarkierText::markieren(int anker, int ende) {
    if (!m_markierung) m_markierung = std::make_unique<Markierung>();
    if (m_markierung->anker == anker && m_markierung->ende == ende) return;
    m_markierung->anker = anker;
    m_markierung->ende = ende;
    update();
}

void MarkierText::allesMarkieren() {
    markieren(0, int(m_text.size()));
    if (m_markierung) m_markierung->wortweise = false;
}

void MarkierText::auswahlZurZwischenablage() const {
    QClipboard* ablage = QGuiApplication::clipboard();
    if (hatMarkierung() && ablage->supportsSelection()) ablage->setText(markierterText(), QClipboard::Selection);
}

void MarkierText::kopieren() const {
    if (hatMarkierung()) QGuiApplication::clipboard()->setText(markierterText());
}

void MarkierText::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    const int stelle = stelleBei(e->position());
    if ((e->modifiers() & Qt::ShiftModifier) && m_markierung)
        markieren(m_markierung->anker, stelle);
    else
        markieren(stelle, stelle);
    m_markierung->wortweise = false;
}

void MarkierText::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton) || !m_markierung) {
        e->ignore();
        return;
    }
    const int stelle = stelleBei(e->position());
    if (!m_markierung->wortweise) {
        markieren(m_markierung->anker, stelle);
        return;
    }
    if (stelle < m_markierung->wortAnfang)
        markieren(m_markierung->wortEnde, stelle);
    else
        markieren(m_markierung->wortAnfang, std::max(stelle, m_markierung->wortEnde));
}

void MarkierText::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    auswahlZurZwischenablage();
}

void MarkierText::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    const int stelle = stelleBei(e->position());
    // The word (or the run of spaces) around the place clicked, within its paragraph.
    for (const auto& [anfang, laenge] : m_absatzBereiche) {
        if (stelle < anfang || stelle > anfang + laenge) continue;
        QTextBoundaryFinder grenzen(QTextBoundaryFinder::Word, m_text.mid(anfang, laenge));
        const int ort = stelle - anfang;
        grenzen.setPosition(ort);
        int von = grenzen.isAtBoundary() && ort < laenge ? ort : int(grenzen.toPreviousBoundary());
        grenzen.setPosition(ort);
        int bis = ort < laenge ? int(grenzen.toNextBoundary()) : ort;
        if (von < 0) von = 0;
        if (bis < 0) bis = laenge;
        markieren(anfang + von, anfang + bis);
        m_markierung->wortweise = true;
        m_markierung->wortAnfang = anfang + von;
        m_markierung->wortEnde = anfang + bis;
        break;
    }
    auswahlZurZwischenablage();
}

void MarkierText::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) {
        kopieren();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        allesMarkieren();
        auswahlZurZwischenablage();
        e->accept();
        return;
    }
    e->ignore();
}

void MarkierText::contextMenuEvent(QContextMenuEvent* e) {
    auto* menue = new QMenu(this);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    QAction* kopie =
        menue->addAction(QStringLiteral("&Kopieren") + kuerzel(QKeySequence::Copy), this, [this] { kopieren(); });
    kopie->setObjectName(QStringLiteral("edit-copy"));
    kopie->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    kopie->setEnabled(hatMarkierung());
    menue->addSeparator();
    QAction* alles = menue->addAction(QStringLiteral("Alles auswählen") + kuerzel(QKeySequence::SelectAll), this,
                                      [this] { allesMarkieren(); });
    alles->setObjectName(QStringLiteral("select-all"));
    alles->setIcon(QIcon::fromTheme(QStringLiteral("edit-select-all")));
    alles->setEnabled(!m_text.isEmpty());
    e->accept();
    menue->popup(e->globalPos());
}
