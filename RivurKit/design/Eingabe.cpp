/*
 * Builds the parts of a form: sections with header and footer, titled fields, text buttons, and
 * the close and save buttons of a sheet. Most functions set up widgets once and leave them to
 * their Qt parents. Two helper objects stay behind as children of the widget they serve and adjust
 * heights whenever fonts, styles or contents change: one holds a label at its field's first line,
 * the other lets a text field grow with its document.
 */
#include "design/Eingabe.h"

#include "design/Beschriftung.h"
#include "design/Schrift.h"
#include "design/Ueberschrift.h"
#include "design/Zustandsknopf.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Text painted without an accessible text of its own.
class Feldtitel : public QWidget {
public:
    Feldtitel(const QString& text, QWidget* eltern) : QWidget(eltern), m_text(text) {
        // The height is fixed at one line of the font, so spare height goes to the field below and
        // not to the title.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        return {fm.horizontalAdvance(m_text), fm.height()};
    }
    const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
    }

private:
    QString m_text;
};

// The gap between a section's header, its content and its footer.
constexpr int abschnittAbstand = 6;

Beschriftung* abschnittText(const QString& text, const QString& name, QWidget* eltern) {
    auto* b = new Beschriftung(text, RivurSchrift::fussnote, RivurFarbe::textLeise, eltern);
    b->setObjectName(name);
    // Markup in a title or footer is shown literally and not interpreted.
    b->setTextFormat(Qt::PlainText);
    return b;
}
}  // namespace

// Header row and footer are built in every case and merely hidden when empty, so the returned
// pointers are valid and a caller can fill and show them later. A hidden widget takes no room in
// the column. `inhalt` may be null, and the section then has no content.
FormAbschnitt formAbschnitt(const QString& titel, QWidget* inhalt, const QString& fuss, QWidget* eltern,
                            QWidget* kopfRechts) {
    auto* abschnitt = new QWidget(eltern);
    auto* spalte = new QVBoxLayout(abschnitt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(abschnittAbstand);
    auto* kopfZeile = new QWidget(abschnitt);
    kopfZeile->setObjectName(QStringLiteral("formAbschnittKopfZeile"));
    auto* reihe = new QHBoxLayout(kopfZeile);
    reihe->setContentsMargins(int(Abstand::m), 0, int(Abstand::m), 0);
    reihe->setSpacing(int(Abstand::xs));
    // Where a card's rows begin, as the form card's header and the other pages' sections.
    auto* kopf = abschnittText(titel, QStringLiteral("formAbschnittKopf"), kopfZeile);
    alsUeberschrift(kopf);
    // The title takes all spare width, which pushes `kopfRechts` to the trailing end.
    reihe->addWidget(kopf, 1, Qt::AlignVCenter);
    if (kopfRechts) {
        kopfRechts->setParent(kopfZeile);
        reihe->addWidget(kopfRechts, 0, Qt::AlignVCenter);
    }
    kopfZeile->setVisible(!titel.isEmpty() || kopfRechts);
    spalte->addWidget(kopfZeile);
    if (inhalt) spalte->addWidget(inhalt);
    auto* f = abschnittText(fuss, QStringLiteral("formAbschnittFuss"), abschnitt);
    f->setContentsMargins(int(Abstand::m), 0, int(Abstand::m), 0);
    f->setVisible(!fuss.isEmpty());
    spalte->addWidget(f);
    return {abschnitt, kopf, f};
}

QWidget* formAbschnitt(const QString& titel, QWidget* inhalt, QWidget* eltern) {
    // The empty footer text leaves the footer hidden. Visibility was set on the header row and not
    // on the label, hence the `parentWidget` below.
    const FormAbschnitt a = formAbschnitt(titel, inhalt, {}, eltern);
    // This one keeps its header also when the title is empty.
    a.kopf->parentWidget()->show();
    return a.abschnitt;
}

void platzhalter(QLineEdit* feld, const QString& text) {
    feld->setPlaceholderText(text);
    // Only the placeholder role is bound, so typed text keeps its own colour.
    farbeBinden(feld, RivurFarbe::textLeise, {QPalette::PlaceholderText});
}

// An empty `label` leaves an accessible name that is already set. Only line edits and rich text
// edits are aligned, the latter in the paragraph at the cursor; another kind of field gets just
// the name.
void eingabeOhneLabel(QWidget* feld, const QString& label) {
    if (!label.isEmpty()) feld->setAccessibleName(label);
    if (auto* z = qobject_cast<QLineEdit*>(feld)) z->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    if (auto* t = qobject_cast<QTextEdit*>(feld)) t->setAlignment(Qt::AlignLeading);
}

QWidget* feldMitTitel(QWidget* feld, const QString& titel, QWidget* eltern) {
    auto* huelle = new QWidget(eltern);
    auto* spalte = new QVBoxLayout(huelle);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(int(Abstand::xxs));
    auto* t = new Feldtitel(titel, huelle);
    t->setObjectName(QStringLiteral("feldTitel"));
    spalte->addWidget(t);
    eingabeOhneLabel(feld, titel);
    // Adding the field to the layout makes it a child of `huelle`, which then owns it.
    spalte->addWidget(feld);
    return huelle;
}

namespace {
// How far below a field's top its first text line's middle lies, twice: the height a label
// beside it takes so that its centred text stands on that line. None for a field of another kind.
std::optional<int> textZeilenHoehe(QWidget* feld) {
    // With a frame of 1, a document margin of 4 and a font height of 16 this gives 2 * 5 + 16 =
    // 26. Half of it, 13, is the middle of the first line: 5 down to the text and 8 into it.
    if (auto* t = qobject_cast<QPlainTextEdit*>(feld))
        return 2 * (t->frameWidth() + int(t->document()->documentMargin())) + t->fontMetrics().height();
    if (auto* t = qobject_cast<QTextEdit*>(feld))
        return 2 * (t->frameWidth() + int(t->document()->documentMargin())) + t->fontMetrics().height();
    // These fields centre a single line, so their whole height is the answer, held within the
    // limits that a layout would respect too.
    if (qobject_cast<QLineEdit*>(feld) || qobject_cast<QComboBox*>(feld) || qobject_cast<QAbstractSpinBox*>(feld) ||
        qobject_cast<QAbstractButton*>(feld))
        return std::clamp(feld->sizeHint().height(), feld->minimumHeight(), feld->maximumHeight());
    return std::nullopt;
}

// Keeps a form label's height at its field's text line.
class AnFeldZeile final : public QObject {
public:
    // The helper belongs to the label, so `m_label` stays valid as long as it is used. The field
    // may be deleted earlier, which is why `m_feld` is a guarded pointer.
    AnFeldZeile(QWidget* label, QWidget* feld) : QObject(label), m_label(label), m_feld(feld) {
        label->installEventFilter(this);
        feld->installEventFilter(this);
        setzen();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange || e->type() == QEvent::Polish ||
            (o == m_feld && e->type() == QEvent::LayoutRequest))
            setzen();
        // The filter only watches; the event still reaches its widget.
        return false;
    }

private:
    void setzen() {
        if (!m_feld) return;
        // As high as the field's line (a single-line label exactly: the form gives a label up
        // to 7/4 of its height beside a tall field).
        const auto h = textZeilenHoehe(m_feld);
        if (!h) return;
        auto* label = qobject_cast<QLabel*>(m_label);
        // A wrapping label gets only a minimum, so it can still grow to several lines. Heights are
        // set only when they differ, which avoids needless new layout passes.
        if (label && label->wordWrap()) {
            if (label->minimumHeight() != *h) label->setMinimumHeight(*h);
        } else if (m_label->minimumHeight() != *h || m_label->maximumHeight() != *h) {
            m_label->setFixedHeight(*h);
        }
    }
    QWidget* m_label;
    QPointer<QWidget> m_feld;
};
}  // namespace

// Three lines at a spacing of 16, with a document margin of 4 and contents margins of 1 at top and
// bottom, need 48 + 8 + 2 + 1 = 59.
int zeilenHoehe(const QPlainTextEdit* feld, int zeilen) {
    const QMargins innen = feld->contentsMargins();
    // The text edit counts a line as visible only with a pixel to spare below the margin.
    return zeilen * feld->fontMetrics().lineSpacing() + 2 * int(std::ceil(feld->document()->documentMargin())) +
           innen.top() + innen.bottom() + 1;
}

namespace {
// Keeps a growing text field's height at its lines.
class Zeilenwuchs final : public QObject {
public:
    Zeilenwuchs(QPlainTextEdit* feld, int von, int bis) : QObject(feld), m_feld(feld), m_von(von), m_bis(bis) {
        feld->installEventFilter(this);
        feld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        feld->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // This follows the layout of the document the field has now, so a document of the caller's
        // own must be set before the helper is created.
        connect(feld->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                &Zeilenwuchs::anpassen);
        anpassen();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // A new width wraps the lines differently, so a resize counts as well.
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::Resize)
            anpassen();
        return false;
    }

private:
    void anpassen() {
        // A plain text document measures its height in lines.
        const int zeilen = int(std::ceil(m_feld->document()->documentLayout()->documentSize().height()));
        // With `m_von` 2 and `m_bis` 5, one line of text still shows 2 and seven lines show 5,
        // with a scroll bar as needed.
        const int gezeigt = std::clamp(zeilen, m_von, m_bis);
        const int h = zeilenHoehe(m_feld, gezeigt);
        // Setting the height causes another resize event and so another call; the comparison ends
        // that loop once the height is right.
        if (m_feld->minimumHeight() != h || m_feld->maximumHeight() != h) m_feld->setFixedHeight(h);
        const auto politik = zeilen > m_bis ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        if (m_feld->verticalScrollBarPolicy() != politik) m_feld->setVerticalScrollBarPolicy(politik);
    }
    QPlainTextEdit* m_feld;
    int m_von, m_bis;
};
}  // namespace

void wachsendeZeilen(QPlainTextEdit* feld, int von, int bis) {
    // The field owns the helper, so no pointer is kept. Call this once per field, since each call
    // adds another helper.
    new Zeilenwuchs(feld, std::max(1, von), std::max(von, bis));
}

void formZeilenAusrichten(QFormLayout* form) {
    for (int zeile = 0; zeile < form->rowCount(); ++zeile) {
        QLayoutItem* l = form->itemAt(zeile, QFormLayout::LabelRole);
        QLayoutItem* f = form->itemAt(zeile, QFormLayout::FieldRole);
        // Rows without a `QLabel`, or whose field is a layout and not a widget, are left as they
        // are.
        auto* label = l ? qobject_cast<QLabel*>(l->widget()) : nullptr;
        if (!label || !f || !f->widget() || label->findChild<AnFeldZeile*>(QString(), Qt::FindDirectChildrenOnly))
            continue;
        // The label's text must be centred, because the helper makes the label just high enough
        // for its middle to meet the field's line.
        label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        new AnFeldZeile(label, f->widget());
    }
}

void leise(QWidget* widget) { farbeBinden(widget, RivurFarbe::textLeise); }
void fehlerFarbe(QWidget* widget) { farbeBinden(widget, RivurFarbe::fehler); }

void textKnopf(QPushButton* knopf, const Farbe& farbe, bool betont) {
    knopf->setFlat(true);
    knopf->setCursor(Qt::PointingHandCursor);
    // Without `betont` the button keeps the font it has.
    if (betont) knopf->setFont(RivurSchrift::stil(Textstil::text, QFont::DemiBold));
    knopfFarbeBinden(knopf, farbe);
}

void textKnopf(QPushButton* knopf, bool betont) { textKnopf(knopf, RivurFarbe::gold, betont); }

BlattSchliessen::BlattSchliessen(const QString& titel, std::function<void()> aktion, QWidget* eltern)
    : QPushButton(titel, eltern) {
    // In a dialog, push buttons are auto-default and could be triggered by Enter; this one must be
    // chosen itself.
    setAutoDefault(false);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    knopfFarbeBinden(this, RivurFarbe::gold);
    // An empty function is not connected, since calling it would throw.
    if (aktion) connect(this, &QPushButton::clicked, this, [aktion = std::move(aktion)] { aktion(); });
}

BlattSichern::BlattSichern(const QString& titel, bool arbeitet, std::function<void()> aktion, Uhr& uhr, QWidget* eltern)
    : QStackedWidget(eltern) {
    m_knopf = new QPushButton(titel, this);
    m_knopf->setObjectName(QStringLiteral("blattSichernKnopf"));
    m_knopf->setAutoDefault(false);
    m_knopf->setFlat(true);
    m_knopf->setCursor(Qt::PointingHandCursor);
    m_knopf->setFont(RivurSchrift::stil(Textstil::text, QFont::DemiBold));
    knopfFarbeBinden(m_knopf, RivurFarbe::gold);
    if (aktion) connect(m_knopf, &QPushButton::clicked, this, [aktion = std::move(aktion)] { aktion(); });
    auto* platz = new QWidget(this);
    auto* zeile = new QVBoxLayout(platz);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* kreisel = new KreiselAnsicht(uhr, platz);
    kreisel->setObjectName(QStringLiteral("blattSichernKreisel"));
    zeile->addWidget(kreisel, 0, Qt::AlignCenter);
    // The order of the pages matters: index 0 is the button and 1 the spinner, as `setzeArbeitet`
    // and `arbeitet` expect. The stack's size hint covers the larger page, so switching does not
    // change it.
    addWidget(m_knopf);
    addWidget(platz);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // This comes after both pages are added, because selecting an index that does not exist has no
    // effect.
    setzeArbeitet(arbeitet);
}

// The current page is itself the busy state; no separate flag has to be kept in step.
void BlattSichern::setzeArbeitet(bool arbeitet) { setCurrentIndex(arbeitet ? 1 : 0); }
