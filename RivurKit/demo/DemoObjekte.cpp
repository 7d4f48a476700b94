/*
 * Answers the listing calls from the demo store and keeps two views of a listing in step: its
 * typed members and its form values. aufbereiten builds the form values from the members, while
 * felderUebernehmen goes the other way after a form change. Changes run inside a mit call on the
 * store's list, and an index found there is used only there. The text in standRoh guards form
 * saves: a caller must send back the stamp it last received, and form, picture and visibility
 * changes renew it. ausgeben adds the valuation and the documents before a loaded or changed
 * listing goes out.
 */
#include "demo/DemoObjekte.h"

#include "demo/DemoBeispiele.h"
#include "demo/DemoBewertung.h"

#include "demo/DemoUnterlagen.h"
#include "kern/RivurDatum.h"
#include "kern/Text.h"
#include "model/ObjektAngaben.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using Pause = DemoBestand::Pause;

RivurFehler DemoObjekte::nichtGefunden() {
    return RivurFehler::server(QStringLiteral("404"), QStringLiteral("Objekt nicht gefunden."));
}

// Carries the same code as nichtGefunden but another message; deleting and changing the visibility
// use this one.
RivurFehler DemoObjekte::listingNichtGefunden() {
    return RivurFehler::server(QStringLiteral("404"), QStringLiteral("Listing not found"));
}

// Raised by formularAendern when the caller's stamp is not the stored one. It has a code of its
// own, so callers can tell it from a missing listing.
RivurFehler DemoObjekte::veraltet() {
    return RivurFehler::server(
        RivurFehler::standVeraltet,
        QStringLiteral("Das Objekt wurde inzwischen geändert, von einem Kollegen oder in einem anderen Fenster. "
                       "Bitte neu laden."));
}

namespace {

// Answers -1 when the id is missing, which each caller must check before indexing. The position
// holds only for the list that was searched.
qsizetype stelle(const QList<Objekt>& liste, const QUuid& id) {
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (liste.at(i).id() == id) return i;
    return -1;
}

JSONWert texte(std::initializer_list<const char16_t*> liste) {
    JSONWert::Liste l;
    for (const char16_t* t : liste) l.append(JSONWert(t));
    return JSONWert(l);
}

// A number of the form values: a JSON number as it is, a text cleaned of units and separators;
// nothing for anything else or a value that is not finite.
std::optional<double> zahlAus(const std::optional<JSONWert>& wert) {
    if (!wert) return std::nullopt;
    std::optional<double> z;
    if (auto zahl = wert->zahlWert())
        z = zahl;
    else if (auto text = wert->textWert())
        z = Zahl::lesen(ObjektAngaben::zahlBereinigt(*text));
    if (z && !std::isfinite(*z)) return std::nullopt;
    return z;
}

// An empty text becomes nothing, so that a cleared form field also clears the member behind it in
// felderUebernehmen.
std::optional<QString> textAus(const std::optional<JSONWert>& wert) {
    if (!wert) return std::nullopt;
    return nilWennLeer(wert->flachText());
}

// A text or number of a new listing's details ("," read as ".").
std::optional<double> anlageZahl(const std::optional<JSONWert>& wert) {
    if (!wert) return std::nullopt;
    std::optional<double> z;
    if (auto zahl = wert->zahlWert())
        z = zahl;
    else if (auto text = wert->textWert())
        z = Zahl::lesen(QString(*text).replace(u',', u'.'));
    if (z && !std::isfinite(*z)) return std::nullopt;
    return z;
}

// A missing key gives nothing. Unlike textAus, this takes the value only as a text and does not
// flatten other kinds.
std::optional<QString> anlageText(const DatenPatch& felder, const QString& schluessel) {
    auto it = felder.constFind(schluessel);
    if (it == felder.constEnd()) return std::nullopt;
    return it->textWert();
}

}  // namespace

// Extra form values for the sample listings, keyed by the last three characters of the id.
// aufbereiten lays them over the values it derives from the listing. Amounts such as "310" are
// texts while areas are numbers, so readers must cope with both, as zahlAus does.
const QHash<QString, JSONWert::Objekt>& DemoObjekte::zusatzAngaben() {
    // The table is built on the first call and then kept for the whole run, so the returned
    // reference stays valid.
    static const QHash<QString, JSONWert::Objekt> tabelle = [] {
        QHash<QString, JSONWert::Objekt> t;
        t.insert(
            QStringLiteral("101"),
            JSONWert::Objekt{
                {QStringLiteral("bedrooms"), JSONWert(2)},
                {QStringLiteral("bathrooms"), JSONWert(1)},
                {QStringLiteral("floor"), JSONWert(3)},
                {QStringLiteral("totalFloors"), JSONWert(3)},
                {QStringLiteral("yearBuilt"), JSONWert(2004)},
                {QStringLiteral("modernizedIn"), JSONWert(2022)},
                {QStringLiteral("condition"), JSONWert(u"modernized")},
                {QStringLiteral("quality"), JSONWert(u"upscale")},
                {QStringLiteral("heatingTypes"), texte({u"underfloor", u"district"})},
                {QStringLiteral("flooring"), texte({u"parquet", u"tiles"})},
                {QStringLiteral("kitchenTypes"), texte({u"builtin"})},
                {QStringLiteral("parkingTypes"), texte({u"underground"})},
                {QStringLiteral("elevatorType"), JSONWert(u"passenger")},
                {QStringLiteral("guestWc"), JSONWert(true)},
                {QStringLiteral("hasBasement"), JSONWert(true)},
                {QStringLiteral("balconyTerrace"), JSONWert(9.5)},
                {QStringLiteral("energyCertAvailable"), JSONWert(true)},
                {QStringLiteral("energyCertType"), JSONWert(u"consumption")},
                {QStringLiteral("energyConsumption"), JSONWert(78)},
                {QStringLiteral("efficiencyClass"), JSONWert(u"B")},
                {QStringLiteral("utilityCosts"), JSONWert(u"310")},
                {QStringLiteral("maintenanceFee"), JSONWert(u"290")},
                {QStringLiteral("addressPublic"), JSONWert(true)},
                {QStringLiteral("viewMountains"), JSONWert(true)},
                {QStringLiteral("commissionPercent"), JSONWert(u"3.57")},
                {QStringLiteral("commissionRequired"), JSONWert(true)},
                {QStringLiteral("availableFrom"), JSONWert(u"2027-03-01")},
                {QStringLiteral("equipmentText"), JSONWert(u"**Hochwertig ausgestattet**, *bezugsfrei* ab März:\n"
                                                           u"• Eichenparkett in allen Wohnräumen\n"
                                                           u"• Fußbodenheizung\n"
                                                           u"• Bodentiefe Fenster mit elektrischen Rollläden\n"
                                                           u"• Bad mit Regendusche und Fenster")},
                {QStringLiteral("locationText"),
                 JSONWert(u"Ruhige Seitenstraße, fünf Gehminuten zur Altstadt und zum Bahnhof. Bäcker, Supermarkt und "
                          u"Grundschule liegen um die Ecke.")},
            });
        t.insert(QStringLiteral("102"), JSONWert::Objekt{
                                            {QStringLiteral("plotArea"), JSONWert(920)},
                                            {QStringLiteral("usableArea"), JSONWert(64)},
                                            {QStringLiteral("bedrooms"), JSONWert(4)},
                                            {QStringLiteral("bathrooms"), JSONWert(2)},
                                            {QStringLiteral("yearBuilt"), JSONWert(1998)},
                                            {QStringLiteral("modernizedIn"), JSONWert(2021)},
                                            {QStringLiteral("condition"), JSONWert(u"fullyRenovated")},
                                            {QStringLiteral("heatingTypes"), texte({u"heatPump"})},
                                            {QStringLiteral("parkingTypes"), texte({u"garage"})},
                                            {QStringLiteral("garden"), JSONWert(true)},
                                            {QStringLiteral("hasBasement"), JSONWert(true)},
                                            {QStringLiteral("fireplace"), JSONWert(true)},
                                            {QStringLiteral("energyCertAvailable"), JSONWert(true)},
                                            {QStringLiteral("energyCertType"), JSONWert(u"demand")},
                                            {QStringLiteral("energyDemand"), JSONWert(54)},
                                            {QStringLiteral("efficiencyClass"), JSONWert(u"A")},
                                            {QStringLiteral("commissionPercent"), JSONWert(u"3.57")},
                                        });
        // This listing gets nothing but leftover import text, with blank lines between its
        // paragraphs.
        t.insert(QStringLiteral("103"),
                 JSONWert::Objekt{
                     {QStringLiteral("importRestText"),
                      JSONWert(u"Die Wohnung liegt im zweiten Bauabschnitt der Anlage. Der erste Abschnitt wurde 2019 "
                               u"fertiggestellt.\n\n"
                               u"Im Haus A steht allen Eigentümern eine gemeinsame Sauna zur Verfügung.\n\n"
                               u"Die Schlüsselübergabe erfolgt nach Absprache mit der Hausverwaltung.")}});
        t.insert(QStringLiteral("104"), JSONWert::Objekt{
                                            {QStringLiteral("officeArea"), JSONWert(210)},
                                            {QStringLiteral("floor"), JSONWert(2)},
                                            {QStringLiteral("warmRent"), JSONWert(u"2650")},
                                            {QStringLiteral("deposit"), JSONWert(u"6450")},
                                            {QStringLiteral("elevatorType"), JSONWert(u"passenger")},
                                            {QStringLiteral("parkingTypes"), texte({u"outdoor"})},
                                            {QStringLiteral("barrierFree"), JSONWert(true)},
                                            {QStringLiteral("commercialUse"), JSONWert(true)},
                                        });
        t.insert(QStringLiteral("105"), JSONWert::Objekt{
                                            {QStringLiteral("plotArea"), JSONWert(742)},
                                            {QStringLiteral("development"), JSONWert(u"full")},
                                            {QStringLiteral("buildability"), JSONWert(u"§ 34 BauGB")},
                                        });
        t.insert(QStringLiteral("107"), JSONWert::Objekt{
                                            {QStringLiteral("warmRent"), JSONWert(u"1420")},
                                            {QStringLiteral("deposit"), JSONWert(u"3540")},
                                            {QStringLiteral("floor"), JSONWert(1)},
                                            {QStringLiteral("petsAllowed"), JSONWert(u"negotiable")},
                                            {QStringLiteral("availableFrom"), JSONWert(u"2026-10-01")},
                                            {QStringLiteral("rented"), JSONWert(true)},
                                        });
        return t;
    }();
    return tabelle;
}

// Builds the form values in layers, where a later layer overwrites an earlier one: first the
// listing's data fields, then the typed members, last the extra values from the table. It starts
// afresh each time, so it belongs to seeding and creating, not to a listing whose form has been
// edited.
Objekt DemoBeispiel::aufbereiten(Objekt o) {
    o.kenntPapierkorb = true;
    JSONWert::Objekt map = o.datenFelder();
    map.entfernen(QStringLiteral("images"));
    // The form knows the description under another key, so the value moves there and the old key
    // goes.
    if (auto beschreibung = map.wert(QStringLiteral("description"))) {
        map.entfernen(QStringLiteral("description"));
        map.setzen(QStringLiteral("descriptionText"), *beschreibung);
    }
    map.setzen(QStringLiteral("objectTitle"), JSONWert(o.titel));
    // A member without a value writes nothing, so whatever the data fields held under that key
    // stays.
    if (o.strasse) map.setzen(QStringLiteral("street"), JSONWert(*o.strasse));
    if (o.plz) map.setzen(QStringLiteral("postalCode"), JSONWert(*o.plz));
    if (o.ort) map.setzen(QStringLiteral("city"), JSONWert(*o.ort));
    map.setzen(QStringLiteral("country"), JSONWert(u"DE"));
    if (o.objektart) map.setzen(QStringLiteral("mainCategory"), JSONWert(*o.objektart));
    if (o.vermarktungsart) map.setzen(QStringLiteral("marketingType"), JSONWert(*o.vermarktungsart));
    if (o.wohnflaeche) map.setzen(QStringLiteral("livingArea"), JSONWert(*o.wohnflaeche));
    if (o.zimmer) map.setzen(QStringLiteral("rooms"), JSONWert(*o.zimmer));
    // The price has no form key of its own: for "rent" it becomes coldRent, in every other case,
    // an unset marketing type included, purchasePrice. felderUebernehmen reads it back by the same
    // split.
    if (o.preis)
        map.setzen(
            o.vermarktungsart == QStringLiteral("rent") ? QStringLiteral("coldRent") : QStringLiteral("purchasePrice"),
            JSONWert(*o.preis));
    const QString schluessel = Kennung::gross(o.id()).right(3);
    // A listing without an entry, such as 106, gets an empty object here and the loop below does
    // nothing.
    const JSONWert::Objekt zusatz = DemoObjekte::zusatzAngaben().value(schluessel);
    for (auto it = zusatz.begin(); it != zusatz.end(); ++it) map.setzen(it.schluessel(), it.wert());
    o.formular = map;
    // Gives the listing its first stamp. Without one, formularAendern would refuse every save as
    // outdated.
    o.standRoh = DemoBestand::stempel(o.geaendertAm);
    o.bildUebersicht = DemoObjekte::bildUebersichtLesen(o);
    return o;
}

// Takes the members from the complete form values, not from a patch: a key missing in felder
// clears its member. Passing only the changed fields would therefore wipe the address, the areas
// and the price.
void DemoObjekte::felderUebernehmen(Objekt& o, const JSONWert::Objekt& felder) {
    // The title is the exception: an empty or missing one leaves the old title in place.
    if (auto titel = textAus(felder.wert(QStringLiteral("objectTitle")))) o.titel = *titel;
    o.strasse = textAus(felder.wert(QStringLiteral("street")));
    o.plz = textAus(felder.wert(QStringLiteral("postalCode")));
    o.ort = textAus(felder.wert(QStringLiteral("city")));
    o.objektart = textAus(felder.wert(QStringLiteral("mainCategory")));
    o.vermarktungsart = textAus(felder.wert(QStringLiteral("marketingType")));
    o.wohnflaeche = zahlAus(felder.wert(QStringLiteral("livingArea")));
    o.zimmer = zahlAus(felder.wert(QStringLiteral("rooms")));
    if (o.vermarktungsart == QStringLiteral("rent")) {
        o.preis = zahlAus(felder.wert(QStringLiteral("coldRent")));
        // The warm rent steps in only when no cold rent can be read. With no coldRent and a
        // warmRent of "1420" the price is 1420, whereas a cold rent of 0 is a value and stays.
        if (!o.preis) o.preis = zahlAus(felder.wert(QStringLiteral("warmRent")));
    } else {
        o.preis = zahlAus(felder.wert(QStringLiteral("purchasePrice")));
    }
}

// Works on its own copy, so the stored listing changes only if the caller writes the result back,
// as formularAendern does. The valuation is set first and is thus already on the listing that
// DemoUnterlagen gets.
Objekt DemoObjekte::ausgeben(Objekt o) {
    o.bewertung = DemoBewertung::amObjekt(o);
    o.unterlagen = DemoUnterlagen::aufbereiten(o);
    return o;
}

QCoro::Task<ObjektSeite> DemoObjekte::objektSeite(int seite, int anzahl, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("objektSeite"), abbruch);
    const QList<Objekt> alle = m_bestand.objekteListe();
    ObjektSeite s;
    // The total is set before any paging, so callers learn it even when the page itself is empty.
    s.gesamt = alle.size();
    if (anzahl >= 1) {
        // Pages count from zero and a negative one is read as the first. The product is formed in
        // 64 bits because, for example, page 100000 of 50000 entries would overflow an int. With 7
        // listings, page 2 of 3 starts at 6 and holds one entry; page 3 starts at 9 and stays
        // empty.
        const qint64 start = qint64(std::max(seite, 0)) * anzahl;
        if (start < alle.size()) s.objekte = alle.mid(start, anzahl);
    }
    co_return s;
}

QCoro::Task<Objekt> DemoObjekte::objektLaden(QUuid id, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("objektLaden"), abbruch);
    const QList<Objekt> alle = m_bestand.objekteListe();
    const qsizetype i = stelle(alle, id);
    if (i < 0) throw nichtGefunden();
    Objekt o = ausgeben(alle.at(i));
    co_return o;
}

// Saves a patch of form values under the stamp check. The work is done on a copy that goes into
// the list only at the end, so a failure on the way leaves the stored listing as it was. The
// differences are gathered on the side and become one history entry.
QCoro::Task<Objekt> DemoObjekte::formularAendern(QUuid id, DatenPatch aenderung, QString stand, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("formularAendern"), abbruch);
    const QDateTime jetzt = m_bestand.jetzt();
    QList<VerlaufEintrag::Aenderung> aenderungen;
    Objekt ergebnis = m_bestand.objekte.mit([&](QList<Objekt>& liste) {
        const qsizetype i = stelle(liste, id);
        if (i < 0) throw nichtGefunden();
        Objekt o = liste.at(i);
        // The stamps are compared as exact text, so the caller must send back the string it was
        // given and not a reformatted time. A listing without a stamp is refused too.
        if (!o.standRoh || *o.standRoh != stand) throw veraltet();
        // Earlier form changes live in formular, so it goes first; the data fields serve only
        // while no form values exist.
        JSONWert::Objekt map = o.formular ? *o.formular : o.datenFelder();
        // DatenPatch iterates in ascending key order.
        for (auto it = aenderung.cbegin(); it != aenderung.cend(); ++it) {
            // The old value has to be read before the map changes, since the history needs both
            // sides.
            const JSONWert alt = map.wert(it.key()).value_or(JSONWert());
            // A null in the patch means "remove this key"; it is not stored as a value.
            if (it.value().istNull())
                map.entfernen(it.key());
            else
                map.setzen(it.key(), it.value());
            // Sending a value that is already there records nothing. Changing rooms from 3 to 4
            // records "listing_data.rooms" with both numbers.
            if (alt != it.value()) aenderungen.append({QStringLiteral("listing_data.") + it.key(), alt, it.value()});
        }
        o.formular = map;
        if (o.importOffen) {
            // Read from the patched map, so questions ticked off in this very save count at once.
            // If the key is missing, the chain of defaults is meant to end in an empty list.
            const QStringList erledigt = map.wert(QStringLiteral("importPruefung"))
                                             .value_or(JSONWert())
                                             .wert(QStringLiteral("erledigt"))
                                             .value_or(JSONWert())
                                             .texte();
            const QSet<QString> fertig(erledigt.cbegin(), erledigt.cend());
            QList<Objekt::ImportPruefEintrag> offen;
            for (const auto& frage : std::as_const(*o.importOffen))
                if (!fertig.contains(frage.schluessel) && !aenderung.contains(frage.feld)) offen << frage;
            o.importOffen = offen;
        }
        // Must follow the patching, because the members are derived from the finished map.
        felderUebernehmen(o, map);
        o.geaendertAm = jetzt;
        // Renewed even when the patch changed nothing. The returned listing carries the new stamp,
        // which the next save has to send.
        o.standRoh = DemoBestand::naechsterStempel(o.standRoh, jetzt);
        o = ausgeben(std::move(o));
        liste[i] = o;
        return o;
    });
    // The history is written after the mit call on the listings has ended, and only when some
    // value really changed.
    if (!aenderungen.isEmpty())
        m_bestand.verlaufEintragen(VerlaufZiel::objekt(id), QStringLiteral("listing.updated"), std::move(aenderungen));
    co_return ergebnis;
}

// Answers true when the listing is gone for good and false when it was only moved to the trash.
QCoro::Task<bool> DemoObjekte::objektLoeschen(QUuid id, bool portale, bool endgueltig, Abbruch abbruch) {
    Q_UNUSED(portale);  // the demo has no portals to withdraw from
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("objektLoeschen"), abbruch);
    const QDateTime jetzt = m_bestand.jetzt();
    const bool weg = m_bestand.objekte.mit([&](QList<Objekt>& liste) {
        const qsizetype i = stelle(liste, id);
        if (i < 0) throw listingNichtGefunden();
        // Removal for good does not require that the listing was in the trash before.
        if (endgueltig) {
            liste.removeAt(i);
            return true;
        }
        Objekt& o = liste[i];
        // Moving to the trash archives the listing and notes the time; the entry keeps its place
        // in the list.
        o.sichtbarkeit = Sichtbarkeit::archiviert();
        o.imPapierkorbSeit = jetzt;
        o.geaendertAm = jetzt;
        return false;
    });
    co_return weg;
}

QCoro::Task<void> DemoObjekte::objektWiederherstellen(QUuid id, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("objektWiederherstellen"), abbruch);
    m_bestand.objekte.mit([&](QList<Objekt>& liste) {
        const qsizetype i = stelle(liste, id);
        // An unknown id is passed over without an error. Only the trash date is cleared, so a
        // listing that objektLoeschen put there comes back archived.
        if (i >= 0) liste[i].imPapierkorbSeit.reset();
    });
}

QCoro::Task<Objekt> DemoObjekte::objektAnlegen(DatenPatch felder, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::ganz, QStringLiteral("objektAnlegen"), abbruch);
    co_return anlegen(m_bestand, felder);
}

// Creates a listing from the entered fields in two forms: the known ones go into typed members,
// and all of them are kept together in the data under "formFields", including those without a
// member.
Objekt DemoObjekte::anlegen(DemoBestand& bestand, const DatenPatch& felder) {
    const QDateTime jetzt = bestand.jetzt();
    JSONWert::Objekt formFields;
    for (auto it = felder.cbegin(); it != felder.cend(); ++it) formFields.setzen(it.key(), it.value());
    // Tells a key that is absent from one that is present, which a plain value() with its default
    // could not.
    const auto wert = [&](const char16_t* s) {
        return felder.contains(QString::fromUtf16(s)) ? std::optional(felder.value(QString::fromUtf16(s)))
                                                      : std::nullopt;
    };
    Objekt neu = Objekt::leer(QUuid::createUuid());
    // The default title applies when the key is missing or does not hold a text.
    neu.titel = anlageText(felder, QStringLiteral("objectTitle")).value_or(QStringLiteral("Neue Immobilie"));
    neu.strasse = anlageText(felder, QStringLiteral("street"));
    neu.plz = anlageText(felder, QStringLiteral("postalCode"));
    neu.ort = anlageText(felder, QStringLiteral("city"));
    neu.preis = anlageZahl(wert(u"purchasePrice"));
    neu.wohnflaeche = anlageZahl(wert(u"livingArea"));
    neu.zimmer = anlageZahl(wert(u"rooms"));
    neu.objektart = anlageText(felder, QStringLiteral("mainCategory"));
    neu.vermarktungsart = anlageText(felder, QStringLiteral("marketingType"));
    neu.erstelltAm = jetzt;
    neu.geaendertAm = jetzt;
    neu.daten = JSONWert::Objekt{{QStringLiteral("formFields"), JSONWert(formFields)}};
    neu.kenntPapierkorb = true;
    return bestand.objekte.mit([&](QList<Objekt>& liste) {
        // The organisation comes from the listing at the front, so this has to be read before the
        // new one is put there. In an empty store it stays as Objekt::leer left it.
        if (!liste.isEmpty()) neu.organisationID = liste.first().organisationID;
        // Gives the new listing its form values and first stamp, so it can be edited right away.
        Objekt o = DemoBeispiel::aufbereiten(neu);
        // New listings go to the front and so show up first on page zero of objektSeite.
        liste.prepend(o);
        return o;
    });
}

QCoro::Task<void> DemoObjekte::sichtbarkeitAendern(QUuid id, Sichtbarkeit sichtbarkeit, bool portale, Abbruch abbruch) {
    Q_UNUSED(portale);
    co_await m_bestand.warten(Pause::halb, QStringLiteral("sichtbarkeitAendern"), abbruch);
    const QDateTime jetzt = m_bestand.jetzt();
    m_bestand.objekte.mit([&](QList<Objekt>& liste) {
        const qsizetype i = stelle(liste, id);
        if (i < 0) throw listingNichtGefunden();
        Objekt& o = liste[i];
        // The earlier visibility is noted only on the step into the archive, and before it is
        // overwritten below. Archiving a public listing notes the public value; archiving it once
        // more leaves that note alone instead of replacing it with "archived".
        if (sichtbarkeit.art() == Sichtbarkeit::Art::archiviert &&
            o.sichtbarkeit.art() != Sichtbarkeit::Art::archiviert)
            o.sichtbarkeitVorArchiv = o.sichtbarkeit.rohWert();
        o.sichtbarkeit = sichtbarkeit;
        o.geaendertAm = jetzt;
        // A form opened before this change now holds an old stamp, and its save is refused as
        // outdated.
        o.standRoh = DemoBestand::naechsterStempel(o.standRoh, jetzt);
    });
}

// Takes no stamp from the caller, so the action applies to whatever is stored at that moment. The
// stamp is renewed all the same, and an open form must go on with the one returned here.
QCoro::Task<Objekt> DemoObjekte::bilderAendern(QUuid id, BildAktion aktion, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("bilderAendern"), abbruch);
    const QDateTime jetzt = m_bestand.jetzt();
    Objekt gespeichert = m_bestand.objekte.mit([&](QList<Objekt>& liste) {
        const qsizetype i = stelle(liste, id);
        if (i < 0) throw nichtGefunden();
        // The action yields a new listing that is written back only two steps later, so an error
        // raised by it leaves the list untouched.
        Objekt o = bildAktionAnwenden(liste.at(i), aktion);
        o.geaendertAm = jetzt;
        o.standRoh = DemoBestand::naechsterStempel(o.standRoh, jetzt);
        liste[i] = o;
        return o;
    });
    // The stored listing itself, not prepared again: preparing would rebuild the form values
    // from the data and drop every change made to them since.
    Objekt ergebnis = ausgeben(std::move(gespeichert));
    co_return ergebnis;
}

// Only the first public listing in store order is shown as being on portals. If A and B are both
// public and just B is asked for, the answer is empty.
QCoro::Task<QList<PlattformZeile>> DemoObjekte::einheitenPlattformen(QList<QUuid> objektIDs, Abbruch abbruch) {
    co_await m_bestand.warten(Pause::halb, QStringLiteral("einheitenPlattformen"), abbruch);
    const QList<Objekt> alle = m_bestand.objekteListe();
    QList<PlattformZeile> zeilen;
    auto erstes = std::find_if(alle.cbegin(), alle.cend(),
                               [](const Objekt& o) { return o.sichtbarkeit.art() == Sichtbarkeit::Art::oeffentlich; });
    if (erstes != alle.cend() && objektIDs.contains(erstes->id())) {
        // Only portals whose account is connected carry the listing.
        const DemoBestand::PortalStand portale = m_bestand.portale.kopie();
        const auto verbunden = [&portale](const QString& portal) {
            // One active account is enough, even if the portal is listed several times.
            return std::any_of(portale.konten.cbegin(), portale.konten.cend(),
                               [&](const PortalKonfiguration& k) { return k.portal_id == portal && k.is_active; });
        };
        // This portal needs its own switch as well as a connected account; an unset switch counts
        // as off.
        if (verbunden(QStringLiteral("immoscout24")) && portale.is24.aktiv.value_or(false))
            zeilen << PlattformZeile{QStringLiteral("immoscout24"), QStringLiteral("active"),
                                     QStringLiteral("158420311"), std::nullopt};
        // The date hangs on the seeding time and not on the present, so it stays the same from one
        // call to the next.
        if (verbunden(QStringLiteral("ebay_kleinanzeigen")))
            zeilen << PlattformZeile{QStringLiteral("ebay_kleinanzeigen"), QStringLiteral("active"), std::nullopt,
                                     RivurDatum::iso(m_bestand.seedingZeit().addDays(-2))};
    }
    co_return zeilen;
}
