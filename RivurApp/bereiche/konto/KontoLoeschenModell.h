#pragma once

#include "kern/Aufgaben.h"
#include "konto/KontoRegeln.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

class Katalog;
class KontoEinstellungenDaten;

// The account deletion page's view model: the request's state, the confirmation by address,
// the reason within its limit (grapheme clusters), request and withdrawal in the application's
// scope, and the mail fallback to the support address.
class KontoLoeschenModell : public QObject {
    Q_OBJECT
public:
    KontoLoeschenModell(KontoEinstellungenDaten& daten, std::function<std::optional<QString>()> kontoEmail,
                        const Katalog& katalog, AufgabenBereich& aktionen, QObject* eltern = nullptr);

    // A catalog text of the page (the key itself without the section).
    QString text(const QString& schluessel) const;
    // "antragLiegtVor" with the day as 05.03.2026.
    QString antragText(const QDateTime& erstellt) const;
    QString service() const;
    qint64 grundMax() const;
    // The reason cut to the limit at a cluster boundary; the text itself when within it.
    static QString gekuerzt(const QString& grund, qint64 hoechstens);

    const std::optional<LoeschAntragStand>& stand() const { return m_stand; }
    bool formOffen() const { return m_formOffen; }
    bool arbeitet() const { return m_arbeitet; }
    const QString& adresse() const { return m_adresse; }
    const QString& grund() const { return m_grund; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    int erfolgZaehler() const { return m_erfolgZaehler; }
    bool kannBeantragen() const;
    // "mailto:" with the support address and the subject; none without the catalog section.
    std::optional<QUrl> mailAdresse() const;

    void laden();
    void formOeffnen();
    void abbrechen();
    void setzeAdresse(const QString& t);
    // The reason as typed; a longer one is cut (the widget shows `grund()` again).
    void setzeGrund(const QString& t);
    void beantragen();
    void zurueckziehen();

signals:
    void geaendert();

private:
    QCoro::Task<void> neuLaden(Abbruch ab);
    void ausfuehren(bool beantragen);

    KontoEinstellungenDaten& m_daten;
    std::function<std::optional<QString>()> m_kontoEmail;
    const Katalog& m_katalog;
    AufgabenBereich& m_aktionen;
    std::optional<LoeschAntragStand> m_stand;
    bool m_formOffen = false;
    bool m_arbeitet = false;
    QString m_adresse, m_grund;
    std::optional<QString> m_meldung;
    int m_fehlerZaehler = 0;
    int m_erfolgZaehler = 0;
    AufgabenBereich m_aufgaben{this};
};
