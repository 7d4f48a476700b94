/*
 * Archives travel as a byte array: zipBauen has libzip write one to a uniquely named file under
 * testOrdner() and reads it back, the zipFlicken functions overwrite header fields in those bytes,
 * and zipDateiSchreiben puts the result on disk for code that wants a path. Every patch finds its
 * entry through kopfe, which walks the central directory. Patches replace fields in place and
 * never change the length of the array, so offsets stay valid and several patches can follow one
 * another.
 */
#pragma once

// Builds ZIP archives for the package tests with libzip, and patches their headers to make
// archives that libzip would never write.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QUuid>

#include <zip.h>

#include <sys/stat.h>

#include <stdexcept>

QString testOrdner();

struct ZipEintrag {
    enum class Art { datei, ordner, verweis };
    QString name;
    QByteArray daten;
    Art art = Art::datei;
    bool gespeichert = false;     // stored instead of deflated
    bool verschluesselt = false;  // AES-256 with a password
};

inline QString zipDateiSchreiben(const QByteArray& bytes, const QString& name) {
    // The random prefix lets one test use the same name repeatedly without overwriting; the name
    // stays last, so its extension survives.
    const QString pfad = QDir(testOrdner()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + u'-' + name);
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("Testdatei nicht geschrieben");
    return pfad;
}

inline QByteArray zipBauen(const QList<ZipEintrag>& eintraege) {
    const QString pfad =
        QDir(testOrdner()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".zip"));
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) throw std::runtime_error("zip_open");
    for (const ZipEintrag& e : eintraege) {
        const QByteArray name = e.name.toUtf8();
        // A directory entry takes only its name; content and the two flags are ignored.
        if (e.art == ZipEintrag::Art::ordner) {
            zip_dir_add(z, name.constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The final 0 leaves the buffer with the entry, and libzip reads it only in zip_close, so
        // `eintraege` must stay unchanged until then.
        zip_source_t* q = zip_source_buffer(z, e.daten.constData(), static_cast<zip_uint64_t>(e.daten.size()), 0);
        // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry instead of failing.
        const zip_int64_t i = zip_file_add(z, name.constData(), q, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (i < 0) throw std::runtime_error(zip_strerror(z));
        const auto idx = static_cast<zip_uint64_t>(i);
        if (e.gespeichert) zip_set_file_compression(z, idx, ZIP_CM_STORE, 0);
        if (e.verschluesselt && zip_file_set_encryption(z, idx, ZIP_EM_AES_256, "geheim") != 0)
            throw std::runtime_error(zip_strerror(z));
        // The Unix mode sits in the upper 16 bits of the attributes: S_IFLNK | 0777 is 0xA1FF,
        // stored as 0xA1FF0000. The entry's data is then the link target.
        if (e.art == ZipEintrag::Art::verweis)
            zip_file_set_external_attributes(z, idx, 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    // Compression and writing happen here, so the file can be read only afterwards. For an empty
    // list libzip leaves no file, and the open below throws.
    if (zip_close(z) != 0) throw std::runtime_error(zip_strerror(z));
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Archiv nicht lesbar");
    return f.readAll();
}

namespace zipFlicken {

inline quint32 lies32(const QByteArray& b, qsizetype o) {
    // Going through quint8 keeps bytes above 0x7F from being sign-extended into the higher bits.
    return quint32(quint8(b[o])) | quint32(quint8(b[o + 1])) << 8 | quint32(quint8(b[o + 2])) << 16 |
           quint32(quint8(b[o + 3])) << 24;
}
inline void schreib32(QByteArray& b, qsizetype o, quint32 w) {
    for (int i = 0; i < 4; ++i) b[o + i] = char((w >> (8 * i)) & 0xFF);
}
inline void schreib16(QByteArray& b, qsizetype o, quint16 w) {
    b[o] = char(w & 0xFF);
    b[o + 1] = char(w >> 8);
}

inline quint16 lies16(const QByteArray& b, qsizetype o) {
    return quint16(quint8(b[o])) | quint16(quint8(b[o + 1])) << 8;
}

// Calls `f(lokal, zentral)` with the offsets of both headers of every entry, in directory
// order, walking from the end-of-directory record.
template <class F>
void kopfe(const QByteArray& b, F f) {
    // The record has 22 bytes without an archive comment; searching backwards steps over a
    // comment. Input shorter than that starts negative and throws.
    qsizetype ende = b.size() - 22;
    while (ende >= 0 && lies32(b, ende) != 0x06054b50) --ende;
    if (ende < 0) throw std::runtime_error("kein Verzeichnisende");
    const int anzahl = lies16(b, ende + 10);
    qsizetype o = lies32(b, ende + 16);
    for (int i = 0; i < anzahl; ++i) {
        f(qsizetype(lies32(b, o + 42)), o);
        // Fixed part plus name, extra field and comment: a five-letter name alone gives 51. The
        // lengths are read after `f` ran, so `f` must leave them alone.
        o += 46 + lies16(b, o + 28) + lies16(b, o + 30) + lies16(b, o + 32);
    }
}

// The uncompressed size written in both headers of entry `eintrag`.
inline void groesseSetzen(QByteArray& b, int eintrag, quint32 groesse) {
    int i = 0;
    kopfe(b, [&](qsizetype lokal, qsizetype zentral) {
        // An index beyond the last entry matches nothing and leaves the bytes unchanged.
        if (i++ != eintrag) return;
        schreib32(b, lokal + 22, groesse);
        schreib32(b, zentral + 24, groesse);
    });
}

// The compression method written in both headers of entry `eintrag`.
inline void methodeSetzen(QByteArray& b, int eintrag, quint16 methode) {
    int i = 0;
    kopfe(b, [&](qsizetype lokal, qsizetype zentral) {
        if (i++ != eintrag) return;
        schreib16(b, lokal + 8, methode);
        schreib16(b, zentral + 10, methode);
    });
}

// Offset of the first data byte of entry `eintrag`.
inline qsizetype datenAnfang(const QByteArray& b, int eintrag) {
    int i = 0;
    qsizetype anfang = -1;
    kopfe(b, [&](qsizetype lokal, qsizetype) {
        // The lengths come from the local header because its extra field may differ from the
        // directory's. A header at 0 with name "a.txt" and no extra field gives 35; an unknown
        // entry gives -1.
        if (i++ == eintrag) anfang = lokal + 30 + lies16(b, lokal + 26) + lies16(b, lokal + 28);
    });
    return anfang;
}

}  // namespace zipFlicken
