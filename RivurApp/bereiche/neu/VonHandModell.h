#pragma once

#include "daten/ObjekteDaten.h"
#include "design/Zustandsknopf.h"
#include "kern/Aufgaben.h"
#include "kern/Uhr.h"
#include "model/DatenPatch.h"

#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>

class Katalog;

// The page "Von Hand": four short answers (marketing and property type, postcode and place,
// the optional numbers) become one create request marked "app-von-hand". Entries stay text as
// typed; numbers are read only to check and to send them.
class VonHandModell : public QObject {
    Q_OBJECT
public:
    struct Teile {
        ObjekteDaten& objekte;
        const Katalog& katalog;
        Uhr& uhr;
        std::function<void(QUuid)> angelegt;
    };
    enum class Feld { plz, ort, flaeche, zimmer, preis };

    VonHandModell(Teile teile, AufgabenBereich& bereich, QObject* eltern = nullptr);

    const QString& objektart() const { return m_objektart; }
    const QString& vermarktung() const { return m_vermarktung; }
    QString eingabe(Feld feld) const;
    void setzeObjektart(QString wert);
    void setzeVermarktung(QString wert);
    void setzeEingabe(Feld feld, QString text);

    bool vollstaendig() const;
    bool zahlenLesbar() const;
    QString titel() const;
    // "Kaltmiete" when the price goes where the rent of "rent" goes, else "Kaufpreis".
    QString preisTitel() const;
    // The hint under the numbers, or the catalog's sentence for an unreadable number.
    QString fussText() const;
    bool knopfAktiv() const { return vollstaendig() && zahlenLesbar(); }
    DatenPatch anfrage() const;
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<QString>& meldung() const { return m_meldung; }

    // Nothing while a request runs or after one succeeded (until the hand-over).
    void anlegen();

signals:
    void geaendert();

private:
    void setzeKnopf(Knopfzustand k);

    Teile m_teile;
    QString m_objektart;
    QString m_vermarktung = QStringLiteral("buy");
    QString m_plz, m_ort, m_flaeche, m_zimmer, m_preis;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<QString> m_meldung;
    AufgabenBereich& m_aufgaben;
};
