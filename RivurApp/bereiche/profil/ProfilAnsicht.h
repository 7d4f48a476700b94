#pragma once

#include "design/Bewegung.h"
#include "design/Grund.h"
#include "bereiche/profil/WerdegangBlatt.h"
#include "profil/Profil.h"

#include <QList>
#include <QPointer>

class AufgabenBereich;
class FeldZeile;
class Katalog;
class ProfilBildModell;
class ProfilModell;
class QListView;
class QScrollArea;
class QStackedWidget;
class Uebergang;
class Uhr;

// The profile editor: the loading, error and form states over `ProfilModell`; the form holds
// the picture header, base data, about, experience, contact with its eyes, address, skills,
// career and the public switch, with the save bar below it. It opens the career sheet while the
// model holds an entry for it.
class ProfilAnsicht : public RivurGrund {
    Q_OBJECT
public:
    ProfilAnsicht(ProfilModell& modell, ProfilBildModell& avatar, ProfilBildModell& titelbild, const Katalog& katalog,
                  Uhr& uhr, AufgabenBereich& anwendung, QWidget* eltern = nullptr);

    ProfilModell& modell() { return m_modell; }
    QScrollArea* flaeche() const { return m_flaeche; }
    // The scroll position a jump to `id` aims at; none for an unknown id.
    std::optional<int> sprungZiel(const QString& id) const;
    WerdegangBlatt* offenesBlatt() const { return m_blatt; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* formularBauen();
    QWidget* kopfBauen(QWidget* eltern);
    QWidget* grunddatenBauen(QWidget* inhalt);
    QWidget* ueberBauen(QWidget* inhalt);
    QWidget* erfahrungBauen(QWidget* inhalt);
    QWidget* kontaktBauen(QWidget* inhalt);
    QWidget* adresseBauen(QWidget* inhalt);
    QWidget* oeffentlichBauen(QWidget* inhalt);
    QWidget* textZeile(const QString& schluessel, const QString& titel, const QString& prompt, QWidget* eltern);
    QWidget* mitAuge(QWidget* zeile, const QString& schluessel, QWidget* eltern);
    QWidget* faehigkeitenBauen(QWidget* eltern);
    QWidget* werdegangBauen(QWidget* eltern);
    QWidget* leisteBauen(QWidget* eltern);
    void zeigen();
    void chipsZeigen();
    void springen(const QString& id);
    void blattPruefen();

    ProfilModell& m_modell;
    ProfilBildModell& m_avatar;
    ProfilBildModell& m_titelbild;
    const Katalog& m_katalog;
    Uhr& m_uhr;
    AufgabenBereich& m_anwendung;
    QStackedWidget* m_stapel = nullptr;
    QScrollArea* m_flaeche = nullptr;
    QWidget* m_inhalt = nullptr;
    QList<FeldZeile*> m_zeilen;
    QList<std::function<void()>> m_folgen;
    QWidget* m_chips = nullptr;
    QListView* m_werdegangListe = nullptr;
    QPointer<WerdegangBlatt> m_blatt;
    QPointer<Uebergang> m_sprung;
    bool m_formularGezeigt = false;
};
