#pragma once

#include "daten/FotoDaten.h"
#include "daten/UploadDaten.h"

// The upload queue's sending side in demo mode: no transfer session; each part's bytes go
// into the demo photo store and the outcome is returned at once.
class DemoUploads final : public UploadDaten {
public:
    explicit DemoUploads(FotoDaten& fotos) : m_fotos(fotos) {}

    QCoro::Task<std::optional<QUuid>> nutzerID(Abbruch abbruch) override;
    QCoro::Task<std::optional<UploadAusgang>> senden(QString schluessel, QString pfad, QString datei, bool frischt,
                                                     std::function<bool()> nochGewollt, Abbruch abbruch) override;
    QCoro::Task<QSet<QString>> laufende(Abbruch abbruch) override;
    void abbrechen(std::function<bool(const QString&)> wo) override;
    Strom<UploadMeldung>* meldungen() override { return nullptr; }

private:
    FotoDaten& m_fotos;
};
