#pragma once

#include "daten/UploadWarteschlange.h"
#include "modell/SchluesselListe.h"

#include <QImage>
#include <QUuid>

class NetzLage;

// What a tile keeps per job: the preview decoded once (null when there are no bytes or they
// do not decode).
struct UploadKachelAnzeige {
    QImage vorschau;
};

// The upload queue's jobs of one listing and kind as tiles, in queue order, keyed by job id.
// The texts follow the job's state and the offline state: a failed job reads "Nicht
// hochgeladen" with its error as tooltip; any other shows the wait mark while offline.
class UploadKachelnModell : public SchluesselListe<UploadWarteschlange::Auftrag, UploadKachelAnzeige> {
    Q_OBJECT
public:
    enum Rolle { BildRolle = Qt::UserRole + 1, FehlerRolle, OfflineRolle, GrundrissRolle, IdRolle };
    static inline const QString nichtHochgeladen = QStringLiteral("Nicht hochgeladen");
    static inline const QString wartetAufVerbindung = QStringLiteral("Wartet auf Verbindung");

    UploadKachelnModell(UploadWarteschlange& uploads, NetzLage& netz, QUuid objekt, bool grundriss,
                        QObject* eltern = nullptr);

    QVariant data(const QModelIndex& index, int rolle) const override;
    bool offline() const;

    // The two buttons of a failed tile; a job the queue no longer holds is left alone.
    void nochmal(QUuid id);
    void weg(QUuid id);

private:
    void abgleichen();
    bool haelt(QUuid id) const;

    UploadWarteschlange& m_uploads;
    NetzLage& m_netz;
    QUuid m_objekt;
    bool m_grundriss;
};
