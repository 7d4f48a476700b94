#pragma once

#include "bilder/BildQuelle.h"
#include "design/Bewegung.h"

#include <QImage>
#include <QWidget>

#include <optional>

class BildKachelModell;
class Takt;
class Uhr;

// One image entry inside the frame its parent gives it, over the screen's image tiles: it asks
// for the entry at its own pixel size (the preview, or the full image with `gross`; the tiles
// fall back from a failed preview once), fades the first image into an empty frame, and shows
// a quiet symbol when there is nothing to show.
class ObjektBild : public QWidget {
    Q_OBJECT
public:
    struct Art {
        bool gross = false;      // the full image instead of the preview
        bool haelt = false;      // keep the last image while a new address loads
        bool einpassen = false;  // the whole image inside the frame; the floor-plan look
    };
    ObjektBild(BildKachelModell& kacheln, std::optional<QString> eintrag, Art art, Uhr& uhr, QWidget* eltern = nullptr);

    void setzeEintrag(std::optional<QString> eintrag);
    const std::optional<QString>& eintrag() const { return m_eintrag; }
    // Colour saturation of the drawn image, 1 as it is (the trash shows its rows at 0.2).
    void setzeSaettigung(double saettigung);
    // Corner radius of the frame's clip, 0 for square corners.
    void setzeEcken(double radius);

    // The addresses: the resolved private ones, else the data source's for the entry.
    std::optional<BildAdressen> adressen() const;
    // The address to load: the full image with `gross` or after a failed preview.
    std::optional<QUrl> url() const;
    // What a paint would draw now: the image, or none (then `zeigtSymbol` tells the rest).
    std::optional<QImage> bild() const;
    bool zeigtSymbol() const;
    bool vorschauGescheitert() const;
    bool gescheitert() const;
    // The fade of the first image: its opacity now, and whether it still runs.
    double deckkraft() const;
    bool blendetEin() const;

signals:
    void geladen();  // each image that arrived, for tests and parents

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    double pixelBreite() const;
    double pixelHoehe() const;
    void ladenPruefen();
    void kachelGeaendert(const QString& eintrag);
    QImage gefaerbt(const QImage& bild) const;

    BildKachelModell& m_kacheln;
    Uhr& m_uhr;
    std::optional<QString> m_eintrag;
    Art m_art;
    double m_saettigung = 1.0;
    double m_ecken = 0;
    // The image shown last (for `haelt`, and to fade only into an empty frame); dropped when hidden.
    std::optional<QImage> m_letztes;
    AnimWert m_einblenden{1};
    Takt* m_takt;
    mutable QImage m_gefaerbtQuelle;
    mutable QImage m_gefaerbt;
};
