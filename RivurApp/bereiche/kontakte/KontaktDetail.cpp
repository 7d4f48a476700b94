/*
 * Shows one contact as a scrolling page and opens the sheets that belong to it. The constructor
 * builds a lasting frame of empty holders and connects the model's signals; after that, a section
 * is changed by building its content anew from the model and swapping it into its holder. Clicks
 * go to the model, whose signals lead back here, so the widgets keep no contact data of their own
 * beyond m_gezeigt and the remembered states that decide whether a section fades in. Sheets come
 * from the factories in m_blaetter, and an empty factory means that the sheet is not offered.
 */
#include "bereiche/kontakte/KontaktDetail.h"

#include "teile/AktionsKachel.h"
#include "teile/KorrespondenzKarte.h"
#include "bereiche/kontakte/KontaktFormularModell.h"
#include "bereiche/kontakte/KontaktZeile.h"
#include "teile/ObjektKurzzeile.h"
#include "teile/VerlaufKarte.h"
#include "teile/VerlaufKarteModell.h"
#include "teile/Waehlen.h"
#include "teile/TerminZeile.h"
#include "design/WeicheKante.h"
#include "design/Stil.h"
#include "design/Zustandsknopf.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/InitialenKreis.h"
#include "design/KleinerKnopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Werkzeugknopf.h"
#include "design/Zugangsaktionen.h"
#include "design/Kurzinfo.h"
#include "formular/FormularZeilen.h"
#include "kern/Format.h"
#include "model/Platzhalter.h"
#include "modell/Ausmustern.h"
#include "modell/Dialoge.h"

#include <QAction>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The values are the page indexes in m_seiten, and the constructor inserts the pages in this
// order: 0, 1, 2. A new page needs its place in both, or zeigen() would switch to the wrong one.
enum Seite { inhaltSeite, wartenSeite, fehltSeite };

// Makes a holder that stays for the life of the view while its content is exchanged. ersetzen()
// works on its layout, so a holder must have one from the start.
QWidget* halter(const QString& name, QWidget* eltern) {
    auto* w = new QWidget(eltern);
    w->setObjectName(name);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(24);
    return w;
}

// Takes the holder's content off and puts `neu` in (nothing when null).
void ersetzen(QWidget* h, QWidget* neu) {
    QLayout* l = h->layout();
    // Walks the layout and not the children: callers create `neu` as a child of the holder before
    // calling, and a loop over the children would take it off together with the old content.
    // takeAt() hands over the layout item, which has to be deleted here, while its widget goes
    // through ausmustern().
    while (QLayoutItem* eintrag = l->takeAt(0)) {
        ausmustern(eintrag->widget());
        delete eintrag;
    }
    if (neu) l->addWidget(neu);
    h->setVisible(neu != nullptr);
}

// Whether `jetzt` differs from what a section was built from before (not on its first build);
// `vorher` takes `jetzt`.
template <class T>
bool geaendert(std::optional<T>& vorher, const T& jetzt) {
    // T can be an optional itself, as with the follow-up. The outer one then means "built before",
    // the inner one "has a value". First build with no date: false, and the outer is now set. Next
    // build with a date: true. The same date again: false.
    const bool anders = vorher && *vorher != jetzt;
    vorher = jetzt;
    return anders;
}

// A chip of one tag: the text on a `flaeche` capsule.
class Chip : public QLabel {
public:
    Chip(const QString& text, QWidget* eltern) : QLabel(text, eltern) {
        setTextFormat(Qt::PlainText);
        setFont(RivurSchrift::stil(Textstil::fussnote, QFont::Medium));
        setContentsMargins(12, 4, 12, 4);
        farbeSetzen();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        // Half the height as radius makes the short sides round at whatever height the font gives.
        form.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        maler.fillPath(form, RivurFarbe::flaeche.jetzt());
        // Qt allows one active painter on a widget at a time, and the label opens its own to draw
        // the text over the capsule. This one must have ended by then.
        maler.end();
        QLabel::paintEvent(e);
    }
    void changeEvent(QEvent* e) override {
        QLabel::changeEvent(e);
        // The colour is read as a fixed value, so a change of appearance has to set it again.
        // setPalette() raises a PaletteChange of its own, but the second pass sets an equal
        // palette, which Qt does not report again, so the chain ends there.
        if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange) farbeSetzen();
    }

private:
    void farbeSetzen() {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, RivurFarbe::textLeise.jetzt());
        setPalette(p);
    }
};

// The loading row of the linked listings: a listing card with neutral shapes for the photo,
// the title and the price line of the placeholder listing.
class ObjektPlatzhalter : public QWidget {
public:
    ObjektPlatzhalter(const Objekt& objekt, QWidget* eltern)
        : QWidget(eltern), m_titel(ObjektKurzzeile::titel(objekt)) {
        // The same height as a real listing row, so a single row that replaces the placeholder
        // does not shift the sections below it.
        setFixedHeight(ObjektKurzzeile::hoehe);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        Karte::malen(maler, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16);
        const QColor grau = RivurFarbe::flaeche.jetzt();
        QPainterPath foto;
        foto.addRoundedRect(QRectF(8, 8, 56, 56), 10, 10);
        maler.fillPath(foto, grau);
        // The bar is as long as the title would be, but leaves 100 px of the width free: 76 before
        // it for the photo and 24 after it. A title of 300 px in a row of 360 gives 260, and the
        // lower bar takes half of that, 130. The floors of 40 and 30 keep both visible for a very
        // short title or a narrow row.
        const qreal breite =
            std::min<qreal>(QFontMetricsF(RivurSchrift::textBetont()).horizontalAdvance(m_titel), width() - 100);
        QPainterPath balken;
        balken.addRoundedRect(QRectF(76, 20, std::max<qreal>(breite, 40), 12), 4, 4);
        balken.addRoundedRect(QRectF(76, 40, std::max<qreal>(breite * 0.5, 30), 10), 4, 4);
        maler.fillPath(balken, grau);
    }

private:
    QString m_titel;
};

// A whole-row button around an appointment row.
class TerminKnopf : public QAbstractButton {
public:
    TerminKnopf(QWidget* inhalt, QWidget* eltern) : QAbstractButton(eltern) {
        // The row's labels keep their own colours, as on the overview: a button's roles would
        // hand them ButtonText.
        setBackgroundRole(QPalette::Window);
        setForegroundRole(QPalette::WindowText);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        inhalt->setParent(this);
        // Mouse events pass through the row to the button beneath, so a click on one of its labels
        // counts as a click on the button. Without this the child under the pointer would get them
        // first.
        inhalt->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(inhalt);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    // A button has no size of its own to offer here, so the hint is taken from the layout around
    // the row.
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    // QAbstractButton leaves painting to its subclasses. The row draws itself as a child, so the
    // button adds nothing, but the override is needed for the class to be created at all.
    void paintEvent(QPaintEvent*) override {}
};

QWidget* abschnittKopf(const QString& titel, QWidget* knopf, QWidget* eltern) {
    auto* kopf = new QWidget(eltern);
    auto* l = new QHBoxLayout(kopf);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new Beschriftung(titel, RivurSchrift::ueberschrift, RivurFarbe::text, kopf));
    l->addStretch(1);
    // Callers may create the button without a parent, as the section builders do; from here on the
    // heading owns it, and it goes when the section is replaced. The button must not be null.
    knopf->setParent(kopf);
    l->addWidget(knopf);
    return kopf;
}

// The column becomes a child of `eltern` but is not placed in its layout. The caller does that, by
// ersetzen() for a holder or by addWidget() for an inner block.
QWidget* spalte(QWidget* eltern, int abstand) {
    auto* w = new QWidget(eltern);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(abstand);
    return w;
}

Beschriftung* leiseZeile(const QString& text, const QString& name, QWidget* eltern) {
    auto* b = new Beschriftung(text, RivurSchrift::klein, RivurFarbe::textLeise, eltern);
    b->setObjectName(name);
    b->setWordWrap(true);
    return b;
}

}  // namespace

// Builds what stays the same for the life of the view: toolbar, holders, the waiting page and the
// page for a missing contact. The holders stay empty until kontaktBauen() fills them. The signals
// are connected before the closing zeigen(), which brings in whatever state the model is already
// in, so a model that has its contact from the start needs no further signal.
KontaktDetail::KontaktDetail(KontaktDetailModell& modell, VerlaufKarteModell& verlauf, KontaktDetailBlaetter blaetter,
                             std::function<void(const Kontakt&)> bearbeiten, QWidget* eltern)
    : QWidget(eltern), m_modell(&modell), m_blaetter(std::move(blaetter)), m_bearbeiten(std::move(bearbeiten)) {
    setObjectName(QStringLiteral("kontaktDetail"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund);
    auto* gl = new QVBoxLayout(grund);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(0);
    m_seiten = new QStackedWidget(grund);

    // Above the pages, so the window's shared buttons at its end stay while the contact loads
    // or is gone; its own two buttons belong to the shown contact.
    auto* leiste = new QHBoxLayout;
    m_leiste = leiste;
    leiste->setContentsMargins(20, 8, 20, 0);
    leiste->setSpacing(4);
    leiste->addStretch(1);
    m_bearbeitenKnopf = new Werkzeugknopf(QStringLiteral("pencil"), QStringLiteral("Bearbeiten"), grund);
    m_bearbeitenKnopf->setObjectName(QStringLiteral("kontaktBearbeiten"));
    // A narrow detail column: the two buttons give up their titles before the page is cut.
    m_bearbeitenKnopf->setzeSchmalMoeglich(true);
    Kurzinfo::setzen(*m_bearbeitenKnopf, QStringLiteral("Bearbeiten (Strg+E)"));
    leiste->addWidget(m_bearbeitenKnopf);
    m_loeschenKnopf = new Werkzeugknopf(QStringLiteral("trash"), QStringLiteral("Kontakt löschen"), grund);
    m_loeschenKnopf->setObjectName(QStringLiteral("kontaktLoeschen"));
    m_loeschenKnopf->setzeSchmalMoeglich(true);
    Kurzinfo::setzen(*m_loeschenKnopf, QStringLiteral("Kontakt löschen"));
    leiste->addWidget(m_loeschenKnopf);
    gl->addLayout(leiste);
    gl->addWidget(m_seiten);

    auto* inhalt = new QWidget(m_seiten);
    auto* il = new QVBoxLayout(inhalt);
    il->setContentsMargins(0, 0, 0, 0);
    il->setSpacing(0);

    auto* rolle = new QScrollArea(inhalt);
    rolle->setObjectName(QStringLiteral("kontaktRolle"));
    rolle->setWidgetResizable(true);
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RivurGrund::durchscheinen(rolle);
    // Scrolled, the page passes out of sight softly under the toolbar.
    WeicheKante::setzen(rolle);
    auto* innen = new QWidget(rolle);
    innen->setAttribute(Qt::WA_TranslucentBackground);
    auto* mitte = new QHBoxLayout(innen);
    mitte->setContentsMargins(0, 0, 0, 0);
    m_spalte = new QWidget(innen);
    // With this limit the layout centres the column in the space left over: a page 1000 px wide
    // leaves 140 on either side, while below 720 the column takes the full width.
    m_spalte->setMaximumWidth(720);
    mitte->addWidget(m_spalte);
    auto* sl = new QVBoxLayout(m_spalte);
    sl->setContentsMargins(20, 16, 20, 48);
    sl->setSpacing(24);
    m_kopf = halter(QStringLiteral("kontaktKopfHalter"), m_spalte);
    m_vorlage = halter(QStringLiteral("wiedervorlageHalter"), m_spalte);
    m_ruetteln = Ruetteleffekt::anbringen(m_vorlage, m_modell->uhr());
    // The card's fade lies inside the shake, on a holder that outlives the card's rebuilds.
    m_vorlageInhalt = halter(QStringLiteral("wiedervorlageInhalt"), m_vorlage);
    m_vorlage->layout()->addWidget(m_vorlageInhalt);
    m_fakten = halter(QStringLiteral("kontaktFaktenHalter"), m_spalte);
    m_objekte = halter(QStringLiteral("kontaktObjekte"), m_spalte);
    m_termine = halter(QStringLiteral("kontaktTermine"), m_spalte);
    m_mails = halter(QStringLiteral("kontaktMailsHalter"), m_spalte);
    // The order in this list is the order on the page, with the history card following after it.
    for (QWidget* h : {m_kopf, m_vorlage, m_fakten, m_objekte, m_termine, m_mails}) sl->addWidget(h);
    auto* verlaufKarte = new VerlaufKarte(verlauf, m_spalte);
    verlaufKarte->setObjectName(QStringLiteral("kontaktVerlauf"));
    sl->addWidget(verlaufKarte);
    sl->addStretch(1);
    rolle->setWidget(innen);
    il->addWidget(rolle, 1);
    m_seiten->insertWidget(inhaltSeite, inhalt);

    auto* warten = new QWidget(m_seiten);
    auto* wl = new QVBoxLayout(warten);
    auto* kreisel = new KreiselAnsicht(Kreisel::Groesse::gross, m_modell->uhr(), warten);
    kreisel->setObjectName(QStringLiteral("kontaktLaedt"));
    wl->addStretch(1);
    wl->addWidget(kreisel, 0, Qt::AlignCenter);
    wl->addStretch(1);
    m_seiten->insertWidget(wartenSeite, warten);

    auto* fehlt = new QWidget(m_seiten);
    fehlt->setObjectName(QStringLiteral("kontaktFehlt"));
    auto* fl = new QVBoxLayout(fehlt);
    fl->addStretch(1);
    fl->addWidget(
        new Sinnbild(QStringLiteral("person.crop.circle.badge.questionmark"), 44, RivurFarbe::textBlass, fehlt), 0,
        Qt::AlignHCenter);
    auto* ft =
        new Beschriftung(QStringLiteral("Kontakt nicht gefunden"), RivurSchrift::ueberschrift, RivurFarbe::text, fehlt);
    ft->setObjectName(QStringLiteral("kontaktFehltTitel"));
    ft->setAlignment(Qt::AlignCenter);
    fl->addWidget(ft);
    auto* fb = new Beschriftung(QStringLiteral("Er wurde vielleicht gerade an anderer Stelle gelöscht."),
                                RivurSchrift::klein, RivurFarbe::textLeise, fehlt);
    fb->setAlignment(Qt::AlignCenter);
    fb->setWordWrap(true);
    fl->addWidget(fb);
    fl->addStretch(1);
    m_seiten->insertWidget(fehltSeite, fehlt);

    auto* kurz = new QAction(QStringLiteral("Bearbeiten"), this);
    kurz->setObjectName(QStringLiteral("bearbeitenKurzbefehl"));
    kurz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // The shortcut works while the keyboard focus is in this view or in one of its children, so it
    // does not answer from other parts of the window. For that the action has to be added to the
    // widget itself, as the next line does.
    kurz->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(kurz);
    auto bearbeitenAusloesen = [this] {
        // The shortcut is not tied to the button's state and can fire while the contact loads or
        // is missing, so the contact is asked for at that moment. The second test covers an empty
        // callback, whose call would throw.
        if (const auto k = m_modell->kontakt(); k && m_bearbeiten) m_bearbeiten(*k);
    };
    connect(kurz, &QAction::triggered, this, bearbeitenAusloesen);
    connect(m_bearbeitenKnopf, &QToolButton::clicked, this, bearbeitenAusloesen);
    connect(m_loeschenKnopf, &QToolButton::clicked, this, &KontaktDetail::loeschenFragen);

    connect(m_modell, &KontaktDetailModell::geaendert, this, &KontaktDetail::zeigen);
    connect(m_modell, &KontaktDetailModell::objekteGeaendert, this, &KontaktDetail::objekteBauen);
    connect(m_modell, &KontaktDetailModell::termineGeaendert, this, &KontaktDetail::termineBauen);
    connect(m_modell, &KontaktDetailModell::mailsGeaendert, this, &KontaktDetail::mailsBauen);
    connect(m_modell, &KontaktDetailModell::zustandGeaendert, this, &KontaktDetail::zustandZeigen);
    connect(m_modell, &KontaktDetailModell::fehlgeschlagen, this, [this] {
        // The card is rebuilt first, so the error text already stands on it when the model's
        // failure counter is passed to the shake as its trigger.
        zustandZeigen();
        m_ruetteln->setzeAusloeser(m_modell->fehlerZaehler());
    });
    connect(m_modell, &KontaktDetailModell::terminVorlageGeaendert, this, &KontaktDetail::terminFormularFolgen);
    connect(m_modell, &KontaktDetailModell::terminBlattGeaendert, this, &KontaktDetail::terminDetailFolgen);
    zeigen();
}

// Qt sends this event again when a hidden view returns, so the model hears of each appearance and
// not just of the first.
void KontaktDetail::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_modell->erscheinen();
}

QDialog* KontaktDetail::offenesBlatt() const {
    // Looks in a fixed order and returns the first sheet that exists. The members turn null once
    // their dialog has been destroyed, so a sheet that was closed and deleted no longer counts.
    for (QDialog* d : {m_mailBlatt.data(), m_objektWahl.data(), m_terminFormular.data(), m_terminDetail.data()})
        if (d) return d;
    return nullptr;
}

// Chooses one of the three pages by the model's state and is the slot for its general change
// signal. Going back to loading keeps the built sections and open sheets as they are; they are
// merely covered by the waiting page.
void KontaktDetail::zeigen() {
    const bool kontakt = m_modell->ansicht() == KontaktDetailModell::Ansicht::kontakt;
    m_bearbeitenKnopf->setVisible(kontakt);
    m_loeschenKnopf->setVisible(kontakt);
    switch (m_modell->ansicht()) {
    case KontaktDetailModell::Ansicht::laedt: m_seiten->setCurrentIndex(wartenSeite); break;
    case KontaktDetailModell::Ansicht::nichtGefunden:
        m_seiten->setCurrentIndex(fehltSeite);
        // These sheets belong to a contact that no longer exists, so none of them may stay open
        // over this page.
        blattAbbauen(m_mailBlatt);
        blattAbbauen(m_objektWahl);
        blattAbbauen(m_terminFormular);
        blattAbbauen(m_terminDetail);
        break;
    case KontaktDetailModell::Ansicht::kontakt:
        // Filled before the switch, so the page does not come up with empty or outdated sections.
        kontaktBauen();
        m_seiten->setCurrentIndex(inhaltSeite);
        break;
    }
}

void KontaktDetail::kontaktBauen() {
    const auto k = m_modell->kontakt();
    // The general change signal also comes when the contact itself is unchanged. An equal contact
    // ends here, which spares the widgets a rebuild and keeps, for example, a text selection in
    // the notes.
    if (!k || m_gezeigt == k) return;
    const bool erstesMal = !m_gezeigt;
    // Has to be worked out before m_gezeigt takes the new contact. On the first build m_gezeigt is
    // empty, and the short circuit of || keeps it from being dereferenced. A changed note leaves
    // this false, a changed address or name makes it true.
    const bool mailNeu = erstesMal || m_gezeigt->email != k->email || m_gezeigt->name != k->name;
    // Set ahead of the builders below: objekteBauen() and termineBauen() return at once while it
    // is empty.
    m_gezeigt = k;

    auto* kopf = spalte(m_kopf, 24);
    kopf->layout()->addWidget(kopfBauen(*k, kopf));
    kopf->layout()->addWidget(kachelnBauen(*k, kopf));
    ersetzen(m_kopf, kopf);
    vorlageBauen();

    auto* fakten = spalte(m_fakten, 24);
    fakten->layout()->addWidget(faktenBauen(*k, fakten));
    if (k->notizen) {
        auto* block = spalte(fakten, 12);
        block->setObjectName(QStringLiteral("kontaktNotizenBlock"));
        block->layout()->addWidget(
            new Beschriftung(QStringLiteral("Notizen"), RivurSchrift::ueberschrift, RivurFarbe::text, block));
        auto* text = new Beschriftung(*k->notizen, RivurSchrift::text, RivurFarbe::textLeise, block);
        text->setObjectName(QStringLiteral("kontaktNotizen"));
        // The note is free text, so anything in it that looks like rich text is shown as typed and
        // not interpreted.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        block->layout()->addWidget(text);
        fakten->layout()->addWidget(block);
    }
    if (!k->schlagworte.isEmpty()) {
        auto* rolle = new QScrollArea(fakten);
        rolle->setObjectName(QStringLiteral("kontaktSchlagworte"));
        // The chips can run out of sight to the right and there is no scroll bar, so the whole
        // list is given as one accessible name.
        rolle->setAccessibleName(QStringLiteral("Schlagworte: ") + k->schlagworte.join(QStringLiteral(", ")));
        rolle->setWidgetResizable(true);
        rolle->setFrameShape(QFrame::NoFrame);
        rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rolle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        RivurGrund::durchscheinen(rolle);
        auto* reihe = new QWidget(rolle);
        reihe->setAttribute(Qt::WA_TranslucentBackground);
        auto* rl = new QHBoxLayout(reihe);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(8);
        for (const QString& s : k->schlagworte) rl->addWidget(new Chip(s, reihe));
        rl->addStretch(1);
        rolle->setWidget(reihe);
        // A scroll area would otherwise claim a height of its own choosing. The row's hint depends
        // on the chips, so it is read after they have been added.
        rolle->setFixedHeight(reihe->sizeHint().height());
        fakten->layout()->addWidget(rolle);
    }
    ersetzen(m_fakten, fakten);
    // The appointments don't depend on the contact's own fields. After this first build they are
    // renewed by termineGeaendert, and an edit of the contact leaves them alone.
    if (erstesMal) {
        objekteBauen();
        termineBauen();
    }
    // The card's hint and its write button depend on the address, so a new address must rebuild it
    // even though no mail has changed.
    if (mailNeu) mailsBauen();
    zustandZeigen();
}

QWidget* KontaktDetail::kopfBauen(const Kontakt& k, QWidget* eltern) {
    auto* kopf = new QWidget(eltern);
    kopf->setObjectName(QStringLiteral("kontaktKopf"));
    auto* l = new QHBoxLayout(kopf);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(16);
    l->addWidget(kontaktAvatar(k, 64, kopf), 0, Qt::AlignVCenter);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(4);
    auto* name = new Beschriftung(
        k.name, [] { return RivurSchrift::serif(28, Textstil::titel1); }, RivurFarbe::text, kopf);
    name->setObjectName(QStringLiteral("kontaktName"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texte->addWidget(name);
    auto* zeile =
        new Beschriftung(k.artText() + QStringLiteral(" · angelegt ") + Format::relativ(k.erstellt, m_modell->jetzt()),
                         RivurSchrift::fussnote, RivurFarbe::textLeise, kopf);
    zeile->setObjectName(QStringLiteral("kontaktArtZeile"));
    // One line, elided where the column is narrow (the accessible name keeps it whole).
    zeile->setWordWrap(false);
    // Ignored frees the layout from the text's full width. Otherwise this unwrapped line would set
    // a minimum for the column and widen the whole page.
    zeile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texte->addWidget(zeile);
    l->addLayout(texte, 1);
    // Taken from the finished line, so what is read aloud and what is shown cannot drift apart.
    kopf->setAccessibleName(k.name + QStringLiteral(", ") + zeile->text());
    return kopf;
}

QWidget* KontaktDetail::kachelnBauen(const Kontakt& k, QWidget* eltern) {
    auto* reihe = new QWidget(eltern);
    auto* l = new QHBoxLayout(reihe);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    const auto waehl = Waehlen::text(k.telefon);
    // The number counts as present if a "tel" address can be made from it, and the answer holds
    // for calling and for messages alike. An entry in the field that yields no address therefore
    // gives two inactive tiles described as "Nicht hinterlegt", the same as no entry.
    const bool telefon = Waehlen::adresse(QStringLiteral("tel"), waehl).has_value();
    const bool mail = KontaktDetailModell::mailAdresse(k.email).has_value();
    auto kachel = [&](const QString& name, const QString& symbol, const QString& titel, bool aktiv) {
        auto* kachel = new AktionsKachel(symbol, titel, aktiv, m_modell->uhr(), reihe);
        kachel->setObjectName(name);
        kachel->setAccessibleDescription(aktiv ? QString() : QStringLiteral("Nicht hinterlegt"));
        // The equal stretch factor divides the row evenly, whatever the length of the titles.
        l->addWidget(kachel, 1);
        return kachel;
    };
    auto* anrufen =
        kachel(QStringLiteral("kachelAnrufen"), QStringLiteral("phone"), QStringLiteral("Anrufen"), telefon);
    auto* sms =
        kachel(QStringLiteral("kachelNachricht"), QStringLiteral("message"), QStringLiteral("Nachricht"), telefon);
    auto* email = kachel(QStringLiteral("kachelEmail"), QStringLiteral("envelope"), QStringLiteral("E-Mail"), mail);
    connect(anrufen, &QAbstractButton::clicked, m_modell, &KontaktDetailModell::anrufen);
    connect(sms, &QAbstractButton::clicked, m_modell, &KontaktDetailModell::nachrichtSchreiben);
    connect(email, &QAbstractButton::clicked, m_modell, &KontaktDetailModell::mailProgrammOeffnen);
    return reihe;
}

// Builds the follow-up card anew from the model, both when the contact changes and when its
// working state or message does. Without a date it shows a bell, the hint and "Erinnern". With a
// date it shows the day, "Erledigt" and "Verschieben", and once that is due the heading turns gold
// and reads "Heute melden".
void KontaktDetail::vorlageBauen() {
    const auto k = m_modell->kontakt();
    if (!k) return;
    // Read once, so that the due state and the wording of the day refer to the same moment, even
    // around midnight.
    const QDateTime jetzt = m_modell->jetzt();
    const bool faellig = k->wiedervorlageFaellig(jetzt);
    const bool arbeitet = m_modell->arbeitet();
    auto* karte = new Karte(16, 0, m_vorlageInhalt);
    karte->setObjectName(QStringLiteral("wiedervorlageKarte"));
    karte->setzeGoldGluehen(faellig);
    auto* l = new QVBoxLayout(karte);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(12);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(symbolEtikett(faellig ? QStringLiteral("bell.badge") : QStringLiteral("bell"),
                                  faellig ? QStringLiteral("Heute melden") : QStringLiteral("Wiedervorlage"),
                                  RivurSchrift::ueberschrift(), faellig ? RivurFarbe::gold : RivurFarbe::text,
                                  QStringLiteral("wiedervorlageKopf"), karte));
    kopf->addStretch(1);
    if (k->wiedervorlage) {
        auto* tag =
            new Beschriftung(Format::tag(*k->wiedervorlage, jetzt), RivurSchrift::klein, RivurFarbe::textLeise, karte);
        tag->setObjectName(QStringLiteral("wiedervorlageTag"));
        kopf->addWidget(tag);
    }
    l->addLayout(kopf);

    // A date without a note falls through both branches: the heading already shows the day, and
    // nothing takes the place of the text.
    if (!k->wiedervorlage) {
        l->addWidget(leiseZeile(
            QStringLiteral("Keine Wiedervorlage. Rivur erinnert dich am Morgen des Tages, den du hier wählst."),
            QStringLiteral("wiedervorlageText"), karte));
    } else if (k->wiedervorlageNotiz) {
        auto* notiz = new Beschriftung(*k->wiedervorlageNotiz, RivurSchrift::text, RivurFarbe::text, karte);
        notiz->setObjectName(QStringLiteral("wiedervorlageText"));
        notiz->setTextFormat(Qt::PlainText);
        notiz->setWordWrap(true);
        l->addWidget(notiz);
    }

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(8);
    if (k->wiedervorlage) {
        auto* erledigt =
            new KleinerKnopfInhalt(QStringLiteral("Erledigt"), QStringLiteral("checkmark"), m_modell->uhr(), karte);
        erledigt->setObjectName(QStringLiteral("wiedervorlageErledigt"));
        // While a change is being sent, both buttons are off and a spinner stands beside them, so
        // a second change cannot be started from the card before the first has ended. The state
        // arrives by a rebuild of the card, not by a change to the existing buttons.
        erledigt->setEnabled(!arbeitet);
        // No value clears the follow-up, whereas the menu entries below pass a number of days.
        connect(erledigt, &QAbstractButton::clicked, m_modell,
                [m = m_modell] { m->wiedervorlageSetzen(std::nullopt); });
        knoepfe->addWidget(erledigt);
    }
    auto* menueKnopf =
        new KleinerKnopfInhalt(k->wiedervorlage ? QStringLiteral("Verschieben") : QStringLiteral("Erinnern"),
                               QStringLiteral("calendar"), m_modell->uhr(), karte);
    menueKnopf->setObjectName(QStringLiteral("wiedervorlageMenueKnopf"));
    menueKnopf->setEnabled(!arbeitet);
    auto* menue = new QMenu(menueKnopf);
    menue->setObjectName(QStringLiteral("wiedervorlageMenue"));
    for (const auto& s : KontaktFormularModell::schnellwahl()) {
        QAction* a = menue->addAction(s.titel);
        // The number of days makes the name unique in the menu: an entry of 7 days is called
        // "wiedervorlage7".
        a->setObjectName(QStringLiteral("wiedervorlage%1").arg(s.tage));
        connect(a, &QAction::triggered, m_modell, [m = m_modell, tage = s.tage] { m->wiedervorlageSetzen(tage); });
    }
    // Opens the menu under the button's lower left corner. popup() wants screen coordinates and
    // returns at once. The menu is the button's child and the context of this connection, so both
    // end with the card.
    connect(menueKnopf, &QAbstractButton::clicked, menue,
            [menue, menueKnopf] { menue->popup(menueKnopf->mapToGlobal(QPoint(0, menueKnopf->height()))); });
    knoepfe->addWidget(menueKnopf);
    if (arbeitet) {
        auto* laeuft = new KreiselAnsicht(m_modell->uhr(), karte);
        laeuft->setObjectName(QStringLiteral("wiedervorlageLaeuft"));
        knoepfe->addWidget(laeuft);
    }
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);

    if (const auto& meldung = m_modell->meldung()) {
        auto* text = new Beschriftung(*meldung, RivurSchrift::fussnote, RivurFarbe::fehler, karte);
        text->setObjectName(QStringLiteral("kontaktMeldung"));
        text->setWordWrap(true);
        l->addWidget(text);
    }
    // Swaps the card inside the inner holder. The outer one, which carries the shake, keeps its
    // content, so a rebuild during a shake does not remove the widget being moved.
    ersetzen(m_vorlageInhalt, karte);
    // A follow-up set, moved or done: the card's new content fades in with the gentle motion.
    if (geaendert(m_vorlageStand, k->wiedervorlage) && isVisible())
        Bewegungen::blende(*m_vorlageInhalt, true, Bewegung::sanft(), m_modell->uhr());
}

QWidget* KontaktDetail::faktenBauen(const Kontakt& k, QWidget* eltern) {
    auto* karte = new Karte(16, 0, eltern);
    karte->setObjectName(QStringLiteral("kontaktFakten"));
    auto* l = new QVBoxLayout(karte);
    l->setContentsMargins(16, 4, 16, 4);
    l->setSpacing(0);
    auto zeile = [&](const QString& symbol, const QString& titel, const QString& wert, const QString& name) {
        // Drawn ahead of a row if something already stands in the layout, so three rows get two
        // lines, with none at the top or bottom.
        if (l->count() > 0) {
            auto* linie = new QHBoxLayout;
            // The line starts where the text does: 20 px for the icon column and 12 px of spacing
            // make 32. A change to either of those needs a change here.
            linie->setContentsMargins(32, 0, 0, 0);
            linie->addWidget(new Haarlinie(Qt::Horizontal, karte));
            l->addLayout(linie);
        }
        auto* z = new QWidget(karte);
        auto* zl = new QHBoxLayout(z);
        zl->setContentsMargins(0, 12, 0, 12);
        zl->setSpacing(12);
        auto* s = new Sinnbild(symbol, 16, RivurFarbe::textBlass, z);
        s->setFixedWidth(20);
        zl->addWidget(s);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(2);
        texte->addWidget(new Beschriftung(titel, RivurSchrift::fussnote, RivurFarbe::textBlass, z));
        auto* w = new Beschriftung(wert, RivurSchrift::text, RivurFarbe::text, z);
        w->setObjectName(name);
        w->setTextFormat(Qt::PlainText);
        w->setTextInteractionFlags(Qt::TextSelectableByMouse);
        texte->addWidget(w);
        zl->addLayout(texte, 1);
        z->setAccessibleName(titel + QStringLiteral(": ") + wert);
        l->addWidget(z);
    };
    // Stands in for a missing value, so the card keeps its rows whether or not the contact has an
    // address or a number.
    const QString strich = QStringLiteral("–");
    zeile(QStringLiteral("envelope"), QStringLiteral("E-Mail"), k.email.value_or(strich), QStringLiteral("faktEmail"));
    zeile(QStringLiteral("phone"), QStringLiteral("Telefon"), k.telefon.value_or(strich),
          QStringLiteral("faktTelefon"));
    zeile(QStringLiteral("clock"), QStringLiteral("Zuletzt geändert"), Format::relativ(k.geaendert, m_modell->jetzt()),
          QStringLiteral("faktGeaendert"));
    return karte;
}

// Builds the section for the linked listings in one of three states: ids unknown, with a
// placeholder row; loaded without listings, with a quiet line; or one row per listing. An error
// message can follow below in each of them. It runs for the model's listing signal and also from
// zustandZeigen(), so it must stand being called without a change.
void KontaktDetail::objekteBauen() {
    if (!m_gezeigt) return;
    const auto& ids = m_modell->objektIDs();
    auto* s = spalte(m_objekte, 12);
    auto* verknuepfen = new KleinerKnopfInhalt(QStringLiteral("Verknüpfen"), QStringLiteral("link"), m_modell->uhr());
    verknuepfen->setObjectName(QStringLiteral("verknuepfen"));
    // The chooser leaves out what is already linked, so it cannot be opened before the ids are
    // known. objektWahlOeffnen() checks the same again.
    verknuepfen->setEnabled(ids.has_value());
    connect(verknuepfen, &QAbstractButton::clicked, this, &KontaktDetail::objektWahlOeffnen);
    s->layout()->addWidget(abschnittKopf(QStringLiteral("Objekte"), verknuepfen, s));
    if (!ids) {
        if (!Platzhalter::objekte().isEmpty()) {
            auto* p = new ObjektPlatzhalter(Platzhalter::objekte().first(), s);
            p->setObjectName(QStringLiteral("objektPlatzhalter"));
            s->layout()->addWidget(p);
        }
    } else {
        const QList<Objekt> objekte = m_modell->objekte();
        if (objekte.isEmpty())
            s->layout()->addWidget(
                leiseZeile(QStringLiteral("Mit keinem Objekt verknüpft."), QStringLiteral("objekteLeer"), s));
        for (const Objekt& o : objekte) {
            // Without a factory there is nothing to build a row with, and calling an empty
            // function would throw.
            if (!m_blaetter.objektZeile) break;
            QWidget* zeile = m_blaetter.objektZeile(o, s);
            zeile->setObjectName(QStringLiteral("objektZeile"));
            // Lets code that has just the widget tell which listing it stands for, since the rows
            // share one object name.
            zeile->setProperty("objektID", o.id());
            // The factory promises no more than a QWidget. If it returns something that is not a
            // button, the cast gives null and the row shows the listing without opening it.
            if (auto* knopf = qobject_cast<QAbstractButton*>(zeile))
                connect(knopf, &QAbstractButton::clicked, m_modell,
                        [m = m_modell, id = o.id()] { m->objektOeffnen(id); });
            auto* loesen = new QAction(QStringLiteral("Verknüpfung lösen"), zeile);
            loesen->setObjectName(QStringLiteral("verknuepfungLoesen"));
            alsZerstoerend(loesen);
            loesen->setIcon(Symbole::icon(QStringLiteral("link.badge.minus"), RivurFarbe::fehler.jetzt()));
            // The id is captured by value, because `o` belongs to a local list that is gone long
            // before the action is triggered.
            connect(loesen, &QAction::triggered, m_modell, [m = m_modell, id = o.id()] { m->verknuepfungLoesen(id); });
            zeile->addAction(loesen);
            // Makes Qt build the context menu from the row's own actions, so adding the action is
            // enough and no separate menu is needed.
            zeile->setContextMenuPolicy(Qt::ActionsContextMenu);
            // The menu's entry is also the row's named action for assistive technology.
            Zugangsaktionen::anbringen(*zeile);
            s->layout()->addWidget(zeile);
        }
    }
    if (const auto& meldung = m_modell->objektMeldung()) {
        auto* text = new Beschriftung(*meldung, RivurSchrift::fussnote, RivurFarbe::fehler, s);
        text->setObjectName(QStringLiteral("objektMeldung"));
        text->setWordWrap(true);
        s->layout()->addWidget(text);
    }
    ersetzen(m_objekte, s);
    // The comparison must come first: it also records the state while the view is hidden. The
    // other way round, a change made out of sight would be missed and play its fade at some later
    // rebuild. Going from unknown ids to a list counts as a change, so the rows fade in over the
    // placeholder's place; a new error message with the same ids does not.
    if (geaendert(m_objekteStand, ids) && isVisible())
        Bewegungen::blende(*m_objekte, true, Bewegung::sanft(), m_modell->uhr());
}

// Follows the same three states as the listings: not loaded, loaded but empty, and a card with
// rows. The button for planning stays enabled in each of them, as a new appointment does not
// depend on the loaded ones.
void KontaktDetail::termineBauen() {
    if (!m_gezeigt) return;
    const auto& termine = m_modell->termine();
    const QDateTime jetzt = m_modell->jetzt();
    auto* s = spalte(m_termine, 12);
    auto* planen =
        new KleinerKnopfInhalt(QStringLiteral("Planen"), QStringLiteral("calendar.badge.plus"), m_modell->uhr());
    planen->setObjectName(QStringLiteral("terminPlanen"));
    connect(planen, &QAbstractButton::clicked, m_modell, &KontaktDetailModell::terminPlanen);
    s->layout()->addWidget(abschnittKopf(QStringLiteral("Termine"), planen, s));
    if (!termine) {
        if (!Platzhalter::termine().isEmpty()) {
            // In the card the rows will stand in, as the listings' placeholder is.
            auto* karte = new Karte(16, 0, s);
            karte->setObjectName(QStringLiteral("termineKarte"));
            auto* kl = new QVBoxLayout(karte);
            kl->setContentsMargins(16, 4, 16, 4);
            auto* p = new TerminZeile(Platzhalter::termine().first(), jetzt, karte);
            p->setObjectName(QStringLiteral("terminPlatzhalter"));
            p->setzePlatzhalter(true);
            kl->addWidget(p);
            s->layout()->addWidget(karte);
        }
    } else if (termine->isEmpty()) {
        s->layout()->addWidget(
            leiseZeile(QStringLiteral("Noch kein Termin mit diesem Kontakt."), QStringLiteral("termineLeer"), s));
    } else {
        auto* karte = new Karte(16, 0, s);
        karte->setObjectName(QStringLiteral("termineKarte"));
        auto* kl = new QVBoxLayout(karte);
        kl->setContentsMargins(16, 4, 16, 4);
        kl->setSpacing(0);
        // Caps the rows, not the loaded list: with a limit of 5, a list of 8 would show its first
        // 5 and a list of 3 all 3. The model's order decides which ones those are.
        const qsizetype anzahl = std::min<qsizetype>(termine->size(), KontaktDetailModell::termineHoechstens);
        for (qsizetype i = 0; i < anzahl; ++i) {
            const Termin& t = termine->at(i);
            if (i > 0) {
                auto* linie = new QHBoxLayout;
                linie->setContentsMargins(16, 0, 0, 0);
                auto* h = new Haarlinie(Qt::Horizontal, karte);
                h->setObjectName(QStringLiteral("terminTrenner"));
                linie->addWidget(h);
                kl->addLayout(linie);
            }
            // Created without a parent on purpose: TerminKnopf takes the row over in its
            // constructor and places it in its own layout.
            auto* zeile = new TerminZeile(t, jetzt);
            auto* knopf = new TerminKnopf(zeile, karte);
            knopf->setObjectName(QStringLiteral("terminZeile"));
            // Read as the row reads: title, then day and time (as in the listing's card).
            knopf->setAccessibleName(zeile->accessibleName());
            // The start decides, not the end: an appointment that began at 10:00 is pale in a card
            // built at 10:05. The test uses the time taken at the start of this build, so a row
            // turns pale with the next rebuild. The widget takes ownership of the effect.
            if (t.beginn < jetzt) {
                auto* blass = new QGraphicsOpacityEffect(knopf);
                blass->setOpacity(0.6);
                knopf->setGraphicsEffect(blass);
                knopf->setProperty("vergangen", true);
            }
            // Captures a copy of the appointment. `t` refers into the model's list, which may have
            // been replaced by the time of the click.
            connect(knopf, &QAbstractButton::clicked, m_modell, [m = m_modell, t] { m->terminOeffnen(t); });
            kl->addWidget(knopf);
        }
        s->layout()->addWidget(karte);
    }
    ersetzen(m_termine, s);
    std::optional<QList<QUuid>> ids;
    if (termine) {
        // Makes "loaded, but empty" differ from "not loaded", so the end of loading counts as a
        // change even if there are no appointments. The ids come from the full list, beyond the
        // rows shown. An appointment that merely gets a new time keeps its id, so its row is
        // rebuilt without a fade.
        ids.emplace();
        for (const Termin& t : *termine) ids->append(t.id);
    }
    if (geaendert(m_termineStand, ids) && isVisible())
        Bewegungen::blende(*m_termine, true, Bewegung::sanft(), m_modell->uhr());
}

// Builds the correspondence card from the mails, the loading flag and the error as the model has
// them now. Mails that are not there yet go in as an empty list, and the loading flag tells the
// two cases apart.
void KontaktDetail::mailsBauen() {
    const auto k = m_modell->kontakt();
    if (!k) return;
    std::function<void()> schreiben;
    // Stays an empty function if the contact has no address, and the hint then names the reason.
    // Capturing `this` is enough, since the card is a descendant of this view and is destroyed
    // with it.
    if (k->email) schreiben = [this] { mailOeffnen(); };
    const QString hinweis =
        k->email ? QStringLiteral("Hier steht, was du über Rivur schreibst. Antworten landen in deinem Postfach.")
                 : QStringLiteral("Für Mails über Rivur fehlt eine E-Mail-Adresse am Kontakt.");
    auto* karte =
        new KorrespondenzKarte(m_modell->mails().value_or(QList<Nachricht>{}), m_modell->mailsLaden(),
                               m_modell->mailFehler(), hinweis, std::move(schreiben), m_modell->uhr(), m_mails);
    karte->setObjectName(QStringLiteral("kontaktKorrespondenz"));
    ersetzen(m_mails, karte);
}

// Brings the parts up to date that depend on running work and messages: the two toolbar buttons,
// the follow-up card with its spinner and error, and the listings with theirs. Appointments and
// mails have signals of their own and are left out. kontaktBauen() ends with it too, so a new
// contact starts out with the right button states.
void KontaktDetail::zustandZeigen() {
    const bool gezeigt = m_modell->kontakt().has_value();
    m_bearbeitenKnopf->setEnabled(gezeigt);
    m_loeschenKnopf->setEnabled(gezeigt && !m_modell->loescht());
    if (!gezeigt) return;
    vorlageBauen();
    objekteBauen();
}

void KontaktDetail::loeschenFragen() {
    const auto k = m_modell->kontakt();
    // The question is not put while a deletion is already running, or without a contact to name in
    // it.
    if (!k || m_modell->loescht()) return;
    Dialoge::Frage frage;
    frage.name = QStringLiteral("kontaktLoeschenFrage");
    frage.titel = QStringLiteral("„") + k->name + QStringLiteral("“ löschen?");
    frage.text = QStringLiteral(
        "Verknüpfungen mit Objekten fallen weg. In Terminen ersetzt Rivur den Namen durch "
        "„gelöschter Kontakt“. Das lässt sich nicht rückgängig machen.");
    frage.knoepfe = {
        {QStringLiteral("loeschen"), QStringLiteral("Kontakt löschen"), Dialoge::Knopf::Rolle::zerstoerend},
        {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), Dialoge::Knopf::Rolle::abbrechen}};
    // Makes cancelling the preset answer, as the deletion cannot be undone.
    frage.standard = QStringLiteral("abbrechen");
    frage.art = Dialoge::Frage::Art::warnung;
    // The answer arrives later through this callback, and the model may be gone by then. The
    // guarded pointer is null in that case and the answer has no effect.
    Dialoge::fragen(this, frage, [m = QPointer(m_modell)](const QString& antwort) {
        if (m && antwort == QStringLiteral("loeschen")) m->loeschen();
    });
}

void KontaktDetail::mailOeffnen() {
    const auto k = m_modell->kontakt();
    // A sheet that is already open is kept, so a second click neither stacks another one on top
    // nor loses a started mail.
    if (m_mailBlatt || !m_blaetter.mail || !k) return;
    m_mailBlatt = m_blaetter.mail(
        KontaktDetailModell::mailAuftrag(*k),
        [m = QPointer(m_modell)] {
            if (m) m->mailGesendet();
        },
        this);
    // Closing deletes the dialog, which empties m_mailBlatt again. Without that the check above
    // would block the next mail for as long as the view lives.
    m_mailBlatt->setAttribute(Qt::WA_DeleteOnClose);
    m_mailBlatt->open();
}

void KontaktDetail::objektWahlOeffnen() {
    const auto& ids = m_modell->objektIDs();
    if (m_objektWahl || !m_blaetter.objektWahl || !ids) return;
    // A snapshot of the linked ids at the time of opening, handed to the chooser as the listings
    // to leave out.
    const QSet<QUuid> aus(ids->begin(), ids->end());
    m_objektWahl = m_blaetter.objektWahl(
        aus,
        [m = QPointer(m_modell)](const Objekt& o) {
            if (m) m->verknuepfen(o);
        },
        this);
    m_objektWahl->setAttribute(Qt::WA_DeleteOnClose);
    m_objektWahl->open();
}

// Keeps the appointment form in step with the model's template, compared by id. From none to A the
// form opens; A signalled again returns early and leaves the form with what has been typed; A to B
// replaces it; and B to none closes it.
void KontaktDetail::terminFormularFolgen() {
    const auto& vorlage = m_modell->terminVorlage();
    const std::optional<QUuid> id = vorlage ? std::optional(vorlage->id) : std::nullopt;
    if (id == m_terminVorlageID) return;
    m_terminVorlageID = id;
    blattAbbauen(m_terminFormular);
    if (!vorlage || !m_blaetter.terminFormular) return;
    // The form gets its starting values from the template and reports its end to the model through
    // terminFertig(). This view does not close it there; that happens once the model's template
    // changes and this method runs again.
    m_terminFormular = m_blaetter.terminFormular(
        vorlage->eingabe,
        [m = QPointer(m_modell)](const std::optional<Termin>& t) {
            if (m) m->terminFertig(t);
        },
        this);
    m_terminFormular->open();
}

void KontaktDetail::terminDetailFolgen() {
    const auto& blatt = m_modell->terminBlatt();
    // The model decides whether the sheet exists: with no appointment to show, it is taken down
    // here. A repeated signal while it is open changes nothing.
    if (!blatt) {
        blattAbbauen(m_terminDetail);
        return;
    }
    if (m_terminDetail || !m_blaetter.terminDetail) return;
    auto zu = [m = QPointer(m_modell)] {
        if (m) m->terminDetailZu();
    };
    m_terminDetail = m_blaetter.terminDetail(*blatt, zu, this);
    // The sheet gets `zu` to call itself, and the same function hangs on finished, so an end by
    // the Escape key reaches the model as well. Otherwise the model would still hold the
    // appointment as shown after its sheet had closed.
    connect(m_terminDetail, &QDialog::finished, this, zu);
    m_terminDetail->open();
}
