/*
 * Opens an OpenImmo package, finds its XML and hands out entries as bytes in memory. A file or a
 * byte array becomes a libzip handle, `ausArchiv` indexes the usable entries and picks the XML,
 * and `zuordnen` later matches attachment paths to those entries for `daten`. Every extraction
 * goes through `lesen`, which charges size, ratio and time against totals kept for the whole
 * package. Those totals and the handle are shared state, so `daten` locks, while opening works on
 * a package nobody else holds yet. Failures leave as exceptions: `Fehler` for refusals,
 * `ArchivFehler` for errors libzip reports.
 */
#include "bestand/OpenImmoPaket.h"
#include "kern/json/Streuwert.h"

#include "kern/Muster.h"
#include "kern/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHashFunctions>
#include <QLibrary>
#include <QRegularExpression>

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace {

// libzip, opened with the first archive rather than linked: it brings libcrypto along, whose
// loading would delay every start. The soname built against (libzip 1.x).
#define RIVUR_ZIP_FUNKTIONEN(X)         \
    X(zip_compression_method_supported) \
    X(zip_discard)                      \
    X(zip_error_fini)                   \
    X(zip_error_init)                   \
    X(zip_error_strerror)               \
    X(zip_fclose)                       \
    X(zip_fdopen)                       \
    X(zip_file_get_error)               \
    X(zip_file_get_external_attributes) \
    X(zip_fopen_index)                  \
    X(zip_fread)                        \
    X(zip_get_error)                    \
    X(zip_get_name)                     \
    X(zip_get_num_entries)              \
    X(zip_open_from_source)             \
    X(zip_source_buffer_create)         \
    X(zip_source_free)                  \
    X(zip_stat_index)                   \
    X(zip_stat_init)

// One pointer per listed function, typed from the declaration in zip.h, so calls through it are
// checked like direct ones. A further libzip function must be added to the list above before it
// can be called through `zb()`.
struct LibZip {
#define RIVUR_ZIP_ZEIGER(name) decltype(&::name) name = nullptr;
    RIVUR_ZIP_FUNKTIONEN(RIVUR_ZIP_ZEIGER)
#undef RIVUR_ZIP_ZEIGER
};

const LibZip* libZipOeffnen() {
    static LibZip z;
    // Never closed: archives may stay open until the program ends.
    QLibrary bibliothek(QStringLiteral("zip"), 4);
    if (!bibliothek.load()) return nullptr;
    // A single missing symbol makes the whole library count as absent, so callers never meet a
    // null pointer in the table.
    bool vollstaendig = true;
#define RIVUR_ZIP_SUCHEN(name)                                               \
    z.name = reinterpret_cast<decltype(&::name)>(bibliothek.resolve(#name)); \
    vollstaendig = vollstaendig && z.name;
    RIVUR_ZIP_FUNKTIONEN(RIVUR_ZIP_SUCHEN)
#undef RIVUR_ZIP_SUCHEN
    return vollstaendig ? &z : nullptr;
}

// Declared ahead of its definition because `zb()` needs it.
[[noreturn]] void nichtLesbar();

// The library, opened once on any thread; without it no archive can be read.
const LibZip& zb() {
    // The outcome is kept, failure included: if loading fails once, every later call throws
    // without trying again.
    static const LibZip* z = libZipOeffnen();
    if (!z) nichtLesbar();
    return *z;
}

// Size of one read from an entry, and so also the interval at which the time limit is checked.
constexpr qint64 stueck = 16 * 1024;

// Trims only spaces and tabs; other white space stays. A text of nothing else becomes empty,
// because `a` then meets `e`.
QString ohneLeerzeichenUndTabs(const QString& t) {
    qsizetype a = 0, e = t.size();
    while (a < e && (t[a] == u' ' || t[a] == u'\t')) ++a;
    while (e > a && (t[e - 1] == u' ' || t[e - 1] == u'\t')) --e;
    return t.mid(a, e - a);
}

// The extension of the last "/"-separated component: the text after its last "."; none for
// a name that only starts with a dot.
QString erweiterung(const QString& name) {
    const QString letzter = name.mid(name.lastIndexOf(u'/') + 1);
    const qsizetype punkt = letzter.lastIndexOf(u'.');
    if (punkt <= 0) return {};
    return letzter.mid(punkt + 1);
}

// The form in which paths are compared, never the one used to read an entry. ".\Bilder\A.JPG "
// becomes "bilder/a.jpg".
QString normalform(QString pfad) {
    pfad.replace(u'\\', u'/');
    if (pfad.startsWith(QLatin1String("./"))) pfad.remove(0, 2);
    return ohneLeerzeichenUndTabs(pfad).toLower();
}

// The upper half of Windows-1252; 0 marks the five unassigned bytes, which keep their
// Latin-1 meaning as C1 controls.
constexpr std::array<char16_t, 32> cp1252{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Each byte yields exactly one character, so the text can be allocated up front and filled through
// the pointer. Byte 0x80 becomes U+20AC, byte 0x81 stays U+0081, and bytes from 0xA0 on equal
// Latin-1.
QString ausCp1252(QByteArrayView bytes) {
    QString t(bytes.size(), Qt::Uninitialized);
    QChar* z = t.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *z++ = (b >= 0x80 && b < 0xA0 && cp1252[b - 0x80]) ? QChar(cp1252[b - 0x80]) : QChar(b);
    }
    return t;
}

enum class Kodierung { utf8, latin1, cp1252 };

// The encoding named in an XML declaration at the very start of the bytes.
Kodierung deklariert(const QByteArray& bytes) {
    // Whatever is missing, malformed or unknown in the declaration leads to UTF-8, so this
    // function has no failure case.
    if (!bytes.startsWith("<?xml")) return Kodierung::utf8;
    const qsizetype ende = bytes.indexOf("?>");
    // A declaration ending beyond 1024 bytes is ignored.
    if (ende < 0 || ende > 1024) return Kodierung::utf8;
    const QByteArray prolog = bytes.left(ende);
    qsizetype i = prolog.indexOf("encoding");
    if (i < 0) return Kodierung::utf8;
    i += 8;
    // Checks the bound itself, so the skipping loops stop at the end of the prolog.
    auto leer = [&](qsizetype k) {
        return k < prolog.size() && (prolog[k] == ' ' || prolog[k] == '\t' || prolog[k] == '\r' || prolog[k] == '\n');
    };
    while (leer(i)) ++i;
    if (i >= prolog.size() || prolog[i] != '=') return Kodierung::utf8;
    ++i;
    while (leer(i)) ++i;
    if (i >= prolog.size() || (prolog[i] != '"' && prolog[i] != '\'')) return Kodierung::utf8;
    // The value must end with the same quote it began with. For encoding='ISO-8859-1' the name
    // becomes "iso-8859-1", which selects Latin-1.
    const char quote = prolog[i++];
    const qsizetype schluss = prolog.indexOf(quote, i);
    if (schluss < 0) return Kodierung::utf8;
    const QByteArray name = prolog.mid(i, schluss - i).toLower();
    static const QList<QByteArray> latin1{"iso-8859-1", "iso8859-1",  "iso_8859-1", "latin1", "latin-1",
                                          "l1",         "iso-ir-100", "cp819",      "ibm819"};
    static const QList<QByteArray> windows{"windows-1252", "cp1252", "x-cp1252"};
    if (latin1.contains(name)) return Kodierung::latin1;
    if (windows.contains(name)) return Kodierung::cp1252;
    return Kodierung::utf8;
}

// Whether a decoded text holds anything but white space, controls and replacement characters.
bool lesbar(const QString& text) {
    for (const QChar c : text) {
        if (c == QChar::ReplacementCharacter || c.isSpace() || c.category() == QChar::Other_Control) continue;
        return true;
    }
    return false;
}

[[noreturn]] void nichtLesbar() { throw OpenImmoPaket::Fehler(OpenImmoPaket::Fehler::Fall::nichtLesbar); }

// Copies the message at once, since its memory belongs to the libzip error object.
QString zipText(zip_error_t* fehler) { return QString::fromUtf8(zb().zip_error_strerror(fehler)); }

// The chosen file opened for reading, refused unless it is a regular file. The open itself
// never waits (a FIFO without a writer would block it for ever).
int regulaerOeffnen(const QString& datei) {
    // The descriptor returned belongs to the caller, who must close it or pass it on.
    const int fd = ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) nichtLesbar();
    struct stat st {};
    // Checks the open descriptor rather than the path, so the file examined is the very one read
    // later.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        nichtLesbar();
    }
    // O_NONBLOCK was needed only for the open; with a regular file confirmed, the descriptor goes
    // back to normal blocking mode.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace

// `m_what` is built by `text()`, which reads `m_fall`, so `m_fall` must stay declared before it.
// The copy keeps the pointer returned by `what()` valid as long as the exception lives.
OpenImmoPaket::Fehler::Fehler(Fall fall) : m_fall(fall), m_what(text().toUtf8()) {}

QString OpenImmoPaket::Fehler::text() const {
    switch (m_fall) {
    case Fall::keineXml:
        return QStringLiteral(
            "In diesem Archiv ist keine XML-Datei. Exportiere aus deiner Software das vollständige OpenImmo-Paket.");
    case Fall::fremdeXml:
        return QStringLiteral(
            "In diesem Archiv ist keine OpenImmo-XML. Die gefundenen XML-Dateien haben ein anderes Format.");
    // Leaves the switch for the general sentence below, which therefore also serves as the
    // function's final return.
    case Fall::nichtLesbar: break;
    }
    return QStringLiteral("Das Archiv ließ sich nicht öffnen.");
}

OpenImmoPaket::ArchivFehler::ArchivFehler(QString beschreibung)
    : m_beschreibung(std::move(beschreibung)), m_what(m_beschreibung.toUtf8()) {}

// The open archive with the bytes it reads from when it was opened from memory.
struct OpenImmoPaket::Archiv {
    zip_t* zip = nullptr;
    // The zip source points into this buffer without copying it, so it must live, unchanged, until
    // the archive is discarded.
    QByteArray bytes;
    QHash<QString, quint64> index;  // entry path -> first entry of that path
    // The body runs before the members are destroyed, so `bytes` still exists while libzip lets go
    // of it. `zb()` cannot throw here: a non-null `zip` means the library was loaded.
    ~Archiv() {
        if (zip) zb().zip_discard(zip);
    }
};

// Constructor and destructor are defined here because the header only declares `Archiv`, and the
// unique_ptr needs the complete type to delete it.
OpenImmoPaket::OpenImmoPaket() = default;
OpenImmoPaket::~OpenImmoPaket() = default;

std::shared_ptr<OpenImmoPaket> OpenImmoPaket::oeffnen(const QString& datei, Grenzen grenzen) {
    const int fd = regulaerOeffnen(datei);
    if (QFileInfo(datei).suffix().toLower() == QLatin1String("xml")) {
        QFile f;
        // After a successful open the QFile owns the descriptor and closes it on every way out,
        // the throwing ones included; after a failed one it must be closed by hand.
        if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            nichtLesbar();
        }
        if (f.size() > grenzen.eintrag) nichtLesbar();
        // Asks for one byte more than allowed, so a file that grew after the size check is noticed
        // instead of being cut off silently.
        const QByteArray bytes = f.read(grenzen.eintrag + 1);
        if (f.error() != QFileDevice::NoError || bytes.size() > grenzen.eintrag) nichtLesbar();
        // The constructor is private, which rules out make_shared. `m_archiv` stays null for a
        // bare XML file, and `daten` then refuses every request.
        std::shared_ptr<OpenImmoPaket> p(new OpenImmoPaket);
        p->m_xml = textAus(bytes);
        if (!lesbar(p->m_xml)) nichtLesbar();
        p->m_xmlName = QFileInfo(datei).fileName();
        p->m_grenzen = grenzen;
        return p;
    }
    auto archiv = std::make_unique<Archiv>();
    int code = 0;
    archiv->zip = zb().zip_fdopen(fd, ZIP_RDONLY, &code);  // takes the descriptor when it succeeds
    if (!archiv->zip) {
        ::close(fd);
        nichtLesbar();
    }
    return ausArchiv(std::move(archiv), grenzen);
}

std::shared_ptr<OpenImmoPaket> OpenImmoPaket::ausBytes(const QByteArray& bytes, Grenzen grenzen) {
    if (bytes.isEmpty()) nichtLesbar();  // as zip_open refuses an empty file
    auto archiv = std::make_unique<Archiv>();
    // Stored before the source is created, so the pointer handed to libzip refers to the copy the
    // archive keeps. Moving the unique_ptr later does not move this buffer.
    archiv->bytes = bytes;
    zip_error_t fehler;
    zb().zip_error_init(&fehler);
    zip_source_t* quelle = zb().zip_source_buffer_create(archiv->bytes.constData(),
                                                         static_cast<zip_uint64_t>(archiv->bytes.size()), 0, &fehler);
    zb().zip_error_fini(&fehler);
    if (!quelle) nichtLesbar();
    zb().zip_error_init(&fehler);
    archiv->zip = zb().zip_open_from_source(quelle, ZIP_RDONLY, &fehler);
    zb().zip_error_fini(&fehler);
    if (!archiv->zip) {
        // libzip takes over the source only when the open succeeds; otherwise it must be freed
        // here.
        zb().zip_source_free(quelle);
        nichtLesbar();
    }
    return ausArchiv(std::move(archiv), grenzen);
}

std::shared_ptr<OpenImmoPaket> OpenImmoPaket::ausArchiv(std::unique_ptr<Archiv> archiv, Grenzen grenzen) {
    std::shared_ptr<OpenImmoPaket> p(new OpenImmoPaket);
    p->m_grenzen = grenzen;
    zip_t* zip = archiv->zip;
    const zip_int64_t anzahl = zb().zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        const auto idx = static_cast<zip_uint64_t>(i);
        // libzip returns the name as UTF-8, guessing the encoding of names not marked as such.
        const char* roh = zb().zip_get_name(zip, idx, ZIP_FL_ENC_GUESS);
        if (!roh) continue;
        const QString name = QString::fromUtf8(roh);
        if (name.endsWith(u'/')) continue;  // a directory
        zip_uint8_t system = 0;
        zip_uint32_t attribute = 0;
        if (zb().zip_file_get_external_attributes(zip, idx, 0, &system, &attribute) == 0 && system == ZIP_OPSYS_UNIX) {
            // Archives made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 gives
            // 0xA1FF, octal 120777, a symbolic link. Links and directories are skipped, since
            // their content is no attachment.
            const auto modus = static_cast<mode_t>(attribute >> 16);
            if (S_ISLNK(modus) || S_ISDIR(modus)) continue;
        }
        if (name.startsWith(QLatin1String("__MACOSX/"))) continue;
        if (dateiname(name).startsWith(u'.')) continue;
        // For a path that occurs twice the first entry is the one read, although `m_eintraege`
        // lists the path both times.
        if (!archiv->index.contains(name)) archiv->index.insert(name, idx);
        p->m_eintraege.append(name);
    }
    // Must happen before the search below, because `lesen` reaches the archive through `m_archiv`.
    // No lock is taken, as no other thread can know the package yet.
    p->m_archiv = std::move(archiv);

    QStringList kandidaten;
    for (const QString& e : std::as_const(p->m_eintraege))
        if (e.toLower().endsWith(QLatin1String(".xml"))) kandidaten.append(e);
    if (kandidaten.isEmpty()) throw Fehler(Fehler::Fall::keineXml);

    // An entry named openimmo.xml, in any folder and any case, wins without a look for the root
    // tag. If its text is unreadable, opening fails and the other candidates are not tried.
    for (const QString& k : std::as_const(kandidaten)) {
        if (dateiname(k).toLower() != QLatin1String("openimmo.xml")) continue;
        p->m_xml = textAus(p->lesen(p->m_archiv->index.value(k)));
        if (!lesbar(p->m_xml)) nichtLesbar();
        p->m_xmlName = k;
        return p;
    }

    // The word boundary accepts "<openimmo>" and "<openimmo xmlns=...", but not
    // "<openimmo_feedback>", since an underscore counts as a word character.
    static const QRegularExpression tag =
        Muster::bauen(QStringLiteral("<openimmo\\b"), QRegularExpression::CaseInsensitiveOption);
    // Takes the first match in archive order. Every candidate tried is fully extracted and charged
    // to the package's limits, and one that `lesen` refuses ends the whole search.
    for (const QString& k : std::as_const(kandidaten)) {
        const auto it = p->m_archiv->index.constFind(k);
        if (it == p->m_archiv->index.cend()) nichtLesbar();
        QString text = textAus(p->lesen(*it));
        if (!tag.match(text).hasMatch()) continue;
        p->m_xml = std::move(text);
        p->m_xmlName = k;
        return p;
    }
    throw Fehler(Fehler::Fall::fremdeXml);
}

// Extracts one entry whole. The checks on the declared figures come first, so a refused entry
// costs no decompression; the loop then holds the real data to those figures.
QByteArray OpenImmoPaket::lesen(quint64 index) const {
    zip_t* zip = m_archiv->zip;
    zip_stat_t st;
    zb().zip_stat_init(&st);
    if (zb().zip_stat_index(zip, index, 0, &st) != 0) throw ArchivFehler(zipText(zb().zip_get_error(zip)));
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) nichtLesbar();
    if ((st.valid & ZIP_STAT_COMP_METHOD) && !zb().zip_compression_method_supported(st.comp_method, 0)) nichtLesbar();
    // The checks below rest on both sizes, so an entry that does not state them is refused.
    if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE)) nichtLesbar();
    // Compared as unsigned before the conversion below, so a huge declared size cannot turn
    // negative.
    if (st.size > static_cast<zip_uint64_t>(m_grenzen.eintrag)) nichtLesbar();
    const auto groesse = static_cast<qint64>(st.size);
    // Subtracts what was already read instead of adding the new size, which leaves no sum to
    // overflow.
    if (groesse > m_grenzen.paket - m_gelesen) nichtLesbar();
    // The division rounds down. With the default limits, 1048576 bytes from 5000 compressed give
    // 209 and are refused, while 5242 compressed give 200 and pass. The zero test also guards the
    // division.
    if (groesse >= m_grenzen.verhaeltnisAb &&
        (st.comp_size == 0 || st.size / st.comp_size > static_cast<zip_uint64_t>(m_grenzen.verhaeltnis)))
        nichtLesbar();
    // The whole package's ratio: thousands of entries each just under the check are refused
    // once what they inflate to together passes it.
    const qint64 deklariert = m_deklariert + groesse;
    // The cap keeps the unsigned compressed size within the range of qint64 before the conversion.
    const qint64 komprimiert =
        m_komprimiert + static_cast<qint64>(std::min<zip_uint64_t>(st.comp_size, zip_uint64_t(1) << 62));
    if (deklariert >= m_grenzen.verhaeltnisAb && (komprimiert == 0 || deklariert / komprimiert > m_grenzen.verhaeltnis))
        nichtLesbar();
    Uhr& uhr = *m_grenzen.uhr;
    const QDateTime anfang = uhr.jetzt();
    // Adds the time of earlier reads to that of the running one, so the limit covers the package
    // and not the single entry.
    const auto zeitVorbei = [&] {
        return m_zeitMs + anfang.msecsTo(uhr.jetzt()) > static_cast<qint64>(m_grenzen.zeit.count());
    };
    // Books the elapsed time on every exit, exceptions included, so refused entries use up the
    // budget too. A clock set back counts as zero instead of giving time back.
    struct Zeit {
        qint64& summe;
        Uhr& uhr;
        const QDateTime& anfang;
        ~Zeit() { summe += std::max<qint64>(0, anfang.msecsTo(uhr.jetzt())); }
    } zeit{m_zeitMs, uhr, anfang};
    if (zeitVorbei()) nichtLesbar();

    zip_file_t* datei = zb().zip_fopen_index(zip, index, 0);
    if (!datei) throw ArchivFehler(zipText(zb().zip_get_error(zip)));
    // Declared after `zeit` and so destroyed first: closing the entry still falls within the
    // measured time.
    struct Schliessen {
        zip_file_t* d;
        ~Schliessen() { zb().zip_fclose(d); }
    } schliessen{datei};

    QByteArray puffer;
    // The declared size is only a claim, so at most 16 MiB are reserved ahead; beyond that the
    // buffer grows with the data that really arrives.
    puffer.reserve(std::min<qint64>(groesse, 16 * 1024 * 1024));
    char stueckPuffer[stueck];
    for (;;) {
        const zip_int64_t n = zb().zip_fread(datei, stueckPuffer, stueck);
        if (n < 0) throw ArchivFehler(zipText(zb().zip_file_get_error(datei)));
        // Only zero ends the loop. Stopping at the declared size would miss surplus data, and an
        // error libzip reports at the end of the entry, such as a wrong checksum.
        if (n == 0) break;
        // Counted before the size check, so `gelesen()` includes bytes of entries that were then
        // refused.
        m_gelesen += n;
        if (puffer.size() + n > groesse) nichtLesbar();  // more than the entry declares
        puffer.append(stueckPuffer, static_cast<qsizetype>(n));
        if (zeitVorbei()) nichtLesbar();
    }
    // Too little data is refused as well, so a returned buffer has exactly the declared size.
    if (puffer.size() != groesse) nichtLesbar();
    // The sums for the common ratio grow only after a complete read; a refused entry leaves them
    // unchanged.
    m_deklariert = deklariert;
    m_komprimiert = komprimiert;
    return puffer;
}

QByteArray OpenImmoPaket::daten(const QString& eintrag) const {
    // Held through lookup and extraction, so reads of one package run one after another. Nothing
    // is cached: reading the same entry again is charged to the limits again.
    std::lock_guard sperre(m_sperre);
    if (!m_archiv) nichtLesbar();
    const auto it = m_archiv->index.constFind(eintrag);
    if (it == m_archiv->index.cend()) nichtLesbar();
    return lesen(*it);
}

qint64 OpenImmoPaket::gelesen() const {
    // Waits for a running extraction, as that holds the same lock.
    std::lock_guard sperre(m_sperre);
    return m_gelesen;
}

// Takes no lock, because the entry list and the XML name do not change after opening. A bare XML
// file has no entries, so every attachment ends up in `fehlend`.
OpenImmoPaket::Zuordnungen OpenImmoPaket::zuordnen(const QList<BestandVorschau::Anhang>& anhaenge) const {
    const QString xml = normalform(m_xmlName);
    const qsizetype schnitt = xml.lastIndexOf(u'/');
    // Keeps the trailing slash: "Export/openimmo.xml" gives "export/". An XML at the top level
    // gives an empty folder, and the second lookup is then skipped.
    const QString ordner = schnitt < 0 ? QString() : xml.left(schnitt + 1);

    QHash<QString, QString> pfade;
    QHash<QString, std::optional<QString>> namen;  // empty: the name is ambiguous
    for (const QString& e : m_eintraege) {
        // The value keeps the entry's original spelling, which `daten` needs. Of entries that
        // differ only in case or slashes, the last one stays.
        pfade.insert(normalform(e), e);
        const QString n = normalform(dateiname(e));
        if (namen.contains(n))
            namen[n] = std::nullopt;
        else
            namen.insert(n, e);
    }

    Zuordnungen z;
    for (const auto& a : anhaenge) {
        // For an XML in "Export/", the attachment "bilder\a.jpg" becomes "bilder/a.jpg", misses
        // the first lookup and finds the entry "Export/Bilder/A.jpg" as "export/bilder/a.jpg". The
        // file name alone is tried last and must be unique in the archive.
        const QString form = normalform(a.pfad);
        std::optional<QString> treffer;
        if (auto it = pfade.constFind(form); it != pfade.cend())
            treffer = *it;
        else if (auto it2 = pfade.constFind(ordner + form); !ordner.isEmpty() && it2 != pfade.cend())
            treffer = *it2;
        else if (auto it3 = namen.constFind(normalform(dateiname(a.pfad))); it3 != namen.cend() && it3->has_value())
            treffer = **it3;
        if (treffer)
            z.gefunden.append({a.pfad, *treffer, a.ziel});
        else
            z.fehlend.append(a.pfad);
    }
    return z;
}

QString OpenImmoPaket::dateiname(const QString& pfad) {
    // Empty parts are dropped, so "bilder/a/" gives "a". A path of slashes alone has no parts and
    // is returned itself.
    const QStringList teile = QString(pfad).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    return ohneLeerzeichenUndTabs(teile.isEmpty() ? pfad : teile.last());
}

QString OpenImmoPaket::mimeTyp(const QString& name) {
    static const QHash<QString, QString> typen{
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("bmp"), QStringLiteral("image/bmp")},
        {QStringLiteral("tif"), QStringLiteral("image/tiff")},
        {QStringLiteral("tiff"), QStringLiteral("image/tiff")},
        {QStringLiteral("heic"), QStringLiteral("image/heic")},
        {QStringLiteral("heif"), QStringLiteral("image/heif")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("doc"), QStringLiteral("application/msword")},
        {QStringLiteral("docx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel")},
        {QStringLiteral("xlsx"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QStringLiteral("txt"), QStringLiteral("text/plain")},
    };
    return typen.value(erweiterung(name).toLower(), QStringLiteral("application/octet-stream"));
}

// Characters outside the permitted set are skipped, not replaced: "a.jp_g" gives "jpg" and
// "a.html5archive" gives "html5arc". The result therefore contains no slash or dot.
QString OpenImmoPaket::endung(const QString& name) {
    QString e;
    for (const QChar c : erweiterung(name).toLower()) {
        if (e.size() == 8) break;
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) e.append(c);
    }
    return e.isEmpty() ? QStringLiteral("bin") : e;
}

// Uniqueness comes from `id` alone, as `name` adds nothing but its extension.
QString OpenImmoPaket::speicherPfad(const QString& ziel, const QString& name, const QUuid& id) {
    const QString ordner =
        ziel == QLatin1String("dokument") ? QStringLiteral("property-documents") : QStringLiteral("property-images");
    return ordner + u'/' + Kennung::klein(id) + u'.' + endung(name);
}

QString OpenImmoPaket::textAus(const QByteArray& bytes) {
    QString text;
    // A UTF-8 byte-order mark settles the encoding, whatever the declaration says.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes);
    } else {
        switch (deklariert(bytes)) {
        case Kodierung::latin1: text = QString::fromLatin1(bytes); break;
        case Kodierung::cp1252: text = ausCp1252(bytes); break;
        case Kodierung::utf8: text = QString::fromUtf8(bytes); break;
        }
    }
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

// Covers the same three fields that equality compares.
size_t qHash(const OpenImmoPaket::Zuordnung& z, size_t seed) noexcept {
    return (Streuwert(seed) << z.pfadImXml << z.eintrag << z.ziel).wert();
}
