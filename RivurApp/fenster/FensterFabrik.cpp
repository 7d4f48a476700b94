/*
 * Assembles the windows' pages, sheets and view models from the one AppZustand it holds by
 * reference, so the state must outlive the factory and what it builds. Most methods only pass the
 * state on to an area's own builder. The real assembly is in bereich(), which stacks header,
 * banner and content in a fixed order and lets the area's table entry decide where the toolbar
 * buttons go.
 */
#include "fenster/FensterFabrik.h"

#include "aufbau/Bereich.h"
#include "bereiche/anmeldung/AnmeldeAnsicht.h"
#include "bereiche/anmeldung/AnmeldeModell.h"
#include "bereiche/anmeldung/CodeAnsicht.h"
#include "bereiche/anmeldung/CodeModell.h"
#include "aufbau/BewertungFabrik.h"
#include "aufbau/GuideFabrik.h"
#include "aufbau/KontoFabrik.h"
#include "aufbau/GlockeFabrik.h"
#include "aufbau/NeuFabrik.h"
#include "bereiche/objekte/ObjektDetail.h"
#include "aufbau/ObjekteFabrik.h"
#include "aufbau/TerminFabrik.h"
#include "aufbau/KontakteFabrik.h"
#include "aufbau/LinkBlattFabrik.h"
#include "design/Beschriftung.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "fenster/AppRahmenModell.h"
#include "bereiche/mitteilungen/GlockeKnopf.h"
#include "fenster/KopfKnoepfe.h"
#include "fenster/OfflineHinweis.h"
#include "fenster/OfflineHinweisModell.h"
#include "fenster/WurzelModell.h"
#include "modell/ModellBesitz.h"
#include "zustand/AppZustand.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

// These const methods can hand out changeable parts because a const factory does not make the
// target of its reference const.
AppSitzung& FensterFabrik::sitzung() const { return m_zustand.sitzung(); }
Navigation& FensterFabrik::navigation() const { return m_zustand.navigation(); }
TabellenSchalter& FensterFabrik::tabellen() const { return m_zustand.tabellen(); }
Uhr& FensterFabrik::uhr() const { return m_zustand.uhr(); }

// The sign-out callback keeps a plain pointer to the state and may run long after this call. The
// values are listed in the order of AnmeldeTeile's members.
AnmeldeTeile FensterFabrik::anmeldeTeile(AppZustand& zustand) {
    return {zustand.sitzung(), zustand.umgebung(), zustand.aufgaben(),
            [z = &zustand](Abbruch ab) { return z->abmelden(std::move(ab)); }};
}

WurzelModell* FensterFabrik::wurzelModell(QObject* eltern) const { return new WurzelModell(m_zustand, eltern); }

AppRahmenModell* FensterFabrik::rahmenModell(QObject* eltern) const { return new AppRahmenModell(m_zustand, eltern); }

QWidget* FensterFabrik::anmeldung(QWidget* eltern) const {
    ModellBesitz besitz;
    // The reference is taken before `besitz` is moved from in the next statement; the view gets
    // both.
    auto& modell = besitz.nehmen(new AnmeldeModell(anmeldeTeile(m_zustand)));
    return new MitModellen<AnmeldeAnsicht>(std::move(besitz), modell, eltern);
}

QWidget* FensterFabrik::code(const Sitzungsstand& stand, QWidget* eltern) const {
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new CodeModell(anmeldeTeile(m_zustand), stand.faktorID(), stand.email()));
    return new MitModellen<CodeAnsicht>(std::move(besitz), modell, m_zustand.uhr(), eltern);
}

QWidget* FensterFabrik::bereich(Navigation::Bereich art, QWidget* eltern) const {
    const Bereich& eintrag = bereichFuer(art);
    auto* seite = new QWidget(eltern);
    seite->setObjectName(QStringLiteral("bereich-") + Navigation::rohText(eintrag.art));
    auto* l = new QVBoxLayout(seite);
    auto* kopf = new QHBoxLayout;
    // An area without a header title of its own falls back to its table title.
    const QString titel = eintrag.kopfTitel.isEmpty() ? eintrag.titel : eintrag.kopfTitel;
    auto* titelText = (new Beschriftung(titel, seite))->benannt(QStringLiteral("bereichTitel"));
    // One line: the calendar names its period here ("Montag, 28. Dezember").
    titelText->setWordWrap(false);
    titelText->setVisible(!eintrag.eigenerTitel);
    kopf->addWidget(titelText);
    auto* knoepfe = new KopfKnoepfe(m_zustand.navigation(), m_zustand.sitzung(), glockeBauen(m_zustand, seite), seite);
    // The header joins the page here, ahead of banner and content, because the layout stacks in
    // the order of adding. For an area that places the buttons itself, `kopf` never gets a parent,
    // which is why it is deleted by hand below.
    if (!eintrag.knoepfeSetzen) {
        // KopfKnoepfe looks back from its own place to this stretch to find the row's foldable
        // actions, so a tool button placed before the stretch is not folded.
        kopf->addStretch();
        kopf->addWidget(knoepfe);
        l->addLayout(kopf);
    }
    if (eintrag.offlineHinweis) {
        AppZustand* z = &m_zustand;
        // The model is a child of the page and goes with it, while its reload callback touches
        // only the state.
        auto* hinweis = new OfflineHinweisModell(
            z->netz(), [z](Abbruch ab) { return z->allesNeuLaden(std::move(ab)); }, z->uhr(), seite);
        l->addWidget(new OfflineHinweis(*hinweis, z->uhr(), seite));
        // The banner's preparation asks for the contacts' first load.
        z->aufgaben().starten(
            [z](Abbruch ab) -> QCoro::Task<void> { co_await z->kontakte().neuLaden(z->dienste().kontakte, ab); });
    }
    // Called once title and buttons stand in the row, so the area can insert around them. An area
    // with knoepfeSetzen must not keep the row, which is deleted right after.
    QWidget* inhalt = eintrag.bauen(m_zustand, *kopf, seite);
    l->addWidget(inhalt, 1);
    if (eintrag.knoepfeSetzen) {
        // The header row is left out: what the area put into it goes nowhere.
        titelText->hide();
        // Deleting a layout leaves its widgets alive as children of the page. The title is hidden
        // first, or it would show unplaced over the content.
        delete kopf;
        eintrag.knoepfeSetzen(inhalt, knoepfe);
    }
    return seite;
}

void FensterFabrik::linkBlatt(QWidget* wurzel) const { linkBlattFolgen(m_zustand, wurzel); }

void FensterFabrik::terminBlaetter(QWidget* rahmen) const { TerminFabrik::blaetterFolgen(m_zustand, rahmen); }

// At most one branch runs, so `schliessen` is moved from only once. A request matching none, such
// as NeuerTermin, gives null, which the caller has to expect.
QWidget* FensterFabrik::blatt(const Navigation::Blatt& blatt, std::function<void()> schliessen, QWidget* eltern) const {
    QWidget* seite = nullptr;
    if (blatt.als<Navigation::Blatt::Konto>())
        seite = kontoBlattBauen(m_zustand, std::move(schliessen), eltern);
    else if (const auto* neu = blatt.als<Navigation::Blatt::NeuesObjekt>())
        seite = neuesObjektBlattBauen(m_zustand, neu->weg, std::move(schliessen), eltern);
    else if (const auto* bewertung = blatt.als<Navigation::Blatt::Bewertung>())
        seite = bewertungBlattHalterBauen(m_zustand, bewertung->objekt, std::move(schliessen), eltern);
    else if (blatt.als<Navigation::Blatt::KontakteImport>())
        seite = kontakteImportBlattBauen(m_zustand, std::move(schliessen), eltern);
    return seite;
}

QWidget* FensterFabrik::guide(std::function<void()> schliessen, QWidget* eltern) const {
    return guideBauen(m_zustand, std::move(schliessen), eltern);
}

QWidget* FensterFabrik::objektSeite(QUuid id, std::function<void()> entfernt, QWidget* eltern) const {
    auto* detail = new ObjektDetail(objektDetailTeile(m_zustand, m_zustand.uhr()), id, eltern);
    // With the page as context the connection ends when the page does. `entfernt` must hold a
    // callable: calling an empty std::function throws.
    QObject::connect(detail, &ObjektDetail::entfernt, detail, [entfernt = std::move(entfernt)] { entfernt(); });
    return detail;
}
