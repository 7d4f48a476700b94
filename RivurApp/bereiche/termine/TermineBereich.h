#pragma once

#include <QWidget>

class AuswahlPille;
class Beschriftung;
class FehlerKarte;
class KalenderTipps;
class KalenderTippsModell;
class Monatsraster;
class QLabel;
class QStackedWidget;
class Ruetteleffekt;
class TermineBereichModell;
class Wochenleiste;
class Zeitraster;

// The calendar section: the view switch ("Tag", "Woche", "Monat"; narrow without the week), the
// banner of the last failed change, the tips, and the day, week or month grid, or the error
// card while nothing could be loaded. Narrow, the week strip stands above the day and the month
// has its own header with arrows; "Heute" and "Neuer Termin" and the header buttons stand at the
// top. The keys Strg+T, Strg+←, Strg+→ and Strg+Umschalt+N belong to the area.
class TermineBereich : public QWidget {
    Q_OBJECT
public:
    TermineBereich(TermineBereichModell& modell, KalenderTippsModell& tipps, QWidget* kopfKnoepfe,
                   QWidget* eltern = nullptr);
    ~TermineBereich() override;

    Zeitraster& tagRaster() const { return *m_tag; }
    Zeitraster& wochenRaster() const { return *m_woche; }
    Monatsraster& monatsRaster() const { return *m_monat; }
    Wochenleiste* wochenleiste() const { return m_leiste; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void aktualisieren();
    void meldungZeigen();

    TermineBereichModell& m_modell;
    KalenderTippsModell& m_tippsModell;
    AuswahlPille* m_pille;
    QWidget* m_meldungHuelle;
    QWidget* m_meldungZeile;
    bool m_meldungDa = false;
    bool m_meldungGezeigt = false;
    QLabel* m_meldung;
    Ruetteleffekt* m_ruetteln;
    KalenderTipps* m_tipps;
    QStackedWidget* m_stapel;
    FehlerKarte* m_fehler;
    Wochenleiste* m_leiste = nullptr;
    Beschriftung* m_tagTitel;
    Zeitraster* m_tag;
    Zeitraster* m_woche;
    QWidget* m_monatKopf = nullptr;
    Beschriftung* m_monatTitel = nullptr;
    Monatsraster* m_monat;
};
