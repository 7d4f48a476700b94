#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class BestandModell;
class QVBoxLayout;
class Uhr;

// The page "Ganzer Bestand" of the new-listing sheet: choosing an OpenImmo package, what it
// holds, the takeover's progress and its result. It keeps no state of its own: it shows the
// state's one takeover model, so leaving and reopening the page shows the same phase.
class BestandUebernehmen : public QWidget {
    Q_OBJECT
public:
    struct Teile {
        BestandModell& modell;
        Uhr& uhr;
        std::function<void()> is24;     // opens the ImmoScout24 takeover; none: no pointer to it
        std::function<void()> website;  // opens the website import; none: no button
        // "Zur Objektliste": shows the listings list and closes the sheet.
        std::function<void()> zurListe;
    };
    explicit BestandUebernehmen(Teile teile, QWidget* eltern = nullptr);

    // "1 Objekt gefunden", "2 Objekte gefunden": the singular for exactly one, else the number.
    static QString zahl(qint64 n, const QString& eins, const QString& mehr);
    // The upload's bar (none: the spinner, without attachments) and title: the bar counts every
    // finished attachment, the title only those sent.
    static std::pair<std::optional<double>, QString> fortschritt(int hochgeladen, int fehlgeschlagen, qsizetype alle);

private:
    void aufbauen();
    void leerBauen();
    void bereitBauen();
    void fortschrittBauen(std::optional<double> anteil, const QString& titel, const QString& zeile);
    void fertigBauen();
    void fehlerBauen(const QString& text);
    void waehlen();

    Teile m_teile;
    QWidget* m_spalte;
    QVBoxLayout* m_layout;
};
