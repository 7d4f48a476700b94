#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QHelpEvent;
class QModelIndex;
class QStyleOptionViewItem;
class QWidget;

// The name of a button that shows a symbol and no text: its tooltip and its accessible name, one
// German text set in one place (a fixed label of the screen, shown as plain text). Screens name
// every such button through this, or through the title of a `Werkzeugknopf`. The tooltip is the
// name unless `tipp` gives a help text of its own ("Rivur-Guide (Strg+J)", what pressing does).
void knopfBenennen(QWidget* knopf, const QString& name, const QString& tipp = {});

// A button that an item delegate paints into its item (a tile's symbol, a row's "…"): where it
// lies in the view's viewport and its name.
struct GemalterKnopf {
    QRect ort;
    QString name;
};

// A delegate that paints buttons into its items lists them here, from the same places its paint
// and click handling use. Its tooltips come from these names (`gemalteKurzinfo` in its
// `helpEvent`), and `unbenannteKnoepfe` reads them.
class GemalteKnoepfe {
public:
    virtual ~GemalteKnoepfe() = default;
    virtual QList<GemalterKnopf> gemalteKnoepfe(const QStyleOptionViewItem& option, const QModelIndex& index) const = 0;
};

// For a delegate's `helpEvent`: on a tooltip request over one of its painted buttons, shows that
// button's name as the tooltip (plain text) and gives true; false elsewhere.
bool gemalteKurzinfo(const GemalteKnoepfe& knoepfe, QHelpEvent* e, QAbstractItemView* sicht,
                     const QStyleOptionViewItem& option, const QModelIndex& index);

// Every shown button under `wurzel` (the widget itself included) that a user cannot tell by a
// name: a button without an accessible name, or one that shows no text (or only a sign such as
// "‹") and has no tooltip, and a button painted into a shown item of a view (`GemalteKnoepfe`)
// without a name. One line each (its object name, else its class and place); empty when all are
// named.
QStringList unbenannteKnoepfe(const QWidget* wurzel);
