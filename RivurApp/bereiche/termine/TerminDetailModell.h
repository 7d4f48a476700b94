#pragma once

#include "model/Kontakt.h"
#include "model/Termin.h"

#include <QHash>
#include <QObject>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>
#include <utility>

class Navigation;
class ObjekteModell;
class TermineModell;

// The appointment sheet: it reads its appointment from the appointments model on every change,
// so it always shows the model's copy. Whoever created the appointment (or anyone, when no
// creator is recorded) may edit it, set its state and delete it; state changes and deletions run
// on in the model's scope when the sheet closes meanwhile.
class TerminDetailModell : public QObject {
    Q_OBJECT
public:
    struct Quellen {
        TermineModell& termine;
        ObjekteModell& objekte;
        Navigation& navigation;
        std::function<std::optional<QUuid>()> nutzerID;
        std::function<QList<Kontakt>()> kontakte;
        // Closes the sheet.
        std::function<void()> schliessen;
        // Hands an address to the system (the map); false when no program took it.
        std::function<bool(const QUrl&)> oeffnen;
    };

    TerminDetailModell(QUuid id, Quellen quellen, QObject* eltern = nullptr);

    const QUuid& id() const { return m_id; }
    std::optional<Termin> termin() const;
    // Not found while the model loads: a spinner instead of "Termin nicht gefunden".
    bool laedt() const;
    bool darfAendern() const;
    bool bearbeiten() const { return m_bearbeiten && termin().has_value(); }
    bool arbeitet() const { return m_arbeitet; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    // The message answers a click on the place, so it stands at that row.
    bool meldungAmOrt() const { return m_meldung && m_meldungAmOrt; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    int geaendertZaehler() const { return m_geaendert; }

    static QString zeitraumText(const Termin& termin);
    static QString erinnerungText(const Termin& termin);
    static QString standTitel(Termin::Stand stand) { return Termin::standTitel(stand); }
    // The listing row's value.
    QString objektName(const Termin& termin) const;
    // Names of listings and contacts for the history card.
    QHash<QUuid, QString> namen() const;
    // The rows of the facts card in order ("ort", "objekt", "kontakt", "erinnerung", "sichtbar"),
    // each with whether a divider stands above it.
    static QList<std::pair<QString, bool>> kartenZeilen(const Termin& termin);
    // The place in a web map; empty when none can be built.
    static QUrl kartenAdresse(const QString& ort);

    void setzeBearbeiten(bool wert);
    // The form ended, with the saved appointment or nothing.
    void formularFertig(const std::optional<Termin>& gespeichert);
    // A click on the pill of `stand`: the selected one again sets "offen".
    void standSetzen(Termin::Stand stand);
    void loeschen();
    void ortOeffnen();
    void objektOeffnen();
    void kontaktOeffnen();
    void schliessen();

signals:
    void geaendert();
    void fehlgeschlagen();
    // A state change, an edit or a deletion succeeded.
    void erfolg();

private:
    void fehler(std::exception_ptr e);
    void fehler(const QString& meldung, bool amOrt = false);

    QUuid m_id;
    Quellen m_q;
    bool m_bearbeiten = false;
    bool m_arbeitet = false;
    std::optional<QString> m_meldung;
    bool m_meldungAmOrt = false;
    int m_fehlerZaehler = 0;
    int m_geaendert = 0;
};
