#pragma once

#include "daten/BestandDaten.h"

class Backend;

// The OpenImmo takeover live: the server function "openimmo-import" for the preview and the
// takeover, the bucket "expose-uploads" for the attachments.
class BackendOpenImmo final : public BestandDaten {
public:
    explicit BackendOpenImmo(Backend& backend) : m_backend(backend) {}

    QCoro::Task<BestandVorschau> vorschau(QString xml, Abbruch abbruch) override;
    QCoro::Task<void> hochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) override;
    QCoro::Task<BestandErgebnis> uebernehmen(QString xml, HochgeladeneDateien dateien, Abbruch abbruch) override;

    // The country profile of a takeover when the agent's broker profile gives none.
    static inline const QString standardLand = QStringLiteral("DE");

private:
    // The agent's "country_profile"; standardLand when it cannot be read.
    QCoro::Task<QString> landProfil(QUuid nutzer, Abbruch abbruch);

    Backend& m_backend;
};
