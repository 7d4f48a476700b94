#pragma once

#include "kern/json/JSONWert.h"
#include "zustand/AppSitzung.h"
#include "zustand/Navigation.h"

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>

class QStackedWidget;

// A listing in a window of its own, beside the main window. It shows the listing's detail
// page while a user is signed in and the background otherwise; it closes when the session
// state becomes anything but signed in and when the page reports its listing removed. A
// navigation change made while it is the active window brings the main window forward.
class ObjektFenster : public QWidget {
    Q_OBJECT
public:
    // What a listing window is opened for: one window per listing id.
    struct Ziel {
        QUuid id;
        friend bool operator==(const Ziel& a, const Ziel& b) { return a.id == b.id; }
        // {"id": "<uuid>"}
        JSONWert json() const;
        static Ziel lesen(const JSONWert& wert);  // throws Dekodierfehler
    };

    // A snapshot of the shared navigation place.
    struct Ort {
        Navigation::Bereich bereich;
        QList<QUuid> objekt;
        QList<QUuid> kontakt;
        static Ort aus(const Navigation& navigation) {
            return {navigation.bereich(), navigation.objektPfad(), navigation.kontaktPfad()};
        }
        friend bool operator==(const Ort&, const Ort&) = default;
    };

    // Builds the detail page of a listing; `entfernt` closes the window.
    using Inhalt = std::function<QWidget*(QUuid id, std::function<void()> entfernt, QWidget* eltern)>;

    ObjektFenster(Ziel ziel, AppSitzung& sitzung, Navigation& navigation, Inhalt inhalt,
                  std::function<void()> hauptfensterVor, QWidget* eltern = nullptr);

    const Ziel& ziel() const { return m_ziel; }
    // Closes this window.
    void schliessen();
    // Whether the window is the one the agent works in; replaceable for tests.
    void setzeVornPruefung(std::function<bool()> vorn) { m_vorn = std::move(vorn); }

private:
    void inhaltZeigen();
    void ortGeaendert();
    void standGeaendert();

    Ziel m_ziel;
    AppSitzung& m_sitzung;
    Navigation& m_navigation;
    Inhalt m_inhalt;
    std::function<void()> m_hauptfensterVor;
    std::function<bool()> m_vorn;
    QStackedWidget* m_stapel;
    QWidget* m_grund;
    QWidget* m_detail = nullptr;
    Ort m_ort;
};

size_t qHash(const ObjektFenster::Ziel& ziel, size_t seed = 0) noexcept;

// The group of listing windows: opens the window of a listing or brings the one it has
// forward; a new window opens inside the available area of the screen. Windows are never
// restored at the next start.
class ObjektFensterGruppe : public QObject {
    Q_OBJECT
public:
    ObjektFensterGruppe(AppSitzung& sitzung, Navigation& navigation, ObjektFenster::Inhalt inhalt,
                        std::function<void()> hauptfensterVor, QObject* eltern = nullptr);
    ~ObjektFensterGruppe() override;

    ObjektFenster* oeffnen(const ObjektFenster::Ziel& ziel);
    QList<ObjektFenster*> fenster() const;
    ObjektFenster* fenster(const QUuid& id) const;
    void alleSchliessen();

    // The page a window shows until the listing detail page is part of the application.
    static QWidget* platzhalter(QUuid id, std::function<void()> entfernt, QWidget* eltern);

signals:
    void geoeffnet(ObjektFenster* fenster);

private:
    AppSitzung& m_sitzung;
    Navigation& m_navigation;
    ObjektFenster::Inhalt m_inhalt;
    std::function<void()> m_hauptfensterVor;
    QHash<QUuid, QPointer<ObjektFenster>> m_fenster;
};
