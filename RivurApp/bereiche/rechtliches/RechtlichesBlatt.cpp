/*
 * Sets up the dialog around a list of legal texts and hands that list what it needs: the texts,
 * the start target, a factory for withdrawal forms and the closing button. Navigation stays inside
 * the list; the dialog itself ends through "Fertig".
 */
#include "bereiche/rechtliches/RechtlichesBlatt.h"

#include "bereiche/rechtliches/RechtstexteListe.h"
#include "bereiche/rechtliches/WiderrufModell.h"
#include "design/Farbe.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "zustand/AppZustand.h"

#include <QVBoxLayout>

RechtlichesBlatt::RechtlichesBlatt(AppZustand& zustand, QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("rechtlichesBlatt"));
    setWindowTitle(QStringLiteral("Rechtliches"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(520, 620);
    const Katalog& katalog = Katalog::standard();
    AppZustand* z = &zustand;
    // The list can call this after the constructor has returned, so it captures a pointer to the
    // state and a reference to the shared catalog, nothing local. The services are read at each
    // call, and the new model gets no parent here.
    auto fabrik = [z, &katalog] {
        return new WiderrufModell(z->dienste().widerruf, katalog, z->umgebung().supportAdresse(), z->aufgaben());
    };
    // A catalog without legal texts gives an empty list.
    m_liste = new RechtstexteListe(katalog.rechtstexte.value_or(QList<Katalog::Rechtstext>()),
                                   RechtstexteListe::startZiel(zustand.einstellungen(), katalog), fabrik,
                                   &zustand.uhr(), this);
    auto* fertig = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Fertig"), &zustand.uhr());
    fertig->setObjectName(QStringLiteral("rechtlichesFertig"));
    fertig->setFont(RivurSchrift::textBetont());
    farbeBinden(fertig, RivurFarbe::gold);
    m_liste->setzeAbschluss(fertig);
    connect(fertig, &QAbstractButton::clicked, this, &QDialog::accept);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(m_liste);
}
