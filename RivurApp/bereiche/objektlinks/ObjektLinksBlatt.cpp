#include "bereiche/objektlinks/ObjektLinksBlatt.h"

#include "bereiche/objektlinks/LinkKarteModell.h"
#include "bereiche/objektlinks/NeuerLinkBlatt.h"
#include "bereiche/objektlinks/NeuerLinkModell.h"
#include "bereiche/objektlinks/QRBlatt.h"
#include "bereiche/objektlinks/ObjektLinksModell.h"
#include "design/Eingabe.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Zustandsknopf.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

ObjektLinksBlatt::ObjektLinksBlatt(ObjektLinksModell& modell, Uhr& uhr, LinkKarte::Oeffnen oeffnen, QWidget* eltern)
    : QDialog(eltern), m_modell(modell), m_uhr(uhr), m_oeffnen(std::move(oeffnen)) {
    setObjectName(QStringLiteral("linksBlatt"));
    setWindowTitle(QStringLiteral("Geteilte Links"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(560, 560);
    resize(640, 640);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(12, 8, 12, 8);
    auto* titel =
        (new Beschriftung(QStringLiteral("Geteilte Links"), RivurSchrift::ueberschrift, RivurFarbe::text, this))
            ->benannt(QStringLiteral("linksTitel"));
    auto* fertig = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Fertig"), &uhr, this);
    fertig->setObjectName(QStringLiteral("linksFertig"));
    fertig->setFont(RivurSchrift::textBetont());
    connect(fertig, &QAbstractButton::clicked, this, &QDialog::accept);
    auto* neu = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Neuer Link"), &uhr, this);
    neu->setObjectName(QStringLiteral("linksNeu"));
    neu->setzeSymbol(QStringLiteral("plus"));
    connect(neu, &QAbstractButton::clicked, this, &ObjektLinksBlatt::neuerLink);
    leiste->addWidget(new BlattKopf(titel, neu, fertig, this));
    aussen->addLayout(leiste);

    auto* rollen = new QScrollArea(this);
    rollen->setObjectName(QStringLiteral("linksRolle"));
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grund = new RivurGrund(false, rollen);
    auto* mitte = new QHBoxLayout(grund);
    mitte->setContentsMargins(20, 20, 20, 20);
    auto* spalteW = new QWidget(grund);
    spalteW->setMaximumWidth(720);
    mitte->addWidget(spalteW, 1);
    auto* spalte = new QVBoxLayout(spalteW);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(16);
    auto* erklaerung = new Beschriftung(
        QStringLiteral("Links, mit denen du dieses Objekt einzelnen Leuten zeigst: öffentlich (nicht bei Google) oder "
                       "mit Passwort. Sie gehen auch, wenn das Objekt noch nicht veröffentlicht ist."),
        RivurSchrift::klein, RivurFarbe::textLeise, spalteW);
    erklaerung->setWordWrap(true);
    spalte->addWidget(erklaerung);

    m_inhalt = new QStackedWidget(spalteW);
    auto* laedt = new QWidget(m_inhalt);
    laedt->setObjectName(QStringLiteral("linksLaedt"));
    laedt->setMinimumHeight(160);
    (new QHBoxLayout(laedt))->addWidget(new KreiselAnsicht(&uhr, laedt), 0, Qt::AlignCenter);
    m_inhalt->addWidget(laedt);

    auto* fehler = new QWidget(m_inhalt);
    fehler->setObjectName(QStringLiteral("linksFehler"));
    auto* fl = new QVBoxLayout(fehler);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(16);
    auto* fehlerZeile = new QHBoxLayout;
    fehlerZeile->setSpacing(6);
    fehlerZeile->addWidget(new Sinnbild(QStringLiteral("exclamationmark.triangle"),
                                        QFontMetrics(RivurSchrift::klein()).height(), RivurFarbe::fehler, fehler),
                           0, Qt::AlignTop);
    m_fehler = (new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::fehler, fehler))
                   ->benannt(QStringLiteral("linksFehlerText"));
    m_fehler->setTextFormat(Qt::PlainText);
    m_fehler->setWordWrap(true);
    fehlerZeile->addWidget(m_fehler, 1);
    fl->addLayout(fehlerZeile);
    auto* erneut = new QPushButton(QStringLiteral("Erneut laden"), fehler);
    textKnopf(erneut);
    erneut->setObjectName(QStringLiteral("linksErneut"));
    connect(erneut, &QPushButton::clicked, &m_modell, &ObjektLinksModell::erneutLaden);
    fl->addWidget(erneut, 0, Qt::AlignLeft);
    fl->addStretch(1);
    m_inhalt->addWidget(fehler);

    auto* leer = new QWidget(m_inhalt);
    leer->setObjectName(QStringLiteral("linksLeer"));
    leer->setMinimumHeight(220);
    auto* ll = new QVBoxLayout(leer);
    ll->setSpacing(12);
    ll->addStretch(1);
    ll->addWidget(new Sinnbild(QStringLiteral("link"), 28, RivurFarbe::textBlass, leer), 0, Qt::AlignHCenter);
    auto* leerText = new Beschriftung(
        QStringLiteral("Noch kein Link. Mit „Neuer Link“ schickst du das Objekt per WhatsApp oder Mail."),
        RivurSchrift::klein, RivurFarbe::textLeise, leer);
    leerText->setAlignment(Qt::AlignCenter);
    leerText->setWordWrap(true);
    ll->addWidget(leerText);
    auto* leerNeu = new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Neuer Link"), &uhr, leer);
    leerNeu->setObjectName(QStringLiteral("linksLeerNeu"));
    connect(leerNeu, &QAbstractButton::clicked, this, &ObjektLinksBlatt::neuerLink);
    ll->addWidget(leerNeu);
    ll->addStretch(1);
    m_inhalt->addWidget(leer);

    m_liste = new QWidget(m_inhalt);
    m_liste->setObjectName(QStringLiteral("linksListe"));
    m_listenLayout = new QVBoxLayout(m_liste);
    m_listenLayout->setContentsMargins(0, 0, 0, 0);
    m_listenLayout->setSpacing(16);
    m_listenLayout->addStretch(1);
    m_inhalt->addWidget(m_liste);
    spalte->addWidget(m_inhalt);
    spalte->addStretch(1);
    rollen->setWidget(grund);
    aussen->addWidget(rollen, 1);

    LinkZeilen& z = m_modell.zeilen();
    connect(&z, &LinkZeilen::rowsInserted, this, &ObjektLinksBlatt::kartenAbgleichen);
    connect(&z, &LinkZeilen::rowsRemoved, this, &ObjektLinksBlatt::kartenAbgleichen);
    connect(&z, &LinkZeilen::rowsMoved, this, &ObjektLinksBlatt::kartenAbgleichen);
    connect(&m_modell, &ObjektLinksModell::geaendertSignal, this, &ObjektLinksBlatt::zeigen);
    zeigen();
}

void ObjektLinksBlatt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_geladen) return;
    m_geladen = true;
    m_modell.laden();
}

void ObjektLinksBlatt::kartenAbgleichen() {
    const LinkZeilen& z = m_modell.zeilen();
    QHash<QUuid, LinkKarte*> bleiben;
    for (int i = 0; i < z.anzahl(); ++i) {
        const QUuid id = z.schluessel(i);
        LinkKarte* k = m_karten.take(id);
        if (!k) {
            auto* km = new LinkKarteModell(m_modell, id);
            k = new LinkKarte(*km, m_uhr, m_oeffnen, m_liste);
            km->setParent(k);
            connect(k, &LinkKarte::qrGewuenscht, this, [this, id] { qrZeigen(id); });
        }
        m_listenLayout->insertWidget(i, k);
        bleiben.insert(id, k);
    }
    for (LinkKarte* k : std::as_const(m_karten)) {
        k->hide();
        k->deleteLater();
    }
    m_karten = bleiben;
}

void ObjektLinksBlatt::zeigen() {
    if (m_karten.size() != m_modell.zeilen().anzahl()) kartenAbgleichen();
    m_fehler->setText(m_modell.ladeFehler().value_or(QString()));
    m_inhalt->setCurrentIndex(int(m_modell.ansicht()));
}

void ObjektLinksBlatt::neuerLink() {
    auto* modell = new NeuerLinkModell(m_modell);
    auto* blatt = new NeuerLinkBlatt(*modell, m_uhr, m_oeffnen, this);
    modell->setParent(blatt);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->open();
}

void ObjektLinksBlatt::qrZeigen(const QUuid& id) {
    const auto link = m_modell.link(id);
    if (!link) return;
    auto* blatt = new QRBlatt(*link, m_modell.titel(), m_uhr, this);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->open();
}
