#pragma once

#include "formular/MehrfachAuswahl.h"

#include <QWidget>

#include <utility>

class Uebergang;
class Uhr;

// One chip of the valuation form: the capsule of the details form's chips. A change of its
// choice on screen moves with the press motion: the fill turns, the check mark fades in while
// it grows from 0.6 of its size.
class BewertungsChip : public AuswahlChip {
    Q_OBJECT
public:
    BewertungsChip(const QString& text, Uhr& uhr, QWidget* eltern = nullptr);
    void waehlen(bool gewaehlt);
    // The chosen look's share at the clock's time: 0 unchosen, 1 chosen.
    double anteil() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Uebergang* m_anteil;
};

// A wrapping row of chips over (key, label) options; the owner keeps the selection and hands
// it in, the row reports each new selection.
class BewertungsChipReihe : public QWidget {
    Q_OBJECT
public:
    using Option = std::pair<QString, QString>;

    explicit BewertungsChipReihe(QList<Option> optionen, Uhr& uhr, QWidget* eltern = nullptr);
    const QList<Option>& optionen() const { return m_optionen; }
    BewertungsChip* chip(const QString& schluessel) const;

protected:
    // Draws the chosen look for the keys `gewaehlt` says.
    void markieren(const std::function<bool(const QString&)>& gewaehlt);
    virtual void getippt(const QString& schluessel) = 0;

private:
    QList<Option> m_optionen;
    QList<BewertungsChip*> m_chips;
};

// One choice of several.
class BewertungsChips : public BewertungsChipReihe {
    Q_OBJECT
public:
    BewertungsChips(QList<Option> optionen, bool abwaehlbar, Uhr& uhr, QWidget* eltern = nullptr);
    const QString& auswahl() const { return m_auswahl; }
    void setzeAuswahl(const QString& auswahl);
    // The selection after a tap on `schluessel`.
    static QString tippen(const QString& auswahl, const QString& schluessel, bool abwaehlbar);

signals:
    void auswahlGeaendert(const QString& auswahl);

protected:
    void getippt(const QString& schluessel) override;

private:
    bool m_abwaehlbar;
    QString m_auswahl;
};

// Any number of choices, kept in the order they were chosen.
class BewertungsMehrfachChips : public BewertungsChipReihe {
    Q_OBJECT
public:
    explicit BewertungsMehrfachChips(QList<Option> optionen, Uhr& uhr, QWidget* eltern = nullptr);
    const QStringList& auswahl() const { return m_auswahl; }
    void setzeAuswahl(const QStringList& auswahl);
    // A chosen key loses every occurrence; any other key is appended.
    static QStringList tippen(const QStringList& auswahl, const QString& schluessel);

signals:
    void auswahlGeaendert(const QStringList& auswahl);

protected:
    void getippt(const QString& schluessel) override;

private:
    QStringList m_auswahl;
};
