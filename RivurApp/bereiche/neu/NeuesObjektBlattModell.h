#pragma once

#include "kiimport/ImportSaetze.h"
#include "kern/Aufgaben.h"
#include "services/Tipps.h"
#include "zustand/ImportModell.h"
#include "zustand/Navigation.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

// A page pushed inside the new-listing sheet.
enum class NeuSeite { link, website, hand, sprache, bestand, is24 };

// The new-listing sheet: which content its root shows (the chooser, the progress of the import
// or its review), its title and toolbar text, its page path and the start way. It owns no
// import state: the import lives in `ImportModell` and outlives the sheet.
class NeuesObjektBlattModell : public QObject {
    Q_OBJECT
public:
    enum class Inhalt { auswahl, fortschritt, pruefen };

    struct Teile {
        ImportModell& importe;
        Navigation::NeuWeg weg;
        // The pages built so far; a way to another page shows no tile and starts on the chooser.
        QSet<NeuSeite> seiten;
        // Closes the sheet.
        std::function<void()> schliessen;
        // Hands a created listing over: clears a finished import, closes the sheet, opens it.
        std::function<void(QUuid)> angelegt;
        // The tips facility for the chooser's share tip; none shows no tip.
        TippDienst* tipps = nullptr;
    };

    explicit NeuesObjektBlattModell(Teile teile, QObject* eltern = nullptr);

    ImportModell& importe() const { return m_teile.importe; }
    Inhalt inhalt() const;
    QString titel() const;
    // "Im Hintergrund" while an import runs, else "Schließen".
    QString werkzeugText() const;
    const QList<NeuSeite>& pfad() const { return m_pfad; }
    bool hatSeite(NeuSeite seite) const { return m_teile.seiten.contains(seite); }
    // The share tip when it may show now (it then counts as shown today); none otherwise.
    std::optional<Tipp> teilenTipp() const;
    // The agent closed the share tip: it never shows again.
    void teilenTippSchliessen() const;

    // Runs once when the sheet comes up; skipped while an import is shown.
    void startWeg();
    bool startWegErledigt() const { return m_startWegErledigt; }
    void seiteOeffnen(NeuSeite seite);
    void zurueck();
    // Picked files: the path is emptied and the import starts.
    void dateienGewaehlt(QList<ImportDatei> dateien, QList<ImportAnmeldung::Abgelehnt> abgelehnt = {});
    // Dropped files: the import starts, the path stays.
    void abgelegt(QList<ImportDatei> dateien, QList<ImportAnmeldung::Abgelehnt> abgelehnt = {});
    // Picked or dropped paths: read off the main thread (regular files only), then handed on in
    // their order; nothing when none is readable.
    void pfadeGewaehlt(QStringList pfade);
    void pfadeAbgelegt(QStringList pfade);
    // Picked photos, at most 60: named by their place in the pick, typed by their content.
    void fotosGewaehlt(QStringList pfade);
    void angelegtOeffnen(const QUuid& id);
    // After a failure: back to the chooser (nothing while an import runs).
    void neuBeginnen();
    void schliessen();

signals:
    void inhaltGeaendert();
    void pfadGeaendert();
    void dateiauswahlGewuenscht();
    void fotoauswahlGewuenscht();

private:
    void setzePfad(QList<NeuSeite> pfad);
    void ergebnisAnders();
    void standAnders();
    void lesenUndStarten(QStringList pfade, bool fotos, bool abgelegt);

    Teile m_teile;
    QList<NeuSeite> m_pfad;
    bool m_startWegErledigt = false;
    std::optional<EtappenStand::Phase> m_phase;
    AufgabenBereich m_aufgaben{this};
};
