#include "kern/Dateiname.h"

namespace Dateiname {

namespace {
constexpr char16_t erster = 0xDC80;  // a kept byte 0x80 ... 0xFF

// The length of the valid UTF-8 sequence starting at `i`, 0 when there is none.
qsizetype folge(const QByteArray& b, qsizetype i) {
    const auto u = [&](qsizetype k) { return static_cast<unsigned char>(b[k]); };
    const unsigned char c = u(i);
    if (c < 0x80) return 1;
    qsizetype n = 0;
    char32_t wert = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        wert = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        wert = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        wert = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > b.size()) return 0;
    for (qsizetype k = 1; k < n; ++k) {
        if ((u(i + k) & 0xC0) != 0x80) return 0;
        wert = (wert << 6) | (u(i + k) & 0x3F);
    }
    // No overlong form, no surrogate, nothing beyond U+10FFFF.
    if ((n == 3 && wert < 0x800) || (n == 4 && (wert < 0x10000 || wert > 0x10FFFF))) return 0;
    if (wert >= 0xD800 && wert <= 0xDFFF) return 0;
    return n;
}

bool behalten(char16_t c) { return c >= erster && c <= 0xDCFF; }
}  // namespace

QString ausBytes(const QByteArray& bytes) {
    QString aus;
    aus.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype n = folge(bytes, i);
        if (n == 0) {
            aus.append(QChar(char16_t(erster + static_cast<unsigned char>(bytes[i]) - 0x80)));
            ++i;
            continue;
        }
        aus.append(QString::fromUtf8(bytes.constData() + i, n));
        i += n;
    }
    return aus;
}

QByteArray bytes(const QString& name) {
    QByteArray aus;
    aus.reserve(name.size());
    qsizetype anfang = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !behalten(name.at(i).unicode())) continue;
        // A lone low surrogate is a kept byte; one after a high surrogate stays part of its pair.
        if (i < name.size() && i > 0 && name.at(i - 1).isHighSurrogate()) continue;
        aus += QStringView(name).sliced(anfang, i - anfang).toUtf8();
        if (i < name.size()) aus.append(char(name.at(i).unicode() - erster + 0x80));
        anfang = i + 1;
    }
    return aus;
}

QString anzeige(const QString& name) {
    QString aus = name;
    for (qsizetype i = 0; i < aus.size(); ++i)
        if (behalten(aus.at(i).unicode()) && !(i > 0 && aus.at(i - 1).isHighSurrogate())) aus[i] = QChar(0xFFFD);
    return aus;
}

QString ausUrl(const QUrl& adresse) {
    if (!adresse.isLocalFile()) return {};
    // The encoded path is plain ASCII; its percent escapes are the name's bytes.
    const QString lokal = adresse.toLocalFile();
    const QByteArray pfad = QByteArray::fromPercentEncoding(adresse.path(QUrl::FullyEncoded).toLatin1());
    if (pfad.isEmpty()) return lokal;
    // A host other than this one (file://server/x) keeps Qt's form of it.
    if (!adresse.host().isEmpty() && adresse.host() != QLatin1String("localhost")) return lokal;
    return ausBytes(pfad);
}

}  // namespace Dateiname
