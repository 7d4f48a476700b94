/*
 * Shows either a working group (spinner and line of text) or an outcome group (symbol, title and
 * text), depending on whether the model has an outcome. The first show starts the model, and its
 * geaendert brings control back to zeigen(), which switches the groups and fills them. The symbol
 * is a small widget painted here from a name and a colour that zeigen() sets.
 */
#include "bereiche/weblinks/Is24RuecksprungAnsicht.h"

#include "bereiche/weblinks/Is24RuecksprungModell.h"
#include "design/Beschriftung.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

// The outcome's symbol at 44 pixels in the outcome's colour.
class Is24RuecksprungAnsicht::Zeichen : public QWidget {
public:
    explicit Zeichen(QWidget* eltern) : QWidget(eltern) { setFixedSize(44, 44); }
    QString name;
    Farbe farbe = RivurFarbe::erfolg;

protected:
    void paintEvent(QPaintEvent*) override {
        // The name stays empty until the first outcome, so there is nothing to paint before it.
        if (name.isEmpty()) return;
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        Symbole::malen(maler, QRectF(rect()), name, farbe.jetzt());
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        // The colour is resolved by jetzt() at painting time, so a change of palette or style
        // needs a repaint to show.
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) update();
    }
};

namespace {

// Makes a centred label without text, owned by the given parent; zeigen() fills it later. The name
// is the object name by which the label can be found.
Beschriftung* mittig(const QString& name, Beschriftung::Schrift schrift, std::optional<Farbe> farbe, QWidget* eltern) {
    auto* b = new Beschriftung(QString(), std::move(schrift), farbe, eltern);
    b->setObjectName(name);
    b->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return b;
}

}  // namespace

Is24RuecksprungAnsicht::Is24RuecksprungAnsicht(Is24RuecksprungModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(&modell) {
    setObjectName(QStringLiteral("is24Ruecksprung"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 32, 0, 0);
    spalte->setSpacing(16);
    m_kreisel = new KreiselAnsicht(uhr, this);
    m_kreisel->setObjectName(QStringLiteral("is24Kreisel"));
    spalte->addWidget(m_kreisel, 0, Qt::AlignHCenter);
    m_arbeitet = mittig(QStringLiteral("is24Arbeitet"), RivurSchrift::klein, RivurFarbe::textLeise, this);
    spalte->addWidget(m_arbeitet);
    m_zeichen = new Zeichen(this);
    m_zeichen->setObjectName(QStringLiteral("is24Symbol"));
    spalte->addWidget(m_zeichen, 0, Qt::AlignHCenter);
    m_titel = mittig(QStringLiteral("is24Titel"), RivurSchrift::ueberschrift, RivurFarbe::text, this);
    spalte->addWidget(m_titel);
    m_text = mittig(QStringLiteral("is24Text"), RivurSchrift::klein, RivurFarbe::textLeise, this);
    spalte->addWidget(m_text);
    spalte->addStretch(1);
    connect(m_modell, &Is24RuecksprungModell::geaendert, this, &Is24RuecksprungAnsicht::zeigen);
    // Without this first call both groups would be visible with empty texts until the model's
    // first signal.
    zeigen();
}

QString Is24RuecksprungAnsicht::symbol() const { return m_zeichen->name; }

void Is24RuecksprungAnsicht::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // A return the model refuses at once gets its outcome inside this call, so zeigen() can run
    // before starten() comes back; only a completion at the portal shows the spinner for longer.
    m_modell->starten();
}

void Is24RuecksprungAnsicht::zeigen() {
    const auto& ergebnis = m_modell->ergebnis();
    // The five visibilities follow one condition and are set before the early return below, so the
    // two groups never mix.
    m_kreisel->setVisible(!ergebnis);
    m_arbeitet->setVisible(!ergebnis);
    m_arbeitet->setText(m_modell->arbeitet());
    m_zeichen->setVisible(ergebnis.has_value());
    m_titel->setVisible(ergebnis.has_value());
    m_text->setVisible(ergebnis.has_value());
    // Everything below reads the outcome, which does not exist while the model works.
    if (!ergebnis) return;
    using Stand = Is24Ruecksprung::Stand;
    switch (ergebnis->stand) {
    case Stand::ok:
        m_zeichen->name = QStringLiteral("checkmark.circle.fill");
        m_zeichen->farbe = RivurFarbe::erfolg;
        break;
    case Stand::warn:
        m_zeichen->name = QStringLiteral("exclamationmark.triangle.fill");
        m_zeichen->farbe = RivurFarbe::warnung;
        break;
    case Stand::error:
        m_zeichen->name = QStringLiteral("xmark.circle.fill");
        m_zeichen->farbe = RivurFarbe::fehler;
        break;
    }
    // Name and colour are plain fields, so setting them repaints nothing; two outcomes in a row
    // would otherwise leave the old symbol standing.
    m_zeichen->update();
    // The title is chosen by the model from the catalog, while the text is part of the outcome
    // itself.
    m_titel->setText(m_modell->titel());
    m_text->setText(ergebnis->text);
}
