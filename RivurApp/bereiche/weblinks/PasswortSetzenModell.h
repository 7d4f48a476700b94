#pragma once

#include "design/Zustandsknopf.h"

#include <QObject>
#include <QString>

#include <optional>

class AufgabenBereich;
class LinkDaten;
class Uhr;

// The new- or first-password page's state. The save runs in the given scope (the
// application's), not in the page's: it ends even when the sheet closed meanwhile, and its
// result reaches this model only through a weak pointer.
class PasswortSetzenModell : public QObject {
    Q_OBJECT
public:
    static constexpr int mindestens = 8;
    static inline const QString mindestensText = QStringLiteral("Mindestens 8 Zeichen.");
    static inline const QString ungleichText = QStringLiteral("Die beiden Passwörter stimmen nicht überein.");

    // The hint line under the fields.
    struct Hinweis {
        QString text;
        bool fehler = false;  // error colour; else the faint text colour
        friend bool operator==(const Hinweis&, const Hinweis&) = default;
    };

    // `neu`: after a reset link; else the account's first own password.
    PasswortSetzenModell(bool neu, LinkDaten& links, Uhr& uhr, AufgabenBereich& bereich, QObject* eltern = nullptr);

    bool neu() const { return m_neu; }
    QString titel() const;
    QString satz() const;
    const QString& passwort() const { return m_passwort; }
    const QString& wiederholt() const { return m_wiederholt; }
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    // At least eight grapheme clusters, and the repetition equal exactly.
    bool gueltig() const;
    Hinweis hinweis() const;

    // Typing never clears the sentence of a failed save.
    void setzePasswort(const QString& wert);
    void setzeWiederholt(const QString& wert);
    // Nothing unless valid and idle; else saves the password as typed.
    void speichern();

signals:
    void geaendert();
    // 1.2 s after a successful save, also when that wait is cut short.
    void fertig();

private:
    void setzeKnopf(const Knopfzustand& wert);

    bool m_neu;
    LinkDaten& m_links;
    Uhr& m_uhr;
    AufgabenBereich& m_aufgaben;
    QString m_passwort;
    QString m_wiederholt;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<QString> m_meldung;
};
