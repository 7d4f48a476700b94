#include "backend/offline/BildAblage.h"

#include "backend/offline/OfflineAblage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimeZone>

#include <algorithm>
#include <vector>

BildAblage::BildAblage(QString ordner, qint64 grenzeMB, Uhr& uhr)
    : m_ordner(std::move(ordner)), m_grenze(grenzeMB * 1048576), m_uhr(uhr) {
    if (m_ordner.isEmpty())
        m_ordner = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Fotos");
}

BildAblage& BildAblage::geteilt() {
    static BildAblage ablage;
    return ablage;
}

QString BildAblage::bildDateiName(const QUrl& adresse) {
    const QString text = adresse.host(QUrl::FullyEncoded) + adresse.path(QUrl::FullyDecoded);
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool BildAblage::vorhanden(const QUrl& adresse) const { return QFileInfo::exists(pfad(adresse)); }

std::optional<QByteArray> BildAblage::lesen(const QUrl& adresse, std::optional<qint64> hoechstAlterSekunden) {
    const QString datei = pfad(adresse);
    if (hoechstAlterSekunden) {
        const QDateTime geladen = QFileInfo(datei).lastModified();
        if (!geladen.isValid()) return std::nullopt;
        const qint64 alterMs = geladen.msecsTo(m_uhr.jetzt());
        if (alterMs >= *hoechstAlterSekunden * 1000) return std::nullopt;
    }
    auto daten = AblageDatei::lesen(datei);
    if (!daten) return std::nullopt;
    AblageDatei::zeitSetzen(datei, std::nullopt, m_uhr.jetzt());
    return daten;
}

void BildAblage::schreiben(const QByteArray& daten, const QUrl& adresse) {
    if (daten.size() > groessteDatei) return;
    AblageDatei::ordnerAnlegen(m_ordner);
    const QString datei = pfad(adresse);
    QFile::remove(datei);
    if (AblageDatei::schreiben(datei, daten)) {
        const QDateTime jetzt = m_uhr.jetzt();
        AblageDatei::zeitSetzen(datei, jetzt, jetzt);
    }
    bool aufraeumenJetzt = false;
    {
        std::lock_guard sperre(m_sperre);
        if (++m_seitAufraeumen >= aufraeumenNach) {
            m_seitAufraeumen = 0;
            aufraeumenJetzt = true;
        }
    }
    if (aufraeumenJetzt) aufraeumen();
}

void BildAblage::aufraeumen() {
    struct Eintrag {
        QString pfad;
        qint64 groesse;
        QDateTime benutzt;
    };
    std::vector<Eintrag> eintraege;
    const QDir dir(m_ordner);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        const QDateTime benutzt = info.lastRead();
        eintraege.push_back({info.filePath(), info.size(),
                             benutzt.isValid() ? benutzt : QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc())});
    }
    qint64 summe = 0;
    for (const auto& e : eintraege) summe += e.groesse;
    std::stable_sort(eintraege.begin(), eintraege.end(),
                     [](const Eintrag& a, const Eintrag& b) { return a.benutzt < b.benutzt; });
    for (const auto& e : eintraege) {
        if (summe <= m_grenze) break;
        QFile::remove(e.pfad);
        summe -= e.groesse;
    }
}

void BildAblage::leeren() { QDir(m_ordner).removeRecursively(); }
