#pragma once

#include "bereiche/objekte/DetailBlaetter.h"
#include "bereiche/objekte/ObjektDetailModell.h"
#include "bereiche/objekte/karten/DetailLeiste.h"
#include "bereiche/objekte/karten/ObjektKarte.h"
#include "bereiche/objekte/karten/ProjektEinheiten.h"
#include "design/Beschriftung.h"
#include "kern/Uhr.h"
#include "modell/Nachlauf.h"

#include <QWidget>

#include <functional>
#include <memory>

class AnfragenModell;
class DetailAbschnitte;
class AufgabenBereich;
class BildKachelModell;
class FehlerKarte;
class FotoLeiste;
class ImportPruefKarteModell;
class Navigation;
class ObjektChecklisteModell;
class ObjekteModell;
class QAbstractButton;
class QDialog;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class UploadWarteschlange;
class VerlaufKarteModell;
struct BewertungAmObjekt;
struct Dienste;

// What a listing page works on: the data sources, the shared stores it reads and follows, the
// navigation it jumps through, its clock, and the builders of the cards and sheets of other
// areas. Built from the state by `objektDetailTeile` (ObjekteFabrik.h); a builder left empty
// leaves its card, button or sheet out.
struct ObjektDetailTeile {
    const Dienste& dienste;
    ObjekteModell& objekte;
    AnfragenModell& anfragen;
    UploadWarteschlange& uploads;
    Navigation& navigation;
    Uhr& uhr;
    // Work that outlives the page (a save of its cards, a draft's release).
    AufgabenBereich& aktionen;
    // Opens the section editor over the page for a loaded listing; `gespeichert` takes an
    // updated listing back.
    std::function<void(const Katalog::ObjektAbschnitt& abschnitt, const Objekt& objekt,
                       std::function<void(const Objekt&)> gespeichert, QWidget* eltern)>
        abschnittBearbeiten = {};
    // Opens the exposé sheet and the share links sheet; without them their buttons stay hidden.
    std::function<void(const Objekt& objekt, QWidget* eltern)> exposeBlatt = {};
    std::function<void(const Objekt& objekt, QWidget* eltern)> linksBlatt = {};
    // Builds the full-size viewer at a photo; `gewechselt` gets the id of each photo it shows.
    std::function<QDialog*(const Objekt& objekt, int position, std::function<void(const QString&)> gewechselt,
                           QWidget* eltern)>
        grossansicht = {};
    // Builds the valuation pill of the header and the quick valuation sheet it opens;
    // `gespeichert` as above. Without the sheet the pill stays hidden.
    std::function<QAbstractButton*(const BewertungAmObjekt& bewertung, QWidget* eltern)> bewertungPille = {};
    std::function<QDialog*(const Objekt& objekt, std::function<void(const Objekt&)> gespeichert, QWidget* eltern)>
        bewertungBlatt = {};
    // Builds the chat sheet for a loaded listing (`mitAufnahme`: voice input at once); without
    // it the chat and voice buttons stay hidden.
    std::function<QDialog*(const Objekt& objekt, bool mitAufnahme, std::function<void(const Objekt&)> gespeichert,
                           QWidget* eltern)>
        chatBlatt = {};
    // Builds the photo ordering sheet for a loaded listing; `gespeichert` as above. Without it
    // "Fotos ordnen" does nothing.
    std::function<QDialog*(const Objekt& objekt, std::function<void(const Objekt&)> gespeichert, QWidget* eltern)>
        fotosOrdnenBlatt = {};
    // The section cards of other areas, in the page's order; the anchor of a card without a
    // builder stays hidden.
    ObjektKartenBauer grundrisseKarte = {};
    ObjektKartenBauer portaleKarte = {};
    ObjektKartenBauer angabenKarte = {};
    ObjektKartenBauer termineKarte = {};
    ObjektKartenBauer anfragenKarte = {};
    ObjektKartenBauer unterlagenKarte = {};
    ObjektKartenBauer einblickKarte = {};
};

// The page of one listing: the toolbar, and by the page state the progress line, the error
// card with its retry, or the scrolling page of photo strip, header, quick facts, description
// and the section cards in their fixed order (each section an anchor "anker-<id>" that a jump
// through Navigation::objektAbschnitt scrolls to). Cards that open the section editor or another sheet ask through the
// page's signals.
class ObjektDetail : public QWidget {
    Q_OBJECT
public:
    static constexpr int spalteBreit = 880;

    ObjektDetail(ObjektDetailTeile teile, QUuid id, QWidget* eltern = nullptr);
    // The toolbar's row: the area puts the window's shared buttons at its end.
    QHBoxLayout* leistenReihe() const { return m_leiste.layout; }
    ~ObjektDetail() override;

    ObjektDetailModell& modell() { return m_modell; }
    const QUuid& id() const { return m_modell.id(); }
    // The anchor widget of a section id on the page, if it is there.
    QWidget* anker(const QString& id) const;
    QScrollArea* rolle() const { return m_rolle; }
    // The section cards' models, once the complete listing is in.
    ObjektChecklisteModell* checkliste() const;
    ImportPruefKarteModell* importPruefung() const;
    VerlaufKarteModell* verlauf() const;
    FotoLeiste* fotoLeiste() const { return m_fotos; }
    // The full-size viewer while it is open.
    QDialog* grossansicht() const;
    // The photo ordering sheet while it is open.
    QDialog* fotosOrdnenBlatt() const;
    // The units card's model of a project sold unit by unit, once the complete listing is in.
    WohnungenKarteModell* wohnungen() const { return m_einheiten.wohnungen; }
    // The marketing choice's model of a project.
    VerkaufsArtWahlModell* verkaufsArt() const { return m_einheiten.verkaufsArt; }
    // The units card's model of a project sold as a whole.
    AnlageEinheitenKarteModell* anlage() const { return m_einheiten.anlage; }
    // The floor-plans card, once the complete listing is in.
    QWidget* grundrisse() const;

signals:
    // The section editor for this section of the loaded listing.
    void bearbeiten(const Katalog::ObjektAbschnitt& abschnitt);
    void exposeGewuenscht();
    void linksGewuenscht();
    void chatGewuenscht(bool mitAufnahme);
    void fotosOrdnenGewuenscht();
    // The full-size viewer at this photo.
    void fotoGrossGewuenscht(int position);
    // A unit of this project is to be opened.
    void einheitOeffnen(const QUuid& id);
    // The listing was deleted from this page; its id has left the listings path.
    void entfernt();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void zeigen();
    void kopfBauen();
    void eckdatenBauen(const Objekt& o);
    void wohnungenBauen(const Objekt& o);
    void abschnitteBauen();
    void layoutWaehlen();
    Beschriftung::Schrift titelSchrift() const;
    void abschnittPruefen();
    void rollenZu(const QString& anker);

    ObjektDetailTeile m_teile;
    Uhr& m_uhr;
    Nachlauf m_rollen;  // the scroll to a requested section, once the page has laid out
    ObjektDetailModell m_modell;
    DetailBlaetter m_blaetter;
    bool m_erschienen = false;

    DetailLeiste m_leiste;
    QStackedWidget* m_seiten;
    FehlerKarte* m_fehlerKarte;
    QScrollArea* m_rolle;
    QWidget* m_innen;
    QVBoxLayout* m_innenLayout;
    BildKachelModell* m_kacheln;
    FotoLeiste* m_fotos;
    ProjektEinheiten m_einheiten;
    QWidget* m_spalte = nullptr;
    QVBoxLayout* m_spalteLayout;
    QWidget* m_kopf = nullptr;
    // The header's title, its longest word fitted into the column's width.
    Beschriftung* m_titel = nullptr;
    QString m_titelWort;
    int m_titelBreite = 0;
    std::optional<ObjektDetailModell::Kopf> m_gezeigterKopf;
    QWidget* m_eckdaten = nullptr;
    QList<ObjektDetailModell::Eckdatum> m_gezeigteEckdaten;
    QWidget* m_beschreibung;
    class FormatierterText* m_beschreibungText;
    QWidget* m_platzhalter;
    std::unique_ptr<DetailAbschnitte> m_abschnitte;
    QLabel* m_zuletzt;
};
