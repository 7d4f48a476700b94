/*
 * Lays out an error card as one column: symbol and title in a row, the message under them, and the
 * retry button at the left. The setters change message and symbol in place, so the layout is built
 * once, in the constructor. The message label is itself the store of its text, which is read back
 * from it, while the symbol's name is kept beside its widget for comparison.
 */
#include "ansicht/FehlerKarte.h"

#include "design/Beschriftung.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Stil.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

FehlerKarte::FehlerKarte(QString meldung, std::function<void()> erneut, Uhr& uhr, QWidget* eltern)
    : Karte(16, 0, eltern), m_erneut(std::move(erneut)) {
    setObjectName(QStringLiteral("fehlerKarte"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(12);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    // A symbol beside the title, not a button.
    m_symbol = new Sinnbild(m_symbolName, 16, RivurFarbe::text, this);
    m_symbol->setObjectName(QStringLiteral("fehlerSymbol"));
    kopf->addWidget(m_symbol);
    kopf->addWidget((new Beschriftung(QStringLiteral("Das hat nicht geklappt"), &RivurSchrift::ueberschrift,
                                      RivurFarbe::text, this))
                        ->benannt(QStringLiteral("fehlerTitel")),
                    1);
    spalte->addLayout(kopf);
    m_meldung = new Beschriftung(meldung, &RivurSchrift::klein, RivurFarbe::textLeise, this);
    m_meldung->setObjectName(QStringLiteral("fehlerMeldung"));
    // Angle brackets or tags in a message are shown as typed instead of being read as rich text.
    m_meldung->setTextFormat(Qt::PlainText);
    m_meldung->setWordWrap(true);
    spalte->addWidget(m_meldung);
    // The kit's bordered button, its label in the tint, which follows the appearance.
    auto* knopf = new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Erneut versuchen"), uhr, this);
    knopfStil(knopf, KnopfArt::umrandet);
    knopfFarbeBinden(knopf, RivurFarbe::gold);
    knopf->setObjectName(QStringLiteral("erneutVersuchen"));
    knopf->setFont(RivurSchrift::textBetont());
    knopf->setCursor(Qt::PointingHandCursor);
    connect(knopf, &QAbstractButton::clicked, this, [this] {
        // An empty `erneut` makes the press do nothing; calling an empty std::function would
        // throw.
        if (m_erneut) m_erneut();
    });
    auto* reihe = new QHBoxLayout;
    reihe->addWidget(knopf);
    reihe->addStretch();
    spalte->addLayout(reihe);
    // Takes the width on offer, but vertically the size hint is the upper limit, so spare height
    // in the parent's layout does not stretch the card.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

void FehlerKarte::setzeMeldung(const QString& meldung) { m_meldung->setText(meldung); }

QString FehlerKarte::meldung() const { return m_meldung->text(); }

void FehlerKarte::setzeSymbol(const QString& symbol) {
    // The default name is already drawn by the constructor, so asking for "wifi.exclamationmark"
    // on a new card ends here.
    if (symbol == m_symbolName) return;
    m_symbolName = symbol;
    m_symbol->setzeSymbol(symbol, RivurFarbe::text);
}
