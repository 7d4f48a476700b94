#pragma once

#include "katalog/Katalog.h"
#include "formular/BestaetigungModell.h"
#include "kern/TextFormat.h"

#include <QWidget>

#include <functional>
#include <optional>

class Einstellungen;
class QGraphicsOpacityEffect;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTextEdit;
class RivurKnopf;
class BausteinMenue;
class BausteineModell;
class SchreibhilfeMenue;
class Uhr;

// The editor of a long listing text in the light markup: a title row with the switch between
// input and preview, the format bar over the markup's editing commands, the input or the
// formatted preview, and a short confirmation line. The text lives with the owner: the field
// shows what `setzeText` gives and reports each edit through `textGeaendert`.
class FormatFeld : public QWidget {
    Q_OBJECT
public:
    // `vorschau`: whether the field opens with the preview (see `vorschauVorgabe`).
    FormatFeld(const QString& titel, bool vorschau, Uhr& uhr, QWidget* eltern = nullptr);

    // The setting "RivurFormatVorschau" (false when absent); the field never writes it.
    static bool vorschauVorgabe(const Einstellungen& einstellungen);

    QString text() const;
    void setzeText(const QString& text);
    bool vorschau() const { return m_vorschau; }
    void setzeVorschau(bool vorschau);
    // The range the format commands act on: the selection, else a caret at the end.
    std::pair<qsizetype, qsizetype> bereich() const;
    // Applies one command of the format bar to the text and selects its result.
    void anwenden(TextFormat::Knopf knopf);
    // Shows a confirmation under the field for 2.4 seconds.
    void melden(const QString& text);
    std::optional<QString> bestaetigung() const { return m_bestaetigung.text(); }
    int gedrueckt() const { return m_gedrueckt; }
    QPlainTextEdit* eingabe() const { return m_eingabe; }
    // The writing-help menu at the end of the tool row (the field takes it over); it shows its
    // text from a tool row of 420 pixels on.
    void setzeSchreibhilfe(SchreibhilfeMenue* menue);
    SchreibhilfeMenue* schreibhilfe() const { return m_schreibhilfe; }
    static constexpr int vollAb = 420;
    // The text-block menu after it: shown while `modell` has loaded; each time the field comes
    // on screen a model not loaded (or failed) loads again through `laden`.
    void setzeBausteine(BausteinMenue* menue, BausteineModell& modell, std::function<void()> laden);
    BausteinMenue* bausteine() const { return m_bausteine; }
    // The confirmation after a suggestion was taken over.
    void vorschlagUebernommen() { melden(QStringLiteral("Vorschlag übernommen")); }

signals:
    void textGeaendert(const QString& text);

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void vorschauZeigen();
    void hoeheAnpassen();
    void stapelHoehe();
    void schalterZeigen();

    const KatalogTextFormatLeiste& m_leiste;
    Uhr& m_uhr;
    bool m_vorschau;
    bool m_auswahlGilt = false;  // the input's selection was set by the agent or by a command
    bool m_setztSelbst = false;
    int m_gedrueckt = 0;
    BestaetigungModell m_bestaetigung;
    RivurKnopf* m_schalter;
    QWidget* m_leisteFeld;
    QGraphicsOpacityEffect* m_leisteDeckkraft;
    QStackedWidget* m_stapel;
    QPlainTextEdit* m_eingabe;
    QTextEdit* m_vorschauFeld;
    QLabel* m_bestaetigungFeld;
    QHBoxLayout* m_werkzeuge = nullptr;
    SchreibhilfeMenue* m_schreibhilfe = nullptr;
    BausteinMenue* m_bausteine = nullptr;
    BausteineModell* m_bausteineModell = nullptr;
    std::function<void()> m_bausteineLaden;
};
