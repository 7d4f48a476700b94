/*
 * Draws the inquiry list column: title with the responsibility menu, a row of filter pills with
 * counts, and below them one of three pages for rows, an empty hint or an error. Input goes to the
 * list model, whose signals call inhaltZeigen, pillenZeigen and menueZeigen; these read the model
 * afresh and set the widgets. The pills' widths drive the layout: sizeHint and engsteBreite tell
 * the surrounding section how wide the column wants to be and how narrow it may get, and
 * pillenEinpassen fits the pills into the width it receives.
 */
#include "bereiche/anfragen/AnfragenListe.h"

#include "teile/AnfrageZeile.h"
#include "bereiche/anfragen/AnfragenListeModell.h"
#include "ansicht/FehlerKarte.h"
#include "design/Beschriftung.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Werkzeugknopf.h"
#include "kern/Uhr.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The chosen pill is set in a heavier weight, which makes its title wider; sizeHint allows for
// that.
QFont pillenSchrift(bool gewaehlt) {
    return RivurSchrift::stil(Textstil::untertitel, gewaehlt ? QFont::DemiBold : QFont::Medium);
}

}  // namespace

FilterPille::FilterPille(const QString& titel, QWidget* eltern) : QAbstractButton(eltern), m_titel(titel) {
    setCheckable(true);
    // Exclusive among buttons of the same parent, so all pills must be children of one widget.
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(titel);
    setText(titel);
}

void FilterPille::setzeAnzahl(int anzahl) {
    if (anzahl == m_anzahl) return;
    m_anzahl = anzahl;
    setAccessibleName(m_titel + u' ' + QString::number(anzahl));
    // One more digit makes the pill wider, so the layout has to ask for its size again.
    updateGeometry();
    update();
}

void FilterPille::setzeEinzug(qreal einzug) {
    // The early return spares a new layout on each resize. The comparison is relative and would
    // not serve near 0, but pillenEinpassen passes values from 8 to 16.
    if (qFuzzyCompare(einzug, m_einzug)) return;
    m_einzug = einzug;
    updateGeometry();
    update();
}

QSize FilterPille::sizeHint() const {
    // Measured in the heavier font whether chosen or not, so that choosing a pill does not shift
    // its neighbours.
    const QFontMetricsF tm(pillenSchrift(true)), zm(RivurSchrift::etikett());
    const qreal b =
        m_einzug + tm.horizontalAdvance(m_titel) + 8 + zm.horizontalAdvance(QString::number(m_anzahl)) + m_einzug;
    // Rounded up so nothing is cut: inset 16, title 40.2, gap 8, count 7.5 and inset 16 make 87.7,
    // hence 88. The height is at least 44 and grows with larger fonts.
    return {int(std::ceil(b)), std::max(44, int(std::ceil(tm.height() + 16)))};
}

void FilterPille::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool an = isChecked();
    // Half a pixel inwards, so that the outline, 1 wide and centred on its path, lies wholly
    // inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath form = abgerundet(r, r.height() / 2);
    p.fillPath(form, (an ? RivurFarbe::flaeche : RivurFarbe::karte).jetzt());
    p.strokePath(form, QPen((an ? RivurFarbe::textBlass : RivurFarbe::linie).jetzt(), 1));
    // Set after the shape is painted, so a pressed pill dims its text only.
    if (isDown()) p.setOpacity(0.7);
    const QFont ts = pillenSchrift(an), zs = RivurSchrift::etikett();
    const QFontMetricsF tm(ts), zm(zs);
    const QString zahl = QString::number(m_anzahl);
    const qreal tb = tm.horizontalAdvance(m_titel), zb = zm.horizontalAdvance(zahl);
    // Centred in the width the chosen look needs.
    qreal x = (width() - (tb + 8 + zb)) / 2;
    p.setFont(ts);
    p.setPen(RivurFarbe::text.jetzt());
    // The spare 1 leaves room for rounding in the text's width; the step to the count does not
    // include it.
    p.drawText(QRectF(x, 0, tb + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_titel);
    x += tb + 8;
    p.setFont(zs);
    p.setPen(RivurFarbe::textBlass.jetzt());
    p.drawText(QRectF(x, 0, zb + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, zahl);
    if (hasFocus()) {
        // Back to full strength, or a pressed pill would have a faint focus ring. The ring's
        // radius shrinks by the same 1.5 as its rectangle: in a pill 44 high the outline is 43
        // high with radius 21.5, the ring 40 with radius 20, so both ends stay round.
        p.setOpacity(1);
        p.strokePath(abgerundet(r.adjusted(1.5, 1.5, -1.5, -1.5), r.height() / 2 - 1.5),
                     QPen(RivurFarbe::gold.jetzt(), 2));
    }
}

// Fonts and colours are looked up when measuring and painting, so nothing is stored that needs
// renewing; a new size request and a repaint are enough.
void FilterPille::changeEvent(QEvent* e) {
    QAbstractButton::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
}

// The side inset is 12 with a selection and 20 without. It is kept in m_rand because the width
// calculations need the same value as the margins set here.
AnfragenListe::AnfragenListe(AnfragenListeModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_rand(modell.mitAuswahl() ? 12 : 20) {
    setObjectName(QStringLiteral("anfragenListe"));
    const qreal rand = m_rand;
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 8, 0, 0);
    spalte->setSpacing(12);

    // Title and the responsibility menu.
    m_kopf = new QWidget(this);
    auto* kopf = new QHBoxLayout(m_kopf);
    kopf->setContentsMargins(int(rand), 0, int(rand), 0);
    kopf->addWidget((new Beschriftung(QStringLiteral("Anfragen"), &RivurSchrift::titel, RivurFarbe::text, m_kopf))
                        ->benannt(QStringLiteral("listenTitel")));
    kopf->addStretch();
    m_zustaendig = new Werkzeugknopf(QStringLiteral("person.crop.circle"), QStringLiteral("Zuständigkeit"), m_kopf);
    m_zustaendig->setObjectName(QStringLiteral("zustaendigkeit"));
    m_zustaendig->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_zustaendig->setPopupMode(QToolButton::InstantPopup);
    m_menue = new QMenu(m_zustaendig);
    m_menue->setObjectName(QStringLiteral("zustaendigkeitMenue"));
    m_zustaendigkeiten = new QActionGroup(m_menue);
    m_zustaendigkeiten->setExclusive(true);
    // Emitted when the user triggers an entry, not by setChecked, so marking the current entry in
    // menueZeigen does not write back to the model.
    connect(m_zustaendigkeiten, &QActionGroup::triggered, this, [this](QAction* a) {
        // The entry's data is "alle", "niemand" or an agent's id without braces, as menueZeigen
        // stores it; QUuid::fromString reads that form too.
        const QString wert = a->data().toString();
        if (wert == QLatin1String("alle"))
            m_modell.setzeZustaendig(AnfragenModell::Zustaendigkeit::alle());
        else if (wert == QLatin1String("niemand"))
            m_modell.setzeZustaendig(AnfragenModell::Zustaendigkeit::niemand());
        else
            m_modell.setzeZustaendig(AnfragenModell::Zustaendigkeit::fuer(QUuid::fromString(wert)));
    });
    m_zustaendig->setMenu(m_menue);
    kopf->addWidget(m_zustaendig);
    spalte->addWidget(m_kopf);

    // The state pills, in a row that scrolls sideways when the column is narrow.
    auto* leiste = m_leiste = new QScrollArea(this);
    leiste->setObjectName(QStringLiteral("filterLeiste"));
    leiste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leiste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leiste->setWidgetResizable(true);
    RivurGrund::durchscheinen(leiste);
    auto* pillenInhalt = new QWidget(leiste);
    pillenInhalt->setAutoFillBackground(false);
    auto* pillen = new QHBoxLayout(pillenInhalt);
    pillen->setContentsMargins(int(rand), 1, int(rand), 1);
    pillen->setSpacing(8);
    // Indexed by the filter's enum value, so order and length must match the enum; a further
    // filter needs a name here.
    static const char* namen[] = {"filter-alle", "filter-neu", "filter-kontaktiert", "filter-erledigt"};
    for (AnfragenModell::Filter f : AnfragenModell::alleFilter()) {
        auto* pille = new FilterPille(AnfragenListeModell::filterTitel(f), pillenInhalt);
        pille->setObjectName(QString::fromLatin1(namen[int(f)]));
        connect(pille, &QAbstractButton::clicked, this, [this, f] { m_modell.setzeFilter(f); });
        pillen->addWidget(pille);
        // Kept in the order of alleFilter, because pillenZeigen pairs pills and filters by index.
        m_pillen.append(pille);
    }
    pillen->addStretch();
    leiste->setWidget(pillenInhalt);
    // The row's own width hint is ignored, so the pills cannot hold the column wider than the
    // section sets it.
    leiste->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    leiste->setFixedHeight(pillenInhalt->sizeHint().height());
    spalte->addWidget(leiste);

    // The pages are added as 0 rows, 1 empty hint, 2 error; inhaltZeigen selects them by these
    // numbers.
    m_seiten = new QStackedWidget(this);
    m_liste = new QListView(m_seiten);
    m_liste->setObjectName(QStringLiteral("anfrageZeilen"));
    m_liste->setModel(&m_modell.zeilen());
    // The row model and the painter read the same clock. Both functions hold it by reference, so
    // it must outlive them.
    m_modell.zeilen().setzeJetzt([&uhr] { return uhr.jetzt(); });
    auto* maler = new AnfrageZeileMaler([&uhr] { return uhr.jetzt(); }, m_liste);
    maler->setzeRand(rand);
    m_liste->setItemDelegate(maler);
    m_liste->setUniformItemSizes(false);
    m_liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows take the viewport's width, also after the vertical scroll bar came or went: never a
    // sideways bar, never a card under the vertical one.
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liste->setResizeMode(QListView::Adjust);
    // No row stays marked in the view; a tap is passed to the model as a row number, and the model
    // decides what it means.
    m_liste->setSelectionMode(QAbstractItemView::NoSelection);
    m_liste->setMouseTracking(true);
    RivurGrund::durchscheinen(m_liste);
    // The rows' heights follow the width: laid out again at once, not a tenth later.
    m_liste->viewport()->installEventFilter(this);
    connect(m_liste, &QListView::clicked, this, [this](const QModelIndex& i) { m_modell.zeileGetippt(i.row()); });
    // Also covers opening the current row from the keyboard.
    connect(m_liste, &QListView::activated, this, [this](const QModelIndex& i) { m_modell.zeileGetippt(i.row()); });
    m_seiten->addWidget(m_liste);

    auto* leerSeite = new QWidget(m_seiten);
    leerSeite->setObjectName(QStringLiteral("leerHinweis"));
    auto* leer = new QVBoxLayout(leerSeite);
    leer->setContentsMargins(int(rand), 48, int(rand), 48);
    leer->setSpacing(12);
    auto* symbol = new Sinnbild(QStringLiteral("tray"), 30, RivurFarbe::textBlass, leerSeite);
    leer->addWidget(symbol, 0, Qt::AlignHCenter);
    m_leerTitel = new Beschriftung(QString(), &RivurSchrift::textBetont, RivurFarbe::text, leerSeite);
    m_leerTitel->setObjectName(QStringLiteral("leerTitel"));
    m_leerTitel->setAlignment(Qt::AlignHCenter);
    leer->addWidget(m_leerTitel);
    m_leerText = new Beschriftung(QString(), &RivurSchrift::klein, RivurFarbe::textLeise, leerSeite);
    m_leerText->setObjectName(QStringLiteral("leerText"));
    m_leerText->setAlignment(Qt::AlignHCenter);
    m_leerText->setWordWrap(true);
    // The column is at most 420 wide, so the text stays within the narrow measure it asks for.
    leer->addWidget(m_leerText);
    leer->addStretch();
    m_seiten->addWidget(leerSeite);

    auto* fehlerSeite = new QWidget(m_seiten);
    auto* fehler = new QVBoxLayout(fehlerSeite);
    fehler->setContentsMargins(int(rand), 0, int(rand), 8);
    // Starts without a message; inhaltZeigen fills it in before showing this page.
    m_fehler = new FehlerKarte(
        QString(), [this] { m_modell.neuLaden(); }, uhr, fehlerSeite);
    fehler->addWidget(m_fehler);
    fehler->addStretch();
    m_seiten->addWidget(fehlerSeite);
    spalte->addWidget(m_seiten, 1);

    auto* aktualisieren = new QAction(QStringLiteral("Aktualisieren"), this);
    aktualisieren->setObjectName(QStringLiteral("aktualisieren"));
    aktualisieren->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    // The keys work while the focus is in this widget or one of its children. For that the action
    // must also be added to the widget, as below.
    aktualisieren->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(aktualisieren, &QAction::triggered, this, [this] { m_modell.neuLaden(); });
    addAction(aktualisieren);

    connect(&m_modell, &AnfragenListeModell::inhaltGeaendert, this, &AnfragenListe::inhaltZeigen);
    connect(&m_modell, &AnfragenListeModell::filterGeaendert, this, &AnfragenListe::inhaltZeigen);
    connect(&m_modell, &AnfragenListeModell::zustaendigGeaendert, this, &AnfragenListe::inhaltZeigen);
    connect(&m_modell, &AnfragenListeModell::filterGeaendert, this, &AnfragenListe::pillenZeigen);
    connect(&m_modell, &AnfragenListeModell::anzahlenGeaendert, this, &AnfragenListe::pillenZeigen);
    connect(&m_modell, &AnfragenListeModell::maklerGeaendert, this, &AnfragenListe::menueZeigen);
    connect(&m_modell, &AnfragenListeModell::zustaendigGeaendert, this, &AnfragenListe::menueZeigen);
    // The signals report changes only, so the model's present state is shown once by hand.
    inhaltZeigen();
    pillenZeigen();
    menueZeigen();
}

QSize AnfragenListe::sizeHint() const {
    // The pills at their full inset, however narrow the column made them.
    qreal pillen = 2 * m_rand + 8 * (m_pillen.size() - 1);
    // Adds back what pillenEinpassen took from the insets: at inset 10 a pill's hint is 12 short,
    // and 2 * (16 - 10) restores it. Without this the wish would shrink along with the column.
    // Pills of 80, 70, 110 and 90 at full inset and a margin of 12 ask for 24 + 24 + 350 = 398.
    for (const FilterPille* p : m_pillen) pillen += p->sizeHint().width() + 2 * (16 - p->einzug());
    return {std::clamp(int(std::ceil(pillen)), 360, 420), QWidget::sizeHint().height()};
}

void AnfragenListe::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    pillenEinpassen();
}

namespace {
constexpr qreal einzugVoll = 16, einzugEng = 8;
constexpr int abstandVoll = 8, abstandEng = 4;
}  // namespace

// The width with gaps of 4 and insets of 8, whatever the pills have now. The same four pills hold
// 222 without insets, so 24 + 12 + 222 + 64 = 322. Below that the row has to scroll.
int AnfragenListe::engsteBreite() const {
    qreal b = 2 * m_rand + abstandEng * (m_pillen.size() - 1);
    for (const FilterPille* p : m_pillen) b += p->sizeHint().width() - 2 * p->einzug() + 2 * einzugEng;
    return int(std::ceil(b));
}

void AnfragenListe::pillenEinpassen() {
    // A column narrower than the pills first closes the gaps between them, then takes up to 8
    // of each side inset, so that all four show whole; only a column narrower still scrolls.
    qreal inhalt = 0;
    // The current inset is taken out again, so the result does not depend on what an earlier call
    // had set.
    for (const FilterPille* p : m_pillen) inhalt += p->sizeHint().width() - 2 * p->einzug();
    const qreal n = m_pillen.size();
    const qreal voll = 2 * m_rand + abstandVoll * (n - 1) + inhalt + 2 * einzugVoll * n;
    const qreal zuViel = voll - width();
    int abstand = abstandVoll;
    qreal einzug = einzugVoll;
    if (zuViel > 0) {
        abstand = abstandEng;
        // What is still missing once the gaps have closed. For pills needing 398 in a width of
        // 380, 18 is too much; three gaps give 12, leaving 6.
        const qreal rest = zuViel - (abstandVoll - abstandEng) * (n - 1);
        // Spread over both sides of each pill and rounded up, so the insets stay whole and the row
        // fits: 6 / 8 becomes 1, inset 15, total 378. At a width of 300 the share is 11, but the
        // inset stops at 8.
        if (rest > 0) einzug = std::max(einzugEng, einzugVoll - std::ceil(rest / (2 * n)));
    }
    m_leiste->widget()->layout()->setSpacing(abstand);
    for (FilterPille* p : m_pillen) p->setzeEinzug(einzug);
    m_leiste->setFixedHeight(m_leiste->widget()->sizeHint().height());
    // The row starts at the cards' inset; where it is narrower than the pills it scrolls only as
    // far as the current pill needs to stay in view, measured where the pills stand now.
    m_leiste->widget()->layout()->activate();
    m_leiste->horizontalScrollBar()->setValue(0);
    for (FilterPille* p : std::as_const(m_pillen))
        if (p->isChecked()) m_leiste->ensureWidgetVisible(p, 12, 0);
}

// The header takes the widget over as its child and places it at the far left, before the title.
// The cast relies on the constructor giving the header a QHBoxLayout.
void AnfragenListe::setzeVorTitel(QWidget* widget) {
    widget->setParent(m_kopf);
    static_cast<QHBoxLayout*>(m_kopf->layout())->insertWidget(0, widget);
}

bool AnfragenListe::eventFilter(QObject* o, QEvent* e) {
    // Qt 6.4: lays an adjusting list out again a tenth of a second after its width changed and
    // paints the rows' old places with their new heights meanwhile, a gap between the cards.
    if (o == m_liste->viewport() && e->type() == QEvent::Resize) m_liste->doItemsLayout();
    return QWidget::eventFilter(o, e);
}

void AnfragenListe::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The surrounding sections make the same call in their own showEvent, so ersteLaden has to
    // bear being called repeatedly for one showing.
    m_modell.ersteLaden();
}

void AnfragenListe::inhaltZeigen() {
    using I = AnfragenListeModell::Inhalt;
    switch (m_modell.inhalt()) {
    case I::platzhalter:
    // Placeholders share the page with real rows, since the same view draws both.
    case I::liste: m_seiten->setCurrentIndex(0); break;
    case I::leer:
        m_leerTitel->setText(m_modell.leerTitel());
        m_leerText->setText(m_modell.leerText());
        m_seiten->setCurrentIndex(1);
        break;
    case I::fehler:
        m_fehler->setzeMeldung(m_modell.fehlerText());
        m_seiten->setCurrentIndex(2);
        break;
    }
    // Placeholder rows stand for no inquiry, so they must not react to a tap or a key.
    m_liste->setEnabled(m_modell.inhalt() != I::platzhalter);
}

void AnfragenListe::pillenZeigen() {
    const QList<AnfragenModell::Filter>& alle = AnfragenModell::alleFilter();
    for (int i = 0; i < m_pillen.size(); ++i) {
        m_pillen[i]->setzeAnzahl(m_modell.anzahl(alle[i]));
        // Qt ignores unchecking the checked button of an exclusive set. The old pill is therefore
        // released by checking the new one, and the order in which the loop reaches the two does
        // not matter.
        m_pillen[i]->setChecked(m_modell.filter() == alle[i]);
        m_pillen[i]->updateGeometry();
    }
    // After the loop, because the fit needs the widths with the new counts and scrolls to the pill
    // now checked.
    pillenEinpassen();
    updateGeometry();  // a count with more digits may widen the column
}

void AnfragenListe::menueZeigen() {
    const QList<Makler>& makler = m_modell.makler();
    // Without agents there is nobody to filter by, so the button disappears.
    m_zustaendig->setVisible(!makler.isEmpty());
    m_zustaendig->setzeSymbol(m_modell.zustaendigSymbol());
    for (QAction* a : m_zustaendigkeiten->actions()) {
        m_zustaendigkeiten->removeAction(a);
        delete a;
    }
    m_menue->clear();
    m_menue->addSection(QStringLiteral("Zuständigkeit"));
    const AnfragenModell::Zustaendigkeit& jetzt = m_modell.zustaendig();
    // Creates one entry of the exclusive group; `wert` is what the triggered handler in the
    // constructor reads back.
    const auto eintrag = [&](const QString& text, const QString& wert, const QString& name, bool an) {
        QAction* a = m_menue->addAction(text);
        a->setObjectName(name);
        a->setData(wert);
        a->setCheckable(true);
        a->setChecked(an);
        m_zustaendigkeiten->addAction(a);
    };
    using Z = AnfragenModell::Zustaendigkeit;
    eintrag(QStringLiteral("Alle Zuständigkeiten"), QStringLiteral("alle"), QStringLiteral("zustaendig-alle"),
            jetzt == Z::alle());
    eintrag(QStringLiteral("Nicht zugeordnet"), QStringLiteral("niemand"), QStringLiteral("zustaendig-niemand"),
            jetzt == Z::niemand());
    // Entries are marked by comparing ids, so agents with the same name stay distinct. If the
    // filter names an agent who is not in this list, no entry is checked.
    for (const Makler& m : makler) {
        const QString id = m.id.toString(QUuid::WithoutBraces);
        eintrag(m.name, id, QStringLiteral("zustaendig-") + id, jetzt == Z::fuer(m.id));
    }
}
