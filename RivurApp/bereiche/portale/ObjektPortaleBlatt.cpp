/*
 * Builds the sheet that shows a property's state on the portals and lets the user send it. The
 * constructor sets up the lasting frame, a header and a stack of pages, and zeigen() fills the
 * first page with a form made anew from the model's state. Controls report to the model; its
 * geaendert signal starts m_neu, and the next turn of the event loop builds the form again. m_baut
 * and m_rollZiel carry the scroll position over such a rebuild. The accounts page, if the caller
 * supplies one, joins the same stack. Closing goes through done(), which tells the model once.
 */
#include "bereiche/portale/ObjektPortaleBlatt.h"

#include "bereiche/portale/Is24BlattModell.h"
#include "bereiche/portale/PortalMarke.h"
#include "design/Beschriftung.h"
#include "design/Stil.h"
#include "design/Eingabe.h"
#include "design/Etikett.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Blatt.h"
#include "design/Sinnbild.h"
#include "design/Zustandsknopf.h"
#include "kern/RivurDatum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Plain text that wraps (as every `Beschriftung`), named when a name is given.
Beschriftung* zeile(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                    const QString& name = {}) {
    return (new Beschriftung(t, std::move(schrift), farbe, eltern))->benannt(name);
}

// A line with a symbol before its text: the intro's hints and the result lines.
QWidget* symbolZeile(const QString& symbol, const Farbe& farbe, const QString& t, QWidget* eltern,
                     const QString& name) {
    auto* w = new QWidget(eltern);
    w->setObjectName(name);
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(8);
    r->addWidget(new Sinnbild(symbol, 14, farbe, w), 0, Qt::AlignTop);
    r->addWidget(zeile(t, RivurSchrift::klein, RivurFarbe::text, w), 1);
    w->setAccessibleName(t);
    return w;
}

QPushButton* verweis(const QString& t, const QString& name, QWidget* eltern) {
    auto* k = new QPushButton(t, eltern);
    k->setObjectName(name);
    textKnopf(k);
    k->setFont(RivurSchrift::klein());
    return k;
}

// A section of the form: a card whose rows are stacked 8 apart.
QVBoxLayout* abschnitt(QVBoxLayout* form, QWidget* eltern, const QString& name, const QString& titel = {}) {
    // The title goes above the card, into the form; what is returned is the layout inside the
    // card. Rows may be created with the form as parent, because adding them to this layout gives
    // them to the card.
    if (!titel.isEmpty()) {
        auto* t = zeile(titel, RivurSchrift::etikett, RivurFarbe::textLeise, eltern);
        t->setContentsMargins(4, 0, 0, 0);
        form->addWidget(t);
    }
    auto* karte = new Karte(12, 0, eltern);
    karte->setObjectName(name);
    auto* l = new QVBoxLayout(karte);
    l->setContentsMargins(16, 14, 16, 14);
    l->setSpacing(8);
    form->addWidget(karte);
    return l;
}

const Farbe& etikettFarbe(PortalLage::Etikett::Farbe f) {
    switch (f) {
    case PortalLage::Etikett::Farbe::erfolg: return RivurFarbe::erfolg;
    case PortalLage::Etikett::Farbe::warnung: return RivurFarbe::warnung;
    case PortalLage::Etikett::Farbe::fehler: return RivurFarbe::fehler;
    case PortalLage::Etikett::Farbe::leise: return RivurFarbe::textLeise;
    case PortalLage::Etikett::Farbe::blass: break;
    }
    // Serves `blass` and a value outside the enumeration, so a tag is never without a colour.
    return RivurFarbe::textBlass;
}

}  // namespace

ObjektPortaleBlatt::ObjektPortaleBlatt(ObjektPortaleBlattModell& modell, Teile teile, QWidget* eltern)
    : QDialog(eltern), m_modell(&modell), m_teile(std::move(teile)) {
    setObjectName(QStringLiteral("portaleBlatt"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(520, 620);
    resize(580, 680);
    setWindowTitle(m_modell->titel());
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund);
    auto* l = new QVBoxLayout(grund);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_zurueck = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Zurück"), m_teile.uhr, grund);
    m_zurueck->setObjectName(QStringLiteral("portaleBlattZurueck"));
    m_zurueck->setzeSymbol(QStringLiteral("chevron.left"));
    connect(m_zurueck, &QAbstractButton::clicked, this, &ObjektPortaleBlatt::zurueck);
    auto* fertig = new BlattSchliessen(
        QStringLiteral("Fertig"), [this] { accept(); }, grund);
    fertig->setObjectName(QStringLiteral("portaleBlattFertig"));
    auto* titel = new Beschriftung(m_modell->titel(), RivurSchrift::ueberschrift, RivurFarbe::text, grund);
    titel->setObjectName(QStringLiteral("portaleBlattTitel"));
    titel->setTextFormat(Qt::PlainText);
    l->addWidget(new BlattKopf(titel, m_zurueck, fertig, grund));
    m_stapel = new QStackedWidget(grund);
    l->addWidget(m_stapel, 1);
    // Stays for the life of the sheet, with only the form inside it replaced, so the connections
    // to its scroll bar below are made once.
    m_rolle = new QScrollArea(m_stapel);
    m_rolle->setObjectName(QStringLiteral("portaleBlattRolle"));
    m_rolle->setWidgetResizable(true);
    m_rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RivurGrund::durchscheinen(m_rolle);
    m_stapel->addWidget(m_rolle);
    m_zurueck->hide();
    connect(m_rolle->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        // A new form has no height at first, so the range is too short for the wanted position.
        // With m_rollZiel = 400 and a range of 0 to 0 the bar stays at 0; once the range grows to
        // 900 this sets 400. A negative target means there is none yet.
        if (m_rollZiel >= 0) m_rolle->verticalScrollBar()->setValue(m_rollZiel);
    });
    connect(m_rolle->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int wert) {
        // Replacing the form can move the bar, too. Without m_baut that jump would be taken for
        // the user's scrolling, and the place would be lost.
        if (!m_baut) m_rollZiel = wert;
    });
    // Rebuilt after the change has been reported, never inside a control's own signal.
    m_neu.setSingleShot(true);
    // With one single-shot timer, several changes reported in a row restart it and lead to one
    // rebuild.
    m_neu.setInterval(0);
    connect(&m_neu, &QTimer::timeout, this, &ObjektPortaleBlatt::zeigen);
    connect(m_modell, &ObjektPortaleBlattModell::geaendert, &m_neu, qOverload<>(&QTimer::start));
    zeigen();
}

void ObjektPortaleBlatt::done(int r) {
    // "Fertig", Escape and the jump to the editor all end here. The flag keeps schliessen() to one
    // call even if done() runs again, and the model hears of it before QDialog::done() sends
    // finished.
    if (!m_geschlossen) {
        m_geschlossen = true;
        m_modell->schliessen();
    }
    QDialog::done(r);
}

void ObjektPortaleBlatt::kontenOeffnen() {
    if (!m_teile.kontenSeite) return;
    // The page is built at the first opening and then kept, so a second opening shows the same
    // widget as it was left.
    if (!m_konten) {
        m_konten = m_teile.kontenSeite(m_stapel);
        m_stapel->addWidget(m_konten);
    }
    m_stapel->setCurrentWidget(m_konten);
    m_zurueck->show();
}

void ObjektPortaleBlatt::zurueck() {
    m_stapel->setCurrentWidget(m_rolle);
    m_zurueck->hide();
}

void ObjektPortaleBlatt::uebertragenGedrueckt() {
    const auto& stand = m_modell->lage().stand();
    if (!stand || m_modell->arbeitet()) return;
    // A copy, because the model may load a newer state while the question is open. What is carried
    // out is then the state the user was asked about.
    const ObjektPortalStand gesehen = *stand;
    if (const auto frage = m_modell->zurueckFrage(gesehen)) {
        // The answer can come after the model has been deleted; the guarded pointer is then null
        // and nothing is sent.
        QPointer<ObjektPortaleBlattModell> m(m_modell);
        Dialoge::fragen(this, *frage, [m, gesehen](const QString& antwort) {
            if (m && antwort == QStringLiteral("zurueckziehen")) m->ausfuehren(gesehen);
        });
        return;
    }
    m_modell->ausfuehren(gesehen);
}

// Works like uebertragenGedrueckt() for the retry: a question comes first when neuAnlegenFrage()
// returns one, and erneutAusfuehren() gets the state seen at the click.
void ObjektPortaleBlatt::erneutGedrueckt() {
    const auto& stand = m_modell->lage().stand();
    if (!stand || m_modell->arbeitet()) return;
    const ObjektPortalStand gesehen = *stand;
    if (const auto frage = m_modell->neuAnlegenFrage(gesehen)) {
        QPointer<ObjektPortaleBlattModell> m(m_modell);
        Dialoge::fragen(this, *frage, [m, gesehen](const QString& antwort) {
            if (m && antwort == QStringLiteral("neuAnlegen")) m->erneutAusfuehren(gesehen);
        });
        return;
    }
    m_modell->erneutAusfuehren(gesehen);
}

void ObjektPortaleBlatt::zeigen() {
    // On until the new form is in place, so scroll changes caused by the swap do not reach
    // m_rollZiel. Both ways out of this method have to clear it.
    m_baut = true;
    if (m_form) {
        // The form may go while one of its controls is still reporting: taken out of the scroll
        // area (which would delete it at once) and deleted later.
        m_rolle->takeWidget();
        // After takeWidget() the old form has no parent and would be a window of its own if shown;
        // it stays hidden until the event loop deletes it.
        m_form->hide();
        // For a moment both forms exist. Without its name the old one is not found when
        // "portaleBlattForm" is looked up.
        m_form->setObjectName({});
        m_form->deleteLater();
    }
    m_form = new QWidget(m_rolle);
    m_form->setObjectName(QStringLiteral("portaleBlattForm"));
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(20, 20, 20, 28);
    form->setSpacing(12);
    const auto& stand = m_modell->lage().stand();
    // Before the first state there is nothing to list but a spinner; the stretches of 1 and 2 put
    // it about a third of the way down.
    if (!stand) {
        form->addStretch(1);
        auto* kreisel = new KreiselAnsicht(m_teile.uhr, m_form);
        kreisel->setObjectName(QStringLiteral("portaleBlattLaedt"));
        form->addWidget(kreisel, 0, Qt::AlignHCenter);
        form->addStretch(2);
        m_rolle->setWidget(m_form);
        m_baut = false;
        return;
    }
    const bool arbeitet = m_modell->arbeitet();

    QVBoxLayout* einleitung = abschnitt(form, m_form, QStringLiteral("portaleEinleitung"));
    einleitung->addWidget(zeile(ObjektPortalStand::text(QStringLiteral("einleitung")), RivurSchrift::klein,
                                RivurFarbe::textLeise, m_form));
    if (!stand->istVerifiziert)
        einleitung->addWidget(symbolZeile(QStringLiteral("exclamationmark.circle"), RivurFarbe::warnung,
                                          ObjektPortalStand::text(QStringLiteral("nichtVerifiziert")), m_form,
                                          QStringLiteral("portaleNichtVerifiziert")));
    if (stand->istGesperrt)
        einleitung->addWidget(symbolZeile(QStringLiteral("exclamationmark.circle"), RivurFarbe::fehler,
                                          ObjektPortalStand::text(QStringLiteral("gesperrt")), m_form,
                                          QStringLiteral("portaleGesperrt")));

    for (const auto& z : stand->zeilen) form->addWidget(zeileBauen(z, m_form));

    QVBoxLayout* senden = abschnitt(form, m_form, QStringLiteral("portaleUebertragen"));
    senden->addWidget(zeile(stand->planHinweis, RivurSchrift::klein, RivurFarbe::textLeise, m_form,
                            QStringLiteral("portalePlanHinweis")));
    auto* knopf = new Zustandsknopf(
        stand->knopf, m_modell->knopf(), [this] { uebertragenGedrueckt(); }, m_teile.uhr, m_form);
    knopf->setObjectName(QStringLiteral("portaleUebertragenKnopf"));
    // The click handler asks arbeitet() again, because the state can change between this build and
    // the click.
    knopf->setzeAktiv(stand->knopfAktiv && !arbeitet);
    senden->addWidget(knopf);

    if (!stand->erneut.isEmpty()) {
        QVBoxLayout* erneut = abschnitt(form, m_form, QStringLiteral("portaleErneut"));
        erneut->addWidget(zeile(stand->erneutSatz([this](const QString& id) { return m_modell->portalName(id); }),
                                RivurSchrift::fussnote, RivurFarbe::textLeise, m_form));
        auto* k =
            new RivurKnopf(RivurKnopf::Stil::druck,
                           m_modell->erneutKnopf().laeuft() ? ObjektPortaleBlattModell::sendetText
                                                            : ObjektPortalStand::text(QStringLiteral("erneutKnopf")),
                           m_teile.uhr, m_form);
        k->setObjectName(QStringLiteral("portaleErneutKnopf"));
        knopfStil(k, KnopfArt::umrandet);
        k->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
        farbeBinden(k, RivurFarbe::textLeise);
        k->setEnabled(!arbeitet);
        connect(k, &QAbstractButton::clicked, this, &ObjektPortaleBlatt::erneutGedrueckt);
        erneut->addWidget(k, 0, Qt::AlignLeft);
    }

    if (!m_modell->meldungen().isEmpty()) {
        QVBoxLayout* ergebnis = abschnitt(form, m_form, QStringLiteral("portaleErgebnis"), QStringLiteral("Ergebnis"));
        for (const PortalMeldung& m : m_modell->meldungen()) {
            // Anything neither good nor failed falls through to the warning symbol and colour.
            const bool gut = m.art == PortalMeldung::Art::gut, fehler = m.art == PortalMeldung::Art::fehler;
            ergebnis->addWidget(symbolZeile(gut      ? QStringLiteral("checkmark.circle")
                                            : fehler ? QStringLiteral("xmark.circle")
                                                     : QStringLiteral("exclamationmark.circle"),
                                            gut      ? RivurFarbe::erfolg
                                            : fehler ? RivurFarbe::fehler
                                                     : RivurFarbe::warnung,
                                            m.text, m_form, QStringLiteral("portaleMeldung")));
        }
    }

    // Without an accounts page this link is left out, as are the links to it in the cards.
    if (m_teile.kontenSeite) {
        auto* link =
            verweis(ObjektPortalStand::text(QStringLiteral("fussnote")), QStringLiteral("portaleKontenLink"), m_form);
        textKnopf(link, RivurFarbe::textLeise);
        link->setFont(RivurSchrift::fussnote());
        connect(link, &QAbstractButton::clicked, this, &ObjektPortaleBlatt::kontenOeffnen);
        form->addWidget(link, 0, Qt::AlignLeft);
    }
    // Takes up spare height, so a short form keeps its cards at the top.
    form->addStretch(1);
    m_rolle->setWidget(m_form);
    // The new form keeps the place in view once its height is known.
    m_baut = false;
    m_rolle->verticalScrollBar()->setValue(std::max(m_rollZiel, 0));
}

// Object names end in the portal's id, so the parts of one card can be told from those of the
// next. Connected portals list what is missing and what was sent; the others get the way to set up
// access.
QWidget* ObjektPortaleBlatt::zeileBauen(const ObjektPortalStand::Zeile& z, QWidget* eltern) {
    auto* karte = new Karte(12, 0, eltern);
    karte->setObjectName(QStringLiteral("portalAbschnitt-") + z.id);
    auto* l = new QVBoxLayout(karte);
    l->setContentsMargins(16, 14, 16, 14);
    l->setSpacing(8);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(12);
    auto* haken = new QCheckBox(karte);
    haken->setObjectName(QStringLiteral("portalHaken-") + z.id);
    haken->setAccessibleName(z.name);
    alsHaken(haken);
    // Set before the signal is connected: otherwise building the card would itself call anhaken()
    // and report a change nobody made.
    haken->setChecked(z.angehakt);
    haken->setEnabled(z.waehlbar && !m_modell->arbeitet());
    // The id is copied into the closure, as `z` belongs to a state that may be replaced before the
    // click.
    connect(haken, &QCheckBox::toggled, this, [this, id = z.id](bool an) { m_modell->anhaken(id, an); });
    kopf->addWidget(haken);
    kopf->addWidget(new PortalMarke(z.kuerzel, 32, std::nullopt, karte));
    auto* namen = new QVBoxLayout;
    namen->setSpacing(4);
    auto* name = zeile(z.name, RivurSchrift::textBetont, RivurFarbe::text, karte);
    name->setWordWrap(false);
    namen->addWidget(name);
    const PortalLage::Etikett e = PortalLage::etikett(z);
    auto* etikett = new StandEtikett(e.text, etikettFarbe(e.farbe), false, karte);
    etikett->setObjectName(QStringLiteral("portalBlattEtikett-") + z.id);
    etikett->setAccessibleName(e.text);
    namen->addWidget(etikett, 0, Qt::AlignLeft);
    kopf->addLayout(namen, 1);
    l->addLayout(kopf);

    auto text = [&](const QString& t, const Farbe& farbe, const QString& name = {}) {
        l->addWidget(zeile(t, RivurSchrift::fussnote, farbe, karte, name));
    };
    if (z.verbunden) {
        if (z.anbieterIdFehlt) {
            text(ObjektPortalStand::text(QStringLiteral("anbieterIdFehlt")), RivurFarbe::warnung);
            if (m_teile.kontenSeite) {
                auto* link = verweis(ObjektPortalStand::text(QStringLiteral("anbieterIdErgaenzen")),
                                     QStringLiteral("portalAnbieterId-") + z.id, karte);
                connect(link, &QAbstractButton::clicked, this, &ObjektPortaleBlatt::kontenOeffnen);
                l->addWidget(link, 0, Qt::AlignLeft);
            }
        }
        if (!z.luecken.isEmpty()) {
            // Every gap is named in a single line, joined with commas: labels A and B read "A, B".
            // The link below leads to the section of the first gap alone, and is left out when the
            // catalog knows no section for that field.
            QStringList felder;
            for (const auto& luecke : z.luecken) felder << luecke.label;
            text(ObjektPortalStand::text(
                     QStringLiteral("pflichtFehlt"),
                     {{QStringLiteral("name"), z.name}, {QStringLiteral("felder"), felder.join(QStringLiteral(", "))}}),
                 RivurFarbe::warnung, QStringLiteral("portalLuecken-") + z.id);
            if (const auto a = Katalog::ObjektAbschnitt::mitFeld(Katalog::standard(), z.luecken.first().feld)) {
                auto* k = verweis(ObjektPortalStand::text(QStringLiteral("jetztEintragen")),
                                  QStringLiteral("portalJetztEintragen-") + z.id, karte);
                const Katalog::ObjektAbschnitt ziel = *a;
                connect(k, &QAbstractButton::clicked, this, [this, ziel] {
                    // The callback is copied before accept(), since closing may end the sheet and
                    // m_teile with it. The order matters: as a window-modal sheet this one would
                    // block the parent's window if the editor opened first.
                    auto bearbeiten = m_teile.bearbeiten;
                    accept();
                    if (bearbeiten) bearbeiten(ziel);
                });
                l->addWidget(k, 0, Qt::AlignLeft);
            }
        }
        if (z.fehler) text(*z.fehler, RivurFarbe::fehler, QStringLiteral("portalFehler-") + z.id);
        if (z.hinweis) text(*z.hinweis, RivurFarbe::warnung);
        if (z.uebergabe) text(*z.uebergabe, RivurFarbe::textLeise);
        if (z.kontaktSatz) text(*z.kontaktSatz, RivurFarbe::warnung);
        if (z.geaendert) text(ObjektPortalStand::text(QStringLiteral("geaendert")), RivurFarbe::warnung);
        // A time that cannot be read leaves the line out. zeitText() gives it the same form as in
        // the ImmoScout24 sheet, in the system's time zone.
        if (z.zuletztUebertragen)
            if (const auto zeit = RivurDatum::lesen(*z.zuletztUebertragen))
                text(ObjektPortalStand::text(QStringLiteral("zuletztUebertragen"),
                                             {{QStringLiteral("zeit"), Is24BlattModell::zeitText(*zeit)}}),
                     RivurFarbe::textBlass, QStringLiteral("portalZuletzt-") + z.id);
        if (z.kennung) {
            auto* kennung =
                zeile(ObjektPortalStand::text(QStringLiteral("kennung"), {{QStringLiteral("id"), *z.kennung}}),
                      RivurSchrift::fussnote, RivurFarbe::textBlass, karte, QStringLiteral("portalKennung-") + z.id);
            // The id can be selected with mouse or keyboard and so copied.
            kennung->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            l->addWidget(kennung);
        }
        if (m_modell->platzierungZeigen(z)) l->addWidget(platzierungBauen(z, karte));
    } else {
        if (z.laeuftAusgeschaltet)
            text(ObjektPortalStand::text(QStringLiteral("laeuftAusgeschaltet"), {{QStringLiteral("name"), z.name}}),
                 RivurFarbe::warnung);
        if (m_teile.kontenSeite) {
            auto* link = verweis(ObjektPortalStand::text(QStringLiteral("zugangEinrichten")),
                                 QStringLiteral("portalEinrichten-") + z.id, karte);
            connect(link, &QAbstractButton::clicked, this, &ObjektPortaleBlatt::kontenOeffnen);
            l->addWidget(link, 0, Qt::AlignLeft);
        }
    }
    return karte;
}

QWidget* ObjektPortaleBlatt::platzierungBauen(const ObjektPortalStand::Zeile& z, QWidget* eltern) {
    auto* w = new QWidget(eltern);
    w->setObjectName(QStringLiteral("platzierung"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 6, 0, 0);
    l->setSpacing(6);
    const PortalLage& lage = m_modell->lage();
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(8);
    auto* titel = new QLabel(m_modell->platzierungText(QStringLiteral("titel")), w);
    titel->setTextFormat(Qt::PlainText);
    titel->setFont(RivurSchrift::klein());
    farbeBinden(titel, RivurFarbe::text);
    reihe->addWidget(titel);
    if (lage.platzierungLaeuft()) reihe->addWidget(new KreiselAnsicht(m_teile.uhr, w));
    reihe->addStretch(1);
    auto* wahl = new QComboBox(w);
    wahl->setObjectName(QStringLiteral("platzierungWahl"));
    wahl->setAccessibleName(m_modell->platzierungText(QStringLiteral("titel")));
    // The visible text and the value passed to the model are separate: each entry keeps the value
    // as item data, and findData() below searches by it.
    for (const auto& [text, wert] : m_modell->platzierungWahl()) wahl->addItem(text, wert);
    // A value the portal confirmed that the catalog does not list is shown by its raw value.
    if (wahl->findData(lage.platzierung()) < 0) wahl->addItem(lage.platzierung(), lage.platzierung());
    // The entry exists by now, as the lines above add an unlisted value, so the picker does not
    // end up with index -1 and an empty field.
    wahl->setCurrentIndex(wahl->findData(lage.platzierung()));
    wahl->setEnabled(m_modell->platzierungAktiv(z));
    // activated comes from the user's choice alone, not from setCurrentIndex(), so neither the
    // build nor the reset below sends a request. `z` is copied, because the row it refers to may
    // be replaced by then.
    connect(wahl, &QComboBox::activated, this, [this, wahl, z](int i) {
        // With A confirmed and B chosen, `wert` takes B, the picker goes back to A, and B goes to
        // the model; a later rebuild shows whichever value is confirmed then.
        const QString wert = wahl->itemData(i).toString();
        // The picker shows the confirmed choice until the request ends.
        wahl->setCurrentIndex(wahl->findData(m_modell->lage().platzierung()));
        m_modell->platzierungWaehlen(wert, z);
    });
    reihe->addWidget(wahl);
    l->addLayout(reihe);
    l->addWidget(zeile(m_modell->platzierungText(z.kennung ? QStringLiteral("hinweis") : QStringLiteral("ohneAnzeige")),
                       RivurSchrift::fussnote, RivurFarbe::textBlass, w, QStringLiteral("platzierungHinweis")));
    if (const auto& m = lage.platzierungMeldung()) {
        // The message brings a colour value, so it is compared with the present value of the error
        // colour; anything else is shown in the success colour.
        const Farbe& farbe = m->farbe == RivurFarbe::fehler.jetzt() ? RivurFarbe::fehler : RivurFarbe::erfolg;
        l->addWidget(zeile(m->text, RivurSchrift::fussnote, farbe, w, QStringLiteral("platzierungMeldung")));
    }
    return w;
}
