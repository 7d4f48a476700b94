#pragma once

#include "daten/ObjekteDaten.h"
#include "daten/ObjektLinkDaten.h"
#include "design/Farbe.h"
#include "design/Zustandsknopf.h"
#include "katalog/KatalogAssistent.h"
#include "kern/Aufgaben.h"
#include "model/Objekt.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

class Uhr;

// The owner report card's view model: the chosen report sections (restored from the listing's
// "eigentuemerBericht", else the catalog's standard), the recipient, creating (and mailing) the
// report link, copying it and locking the report. Its work runs in the application's scope and
// reaches it only while it lives; after a create the listing is loaded again and handed to
// `gespeichert`.
class EinblickKarteModell : public QObject {
    Q_OBJECT
public:
    struct Teile {
        ObjektLinkDaten& links;
        ObjekteDaten& objekte;
        const std::optional<KatalogEinblick>& katalog;
        Uhr& uhr;
        AufgabenBereich& aktionen;
        std::function<void(const Objekt&)> gespeichert;
    };
    struct Meldung {
        QString text;
        Farbe farbe;
        bool operator==(const Meldung&) const = default;
    };
    static constexpr std::chrono::milliseconds ruecksetzen{2000};

    EinblickKarteModell(Teile teile, Objekt objekt, QObject* eltern = nullptr);

    // The catalog's text, the key itself without it.
    QString text(const QString& schluessel, const PlatzhalterWerte& werte = {}) const;
    const QList<KatalogEinblick::Abschnitt>& abschnitte() const;
    void setzeObjekt(const Objekt& objekt) { m_objekt = objekt; }

    // On screen: the last report's sections, else the catalog's standard; a choice is kept.
    void auswahlLaden();
    const QSet<QString>& gewaehlt() const { return m_gewaehlt; }
    void abschnittUmschalten(const QString& schluessel);
    const QString& empfaenger() const { return m_empfaenger; }
    void setzeEmpfaenger(const QString& text);
    bool mitEmpfaenger() const;

    bool beschaeftigt() const { return m_knopf.laeuft() || m_sendenKnopf.laeuft() || m_sperrt; }
    bool kannSenden() const { return !m_gewaehlt.isEmpty() && !beschaeftigt(); }
    const Knopfzustand& knopf() const { return m_knopf; }
    const Knopfzustand& sendenKnopf() const { return m_sendenKnopf; }
    bool sperrt() const { return m_sperrt; }
    const std::optional<EinblickLink>& link() const { return m_link; }
    const std::optional<Meldung>& meldung() const { return m_meldung; }
    bool kopiert() const { return m_kopiert; }
    int fehlerZaehler() const { return m_fehlerZaehler; }

    // The sections sent: the catalog's keys in catalog order that are chosen.
    QStringList gesendeteAbschnitte() const;
    void senden(bool mitMail);
    // After the address went to the clipboard.
    void kopiertMerken();
    void sperren();

signals:
    void geaendert();

private:
    void melden(Meldung m, bool fehler);

    Teile m_teile;
    Objekt m_objekt;
    QSet<QString> m_gewaehlt;
    QString m_empfaenger;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    Knopfzustand m_sendenKnopf = Knopfzustand::bereit();
    bool m_sperrt = false;
    std::optional<EinblickLink> m_link;
    std::optional<Meldung> m_meldung;
    bool m_kopiert = false;
    int m_fehlerZaehler = 0;
};
