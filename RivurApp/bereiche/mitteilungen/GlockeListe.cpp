/*
 * Builds the notification list that stands in the bell's popover and keeps it in step with its
 * model. Clicks, keys, menus and tabs call the model, and the model's change signal runs zeigen,
 * which writes the whole state back into the widgets. The rows are drawn by a delegate that keeps
 * measured heights by row key and answers with a one-line estimate until a row has been measured.
 * The widget holds one height per row, in row order, and gives the view their sum as a fixed
 * height, so the outer scroll area does all the scrolling. Each signal that changes the rows must
 * therefore bring that vector up to date before the sum is taken.
 */
#include "bereiche/mitteilungen/GlockeListe.h"

#include "bereiche/mitteilungen/PushErklaerung.h"
#include "ansicht/FehlerKarte.h"
#include "design/Stil.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Werkzeugknopf.h"
#include "design/ZeilenListe.h"
#include "design/Knopfname.h"
#include "kern/Format.h"
#include "kern/Uhr.h"

#include <QAccessibleActionInterface>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {
constexpr int links = 16, rechts = 4, symbolBreite = 24, abstand = 12, knopf = 44, innenOben = 12;

// Measuring and painting both take their text width from here; if they differed, texts would wrap
// to other line counts than the row's height allows for.
struct Lage {
    QRectF symbol, texte;
};
// For a row 388 wide at 0, right() is 387, so the symbol starts at 16, the texts at 16 + 24 + 12 =
// 52 and they end at 387 - 4 - 44 - 12 = 327, which leaves 275 for wrapping. The height of the row
// has no effect on the widths.
Lage lage(const QRect& r) {
    const qreal x = r.left() + links;
    const qreal textX = x + symbolBreite + abstand;
    const qreal textRechts = r.right() - rechts - knopf - abstand;
    return {QRectF(x, r.top() + innenOben, symbolBreite, symbolBreite),
            QRectF(textX, r.top() + innenOben, textRechts - textX, r.height() - 2 * innenOben)};
}
}  // namespace

GlockeZeileMaler::GlockeZeileMaler(GlockeListeModell& modell, Uhr& uhr, QObject* eltern)
    : QStyledItemDelegate(eltern), m_modell(modell), m_uhr(uhr) {}

// In a row 388 wide this covers x 340 to 383 and starts 2 below the row's top. Its centre lies 24
// below the top, level with the centre of the 24-high symbol that starts at 12. The smallest row
// is 48 high, so the 44 pixels fit into it.
QRect GlockeZeileMaler::erledigtKnopf(const QRect& zeile) {
    return QRect(zeile.right() - rechts - knopf + 1, zeile.top() + innenOben - 10, knopf, knopf);
}

// An unread title is set visibly heavier than a read one (semibold: the text face's medium
// weight is hardly told apart from its regular).
static QFont titelSchrift(bool ungelesen) {
    return ungelesen ? RivurSchrift::stil(Textstil::text, QFont::DemiBold) : RivurSchrift::text();
}

namespace {
// The rows are as wide as the view's viewport.
int zeilenBreite(const QStyleOptionViewItem& option) {
    const auto* ansicht = qobject_cast<const QAbstractItemView*>(option.widget);
    return ansicht ? ansicht->viewport()->width() : option.rect.width() > 0 ? option.rect.width() : 388;
}
}  // namespace

// Filled on first use and then kept, so that estimating a long list does not build font metrics
// for each row.
const GlockeZeileMaler::Linien& GlockeZeileMaler::linien() const {
    if (!m_linien)
        m_linien =
            Linien{QFontMetricsF(titelSchrift(false)).height(), QFontMetricsF(titelSchrift(true)).height(),
                   QFontMetricsF(RivurSchrift::klein()).height(), QFontMetricsF(RivurSchrift::fussnote()).height()};
    return *m_linien;
}

// The height of a row whose texts take `titel` and `text` lines.
int GlockeZeileMaler::hoeheMit(qreal titel, qreal text) const {
    // `text` brings its own gap of 4 with it and is 0 for a row without text; the gap before the
    // footer is added here. These are the same gaps by which paint moves down.
    const qreal fuss = 4 + linien().fuss;
    // Rounded up so that a fraction of a line is not cut off. With a title of 20, a text of 4 + 16
    // and a footer of 14 the row gets 20 + 20 + 18 + 24 = 82; the lower bound is 24 + 24 = 48.
    return int(std::ceil(std::max<qreal>(titel + text + fuss, knopf - 20))) + 2 * innenOben;
}

// Takes in just what decides a row's height. The date and the done state are left out, because the
// footer is one line and the button has a fixed size whatever they are.
size_t GlockeZeileMaler::inhalt(const QModelIndex& index) {
    return qHashMulti(0, index.data(GlockeZeilen::titelRolle).toString(),
                      index.data(GlockeZeilen::textRolle).toString(),
                      index.data(GlockeZeilen::hervorgehobenRolle).toBool());
}

// Looked up by the row's key and not its number, so a measured height stays good when rows move.
// An entry for another width or other content counts as unknown until messen overwrites it.
std::optional<int> GlockeZeileMaler::bekannt(const QModelIndex& index, int breite) const {
    const auto it = m_hoehen.constFind(m_modell.zeilen().schluessel(index.row()));
    if (it == m_hoehen.cend() || it->breite != breite || it->inhalt != inhalt(index)) return std::nullopt;
    return it->hoehe;
}

// Wraps the texts for real and stores the result, so it costs time only for a row that is not
// known at this width. m_vermessen counts these real measurements.
int GlockeZeileMaler::messen(const QModelIndex& index, int breite) const {
    if (const auto h = bekannt(index, breite)) return *h;
    ++m_vermessen;
    // Only the width of the result is used here; the 100 is any height.
    const Lage l = lage(QRect(0, 0, breite, 100));
    const QFontMetricsF titel(titelSchrift(index.data(GlockeZeilen::hervorgehobenRolle).toBool()));
    const qreal t = titel
                        .boundingRect(QRectF(0, 0, l.texte.width(), 1e4), Qt::TextWordWrap,
                                      index.data(GlockeZeilen::titelRolle).toString())
                        .height();
    const QString text = index.data(GlockeZeilen::textRolle).toString();
    qreal x = 0;
    // An empty text takes neither a line nor the gap above it, just as paint skips both.
    if (!text.isEmpty())
        x = 4 + QFontMetricsF(RivurSchrift::klein())
                    .boundingRect(QRectF(0, 0, l.texte.width(), 1e4), Qt::TextWordWrap, text)
                    .height();
    const int hoehe = hoeheMit(t, x);
    m_hoehen.insert(m_modell.zeilen().schluessel(index.row()), {breite, inhalt(index), hoehe});
    return hoehe;
}

// Never measures. The estimate is not stored either, so bekannt still reports the row as unknown
// and its first paint measures it.
int GlockeZeileMaler::hoehe(const QModelIndex& index, int breite) const {
    if (const auto h = bekannt(index, breite)) return *h;
    // Not measured yet: one line for each text.
    const GlockeZeilen& zeilen = m_modell.zeilen();
    const Linien& l = linien();
    return hoeheMit(zeilen.anzeige(index.row()).hervorgehoben ? l.titelBetont : l.titel,
                    zeilen.eintrag(index.row()).text.isEmpty() ? 0 : 4 + l.text);
}

// The view asks this for its rows at each layout, so it has to stay cheap: a title that wraps to
// two lines is laid out with one until it has been measured.
QSize GlockeZeileMaler::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int breite = zeilenBreite(option);
    return QSize(breite, hoehe(index, breite));
}

void GlockeZeileMaler::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // A row seen for the first time is measured; when it needs another height than it was laid
    // out with, the list lays out again (after this paint).
    if (!bekannt(index, zeilenBreite(option)) && messen(index, zeilenBreite(option)) != option.rect.height() &&
        !std::exchange(m_neuLegen, true))
        // Once for all the rows this paint measured.
        QMetaObject::invokeMethod(
            const_cast<GlockeZeileMaler*>(this),
            [ich = QPointer<GlockeZeileMaler>(const_cast<GlockeZeileMaler*>(this)), i = QPersistentModelIndex(index)] {
                // This runs from the event loop, when the delegate or the row may already be gone,
                // hence the guarded pointer and the persistent index. The flag is cleared before
                // the signal, so that a paint that follows can ask for a new layout again. It is
                // cleared even when the row has vanished; otherwise no later paint could ask.
                if (!ich) return;
                ich->m_neuLegen = false;
                if (i.isValid()) emit ich->sizeHintChanged(i);
            },
            Qt::QueuedConnection);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    const Lage l = lage(r);
    // The line sits on the row's own top edge and starts at the texts, so the first row has none.
    if (index.row() > 0)
        p->fillRect(QRectF(l.texte.left(), r.top(), r.right() - l.texte.left(), 1), RivurFarbe::linie.jetzt());
    const bool hervor = index.data(GlockeZeilen::hervorgehobenRolle).toBool();
    Symbole::malen(*p, l.symbol.adjusted(4, 4, -4, -4), index.data(GlockeZeilen::symbolRolle).toString(),
                   (index.data(GlockeZeilen::rotRolle).toBool() ? RivurFarbe::fehler : RivurFarbe::textLeise).jetzt());
    qreal y = l.texte.top();
    // The variable hides the function of the same name from its own initialiser on, so the
    // function has to be named with its scope.
    const QFont titelSchrift = ::titelSchrift(hervor);
    p->setFont(titelSchrift);
    p->setPen(RivurFarbe::text.jetzt());
    const QString titel = index.data(GlockeZeilen::titelRolle).toString();
    // The height of 1e4 leaves wrapping bounded by the width alone; width and flags must match
    // those in messen.
    QRectF feld(l.texte.left(), y, l.texte.width(), 1e4);
    QRectF belegt = QFontMetricsF(titelSchrift).boundingRect(feld, Qt::TextWordWrap, titel);
    p->drawText(feld, Qt::TextWordWrap, titel);
    // Without a text these 4 pixels are the gap to the footer, otherwise the gap to the text.
    y += belegt.height() + 4;
    const QString text = index.data(GlockeZeilen::textRolle).toString();
    if (!text.isEmpty()) {
        p->setFont(RivurSchrift::klein());
        p->setPen(RivurFarbe::textLeise.jetzt());
        feld = QRectF(l.texte.left(), y, l.texte.width(), 1e4);
        belegt = QFontMetricsF(RivurSchrift::klein()).boundingRect(feld, Qt::TextWordWrap, text);
        p->drawText(feld, Qt::TextWordWrap, text);
        y += belegt.height() + 4;
    }
    const QFont fuss = RivurSchrift::fussnote();
    const qreal zeile = QFontMetricsF(fuss).height();
    qreal x = l.texte.left();
    // The dot is 8 wide and centred on the footer line; with the gap of 8 the date moves 16 to the
    // right.
    if (hervor) {
        p->setPen(Qt::NoPen);
        p->setBrush(RivurFarbe::gold.jetzt());
        p->drawEllipse(QRectF(x, y + zeile / 2 - 4, 8, 8));
        x += 8 + 8;
    }
    p->setFont(fuss);
    p->setPen(RivurFarbe::textBlass.jetzt());
    // The age is worked out from the clock at each paint, so it moves on only when the row is
    // painted again.
    p->drawText(QRectF(x, y, l.texte.right() - x, zeile), Qt::AlignLeft | Qt::AlignVCenter,
                Format::relativ(index.data(GlockeZeilen::erstelltRolle).toDateTime(), m_uhr.jetzt()));
    const bool erledigt = index.data(GlockeZeilen::erledigtRolle).toBool();
    // The same rectangle decides the hit in editorEvent, so a change there moves the symbol and
    // its target together. The inset of 12 leaves a symbol of 20 in the 44-wide target.
    const QRect k = erledigtKnopf(r);
    Symbole::malen(*p, QRectF(k).adjusted(12, 12, -12, -12),
                   erledigt ? QStringLiteral("arrow.uturn.backward.circle") : QStringLiteral("checkmark.circle"),
                   RivurFarbe::textLeise.jetzt());
    p->restore();
}

// The button is only painted and no widget, so its click is recognised here by position. Other
// events, and releases outside the rectangle, go on to the base class.
bool GlockeZeileMaler::editorEvent(QEvent* ereignis, QAbstractItemModel* modell, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
    if (ereignis->type() == QEvent::MouseButtonRelease) {
        auto* maus = static_cast<QMouseEvent*>(ereignis);
        if (maus->button() == Qt::LeftButton && erledigtKnopf(option.rect).contains(maus->position().toPoint())) {
            emit erledigtGedrueckt(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(ereignis, modell, option, index);
}

// `push` may be null; then no push card is built and m_karte has to be tested before use. `modell`
// is used by reference in the handlers below and must outlive this widget.
GlockeListe::GlockeListe(GlockeListeModell& modell, PushSchalterModell* push, Oeffnen oeffnen, Uhr& uhr,
                         QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_oeffnen(std::move(oeffnen)) {
    setObjectName(QStringLiteral("glockeListe"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    auto* kopf = new QHBoxLayout;
    kopf->setContentsMargins(20, 8, 8, 0);
    kopf->addWidget((new Beschriftung(m_modell.titel(), RivurSchrift::ueberschrift, RivurFarbe::text, this))
                        ->benannt(QStringLiteral("glockeTitel")));
    kopf->addStretch(1);
    // "Mehr" shows as its symbol alone.
    m_mehr = new Werkzeugknopf(QStringLiteral("ellipsis"), QString(), this);
    knopfBenennen(m_mehr, QStringLiteral("Mehr"));
    m_mehr->setObjectName(QStringLiteral("glockeMehr"));
    m_mehr->setzeFarbe(RivurFarbe::textLeise);  // secondary, like the row buttons beside it
    m_mehr->setFixedSize(44, 44);
    m_mehrMenue = new QMenu(m_mehr);
    m_mehrMenue->setObjectName(QStringLiteral("glockeMehrMenue"));
    m_alleGelesen = m_mehrMenue->addAction(
        Symbole::icon(QStringLiteral("envelope.open"), RivurFarbe::text.jetzt()),
        m_modell.text(QStringLiteral("markAllRead"), QStringLiteral("Alle als gelesen markieren")));
    m_alleGelesen->setObjectName(QStringLiteral("glockeAlleGelesen"));
    m_alleErledigen =
        m_mehrMenue->addAction(Symbole::icon(QStringLiteral("checkmark.circle"), RivurFarbe::text.jetzt()),
                               m_modell.text(QStringLiteral("dismissAll"), QStringLiteral("Alle erledigt")));
    m_alleErledigen->setObjectName(QStringLiteral("glockeAlleErledigen"));
    // The menu opens below the button without the button's menu arrow.
    connect(m_mehr, &QToolButton::clicked, this, [this] {
        // Under the button, its right edge on the button's: the popover's trailing corner
        // leaves no room to the right.
        const int breite = m_mehrMenue->sizeHint().width();
        // The menu's width is taken from its size hint because it may not have been shown yet.
        // With a button 44 wide and a menu of 200, x is -156, which puts both right edges on one
        // line.
        m_mehrMenue->popup(m_mehr->mapToGlobal(QPoint(m_mehr->width() - breite, m_mehr->height())));
    });
    kopf->addWidget(m_mehr);
    aussen->addLayout(kopf);

    using R = GlockeListeModell::Reiter;
    // The tabs carry the enum as an int; the handler of auswahlGeaendert turns it back the same
    // way.
    m_reiter = new AuswahlPille({{QVariant::fromValue(int(R::aktiv)), m_modell.reiterTitel(R::aktiv)},
                                 {QVariant::fromValue(int(R::erledigt)), m_modell.reiterTitel(R::erledigt)}},
                                QVariant::fromValue(int(m_modell.reiter())), uhr, this);
    m_reiter->setObjectName(QStringLiteral("glockeReiter"));
    auto* reiterRand = new QHBoxLayout;
    reiterRand->setContentsMargins(16, 0, 16, 12);
    reiterRand->addWidget(m_reiter);
    aussen->addLayout(reiterRand);

    auto* rollen = new QScrollArea(this);
    m_rollen = rollen;
    rollen->setObjectName(QStringLiteral("glockeRollen"));
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list lies on the popover's own surface, like its head: no background of its own that
    // would show a seam below the tabs or a square corner in the popover's rounded one.
    auto* inhalt = new QWidget(rollen);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(16, 0, 16, 16);
    spalte->setSpacing(12);

    // Built once here; whether the card shows is decided in zeigen at each change of the model.
    if (push) {
        auto* karte = new Karte(16, 16, inhalt);
        karte->setObjectName(QStringLiteral("pushKarte"));
        auto* karteSpalte = new QVBoxLayout(karte);
        karteSpalte->setContentsMargins(16, 16, 16, 16);
        karteSpalte->addWidget(new PushErklaerung(*push, uhr, karte));
        m_karte = karte;
        spalte->addWidget(karte);
    }

    m_zeilenKarte = new Karte(16, 0, inhalt);
    m_zeilenKarte->setObjectName(QStringLiteral("glockeZeilenKarte"));
    auto* zeilenRand = new QVBoxLayout(m_zeilenKarte);
    zeilenRand->setContentsMargins(0, 4, 0, 4);
    auto* zeilenListe = new ZeilenListe(m_zeilenKarte);
    m_zeilen = zeilenListe;
    m_zeilen->setObjectName(QStringLiteral("glockeZeilen"));
    m_zeilen->setModel(&m_modell.zeilen());
    // The view does not take ownership of its delegate, so the view is made its parent.
    // hoehenNehmen and zeilenHoehe cast the view's delegate to this type without a check, so no
    // other kind may be set.
    auto* maler = new GlockeZeileMaler(m_modell, uhr, m_zeilen);
    m_zeilen->setItemDelegate(maler);
    m_zeilen->setFrameShape(QFrame::NoFrame);
    // Both bars can stay off because zeilenHoehe makes the view as high as all its rows.
    m_zeilen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_zeilen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_zeilen->setResizeMode(QListView::Adjust);
    m_zeilen->setUniformItemSizes(false);
    m_zeilen->setMouseTracking(true);
    m_zeilen->viewport()->setAutoFillBackground(false);
    m_zeilen->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter catches the keys for opening and deleting, and the view's resizes.
    m_zeilen->installEventFilter(this);
    zeilenRand->addWidget(m_zeilen);
    spalte->addWidget(m_zeilenKarte);

    // The order in which the pages are added matters: zeigen selects them by number, 0 for
    // loading, 1 for empty and 2 for the error.
    m_leer = new QStackedWidget(inhalt);
    m_leer->setObjectName(QStringLiteral("glockeLeer"));
    m_leer->setMinimumHeight(120);
    m_laedt = (new Beschriftung(QStringLiteral("Mitteilungen werden geladen"), RivurSchrift::klein,
                                RivurFarbe::textLeise, m_leer))
                  ->benannt(QStringLiteral("glockeLaedt"));
    m_laedt->setAlignment(Qt::AlignCenter);
    m_leer->addWidget(m_laedt);
    auto* leer = new QWidget(m_leer);
    auto* leerSpalte = new QVBoxLayout(leer);
    auto* glocke = new QLabel(leer);
    glocke->setPixmap(Symbole::icon(QStringLiteral("bell"), RivurFarbe::textBlass.jetzt()).pixmap(40, 40));
    glocke->setAlignment(Qt::AlignCenter);
    leerSpalte->addStretch(1);
    leerSpalte->addWidget(glocke);
    m_leerText = (new Beschriftung(QString(), RivurSchrift::ueberschrift, RivurFarbe::text, leer))
                     ->benannt(QStringLiteral("glockeLeerText"));
    m_leerText->setAlignment(Qt::AlignCenter);
    leerSpalte->addWidget(m_leerText);
    leerSpalte->addStretch(1);
    m_leer->addWidget(leer);
    m_fehler = new FehlerKarte(
        QString(), [this] { m_modell.erneutLaden(); }, uhr, m_leer);
    m_fehler->setObjectName(QStringLiteral("glockeFehlerKarte"));
    m_leer->addWidget(m_fehler);
    spalte->addWidget(m_leer);

    m_meldung = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, inhalt))
                    ->benannt(QStringLiteral("glockeMeldung"));
    spalte->addWidget(m_meldung);
    // Keeps the cards at the top when they are lower than the visible area.
    spalte->addStretch(1);
    rollen->setWidget(inhalt);
    RivurGrund::durchscheinen(rollen);
    aussen->addWidget(rollen, 1);

    connect(m_reiter, &AuswahlPille::auswahlGeaendert, this,
            [this](const QVariant& wert) { m_modell.setzeReiter(GlockeListeModell::Reiter(wert.toInt())); });
    connect(m_alleGelesen, &QAction::triggered, &m_modell, &GlockeListeModell::alleGelesen);
    connect(m_alleErledigen, &QAction::triggered, &m_modell, &GlockeListeModell::alleErledigen);
    connect(m_zeilen, &QListView::clicked, this, &GlockeListe::zeileOeffnen);
    // A screen reader opens and deletes a row as a click and the context menu do.
    zeilenListe->zugangsAktion(QAccessibleActionInterface::pressAction(),
                               [this](const QModelIndex& index) { zeileOeffnen(index); });
    zeilenListe->zugangsAktion(
        m_modell.text(QStringLiteral("delete"), QStringLiteral("Löschen")),
        [this](const QModelIndex& index) { m_modell.loeschen(m_modell.zeilen().schluessel(index.row())); });
    // Rows measured when painted change the list's height.
    connect(maler, &QAbstractItemDelegate::sizeHintChanged, this, [this] {
        // The heights must be read again first: zeilenHoehe does so by itself only when the width
        // or the number of rows differs, and a row measured while painting changes neither.
        alleHoehen();
        zeilenHoehe();
    });
    connect(maler, &GlockeZeileMaler::erledigtGedrueckt, this, [this](const QModelIndex& index) {
        if (index.isValid()) m_modell.erledigenUmschalten(m_modell.zeilen().schluessel(index.row()));
    });
    connect(m_zeilen, &QWidget::customContextMenuRequested, this, [this](const QPoint& ort) {
        // The position is in the viewport's coordinates, which indexAt expects too. Beside the
        // rows no menu opens.
        const QModelIndex index = m_zeilen->indexAt(ort);
        if (!index.isValid()) return;
        zeilenMenue(index)->popup(m_zeilen->viewport()->mapToGlobal(ort));
    });
    connect(&m_modell, &GlockeListeModell::geaendert, this, &GlockeListe::zeigen);
    // The kept heights follow the rows.
    QAbstractItemModel* zeilen = &m_modell.zeilen();
    connect(zeilen, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int von, int bis) {
        // The signal comes after the insertion. With 5 kept heights and rows 2 to 3 inserted the
        // model counts 7 = 5 + 2, so two places are opened at 2 and filled. If the sum does not
        // match, the vector was either refilled already or is out of step, and zeilenHoehe then
        // takes all heights anew.
        if (size_t(m_modell.zeilen().anzahl()) == m_hoehen.size() + size_t(bis - von + 1)) {
            m_hoehen.insert(m_hoehen.begin() + von, size_t(bis - von + 1), 0);
            hoehenNehmen(von, bis);
        }
        zeilenHoehe();
    });
    connect(zeilen, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int von, int bis) {
        // `bis` is the last removed row, while erase wants the end behind it, hence the + 1.
        // Removing rows 1 to 2 of 5 leaves 3 heights.
        if (size_t(bis) < m_hoehen.size()) m_hoehen.erase(m_hoehen.begin() + von, m_hoehen.begin() + bis + 1);
        zeilenHoehe();
    });
    connect(zeilen, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int von, int bis, const QModelIndex&, int vor) {
                const auto a = m_hoehen.begin();
                // `vor` counts in the order before the move and may equal the number of rows, for
                // a move to the end; that is why vor - 1 is tested.
                if (size_t(std::max(bis, vor - 1)) < m_hoehen.size()) {
                    // Of A B C D, moving row 3 before row 1 rotates B C D into D B C and gives A D
                    // B C. Moving row 0 before row 3 rotates A B C into B C A and gives B C A D.
                    if (vor < von)
                        std::rotate(a + vor, a + von, a + bis + 1);
                    else
                        std::rotate(a + von, a + bis + 1, a + vor);
                }
                zeilenHoehe();
            });
    connect(zeilen, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& oben, const QModelIndex& unten) {
        // Rows whose width and content are unchanged answer from the kept heights; a changed text
        // counts with its estimate until it is measured.
        if (size_t(unten.row()) < m_hoehen.size()) hoehenNehmen(oben.row(), unten.row());
        zeilenHoehe();
    });
    // These two signals do not say where each row went, so no single height can be carried over.
    const auto alle = [this] {
        alleHoehen();
        zeilenHoehe();
    };
    connect(zeilen, &QAbstractItemModel::layoutChanged, this, alle);
    connect(zeilen, &QAbstractItemModel::modelReset, this, alle);
    zeigen();
}

QMenu* GlockeListe::zeilenMenue(const QModelIndex& index) {
    auto* menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("glockeZeilenMenue"));
    menue->setAttribute(Qt::WA_DeleteOnClose);
    // The key is taken now, since rows may come, go or move while the menu is open and a row
    // number could then mean another notification.
    const QUuid id = m_modell.zeilen().schluessel(index.row());
    QAction* loeschen = menue->addAction(Symbole::icon(QStringLiteral("trash"), RivurFarbe::fehler.jetzt()),
                                         m_modell.text(QStringLiteral("delete"), QStringLiteral("Löschen")));
    loeschen->setObjectName(QStringLiteral("glockeLoeschen"));
    alsZerstoerend(loeschen);
    connect(loeschen, &QAction::triggered, &m_modell, [this, id] { m_modell.loeschen(id); });
    return menue;
}

void GlockeListe::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    m_modell.erscheinen();
    zeilenHoehe();
}

bool GlockeListe::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == m_zeilen && ereignis->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        const QModelIndex aktuell = m_zeilen->currentIndex();
        // Handled keys return true, so the view does not act on them as well. Without a current
        // row they pass on to it.
        if ((taste->key() == Qt::Key_Delete || taste->key() == Qt::Key_Backspace) && aktuell.isValid()) {
            m_modell.loeschen(m_modell.zeilen().schluessel(aktuell.row()));
            return true;
        }
        if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) && aktuell.isValid()) {
            zeileOeffnen(aktuell);
            return true;
        }
    }
    if (objekt == m_zeilen && ereignis->type() == QEvent::Resize) {
        zeilenHoehe();
        // A new width changes the measured heights: taken again once the viewport has it.
        const auto* groesse = static_cast<QResizeEvent*>(ereignis);
        // zeilenHoehe itself changes the view's height and so causes resizes; comparing the widths
        // keeps those from queuing another round.
        if (groesse->size().width() != groesse->oldSize().width())
            QMetaObject::invokeMethod(this, &GlockeListe::zeilenHoehe, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void GlockeListe::zeileOeffnen(const QModelIndex& index) {
    if (!index.isValid()) return;
    // The model is told of the opening even when the notification has no target; only the action
    // needs one. Where the action is GlockeKnopf::ziel, it closes the popover first, but the list
    // there goes by deleteLater and so still exists when this call returns.
    const auto ziel = m_modell.oeffnen(m_modell.zeilen().schluessel(index.row()));
    if (ziel && m_oeffnen) m_oeffnen(*ziel);
}

// Both ends are included, and m_hoehen must already have a place for `bis`. The heights may be
// estimates, since hoehe does not measure.
void GlockeListe::hoehenNehmen(int von, int bis) {
    auto* maler = static_cast<GlockeZeileMaler*>(m_zeilen->itemDelegate());
    for (int i = von; i <= bis; ++i) m_hoehen[size_t(i)] = maler->hoehe(m_modell.zeilen().index(i, 0), m_breite);
    m_hoehenGefragt += bis - von + 1;
}

void GlockeListe::alleHoehen() {
    // Set before the heights are taken, because hoehenNehmen asks for them at m_breite.
    m_breite = m_zeilen->viewport()->width();
    m_hoehen.assign(size_t(m_modell.zeilen().anzahl()), 0);
    if (!m_hoehen.empty()) hoehenNehmen(0, int(m_hoehen.size()) - 1);
}

void GlockeListe::zeilenHoehe() {
    // The rows stand in the scroll area at their full height; the view itself never scrolls. The
    // rows of the first screen are measured now, the others count with their estimate until they
    // are painted.
    if (m_zeilen->viewport()->width() != m_breite || m_hoehen.size() != size_t(m_modell.zeilen().anzahl()))
        alleHoehen();
    auto* maler = static_cast<GlockeZeileMaler*>(m_zeilen->itemDelegate());
    const int sicht = m_rollen->viewport()->height();
    int oben = 0;
    // Measures from the first row until the sum fills the visible height: at 400 and rows of 82 it
    // stops after the fifth, at 410. Before the view has a width nothing is measured. Repeated
    // calls are cheap because known rows come from the kept heights.
    for (size_t i = 0; i < m_hoehen.size() && oben < sicht && m_breite > 0; ++i) {
        m_hoehen[i] = maler->messen(m_modell.zeilen().index(int(i), 0), m_breite);
        ++m_hoehenGefragt;
        oben += m_hoehen[i];
    }
    const int hoehe = std::accumulate(m_hoehen.begin(), m_hoehen.end(), 0);
    // The minimum is compared too, because the view may have this height by chance without being
    // fixed to it. Returning here also ends the circle of a new height, its resize event and the
    // next call.
    if (hoehe == m_zeilen->height() && hoehe == m_zeilen->minimumHeight()) return;
    m_zeilen->setFixedHeight(hoehe);
    // The scroll area takes the content's new height at once (the content's own request to it can
    // lag behind rows measured while painting).
    QCoreApplication::postEvent(m_rollen, new QEvent(QEvent::LayoutRequest));
}

// Runs once at the end of the constructor and then at each change of the model. It sets everything
// from the model without comparing, so no widget depends on the state shown before.
void GlockeListe::zeigen() {
    using R = GlockeListeModell::Reiter;
    m_reiter->setzeOptionen({{QVariant::fromValue(int(R::aktiv)), m_modell.reiterTitel(R::aktiv)},
                             {QVariant::fromValue(int(R::erledigt)), m_modell.reiterTitel(R::erledigt)}});
    m_reiter->setzeAuswahl(QVariant::fromValue(int(m_modell.reiter())));
    m_alleGelesen->setEnabled(m_modell.kannAlleGelesen());
    m_alleErledigen->setEnabled(m_modell.kannAlleErledigen());
    if (m_karte) m_karte->setVisible(m_modell.karteZeigen());
    const auto leer = m_modell.leer();
    // Either the rows or the stack of substitute pages is visible, never both.
    m_zeilenKarte->setVisible(leer == GlockeListeModell::Leer::keiner);
    m_leer->setVisible(leer != GlockeListeModell::Leer::keiner);
    switch (leer) {
    case GlockeListeModell::Leer::laedt: m_leer->setCurrentIndex(0); break;
    case GlockeListeModell::Leer::leer:
        m_leerText->setText(m_modell.leerText());
        m_leer->setCurrentIndex(1);
        break;
    case GlockeListeModell::Leer::fehler:
        // The text is set before its page is turned up, so the card does not appear with an
        // earlier message.
        m_fehler->setzeMeldung(m_modell.fehlerText());
        m_leer->setCurrentIndex(2);
        break;
    case GlockeListeModell::Leer::keiner: break;
    }
    const auto meldung = m_modell.meldung();
    m_meldung->setVisible(meldung.has_value());
    m_meldung->setText(meldung.value_or(QString()));
    zeilenHoehe();
}
