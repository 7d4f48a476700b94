#include "fenster/KopfKnoepfe.h"

#include "bereiche/mitteilungen/GlockeKnopf.h"
#include "design/Farbe.h"
#include "design/Knopfname.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Werkzeugknopf.h"
#include "katalog/Katalog.h"
#include "zustand/AppSitzung.h"
#include "zustand/Navigation.h"

#include <QBoxLayout>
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
    m_guide->setFixedSize(36, 36);
    knopfBenennen(m_guide, guideTitel(), QStringLiteral("Rivur-Guide (Strg+J)"));
    // On the buttons, so it acts also while the guide button stands in their own "…" menu (in the
    // row's "…" they are hidden, and a shortcut of the row's widget stands in for it).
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
    if (auto* knopf = qobject_cast<QAbstractButton*>(glocke)) {
        QAction* glockenEintrag = menu->addAction(GlockeKnopf::titel());
        glockenEintrag->setObjectName(QStringLiteral("kopfKnoepfeMitteilungen"));
        // The bell's popover opens under the "…" button while the bell is hidden.
        connect(glockenEintrag, &QAction::triggered, knopf, [knopf] { knopf->click(); });
    }
    QAction* guideEintrag = menu->addAction(guideTitel());
    guideEintrag->setObjectName(QStringLiteral("kopfKnoepfeGuide"));
    connect(guideEintrag, &QAction::triggered, m_guide, &QToolButton::click);
    QAction* kontoEintrag = menu->addAction(QStringLiteral("Konto"));
    kontoEintrag->setObjectName(QStringLiteral("kopfKnoepfeKonto"));
    connect(kontoEintrag, &QAction::triggered, m_konto, &QToolButton::click);
    m_mehr->setMenu(menu);
    m_eintraege = menu->actions();
    m_trenner = new QAction(this);
    m_trenner->setSeparator(true);
    m_mehr->hide();
    symbolZeigen();

    if (glocke) layout->addWidget(glocke);
    layout->addWidget(m_guide);
    layout->addWidget(m_konto);
    layout->addWidget(m_mehr);
    m_reihenEltern = parentWidget();
    if (m_reihenEltern) m_reihenEltern->installEventFilter(this);
}

KopfKnoepfe::~KopfKnoepfe() {
    // The stand-in shortcut belongs to the row's widget: it goes with the buttons it answers for.
    delete m_reihenKurz;
}

int KopfKnoepfe::volleBreite() const {
    int breite = m_guide->width() + m_konto->width() + 8;
    if (m_glocke) breite += m_glocke->sizeHint().width() + 8;
    return breite;
}

// Folded into the row's own "…" they ask for no width at all: the room they leave goes to the
// row's stretch, not to an empty gap after the row's last button.
QSize KopfKnoepfe::sizeHint() const { return {m_geteilt ? 0 : volleBreite(), 36}; }

QSize KopfKnoepfe::minimumSizeHint() const { return {m_geteilt ? 0 : 36, 36}; }

bool KopfKnoepfe::eng() const { return m_mehr->isVisibleTo(this) || m_geteilt; }

void KopfKnoepfe::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    engZeigen();
}

int KopfKnoepfe::platzInDerReihe() const {
    QWidget* eltern = parentWidget();
    QBoxLayout* reihe = eltern ? reiheMit(eltern->layout(), const_cast<KopfKnoepfe*>(this)) : nullptr;
    if (!reihe) return width();
    // What the row's items leave over at their preferred widths (the stretch's share); hidden in
    // the row's "…", they would take the row's spacing, too.
    const int abstand = m_geteilt ? std::max(0, reihe->spacing()) : 0;
    return std::max(0, reihe->geometry().width() - reihe->sizeHint().width() - abstand);
}

void KopfKnoepfe::engZeigen() {
    // Standing in the row they fold where it squeezes them; in the row's "…" they have no width
    // to measure, and come back only where the row has room for all three. The room is their own
    // width (none while in the row's "…", and still none just out of it) and what the row's items
    // leave over at their preferred widths.
    const bool eng = (m_geteilt ? 0 : width()) + platzInDerReihe() < volleBreite();
    if (m_glocke) m_glocke->setVisible(!eng);
    m_guide->setVisible(!eng);
    m_konto->setVisible(!eng);
    // The row's own "…" counts only while it shows (not while the list chooses, say).
    const bool teilen = eng && m_fremd && m_fremd->menu() && m_fremd->isVisibleTo(m_fremd->window());
    m_mehr->setVisible(eng && !teilen);
    if (teilen != m_geteilt) {
        if (teilen) {
            m_fremd->menu()->addAction(m_trenner);
            m_fremd->menu()->addActions(m_eintraege);
        } else if (m_fremd && m_fremd->menu()) {
            m_fremd->menu()->removeAction(m_trenner);
            for (QAction* a : std::as_const(m_eintraege)) m_fremd->menu()->removeAction(a);
        }
        geteiltSetzen(teilen);
        updateGeometry();
    }
}

void KopfKnoepfe::geteiltSetzen(bool geteilt) {
    const bool vorher = m_geteilt;
    m_geteilt = geteilt;
    if (geteilt == vorher) return;
    // In the row's "…" they leave the row entirely, its spacing too; Ctrl+J, whose shortcut
    // sleeps with them, stands on the row's widget meanwhile.
    if (geteilt) {
        hide();
        reihenKurzSetzen();
    } else {
        delete m_reihenKurz;
        show();
    }
}

void KopfKnoepfe::reihenKurzSetzen() {
    delete m_reihenKurz;
    if (!m_geteilt || !m_reihenEltern) return;
    m_reihenKurz = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), m_reihenEltern);
    m_reihenKurz->setContext(Qt::WindowShortcut);
    connect(m_reihenKurz, &QShortcut::activated, m_guide, &QToolButton::click);
}

void KopfKnoepfe::mitMehrTeilen(QToolButton* mehr) {
    if (mehr == m_fremd) {
        // Placed at the row's end again (shown) while still in the row's "…".
        if (m_geteilt) hide();
        return;
    }
    if (m_fremd) {
        m_fremd->removeEventFilter(this);
        if (m_geteilt && m_fremd->menu()) {
            m_fremd->menu()->removeAction(m_trenner);
            for (QAction* a : std::as_const(m_eintraege)) m_fremd->menu()->removeAction(a);
        }
    }
    geteiltSetzen(false);
    m_fremd = mehr;
    m_fremdObjekt = mehr;
    if (mehr) {
        mehr->installEventFilter(this);
        // The row's "…" went with its row: the buttons fold into their own again.
        connect(mehr, &QObject::destroyed, this, [this](QObject* weg) {
            if (weg != m_fremdObjekt) return;
            m_fremd = nullptr;
            m_fremdObjekt = nullptr;
            // Shown again once the row that is going has gone (not while it is destroyed).
            QMetaObject::invokeMethod(
                this,
                [this] {
                    geteiltSetzen(false);
                    engZeigen();
                    updateGeometry();
                },
                Qt::QueuedConnection);
        });
    }
    engZeigen();
    updateGeometry();
}

bool KopfKnoepfe::eventFilter(QObject* objekt, QEvent* ereignis) {
    // A button being destroyed hides while it is only a QWidget: it is no tool button by then.
    // Looked at after the event: the button shows or hides while its parent walks its children,
    // and folding shows or hides these buttons and adds a shortcut to the row's widget.
    if ((ereignis->type() == QEvent::Show || ereignis->type() == QEvent::Hide) && objekt == m_fremdObjekt &&
        qobject_cast<QToolButton*>(objekt))
        spaeterZeigen();
    // In the row's "…" their own width stays nothing while the row around them widens: the
    // row's new room is looked at once its layout has placed its items.
    if (objekt == m_reihenEltern && m_geteilt &&
        (ereignis->type() == QEvent::Resize || ereignis->type() == QEvent::LayoutRequest))
        spaeterZeigen();
    return QWidget::eventFilter(objekt, ereignis);
}

void KopfKnoepfe::spaeterZeigen() {
    if (m_pruefungVorgemerkt) return;
    m_pruefungVorgemerkt = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pruefungVorgemerkt = false;
            engZeigen();
        },
        Qt::QueuedConnection);
}

void KopfKnoepfe::symbolZeigen() {
    m_guide->setIcon(Symbole::icon(QStringLiteral("sparkles"), RivurFarbe::gold.jetzt()));
    // Each folded button's symbol on its menu entry.
    for (QAction* a : std::as_const(m_eintraege)) {
        if (a->objectName() == QStringLiteral("kopfKnoepfeMitteilungen"))
            a->setIcon(Symbole::icon(QStringLiteral("bell"), RivurFarbe::text.jetzt()));
        else if (a->objectName() == QStringLiteral("kopfKnoepfeGuide"))
            a->setIcon(m_guide->icon());
        else if (a->objectName() == QStringLiteral("kopfKnoepfeKonto"))
            a->setIcon(Symbole::icon(QStringLiteral("person.crop.circle"), RivurFarbe::text.jetzt()));
    }
}

void KopfKnoepfe::changeEvent(QEvent* ereignis) {
    QWidget::changeEvent(ereignis);
    if (Darstellung::istWechsel(ereignis)) symbolZeigen();
    if (ereignis->type() == QEvent::ParentChange) {
        if (m_reihenEltern) m_reihenEltern->removeEventFilter(this);
        m_reihenEltern = parentWidget();
        if (m_reihenEltern) m_reihenEltern->installEventFilter(this);
        reihenKurzSetzen();
    }
}

void KopfKnoepfe::initialeZeigen() { m_konto->setText(m_sitzung.kontoInitiale()); }
