#pragma once

#include "daten/ExposeEinstellungenDaten.h"
#include "design/Farbe.h"
#include "design/Zustandsknopf.h"
#include "katalog/KatalogFoto.h"
#include "kern/Aufgaben.h"
#include "wasserzeichen/Wasserzeichen.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

class BildDaten;
class Uhr;

// The office watermark page's view model: the switch, the watermark logo path and the
// configuration being edited beside the values last loaded or saved. Every change of the
// configuration redraws the preview on the sample photo at once; the office switch does not.
// The load and the logo fetch run in the model's own scope; saves and logo uploads run in the
// application's scope and reach the model only while it lives.
class WasserzeichenModell : public QObject {
    Q_OBJECT
public:
    using Holen = std::function<QCoro::Task<QByteArray>(QUrl, Abbruch)>;
    using Probe = std::function<const std::optional<QImage>&()>;

    struct Teile {
        ExposeEinstellungenDaten& daten;
        BildDaten& bilder;
        // The bytes of an image address (the image loader: 2xx only).
        Holen holen;
        const std::optional<KatalogWasserzeichen>& katalog;
        Uhr& uhr;
        AufgabenBereich& aktionen;
        Probe probe = &WasserzeichenModell::probeBild;
    };
    enum class Ansicht { laedt, fehler, formular };
    struct Stand {
        bool an = false;
        std::optional<QString> logoPfad;
        Wasserzeichen konfig;
        bool operator==(const Stand&) const = default;
    };
    struct Status {
        QString text;
        QString symbol;
        Farbe farbe;
        bool operator==(const Status&) const = default;
    };
    struct Bildtyp {
        QString endung;
        QString mime;
        bool operator==(const Bildtyp&) const = default;
    };

    static constexpr qsizetype logoMaxBytes = 2 * 1024 * 1024;
    static constexpr qsizetype textMax = 160;
    static constexpr std::chrono::milliseconds fertigDauer{1400};

    explicit WasserzeichenModell(Teile teile, QObject* eltern = nullptr);

    Ansicht ansicht() const;
    bool an() const { return m_stand.an; }
    const std::optional<QString>& logoPfad() const { return m_stand.logoPfad; }
    const std::optional<QString>& exposeLogo() const { return m_exposeLogo; }
    const Wasserzeichen& konfig() const { return m_stand.konfig; }
    const std::optional<Stand>& gespeichert() const { return m_gespeichert; }
    bool geladen() const { return m_geladen; }
    const std::optional<QString>& ladeFehler() const { return m_ladeFehler; }
    const std::optional<QImage>& logoBild() const { return m_logoBild; }
    const std::optional<QImage>& vorschau() const { return m_vorschau; }
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    bool laedtHoch() const { return m_laedtHoch; }

    // There are unsaved changes (never before the first load).
    bool geaendert() const;
    Status status() const;
    // The catalog's text of a key of the section "wasserzeichen"; the key itself without it.
    QString text(const QString& schluessel) const;
    // The logo the preview draws: the watermark logo, else the exposé logo.
    std::optional<QString> wirksamesLogo() const { return m_stand.logoPfad ? m_stand.logoPfad : m_exposeLogo; }

    void setzeAn(bool an);
    // Every control of the configuration writes through here; an equal value changes nothing.
    void setzeKonfig(const Wasserzeichen& konfig);
    // The text field: the first 160 UTF-16 units.
    void setzeInhalt(const QString& inhalt);
    // "Exposé-Logo nehmen".
    void exposeLogoNehmen();
    // The colour picker shows this; storing writes "#rrggbb".
    QColor textFarbe() const;
    void setzeTextFarbe(const QColor& farbe);

    void laden();
    // A picked logo file: over 2 MiB refused before it is read.
    void logoDateiHochladen(const QString& datei);
    void logoHochladen(const QByteArray& daten);
    void verwerfen();
    void speichern();
    void vorschauZeichnen();

    static QString inhaltGekuerzt(const QString& text);
    static QString hexAusgeschrieben(const QString& text);
    // A stored share as a whole percent, halves away from zero.
    static int prozent(double wert);
    static Bildtyp logoTyp(const QByteArray& daten);
    // The shipped sample photo ":/WasserzeichenProbe.jpg", read once (none included).
    static const std::optional<QImage>& probeBild();
    // The sample with the watermark drawn over it, at the sample's pixel size.
    // `stuecke` keeps the rendered logo and text between redraws; `vorige`, the last preview
    // when nothing else shows it any more, is drawn over again where the tiles were and are.
    static std::optional<QImage> vorschauBild(const QImage& probe, const Wasserzeichen& konfig,
                                              const std::optional<QImage>& logo, Wasserzeichen::Stuecke* stuecke,
                                              QImage vorige = {});

signals:
    // Any value of the page changed.
    void aktualisiert();
    // The values were replaced whole (a load or "Verwerfen"): every control reads again.
    void standErsetzt();
    void vorschauGezeichnet();

private:
    void logoPruefen();
    void logoLaden();
    void melden(const QString& text);
    void hochladenEnde();

    ExposeEinstellungenDaten& m_daten;
    BildDaten& m_bilder;
    Holen m_holen;
    std::optional<KatalogWasserzeichen> m_katalog;
    Uhr& m_uhr;
    AufgabenBereich& m_aktionen;
    Probe m_probe;
    Stand m_stand;
    std::optional<QString> m_exposeLogo;
    std::optional<Stand> m_gespeichert;
    bool m_geladen = false;
    std::optional<QString> m_ladeFehler;
    std::optional<QImage> m_logoBild;
    std::optional<QImage> m_vorschau;
    Wasserzeichen::Stuecke m_stuecke;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<QString> m_meldung;
    bool m_laedtHoch = false;
    // The logo path the current logo task was started for.
    std::optional<std::optional<QString>> m_logoFuer;
    AufgabenBereich m_laden{this};
    AufgabenBereich m_logo{this};
    AufgabenBereich m_aufgaben{this};
};
