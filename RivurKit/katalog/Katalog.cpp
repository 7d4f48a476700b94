/*
 * Turns the catalog's JSON into one typed value and answers lookups on it. Loading runs through a
 * chain in which each step adds one concern: standard keeps the shared instance, ladenOderBeenden
 * turns a load error into the end of the program, laden reads the file, ausBytes checks the format
 * number and lesen decodes the sections. The lookups are const and work on the decoded members, so
 * they need a catalog that has been read completely. Where a lookup could match several entries,
 * the first in catalog order wins within a pass.
 */
#include "katalog/Katalog.h"

#include "kern/Rahmenbuendel.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <tuple>

using namespace KatalogLesen;

// m_what is built by text(), which reads the other two members, so both must stay declared before
// m_what in the class.
KatalogFehler::KatalogFehler(Art art, qint64 gefunden) : m_art(art), m_gefunden(gefunden), m_what(text().toUtf8()) {}

QString KatalogFehler::text() const {
    if (m_art == Art::fehlt) return QStringLiteral("Der Katalog fehlt.");
    return QStringLiteral("Der Katalog hat das Format %1, erwartet ist %2.").arg(m_gefunden).arg(Katalog::formatNummer);
}

namespace {
template <class T>
std::optional<T> abschnitt(const JSONLeser& l, const QString& s) {
    return optObjekt<T>(l, s);
}
}  // namespace

Katalog Katalog::lesen(const JSONWert& wert) {
    const JSONLeser l(wert);
    // The two largest sections, two fifths of the time, are read on a thread of their own
    // meanwhile; both sides only read the value. A fault is reported as the reading in order
    // would: the first section's.
    auto gross = std::async(std::launch::async, [&l] {
        return std::pair{abschnitt<Verlauf>(l, QStringLiteral("verlauf")),
                         liste<ObjektAbschnitt>(l, QStringLiteral("objektAbschnitte"), &ObjektAbschnitt::lesen)};
    });
    // The sections up to "texte" stand before "verlauf" in the reading order, so a fault in them
    // may leave at once. The future's destructor then waits for the thread, and because it is
    // declared after `l`, the reader outlives the thread's reference to it.
    Katalog k;
    k.format = l.ganz(QStringLiteral("format"));
    // The members of "auswahl" are not fixed here: each key found becomes an option list under its
    // own name.
    const JSONLeser listen = l.objektLeser(QStringLiteral("auswahl"));
    for (const QString& name : listen.objekt().schluessel())
        k.auswahl.insert(name, liste<Eintrag>(listen, name, &Eintrag::lesen));
    k.schritte = liste<Schritt>(l, QStringLiteral("schritte"), &Schritt::lesen);
    k.objekttypen = liste<Objekttyp>(l, QStringLiteral("objekttypen"), &Objekttyp::lesen);
    k.relevanz = listenKarte(l, QStringLiteral("relevanz"));
    k.kontaktarten = liste<Eintrag>(l, QStringLiteral("kontaktarten"), &Eintrag::lesen);
    k.texte = l.wert(QStringLiteral("texte"));  // any value, null included
    // Holds a fault of the sections that come after the thread's two, until it is known whether
    // the thread failed as well.
    std::exception_ptr danach;
    try {
        k.objektAnsicht = ObjektAnsicht::lesen(l.objektLeser(QStringLiteral("objektAnsicht")));
        k.basis = Basis::lesen(l.objektLeser(QStringLiteral("basis")));
        k.vermarktungsstaende = liste<Eintrag>(l, QStringLiteral("vermarktungsstaende"), &Eintrag::lesen);
        k.projekt = Projekt::lesen(l.objektLeser(QStringLiteral("projekt")));
        k.textFormat = TextFormatLeiste::lesen(l.objektLeser(QStringLiteral("textFormat")));
        k.textbausteine = Textbausteine::lesen(l.objektLeser(QStringLiteral("textbausteine")));
        k.schreibhilfe = Schreibhilfe::lesen(l.objektLeser(QStringLiteral("schreibhilfe")));
        k.exposeVarianten = abschnitt<ExposeVarianten>(l, QStringLiteral("exposeVarianten"));
        k.bildKi = abschnitt<BildKiKatalog>(l, QStringLiteral("bildKi"));
        k.portale = abschnitt<PortaleKatalog>(l, QStringLiteral("portale"));
        k.objektPortale = abschnitt<ObjektPortaleKatalog>(l, QStringLiteral("objektPortale"));
        k.importPruefung = abschnitt<ImportPruefKatalog>(l, QStringLiteral("importPruefung"));
        k.offMarket = optTextKarte(l, QStringLiteral("offMarket"));
        k.unterlagen = abschnitt<UnterlagenKatalog>(l, QStringLiteral("unterlagen"));
        k.checkliste = abschnitt<ChecklistenKatalog>(l, QStringLiteral("checkliste"));
        k.bewertung = abschnitt<BewertungsKatalog>(l, QStringLiteral("bewertung"));
        k.veroeffentlichen = abschnitt<VeroeffentlichenKatalog>(l, QStringLiteral("veroeffentlichen"));
        k.team = abschnitt<TeamKatalog>(l, QStringLiteral("team"));
        k.profil = abschnitt<ProfilKatalog>(l, QStringLiteral("profil"));
        k.widerruf = abschnitt<WiderrufKatalog>(l, QStringLiteral("widerruf"));
        k.rechtstexte = optListe<Rechtstext>(l, QStringLiteral("rechtstexte"), &Rechtstext::lesen);
        k.fotoStudio = abschnitt<FotoStudioKatalog>(l, QStringLiteral("fotoStudio"));
        k.objektLinks = abschnitt<ObjektLinksKatalog>(l, QStringLiteral("objektLinks"));
        k.objektChat = abschnitt<ChatKatalog>(l, QStringLiteral("objektChat"));
        k.konto = abschnitt<KontoKatalog>(l, QStringLiteral("konto"));
        k.glocke = optTextKarte(l, QStringLiteral("glocke"));
        k.assistent = abschnitt<AssistentKatalog>(l, QStringLiteral("assistent"));
        k.eigentuemerEinblick = abschnitt<EinblickKatalog>(l, QStringLiteral("eigentuemerEinblick"));
        k.wasserzeichen = abschnitt<WasserzeichenKatalog>(l, QStringLiteral("wasserzeichen"));
        k.exposeEinstellungen = abschnitt<ExposeEinstellungenKatalog>(l, QStringLiteral("exposeEinstellungen"));
    } catch (...) {
        danach = std::current_exception();
    }
    // get() rethrows a fault of the thread, which therefore wins over `danach`: with both
    // "objektAbschnitte" and "basis" broken, the one in "objektAbschnitte" is reported. Rethrowing
    // `danach` before this line would turn that order round.
    std::tie(k.verlauf, k.objektAbschnitte) = gross.get();
    if (danach) std::rethrow_exception(danach);
    return k;
}

Katalog Katalog::ausBytes(const QByteArray& bytes) {
    // The format is compared only after the whole value is decoded. A file with format 2 that
    // still fits the schema gives KatalogFehler with 2 as the number found; one that does not fit
    // ends earlier with the decoding error.
    Katalog k = lesen(JSONWert::lesen(bytes));
    if (k.format != formatNummer) throw KatalogFehler::format(k.format);
    return k;
}

Katalog Katalog::laden(const std::optional<QString>& adresse) {
    // No address at all is KatalogFehler; an address whose file cannot be opened is
    // KatalogLesefehler, with the text from QFile.
    if (!adresse) throw KatalogFehler::fehlt();
    QFile datei(*adresse);
    if (!datei.open(QIODevice::ReadOnly)) throw KatalogLesefehler(datei.errorString());
    const QByteArray bytes = datei.readAll();
    // readAll has no failure result of its own, so the error state is asked afterwards. Without
    // this, a read that broke off would reach the decoder as cut-off JSON and be reported as the
    // wrong kind of error.
    if (datei.error() != QFileDevice::NoError) throw KatalogLesefehler(datei.errorString());
    return ausBytes(bytes);
}

Katalog Katalog::ladenOderBeenden(const std::optional<QString>& adresse) {
    QString grund;
    // Success returns from inside the try, so the message below is reached only through one of the
    // catches, each of which fills `grund`.
    try {
        return laden(adresse);
    } catch (const Dekodierfehler& f) {
        grund = f.text();
    } catch (const KatalogFehler& f) {
        grund = f.text();
    } catch (const KatalogLesefehler& f) {
        grund = f.text();
    }
    // The program cannot run without its catalog.
    std::fprintf(stderr, "Katalog %s nicht ladbar: %s\n", qPrintable(adresse.value_or(QString())), qPrintable(grund));
    // abort need not flush open streams, so the reason is pushed out first.
    std::fflush(stderr);
    std::abort();
}

const Katalog& Katalog::standard() {
    // Function-local static: initialised exactly once, concurrent first callers wait.
    // Without the resource there is no address to load from.
    static const Katalog geteilt =
        ladenOderBeenden(Rahmenbuendel::geteilterPfad(QStringLiteral("katalog"), QStringLiteral("json")));
    return geteilt;
}

// ---- Lookups ----

std::optional<QString> Katalog::auswahlText(const QString& liste, const std::optional<QString>& wert) const {
    // An absent and an empty value both count as nothing chosen.
    if (!wert || wert->isEmpty()) return std::nullopt;
    const auto it = auswahl.constFind(liste);
    if (it == auswahl.constEnd()) return wert;
    // The comparison is exact, unlike in auswahlWert. An entry without a label shows its key, and
    // a value that is not in the list is shown as stored.
    for (const Eintrag& e : *it)
        if (e.wert == *wert) return e.text.value_or(*wert);
    return wert;
}

std::optional<QString> Katalog::auswahlWert(const QString& liste, const QString& roh) const {
    const auto it = auswahl.constFind(liste);
    if (it == auswahl.constEnd()) return roh;
    // Three passes from strict to loose, each over the whole list, so that a key match beats a
    // label match even when the label belongs to an earlier entry. This first pass takes `roh`
    // untrimmed. For " wohnung " it finds nothing, the key pass on "wohnung" finds nothing either,
    // and the label "Wohnung" then yields "apartment".
    for (const Eintrag& e : *it)
        if (e.wert == roh) return e.wert;
    const QString t = roh.trimmed();
    // Blank input stands for no entry, unless the exact pass has already found it as a key.
    if (t.isEmpty()) return std::nullopt;
    for (const Eintrag& e : *it)
        if (e.wert.compare(t, Qt::CaseInsensitive) == 0) return e.wert;
    for (const Eintrag& e : *it)
        if (e.text && e.text->compare(t, Qt::CaseInsensitive) == 0) return e.wert;
    return std::nullopt;
}

JSONWert Katalog::auswahlWerte(const QString& feld, const JSONWert& wert) const {
    if (!auswahl.contains(feld)) return wert;
    // Maps one value: what is not text, and text that matches no entry, comes back unchanged, so
    // no input is lost.
    const auto eines = [&](const JSONWert& w) {
        const std::optional<QString> t = w.textWert();
        if (!t) return w;
        const std::optional<QString> schluessel = auswahlWert(feld, *t);
        return schluessel ? JSONWert(*schluessel) : w;
    };
    // Lists are mapped element by element, one level deep, keeping order and length: for a list
    // with "wohnung" and 5, only the text is replaced.
    if (wert.art() != JSONWert::Art::liste) return eines(wert);
    JSONWert::Liste aus;
    for (const JSONWert& e : wert.alsListe()) aus.append(eines(e));
    return JSONWert(aus);
}

std::optional<Katalog::Objekttyp> Katalog::objekttyp(const std::optional<QString>& schluessel) const {
    if (!schluessel) return std::nullopt;
    // The type's own key is tried across all types before any main category, so a category of the
    // same name cannot hide it. A category shared by several types gives the first of them.
    for (const Objekttyp& t : objekttypen)
        if (t.schluessel == *schluessel) return t;
    for (const Objekttyp& t : objekttypen)
        if (t.hauptkategorie == *schluessel) return t;
    return std::nullopt;
}

namespace {
// The number after "step" when the rest reads as a whole decimal number (sign allowed).
std::optional<long long> schrittNummer(const QString& schluessel) {
    if (!schluessel.startsWith(QLatin1String("step"))) return std::nullopt;
    const QByteArray rest = schluessel.mid(4).toUtf8();
    const char* anfang = rest.constData();
    const char* ende = anfang + rest.size();
    if (anfang != ende && *anfang == '+') ++anfang;  // from_chars takes "-" but not "+"
    // After a skipped "+" a "-" would still be accepted by from_chars, so "step+-5" is refused
    // here, as are "step" and "step+", which have no digits.
    if (anfang == ende || (*anfang == '-' && rest.startsWith('+'))) return std::nullopt;
    long long n = 0;
    const auto r = std::from_chars(anfang, ende, n);
    // Both checks are needed: the error code catches missing digits and numbers too large for long
    // long, the end pointer catches trailing characters. "step12" gives 12, "step2b" gives
    // nothing.
    if (r.ec != std::errc() || r.ptr != ende) return std::nullopt;
    return n;
}
}  // namespace

std::optional<QString> Katalog::feldTitel(const QString& feldSchluessel) const {
    const auto baum = texte.objektWert();
    if (!baum) return std::nullopt;
    QList<std::pair<long long, JSONWert>> schritte;
    for (auto it = baum->begin(); it != baum->end(); ++it)
        if (auto n = schrittNummer(it.schluessel())) schritte.append({*n, it.wert()});
    // Sorted by number because as text "step10" would come before "step2". The stable sort keeps
    // keys with equal numbers, such as "step2" and "step02", in the object's order.
    std::stable_sort(schritte.begin(), schritte.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [n, wert] : schritte) {
        // A step that lacks the field, or holds something other than text under it, is passed over
        // and the search goes on with the next one.
        if (auto titel = wert.wert(feldSchluessel); titel && titel->textWert()) return titel->textWert();
    }
    return std::nullopt;
}

std::optional<KatalogObjektAbschnitt> KatalogObjektAbschnitt::mitFeld(const QString& feld) {
    return mitFeld(Katalog::standard(), feld);
}

std::optional<KatalogObjektAbschnitt> KatalogObjektAbschnitt::mitFeld(const Katalog& katalog, const QString& feld) {
    // The search order decides when a field key occurs twice: the basis section first, then the
    // texts section, then the catalog's own list. The result is a copy of the whole section, not
    // just the field.
    QList<KatalogObjektAbschnitt> abschnitte{katalog.basis.abschnitt(), katalog.texteAbschnitt()};
    abschnitte += katalog.objektAbschnitte;
    for (const KatalogObjektAbschnitt& a : abschnitte)
        for (const auto& f : a.felder)
            if (f.schluessel == feld) return a;
    return std::nullopt;
}

Katalog::ObjektAbschnitt Katalog::texteAbschnitt() const {
    using Feld = ObjektAbschnitt::Feld;
    using Eingabe = ObjektAbschnitt::Eingabe;
    ObjektAbschnitt a;
    a.id = QStringLiteral("texte");
    a.titel = QStringLiteral("Titel und Texte");
    a.felder.append(Feld(QStringLiteral("objectTitle"),
                         feldTitel(QStringLiteral("objectTitle")).value_or(QStringLiteral("Titel")), Eingabe::text));
    // The field's key and the key its title is looked up under differ here: "descriptionText" is
    // titled by "description".
    a.felder.append(Feld(QStringLiteral("descriptionText"),
                         feldTitel(QStringLiteral("description")).value_or(QStringLiteral("Beschreibung")),
                         Eingabe::langtext));
    for (const ObjektAnsicht::Beschreibung& b : objektAnsicht.beschreibungen)
        a.felder.append(Feld(b.schluessel, b.titel, Eingabe::langtext));
    return a;
}

Katalog::ObjektAbschnitt Katalog::texteAbschnittMitImport(const JSONWert::Objekt& werte) const {
    ObjektAbschnitt a = texteAbschnitt();
    const auto rest = werte.wert(importRestSchluessel);
    // Added last, and only for a text value; with the key missing or holding another kind of value
    // the section equals texteAbschnitt. mitFeld searches the plain section, so it does not see
    // this field there.
    if (rest && rest->textWert())
        a.felder.append(ObjektAbschnitt::Feld(importRestSchluessel,
                                              QStringLiteral("Sonstiges aus dem Import (nur intern)"),
                                              ObjektAbschnitt::Eingabe::langtext));
    return a;
}
