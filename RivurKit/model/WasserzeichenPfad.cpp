/*
 * Derives the names of image copies from a storage path. The path goes through grundPfad, which
 * keeps the directory and replaces the file name with two hashes plus the marks found in its stem;
 * stempelPfad builds on that result and puts a new watermark mark at the end. The same path gives
 * the same base each time, and randomness enters only through neueKennung.
 */
#include "model/WasserzeichenPfad.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUuid>

#include <algorithm>

namespace {

QString hex8(std::uint32_t h) { return QStringLiteral("%1").arg(h, 8, 16, QLatin1Char('0')); }

const QRegularExpression& markenAusdruck() {
    static const QRegularExpression ausdruck = [] {
        QStringList varianten{
            QStringLiteral("add_furniture"), QStringLiteral("grundriss_3d"),      QStringLiteral("stage_living"),
            QStringLiteral("stage_bedroom"), QStringLiteral("stage_kitchen"),     QStringLiteral("stage_office"),
            QStringLiteral("declutter"),     QStringLiteral("remove_furniture"),  QStringLiteral("twilight"),
            QStringLiteral("sky_replace"),   QStringLiteral("garden_refresh"),    QStringLiteral("custom_prompt"),
            QStringLiteral("grundriss_neu"), QStringLiteral("grundriss_bemasst"),
        };
        // Alternatives in the expression are tried from left to right, so a longer variant has to
        // stand before one that is its prefix.
        std::stable_sort(varianten.begin(), varianten.end(),
                         [](const QString& a, const QString& b) { return a.size() > b.size(); });
        // The closing lookahead leaves the next underscore unread, so "_twilight__wm_0a1b2c3d"
        // yields both marks.
        return QRegularExpression(
            QStringLiteral("__wm_[a-f0-9]{8}(?![a-f0-9])|__ed_[a-f0-9]{8}(?![a-f0-9])|__er_[a-z0-9]+|_(?:") +
                varianten.join(u'|') + QStringLiteral(")(?=_|$)"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    }();
    return ausdruck;
}

}  // namespace

std::uint32_t WasserzeichenPfad::streuwertZahl(QStringView text, std::uint32_t start) {
    std::uint32_t h = start;
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

QString WasserzeichenPfad::streuwert(QStringView text, std::uint32_t start) { return hex8(streuwertZahl(text, start)); }

WasserzeichenPfad::Teile WasserzeichenPfad::grundPfad(const QString& pfad) {
    const qsizetype schnitt = pfad.lastIndexOf(u'/');
    const QString verzeichnis = schnitt < 0 ? QString() : pfad.left(schnitt + 1);
    const QString name = schnitt < 0 ? pfad : pfad.mid(schnitt + 1);
    // The search covers the name alone, so a dot in a directory is never taken for the start of an
    // extension.
    const qsizetype punkt = name.lastIndexOf(u'.');
    const QString stamm = punkt < 0 ? name : name.left(punkt);

    QString marken;
    auto treffer = markenAusdruck().globalMatch(stamm);
    while (treffer.hasNext()) marken += treffer.next().captured(0);

    QString rueckwaerts = pfad;
    std::reverse(rueckwaerts.begin(), rueckwaerts.end());
    // Both hashes cover directory and extension too, so "a/x.jpg" and "a/x.png" get different
    // bases.
    return {verzeichnis, streuwert(pfad, 0x811C9DC5u) + streuwert(rueckwaerts, 0x9747B28Cu) + marken};
}

QString WasserzeichenPfad::stempelPfad(const QString& pfad, const QString& kennung) {
    static const QRegularExpression endMarke(QStringLiteral("__wm_[a-z0-9]+$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const Teile t = grundPfad(pfad);
    QString basis = t.basis;
    // Only a mark at the very end goes; one followed by "_twilight" stays.
    basis.remove(endMarke);
    return t.verzeichnis + basis + QStringLiteral("__wm_") + kennung + QStringLiteral(".jpg");
}

QString WasserzeichenPfad::neueKennung() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().remove(u'-').left(8);
}
