#pragma once

#include "model/Anfrage.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class Uhr;

// One message of a thread: direction symbol, header ("Anfrage über die Objektseite" or "Du an "
// and the recipient), the relative time, the subject when there is one and the selectable body,
// on a bubble set 24 pixels in from the other party's side. `platzhalter` draws the texts as
// neutral shapes.
class NachrichtBlase : public QWidget {
    Q_OBJECT
public:
    NachrichtBlase(Nachricht nachricht, const QDateTime& jetzt, Uhr& uhr, bool platzhalter = false,
                   QWidget* eltern = nullptr);

    const Nachricht& nachricht() const { return m_nachricht; }
    static QString kopfText(const Nachricht& nachricht);

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    Nachricht m_nachricht;
    bool m_platzhalter;
};

// The section "Korrespondenz": the title row (with "Mail schreiben" when a write action is
// given), the error or empty line, one bubble per message, a placeholder bubble while loading,
// and the hint. It holds no state: its owner builds a new card when a value changes.
class KorrespondenzKarte : public QWidget {
    Q_OBJECT
public:
    KorrespondenzKarte(QList<Nachricht> eintraege, bool laedt, std::optional<QString> fehler, QString hinweis,
                       std::function<void()> schreiben, Uhr& uhr, QWidget* eltern = nullptr);

    // The message that stands for the thread while it loads, made at `jetzt`.
    static Nachricht platzhalter(const QDateTime& jetzt);
    // The messages of an inquiry's thread: its own message first (when it has one), then the
    // mails as fetched.
    static QList<Nachricht> eintraege(const Anfrage& anfrage, const std::optional<QList<Nachricht>>& verlauf);
    static QString anfrageHinweis() {
        return QStringLiteral("Antworten des Interessenten landen in deinem Postfach, nicht hier.");
    }
};
