/*
 * Shows the state of the ImmoScout24 connection in a window-modal sheet and passes the user's
 * actions to the model. The constructor builds every card once, and zeigen() then reads the whole
 * state from the model and decides which cards, lines and buttons are visible. It runs again on
 * each geaendert signal, so the handlers only call the model and leave the widgets to it. The
 * fields for own keys write into the model's form as the user types. A stack holds the scrolling
 * content at index 0 and, while it is open, the takeover page at index 1.
 */
#include "bereiche/portale/Is24Blatt.h"

#include "bereiche/portale/FettText.h"
#include "bereiche/portale/Is24BlattModell.h"
#include "bereiche/portale/PortalMarke.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Sinnbild.h"
#include "design/Stil.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Umbruch.h"
#include "design/Zustandsknopf.h"
#include "design/Kurzinfo.h"
#include "katalog/Katalog.h"
#include "modell/Dialoge.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A notice: its text with bold marks beside a symbol in the notice's colour, on a rounded
// rectangle of that colour at 8 % with a border at 35 %.
class Hinweis final : public QWidget {
public:
    Hinweis(const QString& name, const QString& symbol, const Farbe& farbe, const QString& text, QWidget* eltern)
        : QWidget(eltern), m_farbe(farbe) {
        setObjectName(name);
        auto* reihe = new QHBoxLayout(this);
        reihe->setContentsMargins(12, 12, 12, 12);
        reihe->setSpacing(8);
        // The symbol is as tall as one line of the small font, so aligned to the top it sits
        // beside the first line however far the text wraps.
        const int seite = QFontMetrics(RivurSchrift::klein()).height();
        reihe->addWidget(new Sinnbild(symbol, seite, farbe, this), 0, Qt::AlignTop);
        auto* t = new FettText(RivurSchrift::klein, RivurFarbe::text, this);
        t->setzeText(text);
        reihe->addWidget(t, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is 1 wide and centred on the outline, so the half pixel inset keeps the border
        // inside: a widget 100 wide gets an outline from 0.5 to 99.5 and a stroke from 0 to 100.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(m_farbe.mit(0.35), 1));
        p.setBrush(m_farbe.mit(0.08));
        p.drawRoundedRect(r, 16, 16);
    }

private:
    Farbe m_farbe;
};

// Makes an empty, named label for setzen() to fill. The plain text format keeps characters such as
// "<" in a model text from being read as markup.
Beschriftung* zeile(const QString& name, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern) {
    auto* b = (new Beschriftung(QString(), std::move(schrift), farbe, eltern))->benannt(name);
    b->setTextFormat(Qt::PlainText);
    return b;
}

// An empty text hides the label, so the layout keeps neither a blank line nor the spacing around
// it.
void setzen(Beschriftung* b, const QString& text) {
    b->setText(text);
    b->setVisible(!text.isEmpty());
}

// Returns the card and hands its column back through `spalte`, whose old value is ignored; callers
// add their content to that column.
Karte* karte(const QString& name, QWidget* eltern, QVBoxLayout*& spalte) {
    auto* k = new Karte(16, 0, eltern);
    k->setObjectName(name);
    spalte = new QVBoxLayout(k);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(6);
    return k;
}

// A card whose text column stands beside a symbol at its top.
Karte* symbolKarte(const QString& name, const QString& symbol, const Farbe& farbe, QWidget* eltern,
                   QVBoxLayout*& spalte) {
    auto* k = new Karte(16, 0, eltern);
    k->setObjectName(name);
    auto* reihe = new QHBoxLayout(k);
    reihe->setContentsMargins(16, 16, 16, 16);
    reihe->setSpacing(10);
    const int seite = QFontMetrics(RivurSchrift::textBetont()).height();
    auto* bild = new Sinnbild(symbol, seite, farbe, k);
    // ergebnisBauen() finds the symbol again by this composed name, for example "is24Ergebnis" +
    // "Symbol", so the suffix must stay the same in both places.
    bild->setObjectName(name + QStringLiteral("Symbol"));
    reihe->addWidget(bild, 0, Qt::AlignTop);
    // Made without a parent, because addLayout() below gives it to the row, which then owns it.
    spalte = new QVBoxLayout;
    spalte->setSpacing(4);
    reihe->addLayout(spalte, 1);
    return k;
}

RivurKnopf* knopf(const QString& name, const QString& text, Uhr& uhr, QWidget* eltern,
                  RivurKnopf::Stil stil = RivurKnopf::Stil::druck) {
    auto* k = new RivurKnopf(stil, text, uhr, eltern);
    k->setObjectName(name);
    k->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    return k;
}

// The catalog's texts of the portal, if it has them.
const auto* is24Texte(const Katalog& katalog) { return katalog.portale ? &katalog.portale->is24 : nullptr; }

}  // namespace

Is24Blatt::Is24Blatt(Is24BlattModell& modell, Uhr& uhr, QWidget* eltern) : QDialog(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("is24Blatt"));
    setWindowTitle(QStringLiteral("ImmoScout24"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(500, 600);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    kopfBauen(aussen, uhr);

    auto* rollen = new QScrollArea(this);
    rollen->setObjectName(QStringLiteral("is24Rolle"));
    // The content follows the width of the viewport, so texts wrap anew when the sheet is resized.
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto* grund = new RivurGrund(false, rollen);
    auto* mitte = new QHBoxLayout(grund);
    mitte->setContentsMargins(0, 0, 0, 0);
    auto* inhalt = new QWidget(grund);
    // Above 620 the content stops growing and the rest of the width stays empty beside it.
    inhalt->setMaximumWidth(620);
    mitte->addWidget(inhalt);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(20);
    // Each of these calls appends to `spalte`, so their order is the order of the cards from top
    // to bottom.
    sandboxBauen(spalte, inhalt);
    ergebnisBauen(spalte, inhalt);
    einfuehrungBauen(spalte, inhalt);
    verbundenBauen(spalte, inhalt, uhr);
    unterbrochenBauen(spalte, inhalt);
    m_meldung = new Statuszeile(QStringLiteral("is24Meldung"), RivurSchrift::klein, inhalt);
    spalte->addWidget(m_meldung);
    aktionenBauen(spalte, inhalt, uhr);
    eigenBauen(spalte, inhalt, uhr);
    spalte->addStretch(1);
    // Needs the fields that eigenBauen() has just created.
    eigenBinden();

    // The scroll area takes ownership of the content here, after its layout has been filled.
    rollen->setWidget(grund);
    // The scrolling content must be the first page: uebernahmeZeigen() and uebernahmeSchliessen()
    // rely on index 0 for it and on a count of 1 meaning that no takeover page is open.
    m_stapel = new QStackedWidget(this);
    m_stapel->addWidget(rollen);
    aussen->addWidget(m_stapel, 1);
    connect(&m_modell, &Is24BlattModell::geaendert, this, &Is24Blatt::zeigen);
    // The signal reports only later changes, so the first state is drawn by hand. This has to come
    // last, since zeigen() touches widgets from all the build methods.
    zeigen();
}

// The title with "Fertig", or "Zurück" while the takeover page shows.
void Is24Blatt::kopfBauen(QVBoxLayout* aussen, Uhr& uhr) {
    m_fertig = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Fertig"), uhr, this);
    m_fertig->setObjectName(QStringLiteral("is24Fertig"));
    // accept() ends in done(), so this button also cancels a browser sign-in that is still
    // waiting.
    connect(m_fertig, &QAbstractButton::clicked, this, &QDialog::accept);
    m_zurueck = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Zurück"), uhr, this);
    m_zurueck->setObjectName(QStringLiteral("is24Zurueck"));
    m_zurueck->setzeSymbol(QStringLiteral("chevron.left"));
    m_zurueck->hide();
    connect(m_zurueck, &QAbstractButton::clicked, this, &Is24Blatt::uebernahmeSchliessen);
    m_titel = new Beschriftung(QStringLiteral("ImmoScout24"), RivurSchrift::ueberschrift, RivurFarbe::text, this);
    m_titel->setObjectName(QStringLiteral("is24BlattTitel"));
    m_titel->setTextFormat(Qt::PlainText);
    // Both buttons are handed over for the same place in the header; uebernahmeZeigen() and
    // uebernahmeSchliessen() swap them so that one is hidden while the other shows.
    aussen->addWidget(new BlattKopf(m_titel, BlattKopf::platz({m_fertig, m_zurueck}), nullptr, this));
}

// The notice that the sheet talks to the portal's sandbox.
void Is24Blatt::sandboxBauen(QVBoxLayout* spalte, QWidget* inhalt) {
    const auto* is24 = is24Texte(m_modell.katalog());
    // The text is set once here; whether the notice shows is decided by zeigen() from the status.
    m_sandbox = new Hinweis(QStringLiteral("is24Sandbox"), QStringLiteral("testtube.2"), RivurFarbe::warnung,
                            is24 ? is24->karte.sandbox : QString(), inhalt);
    spalte->addWidget(m_sandbox);
}

// The result of the last browser sign-in.
void Is24Blatt::ergebnisBauen(QVBoxLayout* spalte, QWidget* inhalt) {
    QVBoxLayout* s = nullptr;
    m_ergebnis = symbolKarte(QStringLiteral("is24Ergebnis"), QStringLiteral("checkmark.circle.fill"),
                             RivurFarbe::erfolg, inhalt, s);
    // symbolKarte() returns only the card, so the symbol is looked up by name. zeigen() uses the
    // pointer without a check, so a name that no longer matches would crash there.
    m_ergebnisSymbol = m_ergebnis->findChild<Sinnbild*>(QStringLiteral("is24ErgebnisSymbol"));
    m_ergebnisTitel =
        zeile(QStringLiteral("is24ErgebnisTitel"), RivurSchrift::textBetont, RivurFarbe::text, m_ergebnis);
    m_ergebnisText = zeile(QStringLiteral("is24ErgebnisText"), RivurSchrift::klein, RivurFarbe::textLeise, m_ergebnis);
    s->addWidget(m_ergebnisTitel);
    s->addWidget(m_ergebnisText);
    spalte->addWidget(m_ergebnis);
}

// The portal's mark and title, what connecting does, the unlocking notice and the requirements.
void Is24Blatt::einfuehrungBauen(QVBoxLayout* spalte, QWidget* inhalt) {
    const auto* is24 = is24Texte(m_modell.katalog());
    m_einfuehrung = new QWidget(inhalt);
    m_einfuehrung->setObjectName(QStringLiteral("is24Einfuehrung"));
    auto* e = new QVBoxLayout(m_einfuehrung);
    e->setContentsMargins(0, 0, 0, 0);
    e->setSpacing(16);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(12);
    kopf->addWidget(new PortalMarke(QStringLiteral("IS"), 40, std::nullopt, m_einfuehrung));
    kopf->addWidget(new Beschriftung(is24 ? is24->karte.titel : QString(), RivurSchrift::ueberschrift, RivurFarbe::text,
                                     m_einfuehrung),
                    1);
    e->addLayout(kopf);
    // A FettText rather than a plain label, so that pieces between "**" in the catalog's text come
    // out bold.
    auto* erklaerung = new FettText(RivurSchrift::klein, RivurFarbe::textLeise, m_einfuehrung);
    erklaerung->setObjectName(QStringLiteral("is24Erklaerung"));
    erklaerung->setzeText(is24 ? is24->karte.erklaerung : QString());
    e->addWidget(erklaerung);
    // A child of the introduction, so it can appear only while the introduction itself is visible,
    // whatever zeigen() sets on it.
    m_freischaltung = new Hinweis(QStringLiteral("is24Freischaltung"), QStringLiteral("clock"), RivurFarbe::gold,
                                  is24 ? is24->karte.freischaltung : QString(), m_einfuehrung);
    e->addWidget(m_freischaltung);
    QVBoxLayout* v = nullptr;
    auto* voraussetzungen = karte(QStringLiteral("is24Voraussetzungen"), m_einfuehrung, v);
    if (is24)
        for (const auto& eintrag : is24->karte.voraussetzungen) {
            // Each requirement adds two items to the column: a row with check mark and title, then
            // its explanation.
            auto* reihe = new QHBoxLayout;
            reihe->setSpacing(6);
            const int seite = QFontMetrics(RivurSchrift::klein()).height();
            reihe->addWidget(new Sinnbild(QStringLiteral("checkmark"), seite, RivurFarbe::textBlass, voraussetzungen),
                             0, Qt::AlignTop);
            auto* t = new Beschriftung(eintrag.titel, RivurSchrift::klein, RivurFarbe::text, voraussetzungen);
            t->setTextFormat(Qt::PlainText);
            reihe->addWidget(t, 1);
            v->addLayout(reihe);
            auto* u = new Beschriftung(eintrag.text, RivurSchrift::fussnote, RivurFarbe::textLeise, voraussetzungen);
            // The left margin of 18 moves the explanation in from the check mark, and the 6 below
            // it sets it apart from the next requirement.
            u->setContentsMargins(18, 0, 0, 6);
            v->addWidget(u);
        }
    e->addWidget(voraussetzungen);
    spalte->addWidget(m_einfuehrung);
}

// The labels start empty; zeigen() fills them and hides each one whose text is empty. Only their
// order is settled here.
void Is24Blatt::verbundenBauen(QVBoxLayout* spalte, QWidget* inhalt, Uhr& uhr) {
    QVBoxLayout* s = nullptr;
    m_verbunden = symbolKarte(QStringLiteral("is24Verbunden"), QStringLiteral("checkmark.circle.fill"),
                              RivurFarbe::erfolg, inhalt, s);
    m_verbundenTitel =
        zeile(QStringLiteral("is24VerbundenTitel"), RivurSchrift::textBetont, RivurFarbe::text, m_verbunden);
    m_anzahl = zeile(QStringLiteral("is24Anzahl"), RivurSchrift::klein, RivurFarbe::textLeise, m_verbunden);
    m_geprueft = zeile(QStringLiteral("is24Geprueft"), RivurSchrift::fussnote, RivurFarbe::textBlass, m_verbunden);
    m_wechsel = zeile(QStringLiteral("is24Wechsel"), RivurSchrift::fussnote, RivurFarbe::textLeise, m_verbunden);
    for (auto* b : {m_verbundenTitel, m_anzahl, m_geprueft, m_wechsel}) s->addWidget(b);
    // Pushes the takeover page inside the sheet.
    m_uebernehmen = knopf(QStringLiteral("is24Uebernehmen"), QString(), uhr, m_verbunden, RivurKnopf::Stil::verweis);
    connect(m_uebernehmen, &QAbstractButton::clicked, this, &Is24Blatt::uebernahmeZeigen);
    s->addWidget(m_uebernehmen, 0, Qt::AlignLeft);
    spalte->addWidget(m_verbunden);
}

// zeigen() shows this card when the connection is interrupted and the connected card only when it
// is not, so the two never stand together.
void Is24Blatt::unterbrochenBauen(QVBoxLayout* spalte, QWidget* inhalt) {
    QVBoxLayout* s = nullptr;
    m_unterbrochen = symbolKarte(QStringLiteral("is24Unterbrochen"), QStringLiteral("exclamationmark.triangle.fill"),
                                 RivurFarbe::warnung, inhalt, s);
    m_unterbrochenTitel =
        zeile(QStringLiteral("is24UnterbrochenTitel"), RivurSchrift::textBetont, RivurFarbe::text, m_unterbrochen);
    m_unterbrochenText =
        zeile(QStringLiteral("is24UnterbrochenText"), RivurSchrift::klein, RivurFarbe::textLeise, m_unterbrochen);
    m_unterbrochenAm =
        zeile(QStringLiteral("is24UnterbrochenAm"), RivurSchrift::fussnote, RivurFarbe::textBlass, m_unterbrochen);
    for (auto* b : {m_unterbrochenTitel, m_unterbrochenText, m_unterbrochenAm}) s->addWidget(b);
    spalte->addWidget(m_unterbrochen);
}

// Connect with "Abbrechen" beside it while the browser sign-in waits, disconnect and check, the
// link that connects again and the hint below.
void Is24Blatt::aktionenBauen(QVBoxLayout* spalte, QWidget* inhalt, Uhr& uhr) {
    const auto* is24 = is24Texte(m_modell.katalog());
    auto* aktionen = new QVBoxLayout;
    aktionen->setSpacing(12);
    auto* verbindenReihe = new QHBoxLayout;
    // The action is passed as a callback instead of a connected signal. Title and state given here
    // are only starting values that zeigen() replaces.
    m_verbinden = new Zustandsknopf(
        m_modell.verbindenTitel(), Knopfzustand::bereit(), [this] { m_modell.verbinden(); }, uhr, inhalt);
    m_verbinden->setObjectName(QStringLiteral("is24VerbindenKnopf"));
    // With the stretch of 1 the button takes the width that "Abbrechen" leaves, and the full row
    // while that is hidden.
    verbindenReihe->addWidget(m_verbinden, 1);
    m_abbrechen = knopf(QStringLiteral("is24AnmeldenAbbrechen"), QStringLiteral("Abbrechen"), uhr, inhalt,
                        RivurKnopf::Stil::verweis);
    connect(m_abbrechen, &QAbstractButton::clicked, &m_modell, &Is24BlattModell::anmeldenAbbrechen);
    verbindenReihe->addWidget(m_abbrechen);
    aktionen->addLayout(verbindenReihe);
    // Both buttons sit in one widget so that zeigen() can show or lock them with a single call.
    m_paar = new QWidget(inhalt);
    auto* paar = new QHBoxLayout(m_paar);
    paar->setContentsMargins(0, 0, 0, 0);
    paar->setSpacing(12);
    m_trennen =
        knopf(QStringLiteral("is24Trennen"), is24 ? is24->karte.trennen : QStringLiteral("Trennen"), uhr, m_paar);
    m_pruefen = knopf(QStringLiteral("is24Pruefen"), is24 ? is24->karte.pruefen : QStringLiteral("Verbindung prüfen"),
                      uhr, m_paar);
    Kurzinfo::setzen(*m_pruefen, is24 ? is24->karte.pruefenHinweis : QString());
    for (auto* k : {m_trennen, m_pruefen}) {
        knopfStil(k, KnopfArt::umrandet);
        // The same expanding policy on both lets them fill the row together instead of keeping to
        // the width of their texts.
        k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        paar->addWidget(k);
    }
    // Disconnecting asks first, while checking goes straight to the model.
    connect(m_trennen, &QAbstractButton::clicked, this, &Is24Blatt::trennenFragen);
    connect(m_pruefen, &QAbstractButton::clicked, &m_modell, &Is24BlattModell::pruefen);
    aktionen->addWidget(m_paar);
    // Starts the same verbinden() as the large button. zeigen() shows exactly one of the two,
    // depending on `verbindenFuehrt`.
    m_verbindenLink = knopf(QStringLiteral("is24VerbindenLink"), QString(), uhr, inhalt, RivurKnopf::Stil::verweis);
    connect(m_verbindenLink, &QAbstractButton::clicked, &m_modell, &Is24BlattModell::verbinden);
    aktionen->addWidget(m_verbindenLink, 0, Qt::AlignHCenter);
    m_hinweis = zeile(QStringLiteral("is24Hinweis"), RivurSchrift::fussnote, RivurFarbe::textBlass, inhalt);
    m_hinweis->setAlignment(Qt::AlignCenter);
    aktionen->addWidget(m_hinweis);
    spalte->addLayout(aktionen);
}

// The own keys behind their folding header.
void Is24Blatt::eigenBauen(QVBoxLayout* spalte, QWidget* inhalt, Uhr& uhr) {
    const auto* is24 = is24Texte(m_modell.katalog());
    m_eigen = new QWidget(inhalt);
    m_eigen->setObjectName(QStringLiteral("is24Eigen"));
    auto* eigen = new QVBoxLayout(m_eigen);
    eigen->setContentsMargins(0, 0, 0, 0);
    m_eigenKopf = knopf(QStringLiteral("is24EigenKopf"), is24 ? is24->karte.eigenerSchluessel : QString(), uhr, m_eigen,
                        RivurKnopf::Stil::verweis);
    // Whether the section is open is the sheet's own state and not the model's, so no signal
    // follows and zeigen() is called directly. As zeigen() reads the flag each time, the section
    // stays open through later refreshes.
    connect(m_eigenKopf, &QAbstractButton::clicked, this, [this] {
        m_eigenOffen = !m_eigenOffen;
        zeigen();
    });
    eigen->addWidget(m_eigenKopf, 0, Qt::AlignLeft);
    m_eigenForm = new QWidget(m_eigen);
    m_eigenForm->setObjectName(QStringLiteral("is24EigenForm"));
    auto* f = new QVBoxLayout(m_eigenForm);
    f->setContentsMargins(0, 8, 0, 0);
    f->setSpacing(12);
    f->addWidget(new Beschriftung(m_modell.text(QStringLiteral("is24Hint")), RivurSchrift::fussnote,
                                  RivurFarbe::textLeise, m_eigenForm));
    const QString gespeichert = m_modell.text(QStringLiteral("is24SecretSaved"));
    // Builds one block of label, field and hint and appends it to the form. Without a catalog
    // entry the key itself, such as "consumerKey", serves as label. `klartext` false hides the
    // typed characters, and `hinweis`, if given, receives the hint label so that its text can be
    // changed later.
    const auto feld = [&](const QString& schluessel, bool klartext, Beschriftung** hinweis = nullptr) {
        // Both branches need the same iterator type, hence the default-built one. `da` tests
        // `is24` first and guards each later use, so that iterator is neither compared nor
        // dereferenced.
        const auto eintrag = is24 ? is24->felder.constFind(schluessel) : decltype(is24->felder.constFind(schluessel))();
        const bool da = is24 && eintrag != is24->felder.constEnd();
        auto* block = new QVBoxLayout;
        block->setSpacing(2);
        block->addWidget(new Beschriftung(da ? eintrag->label : schluessel, RivurSchrift::etikett,
                                          RivurFarbe::textLeise, m_eigenForm));
        auto* e = new QLineEdit(m_eigenForm);
        e->setObjectName(QStringLiteral("is24Feld-") + schluessel);
        e->setAccessibleName(da ? eintrag->label : QString());
        if (!klartext) {
            e->setEchoMode(QLineEdit::Password);
            e->setPlaceholderText(gespeichert);
        }
        block->addWidget(e);
        auto* h = zeile(QStringLiteral("is24Hinweis-") + schluessel, RivurSchrift::fussnote, RivurFarbe::textBlass,
                        m_eigenForm);
        // An entry without a hint gives an empty text, which hides the label.
        setzen(h, da ? eintrag->hinweis.value_or(QString()) : QString());
        block->addWidget(h);
        if (hinweis) *hinweis = h;
        f->addLayout(block);
        return e;
    };
    // The calls append in turn, so their order is the order on the form; the sandbox checkbox gets
    // its place between the keys in the same way. This is the one field shown in clear text.
    m_consumerKey = feld(QStringLiteral("consumerKey"), true);
    m_consumerSecret = feld(QStringLiteral("consumerSecret"), false);
    m_consumerSecretSandbox = feld(QStringLiteral("consumerSecretSandbox"), false);
    m_sandboxSchalter = new QCheckBox(
        m_modell.text(QStringLiteral("is24Sandbox"), QStringLiteral("Sandbox-Umgebung (zum Testen)")), m_eigenForm);
    m_sandboxSchalter->setObjectName(QStringLiteral("is24SandboxSchalter"));
    m_sandboxSchalter->setFont(RivurSchrift::klein());
    f->addWidget(m_sandboxSchalter);
    // Its hint label is kept because the wording depends on the sandbox setting and zeigen() sets
    // it anew.
    m_accessToken = feld(QStringLiteral("accessToken"), false, &m_tokenHinweis);
    m_tokenSecret = feld(QStringLiteral("tokenSecret"), false);
    // Small bordered buttons in the quiet text colour, wrapping where the sheet is narrow.
    auto* knopfZeile = new QWidget(m_eigenForm);
    knopfZeile->setObjectName(QStringLiteral("is24EigenKnoepfe"));
    auto* reihe = new Umbruch(8, std::nullopt, knopfZeile);
    reihe->setContentsMargins(0, 0, 0, 0);
    // The connections below pick the buttons by index 0 to 3, so a changed order here must be
    // carried over there.
    const std::pair<QString, QString> knoepfe[] = {
        {QStringLiteral("is24EigenSpeichern"), QStringLiteral("Speichern")},
        {QStringLiteral("is24EigenTesten"),
         m_modell.text(QStringLiteral("testConnection"), QStringLiteral("Verbindung testen"))},
        {QStringLiteral("is24EigenPruefen"), QStringLiteral("Schlüssel prüfen")},
        {QStringLiteral("is24EigenVerbinden"), is24 ? is24->verbinden : QStringLiteral("Mit ImmoScout24 verbinden")}};
    for (const auto& [name, text] : knoepfe) {
        auto* k = knopf(name, text, uhr, knopfZeile);
        knopfStil(k, KnopfArt::umrandet);
        farbeBinden(k, RivurFarbe::textLeise, {QPalette::ButtonText});
        reihe->addWidget(k);
        m_eigenKnoepfe.append(k);
    }
    f->addWidget(knopfZeile);
    connect(m_eigenKnoepfe[0], &QAbstractButton::clicked, &m_modell, &Is24BlattModell::eigeneSpeichern);
    connect(m_eigenKnoepfe[1], &QAbstractButton::clicked, &m_modell, &Is24BlattModell::eigeneTesten);
    connect(m_eigenKnoepfe[2], &QAbstractButton::clicked, &m_modell, &Is24BlattModell::schluesselPruefen);
    connect(m_eigenKnoepfe[3], &QAbstractButton::clicked, &m_modell, &Is24BlattModell::eigenVerbinden);
    eigen->addWidget(m_eigenForm);
    spalte->addWidget(m_eigen);
}

// The own-keys fields write into the model's form.
void Is24Blatt::eigenBinden() {
    // One binder serves five fields through a pointer to the form's member. Text goes only from
    // field to form; zeigen() writes nothing back into the text fields.
    const auto binden = [this](QLineEdit* e, QString Is24Formular::*glied) {
        // textEdited fires for the user's typing but not for setText(), so text set by code would
        // not reach the form.
        connect(e, &QLineEdit::textEdited, this, [this, glied](const QString& t) {
            // The form is copied, one member replaced and the whole handed back, which keeps what
            // the other fields have entered.
            Is24Formular neu = m_modell.eigen();
            neu.*glied = t;
            m_modell.setzeEigen(neu);
        });
    };
    binden(m_consumerKey, &Is24Formular::consumerKey);
    binden(m_consumerSecret, &Is24Formular::consumerSecret);
    binden(m_consumerSecretSandbox, &Is24Formular::consumerSecretSandbox);
    binden(m_accessToken, &Is24Formular::accessToken);
    binden(m_tokenSecret, &Is24Formular::tokenSecret);
    // toggled also fires when zeigen() sets the box. The value written then is the one the form
    // already holds.
    connect(m_sandboxSchalter, &QCheckBox::toggled, this, [this](bool an) {
        Is24Formular neu = m_modell.eigen();
        neu.sandbox = an;
        m_modell.setzeEigen(neu);
    });
}

// The builder is only stored here and runs when the page is opened. zeigen() follows because the
// takeover button stays hidden until there is a builder.
void Is24Blatt::setzeUebernahme(std::function<QWidget*(QWidget*)> bauen) {
    m_uebernahmeBauen = std::move(bauen);
    zeigen();
}

void Is24Blatt::uebernahmeZeigen() {
    // Does nothing without a builder or when the page is already open, since the stack then counts
    // 2.
    if (!m_uebernahmeBauen || m_stapel->count() > 1) return;
    auto* grund = new RivurGrund(false, m_stapel);
    auto* l = new QVBoxLayout(grund);
    l->setContentsMargins(0, 0, 0, 0);
    // The page is built afresh at each opening. The builder must return a widget and give it its
    // window title beforehand, because the title is read below without a check and shown in the
    // header.
    QWidget* seite = m_uebernahmeBauen(grund);
    l->addWidget(seite);
    m_stapel->addWidget(grund);
    m_stapel->setCurrentWidget(grund);
    m_titel->setText(seite->windowTitle());
    m_fertig->hide();
    m_zurueck->show();
}

void Is24Blatt::uebernahmeSchliessen() {
    // A count of 1 means that only the scrolling content is there, so there is nothing to close.
    if (m_stapel->count() < 2) return;
    QWidget* seite = m_stapel->widget(1);
    // The content is made current before the page is taken out, so the stack does not have to pick
    // a page itself.
    m_stapel->setCurrentIndex(0);
    // removeWidget() takes the page out of the stack without deleting it. The count is 1 again at
    // once, so the page can be reopened, and deleteLater() frees the old one from the event loop,
    // even if the call came from the page itself.
    m_stapel->removeWidget(seite);
    seite->deleteLater();
    m_titel->setText(QStringLiteral("ImmoScout24"));
    m_zurueck->hide();
    m_fertig->show();
}

// accept() and reject(), and with them Escape and the window's close button, all pass through
// here, so one call covers each way of closing.
void Is24Blatt::done(int ergebnis) {
    // Closing ends a waiting browser sign-in.
    m_modell.anmeldenAbbrechen();
    QDialog::done(ergebnis);
}

void Is24Blatt::trennenFragen() {
    const Katalog& katalog = m_modell.katalog();
    const QString trennen = katalog.portale ? katalog.portale->is24.karte.trennen : QStringLiteral("Trennen");
    // The answer arrives through a callback, by which time the model may be gone; the QPointer is
    // then null and the answer is dropped. The callback does not capture the sheet.
    QPointer<Is24BlattModell> modell(&m_modell);
    Dialoge::fragen(
        this,
        {.name = QStringLiteral("is24TrennenFrage"),
         .titel = QStringLiteral("ImmoScout24 trennen?"),
         .text = m_modell.text(QStringLiteral("is24TrennenFrage")),
         .knoepfe = {{QStringLiteral("trennen"), trennen, Dialoge::Knopf::Rolle::zerstoerend},
                     {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), Dialoge::Knopf::Rolle::abbrechen}},
         .standard = QStringLiteral("abbrechen")},
        [modell](const QString& antwort) {
            // The answer is compared with the button's key and not its label, so the catalog's
            // wording has no influence. Any other answer leaves the connection as it is.
            if (modell && antwort == u"trennen") modell->trennen();
        });
}

// Sets every changing part from the model's present state and keeps no memory of the last run, so
// it may be called at any time and repeatedly. The build methods must have run before.
void Is24Blatt::zeigen() {
    const auto status = m_modell.wirksamerStatus();
    const Is24Karte k = m_modell.karte();
    const bool beschaeftigt = m_modell.beschaeftigt();
    // The status and its `rivurApp` part may both be absent, so they are tested in this order
    // before `sandbox` is read.
    m_sandbox->setVisible(status && status->rivurApp && status->rivurApp->sandbox && m_modell.hatKatalog());

    const auto& ergebnis = m_modell.ergebnis();
    m_ergebnis->setVisible(ergebnis.has_value());
    if (ergebnis) {
        // The symbol carries the outcome's colour; the title stays in the text colour.
        const bool ok = ergebnis->stand == Is24Ruecksprung::Stand::ok;
        const bool warn = ergebnis->stand == Is24Ruecksprung::Stand::warn;
        // Whatever is neither ok nor warn is shown as an error.
        m_ergebnisSymbol->setzeSymbol(ok     ? QStringLiteral("checkmark.circle.fill")
                                      : warn ? QStringLiteral("exclamationmark.triangle.fill")
                                             : QStringLiteral("xmark.circle.fill"),
                                      ok     ? RivurFarbe::erfolg
                                      : warn ? RivurFarbe::warnung
                                             : RivurFarbe::fehler);
        m_ergebnisTitel->setText(m_modell.ergebnisTitel());
        setzen(m_ergebnisText, ergebnis->text);
    }

    // A connection that is set up but interrupted hides both the introduction and the connected
    // card and shows the interrupted card. Without a connection the introduction appears.
    m_einfuehrung->setVisible(!k.verbunden);
    m_freischaltung->setVisible(!k.bereit && m_modell.hatKatalog());
    m_verbunden->setVisible(k.verbunden && !k.unterbrochen);
    // The lines are filled even while their card is hidden; as children of the card they stay
    // invisible until it shows.
    setzen(m_verbundenTitel, m_modell.verbundenTitel());
    setzen(m_anzahl, m_modell.anzahlZeile());
    setzen(m_geprueft, m_modell.geprueftZeile());
    setzen(m_wechsel, m_modell.wechselZeile());
    m_uebernehmen->setText(m_modell.uebernehmenText());
    // Needs both a text from the model and a builder for the page, otherwise a click would have no
    // effect.
    m_uebernehmen->setVisible(!m_modell.uebernehmenText().isEmpty() && m_uebernahmeBauen);
    m_unterbrochen->setVisible(k.unterbrochen);
    setzen(m_unterbrochenTitel, m_modell.unterbrochenTitel());
    setzen(m_unterbrochenText, m_modell.unterbrochenText());
    setzen(m_unterbrochenAm, m_modell.unterbrochenAm());

    const auto& meldung = m_modell.meldung();
    // Text and symbol both in the success colour or both in the error colour.
    const bool gut = meldung && meldung->gut;
    // Without a message the line receives an empty text, which clears the one before.
    m_meldung->setzen(meldung ? meldung->text : QString(),
                      gut ? QStringLiteral("checkmark.circle") : QStringLiteral("exclamationmark.circle"),
                      gut ? RivurFarbe::erfolg : RivurFarbe::fehler, gut ? RivurFarbe::erfolg : RivurFarbe::fehler);

    m_verbinden->setVisible(k.verbindenFuehrt);
    m_verbinden->setzeTitel(m_modell.verbindenTitel());
    m_verbinden->setzeZustand(m_modell.verbindenKnopf());
    // Connecting is possible only when nothing is running and the card reports ready; the link
    // below follows the same condition.
    m_verbinden->setzeAktiv(!beschaeftigt && k.bereit);
    // Depends on the waiting sign-in alone and is not locked while the model is busy, so that the
    // wait can be ended.
    m_abbrechen->setVisible(m_modell.wartetAufBrowser());
    // Also visible while the connection is interrupted, so it can still be checked or disconnected
    // then.
    m_paar->setVisible(k.verbunden);
    m_paar->setEnabled(!beschaeftigt);
    m_pruefen->setEnabled(!beschaeftigt);
    m_verbindenLink->setVisible(!k.verbindenFuehrt);
    m_verbindenLink->setText(m_modell.verbindenTitel());
    m_verbindenLink->setEnabled(!beschaeftigt && k.bereit);
    setzen(m_hinweis, m_modell.hinweisZeile());

    // Own keys are offered unless the status contains `rivurApp`; with no status at all the
    // section is visible.
    m_eigen->setVisible(!(status && status->rivurApp));
    m_eigenForm->setVisible(m_eigenOffen);
    // Only the buttons are locked during a running action; the fields stay editable.
    for (auto* knopf : m_eigenKnoepfe) knopf->setEnabled(!beschaeftigt);
    const Katalog& katalog = m_modell.katalog();
    if (katalog.portale) {
        // Replaces the hint set in eigenBauen() by the one for the present sandbox setting. If the
        // catalog has no such entry, the label keeps what it had.
        const auto eintrag = katalog.portale->is24.felder.constFind(QStringLiteral("accessToken"));
        if (eintrag != katalog.portale->is24.felder.constEnd())
            setzen(m_tokenHinweis,
                   eintrag->hinweisFuer(QStringLiteral("accessToken"), m_modell.eigen().sandbox).value_or(QString()));
    }
    // Sets the box only when it differs from the form. setChecked() fires toggled, which writes to
    // the form again; if that leads back here, the values are equal and the circle ends.
    if (m_sandboxSchalter->isChecked() != m_modell.eigen().sandbox)
        m_sandboxSchalter->setChecked(m_modell.eigen().sandbox);
}
