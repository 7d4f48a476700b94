#pragma once

#include "AppZugang.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

class Darstellung;
class Einstellungen;
class QToolButton;
class QWidget;
class Rundgang;
class RundgangUhr;

// What a step needs before it starts: the session and the demo data of the application it runs
// in. A step with the plain start reuses the running application; any other start gets a new one.
struct Start {
    enum class Sitzung { abgemeldet, angemeldet };
    Sitzung sitzung = Sitzung::angemeldet;
    AppZugang::Daten daten = {};
    // The clock is held from the sign-in on: no load ends while the step is on screen.
    bool gehalten = false;
    // The step changes the demo data: it gets an application of its own, dropped after it.
    bool eigen = false;

    bool schlicht() const {
        return sitzung == Sitzung::angemeldet && !daten.leer && daten.scheitert.isEmpty() && !daten.projekte &&
               !daten.sonderfaelle && daten.ton == AppZugang::Daten::Ton::echt &&
               daten.katalog == AppZugang::Daten::KatalogArt::echt && !gehalten && !eigen;
    }
};

// One screen in one state: how to get there and when it is there. A step may rely on the state
// the steps before it left (the section, the chosen listing); sheets and popups still open after
// it are closed.
struct Schritt {
    QString name;     // file name stem: "objekte-liste"
    QString zustand;  // the state as the index names it: "geladen", "lädt", "leer", "Fehler", "offen" …
    Start start = {};
    std::function<void(Rundgang&)> hin;
    // The state is on screen; none: after the step's pause.
    std::function<bool(Rundgang&)> bereit = {};
    // Reached again at each size (a popup sits where its button is).
    bool jeGroesse = false;
    // The picture shows a visible tooltip too (the others leave tooltip windows out, since a
    // pointer resting somewhere would bring one up by chance).
    bool kurzinfo = false;
    std::function<void(Rundgang&)> weg = {};
};

// Counts the checks in a row at which a value stayed the same: a step's `bereit` keeps one (in a
// shared pointer) while a page still grows or scrolls after it is shown.
struct Stillstand {
    // Whether `wert` has stood still for `mal` checks.
    bool nach(int wert, int mal = 5) {
        m_still = wert == m_letzter ? m_still + 1 : 0;
        m_letzter = wert;
        return m_still >= mal;
    }

private:
    int m_letzter = -1;
    int m_still = 0;
};

// The steps of the tour, in order.
QList<Schritt> rundgangSchritte();
// The steps of one part of the application, added by `rundgangSchritte`.
QList<Schritt> rahmenSchritte();
// The kit's own pieces, each in every state.
QList<Schritt> kitSchritte();
// For the crawler's own test: one step whose screen aborts the process where the crawler does
// what it should: on the third opening of a menu ("menue") or of a sheet ("blatt"), on choosing
// a menu entry ("eintrag"), on typing into a field ("feld"); any other word plants no fault.
QList<Schritt> abtastProbe(const QString& fehler);
// Deletes the last listing through its page (choosing "only Rivur" where its portals ask).
void letztesObjektLoeschen(Rundgang& r);

// Runs the steps in both appearances at both sizes and writes one PNG per step, size and
// appearance into a folder, with an index.html showing them side by side.
class Rundgang {
public:
    struct Groesse {
        int breite;
        int hoehe;
        QString name() const { return QStringLiteral("%1x%2").arg(breite).arg(hoehe); }
    };
    static const QList<Groesse>& groessen();
    // "hell", "dunkel".
    static QStringList erscheinungen();
    // The file names the steps give, in the order they are written.
    static QStringList dateien(const QList<Schritt>& schritte);
    // Part `teil` (from 1) of `anzahl` contiguous parts of about equal length, each beginning
    // where the tour starts a new application anyway, so that no step loses the state the steps
    // before it left.
    static QList<Schritt> teil(const QList<Schritt>& schritte, int teil, int anzahl);
    static QString dateiName(const Schritt& schritt, const Groesse& groesse, const QString& erscheinung);
    // Whether every pixel of the picture has one colour.
    static bool einfarbig(const QImage& bild);

    Rundgang(QString ordner, RundgangUhr& uhr, Einstellungen& einstellungen, Darstellung& darstellung);
    ~Rundgang();

    // False with `fehler()` when a step did not reach its state or a picture could not be written.
    bool laufen(const QList<Schritt>& schritte);
    // Instead of pictures: presses what a user can press on each step's screen, in the first size
    // (Abtasten.cpp). False with `fehler()` when a step did not reach its state.
    bool abtasten(const QList<Schritt>& schritte);
    const QStringList& fehler() const { return m_fehler; }

    // For the steps.
    AppZugang& app() { return *m_app; }
    RundgangUhr& uhr() { return m_uhr; }
    // The settings every application of the tour reads.
    Einstellungen& einstellungen() { return m_einstellungen; }
    // The section or the listing shown, with the widgets they replace gone.
    void bereich(const QString& roh);
    void objekt(const std::optional<QUuid>& id);
    // The widget of that object name in the main window or in any other open window; the
    // visible one first.
    QWidget* finden(const QString& name) const;
    template <class T>
    T* finden(const QString& name) const {
        return qobject_cast<T*>(finden(name));
    }
    bool sichtbar(const QString& name) const;
    void klicken(const QString& name);
    void tippen(const QString& name, const QString& text);
    // Scrolls the scroll area of that name to a share of its way (0 top, 1 bottom).
    void rollen(const QString& name, double anteil);
    // Clicks the row of the item view of that name.
    void zeileKlicken(const QString& name, int zeile);
    int zeilen(const QString& name) const;
    // Opens the menu of the tool button `knopf` without waiting in it.
    void menueOeffnen(const QString& knopf);
    void menueOeffnen(QToolButton* knopf);
    // Opens the calendar of the date field of that name, below the field where its sheet
    // stands in the picture.
    void kalenderOeffnen(const QString& datumsfeld);
    // Whether that button's menu is open beside the button where it stands now; a menu opened
    // before its sheet was laid out is opened again there, and false returned.
    bool menueAmKnopf(QToolButton* knopf);
    // Triggers the menu entry `aktion` of that button's menu.
    void menueWaehlen(const QString& knopf, const QString& aktion);
    // Picks the option titled `titel` of the choice pill of that name, as a press does.
    void pilleWaehlen(const QString& name, const QString& titel);
    // Runs the event loop until `bedingung` holds (at most twenty seconds, or `ms`); false when it
    // never did.
    bool bisDahin(const std::function<bool()>& bedingung);
    bool bisDahin(const std::function<bool()>& bedingung, int ms);
    // Runs the event loop for that long.
    static void ruhen(int ms);

private:
    friend class Abtaster;
    void vorbereiten(const Start& start);
    // Drops the application and the upload jobs it kept.
    void appVerwerfen();
    bool abwarten(const Schritt& schritt);
    bool abwarten(const Schritt& schritt, int ms);
    // Lets a working button's spinner delay pass on a held clock; false when it does not show.
    bool kreiselAbwarten();
    void aufraeumen();
    void blaetterMitten();
    // The window with its sheets and popups; with `kurzinfo` its visible tooltip too.
    QImage aufnehmen(bool kurzinfo = false);
    // Every open sheet that does not fit its window's room (`BlattRahmen::passtNicht`) or whose
    // head does not stand flush at its top (`BlattKopf::versetzt`).
    QStringList blattFehler() const;
    // Every menu the tour opened at its button that no longer stands there (its row moved).
    QStringList menueFehler() const;
    // How far the clock runs on for a picture: past the longest motion token.
    static std::chrono::milliseconds beruhigt();
    bool indexSchreiben(const QList<Schritt>& schritte);

    QString m_ordner;
    RundgangUhr& m_uhr;
    Einstellungen& m_einstellungen;
    Darstellung& m_darstellung;
    std::unique_ptr<AppZugang> m_app;
    bool m_schlicht = false;
    // How long a step's way there waits for a widget or a state (milliseconds).
    int m_frist = 20000;
    // The pause for images, layouts and queued work once a new application shows or a step's
    // state is reached (milliseconds); the crawler waits for the screen to stand still instead.
    int m_pause = 80;
    QStringList m_fehler;
    // The unnamed buttons reported so far (each once).
    QSet<QString> m_unbenannt;
    // The buttons whose menus the tour opened, each menu marked with the point it opened at.
    QList<QPointer<QToolButton>> m_menueKnoepfe;
};
