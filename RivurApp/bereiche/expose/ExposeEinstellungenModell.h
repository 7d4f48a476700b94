#pragma once

#include "daten/ExposeEinstellungenDaten.h"
#include "design/Farbe.h"
#include "design/Zustandsknopf.h"
#include "katalog/KatalogExpose.h"
#include "kern/Aufgaben.h"

#include <QColor>
#include <QObject>

#include <optional>

class Uhr;

// The exposé design page's view model: one working copy of the office's settings (`stand`)
// beside the copy last loaded or saved (`gespeichert`). Unsaved changes compare the two save
// payloads, so trailing spaces or an explicit "on" for a missing switch are none. Saves and
// image uploads run in the application's scope and reach the model only while it lives; the
// load runs in the model's own scope, once each time the page comes on screen.
class ExposeEinstellungenModell : public QObject {
    Q_OBJECT
public:
    using Wahl = KatalogExposeEinstellungen::Wahl;
    using Vorlage = KatalogExposeEinstellungen::Farbe;

    struct Teile {
        ExposeEinstellungenDaten& daten;
        const std::optional<KatalogExposeEinstellungen>& katalog;
        Uhr& uhr;
        AufgabenBereich& aktionen;
    };
    enum class Ansicht { laedt, fehler, formular };
    struct Status {
        QString text;
        QString symbol;
        Farbe farbe;
        bool operator==(const Status&) const = default;
    };
    // The type of picked image bytes: the file extension and media type sent with the upload.
    struct Bildtyp {
        QString endung;
        QString mime;
        bool operator==(const Bildtyp&) const = default;
    };

    static constexpr std::chrono::milliseconds fertigDauer{1400};

    explicit ExposeEinstellungenModell(Teile teile, QObject* eltern = nullptr);

    Ansicht ansicht() const;
    const std::optional<KatalogExposeEinstellungen>& katalog() const { return m_katalog; }
    const std::optional<ExposeEinstellungen>& stand() const { return m_stand; }
    const std::optional<ExposeEinstellungen>& gespeichert() const { return m_gespeichert; }
    const std::optional<QString>& ladeFehler() const { return m_ladeFehler; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<QString>& bildLaedt() const { return m_bildLaedt; }

    bool hatAenderungen() const;
    bool farbenGueltig() const { return m_stand && m_stand->farbenGueltig(); }
    bool kannSpeichern() const { return hatAenderungen() && farbenGueltig() && !m_knopf.laeuft(); }
    Status status() const;
    // The catalog's text of that field; empty without the catalog section.
    QString text(QString KatalogExposeEinstellungen::Texte::*feld) const;

    // The working copy's values ("" and on while there is none).
    QString wert(const QString& schluessel) const;
    bool schalter(const QString& schluessel) const;
    // Every text control writes here: it clears `meldung`.
    void setzeText(const QString& schluessel, const QString& text);
    void setzeSchalter(const QString& schluessel, bool an);
    // The colour of a colour key, neutral gray when its text is no colour.
    QColor farbe(const QString& schluessel) const;
    // The colour well: lower-case hex; `meldung` stays.
    void setzeFarbe(const QString& schluessel, const QColor& farbe);
    bool vorlageGewaehlt(const Vorlage& vorlage) const;
    void vorlageWaehlen(const Vorlage& vorlage);
    // A cover page or picker option is chosen when the stored text equals its value exactly.
    void titelseiteWaehlen(const QString& wert);

    // The trimmed image path of an image key; nothing when empty.
    std::optional<QString> bildPfad(const QString& schluessel) const;
    // A picked image file for "logo_path" or "agent_photo_path": over 2 MiB refused, then
    // uploaded as picked; the returned path goes into the working copy only.
    void bildDateiUebernehmen(const QString& schluessel, const QString& datei);
    void bildUebernehmen(const QString& schluessel, const QByteArray& daten);
    // "Entfernen": JSON null; the stored file stays.
    void bildEntfernen(const QString& schluessel);
    static Bildtyp bildtyp(const QByteArray& daten);
    static QString bildOrdner(const QString& schluessel);

    void laden();
    // The page went off screen: its load ends.
    void ladenAbbrechen() { m_laden.abbrechen(); }
    void speichern();
    void verwerfen();

signals:
    void geaendert();
    // The working copy was replaced whole (a load or "Verwerfen"): every control reads again.
    void standErsetzt();

private:
    void melden(const QString& text);

    ExposeEinstellungenDaten& m_daten;
    std::optional<KatalogExposeEinstellungen> m_katalog;
    Uhr& m_uhr;
    AufgabenBereich& m_aktionen;
    std::optional<ExposeEinstellungen> m_stand;
    std::optional<ExposeEinstellungen> m_gespeichert;
    std::optional<QString> m_ladeFehler;
    std::optional<QString> m_meldung;
    std::optional<QString> m_bildLaedt;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    AufgabenBereich m_laden{this};
    AufgabenBereich m_aufgaben{this};
};
