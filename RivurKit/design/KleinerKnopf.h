#pragma once

#include <QAbstractButton>

class Uhr;

// The small capsule button: its symbol and title side by side on one line in the subheadline
// style at medium weight and the text colour, at its natural width with 16 pixels left and
// right, at least 44 high, on a `flaeche` capsule that is its whole hit area. Pressing follows
// the press style.
class KleinerKnopfInhalt : public QAbstractButton {
    Q_OBJECT
public:
    KleinerKnopfInhalt(const QString& titel, const QString& symbol, Uhr& uhr, QWidget* eltern = nullptr);

    const QString& titel() const { return m_titel; }
    const QString& symbol() const { return m_symbol; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QString m_titel;
    QString m_symbol;
};
