#pragma once

#include "design/Beschriftung.h"
#include "design/Farbe.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

// The frame every sheet shares: while a sheet is open, the window it stands over is dimmed by
// a backdrop (which also draws the sheet's shadow), the sheet carries an edge that shows in both
// appearances, and a sheet opened from a sheet is at least as large as the one it came from, so
// that it covers it. A sheet never grows past its room (`raum`): its size, its own minimum and
// maximum give way to the room, and it stands in it, again whenever the window changes size, so
// that a sheet's content scrolls inside it while its head stays in view.
struct BlattRahmen {
    // The backdrop's black in each appearance.
    static constexpr Farbe abdunkeln{0x000000, 0x000000, 0.28, 0.55};
    // The sheet's edge.
    static constexpr Farbe kante{0x1B1A18, 0xFFFFFF, 0.14, 0.22};
    // What a sheet leaves free of the window's content on every side.
    static constexpr int rand = 12;
    // The size a file dialog opens at (at least; within its room): a dozen rows, whole names.
    static constexpr QSize dateiGroesse{820, 540};

    // Frames `blatt` from now on (once; a second call does nothing).
    static void anbringen(QDialog* blatt);
    // Frames every modal dialog of the application that has a parent window when it is shown.
    static void ueberall();
    static bool gerahmt(const QDialog* blatt);
    // A small dialog (a caption, a question): it keeps the size its content asks for, also over
    // a sheet, which it does not cover.
    static void klein(QDialog* blatt);
    static bool istKlein(const QDialog* blatt);
    // A sheet drawn as a rounded card: its edge and shadow follow the corners of `radius`, and
    // the window is cut to that shape (no square corner where the display does not composite).
    static void rund(QDialog* blatt, qreal radius);
    static qreal radius(const QDialog* blatt);
    // The shape a rounded sheet of `groesse` is cut to.
    static QRegion maske(QSize groesse, qreal radius);

    // The room of a sheet over `fenster`, in global coordinates, for the sheet with its frame:
    // the window below its menu bar, less `rand` on every side; over a sheet the sheet itself,
    // frame and all. Empty without a window. Qt's own dialogs (files, printing, colours) and the
    // dialogs they open take the room of the window below every sheet.
    static QRect raum(const QWidget* fenster);
    // Fits an open sheet into its room and places it there: centred across the window, a third
    // of the free height above it (a sheet over a sheet on the one below). The frame does this
    // when the sheet opens and when its window changes.
    static void einpassen(QDialog* blatt);
    // The size of a window's frame (the window manager's title bar and edges) as `einpassen`
    // measures it: the window's frame less the window, unless replaced (an empty function puts the
    // measure back). A test stands in for a window manager that draws its frame by the window's
    // state.
    using RahmenMass = std::function<QSize(const QWidget&)>;
    static void rahmenMassSetzen(RahmenMass mass);
    // What keeps an open sheet from fitting its room, or nothing: the sheet lies past its room,
    // or its content needs more than the sheet has (a layout squeezed below its minimum).
    static std::optional<QString> passtNicht(const QDialog* blatt);
};

// The head of a sheet: the cancel place at the leading edge, the title centred over the whole
// width (elided with "…" when it cannot be shown whole), the confirm place at the trailing
// edge. Either place may stay empty. Its toolbar buttons are the gold text buttons of
// `BlattSchliessen` and `BlattSichern`. The head gives every sheet the same emphasis: the title
// in the heading font, the cancel place's buttons in the body font, the confirm place's in it
// semibold. It gives every sheet the same frame too: it is `hoehe` high (more only where a
// larger text size needs it), its places stand `einzug` in from its edges, and it draws the
// divider under itself as its last row. A sheet sets it flush at its top across its whole width,
// with no margin of its own around it (`versetzt` finds one that does not).
class QAbstractButton;
class QBoxLayout;

class BlattKopf : public QWidget {
    Q_OBJECT
public:
    // The head's height at the standard text size, its divider included.
    static constexpr int hoehe = 56;
    // How far its places stand in from the sheet's sides.
    static constexpr int einzug = 16;

    explicit BlattKopf(const QString& titel, QWidget* abbrechen = nullptr, QWidget* bestaetigen = nullptr,
                       QWidget* eltern = nullptr);
    // With a title label of the sheet's own (its text, object name and style stay the sheet's):
    // the label is placed centred over the whole width, between the places.
    BlattKopf(QLabel* titel, QWidget* abbrechen, QWidget* bestaetigen, QWidget* eltern = nullptr);
    // Several widgets side by side as one place (a spinner beside its button).
    static QWidget* platz(const QList<QWidget*>& teile, QWidget* eltern = nullptr);
    // A sheet's primary action beside its confirmation in the trailing place ("Neuer Link"
    // before "Fertig"): it keeps the body font while the confirmation is semibold.
    static void alsNebenaktion(QAbstractButton* knopf);
    // A trailing place that holds actions rather than the sheet's confirmation (print, share)
    // takes the body font as the cancel place does.
    void setzeBestaetigenBetont(bool betont);
    void setzeTitel(const QString& titel);
    QString titel() const { return m_titel; }
    QWidget* abbrechen() const { return m_abbrechen; }
    QWidget* bestaetigen() const { return m_bestaetigen; }
    // Where the title is drawn (widget coordinates).
    QRect titelRechteck() const;
    // The divider under the head: its last row (widget coordinates).
    QRect trennlinie() const { return {0, height() - 1, width(), 1}; }
    // A shown head of the open sheet `blatt` that does not stand flush at its top across its
    // whole width (a margin of the sheet's own around it), or nothing.
    static std::optional<QString> versetzt(const QDialog* blatt);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void ordnen();
    void schriftenSetzen();
    QString m_titel;
    QPointer<QLabel> m_titelFeld;
    QPointer<QWidget> m_abbrechen;
    QPointer<QWidget> m_bestaetigen;
    bool m_bestaetigenBetont = true;
};

// A question as a sheet: a rounded card, the title centred above the message (plain text; no
// line kept for it when there is none), the actions in a row below, all of one size and weight:
// the cancel action at the leading place in the text colour, the default action at the trailing
// place, destructive actions in the destructive colour, the others in the tint. Return gives the
// default action, Escape the cancel action (or dismisses when there is none).
class FrageBlatt : public QDialog {
    Q_OBJECT
public:
    enum class Rolle { annehmen, zerstoerend, abbrechen };
    struct Aktion {
        // The answer, also the button's objectName.
        QString name;
        QString text;
        Rolle rolle = Rolle::annehmen;
    };

    // `standard`: the default action's name; the first `annehmen` action when empty, else the
    // first action that does not cancel.
    FrageBlatt(const QString& titel, const QString& text, const QList<Aktion>& aktionen, const QString& standard,
               QWidget* eltern = nullptr);

    // The chosen action's name; empty while nothing was chosen or when dismissed.
    QString antwort() const { return m_antwort; }
    QPushButton* knopf(const QString& name) const;
    QPushButton* standardKnopf() const { return m_standard; }
    QPushButton* abbrechenKnopf() const { return m_abbrechen; }
    Beschriftung* titelFeld() const { return m_titel; }
    Beschriftung* textFeld() const { return m_text; }

    static constexpr int breite = 380;
    static constexpr qreal radius = 14;
    // Between the title and the message, and above the buttons.
    static constexpr int textAbstand = 6;
    static constexpr int knopfAbstand = 4;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void waehlen(const QString& name);
    void einrichten();
    bool m_richtetEin = false;
    QString m_antwort;
    QList<QPushButton*> m_knoepfe;
    QBoxLayout* m_reihe = nullptr;
    QPushButton* m_standard = nullptr;
    QPushButton* m_abbrechen = nullptr;
    Beschriftung* m_titel;
    Beschriftung* m_text;
};

// A popover: a popup on the card colour with an edge that shows in both appearances and an
// arrow on its top edge pointing at the control it belongs to. Its content lies below the arrow
// (the contents margins leave room for it).
class Popover : public QFrame {
    Q_OBJECT
public:
    explicit Popover(QWidget* eltern);
    static constexpr int pfeilHoehe = 10;
    static constexpr int pfeilBreite = 22;
    static constexpr qreal radius = 14;
    // Shows the popover `groesse` large below `anker`, inside the anchor's window (8 pixels from
    // its edges), the arrow at the anchor's middle.
    void zeigenUnter(QWidget* anker, QSize groesse);
    // The arrow's tip in the popover's coordinates.
    QPoint pfeilSpitze() const { return {m_pfeilX, 0}; }
    // The popover's outline: the rounded body and the arrow on top.
    QPainterPath umriss() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    int m_pfeilX = 0;
};
