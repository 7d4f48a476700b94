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
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

// The 7-pt dot of a unit's sale state, in the state's colour of the current appearance.
// The 7-pt dot before a unit's sale state, with the gap to its text: a press opens the state's
// menu as one on the text does.
class StandPunkt : public QWidget {
public:
    StandPunkt(Farbe farbe, QToolButton* knopf, QWidget* eltern) : QWidget(eltern), m_farbe(farbe), m_knopf(knopf) {
        setFixedWidth(7 + 8);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_farbe.jetzt());
        p.drawEllipse(QRectF(0, (height() - 7) / 2.0, 7, 7));
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && m_knopf && m_knopf->isEnabled())
            m_knopf->showMenu();
        else
            QWidget::mousePressEvent(e);
    }

private:
    Farbe m_farbe;
    QPointer<QToolButton> m_knopf;
};

Farbe punktFarbe(Verkaufsstand stand) {
    switch (stand) {
    case Verkaufsstand::frei: return RivurFarbe::erfolg;
    case Verkaufsstand::reserviert: return RivurFarbe::warnung;
    case Verkaufsstand::verkauft: break;
    }
    return RivurFarbe::neutral;
}

// The unit's link back to its project: a flat button as wide as the parts of its label ask
// (a push button's own size only knows its text), narrower when the column is.
class VerweisKnopf : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override {
        return layout() ? layout()->sizeHint().expandedTo(QSize(0, 44)) : QPushButton::sizeHint();
    }
    QSize minimumSizeHint() const override { return {1, 44}; }
};

// A part of a label inside a button: drawn, but the clicks go to the button.
Beschriftung* teil(const QString& text, const Farbe& farbe, QWidget* eltern) {
    auto* b = new Beschriftung(
        text, [] { return RivurSchrift::stil(Textstil::untertitel, QFont::Medium); }, farbe, eltern);
    b->setWordWrap(false);
    b->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

}  // namespace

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
        // "‹ project › unit": the project in the link's quiet colour, "›" paler, the unit in the
        // text colour.
        auto* verweis = new VerweisKnopf(neu);
        verweis->setObjectName(QStringLiteral("projektVerweis"));
        knopfStil(verweis, KnopfArt::text);
        verweis->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        auto* zeile = new QHBoxLayout(verweis);
        zeile->setContentsMargins(0, 0, 0, 0);
        zeile->setSpacing(4);
        auto* zurueck = new Sinnbild(QStringLiteral("chevron.left"), 10, RivurFarbe::textLeise, verweis);
        zurueck->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* projekt = teil(k.verweis->projektTitel, RivurFarbe::textLeise, verweis);
        projekt->setObjectName(QStringLiteral("projektVerweisProjekt"));
        projekt->setMinimumWidth(40);
        auto* zwischen = teil(QStringLiteral("›"), RivurFarbe::textBlass, verweis);
        auto* einheit = teil(k.verweis->einheit, RivurFarbe::text, verweis);
        einheit->setObjectName(QStringLiteral("projektVerweisEinheit"));
        einheit->setMinimumWidth(40);
        zeile->addWidget(zurueck);
        zeile->addWidget(projekt, 1);
        zeile->addWidget(zwischen);
        zeile->addWidget(einheit);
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
            // The small-title look, its chevron pale.
            auto* menueKnopf = new QToolButton(neu);
            menueKnopf->setObjectName(QStringLiteral("standMenue"));
            knopfStil(menueKnopf, KnopfArt::text);
            menueKnopf->setAutoRaise(true);
            feldTitel(menueKnopf);
            // While the state saves, its spinner stands where the chevron was.
            if (!k.standArbeitet) chevronBlass(menueKnopf);
            // A unit's sale state leads with its dot (green free, amber reserved, grey sold).
            auto* stand = new QHBoxLayout;
            stand->setSpacing(0);
            if (k.standPunkt) {
                auto* punkt = new StandPunkt(punktFarbe(*k.standPunkt), menueKnopf, neu);
                punkt->setObjectName(QStringLiteral("standPunkt"));
                stand->addWidget(punkt);
            }
            menueKnopf->setMinimumHeight(32);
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
            if (!k.standArbeitet) menueKnopf->setMenu(menue);
            stand->addWidget(menueKnopf);
            reihe->addLayout(stand);
            auto* kr = new KreiselAnsicht(t.uhr, neu);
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
