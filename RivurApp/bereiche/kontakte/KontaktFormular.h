#pragma once

#include "bereiche/kontakte/KontaktFormularModell.h"
#include "katalog/KatalogObjekt.h"

#include <QDialog>

#include <functional>

class QFormLayout;
class QVBoxLayout;
class Uhr;

// The sheet that creates or edits a contact: "Name" and "Art", "Erreichbar" (e-mail, phone),
// "Wiedervorlage" (switch, then the day, the quick choices and the note), "Notizen",
// "Schlagworte" and the message line, with "Abbrechen" and "Speichern" in its bar. It refuses
// Escape and the window's close while it saves or holds changes; "Abbrechen" always closes.
class KontaktFormular : public QDialog {
    Q_OBJECT
public:
    using Zweck = KontaktFormularZweck;

    // `arten` are the catalog's contact kinds, in catalog order.
    KontaktFormular(KontaktFormularModell& modell, const QList<KatalogEintrag>& arten, Uhr& uhr,
                    QWidget* eltern = nullptr);

    KontaktFormularModell& modell() { return *m_modell; }

public slots:
    void reject() override;

private:
    struct Felder;
    void kopfBauen(QVBoxLayout* gl, QWidget* grund, Uhr& uhr, Felder& f);
    QVBoxLayout* rolleBauen(QVBoxLayout* gl, QWidget* grund, Felder& f);
    void nameBauen(QVBoxLayout* l, QWidget* innen, const QList<KatalogEintrag>& arten, Felder& f);
    void erreichbarBauen(QVBoxLayout* l, QWidget* innen, Felder& f);
    void wiedervorlageBauen(QVBoxLayout* l, QWidget* innen, Felder& f);
    static void etikettenAngleichen(const QList<QFormLayout*>& formen);
    void notizenBauen(QVBoxLayout* l, QWidget* innen, Felder& f);
    void schlagworteBauen(QVBoxLayout* l, QWidget* innen, Felder& f);
    void meldungBauen(QVBoxLayout* l, QWidget* innen, Uhr& uhr, Felder& f);
    void verbinden(const Felder& f);

    KontaktFormularModell* m_modell;
    std::function<void()> m_folgen;
};
