#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BildKachelModell;

// The painting of the before-and-after comparison: both pictures prepared once at the pixel
// size (filled or fitted, corners rounded), so a paint only draws the result, the original's
// part left of the divider, the captions, the line and the handle.
class VergleichMaler {
public:
    // Prepares both pictures for a frame of `groesse` at `verhaeltnis` device pixels per point.
    void bilderSetzen(const std::optional<QImage>& vorher, const std::optional<QImage>& nachher, QSizeF groesse,
                      qreal verhaeltnis, bool einpassen);
    void texteSetzen(const QString& vorherText, const QString& nachherText);
    bool hatBilder() const { return !m_vorher.isNull() && !m_nachher.isNull(); }
    void malen(QPainter& maler, double anteil);
    // One prepared picture alone (the comparison's baseline).
    void einBildMalen(QPainter& maler);

    static constexpr double radius = 16;

private:
    QImage vorbereiten(const std::optional<QImage>& bild) const;
    QPixmap etikett(const QString& text) const;

    QSizeF m_groesse;
    qreal m_verhaeltnis = 1;
    bool m_einpassen = false;
    QImage m_vorher;
    QImage m_nachher;
    QString m_vorherText, m_nachherText;
    QPixmap m_vorherEtikett, m_nachherEtikett, m_griff, m_linie;
    bool m_dunkel = false;
};

// The before-and-after slider: the original over the result up to the divider, which follows
// the pointer from the press on. Both pictures come from the image tiles at the widget's pixel
// size. For accessibility it is a slider whose value reads "50 Prozent Vorher"; the arrow keys
// step it by 0.1.
class VorherNachher : public QWidget {
    Q_OBJECT
public:
    struct Bindung {
        std::function<double()> lesen;
        std::function<void(double)> setzen;
    };
    VorherNachher(BildKachelModell& kacheln, QString vorher, QString nachher, Bindung anteil, QString vorherText,
                  QString nachherText, bool einpassen, QWidget* eltern = nullptr);

    double anteil() const { return m_anteil.lesen(); }
    void setzeAnteil(double anteil) { m_anteil.setzen(std::clamp(anteil, 0.0, 1.0)); }
    bool hatBilder() const { return m_maler.hatBilder(); }
    const QString& vorherEintrag() const { return m_vorher; }
    const QString& nachherEintrag() const { return m_nachher; }

    // The share at pointer position `p` in a view `breite` wide.
    static double anteilBei(double p, double breite);
    // The accessible value: the whole percent, cut towards zero.
    static QString wertText(double anteil);
    // Which captions show at a share.
    static bool vorherTextSichtbar(double anteil) { return anteil > 0.15; }
    static bool nachherTextSichtbar(double anteil) { return anteil < 0.85; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void anfordern();
    void bilderPruefen();

    BildKachelModell& m_kacheln;
    QString m_vorher, m_nachher;
    Bindung m_anteil;
    bool m_einpassen;
    VergleichMaler m_maler;
    bool m_bereit = false;
};
