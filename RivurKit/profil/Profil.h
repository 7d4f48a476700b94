#pragma once

#include "kern/json/JSONWert.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// One row of "broker_profiles" as read; every column may be missing or null.
struct ProfilZeile {
    std::optional<QString> bio;
    std::optional<QString> headline;
    std::optional<QStringList> specializations;
    std::optional<QStringList> regions;
    std::optional<QString> avatar_path;
    std::optional<QString> cover_image_path;
    std::optional<bool> is_public;
    std::optional<double> years_experience;
    std::optional<QStringList> languages;
    std::optional<QString> website_url;
    std::optional<QString> phone_public;
    std::optional<QString> linkedin_url;
    std::optional<QString> xing_url;
    std::optional<QString> contact_email;
    std::optional<QString> mobile_public;
    std::optional<QString> fax_public;
    std::optional<QString> position_title;
    std::optional<QString> instagram_url;
    std::optional<QString> facebook_url;
    std::optional<QString> address_street;
    std::optional<QString> address_postal_code;
    std::optional<QString> address_city;
    std::optional<QString> address_country;
    std::optional<QMap<QString, bool>> contact_visibility;

    // Throws Dekodierfehler when a present column has another type.
    static ProfilZeile lesen(const JSONWert& wert, const QString& pfad = {});
    // Absent columns are left out.
    JSONWert json() const;

    friend bool operator==(const ProfilZeile&, const ProfilZeile&) = default;
};

// The editable public profile; lists and years stay the text the user typed.
struct ProfilFormular {
    QString headline;
    QString bio;
    QString specializations;
    QString regions;
    bool isPublic = true;
    std::optional<QString> avatarPath;
    std::optional<QString> coverPath;
    QString yearsExperience;
    QString languages;
    QString websiteUrl;
    QString phonePublic;
    QString linkedinUrl;
    QString xingUrl;
    QString contactEmail;
    QString mobilePublic;
    QString faxPublic;
    QString positionTitle;
    QString instagramUrl;
    QString facebookUrl;
    QString addressStreet;
    QString addressPostalCode;
    QString addressCity;
    QString addressCountry;
    QMap<QString, bool> visibility;

    ProfilFormular();
    // The form as the editor shows a loaded row; no row gives the default form.
    explicit ProfilFormular(const std::optional<ProfilZeile>& zeile);

    // The 22 column values of the row update (no picture paths); emptied fields become null.
    JSONWert::Objekt json() const;
    // The message for an unusable contact e-mail; nothing when it is empty or acceptable.
    std::optional<QString> emailFehler() const;

    // The form's own JSON: all 24 keys; only the picture paths may be missing when reading.
    JSONWert eigenesJson() const;
    static ProfilFormular lesen(const JSONWert& wert, const QString& pfad = {});

    static inline const QString emailMeldung = QStringLiteral("Bitte eine gültige Kontakt-E-Mail eingeben.");

    friend bool operator==(const ProfilFormular&, const ProfilFormular&) = default;
};

// A skill of the broker, a row of "broker_skills".
struct Faehigkeit {
    QUuid id;
    QString name;
    qint64 endorsement_count = 0;

    static Faehigkeit lesen(const JSONWert& wert, const QString& pfad = {});
    JSONWert json() const;
    friend bool operator==(const Faehigkeit&, const Faehigkeit&) = default;
};

// A career entry, a row of "broker_credentials"; without id until it is saved.
struct Werdegang {
    std::optional<QUuid> id;
    QString type = QStringLiteral("experience");
    QString title;
    std::optional<QString> organization;
    std::optional<QString> period_start;  // "yyyy-MM-dd"
    std::optional<QString> period_end;
    std::optional<QString> description;
    std::optional<qint64> sort_order;

    static Werdegang lesen(const JSONWert& wert, const QString& pfad = {});
    JSONWert json() const;
    // The shown title of the entry's kind.
    QString artTitel() const;
    friend bool operator==(const Werdegang&, const Werdegang&) = default;
};

// The whole profile as loaded.
struct ProfilStand {
    QUuid brokerID;
    std::optional<QUuid> organisationID;
    QString name;
    QString land;
    QString firma;
    std::optional<QString> email;
    ProfilFormular formular;
    QList<Faehigkeit> faehigkeiten;
    QList<Werdegang> werdegang;
    friend bool operator==(const ProfilStand&, const ProfilStand&) = default;
};

enum class ProfilBildArt { avatar, cover };
std::optional<ProfilBildArt> profilBildArt(const QString& roh);
QString rohText(ProfilBildArt art);

size_t qHash(const ProfilFormular& f, size_t seed = 0);
size_t qHash(const ProfilZeile& z, size_t seed = 0);
size_t qHash(const Faehigkeit& f, size_t seed = 0);
size_t qHash(const Werdegang& w, size_t seed = 0);
size_t qHash(const ProfilStand& s, size_t seed = 0);

namespace ProfilRegeln {

// Title trimmed; organization and description trimmed and absent when empty.
Werdegang bereinigt(const Werdegang& eintrag);
// The columns of the profile row, separated by ", ".
QString spalten();
QMap<QString, bool> standardSichtbarkeit();
// The update rules of single values, exposed for the screens and the tests.
std::optional<qint64> jahre(const QString& text);
QStringList liste(const QString& text);
// Years of a row as the form shows them.
QString jahreText(double zahl);
// Skills in loading order: endorsements descending, then name ascending.
QList<Faehigkeit> sortiert(QList<Faehigkeit> liste);

}  // namespace ProfilRegeln
