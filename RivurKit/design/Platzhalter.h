#pragma once

#include <QWidget>

class QPainter;

// Redacted placeholders for rows and cards whose content is still loading: rounded bars in the
// quiet fill where the text will stand, a round or square spot where a picture will.
struct LadePlatzhalter {
    enum class Bild { keins, rund, eckig };
    // One row into `rechteck`: the picture spot at the leading edge (as high as the row, at most
    // 44), then a title bar of 60 % and a line bar of 38 % of the remaining width.
    static void zeileMalen(QPainter& maler, const QRectF& rechteck, Bild bild = Bild::keins);
    // A card: a bar for the title and `zeilen` text lines below it, the last one shorter.
    static void karteMalen(QPainter& maler, const QRectF& rechteck, int zeilen = 3);
    // The colour of the bars in the current appearance.
    static QColor farbe();
};

// A column of redacted rows (or one card) standing in for a list or a card while it loads; not
// read by assistive technology as content but as "Lädt".
class PlatzhalterAnsicht : public QWidget {
    Q_OBJECT
public:
    enum class Art { zeilen, karte };
    PlatzhalterAnsicht(Art art, int anzahl, LadePlatzhalter::Bild bild = LadePlatzhalter::Bild::keins,
                       QWidget* eltern = nullptr);
    static constexpr int zeilenHoehe = 56;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    Art m_art;
    int m_anzahl;
    LadePlatzhalter::Bild m_bild;
};

// One redacted line standing in for a text while it loads: a rounded bar in the placeholders'
// colour as wide as `muster` would be in `schrift`, in a widget as high as a line of it (so the
// layout keeps its place). It shows no text, and assistive technology does not read it.
class PlatzhalterBalken : public QWidget {
    Q_OBJECT
public:
    PlatzhalterBalken(const QFont& schrift, const QString& muster, QWidget* eltern = nullptr);
    QSize sizeHint() const override { return m_groesse; }
    QSize minimumSizeHint() const override { return m_groesse; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QSize m_groesse;
};
