#include "bereiche/bestand/BestandBausteine.h"

#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace BestandBausteine {

Beschriftung* text(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                   const QString& name) {
    auto* b = new Beschriftung(t, std::move(schrift), farbe, eltern);
    b->setWordWrap(true);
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

RivurKnopf* hauptKnopf(const QString& t, Uhr* uhr, QWidget* eltern, const QString& name) {
    auto* k = new RivurKnopf(RivurKnopf::Stil::haupt, t, uhr, eltern);
    k->setObjectName(name);
    k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return k;
}

RivurKnopf* einfacherKnopf(const QString& t, Uhr* uhr, QWidget* eltern, const QString& name) {
    auto* k = new RivurKnopf(RivurKnopf::Stil::verweis, t, uhr, eltern);
    k->setObjectName(name);
    k->setFont(RivurSchrift::klein());
    return k;
}

Karte* karte(QWidget* eltern, int abstand) {
    auto* k = new Karte(eltern);
    auto* l = new QVBoxLayout(k);
    const int rand = int(Abstand::m);
    l->setContentsMargins(rand, rand, rand, rand);
    l->setSpacing(abstand);
    return k;
}

QString zahl(qint64 n, const QString& eins, const QString& mehr) { return n == 1 ? eins : QString::number(n) + mehr; }

}  // namespace BestandBausteine
