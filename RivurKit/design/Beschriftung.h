#pragma once

#include "design/Farbe.h"

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>

// The screens' text label: plain text (rich text only through `mitFormat`), wrapped, in a text
// style and an adaptive colour that it takes again on every appearance change (scheme,
// contrast, text size). Without a colour it keeps the palette it inherits; without a style the
// font it inherits. A single-line label that gets less room than its text is elided with "…"
// instead of being cut, and so is a word in a wrapped label that is longer than a line. Upper-cased
// headings take their text through `gross`. What reorders or hides text (bidi overrides,
// invisible marks) in a plain text is not drawn (`Text::zeigbarMitZeilen`); `text()` keeps it.
class Beschriftung : public QLabel {
    Q_OBJECT
public:
    // A text style, asked again on each change: `RivurSchrift::text` or a lambda.
    using Schrift = std::function<QFont()>;

    Beschriftung(const QString& text, Schrift schrift, std::optional<Farbe> farbe, QWidget* eltern = nullptr);
    explicit Beschriftung(const QString& text = {}, QWidget* eltern = nullptr);

    // For building in one expression: sets the objectName or the text format, returns itself.
    Beschriftung* benannt(const QString& name) {
        setObjectName(name);
        return this;
    }
    Beschriftung* mitFormat(Qt::TextFormat format) {
        setTextFormat(format);
        return this;
    }

    // `text` upper-cased by the German rules: "Häufige Fragen" -> "HÄUFIGE FRAGEN", "ß" -> "SS".
    static QString gross(const QString& text);
    // The text as drawn: elided with "…" when a single line gets less room than it needs; in a
    // wrapped label a word longer than a line ends with "…" at the edge (its lines joined by line
    // breaks).
    QString gezeigterText() const;
    // Makes every label of the application plain text unless its code asked for another
    // format (a label's own default reads text that looks like HTML as HTML), the tip label too
    // (`Kurzinfo::ueberall`); every window title loses what reorders or hides text
    // (`Text::zeigbar`).
    static void klartextUeberall();

    // Where a single line that gets too little room loses its text: at its end (the default) or
    // in its middle (a file name keeps its ending).
    void setzeKuerzung(Qt::TextElideMode art) {
        m_kuerzung = art;
        update();
    }
    void setzeFarbe(std::optional<Farbe> farbe);
    void setzeSchrift(Schrift schrift);
    const std::optional<Farbe>& farbe() const { return m_farbe; }

    // Gives `w` the text style and the colour of the current appearance (what a label does on
    // each appearance change); either may be unset.
    static void stilSetzen(QWidget& w, const Schrift& schrift, const std::optional<Farbe>& farbe);

    // QLabel lays its text out anew for every height asked for, and a layout asks each of its
    // wrapped labels again whenever anything in it changes: the answers are kept for as long as
    // everything the text's layout depends on stays the same.
    int heightForWidth(int breite) const override;

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void anwenden();
    Schrift m_schrift;
    std::optional<Farbe> m_farbe;
    bool m_wendetAn = false;
    Qt::TextElideMode m_kuerzung = Qt::ElideRight;
    // The heights of the last few widths asked (a layout asks for its minimum at one width and
    // for the height at another), valid while the rest stays as it was.
    struct Hoehe {
        std::array<std::pair<int, int>, 4> breiten{{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}};
        int naechste = 0;
        QString text;
        QFont schrift;
        QMargins raender;
        int rand = 0, einzug = 0;
        bool umbruch = false;
        Qt::TextFormat format = Qt::PlainText;
        Qt::Alignment ausrichtung;
    };
    mutable Hoehe m_hoehe;
    // What a wrapped label shows, for the text, font and room it was worked out for.
    struct Ueberlang {
        QString text;
        QFont schrift;
        int platz = -1;
        QString gezeigt;
    };
    mutable Ueberlang m_ueberlang;
};

// A 1 pixel line in `linie` across (or down) its space, as between the rows of a list or
// below a toolbar. Follows appearance changes.
class Haarlinie : public QWidget {
    Q_OBJECT
public:
    explicit Haarlinie(Qt::Orientation richtung = Qt::Horizontal, QWidget* eltern = nullptr);
    Qt::Orientation richtung() const { return m_richtung; }
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    Qt::Orientation m_richtung;
};
