#pragma once

#include "design/Beschriftung.h"

class Karte;
class RivurKnopf;
class Uhr;

// Building blocks of the two takeover pages.
namespace BestandBausteine {

// A wrapping plain-text label; named when `name` is given.
Beschriftung* text(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                   const QString& name = {});
// A symbol before a wrapping text, both in one colour; the text carries `name`.
QWidget* hinweis(const QString& symbol, const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe,
                 QWidget* eltern, const QString& name);
// The full-width main button.
RivurKnopf* hauptKnopf(const QString& t, Uhr* uhr, QWidget* eltern, const QString& name);
// A plain button in the small text style.
RivurKnopf* einfacherKnopf(const QString& t, Uhr* uhr, QWidget* eltern, const QString& name);
// A card with a vertical layout inset 16 on every side and `abstand` between its items.
Karte* karte(QWidget* eltern, int abstand);
// "1 Objekt übernommen", "2 Objekte übernommen": the singular for exactly one, else the number
// before the plural part.
QString zahl(qint64 n, const QString& eins, const QString& mehr);

}  // namespace BestandBausteine
