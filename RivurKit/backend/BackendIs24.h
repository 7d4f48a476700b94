#pragma once

#include "daten/Is24Daten.h"

class Backend;

// The connected ImmoScout24 account live, through the server function "immoscout24-import"
// with the actions "liste", "uebernehmen" and "ergaenzen".
class BackendIs24 final : public Is24Daten {
public:
    explicit BackendIs24(Backend& backend) : m_backend(backend) {}

    QCoro::Task<QList<Is24Objekt>> liste(Abbruch abbruch) override;
    QCoro::Task<Is24Uebernahme> uebernehmen(QString is24Id, Abbruch abbruch) override;
    QCoro::Task<Is24Uebernahme> ergaenzen(QString is24Id, Abbruch abbruch) override;

private:
    // POSTs the action for the active office (and the listing, when given) and returns the
    // answer's JSON.
    QCoro::Task<JSONWert> aktion(QString aktion, std::optional<QString> is24Id, Abbruch abbruch);

    Backend& m_backend;
};
