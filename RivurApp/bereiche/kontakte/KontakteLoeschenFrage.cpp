/*
 * Assembles the deletion question as data, passes it to Dialoge::fragen and returns its result;
 * the answer arrives later as a button key.
 */
#include "bereiche/kontakte/KontakteLoeschenFrage.h"

#include "bereiche/kontakte/KontaktListeModell.h"
#include "modell/Dialoge.h"

QPointer<QDialog> kontakteLoeschenFragen(QWidget* eltern, const QString& titel, std::function<void()> loeschen) {
    Dialoge::Frage frage{QStringLiteral("kontakteLoeschen"),
                         titel,
                         KontaktListeModell::loeschenText(),
                         {{QStringLiteral("loeschen"), QStringLiteral("Löschen"), Dialoge::Knopf::Rolle::zerstoerend},
                          {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), Dialoge::Knopf::Rolle::abbrechen}},
                         QStringLiteral("abbrechen")};
    return Dialoge::fragen(eltern, frage, [loeschen = std::move(loeschen)](const QString& antwort) {
        // Compared by key, not by label: this string must stay equal to the destructive button's
        // key above.
        if (antwort == QStringLiteral("loeschen")) loeschen();
    });
}
