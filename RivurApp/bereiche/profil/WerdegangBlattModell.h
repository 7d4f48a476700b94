#pragma once

#include "design/Zustandsknopf.h"
#include "katalog/Katalog.h"
#include "profil/Profil.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>

#include <functional>
#include <optional>

class AufgabenBereich;
class Uhr;

// The career entry sheet's state: its own copy of the entry, the period as calendar days
// (no time of day, no zone), the save button and the sentence of a failed save. The save runs
// in the given scope (the application's), so closing the sheet does not stop it.
class WerdegangBlattModell : public QObject {
    Q_OBJECT
public:
    using Speichern = std::function<QCoro::Task<void>(Werdegang)>;

    WerdegangBlattModell(Werdegang eintrag, Speichern speichern, const Katalog& katalog, Uhr& uhr,
                         AufgabenBereich& anwendung, QObject* eltern = nullptr);

    const Werdegang& eintrag() const { return m_eintrag; }
    QString titel() const;
    QList<KatalogWahl> arten() const;
    bool sichernAktiv() const;
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    bool hatBeginn() const { return m_hatBeginn; }
    bool hatEnde() const { return m_hatEnde; }
    const QDate& beginn() const { return m_beginn; }
    const QDate& ende() const { return m_ende; }

    void setzeArt(const QString& wert);
    void setzeTitel(const QString& text);
    // Once edited, an emptied field holds an empty text, not an absent one.
    void setzeOrganisation(const QString& text);
    void setzeBeschreibung(const QString& text);
    void setzeHatBeginn(bool an);
    void setzeHatEnde(bool an);
    void setzeBeginn(const QDate& tag);
    void setzeEnde(const QDate& tag);

    // The entry as it would be saved now.
    Werdegang fertigerEintrag() const;
    void sichern();
    void abbrechen();

    // The first ten characters as "yyyy-MM-dd".
    static std::optional<QDate> tagLesen(const std::optional<QString>& text);

signals:
    void geaendert();
    void schliessen();

private:
    Werdegang m_eintrag;
    Speichern m_speichern;
    const Katalog& m_katalog;
    AufgabenBereich& m_anwendung;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<QString> m_meldung;
    bool m_hatBeginn = false;
    bool m_hatEnde = false;
    QDate m_beginn;
    QDate m_ende;
};
