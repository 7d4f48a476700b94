#pragma once

#include "kern/Aufgaben.h"
#include "konto/KontoRegeln.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class Katalog;
class KontoEinstellungenDaten;
class Uhr;

// The second-factor setup sheet's view model over one started factor: the code as typed
// (digits only, at most six), the check, and the removal of an unconfirmed factor when the sheet
// goes. Check and removal run in the application's scope. A removal waits for a check still
// running and is sent only when that check did not confirm: a confirmed factor never goes, an
// unconfirmed one never stays.
class ZweiFaktorModell : public QObject {
    Q_OBJECT
public:
    struct Teile {
        KontoEinstellungenDaten& konto;
        ZweiFaktorEinrichtung einrichtung;
        // Called once, right after the factor was confirmed.
        std::function<void()> fertig;
        const Katalog& katalog;
        Uhr& uhr;
        AufgabenBereich& aktionen;
        // Whether the desktop names a program for otpauth addresses.
        std::function<bool()> otpauthProgramm;
    };
    enum class Knopf { bereit, arbeitet, fertig };

    explicit ZweiFaktorModell(Teile teile, QObject* eltern = nullptr);

    QString text(const QString& schluessel) const;
    const ZweiFaktorEinrichtung& einrichtung() const { return m_teile.einrichtung; }
    // The address when it may be opened here: its raw text begins with "otpauth://" and the
    // desktop has a program for it.
    std::optional<QString> oeffenbareAdresse() const;
    const QString& code() const { return m_code; }
    Knopf knopf() const { return m_knopf; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    bool kopiert() const { return m_kopiert; }
    bool bestaetigt() const;
    bool kannBestaetigen() const { return m_code.size() == 6 && m_knopf == Knopf::bereit; }

    void setzeCode(const QString& eingabe);
    void kopiertMerken();
    void bestaetigen();
    // The sheet went away; removes the factor unless it is or gets confirmed.
    void aufraeumen();

signals:
    void geaendert();
    // 0.9 s after the confirmation: the sheet closes.
    void schliessen();

private:
    // Shared with the tasks, which outlive the model.
    struct Lauf {
        bool prueft = false;
        bool bestaetigt = false;
        bool weg = false;
        bool entfernt = false;
    };
    static void entfernen(const std::shared_ptr<Lauf>& lauf, KontoEinstellungenDaten* konto, QString faktorID,
                          AufgabenBereich& aktionen);

    Teile m_teile;
    QString m_code;
    Knopf m_knopf = Knopf::bereit;
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
    bool m_kopiert = false;
    std::shared_ptr<Lauf> m_lauf = std::make_shared<Lauf>();
};
