// Arbitrary bytes read as an OpenImmo package from memory: opening and reading never crash,
// a failure is one of the reader's two errors, every read stays within the caps, and every
// storage path built from an entry stays inside its folder.

#include "bestand/OpenImmoPaket.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const QByteArray bytes(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    (void)OpenImmoPaket::textAus(bytes);

    // Small caps keep one input bounded in time and memory.
    OpenImmoPaket::Grenzen grenzen;
    grenzen.eintrag = 1 << 20;
    grenzen.paket = 8 << 20;
    grenzen.verhaeltnisAb = 64 << 10;
    std::shared_ptr<OpenImmoPaket> paket;
    try {
        paket = OpenImmoPaket::ausBytes(bytes, grenzen);
    } catch (const OpenImmoPaket::Fehler&) {
        return 0;
    } catch (const OpenImmoPaket::ArchivFehler&) {
        return 0;
    }
    if (paket->xmlName().isEmpty() || !paket->eintraege().contains(paket->xmlName())) std::abort();

    static const QRegularExpression sicher(
        QStringLiteral("^property-(images|documents)/[0-9a-f-]{36}\\.[a-z0-9]{1,8}$"));
    QList<BestandVorschau::Anhang> anhaenge;
    for (const QString& e : paket->eintraege()) {
        try {
            const QByteArray inhalt = paket->daten(e);
            if (inhalt.size() > grenzen.eintrag) std::abort();
        } catch (const OpenImmoPaket::Fehler&) {
        } catch (const OpenImmoPaket::ArchivFehler&) {}
        const QString name = OpenImmoPaket::dateiname(e);
        (void)OpenImmoPaket::mimeTyp(name);
        if (!sicher.match(OpenImmoPaket::speicherPfad(QStringLiteral("bild"), name, QUuid::createUuid())).hasMatch())
            std::abort();
        anhaenge.append({e, QStringLiteral("bild")});
        anhaenge.append({name, QStringLiteral("dokument")});
    }
    if (paket->gelesen() > grenzen.paket) std::abort();
    const auto z = paket->zuordnen(anhaenge);
    if (z.gefunden.size() + z.fehlend.size() != anhaenge.size()) std::abort();
    for (const auto& g : z.gefunden)
        if (!paket->eintraege().contains(g.eintrag)) std::abort();
    return 0;
}
