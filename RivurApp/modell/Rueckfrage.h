#pragma once

#include <QMap>
#include <QMessageBox>
#include <QString>

#include <optional>

// Going: blocks in exec(). New code asks through Dialoge::fragen (modell/Dialoge.h); this stays
// only until its last users have moved there.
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
