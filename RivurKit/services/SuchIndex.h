#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One item of the desktop search index.
struct SuchElement {
    enum class Art { inhalt, kontakt };

    QString kennung;  // unique identifier: the record's jump address
    QString domaene;  // the group the item belongs to
    Art art = Art::inhalt;
    QString titel;
    std::optional<QString> beschreibung;
    QStringList worte;
    QStringList telefone;
    QStringList emails;
    bool anrufbar = false;
    bool laeuftNieAb = true;

    friend bool operator==(const SuchElement&, const SuchElement&) = default;
};

// The operating system's desktop search index of this application (named "rivur").
// Failures of the writing operations are thrown; callers decide what to do with them.
class SuchIndex {
public:
    virtual ~SuchIndex() = default;
    // The system accepts items; without it nothing is written.
    virtual bool verfuegbar() const = 0;
    virtual QCoro::Task<void> domaeneLoeschen(QString domaene) = 0;
    virtual QCoro::Task<void> hinzufuegen(QList<SuchElement> elemente) = 0;
    virtual QCoro::Task<void> allesLoeschen() = 0;
};

// The index of this machine's desktop. No desktop search of Linux offers applications a
// standard interface for their own records (the desktop indexers read files), so this index
// reports itself unavailable and writes nothing.
class LinuxSuchIndex final : public SuchIndex {
public:
    bool verfuegbar() const override { return false; }
    QCoro::Task<void> domaeneLoeschen(QString) override { co_return; }
    QCoro::Task<void> hinzufuegen(QList<SuchElement>) override { co_return; }
    QCoro::Task<void> allesLoeschen() override { co_return; }
};
