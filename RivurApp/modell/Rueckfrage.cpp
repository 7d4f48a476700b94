#include "modell/Rueckfrage.h"

namespace {
std::optional<QMessageBox::StandardButton>& vorgabe() {
    static std::optional<QMessageBox::StandardButton> v;
    return v;
}
}  // namespace

QMessageBox::StandardButton Rueckfrage::fragen(QWidget* eltern, const QString& titel, const QString& text,
                                               QMessageBox::StandardButtons knoepfe, QMessageBox::StandardButton standard) {
    if (auto antwort = vorgabe()) {
        vorgabe().reset();
        return *antwort;
    }
    QMessageBox box(QMessageBox::Question, titel, text, knoepfe, eltern);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(standard);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void Rueckfrage::naechsteAntwort(QMessageBox::StandardButton antwort) { vorgabe() = antwort; }
