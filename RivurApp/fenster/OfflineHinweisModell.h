#pragma once

#include "kern/Aufgaben.h"
#include "kern/Uhr.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class NetzLage;

// The state of the offline banner over the network state: whether it shows, its text,
// and the reload started from it (one at a time).
class OfflineHinweisModell : public QObject {
    Q_OBJECT
public:
    using NeuLaden = std::function<QCoro::Task<void>(Abbruch)>;
    OfflineHinweisModell(NetzLage& status, NeuLaden neuLaden, Uhr& uhr, QObject* eltern = nullptr);

    // "Keine Verbindung" without a time; else "Offline, Stand " and the time of day, with day
    // and short month before it when `stand` lies on another day than `jetzt` (local time).
    static QString hinweisText(const std::optional<QDateTime>& stand, const QDateTime& jetzt);

    bool sichtbar() const;
    QString text() const;
    bool fragt() const { return m_fragt; }

    // Reloads all data; does nothing while a reload from here runs.
    void nachfragen();

signals:
    void geaendert();
    void fragtGeaendert();

private:
    void setzeFragt(bool wert);

    NetzLage& m_status;
    NeuLaden m_neuLaden;
    Uhr& m_uhr;
    bool m_fragt = false;
    AufgabenBereich m_aufgaben{this};
};
