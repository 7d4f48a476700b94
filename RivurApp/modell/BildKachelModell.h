#pragma once

#include "bilder/BildQuelle.h"
#include "kern/Aufgaben.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

class BildDaten;
class BildLadeDaten;

// The image tiles of a view: what an image entry shows at a pixel box, and the work to get it.
// `anfordern` finds the entry's addresses (a private entry through the image data source) and
// loads the preview, or the full image with `gross` or after the preview failed once, at that
// size through the image loader; `bild` answers only from memory, so views call it while
// painting. `geaendert` names the entry whose tile changed (addresses, an image, a failure).
// Loads and lookups run in the model's own scope; views run none.
class BildKachelModell : public QObject {
    Q_OBJECT
public:
    BildKachelModell(BildDaten& adressen, BildLadeDaten& lader, QObject* eltern = nullptr);

    // The addresses: the resolved private ones, else the data source's for the entry.
    std::optional<BildAdressen> adressen(const QString& eintrag) const;
    // The address a tile loads: the full image with `gross` or after a failed preview.
    std::optional<QUrl> url(const QString& eintrag, bool gross) const;
    // The bitmap at that pixel box, from memory only.
    std::optional<QImage> bild(const QString& eintrag, bool gross, double breite, double hoehe) const;
    // Nothing will come: the addresses are known and the last address to try failed, or a
    // public entry has no address.
    bool gescheitert(const QString& eintrag, bool gross, double breite, double hoehe) const;
    bool vorschauGescheitert(const QString& eintrag) const { return m_vorschauGescheitert.contains(eintrag); }
    // Whether the tile waits for something (addresses or a load).
    bool laeuft(const QString& eintrag, bool gross, double breite, double hoehe) const;

    // Starts what the tile still needs; nothing without a size or while it runs already.
    void anfordern(const QString& eintrag, bool gross, double breite, double hoehe);
    // Ends every running lookup and load (the view went off screen) and forgets failures, so
    // that the next request tries again.
    void abbrechen();

signals:
    void geaendert(const QString& eintrag);

private:
    void ladenStarten(const QString& eintrag, bool gross, const QUrl& url, double breite, double hoehe);

    BildDaten& m_adressen;
    BildLadeDaten& m_lader;
    QHash<QString, std::optional<BildAdressen>> m_privat;  // resolved, also to nothing
    QSet<QString> m_privatLaeuft;
    QSet<QString> m_laeuft;       // load keys
    QSet<QString> m_gescheitert;  // load keys
    QSet<QString> m_vorschauGescheitert;
    // What arrived, so that a tile shows even when the loader kept nothing in memory.
    QCache<QString, QImage> m_angekommen;
    AufgabenBereich m_aufgaben{this};
};
