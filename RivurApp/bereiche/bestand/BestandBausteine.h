#pragma once

#include "design/Beschriftung.h"

#include <QAbstractButton>

#include <optional>

class Karte;
class RivurKnopf;
class Sinnbild;
class Uhr;

// One row of the takeover pages' cards: a symbol, a title over a detail line, a chevron when it
// leads somewhere. The whole row takes the press; it paints no background of its own.
class BestandZeile : public QAbstractButton {
public:
    BestandZeile(const QString& titel, const QString& zeile, QWidget* eltern, Uhr& uhr);
    void setzeSymbol(const QString& symbol, const Farbe& farbe);
    void setzePfeil(bool an);
    QLabel* zeile() const { return m_zeile; }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    Sinnbild* m_symbol;
    Sinnbild* m_pfeil;
    QLabel* m_titel;
    QLabel* m_zeile;
};

// Building blocks of the two takeover pages.
namespace BestandBausteine {

// A wrapping plain-text label; named when `name` is given.
Beschriftung* text(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                   const QString& name = {});
// A symbol before a wrapping text, both in one colour; the text carries `name`.
QWidget* hinweis(const QString& symbol, const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe,
                 QWidget* eltern, const QString& name);
// The full-width main button.
RivurKnopf* hauptKnopf(const QString& t, Uhr& uhr, QWidget* eltern, const QString& name);
// A plain button in the small text style.
RivurKnopf* einfacherKnopf(const QString& t, Uhr& uhr, QWidget* eltern, const QString& name);
// The progress block: a bar of `anteil` (none: the large spinner), the centred title and, when
// given, a second line; named `praefix` + "Balken", "Kreisel", "Titel" and "Zeile".
QWidget* fortschrittBlock(QWidget* eltern, Uhr& uhr, std::optional<double> anteil, const QString& titel,
                          const QString& zeile, const QString& praefix);
// A card with a vertical layout inset 16 on every side and `abstand` between its items.
Karte* karte(QWidget* eltern, int abstand);
// "1 Objekt übernommen", "2 Objekte übernommen": the singular for exactly one, else the number
// before the plural part.
QString zahl(qint64 n, const QString& eins, const QString& mehr);

}  // namespace BestandBausteine
