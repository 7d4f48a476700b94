#pragma once

#include "fotostudio/Pixelbild.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <cstdint>

// Test pictures: seeded noise over gradients, so that no step sees a flat picture.
inline Pixelbild rauschbild(int w, int h, std::uint32_t saat = 1) {
    Pixelbild p(w, h, 255);
    std::uint32_t s = saat * 2654435761u + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* q = p.daten.data() + (std::size_t(y) * w + x) * 4;
            for (int c = 0; c < 3; ++c) {
                s = s * 1664525u + 1013904223u;
                const int verlauf = c == 0 ? x * 200 / std::max(w, 1)
                                           : (c == 1 ? y * 200 / std::max(h, 1) : (x + y) * 100 / std::max(w + h, 1));
                q[c] = std::uint8_t(verlauf + int(s >> 27) * 2);
            }
            s = s * 1664525u + 1013904223u;
            q[3] = std::uint8_t(200 + (s >> 29));
        }
    return p;
}

inline Pixelbild einfarbig(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Pixelbild p(w, h, 255);
    for (std::size_t i = 0; i < p.daten.size(); i += 4) {
        p.daten[i] = r;
        p.daten[i + 1] = g;
        p.daten[i + 2] = b;
    }
    return p;
}

inline std::uint8_t* px(Pixelbild& p, int x, int y) { return p.daten.data() + (std::size_t(y) * p.breite + x) * 4; }
inline const std::uint8_t* px(const Pixelbild& p, int x, int y) {
    return p.daten.data() + (std::size_t(y) * p.breite + x) * 4;
}

inline QByteArray kodiert(const QImage& bild, const char* format, int qualitaet = 90) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, format);
    schreiber.setQuality(qualitaet);
    schreiber.write(bild);
    return daten;
}

// A JPEG of the size with a left-to-right gradient (red) and a top-to-bottom one (green).
inline QByteArray verlaufJpeg(int w, int h) {
    QImage bild(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* z = bild.scanLine(y);
        for (int x = 0; x < w; ++x) {
            z[3 * x] = uchar(x * 255 / std::max(w - 1, 1));
            z[3 * x + 1] = uchar(y * 255 / std::max(h - 1, 1));
            z[3 * x + 2] = 128;
        }
    }
    return kodiert(bild, "jpeg");
}

// The JPEG with an Exif block whose orientation tag is `orientierung` (6: turn 90° clockwise
// to show it upright), placed right after the start marker.
inline QByteArray mitOrientierung(const QByteArray& jpeg, int orientierung) {
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08", 8);
    tiff += QByteArray("\x00\x01", 2);                          // one entry
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8);  // orientation, SHORT, 1 value
    tiff += char(0);
    tiff += char(orientierung);
    tiff += QByteArray("\x00\x00", 2);
    tiff += QByteArray("\x00\x00\x00\x00", 4);  // no next IFD
    QByteArray app1 = QByteArray("Exif\x00\x00", 6) + tiff;
    const int laenge = int(app1.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment += char(laenge >> 8);
    segment += char(laenge & 0xff);
    segment += app1;
    return jpeg.left(2) + segment + jpeg.mid(2);
}
