#pragma once

#include "design/Farbe.h"

#include <QToolButton>

// A toolbar button: a symbol of `Symbole` in the text colour (`textBlass` while disabled)
// beside its title; without a title the symbol alone, with the title as tooltip and accessible
// name. The symbol is drawn again on every appearance change. Menus and checking work as on
// any QToolButton; a menu draws no arrow of its own (the symbol says what the button does).
class Werkzeugknopf : public QToolButton {
    Q_OBJECT
public:
    Werkzeugknopf(const QString& symbol, const QString& titel, QWidget* eltern = nullptr);

    // A new title: its text, tooltip and accessible name.
    void setzeTitel(const QString& titel);
    const QString& symbol() const { return m_symbol; }
    void setzeSymbol(const QString& symbol);
    // The symbol's colour while enabled (`text` unless set; a destructive action: `fehler`).
    void setzeFarbe(const Farbe& farbe);
    // The colour the symbol is drawn in now.
    QColor symbolFarbe() const;
    // Where its row gives it less room than its title needs, the button shows its symbol alone
    // (its tooltip still names it), and it asks for no more than the symbol's width: a narrow
    // window narrows the row instead of pushing it out of its column.
    void setzeSchmalMoeglich(bool moeglich);
    // Whether it shows its symbol alone for want of room now.
    bool nurSymbolGezeigt() const;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void symbolSetzen();
    QString m_symbol;
    const Farbe* m_farbe = &RivurFarbe::text;
    bool m_schmalMoeglich = false;
};
