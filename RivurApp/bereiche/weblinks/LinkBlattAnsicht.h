#pragma once

#include <QDialog>
#include <QString>

class QVBoxLayout;
class Uhr;

// The web-link sheet: a window-modal dialog (at least 440 × 420) on the plain background with
// "Schließen" at the leading end of its bar and one page, at most 520 wide, centred at the top.
// It holds no state of its own: its owner sets the page of the link shown, keyed by the link's
// identity.
class LinkBlattAnsicht : public QDialog {
    Q_OBJECT
public:
    explicit LinkBlattAnsicht(Uhr& uhr, QWidget* eltern = nullptr);

    // The identity of the link whose page is shown; empty without a page.
    const QString& kennung() const { return m_kennung; }
    QWidget* seite() const { return m_seite; }
    // Replaces the page (the old one goes, with its work); nullptr leaves the sheet empty.
    void seiteSetzen(const QString& kennung, QWidget* seite);

private:
    QVBoxLayout* m_inhalt;
    QString m_kennung;
    QWidget* m_seite = nullptr;
};
