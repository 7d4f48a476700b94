#pragma once

#include <QWidget>

#include <optional>

class QPainter;

// The small square badge of a portal: its short sign in the system font at 0.34 of the edge,
// semibold, `textLeise`, centred on a rounded square (radius 10 at every size) filled with
// `flaeche` and outlined in `linie`. The edge is `groesse` times the text size factor, the
// factor capped at 1.5 (no lower bound). Hidden from assistive technologies: the portal's name
// beside it carries the meaning.
class PortalMarke : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal radius = 10;

    // `faktor`: none follows the user's text size.
    PortalMarke(QString kuerzel, qreal groesse, std::optional<qreal> faktor = std::nullopt, QWidget* eltern = nullptr);

    static qreal kante(qreal groesse, qreal faktor);
    static qreal zeichenGroesse(qreal kante) { return kante * 0.34; }
    static void malen(QPainter& maler, const QRectF& feld, const QString& kuerzel, qreal kante);

    const QString& kuerzel() const { return m_kuerzel; }
    qreal kante() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QString m_kuerzel;
    qreal m_groesse;
    std::optional<qreal> m_faktor;
};
