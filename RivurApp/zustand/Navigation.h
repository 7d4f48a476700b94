#pragma once

#include "konto/KontoSeite.h"
#include "mitteilungen/Mitteilung.h"
#include "model/TerminZweck.h"
#include "sprung/Sprung.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>
#include <variant>

// Where the user is: the sidebar section, the paths of the areas, the panels that stand beside
// an area (the inquiries inside the contacts area, the guide column, the listings' selection
// mode), the one open sheet, and the links and jumps waiting for a signed-in user. Every field
// has one change signal, emitted only when the value really changes.
class Navigation : public QObject {
    Q_OBJECT
public:
    enum class Bereich { uebersicht, objekte, kontakte, anfragen, termine, suche };
    static std::optional<Bereich> bereichAus(const QString& roh);
    static QString rohText(Bereich bereich);

    // What the web-link sheet shows.
    struct LinkArt {
        struct Passwort {
            bool neu = false;
            friend bool operator==(const Passwort&, const Passwort&) = default;
        };
        struct Email {
            QString wert;
            friend bool operator==(const Email&, const Email&) = default;
        };
        struct Einladung {
            QString token;
            friend bool operator==(const Einladung&, const Einladung&) = default;
        };
        struct Is24 {
            std::optional<QString> oauthToken;
            std::optional<QString> verifier;
            bool abgebrochen = false;
            friend bool operator==(const Is24&, const Is24&) = default;
        };
        std::variant<Passwort, Email, Einladung, Is24> fall;
        QString id() const;
        friend bool operator==(const LinkArt&, const LinkArt&) = default;
    };

    // The way into the new-listing sheet; its raw text is the case name.
    enum class NeuWeg { auswahl, dateien, fotos, scan, sprache, link, website, hand, bestand, is24 };
    static std::optional<NeuWeg> neuWegAus(const QString& roh);
    static QString rohText(NeuWeg weg);

    // The one sheet over the main window. Opening one replaces the one shown.
    struct Blatt {
        // The account sheet, on its start page when one was asked for.
        struct Konto {
            std::optional<KontoSeite> start;
            friend bool operator==(const Konto&, const Konto&) = default;
        };
        struct Link {
            LinkArt art;
            friend bool operator==(const Link&, const Link&) = default;
        };
        struct KontakteImport {
            friend bool operator==(const KontakteImport&, const KontakteImport&) = default;
        };
        // An appointment of the calendar.
        struct Termin {
            QUuid id;
            friend bool operator==(const Termin&, const Termin&) = default;
        };
        // The appointment form for a new appointment.
        struct NeuerTermin {
            TerminZweck zweck;
            friend bool operator==(const NeuerTermin&, const NeuerTermin&) = default;
        };
        struct NeuesObjekt {
            NeuWeg weg = NeuWeg::auswahl;
            friend bool operator==(const NeuesObjekt&, const NeuesObjekt&) = default;
        };
        struct Kamera {
            KameraZiel ziel;
            friend bool operator==(const Kamera&, const Kamera&) = default;
        };
        // The quick valuation, for a listing or empty.
        struct Bewertung {
            std::optional<QUuid> objekt;
            friend bool operator==(const Bewertung&, const Bewertung&) = default;
        };
        using Fall = std::variant<Konto, Link, KontakteImport, Termin, NeuerTermin, NeuesObjekt, Kamera, Bewertung>;
        Fall fall;

        template <class T>
        const T* als() const {
            return std::get_if<T>(&fall);
        }
        friend bool operator==(const Blatt&, const Blatt&) = default;
    };

    explicit Navigation(QObject* eltern = nullptr) : QObject(eltern) {}

    Bereich bereich() const { return m_bereich; }
    const QList<QUuid>& objektPfad() const { return m_objektPfad; }
    const QList<QUuid>& kontaktPfad() const { return m_kontaktPfad; }
    const std::optional<QUuid>& anfrageAuswahl() const { return m_anfrageAuswahl; }
    bool anfragenOffen() const { return m_anfragenOffen; }
    const std::optional<Blatt>& blatt() const { return m_blatt; }
    // The open sheet when it is of kind T.
    template <class T>
    const T* offen() const {
        return m_blatt ? m_blatt->als<T>() : nullptr;
    }
    const std::optional<LinkArt>& wartenderLink() const { return m_wartenderLink; }
    const std::optional<QString>& linkFehler() const { return m_linkFehler; }
    bool objekteWaehlen() const { return m_objekteWaehlen; }
    // The guide is a column beside the area, open also while a sheet is.
    bool guideOffen() const { return m_guideOffen; }
    const std::optional<Sprung>& wartenderSprung() const { return m_wartenderSprung; }
    const std::optional<QString>& objektAbschnitt() const { return m_objektAbschnitt; }
    const std::optional<MitteilungsZiel>& offenesZiel() const { return m_offenesZiel; }
    // A request to show one appointment in the calendar area, which takes it and clears it.
    const std::optional<QUuid>& terminOffen() const { return m_terminOffen; }

    void setzeBereich(Bereich wert);
    void setzeObjektPfad(QList<QUuid> wert);
    void setzeKontaktPfad(QList<QUuid> wert);
    void setzeAnfrageAuswahl(std::optional<QUuid> wert);
    void setzeAnfragenOffen(bool wert);
    void setzeWartenderLink(std::optional<LinkArt> wert);
    void setzeLinkFehler(std::optional<QString> wert);
    void setzeObjekteWaehlen(bool wert);
    void setzeGuideOffen(bool wert);
    void setzeWartenderSprung(std::optional<Sprung> wert);
    void setzeObjektAbschnitt(std::optional<QString> wert);
    void setzeOffenesZiel(std::optional<MitteilungsZiel> wert);
    void setzeTerminOffen(std::optional<QUuid> wert);

    // Sheets.
    void oeffnen(Blatt blatt);
    void schliessen();
    // Closes the open sheet only when it is of kind T.
    template <class T>
    void schliessenWenn() {
        if (offen<T>()) schliessen();
    }

    // Moves.
    // Shows the listing: one step back when it is the one before the last on the path.
    void objektZeigen(const QUuid& id);
    void kontaktOeffnen(const QUuid& id);
    void anfrageZeigen(std::optional<QUuid> id, bool imKontaktbereich);
    // A jump for a signed-in user: the camera and the new-listing sheet, or a target to open.
    void springen(const Sprung& sprung);
    // The waiting link becomes the link sheet unless a link sheet is open.
    void linkZustellen();
    // What a sign-out clears (paths, panels, the account and link sheets, waiting targets).
    void abmelden();

signals:
    void bereichGeaendert();
    void objektPfadGeaendert();
    void kontaktPfadGeaendert();
    void anfrageAuswahlGeaendert();
    void anfragenOffenGeaendert();
    void blattGeaendert();
    void wartenderLinkGeaendert();
    void linkFehlerGeaendert();
    void objekteWaehlenGeaendert();
    void guideOffenGeaendert();
    void wartenderSprungGeaendert();
    void objektAbschnittGeaendert();
    void offenesZielGeaendert();
    void terminOffenGeaendert();

private:
    void setzeBlatt(std::optional<Blatt> wert);

    Bereich m_bereich = Bereich::uebersicht;
    QList<QUuid> m_objektPfad;
    QList<QUuid> m_kontaktPfad;
    std::optional<QUuid> m_anfrageAuswahl;
    bool m_anfragenOffen = false;
    std::optional<Blatt> m_blatt;
    std::optional<LinkArt> m_wartenderLink;
    std::optional<QString> m_linkFehler;
    bool m_objekteWaehlen = false;
    bool m_guideOffen = false;
    std::optional<Sprung> m_wartenderSprung;
    std::optional<QString> m_objektAbschnitt;
    std::optional<MitteilungsZiel> m_offenesZiel;
    std::optional<QUuid> m_terminOffen;
};
