#pragma once

#include "teile/FotoStudioModell.h"

#include <QDialog>

#include <functional>

class BlattSichern;
class FotoBuehne;
class QBoxLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class Beschriftung;
class GlasFlaeche;
class Ruetteleffekt;
class KreiselAnsicht;
class Uhr;

// The photo studio sheet over its model: the toolbar (close, undo, redo, save), the stage with
// the error note, the tool strip and the panel of the current tool with the compare row under
// it. A window-modal dialog opened with open(); Escape and the window's close ask before
// dropping changes. Narrower than 900 pixels the panel goes under the stage.
class FotoStudioBlatt : public QDialog {
    Q_OBJECT
public:
    using Werkzeug = FotoStudioModell::Werkzeug;
    using Wahl = FotoStudioWahl;

    // Takes the model over (as its child).
    FotoStudioBlatt(FotoStudioModell& modell, Uhr& uhr, QWidget* eltern = nullptr);
    FotoStudioModell& modell() { return *m_modell; }
    bool breit() const;

    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void folgen();
    void tafelBauen();
    QWidget* autoTafel();
    QWidget* lichtTafel();
    QWidget* zuschnittTafel();
    QWidget* perspektiveTafel();
    QWidget* radierTafel();
    QWidget* verpixelnTafel();
    // The row under a marking tool: how many marks there are and "Alle entfernen"; shown while
    // there is at least one.
    QWidget* entfernenZeile(QWidget* eltern, const QString& name, std::function<qsizetype()> anzahl,
                            std::function<QString(qsizetype)> anzahlText, std::function<void()> entfernen);
    QWidget* vergleichsZeile();
    QWidget* reglerZeile(const QString& schluessel, int min, int max, QWidget* eltern);
    void anordnen();
    void einpassen();

    FotoStudioModell* m_modell;
    Uhr& m_uhr;
    KreiselAnsicht* m_ladeKreisel = nullptr;
    FotoBuehne* m_buehne = nullptr;
    GlasFlaeche* m_hinweis = nullptr;
    QWidget* m_werkzeugStreifen = nullptr;
    Beschriftung* m_meldung = nullptr;
    Ruetteleffekt* m_ruetteln = nullptr;
    QToolButton* m_rueckgaengig = nullptr;
    QToolButton* m_wiederherstellen = nullptr;
    BlattSichern* m_sichern = nullptr;
    QList<QToolButton*> m_werkzeugKnoepfe;
    Beschriftung* m_werkzeugTitel = nullptr;
    QBoxLayout* m_koerper = nullptr;
    QScrollArea* m_tafelFlaeche = nullptr;
    // The hairline between the stage and the panel: down beside it, across above it when narrow.
    QWidget* m_trennerSenkrecht = nullptr;
    QWidget* m_trennerWaagrecht = nullptr;
    QWidget* m_tafel = nullptr;
    // What the panel was built for: tool and "Mehr".
    std::optional<std::pair<Werkzeug, bool>> m_tafelFuer;
    // Updates of the panel's widgets from the model.
    QList<std::function<void()>> m_tafelFolgen;
    bool m_gezeigt = false;
    bool m_fragt = false;
};
