#pragma once

#include "bereiche/fotos/GitterTeile.h"
#include "bereiche/fotos/ZielBlaetter.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class Abgaenge;
class BeschreibungAendern;
class Beschriftung;
class GitterFolgeModell;
class Kachelzug;
class Grossansicht;
class ObjektGrundrisseKarteModell;
class QLabel;
class QListView;
class QMenu;
class Ruetteleffekt;
class UploadKachelnModell;
class Zugablage;

// The floor-plans card of the listing page: the title with the count and the add menu, a unit's
// footnote, the grid of painted plan tiles (fitted on white, the caption row with its "…" menu,
// the condition pill; dragged to reorder while the caption map is present) followed by the
// floor-plan uploads, or the empty card; below, the undo bar of a removal, the message or the
// order hint. Files dropped on it go to the floor-plan intake; a failed save shakes it.
class ObjektGrundrisseKarte : public QWidget {
    Q_OBJECT
public:
    using Teile = GitterTeile;

    static constexpr int tileMin = 150;
    static constexpr int tileMax = 280;
    static constexpr int spaltenAbstand = 12;
    static constexpr int zeilenAbstand = 16;
    static constexpr int zeileHoehe = 44;

    // The model outlives the view: its maker owns both (`MitModellen`).
    ObjektGrundrisseKarte(ObjektGrundrisseKarteModell& modell, Teile teile, QWidget* eltern = nullptr);
    ~ObjektGrundrisseKarte() override;

    ObjektGrundrisseKarteModell& modell() { return m_modell; }
    QListView* gitter() const { return m_gitter; }
    // Whether the tile of the plan `pfad` has shown its picture.
    bool bildGezeigt(const QString& pfad) const;
    Grossansicht* grossansicht() const;
    BeschreibungAendern* beschreibung() const { return m_beschreibung; }
    // The plan actions of a tile, built anew (the context menu and the "…" button show them).
    QMenu* planMenue(int zeile, QWidget* eltern);
    // How far the tile of plan `id` is drawn from its cell now, on its way there.
    QPointF kachelVersatz(const QString& id) const;
    // Upload tiles that left and are still fading out.
    int abgehendeUploads() const;
    // Tile width for a content width.
    static int kachelBreite(int breite);

protected:
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void zeigen();
    void zieleZeigen();
    void gitterMessen();
    void symboleMalen();

    ObjektGrundrisseKarteModell& m_modell;
    Teile m_teile;
    Beschriftung* m_zahl;
    Beschriftung* m_fussnote;
    QListView* m_gitter;
    GitterFolgeModell* m_folge;
    UploadKachelnModell* m_uploadModell;
    QWidget* m_leer;
    QWidget* m_rueckgaengigLeiste;
    QWidget* m_meldungZeile;
    QLabel* m_meldungSymbol;
    Beschriftung* m_meldung;
    Beschriftung* m_hinweis;
    Zugablage* m_ablage;
    Kachelzug* m_zug = nullptr;
    Abgaenge* m_abgaenge = nullptr;
    Ruetteleffekt* m_ruetteln;
    // The dashed frame while files are over the card: 8 beyond the card, on the nearest widget
    // around it with room for it.
    QPointer<QWidget> m_ablageRahmen;
    void ablageRahmenZeigen();
    BeschreibungAendern* m_beschreibung;
    std::optional<bool> m_symbolFehler;
    ZielBlaetter::Offene m_offen;
};
