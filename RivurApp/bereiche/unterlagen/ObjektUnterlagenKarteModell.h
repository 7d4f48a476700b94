#pragma once

#include "kern/Abbruch.h"
#include "kern/Aufgaben.h"
#include "kern/PrivateDatei.h"
#include "katalog/KatalogUnterlagen.h"
#include "model/BildAktion.h"
#include "model/DatenPatch.h"
#include "model/Objekt.h"
#include "model/ObjektUnterlagen.h"
#include "wasserzeichen/Wasserzeichen.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>

class BildDaten;
class FotoDaten;
class ObjekteDaten;
class UploadStempel;

// One accepted document type: the lower-case extension and the media type it is stored with.
struct UnterlagenTyp {
    QString endung;
    QString mime;
    bool operator==(const UnterlagenTyp&) const = default;
};

// The state and the operations of a listing's documents card: the open blocks, the busy flag
// of document changes, the message line with its counters, the opening of a document into a
// private copy, uploads, the saves of the document lists with their one reload on a stale
// version, the trash, and taking a document image over as a listing photo. One document change
// runs at a time (`laeuft`), one opening at a time (`oeffnet`).
class ObjektUnterlagenKarteModell : public QObject {
    Q_OBJECT
public:
    // The bytes of an address (the image loader's: an answer outside 2xx fails).
    using Holen = std::function<QCoro::Task<QByteArray>(QUrl, Abbruch)>;
    // The bytes of a local file; reads off the main thread by default.
    using Lesen = std::function<QCoro::Task<QByteArray>(QString, Abbruch)>;
    using PlanMitLogo = std::pair<Stempelplan, std::optional<QImage>>;

    // The watermark steps of the upload pipeline.
    struct Stempel {
        std::function<QCoro::Task<std::optional<PlanMitLogo>>(std::optional<bool>, Abbruch)> plan;
        std::function<QCoro::Task<QString>(QByteArray, QString, Stempelplan, std::optional<QImage>, Abbruch)> stempeln;
        static Stempel aus(UploadStempel& stempel);
    };

    struct Teile {
        ObjekteDaten& objekte;
        FotoDaten& fotos;
        BildDaten& bilder;
        Holen holen;
        // The catalog's documents section; none: every text is its key.
        std::optional<KatalogUnterlagen> katalog;
        // None: images are taken over without a watermark.
        std::optional<Stempel> stempel = std::nullopt;
        Lesen lesen = {};
    };

    struct Meldung {
        QString text;
        bool fehler = false;
        bool operator==(const Meldung&) const = default;
    };

    // A private copy of an opened document and how it is shown.
    struct Ansicht {
        enum class Art { pdf, bild, extern_ };
        PrivateDatei datei;
        Art art;
        QString titel;
    };

    using Regel = std::function<std::optional<DatenPatch>(const ObjektUnterlagen&)>;

    static inline const QString ordnerPraefix = QStringLiteral("property-documents/");
    static inline const QString standFehlt = QStringLiteral("Der Stand des Objekts fehlt. Lade es neu.");

    ObjektUnterlagenKarteModell(Teile teile, Objekt objekt, std::function<void(const Objekt&)> gespeichert,
                                QObject* eltern = nullptr);

    // Accepted types in the picker's order: pdf, txt, rtf, the audio endings, doc, docx.
    static const QList<UnterlagenTyp>& erlaubteTypen();
    // The accepted type of a file name by its lower-cased extension; none for any other.
    static std::optional<UnterlagenTyp> typFuer(const QString& name);
    // The symbol stored for a key, "doc" when there is none.
    static QString symbol(const QString& schluessel, const QList<std::pair<QString, QString>>& tabelle);
    static const QList<std::pair<QString, QString>>& gruppenSymbole();
    static const QList<std::pair<QString, QString>>& artSymbole();
    // "0 B" … "1023 B", "1 KB" … "1023 KB", "1,0 MB" with one decimal in the German locale.
    static QString groessenText(qint64 bytes);
    // "Erzeugt am 02.03.2026 10:15"; none when the date cannot be read.
    static std::optional<QString> erzeugtAmText(const ObjektUnterlagen::Textbausteine& t,
                                                const std::optional<KatalogUnterlagen>& katalog);
    // How an opened document is shown, by its media type and extension.
    static Ansicht::Art ansichtArt(const Unterlage& datei);

    const Objekt& objekt() const { return m_objekt; }
    // The shown documents; the empty value when the listing carries none.
    ObjektUnterlagen unterlagen() const { return m_objekt.unterlagen.value_or(ObjektUnterlagen{}); }
    const std::optional<KatalogUnterlagen>& katalog() const { return m_teile.katalog; }
    QString text(const QString& schluessel) const;
    // The catalog's size limit per file, 20 MiB without the section.
    qint64 maxBytes() const;

    // A new version of the listing; the card's own state stays.
    void setzeObjekt(const Objekt& objekt);

    const QSet<QString>& offen() const { return m_offen; }
    void umschalten(const QString& block);
    bool laeuft() const { return m_laeuft; }
    const std::optional<Meldung>& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    int erfolgZaehler() const { return m_erfolgZaehler; }
    const std::optional<QString>& oeffnet() const { return m_oeffnet; }

    // The https address the share entry opens, as the desktop's gate lets it; none for a private
    // reference, a local file or any other scheme.
    std::optional<QUrl> teilenAdresse(const Unterlage& datei) const;

    // The operations; each runs in the card's scope.
    QCoro::Task<void> hochladen(QStringList dateien);
    QCoro::Task<void> speichern(QString erfolg, Regel regel);
    QCoro::Task<void> dateienSpeichern(QList<Unterlage> neue, QString erfolg);
    QCoro::Task<void> inPapierkorb(ObjektUnterlagen::Eintrag eintrag, QString erfolg);
    QCoro::Task<void> wiederherstellen(Unterlage datei, QString erfolg);
    QCoro::Task<void> zuDenObjektfotos(Unterlage datei);
    QCoro::Task<void> oeffnen(Unterlage datei);

    // Starts one of them in the card's scope.
    void starten(std::function<QCoro::Task<void>()> arbeit);

signals:
    void objektGeaendert();
    void offenGeaendert();
    void laeuftGeaendert();
    void meldungGeaendert();
    void oeffnetGeaendert();
    // An opening wrote its private copy.
    void ansehen(const ObjektUnterlagenKarteModell::Ansicht& ansicht);

private:
    void setzeLaeuft(bool an);
    void setzeOeffnet(std::optional<QString> pfad);
    void melden(const QString& text, bool fehler);
    QCoro::Task<QByteArray> dateiLesen(QString pfad);

    Teile m_teile;
    Objekt m_objekt;
    std::function<void(const Objekt&)> m_gespeichert;
    QSet<QString> m_offen;
    bool m_laeuft = false;
    std::optional<Meldung> m_meldung;
    int m_fehlerZaehler = 0;
    int m_erfolgZaehler = 0;
    std::optional<QString> m_oeffnet;
    AufgabenBereich m_aufgaben{this};
};
