#include "design/Eingabe.h"

#include "design/Schrift.h"
#include "design/Ueberschrift.h"
#include "design/Zustandsknopf.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Text painted without an accessible text of its own.
class Feldtitel : public QWidget {
public:
    Feldtitel(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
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
}  // namespace

QWidget* formAbschnitt(const QString& titel, QWidget* inhalt, QWidget* parent) {
    auto* abschnitt = new QWidget(parent);
    auto* spalte = new QVBoxLayout(abschnitt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(int(Abstand::xs));
    auto* kopf = new QLabel(titel, abschnitt);
    kopf->setObjectName(QStringLiteral("formAbschnittKopf"));
    kopf->setTextFormat(Qt::PlainText);
    alsUeberschrift(kopf);
    leise(kopf);
    spalte->addWidget(kopf);
    if (inhalt) spalte->addWidget(inhalt);
    return abschnitt;
}

void platzhalter(QLineEdit* feld, const QString& text) {
    feld->setPlaceholderText(text);
    farbeBinden(feld, RivurFarbe::textLeise, {QPalette::PlaceholderText});
}

void eingabeOhneLabel(QWidget* feld, const QString& label) {
    if (!label.isEmpty()) feld->setAccessibleName(label);
    if (auto* z = qobject_cast<QLineEdit*>(feld)) z->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    if (auto* t = qobject_cast<QTextEdit*>(feld)) t->setAlignment(Qt::AlignLeading);
}

QWidget* feldMitTitel(QWidget* feld, const QString& titel, QWidget* parent) {
    auto* huelle = new QWidget(parent);
    auto* spalte = new QVBoxLayout(huelle);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(int(Abstand::xxs));
    auto* t = new Feldtitel(titel, huelle);
    t->setObjectName(QStringLiteral("feldTitel"));
    spalte->addWidget(t);
    eingabeOhneLabel(feld, titel);
    spalte->addWidget(feld);
    return huelle;
}

void leise(QWidget* widget) { farbeBinden(widget, RivurFarbe::textLeise); }
void fehlerFarbe(QWidget* widget) { farbeBinden(widget, RivurFarbe::fehler); }

void textKnopf(QPushButton* knopf, const Farbe& farbe, bool betont) {
    knopf->setFlat(true);
    knopf->setCursor(Qt::PointingHandCursor);
    if (betont) knopf->setFont(RivurSchrift::stil(Textstil::text, QFont::DemiBold));
    knopfFarbeBinden(knopf, farbe);
}

void textKnopf(QPushButton* knopf, bool betont) { textKnopf(knopf, RivurFarbe::gold, betont); }

BlattSchliessen::BlattSchliessen(const QString& titel, std::function<void()> aktion, QWidget* parent)
    : QPushButton(titel, parent) {
    setAutoDefault(false);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    knopfFarbeBinden(this, RivurFarbe::gold);
    if (aktion) connect(this, &QPushButton::clicked, this, [aktion = std::move(aktion)] { aktion(); });
}

BlattSichern::BlattSichern(const QString& titel, bool arbeitet, std::function<void()> aktion, Uhr* uhr, QWidget* parent)
    : QStackedWidget(parent) {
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
    addWidget(m_knopf);
    addWidget(platz);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setzeArbeitet(arbeitet);
}

void BlattSichern::setzeArbeitet(bool arbeitet) { setCurrentIndex(arbeitet ? 1 : 0); }
