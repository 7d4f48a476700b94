#pragma once

#include "model/Schnappschuss.h"

#include <QString>

#include <optional>

// The snapshot file "schnappschuss.json" in the application group's folder, for the widget.
// It holds nothing but the file's path; every operation goes to the disk. Nothing here creates
// the folder or removes the file.
class SchnappschussSpeicher {
public:
    // None without a folder.
    static std::optional<SchnappschussSpeicher> fuer(const std::optional<QString>& ordner);

    const QString& datei() const { return m_datei; }
    // The snapshot in the file; none when there is no file or it cannot be read as one.
    std::optional<Schnappschuss> lesen() const;
    // Writes the snapshot atomically unless the file already holds an equal one (then false and
    // the file untouched). Throws RivurFehler when the file cannot be written; the old one stays.
    bool schreiben(const Schnappschuss& schnappschuss) const;

private:
    explicit SchnappschussSpeicher(QString datei) : m_datei(std::move(datei)) {}
    QString m_datei;
};
