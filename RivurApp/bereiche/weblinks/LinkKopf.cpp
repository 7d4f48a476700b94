/*
 * Shows a symbol, a title and an optional sentence in one column, and can exchange all three in
 * place. The constructor creates the symbol and the title empty and then fills them through
 * setzen, so the first state and later ones take the same path. The label for the sentence exists
 * just while there is a sentence.
 */
#include "bereiche/weblinks/LinkKopf.h"

#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

// The symbol at 30 pixels in gold, drawn again on an appearance change.
class LinkKopf::Zeichen : public QWidget {
public:
    explicit Zeichen(QWidget* eltern) : QWidget(eltern) { setFixedSize(30, 30); }
    QString name;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        Symbole::malen(maler, QRectF(rect()), name, RivurFarbe::gold.jetzt());
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        // The colour is looked up in paintEvent, so a repaint is enough to pick up the new
        // appearance.
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) update();
    }
};

LinkKopf::LinkKopf(QString symbol, const QString& titel, const std::optional<QString>& satz, QWidget* eltern)
    : QWidget(eltern) {
    setObjectName(QStringLiteral("linkKopf"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    m_zeichen = new Zeichen(this);
    m_zeichen->setObjectName(QStringLiteral("linkKopfSymbol"));
    spalte->addWidget(m_zeichen, 0, Qt::AlignLeft);
    // This adds to the column's spacing of 8: 16 pixels lie between symbol and title, 8 between
    // title and sentence.
    spalte->addSpacing(8);
    m_titel = new Beschriftung(
        QString(), [] { return RivurSchrift::serif(28, Textstil::titel1); }, RivurFarbe::text, this);
    m_titel->setObjectName(QStringLiteral("linkKopfTitel"));
    m_titel->setAccessibleDescription(QStringLiteral("Überschrift"));
    spalte->addWidget(m_titel);
    setzen(std::move(symbol), titel, satz);
}

void LinkKopf::setzen(QString symbol, const QString& titel, const std::optional<QString>& satz) {
    m_symbol = std::move(symbol);
    m_zeichen->name = m_symbol;
    m_zeichen->setAccessibleName(m_symbol);
    // The name is a plain field whose assignment repaints nothing, so the repaint is requested
    // here.
    m_zeichen->update();
    m_titel->setText(titel);
    // Without a sentence there is no line for it at all.
    if (!satz) {
        // Deleting the label also takes it out of the layout; the pointer must become null, as the
        // next sentence decides by it whether to create a new label. Deleting null does nothing.
        delete m_satz;
        m_satz = nullptr;
        return;
    }
    if (!m_satz) {
        m_satz = new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::textLeise, this);
        m_satz->setObjectName(QStringLiteral("linkKopfSatz"));
        layout()->addWidget(m_satz);
    }
    m_satz->setText(*satz);
}
