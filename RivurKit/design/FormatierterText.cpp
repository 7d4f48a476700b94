/*
 * Shows marked-up text as a column of labels. The text is parsed into blocks, and bauen() throws
 * away the old widgets and makes new ones from the stored text, font, colour and selectability.
 * Most setters store their value and rebuild; the block distance is changed on the layout alone.
 * Colours are resolved during the rebuild, so a palette change has to run it again.
 */
#include "design/FormatierterText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FormatierterText::FormatierterText(const QString& text, const QFont& schrift, const Farbe& farbe, int abstand,
                                   QWidget* eltern)
    : QWidget(eltern), m_text(text), m_schrift(schrift), m_farbe(farbe), m_abstand(abstand) {
    setObjectName(QStringLiteral("formatierterText"));
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    bauen();
}

QList<TextFormat::Block> FormatierterText::bloecke(const QString& text) {
    QList<TextFormat::Block> alle;
    // Each paragraph is itself a list of blocks; joining them drops the paragraph borders, so all
    // blocks end up the same distance apart.
    for (const TextFormat::Absatz& absatz : TextFormat::dokument(text)) alle.append(absatz);
    return alle;
}

QString FormatierterText::html(const TextFormat::Stuecke& stuecke, const QColor& fett) {
    QString aus;
    for (const TextFormat::Stueck& s : stuecke) {
        // Escaped before the tags go round it, so that a "<" typed in the text is shown and not
        // read as markup: an italic "a<b" becomes <i>a&lt;b</i>.
        QString teil = s.text.toHtmlEscaped();
        if (s.kursiv) teil = QStringLiteral("<i>") + teil + QStringLiteral("</i>");
        if (s.fett)
            teil = QStringLiteral("<span style=\"font-weight:600; color:%1\">").arg(fett.name(QColor::HexArgb)) + teil +
                   QStringLiteral("</span>");
        aus += teil;
    }
    return aus;
}

QString FormatierterText::marke(const TextFormat::Block& liste, int i) {
    // Numbering follows the list's own start: with start 3, item 2 gets "5.".
    return liste.geordnet ? QString::number(liste.start + i) + u'.' : QStringLiteral("•");
}

void FormatierterText::setzeText(const QString& text) {
    // An unchanged text keeps its labels, and with them a selection the reader has made.
    if (text == m_text) return;
    m_text = text;
    bauen();
}

void FormatierterText::setzeSchrift(const QFont& schrift) {
    m_schrift = schrift;
    bauen();
}

void FormatierterText::setzeFarbe(const Farbe& farbe) {
    m_farbe = farbe;
    bauen();
}

void FormatierterText::setzeAbstand(int abstand) {
    m_abstand = abstand;
    // No rebuild is needed here; bauen() sets the same spacing again from m_abstand.
    m_spalte->setSpacing(abstand);
}

void FormatierterText::setzeAuswaehlbar(bool ja) {
    m_auswaehlbar = ja;
    bauen();
}

void FormatierterText::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The old colours sit in the labels' palettes and in the HTML of bold runs, so a repaint alone
    // would keep them. bauen() sets palettes on child widgets, not on this one, so it does not
    // lead back here.
    if (e->type() == QEvent::PaletteChange) bauen();
}

QLabel* FormatierterText::label(const QString& html, const QString& name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    l->setFont(m_schrift);
    l->setText(html);
    QPalette p = l->palette();
    // Applies to runs without a colour of their own; bold runs carry theirs in the HTML.
    p.setColor(QPalette::WindowText, m_farbe.jetzt());
    l->setPalette(p);
    // Selectable with the pointer only: read-only text shows no caret.
    if (m_auswaehlbar) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

void FormatierterText::bauen() {
    // takeAt hands over the layout item, so item and widget are both deleted here. Deleting at
    // once, not later, keeps old widgets out of the child search at the end.
    while (QLayoutItem* alt = m_spalte->takeAt(0)) {
        if (QWidget* w = alt->widget()) delete w;
        delete alt;
    }
    m_spalte->setSpacing(m_abstand);
    const QColor fett = RivurFarbe::text.jetzt();
    const QColor blass = RivurFarbe::textBlass.jetzt();
    const QList<TextFormat::Block> alle = bloecke(m_text);
    for (int b = 0; b < alle.size(); ++b) {
        const TextFormat::Block& block = alle[b];
        // The index keeps names distinct: the second item of the first block, a list, has
        // block0marke1 and block0posten1.
        const QString name = QStringLiteral("block%1").arg(b);
        if (block.art == TextFormat::Block::Art::text) {
            QStringList zeilen;
            for (const TextFormat::Stuecke& z : block.zeilen) zeilen << html(z, fett);
            m_spalte->addWidget(label(zeilen.join(QStringLiteral("<br>")), name));
            continue;
        }
        auto* liste = new QWidget(this);
        liste->setObjectName(name);
        auto* posten = new QVBoxLayout(liste);
        posten->setContentsMargins(4, 0, 0, 0);
        posten->setSpacing(4);
        for (int i = 0; i < block.posten.size(); ++i) {
            auto* reihe = new QHBoxLayout;
            reihe->setSpacing(8);
            QLabel* m = label(marke(block, i).toHtmlEscaped(), name + QStringLiteral("marke%1").arg(i));
            m->setParent(liste);
            m->setWordWrap(false);
            m->setAlignment(Qt::AlignRight | Qt::AlignTop);
            // The minimum lines up the item texts. A wider number pushes in just its own row, as
            // the rows are separate layouts.
            m->setMinimumWidth(block.geordnet ? 20 : 10);
            // Replaces the column colour that label() has set.
            QPalette p = m->palette();
            p.setColor(QPalette::WindowText, blass);
            m->setPalette(p);
            QLabel* t = label(html(block.posten[i], fett), name + QStringLiteral("posten%1").arg(i));
            t->setParent(liste);
            // The accessible name joins marker and plain text without tags or escapes, as in "2.
            // a<b".
            QString klar;
            for (const TextFormat::Stueck& s : block.posten[i]) klar += s.text;
            t->setAccessibleName(marke(block, i) + u' ' + klar);
            reihe->addWidget(m, 0, Qt::AlignTop);
            reihe->addWidget(t, 1);
            posten->addLayout(reihe);
        }
        m_spalte->addWidget(liste);
    }
    // Shown now rather than at the layout's queued call: a text rewritten with every streamed
    // piece would otherwise be blank whenever the next piece comes first.
    if (isVisible())
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
    // The new blocks may need another size, so the surrounding layout is told to ask again.
    updateGeometry();
}
