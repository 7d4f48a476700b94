#pragma once

#include "kern/Aufgaben.h"
#include "model/Objekt.h"
#include "model/ObjektAngaben.h"

#include <QMap>
#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

class ObjekteDaten;

// The state of the card "Alle Angaben": the listing's relevant catalog sections with their
// fill levels, which of them are open, the yes/no switches saved the moment they are flipped
// (one at a time), the message of a failed save and the reload after a stale one. It keeps no
// listing data of its own: everything is derived from the listing the owner passes in, and
// every listing the data source returns goes to the owner through `gespeichert`.
class AlleAngabenModell : public QObject {
    Q_OBJECT
public:
    struct Beschreibung {
        QString titel;
        QString text;
    };
    using Gesamtverkauf = std::function<std::optional<bool>(const Objekt&)>;

    AlleAngabenModell(Objekt objekt, ObjekteDaten& daten, std::function<void(Objekt)> gespeichert,
                      std::function<void(KatalogObjektAbschnitt)> bearbeiten, ObjektAngaben angaben = ObjektAngaben(),
                      QObject* eltern = nullptr);

    void setzeGesamtverkauf(Gesamtverkauf f) { m_gesamtverkauf = std::move(f); }
    // The owner's listing, after a save anywhere on the page.
    void setzeObjekt(Objekt objekt);
    const Objekt& objekt() const { return m_objekt; }

    // Derived on every read.
    JSONWert::Objekt werte() const { return m_objekt.felder(); }
    QList<AngabenAbschnitt> abschnitte() const;
    QSet<QString> offen() const;
    bool istOffen(const QString& id) const { return offen().contains(id); }
    int gefuellt() const;
    int gesamt() const;
    QString summenText() const;
    std::optional<QString> einheitHinweis() const;
    std::optional<KatalogObjektAbschnitt> katalogAbschnitt(const QString& id) const;
    QList<Beschreibung> beschreibungen() const;
    std::optional<QString> importRest() const;
    KatalogObjektAbschnitt importAbschnitt() const;
    bool kannAendern() const { return m_objekt.standRoh.has_value(); }
    // The value a switch shows: the one being saved, else the stored one.
    bool schalterZeigt(const AngabenZeile& zeile) const;
    bool schalterGesperrt(const QString& schluessel) const;

    const std::optional<QString>& schalterArbeitet() const { return m_schalterArbeitet; }
    const std::optional<QString>& meldung() const { return m_meldung; }
    bool veraltet() const { return m_veraltet; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    int erfolg() const { return m_erfolg; }

    // The sections open while nobody expanded or collapsed one yet.
    static QSet<QString> anfangsOffen(const QList<AngabenAbschnitt>& abschnitte, const QStringList& zuerstOffen);
    void umschalten(const QString& id);
    // False when nothing was started (no version stamp, or another switch is being saved).
    bool schalterSpeichern(const AngabenZeile& zeile, bool wert);
    void neuLaden();
    void bearbeiten(const QString& id);
    void importBearbeiten();

signals:
    void geaendert();
    void fehlgeschlagen();
    void erfolgreich();

private:
    Objekt m_objekt;
    ObjekteDaten& m_daten;
    std::function<void(Objekt)> m_gespeichert;
    std::function<void(KatalogObjektAbschnitt)> m_bearbeiten;
    ObjektAngaben m_angaben;
    Gesamtverkauf m_gesamtverkauf;
    std::optional<QSet<QString>> m_offen;
    std::optional<QString> m_schalterArbeitet;
    QMap<QString, bool> m_schalterGesetzt;
    std::optional<QString> m_meldung;
    bool m_veraltet = false;
    int m_fehlerZaehler = 0;
    int m_erfolg = 0;
    AufgabenBereich m_aufgaben{this};
};
