#include "design/LangerText.h"

#include "design/Knopf.h"
#include "kern/Graphem.h"

#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace {
// A cut before `i` keeps every character a person sees whole (an emoji sequence, a flag, a
// syllable of jamo, a letter with its marks); a single character longer than the whole part goes
// whole.
qsizetype ganz(const QString& t, qsizetype i, qsizetype mindestens) {
    const qsizetype grenze = Text::graphemGrenze(t, i);
    if (grenze >= mindestens) return grenze;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, t.constData() + grenze, t.size() - grenze);
    const qsizetype danach = finder.toNextBoundary();
    return danach > 0 ? grenze + danach : t.size();
}

// A word that no line can hold: the label's own smallest width would be the word's, and the
// text would run past the window's edge. Such a part takes the width it is given and ends the
// word with "…" there.
bool langesWort(const QString& t) {
    qsizetype lauf = 0;
    for (const QChar c : t) {
        lauf = c.isSpace() ? 0 : lauf + 1;
        if (lauf > 60) return true;
    }
    return false;
}
}  // namespace

LangerText::LangerText(const QString& text, Beschriftung::Schrift schrift, std::optional<Farbe> farbe, Uhr& uhr,
                       QWidget* eltern)
    : QWidget(eltern), m_text(text), m_schrift(std::move(schrift)), m_farbe(farbe), m_uhr(&uhr) {
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(0);
    weiter();
}

LangerText* LangerText::benannt(const QString& name) {
    if (!m_teile.isEmpty()) m_teile.first()->setObjectName(name);
    return this;
}

void LangerText::setzeTextInteraktion(Qt::TextInteractionFlags flags) {
    m_interaktion = flags;
    for (Beschriftung* b : std::as_const(m_teile)) b->setTextInteractionFlags(flags);
}

qsizetype LangerText::schnitt(const QString& text, qsizetype ab, qsizetype hoechstens) {
    const qsizetype ende = std::min(text.size(), ab + hoechstens);
    if (ende == text.size()) return ende;
    // A line break in the last half of the part, else a blank in its last quarter.
    for (qsizetype i = ende; i > ab + hoechstens / 2; --i)
        if (text.at(i - 1) == u'\n') return i;
    for (qsizetype i = ende; i > ab + hoechstens * 3 / 4; --i)
        if (text.at(i - 1).isSpace()) return i;
    return std::max(ab + 1, ganz(text, ende, ab + 1));
}

QString LangerText::anfang(const QString& text, qsizetype hoechstens) {
    if (text.size() <= hoechstens) return text;
    const qsizetype bis = ganz(text, hoechstens, 1);
    return bis >= text.size() ? text : text.left(bis) + QChar(0x2026);
}

Beschriftung* LangerText::teil(qsizetype bis) {
    // A part cut at a line break does not begin with it.
    const QString stueck = m_text.mid(m_gezeigt, bis - m_gezeigt);
    auto* b = new Beschriftung(stueck.endsWith(u'\n') ? stueck.chopped(1) : stueck, m_schrift, m_farbe, this);
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    b->setTextInteractionFlags(m_interaktion);
    if (langesWort(b->text())) {
        QSizePolicy art = b->sizePolicy();
        art.setHorizontalPolicy(QSizePolicy::Ignored);
        b->setSizePolicy(art);
    }
    return b;
}

void LangerText::weiter() {
    if (m_gezeigt >= m_text.size() && !m_teile.isEmpty()) return;
    const qsizetype bis = schnitt(m_text, m_gezeigt);
    Beschriftung* b = teil(bis);
    m_spalte->insertWidget(int(m_teile.size()), b);
    m_teile.append(b);
    m_gezeigt = bis;
    const bool mehr = m_gezeigt < m_text.size();
    if (mehr && !m_weiter) {
        m_weiter = new RivurKnopf(RivurKnopf::Stil::verweis, weiterText, *m_uhr, this);
        m_weiter->setObjectName(QStringLiteral("langerTextWeiter"));
        connect(m_weiter, &QAbstractButton::clicked, this, &LangerText::weiter);
        m_spalte->addWidget(m_weiter, 0, Qt::AlignLeft);
    }
    if (m_weiter) m_weiter->setVisible(mehr);
}
