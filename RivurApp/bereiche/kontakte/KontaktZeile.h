#pragma once

#include "model/Kontakt.h"

#include <QDateTime>
#include <QSet>
#include <QUuid>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class InitialenKreis;
class QWidget;

// The texts of one contact row, measured against `jetzt` each time the row is drawn.
struct KontaktZeile {
    // A row shows one line of each text: this holds far more, so that a text of megabytes costs
    // a row no more than a short one.
    static constexpr qsizetype textGrenze = 500;
    // The name as shown (`Text::zeigbar`, its start), "Ohne Namen" when nothing of it shows.
    static QString name(const Kontakt& k);
    // The follow-up is set and not later than `jetzt`.
    static bool faellig(const Kontakt& k, const QDateTime& jetzt) { return k.wiedervorlageFaellig(jetzt); }
    // The follow-up note alone while it is due; otherwise the kind label, then " · " and the
    // e-mail address or, without one, the phone number; as shown (`Text::zeigbar`, its start).
    static QString untertitel(const Kontakt& k, const QString& artText, const QDateTime& jetzt);
    // The day text of the follow-up ("Heute", "Morgen", ...); empty without one.
    static QString tagText(const Kontakt& k, const QDateTime& jetzt);
    // "Wiedervorlage fällig" while due, else "Wiedervorlage " and the day text.
    static QString abzeichenName(const Kontakt& k, const QDateTime& jetzt);
    // The row as one element for assistive technologies.
    static QString zugaenglich(const Kontakt& k, const QString& artText, const QDateTime& jetzt);
};

// The avatar of a contact: an initials circle of the name's initials.
InitialenKreis* kontaktAvatar(const Kontakt& kontakt, qreal groesse, QWidget* eltern = nullptr);

// Paints the rows of the contact list from the design tokens: section titles, and contact rows
// inside their card (white card, gold glow in the highlighted section, dividers inset 68).
class KontaktZeileMaler : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Rolle {
        artRolle = Qt::UserRole + 1,  // KontaktZeilenModell::Art as int
        kontaktRolle,                 // the Kontakt as QVariant
        artTextRolle,
        initialenRolle,
        ersteRolle,
        letzteRolle,
        hervorhebenRolle,
        ausgewaehltRolle,
        markierungRolle,  // absent outside selection mode, else bool
        platzhalterRolle,
    };

    KontaktZeileMaler(std::function<QDateTime()> jetzt, QObject* eltern = nullptr);

    // The mark symbols' entrance: 0 gone, 1 in full. Between, the symbols scale about their
    // centres and fade, and the row's content moves aside by the symbol's share; while leaving
    // (`bleibt` false) the rows, already without marks, still draw the empty circle.
    void setzeMarkenAuftritt(double anteil, bool bleibt);
    double markenAuftritt() const { return m_auftritt; }
    // The contacts whose mark just changed: their old symbol fades out as the new one fades in.
    void setzeMarkenWechsel(QSet<QUuid> ids, double anteil);

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<QDateTime()> m_jetzt;
    double m_auftritt = 1;
    bool m_bleibt = true;
    QSet<QUuid> m_wechsel;
    double m_wechselAnteil = 1;
};
