#pragma once

#include "kern/Aufgaben.h"
#include "mitteilungen/Mitteilung.h"
#include "modell/SchluesselListe.h"

#include <QObject>
#include <QPointer>

#include <optional>

class Katalog;
class MitteilungenModell;
class MitteilungsDaten;
class PushDienst;
class Uhr;

// A text of the catalog's bell section, the fallback when the section or the key is missing.
QString glockeText(const Katalog& katalog, const QString& schluessel, const QString& ersatz);
QString glockeText(const QString& schluessel, const QString& ersatz);

// What a row of the bell's list paints besides the record.
struct GlockeZeileAnzeige {
    // A row wraps its texts whole: a text of megabytes is shown no further than this, so that it
    // costs a row no more than a long notification.
    static constexpr qsizetype textGrenze = 2000;
    // Title and text as shown (`Text::zeigbarMitZeilen`, their start), cleaned once per row.
    QString titel, text;
    QString symbol;
    // Unread and not handled: bold title, dot, an urgent one red.
    bool hervorgehoben = false;
    bool rot = false;
    std::optional<MitteilungsZiel> ziel;
};

class GlockeZeilen : public SchluesselListe<Mitteilung, GlockeZeileAnzeige> {
public:
    enum Rolle {
        titelRolle = Qt::UserRole + 1,
        textRolle,
        symbolRolle,
        hervorgehobenRolle,
        rotRolle,
        zielRolle,
        erledigtRolle,
        erstelltRolle
    };
    explicit GlockeZeilen(QObject* eltern = nullptr);
    QVariant data(const QModelIndex& index, int rolle) const override;
};

// The bell's list: the active or the handled notifications of the shared model in two tabs,
// their counts, the state shown when the tab is empty, whether the push card shows, and the
// actions. Loads (the permission check, then the list) belong to the list; the marks run in
// the application's scope, so that they end when the popover is gone.
class GlockeListeModell : public QObject {
    Q_OBJECT
public:
    enum class Reiter { aktiv, erledigt };
    // What stands under the tabs when the shown list is empty.
    enum class Leer { keiner, laedt, fehler, leer };

    GlockeListeModell(MitteilungenModell& modell, MitteilungsDaten& daten, PushDienst* push, AufgabenBereich& aktionen,
                      const Katalog& katalog, QObject* eltern = nullptr);

    // The symbol of a notification, by its entity kind and, for listings, its type.
    static QString symbol(const Mitteilung& m);

    Reiter reiter() const { return m_reiter; }
    void setzeReiter(Reiter reiter);
    GlockeZeilen& zeilen() { return m_zeilen; }
    QString reiterTitel(Reiter reiter) const;
    QString titel() const;
    Leer leer() const;
    QString leerText() const;
    QString fehlerText() const;
    std::optional<QString> meldung() const;
    bool karteZeigen() const;
    bool kannAlleGelesen() const;
    bool kannAlleErledigen() const;
    QString text(const QString& schluessel, const QString& ersatz) const;

    // The permission check, then the list; each time the popover opens.
    void erscheinen();
    void erneutLaden();
    // Marks it read and gives its target, when it has one.
    std::optional<MitteilungsZiel> oeffnen(const QUuid& id);
    void erledigenUmschalten(const QUuid& id);
    void loeschen(const QUuid& id);
    void alleGelesen();
    void alleErledigen();

signals:
    // Counts, tab, state, card or message changed.
    void geaendert();

private:
    // The shown tab again; after a change of only `nur`, only its row.
    void zeigen(const QUuid& nur = {});
    void einzelnZeigen(const QUuid& id);
    bool gezeigt(const Mitteilung& m) const;

    MitteilungenModell& m_modell;
    MitteilungsDaten& m_daten;
    QPointer<PushDienst> m_push;
    AufgabenBereich& m_aktionen;
    const Katalog& m_katalog;
    Reiter m_reiter = Reiter::aktiv;
    GlockeZeilen m_zeilen;
    AufgabenBereich m_aufgaben{this};
};
