#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

// The question before the chosen contacts are deleted, the same in the list and the table:
// `titel` ("1 Kontakt löschen?", "n Kontakte löschen?"), what goes with them, and "Löschen"
// (destructive) beside "Abbrechen", the default. `loeschen` runs only on "Löschen".
QPointer<QDialog> kontakteLoeschenFragen(QWidget* eltern, const QString& titel, std::function<void()> loeschen);
