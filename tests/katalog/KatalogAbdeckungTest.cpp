// Coverage of the shipped catalog: every key that the program looks up exists, every field
// key that the listing code reads or writes is a field with a title.

#include "KatalogAbdeckung.h"
#include "KatalogTestHilfe.h"

#include "kern/json/JSONKit.h"

#include <QRegularExpression>

namespace {

// The static local is filled on the first call and kept until the program ends, so the shipped
// bytes are parsed once and the lookups in fehlendeTexte share one tree. The reference stays valid
// for the same reason.
const JSONWert& baum() {
    static const JSONWert w = JSONWert::lesen(ausgelieferteBytes());
    return w;
}

// Every field key of the listing form: the sections of the catalog and the two built ones.
QSet<QString> feldSchluessel() {
    // objektAbschnitte alone is not the whole form: the basis and texts sections are built by
    // methods of the catalog and have to be added here. Without them, references to their fields
    // would be reported as unknown. A key that stands in two sections collapses into one entry;
    // FelderDesFormulars is the test that notices duplicates.
    const Katalog& k = Katalog::standard();
    QSet<QString> s;
    for (const auto& a : k.objektAbschnitte)
        for (const auto& f : a.felder) s.insert(f.schluessel);
    for (const auto& f : k.basis.abschnitt().felder) s.insert(f.schluessel);
    // The texts section is built from a map of values. Passing the import-rest key builds it as
    // for a listing that has this key. FelderDesFormulars passes the same map, so both work on the
    // same set of fields.
    for (const auto& f : k.texteAbschnittMitImport({{Katalog::importRestSchluessel, JSONWert(u""_qs)}}).felder)
        s.insert(f.schluessel);
    return s;
}

// Collects the misses instead of asserting on each, so one run reports all of them. Path and key
// are joined with a dot: the card "bewertung.texte.confidence" with the key "low" is looked up as
// "bewertung.texte.confidence.low". An empty table yields an empty list.
QStringList fehlendeTexte(const QList<Nachschlag>& tabelle) {
    QStringList fehlt;
    for (const Nachschlag& n : tabelle) {
        for (const QString& schluessel : n.schluessel) {
            const QString pfad = n.karte + u'.' + schluessel;
            const auto w = baum().wertAmPfad(pfad);
            // Three cases count as missing: nothing at the path, a value that is not text, and an
            // empty text. The order matters, because w and the text may be dereferenced only after
            // the checks before them have passed.
            if (!w || !w->textWert() || w->textWert()->isEmpty())
                fehlt.append(QStringLiteral("%1 (%2)").arg(pfad, QString::fromUtf8(n.wo)));
        }
    }
    return fehlt;
}

// Returns the keys that are not form fields, each with the place that named it; an empty result
// means that all of them are known. FeldverweiseImKatalog also uses it the other way round for the
// import check, where an empty result for a key is the failure.
QStringList fehlendeFelder(const QStringList& schluessel, const char* wo) {
    // Built on the first call and shared by the later ones, whichever test comes first. This works
    // because the set depends only on the standard catalog and not on the arguments.
    static const QSet<QString> felder = feldSchluessel();
    QStringList fehlt;
    for (const QString& s : schluessel)
        if (!felder.contains(s)) fehlt.append(QStringLiteral("%1 (%2)").arg(s, QString::fromUtf8(wo)));
    return fehlt;
}

}  // namespace

TEST(KatalogAbdeckung, TexteDerAbschnitte) {
    const QStringList fehlt = fehlendeTexte(abschnittsTexte());
    EXPECT_TRUE(fehlt.isEmpty()) << "fehlende Texte:\n" << fehlt.join(u'\n').toStdString();
}

TEST(KatalogAbdeckung, TexteDerBildschirme) {
    const QStringList fehlt = fehlendeTexte(bildschirmTexte());
    EXPECT_TRUE(fehlt.isEmpty()) << "fehlende Texte:\n" << fehlt.join(u'\n').toStdString();
}

TEST(KatalogAbdeckung, BewertungsPfade) {
    const Katalog& k = Katalog::standard();
    // The valuation part is optional. ASSERT leaves the test here, whereas EXPECT would carry on
    // and dereference an empty value on the next line.
    ASSERT_TRUE(k.bewertung);
    const KatalogBewertung& b = *k.bewertung;
    // Starts with the fixed paths; the calls below add rows whose keys mostly come from the
    // catalog's own lists. A property type added to objektarten therefore needs its texts at once,
    // without a change to this test.
    QList<Nachschlag> tabelle = bewertungsPfade();
    // Appends one row to tabelle, which is captured by reference. The group may itself contain a
    // dot: "umkreis.artPlural" with the key "other" ends up as
    // "bewertung.texte.umkreis.artPlural.other".
    const auto dazu = [&](const char* gruppe, const QStringList& werte, const char* wo) {
        tabelle.append({QStringLiteral("bewertung.texte.%1").arg(QLatin1String(gruppe)), wo, werte});
    };
    dazu("propertyTypes", b.objektarten, "Objektarten der Eingabe");
    dazu("conditions", b.zustaende, "Zustände der Eingabe");
    dazu("countryLabels", b.laender, "Länderprofile der Eingabe");
    dazu("renovationParts", b.teile, "Sanierte Teile");
    // The same step keys go into two groups, because a step needs both a label and a subtitle. A
    // step with only one of them is reported.
    dazu("thinkingSteps", b.denkschritte, "Fortschrittsanzeige");
    dazu("thinkingStepSubtitles", b.denkschritte, "Fortschrittsanzeige");
    // The key "other" must have a plural as well, whatever the list of property types holds.
    dazu("umkreis.artPlural", b.objektarten + QStringList{u"other"_qs}, "Angebote im Umkreis");
    dazu("confidence", {u"low"_qs, u"medium"_qs, u"high"_qs}, "Verlässlichkeit des Ergebnisses");
    // The zone keys are spelled out here and not read from a list in the catalog. The next call
    // repeats them for the hints, so a new zone has to be added to both.
    dazu("rangeBar.zoneLabels", {u"value"_qs, u"market"_qs, u"ambitious"_qs}, "Preisbalken");
    dazu("rangeBar.zoneHints", {u"value"_qs, u"market"_qs, u"ambitious"_qs}, "Preisbalken");
    // All rows must be in the table by now; one appended after this call would not be looked up.
    const QStringList fehlt = fehlendeTexte(tabelle);
    EXPECT_TRUE(fehlt.isEmpty()) << "fehlende Texte:\n" << fehlt.join(u'\n').toStdString();
    // Every renovated part has a weight, and the empty input starts in Germany.
    for (const QString& t : b.teile) EXPECT_TRUE(b.gewichte.contains(t)) << t.toStdString();
    EXPECT_EQ(b.leer.text(u"countryProfile"), u"DE"_qs);
    EXPECT_TRUE(b.pdfLabels.objektWert());
}

// Values that must match what the program and the server know.
TEST(KatalogAbdeckung, WerteDerServerVokabeln) {
    const Katalog& k = Katalog::standard();
    // These parts are optional and are dereferenced below without further checks, so the test has
    // to stop here if one is absent. fotoStudio and exposeVarianten have their own ASSERT just
    // before their first use.
    ASSERT_TRUE(k.bildKi && k.portale && k.objektChat && k.exposeEinstellungen && k.objektPortale && k.verlauf &&
                k.assistent && k.team);
    // Checks one direction only: each required value must be in the list, while additional values
    // in the list are accepted. The loops below that test against a fixed list work the other way
    // round and reject unknown values.
    const auto enthaelt = [](const QStringList& liste, const QStringList& noetig, const char* wo) {
        for (const QString& n : noetig) EXPECT_TRUE(liste.contains(n)) << wo << ": " << n.toStdString();
    };
    QStringList modi, grundrissModi, portale, chatModi, spalten, platzierungen, staende, einheitStaende;
    for (const auto& m : k.bildKi->modi) {
        modi.append(m.modus);
        // A floor plan mode goes into both lists: modi for the checks on all modes, grundrissModi
        // to prove that the required ones really belong to the group and do not merely exist.
        if (m.gruppe == KatalogBildKi::grundrissGruppe) grundrissModi.append(m.modus);
    }
    for (const auto& p : k.portale->liste) portale.append(p.id);
    for (const auto& m : k.objektChat->modi) chatModi.append(m.id);
    for (const auto& a : k.exposeEinstellungen->abschnitte) spalten.append(a.spalte);
    for (const auto& a : k.objektPortale->platzierung->arten) platzierungen.append(a.wert);
    for (const auto& e : k.vermarktungsstaende) staende.append(e.wert);
    for (const auto& e : k.projekt.verkaufsstaende) einheitStaende.append(e.wert);
    enthaelt(modi, {u"custom_prompt"_qs}, "bildKi.modi");
    // Mode keys are the image server's; action ids and look ids are those of the writing
    // server and the photo engine.
    const QStringList bekannteModi = {u"add_furniture"_qs, u"grundriss"_qs,     u"grundriss_3d"_qs,
                                      u"stage_living"_qs,  u"stage_bedroom"_qs, u"stage_kitchen"_qs,
                                      u"stage_office"_qs,  u"declutter"_qs,     u"remove_furniture"_qs,
                                      u"twilight"_qs,      u"sky_replace"_qs,   u"garden_refresh"_qs,
                                      u"custom_prompt"_qs, u"grundriss_neu"_qs, u"grundriss_bemasst"_qs};
    // A mode in the catalog that is not in bekannteModi fails, so a new mode has to be entered in
    // both places. The reverse is allowed: "twilight" could be dropped from the catalog without
    // failing this loop.
    for (const QString& m : modi) EXPECT_TRUE(bekannteModi.contains(m)) << "bildKi.modi: " << m.toStdString();
    // The menu may offer fewer than these four actions, but no others.
    for (const auto& a : k.schreibhilfe.menue.aktionen)
        EXPECT_TRUE((QStringList{u"generate"_qs, u"improve"_qs, u"shorten"_qs, u"expand"_qs}.contains(a.aktion)))
            << "schreibhilfe.menue.aktionen: " << a.aktion.toStdString();
    ASSERT_TRUE(k.fotoStudio);
    QStringList looks, arten;
    for (const auto& l : k.fotoStudio->looks) looks.append(l.id);
    for (const auto& a : k.bildKi->arten) arten.append(a.art);
    // Compares the whole list, unlike enthaelt: one look more, one less or two in a different
    // order fails.
    EXPECT_EQ(looks, (QStringList{u"interior_bright"_qs, u"window_rescue"_qs, u"exterior_day"_qs,
                                  u"artificial_light"_qs, u"grey_day"_qs, u"basement"_qs, u"floorplan"_qs}));
    enthaelt(arten, {u"moebel"_qs, u"unordnung"_qs, u"loses_bauteil"_qs, u"deko_persoenlich"_qs, u"mangel"_qs},
             "bildKi.arten");
    enthaelt(grundrissModi, {u"grundriss"_qs, u"grundriss_bemasst"_qs, u"grundriss_3d"_qs},
             "bildKi.modi der Gruppe grundriss");
    enthaelt(portale, {u"immoscout24"_qs, u"immowelt"_qs, u"ebay_kleinanzeigen"_qs}, "portale.liste");
    enthaelt(chatModi, {u"ask"_qs, u"extend"_qs, u"audit"_qs, u"improve"_qs}, "objektChat.modi");
    enthaelt(platzierungen, {u"topplace"_qs}, "objektPortale.platzierung.arten");
    enthaelt(staende, {u"akquise"_qs, u"in_vermarktung"_qs, u"reserviert"_qs, u"verkauft"_qs}, "vermarktungsstaende");
    enthaelt(einheitStaende, {u"open"_qs, u"reserved"_qs, u"sold"_qs}, "projekt.verkaufsstaende");
    enthaelt(k.exposeEinstellungen->vorgaben.keys(),
             {u"primary_color"_qs, u"accent_color"_qs, u"font_style"_qs, u"cover_style"_qs, u"gallery_density"_qs,
              u"density"_qs, u"show_location"_qs, u"show_floorplans"_qs, u"show_energy"_qs, u"show_legal"_qs,
              u"show_disclaimer"_qs},
             "exposeEinstellungen.vorgaben");
    // Only these switches are saved with the office's settings.
    for (const QString& s : spalten)
        EXPECT_TRUE(
            (QStringList{u"show_location"_qs, u"show_floorplans"_qs, u"show_energy"_qs, u"show_legal"_qs}.contains(s)))
            << "exposeEinstellungen.abschnitte: " << s.toStdString();
    // mitBefund and the keys of vorgehakt refer to modes by their key. Renaming a mode in the
    // catalog means renaming it there too, otherwise the reference points to no mode.
    for (const auto& m : k.bildKi->mitBefund) EXPECT_TRUE(modi.contains(m)) << "bildKi.mitBefund: " << m.toStdString();
    for (const auto& m : k.bildKi->vorgehakt.keys())
        EXPECT_TRUE(modi.contains(m)) << "bildKi.vorgehakt: " << m.toStdString();
    enthaelt(k.verlauf->ereignisse.keys(),
             {u"listing.updated"_qs, u"listing.imported"_qs, u"inquiry.created"_qs, u"inquiry.updated"_qs,
              u"listing_chat.patch_decision"_qs},
             "verlauf.ereignisse");
    // Only the kinds of record are checked here. The field names below "listing" are compared with
    // the form in FeldverweiseImKatalog.
    enthaelt(k.verlauf->felder.keys(), {u"listing"_qs, u"inquiry"_qs, u"contact"_qs, u"appointment"_qs},
             "verlauf.felder");
    enthaelt(k.verlauf->texte.art.keys(), {u"insert"_qs, u"update"_qs, u"delete"_qs}, "verlauf.texte.art");
    enthaelt(k.assistent->anfrageStatus.keys(), {u"new"_qs, u"contacted"_qs, u"closed"_qs}, "assistent.anfrageStatus");
    enthaelt(k.assistent->terminStatus.keys(), {u"open"_qs, u"confirmed"_qs, u"cancelled"_qs, u"completed"_qs},
             "assistent.terminStatus");
    QStringList rollen, kontaktarten;
    for (const auto& r : k.team->rollen) rollen.append(r.wert);
    for (const auto& e : k.kontaktarten) kontaktarten.append(e.wert);
    enthaelt(rollen, {u"owner"_qs, u"admin"_qs, u"broker"_qs}, "team.rollen");
    enthaelt(kontaktarten, {u"buyer"_qs, u"other"_qs, u"seller"_qs, u"investor"_qs, u"developer"_qs, u"partner"_qs},
             "kontaktarten");
    EXPECT_TRUE(k.basis.mietArten.contains(u"rent"_qs));
    // The exposé server renders these layouts.
    ASSERT_TRUE(k.exposeVarianten);
    const QStringList layouts = {u"magazin"_qs, u"teaser"_qs, u"datasheet"_qs};
    // The layout used for the office's own variants is held apart from the list, so it needs its
    // own check against the same three names.
    EXPECT_TRUE(layouts.contains(k.exposeVarianten->eigeneMit)) << k.exposeVarianten->eigeneMit.toStdString();
    for (const auto& v : k.exposeVarianten->liste)
        EXPECT_TRUE(layouts.contains(v.variante)) << "exposeVarianten: " << v.variante.toStdString();
    // The default refers to an entry by its key, not by its layout name, so the comparison is with
    // v.key. A default that no entry carries would select nothing.
    EXPECT_TRUE(k.exposeVarianten && std::any_of(k.exposeVarianten->liste.begin(), k.exposeVarianten->liste.end(),
                                                 [&](const auto& v) { return v.key == k.exposeVarianten->standard; }));
    // The key is put together from a prefix and the country code: "energie" and "AT" give
    // "energieAT". Each of the three countries needs its own entry.
    for (const QString& d : {u"DE"_qs, u"AT"_qs, u"CH"_qs})
        EXPECT_TRUE(k.relevanz.contains(u"energie"_qs + d)) << d.toStdString();
    for (const QString& r : {u"nurKauf"_qs, u"nurMiete"_qs, u"nurErbbaurecht"_qs})
        EXPECT_TRUE(k.relevanz.contains(r)) << r.toStdString();
}

// Field keys named anywhere in the catalog are fields of the listing form.
TEST(KatalogAbdeckung, FeldverweiseImKatalog) {
    const Katalog& k = Katalog::standard();
    QStringList fehlt;
    fehlt += fehlendeFelder({k.basis.preisFelder.miete, k.basis.preisFelder.kauf}, "basis.preisFelder");
    fehlt += fehlendeFelder(k.projekt.geerbteFelder, "projekt.geerbteFelder");
    for (auto it = k.relevanz.begin(); it != k.relevanz.end(); ++it) fehlt += fehlendeFelder(*it, "relevanz");
    // The three lists are joined because a hidden field must exist just as much as a required or
    // an optional one; a misspelt key there would hide nothing.
    for (const auto& t : k.objekttypen) fehlt += fehlendeFelder(t.pflicht + t.optional + t.ausgeblendet, "objekttypen");
    fehlt += fehlendeFelder(k.textFormat.felder, "textFormat.felder");
    fehlt += fehlendeFelder(k.textbausteine.felder.keys(), "textbausteine.felder");
    for (const auto& f : k.schreibhilfe.felder) fehlt += fehlendeFelder({f.schluessel}, "schreibhilfe.felder");
    fehlt += fehlendeFelder(k.objektAnsicht.schalter.keys(), "objektAnsicht.schalter");
    fehlt += fehlendeFelder(k.objektAnsicht.angebotspreis, "objektAnsicht.angebotspreis");
    fehlt += fehlendeFelder(k.objektChat->schluessel, "objektChat.schluessel");
    // Only the targets of the aliases must be form fields. The alias names themselves are not
    // checked.
    fehlt += fehlendeFelder(k.objektChat->alias.values(), "objektChat.alias");
    // The import check titles only keys that no form section holds; a form field uses its own title.
    for (const QString& s : k.importPruefung->grundfelder.keys())
        if (fehlendeFelder({s}, "").isEmpty())
            fehlt.append(s + QStringLiteral(" (importPruefung.grundfelder: schon ein Feld)"));
    // The history also describes columns of the listing itself: the marketing state, the price
    // and the visibility.
    QStringList verlaufFelder = k.verlauf->felder.value(u"listing"_qs).keys();
    // These columns are taken out before the comparison because they need not be form fields.
    // removeAll does nothing for a key that is absent, so the catalog is not forced to describe
    // them.
    for (const QString& spalte : {u"lifecycleStatus"_qs, u"price_amount"_qs, u"visibility"_qs})
        verlaufFelder.removeAll(spalte);
    fehlt += fehlendeFelder(verlaufFelder, "verlauf.felder.listing");
    EXPECT_TRUE(fehlt.isEmpty()) << "keine Felder:\n" << fehlt.join(u'\n').toStdString();

    // Groups of text blocks are listed, section ids of the view exist.
    for (const QString& topf : k.textbausteine.felder.values())
        EXPECT_TRUE(std::any_of(k.textbausteine.toepfe.begin(), k.textbausteine.toepfe.end(),
                                [&](const auto& e) { return e.wert == topf; }))
            << "textbausteine.toepfe: " << topf.toStdString();
    // The ids of the two built sections are not in objektAbschnitte and are therefore entered by
    // hand. Without them, a view that opens "basis" first would be reported as wrong.
    QStringList abschnitte = {u"basis"_qs, u"texte"_qs};
    for (const auto& a : k.objektAbschnitte) abschnitte.append(a.id);
    for (const QString& id : k.objektAnsicht.zuerstOffen) EXPECT_TRUE(abschnitte.contains(id)) << id.toStdString();
}

// Every field of the listing form: a title in the step tree, choices where its kind needs them,
// each key once.
TEST(KatalogAbdeckung, FelderDesFormulars) {
    const Katalog& k = Katalog::standard();
    QStringList fehlt;
    // Lives across all sections, so a key that occurs in two different sections is found too. The
    // report names the later place, as section id and field key.
    QSet<QString> gesehen;
    // A copy, because the two built sections are appended to it while the shared catalog must stay
    // as it is.
    QList<KatalogObjektAbschnitt> alle = k.objektAbschnitte;
    alle.append(k.basis.abschnitt());
    alle.append(k.texteAbschnittMitImport({{Katalog::importRestSchluessel, JSONWert(u""_qs)}}));
    for (const auto& a : alle) {
        for (const auto& f : a.felder) {
            const QString wo = a.id + u'.' + f.schluessel;
            if (gesehen.contains(f.schluessel)) fehlt.append(wo + QStringLiteral(": doppelt"));
            gesehen.insert(f.schluessel);
            // The field is called "descriptionText", but its title is filed under "description".
            // FeldschluesselAllerBereiche makes the same exchange; the two must stay alike.
            const QString titelSchluessel = f.schluessel == u"descriptionText"_qs ? u"description"_qs : f.schluessel;
            if (!k.feldTitel(titelSchluessel)) fehlt.append(wo + QStringLiteral(": kein Titel in texte.stepN"));
            using E = KatalogObjektAbschnitt::Eingabe;
            // Single and multiple choice fields need at least one option. The basis section is
            // exempt, so a choice field there may come without options of its own.
            if ((f.eingabe == E::auswahl || f.eingabe == E::mehrfach) && a.id != u"basis"_qs &&
                (!f.optionen || f.optionen->isEmpty()))
                fehlt.append(wo + QStringLiteral(": Auswahl ohne Optionen"));
            // A yes/no field needs texts under both "true" and "false"; having only one of them is
            // reported like having none.
            if (f.format == u"jaNein"_qs &&
                (!f.auswahl || !f.auswahl->contains(u"true"_qs) || !f.auswahl->contains(u"false"_qs)))
                fehlt.append(wo + QStringLiteral(": jaNein ohne Texte für true und false"));
            // The option list of the form and auswahlText must give the same text for the same
            // stored value. Otherwise the form would show one wording and the places that use
            // auswahlText another.
            if (f.optionen)
                for (const auto& o : *f.optionen)
                    if (k.auswahlText(f.schluessel, o.wert) != o.text)
                        fehlt.append(wo + QStringLiteral(": auswahl.") + f.schluessel + u'.' + o.wert);
        }
    }
    EXPECT_TRUE(fehlt.isEmpty()) << fehlt.join(u'\n').toStdString();
}

// Field keys that the listing code, the demo data, the portal rules, the valuation, the chat
// and the imports read or write.
TEST(KatalogAbdeckung, FeldschluesselAllerBereiche) {
    const Katalog& k = Katalog::standard();
    QStringList fehlt;
    for (const Nachschlag& n : verwendeteFelder()) {
        // Being a field and having a title are checked independently, so one key can appear in the
        // report twice.
        fehlt += fehlendeFelder(n.schluessel, n.wo);
        for (const QString& s : n.schluessel) {
            const QString t = s == u"descriptionText"_qs ? u"description"_qs : s;
            if (!k.feldTitel(t))
                fehlt.append(QStringLiteral("%1: kein Titel in texte.stepN (%2)").arg(s, QString::fromUtf8(n.wo)));
        }
    }
    EXPECT_TRUE(fehlt.isEmpty()) << fehlt.join(u'\n').toStdString();
}

// The file stays pretty-printed (two blanks per level) with keys in order, so that it can grow by hand.
TEST(KatalogAbdeckung, DateiIstGeordnetUndEingerueckt) {
    // A std::function rather than a plain lambda, because the function calls itself through this
    // name for nested values. It writes the value without indentation in front, since the caller
    // has already placed the cursor. tiefe is the level of the line on which the value begins.
    std::function<void(QByteArray&, const QJsonValue&, int)> schreiben = [&](QByteArray& z, const QJsonValue& w,
                                                                             int tiefe) {
        // Members are indented one level deeper than the closing bracket. At depth 0 that is two
        // blanks and none, at depth 1 four and two.
        const QByteArray einzug((tiefe + 1) * 2, ' '), schluss(tiefe * 2, ' ');
        if (w.isObject()) {
            const QJsonObject o = w.toObject();
            // An empty object stays on one line as {}; the general path would put a line break
            // between the braces. Empty arrays are treated the same way below.
            if (o.isEmpty()) {
                z += "{}";
                return;
            }
            QStringList namen = o.keys();
            // Sorts by code point. Comparing QString directly goes by UTF-16 units, which differs
            // beyond the basic plane: U+1F600 begins with the unit D83D and would come before
            // U+FF01, although its code point is higher.
            std::sort(namen.begin(), namen.end(),
                      [](const QString& a, const QString& b) { return a.toUcs4() < b.toUcs4(); });
            z += "{\n";
            for (qsizetype i = 0; i < namen.size(); ++i) {
                z += einzug;
                JSONText::text(z, namen[i]);
                z += ": ";
                schreiben(z, o.value(namen[i]), tiefe + 1);
                // JSON allows no comma after the last member, so that one gets only the line
                // break.
                z += i + 1 < namen.size() ? ",\n" : "\n";
            }
            z += schluss + "}";
        } else if (w.isArray()) {
            // Array elements keep their order, because it is part of the data; only the keys of
            // objects are sorted.
            const QJsonArray a = w.toArray();
            if (a.isEmpty()) {
                z += "[]";
                return;
            }
            z += "[\n";
            for (qsizetype i = 0; i < a.size(); ++i) {
                z += einzug;
                schreiben(z, a.at(i), tiefe + 1);
                z += i + 1 < a.size() ? ",\n" : "\n";
            }
            z += schluss + "]";
        } else if (w.isDouble() && w.toDouble() != std::floor(w.toDouble())) {
            // Reached only by numbers with a fractional part: 2.5 differs from its floor 2, and
            // -1.5 from its floor -2. A whole number such as 3 equals its floor and takes the
            // branch below, together with texts, booleans and null.
            z += JSONWert::zahlText(w.toDouble()).toUtf8();
        } else {
            JSONText::wert(z, w);
        }
    };
    QByteArray erwartet;
    schreiben(erwartet, ausgeliefertesObjekt(), 0);
    // The comparison is byte for byte, so the file must end with exactly one line break after the
    // closing bracket.
    erwartet += '\n';
    const QByteArray datei = ausgelieferteBytes();
    if (datei != erwartet) {
        // Split into lines only after a mismatch, to name the first place that differs instead of
        // printing two whole files.
        const QList<QByteArray> a = datei.split('\n'), b = erwartet.split('\n');
        qsizetype i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        FAIL() << "katalog.json weicht ab Zeile " << i + 1 << " von der geordneten Form ab: \""
               << (i < a.size() ? a[i].toStdString() : "") << "\" statt \"" << (i < b.size() ? b[i].toStdString() : "")
               << "\"";
    }
}

// A placeholder that no reader fills would show in braces on screen.
TEST(KatalogAbdeckung, PlatzhalterWerdenGefuellt) {
    // Maps the full path of a text to the names that may stand in braces there. A name allowed at
    // one path is not thereby allowed at another.
    const QHash<QString, QStringList> erlaubt = gefuelltePlatzhalter();
    // Matches only unaccented letters between braces, so "{}", "{0}" or "{a_b}" do not count as
    // placeholders. Group 1 holds the name without the braces.
    const QRegularExpression muster(QStringLiteral("\\{([A-Za-z]+)\\}"));
    QStringList falsch;
    std::function<void(const QJsonValue&, const QString&)> pruefen = [&](const QJsonValue& w, const QString& pfad) {
        // The root has no path and gets no dot, so its members are called "bewertung" and not
        // ".bewertung". Deeper levels are joined with a dot.
        const QString vor = pfad.isEmpty() ? QString() : pfad + u'.';
        if (w.isObject()) {
            const QJsonObject o = w.toObject();
            for (auto it = o.begin(); it != o.end(); ++it) pruefen(it.value(), vor + it.key());
        } else if (w.isArray()) {
            const QJsonArray a = w.toArray();
            // The index becomes part of the path, counted from 0: the third entry of bildKi.modi
            // is "bildKi.modi.2". Inserting an entry shifts the paths after it, which matters for
            // allowed names filed under such a path.
            for (qsizetype i = 0; i < a.size(); ++i) pruefen(a.at(i), vor + QString::number(i));
        } else if (w.isString()) {
            // A path without an entry gives an empty list, so every placeholder found in its text
            // is reported.
            QStringList namen = erlaubt.value(pfad);
            // The subtitles share one list of names, which replaces anything filed under the
            // single path. The dot at the end of the prefix limits this to the members of that
            // group.
            if (pfad.startsWith(u"bewertung.texte.thinkingStepSubtitles."_qs)) namen = denkschrittPlatzhalter();
            // Walks through all placeholders of the text, not just the first. A wrong name that
            // occurs twice is reported twice.
            for (auto m = muster.globalMatch(w.toString()); m.hasNext();) {
                const QString name = m.next().captured(1);
                if (!namen.contains(name)) falsch.append(QStringLiteral("%1: {%2}").arg(pfad, name));
            }
        }
    };
    pruefen(ausgeliefertesObjekt(), {});
    EXPECT_TRUE(falsch.isEmpty()) << "nicht gefüllte Platzhalter:\n" << falsch.join(u'\n').toStdString();
}

// The stored values of the demo listings have German labels in their fields' option lists.
TEST(KatalogAbdeckung, WerteDerBeispielobjekte) {
    const Katalog& k = Katalog::standard();
    // Pairs of a field key and the stored values to check. They are written out here and not read
    // from the demo listings, so a new value there is covered only once it is entered here.
    const QList<std::pair<QString, QStringList>> werte = {
        {u"condition"_qs,
         {u"modernized"_qs, u"fullyRenovated"_qs, u"renovated"_qs, u"wellMaintained"_qs, u"firstOccupancy"_qs,
          u"needsRenovation"_qs}},
        {u"quality"_qs, {u"upscale"_qs}},
        {u"heatingTypes"_qs, {u"underfloor"_qs, u"district"_qs, u"heatPump"_qs}},
        {u"flooring"_qs, {u"parquet"_qs, u"tiles"_qs}},
        {u"kitchenTypes"_qs, {u"builtin"_qs}},
        {u"parkingTypes"_qs, {u"underground"_qs, u"garage"_qs, u"outdoor"_qs}},
        {u"elevatorType"_qs, {u"passenger"_qs}},
        {u"energyCertType"_qs, {u"consumption"_qs, u"demand"_qs}},
        {u"efficiencyClass"_qs, {u"A"_qs, u"B"_qs}},
        {u"petsAllowed"_qs, {u"negotiable"_qs}},
        {u"development"_qs, {u"full"_qs}},
        {u"mainCategory"_qs,
         {u"apartment"_qs, u"house"_qs, u"land"_qs, u"office"_qs, u"multi_family"_qs, u"retail"_qs, u"commercial"_qs,
          u"hospitality"_qs, u"hall"_qs, u"agriculture"_qs, u"leisure"_qs, u"investment"_qs, u"parking"_qs,
          u"room"_qs}},
        {u"marketingType"_qs, {u"buy"_qs, u"rent"_qs}},
        {u"country"_qs, {u"DE"_qs, u"AT"_qs, u"CH"_qs}},
        {u"saleStatus"_qs, {u"open"_qs, u"reserved"_qs, u"sold"_qs}},
    };
    QStringList fehlt;
    for (const auto& [feld, liste] : werte)
        for (const QString& w : liste) {
            const auto text = k.auswahlText(feld, w);
            // A label equal to the stored value counts as untranslated, except for values of one
            // character: the efficiency class "A" may be shown as "A", while "DE" shown as "DE" is
            // reported.
            if (!text || (*text == w && w.size() > 1)) fehlt.append(feld + u'=' + w);
        }
    EXPECT_TRUE(fehlt.isEmpty()) << "ohne deutschen Text: " << fehlt.join(u", "_qs).toStdString();
}
