#pragma once

#include <QImage>

#include "daten/ExposeDaten.h"
#include "daten/ExposeEinstellungenDaten.h"
#include "demo/DemoBestand.h"
#include "demo/Gesperrt.h"

// The exposé in demo mode: a plain two-page PDF with the listing's title and the layout's name.
class DemoExpose final : public ExposeDaten {
public:
    explicit DemoExpose(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<ExposeErgebnis> exposeErstellen(QUuid objektID, ExposeVariante variante, Abbruch abbruch) override;

    static constexpr std::chrono::milliseconds dauer{2000};
    // The heading: the listing's title, else its address, else "Objekt ohne Titel"; "Objekt"
    // for an unknown listing.
    static QString titel(const std::optional<Objekt>& objekt);
    // The listing's first photo, read from the demo's image store; none without one.
    static std::optional<QImage> titelFoto(const std::optional<Objekt>& objekt);
    // Two pages; the cover shows the photo (else a beige box) above the heading's line.
    static QByteArray pdf(const QString& titel, const QString& layout, const std::optional<QImage>& foto = {});

private:
    DemoBestand& m_bestand;
};

// The office's exposé settings in demo mode: one process-wide saved record; until something is
// saved, the demo office values over the catalog's defaults.
class DemoExposeEinstellungen final : public ExposeEinstellungenDaten {
public:
    explicit DemoExposeEinstellungen(DemoBestand& bestand) : m_bestand(bestand) {}

    QCoro::Task<ExposeEinstellungen> exposeEinstellungenLaden(Abbruch abbruch) override;
    QCoro::Task<void> exposeEinstellungenSpeichern(ExposeEinstellungen einstellungen, Abbruch abbruch) override;
    QCoro::Task<void> wasserzeichenSpeichern(bool an, std::optional<QString> logoPfad, JSONWert konfiguration,
                                             Abbruch abbruch) override;
    QCoro::Task<void> checklistenVorlageSpeichern(QList<CheckEintrag> eintraege, Abbruch abbruch) override;
    QCoro::Task<QString> exposeDateiHochladen(QByteArray daten, QString ordner, QString endung, QString typ,
                                              Abbruch abbruch) override;

    static JSONWert::Objekt demoWerte();
    static Gesperrt<std::optional<ExposeEinstellungen>>& speicher();

private:
    DemoBestand& m_bestand;
};
