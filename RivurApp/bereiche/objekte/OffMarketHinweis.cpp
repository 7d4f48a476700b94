#include "bereiche/objekte/OffMarketHinweis.h"

#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// Draws one symbol at a fixed size.
class Symbol : public QWidget {
public:
    Symbol(QString name, QWidget* eltern) : QWidget(eltern), m_name(std::move(name)) { setFixedSize(22, 22); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        Symbole::malen(maler, rect(), m_name, RivurFarbe::warnung.jetzt());
    }

private:
    QString m_name;
};
}  // namespace

OffMarketHinweis::OffMarketHinweis(const std::optional<KatalogTexte>& texte, QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("offMarketHinweis"));
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(16, 16, 16, 16);
    reihe->setSpacing(12);
    reihe->addWidget(new Symbol(QStringLiteral("building.2"), this), 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(4);
    m_titel = new QLabel(texte ? texte->value(QStringLiteral("eigenTitel")) : QString(), this);
    m_titel->setObjectName(QStringLiteral("offMarketTitel"));
    m_titel->setTextFormat(Qt::PlainText);
    m_text = new QLabel(texte ? texte->value(QStringLiteral("eigenText")) : QString(), this);
    m_text->setObjectName(QStringLiteral("offMarketText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    spalte->addWidget(m_titel);
    spalte->addWidget(m_text);
    reihe->addLayout(spalte, 1);
    setAccessibleName(m_titel->text() + u' ' + m_text->text());
    stilSetzen();
}

QString OffMarketHinweis::titel() const { return m_titel->text(); }
QString OffMarketHinweis::text() const { return m_text->text(); }

void OffMarketHinweis::stilSetzen() {
    m_titel->setFont(RivurSchrift::textBetont());
    m_text->setFont(RivurSchrift::klein());
    QPalette p = m_text->palette();
    p.setColor(QPalette::WindowText, RivurFarbe::textLeise.jetzt());
    m_text->setPalette(p);
}

void OffMarketHinweis::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange) stilSetzen();
}

void OffMarketHinweis::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    maler.fillPath(form, RivurFarbe::warnung.mit(0.08));
    maler.setPen(QPen(RivurFarbe::warnung.mit(0.30), 1));
    maler.drawPath(form);
}
