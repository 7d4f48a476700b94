#pragma once

#include "design/Farbe.h"

#include <QTextDocument>
#include <QWidget>

#include <functional>

// A wrapped plain text in which every second piece between "**" is bold, set with QTextCursor
// into a plain document (never as markup); it follows the appearance like `Beschriftung`.
class FettText : public QWidget {
    Q_OBJECT
public:
    FettText(std::function<QFont()> schrift, Farbe farbe, QWidget* eltern = nullptr);

    void setzeText(const QString& text);
    const QString& text() const { return m_text; }
    // The document's plain text, without the marks.
    QString klartext() const { return m_dokument.toPlainText(); }
    // Whether the character at `position` of the plain text is bold.
    bool fettAn(int position) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void setzen();

    std::function<QFont()> m_schrift;
    Farbe m_farbe;
    QString m_text;
    mutable QTextDocument m_dokument;
};
