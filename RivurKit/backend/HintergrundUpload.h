#pragma once

#include "hochladen/UploadMeldung.h"
#include "kern/Strom.h"

#include <QHash>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QThread;

// The transfer session of the upload queue: each file streamed from disk as the body of its
// request, at most four transfers at once (the rest wait their turn), each outcome classified
// and reported on one stream. Called on the main thread only.
//
// Each transfer runs on a lane: a thread of its own that opens its connection and reads the
// file, opened and checked on the main thread, in large pieces straight into it
// (`DateiSendung`), so no piece of a body crosses a thread and a busy main thread does not slow
// the upload. A lane keeps its connection for its next transfer to the same server.
class HintergrundUpload : public QObject {
    Q_OBJECT
public:
    using Meldung = UploadMeldung;

    static constexpr int hoechstensGleichzeitig = 4;
    // A part is a prepared photo of a few megabytes; a larger file is not sent.
    static constexpr qint64 hoechstensBytes = 100 * 1024 * 1024;

    explicit HintergrundUpload(QObject* eltern = nullptr);
    ~HintergrundUpload() override;

    // Sends the file as the request's body (POST). Never fails: problems come back as the
    // transfer's outcome, a file that cannot be opened as "later" (a link, anything but a
    // regular file and one larger than `hoechstensBytes` is not sent).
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
        bool anDerDatei = false;  // the file changed while it was sent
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
