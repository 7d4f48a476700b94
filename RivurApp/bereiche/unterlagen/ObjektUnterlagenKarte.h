#pragma once

#include "bereiche/unterlagen/ObjektUnterlagenKarteModell.h"
#include "bereiche/unterlagen/TonSpieler.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class BildDaten;
class BildKachelModell;
class Beschriftung;
class Karte;
class Klappe;
class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;
class Ruetteleffekt;
class TonZeileModell;
class Uhr;

// The documents card of a listing: the header with the count, the box with its blocks (the
// generated texts, one per document group, the trash), each opened and closed by its header,
// the drop zone with the file picker, and the message line. Dropped local files and chosen
// files are uploaded; an opened PDF or image shows in a window-modal viewer, any other kind in
// the desktop's default program.
class ObjektUnterlagenKarte : public QWidget {
    Q_OBJECT
public:
    struct Teile {
        BildDaten& bilder;
        BildKachelModell& kacheln;
        Uhr& uhr;
        TonSpielerFabrik spieler = ModulTonSpieler::fabrik();
        // Whether the machine has an audio output to play into.
        std::function<bool()> tonAusgabe = ModulTonSpieler::ausgabeVorhanden;
        // Opens an address in the desktop's browser or a file in its default program.
        std::function<bool(const QUrl&)> oeffnen = {};
        // The pages sheet of a PDF; without it the entry is hidden.
        std::function<void(const Unterlage&)> pdfSeiten = {};
    };

    ObjektUnterlagenKarte(ObjektUnterlagenKarteModell& modell, Teile teile, QWidget* eltern = nullptr);

    ObjektUnterlagenKarteModell& modell() { return m_modell; }
    bool ziehen() const { return m_ziehen; }
    // How far the box's outline has turned into its drag look, 0 to 1.
    double ziehAnteil() const;
    // The viewer open now, if any.
    QDialog* ansicht() const { return m_ansicht; }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void bloeckeBauen();
    void kopfZeigen();
    void meldungZeigen();
    void laeuftZeigen();
    void setzeZiehen(bool an);
    QWidget* block(const QString& id, const QString& symbol, const QString& titel, const QString& zahl,
                   const std::function<QWidget*(QWidget*)>& inhalt, QWidget* eltern);
    QWidget* gruppenInhalt(const ObjektUnterlagen::Gruppe& gruppe, QWidget* eltern);
    QWidget* zeile(const ObjektUnterlagen::Eintrag& eintrag, QWidget* eltern);
    QWidget* bilderRaster(const ObjektUnterlagen::Gruppe& gruppe, QWidget* eltern);
    QWidget* textbausteineInhalt(const ObjektUnterlagen::Textbausteine& t, QWidget* eltern);
    QWidget* papierkorbInhalt(QWidget* eltern);
    QWidget* ablage(QWidget* eltern);
    void aktionen(QPushButton* knopf, const ObjektUnterlagen::Eintrag& eintrag);
    void dateienWaehlen();
    void zeigen(const ObjektUnterlagenKarteModell::Ansicht& ansicht);
    TonZeileModell& ton(const Unterlage& datei);

    ObjektUnterlagenKarteModell& m_modell;
    Teile m_teile;
    Beschriftung* m_anzahl;
    Karte* m_kasten;
    QWidget* m_bloecke;
    QVBoxLayout* m_bloeckeLayout;
    QWidget* m_trenner;
    QWidget* m_meldungZeile;
    Beschriftung* m_meldung;
    Ruetteleffekt* m_ruetteln;
    QLabel* m_ablageSymbol = nullptr;
    Beschriftung* m_ablageTitel = nullptr;
    QPushButton* m_auswaehlen = nullptr;
    // What `laeuft` disables: the rows' menus and the restore buttons.
    QList<QPointer<QWidget>> m_gesperrt;
    QHash<QString, TonZeileModell*> m_toene;
    // The opening indicator of each row, by storage path.
    QHash<QString, QPointer<QWidget>> m_kreisel;
    QPointer<QDialog> m_ansicht;
    bool m_ziehen = false;
    // The blocks open when they were last built, and whether they were built yet.
    QSet<QString> m_warOffen;
    bool m_gebaut = false;
    // The content of blocks closing, between taking the old blocks down and building the new.
    QHash<QString, Klappe*> m_schliessend;
};
