#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Gives the keyboard focus back where it was when a sheet, a question or a menu closes: to the
// control that had it when the window opened (the button that opened it, or the field the menu
// belongs to), in its window made active again. Without it the window would get no focus back on
// a plain X display (no window manager decides it), so that shortcuts and Escape did nothing
// until a click. When the control is gone or hidden, the window that held it takes the focus.
// Nothing moves while another sheet or menu has taken over (one opened from the menu's entry).
class Fokusrueckgabe : public QObject {
    Q_OBJECT
public:
    // Watches every dialog with a parent and every menu of the application while it lives.
    explicit Fokusrueckgabe(QObject* eltern = nullptr);
    ~Fokusrueckgabe() override;
    // One for the application's lifetime (once; a second call does nothing).
    static void ueberall();

    // Where the focus goes once `fenster` (an open sheet, question or menu) closes; null when it
    // is not watched.
    static QWidget* herkunft(const QWidget* fenster);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    static void zurueckgeben(QPointer<QWidget> ziel, QPointer<QWidget> fenster, QPointer<QWidget> geschlossen);
};
