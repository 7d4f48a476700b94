#include "demo/DemoBilder.h"

#include <QFile>
#include <QRegularExpression>

std::optional<BildAdressen> DemoBilder::adressen(const QString& eintrag) const {
    static const QRegularExpression beispiel(QStringLiteral("^demo-[0-9]+\\.jpg$"));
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
