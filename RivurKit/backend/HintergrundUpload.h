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
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;

// The transfer session of the upload queue: one network manager of its own, each file
// streamed from disk as the body of its request, at most four transfers at once (the rest
// wait their turn), each outcome classified and reported on one stream. Main thread only.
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
    HintergrundUpload(std::pair<Strom<Meldung>, Strom<Meldung>::Sender> paar, QObject* eltern);
    struct Wartend {
        QString beschreibung;
        QNetworkRequest anfrage;
        QString datei;
    };
    void anstossen();
    void starten(Wartend w);
    void beendet(QNetworkReply* antwort);
    void melden(const QString& beschreibung, UploadAusgang ausgang);

    QNetworkAccessManager* m_netz;
    Strom<Meldung> m_strom;
    Strom<Meldung>::Sender m_eingang;
    std::deque<Wartend> m_wartend;
    QHash<QNetworkReply*, QString> m_laufend;  // running transfers and their descriptions
    QHash<QNetworkReply*, QByteArray> m_antworten;
    QHash<QNetworkReply*, QString> m_objekte;  // the object key each upload must be answered with
};
