/*
 * Carries a public profile between its stored row, an editing form made mostly of plain texts, and
 * JSON. A row is read into ProfilZeile, ProfilFormular is built from it, and ProfilFormular::json
 * turns the edited texts back into column values; eigenesJson and ProfilFormular::lesen store and
 * restore the form itself, texts as typed. Column list, default visibility and career titles come
 * from the catalogue, with built-in fallbacks when it has no profile part. The rules in
 * ProfilRegeln parse, clean and sort the values, and the hash functions fold each type's fields
 * into one number.
 */
#include "profil/Profil.h"

#include "katalog/Katalog.h"
#include "kern/ExterneAdresse.h"
#include "kern/Text.h"
#include "kern/json/JSONKit.h"
#include "kern/json/Streuwert.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// A missing object gives none, which differs from an empty map: the row can then tell "nothing
// stored" from "stored without entries".
std::optional<QMap<QString, bool>> optKarte(const JSONLeser& l, const QString& s) {
    const std::optional<JSONLeser> o = l.optObjekt(s);
    if (!o) return std::nullopt;
    QMap<QString, bool> karte;
    for (auto it = o->objekt().begin(); it != o->objekt().end(); ++it)
        karte.insert(it.schluessel(), o->wahr(it.schluessel()));
    return karte;
}

// Text of white space alone becomes null, so a blank field is not stored as an empty text.
QJsonValue textOderNull(const QString& text) {
    const QString t = Text::getrimmt(text);
    return t.isEmpty() ? QJsonValue() : QJsonValue(t);
}

// An entry that cannot be normalised is kept trimmed instead of being lost; a blank one becomes
// null.
QJsonValue adresse(const QString& text) {
    if (const std::optional<QString> n = ExterneAdresse::normalisiert(text)) return *n;
    return textOderNull(text);
}

// Not trimmed, so leading spaces and line breaks of a text survive. Only a truly empty text
// becomes null; a single space is still written as text.
QJsonValue roh(const QString& text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

// An empty text gives an empty array, not null.
QJsonArray liste(const QString& text) { return QJsonArray::fromStringList(ProfilRegeln::liste(text)); }

QJsonObject karte(const QMap<QString, bool>& m) {
    QJsonObject o;
    for (auto it = m.cbegin(); it != m.cend(); ++it) o.insert(it.key(), it.value());
    return o;
}

// Points into the standard catalogue and is not owned by the caller. It is null when the catalogue
// has no profile part, so callers need a fallback.
const KatalogProfil* katalog() {
    const auto& p = Katalog::standard().profil;
    return p ? &*p : nullptr;
}

}  // namespace

// All columns are read as optional, so a column left out of the query is not noticed here but
// looks like one without a value. Keep the keys in step with json() and ProfilRegeln::spalten().
ProfilZeile ProfilZeile::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    ProfilZeile z;
    z.bio = l.optText(QStringLiteral("bio"));
    z.headline = l.optText(QStringLiteral("headline"));
    z.specializations = l.optTexte(QStringLiteral("specializations"));
    z.regions = l.optTexte(QStringLiteral("regions"));
    z.avatar_path = l.optText(QStringLiteral("avatar_path"));
    z.cover_image_path = l.optText(QStringLiteral("cover_image_path"));
    z.is_public = l.optWahr(QStringLiteral("is_public"));
    z.years_experience = l.optZahl(QStringLiteral("years_experience"));
    z.languages = l.optTexte(QStringLiteral("languages"));
    z.website_url = l.optText(QStringLiteral("website_url"));
    z.phone_public = l.optText(QStringLiteral("phone_public"));
    z.linkedin_url = l.optText(QStringLiteral("linkedin_url"));
    z.xing_url = l.optText(QStringLiteral("xing_url"));
    z.contact_email = l.optText(QStringLiteral("contact_email"));
    z.mobile_public = l.optText(QStringLiteral("mobile_public"));
    z.fax_public = l.optText(QStringLiteral("fax_public"));
    z.position_title = l.optText(QStringLiteral("position_title"));
    z.instagram_url = l.optText(QStringLiteral("instagram_url"));
    z.facebook_url = l.optText(QStringLiteral("facebook_url"));
    z.address_street = l.optText(QStringLiteral("address_street"));
    z.address_postal_code = l.optText(QStringLiteral("address_postal_code"));
    z.address_city = l.optText(QStringLiteral("address_city"));
    z.address_country = l.optText(QStringLiteral("address_country"));
    z.contact_visibility = optKarte(l, QStringLiteral("contact_visibility"));
    return z;
}

// Columns without a value are left out, whereas ProfilFormular::json writes null for them. A value
// that is set but empty is still written, as "" or [].
JSONWert ProfilZeile::json() const {
    QJsonObject o;
    const auto t = [&](const char* k, const std::optional<QString>& v) {
        if (v) o.insert(QLatin1String(k), *v);
    };
    const auto l = [&](const char* k, const std::optional<QStringList>& v) {
        if (v) o.insert(QLatin1String(k), QJsonArray::fromStringList(*v));
    };
    t("bio", bio);
    t("headline", headline);
    l("specializations", specializations);
    l("regions", regions);
    t("avatar_path", avatar_path);
    t("cover_image_path", cover_image_path);
    if (is_public) o.insert(u"is_public", *is_public);
    if (years_experience) o.insert(u"years_experience", *years_experience);
    l("languages", languages);
    t("website_url", website_url);
    t("phone_public", phone_public);
    t("linkedin_url", linkedin_url);
    t("xing_url", xing_url);
    t("contact_email", contact_email);
    t("mobile_public", mobile_public);
    t("fax_public", fax_public);
    t("position_title", position_title);
    t("instagram_url", instagram_url);
    t("facebook_url", facebook_url);
    t("address_street", address_street);
    t("address_postal_code", address_postal_code);
    t("address_city", address_city);
    t("address_country", address_country);
    if (contact_visibility) o.insert(u"contact_visibility", karte(*contact_visibility));
    return JSONWert::ausQt(o);
}

// Starts with the default visibility, so the other constructor and lesen only have to lay stored
// entries over it.
ProfilFormular::ProfilFormular() : visibility(ProfilRegeln::standardSichtbarkeit()) {}

// Without a row the form stays at its defaults. Otherwise missing texts become empty texts,
// because the form does not distinguish "missing" from "empty" except for the two image paths.
ProfilFormular::ProfilFormular(const std::optional<ProfilZeile>& zeile) : ProfilFormular() {
    if (!zeile) return;
    const ProfilZeile& z = *zeile;
    const auto t = [](const std::optional<QString>& v) { return v.value_or(QString()); };
    // A list is edited as one text: {"A", "B"} becomes "A, B", and ProfilRegeln::liste splits it
    // at the commas again in json().
    const auto l = [](const std::optional<QStringList>& v) { return v ? v->join(QStringLiteral(", ")) : QString(); };
    headline = t(z.headline);
    bio = t(z.bio);
    specializations = l(z.specializations);
    regions = l(z.regions);
    // A row without the flag counts as public.
    isPublic = z.is_public.value_or(true);
    avatarPath = z.avatar_path;
    coverPath = z.cover_image_path;
    yearsExperience = z.years_experience ? ProfilRegeln::jahreText(*z.years_experience) : QString();
    languages = l(z.languages);
    websiteUrl = t(z.website_url);
    phonePublic = t(z.phone_public);
    linkedinUrl = t(z.linkedin_url);
    xingUrl = t(z.xing_url);
    contactEmail = t(z.contact_email);
    mobilePublic = t(z.mobile_public);
    faxPublic = t(z.fax_public);
    positionTitle = t(z.position_title);
    instagramUrl = t(z.instagram_url);
    facebookUrl = t(z.facebook_url);
    addressStreet = t(z.address_street);
    addressPostalCode = t(z.address_postal_code);
    addressCity = t(z.address_city);
    addressCountry = t(z.address_country);
    // Stored entries overwrite the defaults key by key; a key the row does not hold keeps its
    // default, and an additional key is kept as well.
    if (z.contact_visibility)
        for (auto it = z.contact_visibility->cbegin(); it != z.contact_visibility->cend(); ++it)
            visibility.insert(it.key(), it.value());
}

// Writes the form under the column names. Its keys are always present, with null for an emptied
// text, so that clearing a field is visible to the receiver. The avatar and cover paths are not
// among them: this object says nothing about the images.
JSONWert::Objekt ProfilFormular::json() const {
    QJsonObject o;
    o.insert(u"headline", roh(headline));
    o.insert(u"bio", roh(bio));
    o.insert(u"specializations", liste(specializations));
    o.insert(u"regions", liste(regions));
    o.insert(u"languages", liste(languages));
    const std::optional<qint64> jahre = ProfilRegeln::jahre(yearsExperience);
    // Tests whether there is a number, not its value: "0" is written as 0, while empty or
    // unreadable text becomes null.
    o.insert(u"years_experience", jahre ? QJsonValue(static_cast<double>(*jahre)) : QJsonValue());
    o.insert(u"website_url", adresse(websiteUrl));
    o.insert(u"phone_public", textOderNull(phonePublic));
    o.insert(u"linkedin_url", adresse(linkedinUrl));
    o.insert(u"xing_url", adresse(xingUrl));
    o.insert(u"contact_email", textOderNull(contactEmail));
    o.insert(u"mobile_public", textOderNull(mobilePublic));
    o.insert(u"fax_public", textOderNull(faxPublic));
    o.insert(u"position_title", textOderNull(positionTitle));
    o.insert(u"instagram_url", adresse(instagramUrl));
    o.insert(u"facebook_url", adresse(facebookUrl));
    o.insert(u"address_street", textOderNull(addressStreet));
    o.insert(u"address_postal_code", textOderNull(addressPostalCode));
    o.insert(u"address_city", textOderNull(addressCity));
    o.insert(u"address_country", textOderNull(addressCountry));
    o.insert(u"contact_visibility", karte(visibility));
    o.insert(u"is_public", isPublic);
    return JSONWert::Objekt(o);
}

std::optional<QString> ProfilFormular::emailFehler() const {
    static const QRegularExpression muster(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    const QString t = Text::getrimmt(contactEmail);
    if (t.isEmpty() || muster.match(t).hasMatch()) return std::nullopt;
    return emailMeldung;
}

// Keeps the editing state exactly as typed: nothing is trimmed, lists stay one text and a
// half-typed number of years survives. The keys are the form's own names, not the columns, and
// must match those in lesen.
JSONWert ProfilFormular::eigenesJson() const {
    QJsonObject o;
    const auto pfad = [](const std::optional<QString>& p) { return p ? QJsonValue(*p) : QJsonValue(); };
    o.insert(u"headline", headline);
    o.insert(u"bio", bio);
    o.insert(u"specializations", specializations);
    o.insert(u"regions", regions);
    o.insert(u"isPublic", isPublic);
    o.insert(u"avatarPath", pfad(avatarPath));
    o.insert(u"coverPath", pfad(coverPath));
    o.insert(u"yearsExperience", yearsExperience);
    o.insert(u"languages", languages);
    o.insert(u"websiteUrl", websiteUrl);
    o.insert(u"phonePublic", phonePublic);
    o.insert(u"linkedinUrl", linkedinUrl);
    o.insert(u"xingUrl", xingUrl);
    o.insert(u"contactEmail", contactEmail);
    o.insert(u"mobilePublic", mobilePublic);
    o.insert(u"faxPublic", faxPublic);
    o.insert(u"positionTitle", positionTitle);
    o.insert(u"instagramUrl", instagramUrl);
    o.insert(u"facebookUrl", facebookUrl);
    o.insert(u"addressStreet", addressStreet);
    o.insert(u"addressPostalCode", addressPostalCode);
    o.insert(u"addressCity", addressCity);
    o.insert(u"addressCountry", addressCountry);
    o.insert(u"visibility", karte(visibility));
    return JSONWert::ausQt(o);
}

// Counterpart of eigenesJson. The image paths are read as optional because eigenesJson writes null
// when there is none.
ProfilFormular ProfilFormular::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    ProfilFormular f;
    const auto t = [&](const char* k) { return l.text(QLatin1String(k)); };
    f.headline = t("headline");
    f.bio = t("bio");
    f.specializations = t("specializations");
    f.regions = t("regions");
    f.isPublic = l.wahr(QStringLiteral("isPublic"));
    f.avatarPath = l.optText(QStringLiteral("avatarPath"));
    f.coverPath = l.optText(QStringLiteral("coverPath"));
    f.yearsExperience = t("yearsExperience");
    f.languages = t("languages");
    f.websiteUrl = t("websiteUrl");
    f.phonePublic = t("phonePublic");
    f.linkedinUrl = t("linkedinUrl");
    f.xingUrl = t("xingUrl");
    f.contactEmail = t("contactEmail");
    f.mobilePublic = t("mobilePublic");
    f.faxPublic = t("faxPublic");
    f.positionTitle = t("positionTitle");
    f.instagramUrl = t("instagramUrl");
    f.facebookUrl = t("facebookUrl");
    f.addressStreet = t("addressStreet");
    f.addressPostalCode = t("addressPostalCode");
    f.addressCity = t("addressCity");
    f.addressCountry = t("addressCountry");
    // The form already holds the default visibility, so keys absent from the stored object keep
    // their default.
    const JSONLeser v = l.objektLeser(QStringLiteral("visibility"));
    for (auto it = v.objekt().begin(); it != v.objekt().end(); ++it)
        f.visibility.insert(it.schluessel(), v.wahr(it.schluessel()));
    return f;
}

Faehigkeit Faehigkeit::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    // The values are handed over by position, so their order here must follow that of the type.
    return {l.kennung(QStringLiteral("id")), l.text(QStringLiteral("name")),
            l.ganz(QStringLiteral("endorsement_count"))};
}

JSONWert Faehigkeit::json() const {
    JSONSchreiber s;
    s.setzen(u"id", id).setzen(u"name", name).setzen(u"endorsement_count", endorsement_count);
    return s.wert();
}

// The type stays raw text, so an entry whose type the catalogue does not know keeps it when
// written back. Unlike in Faehigkeit, the id is optional.
Werdegang Werdegang::lesen(const JSONWert& wert, const QString& pfad) {
    const JSONLeser l(wert, pfad);
    Werdegang w;
    w.id = l.optKennung(QStringLiteral("id"));
    w.type = l.text(QStringLiteral("type"));
    w.title = l.text(QStringLiteral("title"));
    w.organization = l.optText(QStringLiteral("organization"));
    w.period_start = l.optText(QStringLiteral("period_start"));
    w.period_end = l.optText(QStringLiteral("period_end"));
    w.description = l.optText(QStringLiteral("description"));
    w.sort_order = l.optGanz(QStringLiteral("sort_order"));
    return w;
}

JSONWert Werdegang::json() const {
    JSONSchreiber s;
    s.optional(u"id", id).setzen(u"type", type).setzen(u"title", title).optional(u"organization", organization);
    s.optional(u"period_start", period_start).optional(u"period_end", period_end).optional(u"description", description);
    s.optional(u"sort_order", sort_order);
    return s.wert();
}

// Falls back to the raw type when there is no catalogue part or no entry with this value.
QString Werdegang::artTitel() const {
    if (const KatalogProfil* k = katalog())
        for (const auto& wahl : k->werdegangArten)
            if (wahl.wert == type) return wahl.titel;
    return type;
}

// Matches the exact lower-case texts that rohText writes; anything else, "Avatar" included, gives
// none.
std::optional<ProfilBildArt> profilBildArt(const QString& roh) {
    if (roh == u"avatar") return ProfilBildArt::avatar;
    if (roh == u"cover") return ProfilBildArt::cover;
    return std::nullopt;
}

// Whatever is not avatar is written as "cover", so a further kind needs its own branch here and in
// profilBildArt.
QString rohText(ProfilBildArt art) {
    return art == ProfilBildArt::avatar ? QStringLiteral("avatar") : QStringLiteral("cover");
}

// Equal values must have equal hashes, or lookups in a hash table miss them. So only fields that
// also take part in the comparison may be mixed in; this holds for the hash functions below too.
size_t qHash(const ProfilFormular& f, size_t seed) {
    Streuwert s(seed);
    s << f.headline << f.bio << f.specializations << f.regions << f.isPublic << f.avatarPath << f.coverPath
      << f.yearsExperience << f.languages << f.websiteUrl << f.phonePublic << f.linkedinUrl << f.xingUrl
      << f.contactEmail << f.mobilePublic << f.faxPublic << f.positionTitle << f.instagramUrl << f.facebookUrl
      << f.addressStreet << f.addressPostalCode << f.addressCity << f.addressCountry << f.visibility;
    return s.wert();
}

size_t qHash(const ProfilZeile& z, size_t seed) {
    Streuwert s(seed);
    s << z.bio << z.headline << z.specializations << z.regions << z.avatar_path << z.cover_image_path << z.is_public
      << z.years_experience << z.languages << z.website_url << z.phone_public << z.linkedin_url << z.xing_url
      << z.contact_email << z.mobile_public << z.fax_public << z.position_title << z.instagram_url << z.facebook_url
      << z.address_street << z.address_postal_code << z.address_city << z.address_country << z.contact_visibility;
    return s.wert();
}

size_t qHash(const Faehigkeit& f, size_t seed) {
    Streuwert s(seed);
    s << f.id << f.name << f.endorsement_count;
    return s.wert();
}

size_t qHash(const Werdegang& w, size_t seed) {
    Streuwert s(seed);
    s << w.id << w.type << w.title << w.organization << w.period_start << w.period_end << w.description << w.sort_order;
    return s.wert();
}

size_t qHash(const ProfilStand& p, size_t seed) {
    Streuwert s(seed);
    // The form enters as its own finished hash, computed without passing on the seed; the seed
    // takes effect through the Streuwert.
    s << p.brokerID << p.organisationID << p.name << p.land << p.firma << p.email << qHash(p.formular) << p.faehigkeiten
      << p.werdegang;
    return s.wert();
}

namespace ProfilRegeln {

// Works on a copy. The title is trimmed but may end up empty, as it is not optional; period, type
// and sort order pass through unchanged.
Werdegang bereinigt(const Werdegang& eintrag) {
    Werdegang w = eintrag;
    w.title = Text::getrimmt(w.title);
    // A blank optional text becomes none: "  " is removed, " ABC " becomes "ABC".
    const auto leerWeg = [](std::optional<QString>& t) {
        if (!t) return;
        *t = Text::getrimmt(*t);
        if (t->isEmpty()) t.reset();
    };
    leerWeg(w.organization);
    leerWeg(w.description);
    return w;
}

// The fallback names the same columns that ProfilZeile::lesen reads. A column missing from the
// query would reach the form as empty, and ProfilFormular::json would then write null over the
// stored value, the two image paths excepted. Extend the reader and this list together.
QString spalten() {
    if (const KatalogProfil* k = katalog()) return k->spalten;
    return QStringLiteral(
        "bio, headline, specializations, regions, avatar_path, cover_image_path, is_public, years_experience, "
        "languages, website_url, "
        "phone_public, linkedin_url, xing_url, contact_email, mobile_public, fax_public, position_title, "
        "instagram_url, facebook_url, "
        "address_street, address_postal_code, address_city, address_country, contact_visibility");
}

QMap<QString, bool> standardSichtbarkeit() {
    if (const KatalogProfil* k = katalog()) {
        QMap<QString, bool> m;
        for (auto it = k->sichtbarkeit.cbegin(); it != k->sichtbarkeit.cend(); ++it) m.insert(it.key(), it.value());
        return m;
    }
    // Without a catalogue, website, phone and the four networks start as visible; e-mail, mobile,
    // fax, position and address start as hidden until switched on.
    return {{QStringLiteral("website"), true},        {QStringLiteral("phone"), true},
            {QStringLiteral("linkedin"), true},       {QStringLiteral("xing"), true},
            {QStringLiteral("contact_email"), false}, {QStringLiteral("mobile"), false},
            {QStringLiteral("fax"), false},           {QStringLiteral("position"), false},
            {QStringLiteral("instagram"), true},      {QStringLiteral("facebook"), true},
            {QStringLiteral("address"), false}};
}

// Reads typed years as whole years, rounded down: "7.9" gives 7, "1e1" gives 10, "-3" gives 0.
// Empty text, "7,5" with a comma and anything else that is not a plain number give none.
std::optional<qint64> jahre(const QString& text) {
    static const QRegularExpression zahl(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = Text::getrimmt(text);
    if (t.isEmpty() || !zahl.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    const double unten = std::floor(d);
    // Covers negative input and fractions below one, so the result is never negative.
    if (unten <= 0) return 0;
    // A qint64 ends near 9.22e18, and converting a larger double is undefined; the limit stays
    // just under that.
    if (unten >= 9.2e18) return std::nullopt;
    return static_cast<qint64>(unten);
}

// Splits at commas and drops blank parts: "A, , B," gives "A" and "B". Order and duplicates are
// kept.
QStringList liste(const QString& text) {
    QStringList teile;
    for (const QString& teil : text.split(u',')) {
        const QString t = Text::getrimmt(teil);
        if (!t.isEmpty()) teile.append(t);
    }
    return teile;
}

// Whole numbers appear without a fraction, so 7.0 is "7" while 7.5 stays "7.5". Below 1e15 a
// double holds whole numbers exactly and the cast fits; NaN and infinity fail the first test and
// never reach the cast.
QString jahreText(double zahl) {
    if (std::isfinite(zahl) && zahl == std::trunc(zahl) && std::fabs(zahl) < 1e15)
        return QString::number(static_cast<qint64>(zahl));
    return QString::number(zahl, 'g', QLocale::FloatingPointShortest);
}

// Sorts a copy, highest endorsement count first and ties by name. The stable sort leaves entries
// equal in both in their incoming order.
QList<Faehigkeit> sortiert(QList<Faehigkeit> liste) {
    std::stable_sort(liste.begin(), liste.end(), [](const Faehigkeit& a, const Faehigkeit& b) {
        if (a.endorsement_count != b.endorsement_count) return a.endorsement_count > b.endorsement_count;
        // Normalising first makes an "ä" typed as one character equal to one built from letter and
        // accent. The comparison then goes by code point, not by language: "Z" comes before "a",
        // and "Ä" after both.
        return a.name.normalized(QString::NormalizationForm_C).toUcs4() <
               b.name.normalized(QString::NormalizationForm_C).toUcs4();
    });
    return liste;
}

}  // namespace ProfilRegeln
