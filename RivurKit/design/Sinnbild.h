#pragma once

#include "design/Beschriftung.h"
#include "design/Farbe.h"

#include <QWidget>

// A symbol of `Symbole` on its own, in an adaptive colour resolved at paint time (so it follows
// every appearance change), at a fixed square size: the symbols of empty states, quick facts
// and address lines.
class Sinnbild : public QWidget {
    Q_OBJECT
public:
    Sinnbild(const QString& symbol, int seite, const Farbe& farbe, QWidget* eltern = nullptr);

    const QString& symbol() const { return m_symbol; }
    const Farbe& farbe() const { return m_farbe; }
    // Another symbol or colour in place (a row's choice mark).
    void setzeSymbol(const QString& symbol, const Farbe& farbe);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_symbol;
    Farbe m_farbe;
};

// A status line: a symbol of `Symbole` beside a plain text, both in their adaptive colours (a
// success tick, a warning triangle). The text carries no symbol characters of its own; the line
// hides itself while its text is empty.
class Statuszeile : public QWidget {
    Q_OBJECT
public:
    enum class Art { erfolg, warnung, fehler };
    // `name`: the text's objectName; the symbol's is `name` + "Symbol".
    Statuszeile(const QString& name, Beschriftung::Schrift schrift, QWidget* eltern = nullptr);
    // The kind's symbol and colours: a green "checkmark.circle" beside quiet text, an amber
    // triangle beside amber text, a red "exclamationmark.circle" beside red text.
    void setzen(const QString& text, Art art);
    void setzen(const QString& text, const QString& symbol, const Farbe& symbolFarbe, const Farbe& textFarbe);
    Beschriftung* textFeld() const { return m_text; }
    Sinnbild* sinnbild() const { return m_symbol; }

private:
    Sinnbild* m_symbol;
    Beschriftung* m_text;
};
