#pragma once

#include "bereiche/pdfseiten/PDFSeitenWerk.h"
#include "kern/Aufgaben.h"
#include "model/Objekt.h"
#include "model/ObjektUnterlagen.h"

#include <QList>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class BildDaten;
class FotoDaten;
class ObjekteDaten;

// The view model of the sheet that turns pages of a listing's PDF document into listing photos
// or floor plans: loads the PDF (its address through the image data source, a local file from
// disk, anything else through the download it is given, which takes only 2xx answers), keeps the chosen pages (at most 12) and the
// target, and converts the chosen pages in page order one at a time on the PDF thread, stores
// each with its preview and attaches them to the listing.
//
// When the listing was changed part-way (the photos were added but the move into the floor
// plans failed, or a unit took only some of its floor plans), the listing of that step goes to
// `gespeichert`, the stored paths are kept, and the next run with the same pages and target
// finishes only the missing steps for them (photos already added also serve the target "bilder").
class UnterlagenPDFSeitenModell : public QObject {
    Q_OBJECT
public:
    // The bytes of a remote address; an answer outside 2xx fails as a server error.
    using Holen = std::function<QCoro::Task<QByteArray>(QUrl, Abbruch)>;
    struct Teile {
        BildDaten& bilder;
        FotoDaten& fotos;
        ObjekteDaten& objekte;
        Holen holen;
    };
    struct Fortschritt {
        int fertig = 0;
        int gesamt = 0;
        bool operator==(const Fortschritt&) const = default;
    };

    static constexpr int hoechstens = 12;
    // The cells of the grid's first row at the sheet's narrowest.
    static constexpr int ersteReihe = 3;
    static inline const QString grundrisse = QStringLiteral("grundrisse");
    static inline const QString bilder = QStringLiteral("bilder");
    static inline const QString keinPDFText = QStringLiteral("Dieses PDF lässt sich nicht öffnen.");

    UnterlagenPDFSeitenModell(Teile teile, Objekt objekt, Unterlage datei,
                              std::function<void(const Objekt&)> gespeichert, QObject* eltern = nullptr);
    ~UnterlagenPDFSeitenModell() override;

    // How pages are drawn for the conversion (tests let one fail).
    void setzeRasterer(PDFSeitenWerk::Rasterer rasterer) { m_rasterer = std::move(rasterer); }

    const Objekt& objekt() const { return m_objekt; }
    bool istEinheit() const { return m_objekt.istEinheit(); }
    // The loaded document; none while loading or after a failed load.
    const std::shared_ptr<PDFSeitenWerk>& werk() const { return m_werk; }
    int seitenzahl() const { return m_seitenzahl; }
    const QSet<int>& gewaehlt() const { return m_gewaehlt; }
    // The chosen pages in page order.
    QList<int> reihenfolge() const;
    const QString& ziel() const { return m_ziel; }
    const std::optional<Fortschritt>& laeuft() const { return m_laeuft; }
    const std::optional<QString>& fehler() const { return m_fehler; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    int erfolg() const { return m_erfolg; }

    // min(page count, 12); 0 without a document.
    int n() const { return std::min(m_seitenzahl, hoechstens); }
    bool gewaehltIst(int seite) const { return m_gewaehlt.contains(seite); }
    // A page that cannot be chosen now because 12 are chosen already.
    bool gedimmt(int seite) const { return !gewaehltIst(seite) && m_gewaehlt.size() >= hoechstens; }
    bool laedt() const { return !m_werk && !m_fehler; }

    QString einleitung() const;
    // "3 von 30 Seiten".
    QString kopfText() const;
    // "Alle", or "Keine" when n pages are chosen.
    QString alleText() const;
    // "2/5" while running, "3 übernehmen", or "Übernehmen" with nothing chosen.
    QString knopfText() const;
    bool knopfFrei() const { return !m_gewaehlt.isEmpty() && !m_laeuft && m_werk; }

    void laden();
    void umschalten(int seite);
    void alleOderKeine();
    void setzeZiel(const QString& ziel);
    void uebernehmen();

signals:
    void geaendert();
    // The pages went on the listing; the sheet closes.
    void schliessen();

private:
    // What a run left on the listing before it failed: the stored paths of its pages, whether
    // they were added as photos and how many a unit took as floor plans.
    struct Rest {
        QList<int> seiten;
        bool grundriss = false;
        QStringList pfade;
        bool hinzugefuegt = false;
        int eingesetzt = 0;
    };

    QCoro::Task<void> ladenLauf(Abbruch abbruch);
    QCoro::Task<void> uebernehmenLauf(QList<int> seiten, bool grundriss, Abbruch abbruch);
    void scheitern(const QString& satz);
    void laufEnde(const QString& satz, int bereit, bool behalten);

    BildDaten& m_bilder;
    FotoDaten& m_fotos;
    ObjekteDaten& m_objekte;
    Objekt m_objekt;
    Unterlage m_datei;
    std::function<void(const Objekt&)> m_gespeichert;
    PDFSeitenWerk::Rasterer m_rasterer;
    Holen m_holen;

    std::shared_ptr<PDFSeitenWerk> m_werk;
    int m_seitenzahl = 0;
    QSet<int> m_gewaehlt;
    QString m_ziel = grundrisse;
    std::optional<Fortschritt> m_laeuft;
    std::optional<QString> m_fehler;
    int m_fehlerZaehler = 0;
    int m_erfolg = 0;
    std::optional<Rest> m_rest;

    AufgabenBereich m_aufgaben{this};
};
