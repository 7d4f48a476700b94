#pragma once

#include "design/Farbe.h"
#include "model/Anfrage.h"
#include "teile/AnfrageTexte.h"

#include <QDateTime>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

// One inquiry as a compact row: avatar with the unread dot, name and age, two lines of the
// message, the state badge and the listing and agent. Drawn by the list's delegate and by the
// widget form below from the same code; it resolves nothing itself.
struct AnfrageZeile {
    const Anfrage& anfrage;
    std::optional<QString> objektTitel;
    std::optional<QString> zustaendig;
    bool ausgewaehlt = false;
    bool pfeil = false;
    // The inquiry's texts as the row shows them: those a list keeps for the inquiry, else made here.
    AnfrageTexte texte = AnfrageTexte::aus(anfrage);

    // The name as shown, or "Interessent".
    static QString name(const Anfrage& a);
    static QString initialen(const Anfrage& a);
    // The start of the message as shown, or "Ohne Nachricht".
    static QString nachricht(const Anfrage& a);
    // "Kontaktiert" or "Geschlossen"; none for a new inquiry.
    static std::optional<QString> abzeichenText(Anfrage::Stand stand);
    static Farbe abzeichenFarbe(Anfrage::Stand stand);
    // The title and the agent that are given, joined by " · " (an empty title keeps its place).
    static QString detailText(const std::optional<QString>& objektTitel, const std::optional<QString>& zustaendig);
    // The row as one element for assistive technologies.
    QString zugaenglich(const QDateTime& jetzt) const;

    // The row's height at `breite`.
    qreal hoehe(qreal breite) const;
    // Paints the row into `feld` (its insets included); `platzhalter` draws the shapes only.
    void malen(QPainter& maler, const QRectF& feld, const QDateTime& jetzt, bool platzhalter = false) const;
};

// Paints the rows of the inquiries list: section titles, and inquiry rows inside their card
// (card colour, gold glow in the highlighted section, dividers inset 68).
class AnfrageZeileMaler : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Rolle {
        artRolle = Qt::UserRole + 1,  // 0 section title, 1 inquiry
        anfrageRolle,                 // the Anfrage as QVariant
        objektTitelRolle,             // QString, invalid when none
        zustaendigRolle,              // QString, invalid when none
        ersteRolle,
        letzteRolle,
        hervorhebenRolle,
        ausgewaehltRolle,
        pfeilRolle,
        platzhalterRolle,
        nameRolle,       // QString: the name as shown (`AnfrageTexte`), kept by the list
        nachrichtRolle,  // QString: the start of the message as shown, kept by the list
    };
    static constexpr qreal seitenRand = 12;

    AnfrageZeileMaler(std::function<QDateTime()> jetzt, QObject* eltern = nullptr);
    void setzeRand(qreal rand) { m_rand = rand; }

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<QDateTime()> m_jetzt;
    qreal m_rand = seitenRand;
};

// The widget form of the row, for cards that show a few inquiries (a listing's inquiries, the
// overview). Clicking it emits `gewaehlt`.
class AnfrageZeileAnsicht : public QWidget {
    Q_OBJECT
public:
    AnfrageZeileAnsicht(Anfrage anfrage, std::optional<QString> objektTitel, std::optional<QString> zustaendig,
                        bool ausgewaehlt, bool pfeil, std::function<QDateTime()> jetzt, QWidget* eltern = nullptr);

    const Anfrage& anfrage() const { return m_anfrage; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

signals:
    void gewaehlt();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    AnfrageZeile zeile() const { return {m_anfrage, m_objektTitel, m_zustaendig, m_ausgewaehlt, m_pfeil, m_texte}; }

    Anfrage m_anfrage;
    AnfrageTexte m_texte;
    std::optional<QString> m_objektTitel, m_zustaendig;
    bool m_ausgewaehlt, m_pfeil;
    std::function<QDateTime()> m_jetzt;
};
