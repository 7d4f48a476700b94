/*
 * Edits a marked-up text in a plain input and draws its formatted form on a second page of the
 * same stack. The input's document is the only store of the text: commands, preview and `text`
 * read from it, and `textGeaendert` carries edits to the owner. Two flags tie the methods
 * together: `m_setztSelbst` mutes the input's signals while the field itself writes, and
 * `m_auswahlGilt` says whether the input's selection counts for the next command. Heights pass
 * from the input to the stack, so the input is measured before the stack is sized.
 */
#include "formular/FormatFeld.h"

#include "formular/BausteinMenue.h"
#include "formular/SchreibhilfeMenue.h"
#include "zustand/BausteineModell.h"

#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Knopfname.h"
#include "design/Kurzinfo.h"
#include "kern/Einstellungen.h"
#include "kern/Uhr.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QVBoxLayout>

namespace {
// One button of the format bar. `name` is both the key of the label in the catalog and the tail of
// the object name, so "fett" gives "knopf_fett".
struct FormatKnopf {
    TextFormat::Knopf knopf;
    const char* name;
    const char* symbol;
    const char* kurz;  // shortcut suffix of the tooltip
};
// The order here is the order in the bar. A shortcut suffix stands only at the two commands that
// `eventFilter` answers, so a change there has to be made here too.
const FormatKnopf knopfArten[] = {
    {TextFormat::Knopf::fett, "fett", "bold", " (Strg+B)"},
    {TextFormat::Knopf::kursiv, "kursiv", "italic", " (Strg+I)"},
    {TextFormat::Knopf::gross, "gross", "characters.uppercase", ""},
    {TextFormat::Knopf::rivur, "rivur", "list.bullet", ""},
    {TextFormat::Knopf::nummer, "nummer", "list.number", ""},
};

// Labels and buttons take their text colour from different palette roles, so all three are set and
// one helper serves both kinds of widget.
void farbe(QWidget* w, const Farbe& f) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, f.jetzt());
    p.setColor(QPalette::ButtonText, f.jetzt());
    p.setColor(QPalette::Text, f.jetzt());
    w->setPalette(p);
}

// The formatted text drawn into a document, block by block, through a cursor (the text is
// the agent's own and is never read as HTML).
void dokumentSchreiben(QTextDocument& dok, const QString& text, const QFont& schrift) {
    // Clearing leaves one empty block in the document. The first call of `neuerBlock` formats that
    // block instead of inserting another, otherwise the preview would begin with a blank line.
    dok.clear();
    dok.setDefaultFont(schrift);
    QTextCursor c(&dok);
    bool erster = true;
    QTextBlockFormat absatz;
    auto neuerBlock = [&](qreal oben) {
        QTextBlockFormat f = absatz;
        f.setTopMargin(erster ? 0 : oben);
        if (erster)
            c.setBlockFormat(f);
        else
            c.insertBlock(f);
        erster = false;
    };
    // Each run gets a fresh format with weight and slant set outright, so bold from one run can't
    // carry over into the next.
    auto stueckeSchreiben = [&](const TextFormat::Stuecke& stuecke) {
        for (const TextFormat::Stueck& s : stuecke) {
            QTextCharFormat z;
            z.setFontWeight(s.fett ? QFont::Bold : QFont::Normal);
            z.setFontItalic(s.kursiv);
            c.insertText(s.text, z);
        }
    };
    for (const TextFormat::Absatz& a : TextFormat::dokument(text)) {
        bool ersterImAbsatz = true;
        for (const TextFormat::Block& b : a) {
            // Spacing shows the structure: 8 above the first block of a paragraph, 4 above a
            // further block in it, 0 between the lines or items of one block. The very first block
            // of the document gets 0 in any case.
            const qreal oben = ersterImAbsatz ? 8 : 4;
            ersterImAbsatz = false;
            if (b.art == TextFormat::Block::Art::text) {
                for (int i = 0; i < b.zeilen.size(); ++i) {
                    neuerBlock(i == 0 ? oben : 0);
                    stueckeSchreiben(b.zeilen[i]);
                }
                continue;
            }
            for (int i = 0; i < b.posten.size(); ++i) {
                neuerBlock(i == 0 ? oben : 0);
                QTextCharFormat z;
                // Ordered items count on from the list's own start: with `start` 3, three items
                // read "3. ", "4. ", "5. ". The marker is inserted as text with a plain format, so
                // it stays upright and unbolded beside a bold item.
                const QString zeichen =
                    b.geordnet ? QString::number(b.start + i) + QStringLiteral(". ") : QStringLiteral("• ");
                c.insertText(zeichen, z);
                stueckeSchreiben(b.posten[i]);
            }
        }
    }
}
}  // namespace

bool FormatFeld::vorschauVorgabe(const Einstellungen& einstellungen) {
    return einstellungen.wahr(QStringLiteral("RivurFormatVorschau")).value_or(false);
}

// Builds the rows from top to bottom, then connects the signals, and only then measures and shows
// the page. `m_vorschau` already has its value from the initializer, but the page, the bar and the
// switch follow it only with the call of `setzeVorschau` at the end.
FormatFeld::FormatFeld(const QString& titel, bool vorschau, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_leiste(Katalog::standard().textFormat), m_uhr(uhr), m_vorschau(vorschau), m_bestaetigung(uhr) {
    const auto& t = m_leiste.texte;
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 4, 0, 4);
    spalte->setSpacing(8);

    auto* kopf = new QHBoxLayout;
    auto* titelFeld = new QLabel(titel, this);
    titelFeld->setObjectName(QStringLiteral("titel"));
    titelFeld->setTextFormat(Qt::PlainText);
    titelFeld->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    kopf->addWidget(titelFeld);
    kopf->addStretch(1);
    m_schalter = new RivurKnopf(RivurKnopf::Stil::druck, QString(), uhr, this);
    m_schalter->setObjectName(QStringLiteral("vorschauSchalter"));
    m_schalter->setFont(RivurSchrift::stil(Textstil::fussnote, QFont::Medium));
    m_schalter->setMinimumHeight(32);
    // Without a focus policy a click on the switch doesn't take the keyboard focus from the input;
    // the buttons of the bar are set the same way.
    m_schalter->setFocusPolicy(Qt::NoFocus);
    kopf->addWidget(m_schalter);
    spalte->addLayout(kopf);

    m_leisteFeld = new QWidget(this);
    m_leisteFeld->setObjectName(QStringLiteral("formatLeiste"));
    m_leisteFeld->setAccessibleName(t.leiste);
    m_leisteFeld->setAutoFillBackground(true);
    {
        QPalette p = m_leisteFeld->palette();
        p.setColor(QPalette::Window, RivurFarbe::flaeche.jetzt());
        m_leisteFeld->setPalette(p);
    }
    auto* knoepfe = new QHBoxLayout(m_leisteFeld);
    knoepfe->setContentsMargins(2, 2, 2, 2);
    knoepfe->setSpacing(0);
    for (const FormatKnopf& k : knopfArten) {
        const QString name = QString::fromLatin1(k.name);
        // A button whose name the catalog doesn't know shows the name itself as its label.
        const QString label = m_leiste.knopfText(name).value_or(name);
        auto* b = new RivurKnopf(RivurKnopf::Stil::druck, QString(), uhr, m_leisteFeld);
        b->setObjectName(QStringLiteral("knopf_") + name);
        b->setzeSymbol(QString::fromLatin1(k.symbol));
        b->setFixedSize(40, 32);
        knopfBenennen(b, label, label + QString::fromUtf8(k.kurz));
        b->setFocusPolicy(Qt::NoFocus);
        farbe(b, RivurFarbe::textLeise);
        const TextFormat::Knopf knopf = k.knopf;
        connect(b, &QAbstractButton::clicked, this, [this, knopf] { anwenden(knopf); });
        knoepfe->addWidget(b);
    }
    // As high as its buttons, whatever room the field is given.
    m_leisteFeld->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The widget takes ownership of the effect; the pointer is kept only so that `setzeVorschau`
    // can dim the bar.
    m_leisteDeckkraft = new QGraphicsOpacityEffect(m_leisteFeld);
    m_leisteFeld->setGraphicsEffect(m_leisteDeckkraft);
    auto* werkzeuge = new QHBoxLayout;
    m_werkzeuge = werkzeuge;
    werkzeuge->setSpacing(8);
    werkzeuge->addWidget(m_leisteFeld);
    werkzeuge->addStretch(1);
    spalte->addLayout(werkzeuge);

    m_stapel = new QStackedWidget(this);
    m_eingabe = new QPlainTextEdit(m_stapel);
    m_eingabe->setObjectName(QStringLiteral("eingabe"));
    m_eingabe->setAccessibleName(titel);
    m_eingabe->setPlaceholderText(t.leer);
    m_eingabe->setFont(RivurSchrift::text());
    m_eingabe->setTabChangesFocus(true);
    // The filter sees a key before the input does, which lets `eventFilter` claim the two
    // shortcuts.
    m_eingabe->installEventFilter(this);
    m_vorschauFeld = new QTextEdit(m_stapel);
    m_vorschauFeld->setObjectName(QStringLiteral("vorschau"));
    m_vorschauFeld->setReadOnly(true);
    m_vorschauFeld->setAccessibleName(t.vorschauHinweis);
    m_vorschauFeld->setMinimumHeight(88 + 24);
    m_vorschauFeld->document()->setDocumentMargin(12);
    m_vorschauFeld->setFrameShape(QFrame::NoFrame);
    {
        QPalette p = m_vorschauFeld->palette();
        p.setColor(QPalette::Base, RivurFarbe::flaeche.jetzt());
        p.setColor(QPalette::Text, RivurFarbe::textLeise.jetzt());
        m_vorschauFeld->setPalette(p);
    }
    m_stapel->addWidget(m_eingabe);
    m_stapel->addWidget(m_vorschauFeld);
    spalte->addWidget(m_stapel);

    // The confirmation: the check symbol beside its text (the system font alone draws a check glyph).
    auto* bestaetigungZeile = new QWidget(this);
    auto* bestaetigungReihe = new QHBoxLayout(bestaetigungZeile);
    bestaetigungReihe->setContentsMargins(0, 0, 0, 0);
    bestaetigungReihe->setSpacing(4);
    bestaetigungReihe->addWidget(
        new Sinnbild(QStringLiteral("checkmark"), 12, RivurFarbe::textLeise, bestaetigungZeile));
    m_bestaetigungFeld = new QLabel(bestaetigungZeile);
    m_bestaetigungFeld->setObjectName(QStringLiteral("bestaetigung"));
    m_bestaetigungFeld->setTextFormat(Qt::PlainText);
    m_bestaetigungFeld->setFont(RivurSchrift::stil(Textstil::fussnote, QFont::Medium));
    farbe(m_bestaetigungFeld, RivurFarbe::textLeise);
    bestaetigungReihe->addWidget(m_bestaetigungFeld, 1);
    bestaetigungZeile->hide();
    spalte->addWidget(bestaetigungZeile);
    // The whole row hides with the text, otherwise the check symbol would stay behind alone.
    connect(&m_bestaetigung, &BestaetigungModell::geaendert, this, [this, bestaetigungZeile] {
        const auto& t = m_bestaetigung.text();
        m_bestaetigungFeld->setText(t.value_or(QString()));
        bestaetigungZeile->setVisible(t.has_value());
    });

    // Only a press of the switch counts in `m_gedrueckt` and gives haptic feedback; a direct call
    // of `setzeVorschau` does neither.
    connect(m_schalter, &QAbstractButton::clicked, this, [this] {
        ++m_gedrueckt;
        Darstellung::aktuell().haptik(Haptik::auswahl);
        setzeVorschau(!m_vorschau);
    });
    // The height follows every change, the field's own writes included, so it is adjusted before
    // the flag is tested. Only the report to the owner is held back.
    connect(m_eingabe, &QPlainTextEdit::textChanged, this, [this] {
        hoeheAnpassen();
        if (m_setztSelbst) return;
        emit textGeaendert(m_eingabe->toPlainText());
    });
    // A caret moved by anything other than the field's own writes makes the selection count again
    // for `bereich`.
    connect(m_eingabe, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!m_setztSelbst) m_auswahlGilt = true;
    });
    // The input's height must be fixed first, as `stapelHoehe` reads it when `setzeVorschau` sizes
    // the stack.
    hoeheAnpassen();
    setzeVorschau(m_vorschau);
    schalterZeigen();
}

QString FormatFeld::text() const { return m_eingabe->toPlainText(); }

void FormatFeld::setzeText(const QString& text) {
    // An owner that hands back the text it was just told changes nothing here. Without this
    // return, `setPlainText` would throw away the caret and the undo history at each keystroke.
    if (text == m_eingabe->toPlainText()) return;
    // A text from the owner replaces the input; the old selection no longer counts.
    m_setztSelbst = true;
    m_eingabe->setPlainText(text);
    m_setztSelbst = false;
    m_auswahlGilt = false;
    if (m_vorschau) vorschauZeigen();
}

// Switches the page and everything that depends on it. The preview is drawn from the current input
// each time it opens, since edits don't update it while it is hidden; calling this with the
// present value is harmless and simply draws again.
void FormatFeld::setzeVorschau(bool vorschau) {
    m_vorschau = vorschau;
    if (vorschau) vorschauZeigen();
    m_stapel->setCurrentIndex(vorschau ? 1 : 0);
    stapelHoehe();
    m_leisteFeld->setEnabled(!vorschau);
    m_leisteDeckkraft->setOpacity(vorschau ? 0.4 : 1.0);
    schalterZeigen();
}

// Text, symbol and tooltip name what a press will do, not the present state: during the preview
// the switch offers editing. The gold colour and the accessible description tell that the preview
// is on.
void FormatFeld::schalterZeigen() {
    const auto& t = m_leiste.texte;
    m_schalter->setText(m_vorschau ? t.bearbeiten : t.vorschau);
    m_schalter->setzeSymbol(m_vorschau ? QStringLiteral("eye.slash") : QStringLiteral("eye"));
    Kurzinfo::setzen(*m_schalter, m_vorschau ? t.bearbeitenHinweis : t.vorschauHinweis);
    m_schalter->setAccessibleDescription(m_vorschau ? QStringLiteral("ausgewählt") : QString());
    farbe(m_schalter, m_vorschau ? RivurFarbe::gold : RivurFarbe::textLeise);
}

void FormatFeld::vorschauZeigen() {
    QTextDocument* dok = m_vorschauFeld->document();
    const QString text = m_eingabe->toPlainText();
    // A text without any paragraph shows the same hint as the empty input, in pale italics, rather
    // than a blank page.
    if (TextFormat::absaetze(text).isEmpty()) {
        dok->clear();
        QTextCursor c(dok);
        QTextCharFormat z;
        z.setFontItalic(true);
        z.setForeground(RivurFarbe::textBlass.jetzt());
        c.insertText(m_leiste.texte.leer, z);
        return;
    }
    dokumentSchreiben(*dok, text, RivurSchrift::klein());
}

void FormatFeld::hoeheAnpassen() {
    // Grows with the content from 4 to 14 lines, then scrolls.
    const QFontMetrics fm(m_eingabe->font());
    // The layout of a plain text edit gives its document height in lines, not pixels, and wrapped
    // lines count. It can therefore be clamped directly: 2 lines give 4, 9 stay 9, 20 give 14.
    const int zeilen = std::clamp(int(m_eingabe->document()->size().height()), 4, 14);
    // Document margin and frame each count twice, for top and bottom. With 6 lines, a line spacing
    // of 17, a margin of 4 and a frame of 1, the input becomes 6 * 17 + 8 + 2 = 112 pixels high.
    const int rand = int(m_eingabe->document()->documentMargin() * 2) + m_eingabe->frameWidth() * 2;
    m_eingabe->setFixedHeight(zeilen * fm.lineSpacing() + rand);
    stapelHoehe();
}

void FormatFeld::stapelHoehe() {
    // The stack is as high as the page on show: a text edit's own size hint (and so the
    // stack's) is far taller than the few lines the input shows, which left an empty gap below it.
    if (m_vorschau) {
        // `setFixedHeight` sets minimum and maximum alike, so the input's minimum height is its
        // real one even while its page is hidden. The preview is at least as high as the input,
        // and never lower than 112.
        m_stapel->setMinimumHeight(std::max(88 + 24, m_eingabe->minimumHeight()));
        // The input page pins the stack to a fixed height; the maximum has to be released here, or
        // the preview could not grow.
        m_stapel->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        m_stapel->setFixedHeight(m_eingabe->minimumHeight());
    }
}

// Positions count in the characters of the plain text, start before end whichever way the
// selection was drawn. When the selection doesn't count or reaches past the text, the result is a
// caret at the end: {12, 12} for a text of 12 characters.
std::pair<qsizetype, qsizetype> FormatFeld::bereich() const {
    const qsizetype n = m_eingabe->toPlainText().size();
    if (!m_auswahlGilt) return {n, n};
    const QTextCursor c = m_eingabe->textCursor();
    const qsizetype start = c.selectionStart(), ende = c.selectionEnd();
    if (ende > n) return {n, n};
    return {start, ende};
}

// `TextFormat::anwenden` computes the new text and range without touching the widget; this method
// carries them over. It does nothing during the preview, where the user couldn't see the selection
// it acts on.
void FormatFeld::anwenden(TextFormat::Knopf knopf) {
    if (m_vorschau) return;
    const auto [start, ende] = bereich();
    const QString alt = m_eingabe->toPlainText();
    const TextFormat::Bearbeitung b = TextFormat::anwenden(knopf, alt, start, ende);
    // Replacing the whole document fires the input's change signals; muted, they don't reach the
    // owner, who gets a single report further down.
    m_setztSelbst = true;
    if (b.text != alt) {
        // One edit step, so undo takes the whole command back.
        QTextCursor c(m_eingabe->document());
        c.select(QTextCursor::Document);
        c.insertText(b.text);
    }
    // The cursor is fetched after the replacement, which moves it. The first position sets anchor
    // and caret, the second drags only the caret: 2 and 6 select four characters, while equal
    // values leave a bare caret.
    QTextCursor c = m_eingabe->textCursor();
    c.setPosition(int(b.start));
    if (b.ende != b.start) c.setPosition(int(b.ende), QTextCursor::KeepAnchor);
    m_eingabe->setTextCursor(c);
    m_setztSelbst = false;
    // The cursor signal was muted, so the selection just set has to be marked as valid by hand; a
    // second command then acts on the result of the first.
    m_auswahlGilt = true;
    // Reported only after the flags and the selection are settled, because the owner may call
    // `setzeText` from within the signal. A command that changes nothing isn't reported.
    if (b.text != alt) emit textGeaendert(b.text);
    m_eingabe->setFocus(Qt::OtherFocusReason);
    ++m_gedrueckt;
    Darstellung::aktuell().haptik(Haptik::auswahl);
}

void FormatFeld::melden(const QString& text) {
    // From here on commands act at the end of the text, until the caret moves again or a command
    // sets a selection.
    m_auswahlGilt = false;
    Darstellung::aktuell().haptik(Haptik::erfolg);
    m_bestaetigung.melden(text);
}

bool FormatFeld::eventFilter(QObject* objekt, QEvent* e) {
    // Ctrl+B and Ctrl+I exist only while the input has the keyboard focus.
    if (objekt == m_eingabe && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // The modifiers must be Ctrl alone, so Ctrl+Shift+B goes on to the input. Returning true
        // ends the handling of the key, and the input never sees it.
        if (k->modifiers() == Qt::ControlModifier && (k->key() == Qt::Key_B || k->key() == Qt::Key_I)) {
            anwenden(k->key() == Qt::Key_B ? TextFormat::Knopf::fett : TextFormat::Knopf::kursiv);
            return true;
        }
    }
    return QWidget::eventFilter(objekt, e);
}

// The menu is appended to the tool row, so the order of this call and `setzeBausteine` decides
// which menu stands first. The width is applied at once, since the next resize may be long in
// coming: 420 shows the text, 419 doesn't.
void FormatFeld::setzeSchreibhilfe(SchreibhilfeMenue* menue) {
    m_schreibhilfe = menue;
    menue->setParent(this);
    m_werkzeuge->addWidget(menue);
    menue->setzeVoll(width() >= vollAb);
}

void FormatFeld::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (m_schreibhilfe) m_schreibhilfe->setzeVoll(width() >= vollAb);
    if (m_bausteine) m_bausteine->setzeVoll(width() >= vollAb);
}

// Only stores `laden` and doesn't call it; the load starts in `showEvent`. `modell` is kept by
// address and must outlive the field's use of it.
void FormatFeld::setzeBausteine(BausteinMenue* menue, BausteineModell& modell, std::function<void()> laden) {
    m_bausteine = menue;
    m_bausteineModell = &modell;
    m_bausteineLaden = std::move(laden);
    menue->setParent(this);
    m_werkzeuge->addWidget(menue);
    menue->setzeVoll(width() >= vollAb);
    const auto folgen = [this] {
        m_bausteine->setVisible(m_bausteineModell->laden().art == BausteineModell::Laden::Art::fertig);
    };
    // The menu is the context of the connection, so the connection ends when the menu is destroyed
    // and the lambda isn't called for it any more. The direct call after it covers a model that
    // had already loaded.
    connect(&modell, &BausteineModell::ladenGeaendert, menue, folgen);
    folgen();
}

void FormatFeld::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!m_bausteineModell || !m_bausteineLaden) return;
    using Art = BausteineModell::Laden::Art;
    const Art art = m_bausteineModell->laden().art;
    // A load that is running or done isn't started again; after a failure, hiding and showing the
    // field is enough for another attempt.
    if (art == Art::nochNicht || art == Art::fehler) m_bausteineLaden();
}
