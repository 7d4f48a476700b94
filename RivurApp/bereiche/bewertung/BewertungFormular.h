#pragma once

#include "model/BewertungsEingabe.h"

#include <QAbstractButton>
#include <QWidget>

class AuswahlPille;
class Beschriftung;
class BewertungFormularModell;
class BewertungsChips;
class BewertungsMehrfachChips;
class DeutscheZahl;
class KreiselAnsicht;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QToolButton;
class QVBoxLayout;
class RivurKnopf;
class Ruetteleffekt;
class Sinnbild;
class Uhr;

// The header of a folding section: title over subtitle and a chevron that turns while open.
class KlappKopf : public QAbstractButton {
    Q_OBJECT
public:
    KlappKopf(const QString& titel, QWidget* eltern = nullptr);
    void setzeUntertitel(const QString& text);
    void setzeOffen(bool offen);
    // The row on a `flaeche` rounded rectangle with 12 points inside.
    void setzeFlaeche(bool an);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_flaeche = false;
    Beschriftung* m_untertitel;
    Sinnbild* m_auf;
    Sinnbild* m_zu;
};

// The valuation form: the listing choice (from the overview only), the main fields, the
// renovation card (not for a plot of land), the further details and comparables behind their
// folding headers, notes, and the submit section with the last failure. Every control writes
// into the sheet's input through the form's view model; the widgets follow the input.
class BewertungFormular : public QWidget {
    Q_OBJECT
public:
    BewertungFormular(BewertungFormularModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

private:
    QWidget* karte(const QString& name, int abstand, QVBoxLayout*& spalte);
    QWidget* feld(const QString& titel, QWidget* inhalt, const QString& name);
    DeutscheZahl* zahlFeld(int nachkomma, bool gruppieren, const QString& platzhalter, const QString& name,
                           LeereZahl BewertungsEingabe::*ziel);
    QVBoxLayout* rahmenBauen(QWidget*& spalteW);
    void kopfBauen(QVBoxLayout* spalte, QWidget* spalteW);
    void objektWahlBauen(QVBoxLayout* spalte);
    void hauptBauen(QVBoxLayout* spalte);
    void sanierungBauen(QVBoxLayout* spalte);
    void mehrBauen(QVBoxLayout* spalte);
    void vergleichKarteBauen(QVBoxLayout* spalte);
    void notizBauen(QVBoxLayout* spalte);
    void startBauen(QVBoxLayout* spalte, QWidget* spalteW);
    void vergleicheBauen();
    void zeigen();
    void meldungZeigen();
    void objektMenueFuellen();

    BewertungFormularModell& m_modell;
    Uhr& m_uhr;
    QList<std::pair<DeutscheZahl*, LeereZahl BewertungsEingabe::*>> m_zahlen;
    class QScrollArea* m_rolle;
    QToolButton* m_objektWahl = nullptr;
    QMenu* m_objektMenue = nullptr;
    Beschriftung* m_objektWert = nullptr;
    KreiselAnsicht* m_objektKreisel = nullptr;
    Sinnbild* m_objektPfeil = nullptr;
    QWidget* m_landBlock = nullptr;
    AuswahlPille* m_land = nullptr;
    QLineEdit* m_plz;
    BewertungsChips* m_art;
    QWidget* m_grundstueckBlock;
    QWidget* m_flaecheReihe;
    QWidget* m_baujahrBlock;
    QWidget* m_zustandBlock;
    BewertungsChips* m_zustand;
    QWidget* m_sanierung;
    Beschriftung* m_sanierungWert;
    QSlider* m_schieber;
    BewertungsMehrfachChips* m_teile;
    Beschriftung* m_teileHinweis;
    KlappKopf* m_mehrKopf;
    QWidget* m_mehrInhalt;
    BewertungsChips* m_energie;
    QWidget* m_mehrGrundstueck;
    KlappKopf* m_vergleicheKopf;
    QWidget* m_vergleicheInhalt;
    QVBoxLayout* m_vergleichZeilen;
    QList<QUuid> m_vergleichIDs;
    QList<std::function<void()>> m_vergleichZeigen;
    RivurKnopf* m_hinzufuegen;
    QPlainTextEdit* m_notizen;
    QWidget* m_meldung;
    Beschriftung* m_meldungText;
    Ruetteleffekt* m_ruetteln;
    RivurKnopf* m_starten;
};
