#pragma once

#include "kern/Abbruch.h"
#include "profil/Profil.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

// The signed-in broker's public profile: base data, form, pictures, skills and career entries.
// Every failure is a RivurFehler.
class ProfilDaten {
public:
    virtual ~ProfilDaten() = default;

    // Finds the broker from the session; keinZugriff when nobody is signed in.
    virtual QCoro::Task<ProfilStand> laden(Abbruch abbruch) = 0;
    // The texts go unchanged; the office only when there is one.
    virtual QCoro::Task<void> stammSpeichern(QUuid brokerID, std::optional<QUuid> organisationID, QString name,
                                             QString land, QString firma, Abbruch abbruch) = 0;
    // Leaves the picture paths of the row alone.
    virtual QCoro::Task<void> formularSpeichern(QUuid brokerID, ProfilFormular formular, Abbruch abbruch) = 0;
    // The new storage path, already stored in the row; `alterPfad` is removed afterwards.
    virtual QCoro::Task<QString> bildHochladen(QUuid brokerID, ProfilBildArt art, QByteArray daten, QString endung,
                                               std::optional<QString> alterPfad, Abbruch abbruch) = 0;
    // Trims the name; an empty name or one the broker has already adds nothing and is no failure.
    virtual QCoro::Task<void> faehigkeitHinzufuegen(QUuid brokerID, QString name, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> faehigkeitLoeschen(QUuid id, Abbruch abbruch) = 0;
    // Creates the entry without id, replaces the one of its id otherwise.
    virtual QCoro::Task<void> werdegangSpeichern(QUuid brokerID, Werdegang eintrag, Abbruch abbruch) = 0;
    virtual QCoro::Task<void> werdegangLoeschen(QUuid id, Abbruch abbruch) = 0;
    // Endorsements descending, then name.
    virtual QCoro::Task<QList<Faehigkeit>> faehigkeitenLaden(QUuid brokerID, Abbruch abbruch) = 0;
    // Order number ascending, then latest start first; missing values last.
    virtual QCoro::Task<QList<Werdegang>> werdegangLaden(QUuid brokerID, Abbruch abbruch) = 0;

    // "<broker>/<art>-<uuid>.<endung>", ids in lower case, a new uuid every time.
    static QString bildPfad(const QUuid& brokerID, ProfilBildArt art, const QString& endung);
};
