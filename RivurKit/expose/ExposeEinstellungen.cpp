/*
 * Builds an office's settings by laying stored values over the catalog's defaults, then answers
 * typed questions about that one map. Readers tolerate missing keys and wrong types by falling
 * back to a fixed value, so loading never has to check types. bereinigt() normalises through the
 * same readers, and weichtAb() compares two such results, so differences that normalising removes
 * do not count as a change.
 */
#include "expose/ExposeEinstellungen.h"

#include "kern/Text.h"

namespace {

// Unlike Text::getrimmt, which the free texts go through, this strips nothing but spaces and tabs;
// a line break at either end stays. A blank text ends with a == e and gives "".
QString ohneLeerUndTab(const QString& t) {
    qsizetype a = 0, e = t.size();
    while (a < e && (t.at(a) == u' ' || t.at(a) == u'\t')) ++a;
    while (e > a && (t.at(e - 1) == u' ' || t.at(e - 1) == u'\t')) --e;
    return t.mid(a, e - a);
}

// Full-width digits and the letters A to F in both cases count too; each is one UTF-16 unit, so
// testing unit by unit is enough.
bool hexZiffer(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') ||
           (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF26) || (c >= 0xFF41 && c <= 0xFF46);
}

}  // namespace

ExposeEinstellungen ExposeEinstellungen::aus(const std::optional<JSONWert::Objekt>& gespeichert,
                                             const Katalog& katalog) {
    ExposeEinstellungen e;
    if (katalog.exposeEinstellungen)
        for (auto it = katalog.exposeEinstellungen->vorgaben.cbegin();
             it != katalog.exposeEinstellungen->vorgaben.cend(); ++it)
            e.werte.setzen(it.key(), it.value());
    // Must run after the defaults: a stored null is kept only where no default exists, so the key
    // is then present with null.
    if (gespeichert)
        for (const auto& [k, w] : *gespeichert)
            if (!w.istNull() || !e.werte.enthaelt(k)) e.werte.setzen(k, w);
    return e;
}

const QStringList& ExposeEinstellungen::textSchluessel() {
    static const QStringList s{"agent_name",       "office_address", "agent_phone",     "agent_email",
                               "website",          "agent_bio",      "commission_text", "default_description_text",
                               "custom_disclaimer"};
    return s;
}
const QStringList& ExposeEinstellungen::wahlSchluessel() {
    static const QStringList s{"primary_color", "accent_color",    "font_style",
                               "cover_style",   "gallery_density", "density"};
    return s;
}
const QStringList& ExposeEinstellungen::schalterSchluessel() {
    static const QStringList s{"show_location", "show_floorplans", "show_energy", "show_legal", "show_disclaimer"};
    return s;
}
const QStringList& ExposeEinstellungen::pfadSchluessel() {
    static const QStringList s{"logo_path", "agent_photo_path"};
    return s;
}

QString ExposeEinstellungen::text(const QString& schluessel) const {
    const auto w = werte.wert(schluessel);
    return w && w->textWert() ? *w->textWert() : QString();
}

bool ExposeEinstellungen::schalter(const QString& schluessel) const {
    const auto w = werte.wert(schluessel);
    return w && w->wahrWert() ? *w->wahrWert() : true;
}

// Keys outside the four lists drop out here, so a changed watermark value alone does not make
// weichtAb() true.
JSONWert::Objekt ExposeEinstellungen::bereinigt() const {
    JSONWert::Objekt p;
    for (const QString& k : textSchluessel()) {
        const QString t = Text::getrimmt(text(k));
        // A blank text is sent as null, while a blank or missing choice below is sent as "".
        p.setzen(k, t.isEmpty() ? JSONWert() : JSONWert(t));
    }
    for (const QString& k : wahlSchluessel()) p.setzen(k, JSONWert(ohneLeerUndTab(text(k))));
    for (const QString& k : schalterSchluessel()) p.setzen(k, JSONWert(schalter(k)));
    // Paths pass through with their stored type; a missing one becomes null.
    for (const QString& k : pfadSchluessel()) p.setzen(k, werte.wert(k).value_or(JSONWert()));
    return p;
}

bool ExposeEinstellungen::istHexFarbe(const QString& text) {
    const QString t = ohneLeerUndTab(text);
    // The size test comes first, so the fixed indexes 0 to 6 exist.
    if (t.size() != 7 || Text::zeichenAnzahl(t) != 7 || t.at(0) != u'#') return false;
    for (qsizetype i = 1; i < 7; ++i)
        if (!hexZiffer(t.at(i).unicode())) return false;
    return true;
}

// Both colours must be present as text; a missing one is invalid, not defaulted.
bool ExposeEinstellungen::farbenGueltig() const {
    for (const char* k : {"primary_color", "accent_color"}) {
        const auto w = werte.wert(QLatin1StringView(k));
        if (!w || !w->textWert() || !istHexFarbe(*w->textWert())) return false;
    }
    return true;
}

// Missing or not a Boolean means off, the opposite of schalter().
bool ExposeEinstellungen::wasserzeichenAktiv() const {
    const auto w = werte.wert(QLatin1StringView("watermark_enabled"));
    return w && w->wahrWert() ? *w->wahrWert() : false;
}

std::optional<QString> ExposeEinstellungen::wasserzeichenLogoPfad() const {
    const auto w = werte.wert(QLatin1StringView("watermark_logo_path"));
    if (!w || !w->textWert()) return std::nullopt;
    return nilWennLeer(Text::getrimmt(*w->textWert()));
}
