#pragma once

#include "daten/ObjektLinkDaten.h"
#include "kern/Aufgaben.h"
#include "model/Objekt.h"
#include "modell/SchluesselListe.h"

#include <QObject>

#include <optional>

class Uhr;

// The share links of one listing as a list model keyed by link id.
class LinkZeilen : public SchluesselListe<ObjektLink, QString> {
public:
    explicit LinkZeilen(QObject* eltern = nullptr);
    QVariant data(const QModelIndex& index, int rolle) const override;
    QList<ObjektLink> alle() const;
};

// The view model of the sheet "Geteilte Links": the listing's links, loaded once when the
// sheet shows and again on "Erneut laden". A created link goes first; a card's change replaces
// the row with its id, a deleted link leaves by its id; reports for an id no longer listed are
// dropped. Work that outlives the sheet reaches it through a QPointer.
class ObjektLinksModell : public QObject {
    Q_OBJECT
public:
    struct Teile {
        ObjektLinkDaten& daten;
        Uhr& uhr;
        AufgabenBereich& aktionen;
        QUrl webBasis;
    };
    enum class Ansicht { laedt, fehler, leer, liste };

    ObjektLinksModell(Teile teile, Objekt objekt, QObject* eltern = nullptr);

    // The trimmed title, else the one-line address, else "Objekt ohne Titel".
    QString titel() const;
    const Objekt& objekt() const { return m_objekt; }
    Ansicht ansicht() const;
    const std::optional<QString>& ladeFehler() const { return m_ladeFehler; }
    LinkZeilen& zeilen() { return m_zeilen; }
    std::optional<ObjektLink> link(const QUuid& id) const;
    ObjektLinkDaten& daten() const { return m_daten; }
    Uhr& uhr() const { return m_uhr; }
    AufgabenBereich& aktionen() const { return m_aktionen; }
    const QUrl& webBasis() const { return m_webBasis; }

    // The first load (in the sheet's own scope) and "Erneut laden" (in the application's).
    void laden();
    void erneutLaden();
    void erstellt(const ObjektLink& link);
    // A card's report: the changed link, or none when the link `id` is gone.
    void geaendert(const QUuid& id, const std::optional<ObjektLink>& link);

signals:
    // Anything of the sheet changed (its state, the rows).
    void geaendertSignal();
    // What every card shows may have changed (a load, a new link): each card takes its link anew.
    void kartenGeaendert();
    // Only the link `id` changed or went: its card alone takes it anew.
    void eintragGeaendert(const QUuid& id);

private:
    void alleGeaendert();
    void antwort(const QList<ObjektLink>& links);

    ObjektLinkDaten& m_daten;
    Uhr& m_uhr;
    AufgabenBereich& m_aktionen;
    QUrl m_webBasis;
    Objekt m_objekt;
    LinkZeilen m_zeilen;
    bool m_hatListe = false;
    std::optional<QString> m_ladeFehler;
    AufgabenBereich m_aufgaben{this};
};
