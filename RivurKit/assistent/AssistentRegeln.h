#pragma once

#include "assistent/Assistent.h"
#include "katalog/KatalogAssistent.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUrl>

#include <optional>

// One action an answer offers. Every payload value is a text (dates stay the marker's ISO
// texts); a value the case does not have is absent.
struct AssistentAktion {
    enum class Art {
        tour,
        goto_,
        show,
        find,
        go,
        goFind,
        goDetail,  // navigation
        terminAnlegen,
        anfrageStand,
        terminLoeschen,
        terminVerschieben,
        terminStand  // data changes
    };

    Art art = Art::tour;
    std::optional<QString> id, route, anker, label, schluessel, abschnitt, titel, beginn, ende, objektID, anfrageID,
        status, name, terminID;

    static AssistentAktion tour(QString id);
    static AssistentAktion goto_(QString route);
    static AssistentAktion show(QString anker);
    static AssistentAktion find(QString route, QString label, std::optional<QString> schluessel);
    static AssistentAktion go(QString route);
    static AssistentAktion goFind(QString route, QString label, std::optional<QString> schluessel);
    static AssistentAktion goDetail(QString id, std::optional<QString> abschnitt);
    static AssistentAktion terminAnlegen(QString titel, QString beginn, std::optional<QString> ende,
                                         std::optional<QString> objektID);
    static AssistentAktion anfrageStand(QString anfrageID, QString status, std::optional<QString> name);
    static AssistentAktion terminLoeschen(QString terminID, std::optional<QString> titel,
                                          std::optional<QString> beginn);
    static AssistentAktion terminVerschieben(QString terminID, QString beginn, std::optional<QString> ende,
                                             std::optional<QString> titel);
    static AssistentAktion terminStand(QString terminID, QString status, std::optional<QString> titel);

    // The route of goto and go, and of find and goFind when it is not empty.
    std::optional<QString> zielRoute() const;
    bool aendertDaten() const { return art >= Art::terminAnlegen; }
    bool navigiert() const { return art == Art::go || art == Art::goFind || art == Art::goDetail; }
    bool istLoeschen() const { return art == Art::terminLoeschen; }

    static QString name_(Art art);
    // The case's payload as label and value, in declaration order.
    QList<std::pair<QString, std::optional<QString>>> felder() const;
    // The case name with its payload, e.g. terminLoeschen(terminID: "…", titel: nil, beginn: "…").
    QString beschreibung() const;

    friend bool operator==(const AssistentAktion&, const AssistentAktion&) = default;
};
size_t qHash(const AssistentAktion& a, size_t seed = 0);

// The pure rules of the guide: reading answers, confirmation texts, dates, history, links.
namespace AssistentRegeln {

struct Gelesen {
    QString text;                     // without markers, cleaned up
    QList<AssistentAktion> aktionen;  // in marker order, no repeats, at most six
    friend bool operator==(const Gelesen&, const Gelesen&) = default;
};
inline constexpr qsizetype hoechstensAktionen = 6;

// A finished answer. The whitelist is the shared catalog's unless one is passed; without a
// whitelist every list is empty.
Gelesen lesen(const QString& antwort);
Gelesen lesen(const QString& antwort, const std::optional<KatalogAssistent::Gueltig>& gueltig,
              const QTimeZone& zone = QTimeZone::systemTimeZone());
// The text of an answer still arriving: markers, and an unfinished one at the end, hidden.
QString vorschau(const QString& bisher);

struct Karte {
    QString titel, text, knopf;
    friend bool operator==(const Karte&, const Karte&) = default;
};
// The confirmation card of an action (catalog texts, else the keys).
Karte bestaetigung(const AssistentAktion& aktion);
Karte bestaetigung(const AssistentAktion& aktion, const KatalogAssistent* katalog,
                   const QTimeZone& zone = QTimeZone::systemTimeZone());

// An ISO-8601 date-time ("2025-01-01T10:00", optional seconds, fraction and zone); a text
// without zone is read in `standard`. Nothing for an invalid or out-of-range text.
std::optional<QDateTime> isoDatum(const QString& text, const QTimeZone& standard = QTimeZone::systemTimeZone());
// "dd.MM.yyyy, HH:mm" in the zone; the text unchanged when it is no date.
QString anzeigeDatum(const QString& text, const QTimeZone& zone = QTimeZone::systemTimeZone());
// When a conversation was last active: `zuletzt` when present, else `angelegt`; 1970 when
// unreadable.
QDateTime zuletztDatum(const Gespraech& g, const QTimeZone& zone = QTimeZone::systemTimeZone());

struct Gruppe {
    QString schluessel, titel;
    QList<Gespraech> gespraeche;
    friend bool operator==(const Gruppe&, const Gruppe&) = default;
};
// Time groups "today", "yesterday", "week", "older", the non-empty ones, each newest first.
QList<Gruppe> gruppen(const QList<Gespraech>& gespraeche, const QDateTime& jetzt,
                      const QTimeZone& zone = QTimeZone::systemTimeZone());
QList<Gruppe> gruppen(const QList<Gespraech>& gespraeche, const QDateTime& jetzt, const QTimeZone& zone,
                      const KatalogAssistent* katalog);
inline const QString standardKategorie = QStringLiteral("sonstiges");
std::optional<KatalogAssistent::Kategorie> kategorie(const std::optional<QString>& schluessel);
// Search text (trimmed, case-insensitive) over title and tags, and the topic exactly.
bool passt(const Gespraech& g, const QString& suche, const std::optional<QString>& thema);
// The messages a save stores: nothing unless the last new one is a good answer; failed and
// empty answers are left out.
std::optional<QList<GuideNachricht>> zuSpeichern(const QList<GuideNachricht>& nachrichten, qsizetype gespeichert);

// The one gate for addresses in an answer: an absolute https address with a host, or a mailto
// address, as the desktop's rule `kern/Zieladresse` lets them; anything else (plain http, other
// schemes, relative paths, hidden white space or control characters) is refused and stays text.
std::optional<QUrl> linkZiel(const QString& adresse);
// The answer's Markdown with every link, image and autolink whose target `linkZiel` refuses
// turned into its plain label, and raw HTML made literal, so that only allowed addresses can
// become links when the text is rendered.
QString sichereLinks(const QString& markdown);

}  // namespace AssistentRegeln

// Local wall-clock texts for the server: "yyyy-MM-dd'T'HH:mm:ss", no zone, no fraction.
namespace AssistentZeit {
QString lokal(const QDateTime& zeit, const QTimeZone& zone = QTimeZone::systemTimeZone());
}
