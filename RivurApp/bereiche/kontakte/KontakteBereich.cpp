#include "bereiche/kontakte/KontakteBereich.h"

#include "bereiche/kontakte/KontaktDetail.h"
#include "bereiche/kontakte/KontaktListe.h"
#include "bereiche/kontakte/KontaktListeModell.h"
#include "bereiche/kontakte/KontaktTabelle.h"
#include "bereiche/kontakte/KontaktTabelleModell.h"
#include "design/Eingabe.h"
#include "design/Beschriftung.h"
#include "design/Grund.h"
#include "design/KnopfSymbol.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "modell/Ausmustern.h"
#include "teile/MehrTeiler.h"
#include "teile/ReihenEnde.h"
#include "zustand/Navigation.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The list column: ideally 340 wide, at most 400, the same in every mode (the selection mode's
// shorter toolbar, the embedded inquiries); a toolbar that needs more shows its symbols alone.
class ListenSpalte : public QStackedWidget {
public:
    explicit ListenSpalte(QWidget* eltern) : QStackedWidget(eltern) {}
    QSize sizeHint() const override { return {340, QStackedWidget::sizeHint().height()}; }
};

// `kopf`: the row on top, where the window's shared buttons go while no contact is chosen.
QWidget* leererZustand(QWidget* eltern, QHBoxLayout*& kopf) {
    auto* seite = new QWidget(eltern);
    seite->setObjectName(QStringLiteral("keinKontakt"));
    auto* spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(0, 8, 0, 0);
    kopf = new QHBoxLayout;
    kopf->setContentsMargins(20, 0, 20, 0);
    kopf->addStretch(1);
    spalte->addLayout(kopf);
    spalte->addStretch();
    auto* symbol = new QLabel(seite);
    symbol->setObjectName(QStringLiteral("keinKontaktSymbol"));
    symbol->setPixmap(
        QPixmap::fromImage(Symbole::bild(QStringLiteral("person.2"), {44, 44}, RivurFarbe::textBlass.jetzt())));
    symbol->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(symbol);
    auto* titel =
        new Beschriftung(QStringLiteral("Kein Kontakt gewählt"), &RivurSchrift::ueberschrift, RivurFarbe::text, seite);
    titel->setObjectName(QStringLiteral("keinKontaktTitel"));
    titel->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(titel);
    auto* text = new Beschriftung(QStringLiteral("Wähle einen Kontakt aus der Liste."), &RivurSchrift::klein,
                                  RivurFarbe::textLeise, seite);
    text->setAlignment(Qt::AlignHCenter);
    spalte->addWidget(text);
    spalte->addStretch();
    return seite;
}

// "Zurück" as a text button with its chevron in the text colour.
QPushButton* zurueckKnopf(QWidget* eltern) {
    auto* knopf = new QPushButton(QStringLiteral("Zurück"), eltern);
    textKnopf(knopf);
    knopf->setFlat(true);
    knopfSymbol(knopf, QStringLiteral("chevron.left"), RivurFarbe::text);
    return knopf;
}

}  // namespace

KontakteBereich::KontakteBereich(KontaktListeModell& liste, Navigation& navigation, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(liste), m_navigation(navigation) {
    setObjectName(QStringLiteral("kontakteBereich"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_modus = new QStackedWidget(this);
    aussen->addWidget(m_modus);
    auto* listenForm = new QWidget(m_modus);
    m_modus->addWidget(listenForm);
    auto* listenSpalte = new QVBoxLayout(listenForm);
    listenSpalte->setContentsMargins(0, 0, 0, 0);
    listenSpalte->setSpacing(0);
    // Where the list gives way to the open contact, "Zurück" leads back to it.
    m_zurListe = new QWidget(listenForm);
    m_zurListe->setObjectName(QStringLiteral("kontaktZurListeKopf"));
    auto* zurListeKopf = new QHBoxLayout(m_zurListe);
    m_zurListeKopf = zurListeKopf;
    zurListeKopf->setContentsMargins(12, 8, 12, 0);
    auto* zurListe = zurueckKnopf(m_zurListe);
    m_zurListeKnopf = zurListe;
    zurListe->setObjectName(QStringLiteral("kontaktZurListe"));
    connect(zurListe, &QPushButton::clicked, this, [this] { m_navigation.setzeKontaktPfad({}); });
    zurListeKopf->addWidget(zurListe);
    zurListeKopf->addStretch();
    listenSpalte->addWidget(m_zurListe);
    auto* reihe = new QHBoxLayout;
    listenSpalte->addLayout(reihe, 1);
    m_listenReihe = reihe;
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(0);
    auto* spalte = new ListenSpalte(listenForm);
    m_spalte = spalte;
    m_spalte->setObjectName(QStringLiteral("kontaktListenSpalte"));
    m_spalte->setMinimumWidth(listeMin);
    m_spalte->setMaximumWidth(listeMax);
    m_spalte->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_liste = new KontaktListe(liste, uhr, m_spalte);
    m_spalte->addWidget(m_liste);
    connect(m_liste, &KontaktListe::neuGewuenscht, this, &KontakteBereich::neuGewuenscht);
    connect(m_liste, &KontaktListe::importGewuenscht, this,
            [this] { m_navigation.oeffnen(Navigation::Blatt{Navigation::Blatt::KontakteImport{}}); });
    reihe->addWidget(m_spalte, 0);
    m_trenner = new Haarlinie(Qt::Vertical, listenForm);
    reihe->addWidget(m_trenner);
    m_detail = new QStackedWidget(listenForm);
    m_detail->setObjectName(QStringLiteral("kontaktDetailSpalte"));
    // The page beside the list gives way before the frame's sidebar does: at the window's least
    // width with the guide open, little more than this is left beside the list's 300.
    m_detail->setMinimumWidth(52);
    m_detail->addWidget(leererZustand(m_detail, m_leerKopf));
    // Replaced by the chosen contact's page once a page builder is set.
    m_gewaehlt = new QWidget(m_detail);
    m_gewaehlt->setObjectName(QStringLiteral("kontaktDetail"));
    m_detail->addWidget(m_gewaehlt);
    reihe->addWidget(m_detail, 1);

    auto* aktualisieren = new QAction(QStringLiteral("Aktualisieren"), this);
    aktualisieren->setObjectName(QStringLiteral("aktualisieren"));
    aktualisieren->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    aktualisieren->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(aktualisieren, &QAction::triggered, this, [this] { m_modell.neuLaden(); });
    addAction(aktualisieren);

    connect(&m_navigation, &Navigation::kontaktPfadGeaendert, this, &KontakteBereich::detailZeigen);
    connect(&m_navigation, &Navigation::anfragenOffenGeaendert, this, &KontakteBereich::spalteZeigen);
    detailZeigen();
}

void KontakteBereich::setzeAnfragen(QWidget* anfragen) {
    anfragen->setParent(m_spalte);
    m_spalte->addWidget(anfragen);
    spalteZeigen();
}

void KontakteBereich::spalteZeigen() {
    m_spalte->setCurrentIndex(m_navigation.anfragenOffen() && m_spalte->count() > 1 ? 1 : 0);
    spaltenOrdnen();
}

void KontakteBereich::setzeSeitenBauer(SeitenBauer bauer) {
    m_seitenBauer = std::move(bauer);
    m_seitenID.reset();
    detailZeigen();
}

void KontakteBereich::detailZeigen() {
    const QList<QUuid>& pfad = m_navigation.kontaktPfad();
    if (!pfad.isEmpty() && m_seitenBauer && m_seitenID != pfad.last()) {
        // A page of its own for each chosen contact.
        m_seitenID = pfad.last();
        QWidget* neu = m_seitenBauer(pfad.last(), m_detail);
        m_detail->insertWidget(1, neu);
        // The shared buttons outlive the page they stood in.
        for (QWidget* behalten : {m_knoepfe.data(), m_zurTabelle.data(), m_zurListeKnopf})
            if (behalten && m_gewaehlt->isAncestorOf(behalten)) {
                behalten->hide();
                behalten->setParent(this);
            }
        m_detail->removeWidget(m_gewaehlt);
        ausmustern(m_gewaehlt);
        m_gewaehlt = neu;
    }
    m_detail->setCurrentIndex(pfad.isEmpty() ? 0 : 1);
    modusZeigen();
}

void KontakteBereich::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    spaltenOrdnen();
}

void KontakteBereich::spaltenOrdnen() {
    // In table mode the detail column stands over the table, not beside the list.
    if (m_detail->parentWidget() != m_listenReihe->parentWidget()) return;
    const bool beide = width() >= listeMin + 1 + detailMin;
    // The inquiries shown in the list column are the last thing asked for: they keep the area.
    const bool offen = !m_navigation.kontaktPfad().isEmpty() && m_spalte->currentIndex() == 0;
    m_spalte->setVisible(beide || !offen);
    m_detail->setVisible(beide || offen);
    m_trenner->setVisible(beide);
    m_zurListeNoetig = !beide && offen;
    m_zurListe->setVisible(m_zurListeNoetig);
    // Beside the page the list narrows first (down to its least width) so the page keeps
    // `detailMin`; alone, the list takes the area's width.
    m_spalte->setMaximumWidth(beide ? std::clamp(width() - 1 - detailMin, listeMin, listeMax) : QWIDGETSIZE_MAX);
    knoepfeOrdnen();
}

void KontakteBereich::setzeDarstellung(QWidget* darstellung) {
    m_darstellung = darstellung;
    knoepfeOrdnen();
}

void KontakteBereich::setzeKopfKnoepfe(QWidget* knoepfe) {
    m_knoepfe = knoepfe;
    knoepfeOrdnen();
}

void KontakteBereich::knoepfeOrdnen() {
    const bool tabelle = m_alsTabelle && m_tabellenStapel;
    if (m_darstellung) {
        if (tabelle)
            m_tabelle->setzeDarstellung(m_darstellung);
        else
            m_liste->setzeDarstellung(m_darstellung);
    }
    if (!m_knoepfe) return;
    const bool gewaehlt = !m_navigation.kontaktPfad().isEmpty();
    auto* seite = qobject_cast<KontaktDetail*>(m_gewaehlt);
    QHBoxLayout* reihe = nullptr;
    bool allein = false;
    if (tabelle) {
        reihe = gewaehlt && seite ? seite->leistenReihe() : m_tabelle->kopfReihe();
    } else if (m_detail->isVisibleTo(this)) {
        reihe = gewaehlt && seite ? seite->leistenReihe() : m_leerKopf;
    } else if (m_spalte->currentIndex() == 0) {
        reihe = m_liste->kopfReihe();
    } else {
        // The inquiries alone in the column: the row over them.
        reihe = m_zurListeKopf;
        allein = true;
    }
    if (!reihe) return;
    // "Zurück" stands at the start of the open contact's own toolbar: one header row over the
    // page, over the table as beside the guide; without a page it keeps a row of its own.
    const auto zurueckSetzen = [](QWidget* knopf, QHBoxLayout* band, QHBoxLayout* seitenReihe) {
        if (!knopf || !band) return;
        if (seitenReihe) {
            anReihenAnfang(knopf, seitenReihe);
        } else if (band->indexOf(knopf) < 0) {
            knopf->hide();
            knopf->setParent(band->parentWidget());
            band->insertWidget(0, knopf);
        }
    };
    QHBoxLayout* seitenReihe = gewaehlt && seite ? seite->leistenReihe() : nullptr;
    zurueckSetzen(m_zurTabelle, m_zurTabelleKopf, tabelle ? seitenReihe : nullptr);
    const bool zurListeInSeite = !tabelle && !allein && m_zurListeNoetig && seitenReihe;
    zurueckSetzen(m_zurListeKnopf, m_zurListeKopf, zurListeInSeite ? seitenReihe : nullptr);
    if (zurListeInSeite) m_zurListe->hide();
    anReihenEnde(m_knoepfe, reihe);
    // Beside the list's own "…" the folded buttons join its menu: one "…" in the row.
    if (auto* teiler = dynamic_cast<MehrTeiler*>(m_knoepfe.data()))
        teiler->mitMehrTeilen(reihe == m_liste->kopfReihe() ? m_liste->mehrKnopf() : nullptr);
    // "Zurück" belongs to an open contact, never to the inquiries.
    m_zurListeKnopf->setVisible(!allein && (zurListeInSeite || m_zurListeNoetig));
    if (allein) m_zurListe->show();
    m_liste->werkzeugeEinpassen();
}

void KontakteBereich::setzeTabelle(KontaktTabelle* tabelle, KontaktTabelleModell& modell) {
    m_tabellenModell = &modell;
    m_tabelle = tabelle;
    m_tabellenStapel = new QStackedWidget(m_modus);
    m_tabellenStapel->setObjectName(QStringLiteral("kontaktTabellenStapel"));
    tabelle->setParent(m_tabellenStapel);
    m_tabellenStapel->addWidget(tabelle);
    connect(tabelle, &KontaktTabelle::neuGewuenscht, this, &KontakteBereich::neuGewuenscht);
    connect(tabelle, &KontaktTabelle::importGewuenscht, this,
            [this] { m_navigation.oeffnen(Navigation::Blatt{Navigation::Blatt::KontakteImport{}}); });
    // The chosen contact over the table: "Zurück" and the area's detail column.
    auto* detail = new QWidget(m_tabellenStapel);
    detail->setObjectName(QStringLiteral("kontaktUeberTabelle"));
    m_tabellenDetail = new QVBoxLayout(detail);
    m_tabellenDetail->setContentsMargins(0, 8, 0, 0);
    auto* zurueck = zurueckKnopf(detail);
    zurueck->setObjectName(QStringLiteral("zurTabelle"));
    // Whole in a narrow toolbar: the page's own buttons give way around it.
    zurueck->setSizePolicy(QSizePolicy::Fixed, zurueck->sizePolicy().verticalPolicy());
    connect(zurueck, &QPushButton::clicked, this, [this] { m_navigation.setzeKontaktPfad({}); });
    m_zurTabelle = zurueck;
    auto* kopf = new QHBoxLayout;
    m_zurTabelleKopf = kopf;
    kopf->setContentsMargins(12, 0, 12, 0);
    kopf->addWidget(zurueck);
    kopf->addStretch();
    m_tabellenDetail->addLayout(kopf);
    m_tabellenStapel->addWidget(detail);
    m_modus->addWidget(m_tabellenStapel);
    modusZeigen();
}

void KontakteBereich::tabelleZeigen(bool an) {
    if (an == m_alsTabelle) return;
    m_alsTabelle = an;
    // Another form is a way out of the list's selection mode, marks and all.
    m_modell.setzeWaehlen(false);
    if (an && m_tabellenModell) m_tabellenModell->zuruecksetzen();
    modusZeigen();
}

void KontakteBereich::modusZeigen() {
    const bool tabelle = m_alsTabelle && m_tabellenStapel;
    m_modus->setCurrentIndex(tabelle ? 1 : 0);
    // Only the form shown asks for its width: the table's toolbar does not widen the list.
    for (int i = 0; i < m_modus->count(); ++i) {
        const auto art = i == m_modus->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        m_modus->widget(i)->setSizePolicy(art, art);
    }
    if (!tabelle) {
        if (m_detail->parentWidget() != m_listenReihe->parentWidget()) {
            m_listenReihe->addWidget(m_detail, 1);
            m_detail->show();
        }
        spaltenOrdnen();
        return;
    }
    const bool gewaehlt = !m_navigation.kontaktPfad().isEmpty();
    if (gewaehlt && m_detail->parentWidget() != m_tabellenDetail->parentWidget()) {
        m_tabellenDetail->addWidget(m_detail, 1);
        m_detail->show();
    }
    m_tabellenStapel->setCurrentIndex(gewaehlt ? 1 : 0);
    knoepfeOrdnen();
}

void KontakteBereich::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_modell.ersteLaden();
}
