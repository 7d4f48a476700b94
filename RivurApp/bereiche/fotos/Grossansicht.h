#pragma once

#include "teile/GrossZiel.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <memory>

class GrossansichtModell;
class GrossBildSeiteModell;
class KreiselAnsicht;
class QLabel;
class QPushButton;
class Uhr;
class ZoomFlaeche;

// A round button of the viewer: a symbol on a glass circle, 44 × 44; drawn at 0.35 while disabled.
class RunderKnopf : public QAbstractButton {
    Q_OBJECT
public:
    RunderKnopf(const QString& symbol, const QString& name, const QString& zugaenglich, QWidget* eltern = nullptr);
    QSize sizeHint() const override { return {44, 44}; }
    double deckkraft() const { return isEnabled() ? 1.0 : 0.35; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_symbol;
};

// The viewer's bordered button, drawn for its dark backdrop in either appearance: white text
// on a light glass capsule with a hairline.
class KapselKnopf : public QAbstractButton {
    Q_OBJECT
public:
    KapselKnopf(const QString& text, const QString& name, QWidget* eltern = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// One page of the viewer: the zoom surface with the loaded image, else the error with
// "Noch einmal", else the spinner. Only the zoom surface reports clicks.
class GrossBildSeite : public QWidget {
    Q_OBJECT
public:
    GrossBildSeite(std::unique_ptr<GrossBildSeiteModell> modell, Uhr& uhr, QWidget* eltern = nullptr);
    ~GrossBildSeite() override;

    GrossBildSeiteModell& modell() { return *m_modell; }
    ZoomFlaeche* flaeche() const { return m_flaeche; }

signals:
    void getippt();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void zeigen();

    std::unique_ptr<GrossBildSeiteModell> m_modell;
    ZoomFlaeche* m_flaeche;
    QWidget* m_fehler;
    QLabel* m_fehlerText;
    KreiselAnsicht* m_kreisel;
};

// The full-size viewer: a window-modal dialog on the dark backdrop, one page per shown image,
// the close button and counter above, previous, caption and next below. The left and right
// keys page (a press that does not page is passed on); a click on the image hides or shows
// the bars. Escape closes only while the bars show; the window's own close always closes.
// Paging cross-fades the pages and fades the new caption in; the bars fade in and out; all on
// the short curve of 0.18 s.
class Grossansicht : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize kleinste{720, 540};
    static constexpr QSize ideal{1080, 780};

    Grossansicht(GrossansichtModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

    GrossansichtModell& modell() { return m_modell; }
    GrossBildSeite* seite() const { return m_seite; }

    // Refused while the bars are hidden, unless the window itself is being closed.
    void reject() override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void groesseAnpassen();
    void seiteBauen();
    void leisteZeigen();
    void anordnen();

    GrossansichtModell& m_modell;
    Uhr& m_uhr;
    GrossBildSeite* m_seite = nullptr;
    // The page before, under the new one while that fades in.
    QPointer<GrossBildSeite> m_alteSeite;
    RunderKnopf* m_schliessen;
    RunderKnopf* m_zurueck;
    RunderKnopf* m_weiter;
    QLabel* m_zaehler;
    QLabel* m_beschreibung;
    bool m_fensterSchliesst = false;
    // The position shown last, for the direction the counter rolls.
    int m_stelle = -1;
};
