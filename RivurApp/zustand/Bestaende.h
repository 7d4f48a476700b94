#pragma once

#include "daten/UploadStempel.h"
#include "daten/UploadWarteschlange.h"
#include "zustand/AnfragenModell.h"
#include "zustand/BausteineModell.h"
#include "zustand/KontakteModell.h"
#include "zustand/MitteilungenModell.h"
#include "zustand/ObjekteModell.h"
#include "zustand/TermineModell.h"
#include "zustand/Umgebung.h"

#include <QObject>

#include <functional>
#include <memory>

// The stores every screen shares: the office's listings, contacts, inquiries, notifications and
// text blocks, and the one upload queue with its stamping inputs. A reset empties them all.
class Bestaende : public QObject {
    Q_OBJECT
public:
    // `wachHalten` takes and releases the keep-awake hold while the upload queue works.
    Bestaende(const Umgebung& umgebung, std::function<void(bool)> wachHalten, QObject* eltern = nullptr);
    ~Bestaende() override;

    ObjekteModell& objekte() { return m_objekte; }
    const ObjekteModell& objekte() const { return m_objekte; }
    TermineModell& termine() { return m_termine; }
    const TermineModell& termine() const { return m_termine; }
    BausteineModell& bausteine() { return m_bausteine; }
    KontakteModell& kontakte() { return m_kontakte; }
    const KontakteModell& kontakte() const { return m_kontakte; }
    AnfragenModell& anfragen() { return m_anfragen; }
    const AnfragenModell& anfragen() const { return m_anfragen; }
    MitteilungenModell& mitteilungen() { return m_mitteilungen; }
    UploadWarteschlange& uploads() { return *m_uploads; }
    UploadStempel& uploadStempel() { return *m_uploadStempel; }
    // The upload folder below the user's data folder.
    static QString uploadOrdner();

    // Every store back to never loaded, the upload queue emptied.
    void zuruecksetzen();
    // Listings, inquiries and notifications at the same time, the contacts and appointments too
    // once they were asked for; each store keeps its own failure.
    QCoro::Task<void> allesNeuLaden(Abbruch abbruch = {});

private:
    const Dienste& m_dienste;
    ObjekteModell m_objekte;
    TermineModell m_termine;
    BausteineModell m_bausteine;
    KontakteModell m_kontakte;
    AnfragenModell m_anfragen;
    MitteilungenModell m_mitteilungen;
    std::unique_ptr<UploadStempel> m_uploadStempel;
    std::unique_ptr<UploadWarteschlange> m_uploads;  // after what it reaches through its hooks
};
