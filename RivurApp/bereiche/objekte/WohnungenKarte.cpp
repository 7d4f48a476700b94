/*
 * Shows a project's units as a count with a bar of states, a filter, a painted list, a bar for
 * bulk changes and a result line. The model holds the state: clicks and menu choices call into it,
 * and its geaendert runs zeigen, which refreshes the card. Painting and height calculation share
 * one function for the row geometry, so the list can be fixed to the sum of its rows. The model is
 * asked to load when the card is first shown.
 */
#include "bereiche/objekte/WohnungenKarte.h"

#include "bereiche/objekte/WohnungenKarteModell.h"
#include "bereiche/objekte/KartenListe.h"
#include "design/Etikett.h"
#include "design/Eingabe.h"
#include "design/Stil.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Kennzahl.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"

#include <QContextMenuEvent>
#include <cmath>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives the colour object rather than a resolved colour; painting code asks it for jetzt() each
// time. The last return serves a value outside the three states.
const Farbe& farbe(Verkaufsstand s) {
    switch (s) {
    case Verkaufsstand::frei: return RivurFarbe::erfolg;
    case Verkaufsstand::reserviert: return RivurFarbe::warnung;
    case Verkaufsstand::verkauft: return RivurFarbe::neutral;
    }
    return RivurFarbe::neutral;
}

// The order in which the menus and the filter offer the states.
const QList<Verkaufsstand> staende{Verkaufsstand::frei, Verkaufsstand::reserviert, Verkaufsstand::verkauft};

// Where a unit row's parts stand in its rectangle `zeile`: the right stack (price above the
// badge), the label and the details. The details share their line with the badge only, not with
// the wider price above; when they do not fit there they wrap below the label within the
// stack's width, between their parts, and the row grows.
struct ZeilenTeile {
    QRectF inhalt;  // inside the row's insets, without the check circle or the chevron
    QRectF links;   // the label's and the details' stack
    QString titel;  // the state's title on the badge
    QRectF badge;
    QString details;  // as it is drawn: a wrapping line breaks only between its parts
    bool umbruch = false;
    qreal detailsHoehe = 0;
};

// Height of a plain row and the least height of a wrapped one. With insets of 12 above and below,
// 40 remain for the content.
constexpr int zeilenHoehe = 64;
constexpr qreal stapelAbstand = 2;

// Turns spaces into no-break spaces, except the one after a middle dot between two parts. "3
// Zimmer · 70 m²" can then break only before "70 m²", and the dot stays at the end of the upper
// line.
QString umbrechbar(const QString& details) {
    const QChar fest(0x00A0);
    QString d = details;
    d.replace(QLatin1Char(' '), fest);
    return d.replace(QString(fest) + QChar(0x00B7) + fest, QString(fest) + QChar(0x00B7) + QLatin1Char(' '));
}

// Works out where a row's parts go from its rectangle, its unit and the selection mode. The
// delegate paints from the result and zeilenHoeheFuer measures with it, so a changed inset or font
// belongs here and in paint alike.
ZeilenTeile zeilenTeile(const WohnungenKarteModell& modell, const WohnungZeile& z, const QRectF& zeile) {
    ZeilenTeile t;
    QRectF r = zeile.adjusted(16, 12, -16, -12);
    // One side makes room: 34 on the left for the circle of 22 and a gap of 12, or 24 on the right
    // for a gap of 12 and the chevron of 12. A row 360 wide thus has its content from 50 to 344 in
    // selection mode and from 16 to 320 otherwise.
    if (modell.waehlt())
        r.setLeft(r.left() + 34);
    else
        r.setRight(r.right() - 24);
    t.inhalt = r;
    t.titel = modell.katalog().verkaufsstandTitel(rohText(z.stand));
    const QSizeF bg = StandEtikett::groesse(t.titel);
    t.badge = QRectF(r.right() - bg.width(), r.center().y() + 1, bg.width(), bg.height());
    // The label must clear the wider of badge and price. With a content width of 304, a badge of
    // 80 and a price of 100, it gets 304 - 100 - 12 = 192.
    double rechts = bg.width();
    if (const auto preis = WohnungenKarteModell::preis(z)) {
        QFont f = RivurSchrift::klein();
        f.setWeight(RivurSchrift::gewicht(QFont::Medium));
        rechts = std::max(rechts, QFontMetricsF(f).horizontalAdvance(*preis));
    }
    t.links = QRectF(r.left(), r.top(), r.width() - rechts - 12, r.height());
    t.details = WohnungenKarteModell::details(z);
    if (t.details.isEmpty()) return t;
    const QFontMetricsF fk(RivurSchrift::klein());
    // The details only have to clear the badge. In the same row they may be 304 - 80 - 12 = 212
    // wide, so a text of 200 stays on one line although the label's column is 192.
    if (fk.horizontalAdvance(t.details) <= r.width() - bg.width() - 12) return t;
    t.umbruch = true;
    t.details = umbrechbar(t.details);
    // Measures the wrapped text in the font and width that paint uses. The width is kept at 1 or
    // more, because a very narrow row can leave the column none or a negative one.
    t.detailsHoehe =
        fk.boundingRect(QRectF(0, 0, std::max<qreal>(t.links.width(), 1), 1e6), Qt::TextWordWrap, t.details).height();
    return t;
}

// The height of a row `breite` wide: 64, more when its details wrap.
int zeilenHoeheFuer(const WohnungenKarteModell& modell, const WohnungZeile& z, int breite) {
    // The height passed in has no effect on the result: whether the details wrap, and how high
    // they get, follows from the width.
    const ZeilenTeile t = zeilenTeile(modell, z, QRectF(0, 0, breite, zeilenHoehe));
    if (!t.umbruch) return zeilenHoehe;
    const qreal stapel = QFontMetricsF(RivurSchrift::textBetont()).height() + stapelAbstand + t.detailsHoehe;
    // The 24 are the insets above and below. A label of 20 and details of 34 make a stack of 56
    // and a row of 80; a stack of 38 would need 62 and stays at 64.
    return std::max(zeilenHoehe, int(std::ceil(stapel)) + 24);
}

// The painted unit row: check circle in selection mode, label and details, price and badge,
// the chevron outside selection mode.
class ZeileMaler final : public QStyledItemDelegate {
public:
    ZeileMaler(WohnungenKarteModell& modell, QListView* ansicht)
        : QStyledItemDelegate(ansicht), m_modell(modell), m_ansicht(ansicht) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        // The cast is unchecked, here and in paint, so the delegate fits only a view that has
        // WohnungenZeilen as its direct model, without a proxy between them.
        auto* zeilen = static_cast<const WohnungenZeilen*>(index.model());
        // The view's width less its outline: its viewport follows only after a resize reached it.
        const int breite = m_ansicht->width() - 2;
        // listenHoeheSetzen adds up heights for the same width. If the two differed, the fixed
        // height of the list would no longer match its rows.
        return {breite, zeilenHoeheFuer(m_modell, zeilen->eintrag(index.row()), breite)};
    }

    // Paints the whole row without the base class. The check mark comes from the model, not from
    // the view's selection in `option`.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        auto* zeilen = static_cast<const WohnungenZeilen*>(index.model());
        const WohnungZeile& z = zeilen->eintrag(index.row());
        const ZeilenTeile t = zeilenTeile(m_modell, z, QRectF(option.rect));
        const QRectF& r = t.inhalt;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The line is drawn at the top from the second row on, so there is none above the first
        // row or below the last.
        if (index.row() > 0)
            p->fillRect(QRectF(option.rect.left(), option.rect.top(), option.rect.width(), 1),
                        RivurFarbe::linie.jetzt());
        if (m_modell.waehlt()) {
            const bool an = m_modell.gewaehlt(z.id);
            Symbole::malen(*p, QRectF(r.left() - 34, r.center().y() - 11, 22, 22),
                           an ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                           an ? RivurFarbe::gold.jetzt() : RivurFarbe::textBlass.jetzt());
        } else {
            Symbole::malen(*p, QRectF(r.right() + 12, r.center().y() - 6, 12, 12), QStringLiteral("chevron.right"),
                           RivurFarbe::textBlass.jetzt());
        }
        // Right: price above the state badge with its dot, as on the rows elsewhere.
        StandEtikett::malen(*p, t.badge, t.titel, farbe(z.stand).jetzt(), false);
        // The price sits at the bottom of the upper half and the badge starts 1 below the centre,
        // which keeps the pair together in the middle.
        if (const auto preis = WohnungenKarteModell::preis(z)) {
            QFont f = RivurSchrift::klein();
            f.setWeight(RivurSchrift::gewicht(QFont::Medium));
            p->setFont(f);
            p->setPen(RivurFarbe::text.jetzt());
            p->drawText(QRectF(r.left(), r.top(), r.width(), r.height() / 2), Qt::AlignRight | Qt::AlignBottom, *preis);
        }
        // Left: label and details.
        const QRectF& links = t.links;
        p->setFont(RivurSchrift::textBetont());
        p->setPen(RivurFarbe::text.jetzt());
        const QFontMetricsF ft(RivurSchrift::textBetont());
        // A label too long for its column is cut with an ellipsis; the details wrap instead.
        const QString label = ft.elidedText(z.bezeichnung(), Qt::ElideRight, links.width());
        if (t.details.isEmpty()) {
            p->drawText(links, Qt::AlignLeft | Qt::AlignVCenter, label);
        } else if (t.umbruch) {
            // The stack of the label and the wrapped details, centred in the row.
            const qreal oben = links.center().y() - (ft.height() + stapelAbstand + t.detailsHoehe) / 2;
            // In a row of 80 with a stack of 56, the centre is at 40 and `oben` at 12, which is
            // just the upper inset.
            p->drawText(QRectF(links.left(), oben, links.width(), ft.height()), Qt::AlignLeft | Qt::AlignTop, label);
            p->setFont(RivurSchrift::klein());
            p->setPen(RivurFarbe::textLeise.jetzt());
            p->drawText(QRectF(links.left(), oben + ft.height() + stapelAbstand, links.width(), t.detailsHoehe),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t.details);
        } else {
            p->drawText(QRectF(links.left(), links.top(), links.width(), links.height() / 2),
                        Qt::AlignLeft | Qt::AlignBottom, label);
            p->setFont(RivurSchrift::klein());
            p->setPen(RivurFarbe::textLeise.jetzt());
            // The same width as in the fit test of zeilenTeile, so the details may reach under a
            // wide price but stay 12 short of the badge.
            const qreal breite = r.width() - t.badge.width() - 12;
            p->drawText(QRectF(links.left(), links.center().y() + 2, breite, links.height() / 2),
                        Qt::AlignLeft | Qt::AlignTop, t.details);
        }
        p->restore();
    }

private:
    WohnungenKarteModell& m_modell;
    QListView* m_ansicht;
};

// Makes a named caption that wraps and shows its text literally, so catalogue text is not read as
// markup. The selection count turns the wrapping off again.
Beschriftung* text(const QString& t, Beschriftung::Schrift s, const Farbe& f, QWidget* eltern, const QString& name) {
    auto* b = new Beschriftung(t, std::move(s), f, eltern);
    b->setObjectName(name);
    b->setWordWrap(true);
    b->setTextFormat(Qt::PlainText);
    return b;
}

// The bordered buttons of the header and the bulk bar: a capsule, the label in the quiet colour,
// small and medium.
void umrandet(QPushButton* k) {
    knopfStil(k, KnopfArt::umrandet);
    knopfFarbeBinden(k, RivurFarbe::textLeise);
    QFont f = RivurSchrift::klein();
    f.setWeight(RivurSchrift::gewicht(QFont::Medium));
    k->setFont(f);
}

// Shows or hides `w` with a gentle fade; a widget that goes is hidden once it has faded out,
// unless it was asked back meanwhile.
void blenden(QWidget* w, bool an, Uhr& uhr) {
    // A string literal lives as long as the program, so the handler below may keep this pointer
    // after the function has returned.
    const char* geht = "wohnungenGeht";
    if (an) {
        // A widget that is fading out is not hidden yet. Only the property tells it from one that
        // is simply visible, and lets the fade turn round.
        if (!w->isHidden() && !w->property(geht).toBool()) return;
        w->setProperty(geht, false);
        w->show();
        Bewegungen::blende(*w, true, Bewegung::sanft(), uhr);
        return;
    }
    if (w->isHidden() || w->property(geht).toBool()) return;
    w->setProperty(geht, true);
    Uebergang* u = Bewegungen::blende(*w, false, Bewegung::sanft(), uhr);
    // The handler is connected at the first fade-out only, and the widget remembers it; otherwise
    // each further fade-out would add another.
    if (!w->property("wohnungenVerbunden").toBool()) {
        w->setProperty("wohnungenVerbunden", true);
        QObject::connect(u, &Uebergang::fertig, w, [w, geht] {
            // The property decides, not the signal: when the widget was asked back, the mark is
            // gone and the widget stays visible.
            if (!w->property(geht).toBool()) return;
            w->setProperty(geht, false);
            w->hide();
        });
    }
}

}  // namespace

WohnungenZeilen::WohnungenZeilen(QObject* eltern)
    : SchluesselListe([](const WohnungZeile& z) { return z.id; }, [](const WohnungZeile&) { return true; }, eltern) {}

// IdRolle carries the unit's id, which the click and context menu handlers read back. The label
// serves as display and accessible text; the delegate takes the unit itself from eintrag.
QVariant WohnungenZeilen::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || !gueltig(index.row())) return {};
    const WohnungZeile& z = eintrag(index.row());
    if (rolle == IdRolle) return z.id;
    if (rolle == Qt::DisplayRole || rolle == Qt::AccessibleTextRole) return z.bezeichnung();
    return {};
}

StandBalken::StandBalken(Uhr& uhr, QWidget* eltern) : QWidget(eltern), m_lauf(new Uebergang(uhr, this)) {
    setObjectName(QStringLiteral("wohnungenBalken"));
    setFixedHeight(8);
    // Each step of the transition only asks for a repaint; paintEvent then works out the segments
    // from its current value.
    connect(m_lauf, &Uebergang::wertGeaendert, this, qOverload<>(&QWidget::update));
}

void StandBalken::setzen(const WohnungZaehlung& z) {
    // zeigen passes the count on each refresh. Leaving early on an equal one keeps a running
    // movement from starting over.
    if (m_zaehlung == z) return;
    // The first count appears at once, since there is no earlier one to move from.
    if (m_zaehlung) {
        // From where the segments stand now, also in the middle of a change.
        m_von = segmente();
        // segmente() treats m_zaehlung as the target, so the starting positions have to be read
        // before it is replaced.
        m_zaehlung = z;
        m_lauf->starten(0, 1, Bewegung::sanft());
    }
    m_zaehlung = z;
    setAccessibleName(QString::number(z.frei) + QStringLiteral(" frei, ") + QString::number(z.reserviert) +
                      QStringLiteral(" reserviert, ") + QString::number(z.verkauft) + QStringLiteral(" verkauft"));
    update();
}

// The state's integer value is the index into the list of three, so the states must be numbered 0
// to 2. Without a count the three parts have no width.
QList<std::pair<double, double>> StandBalken::ziel(const std::optional<WohnungZaehlung>& z) const {
    QList<std::pair<double, double>> teile(3, {0.0, 0.0});
    if (!z) return teile;
    for (const auto& s : WohnungenKarteModell::segmente(*z, width())) teile[int(s.stand)] = {s.x, s.breite};
    // A state without units sits where the segments before it end.
    double ende = 0;
    // If the free units fill 0 to 100 and none is reserved, the reserved part gets x 100 and width
    // 0. When a unit becomes reserved, its segment grows from that seam and not from the left
    // edge.
    for (auto& [sx, sb] : teile) {
        if (sb <= 0) sx = ende;
        ende = sx + sb;
    }
    return teile;
}

// The segments as they stand at this moment: the target at rest, or a point between m_von and the
// target during a change. The target is computed from the present width, so a resize in
// mid-movement still ends in the right place.
QList<std::pair<double, double>> StandBalken::segmente() const {
    const QList<std::pair<double, double>> nach = ziel(m_zaehlung);
    if (!m_lauf->laeuft() || m_von.size() != 3) return nach;
    const QList<std::pair<double, double>>& von = m_von;
    const double t = m_lauf->wert();
    QList<std::pair<double, double>> jetzt;
    // Position and width move in step: a width going from 100 to 60 is 80 at half way. The lower
    // bound matters if the value passes 1: from 10 to 0 at 1.1 would give -1.
    for (int i = 0; i < 3; ++i)
        jetzt.append({von[i].first + (nach[i].first - von[i].first) * t,
                      std::max(0.0, von[i].second + (nach[i].second - von[i].second) * t)});
    return jetzt;
}

bool StandBalken::bewegtSich() const { return m_lauf->laeuft(); }

void StandBalken::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath kapsel;
    kapsel.addRoundedRect(QRectF(rect()), 4, 4);
    // The segments are plain rectangles. The clip rounds the bar's outer ends, while the seams
    // between states stay straight.
    p.setClipPath(kapsel);
    const QList<std::pair<double, double>> teile = segmente();
    for (Verkaufsstand s : {Verkaufsstand::frei, Verkaufsstand::reserviert, Verkaufsstand::verkauft}) {
        const auto [x, breite] = teile[int(s)];
        if (breite > 0) p.fillRect(QRectF(x, 0, breite, height()), farbe(s).jetzt());
    }
}

WohnungenKarte::WohnungenKarte(WohnungenKarteModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_uhr(&uhr) {
    setObjectName(QStringLiteral("wohnungenKarte"));
    const KatalogProjekt::Texte& t = m_modell.katalog().texte;
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(text(QStringLiteral("Wohnungen"), RivurSchrift::ueberschrift, RivurFarbe::text, this,
                         QStringLiteral("wohnungenTitel")));
    kopf->addStretch();
    m_waehlen = new QPushButton(this);
    umrandet(m_waehlen);
    m_waehlen->setObjectName(QStringLiteral("wohnungenWaehlen"));
    kopf->addWidget(m_waehlen);
    spalte->addLayout(kopf);

    m_leer = new Karte(16, 16, this);
    m_leer->setObjectName(QStringLiteral("wohnungenLeer"));
    auto* leer = new QVBoxLayout(m_leer);
    leer->setContentsMargins(0, 0, 0, 0);
    leer->setSpacing(8);
    leer->addWidget(text(t.leerTitel, RivurSchrift::textBetont, RivurFarbe::text, m_leer, QStringLiteral("leerTitel")));
    leer->addWidget(text(t.leerSatz, RivurSchrift::klein, RivurFarbe::textLeise, m_leer, QStringLiteral("leerSatz")));
    leer->addWidget(text(QStringLiteral("Wohnungen legen Sie im Web an."), RivurSchrift::klein, RivurFarbe::textLeise,
                         m_leer, QStringLiteral("leerWeb")));
    spalte->addWidget(m_leer);

    m_zahlen = new Karte(16, 20, this);
    m_zahlen->setObjectName(QStringLiteral("wohnungenZahlen"));
    auto* zahlen = new QVBoxLayout(m_zahlen);
    zahlen->setContentsMargins(0, 0, 0, 0);
    zahlen->setSpacing(12);
    m_zeile = text({}, RivurSchrift::klein, RivurFarbe::textLeise, m_zahlen, QStringLiteral("wohnungenZeile"));
    m_balken = new StandBalken(uhr, m_zahlen);
    zahlen->addWidget(m_zeile);
    zahlen->addWidget(m_balken);
    spalte->addWidget(m_zahlen);

    m_offline = new Statuszeile(QStringLiteral("wohnungenOffline"), RivurSchrift::fussnote, this);
    m_offline->setzen(t.projektOffline, QStringLiteral("eye.slash"), RivurFarbe::warnung, RivurFarbe::warnung);
    spalte->addWidget(m_offline);

    // The options are filled in by zeigen at the end of the constructor. The value -1 stands for
    // no filter; the others are the states' integer values.
    m_filter = new AuswahlPille({}, QVariant(-1), uhr, this);
    m_filter->setObjectName(QStringLiteral("wohnungenFilter"));
    m_filter->setAccessibleName(QStringLiteral("Verkaufsstand"));
    spalte->addWidget(m_filter);

    m_leiste = new QWidget(this);
    m_leiste->setObjectName(QStringLiteral("wohnungenLeiste"));
    auto* leiste = new QHBoxLayout(m_leiste);
    leiste->setContentsMargins(4, 0, 4, 0);
    leiste->setSpacing(12);
    m_ausgewaehlt = text({}, RivurSchrift::klein, RivurFarbe::text, m_leiste, QStringLiteral("wohnungenAusgewaehlt"));
    m_ausgewaehlt->setWordWrap(false);
    m_kreisel = new KreiselAnsicht(uhr, m_leiste);
    m_alle = new QPushButton(m_leiste);
    umrandet(m_alle);
    m_alle->setObjectName(QStringLiteral("wohnungenAlle"));
    m_menue = new QToolButton(m_leiste);
    m_menue->setObjectName(QStringLiteral("wohnungenMenue"));
    m_menue->setText(t.verkaufsstand);
    m_menue->setPopupMode(QToolButton::InstantPopup);
    knopfStil(m_menue, KnopfArt::umrandetBetont);
    auto* menue = new QMenu(m_menue);
    for (Verkaufsstand s : staende) {
        QAction* a = menue->addAction(m_modell.menueTitel(s));
        a->setObjectName(QStringLiteral("wohnungenStand-") + rohText(s));
        // The selection is read when the action fires, so the menu can be built once and still
        // apply to the units chosen by then.
        connect(a, &QAction::triggered, this, [this, s] { m_modell.standSetzen(s, m_modell.sichtbareAuswahl()); });
    }
    m_menue->setMenu(menue);
    leiste->addWidget(m_ausgewaehlt);
    leiste->addStretch();
    leiste->addWidget(m_kreisel);
    leiste->addWidget(m_alle);
    leiste->addWidget(m_menue);
    // Hidden from the start, so the first zeigen outside selection mode finds nothing to fade out.
    m_leiste->hide();
    spalte->addWidget(m_leiste);

    m_zeilen = new WohnungenZeilen(this);
    m_liste = new KartenListe(this);
    m_liste->setObjectName(QStringLiteral("wohnungenListe"));
    m_liste->setModel(m_zeilen);
    // setItemDelegate does not take ownership; the delegate is deleted with the list because the
    // list is its parent.
    m_liste->setItemDelegate(new ZeileMaler(m_modell, m_liste));
    m_liste->setFrameShape(QFrame::NoFrame);
    // The list is made as tall as its rows, so it has nothing to scroll.
    m_liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    m_liste->setMouseTracking(true);
    // The view's selection mirrors the chosen units (for accessibility); a click never selects.
    m_liste->setSelectionMode(QAbstractItemView::NoSelection);
    // A row's height follows the list's width (its details may wrap).
    m_liste->installEventFilter(this);
    spalte->addWidget(m_liste);

    m_keine = new Karte(16, 16, this);
    m_keine->setObjectName(QStringLiteral("wohnungenKeine"));
    auto* keine = new QVBoxLayout(m_keine);
    keine->setContentsMargins(0, 0, 0, 0);
    keine->addWidget(
        text(t.keineMitStand, RivurSchrift::klein, RivurFarbe::textLeise, m_keine, QStringLiteral("keineMitStand")));
    spalte->addWidget(m_keine);

    m_meldung = new Statuszeile(QStringLiteral("wohnungenMeldung"), RivurSchrift::fussnote, this);
    spalte->addWidget(m_meldung);
    m_ruetteln = Ruetteleffekt::anbringen(this, uhr);

    connect(m_waehlen, &QPushButton::clicked, &m_modell, &WohnungenKarteModell::waehlenUmschalten);
    connect(m_alle, &QPushButton::clicked, &m_modell, &WohnungenKarteModell::alleOderKeine);
    connect(m_filter, &AuswahlPille::auswahlGeaendert, this, [this](const QVariant& w) {
        const int n = w.toInt();
        m_modell.setzeFilter(n < 0 ? std::nullopt : std::optional<Verkaufsstand>(Verkaufsstand(n)));
    });
    // A click has two meanings: in selection mode it adds or removes the unit, otherwise it asks
    // the owner to open it.
    connect(m_liste, &QListView::clicked, this, [this](const QModelIndex& i) {
        const QUuid id = i.data(WohnungenZeilen::IdRolle).toUuid();
        if (m_modell.waehlt())
            m_modell.umschalten(id);
        else
            emit oeffnen(id);
    });
    connect(m_liste, &QListView::customContextMenuRequested, this, [this](const QPoint& punkt) {
        const QModelIndex i = m_liste->indexAt(punkt);
        if (!i.isValid()) return;
        QMenu* m = zeilenMenue(i.data(WohnungenZeilen::IdRolle).toUuid(), this);
        // popup returns at once and the menu lives on, so it is created on the heap and deletes
        // itself when closed.
        m->setAttribute(Qt::WA_DeleteOnClose);
        // For a scroll area the signal gives the point in viewport coordinates, so the viewport
        // has to translate it, not the list.
        m->popup(m_liste->viewport()->mapToGlobal(punkt));
    });
    connect(&m_modell, &WohnungenKarteModell::geaendert, this, &WohnungenKarte::zeigen);
    zeigen();
}

// Builds the menu for one unit without showing it; showing and deleting it is up to the caller.
// The id is captured by value, so the actions keep their unit even if the rows change while the
// menu is open.
QMenu* WohnungenKarte::zeilenMenue(const QUuid& id, QWidget* eltern) {
    auto* m = new QMenu(eltern);
    m->setObjectName(QStringLiteral("wohnungZeilenMenue"));
    QAction* auf =
        m->addAction(Symbole::icon(QStringLiteral("arrow.right"), RivurFarbe::text.jetzt()), QStringLiteral("Öffnen"));
    auf->setObjectName(QStringLiteral("wohnungOeffnen"));
    connect(auf, &QAction::triggered, this, [this, id] { emit oeffnen(id); });
    QMenu* stand = m->addMenu(m_modell.katalog().texte.verkaufsstand);
    for (Verkaufsstand s : staende) {
        QAction* a = stand->addAction(m_modell.menueTitel(s));
        a->setObjectName(QStringLiteral("wohnungStand-") + rohText(s));
        // Applies to this unit alone, whatever else is selected.
        connect(a, &QAction::triggered, this, [this, s, id] { m_modell.standSetzen(s, {id}); });
    }
    return m;
}

void WohnungenKarte::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A widget gets a show event each time it reappears; the flag limits the loading to the first.
    if (m_erschienen) return;
    m_erschienen = true;
    m_modell.laden();
}

bool WohnungenKarte::eventFilter(QObject* o, QEvent* e) {
    // Only a new width matters. listenHoeheSetzen changes the list's height, which comes back here
    // as another resize, and without the comparison it would run again for its own change.
    if (o == m_liste && e->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(e)->size().width() != static_cast<QResizeEvent*>(e)->oldSize().width())
        listenHoeheSetzen();
    return QWidget::eventFilter(o, e);
}

// The list as tall as its rows at its width, laid out afresh (a row's height may have changed
// with the width, the selection mode or the rows).
void WohnungenKarte::listenHoeheSetzen() {
    const int breite = m_liste->width() - 2;
    // The 2 are the outline above and below, as in the width. Three plain rows give 2 + 3 * 64 =
    // 194.
    int hoehe = 2;
    for (int i = 0; i < m_zeilen->rowCount(); ++i) hoehe += zeilenHoeheFuer(m_modell, m_zeilen->eintrag(i), breite);
    m_liste->setFixedHeight(hoehe);
    // The view keeps the row positions of its last layout, so new heights need a fresh one even if
    // the total stays the same.
    m_liste->doItemsLayout();
    m_liste->viewport()->update();
}

// Brings the card in line with the model and can be called at any time. It compares before it
// touches the filter's options and the result line, so a refresh without news there leaves them
// undisturbed.
void WohnungenKarte::zeigen() {
    const QList<WohnungZeile> sichtbar = m_modell.sichtbar();
    const WohnungZaehlung z = m_modell.zaehlung();
    const bool leer = z.gesamt == 0;
    m_waehlen->setVisible(!leer);
    m_waehlen->setText(m_modell.waehlt() ? QStringLiteral("Fertig") : QStringLiteral("Auswählen"));
    m_leer->setVisible(leer);
    m_zahlen->setVisible(!leer);
    if (!leer) {
        // The number rolls to a new count; a new total is a new unit text.
        if (m_frei && m_freiGesamt == z.gesamt) {
            m_frei->setzeWert(z.frei);
        } else {
            // Before the first count m_frei is null, and delete then does nothing.
            delete m_frei;
            m_frei = new Kennzahl(z.frei, QStringLiteral("von ") + QString::number(z.gesamt) + QStringLiteral(" frei"),
                                  56, *m_uhr, m_zahlen);
            m_frei->setObjectName(QStringLiteral("wohnungenFrei"));
            // Position 0 keeps a rebuilt number above the line of counts and the bar.
            static_cast<QVBoxLayout*>(m_zahlen->layout())->insertWidget(0, m_frei);
            m_freiGesamt = z.gesamt;
        }
        const auto titel = [this](Verkaufsstand s) { return m_modell.katalog().verkaufsstandTitel(rohText(s)); };
        m_zeile->setText(QString::number(z.reserviert) + QLatin1Char(' ') + titel(Verkaufsstand::reserviert) +
                         QStringLiteral("    ") + QString::number(z.verkauft) + QLatin1Char(' ') +
                         titel(Verkaufsstand::verkauft) + QStringLiteral("    ") + QString::number(z.online) +
                         QStringLiteral(" online"));
        m_balken->setzen(z);
    }
    m_offline->setVisible(!leer && m_modell.offlineHinweis());
    m_filter->setVisible(!leer);
    QList<AuswahlPille::Option> optionen{{QVariant(-1), m_modell.filterTitel(std::nullopt)}};
    for (Verkaufsstand s : staende) optionen.append({QVariant(int(s)), m_modell.filterTitel(s)});
    bool gleich = optionen.size() == m_filter->optionen().size();
    for (int i = 0; gleich && i < optionen.size(); ++i)
        gleich = optionen[i].wert == m_filter->optionen()[i].wert && optionen[i].titel == m_filter->optionen()[i].titel;
    if (!gleich) m_filter->setzeOptionen(optionen);
    m_filter->setzeAuswahl(m_modell.filter() ? QVariant(int(*m_modell.filter())) : QVariant(-1));
    blenden(m_leiste, !leer && m_modell.waehlt(), *m_uhr);
    // The count, the menu's enabled state and the bulk change rest on the same set: the chosen
    // units that the current filter shows.
    const QList<QUuid> auswahl = m_modell.sichtbareAuswahl();
    m_ausgewaehlt->setText(QString::number(auswahl.size()) + QStringLiteral(" ausgewählt"));
    m_kreisel->setVisible(m_modell.arbeitet());
    m_alle->setText(m_modell.alleText());
    m_menue->setEnabled(!auswahl.isEmpty() && !m_modell.arbeitet());
    // The rows go in before the selection is built, because the indexes below must point to the
    // new rows and row i must be sichtbar[i].
    m_zeilen->setzen(sichtbar);
    QItemSelection gewaehlt;
    for (int i = 0; i < int(sichtbar.size()); ++i)
        if (m_modell.waehlt() && m_modell.gewaehlt(sichtbar[i].id))
            gewaehlt.select(m_zeilen->index(i), m_zeilen->index(i));
    // NoSelection only stops the user from selecting; the selection model still accepts this call.
    // Outside selection mode the empty selection clears what was marked.
    m_liste->selectionModel()->select(gewaehlt, QItemSelectionModel::ClearAndSelect);
    m_liste->setVisible(!leer && !sichtbar.isEmpty());
    listenHoeheSetzen();
    // This card is for a filter without matches; a project that has no units at all shows m_leer
    // instead.
    m_keine->setVisible(!leer && sichtbar.isEmpty());
    // The result line fades in with each new text and out when a change starts.
    const auto& meldung = m_modell.meldung();
    // An unchanged text that is still visible does not fade in again on each refresh. Once the
    // line is hidden, the same text counts as new.
    if (meldung && (m_meldung->isHidden() || meldung->text != m_meldung->textFeld()->text())) {
        // A done change is quiet: its tick in the secondary colour like its text.
        if (meldung->fehler)
            m_meldung->setzen(meldung->text, Statuszeile::Art::fehler);
        else
            m_meldung->setzen(meldung->text, QStringLiteral("checkmark.circle"), RivurFarbe::textLeise,
                              RivurFarbe::textLeise);
        // Takes back the mark that blenden may have set; otherwise the end of a running fade-out
        // would hide the new text.
        m_meldung->setProperty("wohnungenGeht", false);
        Bewegungen::blende(*m_meldung, true, Bewegung::sanft(), *m_uhr);
    } else if (!meldung) {
        blenden(m_meldung, false, *m_uhr);
    }
    m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler());
}
