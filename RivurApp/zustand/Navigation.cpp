/*
 * Holds the user's place in the application and changes it through setters that emit a field's
 * signal only when its value differs. The moves, such as following a jump or signing out, are
 * chains of those setters, so a directly connected slot runs between two steps and sees the fields
 * set so far. The one open sheet lives in a single optional, which oeffnen overwrites and
 * schliessen empties.
 */
#include "zustand/Navigation.h"

#include <array>

namespace {

// Compares before it moves, so an equal value leaves the field alone. T is deduced from both
// arguments, so field and value must have exactly the same type.
template <class T>
bool geaendert(T& feld, T wert) {
    if (feld == wert) return false;
    feld = std::move(wert);
    return true;
}

}  // namespace

// The arguments are pasted into names: (Bereich, bereich, Bereich) yields setzeBereich, which
// writes m_bereich and emits bereichGeaendert.
#define NAVIGATION_SETZER(Name, feld, Typ)                                \
    void Navigation::setze##Name(Typ wert) {                              \
        if (geaendert(m_##feld, std::move(wert))) emit feld##Geaendert(); \
    }

NAVIGATION_SETZER(Bereich, bereich, Bereich)
NAVIGATION_SETZER(ObjektPfad, objektPfad, QList<QUuid>)
NAVIGATION_SETZER(KontaktPfad, kontaktPfad, QList<QUuid>)
NAVIGATION_SETZER(AnfrageAuswahl, anfrageAuswahl, std::optional<QUuid>)
NAVIGATION_SETZER(AnfragenOffen, anfragenOffen, bool)
NAVIGATION_SETZER(Blatt, blatt, std::optional<Blatt>)
NAVIGATION_SETZER(WartenderLink, wartenderLink, std::optional<LinkArt>)
NAVIGATION_SETZER(LinkFehler, linkFehler, std::optional<QString>)
NAVIGATION_SETZER(ObjekteWaehlen, objekteWaehlen, bool)
NAVIGATION_SETZER(GuideOffen, guideOffen, bool)
NAVIGATION_SETZER(WartenderSprung, wartenderSprung, std::optional<Sprung>)
NAVIGATION_SETZER(ObjektAbschnitt, objektAbschnitt, std::optional<QString>)
NAVIGATION_SETZER(OffenesZiel, offenesZiel, std::optional<MitteilungsZiel>)
NAVIGATION_SETZER(TerminOffen, terminOffen, std::optional<QUuid>)

#undef NAVIGATION_SETZER

std::optional<Navigation::Bereich> Navigation::bereichAus(const QString& roh) {
    // A new section must join this list as well as the switch in rohText, or its text is never
    // read back. The comparison is exact, so "Objekte" gives nullopt.
    for (Bereich b : {Bereich::uebersicht, Bereich::objekte, Bereich::kontakte, Bereich::anfragen, Bereich::termine,
                      Bereich::suche})
        if (rohText(b) == roh) return b;
    return std::nullopt;
}

QString Navigation::rohText(Bereich bereich) {
    switch (bereich) {
    case Bereich::uebersicht: return QStringLiteral("uebersicht");
    case Bereich::objekte: return QStringLiteral("objekte");
    case Bereich::kontakte: return QStringLiteral("kontakte");
    case Bereich::anfragen: return QStringLiteral("anfragen");
    case Bereich::termine: return QStringLiteral("termine");
    case Bereich::suche: return QStringLiteral("suche");
    }
    return {};
}

QString Navigation::LinkArt::id() const {
    if (const auto* p = std::get_if<Passwort>(&fall))
        return QStringLiteral("passwort-") + (p->neu ? QStringLiteral("true") : QStringLiteral("false"));
    if (const auto* e = std::get_if<Email>(&fall)) return QStringLiteral("email-") + e->wert;
    if (const auto* e = std::get_if<Einladung>(&fall)) return QStringLiteral("einladung-") + e->token;
    // Only Is24 is left here; a further alternative in the variant needs its own branch above,
    // since std::get would throw for it.
    const auto& i = std::get<Is24>(fall);
    return QStringLiteral("is24-") + i.oauthToken.value_or(QString());
}

void Navigation::oeffnen(Blatt blatt) { setzeBlatt(std::move(blatt)); }

void Navigation::schliessen() { setzeBlatt(std::nullopt); }

void Navigation::objektZeigen(const QUuid& id) {
    setzeBereich(Bereich::objekte);
    // With the path [A, B], asking for A steps back to [A], while asking for B or for some other C
    // replaces the path with that one id.
    if (m_objektPfad.size() >= 2 && m_objektPfad.at(m_objektPfad.size() - 2) == id) {
        // Changed in place, past the setter, so the signal is emitted by hand.
        m_objektPfad.removeLast();
        emit objektPfadGeaendert();
        return;
    }
    setzeObjektPfad({id});
}

void Navigation::kontaktOeffnen(const QUuid& id) {
    setzeAnfragenOffen(false);
    setzeKontaktPfad({id});
    setzeBereich(Bereich::kontakte);
}

void Navigation::anfrageZeigen(std::optional<QUuid> id, bool imKontaktbereich) {
    setzeAnfrageAuswahl(std::move(id));
    if (imKontaktbereich) {
        setzeBereich(Bereich::kontakte);
        setzeAnfragenOffen(true);
    } else {
        setzeBereich(Bereich::anfragen);
    }
}

void Navigation::springen(const Sprung& sprung) {
    if (const auto* k = sprung.als<Sprung::Kamera>()) {
        oeffnen(Blatt{Blatt::Kamera{KameraZiel{k->id}}});
        return;
    }
    if (sprung.als<Sprung::NeuesObjekt>()) {
        oeffnen(Blatt{Blatt::NeuesObjekt{NeuWeg::auswahl}});
        return;
    }
    // Any other jump closes the sheets a jump opens.
    schliessenWenn<Blatt::Kamera>();
    schliessenWenn<Blatt::NeuesObjekt>();
    if (const auto* z = sprung.als<MitteilungsZiel>()) setzeOffenesZiel(*z);
}

void Navigation::linkZustellen() {
    // While a link sheet is open the link keeps waiting, and this must be called again once that
    // sheet is closed. A sheet of another kind is replaced.
    if (!m_wartenderLink || offen<Blatt::Link>()) return;
    // Moved out before the field is cleared, as clearing destroys the optional's content. Clearing
    // comes before opening, so a slot on blattGeaendert that calls this again finds nothing
    // waiting.
    auto link = std::move(*m_wartenderLink);
    setzeWartenderLink(std::nullopt);
    oeffnen(Blatt{Blatt::Link{std::move(link)}});
}

void Navigation::abmelden() {
    setzeObjektPfad({});
    setzeKontaktPfad({});
    setzeOffenesZiel(std::nullopt);
    setzeTerminOffen(std::nullopt);
    setzeWartenderSprung(std::nullopt);
    schliessenWenn<Blatt::Kamera>();
    schliessenWenn<Blatt::Termin>();
    schliessenWenn<Blatt::NeuerTermin>();
    setzeAnfrageAuswahl(std::nullopt);
    setzeAnfragenOffen(false);
    setzeBereich(Bereich::uebersicht);
    schliessenWenn<Blatt::Konto>();
    schliessenWenn<Blatt::Link>();
    setzeWartenderLink(std::nullopt);
}

namespace {
// Read in both directions, by neuWegAus and rohText. A new way needs a row here and a larger array
// size.
constexpr std::array<std::pair<Navigation::NeuWeg, const char*>, 10> neuWege{{
    {Navigation::NeuWeg::auswahl, "auswahl"},
    {Navigation::NeuWeg::dateien, "dateien"},
    {Navigation::NeuWeg::fotos, "fotos"},
    {Navigation::NeuWeg::scan, "scan"},
    {Navigation::NeuWeg::sprache, "sprache"},
    {Navigation::NeuWeg::link, "link"},
    {Navigation::NeuWeg::website, "website"},
    {Navigation::NeuWeg::hand, "hand"},
    {Navigation::NeuWeg::bestand, "bestand"},
    {Navigation::NeuWeg::is24, "is24"},
}};
}  // namespace

std::optional<Navigation::NeuWeg> Navigation::neuWegAus(const QString& roh) {
    for (const auto& [weg, text] : neuWege)
        if (roh == QLatin1String(text)) return weg;
    return std::nullopt;
}

QString Navigation::rohText(NeuWeg weg) {
    for (const auto& [w, text] : neuWege)
        if (w == weg) return QLatin1String(text);
    return {};
}
