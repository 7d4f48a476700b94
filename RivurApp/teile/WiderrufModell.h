#pragma once

#include "design/Zustandsknopf.h"
#include "widerruf/Widerruf.h"

#include <QObject>

#include <optional>

class AufgabenBereich;
class Katalog;
class RivurFehler;
class WiderrufDaten;

// The withdrawal form's state: the three fields, their messages, the submission and the
// receipt. The submission runs in the given scope (the application's), not tied to the
// screen; it reaches this model only through a weak pointer.
class WiderrufModell : public QObject {
    Q_OBJECT
public:
    WiderrufModell(WiderrufDaten& daten, const Katalog& katalog, QString supportAdresse, AufgabenBereich& bereich,
                   QObject* eltern = nullptr);

    const QString& name() const { return m_name; }
    const QString& email() const { return m_email; }
    const QString& vertrag() const { return m_vertrag; }
    const WiderrufFehlerListe& fehler() const { return m_fehler; }
    std::optional<QString> fehlerFuer(WiderrufFeld feld) const;
    const std::optional<QString>& meldung() const { return m_meldung; }
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<WiderrufBeleg>& beleg() const { return m_beleg; }
    // Each increase shakes the button.
    int ruetteln() const { return m_ruetteln; }
    QString knopfTitel() const;

    // Editing a field removes its message only.
    void setzeName(const QString& wert);
    void setzeEmail(const QString& wert);
    void setzeVertrag(const QString& wert);

    // Nothing while a submission runs; else checks, and sends when the entries are valid.
    void senden();

    // The receipt's texts.
    QString mailSatz() const;
    // The form addresses the reader as "Sie", so a failed send gets its own sentences instead of
    // the app's shared ones; a server's own text is shown as it comes.
    static QString meldungFuer(const RivurFehler& fehler);
    QString fragenZeile() const;

signals:
    void geaendert();
    // After a refused check: the first field with a message takes the focus.
    void fokus(WiderrufFeld feld);

private:
    void feldGeaendert(QString& feld, const QString& wert, WiderrufFeld art);

    WiderrufDaten& m_daten;
    const Katalog& m_katalog;
    QString m_support;
    AufgabenBereich& m_aufgaben;
    QString m_name, m_email, m_vertrag;
    WiderrufFehlerListe m_fehler;
    std::optional<QString> m_meldung;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<WiderrufBeleg> m_beleg;
    int m_ruetteln = 0;
};
