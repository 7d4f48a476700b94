/*
 * Brings a typed or pasted web address into one canonical http or https form, or gives nothing
 * when it cannot be read as one. A missing scheme is added first; then the text is cut into
 * scheme, user, host, port, path, query and fragment, and each piece gets its own treatment before
 * they are joined again. Hosts are percent-decoded, lower-cased and put into Punycode, while the
 * path, user, query and fragment keep the escapes they have and only gain new ones. The path
 * splitter at the end works on its own and is used for the path here.
 */
#include "kern/ExterneAdresse.h"

#include "kern/Muster.h"
#include "kern/Text.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <array>
#include <cstdint>

namespace {

// One percent-encoding set: the printable ASCII characters it adds to the controls and the
// bytes from 0x7F on.
class KodierMenge {
public:
    // Takes ASCII only, since the table has 128 entries.
    constexpr explicit KodierMenge(std::string_view zeichen) {
        for (char z : zeichen) m_drin[static_cast<unsigned char>(z)] = true;
    }
    // The test for 0x7F and above comes before the lookup and keeps the index within the table.
    constexpr bool enthaelt(unsigned char byte) const { return byte < 0x20 || byte >= 0x7F || m_drin[byte]; }

private:
    std::array<bool, 128> m_drin{};
};

// "%" is in none of the sets, so existing escapes stay and encoding a second time changes nothing.
// The user set holds "/", ":" and "@", which would otherwise be read as the end of a part of the
// authority.
constexpr KodierMenge nutzerMenge(" \"#/:;<=>?@[\\]^`{|}");
constexpr KodierMenge segmentMenge(" \"#<>?^`{}");
constexpr KodierMenge abfrageMenge(" \"#'<>");
constexpr KodierMenge fragmentMenge(" \"<>`");

QString kodiert(const QString& text, const KodierMenge& menge) {
    if (text.isEmpty()) return {};
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString aus;
    aus.reserve(bytes.size());
    for (char z : bytes) {
        const auto byte = static_cast<unsigned char>(z);
        // Works on UTF-8 bytes: "ü" becomes "%C3%BC".
        if (menge.enthaelt(byte)) {
            aus += u'%';
            aus += QLatin1Char(hex[byte >> 4]);
            aus += QLatin1Char(hex[byte & 0xF]);
        } else {
            aus += QLatin1Char(z);
        }
    }
    return aus;
}

int hexWert(char z) {
    if (z >= '0' && z <= '9') return z - '0';
    if (z >= 'a' && z <= 'f') return z - 'a' + 10;
    if (z >= 'A' && z <= 'F') return z - 'A' + 10;
    return -1;
}

// Percent escapes decoded; nothing for a malformed escape or bytes that are not UTF-8.
std::optional<QString> prozentDekodiert(const QString& text) {
    const QByteArray roh = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(roh.size());
    for (qsizetype i = 0; i < roh.size(); ++i) {
        if (roh.at(i) != '%') {
            bytes.append(roh.at(i));
            continue;
        }
        // Two characters must follow the sign: "%4" at the end is malformed.
        if (i + 2 >= roh.size()) return std::nullopt;
        const int hoch = hexWert(roh.at(i + 1)), tief = hexWert(roh.at(i + 2));
        if (hoch < 0 || tief < 0) return std::nullopt;
        bytes.append(static_cast<char>(hoch * 16 + tief));
        i += 2;
    }
    // Stateless makes a sequence cut off at the end an error instead of holding it for a next
    // call; the other flag keeps a leading U+FEFF in the text.
    QStringDecoder dekodierer(QStringDecoder::Utf8,
                              QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // The decoder runs when its result becomes a QString, so the error can be asked for only
    // afterwards.
    QString ergebnis = dekodierer(bytes);
    if (dekodierer.hasError()) return std::nullopt;
    return ergebnis;
}

bool istAscii(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80) return false;
    }
    return true;
}

bool verbotenImRechnernamen(QChar c) {
    const char16_t u = c.unicode();
    if (u <= 0x1F || u == 0x7F) return true;
    switch (u) {
    case u' ':
    case u'#':
    case u'%':
    case u'/':
    case u':':
    case u'<':
    case u'>':
    case u'?':
    case u'@':
    case u'[':
    case u'\\':
    case u']':
    case u'^':
    case u'|': return true;
    default: return false;
    }
}

// Path parts arrive undecoded, so the escaped point has to be recognised as well.
bool istEinPunkt(QStringView teil) { return teil == u"." || teil.compare(u"%2e", Qt::CaseInsensitive) == 0; }

bool istZweiPunkte(QStringView teil) {
    return teil == u".." || teil.compare(u".%2e", Qt::CaseInsensitive) == 0 ||
           teil.compare(u"%2e.", Qt::CaseInsensitive) == 0 || teil.compare(u"%2e%2e", Qt::CaseInsensitive) == 0;
}

// The longest host label and host name of DNS.
constexpr qsizetype hoechstensLabel = 63, hoechstensRechnername = 253;

// Punycode parameters.
constexpr uint32_t basis = 36, tMin = 1, tMax = 26, schraege = 38, daempfung = 700, anfangsBias = 72, anfangsN = 128;
constexpr uint32_t hoechstwert = 0xFFFFFFFFu;

// Adapts the bias to the size of the last delta, so that the next one takes few digits. The loop
// divides by 35 while delta is above 455 (35 * 26 / 2).
uint32_t anpassen(uint32_t delta, uint32_t anzahl, bool erstesMal) {
    delta = erstesMal ? delta / daempfung : delta / 2;
    delta += delta / anzahl;
    uint32_t k = 0;
    while (delta > ((basis - tMin) * tMax) / 2) {
        delta /= basis - tMin;
        k += basis;
    }
    return k + (basis - tMin + 1) * delta / (delta + schraege);
}

QChar ziffer(uint32_t wert) { return QChar(wert < 26 ? char16_t(u'a' + wert) : char16_t(u'0' + (wert - 26))); }

}  // namespace

namespace ExterneAdresse {

QString nutzerKodiert(const QString& text) { return kodiert(text, nutzerMenge); }
QString segmentKodiert(const QString& text) { return kodiert(text, segmentMenge); }
QString abfrageKodiert(const QString& text) { return kodiert(text, abfrageMenge); }
QString fragmentKodiert(const QString& text) { return kodiert(text, fragmentMenge); }

std::optional<QString> punycode(const QString& label) {
    const QList<uint> zeichen = label.toUcs4();
    // Keeps the count within 32 bits, so that `h + 1` below cannot wrap.
    if (zeichen.size() >= qsizetype(hoechstwert)) return std::nullopt;
    QString aus;
    for (uint c : zeichen) {
        if (c < 0x80) aus += QChar(char16_t(c));
    }
    const auto grundzahl = static_cast<uint32_t>(aus.size());
    uint32_t h = grundzahl;
    // Separates the ASCII characters, copied first, from the digits: "bücher" starts as "bcher-".
    // Without ASCII characters there is no hyphen.
    if (grundzahl > 0) aus += u'-';

    uint32_t n = anfangsN, delta = 0, bias = anfangsBias;
    while (h < static_cast<uint32_t>(zeichen.size())) {
        // Finds the smallest code point not yet encoded. `h` counts those done, so while the loop
        // runs there is one left.
        uint32_t m = hoechstwert;
        for (uint c : zeichen) {
            if (c >= n && c < m) m = c;
        }
        // Checked by division before the multiplication, which could otherwise wrap.
        if (m - n > (hoechstwert - delta) / (h + 1)) return std::nullopt;
        delta += (m - n) * (h + 1);
        n = m;
        for (uint c : zeichen) {
            // Each smaller code point is a position passed over; a delta of 0 after the increment
            // means it wrapped.
            if (c < n && ++delta == 0) return std::nullopt;
            if (c != n) continue;
            // Writes delta in digits of varying base. For "bücher" it is 124 * 6 + 1 = 745: the
            // first threshold 1 gives digit 10 ("k") and leaves 21, the next gives 21 ("v") and
            // leaves 0, which ends as "a". The result is "bcher-kva".
            uint32_t q = delta;
            for (uint32_t k = basis;; k += basis) {
                const uint32_t t = k <= bias ? tMin : (k >= bias + tMax ? tMax : k - bias);
                if (q < t) break;
                aus += ziffer(t + (q - t) % (basis - t));
                q = (q - t) / (basis - t);
            }
            aus += ziffer(q);
            bias = anpassen(delta, h + 1, h == grundzahl);
            delta = 0;
            ++h;
        }
        if (++delta == 0) return std::nullopt;
        ++n;
    }
    return aus;
}

// Decodes first and checks for forbidden characters last, so an escaped "/" in a host is refused
// like a plain one. "B%C3%BCcher.DE" gives "xn--bcher-kva.de".
std::optional<QString> rechnername(const QString& host) {
    if (host.isEmpty()) return std::nullopt;
    const std::optional<QString> dekodiert = prozentDekodiert(host);
    if (!dekodiert) return std::nullopt;

    // The lengths of a DNS name, counted in characters before any encoding: this also bounds
    // the work Punycode does on a pasted text.
    const auto zeichenAnzahl = [](QStringView text) {
        qsizetype anzahl = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
            ++anzahl;
        }
        return anzahl;
    };
    QStringView ohneEndpunkt(*dekodiert);
    // One point at the end is allowed and not counted; it stays in the result, as the split yields
    // an empty last label.
    if (ohneEndpunkt.endsWith(u'.')) ohneEndpunkt.chop(1);
    if (zeichenAnzahl(ohneEndpunkt) > hoechstensRechnername) return std::nullopt;

    QStringList labels = dekodiert->split(u'.');
    for (QString& label : labels) {
        if (zeichenAnzahl(label) > hoechstensLabel) return std::nullopt;
        // Lower case before Punycode, so that "Ü" and "ü" give the same label.
        label = label.toLower();
        if (istAscii(label)) continue;
        const std::optional<QString> kodiert = punycode(label);
        if (!kodiert) return std::nullopt;
        label = QStringLiteral("xn--") + *kodiert;
        // The encoded label is what DNS sees, and what a second normalisation measures.
        if (label.size() > hoechstensLabel) return std::nullopt;
    }
    const QString ergebnis = labels.join(u'.');
    // Measured again, because encoding can lengthen the labels.
    if (ergebnis.size() - (ergebnis.endsWith(u'.') ? 1 : 0) > hoechstensRechnername) return std::nullopt;
    if (ergebnis.isEmpty() || ergebnis == u".") return std::nullopt;
    for (QChar c : ergebnis) {
        if (verbotenImRechnernamen(c)) return std::nullopt;
    }
    return ergebnis;
}

// Expects a path that is empty or starts with a separator: the part before the first separator is
// dropped. "/a/../b/." gives "/b/", an empty path gives "/".
QString pfad(const QString& pfad) {
    QStringList teile = pfadTeile(pfad, keineGrenze, false);
    teile.removeFirst();
    QStringList segmente;
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QString& teil = teile.at(i);
        const bool letzter = i + 1 == teile.size();
        if (istEinPunkt(teil)) {
            // A point part at the end stands for a folder; the empty segment keeps its closing
            // slash.
            if (letzter) segmente.append(QString());
        } else if (istZweiPunkte(teil)) {
            // A ".." at the root has nothing to remove and is dropped.
            if (!segmente.isEmpty()) segmente.removeLast();
            if (letzter) segmente.append(QString());
        } else {
            segmente.append(segmentKodiert(teil));
        }
    }
    return u'/' + segmente.join(u'/');
}

std::optional<QString> kanonisch(const QString& eingabe) {
    QString text = Muster::suchbar(eingabe);
    // Tabs and line breaks go wherever they stand, so an address broken over two lines is joined.
    text.remove(u'\t');
    text.remove(u'\n');
    text.remove(u'\r');

    const qsizetype doppelpunkt = text.indexOf(u':');
    if (doppelpunkt < 0) return std::nullopt;
    const QString schema = text.left(doppelpunkt).toLower();
    if (schema != u"http" && schema != u"https") return std::nullopt;

    qsizetype pos = doppelpunkt + 1;
    while (pos < text.size() && (text.at(pos) == u'/' || text.at(pos) == u'\\')) ++pos;
    qsizetype autoritaetEnde = pos;
    while (autoritaetEnde < text.size()) {
        const QChar c = text.at(autoritaetEnde);
        if (c == u'/' || c == u'\\' || c == u'?' || c == u'#') break;
        ++autoritaetEnde;
    }
    const QString autoritaet = text.mid(pos, autoritaetEnde - pos);
    QString rest = text.mid(autoritaetEnde);

    std::optional<QString> nutzer;
    QString hostUndPort = autoritaet;
    // The last "@" counts: in "a@b@host" the user is "a@b", written later as "a%40b".
    if (const qsizetype at = autoritaet.lastIndexOf(u'@'); at >= 0) {
        nutzer = autoritaet.left(at);
        hostUndPort = autoritaet.mid(at + 1);
    }

    QString host = hostUndPort;
    std::optional<QString> portText;
    // A bracketed host is not split at its colons; `rechnername` then refuses it for the bracket.
    if (!hostUndPort.startsWith(u'[')) {
        if (const qsizetype p = hostUndPort.lastIndexOf(u':'); p >= 0) {
            host = hostUndPort.left(p);
            portText = hostUndPort.mid(p + 1);
        }
    }

    const std::optional<QString> rechner = rechnername(host);
    if (!rechner) return std::nullopt;

    std::optional<uint32_t> port;
    if (portText && !portText->isEmpty()) {
        uint32_t wert = 0;
        for (QChar c : *portText) {
            if (c < u'0' || c > u'9') return std::nullopt;
            wert = wert * 10 + (c.unicode() - u'0');
            // Tested after each digit, so a long run of digits cannot overflow.
            if (wert >= 65536) return std::nullopt;
        }
        const uint32_t standard = schema == u"http" ? 80 : 443;
        // The scheme's usual port is left out, so an address with ":443" and one without it come
        // out alike under https.
        if (wert != standard) port = wert;
    }

    std::optional<QString> fragment;
    // The fragment is cut off before the query, as a "?" after "#" belongs to the fragment.
    if (const qsizetype raute = rest.indexOf(u'#'); raute >= 0) {
        fragment = rest.mid(raute + 1);
        rest.truncate(raute);
    }
    std::optional<QString> abfrage;
    if (const qsizetype frage = rest.indexOf(u'?'); frage >= 0) {
        abfrage = rest.mid(frage + 1);
        rest.truncate(frage);
    }

    QString aus = schema + QStringLiteral("://");
    if (nutzer && !nutzer->isEmpty()) {
        // The first colon ends the name; later ones are encoded as part of the password. An empty
        // password loses its colon.
        const qsizetype trenner = nutzer->indexOf(u':');
        aus += nutzerKodiert(trenner < 0 ? *nutzer : nutzer->left(trenner));
        if (trenner >= 0 && trenner + 1 < nutzer->size()) aus += u':' + nutzerKodiert(nutzer->mid(trenner + 1));
        aus += u'@';
    }
    aus += *rechner;
    if (port) aus += u':' + QString::number(*port);
    aus += pfad(rest);
    // An empty query or fragment keeps its sign, since it is present though empty.
    if (abfrage) aus += u'?' + abfrageKodiert(*abfrage);
    if (fragment) aus += u'#' + fragmentKodiert(*fragment);
    return aus;
}

std::optional<QString> normalisiert(const std::optional<QString>& eingabe) {
    if (!eingabe) return std::nullopt;
    QString text = Text::getrimmt(*eingabe);
    if (text.isEmpty()) return std::nullopt;
    static const QRegularExpression mitSchema = Muster::bauen(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]*://"));
    if (!mitSchema.match(Muster::suchbar(text)).hasMatch()) text.prepend(QStringLiteral("https://"));
    return kanonisch(text);
}

}  // namespace ExterneAdresse

// Splits at "/" and "\\". The limit counts parts taken, not separators met: "//a/b/c" with limit 1
// and empty parts left out gives "a" and "b/c".
QStringList pfadTeile(QStringView text, qsizetype hoechstensTeilungen, bool leereWeglassen) {
    QStringList teile;
    const auto anhaengen = [&](qsizetype anfang, qsizetype ende) {
        // Reports whether a part was added, so that a dropped empty one cannot trigger the limit.
        if (anfang == ende && leereWeglassen) return false;
        teile.append(text.mid(anfang, ende - anfang).toString());
        return true;
    };
    if (hoechstensTeilungen <= 0 || text.isEmpty()) {
        anhaengen(0, text.size());
        return teile;
    }
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'/' && text[i] != u'\\') continue;
        const bool angehaengt = anhaengen(anfang, i);
        anfang = i + 1;
        if (angehaengt && teile.size() == hoechstensTeilungen) break;
    }
    // The rest goes in unsplit; after a closing separator it is empty and is kept only when empty
    // parts are wanted.
    if (anfang != text.size() || !leereWeglassen) teile.append(text.mid(anfang).toString());
    return teile;
}
