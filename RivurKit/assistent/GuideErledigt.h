#pragma once

#include "assistent/AssistentRegeln.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The done-keys of the guide's carried-out data actions, oldest first. A key added again moves
// to the end. The file keeps the newest `grenze` keys; memory keeps every key of the run.
//
// The file lives in a folder of its own below the application's data folder (0700, refused
// when it is a link or another user's) and is written atomically with mode 0600.
class GuideErledigt {
public:
    static constexpr qsizetype grenze = 300;
    static inline const QString dateiName = QStringLiteral("rivur-guide-erledigt-v1.json");

    // 5381, times 33 plus each UTF-16 unit, modulo 2^32, in base 36.
    static QString kurzHash(QStringView text);
    // The hash of the message text, ":", the hash of the action's description.
    static QString schluessel(const GuideNachricht& nachricht, const AssistentAktion& aktion);

    // The private folder below `basis` (the application's data folder when empty), made when
    // missing; nothing when it cannot be made safely.
    static std::optional<QString> ordner(const QString& basis = {});
    // The keys stored in the folder; empty when the file is missing or holds no list of texts.
    static GuideErledigt laden(const QString& ordner);

    bool enthaelt(const QString& schluessel) const { return m_menge.contains(schluessel); }
    bool istErledigt(const GuideNachricht& n, const AssistentAktion& a) const { return enthaelt(schluessel(n, a)); }
    void eintragen(const QString& schluessel);
    QStringList liste() const { return m_liste; }
    // The newest `grenze` keys, oldest first: what a write stores.
    QStringList zuSichern() const { return m_liste.mid(std::max<qsizetype>(0, m_liste.size() - grenze)); }

    // Writes into the folder; false (with the reason in `fehler`) when it cannot. Memory keeps
    // the keys either way.
    bool sichern(const QString& ordner, QString* fehler = nullptr) const;

private:
    QStringList m_liste;
    QSet<QString> m_menge;
};
