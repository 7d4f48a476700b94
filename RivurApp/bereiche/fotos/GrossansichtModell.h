#pragma once

#include "teile/GrossZiel.h"
#include "kern/Aufgaben.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class BildDaten;
class BildLadeDaten;

// One page of the viewer: loads the image's addresses, then the preview (640 px) and the full
// image (4096 px). A failed preview is silent; a failed full image keeps a preview already
// shown, and only without one becomes the error sentence. `nochmal` starts over, address
// lookup included. A page that goes cancels its loads, and a cancelled load changes nothing.
class GrossBildSeiteModell : public QObject {
    Q_OBJECT
public:
    static constexpr int vorschauSeite = 640;
    static constexpr int volleSeite = 4096;
    static inline const QString nichtDa = QStringLiteral("Dieses Bild ist nicht da.");
    static inline const QString nichtGeladen = QStringLiteral("Das Bild wurde nicht geladen. ");

    GrossBildSeiteModell(GrossZiel::Bild bild, BildDaten& adressen, BildLadeDaten& lader, QObject* eltern = nullptr);

    const GrossZiel::Bild& bild() const { return m_bild; }
    const std::optional<QImage>& geladen() const { return m_geladen; }
    const std::optional<QString>& fehler() const { return m_fehler; }
    int versuch() const { return m_versuch; }
    // The page's accessible text: the name, with ", " and the caption when there is one.
    QString zugaenglicherName() const;

    // Starts the load of the current attempt; a load still running is cancelled first.
    void laden();
    // The retry button: the next attempt.
    void nochmal();

signals:
    void geaendert();

private:
    void vollLaden(const QUrl& original);

    GrossZiel::Bild m_bild;
    BildDaten& m_adressen;
    BildLadeDaten& m_lader;
    std::optional<QImage> m_geladen;
    std::optional<QString> m_fehler;
    int m_versuch = 0;
    AufgabenBereich m_aufgaben{this};
};

// The viewer's state: the image shown (`aktuell`, by id) and whether the bars show. Paging
// moves one step and never wraps; each change of `aktuell` is reported once through
// `gewechselt`, the starting image never.
class GrossansichtModell : public QObject {
    Q_OBJECT
public:
    GrossansichtModell(GrossZiel ziel, BildDaten& adressen, BildLadeDaten& lader, QObject* eltern = nullptr);

    const GrossZiel& ziel() const { return m_ziel; }
    const QString& aktuell() const { return m_aktuell; }
    bool leiste() const { return m_leiste; }
    // Index of the first image whose id is `aktuell`; 0 without one.
    int stelle() const;
    int anzahl() const { return int(m_ziel.bilder.size()); }
    const GrossZiel::Bild* gezeigt() const;
    bool kannZurueck() const { return stelle() - 1 >= 0; }
    bool kannWeiter() const { return stelle() + 1 < anzahl(); }
    // "3 / 12"; empty with fewer than two images. The accessible form: "Bild 3 von 12".
    QString zaehler() const;
    QString zaehlerZugaenglich() const;

    // One step (−1 or +1); whether it paged.
    bool blaettern(int schritt);
    void leisteUmschalten();

    // A page model for the image shown now, owned by the caller.
    std::unique_ptr<GrossBildSeiteModell> seiteFuer(const GrossZiel::Bild& bild) const;

signals:
    void aktuellGeaendert();
    void leisteGeaendert();
    void gewechselt(const QString& id);

private:
    GrossZiel m_ziel;
    BildDaten& m_adressen;
    BildLadeDaten& m_lader;
    QString m_aktuell;
    bool m_leiste = true;
};
