#pragma once

#include "teile/FotoSchritte.h"
#include "design/Zustandsknopf.h"
#include "fotostudio/FotoRechner.h"
#include "fotostudio/FotoVorschauRechner.h"
#include "kern/Aufgaben.h"
#include "katalog/Katalog.h"
#include "model/BildAktion.h"
#include "model/BildUebersicht.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QUrl>

#include <chrono>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class BildDaten;
class FotoDaten;
class Uhr;

// The outcome of a save: an edited copy, or back to the unedited image.
struct FotoStudioZurueck {
    QString quelle;
    QString original;
    bool operator==(const FotoStudioZurueck&) const = default;
};
using FotoStudioWahl = std::variant<StudioErgebnis, FotoStudioZurueck>;

// The photo studio's view model: the recipe being edited with its undo and redo stacks, the
// tool, the loaded source with its preview renders, the look thumbnails, the save, and the
// stage's edits in the rectangle the stage draws the picture in. Renders run on workers
// (previews through FotoVorschauRechner, thumbnails on a low-priority pool) and are applied
// only while the model lives; the save runs in the scope it is given and outlives the sheet.
class FotoStudioModell : public QObject {
    Q_OBJECT
public:
    enum class Werkzeug { auto_, light, crop, perspective, erase, redact };
    static const QList<Werkzeug>& werkzeuge();
    static QString roh(Werkzeug w);
    static std::optional<Werkzeug> werkzeugAus(const QString& roh);
    static QString symbol(Werkzeug w);

    using Holen = std::function<QCoro::Task<QByteArray>(QUrl, Abbruch)>;
    using Fertig = std::function<void(const FotoStudioWahl&)>;

    struct Teile {
        BildDaten& bilder;
        FotoDaten& fotos;
        Holen holen;
        // The catalog's studio section; none: German fallbacks and raw keys.
        std::optional<KatalogFotoStudio> katalog;
        // The scope the save runs in (the application's).
        AufgabenBereich& dauer;
        // The press-and-hold gestures' clock.
        Uhr& uhr;
        // The preview render (tests record it); empty: the engine's.
        FotoVorschauRechner::Arbeit arbeit = {};
    };

    FotoStudioModell(Teile teile, QString pfad, StudioStart start, Fertig fertig, QObject* eltern = nullptr);

    // ---- texts ----
    QString text(const QString& schluessel, const QString& rueckfall) const;
    QString werkzeugTitel(Werkzeug w) const;
    QString reglerTitel(const QString& schluessel) const;
    QString lookTitel(const QString& id) const;
    const std::optional<KatalogFotoStudio>& katalog() const { return m_katalog; }

    // ---- state ----
    const QString& pfad() const { return m_pfad; }
    const StudioStart& start() const { return m_start; }
    const FotoRezept& rezept() const { return m_rezept; }
    const FotoSchritte& schritte() const { return m_schritte; }
    Werkzeug werkzeug() const { return m_werkzeug; }
    bool mehr() const { return m_mehr; }
    bool laedt() const { return m_laedt; }
    // Saving needs a loaded photo.
    bool sichernMoeglich() const { return !m_laedt && m_vorschauQuelle.has_value(); }
    // "1 Strich", "{n} Striche"; "1 Bereich", "{n} Bereiche".
    QString stricheText(qsizetype n) const;
    QString bereicheText(qsizetype n) const;
    bool rechnet() const { return m_rechnet; }
    bool zieht() const { return m_zieht; }
    bool zeigtOriginal() const { return m_zeigtOriginal; }
    double pinsel() const { return m_pinsel; }
    FotoRezept::Maske::Art maskenArt() const { return m_maskenArt; }
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int fehler() const { return m_fehler; }
    int schritt() const { return m_schritt; }
    const std::optional<QByteArray>& quellDaten() const { return m_quellDaten; }
    const std::optional<Pixelbild>& vorschauQuelle() const { return m_vorschauQuelle; }
    const QImage& bild() const { return m_bild; }
    const QImage& buehne() const { return m_buehne; }
    const QImage& roh() const { return m_roh; }
    const QImage& radiert() const { return m_radiert; }
    const QMap<QString, QImage>& lookBilder() const { return m_lookBilder; }
    // The picture the stage shows now (the compare, the tool's stage, or the render).
    QImage angezeigtesBild() const;
    bool geaendert() const;

    // ---- the edit-step protocol ----
    void merken();
    // Stores a recipe (normalised first unless told otherwise); a change asks for a render.
    void setzeRezept(const FotoRezept& rezept, bool normalisieren = true);
    void rueckgaengig();
    void wiederherstellen();

    // ---- sheet ----
    void waehlen(Werkzeug w);
    void mehrUmschalten();
    void originalZeigen(bool an);
    // A press that shows the original once held for `dauer`; `loslassen` (or moving too far)
    // ends it.
    void druecken(std::chrono::milliseconds dauer);
    void loslassen();
    // Close: true when it may close at once; otherwise the discard question is due.
    bool abbrechen();
    void speichern();

    // ---- loading and rendering ----
    void laden();
    void neuRechnen();
    // The stage's size in device pixels: drags render at the size that fills it on one side, so
    // that the picture is drawn without scaling (the stage shows no more).
    void setzeBuehnenGroesse(QSize geraetePixel) { m_buehnenGroesse = geraetePixel; }
    void lookBilderRechnen();

    // ---- auto, looks ----
    void autoUmschalten();
    // No id (or an unknown one): tone and detail back to neutral, no look.
    void lookWaehlen(const std::optional<QString>& id);

    // ---- slider rows: "exposure" … "tint", "clarity", "sharpen", "vignette", "straighten",
    // "keystoneV", "keystoneH" ----
    double wert(const QString& schluessel) const;
    // The binding's setter (the keystones refit the crop; nothing else records a step).
    void setzeWert(const QString& schluessel, double wert);
    void reglerZiehen(bool beginnt);
    // A keyboard or wheel change: one step, the value, a full render.
    void reglerSofort(const QString& schluessel, double wert);
    void reglerZuruecksetzen(const QString& schluessel);
    static QString wertText(double wert);

    // ---- crop and perspective ----
    void drehen(int schritt);
    void spiegelnWaagrecht();
    void spiegelnSenkrecht();
    void formatWaehlen(const KatalogFotoStudio::Format& format);
    bool formatGewaehlt(const QString& id) const;
    QString formatTitel(const QString& id) const;
    void keystoneSetzen(double v, double h);
    void zuschnittAendern(const FotoRezept::Zuschnitt& z, bool fertig);

    // ---- erase and redact on the stage ----
    // Where an image of `bild` pixels lies fitted in a stage of `flaeche` points.
    static QRectF bildRechteck(QSizeF bild, QSizeF flaeche);
    void setzePinsel(double pinsel);
    void setzeMaskenArt(FotoRezept::Maske::Art art);
    const QList<QPointF>& strich() const { return m_strich; }
    void strichWeiter(QPointF punkt);
    void strichFertig(const QRectF& r);
    const std::optional<QRectF>& rahmen() const { return m_rahmen; }
    void rahmenZiehen(QPointF anfang, QPointF jetzt, const QRectF& r);
    void maskeFertig(const QRectF& r);
    void alleStricheEntfernen();
    void alleBereicheEntfernen();
    void zuruecksetzen();
    int maxVerpixelt() const;

signals:
    void zustandGeaendert();
    // The sheet closes (after a save, or a save that had nothing to store).
    void schliessen();

private:
    QSizeF fotoGroesse() const;

    QString m_pfad;
    StudioStart m_start;
    Fertig m_fertig;
    BildDaten& m_bilder;
    FotoDaten& m_fotos;
    Holen m_holen;
    std::optional<KatalogFotoStudio> m_katalog;
    AufgabenBereich& m_dauer;
    FotoVorschauRechner m_rechner;

    FotoRezept m_rezept;
    FotoRezept m_startRezept;
    FotoSchritte m_schritte;
    Werkzeug m_werkzeug = Werkzeug::auto_;
    bool m_mehr = false;
    std::optional<QByteArray> m_quellDaten;
    std::optional<Pixelbild> m_vorschauQuelle;
    std::optional<FotoRechner::AutoKurven> m_autoVorschau;
    QImage m_bild, m_buehne, m_roh, m_radiert;
    QMap<QString, QImage> m_lookBilder;
    quint64 m_lookGeneration = 0;
    bool m_laedt = true;
    bool m_rechnet = false;
    int m_rendernLaufend = 0;
    bool m_zieht = false;
    QSize m_buehnenGroesse;
    bool m_zeigtOriginal = false;
    double m_pinsel = 0.03;
    FotoRezept::Maske::Art m_maskenArt = FotoRezept::Maske::Art::pixelate;
    QList<QPointF> m_strich;
    std::optional<QRectF> m_rahmen;
    std::optional<FotoRezept::Zuschnitt> m_zugStart;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<QString> m_meldung;
    int m_fehler = 0;
    int m_schritt = 0;
    Uhr& m_uhr;
    std::optional<AbbruchQuelle> m_druck;
    AufgabenBereich m_aufgaben{this};
};
