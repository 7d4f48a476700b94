#pragma once

#include "katalog/KatalogObjekt.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class QGridLayout;

// One option tile: a symbol (a check mark while chosen) and the option's label.
class OptionsKachel : public QAbstractButton {
    Q_OBJECT
public:
    OptionsKachel(const QString& text, QString symbol, QWidget* eltern = nullptr);
    void setzeGewaehlt(bool gewaehlt);
    bool gewaehlt() const { return m_gewaehlt; }
    // The symbol drawn now.
    QString gezeigtesSymbol() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QRectF textRechteck(qreal breite) const;
    QString m_symbol;
    bool m_gewaehlt = false;
};

// A titled grid of option tiles: as many columns as fit at `mindestBreite`, one click picks.
// It holds no choice of its own: `setzeGewaehlt` shows the owner's value, and every click
// (also on the chosen tile) is reported through `gewaehlt`.
class KachelWahl : public QWidget {
    Q_OBJECT
public:
    using Option = KatalogObjektAbschnitt::Option;

    KachelWahl(const QString& titel, QList<Option> optionen, qreal mindestBreite,
               std::function<QString(const QString&)> symbol, QWidget* eltern = nullptr);

    // The symbol of a property type key (exact comparison).
    static QString objektartSymbol(const QString& schluessel);
    // The symbol of a marketing type: a key for renting, a tag for buying.
    static QString vermarktungSymbol(const QString& wert);

    void setzeGewaehlt(const QString& wert);
    const QString& gewaehltWert() const { return m_gewaehlt; }
    int spalten() const { return m_spalten; }

signals:
    void gewaehlt(const QString& wert);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void anordnen(int breite);

    QList<Option> m_optionen;
    qreal m_mindestBreite;
    QString m_gewaehlt;
    QList<OptionsKachel*> m_kacheln;
    QGridLayout* m_raster;
    int m_spalten = 0;
};
