#pragma once

#include "design/Zustandsknopf.h"
#include "kern/Aufgaben.h"
#include "portale/Portale.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

class Katalog;
class PortalDaten;
class WebAnmeldung;

// The ImmoScout24 connection sheet's view model: the effective status and its card flags, the
// texts of the sections, check, disconnect and status reload, the sign-in through the web
// sign-in layer and the own-keys form with its four actions. The calls run in the application's
// scope (closing the sheet does not cancel them) and reach the model only while it lives; the
// wait for the browser belongs to the sheet and ends with it. Stored keys and tokens are never
// put into the form.
class Is24BlattModell : public QObject {
    Q_OBJECT
public:
    struct Meldung {
        QString text;
        bool gut = false;
        bool operator==(const Meldung&) const = default;
    };
    struct Ergebnis {
        Is24Ruecksprung::Stand stand = Is24Ruecksprung::Stand::ok;
        QString text;
        bool operator==(const Ergebnis&) const = default;
    };
    // A text with bold stretches: every second piece between "**" is bold.
    struct Stueck {
        QString text;
        bool fett = false;
        bool operator==(const Stueck&) const = default;
    };

    struct Teile {
        PortalDaten& daten;
        WebAnmeldung& anmeldung;
        const Katalog& katalog;
        AufgabenBereich& aktionen;
        // The web application's base address.
        QUrl webBasis;
        std::optional<Is24Status> status;
        std::optional<PortalKonfiguration> konfig;
        std::function<void()> geaendert;
    };
    explicit Is24BlattModell(Teile teile, QObject* eltern = nullptr);

    static QList<Stueck> fettStuecke(const QString& text);
    static QString datumText(const QDateTime& zeit);
    static QString zeitText(const QDateTime& zeit);
    // Base address without surrounding "/", the return path and "?app=1".
    static QString rueckkehrAdresse(const QString& webBasis, const Katalog& katalog);
    QString rueckkehrAdresse() const;

    std::optional<Is24Status> wirksamerStatus() const;
    Is24Karte karte() const { return Is24Karte(wirksamerStatus()); }
    bool beschaeftigt() const;
    bool hatKatalog() const;
    const Katalog& katalog() const { return m_katalog; }
    QString text(const QString& schluessel, const QString& ersatz = {}) const;
    QString verbindenTitel() const;
    // Texts of the sections, each empty when its line does not show.
    QString verbundenTitel() const;
    QString anzahlZeile() const;
    QString geprueftZeile() const;
    QString wechselZeile() const;
    QString uebernehmenText() const;
    QString unterbrochenTitel() const;
    QString unterbrochenText() const;
    QString unterbrochenAm() const;
    QString hinweisZeile() const;
    QString ergebnisTitel() const;
    // Whether a consumer key is stored ("consumerKeyEnc").
    bool schluesselGespeichert() const;

    const std::optional<Is24Status>& status() const { return m_status; }
    const Knopfzustand& verbindenKnopf() const { return m_verbindenKnopf; }
    bool prueft() const { return m_prueft; }
    bool trennt() const { return m_trennt; }
    const std::optional<Ergebnis>& ergebnis() const { return m_ergebnis; }
    const std::optional<Meldung>& meldung() const { return m_meldung; }
    const Is24Formular& eigen() const { return m_eigen; }
    bool eigenArbeitet() const { return m_eigenArbeitet; }

    void setzeEigen(const Is24Formular& eigen);

    void pruefen();
    void trennen();
    void laden();
    // The card's connect button.
    void verbinden();
    // Ends a waiting browser sign-in as a closed window does.
    void anmeldenAbbrechen();
    bool wartetAufBrowser() const { return m_wartet; }
    void eigeneSpeichern();
    void eigeneTesten();
    void schluesselPruefen();
    void eigenVerbinden();
    // The value of the first query item of that name in a raw address (exact name), or none.
    static std::optional<QString> abfrageWert(const QString& adresse, const QString& name);

signals:
    void geaendert();

private:
    // Reads the status and shows it while `selbst` lives: the reload of every task.
    static QCoro::Task<void> ladenAblauf(Empfaenger<Is24BlattModell> selbst, PortalDaten* daten, Abbruch ab);
    QCoro::Task<void> anmeldenAblauf(QUrl adresse, Abbruch ab);
    void eigeneAktion(std::function<QCoro::Task<void>(Abbruch)> arbeit);
    void eigeneAktionFortlaufend(std::function<QCoro::Task<Meldung>(Abbruch)> arbeit, bool danachLaden);

    PortalDaten& m_daten;
    WebAnmeldung& m_anmeldung;
    const Katalog& m_katalog;
    AufgabenBereich& m_aktionen;
    QUrl m_webBasis;
    std::optional<PortalKonfiguration> m_konfig;
    std::function<void()> m_geaendertMelden;
    std::optional<Is24Status> m_status;
    Knopfzustand m_verbindenKnopf = Knopfzustand::bereit();
    bool m_prueft = false;
    bool m_trennt = false;
    std::optional<Ergebnis> m_ergebnis;
    std::optional<Meldung> m_meldung;
    Is24Formular m_eigen;
    bool m_eigenArbeitet = false;
    bool m_wartet = false;
    std::optional<AbbruchQuelle> m_anmeldeLauf;
    AufgabenBereich m_aufgaben{this};
};
