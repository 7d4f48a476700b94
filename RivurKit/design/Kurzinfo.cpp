#include "design/Kurzinfo.h"

#include "kern/Zeigbar.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QToolTip>
#include <QWidget>

namespace {

// Qt 6.4: the tip label (the private class QTipLabel, known only by its name) reads text that
// looks like HTML as HTML (and an <img> of a local file with it): it is made plain text when it is
// made.
class TippKlartext : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Polish && o->inherits("QTipLabel"))
            if (auto* l = qobject_cast<QLabel*>(o)) l->setTextFormat(Qt::PlainText);
        return false;
    }
};

}  // namespace

void Kurzinfo::ueberall() {
    static TippKlartext* filter = nullptr;
    if (filter || !qApp) return;
    filter = new TippKlartext;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

void Kurzinfo::setzen(QWidget& w, const QString& text) {
    ueberall();
    w.setToolTip(Text::zeigbarMitZeilen(text));
}

void Kurzinfo::zeigen(const QPoint& ort, const QString& text, QWidget* w, const QRect& bereich) {
    ueberall();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(ort, Text::zeigbarMitZeilen(text), w, bereich);
}
