#pragma once

#include "daten/KontakteImportDaten.h"
#include "daten/KontakteMehrfachDaten.h"

#include <memory>

class Backend;
class KontakteDaten;

// The live bulk changes of contacts on table "contacts"; the delete runs the single delete of
// the given contacts data source once per contact.
class BackendKontakteMehrfach final : public KontakteMehrfachDaten {
public:
    static constexpr qsizetype artStueck = 100;  // ids per type change
    static constexpr int parallel = 6;           // tag changes in flight at once

    BackendKontakteMehrfach(Backend& backend, KontakteDaten& kontakte) : m_b(backend), m_kontakte(kontakte) {}

    QCoro::Task<MehrfachErgebnis> artSetzen(QList<QUuid> ids, QString art, Abbruch abbruch) override;
    QCoro::Task<MehrfachErgebnis> schlagworteAendern(QList<Kontakt> kontakte, QStringList hinzufuegen,
                                                     QStringList entfernen, Abbruch abbruch) override;
    QCoro::Task<MehrfachErgebnis> loeschen(QList<QUuid> ids, Abbruch abbruch) override;

private:
    struct Schlagwortlauf;
    QCoro::Task<void> schlagwortArbeiter(std::shared_ptr<Schlagwortlauf> lauf, Abbruch abbruch);

    Backend& m_b;
    KontakteDaten& m_kontakte;
};

// The live contact import: the server function "kontakte-import-lesen" reads the file, the
// contacts are created in batches on table "contacts".
class BackendKontakteImport final : public KontakteImportDaten {
public:
    static constexpr qsizetype stapel = 500;  // rows per create request

    explicit BackendKontakteImport(Backend& backend) : m_b(backend) {}

    QCoro::Task<GeleseneKontaktListe> dateiLesen(QString name, QByteArray daten, std::optional<KontaktSpalten> spalten,
                                                 Abbruch abbruch) override;
    QCoro::Task<KontakteImportErgebnis> kontakteAnlegen(QList<GelesenerKontakt> kontakte, Fortschritt fortschritt,
                                                        Abbruch abbruch) override;

    static QString nichtsAngelegt() { return QStringLiteral("Die Kontakte konnten nicht angelegt werden."); }

private:
    Backend& m_b;
};
