/*
 * Builds a full page in one column: symbol, title, message and retry button between two stretches.
 * The title and symbol are fixed by the constructor, while the message starts empty and comes
 * through its setter. A press on the button only runs the given function; the page itself does not
 * change.
 */
#include "ansicht/NichtGeladen.h"

#include "design/Beschriftung.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Stil.h"

#include <QVBoxLayout>

NichtGeladen::NichtGeladen(const QString& symbol, const QString& titel, std::function<void()> erneut, Uhr& uhr,
                           QWidget* eltern)
    : RivurGrund(false, eltern), m_erneut(std::move(erneut)) {
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(32, 20, 32, 20);
    spalte->setSpacing(8);
    // Spare height is shared 1 to 2 with the stretch at the end: of 300 spare pixels 100 go above
    // and 200 below, so the content sits somewhat above the middle.
    spalte->addStretch(1);
    auto* bild = new Sinnbild(symbol, 44, RivurFarbe::textBlass, this);
    bild->setObjectName(QStringLiteral("nichtGeladenSymbol"));
    spalte->addWidget(bild, 0, Qt::AlignHCenter);
    spalte->addSpacing(4);
    auto* kopf = new Beschriftung(titel, &RivurSchrift::ueberschrift, RivurFarbe::text, this);
    kopf->setObjectName(QStringLiteral("nichtGeladenTitel"));
    kopf->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(kopf);
    m_meldung = new Beschriftung(QString(), &RivurSchrift::klein, RivurFarbe::textLeise, this);
    m_meldung->setObjectName(QStringLiteral("nichtGeladenMeldung"));
    m_meldung->setTextFormat(Qt::PlainText);
    m_meldung->setWordWrap(true);
    m_meldung->setAlignment(Qt::AlignHCenter);
    // Across the column, so the sentence wraps at its width instead of being cut.
    spalte->addWidget(m_meldung);
    spalte->addSpacing(8);
    auto* knopf = new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Erneut versuchen"), uhr, this);
    knopfStil(knopf, KnopfArt::umrandet);
    knopf->setObjectName(QStringLiteral("nichtGeladenErneut"));
    connect(knopf, &QAbstractButton::clicked, this, [this] {
        // The function may be empty; the press then has no effect.
        if (m_erneut) m_erneut();
    });
    // Kept under Qt's base class, so the header needs no declaration of RivurKnopf.
    m_knopf = knopf;
    spalte->addWidget(knopf, 0, Qt::AlignHCenter);
    spalte->addStretch(2);
}

void NichtGeladen::setzeMeldung(const QString& meldung) { m_meldung->setText(meldung); }

QString NichtGeladen::meldung() const { return m_meldung->text(); }
