/*
 * Runs the dialog that creates a share link: first a form, then a result page with QR code,
 * address and, if there is one, the password. Input goes from the widgets to `NeuerLinkModell`,
 * whose `geaendert` signal leads back to `zeigen`, which sets texts, visibility and the current
 * page from the model. `zeigen` also builds the result page when the model first reports a
 * finished link. Copying and sharing take their text from the model, and mail and browser go out
 * through the `m_oeffnen` callback. The local classes at the top paint the tiles, the password row
 * and the tinted hint.
 */
#include "bereiche/objektlinks/NeuerLinkBlatt.h"

#include "teile/QRBild.h"
#include "design/Oeffner.h"
#include "bereiche/objektlinks/AdressFeld.h"
#include "bereiche/objektlinks/NeuerLinkModell.h"
#include "design/KnopfSymbol.h"
#include "design/Knopfname.h"
#include "design/Eingabe.h"
#include "design/Datumsfeld.h"
#include "design/Stil.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"
#include "katalog/Katalog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A kind tile: title with its symbol and the wrapped text, gold when chosen.
class ArtKachel : public QAbstractButton {
public:
    ArtKachel(const QString& titel, const QString& symbol, const QString& text, QWidget* eltern)
        : QAbstractButton(eltern), m_titel(titel), m_symbol(symbol), m_text(text) {
        setCheckable(true);
        setAccessibleName(titel);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    // The hint assumes a width of 200; once the layout knows the real width it asks
    // `heightForWidth`. Both keep at least 96, so a short text does not shrink the tile.
    QSize sizeHint() const override { return {200, std::max(96, hoehe(200))}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int b) const override { return std::max(96, hoehe(b)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool an = isChecked();
        // The inset is half of the 1.5 wide pen used for a chosen tile. A stroke is centred on its
        // path, so without the inset its outer half would be cut off at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        QPainterPath form;
        form.addRoundedRect(r, 16, 16);
        p.fillPath(form, an ? RivurFarbe::gold.mit(0.08) : RivurFarbe::karte.jetzt());
        p.setPen(an ? QPen(RivurFarbe::gold.jetzt(), 1.5) : QPen(RivurFarbe::linie.jetzt(), 1));
        p.drawPath(form);
        const QFontMetrics t(RivurSchrift::textBetont());
        // Centres the 16 high symbol on the title line: with a line height of 20 it starts at 12 +
        // 2 = 14.
        Symbole::malen(p, QRectF(12, 12 + (t.height() - 16) / 2.0, 16, 16), m_symbol, RivurFarbe::text.jetzt());
        p.setFont(RivurSchrift::textBetont());
        p.setPen(RivurFarbe::text.jetzt());
        // The title starts at 34, which is the margin of 12, the symbol's 16 and a gap of 6. The
        // 46 taken off the width is this 34 plus the right margin of 12.
        p.drawText(QRect(12 + 22, 12, width() - 46, t.height()), Qt::AlignLeft | Qt::AlignVCenter, m_titel);
        p.setFont(RivurSchrift::fussnote());
        p.setPen(RivurFarbe::textLeise.jetzt());
        p.drawText(QRect(12, 12 + t.height() + 8, width() - 24, height()), Qt::TextWordWrap | Qt::AlignLeft, m_text);
    }

private:
    // Adds up what `paintEvent` draws: margin, title line, gap, wrapped text, margin. With a title
    // of 20 and a text of 32 that is 12 + 20 + 8 + 32 + 12 = 84, which the callers raise to 96.
    // Margins and the text width of b - 24 must change in both places together, or the text is cut
    // off. The 1000 is just ample height for measuring.
    int hoehe(int b) const {
        const QFontMetrics t(RivurSchrift::textBetont());
        const QFontMetrics f(RivurSchrift::fussnote());
        return 12 + t.height() + 8 + f.boundingRect(QRect(0, 0, b - 24, 1000), Qt::TextWordWrap, m_text).height() + 12;
    }
    QString m_titel, m_symbol, m_text;
};

// Makes a wrapping label that shows its text literally, so characters such as "<" are not read as
// markup. `e` may be null when `abschnitt` gives the label its parent afterwards.
Beschriftung* text(const QString& t, Beschriftung::Schrift s, const Farbe& f, QWidget* e) {
    auto* b = new Beschriftung(t, std::move(s), f, e);
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    return b;
}

// Stacks a title, the content and an optional footer into one widget. Content and footer are
// reparented to it, so callers may create them without a parent and need not delete them; `fuss`
// may be null. Hiding the returned widget hides the whole section, which `zeigen` uses for the
// password.
QWidget* abschnitt(const QString& titel, QWidget* inhalt, Beschriftung* fuss, QWidget* eltern) {
    auto* w = new QWidget(eltern);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(text(
        titel, [] { return RivurSchrift::stil(Textstil::untertitel, QFont::Medium); }, RivurFarbe::text, w));
    inhalt->setParent(w);
    l->addWidget(inhalt);
    if (fuss) {
        fuss->setParent(w);
        l->addWidget(fuss);
    }
    return w;
}

QFont mono(const QFont& wie) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A font sized in points reports a pixel size of -1. The system's fixed font then keeps its
    // own size instead of being given an invalid one.
    if (wie.pixelSize() > 0) f.setPixelSize(wie.pixelSize());
    return f;
}

// The password row: "Passwort" in the muted colour at the leading end, the pin as selectable
// monospaced text at the trailing end, on the surface colour with a radius of 10.
class PasswortZeile : public QWidget {
public:
    PasswortZeile(const QString& pin, QWidget* e) : QWidget(e) {
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(12, 12, 12, 12);
        l->setSpacing(8);
        auto* titel = new Beschriftung(QStringLiteral("Passwort"), RivurSchrift::klein, RivurFarbe::textLeise, this);
        titel->setTextFormat(Qt::PlainText);
        l->addWidget(titel, 0, Qt::AlignVCenter);
        l->addStretch(1);
        auto* wert = new Beschriftung(
            pin,
            [] {
                QFont f = mono(RivurSchrift::text());
                f.setWeight(QFont::Medium);
                return f;
            },
            RivurFarbe::text, this);
        wert->setObjectName(QStringLiteral("neuerLinkPasswortWert"));
        // A password may contain anything, "<b>1" for example, and has to appear character by
        // character, as the user reads it off or selects it here.
        wert->setTextFormat(Qt::PlainText);
        wert->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->addWidget(wert, 0, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(form, RivurFarbe::flaeche.jetzt());
    }
};

// The hint on the kind: its text on a tinted rounded box (radius 10).
class HinweisBox : public Beschriftung {
public:
    explicit HinweisBox(QWidget* e) : Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textLeise, e) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setContentsMargins(12, 12, 12, 12);
    }
    void setzeTon(const Farbe& grund, const Farbe& schrift) {
        m_ton = grund;
        setzeFarbe(schrift);
        // The ground colour is painted by this class, not by the base, so a new tone needs its own
        // repaint request.
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath form;
            form.addRoundedRect(QRectF(rect()), 10, 10);
            p.fillPath(form, m_ton.mit(0.1));
        }
        Beschriftung::paintEvent(e);
    }

private:
    Farbe m_ton = RivurFarbe::warnung;
};

}  // namespace

// Builds the head and the form page, connects them to the model and fills them through a first
// `zeigen`. The result page is missing until there is a result. `modell` and `uhr` are used by
// reference and must outlive the dialog.
NeuerLinkBlatt::NeuerLinkBlatt(NeuerLinkModell& modell, Uhr& uhr, LinkKarte::Oeffnen oeffnen, QWidget* eltern)
    : QDialog(eltern), m_modell(modell), m_uhr(uhr), m_oeffnen(std::move(oeffnen)) {
    setObjectName(QStringLiteral("neuerLinkBlatt"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(480, 560);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    m_schliessen = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Abbrechen"), uhr, this);
    m_schliessen->setObjectName(QStringLiteral("neuerLinkSchliessen"));
    connect(m_schliessen, &QAbstractButton::clicked, this, &QDialog::reject);
    m_titel = (new Beschriftung(QString(), RivurSchrift::ueberschrift, RivurFarbe::text, this))
                  ->benannt(QStringLiteral("neuerLinkTitel"));
    // "Abbrechen" at the cancel place; once the link is made "Fertig" at the confirm place.
    m_fertig = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Fertig"), uhr, this);
    m_fertig->setObjectName(QStringLiteral("neuerLinkFertig"));
    m_fertig->setFont(RivurSchrift::textBetont());
    connect(m_fertig, &QAbstractButton::clicked, this, &QDialog::accept);
    // Each place as wide as its button; the head centres the title over the whole width.
    auto* links = new QStackedWidget(this);
    // Both stacks follow one index: at 0 "Abbrechen" stands on the left and the right is empty, at
    // 1 the left is empty and "Fertig" stands on the right. The order of the `addWidget` calls is
    // therefore fixed.
    links->addWidget(m_schliessen);
    links->addWidget(new QWidget(links));
    m_links = links;
    auto* rechts = new QStackedWidget(this);
    rechts->addWidget(new QWidget(rechts));
    rechts->addWidget(m_fertig);
    m_rechts = rechts;
    aussen->addWidget(new BlattKopf(m_titel, links, rechts, this));

    auto* rollen = new QScrollArea(this);
    // The content follows the width of the view, so it wraps instead of scrolling sideways; the
    // pages grow to at most 560 and only the height scrolls.
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grund = new RivurGrund(false, rollen);
    auto* mitte = new QHBoxLayout(grund);
    mitte->setContentsMargins(20, 20, 20, 20);
    m_seiten = new QStackedWidget(grund);
    m_seiten->setMaximumWidth(560);
    mitte->addWidget(m_seiten, 1);
    rollen->setWidget(grund);
    aussen->addWidget(rollen, 1);

    // The form.
    auto* form = new QWidget(m_seiten);
    form->setObjectName(QStringLiteral("neuerLinkForm"));
    auto* fl = new QVBoxLayout(form);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(16);
    fl->addWidget(text(QStringLiteral("Schicke dieses Objekt per WhatsApp, Mail oder SMS. Der Link geht auch, wenn "
                                      "das Objekt noch nicht veröffentlicht ist."),
                       RivurSchrift::klein, RivurFarbe::textLeise, form));
    auto* kacheln = new QHBoxLayout;
    kacheln->setSpacing(12);
    m_oeffentlich = new ArtKachel(QStringLiteral("Öffentlich"), QStringLiteral("globe"),
                                  QStringLiteral("Jeder mit dem Link kann es öffnen. Nicht bei Google."), form);
    m_oeffentlich->setObjectName(QStringLiteral("neuerLinkOeffentlich"));
    m_privat = new ArtKachel(QStringLiteral("Privat"), QStringLiteral("lock.fill"),
                             QStringLiteral("Nur mit Passwort oder PIN, die du festlegst."), form);
    m_privat->setObjectName(QStringLiteral("neuerLinkPrivat"));
    kacheln->addWidget(m_oeffentlich, 1, Qt::AlignTop);
    kacheln->addWidget(m_privat, 1, Qt::AlignTop);
    fl->addLayout(kacheln);
    // A click only tells the model the kind. Which tile is gold is decided in `zeigen`, which sets
    // both from the model and so keeps exactly one of them checked.
    connect(m_oeffentlich, &QAbstractButton::clicked, this,
            [this] { m_modell.setzeArt(ObjektLink::Art::oeffentlich); });
    connect(m_privat, &QAbstractButton::clicked, this, [this] { m_modell.setzeArt(ObjektLink::Art::privat); });
    m_hinweis = new HinweisBox(form);
    m_hinweis->setObjectName(QStringLiteral("neuerLinkHinweis"));
    fl->addWidget(m_hinweis);

    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("neuerLinkName"));
    m_name->setPlaceholderText(QStringLiteral("z. B. Familie Huber"));
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString gekuerzt = m_modell.setzeBezeichnung(t);
        // `setText` fires `textChanged` again, so this handler is entered a second time with the
        // shortened text. It stops there, provided the model returns that text unchanged; the
        // comparison is what ends the loop.
        if (gekuerzt != t) m_name->setText(gekuerzt);
    });
    fl->addWidget(abschnitt(QStringLiteral("Name des Links"), m_name,
                            text(QStringLiteral("Nur für dich: So erkennst du den Link in der Liste wieder."),
                                 RivurSchrift::fussnote, RivurFarbe::textLeise, nullptr),
                            form));

    auto* pinZeile = new QWidget;
    auto* pl = new QHBoxLayout(pinZeile);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(8);
    m_pin = new QLineEdit(pinZeile);
    m_pin->setObjectName(QStringLiteral("neuerLinkPin"));
    m_pin->setPlaceholderText(QStringLiteral("Passwort"));
    m_pin->setEchoMode(QLineEdit::Password);
    // `textEdited` reports typing only, not `setText`. When `zeigen` writes the model's password
    // into the field, nothing is sent back to the model.
    connect(m_pin, &QLineEdit::textEdited, &m_modell, &NeuerLinkModell::setzePin);
    pl->addWidget(m_pin, 1);
    auto* auge = new QToolButton(pinZeile);
    auge->setObjectName(QStringLiteral("neuerLinkAuge"));
    auge->setAutoRaise(true);
    m_auge = auge;
    connect(auge, &QToolButton::clicked, this, [this] { m_modell.setzePinSichtbar(!m_modell.pinSichtbar()); });
    pl->addWidget(auge);
    auto* vorschlag = new QPushButton(QStringLiteral("Vorschlag"), pinZeile);
    knopfStil(vorschlag, KnopfArt::umrandet);
    vorschlag->setObjectName(QStringLiteral("neuerLinkVorschlag"));
    knopfSymbol(vorschlag, QStringLiteral("wand.and.stars"), RivurFarbe::text);
    connect(vorschlag, &QPushButton::clicked, &m_modell, &NeuerLinkModell::vorschlag);
    pl->addWidget(vorschlag);
    m_pinFuss = text({}, RivurSchrift::fussnote, RivurFarbe::textLeise, nullptr);
    m_pinFuss->setObjectName(QStringLiteral("neuerLinkPinFuss"));
    m_pinAbschnitt = abschnitt(QStringLiteral("Passwort oder PIN"), pinZeile, m_pinFuss, form);
    fl->addWidget(m_pinAbschnitt);

    auto* ablaufZeile = new QWidget;
    auto* al = new QHBoxLayout(ablaufZeile);
    al->setContentsMargins(0, 0, 0, 0);
    // The switch's label is for assistive technology only; the section's title says what it does.
    m_mitAblauf = new QCheckBox(ablaufZeile);
    m_mitAblauf->setObjectName(QStringLiteral("neuerLinkMitAblauf"));
    m_mitAblauf->setAccessibleName(QStringLiteral("Ablaufdatum"));
    connect(m_mitAblauf, &QCheckBox::toggled, &m_modell, &NeuerLinkModell::setzeMitAblauf);
    al->addWidget(m_mitAblauf);
    m_ablauf = new Datumsfeld(ablaufZeile);
    m_ablauf->setObjectName(QStringLiteral("neuerLinkAblauf"));
    m_ablauf->setAccessibleName(QStringLiteral("Gültig bis"));
    m_ablauf->setMinimumDate(m_modell.heute());
    m_ablauf->setDate(m_modell.ablauf());
    // Connected only after the minimum and the first date are set, so filling the field is not
    // reported to the model as a choice by the user.
    connect(m_ablauf, &QDateTimeEdit::dateChanged, &m_modell, &NeuerLinkModell::setzeAblauf);
    al->addWidget(m_ablauf);
    al->addStretch(1);
    fl->addWidget(abschnitt(QStringLiteral("Gültig bis (freiwillig)"), ablaufZeile,
                            text(QStringLiteral("Aus = gilt, bis du ihn ausschaltest."), RivurSchrift::fussnote,
                                 RivurFarbe::textLeise, nullptr),
                            form));

    m_erstellen = new Zustandsknopf(
        QStringLiteral("Link erstellen"), Knopfzustand::bereit(), [this] { m_modell.erstellen(); }, uhr, form);
    m_erstellen->setObjectName(QStringLiteral("neuerLinkErstellen"));
    // At its own width at the trailing end, not across the form.
    m_erstellen->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fl->addWidget(m_erstellen, 0, Qt::AlignRight);
    fl->addStretch(1);
    m_seiten->addWidget(form);

    // This has to stay at the end: `zeigen` uses nearly all the widgets without a null check, so
    // they must exist before the signal or the direct call reaches it.
    connect(&m_modell, &NeuerLinkModell::geaendert, this, &NeuerLinkBlatt::zeigen);
    zeigen();
}

// Builds the result page from the finished link. The model must have a result, as it is
// dereferenced unchecked; `zeigen` makes sure of that and calls this once. The texts and the
// address are fixed at that moment, and only the copy icon changes later.
void NeuerLinkBlatt::ergebnisBauen() {
    const auto& f = *m_modell.fertig();
    m_ergebnis = new QWidget(m_seiten);
    m_ergebnis->setObjectName(QStringLiteral("neuerLinkErgebnis"));
    auto* l = new QVBoxLayout(m_ergebnis);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(16);
    l->addWidget(text(f.pin ? QStringLiteral("Schick das Passwort am besten getrennt vom Link, zum Beispiel per SMS "
                                             "statt per Mail.")
                            : QStringLiteral("Jeder mit diesem Link kann das Objekt öffnen."),
                      RivurSchrift::klein, RivurFarbe::textLeise, m_ergebnis));
    auto* qr = new QRBild(f.link.url, m_ergebnis);
    qr->setObjectName(QStringLiteral("neuerLinkQR"));
    qr->setMinimumSize(200, 200);
    qr->setMaximumSize(240, 240);
    l->addWidget(qr, 0, Qt::AlignHCenter);
    auto* adresse = new AdressFeld(f.link.url, QMargins(12, 12, 12, 12), m_ergebnis);
    adresse->setObjectName(QStringLiteral("neuerLinkAdresse"));
    l->addWidget(adresse);
    // A link without a password gets no password row; the same condition picks the opening text
    // and the copy button's label.
    if (f.pin) {
        auto* pw = new PasswortZeile(*f.pin, m_ergebnis);
        pw->setObjectName(QStringLiteral("neuerLinkPasswort"));
        l->addWidget(pw);
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(12);
    // "Link teilen" in the main look, the copy button bordered beside it.
    auto* teilen = new QPushButton(QStringLiteral("Link teilen"), m_ergebnis);
    knopfStil(teilen, KnopfArt::haupt);
    teilen->setObjectName(QStringLiteral("neuerLinkTeilen"));
    knopfSymbol(teilen, QStringLiteral("square.and.arrow.up"), RivurFarbe::text);
    connect(teilen, &QPushButton::clicked, this,
            [this, teilen] { teilenMenue()->popup(teilen->mapToGlobal(QPoint(0, teilen->height()))); });
    knoepfe->addWidget(teilen);
    auto* kopieren = new QPushButton(
        f.pin ? QStringLiteral("Link + Passwort kopieren") : QStringLiteral("Link kopieren"), m_ergebnis);
    knopfStil(kopieren, KnopfArt::umrandet);
    kopieren->setObjectName(QStringLiteral("neuerLinkKopieren"));
    connect(kopieren, &QPushButton::clicked, this, &NeuerLinkBlatt::kopieren);
    m_kopieren = kopieren;
    knoepfe->addWidget(kopieren);
    l->addLayout(knoepfe);
    l->addStretch(1);
    // The form was added first, so this page gets index 1, the one `zeigen` switches to.
    m_seiten->addWidget(m_ergebnis);
}

void NeuerLinkBlatt::zeigen() {
    const bool fertig = m_modell.fertig().has_value();
    // Must come before the switch of pages below, as index 1 does not exist in `m_seiten` until
    // the page is built.
    if (fertig && !m_ergebnis) ergebnisBauen();
    const QString titel = fertig ? QStringLiteral("Link ist fertig") : QStringLiteral("Link erstellen");
    m_titel->setText(titel);
    setWindowTitle(titel);
    m_links->setCurrentIndex(fertig ? 1 : 0);
    m_rechts->setCurrentIndex(fertig ? 1 : 0);
    m_seiten->setCurrentIndex(fertig ? 1 : 0);
    // The button belongs to the result page and is still null while the form is shown. After a
    // copy the count is above 0 and the icon becomes a check mark.
    if (m_kopieren)
        m_kopieren->setIcon(
            Symbole::icon(m_modell.kopiert() > 0 ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"),
                          umrandetTextFarbe(m_kopieren, false)));

    const bool privat = m_modell.art() == ObjektLink::Art::privat;
    m_oeffentlich->setChecked(!privat);
    m_privat->setChecked(privat);
    const auto& k = Katalog::standard().objektLinks;
    // The catalogue may lack its section on links; the hint is then left empty.
    m_hinweis->setText(k ? (privat ? k->hinweisPrivat : k->hinweisOeffentlich) : QString());
    if (privat)
        static_cast<HinweisBox*>(m_hinweis)->setzeTon(RivurFarbe::textBlass, RivurFarbe::textLeise);
    else
        static_cast<HinweisBox*>(m_hinweis)->setzeTon(RivurFarbe::warnung, RivurFarbe::warnung);
    m_pinAbschnitt->setVisible(privat);
    // Written only when it differs, as after a suggestion. `setText` moves the cursor to the end,
    // so without the comparison typing in the middle of the password would make it jump after each
    // character.
    if (m_pin->text() != m_modell.pin()) m_pin->setText(m_modell.pin());
    m_pin->setEchoMode(m_modell.pinSichtbar() ? QLineEdit::Normal : QLineEdit::Password);
    auto* auge = static_cast<QToolButton*>(m_auge);
    knopfSymbol(auge, m_modell.pinSichtbar() ? QStringLiteral("eye.slash") : QStringLiteral("eye"),
                RivurFarbe::textLeise);
    knopfBenennen(auge,
                  m_modell.pinSichtbar() ? QStringLiteral("Passwort verbergen") : QStringLiteral("Passwort zeigen"));
    m_pinFuss->setText(m_modell.pinFussnote());
    m_pinFuss->setzeFarbe(m_modell.pinFehler() ? RivurFarbe::fehler : RivurFarbe::textLeise);
    m_ablauf->setVisible(m_modell.mitAblauf());
    m_erstellen->setzeZustand(m_modell.knopf());
    m_erstellen->setzeAktiv(m_modell.kannErstellen());
}

void NeuerLinkBlatt::kopieren() {
    auto* daten = new QMimeData;
    daten->setText(m_modell.kopierText());
    // The clipboard takes ownership of the data, so it is not deleted here. The count is raised
    // afterwards and drives the check mark in `zeigen`.
    QGuiApplication::clipboard()->setMimeData(daten);
    m_modell.kopiertZaehlen();
}

// Returns a new menu that is not yet shown; the caller opens it, and it deletes itself on closing.
// The text to share is taken now and copied into the actions, so they do not depend on later
// changes in the model.
QMenu* NeuerLinkBlatt::teilenMenue() {
    auto* menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("neuerLinkTeilenMenue"));
    menue->setAttribute(Qt::WA_DeleteOnClose);
    const QString text = m_modell.teilenText();
    auto* kopieren = menue->addAction(QStringLiteral("Kopieren"), this, [text] {
        auto* daten = new QMimeData;
        daten->setText(text);
        QGuiApplication::clipboard()->setMimeData(daten);
    });
    kopieren->setObjectName(QStringLiteral("neuerLinkTeilenKopieren"));
    auto* mail = menue->addAction(QStringLiteral("Per E-Mail senden …"), this, [this, text] {
        // The text is encoded first, because an "&" in it would otherwise end the body: "a&b"
        // becomes "a%26b" and a line break "%0A". `fromEncoded` takes these bytes as already
        // encoded.
        const QUrl m = QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(text), QUrl::StrictMode);
        m_oeffnen(m);
    });
    mail->setObjectName(QStringLiteral("neuerLinkMailen"));
    const QUrl adresse(m_modell.fertig() ? m_modell.fertig()->link.url : QString());
    // The browser entry exists only if `Oeffner::zulaessig` returns an address, and that returned
    // address is the one opened. Without a finished link the input is an empty QUrl.
    if (const auto web = Oeffner::zulaessig(adresse, Oeffner::web)) {
        auto* browser =
            menue->addAction(QStringLiteral("Im Browser öffnen"), this, [this, web = *web] { m_oeffnen(web); });
        browser->setObjectName(QStringLiteral("neuerLinkBrowser"));
    }
    return menue;
}
