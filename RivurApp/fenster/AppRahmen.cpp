#include "fenster/AppRahmen.h"

#include "bereiche/Bereich.h"
#include "bereiche/termine/TerminFabrik.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "fenster/KopfKnoepfe.h"
#include "fenster/OfflineHinweis.h"
#include "fenster/OfflineHinweisModell.h"
#include "zustand/AppZustand.h"

#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QPainter>
#include <QPainterPath>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// A sheet shown over the detail column while its field is set; "Schließen" clears the field.
QWidget* blatt(QWidget* eltern, const QString& name, const QString& titel, std::function<void()> schliessen) {
    auto* b = new QWidget(eltern);
    b->setObjectName(name);
    auto* l = new QVBoxLayout(b);
    l->addWidget((new Beschriftung(titel, b))->benannt(name + QStringLiteral("Titel")));
    auto* zu = new QPushButton(QStringLiteral("Schließen"), b);
    zu->setObjectName(name + QStringLiteral("Schliessen"));
    QObject::connect(zu, &QPushButton::clicked, b, std::move(schliessen));
    l->addWidget(zu);
    l->addStretch();
    b->hide();
    return b;
}

// A sidebar row with its count badge at the trailing edge; a count of 0 shows none.
class ZeilenMaler : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(maler, option, index);
        const int anzahl = index.data(AppRahmen::zaehlerRolle).toInt();
        if (anzahl <= 0) return;
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        const QFont schrift = RivurSchrift::stil(Textstil::beschriftung, QFont::DemiBold);
        maler->setFont(schrift);
        const QString text = QString::number(anzahl);
        const QFontMetricsF masse(schrift);
        const qreal hoehe = masse.height() + 2;
        const qreal breite = std::max(hoehe, masse.horizontalAdvance(text) + 10);
        const QRectF kapsel(option.rect.right() - 8 - breite, option.rect.center().y() - hoehe / 2, breite, hoehe);
        QPainterPath pfad;
        pfad.addRoundedRect(kapsel, hoehe / 2, hoehe / 2);
        maler->fillPath(pfad, RivurFarbe::flaeche.jetzt());
        maler->setPen(RivurFarbe::textLeise.jetzt());
        maler->drawText(kapsel, Qt::AlignCenter, text);
        maler->restore();
    }
};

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
    for (const Bereich& b : bereiche()) {
        auto* eintrag = new QListWidgetItem(b.titel, m_seitenleiste);
        eintrag->setData(Qt::UserRole, Navigation::rohText(b.art));
        if (b.zaehlerFolgen) b.zaehlerFolgen(m_zustand, this, [this] { zaehlerZeigen(); });
    }
    m_seitenleiste->setItemDelegate(new ZeilenMaler(m_seitenleiste));
    zaehlerZeigen();
    connect(m_seitenleiste, &QListWidget::currentRowChanged, this, [this](int zeile) {
        // An empty selection leaves the section as it is.
        if (zeile < 0 || zeile >= bereiche().size()) return;
        m_zustand.navigation().setzeBereich(bereiche().at(zeile).art);
    });

    m_detail = new QWidget(teiler);
    m_detail->setObjectName(QStringLiteral("detail"));
    m_detailLayout = new QVBoxLayout(m_detail);
    m_konto = blatt(m_detail, QStringLiteral("kontoBlatt"), QStringLiteral("Konto"),
                    [this] { m_zustand.navigation().schliessenWenn<AppZustand::Blatt::Konto>(); });
    m_neuesObjekt = blatt(m_detail, QStringLiteral("neuesObjektBlatt"), QStringLiteral("Neues Objekt"),
                          [this] { m_zustand.navigation().schliessenWenn<AppZustand::Blatt::NeuesObjekt>(); });
    m_detailLayout->addWidget(m_konto);
    m_detailLayout->addWidget(m_neuesObjekt);

    m_guide = new QWidget(teiler);
    m_guide->setObjectName(QStringLiteral("guide"));
    m_guide->setMinimumWidth(340);
    m_guide->setMaximumWidth(520);
    auto* guideLayout = new QVBoxLayout(m_guide);
    guideLayout->addWidget(
        (new Beschriftung(QStringLiteral("Rivur-Guide"), m_guide))->benannt(QStringLiteral("guideTitel")));
    auto* guideZu = new QPushButton(QStringLiteral("Schließen"), m_guide);
    guideZu->setObjectName(QStringLiteral("guideSchliessen"));
    connect(guideZu, &QPushButton::clicked, this, [this] { m_zustand.navigation().setzeGuideOffen(false); });
    guideLayout->addWidget(guideZu);
    guideLayout->addStretch();
    m_guide->setVisible(m_zustand.navigation().guideOffen());
    teiler->setStretchFactor(1, 1);
    teiler->setSizes({220, 800, 400});

    connect(&m_zustand.navigation(), &Navigation::bereichGeaendert, this, &AppRahmen::bereichZeigen);
    connect(&m_zustand.tabellen(), &TabellenSchalter::objekteGeaendert, this, [this] {
        if (m_zustand.navigation().bereich() == AppZustand::Bereich::objekte)
            QMetaObject::invokeMethod(this, &AppRahmen::bereichZeigen, Qt::QueuedConnection);
    });
    connect(&m_zustand.navigation(), &Navigation::guideOffenGeaendert, this,
            [this] { m_guide->setVisible(m_zustand.navigation().guideOffen()); });
    connect(&m_zustand.navigation(), &Navigation::blattGeaendert, this, &AppRahmen::blattZeigen);
    connect(&m_zustand.navigation(), &Navigation::offenesZielGeaendert, this, &AppRahmen::zielPruefen);
    connect(&m_zustand.objekte(), &ObjekteModell::listeGeaendert, this, &AppRahmen::desktopSuchePflegen);
    connect(&m_zustand.kontakte(), &KontakteModell::listeGeaendert, this, &AppRahmen::desktopSuchePflegen);
    connect(&m_zustand.objekte(), &ObjekteModell::termineGeaendert, this, &AppRahmen::kalenderPflegen);
    connect(&m_zustand.termine(), &TermineModell::termineGeaendert, this, &AppRahmen::kalenderPflegen);
    blattZeigen();
    TerminFabrik::blaetterFolgen(m_zustand, this);
    bereichZeigen();
}

QWidget* AppRahmen::bereichBauen() {
    const Bereich& eintrag = bereichFuer(m_zustand.navigation().bereich());
    auto* bereich = new QWidget(m_detail);
    bereich->setObjectName(QStringLiteral("bereich-") + Navigation::rohText(eintrag.art));
    auto* l = new QVBoxLayout(bereich);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget((new Beschriftung(eintrag.titel, bereich))->benannt(QStringLiteral("bereichTitel")));
    kopf->addWidget(new KopfKnoepfe(m_zustand, bereich));
    l->addLayout(kopf);
    if (eintrag.offlineHinweis) {
        auto* hinweis = new OfflineHinweisModell(
            m_zustand.netz(), [this](Abbruch ab) { return m_zustand.allesNeuLaden(std::move(ab)); }, m_zustand.uhr(),
            bereich);
        l->addWidget(new OfflineHinweis(*hinweis, nullptr, bereich));
        m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
            co_await m_zustand.kontakte().neuLaden(m_zustand.dienste().kontakte, ab);
        });
    }
    l->addWidget(eintrag.bauen(m_zustand, *kopf, bereich), 1);
    return bereich;
}

void AppRahmen::bereichZeigen() {
    int zeile = 0;
    while (zeile < bereiche().size() && bereiche().at(zeile).art != m_zustand.navigation().bereich()) ++zeile;
    if (m_seitenleiste->currentRow() != zeile) m_seitenleiste->setCurrentRow(zeile);
    // An area's own view state does not survive a change of section.
    if (m_bereich) m_bereich->deleteLater();
    m_bereich = bereichBauen();
    m_detailLayout->insertWidget(0, m_bereich, 1);
}

void AppRahmen::blattZeigen() {
    const Navigation& n = m_zustand.navigation();
    m_konto->setVisible(n.offen<AppZustand::Blatt::Konto>() != nullptr);
    m_neuesObjekt->setVisible(n.offen<AppZustand::Blatt::NeuesObjekt>() != nullptr);
}

void AppRahmen::desktopSuchePflegen() {
    // A newer change cancels the run still waiting for its quiet seconds.
    if (m_desktopSucheLauf) m_desktopSucheLauf->abbrechen();
    m_desktopSucheLauf.emplace();
    m_aufgaben.starten(m_desktopSucheLauf->abbruch(),
                       [this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.desktopSuchePflegen(ab); });
}

void AppRahmen::kalenderPflegen() {
    if (m_kalenderLauf) m_kalenderLauf->abbrechen();
    m_kalenderLauf.emplace();
    m_aufgaben.starten(m_kalenderLauf->abbruch(),
                       [this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.kalenderPflegen(ab); });
}

void AppRahmen::zaehlerZeigen() {
    for (int i = 0; i < m_seitenleiste->count(); ++i) {
        const Bereich& b = bereiche().at(i);
        m_seitenleiste->item(i)->setData(zaehlerRolle, b.zaehler ? b.zaehler(m_zustand) : 0);
    }
}

void AppRahmen::zielPruefen() {
    if (!m_zustand.navigation().offenesZiel()) return;
    const MitteilungsZiel ziel = *m_zustand.navigation().offenesZiel();
    m_zustand.navigation().setzeOffenesZiel(std::nullopt);
    m_zustand.zielOeffnen(ziel, false);
}

void AppRahmen::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    if (m_gestartet) return;
    m_gestartet = true;
    if (auto sprung = m_zustand.navigation().wartenderSprung()) {
        m_zustand.navigation().setzeWartenderSprung(std::nullopt);
        m_zustand.springen(*sprung);
    }
    zielPruefen();
    // Both upkeep runs start once on screen and again after each change of their lists.
    desktopSuchePflegen();
    kalenderPflegen();
    // The first loads after sign-in, each only when its model never loaded.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> { co_await m_zustand.ersteLaden(ab); });
    // A new notification of the user reloads the notifications and then the inquiries.
    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {
        co_await m_zustand.mitteilungenFolgen(m_zustand.dienste().mitteilungen, ab);
    });
}
