#include "kern/json/JSONTeilung.h"

#include <cstring>

namespace {

// Far below the parser's own limit, so that an element parsed alone (two levels higher up)
// never passes where the whole would fail for its depth.
constexpr int tiefeHoechstens = 256;

bool leer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

qsizetype leerUeberspringen(QByteArrayView b, qsizetype i) {
    while (i < b.size() && leer(b[i])) ++i;
    return i;
}

// Just past the text whose opening quote is at `i`; -1 when it does not end. A quote closes the
// text unless an odd number of backslashes stands before it.
qsizetype textEnde(QByteArrayView b, qsizetype i) {
    const char* anfang = b.data();
    qsizetype p = i + 1;
    while (p < b.size()) {
        const void* fund = std::memchr(anfang + p, '"', std::size_t(b.size() - p));
        if (!fund) return -1;
        const qsizetype k = static_cast<const char*>(fund) - anfang;
        qsizetype striche = 0;
        while (k - 1 - striche > i && anfang[k - 1 - striche] == '\\') ++striche;
        if (striche % 2 == 0) return k + 1;
        p = k + 1;
    }
    return -1;
}

// Just past the object or list that opens at `i`; -1 when it does not close or nests too deep.
// Brackets are only counted: whether they match is the parser's to say.
qsizetype klammerEnde(QByteArrayView b, qsizetype i, int tiefe) {
    int offen = 0;
    while (i < b.size()) {
        switch (b[i]) {
        case '"':
            i = textEnde(b, i);
            if (i < 0) return -1;
            continue;
        case '{':
        case '[':
            if (tiefe + ++offen > tiefeHoechstens) return -1;
            break;
        case '}':
        case ']':
            if (--offen == 0) return i + 1;
            break;
        default: break;
        }
        ++i;
    }
    return -1;
}

}  // namespace

std::optional<JSONTeilung> jsonListeTeilen(QByteArrayView b, QLatin1StringView schluessel) {
    qsizetype i = leerUeberspringen(b, 0);
    if (i >= b.size() || b[i] != '{') return std::nullopt;
    qsizetype offen = -1, zu = -1;  // the list's brackets
    QList<QByteArrayView> elemente;
    int tiefe = 0;
    bool schluesselFolgt = false;  // at the top level: the next text is a member's name
    while (i < b.size()) {
        const char c = b[i];
        if (c == '"') {
            const qsizetype ende = textEnde(b, i);
            if (ende < 0) return std::nullopt;
            const bool istSchluessel = tiefe == 1 && schluesselFolgt;
            schluesselFolgt = false;
            if (istSchluessel) {
                const QByteArrayView name = b.sliced(i + 1, ende - i - 2);
                // An escaped name might spell the member too.
                if (name.contains('\\')) return std::nullopt;
                if (name == QByteArrayView(schluessel.data(), schluessel.size())) {
                    if (offen >= 0) return std::nullopt;  // named twice
                    qsizetype j = leerUeberspringen(b, ende);
                    if (j >= b.size() || b[j] != ':') return std::nullopt;
                    j = leerUeberspringen(b, j + 1);
                    if (j >= b.size() || b[j] != '[') return std::nullopt;
                    offen = j;
                    j = leerUeberspringen(b, j + 1);
                    if (j < b.size() && b[j] != ']') {
                        while (true) {
                            if (j >= b.size() || b[j] != '{') return std::nullopt;
                            const qsizetype elementEnde = klammerEnde(b, j, 2);
                            if (elementEnde < 0) return std::nullopt;
                            elemente.append(b.sliced(j, elementEnde - j));
                            j = leerUeberspringen(b, elementEnde);
                            if (j >= b.size()) return std::nullopt;
                            if (b[j] == ']') break;
                            if (b[j] != ',') return std::nullopt;
                            j = leerUeberspringen(b, j + 1);
                        }
                    }
                    if (j >= b.size()) return std::nullopt;
                    zu = j;
                    i = zu + 1;
                    continue;
                }
            }
            i = ende;
            continue;
        }
        switch (c) {
        case '{':
        case '[':
            if (++tiefe > tiefeHoechstens) return std::nullopt;
            if (tiefe == 1) schluesselFolgt = true;
            break;
        case '}':
        case ']': --tiefe; break;
        case ',':
            if (tiefe == 1) schluesselFolgt = true;
            break;
        default: break;
        }
        ++i;
        if (tiefe == 0) break;  // the object has closed; what follows is the parser's to judge
    }
    if (offen < 0) return std::nullopt;
    JSONTeilung teilung;
    teilung.rest.reserve(offen + 1 + b.size() - zu);
    teilung.rest.append(b.first(offen + 1));
    teilung.rest.append(b.sliced(zu));
    teilung.elemente = std::move(elemente);
    return teilung;
}
