#include "teile/QRBild.h"

#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QEvent>
#include <QLibrary>
#include <QPainter>
#include <QPainterPath>

#include <qrencode.h>

#include <memory>

namespace {

// libqrencode, opened on the first code rather than linked: a start that shows no code never
// loads it. Both null when it cannot be opened (the code's place stays an empty field).
struct QrKodierer {
    decltype(&QRcode_encodeString8bit) kodieren = nullptr;
    decltype(&QRcode_free) freigeben = nullptr;
};

const QrKodierer& qrKodierer() {
    static const QrKodierer k = [] {
        QrKodierer k;
        QLibrary bibliothek(QStringLiteral("qrencode"), 4);
        if (!bibliothek.load()) return k;
        k.kodieren =
            reinterpret_cast<decltype(&QRcode_encodeString8bit)>(bibliothek.resolve("QRcode_encodeString8bit"));
        k.freigeben = reinterpret_cast<decltype(&QRcode_free)>(bibliothek.resolve("QRcode_free"));
        if (!k.kodieren || !k.freigeben) k = {};
        return k;
    }();
    return k;
}

}  // namespace

QImage QRBild::module(const QString& text) {
    const QrKodierer& qr = qrKodierer();
    if (!qr.kodieren) return {};
    const QByteArray utf8 = text.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(qr.kodieren(utf8.constData(), 0, QR_ECLEVEL_M), qr.freigeben);
    if (!code) return {};
    constexpr int rand = 4;
    const int seite = code->width + 2 * rand;
    QImage bild(seite, seite, QImage::Format_Mono);
    bild.setColor(0, qRgb(255, 255, 255));
    bild.setColor(1, qRgb(0, 0, 0));
    bild.fill(0);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1) bild.setPixel(x + rand, y + rand, 1);
    return bild;
}

QRBild::QRBild(const QString& text, QWidget* eltern) : QWidget(eltern), m_module(module(text)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMaximumWidth(220);
    setMinimumSize(120, 120);
    setAccessibleName(QStringLiteral("QR-Code für ") + text);
}

void QRBild::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}

void QRBild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int kante = std::min(width(), height());
    const QRect feld((width() - kante) / 2, (height() - kante) / 2, kante, kante);
    if (m_module.isNull()) {
        // No code to show (the encoder is missing or refused the text): the field says so.
        p.fillRect(feld, RivurFarbe::feld.jetzt());
        p.setPen(RivurFarbe::textLeise.jetzt());
        p.setFont(RivurSchrift::klein());
        p.drawText(feld.adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap, keinCode);
        return;
    }
    // Whole pixels per module, so that every module is sharp.
    const int je = std::max(1, kante / m_module.width());
    const int groesse = je * m_module.width();
    const QRect ziel(feld.x() + (kante - groesse) / 2, feld.y() + (kante - groesse) / 2, groesse, groesse);
    // A white plate with rounded corners; the quiet zone keeps the modules clear of them.
    QPainterPath platte;
    platte.addRoundedRect(QRectF(feld), 16, 16);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(platte, Qt::white);
    p.setClipPath(platte);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(ziel, m_module);
}
