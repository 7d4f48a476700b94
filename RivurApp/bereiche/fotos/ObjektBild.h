#pragma once

#include "bilder/BildQuelle.h"
#include "design/Bewegung.h"
#include "kern/Aufgaben.h"

#include <QImage>
#include <QWidget>

#include <optional>

class BildDaten;
class BildLader;
class Takt;
class Uhr;

// One image entry inside the frame its parent gives it: it finds the entry's addresses (a
// private entry through the image data source), loads the preview or the full image at its
// own pixel size through the loader, fades the first image in, falls back from a failed
// preview to the full image once, and shows a quiet symbol when there is nothing to show.
class ObjektBild : public QWidget {
    Q_OBJECT
public:
    struct Art {
        bool gross = false;      // the full image instead of the preview
        bool haelt = false;      // keep the last image while a new address loads
        bool einpassen = false;  // the whole image inside the frame; the floor-plan look
    };
    // One load: the address and the frame's pixel size in steps of 64.
    struct Auftrag {
        std::optional<QUrl> url;
        int breite = 0;
        int hoehe = 0;
        bool operator==(const Auftrag&) const = default;
    };

    ObjektBild(BildDaten& daten, BildLader& lader, std::optional<QString> eintrag, Art art, QWidget* eltern = nullptr,
               Uhr* uhr = nullptr);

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
    bool vorschauGescheitert() const { return m_vorschauGescheitert; }
    bool gescheitert() const { return m_gescheitert; }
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
    struct Geladen {
        QUrl url;
        QImage bild;
    };
    Auftrag auftrag() const;
    void privatAufloesen();
    void ladenPruefen();
    QImage gefaerbt(const QImage& bild) const;

    BildDaten& m_daten;
    BildLader& m_lader;
    Uhr& m_uhr;
    std::optional<QString> m_eintrag;
    Art m_art;
    double m_saettigung = 1.0;
    double m_ecken = 0;
    bool m_vorschauGescheitert = false;
    std::optional<BildAdressen> m_privat;
    std::optional<Geladen> m_geladen;
    bool m_gescheitert = false;
    std::optional<Auftrag> m_laufenderAuftrag;
    std::optional<AbbruchQuelle> m_privatLauf;
    std::optional<AbbruchQuelle> m_ladeLauf;
    AnimWert m_einblenden{1};
    Takt* m_takt;
    mutable QImage m_gefaerbtQuelle;
    mutable QImage m_gefaerbt;
    AufgabenBereich m_bereich{this};
};
