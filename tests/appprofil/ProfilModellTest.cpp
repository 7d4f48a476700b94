// The profile editor's model on the demo profile: the load and its retry, unsaved changes and
// the save, the sections' texts and eyes, the pictures, the skills and the career list.

#include "Aufbau.h"
#include "support/FeindlicheDateien.h"
#include "support/Warten.h"

#include "fotostudio/FotoVorbereitung.h"

#include <QFile>
#include <QSignalSpy>

#include <memory>

namespace {
const QString gespeichertText = QStringLiteral("Alles gespeichert");
const QString ungespeichertText = QStringLiteral("Nicht gespeicherte Änderungen");
}  // namespace

TEST(ProfilModell, LadenFehlerUndErneutVersuchen) {
    ProfilAufbau a;
    // The model reports loading before gezeigt() has asked for anything, so the page has a state
    // to draw from the start.
    EXPECT_EQ(a.modell.ansicht(), ProfilModell::Ansicht::laedt);
    // The failure is set for one named call and has to be in place before gezeigt() starts the
    // load.
    a.scheitert(RivurFehler::keinNetz(), QStringLiteral("laden"));
    a.modell.gezeigt();
    a.vor(100ms);
    EXPECT_EQ(a.modell.ansicht(), ProfilModell::Ansicht::fehler);
    EXPECT_EQ(a.modell.ladeFehler(), RivurFehler::keinNetz().meldung());

    // The retry passes through loading, then a second failure replaces the text.
    a.scheitert(RivurFehler::keinZugriff(), QStringLiteral("laden"));
    a.modell.erneutLaden();
    EXPECT_EQ(a.modell.ansicht(), ProfilModell::Ansicht::laedt);
    a.vor(100ms);
    EXPECT_EQ(a.modell.ladeFehler(), RivurFehler::keinZugriff().meldung());

    // No failure is set this time and the load succeeds, which shows that one scheitert() is used
    // up by one call.
    a.modell.erneutLaden();
    a.vor(100ms);
    EXPECT_EQ(a.modell.ansicht(), ProfilModell::Ansicht::formular);
    // The model holds two copies of the profile: stand() takes the edits, gespeichert() is the
    // last stored state. Unsaved changes are the difference between the two, so both must be equal
    // right after a load.
    EXPECT_EQ(a.modell.stand(), a.modell.gespeichert());
    EXPECT_EQ(a.modell.stand()->name, QStringLiteral("Helene Varga"));
    EXPECT_FALSE(a.modell.hatAenderungen());
    EXPECT_EQ(a.modell.status().text, gespeichertText);
    EXPECT_EQ(a.modell.status().symbol, QStringLiteral("checkmark"));

    // Shown again while a profile is held: no second load.
    a.daten.aufrufe.clear();
    a.modell.gezeigt();
    a.vor(100ms);
    EXPECT_TRUE(a.daten.aufrufe.isEmpty());
}

TEST(ProfilModell, AenderungenUndWasEinSpeichernAufruft) {
    struct Fall {
        const char* name;
        std::function<void(ProfilModell&)> bearbeiten;
        bool aenderung;
        // The calls expected from speichern(), in order; the test also uses their number to know
        // how far to move the clock.
        QStringList aufrufe;
    };
    // Name and company are saved by stammSpeichern, the other fields and the eyes by
    // formularSpeichern. A part is sent when it differs from the stored copy, and a load follows.
    // So name plus headline makes three calls, the company alone two, and no change at all just
    // the load.
    const QList<Fall> faelle{
        {"Buchstabe getippt und wieder gelöscht",
         [](ProfilModell& m) {
             const QString alt = m.textWert(QStringLiteral("headline"));
             m.setzeText(QStringLiteral("headline"), alt + u'x');
             // Checked in the middle of the edit, so the case proves that the change came and
             // went, not that it was missed.
             EXPECT_TRUE(m.hatAenderungen());
             m.setzeText(QStringLiteral("headline"), alt);
         },
         false,
         {QStringLiteral("laden")}},
        {"nur die Firma",
         [](ProfilModell& m) { m.setzeText(QStringLiteral("firma"), QStringLiteral("Neu GmbH")); },
         true,
         {QStringLiteral("stammSpeichern"), QStringLiteral("laden")}},
        {"nur die Überschrift",
         [](ProfilModell& m) { m.setzeText(QStringLiteral("headline"), QStringLiteral("Neu am See")); },
         true,
         {QStringLiteral("formularSpeichern"), QStringLiteral("laden")}},
        {"Name und Überschrift",
         [](ProfilModell& m) {
             m.setzeText(QStringLiteral("name"), QStringLiteral("Helene V."));
             m.setzeText(QStringLiteral("headline"), QStringLiteral("Neu am See"));
         },
         true,
         {QStringLiteral("stammSpeichern"), QStringLiteral("formularSpeichern"), QStringLiteral("laden")}},
        {"ein Auge",
         [](ProfilModell& m) { m.augeUmschalten(QStringLiteral("fax"), m.sichtbar(QStringLiteral("fax"))); },
         true,
         {QStringLiteral("formularSpeichern"), QStringLiteral("laden")}},
        {"leere Kontakt-E-Mail",
         [](ProfilModell& m) { m.setzeText(QStringLiteral("contactEmail"), QString()); },
         true,
         {QStringLiteral("formularSpeichern"), QStringLiteral("laden")}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ProfilAufbau a;
        a.geladen();
        fall.bearbeiten(a.modell);
        EXPECT_EQ(a.modell.hatAenderungen(), fall.aenderung);
        EXPECT_EQ(a.modell.status().text, fall.aenderung ? ungespeichertText : gespeichertText);
        // A copy, because the load at the end of the save replaces what stand() points to.
        const ProfilStand bearbeitet = *a.modell.stand();
        a.modell.speichern();
        EXPECT_EQ(a.modell.knopf(), Knopfzustand::arbeitet(QStringLiteral("Wird gespeichert")));
        // The calls run one after another and wait 100 ms apiece, so the three-call case needs
        // three steps, 300 ms in total.
        for (int i = 0; i < fall.aufrufe.size(); ++i) a.vor(100ms);
        // The first load made by geladen() is not in this list, so it holds just what the save
        // caused.
        EXPECT_EQ(a.daten.aufrufe, fall.aufrufe);
        EXPECT_EQ(a.modell.knopf(), Knopfzustand::fertig(QStringLiteral("Gespeichert")));
        EXPECT_FALSE(a.modell.hatAenderungen());
        // What was saved comes back as the stored state.
        EXPECT_EQ(a.modell.stand()->name, bearbeitet.name);
        EXPECT_EQ(a.modell.stand()->formular.headline, bearbeitet.formular.headline);
        EXPECT_EQ(a.modell.stand()->formular.visibility, bearbeitet.formular.visibility);
        // The confirmation stays on the button for 1400 ms, after which it can be pressed as
        // before.
        a.vor(1400ms);
        EXPECT_EQ(a.modell.knopf(), Knopfzustand::bereit());
    }
}

TEST(ProfilModell, UngueltigeKontaktEmailWirdNichtGesendet) {
    ProfilAufbau a;
    a.geladen();
    a.modell.setzeText(QStringLiteral("contactEmail"), QStringLiteral("kontakt.example.de"));
    // The address has no @, so the check fails before a call is made. The 500 ms that follow would
    // be enough for a save and its load to show up in the list.
    a.modell.speichern();
    a.vor(500ms);
    EXPECT_TRUE(a.daten.aufrufe.isEmpty());
    EXPECT_EQ(a.modell.meldung(), ProfilFormular::emailMeldung);
    EXPECT_EQ(a.modell.status().symbol, QStringLiteral("exclamationmark.circle"));
    // A counter, not a flag: it goes up with a refused or failed save, so the view can tell a
    // second shake from the first.
    EXPECT_EQ(a.modell.ruetteln(), 1);
    EXPECT_EQ(a.modell.knopf(), Knopfzustand::bereit());
    // An eye leaves the message; the next edit of a field removes it.
    a.modell.augeUmschalten(QStringLiteral("phone"), true);
    EXPECT_TRUE(a.modell.meldung());
    a.modell.setzeText(QStringLiteral("bio"), QStringLiteral("Neu"));
    // The address is still malformed here. The message goes because a field was edited, not
    // because the input was checked again.
    EXPECT_FALSE(a.modell.meldung());
    EXPECT_EQ(a.modell.status().text, ungespeichertText);
}

TEST(ProfilModell, EinSpeichernOfflineBehaeltDieEingaben) {
    ProfilAufbau a;
    a.geladen();
    a.modell.setzeText(QStringLiteral("headline"), QStringLiteral("Neu"));
    // Just the headline changed, so formularSpeichern is the first call of this save and a single
    // 100 ms step reaches its failure.
    a.scheitert(RivurFehler::keinNetz(), QStringLiteral("formularSpeichern"));
    a.modell.speichern();
    a.vor(100ms);
    EXPECT_EQ(a.modell.knopf(), Knopfzustand::fehler(QStringLiteral("Erneut versuchen")));
    EXPECT_EQ(a.modell.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(a.modell.ruetteln(), 1);
    // No load follows a failed save; one would overwrite the typed text with the stored one.
    EXPECT_EQ(a.modell.stand()->formular.headline, QStringLiteral("Neu"));
    EXPECT_TRUE(a.modell.hatAenderungen());

    // Pressed again with the network back: saved.
    a.modell.speichern();
    // The old message goes as soon as the new attempt starts, before its answer is in.
    EXPECT_FALSE(a.modell.meldung());
    a.vor(100ms);
    a.vor(100ms);
    EXPECT_FALSE(a.modell.hatAenderungen());
    EXPECT_EQ(a.modell.gespeichert()->formular.headline, QStringLiteral("Neu"));
}

TEST(ProfilModell, EineEingabeWaehrendGespeichertSteht) {
    ProfilAufbau a;
    a.geladen();
    a.modell.setzeText(QStringLiteral("firma"), QStringLiteral("Neu GmbH"));
    a.modell.speichern();
    a.vor(100ms);
    a.vor(100ms);
    ASSERT_EQ(a.modell.knopf(), Knopfzustand::fertig(QStringLiteral("Gespeichert")));
    // Half of the 1400 ms for which the confirmation stands.
    a.vor(700ms);
    a.modell.setzeText(QStringLiteral("firma"), QStringLiteral("Neuer GmbH"));
    EXPECT_TRUE(a.modell.hatAenderungen());
    // Typing does not cut the confirmation short, yet the edit already counts as unsaved.
    EXPECT_EQ(a.modell.knopf(), Knopfzustand::fertig(QStringLiteral("Gespeichert")));
    a.vor(700ms);
    // 700 + 700 = 1400 ms since the save ended: the time runs from the save and is not restarted
    // by the edit. Resetting the button must leave the new text unsaved.
    EXPECT_EQ(a.modell.knopf(), Knopfzustand::bereit());
    EXPECT_TRUE(a.modell.hatAenderungen());
}

TEST(ProfilModell, TexteOhneProfilKatalog) {
    Katalog ohne = Katalog::standard();
    // With the whole profile part gone, the labels have to come from the model's own fallbacks.
    ohne.profil.reset();
    // The first argument is the jump mark, here none. This model is not loaded either, so the name
    // line and the cover title below are those shown without a profile.
    ProfilAufbau a(std::nullopt, ohne);
    EXPECT_EQ(a.modell.titel(), QStringLiteral("Profil"));
    EXPECT_EQ(a.modell.grunddatenTitel(), QStringLiteral("Grunddaten"));
    EXPECT_EQ(a.modell.stammTitel(QStringLiteral("name")), QStringLiteral("Name"));
    EXPECT_EQ(a.modell.stammTitel(QStringLiteral("land")), QStringLiteral("Länderprofil"));
    EXPECT_EQ(a.modell.stammTitel(QStringLiteral("firma")), QStringLiteral("Firmenname"));
    // text() returns the caller's fallback unchanged, so an empty fallback gives an empty text and
    // not the key.
    EXPECT_EQ(a.modell.text(QStringLiteral("headlinePlaceholder"), {}), QString());
    EXPECT_EQ(a.modell.avatarTitel(), QStringLiteral("Profilbild hochladen"));
    EXPECT_EQ(a.modell.knopfTitel(), QStringLiteral("Speichern"));
    // The countries have no built-in replacement; without the catalog the choice is empty.
    EXPECT_TRUE(a.modell.laenderAuswahl().isEmpty());
    EXPECT_EQ(a.modell.namensZeile(), QStringLiteral("Dein Name"));
    EXPECT_EQ(a.modell.titelbildTitel(), QStringLiteral("Titelbild wählen"));

    // A catalog whose texts lack a key still gives the fallback.
    Katalog ohneRegionen = Katalog::standard();
    // Here the profile part exists and one entry is missing, which is a different path from having
    // no profile part.
    ohneRegionen.profil->texte.remove(QStringLiteral("regions"));
    ProfilAufbau b(std::nullopt, ohneRegionen);
    EXPECT_EQ(b.modell.text(QStringLiteral("regions"), QStringLiteral("Regionen")), QStringLiteral("Regionen"));
}

TEST(ProfilModell, AugenUndPrivatesProfil) {
    ProfilAufbau a;
    // The hook changes the profile on its way out of the load, so the model starts with a map that
    // has no "fax" key.
    a.daten.nachLaden = [](ProfilStand& s) { s.formular.visibility.remove(QStringLiteral("fax")); };
    a.geladen();
    // Kept for the end of the test, where it must be unchanged.
    const bool position = a.modell.stand()->formular.visibility.value(QStringLiteral("position"));

    // A key the map lacks shows hidden and is stored true when pressed; pressed again, false.
    EXPECT_FALSE(a.modell.sichtbar(QStringLiteral("fax")));
    a.modell.augeUmschalten(QStringLiteral("fax"), false);
    // value() gives false for a missing key, so true proves that the press stored an entry.
    EXPECT_EQ(a.modell.stand()->formular.visibility.value(QStringLiteral("fax")), true);
    EXPECT_TRUE(a.modell.hatAenderungen());
    a.modell.augeUmschalten(QStringLiteral("fax"), true);
    // The default is true on purpose: if the second press had removed the key, this would read
    // true. False proves the key is stored as false.
    EXPECT_EQ(a.modell.stand()->formular.visibility.value(QStringLiteral("fax"), true), false);

    const QString oeffentlich = a.modell.sichtbarkeitsHinweis();
    EXPECT_TRUE(a.modell.augenAktiv());
    // A private profile switches the eyes off as a whole and replaces the hint; going public again
    // must restore the very same hint.
    a.modell.setzeWahr(QStringLiteral("isPublic"), false);
    EXPECT_FALSE(a.modell.augenAktiv());
    EXPECT_TRUE(a.modell.sichtbarkeitsHinweis().startsWith(QStringLiteral("Dein Profil ist privat.")));
    a.modell.setzeWahr(QStringLiteral("isPublic"), true);
    EXPECT_EQ(a.modell.sichtbarkeitsHinweis(), oeffentlich);

    // Every eye pressed: "position" keeps its loaded value.
    EXPECT_EQ(ProfilModell::augen().size(), 10);
    // "position" has a visibility value but no eye among the ten. If it were added to augen(),
    // this loop would flip it and the check below would fail.
    for (const QString& k : ProfilModell::augen()) a.modell.augeUmschalten(k, a.modell.sichtbar(k));
    EXPECT_EQ(a.modell.stand()->formular.visibility.value(QStringLiteral("position")), position);
}

TEST(ProfilModell, BildHochladenInBeideKopienOhneAenderung) {
    ProfilAufbau a;
    a.geladen();
    // An unsaved edit is open during the upload, to show that the upload neither saves nor counts
    // as one.
    a.modell.setzeText(QStringLiteral("headline"), QStringLiteral("Ungespeichert"));
    EXPECT_FALSE(a.modell.bildPfad(ProfilBildArt::avatar));
    a.modell.bildUebernehmen(ProfilBildArt::avatar, bildDatei());
    EXPECT_EQ(a.modell.bildLaedt(), ProfilBildArt::avatar);
    // Preparing the picture does not run on the test clock, so this polls in real time until the
    // upload has been called. Moving the clock earlier would spend the 100 ms before the call had
    // begun to wait for them.
    QTRY_VERIFY(a.daten.aufrufe.contains(QStringLiteral("bildHochladen")));
    a.vor(100ms);
    const auto pfad = a.modell.bildPfad(ProfilBildArt::avatar);
    ASSERT_TRUE(pfad);
    EXPECT_TRUE(pfad->endsWith(QStringLiteral(".jpg")));
    EXPECT_TRUE(pfad->contains(QStringLiteral("/avatar-")));
    // The path goes into both copies at once. Were it in stand() alone, the uploaded picture would
    // show up as an unsaved change.
    EXPECT_EQ(a.modell.gespeichert()->formular.avatarPath, pfad);
    EXPECT_FALSE(a.modell.bildLaedt());
    // Only the headline counts as unsaved.
    a.modell.setzeText(QStringLiteral("headline"), a.modell.gespeichert()->formular.headline);
    EXPECT_FALSE(a.modell.hatAenderungen());
    // The demo keeps the JPEG under the path.
    EXPECT_TRUE(DemoBestand::dateiAblage().mit(
        [&](const QHash<QString, QByteArray>& ab) { return ab.value(*pfad).startsWith("\xFF\xD8"); }));

    // The cover button's title follows the path.
    EXPECT_EQ(a.modell.titelbildTitel(), QStringLiteral("Titelbild wählen"));
    a.modell.bildPfadSetzen(ProfilBildArt::cover, QString());
    EXPECT_EQ(a.modell.titelbildTitel(), QStringLiteral("Titelbild ändern"));
}

TEST(ProfilModell, BildFehlerBehaltenDasAlteBild) {
    struct Fall {
        const char* name;
        std::function<QString()> datei;
        std::optional<RivurFehler> upload;
        // nullopt means that no message may appear, as for the empty file.
        std::optional<QString> meldung;
    };
    const QList<Fall> faelle{
        {"kein Bild",
         [] {
             const QString pfad = testOrdner() + QStringLiteral("/kein-bild.jpg");
             // The file is closed when f is destroyed at the end of the lambda, so the text is on
             // disk before the model opens the path.
             QFile f(pfad);
             f.open(QIODevice::WriteOnly);
             f.write("das ist kein Bild");
             return pfad;
         },
         std::nullopt, FotoVorbereitung::keinBildMeldung},
        {"offline", [] { return bildDatei(); }, RivurFehler::keinNetz(), RivurFehler::keinNetz().meldung()},
        {"leere Datei",
         [] {
             const QString pfad = testOrdner() + QStringLiteral("/leer.jpg");
             // Opening for writing creates the file; nothing is written, so it has zero bytes.
             QFile f(pfad);
             f.open(QIODevice::WriteOnly);
             return pfad;
         },
         std::nullopt, std::nullopt},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ProfilAufbau a;
        a.geladen();
        // A known old path tells "left alone" apart from "cleared": both would look the same if
        // the cover had started out empty.
        a.modell.bildPfadSetzen(ProfilBildArt::cover, QStringLiteral("alt/cover.jpg"));
        if (fall.upload) a.scheitert(*fall.upload, QStringLiteral("bildHochladen"));
        a.modell.bildUebernehmen(ProfilBildArt::cover, fall.datei());
        // There are two ways on from here. A file that cannot be prepared ends the spinner with no
        // upload; a good one reaches the upload, which then waits on the test clock with the
        // spinner still on. Waiting for just one of them would time out in the other case.
        QTRY_VERIFY(!a.modell.bildLaedt() || a.daten.aufrufe.contains(QStringLiteral("bildHochladen")));
        // Lets a pending upload fail; for the other two cases nothing is waiting.
        a.vor(100ms);
        EXPECT_FALSE(a.modell.bildLaedt());
        EXPECT_EQ(a.modell.meldung(), fall.meldung);
        EXPECT_EQ(a.modell.bildPfad(ProfilBildArt::cover), QStringLiteral("alt/cover.jpg"));
    }
}

// Hostile files picked as a profile picture: the spinner ends with the reader's sentence,
// nothing is uploaded, the old picture stays.
TEST(ProfilModell, BildDateiFeindlich) {
    const auto faelle = feindlicheDateien(testOrdner() + QStringLiteral("/profil-feindlich"));
    // Matched to the files by index, so the order must be that of feindlicheDateien(): pipe, null
    // device, oversized file, folder. A case added or moved there needs the same change here.
    const QStringList saetze{
        QStringLiteral("„rohr.jpg“ ist keine Datei."), QStringLiteral("„null.jpg“ ist keine Datei."),
        QStringLiteral("„riesig.jpg“ ist zu groß (mehr als 50 MB)."), QStringLiteral("„ordner.jpg“ ist keine Datei.")};
    for (qsizetype i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(faelle[i].fall);
        ProfilAufbau a;
        a.geladen();
        a.modell.bildPfadSetzen(ProfilBildArt::avatar, QStringLiteral("alt/avatar.jpg"));
        a.modell.bildUebernehmen(ProfilBildArt::avatar, faelle[i].pfad);
        // The clock is not moved, because the refusal comes from reading the file and not from a
        // service call. ASSERT, since the checks below mean nothing while the spinner still runs.
        ASSERT_TRUE(bis([&] { return !a.modell.bildLaedt(); }));
        EXPECT_EQ(a.modell.meldung(), saetze[i]);
        EXPECT_FALSE(a.daten.aufrufe.contains(QStringLiteral("bildHochladen")));
        EXPECT_EQ(a.modell.bildPfad(ProfilBildArt::avatar), QStringLiteral("alt/avatar.jpg"));
    }
}

TEST(ProfilModell, FaehigkeitenHinzufuegenUndEntfernen) {
    ProfilAufbau a;
    a.geladen();
    a.modell.setzeText(QStringLiteral("headline"), QStringLiteral("Ungespeichert"));
    EXPECT_FALSE(a.modell.hinzufuegenAktiv());
    // Blanks and tabs alone count as empty, so the button stays off.
    a.modell.setzeNeueFaehigkeit(QStringLiteral(" \t "));
    EXPECT_FALSE(a.modell.hinzufuegenAktiv());
    a.modell.setzeNeueFaehigkeit(QStringLiteral("  Besichtigung  "));
    EXPECT_TRUE(a.modell.hinzufuegenAktiv());
    a.modell.faehigkeitHinzufuegen();
    // The field is cleared on pressing, before the call has answered; the offline case below shows
    // the text being put back.
    EXPECT_EQ(a.modell.neueFaehigkeit(), QString());
    a.vor(100ms);
    // The skills are fetched again after the add, so the new entry comes with the id the store
    // gave it. One step covers both calls here.
    EXPECT_EQ(a.daten.aufrufe,
              (QStringList{QStringLiteral("faehigkeitHinzufuegen"), QStringLiteral("faehigkeitenLaden")}));
    auto namen = [&] {
        QStringList n;
        for (const Faehigkeit& f : a.modell.stand()->faehigkeiten) n << f.name;
        return n;
    };
    EXPECT_TRUE(namen().contains(QStringLiteral("Besichtigung")));
    // Skills are stored at once and written to both copies, so they do not count as unsaved. The
    // status below is still "unsaved" because of the headline alone.
    EXPECT_EQ(a.modell.stand()->faehigkeiten, a.modell.gespeichert()->faehigkeiten);
    EXPECT_EQ(a.modell.faehigkeiten().anzahl(), 4);
    EXPECT_EQ(a.modell.status().text, ungespeichertText);

    // A duplicate and Return in an empty field add nothing and show nothing.
    for (const QString& name : {QStringLiteral("Wertermittlung"), QString()}) {
        a.modell.setzeNeueFaehigkeit(name);
        a.modell.faehigkeitHinzufuegen();
        a.vor(100ms);
        EXPECT_EQ(namen().size(), 4);
        EXPECT_FALSE(a.modell.meldung());
    }

    // Offline: the text comes back with the sentence.
    a.modell.setzeNeueFaehigkeit(QStringLiteral("Home-Staging"));
    a.scheitert(RivurFehler::keinNetz(), QStringLiteral("faehigkeitHinzufuegen"));
    a.modell.faehigkeitHinzufuegen();
    // Typed while the call is still running. On failure the sent text replaces this "H", so the
    // user gets back what was not stored.
    a.modell.setzeNeueFaehigkeit(QStringLiteral("H"));
    a.vor(100ms);
    EXPECT_EQ(a.modell.neueFaehigkeit(), QStringLiteral("Home-Staging"));
    EXPECT_EQ(a.modell.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(namen().size(), 4);

    // Removal: a refused one keeps the chip, then it goes from both copies.
    const QUuid id = a.modell.stand()->faehigkeiten.first().id;
    a.scheitert(RivurFehler::keinNetz(), QStringLiteral("faehigkeitLoeschen"));
    a.modell.faehigkeitEntfernen(id);
    a.vor(100ms);
    EXPECT_EQ(namen().size(), 4);
    // The same id works again, since the refused removal left the entry in place.
    a.modell.faehigkeitEntfernen(id);
    a.vor(100ms);
    EXPECT_EQ(namen().size(), 3);
    EXPECT_EQ(a.modell.gespeichert()->faehigkeiten.size(), 3);
    // The list model must follow the profile; -1 means no row has this id.
    EXPECT_EQ(a.modell.faehigkeiten().zeileVon(id), -1);
}

TEST(ProfilModell, ZeitraumUndZweiteZeile) {
    struct Fall {
        std::optional<QString> organisation, beginn, ende;
        QString zeile;
    };
    // The line is the organisation, a dot and the period, with missing parts and their separator
    // left out. A start without an end runs until "heute"; a start that is no date becomes "?"
    // while the readable end stays, so "irgendwann" and 2019-06-30 give "? – Juni 2019". With
    // neither date there is no period, and with nothing at all the line is empty.
    const QList<Fall> faelle{
        {QStringLiteral("IHK Schwaben"), QStringLiteral("2021-03-01"), std::nullopt,
         QStringLiteral("IHK Schwaben · März 2021 – heute")},
        {std::nullopt, std::nullopt, std::nullopt, QString()},
        {std::nullopt, QStringLiteral("irgendwann"), QStringLiteral("2019-06-30"), QStringLiteral("? – Juni 2019")},
        {QStringLiteral("Büro"), std::nullopt, std::nullopt, QStringLiteral("Büro")},
        {std::nullopt, QStringLiteral("2020-01-01T00:30:00+01:00"), QStringLiteral("2020-12-31"),
         QStringLiteral("Jan. 2020 – Dez. 2020")},
    };
    for (const Fall& f : faelle) {
        Werdegang w;
        w.organization = f.organisation;
        // The last case has a time and an offset: 00:30 at +01:00 on 1 January 2020 is 23:30 UTC
        // on 31 December 2019. The date counts as written, giving "Jan. 2020"; a conversion to UTC
        // would give December 2019.
        w.period_start = f.beginn;
        w.period_end = f.ende;
        EXPECT_EQ(ProfilModell::zweiteZeile(w), f.zeile);
    }
    EXPECT_EQ(ProfilModell::werdegangSymbol(QStringLiteral("education")), QStringLiteral("graduationcap"));
    EXPECT_EQ(ProfilModell::werdegangSymbol(QStringLiteral("certification")), QStringLiteral("checkmark.seal"));
    // A kind without a symbol of its own gets the briefcase.
    EXPECT_EQ(ProfilModell::werdegangSymbol(QStringLiteral("award")), QStringLiteral("briefcase"));
}

TEST(ProfilModell, WerdegangSichernUndLoeschen) {
    ProfilAufbau a;
    a.geladen();
    // Without an id the entry is saved as a new one; the id arrives with the load that follows, as
    // checked below.
    Werdegang neu;
    neu.title = QStringLiteral("  Gutachterin  ");
    neu.period_start = QStringLiteral("2018-05-01");
    bool fertig = false;
    // The coroutine reaches its captures through the lambda object, so the lambda must outlive it.
    // That is why it has a name and is not called as a temporary.
    auto lauf = [&]() -> QCoro::Task<void> {
        co_await a.modell.werdegangSichern(neu);
        fertig = true;
    };
    // A QCoro task starts running at the call and stops at the first real wait; moving the clock
    // then carries it to the end.
    auto t = lauf();
    a.vor(100ms);
    ASSERT_TRUE(fertig);
    EXPECT_EQ(a.daten.aufrufe, (QStringList{QStringLiteral("werdegangSpeichern"), QStringLiteral("werdegangLaden")}));
    ASSERT_EQ(a.modell.stand()->werdegang.size(), 3);
    // A copy with the stored id, needed for the deletion after the list has been replaced.
    const Werdegang gespeichert = a.modell.stand()->werdegang.last();
    EXPECT_EQ(gespeichert.title, QStringLiteral("Gutachterin"));
    EXPECT_TRUE(gespeichert.id);
    EXPECT_EQ(a.modell.gespeichert()->werdegang, a.modell.stand()->werdegang);
    EXPECT_EQ(a.modell.werdegang().anzahl(), 3);

    // A failed save is thrown on and sets no message.
    a.scheitert(RivurFehler::keinNetz(), QStringLiteral("werdegangSpeichern"));
    std::optional<RivurFehler> fehler;
    // The exception comes out of co_await, so it has to be caught inside the coroutine and carried
    // out through fehler.
    auto scheitern = [&]() -> QCoro::Task<void> {
        try {
            co_await a.modell.werdegangSichern(neu);
        } catch (const RivurFehler& e) {
            fehler = e;
        }
    };
    auto t2 = scheitern();
    a.vor(100ms);
    EXPECT_EQ(fehler, RivurFehler::keinNetz());
    EXPECT_FALSE(a.modell.meldung());
    EXPECT_EQ(a.modell.stand()->werdegang.size(), 3);

    // Delete: refused offline, then gone from both copies.
    a.scheitert(RivurFehler::keinNetz(), QStringLiteral("werdegangLoeschen"));
    a.modell.werdegangLoeschen(gespeichert);
    a.vor(100ms);
    // Deleting reports through the model's message, unlike saving, which leaves the error to its
    // caller.
    EXPECT_EQ(a.modell.meldung(), RivurFehler::keinNetz().meldung());
    EXPECT_EQ(a.modell.stand()->werdegang.size(), 3);
    a.modell.werdegangLoeschen(gespeichert);
    a.vor(100ms);
    EXPECT_EQ(a.modell.stand()->werdegang.size(), 2);
    EXPECT_EQ(a.modell.gespeichert()->werdegang.size(), 2);
    // The list model has to lose the row as well as the two copies.
    EXPECT_EQ(a.modell.werdegang().zeileVon(*gespeichert.id), -1);
    // An entry without id deletes nothing.
    a.daten.aufrufe.clear();
    a.modell.werdegangLoeschen(Werdegang{});
    a.vor(100ms);
    EXPECT_TRUE(a.daten.aufrufe.isEmpty());
}

TEST(ProfilModell, SprungmarkeNachEinerDrittelSekunde) {
    // Of the three marks "social" alone leads to a jump; "werdegang" and no mark leave the page
    // where it is.
    for (const auto& marke : {std::optional<QString>(QStringLiteral("social")),
                              std::optional<QString>(QStringLiteral("werdegang")), std::optional<QString>()}) {
        ProfilAufbau a(marke);
        // Connected before the load, so a jump sent too early would be counted as well.
        QSignalSpy spy(&a.modell, &ProfilModell::springen);
        a.geladen();
        // The wait starts when the form is shown, not when the data arrives.
        a.modell.formularGezeigt();
        a.vor(340ms);
        EXPECT_EQ(spy.count(), 0);
        // 340 + 10 = 350 ms, exactly the delay: silent just before it, sent once it is reached.
        a.vor(10ms);
        EXPECT_EQ(spy.count(), marke == QStringLiteral("social") ? 1 : 0);
        // Showing the form again must not jump a second time, which would pull the user away from
        // where they had scrolled.
        a.modell.formularGezeigt();
        a.vor(400ms);
        EXPECT_LE(spy.count(), 1);
    }
}

// The jump's wait runs in the page's own scope: the page going while it waits ends it, and the
// clock passing the mark afterwards reaches nothing.
TEST(ProfilModell, SprungmarkeEndetMitDerSeite) {
    ProfilAufbau a;
    // The fixture's own model lives as long as a does, so a second one is built on the same data
    // and clock that can be destroyed in the middle of its wait.
    auto modell = std::make_unique<ProfilModell>(a.daten, Katalog::standard(), a.uhr, a.anwendung,
                                                 std::optional<QString>(QStringLiteral("social")));
    int spruenge = 0;
    // The context object for the connection. Declared after the counter, it is destroyed first and
    // takes the connection with it.
    QObject wache;
    QObject::connect(modell.get(), &ProfilModell::springen, &wache, [&] { ++spruenge; });
    modell->gezeigt();
    a.vor(100ms);
    modell->formularGezeigt();
    a.vor(200ms);
    // 200 of the 350 ms have passed, so the wait is still pending. The next step takes the clock
    // to 600 ms, past the moment of the jump.
    modell.reset();
    a.vor(400ms);
    EXPECT_EQ(spruenge, 0);
}
