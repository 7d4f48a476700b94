#pragma once

#include "bildki/BildKiSaetze.h"
#include "design/Farbe.h"
#include "design/Knopf.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

class BildKiModell;
class Beschriftung;
class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class Uhr;

// The pieces of the AI image editing sheet. They keep no state of their own: each reads the
// sheet's view model in `aktualisieren` and calls its actions.

// A bordered secondary button: the press style on a filled rounded field.
class RandKnopf : public RivurKnopf {
    Q_OBJECT
public:
    RandKnopf(const QString& text, const QString& symbol, Uhr& uhr, QWidget* eltern = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// One editing mode as a card: symbol, title and description (or the reason it cannot be
// chosen, dimmed); a click chooses it.
class ModusKarte : public QAbstractButton {
    Q_OBJECT
public:
    ModusKarte(Katalog::BildKiKatalog::Modus modus, QWidget* eltern = nullptr);
    static QString symbol(const QString& fuer);
    void setzeAus(const std::optional<QString>& aus);
    const std::optional<QString>& aus() const { return m_aus; }
    const Katalog::BildKiKatalog::Modus& modus() const { return m_modus; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    Katalog::BildKiKatalog::Modus m_modus;
    std::optional<QString> m_aus;
    QLabel* m_symbol;
    Beschriftung* m_text;
};

// Cards in as many columns of at least 220 as the width allows.
class KartenRaster : public QWidget {
    Q_OBJECT
public:
    explicit KartenRaster(QWidget* eltern = nullptr);
    void hinzufuegen(QWidget* karte);
    int spalten() const { return m_spalten; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void ordnen(int spalten);
    QGridLayout* m_gitter;
    QList<QWidget*> m_karten;
    int m_spalten = 0;
};

// The mode choice: subtitle, the mode cards (by group for photos, one list for plans), the
// annotation switch of plans, the custom wish and the way back to the original.
class ModusWahl : public QWidget {
    Q_OBJECT
public:
    ModusWahl(BildKiModell& modell, Uhr& uhr, QWidget* eltern = nullptr);
    void aktualisieren();

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    BildKiModell& m_modell;
    QList<ModusKarte*> m_karten;
    QCheckBox* m_vermerk = nullptr;
    QPlainTextEdit* m_wunsch;
    QAbstractButton* m_senden;
};

// The removal checklist of a finding: the removable objects by kind with their ticks, what
// stays, back and go.
class EntfernenCheckliste : public QWidget {
    Q_OBJECT
public:
    EntfernenCheckliste(BildKiModell& modell, const Bildbefund& befund, Uhr& uhr, QWidget* eltern = nullptr);
    // "Ohne Entfernen bearbeiten", "1 Objekt entfernen", "3 Objekte entfernen".
    static QString knopfText(qsizetype anzahl);
    void aktualisieren();

private:
    BildKiModell& m_modell;
    QList<QAbstractButton*> m_zeilen;
    RivurKnopf* m_los;
};

// The check of a redrawn plan: a quiet summary, or a box of its deviations with the
// confirmation that unblocks the take-over.
class PruefZeile : public QWidget {
    Q_OBJECT
public:
    PruefZeile(const BildKiErgebnis::Pruefung& pruefung, bool dreiD, const std::optional<KatalogBildKi>& katalog,
               std::function<bool()> gesehen, std::function<void(bool)> setzen, QWidget* eltern = nullptr);
    static QString ueberschrift(const BildKiErgebnis::Pruefung& pruefung, bool dreiD,
                                const std::optional<KatalogBildKi>& katalog);
    static std::optional<QString> vermerkText(const BildKiErgebnis::Pruefung& pruefung,
                                              const std::optional<KatalogBildKi>& katalog);
    // The deviation lines shown: the first six, then "+ n weitere".
    static QStringList abweichungsZeilen(const BildKiErgebnis::Pruefung& pruefung);
    void aktualisieren();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_ok;
    std::function<bool()> m_gesehen;
    QCheckBox* m_box = nullptr;
};

// The result below the comparison: the check, the fix, the warnings, the hint and the
// decision.
class ErgebnisAnsicht : public QWidget {
    Q_OBJECT
public:
    ErgebnisAnsicht(BildKiModell& modell, const BildKiErgebnis& ergebnis, Uhr& uhr, QWidget* eltern = nullptr);
    void aktualisieren();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    BildKiModell& m_modell;
    BildKiErgebnis m_ergebnis;
    PruefZeile* m_pruefung = nullptr;
    QBoxLayout* m_aktionen;
    RivurKnopf* m_anders;
    RivurKnopf* m_uebernehmen;
};

// A warning row: the symbol and the text on the colour at 0.12.
class WarnZeile : public QWidget {
    Q_OBJECT
public:
    WarnZeile(const QString& text, const Farbe& farbe, QWidget* eltern = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Farbe& m_farbe;
};
