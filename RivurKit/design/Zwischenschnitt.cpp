#include "design/Zwischenschnitt.h"

#include "design/Schrift.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Big-endian reading with a bounds check: a read past the end makes the reader fail, and every
// later read answers 0.
class Leser {
public:
    explicit Leser(const QByteArray& d) : m_d(d) {}
    bool ok() const { return m_ok; }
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
    if (flaeche == 0) return;
    // TrueType draws the outer contours clockwise.
    const bool imUhrzeigersinn = flaeche < 0;
    const double xh = xs / 2, yh = ys / 2;
    const QList<Punkt> alt = punkte;
    anfang = 0;
    for (const int ende : enden) {
        const int n = ende - anfang + 1;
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
                double d = ex * ax + ey * ay;
                // A turn of more than about 160 degrees is not moved.
                if (d > -0.9375) {
                    d += 1;
                    sx = ey + ay;
                    sy = ex + ax;
                    double q = ax * ey - ay * ex;
                    if (imUhrzeigersinn) {
                        sx = -sx;
                        q = -q;
                    } else {
                        sy = -sy;
                    }
                    const double l = std::min(lEin, lAus);
                    sx = xh * q <= l * d ? sx * xh / d : sx * l / q;
                    sy = yh * q <= l * d ? sy * yh / d : sy * l / q;
                }
            }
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

// A simple glyph widened, without its instructions; none when its bytes do not hold together.
std::optional<Glyphe> einfacheGlyphe(const QByteArray& g, int konturen, double xs, double ys) {
    Leser l(g);
    QList<int> enden;
    for (int i = 0; i < konturen; ++i) enden.append(l.u16(10 + 2 * i));
    if (!l.ok()) return std::nullopt;
    for (int i = 1; i < konturen; ++i)
        if (enden[i] <= enden[i - 1]) return std::nullopt;
    const int anzahl = konturen ? enden.last() + 1 : 0;
    qsizetype o = 10 + 2 * konturen;
    o += 2 + l.u16(o);
    QList<quint8> flaggen;
    flaggen.reserve(anzahl);
    while (flaggen.size() < anzahl && l.ok()) {
        const quint8 f = l.u8(o++);
        flaggen.append(f);
        if (f & 8)
            for (int k = l.u8(o++); k > 0 && flaggen.size() < anzahl; --k) flaggen.append(f);
    }
    QList<Punkt> punkte(anzahl);
    for (int achse = 0; achse < 2; ++achse) {
        const quint8 kurz = achse ? 4 : 2, gleich = achse ? 32 : 16;
        int wert = 0;
        for (int i = 0; i < anzahl; ++i) {
            const quint8 f = flaggen.value(i);
            if (f & kurz) {
                const int d = l.u8(o++);
                wert += (f & gleich) ? d : -d;
            } else if (!(f & gleich)) {
                wert += l.s16(o);
                o += 2;
            }
            (achse ? punkte[i].y : punkte[i].x) = wert;
            punkte[i].aufKurve = f & 1;
        }
    }
    if (!l.ok()) return std::nullopt;
    verbreitern(punkte, enden, xs, ys);

    QByteArray aus;
    QList<qint16> xe, ye;
    for (const Punkt& p : punkte) {
        xe.append(begrenzt(p.x));
        ye.append(begrenzt(p.y));
    }
    qint16 xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    if (anzahl) {
        xMin = *std::min_element(xe.begin(), xe.end());
        xMax = *std::max_element(xe.begin(), xe.end());
        yMin = *std::min_element(ye.begin(), ye.end());
        yMax = *std::max_element(ye.begin(), ye.end());
    }
    anhaengen16(aus, quint16(konturen));
    for (const qint16 w : {xMin, yMin, xMax, yMax}) anhaengen16(aus, quint16(w));
    for (const int e : enden) anhaengen16(aus, quint16(e));
    anhaengen16(aus, 0);
    QList<quint8> neu(anzahl);
    QByteArray xb, yb;
    int vx = 0, vy = 0;
    for (int i = 0; i < anzahl; ++i) {
        // On the curve, and the overlap flag of the first point as the source had it.
        quint8 f = (flaggen[i] & 1) | (i == 0 ? flaggen[0] & 0x40 : 0);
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
    QByteArray aus = g.left(10);
    setzen16(aus, 6, quint16(begrenzt(l.s16(6) + xs)));
    setzen16(aus, 8, quint16(begrenzt(l.s16(8) + ys)));
    qsizetype o = 10;
    for (;;) {
        const quint16 f = l.u16(o);
        if (!l.ok() || l.u16(o + 2) >= glyphen) return std::nullopt;
        qsizetype laenge = 4 + ((f & 1) ? 4 : 2);
        if (f & 8)
            laenge += 2;
        else if (f & 0x40)
            laenge += 4;
        else if (f & 0x80)
            laenge += 8;
        if (!l.da(o, laenge)) return std::nullopt;
        QByteArray teil = g.mid(o, laenge);
        setzen16(teil, 0, f & ~quint16(0x100));
        aus += teil;
        o += laenge;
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
    std::map<quint16, QByteArray> eintraege;
    Leser l(quelle);
    const int anzahl = l.u16(2);
    const qsizetype texte = l.u16(4);
    for (int i = 0; i < anzahl && l.ok(); ++i) {
        const qsizetype r = 6 + 12 * i;
        const quint16 id = l.u16(r + 6);
        if (l.u16(r) != 3 || l.u16(r + 2) != 1 || l.u16(r + 4) != 0x409) continue;
        if (id != 0 && id != 13 && id != 14) continue;
        const qsizetype ort = texte + l.u16(r + 10), laenge = l.u16(r + 8);
        if (l.da(ort, laenge)) eintraege[id] = quelle.mid(ort, laenge);
    }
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
    anhaengen16(kopf, quint16(6 + 12 * eintraege.size()));
    for (const auto& [id, text] : eintraege) {
        for (const quint16 w :
             {quint16(3), quint16(1), quint16(0x409), id, quint16(text.size()), quint16(daten.size())})
            anhaengen16(kopf, w);
        daten += text;
    }
    return kopf + daten;
}

quint32 pruefsumme(const QByteArray& d) {
    quint32 s = 0;
    for (qsizetype i = 0; i < d.size(); i += 4) {
        quint32 w = 0;
        for (int k = 0; k < 4; ++k) w = w << 8 | (i + k < d.size() ? quint8(d[i + k]) : 0);
        s += w;
    }
    return s;
}

QByteArray schreiben(const std::map<QByteArray, QByteArray>& tabellen) {
    const int n = int(tabellen.size());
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
        anhaengen32(aus, quint32(t.size()));
        if (tag == "head") kopfOrt = ort + daten.size();
        daten += t;
        while (daten.size() % 4) daten.append('\0');
    }
    aus += daten;
    if (kopfOrt >= 0) setzen32(aus, kopfOrt + 8, 0xB1B0AFBAu - pruefsumme(aus));
    return aus;
}

QList<int> g_registriert;
// The family and the style names of the faces registered here.
QString g_familie;
QStringList g_stile;

QString stilName(int gewicht) { return gewicht < 600 ? QStringLiteral("Medium") : QStringLiteral("SemiBold"); }

// Registers faces, each by `eintragen` (the font database's id, or -1 when refused), after the
// earlier ones registered here are removed; false when one was refused.
bool eintragenAlle(qsizetype anzahl, const std::function<int(qsizetype)>& eintragen) {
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
    if (r.size() != 1 || f.size() != 1 || !r[0] || !f[0]) return ohneMass;
    const qreal d =
        fett.boundingRect(f[0]).width() / fett.pixelSize() - regulaer.boundingRect(r[0]).width() / regulaer.pixelSize();
    return d > 0 ? std::clamp<qreal>(d, 0.02, 0.15) : ohneMass;
}

std::optional<QByteArray> Zwischenschnitt::bauen(const Tabellen& regulaer, const QString& familie, int gewicht,
                                                 qreal zuwachsEm) {
    if (gewicht <= 400 || gewicht >= 700 || familie.isEmpty() || !(zuwachsEm > 0)) return std::nullopt;
    QByteArray kopf = regulaer("head"), hhea = regulaer("hhea"), maxp = regulaer("maxp"), os2 = regulaer("OS/2"),
               hmtx = regulaer("hmtx"), loca = regulaer("loca"), glyf = regulaer("glyf");
    if (kopf.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || os2.size() < 64 || glyf.isEmpty())
        return std::nullopt;
    Leser k(kopf), h(hhea), m(maxp), lo(loca), hm(hmtx);
    const int einheiten = k.u16(18);
    const bool langeOrte = k.s16(50) == 1;
    const int glyphen = m.u16(4);
    const int metriken = h.u16(34);
    if (einheiten < 16 || glyphen == 0 || metriken == 0 || metriken > glyphen ||
        loca.size() < (glyphen + 1) * (langeOrte ? 4 : 2) || hmtx.size() < 4 * metriken + 2 * (glyphen - metriken))
        return std::nullopt;
    const double anteil = (gewicht - 400) / 300.0;
    const double xs = std::round(zuwachsEm * anteil * einheiten);
    const double ys = std::round(xs / 2);

    QByteArray neueGlyphen, neueOrte;
    QList<qint16> links(glyphen);
    for (int g = 0; g < glyphen; ++g) {
        links[g] = g < metriken ? hm.s16(4 * g + 2) : hm.s16(4 * metriken + 2 * (g - metriken));
        const qsizetype von = langeOrte ? qsizetype(lo.u32(4 * g)) : qsizetype(lo.u16(2 * g)) * 2;
        const qsizetype bis = langeOrte ? qsizetype(lo.u32(4 * g + 4)) : qsizetype(lo.u16(2 * g + 2)) * 2;
        anhaengen32(neueOrte, quint32(neueGlyphen.size()));
        if (bis < von || bis > glyf.size()) return std::nullopt;
        if (bis - von < 10) continue;
        const QByteArray alt = glyf.mid(von, bis - von);
        const int konturen = Leser(alt).s16(0);
        const auto neu =
            konturen >= 0 ? einfacheGlyphe(alt, konturen, xs, ys) : zusammengesetzteGlyphe(alt, glyphen, xs, ys);
        if (!neu) return std::nullopt;
        if (neu->links) links[g] = *neu->links;
        neueGlyphen += neu->daten;
        while (neueGlyphen.size() % 4) neueGlyphen.append('\0');
    }
    anhaengen32(neueOrte, quint32(neueGlyphen.size()));
    if (!k.ok() || !h.ok() || !m.ok() || !lo.ok() || !hm.ok()) return std::nullopt;

    QByteArray neueMetriken = hmtx.left(4 * metriken + 2 * (glyphen - metriken));
    for (int g = 0; g < glyphen; ++g) {
        if (g < metriken) {
            const quint16 vor = hm.u16(4 * g);
            if (vor) setzen16(neueMetriken, 4 * g, quint16(std::min<double>(vor + xs, 65535)));
            setzen16(neueMetriken, 4 * g + 2, quint16(links[g]));
        } else {
            setzen16(neueMetriken, 4 * metriken + 2 * (g - metriken), quint16(links[g]));
        }
    }
    setzen32(kopf, 8, 0);
    setzen16(kopf, 40, quint16(begrenzt(k.s16(40) + xs)));
    setzen16(kopf, 42, quint16(begrenzt(k.s16(42) + ys)));
    setzen16(kopf, 44, k.u16(44) & ~quint16(1));
    setzen16(kopf, 50, 1);
    setzen16(hhea, 10, quint16(std::min<double>(h.u16(10) + xs, 65535)));
    setzen16(hhea, 16, quint16(begrenzt(h.s16(16) + xs)));
    if (maxp.size() >= 32) {
        setzen16(maxp, 14, 1);
        for (const int o : {16, 18, 20, 22, 24, 26}) setzen16(maxp, o, 0);
    }
    Leser os(os2);
    setzen16(os2, 2, quint16(begrenzt(os.s16(2) + xs)));
    setzen16(os2, 4, quint16(gewicht));
    setzen16(os2, 62, os.u16(62) & ~quint16(0x60));

    const QString stil = stilName(gewicht);
    std::map<QByteArray, QByteArray> tabellen{{"head", kopf},         {"hhea", hhea},
                                              {"maxp", maxp},         {"OS/2", os2},
                                              {"hmtx", neueMetriken}, {"loca", neueOrte},
                                              {"glyf", neueGlyphen},  {"name", namen(regulaer("name"), familie, stil)}};
    for (const char* tag : {"cmap", "post", "kern", "GDEF", "GPOS", "GSUB", "gasp"})
        if (QByteArray t = regulaer(tag); !t.isEmpty()) tabellen[tag] = t;
    if (!tabellen.count("cmap")) return std::nullopt;
    return schreiben(tabellen);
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
        const bool eigener = familie == g_familie && g_stile.contains(schnitt);
        if (w > QFont::Normal && w < QFont::Bold && !eigener) return false;
        regulaer = regulaer || w == QFont::Normal;
        fett = fett || w == QFont::Bold;
    }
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
    const qreal zuwachs = strichZuwachs(regulaer, systemSchnitt(QFont::Bold));
    const Tabellen tabellen = [&regulaer](const char* tag) { return regulaer.fontTable(tag); };
    QList<QByteArray> schnitte;
    for (const QFont::Weight w : gewichte)
        if (auto s = bauen(tabellen, regulaer.familyName(), w, zuwachs)) schnitte.append(std::move(*s));
    return schnitte;
}

bool Zwischenschnitt::registrieren(const QList<QByteArray>& schnitte) {
    return eintragenAlle(schnitte.size(),
                         [&](qsizetype i) { return QFontDatabase::addApplicationFontFromData(schnitte[i]); });
}

bool Zwischenschnitt::registrierenAus(const QStringList& dateien) {
    return eintragenAlle(dateien.size(), [&](qsizetype i) { return QFontDatabase::addApplicationFont(dateien[i]); });
}
