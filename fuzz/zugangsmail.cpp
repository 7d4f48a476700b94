// Arbitrary text read as a pasted access mail. Nothing may crash, and every value taken over
// must have passed its form check: no control characters, a port from 1 to 65535, a host
// that is a name or an address, and `gefunden` naming exactly the values taken.

#include "portale/Portale.h"
#include "portale/ZugangsMail.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool portGueltig(const QString& p) {
    bool ok = false;
    const int n = p.toInt(&ok);
    return ok && n >= 1 && n <= 65535;
}

void pruefen(const QString& mail) {
    const ZugangsMail::Lesung l = ZugangsMail::lesen(mail);
    if (l.gefunden.size() != l.werte.size()) std::abort();
    for (auto it = l.werte.cbegin(); it != l.werte.cend(); ++it) {
        if (!l.gefunden.contains(it.key()) || it.value().isEmpty()) std::abort();
        for (const QChar c : it.value())
            if (c.category() == QChar::Other_Control || c.isSpace()) std::abort();
        // A host, port or provider id taken over passes its own check unchanged.
        if (it.key() == u"host" || it.key() == u"port" || it.key() == u"anbieterId") {
            const auto wieder = ZugangsMail::pruefen(it.value(), it.key());
            if (!wieder || wieder->wert != it.value()) std::abort();
        }
    }
    if (l.werte.contains(QStringLiteral("port")) && !portGueltig(l.werte.value(QStringLiteral("port")))) std::abort();
    const SftpMailErgebnis e = SftpFormular().ausMail(mail);
    if (e.port21 && e.formular.port != u"22") std::abort();
    const SftpFormular::Koerper k = e.formular.koerper();
    if (k.port < 1 || k.port > 65535) std::abort();
    ZugangsMail::fehlerArt(mail);
    ZugangsMail::feld(mail.left(200));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const char* text = reinterpret_cast<const char*>(daten);
    // The bytes as UTF-8, and as UTF-16 units (which may hold lone surrogates).
    pruefen(QString::fromUtf8(text, qsizetype(groesse)));
    QString einheiten(qsizetype(groesse / 2), Qt::Uninitialized);
    std::memcpy(einheiten.data(), text, size_t(einheiten.size()) * 2);
    pruefen(einheiten);
    return 0;
}
