#include "fenster/AppRahmen.h"

#include "backend/BildLader.h"
#include "bereiche/objekte/ObjektDetailSpalte.h"
#include "bereiche/objekte/ObjektListe.h"
#include "bereiche/objekte/ObjektListeModell.h"
#include "bereiche/objekte/ObjektTabelle.h"
#include "bereiche/suche/SuchAnsicht.h"
#include "design/AuswahlPille.h"
#include "katalog/Katalog.h"
#include "fenster/KopfKnoepfe.h"
#include "zustand/AppZustand.h"

#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

struct Zeile {
    AppZustand::Bereich bereich;
    const char16_t* titel;
};
constexpr Zeile zeilen[] = {
    {AppZustand::Bereich::uebersicht, u"Übersicht"}, {AppZustand::Bereich::objekte, u"Objekte"},
    {AppZustand::Bereich::kontakte, u"Kontakte"},    {AppZustand::Bereich::anfragen, u"Anfragen"},
    {AppZustand::Bereich::termine, u"Termine"},      {AppZustand::Bereich::suche, u"Suchen"},
};

QLabel* textLabel(const QString& text, QWidget* eltern, const QString& name) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// A sheet shown over the detail column while its field is set; "Schließen" clears the field.
QWidget* blatt(QWidget* eltern, const QString& name, const QString& titel, std::function<void()> schliessen) {
    auto* b = new QWidget(eltern);
    b->setObjectName(name);
    auto* l = new QVBoxLayout(b);
    l->addWidget(textLabel(titel, b, name + QStringLiteral("Titel")));
    auto* zu = new QPushButton(QStringLiteral("Schließen"), b);
    zu->setObjectName(name + QStringLiteral("Schliessen"));
    QObject::connect(zu, &QPushButton::clicked, b, std::move(schliessen));
    l->addWidget(zu);
    l->addStretch();
    b->hide();
    return b;
}

}  // namespace

AppRahmen::AppRahmen(AppZustand& zustand, QWidget* eltern) : QWidget(eltern), m_zustand(zustand) {
    setObjectName(QStringLiteral("appRahmen"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* teiler = new QSplitter(Qt::Horizontal, this);
    teiler->setObjectName(QStringLiteral("teiler"));
    teiler->setChildrenCollapsible(false);
    aussen->addWidget(teiler);

    m_seitenleiste = new QListWidget(teiler);
    m_seitenleiste->setObjectName(QStringLiteral("seitenleiste"));
    m_seitenleiste->setMinimumWidth(190);
    m_seitenleiste->setMaximumWidth(280);
    for (const Zeile& z : zeilen) {
        auto* eintrag = new QListWidgetItem(QString::fromUtf16(z.titel), m_seitenleiste);
        eintrag->setData(Qt::UserRole, AppZustand::rohText(z.bereich));
    }
    connect(m_seitenleiste, &QListWidget::currentRowChanged, this, [this](int zeile) {
        // An empty selection leaves the section as it is.
        if (zeile < 0 || zeile >= static_cast<int>(std::size(zeilen))) return;
        m_zustand.setzeBereich(zeilen[zeile].bereich);
    });

    m_detail = new QWidget(teiler);
    m_detail->setObjectName(QStringLiteral("detail"));
    m_detailLayout = new QVBoxLayout(m_detail);
    m_konto = blatt(m_detail, QStringLiteral("kontoBlatt"), QStringLiteral("Konto"), [this] { m_zustand.setzeKontoOffen(false); });
    m_neuesObjekt = blatt(m_detail, QStringLiteral("neuesObjektBlatt"), QStringLiteral("Neues Objekt"),
                          [this] { m_zustand.setzeNeuesObjekt(std::nullopt); });
    m_detailLayout->addWidget(m_konto);
    m_detailLayout->addWidget(m_neuesObjekt);

    m_guide = new QWidget(teiler);
    m_guide->setObjectName(QStringLiteral("guide"));
    m_guide->setMinimumWidth(340);
    m_guide->setMaximumWidth(520);
    auto* guideLayout = new QVBoxLayout(m_guide);
    guideLayout->addWidget(textLabel(QStringLiteral("Rivur-Guide"), m_guide, QStringLiteral("guideTitel")));
    auto* guideZu = new QPushButton(QStringLiteral("Schließen"), m_guide);
    guideZu->setObjectName(QStringLiteral("guideSchliessen"));
    connect(guideZu, &QPushButton::clicked, this, [this] { m_zustand.setzeGuideOffen(false); });
    guideLayout->addWidget(guideZu);
    guideLayout->addStretch();
    m_guide->setVisible(m_zustand.guideOffen());
    teiler->setStretchFactor(1, 1);
    teiler->setSizes({220, 800, 400});

    connect(&m_zustand, &AppZustand::bereichGeaendert, this, &AppRahmen::bereichZeigen);
    connect(&m_zustand, &AppZustand::guideOffenGeaendert, this, [this] { m_guide->setVisible(m_zustand.guideOffen()); });
    connect(&m_zustand, &AppZustand::kontoOffenGeaendert, this, [this] { m_konto->setVisible(m_zustand.kontoOffen()); });
    connect(&m_zustand, &AppZustand::neuesObjektGeaendert, this,
            [this] { m_neuesObjekt->setVisible(m_zustand.neuesObjekt().has_value()); });
    connect(&m_zustand, &AppZustand::offenesZielGeaendert, this, &AppRahmen::zielPruefen);
    connect(&m_zustand.objekte(), &ObjekteModell::listeGeaendert, this, [this] {
        if (m_spotlightLauf) m_spotlightLauf->abbrechen();
        m_spotlightLauf.emplace();
        m_aufgaben.starten(m_spotlightLauf->abbruch(),
                           [this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.spotlightPflegen(ab); });
    });
    m_konto->setVisible(m_zustand.kontoOffen());
    m_neuesObjekt->setVisible(m_zustand.neuesObjekt().has_value());
    bereichZeigen();
}

QWidget* AppRahmen::bereichBauen() {
    auto* bereich = new QWidget(m_detail);
    bereich->setObjectName(QStringLiteral("bereich-") + AppZustand::rohText(m_zustand.bereich()));
    auto* l = new QVBoxLayout(bereich);
    auto* kopf = new QHBoxLayout;
    QString titel;
    for (const Zeile& z : zeilen)
        if (z.bereich == m_zustand.bereich()) titel = QString::fromUtf16(z.titel);
    kopf->addWidget(textLabel(titel, bereich, QStringLiteral("bereichTitel")));
    kopf->addWidget(new KopfKnoepfe(m_zustand, bereich));
    l->addLayout(kopf);
    if (m_zustand.bereich() == AppZustand::Bereich::objekte) {
        // The list shows the shared listings model; its retry loads that model again.
        auto* modell = new ObjektListeModell(m_zustand.dienste().objekte, bereich);
        ObjekteModell& objekte = m_zustand.objekte();
        auto spiegeln = [modell, &objekte] {
            using L = ObjektListeModell::Laden;
            switch (objekte.laden().art()) {
            case Ladestand::Art::nochNicht: modell->setzeLadeStand(L::nochNicht); break;
            case Ladestand::Art::laedt: modell->setzeLadeStand(L::laedt); break;
            case Ladestand::Art::fertig: modell->setzeObjekte(objekte.liste()); break;
            case Ladestand::Art::fehler:
                modell->setzeObjekte(objekte.liste());
                modell->setzeLadeStand(L::fehler, objekte.laden().meldung());
                break;
            }
        };
        connect(&objekte, &ObjekteModell::ladenGeaendert, modell, spiegeln);
        connect(&objekte, &ObjekteModell::listeGeaendert, modell, spiegeln);
        modell->setzeNeuLaden([this] { m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.objekte().ladenAusfuehren(ab); }); });
        spiegeln();
        // The layout lives in the settings; a change builds the area anew with fresh views.
        const bool alsTabelle = m_zustand.einstellungen().wahr(alsTabelleSchluessel).value_or(false);
        auto* darstellung = new AuswahlPille({{false, QStringLiteral("Liste")}, {true, QStringLiteral("Tabelle")}}, alsTabelle, nullptr, bereich);
        darstellung->setObjectName(QStringLiteral("darstellung"));
        connect(darstellung, &AuswahlPille::auswahlGeaendert, this, [this](const QVariant& wert) {
            if (wert.toBool() == m_zustand.einstellungen().wahr(alsTabelleSchluessel).value_or(false)) return;
            m_zustand.einstellungen().setzen(alsTabelleSchluessel, wert.toBool());
            QMetaObject::invokeMethod(this, &AppRahmen::bereichZeigen, Qt::QueuedConnection);
        });
        kopf->insertWidget(1, darstellung);
        auto neu = [this] { m_zustand.setzeNeuesObjekt(AppZustand::NeuWeg::auswahl); };
        if (alsTabelle) {
            auto* tabelle = new ObjektTabelle(*modell, Katalog::standard(), m_zustand.einstellungen(), bereich);
            connect(tabelle, &ObjektTabelle::neuGewuenscht, this, neu);
            connect(tabelle, &ObjektTabelle::oeffnen, this, [this](QUuid id) { m_zustand.objektOeffnen(id); });
            l->addWidget(tabelle, 1);
        } else {
            auto* liste = new ObjektListe(*modell, m_zustand.dienste().bilder, BildLader::geteilt(), bereich);
            connect(liste, &ObjektListe::neuGewuenscht, this, neu);
            // The selected row and the listings path are one: the detail column follows the path.
            connect(modell, &ObjektListeModell::auswahlGeaendert, this, [this, modell] {
                if (auto id = modell->auswahl(); id && (m_zustand.objektPfad().isEmpty() || m_zustand.objektPfad().last() != *id))
                    m_zustand.setzeObjektPfad({*id});
            });
            auto pfadFolgen = [this, modell] {
                const auto& pfad = m_zustand.objektPfad();
                modell->setzeAuswahl(pfad.isEmpty() ? std::nullopt : std::optional(pfad.last()));
            };
            connect(&m_zustand, &AppZustand::objektPfadGeaendert, modell, pfadFolgen);
            pfadFolgen();
            auto* reihe = new QHBoxLayout;
            reihe->addWidget(liste, 2);
            reihe->addWidget(new ObjektDetailSpalte(m_zustand, Uhr::system(), bereich), 3);
            l->addLayout(reihe, 1);
        }
    } else if (m_zustand.bereich() == AppZustand::Bereich::suche) {
        l->addWidget(new SuchAnsicht(m_zustand, bereich), 1);
    } else {
        l->addStretch();
    }
    return bereich;
}

void AppRahmen::bereichZeigen() {
    const int zeile = static_cast<int>(m_zustand.bereich());
    if (m_seitenleiste->currentRow() != zeile) m_seitenleiste->setCurrentRow(zeile);
    // An area's own view state does not survive a change of section.
    if (m_bereich) m_bereich->deleteLater();
    m_bereich = bereichBauen();
    m_detailLayout->insertWidget(0, m_bereich, 1);
}

void AppRahmen::zielPruefen() {
    if (!m_zustand.offenesZiel()) return;
    const MitteilungsZiel ziel = *m_zustand.offenesZiel();
    m_zustand.setzeOffenesZiel(std::nullopt);
    m_zustand.zielOeffnen(ziel, false);
}

void AppRahmen::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    if (m_gestartet) return;
    m_gestartet = true;
    if (auto sprung = m_zustand.wartenderSprung()) {
        m_zustand.setzeWartenderSprung(std::nullopt);
        m_zustand.springen(*sprung);
    }
    zielPruefen();
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.objekte().ladenWennNoetig(ab); });
}
