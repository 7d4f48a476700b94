#pragma once

#include "design/Farbe.h"
#include "kern/TextFormat.h"

#include <QFont>
#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// A listing text in the light markup shown read-only: one label per text block, one row of
// marker and text per list item, blocks `abstand` apart. Bold runs take the primary text
// colour and a semibold weight; italic runs keep the column's colour. The text is parsed
// again on every change of an input.
class FormatierterText : public QWidget {
    Q_OBJECT
public:
    FormatierterText(const QString& text, const QFont& schrift, const Farbe& farbe, int abstand,
                     QWidget* eltern = nullptr);

    void setzeText(const QString& text);
    void setzeSchrift(const QFont& schrift);
    void setzeFarbe(const Farbe& farbe);
    void setzeAbstand(int abstand);
    // Lets the reader select and copy the text.
    void setzeAuswaehlbar(bool ja);

    const QString& text() const { return m_text; }
    // The blocks of every paragraph, in order.
    static QList<TextFormat::Block> bloecke(const QString& text);
    // One line of runs as rich text for a label; `fett` is the colour of bold runs.
    static QString html(const TextFormat::Stuecke& stuecke, const QColor& fett);
    // The marker of item `i` of a list block: "3." or "•".
    static QString marke(const TextFormat::Block& liste, int i);

protected:
    void changeEvent(QEvent* e) override;

private:
    void bauen();
    QLabel* label(const QString& html, const QString& name);

    QString m_text;
    QFont m_schrift;
    Farbe m_farbe;
    int m_abstand;
    bool m_auswaehlbar = false;
    QVBoxLayout* m_spalte;
};
