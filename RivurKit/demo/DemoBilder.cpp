#include "demo/DemoBilder.h"

#include "expose/Grundriss.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <mutex>

namespace {

// The sample floor plans ("demo-plan-dg.jpg" …) are drawn once per process into the system's
// temporary folder and addressed there; nothing when the name is none of them or the file
// cannot be written.
std::optional<QUrl> planDatei(const QString& eintrag) {
    if (!eintrag.endsWith(QLatin1String(".jpg"))) return std::nullopt;
    const auto& plaene = Grundriss::demoPlaene();
    const auto plan = plaene.constFind(eintrag.chopped(4));
    if (plan == plaene.constEnd()) return std::nullopt;
    static std::mutex sperre;
    static QHash<QString, QUrl> fertig;
    const std::lock_guard<std::mutex> halten(sperre);
    if (const auto it = fertig.constFind(eintrag); it != fertig.constEnd()) return *it;
    const QString ordner = QDir::temp().filePath(QStringLiteral("rivur-demo-%1").arg(QCoreApplication::applicationPid()));
    if (!QDir().mkpath(ordner)) return std::nullopt;
    const std::optional<QByteArray> jpeg = plan->jpeg(1600);
    if (!jpeg) return std::nullopt;
    QSaveFile datei(QDir(ordner).filePath(eintrag));
    if (!datei.open(QIODevice::WriteOnly) || datei.write(*jpeg) != jpeg->size() || !datei.commit()) return std::nullopt;
    const QUrl url = QUrl::fromLocalFile(datei.fileName());
    fertig.insert(eintrag, url);
    return url;
}

}  // namespace

std::optional<BildAdressen> DemoBilder::adressen(const QString& eintrag) const {
    static const QRegularExpression beispiel(QStringLiteral("^demo-[0-9]+\\.jpg$"));
    if (beispiel.match(eintrag).hasMatch() && QFile::exists(QStringLiteral(":/demo/") + eintrag)) {
        const QUrl url(QStringLiteral("qrc:/demo/") + eintrag);
        return BildAdressen{url, url};
    }
    if (auto plan = planDatei(eintrag)) return BildAdressen{*plan, *plan};
    if (!eintrag.trimmed().toLower().startsWith(u"http")) return std::nullopt;
    return BildQuelle(QUrl()).adressen(eintrag);
}

QCoro::Task<std::optional<BildAdressen>> DemoBilder::bildAdresse(QString eintrag, Abbruch abbruch) {
    abbruch.pruefen();
    co_return adressen(eintrag);
}
