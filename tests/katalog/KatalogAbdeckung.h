/*
 * Holds plain lookup tables as inline functions that build and return fresh containers, with no
 * shared state and no required order of calls. Three of them list catalog texts as a map path plus
 * keys, one lists listing field keys without a path, and two name the placeholders that texts may
 * contain. The tables meet through the full text path: a map path, a dot and a key give the string
 * under which the placeholder table files its names. A renamed text therefore has to be changed in
 * its key row and, if it has placeholders, in that table too.
 */
#pragma once

// Key tables of the coverage test: where the program looks up catalog texts.

#include <QString>
#include <QHash>
#include <QStringList>

// One row of a key table. It is an aggregate filled by position, so the order path, use, keys is
// part of its contract: a member put in between would shift the values of every row below. A path
// does not identify a row. "bewertung.texte" and "objektPortale.texte", for example, each occur in
// two tables with different keys, so whoever wants all keys of a map has to join the rows instead
// of keeping one row per path.
struct Nachschlag {
    // Joined with a key by a dot, it gives the full path of a text: "portale.is24.karte" and "am"
    // make "portale.is24.karte.am", the form used in gefuelltePlatzhalter(). It names the map that
    // directly holds the keys, not just the section above it. It stays empty in the rows of
    // verwendeteFelder(), whose keys are listing fields and not texts, so code that joins the two
    // parts must not treat those rows like the others.
    QString karte;  // dotted path of a text map in the shipped file
    // A bare pointer that owns nothing. The rows pass string literals, which live as long as the
    // program; a pointer into a temporary string would dangle once the row is returned. The text
    // is a description for people and no key: five rows share "Eigene Schlüssel", and all rows of
    // bewertungsPfade() say "Bewertung". It contains umlauts, so it must not be converted as
    // Latin-1.
    const char* wo;  // where the texts are used
    // Relative to the map path, and not always a single name: "pdf.button" under "bewertung.texte"
    // leads one level further down, to "bewertung.texte.pdf.button". A lookup therefore has to
    // split the joined path at its dots; asking the map for a key literally called "pdf.button" is
    // a different question. Being a list, it keeps order and repeats, and nothing here removes
    // duplicates.
    QStringList schluessel;
};

// The keys named with the sections of the catalog.
inline QList<Nachschlag> abschnittsTexte() {
    // A section whose texts lie on several levels has one row per level. "konto.loeschen.texte"
    // holds the wording of the dialog, while "service" sits one level higher and gets its own row
    // under "konto.loeschen"; "team" and "profil" are split the same way. The ImmoScout24 key
    // fields are each a map of their own, so "label" appears in five rows with five paths, and
    // only the accessToken row adds two hints. When adding a key, first find the map that directly
    // holds it, then extend that map's row or add a new one.
    return {
        {u"portale.texte"_qs, "Portalzugänge und ihre Blätter", {u"loading"_qs, u"syndication"_qs, u"nurVerwalter"_qs, u"connected"_qs, u"notConnected"_qs, u"connect"_qs, u"verbindet"_qs, u"testConnection"_qs, u"testOk"_qs, u"testFailed"_qs, u"trotzdemSpeichern"_qs, u"verbindenFehlerZeit"_qs, u"sftpHint"_qs, u"sftpHost"_qs, u"sftpPort"_qs, u"sftpUser"_qs, u"sftpPassword"_qs, u"sftpPasswordSaved"_qs, u"sftpAnbieterId"_qs, u"sftpAnbieterIdHint"_qs, u"sftpAnbieterIdFehlt"_qs, u"sftpAnbieterIdRequired"_qs, u"sftpLoginOkAnbieterIdFehlt"_qs, u"sftpRemoteDir"_qs, u"sftpRemoteDirPlaceholder"_qs, u"mailEinfuegen"_qs, u"mailEinfuegenPlatzhalter"_qs, u"mailUebernommen"_qs, u"mailFehltNoch"_qs, u"mailNichtsGefunden"_qs, u"mailPort21"_qs, u"is24Hint"_qs, u"is24Sandbox"_qs, u"is24SecretSaved"_qs, u"is24Required"_qs, u"is24SavedNotConnected"_qs, u"is24Getrennt"_qs, u"is24TrennenFrage"_qs}},
        {u"portale"_qs, "Portalzugänge", {u"titel"_qs, u"untertitel"_qs, u"nurVerwalter"_qs}},
        {u"portale.is24"_qs, "ImmoScout24-Verbindung", {u"verbinden"_qs, u"neuVerbinden"_qs, u"ruecksprungPfad"_qs}},
        {u"portale.is24.felder.consumerKey"_qs, "Eigene Schlüssel", {u"label"_qs}},
        {u"portale.is24.felder.consumerSecret"_qs, "Eigene Schlüssel", {u"label"_qs}},
        {u"portale.is24.felder.consumerSecretSandbox"_qs, "Eigene Schlüssel", {u"label"_qs}},
        {u"portale.is24.felder.accessToken"_qs, "Eigene Schlüssel", {u"label"_qs, u"hinweisLive"_qs, u"hinweisSandbox"_qs}},
        {u"portale.is24.felder.tokenSecret"_qs, "Eigene Schlüssel", {u"label"_qs}},
        {u"portale.is24.karte"_qs, "ImmoScout24-Karte", {u"sandbox"_qs, u"titel"_qs, u"erklaerung"_qs, u"verbundenSeit"_qs, u"verbunden"_qs, u"verbundenEigen"_qs, u"anzahlEins"_qs, u"anzahlViele"_qs, u"zuletztGeprueft"_qs, u"uebernehmen"_qs, u"wechselEigen"_qs, u"abgelaufen"_qs, u"abgelaufenText"_qs, u"abgelehnt"_qs, u"am"_qs, u"trennen"_qs, u"pruefen"_qs, u"pruefenHinweis"_qs, u"verbindenHinweis"_qs, u"wartetHinweis"_qs, u"eigenerSchluessel"_qs}},
        {u"portale.is24.ruecksprung"_qs, "Rücksprungseite der Anmeldung", {u"arbeitet"_qs, u"abgebrochen"_qs, u"fehlt"_qs, u"schonVerbunden"_qs, u"jetztVerbunden"_qs, u"titelOk"_qs, u"titelWarnung"_qs, u"titelFehler"_qs}},
        {u"objektPortale.texte"_qs, "Portalplan eines Objekts", {u"planNeu"_qs, u"planAktualisieren"_qs, u"planZurueckziehen"_qs, u"planAktuell"_qs, u"planLeer"_qs, u"nebenbeiNeu"_qs, u"nebenbeiAktualisieren"_qs, u"zurueckTitel"_qs, u"zurueckEins"_qs, u"zurueckViele"_qs, u"zurueckKnopfViele"_qs, u"erneutText"_qs, u"erneutNeuAnlegen"_qs}},
        {u"objektPortale.meldungen"_qs, "Portalaktionen", {u"nochNichtOnline"_qs, u"eingereiht"_qs, u"dateiGesendet"_qs, u"loeschauftrag"_qs, u"zurueckgezogen"_qs, u"is24Aktualisiert"_qs, u"is24Entfernt"_qs}},
        {u"objektPortale.platzierung.texte"_qs, "Platzierung auf ImmoScout24", {u"titel"_qs, u"auswaehlen"_qs, u"keine"_qs, u"hinweis"_qs, u"ohneAnzeige"_qs, u"gebuchtText"_qs, u"entferntText"_qs, u"fehlerTitel"_qs}},
        {u"veroeffentlichen.texte"_qs, "Einreichen zur Veröffentlichung", {u"submitCta"_qs, u"missingBeforeSubmit"_qs, u"draftHint"_qs, u"submittedToast"_qs, u"notOnlineToast"_qs, u"blockedToast"_qs}},
        {u"importPruefung.texte"_qs, "Prüfkarte des Imports", {u"titelEins"_qs, u"titelMehr"_qs, u"einleitung"_qs, u"stehtDrin"_qs, u"ausblenden"_qs, u"stimmtSo"_qs, u"aendern"_qs, u"selbstEintragen"_qs, u"weitereAngabe"_qs, u"alleZeigen"_qs, u"wenigerZeigen"_qs, u"konfliktTitel"_qs, u"konfliktText"_qs, u"fehlerTitel"_qs}},
        {u"unterlagen.texte"_qs, "Unterlagenkarte", {u"titel"_qs, u"textbausteine"_qs, u"papierkorb"_qs, u"papierkorbHinweis"_qs, u"inPapierkorb"_qs, u"wiederherstellen"_qs, u"wiederhergestellt"_qs, u"herunterladen"_qs, u"ablegen"_qs, u"ablegenHinweis"_qs, u"zuDenObjektfotos"_qs, u"zuDenObjektfotosHinweis"_qs, u"transkriptAnzeigen"_qs, u"uploadFehler"_qs, u"zuGrossText"_qs, u"passtNichtText"_qs, u"hinzugefuegtEins"_qs, u"hinzugefuegtViele"_qs}},
        {u"unterlagen.textbausteine"_qs, "Erzeugte Texte der Unterlagen", {u"leer"_qs, u"erzeugtAm"_qs, u"erzeugt"_qs, u"entwurf"_qs, u"highlightsText"_qs, u"contactBlock"_qs, u"descriptionLong"_qs}},
        {u"checkliste.meldungen"_qs, "Checklistenkarte", {u"alleEnthalten"_qs, u"alsVorlage"_qs}},
        {u"team.texte"_qs, "Team und Mitgliedsblatt", {u"addDepartment"_qs, u"cancel"_qs, u"departmentLabel"_qs, u"edit"_qs, u"expiresOn"_qs, u"invite"_qs, u"inviteCopyLink"_qs, u"inviteEmailFailedTitle"_qs, u"inviteEmailPending"_qs, u"inviteHint"_qs, u"invitePlaceholder"_qs, u"inviteRevokeFailed"_qs, u"inviteSent"_qs, u"inviteTitle"_qs, u"invitedOn"_qs, u"managerLabel"_qs, u"memberRemoveFailed"_qs, u"members"_qs, u"moveDown"_qs, u"moveUp"_qs, u"newDepartmentPlaceholder"_qs, u"noDepartment"_qs, u"noManager"_qs, u"pastInvitations"_qs, u"pendingInvitations"_qs, u"removeConfirm"_qs, u"removeConfirmDesc"_qs, u"removeConfirmTitle"_qs, u"removeMember"_qs, u"roleLabel"_qs, u"save"_qs, u"statusAccepted"_qs, u"statusCancelled"_qs, u"statusExpired"_qs, u"structureDesc"_qs, u"structureEmpty"_qs, u"structureTitle"_qs, u"titleLabel"_qs, u"titlePlaceholder"_qs, u"you"_qs}},
        {u"team"_qs, "Team", {u"titel"_qs, u"untertitel"_qs}},
        {u"profil.texte"_qs, "Maklerprofil", {u"avatarUpload"_qs, u"bio"_qs, u"bioPlaceholder"_qs, u"headline"_qs, u"headlinePlaceholder"_qs, u"isPublic"_qs, u"isPublicHelp"_qs, u"regions"_qs, u"saveButton"_qs, u"specializations"_qs}},
        {u"profil.stamm"_qs, "Grunddaten des Profils", {u"name"_qs, u"land"_qs, u"firma"_qs, u"titel"_qs, u"untertitel"_qs, u"grunddaten"_qs}},
        {u"profil"_qs, "Spalten des Maklerprofils", {u"spalten"_qs}},
        {u"konto.bereiche"_qs, "Kontoblatt", {u"sicherheit"_qs, u"sicherheitHinweis"_qs}},
        {u"konto.mitteilungen"_qs, "Benachrichtigungen", {u"titel"_qs}},
        {u"konto.sicherheit"_qs, "Sicherheit und Passwortregeln", {u"dialogCancel"_qs, u"dialogCodeLabel"_qs, u"dialogConfirm"_qs, u"dialogDesc"_qs, u"dialogManual"_qs, u"dialogQrAlt"_qs, u"dialogTitle"_qs, u"errCurrentRequired"_qs, u"errCurrentWrong"_qs, u"errSamePassword"_qs, u"errSecondFactor"_qs, u"errWeakPassword"_qs, u"passwordCurrent"_qs, u"passwordDesc"_qs, u"passwordForgotFailed"_qs, u"passwordForgotSent"_qs, u"passwordNew"_qs, u"passwordRepeat"_qs, u"passwordSave"_qs, u"passwordTitle"_qs, u"toastPasswordChanged"_qs, u"toastPasswordFailed"_qs, u"toastPasswordMismatch"_qs, u"toastPasswordTooShortDesc"_qs, u"toastPasswordTooShortTitle"_qs, u"toastTwoFactorEnabled"_qs, u"twoFactorActive"_qs, u"twoFactorDesc"_qs, u"twoFactorEnable"_qs, u"twoFactorRemove"_qs, u"twoFactorTitle"_qs}},
        {u"konto.loeschen.texte"_qs, "Konto löschen", {u"abbrechen"_qs, u"adresse"_qs, u"antragLiegtVor"_qs, u"antragStellen"_qs, u"beantragen"_qs, u"bitteSchreiben"_qs, u"dialogText"_qs, u"dialogTitel"_qs, u"erklaerung"_qs, u"grund"_qs, u"lade"_qs, u"nichtGestellt"_qs, u"nichtZurueckgezogen"_qs, u"ohneAntragsweg"_qs, u"titel"_qs, u"zurueckziehen"_qs}},
        {u"konto.loeschen"_qs, "Konto löschen", {u"service"_qs}},
        {u"widerruf"_qs, "Widerruf", {u"knopfWiderrufen"_qs, u"knopfBestaetigen"_qs}},
        {u"fotoStudio.texte"_qs, "Fotostudio", {u"aspect"_qs, u"aspectOriginal"_qs, u"autoButton"_qs, u"autoHint"_qs, u"autoOn"_qs, u"autoOnHint"_qs, u"brushSize"_qs, u"close"_qs, u"compare"_qs, u"eraseClear"_qs, u"eraseCount"_qs, u"eraseHint"_qs, u"flipV"_qs, u"keystoneHint"_qs, u"less"_qs, u"loadFailed"_qs, u"lookNeutral"_qs, u"looksHint"_qs, u"looksTitle"_qs, u"more"_qs, u"rawStageHint"_qs, u"redactBlur"_qs, u"redactCount"_qs, u"redactCountOne"_qs, u"redactLegal"_qs, u"redactPixelate"_qs, u"redo"_qs, u"reset"_qs, u"rotateLeft"_qs, u"save"_qs, u"saveFailed"_qs, u"saving"_qs, u"title"_qs, u"undo"_qs, u"unsavedBody"_qs, u"unsavedDiscard"_qs, u"unsavedKeep"_qs, u"unsavedTitle"_qs}},
        {u"fotoStudio.werkzeuge"_qs, "Werkzeuge des Fotostudios", {u"auto"_qs, u"light"_qs, u"crop"_qs, u"perspective"_qs, u"erase"_qs, u"redact"_qs}},
        {u"fotoStudio.regler"_qs, "Regler des Fotostudios", {u"clarity"_qs, u"sharpen"_qs, u"vignette"_qs, u"straighten"_qs, u"keystoneV"_qs, u"keystoneH"_qs}},
        {u"wasserzeichen.texte"_qs, "Wasserzeichen", {u"autoApplyHint"_qs, u"backdropLabel"_qs, u"boldLabel"_qs, u"enableLabel"_qs, u"fontLabel"_qs, u"fontMono"_qs, u"fontSans"_qs, u"fontSerif"_qs, u"logoLayer"_qs, u"logoMaxSize"_qs, u"marginLabel"_qs, u"opacityLabel"_qs, u"positionLabel"_qs, u"previewLabel"_qs, u"settingsHint"_qs, u"settingsTitle"_qs, u"sizeLabel"_qs, u"textColorLabel"_qs, u"textContentLabel"_qs, u"textHint"_qs, u"textLayer"_qs, u"textPlaceholder"_qs, u"tiledLabel"_qs, u"uploadLogo"_qs, u"uploadOther"_qs}},
        {u"objektChat.texte"_qs, "Objekt-Chat", {u"alleUebernehmen"_qs, u"anzahlUebernehmen"_qs, u"aufnahme"_qs, u"begruessung"_qs, u"denkt"_qs, u"eintragen"_qs, u"fehlt"_qs, u"jetztPruefen"_qs, u"keineAenderung"_qs, u"memoNachricht"_qs, u"nichtImFormular"_qs, u"nichtsUebernommen"_qs, u"offen"_qs, u"pflichtOffen"_qs, u"pruefNachricht"_qs, u"senden"_qs, u"sprechen"_qs, u"stop"_qs, u"teilweise"_qs, u"titel"_qs, u"unbekannteFelder"_qs, u"verwerfen"_qs, u"verworfen"_qs, u"vollstaendig"_qs, u"vorschlag"_qs, u"waehlen"_qs, u"zuViele"_qs}},
        {u"objektChat.stufen"_qs, "Wichtigkeit fehlender Felder", {u"must"_qs, u"should"_qs}},
        {u"objektChat"_qs, "Objekt-Chat", {u"miete"_qs}},
        {u"assistent.texte"_qs, "Assistent", {u"begruessungApp"_qs, u"dieseSeite"_qs, u"eingabe"_qs, u"erklaeren"_qs, u"erklaerenPrompt"_qs, u"erledigt"_qs, u"neuerChat"_qs, u"nochmal"_qs, u"objektOeffnen"_qs, u"titel"_qs, u"untertitel"_qs, u"verlauf"_qs, u"zu"_qs}},
        {u"assistent.karte"_qs, "Bestätigungskarten des Assistenten", {u"allgemein"_qs, u"amObjekt"_qs, u"anfrageStatus"_qs, u"bestaetigen"_qs, u"benanntLoeschen"_qs, u"benanntVerschieben"_qs, u"endgueltigLoeschen"_qs, u"neueZeit"_qs, u"nichtRueckgaengig"_qs, u"terminAnlegen"_qs, u"terminLoeschen"_qs, u"terminStatus"_qs, u"terminVerschieben"_qs}},
        {u"assistent.verlauf"_qs, "Gesprächsverlauf des Assistenten", {u"abbrechen"_qs, u"aktiv"_qs, u"alle"_qs, u"archiv"_qs, u"archivieren"_qs, u"archiviert"_qs, u"leer"_qs, u"loeschen"_qs, u"loeschenText"_qs, u"loeschenTitel"_qs, u"neuesGespraech"_qs, u"reaktivieren"_qs, u"suchen"_qs, u"umbenennen"_qs, u"unbenannt"_qs, u"verwalten"_qs, u"waehlen"_qs, u"waehlenText"_qs, u"weiterchatten"_qs}},
        {u"assistent.verlauf.gruppen"_qs, "Datumsgruppen des Verlaufs", {u"today"_qs, u"yesterday"_qs, u"week"_qs, u"older"_qs}},
        {u"eigentuemerEinblick.texte"_qs, "Eigentümerbericht", {u"abbrechen"_qs, u"einleitung"_qs, u"empfaengerLabel"_qs, u"empfaengerPlatzhalter"_qs, u"erstellen"_qs, u"erstellenUndSenden"_qs, u"erstellt"_qs, u"gesperrt"_qs, u"gesperrtText"_qs, u"gueltig"_qs, u"nichtGesperrt"_qs, u"sperren"_qs, u"sperrenKnopf"_qs, u"sperrenText"_qs, u"sperrenTitel"_qs, u"titel"_qs, u"verschickt"_qs, u"verschicktAn"_qs}},
        {u"objektLinks"_qs, "Freigabelinks", {u"hinweisOeffentlich"_qs, u"hinweisPrivat"_qs}},
        {u"bildKi.texte"_qs, "KI-Bildbearbeitung", {u"title"_qs, u"planTitle"_qs, u"subtitle"_qs, u"planSubtitle"_qs, u"before"_qs, u"after"_qs, u"processing"_qs, u"planWorking"_qs, u"planNoDims"_qs, u"enhanceFailed"_qs, u"customPromptLabel"_qs, u"customPromptPlaceholder"_qs, u"planVermerk"_qs, u"planVermerkHint"_qs, u"planVermerkKept"_qs, u"planVermerkDropped"_qs, u"planAddHint"_qs, u"planReplaceHint"_qs, u"planAdd"_qs, u"accept"_qs, u"planConfirm"_qs, u"planCheckOk"_qs, u"planCheckDiff"_qs, u"planCheck3dHint"_qs, u"planCheck3d"_qs, u"planCheckLeer"_qs, u"planFix"_qs, u"planFixHint"_qs, u"planFixWorse"_qs, u"plan3dCaption"_qs, u"planButton"_qs, u"planPill"_qs, u"planPillHint"_qs}},
        {u"exposeEinstellungen.texte"_qs, "Exposé-Einstellungen", {u"farbschema"_qs, u"primaer"_qs, u"akzent"_qs, u"farbeUngueltig"_qs, u"logo"_qs, u"logoHinweis"_qs, u"logoZuGross"_qs, u"schrift"_qs, u"profilHinweis"_qs, u"disclaimer"_qs, u"disclaimerPlatzhalter"_qs, u"speichern"_qs, u"gespeichert"_qs, u"offen"_qs, u"allesGespeichert"_qs}},
        {u"schreibhilfe.fehler"_qs, "Fehler der KI-Funktionen", {u"zuViele"_qs, u"zuVieleText"_qs, u"anmelden"_qs}},
        {u"textbausteine.verwaltung"_qs, "Textbausteine verwalten", {u"loeschenText"_qs, u"doppelt"_qs}},
        {u"textFormat.texte"_qs, "Formatleiste", {u"leiste"_qs, u"fett"_qs, u"kursiv"_qs, u"gross"_qs, u"rivur"_qs, u"nummer"_qs, u"vorschau"_qs, u"vorschauHinweis"_qs, u"bearbeiten"_qs, u"bearbeitenHinweis"_qs, u"leer"_qs}},
        {u"basis.preisWechsel"_qs, "Preisfrage beim Wechsel Miete und Kauf", {u"titel"_qs, u"zuMiete"_qs, u"wegVonMiete"_qs, u"loeschen"_qs, u"behalten"_qs}},
        {u"basis.texte"_qs, "Basisdaten", {u"vermarktung"_qs, u"objektart"_qs, u"objekttyp"_qs, u"nutzungsart"_qs, u"interneId"_qs}},
        {u"verlauf.texte"_qs, "Änderungsverlauf", {u"von"_qs, u"system"_qs, u"unbekannt"_qs, u"textGeaendert"_qs, u"titel"_qs, u"mehr"_qs, u"leer"_qs, u"ja"_qs, u"nein"_qs}},
        {u"objektAnsicht"_qs, "Objektansicht", {u"ja"_qs, u"keineZahl"_qs}},
    };
}

// The fixed paths of the valuation texts.
inline QList<Nachschlag> bewertungsPfade() {
    // All eight rows lie at or below "bewertung.texte". Nested maps such as "rangeBar" or
    // "umkreis" have rows of their own, whereas the two pdf texts are written as dotted keys in
    // the first row; both spellings lead to the same kind of full path. The lists are not the
    // whole of these maps: bildschirmTexte() adds further keys for "bewertung.texte", "umkreis"
    // and "vergleichsobjekte". The keys under "fields" name valuation inputs and differ in part
    // from the listing field keys: "energyClass" stands here, "efficiencyClass" in
    // verwendeteFelder().
    return {
        {u"bewertung.texte"_qs, "Bewertung", {u"openButton"_qs, u"dialogTitle"_qs, u"dialogDescription"_qs, u"calculate"_qs, u"cancelAnalysis"_qs, u"submitHint"_qs, u"notesHint"_qs, u"energyPending"_qs, u"liveAiNote"_qs, u"fromListingLabel"_qs, u"fromListingPlaceholder"_qs, u"moreAccuracyTitle"_qs, u"moreAccuracySubtitle"_qs, u"renovationHint"_qs, u"renovationPartsHint"_qs, u"renovationSuggestion"_qs, u"processingKicker"_qs, u"processingTitle"_qs, u"processingSubtitle"_qs, u"resultKicker"_qs, u"resultTitle"_qs, u"resultSubtitle"_qs, u"saleTitle"_qs, u"rentTitle"_qs, u"perSqmSaleLabel"_qs, u"perSqmRentLabel"_qs, u"rangeLabel"_qs, u"listedPriceDelta"_qs, u"valuationPillLabel"_qs, u"valuationDeviationAbove"_qs, u"valuationDeviationBelow"_qs, u"priceButtonLabel"_qs, u"confidenceWhyTitle"_qs, u"whyValueTitle"_qs, u"whyFactorTemplate"_qs, u"factorsTitle"_qs, u"riskFlagsTitle"_qs, u"missingTitle"_qs, u"fallbackTitle"_qs, u"dataSourcesTitle"_qs, u"disclaimer"_qs, u"detailsToggle"_qs, u"detailsToggleHint"_qs, u"historyTitle"_qs, u"saveSectionTitle"_qs, u"saveSectionHint"_qs, u"saveToListing"_qs, u"savedBadge"_qs, u"savedToast"_qs, u"saveFailedToast"_qs, u"showInExpose"_qs, u"showInExposeHint"_qs, u"pdf.button"_qs, u"pdf.error"_qs}},
        {u"bewertung.texte.placeholders"_qs, "Bewertung", {u"postalCode"_qs, u"rooms"_qs, u"squareMeters"_qs, u"yearBuilt"_qs, u"notes"_qs}},
        {u"bewertung.texte.vergleichsobjekte"_qs, "Bewertung", {u"titel"_qs, u"untertitel"_qs, u"hinzufuegen"_qs, u"entfernen"_qs, u"ort"_qs, u"wohnflaeche"_qs, u"preis"_qs, u"baujahr"_qs, u"angeboten"_qs, u"verkauft"_qs, u"statusKeins"_qs}},
        {u"bewertung.texte.perSqmCompare"_qs, "Bewertung", {u"title"_qs, u"ownLabel"_qs, u"medianNote"_qs, u"medianNoteEqual"_qs}},
        {u"bewertung.texte.priceExplorer"_qs, "Bewertung", {u"toggle"_qs, u"hint"_qs, u"sliderLabel"_qs, u"chosenLabel"_qs, u"deltaLabel"_qs, u"perSqmLabel"_qs, u"reset"_qs}},
        {u"bewertung.texte.rangeBar"_qs, "Bewertung", {u"recommendationLabel"_qs, u"anchorMarkerLabel"_qs, u"comparableMarkerLabel"_qs, u"listedMarkerLabel"_qs, u"srSummary"_qs, u"srAnchor"_qs, u"srComparables"_qs, u"srListed"_qs}},
        {u"bewertung.texte.umkreis"_qs, "Bewertung", {u"titelMakler"_qs, u"spanne"_qs, u"perzentil"_qs, u"baujahr"_qs, u"bereichGuenstig"_qs, u"bereichMitte"_qs, u"bereichTeuer"_qs, u"bereichHinweisAngebote"_qs, u"lageUnteresMittelfeld"_qs, u"diesesObjekt"_qs, u"vergleichsangebot"_qs, u"eigenAngeboten"_qs, u"eigenMarke"_qs, u"ebeneFallback"_qs}},
        {u"bewertung.texte.fields"_qs, "Bewertung", {u"propertyType"_qs, u"livingArea"_qs, u"renovationPercent"_qs, u"postalCode"_qs, u"rooms"_qs, u"yearBuilt"_qs, u"condition"_qs, u"plotArea"_qs, u"energyClass"_qs, u"modernizedIn"_qs, u"parkingCount"_qs, u"balconyTerrace"_qs, u"floor"_qs, u"notes"_qs, u"countryProfile"_qs, u"renovatedParts"_qs}},
    };
}


// Keys that the screens look up in the catalog.
inline QList<Nachschlag> bildschirmTexte() {
    // Most rows extend a map that another table already names, often with the counterpart of a key
    // listed there: "transkriptAusblenden" here and "transkriptAnzeigen" in abschnittsTexte(), or
    // "zurueckKnopfEins" here and "zurueckKnopfViele" there. Others, such as "glocke", "offMarket"
    // and the two "projekt" maps, occur in this table alone. The tables may overlap:
    // "verbindenFehlerZeit" of "portale.texte" is in both, so adding up the list lengths counts it
    // twice. Before removing a key as unused, search all three text tables, since a path in one of
    // them says nothing about the others.
    return {
        {u"bewertung.texte"_qs, "Bewertungsergebnis", {u"marketComparablesSubtitle"_qs, u"pdf.pending"_qs}},
        {u"bewertung.texte.umkreis"_qs, "Angebote im Umkreis", {u"titelAngebote"_qs, u"titelStatistik"_qs, u"bereichHinweisStatistik"_qs, u"eigenVerkauft"_qs, u"lageUnten"_qs, u"lageMitte"_qs, u"lageOberesMittelfeld"_qs, u"lageOben"_qs}},
        {u"bewertung.texte.vergleichsobjekte"_qs, "Eigene Vergleichsobjekte", {u"statusEins"_qs, u"statusGenug"_qs}},
        {u"projekt.anlage"_qs, "Einheiten eines Hauses", {u"leerTitel"_qs, u"leerSatz"_qs, u"imWeb"_qs, u"kaltmiete"_qs, u"vermietet"_qs, u"leerstehend"_qs, u"nichtAngegeben"_qs, u"ohnePreis"_qs, u"doppelt"_qs, u"frage"_qs, u"einzelnName"_qs, u"einzelnSatz"_qs, u"ganzName"_qs, u"ganzSatz"_qs, u"nichtEinzeln"_qs, u"anDiePortale"_qs, u"zumHaus"_qs, u"fotosVomHaus"_qs}},
        {u"glocke"_qs, "Glocke und Mitteilungsliste", {u"title"_qs, u"tabActive"_qs, u"tabDone"_qs, u"noNotifications"_qs, u"noDismissed"_qs, u"markAllRead"_qs, u"dismissAll"_qs, u"open"_qs, u"markDone"_qs, u"restore"_qs, u"delete"_qs}},
        {u"offMarket"_qs, "Hinweis auf Off-Market-Vermarktung", {u"eigenTitel"_qs, u"eigenText"_qs}},
        {u"objektPortale.texte"_qs, "Portalkarte und Portalblatt", {u"einleitung"_qs, u"nichtVerifiziert"_qs, u"gesperrt"_qs, u"anbieterIdFehlt"_qs, u"anbieterIdErgaenzen"_qs, u"pflichtFehlt"_qs, u"jetztEintragen"_qs, u"geaendert"_qs, u"zuletztUebertragen"_qs, u"kennung"_qs, u"laeuftAusgeschaltet"_qs, u"zugangEinrichten"_qs, u"erneutKnopf"_qs, u"fussnote"_qs, u"neuAnlegenTitel"_qs, u"neuAnlegenText"_qs, u"neuAnlegenAndere"_qs, u"neuAnlegenKnopf"_qs, u"kontaktZusatz"_qs, u"nichtVerbunden"_qs, u"zurueckKnopfEins"_qs}},
        {u"portale.texte"_qs, "SFTP-Blatt", {u"testing"_qs, u"verbindenFehlerLogin"_qs, u"verbindenFehlerServer"_qs, u"verbindenFehlerZeit"_qs, u"verbindenFehlerOrdner"_qs}},
        {u"konto.sicherheit"_qs, "Sicherheitsseite", {u"passwordForgot"_qs}},
        {u"unterlagen.texte"_qs, "Transkript der Unterlagen", {u"transkriptAusblenden"_qs}},
        {u"assistent.texte"_qs, "Assistent: Seitenhilfe", {u"aufDieserSeite"_qs, u"haeufigeFragen"_qs, u"erklaerenHinweis"_qs}},
        {u"eigentuemerEinblick.texte"_qs, "Eigentümerbericht", {u"kopieren"_qs, u"kopiert"_qs, u"nichtErstellt"_qs, u"nichtVerschickt"_qs}},
        {u"projekt.texte"_qs, "Einheitenliste eines Projekts", {u"leerTitel"_qs, u"leerSatz"_qs, u"projektOffline"_qs, u"keineMitStand"_qs, u"verkaufsstand"_qs}},
    };
}

// Listing field keys that the program reads or writes, by where they are used.
inline QList<Nachschlag> verwendeteFelder() {
    // The first member is empty in each row because these keys belong to listing fields and have
    // no text path. Rows are grouped by the part of the program that uses the field, so a field is
    // repeated wherever it is needed: "yearBuilt" stands in four rows, for the demo data, the
    // valuation, the chat and the import. The repeats keep each group complete by itself. If one
    // part stops using a field, take the key out of that row only; the field is still in use while
    // another row names it. For a list of distinct fields, collect the rows into a set.
    return {
        {{}, "Objektmodell und Projekte", {u"currency"_qs, u"haus"_qs, u"marketingType"_qs, u"mainCategory"_qs, u"objectType"_qs, u"usageType"_qs, u"scoutId"_qs, u"objectTitle"_qs, u"descriptionText"_qs, u"importRestText"_qs, u"purchasePrice"_qs, u"coldRent"_qs, u"priceOnRequest"_qs, u"bidOnly"_qs, u"groundLease"_qs, u"groundLeaseExpiry"_qs, u"groundLeaseGrantor"_qs, u"groundRent"_qs, u"groundRentDuration"_qs, u"einheitNr"_qs, u"apartmentNr"_qs, u"saleStatus"_qs, u"einzelverkauf"_qs, u"livingArea"_qs, u"highlightsText"_qs}},
        {{}, "Beispieldaten der Demo", {u"street"_qs, u"postalCode"_qs, u"city"_qs, u"country"_qs, u"rooms"_qs, u"bedrooms"_qs, u"bathrooms"_qs, u"floor"_qs, u"totalFloors"_qs, u"yearBuilt"_qs, u"modernizedIn"_qs, u"condition"_qs, u"quality"_qs, u"heatingTypes"_qs, u"flooring"_qs, u"kitchenTypes"_qs, u"parkingTypes"_qs, u"elevatorType"_qs, u"guestWc"_qs, u"hasBasement"_qs, u"balconyTerrace"_qs, u"energyCertAvailable"_qs, u"energyCertType"_qs, u"energyConsumption"_qs, u"energyDemand"_qs, u"efficiencyClass"_qs, u"utilityCosts"_qs, u"maintenanceFee"_qs, u"addressPublic"_qs, u"viewMountains"_qs, u"commissionPercent"_qs, u"commissionRequired"_qs, u"availableFrom"_qs, u"equipmentText"_qs, u"locationText"_qs, u"plotArea"_qs, u"usableArea"_qs, u"garden"_qs, u"fireplace"_qs, u"officeArea"_qs, u"warmRent"_qs, u"deposit"_qs, u"barrierFree"_qs, u"commercialUse"_qs, u"development"_qs, u"buildability"_qs, u"petsAllowed"_qs, u"rented"_qs}},
        {{}, "Bewertung aus dem Objekt", {u"postalCode"_qs, u"livingArea"_qs, u"rooms"_qs, u"yearBuilt"_qs, u"condition"_qs, u"plotArea"_qs, u"modernizedIn"_qs, u"parkingCount"_qs, u"balconyTerrace"_qs, u"floor"_qs}},
        {{}, "Objekt-Chat und ImmoScout24-Ergänzung", {u"primaryEnergy"_qs, u"fuelTypes"_qs, u"heatingTypes"_qs, u"energyCertType"_qs, u"energyConsumption"_qs, u"energyDemand"_qs, u"efficiencyClass"_qs, u"yearBuilt"_qs, u"plotArea"_qs, u"livingArea"_qs, u"rooms"_qs, u"commissionText"_qs, u"energyCreated"_qs, u"energyValidUntil"_qs, u"energyCertAvailable"_qs, u"energyCertNotRequired"_qs, u"energyPassYear"_qs, u"energyBuildingType"_qs, u"hasBasement"_qs, u"parkingTypes"_qs}},
        {{}, "Portalregeln", {u"objectTitle"_qs, u"descriptionText"_qs, u"mainCategory"_qs, u"marketingType"_qs, u"objectType"_qs, u"usageType"_qs, u"scoutId"_qs, u"energyCertNotRequired"_qs, u"energyCreated"_qs, u"energyValidUntil"_qs}},
        {{}, "KI-Import", {u"objectTitle"_qs, u"mainCategory"_qs, u"marketingType"_qs, u"purchasePrice"_qs, u"livingArea"_qs, u"rooms"_qs, u"street"_qs, u"postalCode"_qs, u"city"_qs, u"descriptionText"_qs, u"yearBuilt"_qs, u"coldRent"_qs, u"plotArea"_qs}},
        {{}, "Objektansicht: Preise und Ausstattung", {u"firstOccupancy"_qs, u"fullyRenovated"_qs, u"needsRenovation"_qs, u"wellMaintained"_qs, u"heatPump"_qs, u"parkingPrice"_qs}},
    };
}

// The placeholders that the readers fill, by text path; a "{name}" anywhere else would show as written.
inline QHash<QString, QStringList> gefuelltePlatzhalter() {
    // The plural placeholder, shared by eleven texts of "objektPortale.texte". It is not the same
    // as "name", which two other texts of that map use: "pflichtFehlt" and "laeuftAusgeschaltet".
    // Changing this one string changes the expected placeholder of all eleven entries at once, so
    // a text that should take a single name needs its own list instead.
    const auto namen = u"namen"_qs;
    // The key is the full path, and each one is a map path plus key from the three text tables.
    // The value lists names without braces: "planCheckDiff" may contain {n} and {m}. Names are
    // fixed per text, not per meaning; a number is "n", "anzahl" or "count" depending on the
    // entry. Singular and plural forms are separate texts: "anzahlEins" and "anzahlViele" both
    // take {n}, but of "titelEins" and "titelMehr" only the second has an entry. Write each path
    // once, because in a QHash a second entry with the same key replaces the first instead of
    // adding its names.
    return {
        {u"verlauf.texte.von"_qs, {u"name"_qs}},
        {u"bildKi.texte.planVermerkKept"_qs, {u"v"_qs}},
        {u"bildKi.texte.planVermerkDropped"_qs, {u"v"_qs}},
        {u"bildKi.texte.planCheckOk"_qs, {u"n"_qs}},
        {u"bildKi.texte.planCheckDiff"_qs, {u"n"_qs, u"m"_qs}},
        {u"bildKi.texte.planFixWorse"_qs, {u"n"_qs}},
        {u"portale.is24.karte.verbundenSeit"_qs, {u"datum"_qs}},
        {u"portale.is24.karte.anzahlEins"_qs, {u"n"_qs}},
        {u"portale.is24.karte.anzahlViele"_qs, {u"n"_qs}},
        {u"portale.is24.karte.zuletztGeprueft"_qs, {u"zeit"_qs}},
        {u"portale.is24.karte.am"_qs, {u"zeit"_qs}},
        {u"portale.texte.verbindenFehlerZeit"_qs, {u"port"_qs}},
        {u"objektPortale.texte.planNeu"_qs, {namen}},
        {u"objektPortale.texte.planAktualisieren"_qs, {namen}},
        {u"objektPortale.texte.planZurueckziehen"_qs, {namen}},
        {u"objektPortale.texte.nebenbeiNeu"_qs, {namen}},
        {u"objektPortale.texte.nebenbeiAktualisieren"_qs, {namen}},
        {u"objektPortale.texte.zurueckTitel"_qs, {namen}},
        {u"objektPortale.texte.zurueckKnopfEins"_qs, {namen}},
        {u"objektPortale.texte.erneutText"_qs, {namen}},
        {u"objektPortale.texte.erneutNeuAnlegen"_qs, {namen}},
        {u"objektPortale.texte.neuAnlegenTitel"_qs, {namen}},
        {u"objektPortale.texte.neuAnlegenAndere"_qs, {namen}},
        {u"objektPortale.texte.pflichtFehlt"_qs, {u"name"_qs, u"felder"_qs}},
        {u"objektPortale.texte.laeuftAusgeschaltet"_qs, {u"name"_qs}},
        {u"objektPortale.texte.zuletztUebertragen"_qs, {u"zeit"_qs}},
        {u"objektPortale.texte.kennung"_qs, {u"id"_qs}},
        {u"importPruefung.texte.titelMehr"_qs, {u"n"_qs}},
        {u"importPruefung.texte.alleZeigen"_qs, {u"n"_qs}},
        {u"unterlagen.texte.zuGrossText"_qs, {u"name"_qs}},
        {u"unterlagen.texte.passtNichtText"_qs, {u"name"_qs}},
        {u"unterlagen.texte.hinzugefuegtViele"_qs, {u"anzahl"_qs}},
        {u"textbausteine.verwaltung.loeschenText"_qs, {u"titel"_qs}},
        {u"fotoStudio.texte.eraseCount"_qs, {u"n"_qs}},
        {u"fotoStudio.texte.redactCount"_qs, {u"n"_qs}},
        {u"konto.loeschen.texte.adresse"_qs, {u"service"_qs}},
        {u"konto.loeschen.texte.bitteSchreiben"_qs, {u"service"_qs}},
        {u"konto.loeschen.texte.ohneAntragsweg"_qs, {u"service"_qs}},
        {u"objektChat.texte.nichtImFormular"_qs, {u"felder"_qs}},
        {u"objektChat.texte.unbekannteFelder"_qs, {u"felder"_qs}},
        {u"objektChat.texte.anzahlUebernehmen"_qs, {u"anzahl"_qs}},
        {u"objektChat.texte.pflichtOffen"_qs, {u"anzahl"_qs}},
        {u"assistent.karte.benanntLoeschen"_qs, {u"titel"_qs}},
        {u"assistent.karte.benanntVerschieben"_qs, {u"titel"_qs}},
        {u"assistent.karte.neueZeit"_qs, {u"zeit"_qs}},
        {u"eigentuemerEinblick.texte.gueltig"_qs, {u"tage"_qs}},
        {u"eigentuemerEinblick.texte.verschicktAn"_qs, {u"empfaenger"_qs}},
        {u"bewertung.texte.renovationSuggestion"_qs, {u"percent"_qs}},
        {u"bewertung.texte.listedPriceDelta"_qs, {u"delta"_qs}},
        {u"bewertung.texte.valuationDeviationAbove"_qs, {u"percent"_qs}},
        {u"bewertung.texte.valuationDeviationBelow"_qs, {u"percent"_qs}},
        {u"bewertung.texte.whyFactorTemplate"_qs, {u"factor"_qs}},
        {u"bewertung.texte.perSqmCompare.medianNote"_qs, {u"delta"_qs}},
        {u"bewertung.texte.rangeBar.srSummary"_qs, {u"min"_qs, u"max"_qs, u"value"_qs, u"zone"_qs}},
        {u"bewertung.texte.rangeBar.srAnchor"_qs, {u"value"_qs}},
        {u"bewertung.texte.rangeBar.srListed"_qs, {u"delta"_qs}},
        {u"bewertung.texte.rangeBar.srComparables"_qs, {u"count"_qs}},
        {u"bewertung.texte.umkreis.titelMakler"_qs, {u"anzahl"_qs, u"art"_qs}},
        {u"bewertung.texte.umkreis.titelAngebote"_qs, {u"anzahl"_qs, u"art"_qs, u"km"_qs}},
        {u"bewertung.texte.umkreis.titelStatistik"_qs, {u"art"_qs, u"ebene"_qs, u"quelle"_qs}},
        {u"bewertung.texte.umkreis.spanne"_qs, {u"von"_qs, u"bis"_qs}},
        {u"bewertung.texte.umkreis.perzentil"_qs, {u"p"_qs}},
        {u"bewertung.texte.umkreis.baujahr"_qs, {u"jahr"_qs}},
    };
}
// Every thinking step's subtitle may use the values of the valuation input.
inline QStringList denkschrittPlatzhalter() {
    // One list for all steps, which is why it stands apart from the table keyed by text path: a
    // subtitle may use some of these names or none. They are the names of the valuation input and
    // all appear as keys under "bewertung.texte.fields", but not all are listing field keys;
    // "propertyType" and "energyClass" are missing from verwendeteFelder(). The other keys under
    // "fields", such as "plotArea" or "floor", are not allowed as placeholders here. Add a name
    // only together with the code that fills it.
    return {u"postalCode"_qs, u"propertyType"_qs, u"livingArea"_qs, u"rooms"_qs, u"yearBuilt"_qs, u"condition"_qs, u"energyClass"_qs};
}
