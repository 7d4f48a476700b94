#pragma once

#include <QWidget>

class QPainter;

// The circular initials badge of a person: the initials as plain text in the system font at
// 0.36 of the diameter, medium weight, `textLeise`, on a `flaeche` circle outlined in `linie`.
// The diameter is `groesse` times the size factor, the factor capped at 1.5 (no lower bound).
// Every badge looks the same apart from its letters and size. Hidden from assistive
// technologies: the texts beside it carry the name.
class InitialenKreis : public QWidget {
    Q_OBJECT
public:
    // `faktor`: none follows the user's text size (1.0 at the default size).
    InitialenKreis(QString initialen, qreal groesse, std::optional<qreal> faktor = std::nullopt,
                   QWidget* eltern = nullptr);

    // The factor of the user's text size now.
    static qreal textFaktor();
    static qreal durchmesser(qreal groesse, qreal faktor);
    // Draws the badge centred in `feld` at `durchmesser` (for delegates and painted rows).
    static void malen(QPainter& maler, const QRectF& feld, const QString& initialen, qreal durchmesser);

    const QString& initialen() const { return m_initialen; }
    void setzeInitialen(QString initialen);
    qreal durchmesser() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QString m_initialen;
    qreal m_groesse;
    std::optional<qreal> m_faktor;
};
