/*
 * Builds the listings section in one of two layouts, fixed at construction: a list with a detail
 * column beside it, or a table that gives way to the page of an open listing. Changes of the
 * shared listings model are mirrored into the area's own row model, which the list or the table
 * shows. Which listing is open is decided by the navigation's path alone: clicks change the path,
 * and the views follow its signal. Width and path together settle which columns show, and after
 * that the window's shared buttons move to the row that is now at the right edge. Sheets go
 * through `blattOeffnen`, and `m_blatt` keeps a second one from opening.
 */
#include "bereiche/objekte/ObjekteBereich.h"

#include "bereiche/objekte/ObjektDetailSpalte.h"
#include "bereiche/objekte/ObjektEntfernen.h"
#include "bereiche/objekte/ObjektListe.h"
#include "bereiche/objekte/ObjektTabelle.h"
#include "bereiche/objekte/PapierkorbAnsicht.h"
#include "bereiche/objekte/PreisFuerMehrere.h"
#include "katalog/Katalog.h"
#include "daten/Dienste.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Eingabe.h"
#include "design/KnopfSymbol.h"
#include "teile/ReihenEnde.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// The listings of `quelle` whose ids are in `ids`, in the order of `quelle`.
QList<Objekt> inReihenfolge(const QList<Objekt>& quelle, const QList<QUuid>& ids) {
    // Ids that `quelle` no longer holds drop out silently, and an id given twice yields its
    // listing once.
    const QSet<QUuid> gesucht(ids.begin(), ids.end());
    QList<Objekt> ergebnis;
    for (const Objekt& o : quelle)
        if (gesucht.contains(o.id())) ergebnis.append(o);
    return ergebnis;
}
}  // namespace

ObjekteBereich::ObjekteBereich(ObjekteTeile teile, bool alsTabelle, QWidget* eltern)
    : QWidget(eltern), m_teile(std::move(teile)) {
    setObjectName(QStringLiteral("objekteBereich"));
    // The list and the table read the shared listings model; their retry loads that model again.
    m_modell = new ObjektListeModell(m_teile.detail.dienste.objekte, this);
    ObjekteModell& objekte = m_teile.detail.objekte;
    // Carries the shared model's load state over to the rows. Before and during a load only the
    // state is passed on, without a list.
    auto spiegeln = [this, &objekte] {
        using L = ObjektListeModell::Laden;
        switch (objekte.laden().art()) {
        case Ladestand::Art::nochNicht: m_modell->setzeLadeStand(L::nochNicht); break;
        case Ladestand::Art::laedt: m_modell->setzeLadeStand(L::laedt); break;
        case Ladestand::Art::fertig: m_modell->setzeObjekte(objekte.liste()); break;
        case Ladestand::Art::fehler:
            // A failed load still hands over the listings that are held. The error is set last, so
            // that it is the state that remains.
            m_modell->setzeObjekte(objekte.liste());
            m_modell->setzeLadeStand(L::fehler, objekte.laden().meldung());
            break;
        }
    };
    // The row model is the context of these connections: they end with it, while the shared
    // listings model may live on.
    connect(&objekte, &ObjekteModell::ladenGeaendert, m_modell, spiegeln);
    // A replaced listing changes its row alone; any other change reconciles the rows by id.
    connect(&objekte, &ObjekteModell::listeGeaendert, m_modell, [this, &objekte, spiegeln](QUuid ersetzt) {
        const auto art = objekte.laden().art();
        const bool zeilenDa = art == Ladestand::Art::fertig || art == Ladestand::Art::fehler;
        // The short way looks at the front of the list alone. If the replaced listing stands
        // elsewhere, or the rows are not loaded yet, the full reconciling below takes over.
        if (!ersetzt.isNull() && zeilenDa && !objekte.liste().isEmpty() && objekte.liste().first().id() == ersetzt) {
            m_modell->ersetzen(objekte.liste().first());
            return;
        }
        spiegeln();
    });
    auto papierkorb = [this, &objekte] { m_modell->setzePapierkorbAnzahl(int(objekte.papierkorb().size())); };
    connect(&objekte, &ObjekteModell::papierkorbGeaendert, m_modell, papierkorb);
    m_modell->setzeNeuLaden(m_teile.neuLaden);
    // A development sold unit by unit shows its units instead of a price.
    m_modell->zeilen().setzePreisZeile([&objekte](const Objekt& o) { return objekte.preisZeile(o); });
    // Units can change without their listing changing, so no row would be renewed by the list's
    // own signal.
    connect(&objekte, &ObjekteModell::wohnungenGeaendert, m_modell, [this] { m_modell->zeilen().preiseErneuern(); });
    // The signals report changes only. What the shared model already holds has to be fetched once
    // here, or an area built after the load would stay empty.
    spiegeln();
    papierkorb();

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    if (alsTabelle) {
        m_tabelle =
            new ObjektTabelle(*m_modell, Katalog::standard(), m_teile.einstellungen, m_teile.detail.dienste.bilder,
                              m_teile.detail.dienste.bildLader, m_teile.detail.uhr, this);
        connect(m_tabelle, &ObjektTabelle::neuGewuenscht, this, &ObjekteBereich::neuGewuenscht);
        connect(m_tabelle, &ObjektTabelle::oeffnen, this, [this](QUuid id) { m_teile.oeffnen(id); });
        connect(m_tabelle, &ObjektTabelle::inFensternOeffnen, this, [this](const QList<QUuid>& ids) {
            for (const QUuid& id : ids) m_teile.fensterOeffnen(id);
        });
        connect(m_tabelle, &ObjektTabelle::aktionGewuenscht, this, [this](Mehrfach aktion, const QList<QUuid>& ids) {
            // The sheet keeps this callback, which may be called when the table is gone; the
            // guarded pointer then makes it do nothing.
            QPointer<ObjektTabelle> tabelle = m_tabelle;
            mehrfachZeigen(aktion, inReihenfolge(m_modell->zeilen().alle(), ids), [tabelle] {
                if (tabelle) tabelle->setzeAuswahl({});
            });
        });
        // The table's rows open the page on the path; "Zurück" takes the last id off it.
        auto* stapel = new QStackedWidget(this);
        m_stapel = stapel;
        stapel->addWidget(m_tabelle);
        auto* seite = new QWidget(stapel);
        auto* seitenSpalte = new QVBoxLayout(seite);
        seitenSpalte->setContentsMargins(0, 0, 0, 0);
        // At the start of the page's own toolbar: one header row over the page.
        auto* zurueck = new QPushButton(QStringLiteral("Zurück"), seite);
        zurueck->setObjectName(QStringLiteral("detailZurueck"));
        textKnopf(zurueck);
        zurueck->setFlat(true);
        knopfSymbol(zurueck, QStringLiteral("chevron.left"), RivurFarbe::text);
        connect(zurueck, &QPushButton::clicked, this, [this] {
            // Goes back one step, not straight to the table: from the path A, B the first click
            // leaves A open, and the second empties the path and brings the table back.
            QList<QUuid> pfad = m_teile.detail.navigation.objektPfad();
            if (!pfad.isEmpty()) pfad.removeLast();
            m_teile.detail.navigation.setzeObjektPfad(pfad);
        });
        m_tabellenSpalte = new ObjektDetailSpalte(m_teile.detail, seite);
        m_tabellenSpalte->setzeZurueck(zurueck);
        seitenSpalte->addWidget(m_tabellenSpalte, 1);
        stapel->addWidget(seite);
        // The path picks the page of the stack. The buttons come second, since `knoepfeOrdnen`
        // asks the stack which page is current.
        auto folgen = [this, stapel, seite] {
            stapel->setCurrentWidget(m_teile.detail.navigation.objektPfad().isEmpty() ? static_cast<QWidget*>(m_tabelle)
                                                                                      : seite);
            knoepfeOrdnen();
        };
        connect(&m_teile.detail.navigation, &Navigation::objektPfadGeaendert, stapel, folgen);
        folgen();
        spalte->addWidget(stapel);
        // The header gives this pointer no initial value, so the table layout has to set it.
        m_reihe = nullptr;
    } else {
        m_reihe = new QHBoxLayout;
        m_reihe->setContentsMargins(0, 0, 0, 0);
        m_reihe->setSpacing(0);
        m_liste = new ObjektListe(*m_modell, m_teile.detail.dienste.bilder, m_teile.detail.dienste.bildLader,
                                  m_teile.detail.uhr, this);
        connect(m_liste, &ObjektListe::neuGewuenscht, this, &ObjekteBereich::neuGewuenscht);
        connect(m_liste, &ObjektListe::mehrfachGewuenscht, this, [this](Mehrfach aktion) {
            QPointer<ObjektListeModell> modell = m_modell;
            mehrfachZeigen(aktion, m_modell->gewaehlteObjekte(), [modell] {
                if (modell) modell->auswahlBeenden();
            });
        });
        connect(m_liste, &ObjektListe::papierkorbGewuenscht, this, &ObjekteBereich::papierkorbZeigen);
        // The list column keeps 320 to 440 pixels; the detail column takes the rest.
        m_liste->setMinimumWidth(listeMin);
        m_liste->setMaximumWidth(listeMax);
        m_reihe->addWidget(m_liste, 2);
        // The chosen row and the last id of the listings path follow each other; the detail
        // column shows the page of that id.
        connect(m_modell, &ObjektListeModell::auswahlGeaendert, this, [this] {
            // The comparison ends the circle of selection and path: a path change selects its last
            // id, which reports back here and finds nothing to do. It also keeps a longer path
            // whole: with A, B open, selecting B does not shorten the path to B. A cleared
            // selection leaves the path alone.
            const auto id = m_modell->auswahl();
            if (id && (m_teile.detail.navigation.objektPfad().isEmpty() ||
                       m_teile.detail.navigation.objektPfad().last() != *id))
                m_teile.detail.navigation.setzeObjektPfad({*id});
        });
        auto pfadFolgen = [this] {
            const auto& pfad = m_teile.detail.navigation.objektPfad();
            // An empty path clears the selection, so no row stays marked once the listing is
            // closed.
            m_modell->setzeAuswahl(pfad.isEmpty() ? std::nullopt : std::optional(pfad.last()));
        };
        connect(&m_teile.detail.navigation, &Navigation::objektPfadGeaendert, m_modell, pfadFolgen);
        pfadFolgen();
        m_trenner = new Haarlinie(Qt::Vertical, this);
        m_reihe->addWidget(m_trenner);
        // The detail column takes what the list leaves; spaltenOrdnen keeps that at least
        // `detailMin` (the column itself asks for no minimum, so the area never holds the guide off).
        auto* rahmen = new QWidget(this);
        m_rahmen = rahmen;
        rahmen->setObjectName(QStringLiteral("detailRahmen"));
        // Three settings work together here: the size hint is ignored, the explicit minimum of 1
        // replaces the one the content would ask for, and the layout below may not impose its own.
        // Without them a wide page could force the whole area wider.
        rahmen->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        rahmen->setMinimumWidth(1);
        auto* rahmenSpalte = new QVBoxLayout(rahmen);
        rahmenSpalte->setContentsMargins(0, 0, 0, 0);
        rahmenSpalte->setSizeConstraint(QLayout::SetNoConstraint);
        // Where the open listing took the list's place, "Zurück" leads back to the list: at the
        // start of the page's own toolbar.
        auto* zurListe = new QPushButton(QStringLiteral("Zurück"), rahmen);
        m_zurListe = zurListe;
        zurListe->setObjectName(QStringLiteral("objektZurListe"));
        textKnopf(zurListe);
        zurListe->setFlat(true);
        knopfSymbol(zurListe, QStringLiteral("chevron.left"), RivurFarbe::text);
        // Empties the whole path, unlike the table's button, because the list can only return when
        // no listing is open.
        connect(zurListe, &QPushButton::clicked, this, [this] { m_teile.detail.navigation.setzeObjektPfad({}); });
        // Hidden until `spaltenOrdnen` hands it to the detail column.
        zurListe->hide();
        m_spalte = new ObjektDetailSpalte(m_teile.detail, rahmen);
        rahmenSpalte->addWidget(m_spalte);
        // The stretches of 2 and 3 share the width: an area of about 1000 pixels gives the list
        // some 400, and from about 1100 on the list stays at its 440 and the column takes the
        // growth.
        m_reihe->addWidget(rahmen, 3);
        spalte->addLayout(m_reihe, 1);
        connect(&m_teile.detail.navigation, &Navigation::objektPfadGeaendert, this, &ObjekteBereich::spaltenOrdnen);
        // Needs list, divider, frame and detail column, so it comes after all of them are built.
        spaltenOrdnen();
    }
}

void ObjekteBereich::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    spaltenOrdnen();
}

// Settles which columns show. It runs on each resize and each path change, and does nothing in the
// table layout, which has neither list nor frame.
void ObjekteBereich::spaltenOrdnen() {
    if (!m_liste || !m_rahmen) return;
    // 320 + 1 + 340 makes 661: from that width on both columns show. At 660 an open listing hides
    // the list, and without one the list stands alone.
    const bool beide = width() >= listeMin + 1 + detailMin;
    const bool offen = !m_teile.detail.navigation.objektPfad().isEmpty();
    m_liste->setVisible(beide || !offen);
    m_rahmen->setVisible(beide || offen);
    m_trenner->setVisible(beide);
    m_spalte->setzeZurueck(!beide && offen ? m_zurListe.data() : nullptr);
    // Alone, the list takes the area's width.
    m_liste->setMaximumWidth(beide ? listeMax : QWIDGETSIZE_MAX);
    // Has to come last, since the place of the buttons depends on the visibility just set.
    knoepfeOrdnen();
}

void ObjekteBereich::setzeKopfKnoepfe(QWidget* knoepfe) {
    m_knoepfe = knoepfe;
    knoepfeOrdnen();
}

// Puts the one set of shared buttons where it belongs now. A column that is to lose them is told
// so with a null pointer before they join another row, so that two places never claim the same
// widget.
void ObjekteBereich::knoepfeOrdnen() {
    if (!m_knoepfe) return;
    if (m_tabelle) {
        const bool seiteOffen = m_stapel && m_stapel->currentWidget() != m_tabelle;
        if (seiteOffen) {
            m_tabellenSpalte->setzeKopfKnoepfe(m_knoepfe);
        } else {
            m_tabellenSpalte->setzeKopfKnoepfe(nullptr);
            anReihenEnde(m_knoepfe, m_tabelle->kopfReihe());
        }
        return;
    }
    if (!m_liste || !m_spalte) return;
    // Asks whether the frame would show if the area did. `isVisible` would be false as long as the
    // area itself is not on screen, and the buttons would land in the wrong row.
    if (m_rahmen->isVisibleTo(this)) {
        m_spalte->setzeKopfKnoepfe(m_knoepfe);
    } else {
        m_spalte->setzeKopfKnoepfe(nullptr);
        anReihenEnde(m_knoepfe, m_liste->werkzeugReihe());
    }
}

void ObjekteBereich::mehrfachZeigen(Mehrfach aktion, QList<Objekt> objekte, std::function<void()> fertig) {
    // With a sheet open or nothing chosen the call ends without `fertig`, so selection and
    // selection mode stay as they are.
    if (m_blatt || objekte.isEmpty()) return;
    ObjekteModell& modell = m_teile.detail.objekte;
    ObjekteDaten& daten = m_teile.detail.dienste.objekte;
    QDialog* blatt = nullptr;
    if (aktion == Mehrfach::preis) {
        auto* preis = new PreisFuerMehrere(
            std::move(objekte), daten, Katalog::standard(), [&modell](Objekt o) { modell.ersetzen(o); },
            m_teile.detail.uhr, this);
        connect(preis, &PreisFuerMehrere::fertig, this, [fertig] { fertig(); });
        blatt = preis;
    } else {
        // Every action other than `preis` and `archivieren` ends up as a delete. A new value of
        // `Mehrfach` needs a branch of its own here.
        const auto art = aktion == Mehrfach::archivieren ? ObjektEntfernenModell::Art::archivieren
                                                         : ObjektEntfernenModell::Art::loeschen;
        auto* entfernen = new ObjektEntfernen(std::move(objekte), art, daten, modell, m_teile.detail.uhr, this);
        connect(entfernen, &ObjektEntfernen::fertig, this, [fertig] { fertig(); });
        blatt = entfernen;
    }
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blattOeffnen(blatt);
}

void ObjekteBereich::setzeDarstellung(QWidget* darstellung) {
    // Just one of the two exists, depending on the layout chosen at construction.
    if (m_liste)
        m_liste->setzeDarstellung(darstellung);
    else if (m_tabelle)
        m_tabelle->setzeDarstellung(darstellung);
}

void ObjekteBereich::papierkorbZeigen() {
    if (m_blatt) return;
    auto* blatt = new PapierkorbAnsicht(m_teile.detail.objekte, m_teile.detail.uhr, m_teile.detail.dienste.bilder,
                                        m_teile.detail.dienste.bildLader, this);
    // A restore or final delete still running when the sheet closes runs to its end: the sheet
    // leaves the area and goes once its work is done.
    connect(blatt, &QDialog::finished, this, [blatt] {
        PapierkorbModell& modell = blatt->modell();
        if (!modell.arbeitet()) {
            blatt->deleteLater();
            return;
        }
        // Without a parent the sheet is no longer deleted along with the area, and it is hidden.
        // The connection below therefore captures only the sheet and not the area, which may be
        // gone by then.
        blatt->setParent(nullptr);
        QObject::connect(&modell, &PapierkorbModell::geaendert, blatt, [blatt] {
            // `deleteLater` and not a direct delete, because this runs inside a signal of the
            // sheet's own model.
            if (!blatt->modell().arbeitet()) blatt->deleteLater();
        });
    });
    blattOeffnen(blatt);
}

// `open` returns at once, so the sheet's end arrives through `finished`, whether accepted or
// rejected. That frees the place for the next sheet, even while a closed trash sheet is still
// finishing its work.
void ObjekteBereich::blattOeffnen(QDialog* blatt) {
    m_blatt = blatt;
    connect(blatt, &QDialog::finished, this, [this] { m_blatt = nullptr; });
    blatt->open();
}
