#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// Names of derived image copies (watermarked and edited copies) built from a storage path.
struct WasserzeichenPfad {
    // Directory (up to and including the last "/", empty without one) and name base: two
    // 8-digit hashes of the whole path (forwards from 0x811C9DC5, backwards from 0x9747B28C)
    // followed by the marks found in the file stem (watermark, edit, erase and AI variant marks).
    struct Teile {
        QString verzeichnis;
        QString basis;
        bool operator==(const Teile&) const = default;
    };
    static Teile grundPfad(const QString& pfad);
    // The path of a stamped copy: directory, base without a final watermark mark, "__wm_",
    // the id and ".jpg".
    static QString stempelPfad(const QString& pfad, const QString& kennung);
    // A fresh id of 8 lowercase hexadecimal digits.
    static QString neueKennung();

    // FNV-1a over UTF-16 code units from `start`, as 8 lowercase hexadecimal digits.
    static QString streuwert(QStringView text, std::uint32_t start);
    static std::uint32_t streuwertZahl(QStringView text, std::uint32_t start);
};
