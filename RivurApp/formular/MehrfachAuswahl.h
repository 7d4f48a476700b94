#pragma once

#include "katalog/KatalogObjekt.h"

#include <QAbstractButton>
#include <QWidget>

class QLabel;
class Umbruch;

// One capsule chip of a multi-select field: dark with a check mark while chosen.
class AuswahlChip : public QAbstractButton {
    Q_OBJECT
public:
    AuswahlChip(const QString& text, QWidget* eltern = nullptr);
    void setzeGewaehlt(bool gewaehlt);
    bool gewaehlt() const { return m_gewaehlt; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    bool m_gewaehlt = false;
};

// The multi-select control of a details field: its title above the options as chips in a
// wrapping row. A click toggles the chip's value in the chosen list, which keeps the order of
// the clicks; the control holds no list of its own and reports each new list.
class MehrfachAuswahl : public QWidget {
    Q_OBJECT
public:
    using Option = KatalogObjektAbschnitt::Option;

    MehrfachAuswahl(const QString& titel, QList<Option> optionen, QWidget* eltern = nullptr);

    // The catalog options, then each chosen value the catalog does not offer (once).
    static QList<Option> angezeigteOptionen(const QList<Option>& optionen, const QStringList& auswahl);
    // A chosen value loses every occurrence; any other value is appended.
    static QStringList umschalten(const QStringList& auswahl, const QString& wert);

    const QStringList& auswahl() const { return m_auswahl; }
    // Shows the chosen list (from the owner); chips are rebuilt only when the shown options change.
    void setzeAuswahl(const QStringList& auswahl);

signals:
    void auswahlGeaendert(const QStringList& auswahl);

private:
    void chipsBauen();

    QList<Option> m_optionen;
    QStringList m_auswahl;
    QList<Option> m_gezeigt;
    QList<AuswahlChip*> m_chips;
    QWidget* m_feld;
    Umbruch* m_umbruch;
};
