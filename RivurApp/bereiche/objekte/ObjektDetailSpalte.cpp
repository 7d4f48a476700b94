/*
 * Keeps one detail page in step with the navigation path and moves two shared widgets between that
 * page's toolbar, the empty view's top row and the column itself. folgen() runs once from the
 * constructor and then on path changes; it swaps the page and calls knoepfeEinsetzen(). Both
 * setters call that too, so widgets and pages may arrive in any order.
 */
#include "bereiche/objekte/ObjektDetailSpalte.h"

#include "bereiche/objekte/ObjektDetail.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "teile/ReihenEnde.h"
#include "zustand/Navigation.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ObjektDetailSpalte::ObjektDetailSpalte(ObjektDetailTeile teile, QWidget* eltern) : QWidget(eltern), m_teile(teile) {
    setObjectName(QStringLiteral("detailSpalte"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_leer = new QWidget(this);
    m_leer->setObjectName(QStringLiteral("detailLeer"));
    auto* leer = new QVBoxLayout(m_leer);
    leer->setSpacing(8);
    m_leerKopf = new QHBoxLayout;
    m_leerKopf->setContentsMargins(12, 0, 12, 0);
    m_leerKopf->addStretch(1);
    leer->addLayout(m_leerKopf);
    leer->addStretch(1);
    auto* haus = new Sinnbild(QStringLiteral("house"), 44, RivurFarbe::textBlass, m_leer);
    haus->setObjectName(QStringLiteral("detailLeerSymbol"));
    leer->addWidget(haus, 0, Qt::AlignHCenter);
    auto* titel =
        new Beschriftung(QStringLiteral("Kein Objekt gewählt"), RivurSchrift::ueberschrift, RivurFarbe::text, m_leer);
    titel->setObjectName(QStringLiteral("detailLeerTitel"));
    titel->setAlignment(Qt::AlignCenter);
    auto* text = new Beschriftung(QStringLiteral("Wähle ein Objekt aus der Liste."), RivurSchrift::klein,
                                  RivurFarbe::textLeise, m_leer);
    text->setAlignment(Qt::AlignCenter);
    leer->addWidget(titel);
    leer->addWidget(text);
    leer->addStretch(1);
    m_layout->addWidget(m_leer);
    connect(&m_teile.navigation, &Navigation::objektPfadGeaendert, this, &ObjektDetailSpalte::folgen);
    folgen();
}

void ObjektDetailSpalte::folgen() {
    const QList<QUuid>& pfad = m_teile.navigation.objektPfad();
    const std::optional<QUuid> id = pfad.isEmpty() ? std::nullopt : std::optional(pfad.last());
    // A path that changes but still ends in the same id, such as [A, B] becoming [B], keeps the
    // page and its state.
    if (m_seite && id && m_seite->id() == *id) return;
    if (m_seite) {
        // The shared buttons outlive the page they stood in.
        for (QWidget* behalten : {m_knoepfe.data(), m_zurueck.data()})
            if (behalten && m_seite->isAncestorOf(behalten)) {
                behalten->hide();
                // Deleting the page deletes its children, so the shared buttons must leave its
                // tree first.
                behalten->setParent(this);
            }
        m_seite->hide();
        // Deferred, because the path change may have been set off from inside this page, whose
        // code then still has to return.
        m_seite->deleteLater();
        // The QPointer clears itself only on the actual deletion; until then knoepfeEinsetzen()
        // would put the buttons back into the outgoing page.
        m_seite = nullptr;
    }
    m_leer->setVisible(!id);
    if (!id) {
        knoepfeEinsetzen();
        return;
    }
    m_seite = new ObjektDetail(m_teile, *id, this);
    m_layout->addWidget(m_seite, 1);
    knoepfeEinsetzen();
    m_seite->show();
    emit seiteGewechselt(m_seite);
}

void ObjektDetailSpalte::setzeKopfKnoepfe(QWidget* knoepfe) {
    m_knoepfe = knoepfe;
    knoepfeEinsetzen();
}

void ObjektDetailSpalte::setzeZurueck(QWidget* zurueck) {
    if (zurueck && zurueck != m_zurueck && m_zurueck) m_zurueck->hide();
    if (zurueck) {
        m_zurueck = zurueck;
        // Whole in a narrow toolbar: the page's own buttons give way around it.
        zurueck->setSizePolicy(QSizePolicy::Fixed, zurueck->sizePolicy().verticalPolicy());
    }
    // With null only this flag drops while m_zurueck keeps its widget, so page changes leave it
    // hidden.
    m_zurueckZeigen = zurueck != nullptr;
    knoepfeEinsetzen();
}

void ObjektDetailSpalte::knoepfeEinsetzen() {
    if (m_zurueck) {
        if (m_zurueckZeigen && m_seite) {
            anReihenAnfang(m_zurueck, m_seite->leistenReihe());
        } else {
            m_zurueck->hide();
            if (m_zurueck->parentWidget() != this) m_zurueck->setParent(this);
        }
    }
    if (!m_knoepfe) return;
    anReihenEnde(m_knoepfe, m_seite ? m_seite->leistenReihe() : m_leerKopf);
}
