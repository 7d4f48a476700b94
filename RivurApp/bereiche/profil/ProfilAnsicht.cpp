/*
 * Builds a profile page as a stack of loading, failure and form, and keeps it in step with its
 * model. The builder methods create the widgets once and leave a closure in m_folgen, or a field
 * row in m_zeilen, for whatever can change later. zeigen() runs all of these on every geaendert()
 * of the model, while edits travel the other way through the model's setters. Skill chips and the
 * career sheet are created and removed at run time, so chipsZeigen() and blattPruefen() compare
 * them with the model on each pass.
 */
#include "bereiche/profil/ProfilAnsicht.h"

#include "ansicht/NichtGeladen.h"

#include "modell/ModellBesitz.h"
#include "teile/ProfilBildModell.h"
#include "bereiche/profil/ProfilModell.h"
#include "bereiche/profil/WerdegangBlatt.h"
#include "bereiche/profil/WerdegangBlattModell.h"
#include "design/Knopfname.h"
#include "design/Uebergang.h"
#include "design/Beschriftung.h"
#include "design/Grund.h"
#include "design/Stil.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Umbruch.h"
#include "design/Werkzeugknopf.h"
#include "design/Zustandsknopf.h"
#include "design/Kurzinfo.h"
#include "formular/FormularZeilen.h"
#include "katalog/Katalog.h"
#include "kern/Uhr.h"
#include "modell/Dialoge.h"
#include "teile/Textzeile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QPointer>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Feld = KatalogObjektAbschnitt::Feld;
using Eingabe = KatalogObjektAbschnitt::Eingabe;

QVBoxLayout* spalte(QWidget* w, int abstand = 0, QMargins raender = {}) {
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(raender);
    l->setSpacing(abstand);
    return l;
}

// A form section: the kit's section around the rows on a card with hairlines between them, with
// a footer and, where given, a widget at the header's end; the rows at the header's inset.
QWidget* abschnitt(const QString& titel, const QList<QWidget*>& zeilen, const QString& fuss, QWidget* eltern,
                   QWidget* kopfRechts = nullptr) {
    // The card starts without a parent and is handed to formAbschnitt() once filled. The rows may
    // have been built under another widget; they move to the card here, which werdegangBauen()
    // relies on when it looks up the card through a row's parent.
    auto* karte = new Karte;
    auto* innen = spalte(karte, 0, QMargins(int(Abstand::m), 6, int(Abstand::m), 6));
    for (int i = 0; i < zeilen.size(); ++i) {
        // A line goes in front of each row but the first, so three rows get two lines and a single
        // row gets none.
        if (i > 0) innen->addWidget(new Haarlinie(Qt::Horizontal, karte));
        zeilen[i]->setParent(karte);
        innen->addWidget(zeilen[i]);
    }
    return formAbschnitt(titel, karte, fuss, eltern, kopfRechts).abschnitt;
}

// A stored picture, its placeholder or the field fill, clipped to a rounded rectangle or a
// circle with a ring.
class BildFlaeche : public QWidget {
public:
    // The picture model is kept by reference and read at paint time, so it must outlive this
    // widget. Its change signal only asks for a repaint.
    BildFlaeche(ProfilBildModell& modell, ProfilBildArt art, QWidget* eltern)
        : QWidget(eltern), m_modell(modell), m_art(art) {
        connect(&modell, &ProfilBildModell::geaendert, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        QPainterPath form;
        if (m_art == ProfilBildArt::avatar)
            form.addEllipse(r);
        else
            form.addRoundedRect(r, 16, 16);
        // The clip does the cropping: the picture below is drawn larger than the widget where the
        // proportions differ, and its overhang is cut to the shape.
        p.setClipPath(form);
        switch (m_modell.zustand()) {
        case ProfilBildModell::Zustand::bild: {
            const QImage& b = m_modell.bild();
            // Scales until the area is covered, then centres. A picture of 400 by 300 in an area
            // of 84 by 84 becomes 112 by 84 and starts at x = -14, losing 14 at each side.
            const QSizeF ziel = QSizeF(b.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
            p.drawImage(QRectF(r.center().x() - ziel.width() / 2, r.center().y() - ziel.height() / 2, ziel.width(),
                               ziel.height()),
                        b);
            break;
        }
        case ProfilBildModell::Zustand::laedt:
        case ProfilBildModell::Zustand::gescheitert: p.fillRect(r, RivurFarbe::feld.jetzt()); break;
        case ProfilBildModell::Zustand::platzhalter: {
            p.fillRect(r, RivurFarbe::flaeche.jetzt());
            const qreal s = m_art == ProfilBildArt::avatar ? 30 : 26;
            Symbole::malen(p, QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s),
                           m_art == ProfilBildArt::avatar ? QStringLiteral("person.fill") : QStringLiteral("photo"),
                           RivurFarbe::textBlass.jetzt());
            break;
        }
        }
        if (m_art == ProfilBildArt::avatar) {
            // The ring is drawn without the clip, whose edge would run along the stroke's outer
            // rim. The inset of 1.5 is half the pen width, so the stroke of 3 ends at the widget's
            // border instead of being cut by it.
            p.setClipping(false);
            p.setPen(QPen(RivurFarbe::grund.jetzt(), 3));
            p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
        }
    }
    // The colours are looked up with jetzt() while painting, so a change of palette or style needs
    // nothing but a repaint.
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        update();
    }

private:
    ProfilBildModell& m_modell;
    ProfilBildArt m_art;
};

// The picture header: the cover, and the avatar row moved up over its lower edge by 28
// pixels; the cover's progress sits centred over the whole header.
class KopfFlaeche : public QWidget {
public:
    // kopfBauen() uses `ueberlappung` as well, to push the texts beside the avatar below the
    // cover; the two places have to share the value.
    static constexpr int titelHoehe = 120, ueberlappung = 28;
    // The three parts are assigned from outside after construction and placed by hand, as this
    // widget has no layout. Until both `titel` and `zeile` are set, anordnen() does nothing;
    // `laedt` may stay null.
    QWidget* titel = nullptr;
    QWidget* zeile = nullptr;
    QWidget* laedt = nullptr;
    using QWidget::QWidget;
    // Before the first layout the width can be 0, and wrapped texts measured at 0 would give a
    // useless height; 400 stands in until there is a real width.
    QSize sizeHint() const override { return {400, hoeheFuer(width() > 0 ? width() : 400)}; }
    QSize minimumSizeHint() const override { return {200, sizeHint().height()}; }
    // The avatar row's wrapped texts decide its height at the width it has, not at the width a
    // size hint guesses: a shorter headline after a save must not move the form below.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override { return hoeheFuer(breite); }

protected:
    void resizeEvent(QResizeEvent*) override { anordnen(); }
    bool event(QEvent* e) override {
        // Without a layout here, a child whose size hint changed reports it as a LayoutRequest to
        // this widget. updateGeometry() passes the new height on to the layout outside, and
        // anordnen() places the parts again even if the outer size stays the same.
        if (e->type() == QEvent::LayoutRequest) {
            updateGeometry();
            anordnen();
        }
        return QWidget::event(e);
    }

private:
    int zeilenHoehe(int breite) const {
        if (!zeile) return 0;
        // A row without height-for-width would answer -1 to heightForWidth(), so its size hint is
        // taken instead.
        return zeile->hasHeightForWidth() ? zeile->heightForWidth(breite) : zeile->sizeHint().height();
    }
    // The overlap is counted once, in cover and row alike, and is therefore taken off: a row of 96
    // gives 120 + 96 - 28 = 188.
    int hoeheFuer(int breite) const { return titelHoehe + zeilenHoehe(breite) - ueberlappung; }
    void anordnen() {
        if (!titel || !zeile) return;
        titel->setGeometry(0, 0, width(), titelHoehe);
        zeile->setGeometry(0, titelHoehe - ueberlappung, width(), zeilenHoehe(width()));
        // The order of raising sets the order on screen: the row over the cover's lower edge, then
        // the progress over both.
        zeile->raise();
        if (laedt) {
            const QSize g = laedt->sizeHint();
            laedt->setGeometry((width() - g.width()) / 2, (height() - g.height()) / 2, g.width(), g.height());
            laedt->raise();
        }
    }
};

// Holds a link button so that its label starts on the edge of the texts above it: the button
// draws its label `einzug` in from its own edge, and only that empty inset lies outside.
class BuendigHalter : public QWidget {
public:
    // Takes over the button as its child. The fixed size policy keeps a layout from stretching the
    // holder, whose width is derived from the button's.
    BuendigHalter(QWidget* kind, int einzug, QWidget* eltern) : QWidget(eltern), m_kind(kind), m_einzug(einzug) {
        kind->setParent(this);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // The holder is narrower than the button by the inset. With an inset of 4 and a button 120
    // wide it asks for 116; resizeEvent() then puts the button at x = -4 with its full 120, so the
    // label begins at the holder's left edge.
    QSize sizeHint() const override { return m_kind->sizeHint() - QSize(m_einzug, 0); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent*) override { m_kind->setGeometry(-m_einzug, 0, width() + m_einzug, height()); }

private:
    QWidget* m_kind;
    int m_einzug;
};

// The visibility eye of one key.
class Auge : public QToolButton {
public:
    // The key is the model's visibility key, which can differ from the key of the field beside it.
    // Model and clock are held by reference and must outlive the button.
    Auge(ProfilModell& modell, const QString& schluessel, Uhr& uhr, QWidget* eltern)
        : QToolButton(eltern), m_modell(modell), m_schluessel(schluessel), m_uhr(uhr) {
        setObjectName(QStringLiteral("auge_") + schluessel);
        setAutoRaise(true);
        setFixedSize(44, 44);
        setIconSize(QSize(20, 20));
        m_deckkraft = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(m_deckkraft);
        // A click reports the visibility as it stands to the model and changes nothing here. The
        // picture follows when zeigen() runs again, so the eye shows what the model holds.
        connect(this, &QToolButton::clicked, this,
                [this] { m_modell.augeUmschalten(m_schluessel, m_modell.sichtbar(m_schluessel)); });
        zeigen();
    }
    // May be called as often as the model changes: a fade starts only when the visibility differs
    // from the one shown last. On the first call, from the constructor, m_an is still empty and
    // the symbol appears at once.
    void zeigen() {
        const bool an = m_modell.sichtbar(m_schluessel);
        // The symbol is replaced by cross-fading the old one into the new one.
        const std::optional<bool> vorher = m_an;
        m_an = an;
        if (vorher && *vorher != an) {
            // The old symbol is captured before the new fade begins, as the blend needs it on
            // every step. A fade still running is deleted, so two of them never write the icon in
            // turns.
            m_alt = bild(*vorher);
            delete m_wechsel;
            m_wechsel = Bewegungen::ueberblendung(
                this, [this](double anteil) { symbolSetzen(anteil); }, Bewegung::sanft(), m_uhr);
        }
        // While a fade runs the icon belongs to it; setting the full symbol here would make it
        // jump to the end when an unrelated change of the model calls zeigen().
        if (!m_wechsel || !m_wechsel->laeuft()) symbolSetzen(1);
        const QString name = an ? QStringLiteral("Öffentlich sichtbar") : QStringLiteral("Privat");
        setAccessibleName(name);
        Kurzinfo::setzen(*this, name);
        const bool aktiv = m_modell.augenAktiv();
        setEnabled(aktiv);
        m_deckkraft->setOpacity(aktiv ? 1.0 : 0.4);
    }
    double deckkraft() const { return m_deckkraft->opacity(); }

protected:
    void changeEvent(QEvent* e) override {
        QToolButton::changeEvent(e);
        // The icon is a finished picture in the colours of its moment, so a new palette or style
        // needs a new one. Other changes are left out, among them the one that setEnabled() in
        // zeigen() sends itself.
        if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange) zeigen();
    }

private:
    QImage bild(bool an) const {
        return Symbole::bild(an ? QStringLiteral("eye") : QStringLiteral("eye.slash"), iconSize(),
                             (an ? RivurFarbe::erfolg : RivurFarbe::textBlass).jetzt(), devicePixelRatioF());
    }
    // The new symbol at `anteil`, the old one at 1 − `anteil`; at 1 only the new one.
    void symbolSetzen(double anteil) {
        const QString name = *m_an ? QStringLiteral("eye") : QStringLiteral("eye.slash");
        setProperty("symbol", name);
        setProperty("symbolAnteil", anteil);
        // Also taken when there is no old picture to blend with, as on the first display. The two
        // properties are set in either case and tell which symbol is shown and how far the fade
        // has come.
        if (anteil >= 1 || m_alt.isNull()) {
            setIcon(Symbole::icon(name, (*m_an ? RivurFarbe::erfolg : RivurFarbe::textBlass).jetzt()));
            return;
        }
        QImage gemischt(m_alt.size(), QImage::Format_ARGB32_Premultiplied);
        // The canvas has the old picture's pixel size and now its ratio too, so that picture lands
        // on it pixel for pixel on a high-density screen instead of being scaled.
        gemischt.setDevicePixelRatio(m_alt.devicePixelRatio());
        gemischt.fill(Qt::transparent);
        QPainter p(&gemischt);
        p.setOpacity(std::clamp(1 - anteil, 0.0, 1.0));
        p.drawImage(0, 0, m_alt);
        p.setOpacity(std::clamp(anteil, 0.0, 1.0));
        p.drawImage(0, 0, bild(*m_an));
        p.end();
        setIcon(QIcon(QPixmap::fromImage(gemischt)));
    }

    ProfilModell& m_modell;
    QString m_schluessel;
    Uhr& m_uhr;
    QGraphicsOpacityEffect* m_deckkraft;
    // Empty until the first zeigen(), which is how a first display is told from a change.
    std::optional<bool> m_an;
    QImage m_alt;
    // Turns null when the transition is destroyed, so the delete and the test in zeigen() never
    // meet a stale address.
    QPointer<Uebergang> m_wechsel;
};

// A skill chip: its row on a capsule in `flaeche`.
class Chip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(RivurFarbe::flaeche.jetzt());
        // A radius of half the height makes the ends semicircles at whatever height the row has: a
        // chip 30 high gets a radius of 15.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        update();
    }
};

// The career rows: symbol, title and the second line.
class WerdegangMaler : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int hoehe = 54;
    // Each row has the same height whatever its texts; werdegangBauen() sets the list's height as
    // rows times this constant and would cut or pad the list if rows differed.
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex&) const override { return {o.rect.width(), hoehe}; }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        // The view paints its rows with one shared painter, so pen, font and hints are put back
        // for the next row.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (o.state & QStyle::State_Selected) p->fillRect(o.rect, auswahlFlaeche());
        const QRectF r = QRectF(o.rect).adjusted(4, 8, -4, -8);
        Symbole::malen(*p, QRectF(r.left() + 2, r.top() + 1, 20, 20), i.data(WerdegangListe::symbolRolle).toString(),
                       RivurFarbe::gold.jetzt());
        // The text starts after a column of 24 for the symbol and a gap of 12; the symbol of 20
        // sits centred in that column with 2 on either side. The 8 above and below leave 38 of the
        // 54 pixels for the two lines.
        const qreal x = r.left() + 24 + 12;
        p->setPen(RivurFarbe::text.jetzt());
        p->setFont(RivurSchrift::textBetont());
        const QFontMetricsF m1(p->font());
        // Both texts are shortened with an ellipsis to the width that is left, as the fixed row
        // height has no room for wrapping. The second line is placed by the first font's measured
        // height plus 2.
        p->drawText(QRectF(x, r.top(), r.right() - x, m1.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    m1.elidedText(i.data(Qt::DisplayRole).toString(), Qt::ElideRight, r.right() - x));
        p->setPen(RivurFarbe::textLeise.jetzt());
        p->setFont(RivurSchrift::fussnote());
        const QFontMetricsF m2(p->font());
        p->drawText(QRectF(x, r.top() + m1.height() + 2, r.right() - x, m2.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    m2.elidedText(i.data(WerdegangListe::zweiteZeileRolle).toString(), Qt::ElideRight, r.right() - x));
        p->restore();
    }
};

// The career list without a scroll of its own; Delete on the current row deletes it.
class WerdegangAnsicht : public QListView {
public:
    // Receives the row number. Without a function set, the delete keys go to the base class like
    // any other key.
    std::function<void(int)> loeschen;
    using QListView::QListView;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Backspace counts as well as Delete. The key is consumed here, and the row is read at the
        // moment of the press, before the deletion can move the current index.
        if ((e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) && currentIndex().isValid() && loeschen) {
            loeschen(currentIndex().row());
            return;
        }
        QListView::keyPressEvent(e);
    }
};

}  // namespace

// Everything but the parent comes by reference and is kept so: models, catalogue, clock and the
// application's scope must outlive the page. The constructor builds all widgets once; from then on
// they are only updated, apart from the chips and the sheet.
ProfilAnsicht::ProfilAnsicht(ProfilModell& modell, ProfilBildModell& avatar, ProfilBildModell& titelbild,
                             const Katalog& katalog, Uhr& uhr, AufgabenBereich& anwendung, QWidget* eltern)
    : RivurGrund(false, eltern),
      m_modell(modell),
      m_avatar(avatar),
      m_titelbild(titelbild),
      m_katalog(katalog),
      m_uhr(uhr),
      m_anwendung(anwendung) {
    setObjectName(QStringLiteral("profilAnsicht"));
    setWindowTitle(modell.titel());
    auto* l = spalte(this);
    // zeigen() picks a page by number, so the order of the addWidget() calls below is fixed: 0
    // loading, 1 failure, 2 form.
    m_stapel = new QStackedWidget(this);
    m_stapel->setObjectName(QStringLiteral("profilStapel"));
    l->addWidget(m_stapel);

    // Loading.
    auto* laedt = new QWidget(m_stapel);
    laedt->setObjectName(QStringLiteral("profilLaedt"));
    auto* ll = spalte(laedt, 8);
    ll->addStretch();
    ll->addWidget(new KreiselAnsicht(uhr, laedt), 0, Qt::AlignHCenter);
    ll->addWidget(
        new Beschriftung(QStringLiteral("Profil wird geladen"), RivurSchrift::klein, RivurFarbe::textLeise, laedt), 0,
        Qt::AlignHCenter);
    ll->addStretch();
    m_stapel->addWidget(laedt);

    // The first load failed: the profile's own page with the error's sentence and a retry.
    auto* fehlerKarte = new NichtGeladen(
        QStringLiteral("person.crop.circle.badge.exclamationmark"), QStringLiteral("Profil nicht geladen"),
        [this] { m_modell.erneutLaden(); }, uhr, m_stapel);
    fehlerKarte->setObjectName(QStringLiteral("profilFehler"));
    fehlerKarte->meldungsZeile()->setObjectName(QStringLiteral("profilLadeFehler"));
    fehlerKarte->knopf()->setObjectName(QStringLiteral("profilErneut"));
    m_stapel->addWidget(fehlerKarte);
    m_folgen.append([this, fehlerKarte] { fehlerKarte->setzeMeldung(m_modell.ladeFehler().value_or(QString())); });

    // The form with the save bar below it.
    auto* formular = new QWidget(m_stapel);
    formular->setObjectName(QStringLiteral("profilFormular"));
    auto* fo = spalte(formular);
    m_flaeche = new QScrollArea(formular);
    m_flaeche->setObjectName(QStringLiteral("profilFlaeche"));
    // The content takes the viewport's width, which the wrapped texts and the header's height
    // depend on; with the horizontal bar off, nothing may need more width than that.
    m_flaeche->setWidgetResizable(true);
    m_flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RivurGrund::durchscheinen(m_flaeche);
    m_inhalt = formularBauen();
    m_flaeche->setWidget(m_inhalt);
    // The scroll area takes all spare height. The save bar is its sibling, not part of the
    // content, and so stays in view while the form scrolls.
    fo->addWidget(m_flaeche, 1);
    fo->addWidget(leisteBauen(formular));
    m_stapel->addWidget(formular);

    connect(&m_modell, &ProfilModell::geaendert, this, &ProfilAnsicht::zeigen);
    connect(&m_modell, &ProfilModell::springen, this, &ProfilAnsicht::springen);
    // Comes last because it needs everything above: it runs the closures in m_folgen, fills
    // m_chips and selects among the pages of the stack.
    zeigen();
}

void ProfilAnsicht::showEvent(QShowEvent* e) {
    RivurGrund::showEvent(e);
    // Passed on at each show event, not just the first.
    m_modell.gezeigt();
}

// Brings the whole page up to the model's state. It runs in all three states, so the closures also
// run while the form is hidden and no profile is there yet; those that read stand() test it first.
// A closure that sets an input must not send the value back as an edit.
void ProfilAnsicht::zeigen() {
    const auto ansicht = m_modell.ansicht();
    m_stapel->setCurrentIndex(ansicht == ProfilModell::Ansicht::laedt    ? 0
                              : ansicht == ProfilModell::Ansicht::fehler ? 1
                                                                         : 2);
    for (FeldZeile* z : m_zeilen) z->zeigen();
    for (const auto& f : m_folgen) f();
    m_avatar.setzePfad(m_modell.bildPfad(ProfilBildArt::avatar));
    m_titelbild.setzePfad(m_modell.bildPfad(ProfilBildArt::cover));
    chipsZeigen();
    blattPruefen();
    if (ansicht == ProfilModell::Ansicht::formular && !m_formularGezeigt) {
        // Set before the model is told below, so that a change it signals from there cannot enter
        // this branch a second time.
        m_formularGezeigt = true;
        // A value longer than its field shows its beginning (an address cut on the left reads
        // as another one); after an edit the field goes back to it too.
        for (FeldZeile* z : m_zeilen)
            for (QLineEdit* e : z->findChildren<QLineEdit*>()) e->setCursorPosition(0);
        m_modell.formularGezeigt();
    }
}

// ---- the form ----

QWidget* ProfilAnsicht::textZeile(const QString& schluessel, const QString& titel, const QString& prompt,
                                  QWidget* eltern) {
    // The shared builder makes the row, and this method only adapts its look. Appending it to
    // m_zeilen is what keeps its value current, since zeigen() refreshes the rows in that list.
    FeldZeile* z = feldZeileBauen(m_modell, Feld(schluessel, titel, Eingabe::text), m_uhr, eltern);
    // The title on one line ("Straße und Hausnummer"): the value beside it takes the rest.
    if (auto* t = z->findChild<QLabel*>(QStringLiteral("feldTitel"))) t->setWordWrap(false);
    if (auto* e = z->findChild<QLineEdit*>()) {
        platzhalter(e, prompt);
        // The value stands in the row as text: no frame of its own over the card's hairlines.
        schlichtesFeld(e);
        e->setMinimumHeight(32);
        connect(e, &QLineEdit::editingFinished, e, [e] { e->setCursorPosition(0); });
    }
    m_zeilen.append(z);
    return z;
}

// Puts a finished row and an eye side by side. The row is moved to a new parent but stays
// registered in m_zeilen; the eye is registered here, so both are refreshed separately.
// `schluessel` is the visibility key, not the field's.
QWidget* ProfilAnsicht::mitAuge(QWidget* zeile, const QString& schluessel, QWidget* eltern) {
    auto* w = new QWidget(eltern);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    zeile->setParent(w);
    l->addWidget(zeile, 1);
    auto* auge = new Auge(m_modell, schluessel, m_uhr, w);
    l->addWidget(auge);
    m_folgen.append([auge] { auge->zeigen(); });
    return w;
}

QWidget* ProfilAnsicht::formularBauen() {
    // Created without a parent, as the scroll area takes ownership in setWidget(). The order of
    // the calls below is the order of the sections on the page.
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("profilInhalt"));
    auto* l = spalte(inhalt, 22, QMargins(20, 16, 20, 24));
    l->addWidget(kopfBauen(inhalt));
    l->addWidget(grunddatenBauen(inhalt));
    l->addWidget(ueberBauen(inhalt));
    l->addWidget(erfahrungBauen(inhalt));
    l->addWidget(kontaktBauen(inhalt));
    l->addWidget(adresseBauen(inhalt));
    l->addWidget(faehigkeitenBauen(inhalt));
    l->addWidget(werdegangBauen(inhalt));
    l->addWidget(oeffentlichBauen(inhalt));
    l->addStretch();
    return inhalt;
}

// Name, country, company and the account's e-mail.
QWidget* ProfilAnsicht::grunddatenBauen(QWidget* inhalt) {
    ProfilModell& m = m_modell;
    QList<QWidget*> grund;
    auto* name = textZeile(QStringLiteral("name"), m.stammTitel(QStringLiteral("name")), {}, inhalt);
    grund << name;
    {
        auto* z = new QWidget(inhalt);
        z->setObjectName(QStringLiteral("zeile_land"));
        auto* h = new QHBoxLayout(z);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        h->addWidget(new Beschriftung(m.stammTitel(QStringLiteral("land")), RivurSchrift::klein, RivurFarbe::text, z),
                     1);
        auto* wahl = new QComboBox(z);
        wahl->setObjectName(QStringLiteral("feld_land"));
        wahl->setAccessibleName(m.stammTitel(QStringLiteral("land")));
        for (const KatalogWahl& w : m.laenderAuswahl()) wahl->addItem(w.titel, w.wert);
        h->addWidget(wahl);
        // activated() fires for a choice by the user only, so the setCurrentIndex() in the closure
        // below does not come back as an edit.
        connect(wahl, &QComboBox::activated, this,
                [this, wahl](int i) { m_modell.setzeText(QStringLiteral("land"), wahl->itemData(i).toString()); });
        // The stored value is searched among the items' data, not their titles. A value that is
        // not in the list gives -1, which leaves the box empty and the model's value as it is.
        m_folgen.append(
            [this, wahl] { wahl->setCurrentIndex(wahl->findData(m_modell.textWert(QStringLiteral("land")))); });
        grund << z;
    }
    grund << textZeile(QStringLiteral("firma"), m.stammTitel(QStringLiteral("firma")), {}, inhalt);
    {
        auto* z = new QWidget(inhalt);
        z->setObjectName(QStringLiteral("zeile_email"));
        auto* h = new QHBoxLayout(z);
        h->setContentsMargins(0, 6, 0, 6);
        h->addWidget(new Beschriftung(QStringLiteral("E-Mail"), RivurSchrift::klein, RivurFarbe::textLeise, z), 1);
        auto* wert = new Beschriftung({}, RivurSchrift::klein, RivurFarbe::textLeise, z);
        wert->setObjectName(QStringLiteral("email"));
        h->addWidget(wert);
        // The row is there from the start but appears only once a loaded profile brings an
        // address; without a profile the value counts as missing.
        m_folgen.append([this, z, wert] {
            const auto email = m_modell.stand() ? m_modell.stand()->email : std::nullopt;
            z->setVisible(email.has_value());
            wert->setText(email.value_or(QString()));
        });
        grund << z;
    }
    return abschnitt(m.grunddatenTitel(), grund, {}, inhalt);
}

// Headline, the text about oneself and the position.
QWidget* ProfilAnsicht::ueberBauen(QWidget* inhalt) {
    ProfilModell& m = m_modell;
    QList<QWidget*> ueber;
    ueber << textZeile(QStringLiteral("headline"), m.text(QStringLiteral("headline"), QStringLiteral("Überschrift")),
                       m.text(QStringLiteral("headlinePlaceholder"), {}), inhalt);
    {
        auto* bio = new QPlainTextEdit(inhalt);
        bio->setObjectName(QStringLiteral("feld_bio"));
        bio->setPlaceholderText(m.text(QStringLiteral("bioPlaceholder"), {}));
        // Tab moves on to the next field instead of writing a tab into the text.
        bio->setTabChangesFocus(true);
        const QString titel = m.text(QStringLiteral("bio"), QStringLiteral("Über mich"));
        auto hoehe = [bio] {
            // For a plain text edit the document's height is counted in lines, not pixels. The
            // field grows with its text between 4 and 10 lines: 2 lines still get the room of 4,
            // and 14 lines get 10 and scroll inside. Margins and frame are added on top, or the
            // last line would be cut.
            const int zeilen = std::clamp(int(bio->document()->size().height()), 4, 10);
            bio->setFixedHeight(zeilen * bio->fontMetrics().lineSpacing() + int(bio->document()->documentMargin() * 2) +
                                bio->frameWidth() * 2);
        };
        hoehe();
        // Both closures below need this flag after the method has returned, hence the shared
        // ownership. It is true while the text is being set from the model.
        auto setzt = std::make_shared<bool>(false);
        connect(bio, &QPlainTextEdit::textChanged, this, [this, bio, hoehe, setzt] {
            hoehe();
            // textChanged() also fires for setPlainText(). The flag keeps the model's own text
            // from being reported back as an edit, while the height is adjusted in both cases.
            if (!*setzt) m_modell.setzeText(QStringLiteral("bio"), bio->toPlainText());
        });
        m_folgen.append([this, bio, setzt] {
            const QString t = m_modell.textWert(QStringLiteral("bio"));
            // Typing comes back here through the model's change signal. Setting the same text
            // again would throw the cursor to the beginning and clear the undo history with each
            // letter.
            if (t == bio->toPlainText()) return;
            *setzt = true;
            bio->setPlainText(t);
            *setzt = false;
        });
        // Titled like the rows around it, clear of the hairlines above and below.
        auto* huelle = new QWidget(inhalt);
        huelle->setObjectName(QStringLiteral("zeile_bio"));
        auto* hl = spalte(huelle, 6, QMargins(0, 10, 0, 10));
        hl->addWidget((new Beschriftung(titel, RivurSchrift::klein, RivurFarbe::text, huelle))
                          ->benannt(QStringLiteral("feldTitel")));
        bio->setAccessibleName(titel);
        hl->addWidget(bio);
        ueber << huelle;
    }
    ueber << textZeile(QStringLiteral("positionTitle"), QStringLiteral("Position"), QStringLiteral("z. B. Inhaberin"),
                       inhalt);
    return abschnitt(QStringLiteral("Über dich"), ueber, {}, inhalt);
}

// Experience; the regions row is the jump target "social".
QWidget* ProfilAnsicht::erfahrungBauen(QWidget* inhalt) {
    ProfilModell& m = m_modell;
    QList<QWidget*> erfahrung;
    erfahrung << textZeile(QStringLiteral("yearsExperience"), QStringLiteral("Berufserfahrung (Jahre)"),
                           QStringLiteral("z. B. 8"), inhalt)
              << textZeile(QStringLiteral("languages"), QStringLiteral("Sprachen"), QStringLiteral("Deutsch, Englisch"),
                           inhalt)
              << textZeile(QStringLiteral("specializations"),
                           m.text(QStringLiteral("specializations"), QStringLiteral("Spezialisierung")),
                           QStringLiteral("Wohnen, Gewerbe"), inhalt);
    QWidget* regionen =
        textZeile(QStringLiteral("regions"), m.text(QStringLiteral("regions"), QStringLiteral("Regionen")),
                  QStringLiteral("Lindau, Bregenz"), inhalt);
    // sprungZiel() searches for this property. It sits on the row, not on the section, so the jump
    // lands on the regions themselves.
    regionen->setProperty("sprungID", QStringLiteral("social"));
    erfahrung << regionen;
    return abschnitt(QStringLiteral("Erfahrung und Fachgebiete"), erfahrung,
                     QStringLiteral("Mehrere Angaben mit Komma trennen."), inhalt);
}

// The public ways of contact, each with its eye.
QWidget* ProfilAnsicht::kontaktBauen(QWidget* inhalt) {
    struct Kontakt {
        QString feld, titel, prompt, auge;
    };
    // `feld` is the form's key and `auge` the visibility key; the spellings differ (contactEmail,
    // contact_email), and both go to the model as written here. The order of the list is the order
    // on the page.
    const QList<Kontakt> kontakte{
        {QStringLiteral("contactEmail"), QStringLiteral("Kontakt-E-Mail"), QStringLiteral("info@makler-beispiel.de"),
         QStringLiteral("contact_email")},
        {QStringLiteral("phonePublic"), QStringLiteral("Telefon"), QStringLiteral("+49 …"), QStringLiteral("phone")},
        {QStringLiteral("mobilePublic"), QStringLiteral("Mobil"), QStringLiteral("+49 …"), QStringLiteral("mobile")},
        {QStringLiteral("faxPublic"), QStringLiteral("Fax"), QStringLiteral("+49 …"), QStringLiteral("fax")},
        {QStringLiteral("websiteUrl"), QStringLiteral("Website"), QStringLiteral("https://"),
         QStringLiteral("website")},
        {QStringLiteral("facebookUrl"), QStringLiteral("Facebook"),
         QStringLiteral("https://www.facebook.com/deinbuero"), QStringLiteral("facebook")},
        {QStringLiteral("instagramUrl"), QStringLiteral("Instagram"),
         QStringLiteral("https://www.instagram.com/deinbuero"), QStringLiteral("instagram")},
        {QStringLiteral("linkedinUrl"), QStringLiteral("LinkedIn"),
         QStringLiteral("https://www.linkedin.com/in/deinname"), QStringLiteral("linkedin")},
        {QStringLiteral("xingUrl"), QStringLiteral("XING"), QStringLiteral("https://www.xing.com/profile/Dein_Name"),
         QStringLiteral("xing")},
    };
    QList<QWidget*> kontaktZeilen;
    for (const Kontakt& k : kontakte) {
        QWidget* z = textZeile(k.feld, k.titel, k.prompt, inhalt);
        // Word prediction is off for these fields, since addresses and numbers are not dictionary
        // words.
        if (auto* e = z->findChild<QLineEdit*>()) e->setInputMethodHints(Qt::ImhNoPredictiveText);
        kontaktZeilen << mitAuge(z, k.auge, inhalt);
    }
    QWidget* kontakt =
        abschnitt(QStringLiteral("Kontakt und Social Media"), kontaktZeilen, m_modell.sichtbarkeitsHinweis(), inhalt);
    // The hint depends on the model's state, so the footer is looked up in the finished section
    // and refreshed from then on. It is found by the name formAbschnittFuss and renamed
    // afterwards; where the section has no footer, no closure is added.
    if (auto* hinweis = kontakt->findChild<Beschriftung*>(QStringLiteral("formAbschnittFuss"))) {
        hinweis->setObjectName(QStringLiteral("sichtbarkeitsHinweis"));
        m_folgen.append([this, hinweis] { hinweis->setText(m_modell.sichtbarkeitsHinweis()); });
    }
    return kontakt;
}

// The address with its eye at the header's end, in the column of the eyes on the rows above.
QWidget* ProfilAnsicht::adresseBauen(QWidget* inhalt) {
    // One eye governs the whole address: street, postal code, city and country share a single
    // visibility key. It is therefore not built with mitAuge() and has to be registered for
    // refreshing here.
    auto* auge = new Auge(m_modell, QStringLiteral("address"), m_uhr, inhalt);
    m_folgen.append([auge] { auge->zeigen(); });
    QList<QWidget*> adresse;
    adresse << textZeile(QStringLiteral("addressStreet"), QStringLiteral("Straße und Hausnummer"),
                         QStringLiteral("Musterstraße 1"), inhalt);
    // Postal code and city share one row of the card, without a hairline between them, but remain
    // two fields with their own entries in m_zeilen. The code is limited in width and the city
    // takes the rest.
    auto* ort = new QWidget(inhalt);
    auto* oh = new QHBoxLayout(ort);
    oh->setContentsMargins(0, 0, 0, 0);
    oh->setSpacing(12);
    QWidget* plz = textZeile(QStringLiteral("addressPostalCode"), QStringLiteral("PLZ"), QStringLiteral("80331"), ort);
    if (auto* e = plz->findChild<QLineEdit*>()) e->setMaximumWidth(110);
    oh->addWidget(plz);
    oh->addWidget(textZeile(QStringLiteral("addressCity"), QStringLiteral("Ort"), QStringLiteral("München"), ort), 1);
    adresse << ort;
    adresse << textZeile(QStringLiteral("addressCountry"), QStringLiteral("Land"), QStringLiteral("Deutschland"),
                         inhalt);
    return abschnitt(QStringLiteral("Adresse"), adresse, {}, inhalt, auge);
}

// The switch that makes the profile public.
QWidget* ProfilAnsicht::oeffentlichBauen(QWidget* inhalt) {
    ProfilModell& m = m_modell;
    auto* z = new QWidget(inhalt);
    auto* h = new QHBoxLayout(z);
    h->setContentsMargins(0, 6, 0, 6);
    auto* texte = new QWidget(z);
    auto* tl = spalte(texte, 4);
    const QString titel = m.text(QStringLiteral("isPublic"), QStringLiteral("Profil öffentlich"));
    tl->addWidget(new Beschriftung(titel, RivurSchrift::text, RivurFarbe::text, texte));
    auto* hilfe = new Beschriftung(m.text(QStringLiteral("isPublicHelp"), QStringLiteral("Andere sehen dein Profil.")),
                                   RivurSchrift::fussnote, RivurFarbe::textLeise, texte);
    hilfe->setObjectName(QStringLiteral("oeffentlichHilfe"));
    tl->addWidget(hilfe);
    h->addWidget(texte, 1);
    auto* schalter = new QCheckBox(z);
    schalter->setObjectName(QStringLiteral("feld_isPublic"));
    schalter->setAccessibleName(titel);
    h->addWidget(schalter);
    // toggled() fires for setChecked() too. The closure below sets the switch only when it
    // differs, and what then comes back is the value just read from the model, so the exchange
    // ends there.
    connect(schalter, &QCheckBox::toggled, this,
            [this](bool an) { m_modell.setzeWahr(QStringLiteral("isPublic"), an); });
    m_folgen.append([this, schalter] {
        const bool an = m_modell.wahrWert(QStringLiteral("isPublic"));
        if (schalter->isChecked() != an) schalter->setChecked(an);
    });
    return abschnitt({}, {z}, {}, inhalt);
}

QWidget* ProfilAnsicht::kopfBauen(QWidget* eltern) {
    auto* kopf = new KopfFlaeche(eltern);
    kopf->setObjectName(QStringLiteral("profilKopf"));

    // The cover with its picker in the top trailing corner.
    auto* titel = new BildFlaeche(m_titelbild, ProfilBildArt::cover, kopf);
    titel->setObjectName(QStringLiteral("titelbild"));
    // The picker: a 44 point glass circle with the symbol.
    auto* kreis = new GlasFlaeche(GlasFlaeche::Form::kreis, 22, titel);
    kreis->setObjectName(QStringLiteral("titelbildWaehlenKreis"));
    kreis->setFixedSize(44, 44);
    kreis->setzeInteraktiv(true);
    auto* kl = new QHBoxLayout(kreis);
    kl->setContentsMargins(0, 0, 0, 0);
    auto* waehlen = new Werkzeugknopf(QStringLiteral("photo.badge.plus"), {}, kreis);
    waehlen->setObjectName(QStringLiteral("titelbildWaehlen"));
    waehlen->setFixedSize(44, 44);
    kl->addWidget(waehlen);
    auto* tl = new QHBoxLayout(titel);
    tl->setContentsMargins(8, 8, 8, 8);
    tl->addStretch();
    tl->addWidget(kreis, 0, Qt::AlignTop);
    kopf->titel = titel;

    // The avatar row.
    auto* zeile = new QWidget(kopf);
    auto* zl = new QHBoxLayout(zeile);
    zl->setContentsMargins(12, 0, 12, 0);
    zl->setSpacing(16);
    auto* avatar = new BildFlaeche(m_avatar, ProfilBildArt::avatar, zeile);
    avatar->setObjectName(QStringLiteral("avatar"));
    avatar->setFixedSize(84, 84);
    auto* al = new QVBoxLayout(avatar);
    auto* avatarLaedt = new KreiselAnsicht(m_uhr, avatar);
    avatarLaedt->setObjectName(QStringLiteral("avatarLaedt"));
    al->addWidget(avatarLaedt, 0, Qt::AlignCenter);
    // The avatar's top 28 over the cover; the texts begin below the cover's edge.
    zl->addWidget(avatar, 0, Qt::AlignTop);
    auto* texte = new QWidget(zeile);
    // The row starts 28 above the cover's lower edge, so a top margin of 28 + 8 = 36 lets the
    // texts begin 8 below it.
    auto* xl = spalte(texte, 4, QMargins(0, KopfFlaeche::ueberlappung + 8, 0, 0));
    auto* name = new Beschriftung({}, RivurSchrift::ueberschrift, RivurFarbe::text, texte);
    name->setObjectName(QStringLiteral("kopfName"));
    xl->addWidget(name);
    auto* headline = new Beschriftung({}, RivurSchrift::klein, RivurFarbe::textLeise, texte);
    headline->setObjectName(QStringLiteral("kopfHeadline"));
    xl->addWidget(headline);
    auto* avatarWaehlen = new RivurKnopf(RivurKnopf::Stil::verweis, m_modell.avatarTitel(), m_uhr, texte);
    avatarWaehlen->setObjectName(QStringLiteral("avatarWaehlen"));
    avatarWaehlen->setAccessibleName(m_modell.avatarTitel());
    avatarWaehlen->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    farbeBinden(avatarWaehlen, RivurFarbe::gold);
    // A link under two lines of text: as high as its line and a little air, not a full row.
    avatarWaehlen->setFixedHeight(QFontMetrics(avatarWaehlen->font()).height() + 12);
    // The 4 is the distance at which the button draws its label from its own edge; the holder
    // moves the button left by as much, so the link lines up with name and headline.
    xl->addWidget(new BuendigHalter(avatarWaehlen, 4, texte), 0, Qt::AlignLeft);
    zl->addWidget(texte, 1, Qt::AlignTop);
    kopf->zeile = zeile;

    auto* kopfLaedt = new KreiselAnsicht(m_uhr, kopf);
    kopfLaedt->setObjectName(QStringLiteral("titelbildLaedt"));
    kopf->laedt = kopfLaedt;

    auto waehlenFuer = [this](ProfilBildArt art, const QString& titel) {
        Dialoge::dateienOeffnen(
            this, titel,
            {{QStringLiteral("Bilder"),
              {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.heic"),
               QStringLiteral("*.heif"), QStringLiteral("*.webp"), QStringLiteral("*.gif"), QStringLiteral("*.bmp"),
               QStringLiteral("*.tif"), QStringLiteral("*.tiff")}}},
            false, [this, art](const QStringList& dateien) {
                // An empty list or an empty first path leaves the picture as it is; of several
                // files the first is taken.
                if (!dateien.isEmpty() && !dateien.first().isEmpty()) m_modell.bildUebernehmen(art, dateien.first());
            });
    };
    // The dialog's title is asked for at the click, not when the page is built, so it fits the
    // picture's state at that moment.
    connect(waehlen, &QAbstractButton::clicked, this,
            [this, waehlenFuer] { waehlenFuer(ProfilBildArt::cover, m_modell.titelbildTitel()); });
    connect(avatarWaehlen, &QAbstractButton::clicked, this,
            [this, waehlenFuer] { waehlenFuer(ProfilBildArt::avatar, m_modell.avatarTitel()); });

    // An empty headline is hidden, not just blank, so the row gives up its line and the header
    // shrinks. bildLaedt() names at most one picture at a time, so one of the two progress
    // displays shows, or neither.
    m_folgen.append([this, waehlen, name, headline, avatarLaedt, kopfLaedt] {
        const QString t = m_modell.titelbildTitel();
        knopfBenennen(waehlen, t);
        name->setText(m_modell.namensZeile());
        const QString h = m_modell.stand() ? m_modell.stand()->formular.headline : QString();
        headline->setText(h);
        headline->setVisible(!h.isEmpty());
        avatarLaedt->setVisible(m_modell.bildLaedt() == ProfilBildArt::avatar);
        kopfLaedt->setVisible(m_modell.bildLaedt() == ProfilBildArt::cover);
    });
    return kopf;
}

QWidget* ProfilAnsicht::faehigkeitenBauen(QWidget* eltern) {
    // Built empty; chipsZeigen() fills it on the first zeigen(). It carries that method's memory
    // in its properties `signatur` and `gesetzt`.
    m_chips = new QWidget(eltern);
    m_chips->setObjectName(QStringLiteral("faehigkeiten"));
    new Umbruch(8, std::nullopt, m_chips);
    m_chips->layout()->setContentsMargins(0, 4, 0, 4);

    auto* eingabe = new QWidget(eltern);
    auto* h = new QHBoxLayout(eingabe);
    h->setContentsMargins(0, 4, 0, 4);
    auto* etikett = new Beschriftung(QStringLiteral("Fähigkeit"), RivurSchrift::klein, RivurFarbe::text, eingabe);
    etikett->setObjectName(QStringLiteral("neueFaehigkeitTitel"));
    h->addWidget(etikett, 0, Qt::AlignVCenter);
    auto* feld = new QLineEdit(eingabe);
    feld->setObjectName(QStringLiteral("neueFaehigkeit"));
    feld->setAccessibleName(QStringLiteral("Fähigkeit"));
    platzhalter(feld, QStringLiteral("z. B. Wertermittlung"));
    h->addWidget(feld, 1);
    auto* plus = new QPushButton(QStringLiteral("Hinzufügen"), eingabe);
    knopfStil(plus, KnopfArt::umrandet);
    plus->setObjectName(QStringLiteral("faehigkeitHinzufuegen"));
    h->addWidget(plus);
    // textEdited() reports typing only, so the setText() in the closure below stays silent. That
    // closure compares first, as a repeated setText() would move the cursor while someone types.
    connect(feld, &QLineEdit::textEdited, this, [this](const QString& t) { m_modell.setzeNeueFaehigkeit(t); });
    connect(feld, &QLineEdit::returnPressed, this, [this] { m_modell.faehigkeitHinzufuegen(); });
    connect(plus, &QPushButton::clicked, this, [this] { m_modell.faehigkeitHinzufuegen(); });
    m_folgen.append([this, feld, plus] {
        if (feld->text() != m_modell.neueFaehigkeit()) feld->setText(m_modell.neueFaehigkeit());
        plus->setEnabled(m_modell.hinzufuegenAktiv());
    });
    QWidget* w =
        abschnitt(QStringLiteral("Fähigkeiten"), {m_chips, eingabe},
                  QStringLiteral("Andere Makler können deine Fähigkeiten auf deinem Profil empfehlen."), eltern);
    w->setObjectName(QStringLiteral("abschnittFaehigkeiten"));
    return w;
}

// Works in stages that may span several calls. Unchanged skills end it at once. Chips whose skill
// is gone fade out first, and the method returns until the last of them has finished and called it
// again. Only then are all chips deleted and built anew, with new skills fading in.
void ProfilAnsicht::chipsZeigen() {
    FaehigkeitenListe& liste = m_modell.faehigkeiten();
    // Rebuilt only when the shown skills changed.
    QString signatur;
    for (int i = 0; i < liste.anzahl(); ++i)
        signatur += liste.eintrag(i).name + QString::number(liste.eintrag(i).endorsement_count) + u'|';
    // Needed besides the signature: a property never set reads as an empty text, the same as the
    // signature of an empty list. The flag tells the first fill from an unchanged one, and it also
    // keeps the first chips from fading in.
    const bool gesetzt = m_chips->property("gesetzt").toBool();
    if (m_chips->property("signatur").toString() == signatur && gesetzt) return;
    const QList<Chip*> alte = m_chips->findChildren<Chip*>(QStringLiteral("chip"), Qt::FindDirectChildrenOnly);
    QSet<QUuid> ids;
    for (int i = 0; i < liste.anzahl(); ++i) ids.insert(liste.eintrag(i).id);
    // Removed chips leave with the spring first; the row is rebuilt once they are gone.
    bool gehen = false;
    for (Chip* chip : gesetzt ? alte : QList<Chip*>{}) {
        // This chip was sent away by an earlier call. It counts as leaving but gets no second
        // transition.
        if (chip->property("geht").toBool()) {
            gehen = true;
            continue;
        }
        if (ids.contains(chip->property("id").toUuid())) continue;
        chip->setProperty("geht", true);
        gehen = true;
        Uebergang* aus = Bewegungen::blende(*chip, false, Bewegung::sanft(), m_uhr);
        connect(aus, &Uebergang::fertig, this, [this, chip] {
            // `geht` marks a chip that has been sent away, `gegangen` one whose fade is over. If
            // two chips leave, the first to finish finds the other still on its way and returns;
            // the second one queues the rebuild.
            chip->setProperty("gegangen", true);
            for (Chip* c : m_chips->findChildren<Chip*>(QStringLiteral("chip"), Qt::FindDirectChildrenOnly))
                if (c->property("geht").toBool() && !c->property("gegangen").toBool()) return;
            // Rebuilt after the transition has returned, not inside its signal.
            QMetaObject::invokeMethod(
                this, [this] { chipsZeigen(); }, Qt::QueuedConnection);
        });
    }
    // The signature has not been stored yet at this point, so a call during the fade passes the
    // comparison above again. Once the leaving chips are all marked `gegangen`, the method goes on
    // to the rebuild.
    if (gehen)
        for (Chip* chip : alte)
            if (chip->property("geht").toBool() && !chip->property("gegangen").toBool()) return;
    // The skills that were on show and are staying. Their chips are replaced as well, but since
    // they are listed here they reappear without a fade.
    QSet<QUuid> vorher;
    for (Chip* chip : alte)
        if (!chip->property("geht").toBool()) vorher.insert(chip->property("id").toUuid());
    m_chips->setProperty("signatur", signatur);
    m_chips->setProperty("gesetzt", true);
    // Chips are not reused; deleting one also takes it out of the layout, along with its button
    // and that button's connection.
    for (QWidget* alt : alte) delete alt;
    for (int i = 0; i < liste.anzahl(); ++i) {
        const Faehigkeit f = liste.eintrag(i);
        auto* chip = new Chip(m_chips);
        chip->setObjectName(QStringLiteral("chip"));
        chip->setProperty("name", f.name);
        chip->setProperty("id", f.id);
        auto* h = new QHBoxLayout(chip);
        h->setContentsMargins(12, 6, 12, 6);
        h->setSpacing(4);
        auto* name = new Beschriftung(f.name, RivurSchrift::klein, RivurFarbe::text, chip);
        name->setWordWrap(false);
        h->addWidget(name);
        if (f.endorsement_count >= 1) {
            auto* zahl = new Beschriftung(QString::number(f.endorsement_count), RivurSchrift::fussnote,
                                          RivurFarbe::textLeise, chip);
            zahl->setObjectName(QStringLiteral("chipZahl"));
            zahl->setWordWrap(false);
            h->addWidget(zahl);
        }
        auto* weg = new Werkzeugknopf(QStringLiteral("xmark"), {}, chip);
        weg->setObjectName(QStringLiteral("chipEntfernen"));
        knopfBenennen(weg, f.name + QStringLiteral(" entfernen"));
        weg->setIconSize(QSize(10, 10));
        weg->setAutoRaise(true);
        h->addWidget(weg);
        // The id is captured, not the position, which would shift as soon as another skill is
        // removed.
        connect(weg, &QAbstractButton::clicked, this, [this, id = f.id] { m_modell.faehigkeitEntfernen(id); });
        m_chips->layout()->addWidget(chip);
        // A child added to a parent that is already visible stays hidden until it is shown, and
        // the fade below needs a visible chip.
        chip->show();
        // A skill added after the first fill arrives with the spring.
        if (gesetzt && !vorher.contains(f.id)) Bewegungen::blende(*chip, true, Bewegung::sanft(), m_uhr);
    }
    // With no skills left the area disappears, so the card shows the input row without an empty
    // space above it.
    m_chips->setVisible(liste.anzahl() > 0);
    m_chips->updateGeometry();
}

QWidget* ProfilAnsicht::werdegangBauen(QWidget* eltern) {
    // The list neither scrolls nor sizes itself: its height is set to fit its rows in `hoehe`
    // below, and the page scrolls around it. Clicks, the delete keys and the context menu hand the
    // model an entry, not a row number.
    auto* ansicht = new WerdegangAnsicht(eltern);
    m_werdegangListe = ansicht;
    ansicht->setObjectName(QStringLiteral("werdegangListe"));
    ansicht->setModel(&m_modell.werdegang());
    ansicht->setItemDelegate(new WerdegangMaler(ansicht));
    ansicht->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ansicht->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ansicht->setFrameShape(QFrame::NoFrame);
    ansicht->setContextMenuPolicy(Qt::CustomContextMenu);
    RivurGrund::durchscheinen(ansicht);
    // The row is tested again here because the context menu holds it as a plain number, and the
    // list may have become shorter while the menu was open.
    ansicht->loeschen = [this](int zeile) {
        if (m_modell.werdegang().gueltig(zeile)) m_modell.werdegangLoeschen(m_modell.werdegang().eintrag(zeile));
    };
    connect(ansicht, &QListView::clicked, this, [this](const QModelIndex& i) {
        if (m_modell.werdegang().gueltig(i.row())) m_modell.werdegangOeffnen(m_modell.werdegang().eintrag(i.row()));
    });
    connect(ansicht, &QWidget::customContextMenuRequested, this, [this, ansicht](const QPoint& punkt) {
        const QModelIndex i = ansicht->indexAt(punkt);
        if (!i.isValid()) return;
        auto* menue = new QMenu(ansicht);
        menue->setObjectName(QStringLiteral("werdegangMenue"));
        // popup() returns at once, so the menu has to live on the heap; the attribute removes it
        // when it closes, and each request makes a new one.
        menue->setAttribute(Qt::WA_DeleteOnClose);
        QAction* loeschen = menue->addAction(Symbole::icon(QStringLiteral("trash"), RivurFarbe::fehler.jetzt()),
                                             QStringLiteral("Löschen"));
        loeschen->setObjectName(QStringLiteral("werdegangLoeschen"));
        alsZerstoerend(loeschen);
        const int zeile = i.row();
        // Takes the same path as the delete key, including the test of the row.
        connect(loeschen, &QAction::triggered, this, [ansicht, zeile] { ansicht->loeschen(zeile); });
        menue->popup(ansicht->viewport()->mapToGlobal(punkt));
    });

    // A link in the tint with its symbol.
    auto* neu = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Eintrag hinzufügen"), m_uhr, eltern);
    neu->setObjectName(QStringLiteral("werdegangNeu"));
    neu->setzeSymbol(QStringLiteral("plus"));
    connect(neu, &QAbstractButton::clicked, this, [this] { m_modell.werdegangNeu(); });
    auto* knopfZeile = new QWidget(eltern);
    auto* kh = new QHBoxLayout(knopfZeile);
    kh->setContentsMargins(0, 4, 0, 4);
    kh->addWidget(neu);
    kh->addStretch();
    QWidget* w = abschnitt(QStringLiteral("Werdegang"), {ansicht, knopfZeile}, {}, eltern);
    w->setObjectName(QStringLiteral("abschnittWerdegang"));
    // Without entries the add button stands alone on the card, without the hairline above it.
    QPointer<Haarlinie> linie =
        knopfZeile->parentWidget()->findChild<Haarlinie*>(QString(), Qt::FindDirectChildrenOnly);
    // Three entries make the list 3 * 54 = 162 high; none hides both the list and the line. The
    // section has two rows and thus one hairline on the card, which is the one found above.
    auto hoehe = [ansicht, linie] {
        const int n = ansicht->model()->rowCount();
        ansicht->setFixedHeight(n * WerdegangMaler::hoehe);
        ansicht->setVisible(n > 0);
        if (linie) linie->setVisible(n > 0);
    };
    hoehe();
    // These three signals cover a changed number of rows. A change within a row needs no handling,
    // as the row height does not depend on the texts.
    connect(ansicht->model(), &QAbstractItemModel::rowsInserted, ansicht, hoehe);
    connect(ansicht->model(), &QAbstractItemModel::rowsRemoved, ansicht, hoehe);
    connect(ansicht->model(), &QAbstractItemModel::modelReset, ansicht, hoehe);
    // Here the whole section is the jump target, heading included, unlike the regions row.
    w->setProperty("sprungID", QStringLiteral("werdegang"));
    return w;
}

QWidget* ProfilAnsicht::leisteBauen(QWidget* eltern) {
    auto* aussen = new QWidget(eltern);
    auto* al = new QHBoxLayout(aussen);
    al->setContentsMargins(16, 0, 16, 8);
    auto* glas = new GlasFlaeche(GlasFlaeche::Form::rechteck, 16, aussen);
    glas->setObjectName(QStringLiteral("speicherLeiste"));
    al->addWidget(glas);
    auto* h = new QHBoxLayout(glas);
    h->setContentsMargins(16, 12, 16, 12);
    h->setSpacing(12);
    auto* symbol = new QLabel(glas);
    symbol->setObjectName(QStringLiteral("statusSymbol"));
    h->addWidget(symbol, 0, Qt::AlignVCenter);
    auto* text = new Beschriftung({}, RivurSchrift::fussnote, RivurFarbe::textLeise, glas);
    text->setObjectName(QStringLiteral("status"));
    // Caps the status at two lines of its font plus 2 pixels: a line spacing of 15 gives 32.
    text->setMaximumHeight(QFontMetrics(RivurSchrift::fussnote()).lineSpacing() * 2 + 2);
    h->addWidget(text, 1);
    h->addSpacing(8);
    // The shake is attached to this wrapper and not to the button, which keeps its own place
    // inside it.
    auto* huelle = new QWidget(glas);
    auto* hl = new QHBoxLayout(huelle);
    hl->setContentsMargins(0, 0, 0, 0);
    auto* knopf = new Zustandsknopf(
        m_modell.knopfTitel(), m_modell.knopf(), [this] { m_modell.speichern(); }, m_uhr, huelle);
    knopf->setObjectName(QStringLiteral("speichern"));
    hl->addWidget(knopf);
    auto* ruetteln = Ruetteleffekt::anbringen(huelle, m_uhr);
    h->addWidget(huelle, 0, Qt::AlignVCenter);
    auto* hoehe = new Uebergang(m_uhr, glas);
    hoehe->setObjectName(QStringLiteral("leistenHoehe"));
    // Each step pins the bar to one height by setting minimum and maximum together. The handler
    // for the end releases both again; otherwise the bar would stay at that height and a longer
    // status could not make it grow.
    connect(hoehe, &Uebergang::wertGeaendert, glas, [glas](double h) { glas->setFixedHeight(int(std::lround(h))); });
    connect(hoehe, &Uebergang::fertig, glas, [glas] {
        glas->setMinimumHeight(0);
        glas->setMaximumHeight(QWIDGETSIZE_MAX);
    });
    m_folgen.append([this, glas, hoehe, symbol, text, knopf, ruetteln] {
        const ProfilModell::Status s = m_modell.status();
        // Compared before the new values are written below, which would make both sides equal. On
        // the first run the property is not set yet, so the bar takes its first height without a
        // movement.
        const bool geaendert =
            glas->property("aenderungen").isValid() &&
            (glas->property("aenderungen").toBool() != m_modell.hatAenderungen() || text->text() != s.text);
        glas->setProperty("aenderungen", m_modell.hatAenderungen());
        // In the middle of a movement the transition's value is the true starting point, so a
        // second change continues from where the bar stands.
        const int vorher = hoehe->laeuft() ? int(std::lround(hoehe->wert())) : glas->height();
        // A new status fades in over the old place.
        if (!text->text().isEmpty() && text->text() != s.text) {
            Bewegungen::blende(*text, true, Bewegung::sanft(), m_uhr);
            Bewegungen::blende(*symbol, true, Bewegung::sanft(), m_uhr);
        }
        text->setText(s.text);
        text->setzeFarbe(s.farbe);
        symbol->setProperty("symbol", s.symbol);
        const int seite = QFontMetrics(RivurSchrift::fussnote()).height();
        symbol->setPixmap(QPixmap::fromImage(
            Symbole::bild(s.symbol, QSize(seite, seite), s.farbe.jetzt(), symbol->devicePixelRatioF())));
        knopf->setzeZustand(m_modell.knopf());
        knopf->setzeAktiv(m_modell.hatAenderungen());
        // The model gives a value that changes for each shake it wants; handing on only a changed
        // one keeps an ordinary refresh from touching the effect.
        if (ruetteln->ausloeser() != m_modell.ruetteln()) ruetteln->setzeAusloeser(m_modell.ruetteln());
        // A change of the unsaved state or of the status moves the bar to its new height with the spring.
        if (geaendert && glas->isVisible()) {
            // heightForWidth() answers -1 where the height does not depend on the width, and the
            // size hint is used then. This is measured after the new text is set, and equal
            // heights start no movement.
            const int nachher = glas->heightForWidth(glas->width()) > 0 ? glas->heightForWidth(glas->width())
                                                                        : glas->sizeHint().height();
            if (nachher != vorher) hoehe->starten(vorher, nachher, Bewegung::sanft());
        }
    });
    return aussen;
}

// ---- jump mark ----

std::optional<int> ProfilAnsicht::sprungZiel(const QString& id) const {
    // Takes the first widget that carries the mark. The position is measured within the content,
    // so it does not depend on how far the page is scrolled. It is capped at the end of the scroll
    // range: a mark at 1500 with a maximum of 1200 gives 1200. An unknown mark gives no value, and
    // springen() then does nothing.
    for (QWidget* w : m_inhalt->findChildren<QWidget*>())
        if (w->property("sprungID").toString() == id) {
            const int y = w->mapTo(m_inhalt, QPoint(0, 0)).y();
            return std::min(y, m_flaeche->verticalScrollBar()->maximum());
        }
    return std::nullopt;
}

void ProfilAnsicht::springen(const QString& id) {
    const std::optional<int> ziel = sprungZiel(id);
    if (!ziel) return;
    QScrollBar* leiste = m_flaeche->verticalScrollBar();
    // One jump at a time: a new one takes over from where the last one stands.
    delete m_sprung;
    // Starts from the scroll bar's present value, so after an interrupted jump the page moves on
    // without a leap. The steps are rounded because the bar takes whole pixels.
    m_sprung = new Uebergang(m_uhr, this);
    connect(m_sprung, &Uebergang::wertGeaendert, leiste, [leiste](double y) { leiste->setValue(int(std::lround(y))); });
    m_sprung->starten(leiste->value(), *ziel, Bewegung::sanft());
}

// ---- career sheet ----

void ProfilAnsicht::blattPruefen() {
    // The model's entry decides: an entry without a sheet opens one, a sheet without an entry is
    // closed, and if both are there the sheet is left alone. That last case is common, as each
    // change of the model comes through here while the user is typing in the sheet.
    const std::optional<Werdegang>& eintrag = m_modell.werdegangBlatt();
    if (!eintrag) {
        // Closing leads to finished(), whose handler below does the clearing up for this path and
        // for a sheet the user closes.
        if (m_blatt) m_blatt->close();
        return;
    }
    if (m_blatt) return;
    // Saving can be started by the sheet at a time when the profile's model no longer exists; the
    // pointer is then null and the task ends without doing anything.
    QPointer<ProfilModell> modell(&m_modell);
    auto speichern = [modell](Werdegang w) -> QCoro::Task<void> {
        if (!modell) co_return;
        co_await modell->werdegangSichern(std::move(w));
    };
    ModellBesitz besitz;
    // The sheet's model goes into `besitz`, and that moves into the dialog on the next line, so
    // the dialog brings along the model it refers to.
    auto& blattModell = besitz.nehmen(new WerdegangBlattModell(*eintrag, speichern, m_katalog, m_uhr, m_anwendung));
    m_blatt = new MitModellen<WerdegangBlatt>(std::move(besitz), blattModell, m_uhr, this);
    // As wide as its page at most (the page is the account sheet's), never wider.
    if (QWidget* seite = window()) {
        // Follows the window's width up to 560: a window of 480 gives 480, one of 900 gives 560.
        // The upper bound is raised to the sheet's minimum where that is larger, because
        // std::clamp requires the lower bound not to exceed the upper.
        const int breite = std::clamp(seite->width(), m_blatt->minimumWidth(), std::max(m_blatt->minimumWidth(), 560));
        m_blatt->resize(breite, std::max(m_blatt->minimumHeight(), m_blatt->sizeHint().height()));
    }
    // The dialog is still sending its signal here, hence deleteLater(). The pointer is cleared
    // before the model is told, because a change signalled from there runs blattPruefen() again,
    // which must not find the finished sheet.
    connect(m_blatt, &QDialog::finished, this, [this] {
        if (m_blatt) m_blatt->deleteLater();
        m_blatt = nullptr;
        m_modell.werdegangSchliessen();
    });
    // open() returns at once and blocks only the window behind the sheet, so the model's changes
    // keep arriving while it is shown.
    m_blatt->open();
}
