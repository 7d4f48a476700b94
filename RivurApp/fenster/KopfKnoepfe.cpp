#include "fenster/KopfKnoepfe.h"

#include "design/Farbe.h"
#include "design/Knopfname.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Werkzeugknopf.h"
#include "katalog/Katalog.h"
#include "zustand/AppSitzung.h"
#include "zustand/Navigation.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>

namespace {
QString guideTitel() {
    const auto& assistent = Katalog::standard().assistent;
    if (!assistent) return QStringLiteral("Rivur-Guide");
    const QString t = assistent->text(QStringLiteral("titel"), {});
    return t.isEmpty() ? QStringLiteral("Rivur-Guide") : t;
}
}  // namespace

KopfKnoepfe::KopfKnoepfe(Navigation& navigation, AppSitzung& sitzung, QWidget* glocke, QWidget* eltern)
    : QWidget(eltern), m_navigation(navigation), m_sitzung(sitzung), m_glocke(glocke) {
    setObjectName(QStringLiteral("kopfKnoepfe"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_guide = new QToolButton(this);
    m_guide->setObjectName(QStringLiteral("guideKnopf"));
    m_guide->setAutoRaise(true);
    m_guide->setIconSize(QSize(16, 16));
    symbolZeigen();
    m_guide->setFixedSize(36, 36);
    knopfBenennen(m_guide, guideTitel(), QStringLiteral("Rivur-Guide (Strg+J)"));
    // On the area, so it acts also while the button stands in the "…" menu.
    auto* kurz = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), this);
    kurz->setContext(Qt::WindowShortcut);
    connect(kurz, &QShortcut::activated, m_guide, &QToolButton::click);
    connect(m_guide, &QToolButton::clicked, this, [this] { m_navigation.setzeGuideOffen(!m_navigation.guideOffen()); });

    m_konto = new QToolButton(this);
    m_konto->setObjectName(QStringLiteral("kontoKnopf"));
    m_konto->setFixedSize(36, 36);
    m_konto->setAutoRaise(true);
    m_konto->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::DemiBold));
    knopfBenennen(m_konto, QStringLiteral("Konto"));
    connect(m_konto, &QToolButton::clicked, this,
            [this] { m_navigation.oeffnen(Navigation::Blatt{Navigation::Blatt::Konto{}}); });
    connect(&m_sitzung, &AppSitzung::standGeaendert, this, &KopfKnoepfe::initialeZeigen);
    initialeZeigen();

    m_mehr = new Werkzeugknopf(QStringLiteral("ellipsis"), QString(), this);
    m_mehr->setObjectName(QStringLiteral("kopfKnoepfeMehr"));
    knopfBenennen(m_mehr, QStringLiteral("Mehr"));
    m_mehr->setFixedSize(36, 36);
    m_mehr->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_mehr);
    menu->setObjectName(QStringLiteral("kopfKnoepfeMenu"));
    if (auto* knopf = qobject_cast<QAbstractButton*>(glocke))
        connect(menu->addAction(QStringLiteral("Mitteilungen")), &QAction::triggered, knopf, [knopf] {
            // The bell's popover opens under the "…" button while the bell is hidden.
            knopf->click();
        });
    connect(menu->addAction(guideTitel()), &QAction::triggered, m_guide, &QToolButton::click);
    connect(menu->addAction(QStringLiteral("Konto")), &QAction::triggered, m_konto, &QToolButton::click);
    m_mehr->setMenu(menu);
    m_eintraege = menu->actions();
    m_trenner = new QAction(this);
    m_trenner->setSeparator(true);
    m_mehr->hide();

    if (glocke) layout->addWidget(glocke);
    layout->addWidget(m_guide);
    layout->addWidget(m_konto);
    layout->addWidget(m_mehr);
}

int KopfKnoepfe::volleBreite() const {
    int breite = m_guide->width() + m_konto->width() + 8;
    if (m_glocke) breite += m_glocke->sizeHint().width() + 8;
    return breite;
}

QSize KopfKnoepfe::sizeHint() const { return {volleBreite(), 36}; }

QSize KopfKnoepfe::minimumSizeHint() const { return {m_geteilt ? 0 : 36, 36}; }

bool KopfKnoepfe::eng() const { return m_mehr->isVisibleTo(this) || m_geteilt; }

void KopfKnoepfe::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    engZeigen();
}

void KopfKnoepfe::engZeigen() {
    const bool eng = width() < volleBreite();
    if (m_glocke) m_glocke->setVisible(!eng);
    m_guide->setVisible(!eng);
    m_konto->setVisible(!eng);
    // The row's own "…" counts only while it shows (not while the list chooses, say).
    const bool teilen = eng && m_fremd && m_fremd->menu() && m_fremd->isVisibleTo(m_fremd->window());
    m_mehr->setVisible(eng && !teilen);
    if (teilen != m_geteilt) {
        m_geteilt = teilen;
        if (teilen) {
            m_fremd->menu()->addAction(m_trenner);
            m_fremd->menu()->addActions(m_eintraege);
        } else if (m_fremd && m_fremd->menu()) {
            m_fremd->menu()->removeAction(m_trenner);
            for (QAction* a : std::as_const(m_eintraege)) m_fremd->menu()->removeAction(a);
        }
        updateGeometry();
    }
}

void KopfKnoepfe::mitMehrTeilen(QToolButton* mehr) {
    if (mehr == m_fremd) return;
    if (m_fremd) {
        m_fremd->removeEventFilter(this);
        if (m_geteilt && m_fremd->menu()) {
            m_fremd->menu()->removeAction(m_trenner);
            for (QAction* a : std::as_const(m_eintraege)) m_fremd->menu()->removeAction(a);
        }
    }
    m_geteilt = false;
    m_fremd = mehr;
    m_fremdObjekt = mehr;
    if (mehr) {
        mehr->installEventFilter(this);
        // The row's "…" went with its row: the buttons fold into their own again.
        connect(mehr, &QObject::destroyed, this, [this](QObject* weg) {
            if (weg != m_fremdObjekt) return;
            m_fremd = nullptr;
            m_fremdObjekt = nullptr;
            m_geteilt = false;
            engZeigen();
            updateGeometry();
        });
    }
    engZeigen();
    updateGeometry();
}

bool KopfKnoepfe::eventFilter(QObject* objekt, QEvent* ereignis) {
    // A button being destroyed hides while it is only a QWidget: it is no tool button by then.
    if ((ereignis->type() == QEvent::Show || ereignis->type() == QEvent::Hide) && objekt == m_fremdObjekt &&
        qobject_cast<QToolButton*>(objekt))
        engZeigen();
    return QWidget::eventFilter(objekt, ereignis);
}

void KopfKnoepfe::symbolZeigen() {
    m_guide->setIcon(Symbole::icon(QStringLiteral("sparkles"), RivurFarbe::gold.jetzt()));
}

void KopfKnoepfe::changeEvent(QEvent* ereignis) {
    QWidget::changeEvent(ereignis);
    if (Darstellung::istWechsel(ereignis)) symbolZeigen();
}

void KopfKnoepfe::initialeZeigen() { m_konto->setText(m_sitzung.kontoInitiale()); }
