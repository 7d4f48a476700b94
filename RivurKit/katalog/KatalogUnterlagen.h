#pragma once

#include "katalog/KatalogLesen.h"

// The card of doubtful fields on a newly imported listing.
struct KatalogImportPruefung {
    KatalogTexte grundfelder;
    KatalogTexte stand;
    qint64 zuerst = 0;
    KatalogTexte texte;

    static KatalogImportPruefung lesen(const JSONLeser& l);
    // The text under the key, else the empty text.
    QString text(const QString& schluessel) const { return texte.value(schluessel); }
    friend bool operator==(const KatalogImportPruefung&, const KatalogImportPruefung&) = default;
};

// The documents card of a listing.
struct KatalogUnterlagen {
    static constexpr qint64 standardMaxBytes = 20971520;

    KatalogTexte texte;
    KatalogTexte gruppen;
    KatalogTexte uebernahme;
    QStringList angenommen;
    qint64 maxBytes = standardMaxBytes;
    KatalogTexte textbausteine;

    static KatalogUnterlagen lesen(const JSONLeser& l);
    // The text under the key, else the key itself.
    QString text(const QString& schluessel) const { return texte.value(schluessel, schluessel); }
    QString gruppenTitel(const QString& gruppe) const { return gruppen.value(gruppe, gruppe); }
    QString uebernahmeText(const QString& stand) const { return uebernahme.value(stand, stand); }
    friend bool operator==(const KatalogUnterlagen&, const KatalogUnterlagen&) = default;
};

// Texts, option lists, weights and the empty input of the valuation screens.
struct KatalogBewertung {
    JSONWert texte;
    QStringList objektarten, zustaende, energieklassen, laender, teile;
    QHash<QString, double> gewichte;
    QStringList denkschritte;
    // The input a new valuation form starts with, an object (BewertungsEingabe::start reads it).
    JSONWert leer;
    JSONWert pdfLabels;

    static KatalogBewertung lesen(const JSONLeser& l);
    // The text at a dotted path of `texte` with placeholders filled; "" when there is none.
    QString text(QStringView pfad, const PlatzhalterWerte& werte = {}) const { return texte.text(pfad, werte); }
    // The members of `pdfLabels` when it is an object, else an empty map.
    JSONWert::Objekt pdfLabelStart() const { return pdfLabels.objektWert().value_or(JSONWert::Objekt()); }
    friend bool operator==(const KatalogBewertung&, const KatalogBewertung&) = default;
};

// The default checklist of a listing and the checklist card's messages.
struct KatalogCheckliste {
    QStringList standard;
    KatalogTexte meldungen;

    static KatalogCheckliste lesen(const JSONLeser& l);
    // The message under the key, else the empty text.
    QString meldung(const QString& schluessel) const { return meldungen.value(schluessel); }
    friend bool operator==(const KatalogCheckliste&, const KatalogCheckliste&) = default;
};
