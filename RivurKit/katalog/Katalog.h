#pragma once

#include "katalog/KatalogAssistent.h"
#include "katalog/KatalogBildKi.h"
#include "katalog/KatalogExpose.h"
#include "katalog/KatalogFoto.h"
#include "katalog/KatalogKonto.h"
#include "katalog/KatalogObjekt.h"
#include "katalog/KatalogPortale.h"
#include "katalog/KatalogUnterlagen.h"
#include "katalog/KatalogVerlauf.h"

#include <exception>

// The two catalog-specific loading errors.
class KatalogFehler : public std::exception {
public:
    enum class Art { format, fehlt };

    static KatalogFehler format(qint64 gefunden) { return KatalogFehler(Art::format, gefunden); }
    static KatalogFehler fehlt() { return KatalogFehler(Art::fehlt, 0); }

    Art art() const { return m_art; }
    // The format number found (case format).
    qint64 gefunden() const { return m_gefunden; }
    QString text() const;
    const char* what() const noexcept override { return m_what.constData(); }
    friend bool operator==(const KatalogFehler& a, const KatalogFehler& b) {
        return a.m_art == b.m_art && a.m_gefunden == b.m_gefunden;
    }

private:
    KatalogFehler(Art art, qint64 gefunden);
    Art m_art;
    qint64 m_gefunden;
    QByteArray m_what;
};

// The catalog file could not be read.
class KatalogLesefehler : public std::exception {
public:
    explicit KatalogLesefehler(QString beschreibung) : m_text(std::move(beschreibung)), m_what(m_text.toUtf8()) {}
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_text;
    QByteArray m_what;
};

// The typed catalog of texts, option lists, listing sections and fields, rules and limits.
// Loaded once from the resource ":/katalog.json"; the shared instance never changes.
class Katalog {
public:
    using Eintrag = KatalogEintrag;
    using Schritt = KatalogSchritt;
    using Objekttyp = KatalogObjekttyp;
    using ObjektAbschnitt = KatalogObjektAbschnitt;
    using ObjektAnsicht = KatalogObjektAnsicht;
    using Basis = KatalogBasis;
    using Verlauf = KatalogVerlauf;
    using Projekt = KatalogProjekt;
    using TextFormatLeiste = KatalogTextFormatLeiste;
    using Textbausteine = KatalogTextbausteine;
    using Schreibhilfe = KatalogSchreibhilfe;
    using ExposeVarianten = KatalogExposeVarianten;
    using BildKiKatalog = KatalogBildKi;
    using PortaleKatalog = KatalogPortale;
    using ObjektPortaleKatalog = KatalogObjektPortale;
    using ImportPruefKatalog = KatalogImportPruefung;
    using UnterlagenKatalog = KatalogUnterlagen;
    using ChecklistenKatalog = KatalogCheckliste;
    using BewertungsKatalog = KatalogBewertung;
    using VeroeffentlichenKatalog = KatalogVeroeffentlichen;
    using TeamKatalog = KatalogTeam;
    using ProfilKatalog = KatalogProfil;
    using WiderrufKatalog = KatalogWiderruf;
    using Rechtstext = KatalogRechtstext;
    using FotoStudioKatalog = KatalogFotoStudio;
    using ObjektLinksKatalog = KatalogObjektLinks;
    using ChatKatalog = KatalogChat;
    using KontoKatalog = KatalogKonto;
    using AssistentKatalog = KatalogAssistent;
    using EinblickKatalog = KatalogEinblick;
    using WasserzeichenKatalog = KatalogWasserzeichen;
    using ExposeEinstellungenKatalog = KatalogExposeEinstellungen;

    // The format number this program reads.
    static constexpr qint64 formatNummer = 1;
    // The field under which an AI import leaves the text it placed nowhere else.
    static inline const QString importRestSchluessel = QStringLiteral("importRestText");
    static inline const QString ressource = QStringLiteral(":/katalog.json");

    qint64 format = 0;
    QHash<QString, QList<Eintrag>> auswahl;
    QList<Schritt> schritte;
    QList<Objekttyp> objekttypen;
    QHash<QString, QStringList> relevanz;
    QList<Eintrag> kontaktarten;
    JSONWert texte;
    std::optional<Verlauf> verlauf;
    QList<ObjektAbschnitt> objektAbschnitte;
    ObjektAnsicht objektAnsicht;
    Basis basis;
    QList<Eintrag> vermarktungsstaende;
    Projekt projekt;
    TextFormatLeiste textFormat;
    Textbausteine textbausteine;
    Schreibhilfe schreibhilfe;
    std::optional<ExposeVarianten> exposeVarianten;
    std::optional<BildKiKatalog> bildKi;
    std::optional<PortaleKatalog> portale;
    std::optional<ObjektPortaleKatalog> objektPortale;
    std::optional<ImportPruefKatalog> importPruefung;
    std::optional<KatalogTexte> offMarket;
    std::optional<UnterlagenKatalog> unterlagen;
    std::optional<ChecklistenKatalog> checkliste;
    std::optional<BewertungsKatalog> bewertung;
    std::optional<VeroeffentlichenKatalog> veroeffentlichen;
    std::optional<TeamKatalog> team;
    std::optional<ProfilKatalog> profil;
    std::optional<WiderrufKatalog> widerruf;
    std::optional<QList<Rechtstext>> rechtstexte;
    std::optional<FotoStudioKatalog> fotoStudio;
    std::optional<ObjektLinksKatalog> objektLinks;
    std::optional<ChatKatalog> objektChat;
    std::optional<KontoKatalog> konto;
    std::optional<KatalogTexte> glocke;
    std::optional<AssistentKatalog> assistent;
    std::optional<EinblickKatalog> eigentuemerEinblick;
    std::optional<WasserzeichenKatalog> wasserzeichen;
    std::optional<ExposeEinstellungenKatalog> exposeEinstellungen;

    // The shared catalog; the first access loads the resource (once, from any thread). A
    // resource that does not load ends the program after writing the reason to stderr.
    static const Katalog& standard();
    // Decodes the file at `adresse`. Throws KatalogFehler (no address, wrong format number),
    // KatalogLesefehler (missing or unreadable file) or Dekodierfehler (does not fit the schema).
    static Katalog laden(const std::optional<QString>& adresse);
    // Decodes catalog bytes and checks the format number; throws like laden.
    static Katalog ausBytes(const QByteArray& bytes);
    // Decodes a catalog value without checking the format number; throws Dekodierfehler.
    static Katalog lesen(const JSONWert& wert);
    // laden, and on any error the reason on stderr and the end of the program.
    static Katalog ladenOderBeenden(const std::optional<QString>& adresse);

    // Display text of a stored value in an option list of `auswahl`: the stored key as it stands
    // (an import writes its choices through `auswahlWerte`).
    std::optional<QString> auswahlText(const QString& liste, const std::optional<QString>& wert) const;
    // The key of the option list `liste` that `roh` stands for: the key itself, else a key or a
    // label written in another case or with spaces around it (an AI import writes "wohnung" for
    // "apartment", whose label is "Wohnung"). Empty for no entry of the list; `roh` when there is
    // no such list.
    std::optional<QString> auswahlWert(const QString& liste, const QString& roh) const;
    // `wert` with every text of a field that has an option list (alone or in a list) as its key;
    // the rest as it stands.
    JSONWert auswahlWerte(const QString& feld, const JSONWert& wert) const;
    std::optional<Objekttyp> objekttyp(const std::optional<QString>& schluessel) const;
    // The title of a field key from the "stepN" objects of `texte`, in step number order.
    std::optional<QString> feldTitel(const QString& feldSchluessel) const;
    // The section "texte": title, description and the further description fields.
    ObjektAbschnitt texteAbschnitt() const;
    // texteAbschnitt, with the internal import rest text when the details hold it as text.
    ObjektAbschnitt texteAbschnittMitImport(const JSONWert::Objekt& werte) const;

    friend bool operator==(const Katalog&, const Katalog&) = default;
};
