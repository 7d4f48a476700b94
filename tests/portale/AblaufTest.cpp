// The publishing flow against a scripted portal data source that records its calls: the
// order of withdrawals, updates and new portals, the refusal of an unverified listing, and the
// lines of every answer.

#include "support/Test.h"

#include "daten/ObjektPortalAblauf.h"
#include "katalog/Katalog.h"
#include "kern/Aufgaben.h"
#include "kern/RivurFehler.h"

#include <functional>

namespace {

// Answers every operation at once by its handler (a default success when none is set) and
// records "operation portal/id variant action".
class SkriptObjektPortale final : public ObjektPortalDaten {
public:
    // Grows over the life of the object and is not cleared between runs, so a test that runs the
    // flow twice on one Lauf sees the earlier calls as well.
    QStringList aufrufe;
    // A handler that throws plays a failing server. This one and the next return nothing, so
    // throwing is the only way they can influence the flow.
    std::function<void(const QString&)> einreihenAntwort = [](const QString&) {};
    std::function<void(const QString&)> loeschenAntwort = [](const QString&) {};
    // Receives the action, such as "publish" or "unpublish", and not the portal. The default
    // carries an external id but no photo counts.
    std::function<Is24Antwort(const QString&)> is24Antwort = [](const QString&) {
        Is24Antwort a;
        a.success = true;
        a.externalListingId = QStringLiteral("4711");
        return a;
    };
    std::function<DateiAntwort(const QString&)> dateiAntwort = [](const QString&) {
        DateiAntwort a;
        a.success = true;
        return a;
    };

    // Not recorded, like the contact check, the release and the placement below; a call to one of
    // these leaves no trace in aufrufe.
    QCoro::Task<QList<PortalSyndikation>> syndikationenLaden(QUuid, Abbruch) override { co_return {}; }
    QCoro::Task<void> einreihen(QUuid, QString portal, QString variante, Abbruch) override {
        // Recorded before the handler runs, so an attempt that throws still appears in the list.
        // The case with the failing queue step depends on this.
        aufrufe << QStringLiteral("einreihen ") + portal + u' ' + variante;
        einreihenAntwort(portal);
        co_return;
    }
    QCoro::Task<void> syndikationLoeschen(QString id, Abbruch) override {
        aufrufe << QStringLiteral("loeschen ") + id;
        loeschenAntwort(id);
        co_return;
    }
    QCoro::Task<Is24Antwort> is24Senden(QString aktion, QUuid, std::optional<QString> externeId, Abbruch) override {
        // A missing external id is written as "-", which keeps it apart from an empty one in the
        // compared text.
        aufrufe << QStringLiteral("is24 ") + aktion + u' ' + externeId.value_or(QStringLiteral("-"));
        co_return is24Antwort(aktion);
    }
    QCoro::Task<DateiAntwort> dateiSenden(QUuid, QString portal, QString variante, std::optional<QString> aktion,
                                          Abbruch) override {
        // The same "-" stands for a plain transfer without an action; "loeschen" and "neustart"
        // appear by name.
        aufrufe << QStringLiteral("datei ") + portal + u' ' + variante + u' ' + aktion.value_or(QStringLiteral("-"));
        co_return dateiAntwort(portal);
    }
    QCoro::Task<QHash<QString, PortalKontaktPruefung>> kontaktPruefen(QUuid, Abbruch) override { co_return {}; }
    QCoro::Task<Objekt> freigeben(QUuid id, Abbruch) override { co_return Objekt::leer(id); }
    QCoro::Task<void> platzieren(QUuid, QString, std::optional<QString>, Abbruch) override { co_return; }
};

// The two optional values steer the flow. The external id matters for ImmoScout24, the sync time
// for portals served by file. The variant keeps its default, which shows up as "standard" in the
// recorded calls.
PortalSyndikation zeile(const char* id, const char* portal, std::optional<QString> extern_ = std::nullopt,
                        std::optional<QString> uebertragen = std::nullopt) {
    PortalSyndikation z;
    z.id = QString::fromLatin1(id);
    z.portal_id = QString::fromLatin1(portal);
    z.external_listing_id = std::move(extern_);
    z.last_synced_at = std::move(uebertragen);
    return z;
}

// Marks a row as already transferred. Withdrawing such an Immowelt row sends a delete job to the
// portal, while a row without it is merely deleted.
const QString zeit = QStringLiteral("2026-03-01T10:00:00Z");

using Art = PortalMeldung::Art;
using Zeilen = QList<std::pair<Art, QString>>;

// Drops the id of each message. Every message gets its own, so comparing whole messages with
// expected ones would fail even when kind and text agree.
Zeilen zeilen(const QList<PortalMeldung>& l) {
    Zeilen z;
    for (const PortalMeldung& m : l) z.append({m.art, m.text});
    return z;
}

// Without this section the flow falls back to its built-in texts, so the expected sentences below
// do not depend on the wording of the catalog.
Katalog ohneAbschnitt() {
    Katalog k = Katalog::standard();
    k.objektPortale.reset();
    return k;
}

// Holds what a flow works on and builds a new flow for each run. Changed handlers or a changed
// verifiziert therefore take effect on the next run, while the recorded calls carry over. The
// object must outlive the flows made from it, since their calls land in daten.
struct Lauf {
    SkriptObjektPortale daten;
    Katalog katalog = ohneAbschnitt();
    bool verifiziert = true;
    ObjektPortalAblauf ablauf() { return {daten, katalog, QUuid::createUuid(), verifiziert}; }
    // The parameters come as new, updated, withdrawn, but the flow works through them in the
    // reverse order: withdrawals, then updates, then new portals.
    Zeilen uebertragen(QStringList neu, QList<PortalSyndikation> akt = {}, QList<PortalSyndikation> weg = {}) {
        ObjektPortalAblauf a = ablauf();
        return zeilen(warteAuf(a.uebertragen(neu, akt, weg, {})));
    }
    Zeilen erneut(QList<PortalSyndikation> z) {
        ObjektPortalAblauf a = ablauf();
        return zeilen(warteAuf(a.erneutSenden(z, {})));
    }
};

const QString nichtBestaetigt = QStringLiteral("Die Übertragung wurde nicht bestätigt. Bitte erneut senden.");

}  // namespace

TEST(ObjektPortalAblauf, ReihenfolgeUndVerifizierung) {
    {
        Lauf l;
        EXPECT_TRUE(l.uebertragen({}).isEmpty());
        EXPECT_TRUE(l.daten.aufrufe.isEmpty());
    }
    {
        Lauf l;
        // One row of each kind. The withdrawal and the update take one call each, the new portal
        // takes two, queueing and then sending, which makes four calls and four lines.
        const Zeilen z = l.uebertragen({QStringLiteral("kleinanzeigen")}, {zeile("r2", "immowelt", {}, zeit)},
                                       {zeile("r1", "immoscout24", QStringLiteral("77"))});
        EXPECT_EQ(l.daten.aufrufe,
                  (QStringList{QStringLiteral("is24 unpublish 77"), QStringLiteral("datei immowelt standard -"),
                               QStringLiteral("einreihen kleinanzeigen standard"),
                               QStringLiteral("datei kleinanzeigen standard -")}));
        EXPECT_EQ(z, (Zeilen{{Art::gut, QStringLiteral("Von ImmoScout24 entfernt")},
                             {Art::gut, QStringLiteral("An das Portal übertragen")},
                             {Art::gut, QStringLiteral("Zur Veröffentlichung eingereiht")},
                             {Art::gut, QStringLiteral("An das Portal übertragen")}}));
    }
    {
        SCOPED_TRACE("nicht verifiziert, neue Portale");
        Lauf l;
        l.verifiziert = false;
        // A new portal on an unverified object stops the run before its first step, so the
        // withdrawal and the update that came with it are not carried out either.
        EXPECT_EQ(l.uebertragen({QStringLiteral("immoscout24")}, {zeile("r2", "immowelt", {}, zeit)},
                                {zeile("r1", "immowelt", {}, zeit)}),
                  (Zeilen{{Art::fehler, QStringLiteral("Dieses Objekt ist noch nicht online.")}}));
        EXPECT_TRUE(l.daten.aufrufe.isEmpty());
        // Without new portals the rest is carried out.
        l.uebertragen({}, {zeile("r2", "immowelt", {}, zeit)}, {zeile("r1", "immowelt")});
        EXPECT_EQ(l.daten.aufrufe,
                  (QStringList{QStringLiteral("loeschen r1"), QStringLiteral("datei immowelt standard -")}));
        // Sending again is refused even for an empty list, so the verification is checked before
        // the list is looked at.
        EXPECT_EQ(l.erneut({}), (Zeilen{{Art::fehler, QStringLiteral("Dieses Objekt ist noch nicht online.")}}));
    }
    {
        SCOPED_TRACE("erneut senden");
        Lauf l;
        EXPECT_TRUE(l.erneut({}).isEmpty());
        auto plus = zeile("r3", "ebay_kleinanzeigen");
        plus.variant_key = QStringLiteral("plus");
        // Each row is queued again under its own variant before it is sent. Immowelt gets the
        // action "neustart", ebay_kleinanzeigen none, and ImmoScout24 a fresh "publish" that does
        // not pass on the old external id 9.
        l.erneut({zeile("r1", "immowelt"), plus, zeile("r2", "immoscout24", QStringLiteral("9"))});
        EXPECT_EQ(l.daten.aufrufe, (QStringList{
                                       QStringLiteral("einreihen immowelt standard"),
                                       QStringLiteral("datei immowelt standard neustart"),
                                       QStringLiteral("einreihen ebay_kleinanzeigen plus"),
                                       QStringLiteral("datei ebay_kleinanzeigen plus -"),
                                       QStringLiteral("einreihen immoscout24 standard"),
                                       QStringLiteral("is24 publish -"),
                                   }));
    }
}

TEST(ObjektPortalAblauf, Zurueckziehen) {
    {
        Lauf l;
        // Neither row has an external id or a sync time, so both are deleted without contacting a
        // portal, ImmoScout24 included.
        EXPECT_EQ(l.uebertragen({}, {}, {zeile("r1", "immoscout24"), zeile("r2", "immowelt")}),
                  (Zeilen{{Art::gut, QStringLiteral("Veröffentlichung zurückgezogen")},
                          {Art::gut, QStringLiteral("Veröffentlichung zurückgezogen")}}));
        EXPECT_EQ(l.daten.aufrufe, (QStringList{QStringLiteral("loeschen r1"), QStringLiteral("loeschen r2")}));
        // From here on the handlers fail, and the error becomes a line in the answer instead of
        // leaving the flow as an exception. A server error shows its own text, a missing network a
        // general sentence.
        l.daten.loeschenAntwort = [](const QString&) {
            throw RivurFehler::server(std::nullopt, QStringLiteral("Weg."));
        };
        EXPECT_EQ(l.uebertragen({}, {}, {zeile("r1", "immowelt")}),
                  (Zeilen{{Art::fehler, QStringLiteral("Fehler: Weg.")}}));
        l.daten.is24Antwort = [](const QString&) -> Is24Antwort { throw RivurFehler::keinNetz(); };
        EXPECT_EQ(
            l.uebertragen({}, {}, {zeile("r1", "immoscout24", QStringLiteral("77"))}),
            (Zeilen{{Art::fehler, QStringLiteral("Fehler: Das hat nicht geklappt. Bitte versuch es noch einmal.")}}));
    }
    struct Fall {
        const char* name;
        DateiAntwort antwort;
        Zeilen erwartet;
    };
    // The answer's values are, in order, success, left-out images, hint and error text. A
    // non-empty error text outweighs success, empty texts count as absent, and an unset success is
    // a failure. The last case warns that the listing may still be online.
    const QList<Fall> faelle{
        {"Erfolg mit Hinweis",
         {true, std::nullopt, QStringLiteral("Das Portal löscht nachts."), std::nullopt},
         {{Art::gut, QStringLiteral("Löschauftrag an das Portal übertragen")},
          {Art::warnung, QStringLiteral("Das Portal löscht nachts.")}}},
        {"Fehlertext",
         {true, std::nullopt, std::nullopt, QStringLiteral("SFTP kaputt")},
         {{Art::fehler, QStringLiteral("SFTP kaputt")}}},
        {"leerer Fehlertext",
         {true, std::nullopt, QString(), QString()},
         {{Art::gut, QStringLiteral("Löschauftrag an das Portal übertragen")}}},
        {"kein Erfolg",
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
         {{Art::fehler, QStringLiteral("Der Löschauftrag wurde nicht bestätigt. Die Anzeige kann noch online sein.")}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lauf l;
        l.daten.dateiAntwort = [a = f.antwort](const QString&) { return a; };
        EXPECT_EQ(l.uebertragen({}, {}, {zeile("r1", "immowelt", {}, zeit)}), f.erwartet);
        // The delete job is the only call whatever the portal answers; the row itself is not
        // deleted here.
        EXPECT_EQ(l.daten.aufrufe, QStringList{QStringLiteral("datei immowelt standard loeschen")});
    }
}

TEST(ObjektPortalAblauf, AktualisierenUndVeroeffentlichen) {
    {
        SCOPED_TRACE("ImmoScout24 ohne externe Id");
        Lauf l;
        // There is nothing to update at ImmoScout24 without an external id, so the row is skipped
        // silently, with neither a call nor a line.
        EXPECT_TRUE(l.uebertragen({}, {zeile("r1", "immoscout24")}).isEmpty());
        EXPECT_TRUE(l.daten.aufrufe.isEmpty());
    }
    {
        SCOPED_TRACE("ImmoScout24 mit Fotos");
        Lauf l;
        l.daten.is24Antwort = [](const QString&) {
            Is24Antwort a;  // success is not looked at for an update
            // The first two counts are added and the third, the floor plans, is taken off: 12 + 0
            // - 2 gives the 10 photos of the expected line, with 2 floor plans named beside them.
            // The reason text becomes a separate warning.
            a.fotos = ObjektPortalRegeln::Is24Fotos{12, 0, 2, QStringList{QStringLiteral("zu klein")}};
            return a;
        };
        EXPECT_EQ(l.uebertragen({}, {zeile("r1", "immoscout24", QStringLiteral("77"))}),
                  (Zeilen{{Art::gut, QStringLiteral("IS24 aktualisiert — 10 Fotos und 2 Grundrisse bei ImmoScout24")},
                          {Art::warnung, QStringLiteral("Fotos: zu klein")}}));
        l.daten.is24Antwort = [](const QString&) -> Is24Antwort {
            throw RivurFehler::server({}, QStringLiteral("Quota."));
        };
        // The prefix tells the steps apart: "IS24:" for an update, "IS24 Fehler:" for a
        // publication and "Fehler:" for queueing or withdrawing.
        EXPECT_EQ(l.uebertragen({}, {zeile("r1", "immoscout24", QStringLiteral("77"))}),
                  (Zeilen{{Art::fehler, QStringLiteral("IS24: Quota.")}}));
    }
    {
        SCOPED_TRACE("Einreihen scheitert");
        Lauf l;
        l.daten.einreihenAntwort = [](const QString&) { throw RivurFehler::server({}, QStringLiteral("Nein.")); };
        EXPECT_EQ(l.uebertragen({QStringLiteral("immoscout24")}),
                  (Zeilen{{Art::fehler, QStringLiteral("Fehler: Nein.")}}));
        // A failed queue step ends the work on this portal, so no publish call follows.
        EXPECT_EQ(l.daten.aufrufe, QStringList{QStringLiteral("einreihen immoscout24 standard")});
    }
    // Publishes one new portal on a fresh Lauf, so the cases below differ only in what ImmoScout24
    // answers.
    const auto is24 = [](std::function<Is24Antwort(const QString&)> antwort) {
        Lauf l;
        l.daten.is24Antwort = std::move(antwort);
        return l.uebertragen({QStringLiteral("immoscout24")});
    };
    // Queueing has already succeeded when sending begins, so this line stays in the answer even if
    // the transfer then fails.
    const std::pair<Art, QString> eingereiht{Art::gut, QStringLiteral("Zur Veröffentlichung eingereiht")};
    // Unlike an update, a publication needs an explicit success; an empty answer is reported as
    // unconfirmed.
    EXPECT_EQ(
        is24([](const QString&) { return Is24Antwort{}; }),
        (Zeilen{eingereiht,
                {Art::fehler, QStringLiteral("IS24 Fehler: ImmoScout24 hat die Veröffentlichung nicht bestätigt.")}}));
    EXPECT_EQ(is24([](const QString&) {
                  Is24Antwort a;
                  a.success = true;
                  // 3 + 1 - 0 gives 4 photos, and with no floor plans that part of the sentence
                  // drops out. The external id was left unset, so a dash takes its place.
                  a.fotos = ObjektPortalRegeln::Is24Fotos{3, 1, 0, std::nullopt};
                  return a;
              }),
              (Zeilen{eingereiht,
                      {Art::gut, QStringLiteral("Auf ImmoScout24 veröffentlicht — 4 Fotos bei ImmoScout24 (ID: –)")}}));
    EXPECT_EQ(
        is24([](const QString&) -> Is24Antwort { throw RivurFehler::keinNetz(); }),
        (Zeilen{eingereiht,
                {Art::fehler, QStringLiteral("IS24 Fehler: Das hat nicht geklappt. Bitte versuch es noch einmal.")}}));

    struct Fall {
        const char* name;
        DateiAntwort antwort;
        Zeilen erwartet;
    };
    // Left-out images turn into a warning after the success line, with separate wording for one
    // and for several, and an empty list counts as none. The portal's hint is not shown here,
    // although a delete job does show it.
    const QList<Fall> faelle{
        {"ein Bild fehlt",
         {true, QStringList{QStringLiteral("a.jpg")}, QStringLiteral("nicht gezeigt"), std::nullopt},
         {eingereiht,
          {Art::gut, QStringLiteral("An das Portal übertragen")},
          {Art::warnung, QStringLiteral("1 Bild ging nicht mit — die übrigen sind übertragen.")}}},
        {"drei Bilder fehlen",
         {true, QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, std::nullopt, std::nullopt},
         {eingereiht,
          {Art::gut, QStringLiteral("An das Portal übertragen")},
          {Art::warnung, QStringLiteral("3 Bilder gingen nicht mit — die übrigen sind übertragen.")}}},
        {"keine fehlen",
         {true, QStringList{}, std::nullopt, std::nullopt},
         {eingereiht, {Art::gut, QStringLiteral("An das Portal übertragen")}}},
        {"nicht bestätigt",
         {false, std::nullopt, std::nullopt, std::nullopt},
         {eingereiht, {Art::fehler, nichtBestaetigt}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lauf l;
        // The handler keeps its own copy of the answer and gives it for whichever portal is asked.
        l.daten.dateiAntwort = [a = f.antwort](const QString&) { return a; };
        EXPECT_EQ(l.uebertragen({QStringLiteral("immowelt")}), f.erwartet);
    }
}

TEST(ObjektPortalAblauf, TexteUndZeilen) {
    // The catalog's messages where it has them, else the fallbacks; a sheet's own sentence.
    Lauf l;
    // Replaces the reduced catalog of Lauf before the flow below is built from it.
    l.katalog = Katalog::standard();
    ObjektPortalAblauf mitKatalog(l.daten, l.katalog, QUuid::createUuid(), true);
    for (const char* k : {"nochNichtOnline", "is24Entfernt", "loeschauftrag", "zurueckgezogen", "is24Aktualisiert",
                          "eingereiht", "dateiGesendet"}) {
        const QString schluessel = QString::fromLatin1(k);
        // The expected text is read from the catalog itself, so rewording a message does not break
        // the test. A missing section, a missing key and an empty message all lead to the
        // fallback.
        const QString wert = l.katalog.objektPortale ? l.katalog.objektPortale->meldungen.value(schluessel) : QString();
        EXPECT_EQ(mitKatalog.meldungText(schluessel, QStringLiteral("Ersatz")),
                  wert.isEmpty() ? QStringLiteral("Ersatz") : wert);
    }
    // The last argument turns an exception into the sentence shown to the user. The scripted
    // answer below throws nothing and merely lacks success, yet its line carries the prefix, so a
    // missing confirmation takes the same path as a real error.
    ObjektPortalAblauf eigen(l.daten, l.katalog, QUuid::createUuid(), true, [](std::exception_ptr e) {
        return QStringLiteral("Satz: ") + RivurFehler::aus(e).meldung();
    });
    l.daten.dateiAntwort = [](const QString&) { return DateiAntwort{}; };
    // Calls the sending step directly, without queueing first, so the answer holds one line and
    // not two.
    const QList<PortalMeldung> a =
        warteAuf(eigen.dateiUebertragen(QStringLiteral("immowelt"), QStringLiteral("standard"), std::nullopt, {}));
    const QList<PortalMeldung> b =
        warteAuf(eigen.dateiUebertragen(QStringLiteral("immowelt"), QStringLiteral("standard"), std::nullopt, {}));
    // Stops the test on a wrong size, because the next line reads the first element.
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].text, QStringLiteral("Satz: ") + nichtBestaetigt);
    // Every line its own id.
    EXPECT_NE(a[0], b[0]);
    EXPECT_EQ(a[0].text, b[0].text);
    EXPECT_EQ(PortalMeldung::artAus(QStringLiteral("warnung")), Art::warnung);
    // An unknown word gives no value instead of a default kind.
    EXPECT_EQ(PortalMeldung::artAus(QStringLiteral("Fehler")), std::nullopt);
}
