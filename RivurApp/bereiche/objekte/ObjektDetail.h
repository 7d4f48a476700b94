#pragma once

#include "design/Beschriftung.h"
#include "bereiche/anfragen/ObjektTermineKarte.h"
#include "bereiche/objekte/ObjektDetailModell.h"
#include "kern/Aufgaben.h"
#include "kern/Uhr.h"
#include "modell/Nachlauf.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class AlleAngabenModell;
class AnfragenModell;
class Navigation;
class ObjekteModell;
class UploadWarteschlange;
struct Dienste;
class BildKachelModell;
class ObjektUnterlagenKarteModell;
struct Unterlage;
class UploadStempel;
class FotoLeiste;
class ImportPruefKarteModell;
class ObjektChecklisteModell;
class QDialog;
class QLabel;
class QPushButton;
class FehlerKarte;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class AufgabenBereich;
class ObjektPortaleKarte;
class ObjektGrundrisseKarte;
class QVBoxLayout;
class VerlaufKarteModell;
class WohnungenKarteModell;
class VerkaufsArtWahlModell;
class VerkaufsArtWahl;
class WohnungenKarte;
class AnlageEinheitenKarteModell;
class AnlageEinheitenKarte;
class TermineModell;
class ObjektTermineKarteModell;
class ObjektAnfragenKarteModell;

// What a listing page works on: the data sources, the shared stores it reads and follows, the
// navigation it jumps through, and its clock. Built from the state by `objektDetailTeile`
// (ObjektDetailFabrik.h).
class AufgabenBereich;
class BausteineModell;

struct ObjektDetailTeile {
    const Dienste& dienste;
    ObjekteModell& objekte;
    AnfragenModell& anfragen;
    UploadWarteschlange& uploads;
    Navigation& navigation;
    Uhr& uhr;
    // Work that outlives the page (an exposé render, a share link's change, a draft's release).
    AufgabenBereich& aktionen;
    // The product's public web address (shared for a link without a web address of its own).
    QUrl webBasis;
    // Text blocks for the section editor's text fields (none: no text blocks).
    BausteineModell* bausteine = nullptr;
    // Builds the quick valuation sheet for a loaded listing; `gespeichert` takes an updated
    // listing back. Without it the valuation pill stays hidden.
    std::function<QDialog*(const Objekt& objekt, std::function<void(const Objekt&)> gespeichert, QWidget* eltern)>
        bewertungBlatt = {};
    // Builds the chat sheet for a loaded listing (`mitAufnahme`: voice input at once); without
    // it the chat and voice buttons stay hidden.
    std::function<QDialog*(const Objekt& objekt, bool mitAufnahme, std::function<void(const Objekt&)> gespeichert,
                           QWidget* eltern)>
        chatBlatt = {};
    // The office's portal accounts page, pushed inside the portal sheet.
    std::function<QWidget*(QWidget*)> portaleSeite = {};
    // Builds the photo ordering sheet for a loaded listing; `gespeichert` as above. Without it
    // "Fotos ordnen" does nothing.
    std::function<QDialog*(const Objekt& objekt, std::function<void(const Objekt&)> gespeichert, QWidget* eltern)>
        fotosOrdnenBlatt = {};
    // Builds the floor-plans card for a loaded listing; `gespeichert` as above. Without it the
    // floor-plans anchor stays empty.
    std::function<ObjektGrundrisseKarte*(const Objekt& objekt, std::function<void(const Objekt&)> gespeichert,
                                         QWidget* eltern)>
        grundrisseKarte = {};
    // Opens the sheet that turns a PDF document's pages into photos or floor plans; without it
    // the documents card offers no such entry.
    std::function<void(const Objekt& objekt, const Unterlage& datei, std::function<void(const Objekt&)> gespeichert,
                       QWidget* eltern)>
        pdfSeitenBlatt = {};
    // The appointments store and the sheets of the appointments and inquiries cards; without
    // the store the two cards are left out.
    TermineModell* termine = nullptr;
    ObjektKartenBlaetter karten = {};
    // The upload pipeline's watermark steps for document images taken over as photos; none:
    // they are taken over unstamped.
    UploadStempel* stempel = nullptr;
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

    ObjektDetailModell& modell() { return m_modell; }
    const QUuid& id() const { return m_modell.id(); }
    // The anchor widget of a section id on the page, if it is there.
    QWidget* anker(const QString& id) const;
    QScrollArea* rolle() const { return m_rolle; }
    ObjektChecklisteModell* checkliste() const { return m_checkliste; }
    ImportPruefKarteModell* importPruefung() const { return m_importPruefung; }
    VerlaufKarteModell* verlauf() const { return m_verlauf; }
    ObjektTermineKarteModell* termineKarte() const { return m_termineKarte; }
    ObjektAnfragenKarteModell* anfragenKarte() const { return m_anfragenKarte; }
    FotoLeiste* fotoLeiste() const { return m_fotos; }
    // The full-size viewer while it is open.
    class Grossansicht* grossansicht() const;
    // The photo ordering sheet while it is open.
    QDialog* fotosOrdnenBlatt() const;
    // The units card's model of a project sold unit by unit, once the complete listing is in.
    WohnungenKarteModell* wohnungen() const { return m_wohnungen; }
    // The marketing choice's model of a project.
    VerkaufsArtWahlModell* verkaufsArt() const { return m_verkaufsArt; }
    // The units card's model of a project sold as a whole.
    AnlageEinheitenKarteModell* anlage() const { return m_anlage; }
    // The floor-plans card, once the complete listing is in.
    ObjektGrundrisseKarte* grundrisse() const { return m_grundrisse; }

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
    void portaleBauen(const Objekt& o);
    void werkzeugeZeigen();
    void layoutWaehlen();
    Beschriftung::Schrift titelSchrift() const;
    void abschnittPruefen();
    void bewertungFolgen();
    void rollenZu(const QString& anker);
    void entfernenOeffnen(bool loeschen);
    void exposeOeffnen();
    void linksOeffnen();
    void chatOeffnen(bool mitAufnahme);
    void fotosOrdnenOeffnen();
    void bearbeitenMenue();
    void standFehlerZeigen();
    void archivFehlerZeigen();
    QWidget* leererAbschnitt(const QString& id);

    ObjektDetailTeile m_teile;
    Uhr& m_uhr;
    Nachlauf m_rollen;  // the scroll to a requested section, once the page has laid out
    ObjektDetailModell m_modell;
    bool m_erschienen = false;

    Beschriftung* m_navTitel;
    QToolButton* m_expose;
    QToolButton* m_links;
    QToolButton* m_bearbeiten;
    QToolButton* m_chat;
    QToolButton* m_sprache;
    QToolButton* m_archiv;
    QToolButton* m_loeschen;
    QStackedWidget* m_seiten;
    FehlerKarte* m_fehlerKarte;
    QScrollArea* m_rolle;
    QWidget* m_innen;
    QVBoxLayout* m_innenLayout;
    BildKachelModell* m_kacheln;
    ObjektUnterlagenKarteModell* m_unterlagen = nullptr;
    FotoLeiste* m_fotos;
    QPointer<class Grossansicht> m_grossansicht;
    WohnungenKarteModell* m_wohnungen = nullptr;
    WohnungenKarte* m_wohnungenKarte = nullptr;
    VerkaufsArtWahlModell* m_verkaufsArt = nullptr;
    VerkaufsArtWahl* m_verkaufsArtWahl = nullptr;
    AnlageEinheitenKarteModell* m_anlage = nullptr;
    AnlageEinheitenKarte* m_anlageKarte = nullptr;
    QWidget* m_wohnungenAnker = nullptr;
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
    QWidget* m_abschnitte = nullptr;
    QWidget* m_portaleInhalt = nullptr;
    ObjektPortaleKarte* m_portaleKarte = nullptr;
    ImportPruefKarteModell* m_importPruefung = nullptr;
    QLabel* m_zuletzt;
    ObjektChecklisteModell* m_checkliste = nullptr;
    AlleAngabenModell* m_angaben = nullptr;
    VerlaufKarteModell* m_verlauf = nullptr;
    class EinblickKarteModell* m_einblick = nullptr;
    ObjektGrundrisseKarte* m_grundrisse = nullptr;
    ObjektTermineKarteModell* m_termineKarte = nullptr;
    ObjektAnfragenKarteModell* m_anfragenKarte = nullptr;
    bool m_standFehlerOffen = false;
    bool m_archivFehlerOffen = false;
    QPointer<QDialog> m_bewertungBlatt;
    QPointer<QDialog> m_chatBlatt;
    QPointer<QDialog> m_fotosOrdnen;
};
