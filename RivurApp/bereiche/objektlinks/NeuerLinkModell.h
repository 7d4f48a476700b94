#pragma once

#include "daten/ObjektLinkDaten.h"
#include "design/Zustandsknopf.h"
#include "model/Objekt.h"

#include <QDate>
#include <QObject>
#include <QPointer>

#include <optional>

class ObjektLinksModell;

// The new share link sheet's view model: kind, label (cut to the catalog's maximum of
// user-perceived characters as it is typed), password, optional expiry day, the create request
// and the result with its copy and share texts. The create runs in the application's scope:
// closing the sheet does not stop it, and the links sheet still gets the new link while it lives.
class NeuerLinkModell : public QObject {
    Q_OBJECT
public:
    struct Fertig {
        ObjektLink link;
        std::optional<QString> pin;
    };

    NeuerLinkModell(ObjektLinksModell& blatt, QObject* eltern = nullptr);

    ObjektLink::Art art() const { return m_art; }
    void setzeArt(ObjektLink::Art art);
    const QString& bezeichnung() const { return m_bezeichnung; }
    // The stored label: the first `bezeichnungMax` grapheme clusters of `text`.
    QString setzeBezeichnung(const QString& text);
    const QString& pin() const { return m_pin; }
    void setzePin(const QString& pin);
    bool pinSichtbar() const { return m_pinSichtbar; }
    void setzePinSichtbar(bool an);
    // Six random digits, shown in clear.
    void vorschlag();
    bool mitAblauf() const { return m_mitAblauf; }
    void setzeMitAblauf(bool an);
    const QDate& ablauf() const { return m_ablauf; }
    void setzeAblauf(const QDate& tag);
    QDate heute() const;

    // The password rule's sentence for a private link with a typed password.
    std::optional<QString> pinFehler() const;
    // The footnote under the password: the rule's sentence or the minimum.
    QString pinFussnote() const;
    bool kannErstellen() const;
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<Fertig>& fertig() const { return m_fertig; }
    int kopiert() const { return m_kopiert; }
    QString titel() const;
    // The copy text (title, address and the password when there is one) and the share text
    // (never with the password).
    QString kopierText() const;
    QString teilenText() const;
    void kopiertZaehlen();

    void erstellen();

signals:
    void geaendert();

private:
    QPointer<ObjektLinksModell> m_blatt;
    ObjektLinkDaten& m_daten;
    AufgabenBereich& m_aktionen;
    QUuid m_objekt;
    QString m_titel;
    ObjektLink::Art m_art = ObjektLink::Art::oeffentlich;
    QString m_bezeichnung;
    QString m_pin;
    bool m_pinSichtbar = false;
    bool m_mitAblauf = false;
    QDate m_heute;
    QDate m_ablauf;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<Fertig> m_fertig;
    int m_kopiert = 0;
};
