/*
 * Lays out the guide column as a stack: the conversation is the page at index 0, and seiteZeigen()
 * puts at most one further page over it, built from the last entry of the model's path. The view
 * keeps no messages itself; the model's signals lead to blasenAbgleichen() for the bubbles and the
 * greeting, and to knopfZeigen() for the send and stop buttons. Input field, send button, explain
 * card and suggested questions all send through senden(), which holds the checks. The constructor
 * creates the widgets before its three closing calls, because those already use them.
 */
#include "bereiche/guide/GuideAnsicht.h"

#include "bereiche/guide/GuideBlase.h"
#include "modell/ModellBesitz.h"
#include "zustand/GuideModell.h"
#include "bereiche/guide/GuideVerlauf.h"
#include "bereiche/guide/GuideVerlaufModell.h"
#include "design/Beschriftung.h"
#include "design/Bewegung.h"
#include "design/Sinnbild.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Scheibenknopf.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Knopfname.h"
#include "design/Kurzinfo.h"
#include "ansicht/BlasenSpalte.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The sparkles in a 32 point circle on the raised fill.
class FunkenKreis final : public QWidget {
public:
    explicit FunkenKreis(QWidget* eltern) : QWidget(eltern) {
        setObjectName(QStringLiteral("guideFunken"));
        setFixedSize(32, 32);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(RivurFarbe::flaeche.jetzt());
        p.drawEllipse(QRectF(rect()));
        // (32 - 15) / 2 = 8.5 on each side centres the symbol in the circle.
        Symbole::malen(p, QRectF(8.5, 8.5, 15, 15), QStringLiteral("sparkles"), RivurFarbe::gold.jetzt());
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        update();
    }
};

// The explain card: magnifier symbol, title and hint, chevron, on the card look (radius 16).
class ErklaerKarte final : public RivurKnopf {
public:
    ErklaerKarte(const QString& titel, const QString& hinweis, Uhr& uhr, QWidget* eltern)
        : RivurKnopf(Stil::druck, titel, uhr, eltern), m_hinweis(hinweis) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The preferred height is worked out for the nominal width of 240; the real height follows
    // from heightForWidth() once the layout has set a width.
    QSize sizeHint() const override { return {240, hoehe(240)}; }
    // The minimum height follows the current width, since the hint wraps into more lines on a
    // narrower card; without a width yet it falls back to 240.
    QSize minimumSizeHint() const override { return {120, hoehe(width() > 0 ? width() : 240)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return hoehe(w); }

protected:
    void beschriftungMalen(QPainter& p, const QRectF& innen) override {
        Karte::malen(p, innen.adjusted(0.5, 0.5, -0.5, -0.5), 16);
        const QRectF r = innen.adjusted(12, 12, -12, -12);
        Symbole::malen(p, QRectF(r.left() + 5, r.center().y() - 8.5, 17, 17), QStringLiteral("text.magnifyingglass"),
                       RivurFarbe::gold.jetzt());
        // The text starts after a 28 wide slot for the symbol and a gap of 12, the same amounts
        // that textBreite() subtracts.
        const QRectF texte(r.left() + 28 + 12, r.top(), textBreite(innen.width()), r.height());
        const QFont oben = RivurSchrift::textBetont(), unten = RivurSchrift::fussnote();
        const QFontMetricsF mo(oben), mu(unten);
        // The height of 1e4 is in effect unlimited, so the result is the full height of the
        // wrapped hint. Width and wrap flag must match those of the drawing below, or the measured
        // height would not fit the drawn lines.
        const QRectF hinweis = mu.boundingRect(QRectF(0, 0, texte.width(), 1e4), Qt::TextWordWrap, m_hinweis);
        // Title, gap of 2 and hint are centred as one block: with heights of 20 and 32 the block
        // is 54 high and starts 27 above the centre.
        const qreal y = r.center().y() - (mo.height() + 2 + hinweis.height()) / 2;
        p.setFont(oben);
        p.setPen(RivurFarbe::text.jetzt());
        p.drawText(QRectF(texte.left(), y, texte.width(), mo.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   mo.elidedText(text(), Qt::ElideRight, texte.width()));
        p.setFont(unten);
        p.setPen(RivurFarbe::textLeise.jetzt());
        p.drawText(QRectF(texte.left(), y + mo.height() + 2, texte.width(), hinweis.height()), Qt::TextWordWrap,
                   m_hinweis);
        Symbole::malen(p, QRectF(r.right() - 10, r.center().y() - 5, 10, 10), QStringLiteral("chevron.right"),
                       RivurFarbe::textBlass.jetzt());
    }

private:
    // Takes off the two insets of 12, the symbol slot of 28, its gap of 12, and 8 before the
    // chevron of 10, together 82. A card 240 wide leaves 158 for the text; one 120 wide would
    // leave 38 and is raised to 40.
    static qreal textBreite(qreal breite) { return std::max<qreal>(40, breite - 24 - 28 - 12 - 8 - 10); }
    // Has to add up the same parts as beschriftungMalen(): title, gap of 2, wrapped hint and the
    // insets of 12 above and below. Rounded up, so that a fraction of a point does not cut off the
    // last line.
    int hoehe(int breite) const {
        const QFontMetricsF mo(RivurSchrift::textBetont()), mu(RivurSchrift::fussnote());
        const qreal h = mu.boundingRect(QRectF(0, 0, textBreite(breite), 1e4), Qt::TextWordWrap, m_hinweis).height();
        return int(std::ceil(mo.height() + 2 + h + 24));
    }
    QString m_hinweis;
};

// A suggested question: the text on a capsule of the raised fill, 12 and 8 inner margins,
// at least 44 high.
class FrageKapsel final : public RivurKnopf {
public:
    FrageKapsel(const QString& frage, Uhr& uhr, QWidget* eltern) : RivurKnopf(Stil::druck, frage, uhr, eltern) {
        setFont(RivurSchrift::klein());
        farbeBinden(this, RivurFarbe::text);
    }
    // Adds the margins on both sides to the plain text's size. A text 20 high comes to 36 and is
    // raised to 44, one 30 high comes to 46 and stays.
    QSize sizeHint() const override {
        const QSize s = RivurKnopf::sizeHint();
        return {s.width() + 24, std::max(44, s.height() + 16)};
    }
    QSize minimumSizeHint() const override { return {44, 44}; }

protected:
    void beschriftungMalen(QPainter& p, const QRectF& innen) override {
        const QRectF k = innen.adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath kapsel;
        // A radius of half the height turns both ends into half circles at any height.
        kapsel.addRoundedRect(k, k.height() / 2, k.height() / 2);
        p.fillPath(kapsel, RivurFarbe::flaeche.jetzt());
        // The base class draws the text over the fill, within the 12 on each side that sizeHint()
        // added to the width.
        RivurKnopf::beschriftungMalen(p, innen.adjusted(12, 0, -12, 0));
    }
};

// A header button: its symbol alone (15 points, the quiet text colour) in a 44 point square,
// the whole square clickable; its text is the tooltip and the accessible name.
class KopfKnopf final : public RivurKnopf {
public:
    KopfKnopf(const QString& symbol, const QString& text, Uhr& uhr, QWidget* eltern)
        : RivurKnopf(Stil::druck, QString(), uhr, eltern), m_zeichen(symbol) {
        setFixedSize(44, 44);
        // The base class was given an empty text, so the name has to be set here for the tooltip
        // and for accessibility.
        Kurzinfo::setzen(*this, text);
        setAccessibleName(text);
    }
    QSize sizeHint() const override { return {44, 44}; }
    QSize minimumSizeHint() const override { return {44, 44}; }

protected:
    void beschriftungMalen(QPainter& p, const QRectF&) override {
        // Multiplied and not set, so an opacity already on the painter still counts: 0.5 becomes
        // 0.2.
        if (!isEnabled()) p.setOpacity(p.opacity() * 0.4);
        const QPointF mitte = QRectF(rect()).center();
        Symbole::malen(p, QRectF(mitte.x() - 7.5, mitte.y() - 7.5, 15, 15), m_zeichen, RivurFarbe::textLeise.jetzt());
    }

private:
    QString m_zeichen;
};

// The input field's ground: the raised fill in a rounded rectangle of radius 28, the field
// itself drawn without a ground or frame of its own inside it.
class EingabeGrund final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Half the height caps the radius. A field 44 high leaves 43 after the inset and gets
        // 21.5, a capsule; the full 28 applies from a height of 57 on.
        const qreal radius = std::min<qreal>(28, r.height() / 2);
        form.addRoundedRect(r, radius, radius);
        p.fillPath(form, RivurFarbe::flaeche.jetzt());
    }
};

}  // namespace

GuideEingabe::GuideEingabe(QWidget* eltern) : QPlainTextEdit(eltern) {
    setFrameShape(QFrame::NoFrame);
    // The ground is the surrounding field's (`EingabeGrund`).
    viewport()->setAutoFillBackground(false);
    // sizeHint() counts lines and a fixed 4 only, so a document margin would make the text higher
    // than the field.
    document()->setDocumentMargin(0);
    setTabChangesFocus(true);
    // From one line to five with its text; a scroll bar only beyond five.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each edit sets the height anew, so the field grows and shrinks with its lines. The fixed
    // height makes the surrounding layout follow.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        setVerticalScrollBarPolicy(document()->lineCount() > 5 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        setFixedHeight(sizeHint().height());
    });
}

// An empty document counts as one line. With a line spacing of 18, one line gives 22, three give
// 58, and seven are held at five, which gives 94.
QSize GuideEingabe::sizeHint() const {
    const int zeilen = std::clamp(document()->lineCount(), 1, 5);
    return {200, fontMetrics().lineSpacing() * zeilen + 4};
}

// Return and the keypad's Enter send; with Shift they go on to the base class, which breaks the
// line. The key is consumed when sending, so no line break gets into the text that the receiver
// reads.
void GuideEingabe::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)) {
        emit absenden();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

GuideAnsicht::GuideAnsicht(GuideModell& modell, Uhr& uhr, std::function<void()> schliessen, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_uhr(uhr) {
    setObjectName(QStringLiteral("guideSeite"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto* kopf = new QHBoxLayout;
    kopf->setContentsMargins(20, 4, 8, 4);
    kopf->setSpacing(4);
    auto* titelBlock = new QVBoxLayout;
    titelBlock->setSpacing(2);
    titelBlock->addWidget(
        (new Beschriftung(
             m_modell.text(QStringLiteral("titel")), [] { return RivurSchrift::stil(Textstil::text, QFont::DemiBold); },
             RivurFarbe::text, this))
            ->benannt(QStringLiteral("guideTitel")));
    titelBlock->addWidget((new Beschriftung(m_modell.text(QStringLiteral("untertitel")), RivurSchrift::fussnote,
                                            RivurFarbe::textBlass, this))
                              ->benannt(QStringLiteral("guideUntertitel")));
    kopf->addLayout(titelBlock, 1);
    m_neu = new KopfKnopf(QStringLiteral("square.and.pencil"), m_modell.text(QStringLiteral("neuerChat")), m_uhr, this);
    m_neu->setObjectName(QStringLiteral("guideNeu"));
    // The lambda reaches m_eingabe through this when it is clicked, so it may be connected here
    // although the field is created further down. The unsent draft is dropped together with the
    // conversation.
    connect(m_neu, &QAbstractButton::clicked, this, [this] {
        m_eingabe->clear();
        m_modell.neuesGespraech();
    });
    auto* verlauf =
        new KopfKnopf(QStringLiteral("clock.arrow.circlepath"), m_modell.text(QStringLiteral("verlauf")), m_uhr, this);
    verlauf->setObjectName(QStringLiteral("guideVerlauf"));
    // Only the path is set here; the model's pfadGeaendert then brings up the page through
    // seiteZeigen(). The new path replaces the old one and is not appended to it.
    connect(verlauf, &QAbstractButton::clicked, this,
            [this] { m_modell.setzePfad({GuideModell::GuideSeite::verlauf()}); });
    kopf->addWidget(verlauf);
    kopf->addWidget(m_neu);
    // No close control of its own: the toolbar's guide button closes the column; Escape in the
    // panel does too.
    auto* zu = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Escape to the time when the focus is in this view or one of its children, so the key
    // keeps its meaning in the rest of the window.
    zu->setContext(Qt::WidgetWithChildrenShortcut);
    connect(zu, &QShortcut::activated, this, [schliessen = std::move(schliessen)] {
        // The callback may be empty; Escape then does nothing.
        if (schliessen) schliessen();
    });

    // The header belongs to the conversation, the stack's root: the history and a past
    // conversation have their own title rows.
    m_stapel = new QStackedWidget(this);
    auto* chat = new QWidget(m_stapel);
    chat->setObjectName(QStringLiteral("guideChat"));
    auto* chatLayout = new QVBoxLayout(chat);
    chatLayout->setContentsMargins(0, 0, 0, 0);
    chatLayout->setSpacing(0);
    chatLayout->addLayout(kopf);
    // Must stay the first page added, since seiteZeigen() returns to the conversation by index 0.
    m_stapel->addWidget(chat);
    l->addWidget(m_stapel, 1);

    // Bubbles by message id; a streaming answer is the last message while the model runs.
    m_spalte = new BlasenSpalte(
        [this](int zeile, QWidget* eltern) -> QWidget* {
            // The list is fetched anew on each call because it changes between calls; the row is
            // an index into it. With four messages and the model running, only row 3 is built as
            // streaming.
            const QList<GuideNachricht>& n = m_modell.nachrichten();
            return new GuideBlase(m_modell, n[zeile], m_modell.laeuft() && zeile == n.size() - 1, false, m_uhr, eltern);
        },
        [this](QWidget* blase, int zeile) {
            const QList<GuideNachricht>& n = m_modell.nachrichten();
            // The cast relies on the callback above building nothing but GuideBlase. The greeting
            // does not come through here, as it is put in with obenEinfuegen().
            static_cast<GuideBlase*>(blase)->aktualisieren(n[zeile], m_modell.laeuft() && zeile == n.size() - 1);
        },
        chat);
    m_spalte->setObjectName(QStringLiteral("guideSpalte"));
    chatLayout->addWidget(m_spalte, 1);

    // The input bar: a glass surface of radius 34, at most 720 wide, 12 from the sides and 8
    // from the bottom; inside it the field on its raised ground and the round button.
    auto* leistenZeile = new QHBoxLayout;
    leistenZeile->setContentsMargins(12, 0, 12, 8);
    auto* glas = new GlasFlaeche(GlasFlaeche::Form::rechteck, 34, chat);
    glas->setObjectName(QStringLiteral("guideLeiste"));
    glas->setMaximumWidth(720);
    auto* leiste = new QHBoxLayout(glas);
    leiste->setContentsMargins(12, 12, 12, 12);
    leiste->setSpacing(8);
    auto* feldGrund = new EingabeGrund(glas);
    auto* feldRand = new QVBoxLayout(feldGrund);
    feldRand->setContentsMargins(12, 10, 12, 10);
    m_eingabe = new GuideEingabe(feldGrund);
    m_eingabe->setObjectName(QStringLiteral("guideEingabe"));
    m_eingabe->setPlaceholderText(m_modell.text(QStringLiteral("eingabe")));
    m_eingabe->setFont(RivurSchrift::text());
    // The field's own handler sets the height only when the text changes, so the first height is
    // set here. It has to follow setFont(), because sizeHint() measures with the field's font.
    m_eingabe->setFixedHeight(m_eingabe->sizeHint().height());
    feldRand->addWidget(m_eingabe);
    feldGrund->setMinimumHeight(44);
    // Field and buttons are aligned to the bottom, so the buttons stay by the last line while the
    // field grows upwards.
    leiste->addWidget(feldGrund, 1, Qt::AlignBottom);
    m_senden = new Scheibenknopf(QStringLiteral("arrow.up"), 16, m_uhr, glas);
    m_senden->setObjectName(QStringLiteral("guideSenden"));
    knopfBenennen(m_senden, QStringLiteral("Senden"), QStringLiteral("Senden (Strg+Eingabe)"));
    m_senden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    m_stopp = new Scheibenknopf(QStringLiteral("stop.fill"), 13, m_uhr, glas);
    m_stopp->setObjectName(QStringLiteral("guideStopp"));
    knopfBenennen(m_stopp, QStringLiteral("Antwort anhalten"));
    leiste->addWidget(m_senden, 0, Qt::AlignBottom);
    // Both buttons are in the row at once; knopfZeigen() keeps one of them hidden.
    leiste->addWidget(m_stopp, 0, Qt::AlignBottom);
    leistenZeile->addWidget(glas);
    chatLayout->addLayout(leistenZeile);

    connect(m_eingabe, &GuideEingabe::absenden, this,
            [this] { senden(m_eingabe->toPlainText(), QStringLiteral("chat")); });
    connect(m_senden, &QAbstractButton::clicked, this,
            [this] { senden(m_eingabe->toPlainText(), QStringLiteral("chat")); });
    connect(m_stopp, &QAbstractButton::clicked, &m_modell, &GuideModell::stoppen);
    connect(m_eingabe, &QPlainTextEdit::textChanged, this, &GuideAnsicht::knopfZeigen);
    // Whether the last bubble counts as streaming is worked out from laeuft(), so a start or stop
    // concerns the column as well as the buttons.
    connect(&m_modell, &GuideModell::laeuftGeaendert, this, [this] {
        knopfZeigen();
        blasenAbgleichen();
    });
    connect(&m_modell, &GuideModell::nachrichtenGeaendert, this, &GuideAnsicht::blasenAbgleichen);
    connect(&m_modell, &GuideModell::gespraechGeaendert, this, &GuideAnsicht::blasenAbgleichen);
    connect(&m_modell.liste(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& von, const QModelIndex& bis) {
                // Both ends of the range are inclusive: a change from row 3 to row 3 is one call.
                for (int z = von.row(); z <= bis.row(); ++z) zeileGeaendert(z);
            });
    connect(&m_modell, &GuideModell::pfadGeaendert, this, &GuideAnsicht::seiteZeigen);
    connect(&m_modell, &GuideModell::ortGeaendert, this, [this] {
        // The greeting names the current page and shows its questions, so a change of place makes
        // it stale. It is deleted first because blasenAbgleichen() builds one only while the
        // pointer is null. Without a greeting on show nothing here depends on the place.
        if (!m_begruessung) return;
        delete m_begruessung;
        m_begruessung = nullptr;
        blasenAbgleichen();
    });
    // The signals report changes only, so the state the model already has is taken over here once.
    blasenAbgleichen();
    knopfZeigen();
    seiteZeigen();
}

// Builds the page anew on every change of the path; a page's own state, such as its scroll
// position, does not outlast the change.
void GuideAnsicht::seiteZeigen() {
    if (m_seite) {
        // Taken out of the stack at once but deleted only from the event loop: the path may have
        // been changed by a click inside this very page, whose handler is then still running.
        m_stapel->removeWidget(m_seite);
        m_seite->deleteLater();
        m_seite = nullptr;
    }
    const QList<GuideModell::GuideSeite>& pfad = m_modell.pfad();
    if (pfad.isEmpty()) {
        m_stapel->setCurrentIndex(0);
        return;
    }
    // Only the last entry is shown. The entries before it are the way back, and each is built
    // again when it becomes the last.
    const GuideModell::GuideSeite& oben = pfad.last();
    if (oben.istVerlauf()) {
        // The owner is moved into the page, so the page's model lives as long as the page. The
        // reference is taken before the move, since the page's constructor needs both.
        ModellBesitz besitz;
        auto& modell = besitz.nehmen(new GuideVerlaufModell(m_modell.daten(), m_modell, m_uhr));
        m_seite = new MitModellen<GuideVerlauf>(std::move(besitz), modell, m_modell, m_uhr, m_stapel);
    } else {
        ModellBesitz besitz;
        // Dereferenced without a check: an entry that is not the history must carry a
        // conversation.
        auto& modell = besitz.nehmen(new GuideGespraechModell(m_modell.daten(), m_modell, *oben.gespraech));
        m_seite = new MitModellen<GuideGespraechAnsicht>(std::move(besitz), modell, m_modell, m_uhr, m_stapel);
    }
    m_stapel->addWidget(m_seite);
    m_stapel->setCurrentWidget(m_seite);
}

// Spaces and line breaks alone count as empty, in line with the check in senden().
bool GuideAnsicht::entwurfLeer() const { return m_eingabe->toPlainText().trimmed().isEmpty(); }

// The checks are repeated here although the send button is disabled for an empty draft, because
// Return in the field and the greeting's buttons do not go through that button.
void GuideAnsicht::senden(const QString& text, const QString& intent) {
    if (text.trimmed().isEmpty() || m_modell.laeuft()) return;
    // The field is cleared only if the text is the one in it. A tapped suggestion therefore leaves
    // a half-written draft in place.
    if (text == m_eingabe->toPlainText()) m_eingabe->clear();
    m_modell.senden(text, intent);
}

// Runs on every edit as well as on model changes. The fade is limited to a real swap: the stop
// button's own shown state is compared with laeuft() before the setVisible() calls below bring it
// up to date, so typing does not restart it.
void GuideAnsicht::knopfZeigen() {
    const bool laeuft = m_modell.laeuft();
    // The button that takes the other's place fades in.
    if (isVisible() && m_stopp->isVisibleTo(this) != laeuft)
        Bewegungen::blende(laeuft ? *m_stopp : *m_senden, true, Bewegung::sanft(), m_uhr);
    m_senden->setVisible(!laeuft);
    m_stopp->setVisible(laeuft);
    m_senden->setEnabled(!entwurfLeer());
    m_senden->setzeBlass(entwurfLeer());
    // An empty conversation is already a new one, so there is nothing to start over.
    m_neu->setEnabled(!m_modell.nachrichten().isEmpty());
}

// Creates the greeting for the page the user is on and leaves placing it to blasenAbgleichen().
// The contents are fixed at this moment; a later change of place is met by building a new one.
void GuideAnsicht::begruessungBauen() {
    m_begruessung = new QWidget(m_spalte->spalte());
    m_begruessung->setObjectName(QStringLiteral("guideBegruessung"));
    auto* l = new QVBoxLayout(m_begruessung);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(20);
    auto* willkommen = new QHBoxLayout;
    willkommen->setSpacing(12);
    willkommen->addWidget(new FunkenKreis(m_begruessung), 0, Qt::AlignTop);
    willkommen->addWidget((new Beschriftung(m_modell.text(QStringLiteral("begruessungApp")), RivurSchrift::text,
                                            RivurFarbe::text, m_begruessung))
                              ->benannt(QStringLiteral("guideWillkommen")),
                          1);
    l->addLayout(willkommen);
    // There may be no current page. With one, its title goes into the card in German quotation
    // marks; without one, a general text stands in for it.
    const auto seite = m_modell.seite();
    const QString seitenName = seite ? QStringLiteral("\u201E") + seite->titel + QStringLiteral("\u201C")
                                     : m_modell.text(QStringLiteral("dieseSeite"));
    auto* erklaeren =
        new ErklaerKarte(m_modell.text(QStringLiteral("erklaeren"), {{QStringLiteral("seite"), seitenName}}),
                         m_modell.text(QStringLiteral("erklaerenHinweis")), m_uhr, m_begruessung);
    erklaeren->setObjectName(QStringLiteral("guideErklaeren"));
    Kurzinfo::setzen(*erklaeren, m_modell.text(QStringLiteral("erklaerenHinweis")));
    // What is sent is the prompt text, not the card's title, and it goes out with the intent
    // "explain" where the other ways use "chat".
    connect(erklaeren, &QAbstractButton::clicked, this,
            [this] { senden(m_modell.text(QStringLiteral("erklaerenPrompt")), QStringLiteral("explain")); });
    l->addWidget(erklaeren);
    // The questions come from the current page, else from the catalogue's dashboard entry. Both
    // the page and the catalogue can be absent, and the list then stays empty.
    QStringList fragen = seite ? seite->fragen : QStringList();
    if (fragen.isEmpty())
        if (const KatalogAssistent* k = m_modell.katalog())
            for (const auto& s : k->seiten)
                if (s.route == u"/dashboard") {
                    fragen = s.fragen;
                    break;
                }
    // Leaves before the heading is created, so no heading stands over an empty list.
    if (fragen.isEmpty()) return;
    l->addWidget((new Beschriftung(Beschriftung::gross(m_modell.text(seite ? QStringLiteral("aufDieserSeite")
                                                                           : QStringLiteral("haeufigeFragen"))),
                                   RivurSchrift::fussnote, RivurFarbe::textBlass, m_begruessung))
                     ->benannt(QStringLiteral("guideFragenTitel")));
    int nr = 0;
    for (const QString& frage : fragen) {
        auto* knopf = new FrageKapsel(frage, m_uhr, m_begruessung);
        knopf->setObjectName(QStringLiteral("guideFrage%1").arg(nr++));
        // The question is captured by value, because the list it comes from ends with this method
        // while the button lives on.
        connect(knopf, &QAbstractButton::clicked, this, [this, frage] { senden(frage, QStringLiteral("chat")); });
        l->addWidget(knopf, 0, Qt::AlignLeft);
    }
}

// Keeps the rule that the greeting exists only while there are no messages. Several signals lead
// here, so it can run repeatedly for one change: an existing greeting is kept, and the ids are
// compared afresh.
void GuideAnsicht::blasenAbgleichen() {
    const QList<GuideNachricht>& n = m_modell.nachrichten();
    if (n.isEmpty()) {
        if (!m_begruessung) {
            begruessungBauen();
            m_spalte->obenEinfuegen(m_begruessung);
        }
    } else if (m_begruessung) {
        delete m_begruessung;
        m_begruessung = nullptr;
    }
    QList<QUuid> ids;
    ids.reserve(n.size());
    // The ids are in the order of the model's list, because the row numbers given to the two
    // callbacks index that same list.
    for (const GuideNachricht& m : n) ids.append(m.id);
    m_spalte->abgleichen(ids);
    knopfZeigen();
}

// A message whose text grows keeps its id, so the list of ids does not show the change; the row is
// therefore named directly.
void GuideAnsicht::zeileGeaendert(int zeile) { m_spalte->zeileGeaendert(zeile); }
