/*
 * Sits in front of a real or fake listings source so that a test can check which calls were made
 * and in what order. Each override first hands a short text to merken, which stores it and runs
 * the hook, then awaits the same call on the target with the arguments unchanged. Results and
 * exceptions of the target reach the caller through the returned task; only the page call may
 * alter its answer on the way.
 */
#pragma once

#include "daten/ObjekteDaten.h"

#include <QStringList>

#include <functional>

// Passes every call on to another listings data source and records it ("seite 0 100",
// "laden", "aendern <stand>", "bilder <action JSON>", ...). `vorAufruf` runs before each
// call is passed on, with the recorded text; it may throw to let that call fail.
// `seiteAnpassen` may change each page answer before it is handed on.
class MitschnittObjekte final : public ObjekteDaten {
public:
    // Keeps only a reference: `ziel` must outlive this object, and this object must outlive the
    // tasks it has handed out, since their bodies use its members.
    explicit MitschnittObjekte(ObjekteDaten& ziel) : m_ziel(ziel) {}

    QStringList aufrufe;
    std::function<void(const QString&)> vorAufruf;
    std::function<void(ObjektSeite&)> seiteAnpassen;

    QCoro::Task<ObjektSeite> objektSeite(int seite, int anzahl, Abbruch abbruch) override {
        merken(QStringLiteral("seite %1 %2").arg(seite).arg(anzahl));
        ObjektSeite s = co_await m_ziel.objektSeite(seite, anzahl, abbruch);
        // Looked up after the target has answered, so a function set while the page is still under
        // way applies to it too. It is not reached when the target throws.
        if (seiteAnpassen) seiteAnpassen(s);
        co_return s;
    }
    QCoro::Task<Objekt> objektLaden(QUuid id, Abbruch abbruch) override {
        merken(QStringLiteral("laden"));
        co_return co_await m_ziel.objektLaden(id, abbruch);
    }
    QCoro::Task<Objekt> formularAendern(QUuid id, DatenPatch aenderung, QString stand, Abbruch abbruch) override {
        merken(QStringLiteral("aendern ") + stand);
        co_return co_await m_ziel.formularAendern(id, aenderung, stand, abbruch);
    }
    QCoro::Task<bool> objektLoeschen(QUuid id, bool portale, bool endgueltig, Abbruch abbruch) override {
        // The flags are written as numbers: portale true and endgueltig false give "loeschen 1 0".
        // The id is not recorded.
        merken(QStringLiteral("loeschen %1 %2").arg(portale).arg(endgueltig));
        co_return co_await m_ziel.objektLoeschen(id, portale, endgueltig, abbruch);
    }
    QCoro::Task<void> objektWiederherstellen(QUuid id, Abbruch abbruch) override {
        merken(QStringLiteral("wiederherstellen"));
        co_await m_ziel.objektWiederherstellen(id, abbruch);
    }
    QCoro::Task<Objekt> objektAnlegen(DatenPatch formular, Abbruch abbruch) override {
        merken(QStringLiteral("anlegen"));
        co_return co_await m_ziel.objektAnlegen(formular, abbruch);
    }
    QCoro::Task<void> sichtbarkeitAendern(QUuid id, Sichtbarkeit sichtbarkeit, bool portale, Abbruch abbruch) override {
        merken(QStringLiteral("sichtbarkeit %1 %2").arg(sichtbarkeit.rohWert()).arg(portale));
        co_await m_ziel.sichtbarkeitAendern(id, sichtbarkeit, portale, abbruch);
    }
    QCoro::Task<Objekt> bilderAendern(QUuid id, BildAktion aktion, Abbruch abbruch) override {
        merken(QStringLiteral("bilder ") + QString::fromUtf8(aktion.jsonText()));
        co_return co_await m_ziel.bilderAendern(id, aktion, abbruch);
    }
    QCoro::Task<QList<PlattformZeile>> einheitenPlattformen(QList<QUuid> projekte, Abbruch abbruch) override {
        merken(QStringLiteral("plattformen %1").arg(projekte.size()));
        co_return co_await m_ziel.einheitenPlattformen(projekte, abbruch);
    }

private:
    void merken(const QString& aufruf) {
        // Stored before the hook runs, so a call that the hook lets fail still appears in the
        // list. The throw happens inside the coroutine and surfaces where its task is awaited.
        aufrufe << aufruf;
        if (vorAufruf) vorAufruf(aufruf);
    }

    ObjekteDaten& m_ziel;
};
