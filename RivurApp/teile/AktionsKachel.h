#pragma once

#include <QAbstractButton>

class Uhr;

// One action tile of a person's page ("Anrufen", "Nachricht", ...): the symbol over the title
// on a card, gold while active, `textBlass` while disabled.
class AktionsKachel : public QAbstractButton {
    Q_OBJECT
public:
    AktionsKachel(const QString& symbol, const QString& titel, bool aktiv, Uhr& uhr, QWidget* eltern = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QString m_symbol;
};
