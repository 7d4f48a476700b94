/*
 * Answers a question from a preset, or else from a blocking message box; the preset and the last
 * question sit in function-local statics that outlast each call.
 */
#include "modell/Rueckfrage.h"

#include <QAbstractButton>

namespace {
std::optional<QMessageBox::StandardButton>& vorgabe() {
    static std::optional<QMessageBox::StandardButton> v;
    return v;
}
std::optional<Rueckfrage::Frage>& letzte() {
    static std::optional<Rueckfrage::Frage> f;
    return f;
}
}  // namespace

std::optional<Rueckfrage::Frage> Rueckfrage::letzteFrage() { return letzte(); }

QMessageBox::StandardButton Rueckfrage::fragen(QWidget* eltern, const QString& titel, const QString& text,
                                               QMessageBox::StandardButtons knoepfe,
                                               QMessageBox::StandardButton standard,
                                               const QMap<QMessageBox::StandardButton, QString>& beschriftungen) {
    // Recorded before the preset is looked at, so `letzteFrage` also knows questions answered
    // without a box.
    letzte() = Frage{titel, text, knoepfe};
    if (auto antwort = vorgabe()) {
        // A preset serves one question only; `antwort` is a copy and survives the reset.
        vorgabe().reset();
        return *antwort;
    }
    QMessageBox box(QMessageBox::Question, titel, text, knoepfe, eltern);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(standard);
    // `button()` gives null for a button not among `knoepfe`, so its label is skipped.
    for (auto it = beschriftungen.begin(); it != beschriftungen.end(); ++it)
        if (QAbstractButton* k = box.button(it.key())) k->setText(it.value());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void Rueckfrage::naechsteAntwort(QMessageBox::StandardButton antwort) { vorgabe() = antwort; }
