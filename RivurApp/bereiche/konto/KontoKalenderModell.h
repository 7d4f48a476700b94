#pragma once

#include "kern/Abbruch.h"
#include "services/KalenderDienst.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class AufgabenBereich;

// The calendar section of the account sheet: the mirror's switch, its address to subscribe to
// while it is on, and the sentence of a failed switching. Switching runs in the application
// state's scope, so it finishes when the sheet closes.
class KontoKalenderModell : public QObject {
    Q_OBJECT
public:
    struct Teile {
        std::function<bool()> fuerMich;
        std::function<QCoro::Task<bool>(bool, Abbruch)> setzen;
        std::function<KalenderDienst::Erlaubnis()> erlaubnis;
        // Demo mode without "RivurDemoAngemeldet": the user's calendar is never touched.
        bool demoOhneAnmeldung = false;
        QString datei;
        AufgabenBereich& aufgaben;
    };
    explicit KontoKalenderModell(Teile teile, QObject* eltern = nullptr);

    static inline const QString keinNetzSatz =
        QStringLiteral("Keine Verbindung. Prüfe dein Internet und versuch es noch einmal.");
    static inline const QString fehlerSatz = QStringLiteral("Der Kalender ließ sich nicht einrichten.");

    bool an() const { return m_an; }
    bool arbeitet() const { return m_arbeitet; }
    bool verweigert() const { return m_verweigert; }
    bool schaltbar() const { return !m_arbeitet && !m_t.demoOhneAnmeldung; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    // The footer's sentence (the failure's one in the error colour), or none.
    std::optional<QString> fusszeile() const;
    // The calendar file's address while the mirror is on.
    std::optional<QUrl> adresse() const;
    // The file's folder and name as a person reads them (the home folder as "~"), for the address
    // row; the copied address stays the URL a calendar program subscribes to.
    static QString lesbarerPfad(const QString& datei, const QString& heim);

    // Reads the state again (each time the section is shown).
    void lesen();
    void schalten(bool an);

signals:
    void geaendert();

private:
    Teile m_t;
    bool m_an = false;
    bool m_arbeitet = false;
    bool m_verweigert = false;
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
};
