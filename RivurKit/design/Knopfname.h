#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The name of a button that shows a symbol and no text: its tooltip and its accessible name, one
// German text set in one place (a fixed label of the screen, shown as plain text). Screens name
// every such button through this, or through the title of a `Werkzeugknopf`. A key that
// presses the button (`kuerzel`, "Strg+J") follows the name in the tooltip.
void knopfBenennen(QWidget* knopf, const QString& name, const QString& kuerzel = {});

// Every shown button under `wurzel` (the widget itself included) that a user cannot tell by a
// name: a button without an accessible name, or one that shows no text and has no tooltip. One
// line each (its object name, else its class and place); empty when all are named.
QStringList unbenannteKnoepfe(const QWidget* wurzel);
