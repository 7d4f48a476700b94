#pragma once

#include "backend/Backend.h"
#include "backend/HintergrundUpload.h"
#include "daten/UploadDaten.h"

// The upload queue's sending side over the backend: each attempt builds its storage request
// anew (the Authorization header lives only in that request) and hands the part's file to the
// queue's transfer session.
class BackendUploads final : public UploadDaten {
public:
    explicit BackendUploads(Backend& kern) : m_kern(kern) {}

    QCoro::Task<std::optional<QUuid>> nutzerID(Abbruch abbruch) override;
    QCoro::Task<std::optional<UploadAusgang>> senden(QString schluessel, QString pfad, QString datei, bool frischt,
                                                     std::function<bool()> nochGewollt, Abbruch abbruch) override;
    QCoro::Task<QSet<QString>> laufende(Abbruch abbruch) override;
    void abbrechen(std::function<bool(const QString&)> wo) override;
    Strom<UploadMeldung>* meldungen() override { return &m_sitzung.meldungen(); }

    HintergrundUpload& sitzung() { return m_sitzung; }

private:
    Backend& m_kern;
    HintergrundUpload m_sitzung;
};
