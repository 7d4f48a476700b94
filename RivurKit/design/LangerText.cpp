#include "design/LangerText.h"

#include "design/Knopf.h"

#include <QVBoxLayout>

namespace {
// A cut before `i` keeps every character whole: no surrogate pair and no combining mark split off.
qsizetype ganz(const QString& t, qsizetype i, qsizetype mindestens) {
    while (i > mindestens && i < t.size() && (t.at(i).isLowSurrogate() || t.at(i).isMark())) --i;
    return i;
}
}  // namespace

LangerText::LangerText(const QString& text, Beschriftung::Schrift schrift, std::optional<Farbe> farbe, QWidget* eltern)
    : QWidget(eltern), m_text(text), m_schrift(std::move(schrift)), m_farbe(farbe) {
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
    return text.left(ganz(text, hoechstens, 1)) + QChar(0x2026);
}

Beschriftung* LangerText::teil(qsizetype bis) {
    // A part cut at a line break does not begin with it.
    const QString stueck = m_text.mid(m_gezeigt, bis - m_gezeigt);
    auto* b = new Beschriftung(stueck.endsWith(u'\n') ? stueck.chopped(1) : stueck, m_schrift, m_farbe, this);
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    b->setTextInteractionFlags(m_interaktion);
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
        m_weiter = new RivurKnopf(RivurKnopf::Stil::verweis, weiterText, nullptr, this);
        m_weiter->setObjectName(QStringLiteral("langerTextWeiter"));
        connect(m_weiter, &QAbstractButton::clicked, this, &LangerText::weiter);
        m_spalte->addWidget(m_weiter, 0, Qt::AlignLeft);
    }
    if (m_weiter) m_weiter->setVisible(mehr);
}
