/*
 * Builds a chat dialog around an `ObjektChatModell`: typed text, mode choice and button clicks go
 * into the model, and its signals call the `…Zeigen` methods, which read the state afresh and set
 * the widgets to match. Messages reach the screen as a list of keys given to the column, which
 * gets a `ChatBlase` for a row through callbacks; a proposal card inside a bubble calls back into
 * the model by message id. The constructor first builds the widgets, then connects them, then
 * fills them, while the model is opened at the first show. Sheet, bubbles and level dot hold the
 * model, the clock or the recorder by reference, so these must outlive them.
 */
#include "bereiche/objektchat/ObjektChatBlatt.h"

#include "bereiche/objektchat/ChatSaeule.h"
#include "bereiche/objektchat/ChatTafel.h"
#include "bereiche/objektchat/ChatVerlaufAnsicht.h"
#include "bereiche/objektchat/ChatVorschlagKarte.h"
#include "bereiche/objektchat/ObjektChatModell.h"
#include "design/Blatt.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/MarkierText.h"
#include "design/Ruetteln.h"
#include "design/Scheibenknopf.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"
#include "design/Knopfname.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The level dot of the recording bar: 8 pixels, scaled by 0.7 + 0.6 × level.
class PegelPunkt : public QWidget {
public:
    // The fixed 14 pixels leave room for growth: at level 1 the dot is 2 × 4 × 1.3 = 10.4 wide, at
    // level 0 it is 5.6.
    explicit PegelPunkt(Rekorder& rekorder, QWidget* eltern) : QWidget(eltern), m_rekorder(rekorder) {
        setFixedSize(14, 14);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setPen(Qt::NoPen);
        maler.setBrush(RivurFarbe::fehler.jetzt());
        // The level is read at paint time and nothing here watches the recorder, so the dot moves
        // when `aufnahmeZeigen` calls `update()` on it.
        const qreal r = 4 * (0.7 + 0.6 * m_rekorder.pegel());
        maler.drawEllipse(QRectF(rect()).center(), r, r);
    }

private:
    Rekorder& m_rekorder;
};

// A message's text with tabs, which a text document breaks into lines its own way: a selectable
// label; it never changes once set, so the height at each width is worked out once (the column
// asks it several times per layout pass) until the font or style changes.
class BlasenText : public Beschriftung {
public:
    BlasenText(const QString& text, QWidget* eltern)
        : Beschriftung(text, RivurSchrift::text, RivurFarbe::text, eltern) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    int heightForWidth(int breite) const override {
        // The cache is keyed by width alone. That holds because the text is set once in the
        // constructor; a later change of text would have to clear `m_hoehen` too.
        if (const auto it = m_hoehen.constFind(breite); it != m_hoehen.cend()) return *it;
        const int h = Beschriftung::heightForWidth(breite);
        m_hoehen.insert(breite, h);
        return h;
    }

protected:
    void changeEvent(QEvent* e) override {
        // Cleared on both sides of the base call: before, so that a layout asking during the
        // change gets no height of the old font, and after, so that a height measured midway
        // through the change is not kept.
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) m_hoehen.clear();
        Beschriftung::changeEvent(e);
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) m_hoehen.clear();
    }

private:
    mutable QHash<int, int> m_hoehen;
};

// Shows or hides `w` with a fade (at once while the sheet is not shown); a fade out hides it at
// its end, a fade in takes over from a fade out where it stands.
void blendend(QWidget* w, bool ein, bool sichtbar, Uhr& uhr) {
    // While the sheet is not on screen a fade would have no viewer, so the state is set directly;
    // the constructor's first fill takes this path.
    if (!sichtbar) {
        w->setVisible(ein);
        return;
    }
    auto* effekt = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    Uebergang* laufend = effekt ? effekt->findChild<Uebergang*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    // A widget that is fading out still counts as shown for Qt. A running transition towards 0 is
    // what tells "on its way out" from "there to stay".
    const bool blendetAus = laufend && laufend->laeuft() && laufend->ziel() <= 0;
    if (ein) {
        // Already shown and staying: nothing to do. Callers such as `aufnahmeZeigen` repeat the
        // same request, and without this check the fade would start over with each of them.
        if (!w->isHidden() && !blendetAus) return;
        w->show();
        Bewegungen::blende(*w, true, Bewegung::sanft(), uhr);
        return;
    }
    // Also returns when a fade out is already running, so a repeated request neither restarts it
    // nor adds a second connection to its end.
    if (w->isHidden() || blendetAus) return;
    Uebergang* u = Bewegungen::blende(*w, false, Bewegung::sanft(), uhr);
    // The goal is looked at again when the transition ends: if it was turned round to fade in
    // meanwhile, its goal is above 0 and the widget stays. The single-shot connection goes after
    // that first end, so later fades do not pile up handlers.
    QObject::connect(
        u, &Uebergang::fertig, w,
        [w, u] {
            if (u->ziel() <= 0) w->hide();
        },
        Qt::SingleShotConnection);
}

// Paints the sheet's background only where the conversation's bubbles leave it to be seen: under
// a bubble's plain middle its opaque fill covers it in the same pass (not while the bubble fades
// in under an effect, nor at a fractional pixel ratio).
class GrundUnterBlasen : public QObject {
public:
    // The background is both parent and watched object, so the filter is deleted together with it
    // and the caller need not keep the pointer.
    GrundUnterBlasen(RivurGrund* grund, ChatVerlaufAnsicht* spalte) : QObject(grund), m_grund(grund), m_spalte(spalte) {
        grund->installEventFilter(this);
    }

protected:
    // Returning false lets the background paint itself as usual; returning true means the painting
    // was done here and the widget's own paint event is dropped.
    bool eventFilter(QObject* objekt, QEvent* e) override {
        if (objekt != m_grund || e->type() != QEvent::Paint || !m_spalte->isVisible() ||
            m_grund->devicePixelRatioF() != std::round(m_grund->devicePixelRatioF()) || m_spalte->graphicsEffect() ||
            m_spalte->viewport()->graphicsEffect())
            return false;
        QWidget* sicht = m_spalte->viewport();
        // The visible part of the column in the background's coordinates. A bubble scrolled partly
        // out is cut to it, because beyond the viewport's edge it paints nothing and the
        // background must fill that place.
        const QRect sichtbar(sicht->mapTo(m_grund, QPoint(0, 0)), sicht->size());
        QRegion frei = static_cast<QPaintEvent*>(e)->region();
        bool gedeckt = false;
        for (QObject* kind : sicht->children()) {
            auto* blase = qobject_cast<ChatBlase*>(kind);
            if (!blase || !blase->isVisible() || blase->graphicsEffect()) continue;
            const QRect mitte = blase->deckend();
            if (mitte.isEmpty()) continue;
            const QRect dort = QRect(blase->mapTo(m_grund, mitte.topLeft()), mitte.size()) & sichtbar;
            if (dort.isEmpty()) continue;
            // What is left out here must be covered by the bubble in the same pass, otherwise
            // stale pixels would show. That is why hidden bubbles and those under an effect were
            // skipped above.
            frei -= dort;
            gedeckt = true;
        }
        if (!gedeckt) return false;
        QPainter maler(m_grund);
        // The remaining region is a set of rectangles, painted one clip at a time. The full
        // `rect()` is passed rather than `r`, so the background is laid out over the whole area
        // and the strips fit together without seams.
        for (const QRect& r : frei) {
            maler.setClipRect(r);
            RivurGrund::malen(maler, m_grund->rect(), m_grund->goldHauch());
        }
        return true;
    }

private:
    RivurGrund* m_grund;
    ChatVerlaufAnsicht* m_spalte;
};

// Whole seconds, rounded down, as minutes and two-digit seconds: 75.9 gives 75 and so "1:15".
// Negative input gives "0:00", and minutes run on past an hour, 3600 giving "60:00".
QString zeitText(double sekunden) {
    const int s = int(std::floor(std::max(0.0, sekunden)));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

ChatEingabe::ChatEingabe(QWidget* eltern) : QPlainTextEdit(eltern) {
    setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next control instead of putting a tab character into the message.
    setTabChangesFocus(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
    // The lines stand between equal margins: one line (and the prompt) in the middle of the
    // field's least height, more lines 10 points from the top and the bottom.
    document()->setDocumentMargin(0);
    connect(this, &QPlainTextEdit::textChanged, this, &ChatEingabe::hoeheAnpassen);
    hoeheAnpassen();
}

// Takes the height from `sizeHint` and shares out what the lines leave over as viewport margins.
// With a line spacing of 20, one line gives a height of 44 and margins of 12 and 12; three lines
// give 80 with 10 and 10; six count as five, giving 120 and a scroll bar.
void ChatEingabe::hoeheAnpassen() {
    const int hoehe = sizeHint().height();
    const int zeilen = std::clamp(document()->lineCount(), 1, 5);
    const int rest = std::max(0, hoehe - fontMetrics().lineSpacing() * zeilen);
    // Two separate halves, so that an odd remainder loses no pixel: 25 becomes 12 above and 13
    // below.
    setViewportMargins(0, rest / 2, 0, rest - rest / 2);
    // A scroll bar only past the fifth line (the viewport holds the lines it shows exactly).
    setVerticalScrollBarPolicy(document()->lineCount() > 5 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setFixedHeight(hoehe);
}

// The line count is clamped to the same 1 to 5 as in `hoeheAnpassen`, which subtracts the lines
// from this height. If the two limits differed, the margins would no longer centre the text.
QSize ChatEingabe::sizeHint() const {
    const int zeilen = std::clamp(document()->lineCount(), 1, 5);
    return {200, std::max(44, fontMetrics().lineSpacing() * zeilen + 20)};
}

void ChatEingabe::keyPressEvent(QKeyEvent* e) {
    // The modifier is tested as a bit, not for equality, because Enter on the number pad carries a
    // keypad modifier as well. Returning without the base call keeps a line break out of the text
    // that is being sent.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier)) {
        emit absenden();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

// `m_farbe` is chosen from `m_nutzer`, which works because the class declares `m_nutzer` first and
// members are initialised in the order of their declaration.
ChatBlase::ChatBlase(ObjektChatModell& modell, const ChatNachricht& nachricht, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_nutzer(nachricht.vomNutzer()), m_farbe(m_nutzer ? RivurFarbe::flaeche : RivurFarbe::karte) {
    const bool nutzer = m_nutzer;
    setObjectName(nutzer ? QStringLiteral("chatBlaseNutzer") : QStringLiteral("chatBlaseAntwort"));
    setProperty("nachricht", nachricht.id);
    setAccessibleName((nutzer ? QStringLiteral("Du: ") : QStringLiteral("Antwort: ")) + nachricht.content);
    // The own bubble's surface 48 in from the leading side, at its text's width at the trailing
    // edge; an answer's the column's width less 24 on the trailing side. Its parts stand 12 inside
    // the surface (10 above and below the own text), measured from their heights for the width
    // (`ChatSaeule`), not from the size hints of all they hold.
    auto* l = new ChatSaeule(this, 12);
    if (nutzer) {
        // The 48 + 12 and 24 + 12 here belong with `flaeche`, which works back from the text's
        // place to the surface, and with the widths in `geschaetzteHoehe`. A change to one needs
        // the other two.
        l->setContentsMargins(48 + 12, 10, 12, 10);
        l->setzeAnliegend(true);
    } else
        l->setContentsMargins(12, 12, 24 + 12, 12);
    // Plain and selectable; shaped once per width rather than laid out as a document each time.
    QWidget* text = nachricht.content.contains(QLatin1Char('\t'))
                        ? static_cast<QWidget*>(new BlasenText(nachricht.content, this))
                        : new MarkierText(nachricht.content, RivurSchrift::text, RivurFarbe::text, this);
    text->setObjectName(nutzer ? QStringLiteral("chatNutzerText") : QStringLiteral("chatAntwortText"));
    // An answer's card takes the column's width whatever its text prefers; the own bubble is as
    // wide as its longest line, up to the column less its inset, so one line stays one line.
    if (auto* markiert = qobject_cast<MarkierText*>(text)) markiert->setzeFuellend(true);
    l->addWidget(text);
    m_text = text;
    // A proposal card is built for answers that carry a proposal; an own message ends here even if
    // it has one.
    if (nutzer || !nachricht.proposedPatch) return;
    const ChatNachricht n = nachricht;
    // Both callbacks keep the message's id and look up its row when they run. Rows can be
    // inserted, moved or removed while the card stands, so a stored row number could point at
    // another message; an id no longer in the list starts nothing.
    auto* karte = new ChatVorschlagKarte(
        nachricht, modell.katalog(),
        [&modell, id = n.id](JSONWert::Objekt felder, std::function<void(bool)> fertig) {
            const int zeile = modell.nachrichten().zeileVon(id);
            if (zeile < 0) return;
            modell.uebernehmenStarten(modell.nachrichten().eintrag(zeile), std::move(felder), std::move(fertig));
        },
        [&modell, id = n.id](std::function<void()> fertig) {
            const int zeile = modell.nachrichten().zeileVon(id);
            if (zeile < 0) return;
            modell.verwerfenStarten(modell.nachrichten().eintrag(zeile), std::move(fertig));
        },
        uhr, this);
    // Bubbles are built as the column asks for them, which may be during a send. Without this a
    // new card would not know of it until the next `sendetGeaendert`.
    karte->setzeLaeuft(modell.sendet());
    l->addWidget(karte);
}

// An own bubble is as wide as its text: text at x = 400 with a width of 200 gives a surface from
// 388, 224 wide. An answer in a column of 600 gets a surface of 576, whatever its text.
QRect ChatBlase::flaeche() const {
    // Around the text: 12 beside it; an answer's from the leading edge to 24 before the trailing.
    if (m_nutzer) return {m_text->x() - 12, 0, m_text->width() + 24, height()};
    return {0, 0, width() - 24, height()};
}

// Surface, colour and radius 16 must be the same as in `paintEvent`. `GrundUnterBlasen` leaves the
// background out under this rectangle, so it may not claim more than the bubble really fills.
QRect ChatBlase::deckend() const { return ChatTafel::deckendIn(flaeche(), m_farbe, 16); }

void ChatBlase::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    ChatTafel::malen(maler, *this, flaeche(), m_farbe, 16, !m_nutzer);
}

// The text was fixed in the constructor, so the new state of the message goes to the card; a
// bubble without a card ignores the call.
void ChatBlase::aktualisieren(const ChatNachricht& nachricht) {
    if (auto* karte = findChild<ChatVorschlagKarte*>()) karte->setzeNachricht(nachricht);
}

void ChatBlase::setzeLaeuft(bool laeuft) {
    if (auto* karte = findChild<ChatVorschlagKarte*>()) karte->setzeLaeuft(laeuft);
}

int ChatBlase::geschaetzteHoehe(const ChatNachricht& nachricht, int breite) {
    // Asked for every row of a conversation when it loads: the font's figures once, the
    // paragraphs counted in place.
    static const QFontMetrics masse(RivurSchrift::text());
    static const qreal zeichen = masse.averageCharWidth();
    static const int zeilenHoehe = masse.lineSpacing();
    const bool nutzer = nachricht.vomNutzer();
    // The width left for text: at 600 an own message has 600 − 48 − 24 = 528, an answer 600 − 24 −
    // 24 = 552. The floor of 40 keeps the divisor below positive in a very narrow column.
    const int platz = std::max(40, breite - (nutzer ? 48 : 24) - 24);
    const QString& text = nachricht.content;
    int zeilen = 0;
    // The condition is `<=` so that an empty text still counts as one line and a line break at the
    // end adds an empty one: "ab" followed by a break runs the loop twice and gives two lines.
    for (qsizetype anfang = 0; anfang <= text.size();) {
        qsizetype ende = text.indexOf(QLatin1Char('\n'), anfang);
        if (ende < 0) ende = text.size();
        // A paragraph of 100 characters at an average of 7 pixels needs 700; over 552 that is
        // 1.27, so two lines. An empty paragraph would come to 0 and is raised to 1.
        zeilen += std::max(1, int(std::ceil((ende - anfang) * zeichen / platz)));
        anfang = ende + 1;
    }
    // The 20 and 24 are the top and bottom margins set in the constructor, 10 + 10 for an own
    // message and 12 + 12 for an answer.
    int h = zeilen * zeilenHoehe + (nutzer ? 20 : 24);
    if (nachricht.proposedPatch) {
        const ChatVorschlag& v = *nachricht.proposedPatch;
        // Two proposed fields add 12 + 24 + 60 + 104 + 48 = 248; one missing field adds another 24
        // + 120 = 144. A list of missing fields that is present but empty still adds its 24.
        h += 12 + 24 + 60 + 52 * int(v.fields.size()) + 48;
        if (v.missingFields) h += 24 + 120 * int(v.missingFields->size());
    }
    return h;
}

ObjektChatBlatt::ObjektChatBlatt(ObjektChatModell& modell, bool mitAufnahme, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(modell), m_mitAufnahme(mitAufnahme), m_uhr(uhr) {
    setObjectName(QStringLiteral("chatBlatt"));
    setWindowTitle(m_modell.text(QStringLiteral("titel")));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(520, 640);
    resize(600, 640);

    auto* grundFlaeche = new RivurGrund(false, this);
    auto* wurzel = new QVBoxLayout(this);
    wurzel->setContentsMargins(0, 0, 0, 0);
    wurzel->addWidget(grundFlaeche);
    auto* aussen = new QVBoxLayout(grundFlaeche);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    // The four building calls set the widget pointers that `verbinden` and the `…Zeigen` methods
    // use unchecked, so they must come first. `modusZeigen`, for instance, also writes to the
    // input field and, through `eingabeZeigen`, to the buttons.
    titelLeisteBauen(aussen);
    modusBauen(aussen, grundFlaeche);
    verlaufBauen(aussen, grundFlaeche);
    eingabeBauen(aussen, grundFlaeche);
    verbinden();
    listeZeigen();
    modusZeigen();
    eingabeZeigen();
    aufnahmeZeigen();
    meldungZeigen();
    m_denkt->setVisible(false);
}

// The title centred, "Fertig" in the confirming place.
void ObjektChatBlatt::titelLeisteBauen(QVBoxLayout* aussen) {
    const QString titel = m_modell.text(QStringLiteral("titel"));
    auto* fertig = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Fertig"), m_uhr, this);
    fertig->setObjectName(QStringLiteral("chatFertig"));
    fertig->setFont(RivurSchrift::textBetont());
    connect(fertig, &QAbstractButton::clicked, this, &QDialog::accept);
    aussen->addWidget(new BlattKopf((new Beschriftung(titel, RivurSchrift::ueberschrift, RivurFarbe::text, this))
                                        ->benannt(QStringLiteral("chatTitel")),
                                    nullptr, fertig, this));
}

void ObjektChatBlatt::modusBauen(QVBoxLayout* aussen, RivurGrund* grundFlaeche) {
    auto* modusBlock = new QWidget(grundFlaeche);
    modusBlock->setMaximumWidth(720);
    auto* ml = new QVBoxLayout(modusBlock);
    ml->setContentsMargins(20, 8, 20, 8);
    ml->setSpacing(8);
    QList<AuswahlPille::Option> optionen;
    // The raw value of a mode is the option's key. The same value comes back through
    // `auswahlGeaendert`, where `chatModusAus` turns it into a mode again.
    for (ChatModus m : alleChatModi()) optionen.append({rohwert(m), m_modell.modusTitel(m)});
    m_modi = new AuswahlPille(optionen, rohwert(m_modell.modus()), m_uhr, modusBlock);
    m_modi->setObjectName(QStringLiteral("chatModus"));
    m_modi->setAccessibleName(QStringLiteral("Modus"));
    ml->addWidget(m_modi);
    m_modusHinweis = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textBlass, modusBlock))
                         ->benannt(QStringLiteral("chatModusHinweis"));
    m_modusHinweis->setWordWrap(true);
    ml->addWidget(m_modusHinweis);
    auto* modusZeile = new QHBoxLayout;
    modusZeile->addStretch(1);
    // The stretch of 100 against 1 and 1 gives the block nearly the full width until it reaches
    // its maximum of 720; from there the outer stretches take the rest and centre it. In a sheet
    // 1000 wide, 140 stay free on either side.
    modusZeile->addWidget(modusBlock, 100);
    modusZeile->addStretch(1);
    aussen->addLayout(modusZeile);
}

// A lazy list of bubbles by message id, spinner and greeting above, the thinking line below.
void ObjektChatBlatt::verlaufBauen(QVBoxLayout* aussen, RivurGrund* grundFlaeche) {
    // The column works with row numbers and knows nothing of messages. The three callbacks build a
    // bubble, refresh one and estimate a height, and each reads the message from the model at the
    // time of the call.
    m_spalte = new ChatVerlaufAnsicht(
        [this](int zeile, QWidget* eltern) -> QWidget* {
            return new ChatBlase(m_modell, m_modell.nachrichten().eintrag(zeile), m_uhr, eltern);
        },
        [this](QWidget* blase, int zeile) {
            // The cast is unchecked and relies on the callback above, which builds nothing but
            // `ChatBlase` rows.
            static_cast<ChatBlase*>(blase)->aktualisieren(m_modell.nachrichten().eintrag(zeile));
        },
        [this](int zeile, int breite) {
            return ChatBlase::geschaetzteHoehe(m_modell.nachrichten().eintrag(zeile), breite);
        },
        m_uhr, grundFlaeche, 720);
    m_spalte->setObjectName(QStringLiteral("chatSpalte"));
    new GrundUnterBlasen(grundFlaeche, m_spalte);
    RivurGrund::durchscheinen(m_spalte);
    m_laedt = new QWidget(m_spalte->viewport());
    m_laedt->setObjectName(QStringLiteral("chatLaedt"));
    auto* laedtLayout = new QHBoxLayout(m_laedt);
    laedtLayout->setContentsMargins(0, 48, 0, 48);
    laedtLayout->addWidget(new KreiselAnsicht(m_uhr, m_laedt), 0, Qt::AlignCenter);
    m_spalte->obenEinfuegen(m_laedt);
    // Spinner and greeting both belong to the top of the column, but `listeZeigen` never shows
    // them together: one needs the model not loaded, the other loaded and empty.
    auto* gruss = new ChatTafel(RivurFarbe::flaeche, 16, false, m_spalte->viewport());
    gruss->setObjectName(QStringLiteral("chatBegruessung"));
    auto* gl = new QVBoxLayout(gruss);
    gl->setContentsMargins(12, 12, 12, 12);
    auto* grussText = new Beschriftung(m_modell.text(QStringLiteral("begruessung")), RivurSchrift::klein,
                                       RivurFarbe::textLeise, gruss);
    grussText->setWordWrap(true);
    grussText->setTextFormat(Qt::PlainText);
    gl->addWidget(grussText);
    m_begruessung = gruss;
    m_spalte->obenEinfuegen(m_begruessung);
    m_denkt = new QWidget(m_spalte->viewport());
    m_denkt->setObjectName(QStringLiteral("chatDenkt"));
    auto* dl = new QHBoxLayout(m_denkt);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(8);
    dl->addWidget(new KreiselAnsicht(m_uhr, m_denkt));
    dl->addWidget(new Beschriftung(m_modell.text(QStringLiteral("denkt")), RivurSchrift::fussnote,
                                   RivurFarbe::textBlass, m_denkt));
    dl->addStretch(1);
    m_spalte->untenAnfuegen(m_denkt);
    // The only part of the sheet with a vertical stretch, so spare height goes to the conversation
    // and the input panel stays at the bottom.
    aussen->addWidget(m_spalte, 1);
}

// The input panel on glass: the recording bar, the message, and the row of microphone, field,
// send and check.
void ObjektChatBlatt::eingabeBauen(QVBoxLayout* aussen, RivurGrund* grundFlaeche) {
    auto* panelRand = new QHBoxLayout;
    panelRand->setContentsMargins(12, 0, 12, 8);
    auto* panel = new GlasFlaeche(GlasFlaeche::Form::rechteck, 34, grundFlaeche);
    panel->setObjectName(QStringLiteral("chatEingabeFeld"));
    panel->setMaximumWidth(720);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(12, 12, 12, 12);
    pl->setSpacing(8);
    pl->addWidget(aufnahmeLeisteBauen(panel));
    m_meldung = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, panel))
                    ->benannt(QStringLiteral("chatMeldung"));
    // Plain text, so that a notice containing angle brackets or other markup is shown as written.
    m_meldung->setTextFormat(Qt::PlainText);
    m_meldung->setWordWrap(true);
    m_ruetteln = Ruetteleffekt::anbringen(m_meldung, m_uhr);
    pl->addWidget(m_meldung);
    pl->addLayout(eingabeReiheBauen(panel));
    // The same 1 : 100 : 1 stretch and maximum of 720 as in the mode bar keep the panel centred
    // like the parts above it.
    panelRand->addStretch(1);
    panelRand->addWidget(panel, 100);
    panelRand->addStretch(1);
    aussen->addLayout(panelRand);
}

// Builds the bar and returns it without placing it; `eingabeBauen` puts it at the top of the
// panel. Dot, time and bar are kept as members because `aufnahmeZeigen` updates them.
QWidget* ObjektChatBlatt::aufnahmeLeisteBauen(QWidget* panel) {
    m_aufnahmeLeiste = new QWidget(panel);
    m_aufnahmeLeiste->setObjectName(QStringLiteral("chatAufnahmeLeiste"));
    auto* al = new QHBoxLayout(m_aufnahmeLeiste);
    al->setContentsMargins(4, 0, 0, 0);
    al->setSpacing(8);
    m_punkt = new PegelPunkt(m_modell.rekorder(), m_aufnahmeLeiste);
    al->addWidget(m_punkt);
    al->addWidget(new Beschriftung(m_modell.text(QStringLiteral("aufnahme")), RivurSchrift::fussnote,
                                   RivurFarbe::textLeise, m_aufnahmeLeiste));
    al->addStretch(1);
    m_zeit = new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textBlass, m_aufnahmeLeiste);
    m_zeit->setObjectName(QStringLiteral("chatAufnahmeZeit"));
    zahlSchrift(m_zeit, RivurSchrift::groesse(Textstil::fussnote), Textstil::fussnote);
    al->addWidget(m_zeit);
    auto* weg = new RivurKnopf(RivurKnopf::Stil::druck, QString(), m_uhr, m_aufnahmeLeiste);
    weg->setObjectName(QStringLiteral("chatAufnahmeVerwerfen"));
    weg->setzeSymbol(QStringLiteral("xmark"));
    weg->setFixedSize(32, 32);
    knopfBenennen(weg, QStringLiteral("Aufnahme verwerfen"));
    // The click goes straight to the model. The bar does not hide itself but follows the
    // recorder's state through `rekorderGeaendert`.
    connect(weg, &QAbstractButton::clicked, &m_modell, &ObjektChatModell::aufnahmeVerwerfen);
    al->addWidget(weg);
    return m_aufnahmeLeiste;
}

QHBoxLayout* ObjektChatBlatt::eingabeReiheBauen(QWidget* panel) {
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(8);
    m_mikrofon = new RivurKnopf(RivurKnopf::Stil::druck, QString(), m_uhr, panel);
    m_mikrofon->setObjectName(QStringLiteral("chatMikrofon"));
    m_mikrofon->setFixedSize(44, 44);
    connect(m_mikrofon, &QAbstractButton::clicked, &m_modell, &ObjektChatModell::umschaltenStarten);
    // Aligned to the bottom like the rest of the row, so the buttons stay beside the last line
    // while the field grows upwards.
    reihe->addWidget(m_mikrofon, 0, Qt::AlignBottom);
    auto* feldGrund = new ChatTafel(RivurFarbe::flaeche, 22, false, panel);
    auto* fl = new QHBoxLayout(feldGrund);
    fl->setContentsMargins(12, 0, 12, 0);
    m_eingabe = new ChatEingabe(feldGrund);
    m_eingabe->setObjectName(QStringLiteral("chatEingabe"));
    m_eingabe->setFont(RivurSchrift::text());
    // The field's constructor measured with the font it had then, and changing the font does not
    // emit `textChanged`. The height must therefore be worked out again here, after `setFont`.
    m_eingabe->hoeheAnpassen();
    fl->addWidget(m_eingabe);
    reihe->addWidget(feldGrund, 1, Qt::AlignBottom);
    m_senden = new Scheibenknopf(QStringLiteral("arrow.up"), 16, m_uhr, panel);
    m_senden->setObjectName(QStringLiteral("chatSenden"));
    knopfBenennen(m_senden, m_modell.text(QStringLiteral("senden")),
                  m_modell.text(QStringLiteral("senden")) + QStringLiteral(" (Strg+Eingabe)"));
    connect(m_senden, &QAbstractButton::clicked, &m_modell, &ObjektChatModell::sendenStarten);
    reihe->addWidget(m_senden, 0, Qt::AlignBottom);
    // Shares its place in the row with the send button; `eingabeZeigen` shows exactly one of the
    // two.
    m_pruefen = new RivurKnopf(RivurKnopf::Stil::druck, m_modell.text(QStringLiteral("jetztPruefen")), m_uhr, panel);
    m_pruefen->setObjectName(QStringLiteral("chatPruefen"));
    // Bordered, tinted in the quiet text colour.
    knopfStil(m_pruefen, KnopfArt::umrandet);
    farbeBinden(m_pruefen, RivurFarbe::textLeise, {QPalette::ButtonText});
    m_pruefen->setCursor(Qt::PointingHandCursor);
    m_pruefen->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    m_pruefen->setMinimumHeight(44);
    connect(m_pruefen, &QAbstractButton::clicked, &m_modell, &ObjektChatModell::pruefenStarten);
    reihe->addWidget(m_pruefen, 0, Qt::AlignBottom);
    return reihe;
}

// The controls write into the model; the sheet follows the model and its messages.
void ObjektChatBlatt::verbinden() {
    connect(m_modi, &AuswahlPille::auswahlGeaendert, this, [this](const QVariant& wert) {
        // The pill is not the source of truth: the model takes the mode, and its `modusGeaendert`
        // leads back to `modusZeigen`, which sets the pill. A value that names no mode is dropped.
        if (const auto m = chatModusAus(wert.toString())) m_modell.setzeModus(*m);
    });
    connect(m_eingabe, &QPlainTextEdit::textChanged, this, [this] { m_modell.setzeEntwurf(m_eingabe->toPlainText()); });
    connect(m_eingabe, &ChatEingabe::absenden, &m_modell, &ObjektChatModell::sendenStarten);
    // Ctrl+Return anywhere in the sheet; sending itself does nothing without text or while a
    // send runs.
    for (const QKeySequence& taste :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* kurz = new QShortcut(taste, this);
        connect(kurz, &QShortcut::activated, &m_modell, &ObjektChatModell::sendenStarten);
    }
    connect(&m_modell, &ObjektChatModell::modusGeaendert, this, &ObjektChatBlatt::modusZeigen);
    connect(&m_modell, &ObjektChatModell::entwurfGeaendert, this, [this] {
        // Typing comes back here through the model's own signal. Without the comparison
        // `setPlainText` would run during typing, throw the cursor to the start and clear the undo
        // history. A draft set by the model itself differs from the field and is taken over.
        if (m_eingabe->toPlainText() != m_modell.entwurf()) m_eingabe->setPlainText(m_modell.entwurf());
        eingabeZeigen();
    });
    connect(&m_modell, &ObjektChatModell::sendetGeaendert, this, [this] {
        eingabeZeigen();
        blendend(m_denkt, m_modell.sendet(), isVisible(), m_uhr);
        // The column may have no bubble for a row, hence the null check; one built later gets the
        // state in its constructor.
        for (int i = 0; i < m_modell.nachrichten().anzahl(); ++i)
            if (auto* b = static_cast<ChatBlase*>(m_spalte->blase(m_modell.nachrichten().schluessel(i))))
                b->setzeLaeuft(m_modell.sendet());
    });
    connect(&m_modell, &ObjektChatModell::meldungGeaendert, this, &ObjektChatBlatt::meldungZeigen);
    // A count rather than a flag, so that a second failure in a row is still a change and shakes
    // the notice again even if its text stays the same.
    connect(&m_modell, &ObjektChatModell::fehlerZaehlerGeaendert, this,
            [this] { m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler()); });
    // Recording touches all three: the bar and microphone, the notice, and which controls are
    // enabled.
    connect(&m_modell, &ObjektChatModell::rekorderGeaendert, this, [this] {
        aufnahmeZeigen();
        meldungZeigen();
        eingabeZeigen();
    });
    connect(&m_modell, &ObjektChatModell::fokusAbgeben, m_eingabe, [this] { m_eingabe->clearFocus(); });
    connect(&m_modell, &ObjektChatModell::geladenGeaendert, this, &ObjektChatBlatt::listeZeigen);
    connect(&m_modell, &ObjektChatModell::nachUntenGewuenscht, m_spalte, &ChatVerlaufAnsicht::nachUnten);
    ChatNachrichten& n = m_modell.nachrichten();
    // Insertions, removals and moves share one slot because `listeZeigen` compares the complete
    // list of keys and needs no row numbers from the signals.
    connect(&n, &ChatNachrichten::rowsInserted, this, &ObjektChatBlatt::listeZeigen);
    connect(&n, &ChatNachrichten::rowsRemoved, this, &ObjektChatBlatt::listeZeigen);
    connect(&n, &ChatNachrichten::rowsMoved, this, &ObjektChatBlatt::listeZeigen);
    connect(&n, &ChatNachrichten::dataChanged, this, [this](const QModelIndex& von, const QModelIndex& bis) {
        // Both ends of the range are included, so a change to a single row arrives with `von`
        // equal to `bis`.
        for (int z = von.row(); z <= bis.row(); ++z) m_spalte->zeileGeaendert(z);
    });
}

ObjektChatBlatt::~ObjektChatBlatt() {
    // The model may outlive the widgets it would still notify.
    m_modell.disconnect(this);
    m_modell.nachrichten().disconnect(this);
}

void ObjektChatBlatt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A show event comes again when a hidden sheet is shown once more; the flag makes sure the
    // model is opened, and a recording possibly asked for, just once per sheet.
    if (m_geoeffnet) return;
    m_geoeffnet = true;
    m_modell.oeffnen(m_mitAufnahme);
}

void ObjektChatBlatt::listeZeigen() {
    const ChatNachrichten& n = m_modell.nachrichten();
    m_laedt->setVisible(!m_modell.geladen());
    m_begruessung->setVisible(m_modell.geladen() && n.anzahl() == 0);
    m_spalte->abgleichen(n.schluesselListe());
    // Rows that arrive after the first load rise in.
    if (m_modell.geladen()) m_spalte->setzeErscheinen(true);
}

void ObjektChatBlatt::modusZeigen() {
    m_modi->setzeAuswahl(rohwert(m_modell.modus()));
    const auto eintrag = m_modell.modusEintrag();
    const QString hinweis = eintrag ? eintrag->hinweis : QString();
    // The cross-fade needs an old text on screen and a different new one. The first call from the
    // constructor, a mode without an entry and an unchanged hint all skip it and just set the
    // text.
    if (isVisible() && m_modusHinweis->isVisible() && eintrag && hinweis != m_modusHinweis->text()) {
        // The hint cross-fades: the old text, as drawn, fades out over the new one fading in.
        auto* alt = new QLabel(m_modusHinweis->parentWidget());
        // The picture must be taken before the new text is set further down, otherwise both layers
        // of the fade would show the same words.
        alt->setPixmap(m_modusHinweis->grab());
        alt->setGeometry(m_modusHinweis->geometry());
        // The picture lies outside the layout on top of the real hint, so it lets clicks through
        // and deletes itself when its fade ends.
        alt->setAttribute(Qt::WA_TransparentForMouseEvents);
        alt->show();
        alt->raise();
        connect(Bewegungen::blende(*alt, false, Bewegung::sanft(), m_uhr), &Uebergang::fertig, alt,
                &QObject::deleteLater);
        Bewegungen::blende(*m_modusHinweis, true, Bewegung::sanft(), m_uhr);
    }
    m_modusHinweis->setVisible(eintrag.has_value());
    // The fade in has already begun above, but nothing is drawn until control returns to the event
    // loop, so the old words do not flash up in the new layer.
    m_modusHinweis->setText(hinweis);
    m_eingabe->setPlaceholderText(m_modell.platzhalter());
    // The mode also decides between send and check button, so the row is brought up to date with
    // it.
    eingabeZeigen();
}

void ObjektChatBlatt::eingabeZeigen() {
    const bool sendet = m_modell.sendet();
    const bool nimmtAuf = m_modell.rekorder().nimmtAuf();
    const bool leer = m_modell.leer();
    // The check button stands in for the send button in audit mode with an empty draft. The first
    // typed character brings the send button back through `entwurfGeaendert`.
    const bool pruefen = m_modell.modus() == ChatModus::audit && leer;
    m_eingabe->setEnabled(!sendet && !nimmtAuf);
    m_senden->setVisible(!pruefen);
    m_pruefen->setVisible(pruefen);
    m_senden->setEnabled(!sendet && !nimmtAuf && !leer);
    m_senden->setzeBlass(leer);
    m_pruefen->setEnabled(!sendet && !nimmtAuf);
    // Stays enabled during a recording even while a send runs, because this same button stops the
    // recording. With a send and no recording it is disabled.
    m_mikrofon->setEnabled(!sendet || nimmtAuf);
}

// Runs on each `rekorderGeaendert`, so time and dot are refreshed throughout, while the fades must
// not restart: `blendend` ignores a repeated request, and the symbol is compared before it is
// replaced.
void ObjektChatBlatt::aufnahmeZeigen() {
    Rekorder& r = m_modell.rekorder();
    blendend(m_aufnahmeLeiste, r.nimmtAuf(), isVisible(), m_uhr);
    m_zeit->setText(zeitText(r.dauer()));
    m_punkt->update();
    const QString symbol = r.nimmtAuf() ? QStringLiteral("stop.fill") : QStringLiteral("mic");
    if (symbol != m_mikrofon->symbol()) {
        // The symbol is replaced: the new one fades in.
        m_mikrofon->setzeSymbol(symbol);
        if (isVisible()) Bewegungen::blende(*m_mikrofon, true, Bewegung::sanft(), m_uhr);
    }
    knopfBenennen(m_mikrofon, m_modell.text(r.nimmtAuf() ? QStringLiteral("stop") : QStringLiteral("sprechen")));
    QPalette p = m_mikrofon->palette();
    // Both text roles get the same colour, so the button looks alike whichever of them its
    // painting uses. The palette is a copy and takes effect with `setPalette`.
    p.setColor(QPalette::ButtonText, (r.nimmtAuf() ? RivurFarbe::fehler : RivurFarbe::text).jetzt());
    p.setColor(QPalette::WindowText, (r.nimmtAuf() ? RivurFarbe::fehler : RivurFarbe::text).jetzt());
    m_mikrofon->setPalette(p);
}

void ObjektChatBlatt::meldungZeigen() {
    const auto h = m_modell.hinweis();
    // No notice hides the line altogether, so the panel's layout closes up instead of keeping an
    // empty row.
    m_meldung->setVisible(h.has_value());
    m_meldung->setText(h.value_or(QString()));
}
