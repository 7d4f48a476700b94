#pragma once

#include "model/Anfrage.h"
#include "model/Objekt.h"
#include "model/Termin.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class BildKachelModell;
class Beschriftung;
class FehlerKarte;
class Karte;
class Kennzahl;
class KleineKennzahl;
class QBoxLayout;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class Uebergang;
class UebersichtModell;
class Uhr;

// A card that is one button: its children only show, every press anywhere inside is the
// button's. Painted in the card look (optionally with the gold glow), press feedback of the
// press style. A radius of 0 paints no card (the children draw it).
// Draws the texts, figures and symbols inside a group as the quiet bars of a loading placeholder
// in place of their own painting, while it is on.
class Schwaerzung : public QObject {
public:
    // On: every text, figure and symbol of `gruppe` now (call again after building new ones);
    // off: all drawn as themselves again.
    void setzen(QWidget& gruppe, bool an);
    bool geschwaerzt(const QWidget* w) const;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    QList<QPointer<QWidget>> m_widgets;
};

class KartenKnopf : public QAbstractButton {
    Q_OBJECT
public:
    KartenKnopf(qreal radius, bool goldGluehen, Uhr& uhr, QWidget* eltern = nullptr);
    // Makes the children added so far transparent for the mouse.
    void kinderDurchlassen();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    qreal m_radius;
    bool m_gluehen;
};

// The overview page: the date and "Übersicht", then either the error card (the listings failed
// and none are held) or the stock tile, the figure row, the valuation tile, the unread
// inquiries, the recently edited listings and the next appointments. It draws again on every
// change of the stores its view model shows; "Aktualisieren" (F5, Ctrl+R) reloads them.
class UebersichtAnsicht : public QWidget {
    Q_OBJECT
public:
    // `uhr` drives the figures' and images' animations.
    UebersichtAnsicht(UebersichtModell& modell, BildKachelModell& kacheln, Uhr& uhr, QWidget* eltern = nullptr);

    UebersichtModell& modell() { return m_modell; }
    const Schwaerzung& schwaerzung() const { return m_schwaerzung; }
    // The figure row runs top to bottom (the largest text sizes).
    bool leisteSenkrecht() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    void kopfBauen(QVBoxLayout* stapel, QWidget* spalteW);
    void bestandBauen(QVBoxLayout* inhalt);
    void kennzahlenBauen(QVBoxLayout* inhalt);
    void bewertungBauen(QVBoxLayout* inhalt);
    void anfragenBauen(QVBoxLayout* inhalt);
    void zuletztBauen(QVBoxLayout* inhalt);
    void einrastenBauen();
    void termineBauen(QVBoxLayout* inhalt);
    void aktualisierenBauen();
    void zeigen();
    void leisteAnordnen();
    void anfragenZeigen();
    void objekteZeigen();
    void termineZeigen();

    UebersichtModell& m_modell;
    BildKachelModell& m_kacheln;
    Uhr* m_uhr;
    QScrollArea* m_flaeche;
    Beschriftung* m_datum;
    QVBoxLayout* m_stapel;
    FehlerKarte* m_fehler = nullptr;  // built with the first error
    QWidget* m_inhalt;
    KartenKnopf* m_bestand;
    QVBoxLayout* m_bestandSpalte;
    Kennzahl* m_online = nullptr;
    Beschriftung* m_bestandZeile;
    Karte* m_leiste;
    QBoxLayout* m_leisteLayout;
    KleineKennzahl* m_entwuerfe;
    KleineKennzahl* m_offMarket;
    KleineKennzahl* m_termine;
    QList<QWidget*> m_haarlinien;
    std::optional<bool> m_senkrecht;
    KartenKnopf* m_bewertung;
    Beschriftung* m_bewertungTitel;
    Beschriftung* m_bewertungText;
    QWidget* m_anfragen;
    Beschriftung* m_anfragenTitel;
    // The unread count last shown (none before the first drawing) and its counting transition.
    std::optional<int> m_ungelesen;
    QPointer<Uebergang> m_anfragenZaehler;
    Schwaerzung m_schwaerzung;
    QWidget* m_anfragenZeilen;
    QWidget* m_objekteReihe;
    QScrollArea* m_objekteFlaeche;
    // The recent-listings row moving to a card's edge.
    QPointer<Uebergang> m_einrastBewegung;
    bool m_rastetEin = false;
    QWidget* m_termineZeilen;
    // What the inquiry, listing and appointment rows show now: a change of the model that leaves
    // a section's rows as they are builds none of them again.
    struct AnfragenStand {
        QList<Anfrage> zeilen;
        QList<std::optional<QString>> objektTitel;
        bool operator==(const AnfragenStand&) const = default;
    };
    struct ObjekteStand {
        bool platzhalter = false;
        QList<Objekt> objekte;
        QStringList untertitel;
        bool operator==(const ObjekteStand&) const = default;
    };
    struct TermineStand {
        QList<Termin> termine;
        QStringList zeiten;
        QString leer;
        bool operator==(const TermineStand&) const = default;
    };
    std::optional<AnfragenStand> m_anfragenStand;
    std::optional<ObjekteStand> m_objekteStand;
    std::optional<TermineStand> m_termineStand;
};
