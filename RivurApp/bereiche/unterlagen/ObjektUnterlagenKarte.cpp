/*
 * Builds the card of a listing's documents: a heading with the count, a box of collapsible blocks
 * above a drop zone, and a message line. The card holds no documents itself: clicks, drops and
 * menu actions go to the model, mostly as tasks through its starten, and the model's signals lead
 * back into methods that redraw. A change of the listing or of the open blocks takes down the
 * block widgets and builds them anew, so anything that has to survive this (audio models, closing
 * content, which blocks were open) is kept in members of the card. Because a rebuild can come
 * while a click is still being handled, old widgets are detached at once and deleted later, and
 * handlers capture documents by value.
 */
#include "bereiche/unterlagen/ObjektUnterlagenKarte.h"

#include "teile/ObjektBild.h"
#include "design/Oeffner.h"
#include "bereiche/unterlagen/TonZeile.h"
#include "bereiche/unterlagen/TonZeileModell.h"
#include "bereiche/unterlagen/UnterlagenBildAnsicht.h"
#include "design/KnopfSymbol.h"
#include "design/Knopfname.h"
#include "design/Beschriftung.h"
#include "design/DokumentVorschau.h"
#include "design/Eingabe.h"
#include "design/Etikett.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Umbruch.h"
#include "design/Werkzeugknopf.h"
#include "design/Zustandsknopf.h"
#include "design/Kurzinfo.h"
#include "kern/Zeigbar.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Modell = ObjektUnterlagenKarteModell;

// Room for the longest badge.
constexpr int kachelSeite = 124;

// Copies handed to another program stay until the application quits.
QList<PrivateDatei>& externeKopien() {
    // Created on the first call and destroyed at program exit. zeigen() appends a copy for each
    // file it hands out and nothing takes one back, so the list grows with every file opened
    // outside.
    static QList<PrivateDatei> kopien;
    return kopien;
}

// The label is 24 wide whatever the symbol's size. With the row spacing of 12 this puts the text
// beside it at 36, the indent that separators, badges and audio rows repeat; change one and the
// others have to follow. The pixmap is drawn for the parent's pixel ratio, or for 1.0 without a
// parent.
QLabel* symbolBild(const QString& name, int seite, QWidget* eltern) {
    auto* l = new QLabel(eltern);
    l->setPixmap(QPixmap::fromImage(Symbole::bild(name, QSize(seite, seite), RivurFarbe::textLeise.jetzt(),
                                                  eltern ? eltern->devicePixelRatioF() : 1.0)));
    l->setFixedWidth(24);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The header of a block: symbol, title, count and a chevron turned down while open.
class BlockKopf : public QAbstractButton {
public:
    // The strings are moved into the members first, so the body has to read m_titel and m_zahl;
    // the parameters are already emptied. The accessible name joins both, as in "Papierkorb, 2",
    // since the painted text is not available to a screen reader.
    BlockKopf(QString symbol, QString titel, QString zahl, bool offen, QWidget* eltern)
        : QAbstractButton(eltern),
          m_symbol(std::move(symbol)),
          m_titel(std::move(titel)),
          m_zahl(std::move(zahl)),
          m_offen(offen) {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(m_titel + QStringLiteral(", ") + m_zahl);
        setAccessibleDescription(offen ? QStringLiteral("offen") : QStringLiteral("zu"));
    }
    QSize sizeHint() const override { return {200, 44}; }
    QSize minimumSizeHint() const override { return {80, 44}; }

protected:
    // Laid out from the right, so that a long title gives way and never the count. At a width of
    // 300, rechts is 286 and the chevron is centred at 292; a count 10 wide spans 264 to 274, and
    // the title gets 36 to 256, which keeps 8 free before the count.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        Symbole::malen(p, QRectF(2, r.center().y() - 9, 18, 18), m_symbol, RivurFarbe::textLeise.jetzt());
        const QFont zahlSchrift = RivurSchrift::fussnote();
        const qreal zahlBreite = QFontMetricsF(zahlSchrift).horizontalAdvance(m_zahl);
        const qreal rechts = r.width() - 14;
        p.setFont(zahlSchrift);
        p.setPen(RivurFarbe::textBlass.jetzt());
        p.drawText(QRectF(rechts - 12 - zahlBreite, 0, zahlBreite, r.height()), Qt::AlignVCenter, m_zahl);
        p.setFont(RivurSchrift::textBetont());
        p.setPen(RivurFarbe::text.jetzt());
        // In a very narrow header the remainder turns negative; the lower bound of 0 keeps the
        // rectangle valid and the title is then elided away.
        const QRectF titel(36, 0, std::max(0.0, rechts - 12 - zahlBreite - 8 - 36), r.height());
        p.drawText(titel, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(p.font()).elidedText(m_titel, Qt::ElideRight, titel.width()));
        p.save();
        p.translate(rechts + 6, r.center().y());
        // While a transition runs its value is the angle, otherwise the resting angle of the
        // state. The symbol points right at 0, and 90 turns it clockwise to point down, because y
        // grows downwards.
        p.rotate(m_drehung && m_drehung->laeuft() ? m_drehung->wert() : (m_offen ? 90 : 0));
        Symbole::malen(p, QRectF(-6, -6, 12, 12), QStringLiteral("chevron.right"), RivurFarbe::textBlass.jetzt());
        p.restore();
    }

public:
    // The chevron turns from the other state to this one with the card's motion.
    void drehen(Uhr& uhr) {
        // The header is built with its new state already set, so the turn begins at the opposite
        // angle. The transition is a child of the header, which is how bloeckeBauen() finds and
        // ends it when the block is taken down.
        m_drehung = new Uebergang(uhr, this);
        connect(m_drehung, &Uebergang::wertGeaendert, this, qOverload<>(&QWidget::update));
        m_drehung->starten(m_offen ? 0 : 90, m_offen ? 90 : 0, Bewegung::sanft());
    }

private:
    QString m_symbol, m_titel, m_zahl;
    bool m_offen;
    Uebergang* m_drehung = nullptr;
};

// The box: the card look, its outline turning from 1 pixel `linie` into 1.5 pixels `textLeise`
// while files are dragged over it (the gentle motion).
class Kasten : public Karte {
public:
    Kasten(Uhr& uhr, QWidget* eltern) : Karte(16, 0, eltern) {
        // One transition serves both directions for the life of the box; its value from 0 to 1 is
        // the share that paintEvent() mixes with.
        m_ziehen = new Uebergang(uhr, this);
        connect(m_ziehen, &Uebergang::wertGeaendert, this, qOverload<>(&QWidget::update));
    }
    void setzeZiehen(bool an) {
        // Compared with the target and not with the current value: a repeated call during the
        // motion would otherwise start it again.
        if (an == (m_ziehen->ziel() > 0)) return;
        // Starting from the current value lets a drag that leaves halfway turn back from there
        // without a jump.
        m_ziehen->starten(m_ziehen->wert(), an ? 1 : 0, Bewegung::sanft());
        // Nobody sees the motion in a hidden window, so the end state is taken at once.
        if (!window()->isVisible()) m_ziehen->abschliessen();
    }
    // 0 at rest, 1 while files are over the box.
    double ziehAnteil() const { return std::clamp(m_ziehen->wert(), 0.0, 1.0); }

protected:
    void paintEvent(QPaintEvent* e) override {
        // The card's own look comes first; the changing outline is then painted over the one
        // already there. At rest nothing is added and the plain card remains.
        Karte::paintEvent(e);
        const double a = ziehAnteil();
        if (a <= 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor von = RivurFarbe::linie.jetzt();
        const QColor nach = RivurFarbe::textLeise.jetzt();
        // Linear mix of two channel values: at a share of 0.5 each channel lies midway between the
        // colours and the pen is 1.25 wide.
        auto mitte = [a](double x, double y) { return x + (y - x) * a; };
        const QColor farbe = QColor::fromRgbF(mitte(von.redF(), nach.redF()), mitte(von.greenF(), nach.greenF()),
                                              mitte(von.blueF(), nach.blueF()), mitte(von.alphaF(), nach.alphaF()));
        p.strokePath(abgerundet(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16), QPen(farbe, 1 + 0.5 * a));
    }

private:
    Uebergang* m_ziehen;
};

// The layout is always a QVBoxLayout. zeile(), ablage() and textbausteineInhalt() rely on that
// when they cast w->layout() to add nested layouts.
QWidget* spalte(QWidget* eltern, int abstand, QMargins rand = {}) {
    auto* w = new QWidget(eltern);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(rand);
    l->setSpacing(abstand);
    return w;
}

}  // namespace

// An open block's content in a frame that shows its share of the content's height, the
// content standing at the frame's bottom: opening, the frame grows while the content moves in
// from the top edge and fades in; closing, the other way, and the frame goes at the end.
class Klappe : public QWidget {
public:
    // The content gets no layout here: anordnen() places it by hand, since it has to stand partly
    // outside the frame while moving. The size policy must announce height for width, or the
    // surrounding layout would use the size hint alone and wrapped text would get the wrong
    // height.
    Klappe(QWidget* innen, QWidget* eltern) : QWidget(eltern), m_innen(innen) {
        innen->setParent(this);
        innen->installEventFilter(this);
        QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politik.setHeightForWidth(true);
        setSizePolicy(politik);
    }
    QWidget* innen() const { return m_innen; }
    void oeffnen(Uhr& uhr) { bewegen(true, uhr); }
    // The closing content is still visible but belongs to a block that is already shut, so clicks
    // pass through it from the first moment.
    void schliessen(Uhr& uhr) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        bewegen(false, uhr);
    }
    // Without a transition the content stands fully open, which is the case for blocks built open
    // without motion. The clamp keeps a value beyond either end from giving a negative or
    // oversized height.
    double anteil() const {
        if (!m_bewegung) return 1;
        return std::clamp(m_bewegung->wert(), 0.0, 1.0);
    }

    bool hasHeightForWidth() const override { return true; }
    // The height the layout sees during the motion: content 200 high at a share of 0.25 gives a
    // frame of 50, and the blocks below move up or down with it.
    int heightForWidth(int breite) const override { return int(std::lround(voll(breite) * anteil())); }
    QSize sizeHint() const override {
        const QSize s = m_innen->sizeHint();
        // Before the first layout pass the width is 0; the content's preferred width then stands
        // in, so the height is not worked out for no width at all.
        return {s.width(), heightForWidth(width() > 0 ? width() : s.width())};
    }
    // Never squeezed below its share: the content would be cut.
    QSize minimumSizeHint() const override { return {m_innen->minimumSizeHint().width(), sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent*) override { anordnen(); }
    // The filter watches only and returns false, so the content still handles its own event. It is
    // needed because a frame without a layout is not told when its child wants another size.
    bool eventFilter(QObject* o, QEvent* e) override {
        // The content's own layout changed (a row's indicator, a player): the frame follows.
        if (o == m_innen && e->type() == QEvent::LayoutRequest) {
            updateGeometry();
            anordnen();
        }
        return false;
    }

private:
    // The content's full height at this width. Content without height for width yields -1 and
    // falls back to its size hint; in both cases its minimum height is the lower limit.
    int voll(int breite) const {
        const int h = m_innen->hasHeightForWidth() ? m_innen->heightForWidth(breite) : -1;
        return std::max(h >= 0 ? h : m_innen->sizeHint().height(), m_innen->minimumSizeHint().height());
    }
    // The content keeps its full height and is aligned to the frame's bottom: with a frame of 50
    // and content of 200 it stands at y = -150, so its last 50 pixels show and the frame clips the
    // rest.
    void anordnen() {
        const int h = voll(width());
        m_innen->setGeometry(0, height() - h, width(), h);
    }
    void bewegen(bool auf, Uhr& uhr) {
        // The share is read before the old transition is deleted, since anteil() takes it from
        // there. A block closed while still opening therefore closes from where it stands; without
        // an earlier transition the start is the opposite end.
        const double von = m_bewegung ? anteil() : (auf ? 0 : 1);
        delete m_bewegung.data();
        m_bewegung = new Uebergang(uhr, this);
        // The geometry update makes the outer layout ask for the new height; the content is placed
        // again right away, because a resize event comes only if the frame's size really changes.
        connect(m_bewegung, &Uebergang::wertGeaendert, this, [this] {
            updateGeometry();
            anordnen();
        });
        if (!auf)
            connect(m_bewegung, &Uebergang::fertig, this, [this] {
                // Hiding takes the frame out of the layout at once. Deletion waits for the event
                // loop, because the signal comes from a transition that is a child of this frame.
                hide();
                deleteLater();
            });
        m_bewegung->starten(von, auf ? 1 : 0, Bewegung::sanft());
        // The fade is an effect on the content and runs beside the height with the same motion, so
        // both end together.
        Bewegungen::blende(*m_innen, auf, Bewegung::sanft(), uhr);
    }

    QWidget* m_innen;
    // Taking the old blocks down deletes their transitions first.
    QPointer<Uebergang> m_bewegung;
};

ObjektUnterlagenKarte::ObjektUnterlagenKarte(ObjektUnterlagenKarteModell& modell, Teile teile, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_teile(std::move(teile)) {
    setObjectName(QStringLiteral("unterlagenKarte"));
    // The caller may pass its own opener. Otherwise local files are opened as documents and other
    // addresses are handed on as web addresses.
    if (!m_teile.oeffnen)
        m_teile.oeffnen = [](const QUrl& u) {
            return u.isLocalFile() ? Oeffner::dokument(u.toLocalFile()) : Oeffner::adresse(u, Oeffner::web);
        };
    // Set on the card itself, so files can be dropped anywhere on it and not just on the drop
    // zone.
    setAcceptDrops(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);

    auto* kopf = new QHBoxLayout;
    auto* titel =
        new Beschriftung(m_modell.text(QStringLiteral("titel")), RivurSchrift::ueberschrift, RivurFarbe::text, this);
    titel->setObjectName(QStringLiteral("unterlagenTitel"));
    kopf->addWidget(titel);
    kopf->addStretch();
    m_anzahl = new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textBlass, this);
    m_anzahl->setObjectName(QStringLiteral("unterlagenAnzahl"));
    kopf->addWidget(m_anzahl);
    l->addLayout(kopf);

    m_kasten = new Kasten(m_teile.uhr, this);
    m_kasten->setObjectName(QStringLiteral("unterlagenKasten"));
    auto* kasten = new QVBoxLayout(m_kasten);
    kasten->setContentsMargins(16, 0, 16, 0);
    kasten->setSpacing(0);
    // The blocks have a container of their own, so a rebuild can empty its layout while the drop
    // zone below stays in place.
    m_bloecke = new QWidget(m_kasten);
    m_bloeckeLayout = new QVBoxLayout(m_bloecke);
    m_bloeckeLayout->setContentsMargins(0, 0, 0, 0);
    m_bloeckeLayout->setSpacing(0);
    kasten->addWidget(m_bloecke);
    m_trenner = new Haarlinie(Qt::Horizontal, m_kasten);
    kasten->addWidget(m_trenner);
    kasten->addWidget(ablage(m_kasten));
    l->addWidget(m_kasten);

    // The line shakes and its frame fades (a widget carries one effect).
    m_meldungZeile = new QWidget(this);
    m_meldungZeile->setObjectName(QStringLiteral("unterlagenMeldungZeile"));
    auto* ml = new QVBoxLayout(m_meldungZeile);
    ml->setContentsMargins(0, 0, 0, 0);
    m_meldung = new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, m_meldungZeile);
    m_meldung->setObjectName(QStringLiteral("unterlagenMeldung"));
    // Plain text, so that characters in a message are never read as markup.
    m_meldung->setTextFormat(Qt::PlainText);
    m_meldung->setWordWrap(true);
    m_ruetteln = Ruetteleffekt::anbringen(m_meldung, m_teile.uhr);
    ml->addWidget(m_meldung);
    l->addWidget(m_meldungZeile);

    connect(&m_modell, &Modell::objektGeaendert, this, [this] {
        kopfZeigen();
        bloeckeBauen();
    });
    // A click on a header only tells the model; this signal then rebuilds the blocks. The open
    // state thus has one source, and the card never switches a block on its own.
    connect(&m_modell, &Modell::offenGeaendert, this, &ObjektUnterlagenKarte::bloeckeBauen);
    connect(&m_modell, &Modell::laeuftGeaendert, this, &ObjektUnterlagenKarte::laeuftZeigen);
    connect(&m_modell, &Modell::meldungGeaendert, this, &ObjektUnterlagenKarte::meldungZeigen);
    // Only the indicator changes: the rows (and a playing audio row) stay.
    connect(&m_modell, &Modell::oeffnetGeaendert, this, [this] {
        // The indicators are keyed by entry id, so at most the entry that the model names as
        // opening shows one; an id that matches none hides them all.
        for (auto it = m_kreisel.cbegin(); it != m_kreisel.cend(); ++it)
            if (it.value()) it.value()->setVisible(m_modell.oeffnet() == it.key());
    });
    connect(&m_modell, &Modell::ansehen, this, &ObjektUnterlagenKarte::zeigen);
    // The first filling has to come after ablage() has run: bloeckeBauen() ends in laeuftZeigen(),
    // which writes to the symbol, title and button created there.
    kopfZeigen();
    bloeckeBauen();
    meldungZeigen();
}

void ObjektUnterlagenKarte::kopfZeigen() {
    // With a count of 0 the label is emptied and hidden, so no zero stands beside the title.
    const qint64 n = m_modell.unterlagen().anzahl;
    m_anzahl->setText(n >= 1 ? QString::number(n) : QString());
    m_anzahl->setVisible(n >= 1);
}

void ObjektUnterlagenKarte::meldungZeigen() {
    const auto& m = m_modell.meldung();
    // In and out with a fade; the last text stays while the line fades out.
    Bewegungen::sichtbar(*m_meldungZeile, m.has_value(), Bewegung::sanft(), m_teile.uhr);
    if (!m) return;
    m_meldung->setText(m->text);
    m_meldung->setzeFarbe(m->fehler ? RivurFarbe::fehler : RivurFarbe::erfolg);
    // The trigger is the model's failure counter and not the text, so two failures with the same
    // wording can still be told apart.
    m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler());
}

// Shows whether a task is running: the registered buttons are locked, and the drop zone changes
// its symbol and title. It runs on the model's signal and at the end of each rebuild, because
// newly built buttons know nothing of a task already under way.
void ObjektUnterlagenKarte::laeuftZeigen() {
    const bool laeuft = m_modell.laeuft();
    for (const QPointer<QWidget>& w : std::as_const(m_gesperrt))
        if (w) w->setEnabled(!laeuft);
    m_ablageSymbol->setPixmap(QPixmap::fromImage(
        Symbole::bild(laeuft ? QStringLiteral("arrow.up.circle") : QStringLiteral("tray.and.arrow.down"), QSize(22, 22),
                      RivurFarbe::textLeise.jetzt(), devicePixelRatioF())));
    // A new title of the drop zone fades in.
    const QString titel = m_modell.text(laeuft ? QStringLiteral("laedt") : QStringLiteral("ablegen"));
    // The comparison needs the old text, so it comes before setText(). An unchanged title does not
    // fade again, which matters because every rebuild passes through here.
    if (titel != m_ablageTitel->text() && m_ablageTitel->isVisible())
        Bewegungen::blende(*m_ablageTitel, true, Bewegung::sanft(), m_teile.uhr);
    m_ablageTitel->setText(titel);
    m_auswaehlen->setEnabled(!laeuft);
}

void ObjektUnterlagenKarte::setzeZiehen(bool an) {
    // Drag events may repeat the same state; only a change reaches the box. The cast holds because
    // the constructor creates m_kasten as a Kasten.
    if (m_ziehen == an) return;
    m_ziehen = an;
    static_cast<Kasten*>(m_kasten)->setzeZiehen(an);
}

double ObjektUnterlagenKarte::ziehAnteil() const { return static_cast<const Kasten*>(m_kasten)->ziehAnteil(); }

// Rebuilds the blocks in a fixed sequence: set aside the content that is about to close, take down
// the old blocks, build the new ones, then remember the open state for the next comparison. The
// audio rows are sorted out last, when it is known which documents remain.
void ObjektUnterlagenKarte::bloeckeBauen() {
    // The builders below register their buttons and indicators anew; the old entries belong to
    // widgets that are about to go.
    m_gesperrt.clear();
    m_kreisel.clear();
    // The content of a block the agent closes stays to close with the motion.
    if (m_gebaut && isVisible() && !Bewegung::reduziert())
        for (const QString& id : std::as_const(m_warOffen))
            if (!m_modell.offen().contains(id))
                if (auto* k = m_bloecke->findChild<Klappe*>(QStringLiteral("blockKlappe-") + id)) {
                    // Moved out of its old block before the loop below, which would otherwise
                    // delete its transitions and then the frame along with the block. block()
                    // picks it up again from m_schliessend.
                    k->setParent(m_bloecke);
                    k->hide();
                    m_schliessend.insert(id, k);
                }
    while (QLayoutItem* alt = m_bloeckeLayout->takeAt(0)) {
        if (QWidget* w = alt->widget()) {
            // Out of the tree at once; deleted later, since a click inside it may be running. Its
            // transitions end now, so none reads the clock after the card.
            w->hide();
            w->setParent(nullptr);
            qDeleteAll(w->findChildren<Uebergang*>());
            w->deleteLater();
        }
        // The layout item does not own its widget, so deleting it at once leaves the widget alive
        // for its later deletion.
        delete alt;
    }
    const ObjektUnterlagen u = m_modell.unterlagen();
    const auto& katalog = m_modell.katalog();
    int anzahl = 0;
    // A separator goes before every block but the first: three blocks get two lines. The count
    // also decides below whether the container and the line above the drop zone are shown.
    auto hinzu = [&](QWidget* w) {
        if (anzahl++ > 0) m_bloeckeLayout->addWidget(new Haarlinie(Qt::Horizontal, m_bloecke));
        m_bloeckeLayout->addWidget(w);
    };
    if (u.textbausteine) {
        const auto t = *u.textbausteine;
        // The content builder is passed as a function because block() calls it only for an open
        // block; closed blocks cost just their header. The count reads as "2/3" when two texts
        // exist.
        hinzu(block(
            QStringLiteral("textbausteine"), QStringLiteral("sparkles"), m_modell.text(QStringLiteral("textbausteine")),
            QString::number(t.anzahl()) + QStringLiteral("/3"),
            [this, t](QWidget* e) { return textbausteineInhalt(t, e); }, m_bloecke));
    }
    for (const ObjektUnterlagen::Gruppe& g : u.gruppen) {
        // Without a catalog the group's key itself serves as the title, so the block is still
        // there and can be opened.
        const QString titel = katalog ? katalog->gruppenTitel(g.gruppe) : g.gruppe;
        hinzu(block(
            g.gruppe, Modell::symbol(g.gruppe, Modell::gruppenSymbole()), titel, QString::number(g.eintraege.size()),
            [this, g](QWidget* e) { return gruppenInhalt(g, e); }, m_bloecke));
    }
    if (!u.papierkorb.isEmpty())
        hinzu(block(
            QStringLiteral("papierkorb"), QStringLiteral("trash"), m_modell.text(QStringLiteral("papierkorb")),
            QString::number(u.papierkorb.size()), [this](QWidget* e) { return papierkorbInhalt(e); }, m_bloecke));
    // Blocks that went meanwhile take their closing content with them.
    qDeleteAll(m_schliessend);
    m_schliessend.clear();
    m_bloecke->setVisible(anzahl > 0);
    m_trenner->setVisible(anzahl > 0);
    // Stored only after the blocks are built: block() compares the model's state with the previous
    // one in m_warOffen, and set any earlier the two would be equal and nothing would move.
    // Likewise m_gebaut keeps the very first build still.
    m_warOffen = m_modell.offen();
    m_gebaut = true;
    // Audio rows of documents no longer shown stop and go.
    QSet<QString> tonPfade;
    for (const auto& g : u.gruppen)
        for (const auto& e : g.eintraege)
            if (e.art == u"audio") tonPfade.insert(e.id());
    // Two cases: a document that has gone loses its model and its entry, while one that is merely
    // out of sight because the block "ton" is closed is told so with entfernt() and keeps its
    // model for the next opening. erase() returns the next entry, hence the continue past the
    // increment.
    for (auto it = m_toene.begin(); it != m_toene.end();) {
        if (!tonPfade.contains(it.key()) || !m_modell.offen().contains(QStringLiteral("ton"))) {
            it.value()->entfernt();
            if (!tonPfade.contains(it.key())) {
                it.value()->deleteLater();
                it = m_toene.erase(it);
                continue;
            }
        }
        ++it;
    }
    laeuftZeigen();
}

// Builds one block from header and, if open, content. The content takes one of three ways: built
// new and shown at once, built new and moved open, or, for a block just closed, the old content
// taken back so that it can move shut. A block that was closed before gets a header alone.
QWidget* ObjektUnterlagenKarte::block(const QString& id, const QString& symbol, const QString& titel,
                                      const QString& zahl, const std::function<QWidget*(QWidget*)>& inhalt,
                                      QWidget* eltern) {
    const bool offen = m_modell.offen().contains(id);
    QWidget* w = spalte(eltern, 0);
    w->setObjectName(QStringLiteral("block-") + id);
    auto* kopf = new BlockKopf(symbol, titel, zahl, offen, w);
    kopf->setObjectName(QStringLiteral("blockKopf-") + id);
    // The click leads through the model back to bloeckeBauen(), which takes down this very header
    // while its signal is still running; that is why old blocks are deleted later.
    connect(kopf, &QAbstractButton::clicked, this, [this, id] { m_modell.umschalten(id); });
    w->layout()->addWidget(kopf);
    // A block opened or closed by the agent moves with the gentle motion: the chevron turns and
    // the content fades in; under reduce motion nothing moves.
    const bool bewegt = m_gebaut && isVisible() && !Bewegung::reduziert() && offen != m_warOffen.contains(id);
    if (bewegt) kopf->drehen(m_teile.uhr);
    if (offen) {
        QWidget* innen = inhalt(w);
        innen->setObjectName(QStringLiteral("blockInhalt-") + id);
        // The widget's own margins add to those of its layout, so the 12 at the bottom come on top
        // of whatever the content builder has set.
        innen->setContentsMargins(0, 0, 0, 12);
        auto* klappe = new Klappe(innen, w);
        klappe->setObjectName(QStringLiteral("blockKlappe-") + id);
        w->layout()->addWidget(klappe);
        if (bewegt) klappe->oeffnen(m_teile.uhr);
    } else if (Klappe* klappe = bewegt ? m_schliessend.take(id) : nullptr) {
        klappe->setParent(w);
        w->layout()->addWidget(klappe);
        // The frame was hidden when it was set aside and a new parent does not bring it back, so
        // it has to be shown explicitly.
        klappe->show();
        klappe->schliessen(m_teile.uhr);
    }
    return w;
}

QWidget* ObjektUnterlagenKarte::gruppenInhalt(const ObjektUnterlagen::Gruppe& gruppe, QWidget* eltern) {
    // These two groups show their files as picture tiles; other groups list them as rows.
    if (gruppe.gruppe == u"bilder" || gruppe.gruppe == u"uebernommen") return bilderRaster(gruppe, eltern);
    QWidget* w = spalte(eltern, 0);
    for (qsizetype i = 0; i < gruppe.eintraege.size(); ++i) {
        if (i > 0) {
            auto* linie = new Haarlinie(Qt::Horizontal, w);
            // The line starts at 36, below the names, and leaves the symbol column free.
            linie->setContentsMargins(36, 0, 0, 0);
            w->layout()->addWidget(linie);
        }
        w->layout()->addWidget(zeile(gruppe.eintraege.at(i), w));
    }
    return w;
}

// One document as a row: symbol, name with size, opening indicator and action menu, below them
// badges and, for audio, the player. Object names carry the raw file name, while what is shown or
// read aloud goes through Text::zeigbar().
QWidget* ObjektUnterlagenKarte::zeile(const ObjektUnterlagen::Eintrag& eintrag, QWidget* eltern) {
    const Unterlage& datei = eintrag.datei;
    const bool audio = eintrag.art == u"audio";
    QWidget* w = spalte(eltern, 8, QMargins(0, 12, 0, 12));
    w->setObjectName(QStringLiteral("zeile:") + datei.name());
    auto* haupt = new QHBoxLayout;
    haupt->setSpacing(12);
    haupt->addWidget(symbolBild(Modell::symbol(eintrag.art, Modell::artSymbole()), 18, w), 0, Qt::AlignTop);

    auto* name = new QPushButton(w);
    name->setObjectName(QStringLiteral("oeffnen:") + datei.name());
    name->setFlat(true);
    name->setCursor(Qt::PointingHandCursor);
    // The name comes from outside: shown without the characters that reorder or hide text.
    const QString gezeigt = Text::zeigbar(datei.name());
    name->setAccessibleName(gezeigt);
    name->setAccessibleDescription(audio ? QString() : QStringLiteral("Öffnet die Vorschau"));
    if (audio) {
        // The recording plays in its row: its name opens nothing, and is drawn as any other.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        name->setFocusPolicy(Qt::NoFocus);
        name->setCursor(Qt::ArrowCursor);
    }
    auto* namenSpalte = new QVBoxLayout(name);
    namenSpalte->setContentsMargins(0, 0, 0, 0);
    namenSpalte->setSpacing(2);
    auto* titel = new Beschriftung(QString(), RivurSchrift::text, RivurFarbe::text, name);
    titel->setTextFormat(Qt::PlainText);
    // One line, shortened in the middle so that the file's ending stays.
    titel->setWordWrap(false);
    titel->setzeKuerzung(Qt::ElideMiddle);
    titel->setText(gezeigt);
    Kurzinfo::setzen(*titel, gezeigt);
    titel->setMinimumWidth(40);
    // The name's length does not count towards the row's width: a long one is shortened instead of
    // pushing the menu button out, and 40 stays as the least.
    titel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* groesse =
        new Beschriftung(Modell::groessenText(datei.groesse()), RivurSchrift::fussnote, RivurFarbe::textBlass, name);
    groesse->setObjectName(QStringLiteral("groesse"));
    for (QLabel* l : {static_cast<QLabel*>(titel), static_cast<QLabel*>(groesse)}) {
        // The labels lie on top of the button; letting the mouse through makes a click on the text
        // a click on the button.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        namenSpalte->addWidget(l);
    }
    // A push button takes its size hint from its own text and icon and not from a layout placed in
    // it, so the height of both labels plus the spacing of 2 is set by hand.
    name->setMinimumHeight(titel->sizeHint().height() + groesse->sizeHint().height() + 2);
    if (!audio)
        connect(name, &QPushButton::clicked, this,
                [this, datei] { m_modell.starten([this, datei] { return m_modell.oeffnen(datei); }); });
    haupt->addWidget(name, 1);
    auto* kreisel = new KreiselAnsicht(m_teile.uhr, w);
    kreisel->setObjectName(QStringLiteral("oeffnetKreisel"));
    // A row rebuilt while its document is opening starts with the indicator visible; later changes
    // reach it through the entry in m_kreisel.
    kreisel->setVisible(m_modell.oeffnet() == eintrag.id());
    m_kreisel.insert(eintrag.id(), kreisel);
    haupt->addWidget(kreisel, 0, Qt::AlignTop);
    auto* menue = new QPushButton(w);
    menue->setObjectName(QStringLiteral("aktionen:") + datei.name());
    knopfSymbol(menue, QStringLiteral("ellipsis"), RivurFarbe::textLeise);
    menue->setFlat(true);
    menue->setFixedSize(44, 44);
    knopfBenennen(menue, QStringLiteral("Aktionen für ") + Text::zeigbar(datei.name()));
    aktionen(menue, eintrag);
    // Registered for laeuftZeigen(), which locks it while a task runs. A new button that must not
    // start a second task belongs in this list too.
    m_gesperrt << menue;
    haupt->addWidget(menue, 0, Qt::AlignTop);
    static_cast<QVBoxLayout*>(w->layout())->addLayout(haupt);

    if (eintrag.dokumentArtText || !eintrag.uebernommenAls.isEmpty()) {
        auto* etiketten = new QWidget(w);
        etiketten->setObjectName(QStringLiteral("etiketten"));
        auto* umbruch = new Umbruch(4, std::nullopt, etiketten);
        umbruch->setContentsMargins(36, 0, 0, 0);
        if (eintrag.dokumentArtText)
            umbruch->addWidget(new StandEtikett(*eintrag.dokumentArtText, RivurFarbe::textLeise, false, etiketten));
        const auto& katalog = m_modell.katalog();
        // Without a catalog the stored key is shown in place of its wording.
        for (const QString& k : eintrag.uebernommenAls)
            umbruch->addWidget(
                new StandEtikett(katalog ? katalog->uebernahmeText(k) : k, RivurFarbe::erfolg, false, etiketten));
        w->layout()->addWidget(etiketten);
    }
    if (audio) {
        // The call needs this->, because the new local variable already hides the method of the
        // same name here.
        auto* ton = new TonZeile(this->ton(datei), w);
        ton->setContentsMargins(36, 0, 0, 0);
        w->layout()->addWidget(ton);
    }
    return w;
}

// Returns the audio model for a document, kept per storage path. Rebuilding the rows thus finds
// the same model again and with it its state; a document that differs under the same path gets a
// new one.
TonZeileModell& ObjektUnterlagenKarte::ton(const Unterlage& datei) {
    const QString pfad = speicherPfad(datei.roh);
    auto it = m_toene.constFind(pfad);
    if (it != m_toene.cend() && (*it)->datei() == datei) return **it;
    // The row of the old model may still await its own deletion, so the model goes later as well.
    // The insert below then overwrites the map's entry.
    if (it != m_toene.cend()) (*it)->deleteLater();
    // The card is the parent, not the row, so the model survives the row being rebuilt.
    auto* modell = new TonZeileModell(datei, m_modell.katalog(), m_teile.bilder, m_teile.uhr, m_teile.spieler,
                                      m_teile.tonAusgabe, this);
    m_toene.insert(pfad, modell);
    return *modell;
}

// Fills the menu when the row is built, not when it opens. Entries that depend on the listing or
// on a share address therefore reflect the state of the last rebuild.
void ObjektUnterlagenKarte::aktionen(QPushButton* knopf, const ObjektUnterlagen::Eintrag& eintrag) {
    auto* menue = new QMenu(knopf);
    menue->setObjectName(QStringLiteral("aktionenMenue"));
    const Unterlage datei = eintrag.datei;
    // Audio plays in its row and has no preview, so it gets no entry to view it.
    if (eintrag.art != u"audio") {
        QAction* a =
            menue->addAction(Symbole::icon(QStringLiteral("eye"), RivurFarbe::text.jetzt()), QStringLiteral("Ansehen"));
        a->setObjectName(QStringLiteral("ansehen"));
        connect(a, &QAction::triggered, this,
                [this, datei] { m_modell.starten([this, datei] { return m_modell.oeffnen(datei); }); });
    }
    // Offered only if the owner of the card supplied the function for it. For a unit the wording
    // names floor plans alone, otherwise photos as well.
    if (eintrag.art == u"pdf" && m_teile.pdfSeiten) {
        QAction* a =
            menue->addAction(Symbole::icon(QStringLiteral("rectangle.stack.badge.plus"), RivurFarbe::text.jetzt()),
                             m_modell.objekt().istEinheit() ? QStringLiteral("Seiten als Grundriss")
                                                            : QStringLiteral("Seiten als Fotos oder Grundriss"));
        a->setObjectName(QStringLiteral("pdfSeiten"));
        connect(a, &QAction::triggered, this, [this, datei] { m_teile.pdfSeiten(datei); });
    }
    // No address, no entry: the menu never shows a download that has nothing to open. The address
    // is copied into the handler.
    if (const auto adresse = m_modell.teilenAdresse(datei)) {
        QAction* a = menue->addAction(Symbole::icon(QStringLiteral("square.and.arrow.up"), RivurFarbe::text.jetzt()),
                                      m_modell.text(QStringLiteral("herunterladen")));
        a->setObjectName(QStringLiteral("herunterladen"));
        connect(a, &QAction::triggered, this, [this, url = *adresse] { m_teile.oeffnen(url); });
    }
    menue->addSeparator();
    QAction* weg = menue->addAction(Symbole::icon(QStringLiteral("trash"), RivurFarbe::fehler.jetzt()),
                                    QStringLiteral("In den Papierkorb"));
    weg->setObjectName(QStringLiteral("inPapierkorb"));
    alsZerstoerend(weg);
    // The whole entry is captured and not just the file, because the model's inPapierkorb() takes
    // the entry.
    connect(weg, &QAction::triggered, this, [this, eintrag] {
        m_modell.starten(
            [this, eintrag] { return m_modell.inPapierkorb(eintrag, m_modell.text(QStringLiteral("inPapierkorb"))); });
    });
    knopf->setMenu(menue);
}

// Pictures as square tiles in four columns, 520 wide in all (4 × 124 plus 3 × 8). A click opens
// the picture; the other actions are in the context menu.
QWidget* ObjektUnterlagenKarte::bilderRaster(const ObjektUnterlagen::Gruppe& gruppe, QWidget* eltern) {
    QWidget* w = spalte(eltern, 8, QMargins(0, 4, 0, 0));
    auto* raster = new QWidget(w);
    auto* gitter = new QGridLayout(raster);
    gitter->setContentsMargins(0, 0, 0, 0);
    gitter->setSpacing(8);
    // Pictures can be taken over into the listing's photos only from the group "bilder" and not
    // for a unit. The flag governs both the menu entry and the hint below the grid, so neither
    // appears without the other.
    const bool uebernahme = gruppe.gruppe == u"bilder" && !m_modell.objekt().istEinheit();
    const int spalten = 4;
    for (qsizetype i = 0; i < gruppe.eintraege.size(); ++i) {
        const ObjektUnterlagen::Eintrag& e = gruppe.eintraege.at(i);
        auto* kachel = new QPushButton(raster);
        kachel->setObjectName(QStringLiteral("kachel:") + e.datei.name());
        kachel->setFlat(true);
        kachel->setFixedSize(kachelSeite, kachelSeite);
        knopfBenennen(kachel, Text::zeigbar(e.datei.name()));
        auto* bildLayout = new QVBoxLayout(kachel);
        bildLayout->setContentsMargins(0, 0, 0, 0);
        auto* bild = new ObjektBild(m_teile.kacheln, e.id(), {}, m_teile.uhr, kachel);
        bild->setzeEcken(10);
        bild->setAttribute(Qt::WA_TransparentForMouseEvents);
        bildLayout->addWidget(bild);
        if (!e.uebernommenAls.isEmpty()) {
            const auto& katalog = m_modell.katalog();
            const QString k = e.uebernommenAls.first();
            auto* marke = new StandEtikett(katalog ? katalog->uebernahmeText(k) : k, RivurFarbe::weiss, true, bild);
            marke->setObjectName(QStringLiteral("kachelMarke"));
            // The badge is a child of the picture without a layout and is placed by hand, 6 from
            // the left and from the bottom: 20 high, it stands at y = 124 - 6 - 20 = 98.
            marke->move(6, kachelSeite - 6 - marke->sizeHint().height());
        }
        const Unterlage datei = e.datei;
        connect(kachel, &QPushButton::clicked, this,
                [this, datei] { m_modell.starten([this, datei] { return m_modell.oeffnen(datei); }); });
        kachel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(kachel, &QWidget::customContextMenuRequested, this, [this, kachel, e, uebernahme](const QPoint& p) {
            // Tiles are not in m_gesperrt and stay clickable while a task runs, so the menu checks
            // for itself and does not open.
            if (m_modell.laeuft()) return;
            auto* menue = new QMenu(kachel);
            menue->setObjectName(QStringLiteral("kachelMenue"));
            // The menu is made afresh for each request; without this attribute every opening would
            // leave one more behind as a child of the tile.
            menue->setAttribute(Qt::WA_DeleteOnClose);
            if (uebernahme) {
                QAction* a =
                    menue->addAction(Symbole::icon(QStringLiteral("photo.badge.plus"), RivurFarbe::text.jetzt()),
                                     m_modell.text(QStringLiteral("zuDenObjektfotos")));
                a->setObjectName(QStringLiteral("zuDenObjektfotos"));
                connect(a, &QAction::triggered, this, [this, datei = e.datei] {
                    m_modell.starten([this, datei] { return m_modell.zuDenObjektfotos(datei); });
                });
            }
            QAction* weg = menue->addAction(Symbole::icon(QStringLiteral("trash"), RivurFarbe::fehler.jetzt()),
                                            QStringLiteral("In den Papierkorb"));
            weg->setObjectName(QStringLiteral("inPapierkorb"));
            alsZerstoerend(weg);
            connect(weg, &QAction::triggered, this, [this, e] {
                m_modell.starten(
                    [this, e] { return m_modell.inPapierkorb(e, m_modell.text(QStringLiteral("inPapierkorb"))); });
            });
            // popup() returns at once, and the menu lives on until it closes. The point arrives in
            // the tile's coordinates and has to be turned into screen coordinates.
            menue->popup(kachel->mapToGlobal(p));
        });
        // Filled row by row: the sixth picture, i = 5, goes to row 1, column 1.
        gitter->addWidget(kachel, int(i / spalten), int(i % spalten));
    }
    // The empty fifth column takes up the spare width, so the tiles stay together on the left.
    gitter->setColumnStretch(spalten, 1);
    w->layout()->addWidget(raster);
    if (uebernahme) {
        auto* hinweis = new Beschriftung(m_modell.text(QStringLiteral("zuDenObjektfotos")) +
                                             QStringLiteral(": Foto gedrückt halten. ") +
                                             m_modell.text(QStringLiteral("zuDenObjektfotosHinweis")),
                                         RivurSchrift::fussnote, RivurFarbe::textBlass, w);
        hinweis->setObjectName(QStringLiteral("bilderHinweis"));
        hinweis->setWordWrap(true);
        w->layout()->addWidget(hinweis);
    }
    return w;
}

// Lists the text blocks with a badge for done or draft and, where present, the text itself. A
// missing text still gets its row, so the agent sees which ones are open.
QWidget* ObjektUnterlagenKarte::textbausteineInhalt(const ObjektUnterlagen::Textbausteine& t, QWidget* eltern) {
    QWidget* w = spalte(eltern, 12, QMargins(36, 0, 0, 0));
    const auto& katalog = m_modell.katalog();
    // Looks up a wording with a fallback, used both when there is no catalog and when the key is
    // not in it. Titles fall back to their key, the badges to an empty text.
    auto label = [&katalog](const QString& k, const QString& sonst) {
        return katalog ? katalog->textbausteine.value(k, sonst) : sonst;
    };
    for (const auto& [schluessel, text] : t.eintraege()) {
        QWidget* zeile = spalte(w, 4);
        zeile->setObjectName(QStringLiteral("baustein-") + schluessel);
        auto* kopf = new QHBoxLayout;
        auto* titel =
            new Beschriftung(label(schluessel, schluessel), RivurSchrift::textBetont, RivurFarbe::text, zeile);
        // The title takes the row's room beside its badge: one line where it fits.
        kopf->addWidget(titel, 1);
        auto* marke =
            text ? new StandEtikett(label(QStringLiteral("erzeugt"), QString()), RivurFarbe::erfolg, false, zeile)
                 : new StandEtikett(label(QStringLiteral("entwurf"), QString()), RivurFarbe::textBlass, false, zeile);
        marke->setObjectName(QStringLiteral("bausteinStand"));
        kopf->addWidget(marke);
        static_cast<QVBoxLayout*>(zeile->layout())->addLayout(kopf);
        if (text) {
            auto* inhalt = new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::textLeise, zeile);
            // Set before the text, so that it is never interpreted as markup.
            inhalt->setTextFormat(Qt::PlainText);
            inhalt->setText(*text);
            inhalt->setWordWrap(true);
            inhalt->setTextInteractionFlags(Qt::TextSelectableByMouse);
            inhalt->setObjectName(QStringLiteral("bausteinText"));
            // At most four lines.
            inhalt->setMaximumHeight(QFontMetrics(RivurSchrift::klein()).lineSpacing() * 4);
            zeile->layout()->addWidget(inhalt);
        }
        w->layout()->addWidget(zeile);
    }
    // The note for having no texts appears only when the catalog has a wording for it; otherwise
    // the rows with their draft badges stand alone.
    if (t.anzahl() == 0 && katalog && katalog->textbausteine.contains(QStringLiteral("leer"))) {
        auto* leer = new Beschriftung(katalog->textbausteine.value(QStringLiteral("leer")), RivurSchrift::fussnote,
                                      RivurFarbe::textBlass, w);
        leer->setObjectName(QStringLiteral("bausteineLeer"));
        w->layout()->addWidget(leer);
    }
    if (const auto am = Modell::erzeugtAmText(t, katalog)) {
        auto* datum = new Beschriftung(*am, RivurSchrift::fussnote, RivurFarbe::textBlass, w);
        datum->setObjectName(QStringLiteral("bausteineDatum"));
        w->layout()->addWidget(datum);
    }
    return w;
}

// The deleted documents, read from the model at the time of building. They offer nothing but
// restoring: no preview and no menu.
QWidget* ObjektUnterlagenKarte::papierkorbInhalt(QWidget* eltern) {
    QWidget* w = spalte(eltern, 8, QMargins(36, 0, 0, 0));
    auto* hinweis = new Beschriftung(m_modell.text(QStringLiteral("papierkorbHinweis")), RivurSchrift::fussnote,
                                     RivurFarbe::textBlass, w);
    hinweis->setWordWrap(true);
    hinweis->setObjectName(QStringLiteral("papierkorbHinweis"));
    w->layout()->addWidget(hinweis);
    for (const Unterlage& d : m_modell.unterlagen().papierkorb) {
        auto* zeile = new QWidget(w);
        zeile->setObjectName(QStringLiteral("papierkorb:") + d.name());
        zeile->setMinimumHeight(44);
        auto* l = new QHBoxLayout(zeile);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        auto* name = new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::textLeise, zeile);
        name->setTextFormat(Qt::PlainText);
        name->setText(Text::zeigbar(d.name()));
        // A long name does not widen the card; it takes the room left beside the button.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->addWidget(name, 1);
        auto* knopf =
            new QPushButton(Symbole::icon(QStringLiteral("arrow.uturn.backward"), RivurFarbe::textLeise.jetzt()),
                            m_modell.text(QStringLiteral("wiederherstellen")), zeile);
        knopf->setObjectName(QStringLiteral("wiederherstellen:") + d.name());
        knopf->setFont(RivurSchrift::klein());
        // The document is copied into the handler, since restoring it changes the bin and the list
        // this loop runs over may be gone by then.
        connect(knopf, &QPushButton::clicked, this, [this, d] {
            m_modell.starten(
                [this, d] { return m_modell.wiederherstellen(d, m_modell.text(QStringLiteral("wiederhergestellt"))); });
        });
        // Locked together with the menu buttons while a task runs.
        m_gesperrt << knopf;
        l->addWidget(knopf);
        w->layout()->addWidget(zeile);
    }
    return w;
}

// Called once, from the constructor. Symbol and title stay empty here; laeuftZeigen() fills them,
// because they depend on whether a task is running.
QWidget* ObjektUnterlagenKarte::ablage(QWidget* eltern) {
    QWidget* w = spalte(eltern, 8, QMargins(0, 20, 0, 20));
    w->setObjectName(QStringLiteral("unterlagenAblage"));
    auto* l = static_cast<QVBoxLayout*>(w->layout());
    m_ablageSymbol = new QLabel(w);
    m_ablageSymbol->setObjectName(QStringLiteral("ablageSymbol"));
    l->addWidget(m_ablageSymbol, 0, Qt::AlignHCenter);
    m_ablageTitel = new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::textLeise, w);
    m_ablageTitel->setObjectName(QStringLiteral("ablageTitel"));
    m_ablageTitel->setAlignment(Qt::AlignCenter);
    m_ablageTitel->setWordWrap(true);
    l->addWidget(m_ablageTitel);
    auto* hinweis = new Beschriftung(m_modell.text(QStringLiteral("ablegenHinweis")), RivurSchrift::fussnote,
                                     RivurFarbe::textBlass, w);
    hinweis->setObjectName(QStringLiteral("ablageHinweis"));
    hinweis->setAlignment(Qt::AlignCenter);
    hinweis->setWordWrap(true);
    l->addWidget(hinweis);
    m_auswaehlen = new QPushButton(QStringLiteral("Dateien auswählen"), w);
    m_auswaehlen->setObjectName(QStringLiteral("dateienAuswaehlen"));
    QFont f = RivurSchrift::klein();
    f.setWeight(RivurSchrift::gewicht(QFont::Medium));
    m_auswaehlen->setFont(f);
    connect(m_auswaehlen, &QPushButton::clicked, this, &ObjektUnterlagenKarte::dateienWaehlen);
    l->addSpacing(4);
    l->addWidget(m_auswaehlen, 0, Qt::AlignHCenter);
    return w;
}

void ObjektUnterlagenKarte::dateienWaehlen() {
    QStringList muster;
    // Each ending goes in twice, as "*.pdf" and "*.PDF", since a filter may distinguish upper and
    // lower case.
    for (const UnterlagenTyp& t : Modell::erlaubteTypen())
        muster << QStringLiteral("*.") + t.endung << QStringLiteral("*.") + t.endung.toUpper();
    Dialoge::dateienOeffnen(this, QStringLiteral("Dateien auswählen"), {{QStringLiteral("Unterlagen"), muster}}, true,
                            [this](const QStringList& dateien) {
                                // The chosen files go to the model in one call, the same way as
                                // dropped ones.
                                m_modell.starten([this, dateien] { return m_modell.hochladen(dateien); });
                            });
}

void ObjektUnterlagenKarte::dragEnterEvent(QDragEnterEvent* e) {
    // Without addresses the event is not accepted, and the drag then brings no drop here. Whether
    // they are local files is decided in dropEvent().
    if (!e->mimeData()->hasUrls()) return;
    e->acceptProposedAction();
    setzeZiehen(true);
}

void ObjektUnterlagenKarte::dragLeaveEvent(QDragLeaveEvent* e) {
    QWidget::dragLeaveEvent(e);
    setzeZiehen(false);
}

void ObjektUnterlagenKarte::dropEvent(QDropEvent* e) {
    // A drop is not followed by a leave event, so the outline has to be set back here.
    setzeZiehen(false);
    QStringList dateien;
    // Only local files are read, never a remote address.
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) dateien << u.toLocalFile();
    // The drop is accepted if it held any address at all. With remote ones alone the list stays
    // empty, and the model is still called with it.
    if (!e->mimeData()->urls().isEmpty()) e->acceptProposedAction();
    m_modell.starten([this, dateien] { return m_modell.hochladen(dateien); });
}

// Shows a file the model has prepared. What differs is how long the copy has to live: for another
// program until the application ends, for a viewer of our own until that viewer is gone.
void ObjektUnterlagenKarte::zeigen(const ObjektUnterlagenKarteModell::Ansicht& ansicht) {
    using Art = ObjektUnterlagenKarteModell::Ansicht::Art;
    if (ansicht.art == Art::extern_) {
        // Kept before the opener is called: ansicht belongs to the caller, and the other program
        // may read the file long after this method has returned.
        externeKopien() << ansicht.datei;
        m_teile.oeffnen(QUrl::fromLocalFile(ansicht.datei.pfad()));
        return;
    }
    // One viewer at a time: an open one is closed before the next appears.
    if (m_ansicht) m_ansicht->close();
    // The two viewers are different classes, so one branch is cast to QDialog to give the
    // expression a common type.
    QDialog* d = ansicht.art == Art::pdf
                     ? static_cast<QDialog*>(new DokumentVorschau(ansicht.datei.pfad(), ansicht.titel, this))
                     : new UnterlagenBildAnsicht(ansicht.datei.pfad(), ansicht.titel, m_teile.uhr, this);
    // The copy goes with the viewer.
    auto halter = std::make_shared<PrivateDatei>(ansicht.datei);
    // The handler holds the shared copy and belongs to the dialog's connection, so the copy is
    // released when the dialog is destroyed. Deletion waits for the event loop, because the signal
    // comes from the dialog itself.
    connect(d, &QDialog::finished, d, [d, halter] { d->deleteLater(); });
    m_ansicht = d;
    // open() shows the dialog modal to its window and returns at once, so the card's tasks and
    // signals run on meanwhile.
    d->open();
}
