#pragma once

#include "kern/Aufgaben.h"
#include "kern/Uhr.h"
#include "kiimport/Eingang.h"
#include "kiimport/ImportSaetze.h"

#include <QObject>
#include <QStringList>

#include <optional>

class AppSitzung;
class ImportModell;
class Navigation;
class TippDienst;

// What reaches the import from outside: files or a link handed to the application and the
// share inbox's deliveries. Each starts the import and opens the new-listing sheet on it.
class ImportUebergabe : public QObject {
    Q_OBJECT
public:
    struct Teile {
        AppSitzung& sitzung;
        ImportModell& importe;
        TippDienst& tipps;
        Navigation& navigation;
        Uhr& uhr;
        // The state's tasks: the reads run there and end with it.
        AufgabenBereich& aufgaben;
    };

    explicit ImportUebergabe(Teile teile, QObject* eltern = nullptr);

    // Files or a link from outside: signed in and no import running, starts the import (files
    // first, else the link) and opens the new-listing sheet on it.
    // `abgelehnt`: the files refused before the import, shown with it.
    void importAnnehmen(QList<ImportDatei> dateien, std::optional<QString> link = std::nullopt,
                        QList<ImportAnmeldung::Abgelehnt> abgelehnt = {});
    // The share inbox: signed in, no import running and an inbox folder known, takes its oldest
    // delivery into `importAnnehmen` (files first, else the link; one with neither is dropped).
    // The inbox is read off the main thread, one look at a time; a look that fails is dropped.
    // Runs after the session start and each time the main window becomes active again.
    void eingangAbholen();
    // Whether a look at the inbox is under way (tests wait for its end).
    bool eingangLiest() const { return m_eingangLiest; }
    // Replaces the inbox folder (tests); none: no inbox.
    void setzeEingang(std::optional<QString> ordner) { m_eingang = std::move(ordner); }
    // A file handed to the application: read off the main thread (a regular file only, within
    // the import's limit), then handed to `importAnnehmen` once the session is known. Files
    // handed over in one turn of the event loop make one import.
    void dateiAnnehmen(const QString& pfad);

private:
    void dateienAnnehmen(QStringList pfade);

    Teile m_teile;
    std::optional<QString> m_eingang = Eingang::ordner();
    bool m_eingangLiest = false;
    QStringList m_wartendeDateien;
};
