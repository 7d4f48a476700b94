/*
 * Holds the updater, if there is one, and mirrors its readiness into `kannSuchen` for the menu
 * item. The updater is made once in the constructor, when both a key and a factory are given. Its
 * reports travel through the event loop to `setzeKannSuchen`, whose signal enables or disables the
 * item. Without an updater `suchen` does nothing and `einfuegen` adds no item.
 */
#include "start/Aktualisierung.h"
#include "kern/WennAnders.h"

#include <QAction>
#include <QFile>
#include <QJsonDocument>
#include <QMenu>
#include <QPointer>

namespace {

bool leerzeichen(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

}  // namespace

Aktualisierung::Aktualisierung(const QJsonObject& info, Fabrik fabrik, QObject* eltern) : QObject(eltern) {
    if (schluessel(info).isEmpty() || !fabrik) return;
    m_steuerung = fabrik();
    if (!m_steuerung) return;
    QPointer<Aktualisierung> selbst(this);
    // The report is queued to this object's thread, so it takes effect later, not inside the
    // callback. The weak pointer is tested twice because the object may go away before the report
    // or between queuing and delivery.
    m_steuerung->beobachten([selbst](bool wert) {
        if (!selbst) return;
        QMetaObject::invokeMethod(
            selbst.data(),
            [selbst, wert] {
                if (selbst) selbst->setzeKannSuchen(wert);
            },
            Qt::QueuedConnection);
    });
}

Aktualisierung::~Aktualisierung() = default;

Aktualisierung& Aktualisierung::geteilt() {
    // Made on the first call and never deleted, so references to it stay valid until the process
    // ends.
    static Aktualisierung* instanz = [] {
        QJsonObject info;
        QFile datei(QStringLiteral(":/info/Info.json"));
        if (datei.open(QIODevice::ReadOnly)) info = QJsonDocument::fromJson(datei.readAll()).object();
        // No updater framework on this platform.
        return new Aktualisierung(info, {});
    }();
    return *instanz;
}

QString Aktualisierung::schluessel(const QJsonObject& info) {
    const QJsonValue wert = info.value(QStringLiteral("SUPublicEDKey"));
    if (!wert.isString()) return {};
    const QString text = wert.toString();
    // Example: tab, space, "ab", space, line break. The start moves to 2, the end stays at 6
    // because a line break is not trimmed, and the result is "ab", space, line break.
    qsizetype anfang = 0, ende = text.size();
    while (anfang < ende && leerzeichen(text[anfang])) ++anfang;
    while (ende > anfang && leerzeichen(text[ende - 1])) --ende;
    return text.mid(anfang, ende - anfang);
}

void Aktualisierung::suchen() {
    if (m_steuerung) m_steuerung->suchen();
}

void Aktualisierung::setzeKannSuchen(bool wert) {
    setzeWennAnders(m_kannSuchen, wert, this, &Aktualisierung::kannSuchenGeaendert);
}

QAction* AktualisierungsBefehle::einfuegen(QMenu& menue, QAction* nach, Aktualisierung& aktualisierung) {
    if (!aktualisierung.hatSteuerung()) return nullptr;
    auto* aktion = new QAction(QStringLiteral("Nach Updates suchen …"), &menue);
    aktion->setObjectName(QStringLiteral("updatesSuchen"));
    aktion->setEnabled(aktualisierung.kannSuchen());
    // `aktion` is the context object, so the connection ends with the menu item.
    QObject::connect(&aktualisierung, &Aktualisierung::kannSuchenGeaendert, aktion,
                     [aktion, &aktualisierung] { aktion->setEnabled(aktualisierung.kannSuchen()); });
    QObject::connect(aktion, &QAction::triggered, &aktualisierung, [&aktualisierung] { aktualisierung.suchen(); });
    const auto aktionen = menue.actions();
    // Qt inserts before an action, so the successor of `nach` is looked up. If `nach` is last or
    // not in this menu, `davor` stays null and the item goes to the end.
    const qsizetype stelle = nach ? aktionen.indexOf(nach) : -1;
    QAction* davor = stelle >= 0 && stelle + 1 < aktionen.size() ? aktionen[stelle + 1] : nullptr;
    if (!nach && !aktionen.isEmpty()) davor = aktionen.first();
    menue.insertAction(davor, aktion);
    return aktion;
}
