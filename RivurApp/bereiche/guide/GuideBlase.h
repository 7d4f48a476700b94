#pragma once

#include "assistent/AssistentRegeln.h"

#include <QTextBrowser>
#include <QWidget>

class GuideModell;
class QTextDocument;
class QVBoxLayout;
class Beschriftung;
class MarkierText;
class Uhr;

// An answer's text: read-only, selectable, as high as its text at its width; links open only
// through `AssistentRegeln::linkZiel`.
class GuideText : public QTextBrowser {
    Q_OBJECT
public:
    explicit GuideText(QWidget* eltern = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// One message of a guide conversation: the agent's text plain at the trailing side, an answer
// as a card with its text (markers hidden), its confirmation cards and its navigation buttons.
class GuideBlase : public QWidget {
    Q_OBJECT
public:
    GuideBlase(GuideModell& modell, GuideNachricht nachricht, bool streamt, bool nurLesen, Uhr& uhr,
               QWidget* eltern = nullptr);

    // The message's new text while it streams, or its end (`streamt` false).
    void aktualisieren(const GuideNachricht& nachricht, bool streamt);
    const GuideNachricht& nachricht() const { return m_nachricht; }
    bool hasHeightForWidth() const override;
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Inline Markdown (emphasis, strong, code spans, links; line breaks kept, a list item's
    // "- " shown as a bullet with its lines hanging after it, other block syntax literal)
    // written into the document; only addresses `linkZiel` takes become links.
    static void formatiert(const QString& text, QTextDocument& dokument);
    // The title of an action's button; none for no button.
    static std::optional<QString> knopfTitel(const AssistentAktion& aktion, const KatalogAssistent* katalog);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The width of the question's text in a bubble `breite` wide.
    int frageBreite(int breite) const;
    void bauen();
    // Shows the visible text; while it grows only the lines that changed are written again.
    void textZeigen(const QString& sichtbar);

    GuideModell& m_modell;
    GuideNachricht m_nachricht;
    bool m_streamt;
    bool m_nurLesen;
    Uhr& m_uhr;
    QVBoxLayout* m_inhalt = nullptr;
    GuideText* m_text = nullptr;
    // The lines the text's document holds, one block each.
    QStringList m_zeilen;
    Beschriftung* m_denkt = nullptr;
    Beschriftung* m_warnung = nullptr;
    QWidget* m_aktionen = nullptr;
    // The agent's question: its fill, its text and its heights by width.
    QWidget* m_flaeche = nullptr;
    MarkierText* m_frage = nullptr;
    mutable QList<std::pair<int, int>> m_hoehen;
};
