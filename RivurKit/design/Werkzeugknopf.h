#pragma once

#include "design/Farbe.h"

#include <QList>
#include <QPointer>
#include <QToolButton>

#include <optional>
#include <utility>

// A toolbar button: a symbol of `Symbole` in the text colour (`textBlass` while disabled)
// beside its title; without a title the symbol alone, with the title as tooltip and accessible
// name. The symbol is drawn again on every appearance change. Menus and checking work as on
// any QToolButton; a menu draws no arrow of its own (the symbol says what the button does).
class QBoxLayout;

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
    // window narrows the row instead of pushing it out of its column. Squeezed once, it asks for
    // the symbol's width alone, so the row's symbols sit together, and takes its title back
    // where the row has room for it again. The shrinkable buttons of one row do both together.
    void setzeSchmalMoeglich(bool moeglich);
    bool schmalMoeglich() const { return m_schmalMoeglich; }
    // Whether it shows its symbol alone for want of room now.
    bool nurSymbolGezeigt() const;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void symbolSetzen();
    // Whether it may show its symbol alone for want of room (shrinkable, with symbol and title).
    bool kuerzbar() const;
    // The shown buttons of `reihe` that may shrink so (itself where the row has none).
    QList<Werkzeugknopf*> reihenKnoepfe(QBoxLayout* reihe) const;
    // The width with its title, whatever it shows now.
    int titelBreite() const;
    // Back to its title where the row around it has the room (looked at once the event loop turns).
    void titelPruefen();
    void elternBeobachten();
    // Its size hint changed: its row lays its items out again.
    void neuMessen();
    bool m_gekuerzt = false;
    bool m_pruefungVorgemerkt = false;
    // The row as it was last looked at: its width and its items' preferred widths, summed.
    std::optional<std::pair<int, int>> m_geprueft;
    QPointer<QWidget> m_beobachtet;
    QString m_symbol;
    const Farbe* m_farbe = &RivurFarbe::text;
    bool m_schmalMoeglich = false;
};

class QLayout;

// The box layout under `layout` that holds `widget` itself: the row a toolbar's button stands in.
QBoxLayout* reiheMit(QLayout* layout, QWidget* widget);
