#pragma once

#include "bestand/BestandVorschau.h"
#include "kern/Uhr.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>

// Limits of reading one OpenImmo package, against archives built to exhaust memory.
struct OpenImmoGrenzen {
    qint64 eintrag = 200LL * 1024 * 1024;     // bytes of one entry
    qint64 paket = 4LL * 1024 * 1024 * 1024;  // bytes read from one package in all
    qint64 verhaeltnis = 200;                 // highest declared size / compressed size
    qint64 verhaeltnisAb = 1024 * 1024;       // entries this large have their ratio checked
    // The same ratio holds for everything read from the package together, from the same size
    // on, so that many entries each just under the check do not add up.
    std::chrono::milliseconds zeit{120000};  // time spent inflating one package in all
    // The clock of that time. A pointer, so that the limits stay assignable with their defaults:
    // they are read on the worker thread that inflates, where real time is what counts.
    Uhr* uhr = &Uhr::system();
};

// An OpenImmo package chosen by the agent: a ZIP archive with one OpenImmo XML and the
// attachments it names, or a bare XML file. The XML is found among the entries, not
// interpreted; attachments named by the server's preview are matched to entries by path.
//
// The package comes from other software and is treated as hostile: every entry read is held
// to size caps, its declared size and a compression ratio; encrypted entries and unknown
// compression methods are refused; entry paths are never used to build a local path (entries
// are only read into memory) nor a storage path (see speicherPfad).
//
// Opening blocks on file reading and decompression: run it off the main thread. Afterwards
// the package may be shared between threads; every read of the archive goes through one lock.
class OpenImmoPaket {
public:
    // The reader's own refusals, each with its user text.
    class Fehler : public std::exception {
    public:
        enum class Fall { keineXml, fremdeXml, nichtLesbar };
        explicit Fehler(Fall fall);
        Fall fall() const { return m_fall; }
        QString text() const;
        const char* what() const noexcept override { return m_what.constData(); }
        friend bool operator==(const Fehler& a, const Fehler& b) { return a.m_fall == b.m_fall; }

    private:
        Fall m_fall;
        QByteArray m_what;
    };

    // An error of the archive reader while extracting an entry (damaged data, checksum).
    class ArchivFehler : public std::exception {
    public:
        explicit ArchivFehler(QString beschreibung);
        const QString& beschreibung() const { return m_beschreibung; }
        const char* what() const noexcept override { return m_what.constData(); }

    private:
        QString m_beschreibung;
        QByteArray m_what;
    };

    // One attachment of the preview matched to an archive entry.
    struct Zuordnung {
        QString pfadImXml;  // as the preview names it
        QString eintrag;    // exactly as in eintraege()
        QString ziel;       // "bild", "dokument" or "grundriss"
        friend bool operator==(const Zuordnung&, const Zuordnung&) = default;
    };
    struct Zuordnungen {
        QList<Zuordnung> gefunden;
        QStringList fehlend;  // attachment paths as written in the XML
    };

    using Grenzen = OpenImmoGrenzen;

    // Opens the chosen file: a bare XML file by its extension ".xml", otherwise a ZIP archive.
    // Only a regular file is read; a FIFO or a device is refused at once, without waiting on
    // it. Throws Fehler or ArchivFehler.
    static std::shared_ptr<OpenImmoPaket> oeffnen(const QString& datei, Grenzen grenzen = {});
    // A ZIP archive held in memory, opened the same way.
    static std::shared_ptr<OpenImmoPaket> ausBytes(const QByteArray& archiv, Grenzen grenzen = {});

    ~OpenImmoPaket();
    OpenImmoPaket(const OpenImmoPaket&) = delete;
    OpenImmoPaket& operator=(const OpenImmoPaket&) = delete;

    const QString& xml() const { return m_xml; }
    // The XML's entry path inside the archive, or the bare file's name.
    const QString& xmlName() const { return m_xmlName; }
    // Paths of the usable file entries in archive order; empty for a bare XML file.
    const QStringList& eintraege() const { return m_eintraege; }

    // All bytes of one entry (a path exactly as in eintraege()). Throws Fehler (nichtLesbar:
    // no archive, no such entry, a cap or check refused it) or ArchivFehler.
    QByteArray daten(const QString& eintrag) const;
    // Bytes extracted from the archive so far, the XML search included.
    qint64 gelesen() const;

    // Matches the preview's attachments to entries: by path, by path below the XML's folder,
    // then by an unambiguous file name. Both lists keep the attachments' order.
    Zuordnungen zuordnen(const QList<BestandVorschau::Anhang>& anhaenge) const;

    // The last part of a path split at "/" and "\", trimmed of spaces and tabs.
    static QString dateiname(const QString& pfad);
    // The media type by extension; "application/octet-stream" when unknown.
    static QString mimeTyp(const QString& name);
    // The extension for storage paths: lower-case ASCII letters and digits, at most 8; "bin"
    // when none is left.
    static QString endung(const QString& name);
    // "property-documents/<id>.<endung>" for the target "dokument", "property-images/..."
    // for every other target. Nothing of the entry's path but the cleaned extension is used.
    static QString speicherPfad(const QString& ziel, const QString& name, const QUuid& id);
    // The XML's text: by the encoding its prolog declares (ISO-8859-1, Windows-1252), UTF-8
    // otherwise with U+FFFD for invalid sequences; a leading byte-order mark removed.
    static QString textAus(const QByteArray& bytes);

private:
    struct Archiv;
    OpenImmoPaket();
    static std::shared_ptr<OpenImmoPaket> ausArchiv(std::unique_ptr<Archiv> archiv, Grenzen grenzen);
    QByteArray lesen(quint64 index) const;  // caller holds m_sperre or owns the package alone

    QString m_xml;
    QString m_xmlName;
    QStringList m_eintraege;
    std::unique_ptr<Archiv> m_archiv;
    Grenzen m_grenzen;
    mutable std::mutex m_sperre;
    mutable qint64 m_gelesen = 0;
    mutable qint64 m_deklariert = 0;   // declared sizes of the entries read
    mutable qint64 m_komprimiert = 0;  // their compressed sizes
    mutable qint64 m_zeitMs = 0;       // time spent inflating
};

size_t qHash(const OpenImmoPaket::Zuordnung& z, size_t seed = 0) noexcept;
