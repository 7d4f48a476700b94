#pragma once

#include "hochladen/UploadMeldung.h"
#include "kern/Strom.h"

#include <QHash>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QFile;
class QThread;

// The transfer session of the upload queue: each file streamed from disk as the body of its
// request, at most four transfers at once (the rest wait their turn), each outcome classified
// and reported on one stream. Called on the main thread only.
//
// Each transfer runs on a lane: a thread of its own with its own network manager. Qt hands a
// request body from the thread that made the request to its network thread in 16 KB pieces,
// one round trip each; with one lane per transfer those round trips no longer queue behind one
// another on the main thread, and a busy main thread does not slow the upload.
class HintergrundUpload : public QObject {
    Q_OBJECT
public:
    using Meldung = UploadMeldung;

    static constexpr int hoechstensGleichzeitig = 4;

    explicit HintergrundUpload(QObject* eltern = nullptr);
    ~HintergrundUpload() override;

    // Sends the file as the request's body (POST). Never fails: problems come back as the
    // transfer's outcome, a file that cannot be opened as "later" (a link or anything but a
    // regular file is not opened).
    void hochladen(QString beschreibung, QNetworkRequest anfrage, QString datei);
    // The descriptions of the transfers running or waiting their turn.
    QSet<QString> laufende() const;
    // Cancels every transfer without description and every one whose description passes;
    // a cancelled transfer is never reported.
    void abbrechen(const std::function<bool(const QString&)>& wo);

    // Every outcome in the order the transfers ended; "alleZugestellt" once nothing is left.
    Strom<Meldung>& meldungen() { return m_strom; }

private:
    // What a lane reports of a finished transfer.
    struct Ende {
        std::optional<int> status;
        QByteArray bytes;
        int fehler = 0;  // QNetworkReply::NetworkError
        QString fehlerText;
    };
    HintergrundUpload(std::pair<Strom<Meldung>, Strom<Meldung>::Sender> paar, QObject* eltern);
    struct Wartend {
        QString beschreibung;
        QNetworkRequest anfrage;
        QString datei;
    };
    class Leitung;
    struct Spur {
        QThread* faden = nullptr;
        Leitung* leitung = nullptr;     // lives in `faden`
        std::optional<quint64> belegt;  // the transfer on the lane, also while its cancellation ends
    };
    struct Laufend {
        QString beschreibung;
        QString objekt;  // the object key the upload must be answered with
        int spur = 0;
    };
    void anstossen();
    int freieSpur();
    void starten(Wartend w, int spur);
    void beendet(quint64 nummer, const Ende& ende);
    void melden(const QString& beschreibung, UploadAusgang ausgang);

    Strom<Meldung> m_strom;
    Strom<Meldung>::Sender m_eingang;
    std::deque<Wartend> m_wartend;
    std::vector<Spur> m_spuren;
    QHash<quint64, Laufend> m_laufend;  // running transfers that are still wanted
    quint64 m_naechsteNummer = 1;
};
