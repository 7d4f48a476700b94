/*
 * Builds a row with a button, a bar and a time, and fills it from the model it is handed. Clicks
 * and the show and hide events go to the model; the model's geaendert signal comes back and runs
 * zeigen, which copies the whole shown state into the widgets. The row keeps a reference to the
 * model, so the model must outlive it.
 */
#include "bereiche/unterlagen/TonZeile.h"

#include "bereiche/unterlagen/TonZeileModell.h"
#include "design/KnopfSymbol.h"
#include "design/Fortschritt.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Werkzeugknopf.h"
#include "design/Knopfname.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The play button: its symbol at 14 in the text colour, centred in a raised 36 circle on the
// surface colour, in a 44 frame that is all hit area. A new symbol replaces the old one with a
// cross-fade and a slight scale (the gentle motion).
class SpielKnopf : public Werkzeugknopf {
public:
    using Werkzeugknopf::Werkzeugknopf;

    // The row calls this on each model change, several times a second while playing, so an equal
    // name must return early or the fade would keep restarting. A hidden button takes the new
    // symbol without a fade, and the transition is made at the first visible change.
    void wechseln(const QString& neu, Uhr& uhr) {
        if (neu == symbol()) return;
        m_alt = symbol();
        setzeSymbol(neu);
        if (!isVisible()) return;
        if (!m_wechsel) {
            m_wechsel = new Uebergang(uhr, this);
            connect(m_wechsel, &Uebergang::wertGeaendert, this, qOverload<>(&QWidget::update));
        }
        m_wechsel->starten(0, 1, Bewegung::sanft());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // In the 44 frame the circle spans 4 to 40 on both axes, since 22 - 18 = 4.
        const QRectF kreis(QPointF(width() / 2.0 - 18, height() / 2.0 - 18), QSizeF(36, 36));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawEllipse(kreis.translated(0, 1));
        p.setBrush((isDown() ? RivurFarbe::feld : RivurFarbe::flaeche).jetzt());
        p.drawEllipse(kreis);
        p.setPen(QPen(RivurFarbe::linie.jetzt(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(kreis.adjusted(0.5, 0.5, -0.5, -0.5));
        // Without a running transition the share is 1, so just the current symbol is painted, at
        // full size and opacity.
        const double anteil = m_wechsel && m_wechsel->laeuft() ? std::clamp(m_wechsel->wert(), 0.0, 1.0) : 1.0;
        const auto malen = [&](const QString& name, double deckkraft, double skala) {
            const double s = 14 * skala;
            p.setOpacity(deckkraft);
            Symbole::malen(p, QRectF(kreis.center() - QPointF(s / 2, s / 2), QSizeF(s, s)), name, symbolFarbe());
        };
        // Halfway, at 0.5, the old symbol has opacity 0.5 and scale 0.85, which makes its side
        // 11.9 instead of 14.
        if (anteil < 1) malen(m_alt, 1 - anteil, 1 - 0.3 * anteil);
        malen(symbol(), anteil, Bewegung::Skala::auftritt + (1 - Bewegung::Skala::auftritt) * anteil);
    }

private:
    Uebergang* m_wechsel = nullptr;
    QString m_alt;
};

}  // namespace

TonZeile::TonZeile(TonZeileModell& modell, QWidget* eltern) : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("tonZeile"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(12);
    m_knopf = new SpielKnopf(QStringLiteral("play.fill"), QStringLiteral("Abspielen"), this);
    m_knopf->setObjectName(QStringLiteral("tonAbspielen"));
    m_knopf->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_knopf->setFixedSize(44, 44);
    connect(m_knopf, &QAbstractButton::clicked, this, [this] { m_modell.umschaltenStarten(); });
    zeile->addWidget(m_knopf);
    m_balken = new Fortschrittsbalken(this);
    m_balken->setObjectName(QStringLiteral("tonFortschritt"));
    // The bar counts in thousandths, so zeigen multiplies the share by 1000: 0.25 becomes 250.
    m_balken->setRange(0, 1000);
    m_balken->setTextVisible(false);
    m_balken->setFixedHeight(4);
    zeile->addWidget(m_balken, 1);
    m_zeit = new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textBlass, this);
    m_zeit->setObjectName(QStringLiteral("tonZeit"));
    zeile->addWidget(m_zeit);
    spalte->addLayout(zeile);
    m_fehler = new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textLeise, this);
    m_fehler->setObjectName(QStringLiteral("tonFehler"));
    m_fehler->setWordWrap(true);
    m_fehler->hide();
    spalte->addWidget(m_fehler);

    // The transcript is read once, here. Without one both transcript pointers stay null, and
    // zeigen tests the button before it touches either.
    if (const auto transkript = m_modell.transkript()) {
        m_transkriptKnopf = new QPushButton(this);
        m_transkriptKnopf->setObjectName(QStringLiteral("tonTranskriptKnopf"));
        m_transkriptKnopf->setFont(RivurSchrift::klein());
        m_transkriptKnopf->setMinimumHeight(44);
        textKnopf(m_transkriptKnopf, RivurFarbe::textLeise);
        connect(m_transkriptKnopf, &QPushButton::clicked, this, [this] { m_modell.transkriptUmschalten(); });
        spalte->addWidget(m_transkriptKnopf, 0, Qt::AlignLeft);
        m_transkript = new QWidget(this);
        m_transkript->setObjectName(QStringLiteral("tonTranskript"));
        m_transkript->setAutoFillBackground(true);
        farbeBinden(m_transkript, RivurFarbe::flaeche, {QPalette::Window});
        auto* feld = new QVBoxLayout(m_transkript);
        feld->setContentsMargins(12, 12, 12, 12);
        auto* satz = new Beschriftung(*transkript, RivurSchrift::klein, RivurFarbe::textLeise, m_transkript);
        satz->setObjectName(QStringLiteral("tonTranskriptText"));
        // As plain text, angle brackets in a transcript show as written instead of being read as
        // markup.
        satz->setTextFormat(Qt::PlainText);
        satz->setWordWrap(true);
        satz->setTextInteractionFlags(Qt::TextSelectableByMouse);
        feld->addWidget(satz);
        spalte->addWidget(m_transkript);
    }
    connect(&m_modell, &TonZeileModell::geaendert, this, &TonZeile::zeigen);
    // The signal reports later changes; this call fills the widgets with the state the model
    // already has.
    zeigen();
}

void TonZeile::zeigen() {
    const bool spielt = m_modell.spielt();
    // The cast holds because the constructor made this button as a SpielKnopf; the member has the
    // base type, since the class is local to this file.
    static_cast<SpielKnopf*>(m_knopf)->wechseln(spielt ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"),
                                                m_modell.uhr());
    const QString name = spielt ? QStringLiteral("Pause") : QStringLiteral("Abspielen");
    knopfBenennen(m_knopf, name);
    m_balken->setValue(int(std::lround(m_modell.fortschritt() * 1000)));
    m_zeit->setText(m_modell.angezeigteZeit());
    m_knopf->setEnabled(m_modell.fehler().isEmpty());
    m_fehler->setText(m_modell.fehler());
    m_fehler->setVisible(!m_modell.fehler().isEmpty());
    if (m_transkriptKnopf) {
        m_transkriptKnopf->setText(m_modell.transkriptTitel());
        knopfSymbol(m_transkriptKnopf, QStringLiteral("text.quote"), RivurFarbe::textLeise);
        m_transkript->setVisible(m_modell.transkriptOffen());
    }
}

// Asks for the player at each showing. The model returns at once when it has one and tries again
// when an earlier attempt ended without one.
void TonZeile::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_modell.vorbereitenStarten();
}

// Pauses without releasing the player or resetting the position, so the row still shows where it
// stopped.
void TonZeile::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    m_modell.entfernt();
}
