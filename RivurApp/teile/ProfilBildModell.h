#pragma once

#include "kern/Aufgaben.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

class BildDaten;

// One stored profile picture by its storage path: the placeholder without a path or without an
// address, the field fill while the original loads or when it fails, then the image (decoded
// on a worker thread at most `kante` pixels on its longest edge).
class ProfilBildModell : public QObject {
    Q_OBJECT
public:
    using Holen = std::function<QCoro::Task<QByteArray>(QUrl, Abbruch)>;
    enum class Zustand { platzhalter, laedt, gescheitert, bild };

    ProfilBildModell(BildDaten& daten, Holen holen, int kante, QObject* eltern = nullptr);

    // A new path starts over; the same path again changes nothing.
    void setzePfad(const std::optional<QString>& pfad);
    const std::optional<QString>& pfad() const { return m_pfad; }
    Zustand zustand() const { return m_zustand; }
    const QImage& bild() const { return m_bild; }

signals:
    void geaendert();

private:
    BildDaten& m_daten;
    Holen m_holen;
    int m_kante;
    std::optional<QString> m_pfad;
    bool m_gesetzt = false;
    Zustand m_zustand = Zustand::platzhalter;
    QImage m_bild;
    AufgabenBereich m_aufgaben{this};
};
