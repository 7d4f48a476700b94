#pragma once

#include "kern/json/JSONWert.h"
#include "model/FotoRezept.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// The outcome of watermarking one photo.
struct StempelErgebnis {
    QString sourcePath;      // the photo in the set that the copy replaces
    QString outputPath;      // the new watermarked copy
    QString usedSourcePath;  // the unmarked image the copy was made from

    static StempelErgebnis lesen(const JSONWert& wert, const QString& pfad = {});
    JSONWert json() const;
    bool operator==(const StempelErgebnis&) const = default;
};

// The outcome of saving an image in the photo studio.
struct StudioErgebnis {
    QString originalPath;
    QString sourcePath;
    QString newPath;
    FotoRezept recipe;

    StudioErgebnis() = default;
    StudioErgebnis(QString originalPath, QString sourcePath, QString newPath, FotoRezept recipe)
        : originalPath(std::move(originalPath)),
          sourcePath(std::move(sourcePath)),
          newPath(std::move(newPath)),
          recipe(std::move(recipe)) {}
    // Normalises the recipe and names the edited copy after it.
    static StudioErgebnis aus(const QString& originalPath, const QString& sourcePath, const FotoRezept& recipe);
    JSONWert json() const;
    bool operator==(const StudioErgebnis&) const = default;
};

size_t qHash(const StempelErgebnis& e, size_t seed = 0) noexcept;
size_t qHash(const StudioErgebnis& e, size_t seed = 0) noexcept;

// One change of a listing's image set: seventeen variants, written as one JSON object whose
// key "art" names the variant. Applied locally at once (BildUebersicht::angewandt) and sent
// to the server, whose answer replaces the local set.
class BildAktion {
public:
    struct Sortieren {
        QStringList reihenfolge;
        bool operator==(const Sortieren&) const = default;
    };
    struct Ausblenden {
        QMap<QString, bool> wunsch;
        bool operator==(const Ausblenden&) const = default;
    };
    struct Papierkorb {
        QStringList pfade;
        bool operator==(const Papierkorb&) const = default;
    };
    struct Zurueckholen {
        QStringList pfade;
        bool operator==(const Zurueckholen&) const = default;
    };
    struct Endgueltig {
        QStringList pfade;
        bool operator==(const Endgueltig&) const = default;
    };
    struct AlsGrundriss {
        QStringList pfade;
        bool operator==(const AlsGrundriss&) const = default;
    };
    struct AlsFoto {
        QString pfad;
        bool operator==(const AlsFoto&) const = default;
    };
    struct Hinzufuegen {
        QStringList pfade;
        QMap<QString, QString> stempel;
        bool operator==(const Hinzufuegen&) const = default;
    };
    struct Stempeln {
        QList<StempelErgebnis> ergebnisse;
        std::optional<bool> an;
        bool operator==(const Stempeln&) const = default;
    };
    struct StempelEntfernen {
        QStringList pfade;
        std::optional<bool> an;
        bool operator==(const StempelEntfernen&) const = default;
    };
    struct Fassung {
        QString kennung;
        QString pfad;
        bool grundriss = false;
        bool operator==(const Fassung&) const = default;
    };
    struct Studio {
        QList<StudioErgebnis> liste;
        bool grundriss = false;
        bool operator==(const Studio&) const = default;
    };
    struct GrundrisseSortieren {
        QStringList reihenfolge;
        bool operator==(const GrundrisseSortieren&) const = default;
    };
    struct GrundrissEntfernen {
        QString pfad;
        bool operator==(const GrundrissEntfernen&) const = default;
    };
    struct GrundrissEinsetzen {
        QString pfad;
        qint64 platz = 0;
        bool operator==(const GrundrissEinsetzen&) const = default;
    };
    struct GrundrissDazu {
        QString ausgang;
        QString pfad;
        QString text;
        bool operator==(const GrundrissDazu&) const = default;
    };
    struct Unterschrift {
        QString pfad;
        QString text;
        bool operator==(const Unterschrift&) const = default;
    };

    using Variante = std::variant<Sortieren, Ausblenden, Papierkorb, Zurueckholen, Endgueltig, AlsGrundriss, AlsFoto,
                                  Hinzufuegen, Stempeln, StempelEntfernen, Fassung, Studio, GrundrisseSortieren,
                                  GrundrissEntfernen, GrundrissEinsetzen, GrundrissDazu, Unterschrift>;

    template <class V, class = std::enable_if_t<std::is_constructible_v<Variante, V>>>
    BildAktion(V variante) : m_variante(std::move(variante)) {}

    const Variante& variante() const { return m_variante; }
    int nummer() const { return static_cast<int>(m_variante.index()); }
    // The value of "art".
    QString art() const;

    // The operation as JSON text in a fixed key order ("art" first); no key is written as null.
    QByteArray jsonText() const;
    JSONWert json() const;
    // The request body of an image change: {"bild_aktion": the operation}.
    QByteArray koerper() const;

    bool operator==(const BildAktion&) const = default;

private:
    Variante m_variante;
};

size_t qHash(const BildAktion& aktion, size_t seed = 0) noexcept;
