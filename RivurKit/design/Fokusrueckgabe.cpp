#include "design/Fokusrueckgabe.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace {

// What a watched window remembers while it is open: the control that had the focus and the
// window it stands in. A child of the watched window, so it goes with it.
class Herkunft : public QObject {
public:
    Herkunft(QWidget* fenster, QWidget* ziel, QWidget* zielFenster)
        : QObject(fenster), ziel(ziel), zielFenster(zielFenster) {
        setObjectName(QStringLiteral("rivurFokusHerkunft"));
    }
    QPointer<QWidget> ziel;
    QPointer<QWidget> zielFenster;
};

Herkunft* herkunftVon(const QWidget* fenster) {
    return fenster ? fenster->findChild<Herkunft*>(QStringLiteral("rivurFokusHerkunft"), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

// A sheet or question over a window, or a menu.
bool beobachtet(const QWidget* w) {
    if (!w->isWindow()) return false;
    if (qobject_cast<const QMenu*>(w)) return true;
    return qobject_cast<const QDialog*>(w) && w->parentWidget();
}

// The first control of `fenster` that Tab reaches, or the window itself.
QWidget* ersteStelle(QWidget* fenster) {
    for (QWidget* w = fenster->nextInFocusChain(); w && w != fenster; w = w->nextInFocusChain())
        if (w->window() == fenster && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) return w;
    return fenster;
}

Fokusrueckgabe* g_ueberall = nullptr;

}  // namespace

Fokusrueckgabe::Fokusrueckgabe(QObject* eltern) : QObject(eltern) {
    if (qApp) qApp->installEventFilter(this);
}

Fokusrueckgabe::~Fokusrueckgabe() {
    if (g_ueberall == this) g_ueberall = nullptr;
}

void Fokusrueckgabe::ueberall() {
    if (g_ueberall || !qApp) return;
    g_ueberall = new Fokusrueckgabe(qApp);
}

QWidget* Fokusrueckgabe::herkunft(const QWidget* fenster) {
    const Herkunft* h = herkunftVon(fenster);
    return h ? h->ziel.data() : nullptr;
}

bool Fokusrueckgabe::eventFilter(QObject* o, QEvent* e) {
    if ((e->type() != QEvent::Show && e->type() != QEvent::Hide) || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!beobachtet(w)) return false;
    if (e->type() == QEvent::Show) {
        // The focus is still where the window was opened from: the window takes it only once
        // the display activates it. A window shown again keeps what it first remembered.
        if (herkunftVon(w)) return false;
        QWidget* ziel = QApplication::focusWidget();
        if (ziel && ziel->window() == w) ziel = nullptr;
        QWidget* eltern = w->parentWidget();
        QWidget* zielFenster = ziel ? ziel->window() : eltern ? eltern->window() : nullptr;
        if (!ziel && zielFenster) ziel = zielFenster->focusWidget();
        if (zielFenster == w) return false;
        new Herkunft(w, ziel, zielFenster);
        return false;
    }
    Herkunft* h = herkunftVon(w);
    if (!h) return false;
    QPointer<QWidget> ziel = h->ziel;
    QPointer<QWidget> zielFenster = h->zielFenster;
    delete h;
    // After the closing is done: what a menu's entry opens is open by then.
    QTimer::singleShot(0, qApp, [ziel, zielFenster, geschlossen = QPointer<QWidget>(w)] {
        zurueckgeben(ziel, zielFenster, geschlossen);
    });
    return false;
}

void Fokusrueckgabe::zurueckgeben(QPointer<QWidget> ziel, QPointer<QWidget> fenster, QPointer<QWidget> geschlossen) {
    // Opened again in the meantime.
    if (geschlossen && geschlossen->isVisible()) return;
    if (ziel && fenster && ziel->window() != fenster) ziel = nullptr;
    if (!fenster && ziel) fenster = ziel->window();
    if (!fenster || !fenster->isVisible()) return;
    // Another menu, sheet or window has taken over.
    if (QApplication::activePopupWidget()) return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != fenster) return;
    if (QWidget* aktiv = QApplication::activeWindow(); aktiv && aktiv != fenster && aktiv->isVisible()) return;
    // Focus the screen placed in the window on purpose (a field after its sheet) stays there.
    if (QWidget* jetzt = QApplication::focusWidget();
        fenster->isActiveWindow() && jetzt && jetzt != fenster && jetzt->window() == fenster && jetzt->isVisible())
        return;
    if (!fenster->isActiveWindow()) fenster->activateWindow();
    const auto nimmt = [fenster](QWidget* w) {
        return w && w != fenster && w->window() == fenster && w->isVisible() && w->isEnabled() &&
               w->focusPolicy() != Qt::NoFocus;
    };
    // The window's own focus widget is the control it had when the sheet opened, unless the
    // screen moved it meanwhile: then where the screen put it.
    if (QWidget* f = fenster->focusWidget(); nimmt(f))
        f->setFocus(Qt::OtherFocusReason);
    else if (nimmt(ziel))
        ziel->setFocus(Qt::OtherFocusReason);
    else
        ersteStelle(fenster)->setFocus(Qt::OtherFocusReason);
}
