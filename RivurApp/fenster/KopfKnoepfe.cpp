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

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>

namespace {
// Between the buttons.
constexpr int abstand = 4;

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
    // Their symbols together, at the spacing of the row's own symbol buttons.
    layout->setSpacing(abstand);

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

    // The "…" before the bell: holding the row's actions it stands at their end.
    layout->addWidget(m_mehr);
    if (glocke) layout->addWidget(glocke);
    layout->addWidget(m_guide);
    layout->addWidget(m_konto);
    m_reihenEltern = parentWidget();
    if (m_reihenEltern) m_reihenEltern->installEventFilter(this);
}

KopfKnoepfe::~KopfKnoepfe() {
    // The stand-in shortcut belongs to the row's widget: it goes with the buttons it answers for.
    delete m_reihenKurz;
    // The row's actions that outlive these buttons stand in their row again.
    while (!m_gefaltet.empty()) entfalten(int(m_gefaltet.size()) - 1);
}

int KopfKnoepfe::volleBreiteDerDrei() const {
    int breite = m_guide->width() + m_konto->width() + abstand;
    if (m_glocke) breite += m_glocke->sizeHint().width() + abstand;
    return breite;
}

// Folded into the row's own "…" they ask for no width at all: the room they leave goes to the
// row's stretch, not to an empty gap after the row's last button. Their "…" holding the row's
// actions stands before them.
QSize KopfKnoepfe::sizeHint() const {
    if (m_geteilt) return {0, 36};
    return {volleBreite() + (mehrFuerAktionen() ? m_mehr->width() + abstand : 0), 36};
}

QList<QToolButton*> KopfKnoepfe::gefaltet() const {
    QList<QToolButton*> knoepfe;
    for (const Gefaltet& g : m_gefaltet)
        if (g.knopf) knoepfe.prepend(g.knopf);
    return knoepfe;
}

QList<QToolButton*> KopfKnoepfe::eigeneAktionen() const {
    QList<QToolButton*> aktionen;
    QWidget* eltern = parentWidget();
    auto* ich = const_cast<KopfKnoepfe*>(this);
    QBoxLayout* reihe = eltern ? reiheMit(eltern->layout(), ich) : nullptr;
    if (!reihe) return aktionen;
    const auto nehmen = [&](QWidget* w) {
        auto* k = qobject_cast<QToolButton*>(w);
        if (k && !k->isHidden() && k != m_fremd) aktionen << k;
    };
    for (int i = reihe->indexOf(ich) - 1; i >= 0; --i) {
        QLayoutItem* item = reihe->itemAt(i);
        // The row's stretch ends its actions: the title and a way back stand before it.
        if (item->spacerItem() && (item->expandingDirections() & Qt::Horizontal)) break;
        QWidget* w = item->widget();
        if (!w || w->isHidden()) continue;
        if (qobject_cast<QToolButton*>(w)) {
            nehmen(w);
        } else if (QLayout* innen = w->layout()) {
            // A group of the row's buttons in a widget of their own.
            for (int j = innen->count() - 1; j >= 0; --j) nehmen(innen->itemAt(j)->widget());
        }
    }
    return aktionen;
}

int KopfKnoepfe::kleinsteBreite(const QToolButton* knopf) const {
    // Folded, the width it gives back; else the least its row lays it out at.
    for (const Gefaltet& g : m_gefaltet)
        if (g.knopf == knopf) return g.breite;
    const int breite = knopf->minimumWidth() > 0 ? knopf->minimumWidth() : knopf->minimumSizeHint().width();
    return std::min(breite, knopf->maximumWidth());
}

void KopfKnoepfe::entfalten(int i) {
    Gefaltet g = m_gefaltet[std::size_t(i)];
    m_gefaltet.erase(m_gefaltet.begin() + i);
    if (g.knopf) {
        g.knopf->removeEventFilter(this);
        g.knopf->setMinimumWidth(g.mindestBreite);
        g.knopf->setMaximumWidth(g.hoechstBreite);
        g.knopf->setFocusPolicy(g.fokus);
    }
    if (g.menue && g.eintrag) g.menue->removeAction(g.eintrag);
    if (!g.untermenue) delete g.eintrag;
}

void KopfKnoepfe::faltenSetzen(const QList<QToolButton*>& falten, QToolButton* ziel) {
    QMenu* menue = ziel ? ziel->menu() : nullptr;
    bool geaendert = false;
    for (int i = int(m_gefaltet.size()) - 1; i >= 0; --i) {
        const Gefaltet& g = m_gefaltet[std::size_t(i)];
        if (!g.knopf || !falten.contains(g.knopf) || g.menue != menue) {
            entfalten(i);
            geaendert = true;
        }
    }
    if (!menue) return;
    for (QToolButton* k : falten) {
        if (std::any_of(m_gefaltet.begin(), m_gefaltet.end(), [k](const Gefaltet& g) { return g.knopf == k; }))
            continue;
        Gefaltet g{.knopf = k,
                   .beobachtet = k,
                   .menue = menue,
                   .breite = kleinsteBreite(k),
                   .mindestBreite = k->minimumWidth(),
                   .hoechstBreite = k->maximumWidth(),
                   .fokus = k->focusPolicy()};
        const QString titel = k->text().isEmpty() ? k->accessibleName() : k->text();
        if (QMenu* eigenes = k->menu()) {
            g.eintrag = eigenes->menuAction();
            g.untermenue = true;
        } else {
            g.eintrag = new QAction(this);
            connect(g.eintrag, &QAction::triggered, k, [knopf = QPointer<QToolButton>(k)] {
                if (knopf) knopf->click();
            });
        }
        g.eintrag->setText(titel);
        g.eintrag->setIcon(k->icon());
        g.eintrag->setEnabled(k->isEnabled());
        // In the row at no width and out of the focus chain: the screen keeps showing or hiding it.
        k->setMinimumWidth(0);
        k->setMaximumWidth(0);
        k->setFocusPolicy(Qt::NoFocus);
        k->installEventFilter(this);
        m_gefaltet.push_back(g);
        geaendert = true;
    }
    if (!geaendert) return;
    // The row's measures follow at once, not once its layout has been asked again: the next look
    // at its room sees the actions as they stand now.
    QWidget* eltern = parentWidget();
    for (QToolButton* k : eigeneAktionen())
        if (QWidget* gruppe = k->parentWidget(); gruppe && gruppe != eltern) {
            if (gruppe->layout()) gruppe->layout()->invalidate();
            gruppe->updateGeometry();
        }
    if (QBoxLayout* reihe = eltern ? reiheMit(eltern->layout(), this) : nullptr) reihe->invalidate();
    // The entries in the row's order, after the menu's own and before the shared ones.
    for (const Gefaltet& g : m_gefaltet) menue->removeAction(g.eintrag);
    QAction* vor = nullptr;
    for (QAction* a : menue->actions())
        if (a == m_trenner || m_eintraege.contains(a)) {
            vor = a;
            break;
        }
    for (auto g = m_gefaltet.rbegin(); g != m_gefaltet.rend(); ++g) menue->insertAction(vor, g->eintrag);
}

// Standing in the row they keep their width whole: the row's own actions have given way for it.
QSize KopfKnoepfe::minimumSizeHint() const {
    if (m_geteilt) return {0, 36};
    return {eng() ? 36 : sizeHint().width(), 36};
}

bool KopfKnoepfe::eng() const { return m_geteilt || !m_guide->isVisibleTo(this); }

bool KopfKnoepfe::mehrFuerAktionen() const { return !eng() && m_mehr->isVisibleTo(this); }

int KopfKnoepfe::raumInDerReihe() const {
    QWidget* eltern = parentWidget();
    QBoxLayout* reihe = eltern ? reiheMit(eltern->layout(), const_cast<KopfKnoepfe*>(this)) : nullptr;
    if (!reihe) return width();
    // The others at their least (a picker narrowed, buttons as their symbols, folded ones at
    // none), each after the row's spacing, measured anew: the row's own figures lag behind.
    const QMargins rand = reihe->contentsMargins();
    int belegt = rand.left() + rand.right();
    int stuecke = 0;
    for (int i = 0; i < reihe->count(); ++i) {
        QLayoutItem* item = reihe->itemAt(i);
        QWidget* w = item->widget();
        if (w == this) continue;
        if (w && w->isHidden()) continue;
        if (auto* k = qobject_cast<QToolButton*>(w)) {
            belegt += gefaltet(k) ? 0 : kleinsteBreite(k);
        } else if (w && w->layout()) {
            // A group of the row's buttons: its own margins and spacing, its buttons at their least.
            QLayout* innen = w->layout();
            const QMargins r = innen->contentsMargins();
            int summe = r.left() + r.right(), zahl = 0;
            for (int j = 0; j < innen->count(); ++j) {
                QLayoutItem* teil = innen->itemAt(j);
                QWidget* tw = teil->widget();
                if (tw && tw->isHidden()) continue;
                if (auto* k = qobject_cast<QToolButton*>(tw))
                    summe += gefaltet(k) ? 0 : kleinsteBreite(k);
                else
                    summe += teil->minimumSize().width();
                ++zahl;
            }
            const int luecke = qobject_cast<QBoxLayout*>(innen) ? std::max(0, innen->spacing()) : 0;
            belegt += std::max(w->minimumWidth(), summe + luecke * std::max(0, zahl - 1));
        } else if (item->spacerItem() || !w) {
            // A spacer takes no spacing of the row's.
            belegt += item->minimumSize().width();
            continue;
        } else {
            belegt += item->minimumSize().width();
        }
        ++stuecke;
    }
    // Their own place in the row takes its spacing, too.
    belegt += std::max(0, reihe->spacing()) * stuecke;

    // An invalidated row has no rectangle until it is laid out again: its last width stands.
    if (reihe->geometry().isValid()) m_reihenBreite = reihe->geometry().width();
    return m_reihenBreite - belegt;
}

bool KopfKnoepfe::gefaltet(const QToolButton* knopf) const {
    return std::any_of(m_gefaltet.begin(), m_gefaltet.end(), [knopf](const Gefaltet& g) { return g.knopf == knopf; });
}

void KopfKnoepfe::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    // Looked at once the row has placed all its items: folding inside its layout's pass would
    // measure the row half placed.
    spaeterZeigen();
}

int KopfKnoepfe::volleBreite() const { return volleBreiteDerDrei(); }

void KopfKnoepfe::engZeigen() {
    const QSize vorher = sizeHint();
    const QSize vorherKleinst = minimumSizeHint();
    // The room they have with every one of the row's actions back in it at its width: their own
    // width (none while in the row's "…", and still none just out of it), what the row's items
    // leave over at their preferred widths, less the "…" standing for the row's actions now.
    const QList<QToolButton*> aktionen = eigeneAktionen();
    // An invalidated row (a button of it measured again, the window resized) has no rectangle
    // until its layout runs: laid out now, it is measured at the width it takes, not at the one
    // it had before. No later look would come where they keep standing whole at their width.
    if (QWidget* eltern = parentWidget(); eltern && eltern->layout())
        if (QBoxLayout* reihe = reiheMit(eltern->layout(), this); reihe && !reihe->geometry().isValid())
            eltern->layout()->activate();
    int raum = raumInDerReihe();
    for (const Gefaltet& g : m_gefaltet)
        if (g.knopf && aktionen.contains(g.knopf)) raum -= g.breite;
    // The row's own "…" takes them where it shows (not while the list chooses, say); else theirs,
    // which takes its own room.
    const bool fremdesMehr = m_fremd && m_fremd->menu() && m_fremd->isVisibleTo(m_fremd->window());
    const int mehrKosten = fremdesMehr ? 0 : m_mehr->width() + abstand;
    int falten = 0;
    bool eng = raum < volleBreite();
    if (eng) {
        int gewonnen = 0;
        while (falten < aktionen.size() && raum + gewonnen - mehrKosten < volleBreite())
            gewonnen += kleinsteBreite(aktionen[falten++]);
        if (raum + gewonnen - mehrKosten >= volleBreite())
            eng = false;
        else
            falten = 0;
    }
    faltenSetzen(aktionen.mid(0, falten), fremdesMehr ? m_fremd.data() : m_mehr);
    // Holding the row's actions their "…" names them alone.
    for (QAction* a : std::as_const(m_eintraege)) a->setVisible(falten == 0 || fremdesMehr);
    if (m_glocke) m_glocke->setVisible(!eng);
    m_guide->setVisible(!eng);
    m_konto->setVisible(!eng);
    const bool teilen = eng && fremdesMehr;
    m_mehr->setVisible((eng && !teilen) || (falten > 0 && !fremdesMehr));
    if (teilen != m_geteilt) {
        if (teilen) {
            m_fremd->menu()->addAction(m_trenner);
            m_fremd->menu()->addActions(m_eintraege);
        } else if (m_fremd && m_fremd->menu()) {
            m_fremd->menu()->removeAction(m_trenner);
            for (QAction* a : std::as_const(m_eintraege)) m_fremd->menu()->removeAction(a);
        }
        geteiltSetzen(teilen);
    }
    // Their measures changed: the row (a layout inside its widget's, which keeps its own figures)
    // measures them again at once.
    if (sizeHint() != vorher || minimumSizeHint() != vorherKleinst || teilen != (vorherKleinst.width() == 0)) {
        updateGeometry();
        if (QWidget* eltern = parentWidget())
            if (QBoxLayout* reihe = reiheMit(eltern->layout(), this)) reihe->invalidate();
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
    // In the row's "…" their own width stays nothing while the row around them widens, and
    // standing whole they keep theirs while it narrows: the row's new room is looked at once its
    // layout has placed its items.
    if (objekt == m_reihenEltern && (ereignis->type() == QEvent::Resize ||
                                     ((m_geteilt || !m_gefaltet.empty()) && ereignis->type() == QEvent::LayoutRequest)))
        spaeterZeigen();
    // A folded action the screen shows, hides or switches: its entry follows, the row is
    // looked at again.
    for (const Gefaltet& g : m_gefaltet) {
        if (objekt != g.beobachtet || g.knopf.isNull()) continue;
        if (!qobject_cast<QToolButton*>(objekt)) break;
        if (ereignis->type() == QEvent::EnabledChange && g.eintrag) g.eintrag->setEnabled(g.knopf->isEnabled());
        if (ereignis->type() == QEvent::Show || ereignis->type() == QEvent::Hide) spaeterZeigen();
        break;
    }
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
