#pragma once

#include "design/Bewegung.h"

#include <QWidget>

#include <optional>

class QBoxLayout;
class QLabel;
class Takt;
class Uhr;

// A large number in the light face with equal-width digits, optionally followed by a unit;
// a new value rolls in digit by digit (upwards when it grows), or cross-fades under reduce
// motion. Numbers are always written the German way.
class Kennzahl : public QWidget {
    Q_OBJECT
public:
    Kennzahl(std::optional<qint64> wert, std::optional<QString> einheit, qreal groesse, Uhr& uhr,
             QWidget* eltern = nullptr);

    static QString formatiert(std::optional<qint64> wert);

    std::optional<qint64> wert() const { return m_wert; }
    void setzeWert(std::optional<qint64> wert);
    const std::optional<QString>& einheit() const { return m_einheit; }
    qreal groesse() const { return m_groesse; }
    qreal einheitGroesse() const { return std::max(m_groesse * 0.26, 13.0); }
    // Gap between number and unit; none without a unit.
    qreal abstand() const { return m_einheit ? m_groesse * 0.08 : 0; }
    QFont einheitSchrift() const;
    // Progress of the change to the current value at the clock's time (1 when at rest).
    double wechsel() const { return m_wechsel.wert(*m_uhr); }
    bool rollt() const { return m_rollt; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    qreal zahlBreite(const QString& text) const;
    void zahlMalen(QPainter& p, const QString& text, qreal x, qreal grundlinie, qreal versatz, double deckkraft) const;

    std::optional<qint64> m_wert;
    std::optional<qint64> m_alt;
    std::optional<QString> m_einheit;
    qreal m_groesse;
    Uhr* m_uhr;
    AnimWert m_wechsel{1};
    bool m_rollt = false;
    Takt* m_takt;
};

// A small figure tile: a symbol, a number of 28 and a caption; side by side at the
// accessibility text sizes, stacked otherwise.
class KleineKennzahl : public QWidget {
    Q_OBJECT
public:
    KleineKennzahl(const QString& titel, std::optional<qint64> wert, const QString& symbol,
                   std::optional<QString> hinweis, Uhr& uhr, QWidget* eltern = nullptr);
    Kennzahl* kennzahl() const { return m_zahl; }
    QLabel* titelLabel() const { return m_titel; }
    bool nebeneinander() const;
    qreal symbolHoehe() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    void anordnen();
    QString m_symbol;
    QWidget* m_symbolAnsicht;
    Kennzahl* m_zahl;
    QLabel* m_titel;
    QBoxLayout* m_anordnung;
};
