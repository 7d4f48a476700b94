/*
 * Shows the portal accounts as a stack of three pages, progress, failure and form, and redraws
 * them from the model. Control runs in a circle: a click in a row calls the model, the model
 * changes its state or asks for a sheet or a question by signal, and the view answers by
 * refreshing, opening the sheet or showing the dialog. The rows are built once from the catalog
 * and afterwards only refreshed. The view holds the model by reference, so the model must outlive
 * it; callbacks handed to sheets and dialogs hold it by guarded pointer instead.
 */
#include "bereiche/portale/PortaleAnsicht.h"

#include "bereiche/portale/PortalMarke.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Sinnbild.h"
#include "design/Stil.h"
#include "design/Etikett.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

// One portal's row: the pressable part (badge, name, state, last test, missing provider id,
// chevron while not connected) and, while connected, the switch or the progress indicator.
class PortalZeile : public QWidget {
public:
    // Builds the fixed widgets only. State, test result and switch position are filled in by
    // `zeigen`, which must run before the row is of use; the view's constructor does so at its
    // end.
    PortalZeile(PortaleModell& modell, const PortaleModell::Portal& portal, Uhr& uhr, QWidget* eltern)
        : QWidget(eltern), m_modell(modell), m_portal(portal) {
        setObjectName(QStringLiteral("portalZeile-") + portal.id);
        auto* reihe = new QHBoxLayout(this);
        reihe->setContentsMargins(16, 8, 16, 8);
        reihe->setSpacing(12);
        m_knopf = new Knopf(this);
        m_knopf->setObjectName(QStringLiteral("portalKnopf-") + portal.id);
        m_knopf->setAccessibleName(portal.name);
        auto* innen = new QHBoxLayout(m_knopf);
        innen->setContentsMargins(0, 0, 0, 0);
        innen->setSpacing(12);
        innen->addWidget(new PortalMarke(portal.kuerzel, 32, std::nullopt, m_knopf));
        auto* spalte = new QVBoxLayout;
        spalte->setSpacing(4);
        auto* name = new Beschriftung(portal.name, RivurSchrift::textBetont, RivurFarbe::text, m_knopf);
        name->setTextFormat(Qt::PlainText);
        spalte->addWidget(name);
        m_standOrt = new QHBoxLayout;
        m_standOrt->setContentsMargins(0, 0, 0, 0);
        // The stretch stays last in this line. `zeigen` inserts the state label at index 0, in
        // front of it, which keeps the label at its natural width on the left.
        m_standOrt->addStretch(1);
        spalte->addLayout(m_standOrt);
        m_test = new Statuszeile(QStringLiteral("portalTest-") + portal.id, RivurSchrift::fussnote, m_knopf);
        spalte->addWidget(m_test);
        m_anbieter = (new Beschriftung(m_modell.text(QStringLiteral("sftpAnbieterIdFehlt")), RivurSchrift::fussnote,
                                       RivurFarbe::warnung, m_knopf))
                         ->benannt(QStringLiteral("portalAnbieterFehlt-") + portal.id);
        spalte->addWidget(m_anbieter);
        innen->addLayout(spalte, 1);
        m_chevron = new QLabel(m_knopf);
        m_chevron->setObjectName(QStringLiteral("portalChevron-") + portal.id);
        m_chevron->setPixmap(
            Symbole::icon(QStringLiteral("chevron.right"), RivurFarbe::textBlass.jetzt()).pixmap(12, 12));
        innen->addWidget(m_chevron);
        // The button has to receive the presses that land on its badge and labels, so the children
        // let mouse events through to it. This reaches only children that exist by now; one
        // created later, such as the state label, must set the attribute itself.
        for (QWidget* kind : m_knopf->findChildren<QWidget*>()) kind->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The pressable part takes all the spare width; progress indicator and switch are siblings
        // outside it, so a click on the switch does not also open the sheet.
        reihe->addWidget(m_knopf, 1);
        m_kreisel = new KreiselAnsicht(uhr, this);
        m_kreisel->setObjectName(QStringLiteral("portalSchaltet-") + portal.id);
        m_kreisel->setFixedSize(20, 20);
        reihe->addWidget(m_kreisel);
        m_schalter = new QCheckBox(this);
        m_schalter->setObjectName(QStringLiteral("portalSchalter-") + portal.id);
        m_schalter->setAccessibleName(portal.name);
        reihe->addWidget(m_schalter);
        connect(m_knopf, &QAbstractButton::clicked, this, [this] { m_modell.oeffnen(m_portal); });
        // `an` is the position after the click, so `!an` puts back the one before it: a click on
        // an off switch arrives with true, shows off again and asks the model for on. `setChecked`
        // does not emit `clicked`, so this does not call itself.
        connect(m_schalter, &QAbstractButton::clicked, this, [this](bool an) {
            // The switch keeps showing the stored state until a reload brings a new one.
            m_schalter->setChecked(!an);
            m_modell.umschalten(m_portal, an);
        });
    }

    void zeigen() {
        // Reads everything afresh from the model, so it can run any number of times and in any
        // state; nothing is carried over from the previous call except the widgets themselves.
        const PortaleModell::Zeile z = m_modell.zeile(m_portal);
        const bool darf = m_modell.darfAendern();
        // The label is replaced rather than changed, since text and colour are given at
        // construction. The old one goes away only when control is back in the event loop; until
        // then the new one stands before it at index 0.
        if (m_stand) m_stand->deleteLater();
        m_stand = new StandEtikett(
            z.verbunden ? m_modell.text(QStringLiteral("connected"), QStringLiteral("Verbunden"))
                        : m_modell.text(QStringLiteral("notConnected"), QStringLiteral("Nicht verbunden")),
            z.verbunden ? RivurFarbe::erfolg : RivurFarbe::textBlass, false, m_knopf);
        m_stand->setObjectName(QStringLiteral("portalStand-") + m_portal.id);
        // Needed here because the loop in the constructor ran before this label existed. Without
        // it a press on the label would not reach the button.
        m_stand->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_standOrt->insertWidget(0, m_stand, 0, Qt::AlignLeft);
        // Three cases: no stored test empties the line, true shows the success text, false the
        // failure text. A missing test must not be read as a failed one, so the optional is
        // checked before its value.
        if (!z.testOk)
            m_test->setzen(QString(), Statuszeile::Art::erfolg);
        else if (*z.testOk)
            m_test->setzen(m_modell.text(QStringLiteral("testOk")), QStringLiteral("checkmark.circle"),
                           RivurFarbe::erfolg, RivurFarbe::erfolg);
        else
            m_test->setzen(m_modell.text(QStringLiteral("testFailed")), QStringLiteral("xmark.circle"),
                           RivurFarbe::fehler, RivurFarbe::fehler);
        m_anbieter->setVisible(z.anbieterFehlt);
        // The chevron stands in for the switch: a portal that is not connected has nothing to
        // switch, and its row only leads to the sheet.
        m_chevron->setVisible(!z.verbunden);
        m_knopf->setEnabled(darf);
        // Without the right to change, the whole row reads as not usable: mark, name and badges
        // dimmed like the switch beside them.
        if (!darf && !m_knopf->graphicsEffect()) {
            // The button owns the effect. The checks around it create one only when none is set,
            // so repeated refreshes without the right do not replace it each time.
            auto* dimmung = new QGraphicsOpacityEffect(m_knopf);
            dimmung->setOpacity(0.5);
            m_knopf->setGraphicsEffect(dimmung);
        } else if (darf && m_knopf->graphicsEffect()) {
            // Setting null also deletes the installed effect, so no pointer to it may be kept.
            m_knopf->setGraphicsEffect(nullptr);
        }
        // While no switch is under way the optional is empty and compares unequal to every id, so
        // no row shows progress.
        const bool schaltet = m_modell.schaltet() == m_portal.id;
        // A connected row shows exactly one of the two: the indicator while its own portal is
        // being switched, the switch otherwise. An unconnected row shows neither.
        m_kreisel->setVisible(z.verbunden && schaltet);
        m_schalter->setVisible(z.verbunden && !schaltet);
        m_schalter->setEnabled(darf);
        // Sets the stored state without emitting `clicked`, so a refresh never starts a switch by
        // itself.
        m_schalter->setChecked(z.an);
    }

private:
    // The row's pressable part, its whole rectangle the hit area.
    class Knopf : public QAbstractButton {
    public:
        explicit Knopf(QWidget* eltern) : QAbstractButton(eltern) {
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            setCursor(Qt::PointingHandCursor);
        }
        // The size comes from the layout inside the button, so the row grows with larger text; the
        // fixed size serves only a button without a layout.
        QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(200, 40); }
        QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }

    protected:
        void paintEvent(QPaintEvent*) override {
            // Nothing is painted at rest, the card shows through; only a held press fills the
            // rectangle. The child labels paint themselves on top.
            if (!isDown()) return;
            QPainter p(this);
            p.fillRect(rect(), RivurFarbe::linie.jetzt());
        }
    };

    PortaleModell& m_modell;
    PortaleModell::Portal m_portal;
    Knopf* m_knopf;
    QHBoxLayout* m_standOrt;
    StandEtikett* m_stand = nullptr;
    Statuszeile* m_test;
    Beschriftung* m_anbieter;
    QLabel* m_chevron;
    KreiselAnsicht* m_kreisel;
    QCheckBox* m_schalter;
};

// Builds all three pages up front, then connects the model and refreshes once. Loading does not
// start here but with the first show.
PortaleAnsicht::PortaleAnsicht(PortaleModell& modell, BlattBau blattBauen, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_blattBauen(std::move(blattBauen)) {
    setObjectName(QStringLiteral("portaleAnsicht"));
    setWindowTitle(m_modell.titel());
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    // The order in which the pages are added is their index: 0 progress, 1 failure, 2 form.
    // `zeigen` selects by these numbers, so a new page belongs at the end or the numbers there
    // must change too.
    m_stapel = new QStackedWidget(this);
    aussen->addWidget(m_stapel);

    // Loading.
    auto* laden = new RivurGrund(false, m_stapel);
    auto* ladenSpalte = new QVBoxLayout(laden);
    m_laedt = (new Beschriftung(m_modell.text(QStringLiteral("loading"), QStringLiteral("Portale laden\u2026")),
                                RivurSchrift::klein, RivurFarbe::textLeise, laden))
                  ->benannt(QStringLiteral("portaleLaedt"));
    m_laedt->setAlignment(Qt::AlignCenter);
    ladenSpalte->setSpacing(12);
    ladenSpalte->addStretch(1);
    auto* kreisel = new KreiselAnsicht(uhr, laden);
    kreisel->setObjectName(QStringLiteral("portaleKreisel"));
    ladenSpalte->addWidget(kreisel, 0, Qt::AlignHCenter);
    ladenSpalte->addWidget(m_laedt);
    ladenSpalte->addStretch(1);
    m_stapel->addWidget(laden);

    // Not loaded.
    auto* fehler = new RivurGrund(false, m_stapel);
    fehler->setObjectName(QStringLiteral("portaleFehler"));
    auto* fehlerSpalte = new QVBoxLayout(fehler);
    fehlerSpalte->addStretch(1);
    auto* symbol = new QLabel(fehler);
    symbol->setPixmap(Symbole::icon(QStringLiteral("globe"), RivurFarbe::textLeise.jetzt()).pixmap(40, 40));
    fehlerSpalte->addWidget(symbol, 0, Qt::AlignHCenter);
    auto* fehlerTitel =
        new Beschriftung(QStringLiteral("Portale nicht geladen"), RivurSchrift::ueberschrift, RivurFarbe::text, fehler);
    fehlerTitel->setAlignment(Qt::AlignCenter);
    fehlerSpalte->addWidget(fehlerTitel);
    m_fehlerText = (new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::textLeise, fehler))
                       ->benannt(QStringLiteral("portaleFehlerText"));
    // The text is a failure's message and is shown literally; with Qt's automatic detection, a
    // message that looks like markup would be formatted instead.
    m_fehlerText->setTextFormat(Qt::PlainText);
    m_fehlerText->setAlignment(Qt::AlignCenter);
    fehlerSpalte->addWidget(m_fehlerText);
    auto* nochmal = new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Erneut versuchen"), uhr, fehler);
    knopfStil(nochmal, KnopfArt::umrandet);
    nochmal->setObjectName(QStringLiteral("portaleNochmal"));
    // The failure page stays in place during the retry, because the model clears its load error
    // only when a load succeeds.
    connect(nochmal, &QAbstractButton::clicked, &m_modell, &PortaleModell::laden);
    fehlerSpalte->addWidget(nochmal, 0, Qt::AlignHCenter);
    fehlerSpalte->addStretch(2);
    m_stapel->addWidget(fehler);

    // The form.
    auto* rollen = new QScrollArea(m_stapel);
    rollen->setObjectName(QStringLiteral("portaleForm"));
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto* grund = new RivurGrund(false, rollen);
    auto* spalte = new QVBoxLayout(grund);
    spalte->setContentsMargins(20, 16, 20, 20);
    spalte->setSpacing(8);
    auto* hinweis =
        (new Beschriftung(m_modell.text(QStringLiteral("sftpHint")), RivurSchrift::klein, RivurFarbe::textLeise, grund))
            ->benannt(QStringLiteral("portaleHinweis"));
    hinweis->setContentsMargins(16, 0, 16, 0);
    spalte->addWidget(hinweis);
    m_schloss = new QWidget(grund);
    m_schloss->setObjectName(QStringLiteral("portaleNurVerwalter"));
    auto* schlossReihe = new QHBoxLayout(m_schloss);
    schlossReihe->setContentsMargins(16, 0, 16, 0);
    schlossReihe->setSpacing(6);
    auto* schloss = new QLabel(m_schloss);
    schloss->setPixmap(Symbole::icon(QStringLiteral("lock"), RivurFarbe::textLeise.jetzt()).pixmap(14, 14));
    schlossReihe->addWidget(schloss);
    schlossReihe->addWidget(
        new Beschriftung(m_modell.text(QStringLiteral("nurVerwalter"),
                                       QStringLiteral("Nur Inhaber und Admins können Zugänge ändern.")),
                         RivurSchrift::klein, RivurFarbe::textLeise, m_schloss),
        1);
    spalte->addWidget(m_schloss);
    spalte->addSpacing(8);
    auto* karte = new Karte(12, 0, grund);
    auto* liste = new QVBoxLayout(karte);
    liste->setContentsMargins(0, 4, 0, 4);
    liste->setSpacing(0);
    // The portals come from the catalog, not from the loaded answers, so the rows can exist before
    // the first load. A portal added to the catalog later gets no row in this view.
    for (const auto& p : m_modell.portale()) {
        // Asking whether a row already exists puts lines only between rows: three portals get two
        // lines, and one portal gets none.
        if (!m_zeilen.isEmpty()) liste->addWidget(new Haarlinie(Qt::Horizontal, karte));
        auto* z = new PortalZeile(m_modell, p, uhr, karte);
        m_zeilen.append(z);
        liste->addWidget(z);
    }
    spalte->addWidget(formAbschnitt(
        m_modell.text(QStringLiteral("syndication"), QStringLiteral("Veröffentlichung auf Portalen")), karte, grund));
    m_meldung = (new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::fehler, grund))
                    ->benannt(QStringLiteral("portaleMeldung"));
    m_meldung->setTextFormat(Qt::PlainText);
    m_meldung->setContentsMargins(16, 4, 16, 0);
    spalte->addWidget(m_meldung);
    spalte->addStretch(1);
    rollen->setWidget(grund);
    m_stapel->addWidget(rollen);

    // The model reports every change with the same signal, so one slot refreshes the page choice,
    // the messages and all rows together.
    connect(&m_modell, &PortaleModell::geaendert, this, &PortaleAnsicht::zeigen);
    connect(&m_modell, &PortaleModell::blattOeffnen, this, &PortaleAnsicht::blattOeffnen);
    connect(&m_modell, &PortaleModell::abschaltenFragen, this, &PortaleAnsicht::abschaltenFragen);
    // Last, because it touches the labels, the lock line and the rows created above.
    zeigen();
}

// A widget can be shown many times; the flag limits the automatic load to the first. A model that
// has already loaded is shown as it is.
void PortaleAnsicht::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    if (m_gestartet) return;
    m_gestartet = true;
    if (!m_modell.geladen()) m_modell.laden();
}

void PortaleAnsicht::zeigen() {
    // Loaded is asked first: once a load has succeeded, a later failed one leaves the form in view
    // and does not fall back to the failure page.
    if (m_modell.geladen())
        m_stapel->setCurrentIndex(2);
    else if (m_modell.ladeFehler())
        m_stapel->setCurrentIndex(1);
    else
        m_stapel->setCurrentIndex(0);
    m_fehlerText->setText(m_modell.ladeFehler().value_or(QString()));
    m_schloss->setVisible(!m_modell.darfAendern());
    m_meldung->setVisible(m_modell.meldung().has_value());
    m_meldung->setText(m_modell.meldung().value_or(QString()));
    for (PortalZeile* z : m_zeilen) z->zeigen();
}

void PortaleAnsicht::blattOeffnen(const PortaleModell::Portal& portal) {
    // One sheet at a time. The guarded pointer becomes null by itself once the closed dialog is
    // deleted, which lets the next one open. An empty builder opens nothing.
    if (m_blatt || !m_blattBauen) return;
    // The sheet keeps this callback and calls it when it likes, so it must not rely on the model
    // still being there.
    QPointer<PortaleModell> modell(&m_modell);
    const auto neuLaden = [modell] {
        if (modell) modell->laden();
    };
    QDialog* blatt = m_blattBauen(portal, neuLaden, this);
    if (!blatt) return;
    m_blatt = blatt;
    // `finished` comes for accepting, rejecting and closing alike, so each way out reloads. The
    // dialog is still emitting at this point, hence the deferred deletion.
    connect(blatt, &QDialog::finished, this, [this, blatt] {
        blatt->deleteLater();
        m_modell.blattGeschlossen();
    });
    // Returns at once instead of waiting for the answer; what follows a close belongs in the
    // `finished` handler.
    blatt->open();
}

// Shows how many listings still run and passes the answer back to the model, which holds the
// pending portal; nothing is switched here.
void PortaleAnsicht::abschaltenFragen(const PortaleModell::Abschalten& frage) {
    QPointer<PortaleModell> modell(&m_modell);
    Dialoge::fragen(
        this,
        {.name = QStringLiteral("portaleAbschalten"),
         .titel = QStringLiteral("Trotzdem jetzt ausschalten?"),
         .text = PortalRegeln::abschaltText(frage.portal.name, frage.laufend),
         .knoepfe = {{QStringLiteral("ausschalten"), QStringLiteral("Ausschalten"), Dialoge::Knopf::Rolle::zerstoerend},
                     {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), Dialoge::Knopf::Rolle::abbrechen}},
         .standard = QStringLiteral("abbrechen")},
        [modell](const QString& antwort) {
            // Compared with the id of the destructive button above, so both must be changed
            // together. Any other answer counts as no and makes the model drop the question.
            if (modell) modell->abschaltenBeantworten(antwort == u"ausschalten");
        });
}
