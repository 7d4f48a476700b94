/*
 * Builds medium and semibold faces from the tables of a regular TrueType face and hands them to
 * Qt's font database. The glyphs are read once into outlines, then for each weight widened,
 * encoded again and written with adjusted metrics, names and checksums as a font file. Several
 * such files are packed into one collection that stores equal tables once. Registration goes
 * through one helper that first removes the faces registered before, and the globals it fills let
 * the test for missing weights tell its own faces from the system's. Malformed table data ends in
 * an empty result instead of a partly built face.
 */
#include "design/Zwischenschnitt.h"

#include "design/Schrift.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Big-endian reading with a bounds check: a read past the end makes the reader fail, and every
// later read answers 0.
class Leser {
public:
    // Keeps a reference, not a copy: the array must outlive the reader.
    explicit Leser(const QByteArray& d) : m_d(d) {}
    bool ok() const { return m_ok; }
    // The answer is the reader's state, not just this range's: after one failure a valid range is
    // refused as well. That lets callers read a whole structure and ask ok() once at the end.
    // Subtracting the length from the size, instead of adding it to the offset, keeps the
    // comparison from overflowing.
    bool da(qsizetype ort, qsizetype laenge) {
        if (ort < 0 || laenge < 0 || ort > m_d.size() - laenge) m_ok = false;
        return m_ok;
    }
    quint8 u8(qsizetype o) { return da(o, 1) ? quint8(m_d[o]) : 0; }
    quint16 u16(qsizetype o) { return da(o, 2) ? quint16(quint8(m_d[o]) << 8 | quint8(m_d[o + 1])) : 0; }
    qint16 s16(qsizetype o) { return qint16(u16(o)); }
    quint32 u32(qsizetype o) { return da(o, 4) ? quint32(u16(o)) << 16 | u16(o + 2) : 0; }

private:
    const QByteArray& m_d;
    bool m_ok = true;
};

// Overwrites bytes that must exist already; bauen checks the table sizes before it patches them
// through here.
void setzen16(QByteArray& d, qsizetype o, quint16 w) {
    d[o] = char(w >> 8);
    d[o + 1] = char(w & 0xFF);
}
void setzen32(QByteArray& d, qsizetype o, quint32 w) {
    setzen16(d, o, quint16(w >> 16));
    setzen16(d, o + 2, quint16(w & 0xFFFF));
}
void anhaengen16(QByteArray& d, quint16 w) {
    d.append(char(w >> 8));
    d.append(char(w & 0xFF));
}
void anhaengen32(QByteArray& d, quint32 w) {
    anhaengen16(d, quint16(w >> 16));
    anhaengen16(d, quint16(w & 0xFFFF));
}
// Rounds to the nearest unit and holds the result in the signed 16-bit range, so that 40000
// becomes 32767 instead of wrapping to a negative coordinate.
qint16 begrenzt(double w) { return qint16(std::clamp<double>(std::lround(w), -32768, 32767)); }

struct Punkt {
    double x, y;
    bool aufKurve;
};

// Widens the contours by `xs` across vertical strokes and `ys` across horizontal ones: each
// point moves outwards along the bisector of its two edges (less where a short edge would fold
// over), and the whole outline by half the widening, so that its left and bottom edges stay
// where they were and the glyph grows to the right and upwards.
void verbreitern(QList<Punkt>& punkte, const QList<int>& enden, double xs, double ys) {
    // Twice the signed area, summed over all contours, so one direction is found for the whole
    // glyph. Holes run the other way and only lessen the sum. A clockwise square of side 10 gives
    // -200.
    double flaeche = 0;
    int anfang = 0;
    for (const int ende : enden) {
        for (int i = anfang; i <= ende; ++i) {
            const Punkt& a = punkte[i];
            const Punkt& b = punkte[i == ende ? anfang : i + 1];
            flaeche += a.x * b.y - b.x * a.y;
        }
        anfang = ende + 1;
    }
    // Without an area there is no outside to move towards; the points keep their places, without
    // even the shift by half the widening.
    if (flaeche == 0) return;
    // TrueType draws the outer contours clockwise.
    const bool imUhrzeigersinn = flaeche < 0;
    const double xh = xs / 2, yh = ys / 2;
    // Edges are measured on the unmoved points; reading from the list being written would let each
    // shift distort the next one.
    const QList<Punkt> alt = punkte;
    anfang = 0;
    for (const int ende : enden) {
        const int n = ende - anfang + 1;
        // Finds the nearest point before or after that lies elsewhere, going round the contour.
        // Coinciding points are skipped because an edge of length zero has no direction and would
        // divide by zero below. -1 when the contour has no second place.
        auto nachbar = [&](int i, int schritt) {
            for (int k = 1; k < n; ++k) {
                const int j = anfang + ((i - anfang + schritt * k) % n + n) % n;
                if (alt[j].x != alt[i].x || alt[j].y != alt[i].y) return j;
            }
            return -1;
        };
        for (int i = anfang; i <= ende; ++i) {
            double sx = 0, sy = 0;
            const int vor = nachbar(i, -1), nach = nachbar(i, 1);
            if (vor >= 0 && nach >= 0) {
                const double ix = alt[i].x - alt[vor].x, iy = alt[i].y - alt[vor].y;
                const double ox = alt[nach].x - alt[i].x, oy = alt[nach].y - alt[i].y;
                const double lEin = std::hypot(ix, iy), lAus = std::hypot(ox, oy);
                const double ex = ix / lEin, ey = iy / lEin, ax = ox / lAus, ay = oy / lAus;
                // The cosine of the turn between the two unit edges: 1 straight on, 0 at a right
                // angle, near -1 where the outline doubles back.
                double d = ex * ax + ey * ay;
                // A turn of more than about 160 degrees is not moved.
                if (d > -0.9375) {
                    // The summed edge normals divided by 1 + cosine give the shift that moves both
                    // edges out by the full half widening. The test above keeps this divisor over
                    // 0.0625, so a sharp corner cannot shoot far out.
                    d += 1;
                    sx = ey + ay;
                    sy = ex + ax;
                    // The sine of the turn. After the sign change for the direction it is positive
                    // only at inward corners, the ones where a short edge can fold over.
                    double q = ax * ey - ay * ex;
                    if (imUhrzeigersinn) {
                        sx = -sx;
                        q = -q;
                    } else {
                        sy = -sy;
                    }
                    const double l = std::min(lEin, lAus);
                    // The second branch is reached only with q above zero, since the right side is
                    // positive, so it never divides by zero. It ties the shift to the shorter edge
                    // in place of the widening.
                    sx = xh * q <= l * d ? sx * xh / d : sx * l / q;
                    sy = yh * q <= l * d ? sy * yh / d : sy * l / q;
                }
            }
            // The shift by half puts the left and bottom edges back. With xs 20 and ys 10, the
            // corners (0,0) and (100,100) of a clockwise square move by (-10,-5) and (10,5), then
            // by (10,5) more, and end at (0,0) and (120,110).
            punkte[i].x = alt[i].x + xh + sx;
            punkte[i].y = alt[i].y + yh + sy;
        }
        anfang = ende + 1;
    }
}

struct Glyphe {
    QByteArray daten;
    // The left side bearing a simple glyph has now (its new left edge).
    std::optional<qint16> links;
};

// A simple glyph's outline as its bytes hold it.
struct Umriss {
    // The index of each contour's last point, strictly ascending.
    QList<int> enden;
    // Absolute positions; the file holds differences from point to point.
    QList<Punkt> punkte;
    // The overlap flag of its first point, kept.
    quint8 ueberlappt = 0;
};

// Reads a simple glyph; none when its bytes do not hold together.
std::optional<Umriss> umrissLesen(const QByteArray& g, int konturen) {
    Leser l(g);
    Umriss u;
    // The end indexes follow the ten bytes of contour count and bounding box.
    for (int i = 0; i < konturen; ++i) u.enden.append(l.u16(10 + 2 * i));
    if (!l.ok()) return std::nullopt;
    // Strict ascent gives every contour at least one point and makes the last index the greatest,
    // from which the number of points is taken.
    for (int i = 1; i < konturen; ++i)
        if (u.enden[i] <= u.enden[i - 1]) return std::nullopt;
    const int anzahl = konturen ? u.enden.last() + 1 : 0;
    qsizetype o = 10 + 2 * konturen;
    // Steps over the instruction length and the instructions. With two contours the length is at
    // 14; a length of 5 puts the flags at 21.
    o += 2 + l.u16(o);
    QList<quint8> flaggen;
    flaggen.reserve(anzahl);
    // Bit 8 says that the next byte counts further points with the same flag. Repeats beyond the
    // number of points are dropped, and a failed read ends the loop.
    while (flaggen.size() < anzahl && l.ok()) {
        const quint8 f = l.u8(o++);
        flaggen.append(f);
        if (f & 8)
            for (int k = l.u8(o++); k > 0 && flaggen.size() < anzahl; --k) flaggen.append(f);
    }
    u.punkte.resize(anzahl);
    // The file holds all x differences before all y differences, so the axes are read in two
    // passes with one running offset.
    for (int achse = 0; achse < 2; ++achse) {
        // The second bit has two meanings. With the short bit set it is the sign of a one-byte
        // difference: a byte of 50 means +50 with it, -50 without. Without the short bit it means
        // that the coordinate is unchanged, and if it is clear too, a signed 16-bit difference
        // follows.
        const quint8 kurz = achse ? 4 : 2, gleich = achse ? 32 : 16;
        int wert = 0;
        for (int i = 0; i < anzahl; ++i) {
            // value() answers 0 for flags a failed read left out; the check after both passes then
            // rejects the glyph.
            const quint8 f = flaggen.value(i);
            if (f & kurz) {
                const int d = l.u8(o++);
                wert += (f & gleich) ? d : -d;
            } else if (!(f & gleich)) {
                wert += l.s16(o);
                o += 2;
            }
            (achse ? u.punkte[i].y : u.punkte[i].x) = wert;
            u.punkte[i].aufKurve = f & 1;
        }
    }
    if (!l.ok()) return std::nullopt;
    u.ueberlappt = anzahl ? flaggen[0] & 0x40 : 0;
    return u;
}

// A simple glyph widened, without its instructions.
Glyphe einfacheGlyphe(const Umriss& u, double xs, double ys) {
    QList<Punkt> punkte = u.punkte;
    verbreitern(punkte, u.enden, xs, ys);
    const int anzahl = int(punkte.size());
    QByteArray aus;
    QList<qint16> xe, ye;
    xe.reserve(anzahl);
    ye.reserve(anzahl);
    // Positions are rounded before the differences are taken, so rounding errors do not add up
    // along the contour.
    for (const Punkt& p : punkte) {
        xe.append(begrenzt(p.x));
        ye.append(begrenzt(p.y));
    }
    // A glyph without points keeps a box of zeros; min_element on an empty list would have nothing
    // to point at.
    qint16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    if (anzahl) {
        xMin = *std::min_element(xe.begin(), xe.end());
        xMax = *std::max_element(xe.begin(), xe.end());
        yMin = *std::min_element(ye.begin(), ye.end());
        yMax = *std::max_element(ye.begin(), ye.end());
    }
    anhaengen16(aus, quint16(u.enden.size()));
    for (const qint16 w : {xMin, yMin, xMax, yMax}) anhaengen16(aus, quint16(w));
    for (const int e : u.enden) anhaengen16(aus, quint16(e));
    // An instruction length of zero: the old instructions addressed the outline as it was before.
    anhaengen16(aus, 0);
    QList<quint8> neu(anzahl);
    QByteArray xb, yb;
    int vx = 0, vy = 0;
    for (int i = 0; i < anzahl; ++i) {
        // The flags are built anew, as a widened difference may need another size than the old
        // one. Only the first point carries the overlap bit.
        quint8 f = (punkte[i].aufKurve ? 1 : 0) | (i == 0 ? u.ueberlappt : 0);
        for (int achse = 0; achse < 2; ++achse) {
            const int d = achse ? ye[i] - vy : xe[i] - vx;
            QByteArray& b = achse ? yb : xb;
            const quint8 kurz = achse ? 4 : 2, gleich = achse ? 32 : 16;
            if (d == 0) {
                f |= gleich;
            } else if (std::abs(d) < 256) {
                f |= kurz | (d > 0 ? gleich : 0);
                b.append(char(std::abs(d)));
            } else {
                anhaengen16(b, quint16(qint16(d)));
            }
        }
        vx = xe[i];
        vy = ye[i];
        neu[i] = f;
    }
    // Equal flags in a row are written once with bit 8 and the number of repeats: five equal ones
    // become the flag and a 4. The count is one byte, hence the limit of 255.
    for (int i = 0; i < anzahl;) {
        int wieder = 0;
        while (i + 1 + wieder < anzahl && neu[i + 1 + wieder] == neu[i] && wieder < 255) ++wieder;
        aus.append(char(wieder ? neu[i] | 8 : neu[i]));
        if (wieder) aus.append(char(wieder));
        i += 1 + wieder;
    }
    aus += xb;
    aus += yb;
    return Glyphe{aus, xMin};
}

// A composite glyph as it was, without its instructions, its box grown by the widening.
std::optional<Glyphe> zusammengesetzteGlyphe(const QByteArray& g, int glyphen, double xs, double ys) {
    Leser l(g);
    // The caller passes on only glyphs of at least ten bytes, so the header is complete here.
    QByteArray aus = g.left(10);
    // Only the upper bounds grow, because widened components keep their left and bottom edges. The
    // components are named by glyph number and are widened as glyphs of their own.
    setzen16(aus, 6, quint16(begrenzt(l.s16(6) + xs)));
    setzen16(aus, 8, quint16(begrenzt(l.s16(8) + ys)));
    qsizetype o = 10;
    for (;;) {
        const quint16 f = l.u16(o);
        if (!l.ok() || l.u16(o + 2) >= glyphen) return std::nullopt;
        // Flags and glyph number take 4 bytes, the two arguments 2 or 4, and a transformation 2, 4
        // or 8. Word arguments with a full matrix come to 4 + 4 + 8 = 16 bytes.
        qsizetype laenge = 4 + ((f & 1) ? 4 : 2);
        if (f & 8)
            laenge += 2;
        else if (f & 0x40)
            laenge += 4;
        else if (f & 0x80)
            laenge += 8;
        if (!l.da(o, laenge)) return std::nullopt;
        QByteArray teil = g.mid(o, laenge);
        // Clears the flag that announces instructions after the last component, since they are not
        // copied; left set, a reader would look for them in the next glyph's bytes.
        setzen16(teil, 0, f & ~quint16(0x100));
        aus += teil;
        o += laenge;
        // Bit 0x20 says that another component follows.
        if (!(f & 0x20)) break;
    }
    return Glyphe{aus, std::nullopt};
}

QByteArray utf16be(const QString& s) {
    QByteArray b;
    for (const QChar c : s) anhaengen16(b, c.unicode());
    return b;
}

// A name table with the family, the weight's style and the source's copyright and licence.
QByteArray namen(const QByteArray& quelle, const QString& familie, const QString& stil) {
    // Ordered by name id. All records share platform, encoding and language, so this order is the
    // sorted one a name table needs.
    std::map<quint16, QByteArray> eintraege;
    // An empty or short source reads as zero records, and the table then holds just the new names.
    Leser l(quelle);
    const int anzahl = l.u16(2);
    const qsizetype texte = l.u16(4);
    for (int i = 0; i < anzahl && l.ok(); ++i) {
        const qsizetype r = 6 + 12 * i;
        const quint16 id = l.u16(r + 6);
        // Only Windows Unicode records in US English are taken over, matching the records written
        // below.
        if (l.u16(r) != 3 || l.u16(r + 2) != 1 || l.u16(r + 4) != 0x409) continue;
        if (id != 0 && id != 13 && id != 14) continue;
        // Text offsets count from the start of the text area, not of the table.
        const qsizetype ort = texte + l.u16(r + 10), laenge = l.u16(r + 8);
        if (l.da(ort, laenge)) eintraege[id] = quelle.mid(ort, laenge);
    }
    // The PostScript name may hold no spaces: "Foo Bar" and "Medium" give "FooBar-Medium".
    QString ps = familie + QLatin1Char('-') + stil;
    ps.remove(QLatin1Char(' '));
    eintraege[1] = utf16be(familie);
    eintraege[2] = utf16be(stil);
    eintraege[3] = utf16be(ps + QStringLiteral(";Rivur"));
    eintraege[4] = utf16be(familie + QLatin1Char(' ') + stil);
    eintraege[6] = utf16be(ps);
    eintraege[16] = utf16be(familie);
    eintraege[17] = utf16be(stil);
    QByteArray kopf, daten;
    anhaengen16(kopf, 0);
    anhaengen16(kopf, quint16(eintraege.size()));
    // Where the texts start: seven entries without any from the source put them at 6 + 12 * 7 =
    // 90.
    anhaengen16(kopf, quint16(6 + 12 * eintraege.size()));
    for (const auto& [id, text] : eintraege) {
        for (const quint16 w :
             {quint16(3), quint16(1), quint16(0x409), id, quint16(text.size()), quint16(daten.size())})
            anhaengen16(kopf, w);
        daten += text;
    }
    return kopf + daten;
}

// The sum of the big-endian 32-bit words, wrapping at 32 bits. A short last word is filled with
// zeros, so a table sums alike with and without its padding.
quint32 pruefsumme(const QByteArray& d) {
    quint32 s = 0;
    for (qsizetype i = 0; i < d.size(); i += 4) {
        quint32 w = 0;
        for (int k = 0; k < 4; ++k) w = w << 8 | (i + k < d.size() ? quint8(d[i + k]) : 0);
        s += w;
    }
    return s;
}

// The map hands out the tags in byte order, as the table directory must list them.
QByteArray schreiben(const std::map<QByteArray, QByteArray>& tabellen) {
    const int n = int(tabellen.size());
    // The directory's binary search fields rest on the greatest power of two within n: 11 tables
    // give 8 and step 3, written as 128, 3 and 48.
    int potenz = 1, stufe = 0;
    while (potenz * 2 <= n) {
        potenz *= 2;
        ++stufe;
    }
    QByteArray aus;
    anhaengen32(aus, 0x00010000);
    anhaengen16(aus, quint16(n));
    anhaengen16(aus, quint16(potenz * 16));
    anhaengen16(aus, quint16(stufe));
    anhaengen16(aus, quint16(n * 16 - potenz * 16));
    qsizetype ort = 12 + 16 * n;
    QByteArray daten;
    qsizetype kopfOrt = -1;
    for (const auto& [tag, t] : tabellen) {
        aus += tag;
        anhaengen32(aus, pruefsumme(t));
        anhaengen32(aus, quint32(ort + daten.size()));
        // The directory gets the length without padding, while the offsets count the padding of
        // the tables before.
        anhaengen32(aus, quint32(t.size()));
        if (tag == "head") kopfOrt = ort + daten.size();
        daten += t;
        while (daten.size() % 4) daten.append('\0');
    }
    aus += daten;
    // Sets the checksum adjustment so that the whole file sums to the constant. This holds only if
    // the field was zero while summing, which bauen sees to, and it must come after everything
    // else is in place.
    if (kopfOrt >= 0) setzen32(aus, kopfOrt + 8, 0xB1B0AFBAu - pruefsumme(aus));
    return aus;
}

QList<int> g_registriert;
// The family and the style names of the faces registered here.
QString g_familie;
// Filled only while a face is registered. After a removal g_familie keeps its old value, but with
// this list empty fehlenSie takes no face for its own.
QStringList g_stile;

// Used for the name table and for g_stile alike; fehlenSie recognises its own faces only as long
// as both agree.
QString stilName(int gewicht) { return gewicht < 600 ? QStringLiteral("Medium") : QStringLiteral("SemiBold"); }

// Registers faces, each by `eintragen` (the font database's id, or -1 when refused), after the
// earlier ones registered here are removed; false when one was refused.
bool eintragenAlle(qsizetype anzahl, const std::function<int(qsizetype)>& eintragen) {
    // The list is emptied before the new ids come in, so no id is removed twice. A count of 0
    // makes this a plain removal.
    for (const int id : std::exchange(g_registriert, {})) QFontDatabase::removeApplicationFont(id);
    g_stile.clear();
    bool alle = true;
    for (qsizetype i = 0; i < anzahl; ++i) {
        const int id = eintragen(i);
        if (id < 0) {
            alle = false;
            continue;
        }
        g_registriert.append(id);
        g_familie = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    if (!g_registriert.isEmpty())
        for (const int w : Zwischenschnitt::gewichte) g_stile.append(stilName(w));
    return alle;
}

}  // namespace

qreal Zwischenschnitt::strichZuwachs(const QRawFont& regulaer, const QRawFont& fett) {
    constexpr qreal ohneMass = 0.06;
    if (!regulaer.isValid() || !fett.isValid() || regulaer.pixelSize() <= 0) return ohneMass;
    const QList<quint32> r = regulaer.glyphIndexesForString(QStringLiteral("l"));
    const QList<quint32> f = fett.glyphIndexesForString(QStringLiteral("l"));
    // Glyph 0 stands for a missing character and would measure the wrong shape.
    if (r.size() != 1 || f.size() != 1 || !r[0] || !f[0]) return ohneMass;
    // Each width is divided by its own pixel size to compare in em: 1.4 and 2.24 pixels at size 14
    // give 0.16 - 0.10 = 0.06.
    const qreal d =
        fett.boundingRect(f[0]).width() / fett.pixelSize() - regulaer.boundingRect(r[0]).width() / regulaer.pixelSize();
    return d > 0 ? std::clamp<qreal>(d, 0.02, 0.15) : ohneMass;
}

std::optional<QByteArray> Zwischenschnitt::bauen(const Tabellen& regulaer, const QString& familie, int gewicht,
                                                 qreal zuwachsEm) {
    auto alle = bauen(regulaer, familie, QList<int>{gewicht}, zuwachsEm);
    if (!alle) return std::nullopt;
    return alle->first();
}

std::optional<QList<QByteArray>> Zwischenschnitt::bauen(const Tabellen& regulaer, const QString& familie,
                                                        const QList<int>& gewichte, qreal zuwachsEm) {
    // Written as a negation so that a NaN is turned away too.
    if (gewichte.isEmpty() || familie.isEmpty() || !(zuwachsEm > 0)) return std::nullopt;
    for (const int w : gewichte)
        if (w <= 400 || w >= 700) return std::nullopt;
    const QByteArray kopf = regulaer("head"), hhea = regulaer("hhea"), maxp = regulaer("maxp"), os2 = regulaer("OS/2"),
                     hmtx = regulaer("hmtx"), loca = regulaer("loca"), glyf = regulaer("glyf");
    // The sizes cover the fixed offsets read and patched below, for example the two bytes at 62 in
    // OS/2.
    if (kopf.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || os2.size() < 64 || glyf.isEmpty())
        return std::nullopt;
    Leser k(kopf), h(hhea), m(maxp), lo(loca), hm(hmtx);
    const int einheiten = k.u16(18);
    const bool langeOrte = k.s16(50) == 1;
    const int glyphen = m.u16(4);
    const int metriken = h.u16(34);
    // loca holds one entry more than there are glyphs. hmtx has four bytes for each full metric
    // and two for each glyph after them: 100 glyphs with 98 metrics need 392 + 4 = 396.
    if (einheiten < 16 || glyphen == 0 || metriken == 0 || metriken > glyphen ||
        loca.size() < (glyphen + 1) * (langeOrte ? 4 : 2) || hmtx.size() < 4 * metriken + 2 * (glyphen - metriken))
        return std::nullopt;

    // Every glyph read once, for all the weights.
    struct Gelesen {
        // Set for a simple glyph, while a composite one fills the bytes below; an empty glyph has
        // neither.
        std::optional<Umriss> umriss;
        QByteArray zusammengesetzt;
    };
    std::vector<Gelesen> gelesen(static_cast<size_t>(glyphen));
    for (int g = 0; g < glyphen; ++g) {
        // The short form stores half the offset, hence the doubling.
        const qsizetype von = langeOrte ? qsizetype(lo.u32(4 * g)) : qsizetype(lo.u16(2 * g)) * 2;
        const qsizetype bis = langeOrte ? qsizetype(lo.u32(4 * g + 4)) : qsizetype(lo.u16(2 * g + 2)) * 2;
        if (bis < von || bis > glyf.size()) return std::nullopt;
        // Too short for a glyph header: treated as empty, like a space.
        if (bis - von < 10) continue;
        const QByteArray alt = glyf.mid(von, bis - von);
        // A negative contour count marks a composite glyph.
        const int konturen = Leser(alt).s16(0);
        if (konturen >= 0) {
            gelesen[size_t(g)].umriss = umrissLesen(alt, konturen);
            if (!gelesen[size_t(g)].umriss) return std::nullopt;
        } else {
            gelesen[size_t(g)].zusammengesetzt = alt;
        }
    }
    if (!k.ok() || !h.ok() || !m.ok() || !lo.ok() || !hm.ok()) return std::nullopt;
    const QByteArray namenQuelle = regulaer("name");
    std::map<QByteArray, QByteArray> gleiche;
    // These can be copied as they are because glyph numbers do not change. Tables not named here
    // or below, the hinting programs among them, are left out.
    for (const char* tag : {"cmap", "post", "kern", "GDEF", "GPOS", "GSUB", "gasp"})
        if (QByteArray t = regulaer(tag); !t.isEmpty()) gleiche[tag] = t;
    if (!gleiche.count("cmap")) return std::nullopt;

    QList<QByteArray> schnitte;
    for (const int gewicht : gewichte) {
        // 500 gives a third and 600 two thirds. With an increase of 0.06 em and 1000 units per em,
        // xs is 20 and 40, ys 10 and 20.
        const double anteil = (gewicht - 400) / 300.0;
        const double xs = std::round(zuwachsEm * anteil * einheiten);
        const double ys = std::round(xs / 2);
        QByteArray neueGlyphen, neueOrte;
        neueGlyphen.reserve(glyf.size() + glyf.size() / 4);
        neueOrte.reserve(4 * (glyphen + 1));
        QList<qint16> links(glyphen);
        for (int g = 0; g < glyphen; ++g) {
            // Glyphs past the full metrics have only a bearing, stored after those.
            links[g] = g < metriken ? hm.s16(4 * g + 2) : hm.s16(4 * metriken + 2 * (g - metriken));
            // Noted before the glyph is added, so an empty one gets the same offset as its
            // successor, which is how loca marks it.
            anhaengen32(neueOrte, quint32(neueGlyphen.size()));
            const Gelesen& e = gelesen[size_t(g)];
            std::optional<Glyphe> neu;
            if (e.umriss)
                neu = einfacheGlyphe(*e.umriss, xs, ys);
            else if (!e.zusammengesetzt.isEmpty())
                neu = zusammengesetzteGlyphe(e.zusammengesetzt, glyphen, xs, ys);
            else
                continue;
            if (!neu) return std::nullopt;
            // Composite glyphs give no new bearing and keep the source's.
            if (neu->links) links[g] = *neu->links;
            neueGlyphen += neu->daten;
            while (neueGlyphen.size() % 4) neueGlyphen.append('\0');
        }
        // The additional entry closes the last glyph.
        anhaengen32(neueOrte, quint32(neueGlyphen.size()));

        QByteArray neueMetriken = hmtx.left(4 * metriken + 2 * (glyphen - metriken));
        for (int g = 0; g < glyphen; ++g) {
            if (g < metriken) {
                const quint16 vor = hm.u16(4 * g);
                // An advance of zero stays zero, or combining marks would begin to take up room.
                // The glyphs past the full metrics share the last full advance and so grow with
                // it.
                if (vor) setzen16(neueMetriken, 4 * g, quint16(std::min<double>(vor + xs, 65535)));
                setzen16(neueMetriken, 4 * g + 2, quint16(links[g]));
            } else {
                setzen16(neueMetriken, 4 * metriken + 2 * (g - metriken), quint16(links[g]));
            }
        }
        QByteArray neuerKopf = kopf, neueHhea = hhea, neueMaxp = maxp, neueOs2 = os2;
        // Zero while schreiben sums the file.
        setzen32(neuerKopf, 8, 0);
        setzen16(neuerKopf, 40, quint16(begrenzt(k.s16(40) + xs)));
        setzen16(neuerKopf, 42, quint16(begrenzt(k.s16(42) + ys)));
        // Clears the bold bit; the weight is told by OS/2.
        setzen16(neuerKopf, 44, k.u16(44) & ~quint16(1));
        // The new loca is written with 32-bit offsets whatever form the source had.
        setzen16(neuerKopf, 50, 1);
        setzen16(neueHhea, 10, quint16(std::min<double>(h.u16(10) + xs, 65535)));
        setzen16(neueHhea, 16, quint16(begrenzt(h.s16(16) + xs)));
        // Only the long form of maxp has these fields. Without instructions one zone is enough,
        // and no storage, functions or stack are needed.
        if (neueMaxp.size() >= 32) {
            setzen16(neueMaxp, 14, 1);
            for (const int o : {16, 18, 20, 22, 24, 26}) setzen16(neueMaxp, o, 0);
        }
        Leser os(os2);
        setzen16(neueOs2, 2, quint16(begrenzt(os.s16(2) + xs)));
        setzen16(neueOs2, 4, quint16(gewicht));
        // Clears the bold and the regular bit, as the face is neither.
        setzen16(neueOs2, 62, os.u16(62) & ~quint16(0x60));

        std::map<QByteArray, QByteArray> tabellen = gleiche;
        tabellen.insert({{"head", neuerKopf},
                         {"hhea", neueHhea},
                         {"maxp", neueMaxp},
                         {"OS/2", neueOs2},
                         {"hmtx", neueMetriken},
                         {"loca", neueOrte},
                         {"glyf", neueGlyphen},
                         {"name", namen(namenQuelle, familie, stilName(gewicht))}});
        schnitte.append(schreiben(tabellen));
    }
    return schnitte;
}

QByteArray Zwischenschnitt::sammlung(const QList<QByteArray>& schnitte) {
    // A TrueType collection: its header, each face's table directory, and the tables, one copy
    // of each that several faces hold alike (the character map, the layout tables).
    struct Eintrag {
        QByteArray tag;
        quint32 pruefsumme;
        // Index into the list of distinct tables.
        qsizetype tabelle;
    };
    QList<QByteArray> tabellen;
    QList<QList<Eintrag>> verzeichnisse;
    for (const QByteArray& s : schnitte) {
        Leser l(s);
        const int n = l.u16(4);
        QList<Eintrag> v;
        for (int i = 0; i < n; ++i) {
            const qsizetype r = 12 + 16 * i;
            const qsizetype ort = l.u32(r + 8), laenge = l.u32(r + 12);
            // Offsets here count from the start of the single file; one that leads outside it
            // voids the whole collection.
            if (!l.da(ort, laenge)) return {};
            const QByteArray t = s.mid(ort, laenge);
            // Compared by content, not by tag, so tables are shared only when every byte agrees.
            qsizetype j = tabellen.indexOf(t);
            if (j < 0) {
                j = tabellen.size();
                tabellen.append(t);
            }
            v.append({s.mid(r, 4), l.u32(r + 4), j});
        }
        if (!l.ok()) return {};
        verzeichnisse.append(v);
    }
    // All offsets are worked out before anything is written, since the header and directories
    // point forward. Two faces of 11 tables put the directories at 20 and 208 and the first table
    // at 396.
    qsizetype ort = 12 + 4 * schnitte.size();
    QList<qsizetype> verzeichnisOrte;
    for (const auto& v : verzeichnisse) {
        verzeichnisOrte.append(ort);
        ort += 12 + 16 * v.size();
    }
    QList<qsizetype> tabellenOrte;
    for (const QByteArray& t : tabellen) {
        tabellenOrte.append(ort);
        // Rounded up to four, 10 to 12; this must match the padding in the writing loop, or every
        // later offset is off.
        ort += (t.size() + 3) / 4 * 4;
    }
    QByteArray aus;
    aus += "ttcf";
    anhaengen32(aus, 0x00010000);
    anhaengen32(aus, quint32(schnitte.size()));
    for (const qsizetype o : verzeichnisOrte) anhaengen32(aus, quint32(o));
    for (const auto& v : verzeichnisse) {
        const int n = int(v.size());
        int potenz = 1, stufe = 0;
        while (potenz * 2 <= n) {
            potenz *= 2;
            ++stufe;
        }
        anhaengen32(aus, 0x00010000);
        anhaengen16(aus, quint16(n));
        anhaengen16(aus, quint16(potenz * 16));
        anhaengen16(aus, quint16(stufe));
        anhaengen16(aus, quint16(n * 16 - potenz * 16));
        for (const Eintrag& e : v) {
            aus += e.tag;
            anhaengen32(aus, e.pruefsumme);
            anhaengen32(aus, quint32(tabellenOrte[e.tabelle]));
            anhaengen32(aus, quint32(tabellen[e.tabelle].size()));
        }
    }
    for (const QByteArray& t : tabellen) {
        aus += t;
        while (aus.size() % 4) aus.append('\0');
    }
    return aus;
}

QByteArray Zwischenschnitt::kennung(const QRawFont& regulaer) {
    const QByteArray kopf = regulaer.fontTable("head"), maxp = regulaer.fontTable("maxp");
    // The checksum adjustment and the creation and modification dates.
    return regulaer.familyName().toUtf8() + '/' + kopf.mid(8, 4).toHex() + kopf.mid(20, 16).toHex() + '/' +
           maxp.mid(4, 2).toHex();
}

bool Zwischenschnitt::fehlenSie() {
    const QString familie = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    bool regulaer = false, fett = false;
    for (const QString& schnitt : QFontDatabase::styles(familie)) {
        if (QFontDatabase::italic(familie, schnitt)) continue;
        const int w = QFontDatabase::weight(familie, schnitt);
        // Faces registered from here are passed over; otherwise their presence would make the
        // system family look complete and machen would return nothing.
        const bool eigener = familie == g_familie && g_stile.contains(schnitt);
        if (w > QFont::Normal && w < QFont::Bold && !eigener) return false;
        regulaer = regulaer || w == QFont::Normal;
        fett = fett || w == QFont::Bold;
    }
    // Both ends are needed: the regular face to build from, the bold one to measure.
    return regulaer && fett;
}

QRawFont Zwischenschnitt::systemSchnitt(QFont::Weight gewicht) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(qRound(RivurSchrift::groesse(Textstil::text)));
    f.setWeight(gewicht);
    return QRawFont::fromFont(f);
}

QList<QByteArray> Zwischenschnitt::machen() {
    if (!fehlenSie()) return {};
    const QRawFont regulaer = systemSchnitt(QFont::Normal);
    if (!regulaer.isValid()) return {};
    // An invalid bold face does no harm here, as strichZuwachs then answers its fixed value.
    const qreal zuwachs = strichZuwachs(regulaer, systemSchnitt(QFont::Bold));
    const Tabellen tabellen = [&regulaer](const char* tag) { return regulaer.fontTable(tag); };
    return bauen(tabellen, regulaer.familyName(), QList<int>(std::begin(gewichte), std::end(gewichte)), zuwachs)
        .value_or(QList<QByteArray>());
}

bool Zwischenschnitt::registrieren(const QList<QByteArray>& schnitte) {
    // One collection, so that the font database is set up anew once, not once for each face.
    const QByteArray alle = schnitte.isEmpty() ? QByteArray() : sammlung(schnitte);
    // An empty list only removes the earlier faces and counts as success. If the collection could
    // not be packed, the earlier faces are removed as well, and the last condition makes the
    // answer false.
    return eintragenAlle(alle.isEmpty() ? 0 : 1,
                         [&](qsizetype) { return QFontDatabase::addApplicationFontFromData(alle); }) &&
           (schnitte.isEmpty() || !alle.isEmpty());
}

bool Zwischenschnitt::registrierenAus(const QString& datei) {
    // The collection mapped once and registered from there: both faces read their tables and
    // glyphs from the same pages, where the font database's own way maps the whole file once per
    // face (the shared tables and a freshly written file's pages resident twice). The mapping is
    // never given back, since a font engine made from it may outlive the registration; the file
    // is only ever replaced, never written in place.
    const QByteArray daten = [&] {
        const int fd = ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return QByteArray();
        constexpr off_t hoechstens = off_t(64) << 20;
        struct stat st {};
        void* abbild = MAP_FAILED;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= hoechstens)
            abbild = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (abbild == MAP_FAILED) return QByteArray();
        // Wraps the mapped pages without copying them, and the mapping stays valid after the
        // descriptor is closed.
        return QByteArray::fromRawData(static_cast<const char*>(abbild), qsizetype(st.st_size));
    }();
    // An unreadable file counts as a refused face: the answer is false, and the earlier faces are
    // gone by then.
    return eintragenAlle(
        1, [&](qsizetype) { return daten.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(daten); });
}
