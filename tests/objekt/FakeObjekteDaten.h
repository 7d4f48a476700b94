/*
 * Stands in for the listing server in tests by working on a map in memory. Each operation first
 * checks its Abbruch and then logs the call; some then draw a scripted outcome before they look up
 * or change a stored listing. Changes to form values, visibility and pictures give the listing a
 * new version from one shared counter, and formularAendern() compares against it. Tests fill the
 * map and the scripts beforehand and read the listings and the log afterwards. Errors are thrown
 * inside the coroutines, so a caller meets them when it awaits the task.
 */
#pragma once

#include "daten/ObjekteDaten.h"
#include "kern/RivurFehler.h"

#include <QMap>
#include <QStringList>

#include <deque>
#include <functional>

// In-memory listings with a version per listing; records every call. A stale version fails
// like the server does ("STAND_VERALTET").
class FakeObjekteDaten : public ObjekteDaten {
public:
    QMap<QUuid, Objekt> gespeichert;
    // Written after abbruch.pruefen() and before werfen(), so a scripted failure is still in the
    // log, while a call that pruefen() ends by throwing is not.
    QStringList aufrufe;
    // Outcomes of the next calls of the named operation ("aendern", "laden", "bilder"), in order:
    // an error is thrown, nothing lets the call succeed.
    QMap<QString, std::deque<std::optional<RivurFehler>>> fehler;
    QList<PlattformZeile> plattformZeilen;
    // Shared by all listings and raised on each use, so two listings do not get the same version
    // either.
    int zaehler = 1;

    void ablegen(Objekt objekt) { gespeichert.insert(objekt.id(), std::move(objekt)); }

    // Another writer changes the stored listing and moves its version on.
    void fremdAendern(const QUuid& id, const DatenPatch& patch) { anwenden(vorhanden(id), patch); }
    // Hands out the stored listing itself for direct edits. Such edits leave standRoh alone unless
    // the test sets it, and they are not logged.
    Objekt& objekt(const QUuid& id) { return vorhanden(id); }

    QCoro::Task<ObjektSeite> objektSeite(int seite, int anzahl, Abbruch abbruch) override {
        abbruch.pruefen();
        aufrufe << QStringLiteral("seite %1 %2").arg(seite).arg(anzahl);
        ObjektSeite s;
        const QList<Objekt> alle = gespeichert.values();
        // Pages count from 0: seite 2 with anzahl 20 starts at index 40. A start past the end
        // gives an empty list, while gesamt still counts the whole map.
        s.objekte = alle.mid(qsizetype(seite) * anzahl, anzahl);
        s.gesamt = alle.size();
        co_return s;
    }

    QCoro::Task<Objekt> objektLaden(QUuid id, Abbruch abbruch) override {
        abbruch.pruefen();
        aufrufe << QStringLiteral("laden");
        werfen(QStringLiteral("laden"));
        Objekt kopie = vorhanden(id);  // QCoro moves from a returned lvalue: never return the stored one
        co_return kopie;
    }

    QCoro::Task<Objekt> formularAendern(QUuid id, DatenPatch aenderung, QString stand, Abbruch abbruch) override {
        abbruch.pruefen();
        aufrufe << QStringLiteral("aendern ") + stand;
        // Drawn before the version check, so a scripted error wins over a stale stand, and nothing
        // has been changed when it is thrown.
        werfen(QStringLiteral("aendern"));
        Objekt& o = vorhanden(id);
        // A listing without a version counts as empty text here and so accepts only an empty
        // stand.
        if (stand != o.standRoh.value_or(QString()))
            throw RivurFehler::server(RivurFehler::standVeraltet, QStringLiteral("Das Objekt wurde inzwischen geändert, von einem Kollegen oder in einem anderen Fenster. Bitte neu laden."));
        anwenden(o, aenderung);
        Objekt kopie = o;
        co_return kopie;
    }

    QCoro::Task<bool> objektLoeschen(QUuid id, bool portale, bool endgueltig, Abbruch abbruch) override {
        abbruch.pruefen();
        aufrufe << QStringLiteral("loeschen %1 %2").arg(portale).arg(endgueltig);
        // Looked up for both kinds of delete, so an unknown id throws the 404 instead of passing
        // silently. After remove() the reference is dangling.
        Objekt& o = vorhanden(id);
        if (endgueltig) {
            gespeichert.remove(id);
        } else {
            o.sichtbarkeit = Sichtbarkeit::archiviert();
            o.imPapierkorbSeit = QDateTime::currentDateTimeUtc();
        }
        co_return endgueltig;
    }

    QCoro::Task<void> objektWiederherstellen(QUuid id, Abbruch abbruch) override {
        abbruch.pruefen();
        aufrufe << QStringLiteral("wiederherstellen");
        vorhanden(id).imPapierkorbSeit.reset();
        co_return;
    }

    QCoro::Task<Objekt> objektAnlegen(DatenPatch formular, Abbruch abbruch) override {
        abbruch.pruefen();
        aufrufe << QStringLiteral("anlegen");
        JSONWert::Objekt werte;
        for (auto it = formular.cbegin(); it != formular.cend(); ++it) werte.setzen(it.key(), it.value());
        Objekt o = Objekt::leer(QUuid::createUuid());
        o.daten = werte;
        o.standRoh = naechsteVersion();
        // With formular set, later patches go there, and daten keeps the values from the creation.
        o.formular = werte;
        ablegen(o);
        co_return o;  // a local: moving from it is fine
    }

    QCoro::Task<void> sichtbarkeitAendern(QUuid id, Sichtbarkeit sichtbarkeit, bool portale, Abbruch abbruch) override {
        abbruch.pruefen();
        aufrufe << QStringLiteral("sichtbarkeit %1 %2").arg(sichtbarkeit.rohWert()).arg(portale);
        Objekt& o = vorhanden(id);
        o.sichtbarkeit = sichtbarkeit;
        // The caller's version is not asked for, but a stand read before this call is stale
        // afterwards and formularAendern() refuses it.
        o.standRoh = naechsteVersion();
        co_return;
    }

    QCoro::Task<Objekt> bilderAendern(QUuid id, BildAktion aktion, Abbruch abbruch) override {
        abbruch.pruefen();
        aufrufe << QStringLiteral("bilder ") + QString::fromUtf8(aktion.jsonText());
        werfen(QStringLiteral("bilder"));
        Objekt& o = vorhanden(id);
        o.bildUebersicht = o.bildUebersicht.value_or(BildUebersicht{}).angewandt(aktion);
        o.standRoh = naechsteVersion();
        Objekt kopie = o;
        co_return kopie;
    }

    QCoro::Task<QList<PlattformZeile>> einheitenPlattformen(QList<QUuid> projekte, Abbruch abbruch) override {
        abbruch.pruefen();
        aufrufe << QStringLiteral("plattformen %1").arg(projekte.size());
        QList<PlattformZeile> zeilen;
        // The ids do not filter: one project or ten gives the same rows, and an empty list gives
        // none.
        if (!projekte.isEmpty()) zeilen = plattformZeilen;
        co_return zeilen;
    }

private:
    // The counter fills the seconds, padded to two digits: 1 gives 10:00:01 and 12 gives 10:00:12.
    QString naechsteVersion() { return QStringLiteral("2025-03-01T10:00:%1.000000+00:00").arg(zaehler++, 2, 10, QLatin1Char('0')); }

    void werfen(const QString& operation) {
        auto& liste = fehler[operation];
        if (liste.empty()) return;
        // Copied before pop_front() destroys the entry. With nothing and then an error queued, the
        // first call passes, the second throws and the third passes again.
        const std::optional<RivurFehler> f = liste.front();
        liste.pop_front();
        if (f) throw *f;
    }

    Objekt& vorhanden(const QUuid& id) {
        auto it = gespeichert.find(id);
        if (it == gespeichert.end()) throw RivurFehler::server(QStringLiteral("404"), QStringLiteral("Listing not found"));
        return *it;
    }

    // The change goes into the form values when the listing has them, else into its data.
    void anwenden(Objekt& o, const DatenPatch& patch) {
        JSONWert::Objekt daten = o.daten.alsObjekt();
        for (auto it = patch.cbegin(); it != patch.cend(); ++it) {
            if (o.formular)
                o.formular->setzen(it.key(), it.value());
            else
                daten.setzen(it.key(), it.value());
        }
        // daten is a working copy and is stored only when the listing has no form values. The
        // version below moves on even for an empty patch.
        if (!o.formular) o.daten = daten;
        o.standRoh = naechsteVersion();
    }
};
