#pragma once

#include "kern/Aufgaben.h"
#include "model/Anfrage.h"

#include <QObject>
#include <QUuid>

#include <optional>

class AnfragenDaten;
class AnfragenModell;

// The inquiries about one listing, read from the shared inquiries model: the count, at most six
// rows until all are asked for, the error card only while none of the listing's inquiries is in
// the list, and the inquiry whose detail sheet is open. It changes no inquiry. Coming on screen
// it starts the model's first load only while never loaded, through the model's own task, so
// leaving the listing ends only the wait; the retry runs in the scope it is given.
class ObjektAnfragenKarteModell : public QObject {
    Q_OBJECT
public:
    enum class Inhalt { fehler, leer, liste };
    static constexpr int zuErst = 6;

    ObjektAnfragenKarteModell(QUuid objekt, AnfragenModell& anfragen, AnfragenDaten& daten, AufgabenBereich& aktionen,
                              QObject* eltern = nullptr);

    void setzeObjekt(const QUuid& objekt);
    // The listing's inquiries in the model's order.
    QList<Anfrage> anfragen() const;
    Inhalt inhalt() const;
    QString fehlerText() const;
    // "1 Anfrage", "n Anfragen"; empty for none.
    static QString anzahlText(int anzahl);
    bool alle() const { return m_alle; }
    QList<Anfrage> gezeigt() const;
    // "Alle n zeigen" or "Weniger zeigen"; none with six or fewer.
    std::optional<QString> umschaltText() const;
    void umschalten();

    const std::optional<QUuid>& offen() const { return m_offen; }
    void oeffnen(const QUuid& id);
    void schliessen();

    void erscheinen();
    void erneut();

signals:
    void geaendert();
    void offenGeaendert();

private:
    QUuid m_objekt;
    AnfragenModell& m_anfragen;
    AnfragenDaten& m_daten;
    AufgabenBereich& m_aktionen;
    bool m_alle = false;
    std::optional<QUuid> m_offen;
    AufgabenBereich m_aufgaben{this};
};
