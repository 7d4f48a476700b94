#pragma once

#include "design/Beschriftung.h"
#include "design/Farbe.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QTextLayout;

// A plain text that never changes once set, wrapped at word boundaries and selectable with the
// mouse, sized exactly as a word-wrapped, mouse-selectable `Beschriftung` of the same text (the
// same size hints and height for each width), for the many message texts of a conversation: it
// shapes its text once per width and keeps those lines for painting and the size questions,
// where a label lays a text document out again at several widths on each of them. Dragging
// selects, a double click selects a word, Ctrl+C and the context menu ("Kopieren",
// "Alles auswählen") copy; the selection state is made on the first press. A text document breaks
// tab characters its own way: texts with tabs are for a label.
class MarkierText : public QWidget {
    Q_OBJECT
public:
    MarkierText(const QString& text, Beschriftung::Schrift schrift, std::optional<Farbe> farbe,
                QWidget* eltern = nullptr);
    ~MarkierText() override;

    const QString& text() const { return m_text; }
    // The selected part of the text (line breaks as in the text); empty without a selection.
    QString markierterText() const;
    bool hatMarkierung() const;
    void allesMarkieren();
    // The text takes the whole width its layout gives it (nothing beside it shares that width):
    // its preferred size is then its lines at 80 x-widths rather than the width a label's size
    // search settles on, so that sizing it sets its lines once rather than at each width of the
    // search; its smallest size stays the widest word by one line per paragraph.
    void setzeFuellend(bool ja);
    // How often it was asked for its size (its hints or its height for a width), whether it
    // answered from the sizes it keeps or laid its lines out: a column that asks its settled
    // rows again whenever another row changes shows here.
    int groessenFragen() const { return m_fragen; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int breite) const override;

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    struct Satz;
    struct Absaetze;
    struct Markierung;
    struct Masse {
        int breite = 0;
        qreal hoehe = 0;
        qreal ideal = 0;
    };

    void anwenden();
    void vergessen();
    // The text laid out at `breite` (kept for the last few widths).
    const Absaetze& gesetzt(qreal breite) const;
    Masse messen(qreal breite) const;
    void hinweiseRechnen() const;
    // The character index under `punkt` (in widget coordinates).
    int stelleBei(QPointF punkt) const;
    qreal oben() const;
    void markieren(int anker, int ende);
    void auswahlZurZwischenablage() const;
    void kopieren() const;

    QString m_text;
    QList<std::pair<int, int>> m_absatzBereiche;
    Beschriftung::Schrift m_schrift;
    std::optional<Farbe> m_farbe;
    bool m_wendetAn = false;
    bool m_fuellend = false;
    mutable QList<std::shared_ptr<Absaetze>> m_gesetzt;
    mutable std::optional<QSize> m_hinweis;
    mutable QSize m_mindestHinweis;
    mutable QList<std::pair<int, int>> m_hoehen;
    mutable int m_fragen = 0;
    std::unique_ptr<Markierung> m_markierung;
};
