/*
 * Turns the typed address into an import or a rejection, with `starten` testing it afresh on each
 * call.
 */
#include "bereiche/neu/LinkImportModell.h"

#include "kern/Text.h"
#include "kern/WennAnders.h"
#include "kiimport/WebsiteFund.h"
#include "zustand/ImportModell.h"

LinkImportModell::LinkImportModell(ImportModell& importe, QObject* eltern) : QObject(eltern), m_importe(importe) {}

void LinkImportModell::setzeAdresse(QString adresse) {
    setzeWennAnders(m_adresse, std::move(adresse), this, &LinkImportModell::adresseGeaendert);
}

bool LinkImportModell::knopfAktiv() const { return !Text::ohneLeerzeichen(m_adresse).isEmpty(); }

void LinkImportModell::starten() {
    if (!linkGueltig(m_adresse)) {
        // The count only grows, so a second failed try with the same text still signals a new
        // value.
        ++m_falsch;
        emit falschGeaendert(m_falsch);
        return;
    }
    m_importe.linkStarten(m_adresse);
}
