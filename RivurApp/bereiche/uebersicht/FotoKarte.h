#pragma once

#include "model/Objekt.h"

#include <QWidget>

#include <optional>

// A listing card with its cover photo, 220 wide: the photo (the image view the embedding
// screen built for the first image path, 220 × 150, rounded 16) with the state badge, the
// title and the subtitle. Without a listing it is the loading placeholder.
class FotoKarte : public QWidget {
    Q_OBJECT
public:
    FotoKarte(const std::optional<Objekt>& objekt, QWidget* bild, const QDateTime& jetzt, QWidget* eltern = nullptr);

    // "Objekt wird geladen", the trimmed title, the one-line address, or "Objekt ohne Titel".
    static QString titel(const std::optional<Objekt>& objekt);
    // The place and the relative time of the last change, joined by " · "; empty without a listing.
    static QString untertitel(const std::optional<Objekt>& objekt, const QDateTime& jetzt);
    // The first image path, none without a listing or images.
    static std::optional<QString> bildPfad(const std::optional<Objekt>& objekt);
};
