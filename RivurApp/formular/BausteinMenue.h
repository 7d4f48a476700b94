#pragma once

#include "formular/BausteinFormularModell.h"

#include <QToolButton>

#include <functional>

class BausteinFormular;
class BausteineVerwalten;
class Uhr;

// The text-block button at the end of a text field's tool row: an instant menu, made anew each
// time it opens, of the field group's blocks (name with the first line beneath), or the line
// "empty", "save current" (disabled while the field is blank), which opens the block form, and
// "manage", which opens the group's management.
// Choosing a block while the field holds text asks whether to replace or append.
class BausteinMenue : public QToolButton {
    Q_OBJECT
public:
    using Lesen = std::function<QString()>;
    using Schreiben = std::function<void(const QString&)>;

    BausteinMenue(QString topf, BausteinZugang zugang, Lesen text, Schreiben setzen,
                  std::function<void(const QString&)> melden, Uhr& uhr, QWidget* eltern = nullptr);
    const QString& topf() const { return m_topf; }
    void setzeVoll(bool voll);
    bool voll() const { return m_voll; }

    // A block chosen in the menu.
    void waehlen(const Textbaustein& baustein);
    void einsetzen(const Textbaustein& baustein, bool ersetzen);
    // Opens the form that stores the field's text as a block.
    BausteinFormular* speichernOeffnen();
    // Opens the management of the field group's blocks.
    BausteineVerwalten* verwaltenOeffnen();

protected:
    // Keeps the open menu inside the application's window.
    bool eventFilter(QObject* ziel, QEvent* e) override;

private:
    void menueFuellen();
    void aussehen();

    QString m_topf;
    BausteinZugang m_zugang;
    Lesen m_text;
    Schreiben m_setzen;
    std::function<void(const QString&)> m_melden;
    Uhr& m_uhr;
    KatalogTextbausteine m_texte;
    bool m_voll = true;
};
