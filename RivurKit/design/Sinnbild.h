#pragma once

#include "design/Farbe.h"

#include <QWidget>

// A symbol of `Symbole` on its own, in an adaptive colour resolved at paint time (so it follows
// every appearance change), at a fixed square size: the symbols of empty states, quick facts
// and address lines.
class Sinnbild : public QWidget {
    Q_OBJECT
public:
    Sinnbild(const QString& symbol, int seite, const Farbe& farbe, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    // Another symbol or colour in place (a row's choice mark).
    void setzeSymbol(const QString& symbol, const Farbe& farbe);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_symbol;
    Farbe m_farbe;
};
