/*
 * Assembles the page's column from card builders and keeps what each one hands back. The widget
 * goes into the layout, the models into m_modelle, and the way to pass on a newer listing into
 * m_folgen or m_portaleFolgen. Later versions then reach the cards through these functions without
 * rebuilding the column; only the hints in the portals section are made anew. folgen() and
 * portaleFolgen() are separate paths, and neither calls the other.
 */
#include "bereiche/objekte/DetailAbschnitte.h"

#include "bereiche/objekte/ImportPruefKarteModell.h"
#include "bereiche/objekte/ObjektChecklisteModell.h"
#include "bereiche/objekte/ObjektDetail.h"
#include "teile/VerlaufKarteModell.h"
#include "bereiche/objekte/karten/EigeneKarten.h"
#include "modell/Ausmustern.h"

#include <QVBoxLayout>

// The order in which widgets are added to the column is the order on the page. einfuegen() adds
// its section itself, while anker() only creates one, so the sections filled by hand need their
// own addWidget().
DetailAbschnitte::DetailAbschnitte(const ObjektDetailTeile& teile, Seite seite, const Objekt& o, QWidget* eltern)
    : m_seite(std::move(seite)), m_uhr(teile.uhr), m_widget(new QWidget(eltern)) {
    m_widget->setObjectName(QStringLiteral("abschnitte"));
    auto* l = new QVBoxLayout(m_widget);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(24);
    const auto grundrisse = einfuegen(QStringLiteral("grundrisse"), teile.grundrisseKarte, o, &m_grundrisse);
    // The review card stands first and the portal card last; both stay for the page's life.
    QWidget* portale = anker(QStringLiteral("portale"));
    auto pruefung = importPruefKarteBauen(lage(o, portale), teile.dienste, teile.aktionen);
    m_modelle.push_back(std::move(pruefung.modelle));
    m_importPruefung = pruefung.modell;
    portale->layout()->addWidget(pruefung.widget);
    // A container just for the hints, between the review card and the portal card, so
    // portaleFolgen() can empty it without touching either. It stays empty here until that method
    // runs.
    m_portaleInhalt = new QWidget(portale);
    new QVBoxLayout(m_portaleInhalt);
    m_portaleInhalt->layout()->setContentsMargins(0, 0, 0, 0);
    portale->layout()->addWidget(m_portaleInhalt);
    static_cast<QVBoxLayout*>(portale->layout())->setSpacing(24);
    if (teile.portaleKarte) {
        ObjektKarte karte = teile.portaleKarte(lage(o, portale));
        portale->layout()->addWidget(karte.widget);
        m_portaleFolgen = behalten(karte);
    }
    l->addWidget(portale);
    const auto angaben = einfuegen(QStringLiteral("angaben"), teile.angabenKarte, o);
    const auto termine = einfuegen(QStringLiteral("termine"), teile.termineKarte, o);
    // The inquiries card stands in the column itself.
    std::function<void(const Objekt&)> anfragen;
    if (teile.anfragenKarte) {
        ObjektKarte karte = teile.anfragenKarte(lage(o, m_widget));
        l->addWidget(karte.widget);
        anfragen = behalten(karte);
    }
    QWidget* checkliste = anker(QStringLiteral("checkliste"));
    auto liste = checklisteKarteBauen(lage(o, checkliste), teile.dienste, m_uhr);
    m_modelle.push_back(std::move(liste.modelle));
    m_checkliste = liste.modell;
    checkliste->layout()->addWidget(liste.widget);
    l->addWidget(checkliste);
    const auto unterlagen = einfuegen(QStringLiteral("unterlagen"), teile.unterlagenKarte, o);
    auto verlauf = verlaufKarteBauen(lage(o, m_widget), teile.dienste, teile.anfragen);
    m_modelle.push_back(std::move(verlauf.modelle));
    m_verlauf = verlauf.modell;
    l->addWidget(verlauf.widget);
    const auto einblick = einfuegen(QStringLiteral("eigentuemer"), teile.einblickKarte, o);
    // The order of telling differs from the order on the page. Entries of cards without a builder
    // are empty functions, which folgen() skips. The lambdas hold plain pointers into m_modelle,
    // so the list must not be used once the models are gone.
    m_folgen = {[m = m_importPruefung](const Objekt& neu) { m->setzeObjekt(neu); },
                [m = m_checkliste](const Objekt& neu) { m->setzeObjekt(neu); },
                unterlagen,
                angaben,
                [m = m_verlauf](const Objekt& neu) { m->setzeStand(neu.standRoh); },
                einblick,
                grundrisse,
                termine,
                anfragen};
}

DetailAbschnitte::~DetailAbschnitte() {
    // The cards read their models until they are gone; the models go after them, the last
    // made first.
    m_folgen.clear();
    m_portaleFolgen = {};
    // If the parent has already destroyed the column, the QPointer is null and this delete does
    // nothing.
    delete m_widget.data();
    while (!m_modelle.empty()) m_modelle.pop_back();
}

// Moves the models and the function out of the card, so call it once per card; afterwards only its
// widget is of use.
std::function<void(const Objekt&)> DetailAbschnitte::behalten(ObjektKarte& karte) {
    m_modelle.push_back(std::move(karte.modelle));
    return std::move(karte.folgen);
}

ObjektKartenLage DetailAbschnitte::lage(const Objekt& o, QWidget* eltern) const {
    return {o, m_seite.gespeichert, m_seite.bearbeiten, m_seite.kacheln, m_seite.seite, eltern};
}

QWidget* DetailAbschnitte::anker(const QString& id) {
    auto* w = new QWidget(m_widget);
    w->setObjectName(QStringLiteral("anker-") + id);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return w;
}

// Without a builder the returned function is empty and *karte is left unchanged, so m_grundrisse
// stays null.
std::function<void(const Objekt&)> DetailAbschnitte::einfuegen(const QString& id, const ObjektKartenBauer& bauer,
                                                               const Objekt& o, QWidget** karte) {
    QWidget* w = anker(id);
    std::function<void(const Objekt&)> folgen;
    if (bauer) {
        ObjektKarte k = bauer(lage(o, w));
        w->layout()->addWidget(k.widget);
        if (karte) *karte = k.widget;
        folgen = behalten(k);
    } else {
        w->setVisible(false);
    }
    m_widget->layout()->addWidget(w);
    return folgen;
}

void DetailAbschnitte::folgen(const Objekt& o) {
    for (const auto& f : std::as_const(m_folgen))
        if (f) f(o);
}

void DetailAbschnitte::portaleFolgen(const Objekt& o) {
    auto* l = static_cast<QVBoxLayout*>(m_portaleInhalt->layout());
    while (QLayoutItem* alt = l->takeAt(0)) {
        if (QWidget* w = alt->widget()) ausmustern(w);
        delete alt;
    }
    l->setSpacing(24);
    portalHinweiseBauen(*l, o, m_seite.bearbeiten, m_uhr, m_portaleInhalt);
    // An empty container left visible would still count in the layout, giving 48 instead of 24
    // between its neighbours.
    m_portaleInhalt->setVisible(l->count() > 0);
    if (m_portaleFolgen) m_portaleFolgen(o);
}
