/*
 * Shows one enquiry as a scrolling column, with a waiting page and a not-found page beside it. The
 * view keeps no data of its own beyond a snapshot of what it last drew: user actions go to the
 * model, and the model's signals come back to redraw. A change of the data rebuilds whole
 * sections, a change of the working state just adjusts the existing widgets. Mail and appointment
 * sheets, like the listing row, come from builder functions handed in, and a part whose builder is
 * empty is left out.
 */
#include "bereiche/anfragen/AnfrageDetail.h"

#include "teile/AktionsKachel.h"
#include "teile/AnfrageZeile.h"
#include "teile/KorrespondenzKarte.h"
#include "teile/VerlaufKarte.h"
#include "teile/VerlaufKarteModell.h"
#include "teile/NeuSpalte.h"
#include "design/Beschriftung.h"
#include "design/LangerText.h"
#include "design/Stil.h"
#include "design/Druckeffekt.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/InitialenKreis.h"
#include "design/KleinerKnopf.h"
#include "design/Knopf.h"
#include "design/Knopfreihe.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"
#include "formular/FormularZeilen.h"
#include "model/Kontakt.h"
#include "model/Termin.h"
#include "modell/Ausmustern.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The values are the page numbers in the stack, so the constructor has to insert the pages in this
// order: 0 content, 1 waiting, 2 not found.
enum Seite { inhaltSeite, wartenSeite, fehltSeite };

// The message's box: `flaeche` in a rounded rectangle, no outline.
class Flaeche : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The colour is fetched at each paint, so a repaint is enough to pick up a changed one.
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()), 16, 16);
        maler.fillPath(form, RivurFarbe::flaeche.jetzt());
    }
};

QWidget* karte(const QString& name, QWidget* eltern) {
    auto* k = new Karte(16, 0, eltern);
    k->setObjectName(name);
    return k;
}

// A row of the state card: symbol and title, the picker at the right. Where the column is too
// narrow for both even with the picker at its least width, the picker goes under the title, still
// at the right.
class WahlZeile : public QWidget {
public:
    explicit WahlZeile(QWidget* eltern) : QWidget(eltern) {
        m_l = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_l->setContentsMargins(0, 0, 0, 0);
        m_l->setSpacing(12);
    }
    // The title part takes the spare width, which keeps the picker at the right edge. Until this
    // has been called the row has no parts, and the size and resize methods fall back to the plain
    // widget's behaviour.
    void setzen(QWidget* kopf, QWidget* wahl) {
        kopf->setParent(this);
        wahl->setParent(this);
        m_kopf = kopf;
        m_wahl = wahl;
        m_l->addWidget(kopf, 1);
        m_l->addWidget(wahl);
    }
    // The width asked for is that of the wider part, not of both side by side. With parts of 150
    // and 100 it is 150 instead of 262; otherwise the layout would not let the row become narrow
    // enough for the picker to move under the title.
    QSize minimumSizeHint() const override {
        const QSize s = QWidget::minimumSizeHint();
        if (!m_kopf) return s;
        return {std::max(kleinste(m_kopf), kleinste(m_wahl)), s.height()};
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (!m_kopf) return;
        // The 12 is the gap between the two parts. With least widths of 150 and 100 the limit is
        // 262: at 262 they still stand side by side, at 261 the picker goes below.
        const bool eng = width() < kleinste(m_kopf) + 12 + kleinste(m_wahl);
        const auto richtung = eng ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
        // Changing the layout can itself bring another resize, so nothing is touched while the
        // direction stays the same.
        if (m_l->direction() == richtung) return;
        m_l->setDirection(richtung);
        m_l->setSpacing(eng ? 0 : 12);
        m_l->setContentsMargins(0, 0, 0, eng ? 12 : 0);
        m_l->setAlignment(m_wahl, eng ? Qt::AlignRight : Qt::Alignment());
        // The stacked row is taller, so the layout around it has to ask for its size again.
        updateGeometry();
    }

private:
    // The least width a layout gives the widget.
    static int kleinste(const QWidget* w) {
        // A minimum set by hand wins over the hint. The agent picker relies on this: its hint may
        // follow the longest name, while the width it can shrink to is set explicitly.
        return w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width();
    }
    QBoxLayout* m_l;
    QPointer<QWidget> m_kopf;
    QPointer<QWidget> m_wahl;
};

}  // namespace

// Builds the parts that stay for the view's whole life: the message line, the history card, the
// delete button and the two other pages. The sections that depend on the enquiry are put around
// them by `abschnitteBauen`, so that the column reads: header block, message, state card,
// correspondence, history, delete.
AnfrageDetail::AnfrageDetail(AnfrageDetailModell& modell, VerlaufKarteModell& verlauf, AnfrageDetailBlaetter blaetter,
                             QWidget* eltern)
    : QWidget(eltern), m_modell(&modell), m_blaetter(std::move(blaetter)) {
    setObjectName(QStringLiteral("anfrageDetail"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund);
    auto* gl = new QVBoxLayout(grund);
    gl->setContentsMargins(0, 0, 0, 0);
    m_seiten = new QStackedWidget(grund);
    gl->addWidget(m_seiten);

    // The column.
    const auto [rolle, spalte, spaltenLayout] = zentrierteSpalte(m_seiten, 720, {20, 16, 20, 48}, 24);
    rolle->setObjectName(QStringLiteral("anfrageRolle"));
    m_spalte = spaltenLayout;
    m_meldungZeile = symbolEtikett(QStringLiteral("exclamationmark.circle"), QString(), RivurSchrift::fussnote(),
                                   RivurFarbe::fehler, QStringLiteral("anfrageMeldung"), spalte);
    // The helper returns the whole line; the label inside it is found by its object name, so both
    // uses of the name have to match.
    m_meldung = m_meldungZeile->findChild<QLabel*>(QStringLiteral("anfrageMeldung"));
    m_ruetteln = Ruetteleffekt::anbringen(m_meldungZeile, m_modell->uhr());
    // Hidden until `zustandZeigen` finds a message in the model. Even when hidden it keeps its
    // place in the column, which the state card is inserted after.
    m_meldungZeile->hide();
    m_spalte->addWidget(m_meldungZeile);
    auto* verlaufKarte = new VerlaufKarte(verlauf, spalte);
    verlaufKarte->setObjectName(QStringLiteral("anfrageVerlauf"));
    m_spalte->addWidget(verlaufKarte);
    m_loeschen = new QPushButton(Symbole::icon(QStringLiteral("trash"), RivurFarbe::fehler.jetzt()),
                                 QStringLiteral("Anfrage löschen"), spalte);
    m_loeschen->setObjectName(QStringLiteral("anfrageLoeschen"));
    textKnopf(m_loeschen, RivurFarbe::fehler);
    m_loeschen->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    m_loeschen->setMinimumHeight(44);
    m_spalte->addWidget(m_loeschen, 0, Qt::AlignLeft);
    // Takes the space left over in a tall window, so the sections stay together at the top.
    m_spalte->addStretch(1);
    m_seiten->insertWidget(inhaltSeite, rolle);

    auto* warten = new QWidget(m_seiten);
    auto* wl = new QVBoxLayout(warten);
    auto* kreisel = new KreiselAnsicht(Kreisel::Groesse::gross, m_modell->uhr(), warten);
    kreisel->setObjectName(QStringLiteral("anfrageLaedt"));
    wl->addStretch(1);
    wl->addWidget(kreisel, 0, Qt::AlignCenter);
    wl->addStretch(1);
    m_seiten->insertWidget(wartenSeite, warten);

    auto* fehlt = new QWidget(m_seiten);
    fehlt->setObjectName(QStringLiteral("anfrageFehlt"));
    auto* fl = new QVBoxLayout(fehlt);
    fl->addStretch(1);
    fl->addWidget(new Sinnbild(QStringLiteral("tray"), 44, RivurFarbe::textBlass, fehlt), 0, Qt::AlignHCenter);
    auto* ft =
        new Beschriftung(QStringLiteral("Anfrage nicht gefunden"), RivurSchrift::ueberschrift, RivurFarbe::text, fehlt);
    ft->setAlignment(Qt::AlignCenter);
    fl->addWidget(ft);
    auto* fb = new Beschriftung(QStringLiteral("Sie wurde vielleicht gerade an anderer Stelle gelöscht."),
                                RivurSchrift::klein, RivurFarbe::textLeise, fehlt);
    fb->setAlignment(Qt::AlignCenter);
    fb->setWordWrap(true);
    fl->addWidget(fb);
    fl->addStretch(1);
    m_seiten->insertWidget(fehltSeite, fehlt);

    connect(m_loeschen, &QPushButton::clicked, this, &AnfrageDetail::loeschenFragen);
    connect(m_modell, &AnfrageDetailModell::geaendert, this, &AnfrageDetail::zeigen);
    connect(m_modell, &AnfrageDetailModell::verlaufGeaendert, this, &AnfrageDetail::verlaufZeigen);
    connect(m_modell, &AnfrageDetailModell::zustandGeaendert, this, &AnfrageDetail::zustandZeigen);
    // A copy of the binding: clang 14 takes no structured binding into a capture.
    connect(m_modell, &AnfrageDetailModell::fehlgeschlagen, this, [this, rolle = rolle] {
        // The text has to be in place and the line visible before it shakes and is scrolled to. A
        // failure with the same text as before still counts up, so the line shakes again.
        zustandZeigen();
        m_ruetteln->setzeAusloeser(m_modell->fehlerZaehler());
        // Queued, so it runs after the handlers of the current signal are through. The scroll area
        // is the context: if it is gone by then, the call is dropped.
        QMetaObject::invokeMethod(
            rolle,
            [rolle, zeile = QPointer(m_meldungZeile)] {
                if (!zeile) return;
                // The sections were just rebuilt: their layouts (and the scroll area's, which sizes
                // the column after them) run first, so the line is where it will show.
                for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                rolle->ensureWidgetVisible(zeile);
            },
            Qt::QueuedConnection);
    });
    connect(m_modell, &AnfrageDetailModell::antwortBereit, this, &AnfrageDetail::mailOeffnen);
    connect(m_modell, &AnfrageDetailModell::terminVorlageGeaendert, this, &AnfrageDetail::terminFolgen);
    connect(m_modell, &AnfrageDetailModell::schliessen, this, &AnfrageDetail::geschlossen);
    // The model may already have its enquiry, so the first drawing does not wait for a signal.
    zeigen();
}

void AnfrageDetail::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Runs each time the view is shown, not just the first time.
    m_modell->erscheinen();
}

// Turns the model's state into one of the three pages. It can run any number of times, since
// `abschnitteBauen` leaves unchanged sections alone.
void AnfrageDetail::zeigen() {
    switch (m_modell->ansicht()) {
    case AnfrageDetailModell::Ansicht::laedt: m_seiten->setCurrentIndex(wartenSeite); break;
    case AnfrageDetailModell::Ansicht::nichtGefunden:
        m_seiten->setCurrentIndex(fehltSeite);
        // The sheets go with the column.
        blattAbbauen(m_mailBlatt);
        blattAbbauen(m_terminBlatt);
        break;
    case AnfrageDetailModell::Ansicht::anfrage:
        // The sections are filled before the page comes to the front, so the waiting page gives
        // way to a finished column.
        abschnitteBauen();
        m_seiten->setCurrentIndex(inhaltSeite);
        break;
    }
}

// Rebuilds the header block and the state card when the enquiry, its listing or the list of agents
// has changed. New widgets take the place of the old ones, so the order of the column stays; on
// the first run they are inserted around the message line.
void AnfrageDetail::abschnitteBauen() {
    const auto a = m_modell->anfrage();
    if (!a) return;
    Gezeigt neu{*a, m_modell->objekt(), m_modell->makler()};
    // An unchanged snapshot keeps the widgets, and with them a text selection or an open picker
    // that a needless rebuild would lose.
    if (m_gezeigt == neu) return;
    // Has to be worked out before the snapshot is overwritten in the next step; afterwards old and
    // new message would be the same. The correspondence card is redrawn only when the message
    // differs or there is no card yet.
    const bool threadNeu = !m_gezeigt || m_gezeigt->anfrage.nachricht != a->nachricht;
    m_gezeigt = neu;
    auto* spalte = m_meldungZeile->parentWidget();

    auto* oben = new QWidget(spalte);
    oben->setObjectName(QStringLiteral("anfrageOben"));
    auto* ol = new QVBoxLayout(oben);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->setSpacing(24);
    ol->addWidget(kopfBauen(*a, oben));
    ol->addWidget(kachelnBauen(*a, oben));
    ol->addWidget(uebernahmeBauen(*a, oben));
    if (m_oben) {
        m_spalte->replaceWidget(m_oben, oben);
        ausmustern(m_oben);
    } else {
        m_spalte->insertWidget(0, oben);
    }
    m_oben = oben;

    QWidget* stand = standKarteBauen(*a, spalte);
    if (m_standKarte) {
        m_spalte->replaceWidget(m_standKarte, stand);
        ausmustern(m_standKarte);
    } else {
        // Directly after the message line, so an error appears between the header block and the
        // card.
        m_spalte->insertWidget(m_spalte->indexOf(m_meldungZeile) + 1, stand);
    }
    m_standKarte = stand;
    // Comes after the state card has been set, because a first correspondence card is inserted
    // right behind it.
    if (threadNeu || !m_korrespondenz) verlaufZeigen();
    // The new widgets start out enabled. If the model is working just now, this call locks them
    // again.
    zustandZeigen();
}

// Puts the initials beside the name and the time of arrival. Without a name "Interessent" stands
// in, for the initials as well as for the title.
QWidget* AnfrageDetail::kopfBauen(const Anfrage& a, QWidget* eltern) {
    auto* kopf = new QWidget(eltern);
    kopf->setObjectName(QStringLiteral("anfrageKopf"));
    auto* l = new QHBoxLayout(kopf);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(16);
    const QString name = a.name.value_or(QStringLiteral("Interessent"));
    l->addWidget(new InitialenKreis(Kontakt::initialen(name), 64, std::nullopt, kopf), 0, Qt::AlignVCenter);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(4);
    auto* titel = new Beschriftung(
        name, [] { return RivurSchrift::serif(28, Textstil::titel1); }, RivurFarbe::text, kopf);
    titel->setObjectName(QStringLiteral("anfrageName"));
    // The name is data from the enquiry: characters such as < or & are shown as they are instead
    // of being read as markup.
    titel->setTextFormat(Qt::PlainText);
    titel->setWordWrap(true);
    titel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texte->addWidget(titel);
    // The text is worked out against the model's present time when the header is built, and it
    // stays as it is until the next rebuild.
    auto* ankunft =
        new Beschriftung(AnfrageDetailModell::ankunftText(a, m_modell->jetzt()),
                         // The footnote face at its regular weight: the light number face reads a grade paler
                         // than the secondary colour it is set in.
                         RivurSchrift::fussnote, RivurFarbe::textLeise, kopf);
    ankunft->setObjectName(QStringLiteral("anfrageAnkunft"));
    texte->addWidget(ankunft);
    l->addLayout(texte, 1);
    kopf->setAccessibleName(name + QStringLiteral(", ") + ankunft->text());
    return kopf;
}

// Stacks the three contact tiles, the link to the listing and the message. The tiles are there for
// each enquiry, while the link and the message appear only when there is something to show.
QWidget* AnfrageDetail::kachelnBauen(const Anfrage& a, QWidget* eltern) {
    auto* block = new QWidget(eltern);
    auto* l = new QVBoxLayout(block);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(12);
    const auto waehl = AnfrageDetailModell::waehlText(a.telefon);
    // What counts is whether the number yields a "tel" address, not whether a number was entered.
    // Both phone tiles share the result, and without one they carry the note "Nicht hinterlegt"
    // for screen readers.
    const bool telefon = AnfrageDetailModell::adresse(QStringLiteral("tel"), waehl).has_value();
    const QString hinweis = telefon ? QString() : QStringLiteral("Nicht hinterlegt");
    auto* anrufen =
        new AktionsKachel(QStringLiteral("phone"), QStringLiteral("Anrufen"), telefon, m_modell->uhr(), block);
    anrufen->setObjectName(QStringLiteral("kachelAnrufen"));
    anrufen->setAccessibleDescription(hinweis);
    auto* sms =
        new AktionsKachel(QStringLiteral("message"), QStringLiteral("Nachricht"), telefon, m_modell->uhr(), block);
    sms->setObjectName(QStringLiteral("kachelNachricht"));
    sms->setAccessibleDescription(hinweis);
    auto* antworten = new AktionsKachel(QStringLiteral("arrowshape.turn.up.left"), QStringLiteral("Antworten"),
                                        a.email.has_value(), m_modell->uhr(), block);
    antworten->setObjectName(QStringLiteral("kachelAntworten"));
    connect(anrufen, &QAbstractButton::clicked, m_modell, &AnfrageDetailModell::anrufen);
    connect(sms, &QAbstractButton::clicked, m_modell, &AnfrageDetailModell::nachrichtSchreiben);
    connect(antworten, &QAbstractButton::clicked, m_modell, &AnfrageDetailModell::antworten);
    for (auto* k : {anrufen, sms, antworten}) reihe->addWidget(k, 1);
    l->addLayout(reihe);

    // Needs both the listing and a builder for its row.
    if (const auto o = m_modell->objekt(); o && m_blaetter.objektZeile) {
        QWidget* link = m_blaetter.objektZeile(*o, block);
        link->setObjectName(QStringLiteral("anfrageObjekt"));
        link->setAccessibleDescription(QStringLiteral("Öffnet das angefragte Objekt"));
        // The builder may return any widget. Only one that is a button gets its click connected;
        // another kind is shown without leading anywhere from here.
        if (auto* knopf = qobject_cast<QAbstractButton*>(link))
            connect(knopf, &QAbstractButton::clicked, m_modell, &AnfrageDetailModell::zumObjekt);
        l->addWidget(link);
    }

    if (a.nachricht) {
        auto* box = new Flaeche(block);
        box->setObjectName(QStringLiteral("anfrageNachricht"));
        auto* bl = new QVBoxLayout(box);
        bl->setContentsMargins(16, 16, 16, 16);
        bl->setSpacing(8);
        bl->addWidget(new Beschriftung(
            QStringLiteral("Nachricht"), [] { return RivurSchrift::stil(Textstil::fussnote, QFont::Medium); },
            RivurFarbe::textBlass, box));
        // A message of any length: its first part at once, the rest on demand.
        auto* text = (new LangerText(*a.nachricht, RivurSchrift::text, RivurFarbe::text, m_modell->uhr(), box))
                         ->benannt(QStringLiteral("anfrageNachrichtText"));
        text->setzeTextInteraktion(Qt::TextSelectableByMouse);
        bl->addWidget(text);
        l->addWidget(box);
    }
    return block;
}

// The card has two faces, chosen by whether the enquiry already has a contact: first the button
// that takes the person over, afterwards the next steps with that contact. The change between them
// comes with a rebuild, because the contact's id is part of the snapshot that `abschnitteBauen`
// compares.
QWidget* AnfrageDetail::uebernahmeBauen(const Anfrage& a, QWidget* eltern) {
    auto* k = new Karte(16, 0, eltern);
    k->setObjectName(QStringLiteral("uebernahmeKarte"));
    k->setzeGoldGluehen(true);
    auto* l = new QVBoxLayout(k);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(12);
    if (!a.kontaktID) {
        l->addWidget(new Beschriftung(QStringLiteral("Interessent übernehmen"), RivurSchrift::ueberschrift,
                                      RivurFarbe::text, k));
        auto* text =
            new Beschriftung(QStringLiteral("Legt einen Kontakt als Käufer an und verknüpft ihn mit dem Objekt."),
                             RivurSchrift::klein, RivurFarbe::textLeise, k);
        text->setWordWrap(true);
        l->addWidget(text);
        auto* knopf = new Zustandsknopf(
            QStringLiteral("Als Kontakt übernehmen"), m_modell->uebernahme(), [this] { m_modell->uebernehmen(); },
            m_modell->uhr(), k);
        knopf->setObjectName(QStringLiteral("uebernehmen"));
        // Remembered so that `zustandZeigen` can pass on the progress of the takeover without
        // building the card again.
        m_uebernahmeKnopf = knopf;
        l->addWidget(knopf);
    } else {
        // The button of the previous face is about to be retired, so it must no longer receive a
        // state.
        m_uebernahmeKnopf = nullptr;
        auto* titel = symbolEtikett(QStringLiteral("person.crop.circle.badge.checkmark"),
                                    QStringLiteral("Als Kontakt übernommen"), RivurSchrift::ueberschrift(),
                                    RivurFarbe::text, QStringLiteral("uebernommen"), k);
        l->addWidget(titel);
        l->addWidget(new Beschriftung(QStringLiteral("Der nächste Schritt ist meist die Besichtigung."),
                                      RivurSchrift::klein, RivurFarbe::textLeise, k));
        // In a narrow column the contact button goes under the viewing button rather than cut it.
        auto* reihe = new Knopfreihe(8, k);
        auto* planen =
            new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Besichtigung planen"), m_modell->uhr(), k);
        planen->setObjectName(QStringLiteral("besichtigungPlanen"));
        planen->setzeSymbol(QStringLiteral("calendar.badge.plus"));
        connect(planen, &QAbstractButton::clicked, m_modell, &AnfrageDetailModell::besichtigungPlanen);
        reihe->hinzufuegen(planen, 1);
        // The small capsule, as tall as the viewing button beside it.
        auto* kontakt = new KleinerKnopfInhalt(QStringLiteral("Kontakt"), QStringLiteral("person"), m_modell->uhr(), k);
        kontakt->setFixedHeight(50);
        kontakt->setObjectName(QStringLiteral("kontaktOeffnen"));
        kontakt->setAccessibleName(QStringLiteral("Kontakt öffnen"));
        connect(kontakt, &QAbstractButton::clicked, m_modell, &AnfrageDetailModell::kontaktOeffnen);
        reihe->hinzufuegen(kontakt);
        l->addWidget(reihe);
    }
    return k;
}

// Builds the pickers for the enquiry's state and the agent in charge. Neither picker writes to the
// enquiry itself: a choice goes to the model, and the card is built anew once the model reports
// changed data.
QWidget* AnfrageDetail::standKarteBauen(const Anfrage& a, QWidget* eltern) {
    QWidget* k = karte(QStringLiteral("standKarte"), eltern);
    auto* l = new QVBoxLayout(k);
    l->setContentsMargins(16, 4, 16, 4);
    l->setSpacing(0);
    // Takes a picker that has no parent yet; `setzen` makes it a child of the row, which then owns
    // it.
    auto zeile = [k](const QString& symbol, const QString& titel, QComboBox* wahl) {
        auto* z = new WahlZeile(k);
        auto* kopf = new QWidget(z);
        kopf->setMinimumHeight(52);
        auto* kl = new QHBoxLayout(kopf);
        kl->setContentsMargins(0, 0, 0, 0);
        kl->setSpacing(12);
        auto* s = new Sinnbild(symbol, 16, RivurFarbe::textBlass, kopf);
        s->setFixedWidth(20);
        kl->addWidget(s);
        kl->addWidget(new Beschriftung(titel, RivurSchrift::text, RivurFarbe::text, kopf));
        kl->addStretch(1);
        wahl->setAccessibleName(titel);
        wahl->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        z->setzen(kopf, wahl);
        return z;
    };
    auto* stand = new QComboBox;
    stand->setObjectName(QStringLiteral("standWahl"));
    knopfStil(stand, KnopfArt::gold);
    for (Anfrage::Stand s : Anfrage::alleStaende()) stand->addItem(Anfrage::standTitel(s), int(s));
    stand->setCurrentIndex(stand->findData(int(a.stand)));
    // `activated` comes from a choice by the user and not from `setCurrentIndex`, so presetting
    // the value sends nothing to the model.
    connect(stand, &QComboBox::activated, this, [this, stand](int i) {
        const auto s = static_cast<Anfrage::Stand>(stand->itemData(i).toInt());
        // Choosing the value already shown sends nothing. The comparison uses the current
        // snapshot, not the enquiry the card was built from.
        if (m_gezeigt && m_gezeigt->anfrage.stand != s) m_modell->standAendern(s);
    });
    l->addWidget(zeile(QStringLiteral("circle.dashed"), QStringLiteral("Stand"), stand));
    // Without agents to choose from, the row and its dividing line are left out.
    if (!m_modell->makler().isEmpty()) {
        auto* linie = new QHBoxLayout;
        linie->setContentsMargins(32, 0, 0, 0);
        linie->addWidget(new Haarlinie(Qt::Horizontal, k));
        l->addLayout(linie);
        auto* wer = new QComboBox;
        wer->setObjectName(QStringLiteral("zustaendigWahl"));
        knopfStil(wer, KnopfArt::gold);
        // Entry 0 carries an invalid value on purpose: it stands for no agent, and the handler
        // below turns it into an empty id.
        wer->addItem(QStringLiteral("Niemand"), QVariant());
        for (const Makler& m : m_modell->makler()) wer->addItem(m.name, m.id);
        // As wide as the longest name where there is room; a narrow column shortens the shown
        // name (elided before the chevron) rather than growing wider than its view.
        wer->setMinimumWidth(wer->fontMetrics().averageCharWidth() * 10);
        // Three cases: nobody in charge gives 0, a known agent the place of the entry, an unknown
        // one stays at -1. The search starts at 1 because entry 0 has no id. With agents A and B
        // and B in charge, the result is 2.
        int gewaehlt = a.zustaendig ? -1 : 0;
        if (a.zustaendig)
            for (int i = 1; i < wer->count(); ++i)
                if (wer->itemData(i).toUuid() == *a.zustaendig) {
                    gewaehlt = i;
                    break;
                }
        // An agent the list does not know: no option matches.
        wer->setCurrentIndex(gewaehlt);
        connect(wer, &QComboBox::activated, this, [this, wer](int i) {
            const QVariant d = wer->itemData(i);
            // "Niemand" becomes an empty optional, so choosing it takes the agent away, while an
            // agent's entry gives that agent's id. As above, the value already shown sends
            // nothing.
            const std::optional<QUuid> neu = d.isValid() ? std::optional(d.toUuid()) : std::nullopt;
            if (m_gezeigt && m_gezeigt->anfrage.zustaendig != neu) m_modell->zustaendigAendern(neu);
        });
        l->addWidget(zeile(QStringLiteral("person.crop.circle"), QStringLiteral("Zuständig"), wer));
    }
    return k;
}

// Builds the correspondence card afresh from the enquiry and the model's history, with its loading
// and error state. It runs when the history changes and when the enquiry's message does, since the
// entries are made from both. The other sections stay untouched.
void AnfrageDetail::verlaufZeigen() {
    const auto a = m_modell->anfrage();
    if (!a) return;
    auto* spalte = m_meldungZeile->parentWidget();
    auto* neu = new KorrespondenzKarte(KorrespondenzKarte::eintraege(*a, m_modell->verlauf()), m_modell->verlaufLaedt(),
                                       m_modell->verlaufFehler(), KorrespondenzKarte::anfrageHinweis(), {},
                                       m_modell->uhr(), spalte);
    neu->setObjectName(QStringLiteral("anfrageKorrespondenz"));
    if (m_korrespondenz) {
        m_spalte->replaceWidget(m_korrespondenz, neu);
        ausmustern(m_korrespondenz);
    } else {
        m_spalte->insertWidget(m_spalte->indexOf(m_standKarte) + 1, neu);
    }
    m_korrespondenz = neu;
}

// Brings the message line and the controls in line with the model without rebuilding anything.
// While the model works, the delete button and the whole state card are locked, so no second
// change can be started from them. The card and the takeover button may not exist: one comes with
// the first enquiry, the other only while there is no contact.
void AnfrageDetail::zustandZeigen() {
    const auto& meldung = m_modell->meldung();
    m_meldung->setText(meldung.value_or(QString()));
    m_meldungZeile->setVisible(meldung.has_value());
    m_loeschen->setEnabled(!m_modell->arbeitet());
    if (m_standKarte) m_standKarte->setEnabled(!m_modell->arbeitet());
    if (m_uebernahmeKnopf) m_uebernahmeKnopf->setzeZustand(m_modell->uebernahme());
}

void AnfrageDetail::loeschenFragen() {
    Dialoge::Frage frage;
    frage.name = QStringLiteral("anfrageLoeschenFrage");
    frage.titel = QStringLiteral("Anfrage löschen?");
    frage.text = QStringLiteral("Die Anfrage wird dauerhaft entfernt.");
    frage.knoepfe = {{QStringLiteral("loeschen"), QStringLiteral("Löschen"), Dialoge::Knopf::Rolle::zerstoerend},
                     {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), Dialoge::Knopf::Rolle::abbrechen}};
    // The preset answer is the harmless one, not the deletion.
    frage.standard = QStringLiteral("abbrechen");
    frage.art = Dialoge::Frage::Art::warnung;
    // The answer may come after the model is gone, so the handler holds it through a guarded
    // pointer. Any answer other than "loeschen" leaves the enquiry as it is.
    Dialoge::fragen(this, frage, [m = QPointer(m_modell)](const QString& antwort) {
        if (m && antwort == QStringLiteral("loeschen")) m->loeschen();
    });
}

// Opens the reply sheet once the model reports that a reply is ready. A request while a mail sheet
// is still there is ignored, so a text being written is not replaced.
void AnfrageDetail::mailOeffnen() {
    if (m_mailBlatt || !m_blaetter.mail || !m_modell->anfrage()) return;
    m_mailBlatt = m_blaetter.mail(
        m_modell->mailAuftrag(),
        [m = QPointer(m_modell)] {
            if (m) m->mailGesendet();
        },
        this);
    // The sheet deletes itself on closing, unlike the appointment sheet, which goes when its
    // template does.
    m_mailBlatt->setAttribute(Qt::WA_DeleteOnClose);
    m_mailBlatt->open();
}

// Keeps the appointment sheet in step with the model's template. A new template id replaces the
// sheet, an empty template takes it down, and the same id leaves an open sheet alone.
void AnfrageDetail::terminFolgen() {
    const auto& vorlage = m_modell->terminVorlage();
    const std::optional<QUuid> id = vorlage ? std::optional(vorlage->id) : std::nullopt;
    // Example: with id A shown, a repeated signal for A returns here. If the sheet for A has
    // disappeared, it goes on and opens a new one. With no template before and none now, it
    // returns too.
    if (id == m_terminVorlageID && (m_terminBlatt || !id)) return;
    m_terminVorlageID = id;
    // The old sheet goes first, whether or not a new one follows, so two are not open at once.
    blattAbbauen(m_terminBlatt);
    if (!vorlage || !m_blaetter.termin) return;
    m_terminBlatt = m_blaetter.termin(
        vorlage->eingabe,
        [m = QPointer(m_modell)](const std::optional<Termin>&) {
            if (m) m->terminFertig();
        },
        this);
    m_terminBlatt->open();
}
