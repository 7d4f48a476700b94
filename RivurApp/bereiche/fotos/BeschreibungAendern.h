#pragma once

#include "teile/BeschreibungZiel.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QLabel;
class QLineEdit;
class QMimeData;
class QWidget;

// The caption editor: a small window-modal dialog with one line, "Speichern" and "Abbrechen",
// open exactly while a target is set. Saving trims both ends, keeps at most 120 characters
// (grapheme clusters), or the opening caption's length when that was longer, and calls
// `speichern` only when the result differs from the opening caption.
class BeschreibungAendern : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype laengste = 120;
    static inline const QString hinweis = QStringLiteral("Steht im Exposé und auf den Portalen beim Bild.");

    BeschreibungAendern(QWidget* eltern, std::function<void(const QString& pfad, const QString& text)> speichern);
    ~BeschreibungAendern() override;

    // The caption to store for `text` typed over `ziel`, or none when nothing changes.
    static std::optional<QString> ergebnis(const BeschreibungZiel& ziel, const QString& text);

    // Opens the editor for a target (a new path takes that target's caption) or closes it.
    void setzeZiel(std::optional<BeschreibungZiel> ziel);
    const std::optional<BeschreibungZiel>& ziel() const { return m_ziel; }
    QDialog* dialog() const { return m_dialog; }

    // The two buttons.
    void sichern();
    void abbrechen();

signals:
    void zielGeaendert();

private:
    void bauen();

    QWidget* m_eltern;
    std::function<void(const QString&, const QString&)> m_speichern;
    std::optional<BeschreibungZiel> m_ziel;
    QPointer<QDialog> m_dialog;
    QLabel* m_titel = nullptr;
    QLineEdit* m_zeile = nullptr;
};

// Makes a widget a drag source: a press and a move past the drag distance start a drag whose
// item comes from `daten` (called once per drag) and whose picture is `vorschau`. Switched off,
// the widget is left untouched.
class Ziehbar : public QObject {
    Q_OBJECT
public:
    Ziehbar(QWidget* quelle, bool an, std::function<QMimeData*()> daten, std::function<QPixmap()> vorschau = {});
    bool an() const { return m_an; }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    // Runs the platform's drag; tests replace it.
    virtual void ausfuehren(QMimeData* daten, const QPixmap& bild);

private:
    QWidget* m_quelle;
    bool m_an;
    std::function<QMimeData*()> m_daten;
    std::function<QPixmap()> m_vorschau;
    std::optional<QPoint> m_druck;
};
