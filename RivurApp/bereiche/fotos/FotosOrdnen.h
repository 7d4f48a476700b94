#pragma once

#include "bereiche/fotos/GitterTeile.h"
#include "bereiche/fotos/ZielBlaetter.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QSize>

#include <functional>
#include <optional>

class BeschreibungAendern;
class BildKachelModell;
class Beschriftung;
class FotosOrdnenModell;
class GitterFolgeModell;
class Grossansicht;
class Karte;
class KreiselAnsicht;
class QCheckBox;
class QLabel;
class QListView;
class QMenu;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;
class Ruetteleffekt;
class UploadKachelnModell;
class Zugablage;

// The photo ordering sheet: a window-modal dialog (at least 640 × 560, 820 wide at first) with
// "Fertig", the add-photos menu and a spinner while saves are queued; in its scroll area the
// hint and message, the watermark card, the photo grid (painted tiles, dragged to reorder, with
// the photo uploads after the last photo) or the empty state, the floor plans (their uploads
// after them) and the trash. Files dropped on it go to
// the upload queue as photos. Editors it opens: the caption editor, the viewer, the studio and
// the AI editing sheet (through `Oeffner`), and the final-delete question.
class FotosOrdnen : public QDialog {
    Q_OBJECT
public:
    using Teile = GitterTeile;

    static constexpr int tileMin = 104;
    static constexpr int tileMax = 220;
    static constexpr int abstand = 12;

    // The model outlives the view: its maker owns both (`MitModellen`).
    FotosOrdnen(FotosOrdnenModell& modell, Teile teile, QWidget* eltern = nullptr);
    ~FotosOrdnen() override;

    FotosOrdnenModell& modell() { return m_modell; }
    QListView* fotoGitter() const { return m_fotoGitter; }
    QListView* grundrissGitter() const { return m_grundrissGitter; }
    QListView* papierkorbGitter() const { return m_papierkorbGitter; }
    Grossansicht* grossansicht() const;
    BeschreibungAendern* beschreibung() const { return m_beschreibung; }
    // The menus of a tile, built anew for its row (the context menus show them).
    QMenu* fotoMenue(int zeile, QWidget* eltern);
    QMenu* grundrissMenue(int zeile, QWidget* eltern);
    QMenu* papierkorbMenue(int zeile, QWidget* eltern);
    // The picture that follows the pointer while the photo at `zeile` is dragged; empty while
    // its image has not come.
    QPixmap ziehVorschau(int zeile) const;
    static constexpr QSize ziehGroesse{120, 90};
    // Tile columns and width for a content width.
    static std::pair<int, int> spalten(int breite);

    // The drag picture of the photo `pfad` from the tiles' images, for a tile picture of `bild`.
    static QPixmap ziehVorschau(BildKachelModell& kacheln, const QString& pfad, QSizeF bild);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void kopfBauen(QVBoxLayout* aussen);
    QVBoxLayout* rolleBauen(QVBoxLayout* aussen);
    void hinweisBauen(QVBoxLayout* l);
    void wasserzeichenBauen(QVBoxLayout* l);
    void leerBauen(QVBoxLayout* l);
    void fotosBauen(QVBoxLayout* l);
    void grundrisseBauen(QVBoxLayout* l);
    void papierkorbBauen(QVBoxLayout* l);
    void beschreibungBauen();
    void verbinden();
    QListView* gitterBauen(const QString& name, QWidget* eltern);
    void zeigen();
    void symboleMalen();
    void zieleZeigen();
    void gitterMessen();
    void endgueltigFragen();
    void tastenBauen();

    FotosOrdnenModell& m_modell;
    Teile m_teile;
    bool m_erschienen = false;
    std::optional<bool> m_symbolAn;
    KreiselAnsicht* m_kreisel;
    QScrollArea* m_rolle;
    QWidget* m_innen;
    Beschriftung* m_meldung;
    QLabel* m_meldungSymbol;
    QWidget* m_meldungZeile;
    Karte* m_karte;
    QLabel* m_kartenSymbol;
    Beschriftung* m_kartenText;
    QProgressBar* m_fortschritt;
    QCheckBox* m_schalter;
    QWidget* m_leer;
    QListView* m_fotoGitter;
    UploadKachelnModell* m_uploadModell;
    GitterFolgeModell* m_fotoFolge;
    QWidget* m_grundrissAbschnitt;
    Beschriftung* m_grundrissZahl;
    QListView* m_grundrissGitter;
    UploadKachelnModell* m_grundrissUploadModell;
    GitterFolgeModell* m_grundrissFolge;
    QWidget* m_papierkorbAbschnitt;
    Beschriftung* m_papierkorbZahl;
    QListView* m_papierkorbGitter;
    Zugablage* m_ablage;
    Ruetteleffekt* m_ruetteln;
    BeschreibungAendern* m_beschreibung;
    ZielBlaetter::Offene m_offen;
    QPointer<QDialog> m_frage;
};
