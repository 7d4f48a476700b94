/*
 * Builds the small widgets from which the takeover pages are put together: a clickable row, texts,
 * notes, buttons, a progress block and a card. The functions return new widgets parented to the
 * widget passed in, which owns them through Qt's parent tree; placing them in a layout is left to
 * the caller. Texts go through text(), so wrapping and plain-text display are settled in one
 * place.
 */
#include "bereiche/bestand/BestandBausteine.h"

#include "design/Fortschritt.h"
#include "design/Druckeffekt.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Zustandsknopf.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

BestandZeile::BestandZeile(const QString& titel, const QString& zeile, QWidget* eltern, Uhr& uhr)
    : QAbstractButton(eltern) {
    // The button's own text is never drawn, as paintEvent is empty; what is seen are the child
    // labels below.
    setText(titel);
    setAccessibleName(titel);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* r = new QHBoxLayout(this);
    r->setContentsMargins(16, 16, 16, 16);
    r->setSpacing(12);
    m_symbol = new Sinnbild(QStringLiteral("circle"), 22, RivurFarbe::textBlass, this);
    r->addWidget(m_symbol, 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    m_titel = BestandBausteine::text(titel, &RivurSchrift::textBetont, RivurFarbe::text, this);
    m_zeile = BestandBausteine::text(zeile, &RivurSchrift::fussnote, RivurFarbe::textLeise, this);
    for (QLabel* l : {m_titel, m_zeile}) {
        // The labels cover much of the row. Letting mouse events through them makes the press
        // reach the button underneath.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        spalte->addWidget(l);
    }
    // An empty detail line is hidden rather than shown blank, so the layout gives it neither
    // height nor spacing.
    m_zeile->setVisible(!zeile.isEmpty());
    r->addLayout(spalte, 1);
    m_pfeil = new Sinnbild(QStringLiteral("chevron.right"), 13, RivurFarbe::textBlass, this);
    m_pfeil->hide();
    r->addWidget(m_pfeil, 0, Qt::AlignVCenter);
    Druckeffekt::anbringen(this, uhr);
}

void BestandZeile::setzeSymbol(const QString& symbol, const Farbe& farbe) { m_symbol->setzeSymbol(symbol, farbe); }

void BestandZeile::setzePfeil(bool an) { m_pfeil->setVisible(an); }

namespace BestandBausteine {

Beschriftung* text(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                   const QString& name) {
    auto* b = new Beschriftung(t, std::move(schrift), farbe, eltern);
    b->setWordWrap(true);
    // Names and messages that come from outside may contain characters such as < or &. Plain text
    // shows them as they are, where Qt's automatic detection could take them for markup.
    b->setTextFormat(Qt::PlainText);
    if (!name.isEmpty()) b->setObjectName(name);
    return b;
}

QWidget* hinweis(const QString& symbol, const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe,
                 QWidget* eltern, const QString& name) {
    auto* zeile = new QWidget(eltern);
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(int(Abstand::xs));
    l->addWidget(new Sinnbild(symbol, 18, farbe, zeile), 0, Qt::AlignTop);
    l->addWidget(text(t, std::move(schrift), farbe, zeile, name), 1);
    return zeile;
}

RivurKnopf* hauptKnopf(const QString& t, Uhr& uhr, QWidget* eltern, const QString& name) {
    auto* k = new RivurKnopf(RivurKnopf::Stil::haupt, t, uhr, eltern);
    k->setObjectName(name);
    k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return k;
}

RivurKnopf* einfacherKnopf(const QString& t, Uhr& uhr, QWidget* eltern, const QString& name) {
    auto* k = new RivurKnopf(RivurKnopf::Stil::verweis, t, uhr, eltern);
    k->setObjectName(name);
    k->setFont(RivurSchrift::klein());
    return k;
}

QWidget* fortschrittBlock(QWidget* eltern, Uhr& uhr, std::optional<double> anteil, const QString& titel,
                          const QString& zeile, const QString& praefix) {
    auto* block = new QWidget(eltern);
    auto* bl = new QVBoxLayout(block);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(int(Abstand::m));
    if (anteil) {
        auto* balken = new Fortschrittsbalken(block);
        balken->setObjectName(praefix + QStringLiteral("Balken"));
        balken->setRange(0, 1000);
        // The share is clamped first, then scaled to the bar's 1000 steps; adding 0.5 before the
        // cut to int rounds to the nearest. 0.6667 gives 667.2 and so 667, while 1.2 is held at
        // 1000.
        balken->setValue(int(std::clamp(*anteil, 0.0, 1.0) * 1000 + 0.5));
        balken->setTextVisible(false);
        balken->setFixedHeight(6);
        bl->addWidget(balken);
    } else {
        auto* kreisel = new KreiselAnsicht(uhr, block);
        kreisel->setObjectName(praefix + QStringLiteral("Kreisel"));
        kreisel->setFixedSize(32, 32);
        bl->addWidget(kreisel, 0, Qt::AlignHCenter);
    }
    auto* t = text(titel, &RivurSchrift::ueberschrift, RivurFarbe::text, block, praefix + QStringLiteral("Titel"));
    t->setAlignment(Qt::AlignHCenter);
    bl->addWidget(t);
    if (!zeile.isEmpty()) {
        auto* z = text(zeile, &RivurSchrift::klein, RivurFarbe::textLeise, block, praefix + QStringLiteral("Zeile"));
        z->setAlignment(Qt::AlignHCenter);
        bl->addWidget(z);
    }
    return block;
}

Karte* karte(QWidget* eltern, int abstand) {
    auto* k = new Karte(eltern);
    // Callers fetch this layout through layout(), and one casts it to QVBoxLayout, so its type
    // must stay as it is.
    auto* l = new QVBoxLayout(k);
    const int rand = int(Abstand::m);
    l->setContentsMargins(rand, rand, rand, rand);
    l->setSpacing(abstand);
    return k;
}

// `eins` is the whole text and gets no number added, while `mehr` follows the number directly and
// must bring its own leading space. With " Objekte", 0 gives "0 Objekte" and 3 gives "3 Objekte".
QString zahl(qint64 n, const QString& eins, const QString& mehr) { return n == 1 ? eins : QString::number(n) + mehr; }

}  // namespace BestandBausteine
