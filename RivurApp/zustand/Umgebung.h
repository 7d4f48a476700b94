#pragma once

#include "daten/Dienste.h"
#include "kern/Aufgaben.h"
#include "kern/Einstellungen.h"
#include "kern/Uhr.h"
#include "model/Sitzungsstand.h"
#include "services/NetzLage.h"
#include "services/Rekorder.h"
#include "services/WebAnmeldung.h"

#include <QByteArray>
#include <QDateTime>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class Katalog;
class TonSpieler;

// What the application runs on: the data sources of one side (all live or all demo), the
// settings, the clock, the catalog, the network state and the image fetches of that side. Only
// the start-up code (RivurApp/start/) builds one; everything else reads it.
struct Umgebung {
    using BildHolen = std::function<QCoro::Task<QByteArray>(QUrl, Abbruch)>;
    using BildVorladen = std::function<QCoro::Task<void>(QUrl, Abbruch)>;
    using GespeichertAm = std::function<QCoro::Task<std::optional<QDateTime>>(QUuid, Abbruch)>;

    const Dienste& dienste;
    Einstellungen& einstellungen;
    Uhr& uhr;
    const Katalog& katalog;
    // Shared with the start-up code that made it.
    std::shared_ptr<NetzLage> netz;
    bool demo = false;
    // Demo mode: the user "RivurDemoAngemeldet" signs in.
    std::optional<Nutzer> demoNutzer;
    // The bytes and the cached copy of an image address.
    BildHolen bildHolen;
    BildVorladen bildVorladen;
    // When the offline store last kept a listing (live only; none: no stored copies).
    GespeichertAm gespeichertAm;
    // The operator's support address as the settings give it now (withdrawal texts).
    std::function<QString()> supportAdresse;
    // The application's version from the backend configuration; none without one.
    std::optional<QString> version;
    // The public web site's host (the legal texts' callback form).
    QString seitenHost;
    // The web application's base address, and the web sign-in layer with its hook that sees every
    // incoming link first (true: taken).
    QUrl webBasis;
    std::shared_ptr<WebAnmeldung> webAnmeldung;
    std::function<bool(const QString&)> linkAnnehmen;
    // A new capture for a recorder (each recorder holds its own).
    std::function<std::unique_ptr<Tonaufnahme>()> tonaufnahme;
    // A player for an audio note, and whether the machine has an audio output to play into;
    // none: the media module's.
    std::function<std::unique_ptr<TonSpieler>()> tonSpieler;
    std::function<bool()> tonAusgabe;
};
