#pragma once

#include "services/Aktualisierer.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;

// The hook to the software update: an updater exists only when the information resource names
// an update key ("SUPublicEDKey"). Linux has no updater framework, so there the application
// has no update item.
class Aktualisierung : public QObject {
    Q_OBJECT
public:
    using Fabrik = std::function<std::unique_ptr<Aktualisierer>()>;

    // Creates the updater through `fabrik` when `info` names a key.
    Aktualisierung(const QJsonObject& info, Fabrik fabrik, QObject* eltern = nullptr);
    ~Aktualisierung() override;

    // The one shared instance, from ":/info/Info.json", without an updater framework.
    static Aktualisierung& geteilt();

    // The key of the information list: a text trimmed of space separators and tabs at both
    // ends (line breaks stay); empty when missing or not a text.
    static QString schluessel(const QJsonObject& info);

    bool hatSteuerung() const { return m_steuerung != nullptr; }
    bool kannSuchen() const { return m_kannSuchen; }
    void suchen();

signals:
    void kannSuchenGeaendert();

private:
    void setzeKannSuchen(bool wert);

    std::unique_ptr<Aktualisierer> m_steuerung;
    bool m_kannSuchen = false;
};

namespace AktualisierungsBefehle {
// Puts "Nach Updates suchen …" into `menue` after `nach` (at the top without it), enabled
// while a check can be started; nothing without an updater. Returns the item, if any.
QAction* einfuegen(QMenu& menue, QAction* nach, Aktualisierung& aktualisierung);
}  // namespace AktualisierungsBefehle
