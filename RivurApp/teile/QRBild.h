#pragma once

#include <QImage>
#include <QWidget>

// A QR code of a text (error correction M), its modules drawn sharp and scaled to the largest
// square that fits. Without a code (a text too long for any QR code, or no encoder on this
// machine) the field says so in its place.
class QRBild : public QWidget {
    Q_OBJECT
public:
    explicit QRBild(const QString& text, QWidget* eltern = nullptr);

    static inline const QString keinCode = QStringLiteral("Der QR-Code kann hier nicht erzeugt werden.");

    // One pixel per module with a quiet zone of four; a null image when the text does not fit.
    static QImage module(const QString& text);
    bool hatCode() const { return !m_module.isNull(); }
    QSize sizeHint() const override { return {220, 220}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override { return breite; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QImage m_module;
};
