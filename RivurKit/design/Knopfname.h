#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The name of a button that shows a symbol and no text: its tooltip and its accessible name, one
// German text set in one place (a fixed label of the screen, shown as plain text). Screens name
// every such button through this, or through the title of a `Werkzeugknopf`. The tooltip is the
// name unless `tipp` gives a help text of its own ("Rivur-Guide (Strg+J)", what pressing does).
void knopfBenennen(QWidget* knopf, const QString& name, const QString& tipp = {});

// Every shown button under `wurzel` (the widget itself included) that a user cannot tell by a
// name: a button without an accessible name, or one that shows no text and has no tooltip. One
// line each (its object name, else its class and place); empty when all are named.
QStringList unbenannteKnoepfe(const QWidget* wurzel);
