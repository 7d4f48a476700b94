#pragma once

#include "design/Beschriftung.h"

#include <QMargins>
#include <QPointer>

class QMenu;

// A share link's address as selectable plain text in the monospaced face at footnote size, on
// the surface colour in a field's rounded rectangle. One line, shortened in the middle with "…"
// only when it does not fit the width it is given; then the whole address is its tooltip, and a
// copy of the shown text (the copy key, the context menu) takes the whole address.
class AdressFeld final : public Beschriftung {
    Q_OBJECT
public:
    AdressFeld(const QString& adresse, QMargins innen, QWidget* eltern = nullptr);

    void setzeAdresse(const QString& adresse);
    const QString& adresse() const { return m_voll; }
    // Whether the address is shown shortened now.
    bool gekuerzt() const { return text() != m_voll; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // What a copy of the current selection puts on the clipboard: the whole address while it
    // is shortened, else the selected text.
    QString kopierText() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void kuerzen();
    QString m_voll;
    QPointer<QMenu> m_menue;  // deletes itself when it closes
};
