#include "bereiche/portale/ObjektPortaleKarte.h"

#include "bereiche/portale/PortalMarke.h"
#include "bereiche/uebersicht/FehlerKarte.h"
#include "design/Beschriftung.h"
#include "design/Etikett.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Zustandsknopf.h"
#include "katalog/Katalog.h"
#include "kern/Uhr.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const Farbe& nebenFarbe(PortalLage::Nebenzeile::Farbe f) {
    switch (f) {
    case PortalLage::Nebenzeile::Farbe::fehler: return RivurFarbe::fehler;
    case PortalLage::Nebenzeile::Farbe::warnung: return RivurFarbe::warnung;
    case PortalLage::Nebenzeile::Farbe::leise: break;
    }
    return RivurFarbe::textLeise;
}

const Farbe& etikettFarbe(PortalLage::Etikett::Farbe f) {
    switch (f) {
    case PortalLage::Etikett::Farbe::erfolg: return RivurFarbe::erfolg;
    case PortalLage::Etikett::Farbe::warnung: return RivurFarbe::warnung;
    case PortalLage::Etikett::Farbe::fehler: return RivurFarbe::fehler;
    case PortalLage::Etikett::Farbe::leise: return RivurFarbe::textLeise;
    case PortalLage::Etikett::Farbe::blass: break;
    }
    return RivurFarbe::textBlass;
}

Beschriftung* text(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern) {
    auto* b = new Beschriftung(t, std::move(schrift), farbe, eltern);
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    return b;
}

}  // namespace

PortalKurzZeile::PortalKurzZeile(const ObjektPortalStand::Zeile& z, const QDateTime& jetzt, QWidget* eltern)
    : QWidget(eltern) {
    setObjectName(QStringLiteral("portalZeile-") + z.id);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 12, 16, 12);
    spalte->setSpacing(4);
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(12);
    reihe->addWidget(new PortalMarke(z.kuerzel, 30, std::nullopt, this));
    auto* name = text(z.name, RivurSchrift::textBetont, RivurFarbe::text, this);
    name->setWordWrap(false);
    reihe->addWidget(name);
    reihe->addStretch(1);
    const PortalLage::Etikett e = PortalLage::etikett(z);
    auto* etikett = new StandEtikett(e.text, etikettFarbe(e.farbe), false, this);
    etikett->setObjectName(QStringLiteral("portalEtikett-") + z.id);
    etikett->setAccessibleName(e.text);
    reihe->addWidget(etikett);
    spalte->addLayout(reihe);
    if (const auto n = PortalLage::nebenzeile(z, jetzt)) {
        auto* zweite = text(n->text, RivurSchrift::fussnote, nebenFarbe(n->farbe), this);
        zweite->setObjectName(QStringLiteral("portalNebenzeile-") + z.id);
        zweite->setContentsMargins(42, 0, 0, 0);
        spalte->addWidget(zweite);
    }
    setAccessibleName(z.name + QStringLiteral(", ") + e.text);
}

ObjektPortaleKarte::ObjektPortaleKarte(Teile teile, QWidget* eltern)
    : QWidget(eltern), m_teile(std::move(teile)), m_lage(std::make_shared<PortalLage>(m_teile.lage)) {
    setObjectName(QStringLiteral("portaleKarte"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    const Katalog& k = m_teile.lage.katalog;
    m_titel =
        new Beschriftung(k.portale && !k.portale->titel.isEmpty() ? k.portale->titel : KatalogPortale::standardTitel,
                         RivurSchrift::ueberschrift, RivurFarbe::text, this);
    m_titel->setObjectName(QStringLiteral("portaleKarteTitel"));
    spalte->addWidget(m_titel);
    m_inhalt = new QVBoxLayout;
    m_inhalt->setContentsMargins(0, 0, 0, 0);
    spalte->addLayout(m_inhalt);
    connect(m_lage.get(), &PortalLage::geaendert, this, &ObjektPortaleKarte::zeigen);
}

ObjektPortaleKarte::Variante ObjektPortaleKarte::varianteFuer(const Objekt& o, std::optional<bool> gesamtverkauf) {
    if (gesamtverkauf == true) return Variante::einheit;
    if (o.istEinheit() || (o.istProjekt() && !o.gesamtverkauf())) return Variante::projekt;
    return Variante::portale;
}

void ObjektPortaleKarte::setzeObjekt(const Objekt& objekt) {
    m_objekt = objekt;
    m_variante = varianteFuer(objekt, m_teile.gesamtverkauf ? m_teile.gesamtverkauf(objekt) : std::optional(false));
    if (m_erschienen && m_geladenFuer != objekt.standRoh.value_or(QString())) laden();
    zeigen();
}

void ObjektPortaleKarte::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_erschienen) return;
    m_erschienen = true;
    if (m_objekt) {
        laden();
        zeigen();
    }
}

void ObjektPortaleKarte::laden() {
    if (!m_objekt) return;
    m_geladenFuer = m_objekt->standRoh.value_or(QString());
    // A unit and a project sold per unit show a hint and load nothing.
    if (m_objekt->istEinheit() || (m_objekt->istProjekt() && !m_objekt->gesamtverkauf())) return;
    m_lage->abbrechen();
    m_lage->laden(*m_objekt);
}

void ObjektPortaleKarte::zeigen() {
    if (m_teil) {
        m_teil->hide();
        m_teil->deleteLater();
    }
    m_teil = new QWidget(this);
    auto* l = new QVBoxLayout(m_teil);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    const Katalog& k = m_teile.lage.katalog;
    const auto hinweis = [&](const QString& t, const QString& name) {
        auto* karte = new Karte(16, 16, m_teil);
        karte->setObjectName(name);
        auto* s = new QVBoxLayout(karte);
        s->setContentsMargins(16, 16, 16, 16);
        s->setSpacing(12);
        s->addWidget(text(t, RivurSchrift::klein, RivurFarbe::textLeise, karte));
        l->addWidget(karte);
        return s;
    };
    if (!m_objekt) {
    } else if (m_variante == Variante::einheit) {
        QVBoxLayout* s = hinweis(k.projekt.anlage.nichtEinzeln + u' ' + k.projekt.anlage.anDiePortale,
                                 QStringLiteral("portaleEinheitHinweis"));
        if (m_objekt->projektID && m_teile.zumHaus) {
            auto* knopf = new RivurKnopf(RivurKnopf::Stil::druck, k.projekt.anlage.zumHaus, nullptr, m_teil);
            knopf->setObjectName(QStringLiteral("portaleZumHaus"));
            const QUuid haus = *m_objekt->projektID;
            connect(knopf, &QAbstractButton::clicked, this, [this, haus] { m_teile.zumHaus(haus); });
            s->addWidget(knopf, 0, Qt::AlignLeading);
        }
    } else if (m_variante == Variante::projekt) {
        hinweis(k.projekt.texte.is24ImWeb + QStringLiteral("\n\n") + k.projekt.portalText,
                QStringLiteral("portaleProjektHinweis"));
    } else if (const auto& stand = m_lage->stand()) {
        auto* karte = new Karte(16, 0, m_teil);
        karte->setObjectName(QStringLiteral("portaleZeilen"));
        auto* zeilen = new QVBoxLayout(karte);
        zeilen->setContentsMargins(0, 4, 0, 4);
        zeilen->setSpacing(0);
        const QDateTime jetzt = m_teile.lage.uhr.jetzt();
        for (qsizetype i = 0; i < stand->zeilen.size(); ++i) {
            if (i > 0) zeilen->addWidget(new Haarlinie(Qt::Horizontal, karte));
            zeilen->addWidget(new PortalKurzZeile(stand->zeilen[i], jetzt, karte));
        }
        l->addWidget(karte);
        if (!stand->istVerifiziert)
            l->addWidget(text(ObjektPortalStand::text(QStringLiteral("nichtVerifiziert")), RivurSchrift::fussnote,
                              RivurFarbe::textLeise, m_teil));
    } else if (m_lage->fehler()) {
        auto* fehler = new FehlerKarte(
            *m_lage->fehler(), [this] { laden(); }, m_teil);
        fehler->setObjectName(QStringLiteral("portaleFehler"));
        l->addWidget(fehler);
    } else {
        auto* laedt = new QWidget(m_teil);
        laedt->setObjectName(QStringLiteral("portaleLaedtKarte"));
        laedt->setMinimumHeight(88);
        auto* z = new QHBoxLayout(laedt);
        z->addStretch(1);
        z->addWidget(new KreiselAnsicht(nullptr, laedt));
        z->addStretch(1);
        l->addWidget(laedt);
    }
    m_inhalt->addWidget(m_teil);
}
