#pragma once

#include <QDialog>
#include <QStringList>

class AuswahlPille;
class Beschriftung;
class QLineEdit;
class QPushButton;
class Uhr;

// The sheet on which tags are typed to add to or remove from several contacts. It only parses:
// `fertig` gets (tags, {}) when adding and ({}, tags) when removing, never an empty list; the
// caller closes the sheet. "Abbrechen" closes it without a result.
class SchlagwortBlatt : public QDialog {
    Q_OBJECT
public:
    SchlagwortBlatt(int anzahl, Uhr& uhr, QWidget* eltern = nullptr);

    // "Gilt für 1 Kontakt." or "Gilt für n Kontakte.".
    static QString hinweis(int anzahl);
    bool entfernen() const { return m_entfernen; }
    void setzeEntfernen(bool an);
    void uebernehmen();

signals:
    void fertig(const QStringList& hinzufuegen, const QStringList& entfernen);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void knopfPruefen();

    bool m_entfernen = false;
    AuswahlPille* m_was;
    QLineEdit* m_feld;
    QPushButton* m_uebernehmen;
};
