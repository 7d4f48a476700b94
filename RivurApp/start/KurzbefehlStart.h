#pragma once

#include "aufbau/Kurzbefehle.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

// The shortcuts as commands of the binary, `rivur --kurzbefehl …`:
//   heute                          the day's sentence (standard output and a desktop notification)
//   neues-objekt                   the new-listing sheet
//   objekt-oeffnen ID              the listing
//   fotos --objekt ID DATEI…       the image files with data into the listing's upload queue
//   objekte [TEXT] | --ids ID,…    suggestions, text matches or lookups: "id\ttitle\taddress" lines
// A running instance answers them over the single-instance channel; otherwise the command runs
// in its own process without a window (the two jumps start the application with its window).
namespace KurzbefehlStart {

struct Befehl {
    enum class Art { heute, neuesObjekt, objektOeffnen, fotos, objekte };
    Art art = Art::heute;
    QUuid objekt;                     // objektOeffnen, fotos
    QStringList dateien;              // fotos: absolute paths
    std::optional<QString> text;      // objekte: none asks for the suggestions
    std::optional<QList<QUuid>> ids;  // objekte --ids
};

bool gewuenscht(const QStringList& argumente);
// The command of the arguments (starting with "--kurzbefehl"); none with `fehler` set for a
// wrong call. Paths are made absolute in `ordner`.
std::optional<Befehl> lesen(const QStringList& argumente, const QString& ordner, QString* fehler);
// The address of the two jumps ("rivur://neu", "rivur://objekt/ID"); none for the others.
std::optional<QString> sprungAdresse(const Befehl& befehl);

// The outcome of a command: exit status, standard output and standard error.
struct Ergebnis {
    int status = 0;
    QString aus;
    QString fehler;
    QByteArray json() const;
    static Ergebnis lesen(const QByteArray& json);
};

// Runs the command against the state's shortcuts; `melden` shows the day's sentence on the
// desktop. Never throws but a cancellation.
QCoro::Task<Ergebnis> ausfuehren(Befehl befehl, Kurzbefehle& kurzbefehle, std::function<void(const QString&)> melden,
                                 Abbruch abbruch = {});

// The command's arguments again, with absolute paths ("--kurzbefehl" first).
QStringList argumente(const Befehl& befehl);
// The question a command sends to the running instance, and its reading there.
QString frage(const QStringList& argumente);
std::optional<QStringList> frageLesen(const QString& zeile);
// The running instance's side: a question line is run against the state in its task scope and
// answered through `antwort` with the result's JSON; false for any other line.
bool beantworten(AppZustand& zustand, const QString& zeile, std::function<void(const QByteArray&)> antwort);

}  // namespace KurzbefehlStart
