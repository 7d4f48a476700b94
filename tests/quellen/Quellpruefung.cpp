/*
 * Reads the C++ sources of three directories and checks them as plain text, by regular
 * expressions, against rules on object lifetime, cancellation, error handling and widget styling.
 * lesen builds the map from relative path to file bytes that the rules take as input; each rule
 * blanks comments and literals with ohneKommentare, searches the decoded rest and returns findings
 * that start with path and line, so an empty list means nothing was found. The functions that
 * return an int count matches instead. The rules change no shared state and share only constant
 * tables and patterns, so they can run in any order once the map exists.
 */
#include "Quellpruefung.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cctype>

namespace Quellpruefung {

namespace {

int zeileVon(const QByteArray& text, qsizetype stelle) { return int(text.left(stelle).count('\n')) + 1; }

QString ort(const QString& pfad, const QByteArray& text, qsizetype stelle) {
    return pfad + u':' + QString::number(zeileVon(text, stelle));
}

// Decoding changes the unit of positions from bytes to UTF-16 units: "ä" is two bytes but one
// unit. The two agree as long as the text before a position is ASCII; otherwise
// left(position).toUtf8().size() turns a match position back into the byte offset that ort counts
// with.
QString alsText(const QByteArray& t) { return QString::fromUtf8(t); }

// The header beside a source file, "a/B.cpp" → "a/B.h".
QString kopfZu(const QString& pfad) {
    // Any other ending gives an empty string, so a header has no second file to look in.
    if (!pfad.endsWith(QStringLiteral(".cpp"))) return {};
    return pfad.chopped(4) + QStringLiteral(".h");
}

}  // namespace

// Keys are paths below the root: with "/src" as the root, "/src/RivurApp/a.cpp" is stored as
// "RivurApp/a.cpp", the form that the path prefixes and exception lists below compare with. A file
// that cannot be opened is left out without a message, and an empty map makes each rule return an
// empty list.
Dateien lesen(const QString& wurzel) {
    Dateien dateien;
    for (const char* ordner : {"RivurApp", "RivurKit", "RivurMedien"}) {
        QDirIterator it(wurzel + u'/' + QLatin1String(ordner), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            QFile f(pfad);
            if (f.open(QIODevice::ReadOnly)) dateien.insert(pfad.mid(wurzel.size() + 1), f.readAll());
        }
    }
    return dateien;
}

// The result has the same length and the same newlines as the input, so positions and line numbers
// found in it hold for the original too. Comment marks are blanked with their comment, while the
// quotes around a literal stay: f("a;"); keeps its shape as f("  ");. Rules can therefore count
// brackets and look for semicolons without being misled by literals.
QByteArray ohneKommentare(const QByteArray& text) {
    QByteArray aus = text;
    const qsizetype n = text.size();
    // Writes only to the copy. The scan keeps reading the untouched input, so blanking never
    // changes how later bytes are classified.
    auto leeren = [&](qsizetype i) {
        if (aus[i] != '\n') aus[i] = ' ';
    };
    // The loop header has no step; each branch moves i past what it has consumed.
    for (qsizetype i = 0; i < n;) {
        const char c = text[i];
        const char d = i + 1 < n ? text[i + 1] : '\0';
        if (c == '/' && d == '/') {
            while (i < n && text[i] != '\n') leeren(i++);
        } else if (c == '/' && d == '*') {
            leeren(i++);
            leeren(i++);
            while (i < n && !(text[i] == '*' && i + 1 < n && text[i + 1] == '/')) leeren(i++);
            for (int k = 0; k < 2 && i < n; ++k) leeren(i++);
        } else if (c == 'R' && d == '"' && (i == 0 || !(std::isalnum(uchar(text[i - 1])) || text[i - 1] == '_'))) {
            // A raw string: R"delimiter( … )delimiter".
            const qsizetype klammer = text.indexOf('(', i + 2);
            if (klammer < 0) break;
            // The closing mark repeats the delimiter between the quote and the parenthesis:
            // R"x(a)x" is closed by )x" and a plain R"(a)" by )". Quotes and parentheses inside
            // the raw string therefore do not end it.
            const QByteArray ende = ')' + text.mid(i + 2, klammer - i - 2) + '"';
            const qsizetype schluss = text.indexOf(ende, klammer + 1);
            // Without a closing mark the raw string reaches to the end of the text, and everything
            // after its opening parenthesis is blanked.
            const qsizetype bis = schluss < 0 ? n : schluss;
            for (qsizetype k = klammer + 1; k < bis; ++k) leeren(k);
            i = schluss < 0 ? n : schluss + ende.size();
        } else if (c == '"' || c == '\'') {
            ++i;
            // A literal also ends at the line break, so an unpaired quote blanks at most the rest
            // of its line, unless a backslash stands right before the break.
            while (i < n && text[i] != c && text[i] != '\n') {
                // A backslash takes the next byte with it, so an escaped quote does not end the
                // literal.
                if (text[i] == '\\' && i + 1 < n) leeren(i++);
                leeren(i++);
            }
            ++i;
        } else {
            ++i;
        }
    }
    return aus;
}

namespace {

// Marks of WA_DeleteOnClose in one file: the names marked (`x->setAttribute(…)`) and, for a
// function marking its own object, the class of that function.
struct Marken {
    // Names as written before the arrow, locals and members alike; selbstLoeschendeRoh tells them
    // apart by the prefix "m_".
    QSet<QString> namen;
    QSet<QString> typen;
    // Counts marks, not distinct names: marking the same variable twice adds two here but one
    // entry in namen.
    int anzahl = 0;
};

// Expects text already blanked by ohneKommentare. Marks on a named object and marks a class sets
// on itself are collected in two passes, because the second kind has no variable name and only
// yields a type.
Marken markenIn(const QString& pfad, const QByteArray& t) {
    Marken m;
    // The lookahead leaves out calls that switch the attribute off with false as the second
    // argument.
    static const QRegularExpression benannt(
        QStringLiteral(R"(\b([A-Za-z_]\w*)\s*->\s*setAttribute\s*\(\s*Qt::WA_DeleteOnClose\b(?!\s*,\s*false))"));
    // The lookbehind refuses a preceding word character, dot, arrow or scope operator, so only an
    // unqualified call counts as an object marking itself.
    static const QRegularExpression selbst(
        QStringLiteral(R"((?<![\w.>:])setAttribute\s*\(\s*Qt::WA_DeleteOnClose\b(?!\s*,\s*false))"));
    // The back reference asks for the same name on both sides of "::", which is how a constructor
    // is defined outside its class.
    static const QRegularExpression konstruktor(QStringLiteral(R"(\b(\w+)::\1\s*\()"));
    const QString text = alsText(t);
    for (auto it = benannt.globalMatch(text); it.hasNext();) {
        const auto treffer = it.next();
        const QString name = treffer.captured(1);
        m.namen.insert(name);
        ++m.anzahl;
        // The type the marked name was last made of before the mark.
        const QRegularExpression neu(QStringLiteral(R"(\b%1\s*=\s*new\s+([\w:]+))").arg(name));
        // Each match overwrites the one before, so the nearest creation above the mark wins. With
        // d = new Detail(this); d->setAttribute(…) the type is "Detail". It stays empty if the
        // object came from elsewhere, and then only the name is recorded.
        QString typ;
        for (auto n = neu.globalMatch(text.left(treffer.capturedStart())); n.hasNext();) typ = n.next().captured(1);
        if (!typ.isEmpty()) m.typen.insert(typ);
    }
    for (auto it = selbst.globalMatch(text); it.hasNext();) {
        const auto treffer = it.next();
        ++m.anzahl;
        // The file's base name is the fallback. The last constructor definition above the mark
        // replaces it, so a mark below Detail::Detail( in Dialog.cpp gives "Detail" and not
        // "Dialog".
        QString klasse = QFileInfo(pfad).completeBaseName();
        for (auto k = konstruktor.globalMatch(text.left(treffer.capturedStart())); k.hasNext();)
            klasse = k.next().captured(1);
        m.typen.insert(klasse);
    }
    return m;
}

// The value fehlt means that neither pattern was found in the given texts, which includes a member
// declared with another type, such as a different smart pointer.
enum class Deklaration { roh, gehalten, fehlt };

// A QPointer declaration in any of the texts settles the answer at once, while a raw one is only
// remembered until all texts are read. The order of the texts therefore does not matter. The name
// goes into the patterns unescaped, which works because callers pass names made of word characters
// only.
Deklaration deklarationVon(const QString& mitglied, const QList<QByteArray>& texte) {
    const QRegularExpression gehalten(QStringLiteral(R"(\bQPointer\s*<[^;]*>\s*%1\b)").arg(mitglied));
    // Accepts an initialiser before the semicolon, as in "QDialog* m_dialog = nullptr;". Asking
    // for the semicolon keeps function parameters out.
    const QRegularExpression roh(
        QStringLiteral(R"(\b[\w:]+\s*\*\s*(?:const\s*)?%1\s*(?:=[^;]*|\{[^;]*\})?;)").arg(mitglied));
    bool istRoh = false;
    for (const QByteArray& t : texte) {
        const QString text = alsText(t);
        if (gehalten.match(text).hasMatch()) return Deklaration::gehalten;
        istRoh = istRoh || roh.match(text).hasMatch();
    }
    return istRoh ? Deklaration::roh : Deklaration::fehlt;
}

}  // namespace

// Adds up the marks on named objects and on the object itself. selbstLoeschendeRoh skips every
// file without a mark, so a total of zero means that it examined no member at all.
int selbstLoeschendeMarken(const Dateien& dateien) {
    int n = 0;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it)
        n += markenIn(it.key(), ohneKommentare(it.value())).anzahl;
    return n;
}

// A member counts as holding a self-deleting object in three ways: it is assigned a new object of
// a marked type, it is assigned a marked local, or it is marked directly. Such an object frees
// itself on closing, and a raw pointer to it would then dangle, whereas a QPointer turns null.
QStringList selbstLoeschendeRoh(const Dateien& dateien) {
    QStringList verweigert;
    static const QRegularExpression ausNeu(QStringLiteral(R"(\b(m_\w+)\s*=\s*new\s+([\w:]+))"));
    static const QRegularExpression ausName(QStringLiteral(R"(\b(m_\w+)\s*=\s*([A-Za-z_]\w*)\s*;)"));
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        const QString& pfad = it.key();
        const QByteArray t = ohneKommentare(it.value());
        const Marken marken = markenIn(pfad, t);
        if (marken.anzahl == 0) continue;
        // The declaration is looked for in the source file and in the header beside it, and
        // nowhere else.
        QList<QByteArray> texte{t};
        const QString kopf = kopfZu(pfad);
        if (dateien.contains(kopf)) texte.append(ohneKommentare(dateien.value(kopf)));
        const QString text = alsText(t);

        // Each member with the place that makes it hold a self-deleting object.
        QMap<QString, qsizetype> mitglieder;
        for (auto m = ausNeu.globalMatch(text); m.hasNext();) {
            const auto treffer = m.next();
            // The first assignment found keeps its place, so a member is reported once per file
            // however often it is assigned.
            if (marken.typen.contains(treffer.captured(2)) && !mitglieder.contains(treffer.captured(1)))
                mitglieder.insert(treffer.captured(1), treffer.capturedStart());
        }
        for (auto m = ausName.globalMatch(text); m.hasNext();) {
            const auto treffer = m.next();
            const QString quelle = treffer.captured(2);
            // Covers the detour through a local: d = new Detail(this); d->setAttribute(…);
            // m_detail = d; finds d among the marked names and records m_detail. A source that is
            // itself a member is left to the next loop, which judges it under its own name.
            if (!quelle.startsWith(QStringLiteral("m_")) && marken.namen.contains(quelle) &&
                !mitglieder.contains(treffer.captured(1)))
                mitglieder.insert(treffer.captured(1), treffer.capturedStart());
        }
        // Runs last, so a member already recorded keeps the place of its assignment, and only
        // members marked without such an assignment are added here.
        for (const QString& name : marken.namen) {
            if (!name.startsWith(QStringLiteral("m_")) || mitglieder.contains(name)) continue;
            const qsizetype stelle =
                text.indexOf(QRegularExpression(QStringLiteral(R"(\b%1\s*->\s*setAttribute)").arg(name)));
            mitglieder.insert(name, stelle);
        }
        // The map is sorted by key, so the findings within one file come in the order of the
        // member names, not of the lines.
        for (auto m = mitglieder.cbegin(); m != mitglieder.cend(); ++m) {
            switch (deklarationVon(m.key(), texte)) {
            case Deklaration::gehalten: break;
            case Deklaration::roh:
                verweigert << ort(pfad, t, m.value()) + QStringLiteral(": ") + m.key() +
                                  QStringLiteral(
                                      " ist ein roher Zeiger auf ein Objekt, das sich selbst löscht "
                                      "(WA_DeleteOnClose); es gehört in einen QPointer");
                break;
            case Deklaration::fehlt:
                verweigert << ort(pfad, t, m.value()) + QStringLiteral(": ") + m.key() +
                                  QStringLiteral(
                                      " hält ein Objekt, das sich selbst löscht (WA_DeleteOnClose), und ist "
                                      "weder in dieser Datei noch in ihrem Kopf als QPointer erklärt");
                break;
            }
        }
    }
    return verweigert;
}

namespace {

// The expression a co_await at `anfang` awaits: up to the end of its statement, an unmatched
// closing bracket or a comma outside brackets.
QString ausdruckAb(const QString& text, qsizetype anfang) {
    // Depth counts round, square and curly brackets together. In "f(co_await a(b, c), d)" the
    // comma after b lies at depth 1 and is passed over, while the one after the closing
    // parenthesis lies at depth 0 and ends the expression: "a(b, c)".
    int tiefe = 0;
    qsizetype i = anfang;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            ++tiefe;
        } else if (c == u')' || c == u']' || c == u'}') {
            // Depth below zero means that this bracket was opened before the start, so it belongs
            // to the surrounding call or block.
            if (--tiefe < 0) break;
        } else if ((c == u';' || c == u',') && tiefe == 0) {
            break;
        }
    }
    // Folding whitespace, line breaks included, into single spaces lets callers anchor their
    // patterns at the first token. Positions inside the result no longer correspond to the file.
    return text.mid(anfang, i - anfang).simplified();
}

// Gathers bare names without their class, over all files, since a function may be declared in one
// file and awaited in another. "QFuture<int> Abruf::laden(" gives "laden", and a call to any
// function of that name then counts as giving a future.
QSet<QString> zukunftsFunktionen(const Dateien& dateien) {
    QSet<QString> namen;
    static const QRegularExpression funktion(QStringLiteral(R"(\bQFuture\s*<[^;{}()]*>\s+(?:\w+::)*(\w+)\s*\()"));
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it)
        for (auto m = funktion.globalMatch(alsText(ohneKommentare(it.value()))); m.hasNext();)
            namen.insert(m.next().captured(1));
    return namen;
}

}  // namespace

// The names of functions that return a QFuture must be known across all files before the first
// await is judged. Variables, by contrast, are collected per file and without regard to scope, so
// a name that holds a future in one function counts in the whole file.
QStringList arbeiterOhneAbbruch(const Dateien& dateien) {
    QStringList verweigert;
    const QSet<QString> funktionen = zukunftsFunktionen(dateien);
    static const QRegularExpression variable(QStringLiteral(R"(\bQFuture\s*<[^;{}()]*>\s+(\w+)\s*(?:=|;|\{))"));
    // An auto variable does not show its type, so the call on the right decides. In "auto f =
    // client->laden(" the groups are "f", "client->" and "laden", and f counts if laden is a known
    // future function; a call through QtConcurrent counts by its prefix.
    static const QRegularExpression automatisch(
        QStringLiteral(R"(\bauto\s*&?\s*(\w+)\s*=\s*((?:\w+\s*(?:::|\.|->)\s*)*)(\w+)\s*\()"));
    static const QRegularExpression warten(QStringLiteral(R"(\bco_await\b)"));
    static const QRegularExpression bewegt(QStringLiteral(R"(^std::move\s*\()"));
    static const QRegularExpression kopf(QStringLiteral(R"(^((?:\w+\s*(?:::|\.|->)\s*)*)(\w+)\s*(\(?))"));
    static const QRegularExpression qtWarten(QStringLiteral(R"(\bQtConcurrent::|\bqCoro\s*\(|\bQCoro::sleep)"));
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        const QByteArray t = ohneKommentare(it.value());
        const QString text = alsText(t);
        QSet<QString> variablen;
        for (auto m = variable.globalMatch(text); m.hasNext();) variablen.insert(m.next().captured(1));
        for (auto m = automatisch.globalMatch(text); m.hasNext();) {
            const auto treffer = m.next();
            if (treffer.captured(2).startsWith(QStringLiteral("QtConcurrent")) ||
                funktionen.contains(treffer.captured(3)))
                variablen.insert(treffer.captured(1));
        }
        for (auto m = warten.globalMatch(text); m.hasNext();) {
            const auto treffer = m.next();
            QString ausdruck = ausdruckAb(text, treffer.capturedEnd());
            // The expression has its whitespace folded, so at most one space can stand before the
            // parenthesis and these two spellings are enough.
            if (ausdruck.startsWith(QStringLiteral("mitAbbruch(")) ||
                ausdruck.startsWith(QStringLiteral("mitAbbruch (")))
                continue;
            while (bewegt.match(ausdruck).hasMatch()) ausdruck = ausdruck.mid(ausdruck.indexOf(u'(') + 1).trimmed();
            // Looks anywhere in the expression, so a wait through qCoro( is also found inside the
            // arguments of another call.
            bool arbeiter = qtWarten.match(ausdruck).hasMatch();
            // The pattern reads only the head of the expression, so a closing parenthesis left
            // over from a stripped std::move does no harm: "std::move(f)" has become "f)", which
            // gives the name f and no call.
            if (const auto k = kopf.match(ausdruck); !arbeiter && k.hasMatch()) {
                // A call of a function giving a QFuture, or a QFuture variable itself.
                const bool ruft = !k.captured(3).isEmpty();
                const QString name = k.captured(2);
                // A call is looked up by its last name whatever stands before it. A plain name
                // counts as a variable only without a prefix, because variablen knows nothing of
                // other objects' members.
                arbeiter = ruft ? funktionen.contains(name) : k.captured(1).isEmpty() && variablen.contains(name);
            }
            if (arbeiter)
                verweigert << ort(it.key(), t, treffer.capturedStart()) +
                                  QStringLiteral(
                                      ": co_await eines Arbeiters, eines Zeitgebers oder einer Antwort ohne "
                                      "die Abbruchstelle (mitAbbruch): ") +
                                  ausdruck;
        }
    }
    return verweigert;
}

namespace {

// The parameter lists of the functions and lambdas around `stelle`, the innermost first: each
// opening brace around it that follows a closing parenthesis (after qualifiers or a trailing
// return type) and is no control statement's.
QStringList koepfeUm(const QString& text, qsizetype stelle) {
    static const QRegularExpression nachKlammer(
        QStringLiteral(R"(\)\s*(?:(?:const|mutable|noexcept|override|final)\s*)*(?:->\s*[\w:<>,\s*&]+?)?\s*$)"));
    static const QRegularExpression kontrolle(QStringLiteral(R"(\b(?:if|for|while|switch|catch)\s*$)"));
    QStringList koepfe;
    int tiefe = 0;
    // Walking backwards, a closing brace enters a block that ended before the place. It is skipped
    // up to its own opening brace; only a brace met at depth zero really encloses the place.
    for (qsizetype i = stelle - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == u'}') {
            ++tiefe;
        } else if (c == u'{') {
            if (tiefe > 0) {
                --tiefe;
                continue;
            }
            // Only the text from the closing parenthesis to the brace has to fit into this window,
            // because the start of the list is then searched in the whole text.
            const qsizetype von = std::max<qsizetype>(0, i - 300);
            const QString vor = text.mid(von, i - von);
            const auto m = nachKlammer.match(vor);
            if (!m.hasMatch()) continue;
            // The parenthesis that opens the list.
            qsizetype zu = von + m.capturedStart();
            // The walk starts on the closing parenthesis itself, so the count is 1 after the first
            // step and returns to 0 at its partner. Nested parentheses in default arguments are
            // passed over this way.
            int offen = 0;
            qsizetype auf = zu;
            for (; auf >= 0; --auf) {
                if (text[auf] == u')')
                    ++offen;
                else if (text[auf] == u'(' && --offen == 0)
                    break;
            }
            if (auf < 0) continue;
            if (kontrolle.match(text.mid(std::max<qsizetype>(0, auf - 20), auf - std::max<qsizetype>(0, auf - 20)))
                    .hasMatch())
                continue;
            koepfe << text.mid(auf, zu - auf + 1);
        }
    }
    return koepfe;
}

}  // namespace

// Keys join the file with the name of the awaited function, not with the function that awaits, so
// an entry covers every await on that name in the file. The lookup in awaitsOhneAbbruch reads the
// key only; the value records the reason.
const QMap<QString, QString> awaitsOhneAbbruchErlaubt = {
    // The kit's own waits on a reply: a guard of the caller's token aborts the reply, which ends
    // the wait at once.
    {QStringLiteral("RivurKit/backend/client/ClientTransport.cpp:replyAbwarten"),
     QStringLiteral("the reply is aborted by the token's guard")},
    {QStringLiteral("RivurKit/backend/FotoAbruf.cpp:replyAbwarten"),
     QStringLiteral("the reply is aborted by the token's guard")},
    // The import's give-up waits on the model's own scope, which ends every run: the server's
    // cancellation goes out also when the run itself was stopped meanwhile.
    {QStringLiteral("RivurApp/zustand/ImportModell.cpp:aufgeben"),
     QStringLiteral("awaits on the model's own scope token")},
    // The document card's operations take the card's own scope token themselves, which is the
    // task's own: that scope is never cancelled but with its end.
    {QStringLiteral("RivurApp/bereiche/unterlagen/ObjektUnterlagenKarteModell.cpp:arbeit"),
     QStringLiteral("its operations await on the card's own scope token")},
};

// Looks at awaits inside a function or lambda that was given an Abbruch and reports those whose
// call does not pass it on. An await passes if its call names a token, if a lambda handed to it
// uses one, or if the exception list holds the called name. Expressions that are not recognisable
// as a call are passed over.
QStringList awaitsOhneAbbruch(const Dateien& dateien) {
    static const QRegularExpression warten(QStringLiteral(R"(\bco_await\b)"));
    static const QRegularExpression token(QStringLiteral(R"(\bAbbruch\b)"));
    static const QRegularExpression deklariert(QStringLiteral(R"(\bAbbruch\s*&?\s+(\w+))"));
    static const QRegularExpression huelle(QStringLiteral(
        R"(^(?:std::move|versucht|versuchtAusser\s*<[^()]*>|(?:BackendAufruf::)?mitAbbildung|(?:BackendAufruf::)?anmeldungMitAbbildung)\s*\()"));
    // The prefix may be a chain of names and calls without arguments, as in
    // "kit().client->laden(", and the second group is the last name before the arguments. That
    // name is looked up in the exception list.
    static const QRegularExpression aufruf(
        QStringLiteral(R"(^((?:[\w*]+(?:\(\s*\))?\s*(?:::|\.|->)\s*)*)(~?\w+)\s*(?:<[^()]*>)?\s*\()"));
    static const QRegularExpression name(QStringLiteral(R"(^\w+$)"));
    // A token made on the spot, such as Abbruch::nie(), is not the one the task was given.
    // mitToken replaces it before it searches, so that it does not count as passed on.
    static const QRegularExpression frisch(QStringLiteral(R"(\bAbbruch\s*(?:::\s*nie\s*\(\s*\)|\{\s*\}|\(\s*\)))"));
    QStringList verweigert;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        if (!it.key().startsWith(QStringLiteral("RivurKit/")) && !it.key().startsWith(QStringLiteral("RivurApp/")))
            continue;
        const QByteArray t = ohneKommentare(it.value());
        const QString text = alsText(t);
        QStringList namen;
        for (auto m = deklariert.globalMatch(text); m.hasNext();)
            namen << QRegularExpression::escape(m.next().captured(1));
        namen.removeDuplicates();
        // A file without declared tokens needs its own pattern: an empty group of names would
        // match at almost any word boundary, and every call would seem to carry a token. The
        // lookahead excludes a name followed by "::", which is a scope there and not a value.
        const QRegularExpression traegt(
            namen.isEmpty() ? QStringLiteral(R"(\babbruch\s*\(\s*\))")
                            : QStringLiteral(R"(\b(?:%1)\b(?!\s*::)|\babbruch\s*\(\s*\))").arg(namen.join(u'|')));
        for (auto m = warten.globalMatch(text); m.hasNext();) {
            const auto treffer = m.next();
            const QStringList koepfe = koepfeUm(text, treffer.capturedStart());
            // One list naming the type is enough, at any level, so a lambda without parameters
            // inside a task that holds a token is examined too.
            if (std::none_of(koepfe.begin(), koepfe.end(), [](const QString& k) { return token.match(k).hasMatch(); }))
                continue;
            QString ausdruck = ausdruckAb(text, treffer.capturedEnd());
            // Peels off wrappers one at a time and keeps the first argument:
            // "versucht(mitAbbildung(laden(id, abbruch)))" becomes "mitAbbildung(laden(id,
            // abbruch))" and then "laden(id, abbruch)". Each round shortens the text, so the loop
            // ends. Later arguments of a wrapper are dropped, and a token that stands only there
            // does not count.
            for (auto h = huelle.match(ausdruck); h.hasMatch(); h = huelle.match(ausdruck))
                ausdruck = ausdruckAb(ausdruck, h.capturedLength()).trimmed();
            // A task held in a variable: the call that made it, above in the same file.
            if (name.match(ausdruck).hasMatch()) {
                // For "auto t = laden(id); … co_await t;" the expression "t" is replaced by
                // "laden(id)", and that call is judged. The last assignment above the await wins.
                const QRegularExpression gemacht(QStringLiteral(R"(\b%1\s*=\s*)").arg(ausdruck));
                QString quelle;
                for (auto g = gemacht.globalMatch(text.left(treffer.capturedStart())); g.hasNext();)
                    quelle = ausdruckAb(text, g.next().capturedEnd());
                // A name without an assignment above, such as a parameter, offers no call to
                // judge.
                if (quelle.isEmpty()) continue;
                ausdruck = quelle;
            }
            if (ausdruck.startsWith(u'[')) continue;  // a lambda: its own awaits are looked at
            const auto k = aufruf.match(ausdruck);
            if (!k.hasMatch()) continue;
            // The token given, or carried by a callable given that the file made above and that
            // uses the token (a lambda that sends with it).
            const auto mitToken = [&](QString a) {
                a.replace(frisch, QStringLiteral("_"));
                return traegt.match(a).hasMatch();
            };
            if (mitToken(ausdruck)) continue;
            // Every identifier in the arguments is traced to its last assignment above the await.
            // With "senden = [&] { return post(abbruch); };" an await on "f(senden)" passes: the
            // text found for senden starts with a bracket and names the token.
            static const QRegularExpression bezeichner(QStringLiteral(R"(\b[A-Za-z_]\w*\b)"));
            const QString argumente = ausdruck.mid(k.capturedLength());
            bool getragen = false;
            for (auto b = bezeichner.globalMatch(argumente); b.hasNext() && !getragen;) {
                const QRegularExpression gemacht(QStringLiteral(R"(\b%1\s*=\s*(?!=))").arg(b.next().captured(0)));
                QString quelle;
                for (auto g = gemacht.globalMatch(text.left(treffer.capturedStart())); g.hasNext();)
                    quelle = ausdruckAb(text, g.next().capturedEnd());
                getragen = quelle.startsWith(u'[') && mitToken(quelle);
            }
            if (getragen) continue;
            if (awaitsOhneAbbruchErlaubt.contains(it.key() + u':' + k.captured(2))) continue;
            verweigert << ort(it.key(), t, text.left(treffer.capturedStart()).toUtf8().size()) +
                              QStringLiteral(": co_await in einer Aufgabe ohne ihren Abbruch: ") + ausdruck.left(80);
        }
    }
    return verweigert;
}

// One file is exempt as the place that may open addresses. The pattern asks for no parenthesis, so
// handing the function on by its address is reported like a call.
QStringList desktopOhneTor(const Dateien& dateien) {
    static const QRegularExpression aufruf(QStringLiteral(R"(\bQDesktopServices\s*::\s*openUrl\b)"));
    QStringList stellen;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        if (it.key() == u"RivurKit/design/Oeffner.cpp") continue;
        const QByteArray text = ohneKommentare(it.value());
        const QString t = alsText(text);
        for (auto m = aufruf.globalMatch(t); m.hasNext();) {
            const auto treffer = m.next();
            stellen << ort(it.key(), text, t.left(treffer.capturedStart()).toUtf8().size()) +
                           QStringLiteral(": QDesktopServices::openUrl outside the gate (design/Oeffner.h)");
        }
    }
    return stellen;
}

// Counts the wrapped form that arbeiterOhneAbbruch lets pass. The match is taken in the loop's
// step; without that next() the iterator would stay where it is and the loop would not end.
int abbruchAwaits(const Dateien& dateien) {
    int n = 0;
    static const QRegularExpression gewickelt(QStringLiteral(R"(\bco_await\s+mitAbbruch\s*\()"));
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it)
        for (auto m = gewickelt.globalMatch(alsText(ohneKommentare(it.value()))); m.hasNext(); m.next()) ++n;
    return n;
}

namespace {
// The one file below RivurApp in which setFrame(false) is allowed.
const QString kSchlichtesFeld = QStringLiteral("RivurApp/teile/Textzeile.h");
}  // namespace

QStringList felderVonHand(const Dateien& dateien) {
    QStringList verweigert;
    static const QRegularExpression ohneRahmen(QStringLiteral(R"(\bsetFrame\s*\(\s*false\s*\))"));
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        if (!it.key().startsWith(QStringLiteral("RivurApp/")) || it.key() == kSchlichtesFeld) continue;
        const QString text = alsText(ohneKommentare(it.value()));
        for (auto m = ohneRahmen.globalMatch(text); m.hasNext();) {
            // Newlines are as many in the decoded text as in the bytes, so counting them here
            // needs no byte offset.
            const int zeile = int(text.left(m.next().capturedStart()).count(u'\n')) + 1;
            verweigert << it.key() + u':' + QString::number(zeile) +
                              QStringLiteral(": Feld von Hand ohne Rahmen (schlichtesFeld)");
        }
    }
    return verweigert;
}

// Keys join the file with the name of the variable assigned, so an entry exempts every button
// stored under that name in the file.
const QMap<QString, QString> knoepfeVonHandErlaubt = {
    // The appointment's three status chips: checkable capsules with their status dot, filled by
    // state; no kit button draws a chip with a coloured mark beside a text that toggles.
    {QStringLiteral("RivurApp/bereiche/termine/TerminDetail.cpp:pille"),
     QStringLiteral("status chip, no kit counterpart")},
    // The history card's header: a press area holding its own title and chevron as children;
    // the style sheet only takes the bevel away, nothing of the kit's colours is set.
    {QStringLiteral("RivurApp/teile/VerlaufKarte.cpp:m_kopf"), QStringLiteral("press area around child widgets")},
};

// Follows each new QPushButton by the name it is assigned to and reports the first place where
// that name gets its own colours, palette or style sheet. Each creation yields at most one
// finding, placed at the colouring and not at the creation.
QStringList knoepfeVonHand(const Dateien& dateien) {
    static const QRegularExpression neu(QStringLiteral(R"((\w+)\s*=\s*new\s+QPushButton\b)"));
    QStringList verweigert;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        if (!it.key().startsWith(QStringLiteral("RivurApp/"))) continue;
        const QByteArray t = ohneKommentare(it.value());
        const QString text = alsText(t);
        for (auto m = neu.globalMatch(text); m.hasNext();) {
            const auto treffer = m.next();
            const QString name = treffer.captured(1);
            if (knoepfeVonHandErlaubt.contains(it.key() + u':' + name)) continue;
            // Up to the end of the function or the name's next assignment.
            const qsizetype anfang = treffer.capturedEnd();
            // Starts as the end of the file and is then drawn in to the nearer of two bounds.
            // Without them, a button of the same name in a later function would be blamed on this
            // one.
            qsizetype ende = text.size();
            // A closing brace in the first column counts as the end of the function; closing
            // braces of inner blocks are indented and do not match.
            static const QRegularExpression funktionsEnde(QStringLiteral(R"(\n\})"));
            if (const auto e = funktionsEnde.match(text, anfang); e.hasMatch()) ende = e.capturedStart();
            const QString n = QRegularExpression::escape(name);
            // The character after the equals sign must not be another one, so a comparison does
            // not count as a new assignment.
            const QRegularExpression wieder(QStringLiteral(R"(\b%1\s*=[^=])").arg(n));
            if (const auto w = wieder.match(text, anfang); w.hasMatch() && w.capturedStart() < ende)
                ende = w.capturedStart();
            const QRegularExpression vonHand(
                QStringLiteral(
                    R"(\b(?:knopfFarbeBinden|farbeBinden)\s*\(\s*%1\s*,|\b%1\s*->\s*set(?:Palette|StyleSheet)\s*\()")
                    .arg(n));
            if (const auto h = vonHand.match(text, anfang); h.hasMatch() && h.capturedStart() < ende)
                verweigert << ort(it.key(), t, h.capturedStart()) +
                                  QStringLiteral(
                                      ": Knopf von Hand gefärbt (%1 ist ein QPushButton: RivurKnopf, "
                                      "Werkzeugknopf oder knopfStil)")
                                      .arg(name);
        }
    }
    return verweigert;
}

QStringList eigeneSchleifen(const Dateien& dateien) {
    // The process's own main (before and without any window) and `warteAuf` (tests, start-up). A
    // menu on the stack is there to be run with exec(): the row that opened it may be gone when
    // it returns.
    static const QSet<QString> erlaubt{QStringLiteral("RivurApp/start/main.cpp"),
                                       QStringLiteral("RivurKit/kern/Aufgaben.h")};
    // The event loop and the menu are matched as objects on the stack, where the variable name
    // follows the type directly. "QMenu menu(this)" is reported, "QMenu* menu" is not; for
    // QEventLoop creation with new counts as well.
    static const QRegularExpression schleife(QStringLiteral(
        R"(\bprocessEvents\s*\(|\bQEventLoop\s+\w+\s*[;({]|\bnew\s+QEventLoop\b|\bQMenu\s+\w+\s*[;({])"));
    QStringList verweigert;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        if (erlaubt.contains(it.key())) continue;
        const QByteArray t = ohneKommentare(it.value());
        for (auto m = schleife.globalMatch(alsText(t)); m.hasNext();) {
            const auto treffer = m.next();
            verweigert << ort(it.key(), t, treffer.capturedStart()) +
                              QStringLiteral(
                                  ": eine eigene Ereignisschleife (%1); sie liefert mitten in einem "
                                  "Handler oder Destruktor aus, was ansteht")
                                  .arg(treffer.captured(0).trimmed());
        }
    }
    return verweigert;
}

namespace {
// Shared by stummeFaenge and fangAlle, so both see the same clauses. The body is captured up to
// the first closing brace; a nested block leaves at least its opening brace in the capture, so a
// blank capture means a block without code.
const QRegularExpression& fangAlleMuster() {
    static const QRegularExpression muster(QStringLiteral(R"(\bcatch\s*\(\s*\.\.\.\s*\)\s*\{([^}]*)\})"));
    return muster;
}
}  // namespace

QStringList stummeFaenge(const Dateien& dateien) {
    QStringList verweigert;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        const QByteArray& roh = it.value();
        const QByteArray t = ohneKommentare(roh);
        for (auto m = fangAlleMuster().globalMatch(alsText(t)); m.hasNext();) {
            const auto treffer = m.next();
            // A block that holds only a comment is blank here too, so the raw bytes have to decide
            // whether a reason is given.
            if (!treffer.captured(1).trimmed().isEmpty()) continue;
            // The blanked text keeps every byte in place: what the raw block holds is a comment, and
            // so is what the rest of the line starts with, if anything.
            const qsizetype anfang = alsText(t).left(treffer.capturedStart()).toUtf8().size();
            const qsizetype ende = anfang + treffer.captured(0).toUtf8().size();
            const qsizetype zeilenende = roh.indexOf('\n', ende);
            const QByteArray danach = roh.mid(ende, (zeilenende < 0 ? roh.size() : zeilenende) - ende).trimmed();
            if (roh.mid(anfang, ende - anfang).contains('/') || danach.startsWith("//") || danach.startsWith("/*"))
                continue;
            verweigert << ort(it.key(), t, anfang) +
                              QStringLiteral(
                                  ": catch (...) {} verwirft den Fehler ohne Grund (ein Protokoll "
                                  "oder ein Kommentar, warum nichts verloren geht)");
        }
    }
    return verweigert;
}

// Applies to files whose name ends in "Modell.cpp". Every catch there, whatever it catches, must
// open with the fixed comment and a reason after it. The clause is found in the blanked text, but
// its comment exists only in the raw bytes, hence the change to byte offsets.
QStringList fangInModellen(const Dateien& dateien) {
    static const QRegularExpression klausel(QStringLiteral(R"(\bcatch\s*\([^)]*\)\s*\{)"));
    static const QByteArray grund = "// Not a task's failure: ";
    QStringList verweigert;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        if (!it.key().endsWith(QStringLiteral("Modell.cpp"))) continue;
        const QByteArray& roh = it.value();
        const QByteArray t = ohneKommentare(roh);
        const QString text = alsText(t);
        for (auto m = klausel.globalMatch(text); m.hasNext();) {
            const auto treffer = m.next();
            const qsizetype anfang = text.left(treffer.capturedStart()).toUtf8().size();
            // What the block opens with, read as written: the rest of the clause's line, else the
            // line after it.
            qsizetype i = anfang + treffer.captured(0).toUtf8().size();
            while (i < roh.size() && (roh[i] == ' ' || roh[i] == '\t')) ++i;
            // Steps over one line break only, so a comment that follows an empty line is not
            // accepted as the opening of the block.
            if (i < roh.size() && roh[i] == '\n') {
                ++i;
                while (i < roh.size() && (roh[i] == ' ' || roh[i] == '\t')) ++i;
            }
            const qsizetype zeilenende = roh.indexOf('\n', i);
            const QByteArray kommentar = roh.mid(i, (zeilenende < 0 ? roh.size() : zeilenende) - i);
            // The bare phrase is not enough: something other than blanks must follow it on the
            // same line.
            if (kommentar.startsWith(grund) && !kommentar.mid(grund.size()).trimmed().isEmpty()) continue;
            verweigert << ort(it.key(), t, anfang) +
                              QStringLiteral(
                                  ": catch in einem Ansichtsmodell (versucht, kern/Versuch.h; sonst "
                                  "\"// Not a task's failure: …\" mit dem Grund)");
        }
    }
    return verweigert;
}

// Finds the written-out setter "if (m_name == name) return; m_name = name; emit …". Comments
// between the statements are already spaces and do not hide it.
QStringList offeneSetzer(const Dateien& dateien) {
    static const QRegularExpression setzer(
        QStringLiteral(R"(\bif\s*\(\s*([\w.]+)\s*==\s*([\w.]+)\s*\)\s*return\s*;\s*(m_[\w.]+)\s*=[^;]*;\s*emit\b)"));
    QStringList verweigert;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        const QByteArray t = ohneKommentare(it.value());
        const QString text = alsText(t);
        for (auto m = setzer.globalMatch(text); m.hasNext();) {
            const auto treffer = m.next();
            const QString feld = treffer.captured(3);
            // The assigned field must be one of the two compared sides, in either order; a guard
            // on one value followed by setting another is a different statement.
            if (feld != treffer.captured(1) && feld != treffer.captured(2)) continue;
            verweigert << ort(it.key(), t, text.left(treffer.capturedStart()).toUtf8().size()) +
                              QStringLiteral(": %1 von Hand gesetzt (setzeWennAnders, kern/WennAnders.h)").arg(feld);
        }
    }
    return verweigert;
}

// Goes by the variable's name, which must contain "modell" or "Modell", since the text does not
// show its type. One closing parenthesis may follow the name, as in "(*modell).setParent(". The
// argument is not looked at, so setParent(nullptr) is reported as well.
QStringList adoptierteModelle(const Dateien& dateien) {
    static const QRegularExpression aufruf(QStringLiteral(R"(\b(\w*[Mm]odell\w*)\s*\)?\s*(->|\.)\s*setParent\s*\()"));
    QStringList verweigert;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        if (!it.key().startsWith(QStringLiteral("RivurApp/"))) continue;
        const QByteArray t = ohneKommentare(it.value());
        const QString text = alsText(t);
        for (auto m = aufruf.globalMatch(text); m.hasNext();) {
            const auto treffer = m.next();
            verweigert << ort(it.key(), t, text.left(treffer.capturedStart()).toUtf8().size()) +
                              QStringLiteral(": %1 einem Widget übergeben (ModellBesitz, MitModellen)")
                                  .arg(treffer.captured(1));
        }
    }
    return verweigert;
}

// Counts by name and parenthesis, so a declaration or definition of the function in the given
// files is counted along with its calls.
int wennAndersSetzer(const Dateien& dateien) {
    int n = 0;
    static const QRegularExpression aufruf(QStringLiteral(R"(\bsetzeWennAnders\s*\()"));
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it)
        for (auto m = aufruf.globalMatch(alsText(ohneKommentare(it.value()))); m.hasNext(); m.next()) ++n;
    return n;
}

// Counts every catch-all block, empty or not; stummeFaenge chooses its findings from the same set.
int fangAlle(const Dateien& dateien) {
    int n = 0;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it)
        for (auto m = fangAlleMuster().globalMatch(alsText(ohneKommentare(it.value()))); m.hasNext(); m.next()) ++n;
    return n;
}

int schlichteFelder(const Dateien& dateien) {
    int n = 0;
    static const QRegularExpression aufruf(QStringLiteral(R"(\bschlichtesFeld\s*\()"));
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it)
        for (auto m = aufruf.globalMatch(alsText(ohneKommentare(it.value()))); m.hasNext(); m.next()) ++n;
    return n;
}

// Everything below the kit's design directory is exempt. A QWidgetAction is reported once per
// file, at its first mention, while the other patterns report each place.
QStringList popupsAmKitVorbei(const Dateien& dateien) {
    static const QRegularExpression eintrag(QStringLiteral(R"(\bQWidgetAction\b)"));
    // The parenthesis right after the name keeps setStyleSheet out of this pattern; that call has
    // its own check, which depends on what the sheet names.
    static const QRegularExpression stil(QStringLiteral(R"((?:->|\.)\s*setStyle\s*\()"));
    static const QRegularExpression blatt(QStringLiteral(R"(\bsetStyleSheet\s*\()"));
    static const QRegularExpression benannt(QStringLiteral(R"(\b(QMenu|QComboBox|QToolTip|QTipLabel)\b)"));
    static const QRegularExpression tipp(QStringLiteral(R"(\bQToolTip\s*::\s*showText\b)"));
    QStringList stellen;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        const QString& pfad = it.key();
        if (pfad.startsWith(QStringLiteral("RivurKit/design/"))) continue;
        const QByteArray code = ohneKommentare(it.value());
        const QString text = alsText(code);
        // The class names in a style sheet stand inside string literals, which are blank in the
        // other text.
        const QString roh = alsText(it.value());
        if (const auto t = eintrag.match(text); t.hasMatch())
            stellen << ort(pfad, code, t.capturedStart()) +
                           QStringLiteral(
                               ": ein Menüeintrag aus eigenem Widget (QWidgetAction): der Stil "
                               "zeichnet die Einträge, zerstörende über alsZerstoerend");
        for (auto t = stil.globalMatch(text); t.hasNext();)
            stellen << ort(pfad, code, t.next().capturedStart()) +
                           QStringLiteral(": ein eigener Stil umgeht das Aussehen des Kits (Menüs, Listen, Kurzinfos)");
        for (auto t = blatt.globalMatch(text); t.hasNext();) {
            const auto treffer = t.next();
            // The style sheet's text: up to the call's end, read in the file as written.
            const qsizetype ende = text.indexOf(QLatin1Char(';'), treffer.capturedEnd());
            const QString inhalt = roh.mid(treffer.capturedEnd(), ende < 0 ? -1 : ende - treffer.capturedEnd());
            if (const auto n = benannt.match(inhalt); n.hasMatch())
                stellen << ort(pfad, code, treffer.capturedStart()) + QStringLiteral(": ein Style Sheet für ") +
                               n.captured(1) + QStringLiteral(" umgeht das Aussehen des Kits");
        }
        for (auto t = tipp.globalMatch(text); t.hasNext();)
            stellen << ort(pfad, code, t.next().capturedStart()) +
                           QStringLiteral(": eine Kurzinfo an Kurzinfo vorbei (Kurzinfo::zeigen)");
    }
    return stellen;
}

}  // namespace Quellpruefung

namespace Quellpruefung {

// The two patterns do not overlap: the first needs "= nullptr" before the comma or parenthesis,
// the second needs the name directly before it, so a parameter is reported once at most. A member
// such as "Uhr* m_uhr = nullptr;" ends in a semicolon and matches neither.
QStringList uhrOhneGeber(const Dateien& dateien) {
    static const QRegularExpression vorgabe(QStringLiteral(R"(\bUhr\s*\*\s*(\w+)\s*=\s*nullptr\s*[,)])"));
    static const QRegularExpression parameter(QStringLiteral(R"(\bUhr\s*\*\s*(\w+)\s*[,)])"));
    static const QRegularExpression koroutine(QStringLiteral(R"(\bQCoro\s*::\s*Task\b)"));
    QStringList verweigert;
    for (auto it = dateien.cbegin(); it != dateien.cend(); ++it) {
        const QByteArray t = ohneKommentare(it.value());
        const QString text = alsText(t);
        const auto stelle = [&](qsizetype zeichen) { return ort(it.key(), t, text.left(zeichen).toUtf8().size()); };
        for (auto m = vorgabe.globalMatch(text); m.hasNext();) {
            const auto treffer = m.next();
            verweigert
                << stelle(treffer.capturedStart()) +
                       QStringLiteral(": Uhr* %1 = nullptr (die Uhr als Uhr& vom Aufrufer)").arg(treffer.captured(1));
        }
        // A clock pointer the caller gives: a coroutine may take one (its frame outlives the
        // caller's reference), every other constructor or function takes the clock as Uhr&. The
        // declaration reaches from the previous statement or brace to the body or semicolon, so
        // a return type before the name and one after the parameters (a lambda's) both count.
        for (auto m = parameter.globalMatch(text); m.hasNext();) {
            const auto treffer = m.next();
            // Gives the position just after the nearest semicolon or brace to the left, or 0 if
            // the declaration is the first in the file.
            const qsizetype von = [&] {
                for (qsizetype i = treffer.capturedStart() - 1; i >= 0; --i)
                    if (text[i] == u';' || text[i] == u'{' || text[i] == u'}') return i + 1;
                return qsizetype(0);
            }();
            qsizetype bis = treffer.capturedEnd();
            while (bis < text.size() && text[bis] != u';' && text[bis] != u'{') ++bis;
            // For "QCoro::Task<> warten(Uhr* uhr) {" the range starts before the return type and
            // ends at the brace, so the type is found and the pointer is allowed. With void in its
            // place the parameter is reported.
            if (koroutine.match(text.mid(von, bis - von)).hasMatch()) continue;
            verweigert << stelle(treffer.capturedStart()) +
                              QStringLiteral(
                                  ": Uhr* %1 als Parameter (die Uhr als Uhr& vom Aufrufer; einen Zeiger "
                                  "nimmt nur eine Koroutine)")
                                  .arg(treffer.captured(1));
        }
    }
    return verweigert;
}

}  // namespace Quellpruefung
