/*
 * Turns a stored photo path into addresses that can be loaded, trying the sources in a fixed
 * order: file store, sample floor plans, bundled sample photos, web addresses. Bytes held in the
 * file store are first written to a file in ordner(), because an address needs something to point
 * at. Both fields of BildAdressen get the same address, except for web addresses, which BildQuelle
 * resolves.
 */
#include "demo/DemoBilder.h"

#include "demo/DemoBestand.h"
#include "expose/Grundriss.h"
#include "kern/PrivateDatei.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

std::optional<QString> DemoBilder::ordner() const {
    const QString basis = m_basis.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : m_basis;
    const auto privat = PrivateDatei::ordnerIn(basis);
    if (!privat) return std::nullopt;
    return PrivateDatei::eigenerOrdner(*privat + QStringLiteral("/demo-bilder"));
}

// Flattens the path so that the file lies directly in the target folder and needs no subfolders:
// a/b/c.jpg becomes a_b_c.jpg. A name with a null character is refused as well.
std::optional<QString> DemoBilder::dateiName(const QString& pfad) {
    QString name = pfad;
    name.replace(u'/', u'_').replace(u'\\', u'_');
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar(u'\0')))
        return std::nullopt;
    return name;
}

// The file of a path the demo file store holds, written when it is missing or its bytes
// differ; nothing when the store has no bytes there or they cannot be written safely.
std::optional<QUrl> DemoBilder::dateiAus(const QString& eintrag) const {
    // The bytes are copied out, so the file is written after mit() has returned and not inside its
    // callback.
    const std::optional<QByteArray> bytes =
        DemoBestand::dateiAblage().mit([&](const QHash<QString, QByteArray>& ablage) -> std::optional<QByteArray> {
            const auto it = ablage.constFind(eintrag);
            if (it == ablage.constEnd()) return std::nullopt;
            return *it;
        });
    if (!bytes) return std::nullopt;
    const auto name = dateiName(eintrag);
    const auto ziel = ordner();
    if (!name || !ziel) return std::nullopt;
    const auto datei = PrivateDatei::ablegen(*ziel, *name, *bytes);
    if (!datei) return std::nullopt;
    return QUrl::fromLocalFile(*datei);
}

std::optional<BildAdressen> DemoBilder::adressen(const QString& eintrag) const {
    if (auto datei = dateiAus(eintrag)) return BildAdressen{*datei, *datei};

    // A sample floor plan is drawn into the file store once and then served from there.
    const qsizetype schnitt = eintrag.lastIndexOf(u'/');
    const qsizetype punkt = eintrag.lastIndexOf(u'.');
    // A dot counts as the start of the ending only after the last slash: demo-plan-dg.jpg gives
    // demo-plan-dg, while a.b/c stays whole.
    const QString stamm = punkt > schnitt ? eintrag.left(punkt) : eintrag;
    if (eintrag.endsWith(QLatin1String(".jpg"))) {
        const auto& plaene = Grundriss::demoPlaene();
        if (const auto plan = plaene.constFind(stamm); plan != plaene.constEnd()) {
            if (const std::optional<QByteArray> jpeg = plan->jpeg(2400)) {
                DemoBestand::dateiAblage().mit(
                    [&](QHash<QString, QByteArray>& ablage) { ablage.insert(eintrag, *jpeg); });
                // The plan just stored is read back through dateiAus, so the first request ends
                // the same way as later ones.
                if (auto datei = dateiAus(eintrag)) return BildAdressen{*datei, *datei};
            }
        }
    }

    static const QRegularExpression beispiel(QStringLiteral("^demo-[0-9]+\\.jpg$"));
    // Both tests are needed: a number without a bundled picture matches the pattern but falls
    // through and ends with no address.
    if (beispiel.match(eintrag).hasMatch() && QFile::exists(QStringLiteral(":/demo/") + eintrag)) {
        const QUrl url(QStringLiteral("qrc:/demo/") + eintrag);
        return BildAdressen{url, url};
    }
    if (!eintrag.trimmed().toLower().startsWith(u"http")) return std::nullopt;
    return BildQuelle(QUrl()).adressen(eintrag);
}

QCoro::Task<std::optional<BildAdressen>> DemoBilder::bildAdresse(QString eintrag, Abbruch abbruch) {
    abbruch.pruefen();
    co_return adressen(eintrag);
}
