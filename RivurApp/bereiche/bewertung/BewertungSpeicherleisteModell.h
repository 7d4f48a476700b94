#pragma once

#include "bewertung/BewertungTexte.h"
#include "design/Zustandsknopf.h"
#include "model/BewertungAmObjekt.h"
#include "model/BewertungsEingabe.h"
#include "model/BewertungsErgebnis.h"
#include "model/Objekt.h"

#include <QObject>

#include <functional>
#include <optional>

class AufgabenBereich;
class BewertungDaten;
class ObjekteDaten;

// The save bar of a valuation made for a listing: saving it (a history row, then the snapshot
// written into the listing under its version), the exposé switch, and the newest five saved
// valuations. The writes run in a scope that outlives the bar and report back only while the
// bar's model lives. Once this answer's history row is stored, a further press (after the
// listing reload or write failed) redoes only the reload and the write.
class BewertungSpeicherleisteModell : public QObject {
    Q_OBJECT
public:
    struct Quellen {
        BewertungDaten& bewertung;
        ObjekteDaten& objekte;
        AufgabenBereich& aufgaben;
        std::function<void(const GespeicherteBewertung&)> zeigen = {};
        std::function<void(const Objekt&, const QString&)> gespeichert = {};
        std::function<void(const Objekt&)> exposeGeaendert = {};
    };
    struct Zeile {
        GespeicherteBewertung eintrag;
        QString datum;
        QString spanne;
        bool aktuell = false;
        // A divider follows the row.
        bool trenner = false;
        bool operator==(const Zeile&) const = default;
    };

    BewertungSpeicherleisteModell(Objekt ziel, BewertungsAntwort antwort, BewertungsEingabe eingabe,
                                  std::optional<QString> gespeicherteID, QList<GespeicherteBewertung> verlauf,
                                  Quellen quellen, BewertungTexte x = {}, QObject* eltern = nullptr);

    const Objekt& ziel() const { return m_ziel; }
    const std::optional<QString>& gespeicherteID() const { return m_gespeicherteID; }
    const QList<GespeicherteBewertung>& verlauf() const { return m_verlauf; }
    // The page's listing, saved id and history after a write.
    void setzeStand(Objekt ziel, std::optional<QString> gespeicherteID, QList<GespeicherteBewertung> verlauf);

    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    bool exposeArbeitet() const { return m_exposeArbeitet; }
    bool zeileGespeichert() const { return m_zeileGespeichert; }
    const BewertungTexte& x() const { return m_x; }

    // A JSON null snapshot makes the button do nothing.
    void speichern();
    // The switch's value chosen here, else the listing's stored flag, else false.
    bool imExposeWert() const;
    void exposeSetzen(bool an);
    void zeigen(const GespeicherteBewertung& eintrag);

    // Rent ranges when the listing's stored valuation is a rent valuation.
    bool miete() const;
    // The first five entries, the current one marked, a divider after all but the last.
    QList<Zeile> zeilen() const;
    // The stored range ("min – max") in the row's currency (euros without one); for a result that
    // does not read, its sale price or "–".
    static QString spannenText(const GespeicherteBewertung& eintrag, bool miete);
    // "12. Jan. 2025" in the local zone; empty when the date does not read.
    static QString datumText(const GespeicherteBewertung& eintrag);

signals:
    void geaendert();

private:
    QString stand(const Objekt& aktuell) const;

    Objekt m_ziel;
    BewertungsAntwort m_antwort;
    BewertungsEingabe m_eingabe;
    std::optional<QString> m_gespeicherteID;
    QList<GespeicherteBewertung> m_verlauf;
    Quellen m_quellen;
    BewertungTexte m_x;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<bool> m_imExpose;
    bool m_exposeArbeitet = false;
    std::optional<QString> m_meldung;
    bool m_zeileGespeichert = false;
};
