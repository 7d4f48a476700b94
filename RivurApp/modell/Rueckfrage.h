#pragma once

#include <QMap>
#include <QMessageBox>
#include <QString>

#include <optional>

// The one seam for modal questions: screens ask through it, tests set the next answer so that
// no dialog blocks.
namespace Rueckfrage {
// Asks with the given buttons and returns the one chosen (the preset answer when a test set one).
// `beschriftungen` gives buttons a text of their own ("Neu laden").
QMessageBox::StandardButton fragen(QWidget* eltern, const QString& titel, const QString& text,
                                   QMessageBox::StandardButtons knoepfe,
                                   QMessageBox::StandardButton standard = QMessageBox::NoButton,
                                   const QMap<QMessageBox::StandardButton, QString>& beschriftungen = {});

// What was asked last (tests).
struct Frage {
    QString titel;
    QString text;
    QMessageBox::StandardButtons knoepfe;
};
std::optional<Frage> letzteFrage();
// The answer the next question gets without showing a dialog (tests).
void naechsteAntwort(QMessageBox::StandardButton antwort);
}  // namespace Rueckfrage
