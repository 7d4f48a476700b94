#include "bereiche/objekte/ObjektEntfernen.h"

#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

ObjektEntfernen::ObjektEntfernen(QList<Objekt> objekte, ObjektEntfernenModell::Art art, ObjekteDaten& daten,
                                 ObjekteModell& modell, QWidget* eltern)
    : QDialog(eltern), m_modell(std::move(objekte), art, daten, modell) {
    setObjectName(QStringLiteral("objektEntfernen"));
    setModal(true);
    setMinimumSize(460, 360);
    resize(500, 420);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rollen = new QScrollArea(this);
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget(rollen);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(20);
    inhalt->setMaximumWidth(560);

    m_titel =
        (new Beschriftung(QString(), RivurSchrift::titel, std::nullopt, inhalt))->benannt(QStringLiteral("titel"));
    m_titel->setAccessibleName(m_modell.titel());
    m_erklaerung = (new Beschriftung(QString(), RivurSchrift::text, RivurFarbe::textLeise, inhalt))
                       ->benannt(QStringLiteral("erklaerung"));
    auto* kopf = new QVBoxLayout;
    kopf->setSpacing(8);
    kopf->addWidget(m_titel);
    kopf->addWidget(m_erklaerung);
    spalte->addLayout(kopf);

    m_plattformText = (new Beschriftung(QString(), RivurSchrift::klein, std::nullopt, inhalt))
                          ->benannt(QStringLiteral("plattformText"));
    spalte->addWidget(m_plattformText);

    m_wahlen = new QWidget(inhalt);
    auto* wahlSpalte = new QVBoxLayout(m_wahlen);
    wahlSpalte->setContentsMargins(0, 0, 0, 0);
    wahlSpalte->setSpacing(12);
    auto* gruppe = new QButtonGroup(this);
    gruppe->setExclusive(true);
    auto wahlKnopf = [&](const QString& name, ObjektEntfernenModell::Wahl wahl) {
        auto* k = new QRadioButton(m_wahlen);
        k->setObjectName(name);
        k->setFont(RivurSchrift::textBetont());
        gruppe->addButton(k);
        auto* erklaerung = (new Beschriftung(QString(), RivurSchrift::fussnote, std::nullopt, m_wahlen))
                               ->benannt(name + QStringLiteral("Erklaerung"));
        erklaerung->setContentsMargins(24, 0, 0, 0);
        wahlSpalte->addWidget(k);
        wahlSpalte->addWidget(erklaerung);
        connect(k, &QRadioButton::toggled, this, [this, wahl](bool an) {
            if (an) m_modell.waehlen(wahl);
        });
        return k;
    };
    m_nurRivur = wahlKnopf(QStringLiteral("wahlNurRivur"), ObjektEntfernenModell::Wahl::nurRivur);
    m_auchPlattformen = wahlKnopf(QStringLiteral("wahlAuchPlattformen"), ObjektEntfernenModell::Wahl::auchPlattformen);
    spalte->addWidget(m_wahlen);

    m_meldung = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, inhalt))
                    ->benannt(QStringLiteral("meldung"));
    spalte->addWidget(m_meldung);
    spalte->addStretch(1);

    auto* mitte = new QWidget(rollen);
    auto* mitteReihe = new QHBoxLayout(mitte);
    mitteReihe->addStretch(1);
    mitteReihe->addWidget(inhalt, 10);
    mitteReihe->addStretch(1);
    rollen->setWidget(mitte);
    aussen->addWidget(rollen, 1);

    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(20, 0, 20, 16);
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_abbrechen->setObjectName(QStringLiteral("abbrechen"));
    m_los = new QPushButton(
        art == ObjektEntfernenModell::Art::loeschen ? QStringLiteral("Löschen") : QStringLiteral("Archivieren"), this);
    m_los->setObjectName(QStringLiteral("los"));
    m_los->setDefault(art == ObjektEntfernenModell::Art::archivieren);
    // Text buttons; deleting in the destructive colour.
    for (QPushButton* k : {m_abbrechen, m_los}) {
        k->setFlat(true);
        k->setMinimumHeight(44);
        k->setCursor(Qt::PointingHandCursor);
    }
    m_los->setFont(RivurSchrift::stil(Textstil::text, QFont::DemiBold));
    // Disabled buttons read pale: until the check answered and a choice is made.
    knopfFarbeBinden(m_abbrechen, RivurFarbe::gold);
    knopfFarbeBinden(m_los, art == ObjektEntfernenModell::Art::loeschen ? RivurFarbe::fehler : RivurFarbe::gold);
    leiste->addWidget(m_abbrechen);
    leiste->addStretch(1);
    leiste->addWidget(m_los);
    aussen->addLayout(leiste);

    m_ruetteln = Ruetteleffekt::anbringen(inhalt);

    connect(m_abbrechen, &QPushButton::clicked, this, &ObjektEntfernen::reject);
    connect(m_los, &QPushButton::clicked, &m_modell, &ObjektEntfernenModell::ausfuehren);
    connect(&m_modell, &ObjektEntfernenModell::geaendert, this, &ObjektEntfernen::zeigen);
    connect(&m_modell, &ObjektEntfernenModell::fehlgeschlagen, this,
            [this] { m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler()); });
    connect(&m_modell, &ObjektEntfernenModell::fertig, this, [this] {
        accept();
        emit fertig();
    });
    zeigen();
}

void ObjektEntfernen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_geprueft) return;
    m_geprueft = true;
    m_modell.plattformenPruefen();
}

void ObjektEntfernen::reject() {
    if (m_modell.arbeitet()) return;
    QDialog::reject();
}

void ObjektEntfernen::zeigen() {
    setWindowTitle(m_modell.titel());
    m_titel->setText(m_modell.titel());
    m_erklaerung->setText(m_modell.erklaerung());
    m_plattformText->setText(m_modell.plattformText());
    m_plattformText->setFont(m_modell.mussWaehlen() ? RivurSchrift::textBetont() : RivurSchrift::klein());
    m_wahlen->setVisible(m_modell.mussWaehlen());
    using W = ObjektEntfernenModell::Wahl;
    for (auto [knopf, wahl] : {std::pair{m_nurRivur, W::nurRivur}, std::pair{m_auchPlattformen, W::auchPlattformen}}) {
        knopf->setText(m_modell.wahlTitel(wahl));
        if (auto* e = m_wahlen->findChild<QLabel*>(knopf->objectName() + QStringLiteral("Erklaerung")))
            e->setText(m_modell.wahlErklaerung(wahl));
    }
    m_meldung->setText(m_modell.meldung());
    m_meldung->setVisible(!m_modell.meldung().isEmpty());
    m_abbrechen->setEnabled(!m_modell.arbeitet());
    m_los->setEnabled(m_modell.kannLos() && !m_modell.arbeitet());
}
