#include "bereiche/objekte/karten/DetailKopf.h"

#include "bereiche/objekte/karten/DetailText.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Stil.h"
#include "design/Zustandsknopf.h"
#include "zustand/Navigation.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

QString laengstesWort(const QString& titel) {
    QString laengstes;
    for (const QString& wort : titel.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (wort.size() > laengstes.size()) laengstes = wort;
    return laengstes;
}

DetailKopf detailKopfBauen(const ObjektDetailModell::Kopf& k, const DetailKopfTeile& t, QWidget* eltern) {
    auto* neu = new QWidget(eltern);
    neu->setObjectName(QStringLiteral("detailKopf"));
    auto* l = new QVBoxLayout(neu);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);

    if (k.verweis) {
        auto* verweis = new QPushButton(k.verweis->text, neu);
        verweis->setObjectName(QStringLiteral("projektVerweis"));
        verweis->setFlat(true);
        verweis->setMinimumHeight(44);
        // A long project name never widens the header beyond its column (the title's height is
        // measured at the column's width).
        verweis->setMinimumWidth(1);
        verweis->setAccessibleName(k.verweis->zugaenglich);
        QObject::connect(
            verweis, &QPushButton::clicked, neu,
            [&navigation = t.navigation, projektID = k.verweis->projekt] { navigation.objektZeigen(projektID); });
        l->addWidget(verweis, 0, Qt::AlignLeft);
    }

    if (k.standZeigen) {
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(8);
        if (!k.standWahlen.isEmpty()) {
            auto* menueKnopf = new QToolButton(neu);
            menueKnopf->setObjectName(QStringLiteral("standMenue"));
            knopfStil(menueKnopf, KnopfArt::gold);
            menueKnopf->setText(k.standText);
            menueKnopf->setAccessibleName(k.standZugaenglich);
            menueKnopf->setPopupMode(QToolButton::InstantPopup);
            menueKnopf->setEnabled(!k.standArbeitet);
            auto* menue = new QMenu(menueKnopf);
            menue->setTitle(k.standMenueTitel);
            auto* gruppe = new QActionGroup(menue);
            for (int i = 0; i < k.standWahlen.size(); ++i) {
                const auto& wahl = k.standWahlen[i];
                QAction* a = menue->addAction(wahl.titel);
                a->setCheckable(true);
                a->setChecked(wahl.gewaehlt);
                a->setObjectName(wahl.name);
                gruppe->addAction(a);
                QObject::connect(a, &QAction::triggered, neu, [&modell = t.modell, i] { modell.standWaehlen(i); });
            }
            menueKnopf->setMenu(menue);
            reihe->addWidget(menueKnopf);
            auto* kr = new KreiselAnsicht(&t.uhr, neu);
            kr->setObjectName(QStringLiteral("standKreisel"));
            kr->setVisible(k.standArbeitet);
            reihe->addWidget(kr);
        } else {
            reihe->addWidget(detailText(k.standText, RivurSchrift::fussnote,
                                        k.standLeise ? RivurFarbe::textBlass : RivurFarbe::textLeise, neu,
                                        QStringLiteral("standZeile")));
        }
        reihe->addStretch();
        l->addLayout(reihe);
    }

    auto* titel = detailText(k.titel, t.titelSchrift, RivurFarbe::text, neu, QStringLiteral("detailTitel"));
    l->addWidget(titel);
    if (k.adresse) {
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(6);
        reihe->addWidget(new Sinnbild(QStringLiteral("mappin.and.ellipse"), 14, RivurFarbe::textLeise, neu), 0,
                         Qt::AlignTop);
        reihe->addWidget(
            detailText(*k.adresse, RivurSchrift::klein, RivurFarbe::textLeise, neu, QStringLiteral("detailAdresse")),
            1);
        l->addLayout(reihe);
    }
    if (k.nurGanz) {
        l->addWidget(detailText(
            *k.nurGanz, [] { return RivurSchrift::stil(Textstil::titel3); }, RivurFarbe::textLeise, neu,
            QStringLiteral("detailPreis")));
    } else if (k.preis) {
        auto* p = new QLabel(*k.preis, neu);
        p->setObjectName(QStringLiteral("detailPreis"));
        p->setTextFormat(Qt::PlainText);
        zahlSchrift(p, 30, Textstil::titel1);
        p->setAccessibleName(QStringLiteral("Preis ") + *k.preis);
        l->addWidget(p);
    }
    if (k.bewertung && t.bewertungPille) {
        auto* pille = t.bewertungPille(*k.bewertung, neu);
        QObject::connect(pille, &QAbstractButton::clicked, neu,
                         [&modell = t.modell] { modell.setzeBewertungOffen(true); });
        l->addWidget(pille, 0, Qt::AlignLeft);
    }
    return {neu, titel};
}
