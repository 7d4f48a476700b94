#pragma once

#include <QDialog>

#include <array>

class AuswahlPille;
class Beschriftung;
class KreiselAnsicht;
class QListView;
class QPushButton;
class RivurKnopf;
class Ruetteleffekt;
class SeitenBild;
class SeitenBilder;
class SeitenListe;
class UnterlagenPDFSeitenModell;
class Uhr;

// The sheet "Seiten als Bild": window-modal, at least 560 × 560 (ideally 720 × 820). The bar
// holds "Abbrechen", the title and the confirmation; below it the intro, the target (not for a
// unit), the count with "Alle"/"Keine", the page grid (cells at least 130 wide, aspect 0.72,
// spacing 12; only cells on screen draw their thumbnails) and the failure text. The sheet cannot
// be closed while a conversion runs.
class UnterlagenPDFSeiten : public QDialog {
    Q_OBJECT
public:
    static constexpr int mindestBreite = 130;
    static constexpr int luecke = 12;

    // Takes the model as its child and starts loading.
    UnterlagenPDFSeiten(UnterlagenPDFSeitenModell& modell, Uhr& uhr, QWidget* eltern = nullptr);
    ~UnterlagenPDFSeiten() override;

    UnterlagenPDFSeitenModell& modell() { return *m_modell; }
    // The thumbnails, once the document is loaded.
    SeitenBilder* bilder() const { return m_bilder; }
    // Holds the thumbnails back (`SeitenBilder::halten`), also those of a document still loading.
    void bilderHalten(bool an);
    QListView* raster() const { return m_raster; }
    QSize sizeHint() const override { return {720, 820}; }

    void reject() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void zeigen();
    void rasterAnpassen();
    bool sichtbar(int seite) const;

    UnterlagenPDFSeitenModell* m_modell;
    Uhr* m_uhr;
    RivurKnopf* m_abbrechen;
    RivurKnopf* m_weiter;
    Beschriftung* m_einleitung;
    AuswahlPille* m_ziel;
    QWidget* m_kopf;
    Beschriftung* m_zahl;
    QPushButton* m_alle;
    KreiselAnsicht* m_kreisel;
    QWidget* m_laden;
    QListView* m_raster;
    SeitenListe* m_liste = nullptr;
    SeitenBilder* m_bilder = nullptr;
    SeitenBild* m_zelle = nullptr;
    Beschriftung* m_fehler;
    Ruetteleffekt* m_ruetteln;
    int m_zellBreite = mindestBreite;
    // The columns, cell width, row height and page count the grid was last laid out for.
    std::array<int, 4> m_gelegt{};
    bool m_bilderHalten = false;
};
