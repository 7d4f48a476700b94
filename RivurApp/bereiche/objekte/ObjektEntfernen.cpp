/*
 * Builds the modal sheet that archives or deletes listings, with two selection cards for the case
 * that the model needs a choice. Clicks and toggles go to m_modell; its geaendert signal runs
 * zeigen(), which reads texts, visibility and enabled states back from the model. The first
 * showing starts the portal check. A failure shakes the content, success closes the sheet and then
 * emits fertig(), and reject() keeps the sheet open while the model works.
 */
#include "bereiche/objekte/ObjektEntfernen.h"

#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Darstellung.h"
#include "design/Druckeffekt.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Ueberschrift.h"
#include "design/Zustandsknopf.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QColor mischen(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}
}  // namespace

// A choice for the portals: a card with the selection circle, its title and its explanation,
// outlined in gold while chosen; the whole card is the press area. A change of the choice moves
// with the gentle motion: the outline turns to gold and widens, the filled circle fades in over
// the empty one (and back). The chosen look's share is the property "anteil".
class WahlZeile : public QAbstractButton {
public:
    WahlZeile(const QString& name, Uhr& uhr, QWidget* eltern)
        : QAbstractButton(eltern), m_anteil(new Uebergang(uhr, this)) {
        setObjectName(name);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setProperty("anteil", 0.0);
        auto* reihe = new QHBoxLayout(this);
        reihe->setContentsMargins(16, 16, 16, 16);
        reihe->setSpacing(12);
        // The circle's place; the card paints the circle into it.
        m_kreis = new QWidget(this);
        m_kreis->setFixedSize(22, 22);
        reihe->addWidget(m_kreis, 0, Qt::AlignTop);
        auto* texte = new QVBoxLayout;
        texte->setSpacing(4);
        m_titel = (new Beschriftung(QString(), RivurSchrift::textBetont, RivurFarbe::text, this))
                      ->benannt(name + QStringLiteral("Titel"));
        m_erklaerung = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textLeise, this))
                           ->benannt(name + QStringLiteral("Erklaerung"));
        texte->addWidget(m_titel);
        texte->addWidget(m_erklaerung);
        reihe->addLayout(texte, 1);
        // The children let the mouse through, so that a press on the circle or a text lands on the
        // card itself.
        for (QWidget* w :
             {static_cast<QWidget*>(m_kreis), static_cast<QWidget*>(m_titel), static_cast<QWidget*>(m_erklaerung)})
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The press runs on the sheet's clock, as the choice's own motion does.
        Druckeffekt::anbringen(this, uhr);
        connect(m_anteil, &Uebergang::wertGeaendert, this, [this](double a) {
            setProperty("anteil", a);
            update();
        });
        connect(this, &QAbstractButton::toggled, this, [this](bool an) {
            // Starts from the value reached so far: a choice taken back at 0.4 runs from 0.4 to 0
            // instead of jumping to 1 first.
            m_anteil->starten(m_anteil->wert(), an ? 1 : 0, Bewegung::sanft());
            // Off screen the look changes at once.
            if (!isVisible()) m_anteil->abschliessen();
        });
    }
    void setzeTexte(const QString& titel, const QString& erklaerung) {
        m_titel->setText(titel);
        m_erklaerung->setText(erklaerung);
        // This text is not drawn, since paintEvent() paints only the card and the circle; the two
        // labels show the words.
        setText(titel);
        setAccessibleName(titel);
        setAccessibleDescription(erklaerung);
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    // Hands on the layout's answer, so a card whose labels wrap gets taller as the sheet gets
    // narrower.
    bool hasHeightForWidth() const override { return layout()->hasHeightForWidth(); }
    int heightForWidth(int breite) const override { return layout()->totalHeightForWidth(breite); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setRenderHint(QPainter::Antialiasing);
        // Keeps mischen() and the opacities within 0 to 1 even if the motion runs past its ends.
        const double a = std::clamp(m_anteil->wert(), 0.0, 1.0);
        const qreal strich = 1.0 + 0.5 * a;
        // The pen is centred on the path, so the path moves in by half its width: 0.5 at rest,
        // 0.75 when chosen. Without that the outer half of the outline would be cut off at the
        // widget's edge.
        const QRectF feld = QRectF(rect()).adjusted(strich / 2, strich / 2, -strich / 2, -strich / 2);
        QPainterPath pfad;
        pfad.addRoundedRect(feld, 16, 16);
        maler.fillPath(pfad, RivurFarbe::karte.jetzt());
        maler.setPen(QPen(mischen(RivurFarbe::linie.jetzt(), RivurFarbe::gold.jetzt(), a), strich));
        maler.drawPath(pfad);
        const QRectF kreis(m_kreis->geometry());
        // The two circles cross-fade: at a = 0.3 the empty one is drawn at 0.7 and the filled one
        // at 0.3, and at either end just one is drawn. The opacity is set only now, after the card
        // and its outline, so these stay fully opaque.
        if (a < 1) {
            maler.setOpacity(1 - a);
            Symbole::malen(maler, kreis, QStringLiteral("circle"), RivurFarbe::textBlass.jetzt());
        }
        if (a > 0) {
            maler.setOpacity(a);
            Symbole::malen(maler, kreis, QStringLiteral("largecircle.fill.circle"), RivurFarbe::gold.jetzt());
        }
    }

private:
    // The share of the chosen look, 0 to 1. While it moves it differs from isChecked(), which
    // switches at once.
    Uebergang* m_anteil;
    QWidget* m_kreis;
    Beschriftung* m_titel;
    Beschriftung* m_erklaerung;
};

// The model is built before the widgets, because the code below already reads its texts. Labels
// created empty here get their content from the closing zeigen(), which therefore has to come
// after the last widget is made.
ObjektEntfernen::ObjektEntfernen(QList<Objekt> objekte, ObjektEntfernenModell::Art art, ObjekteDaten& daten,
                                 ObjekteModell& modell, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(std::move(objekte), art, daten, modell) {
    setObjectName(QStringLiteral("objektEntfernen"));
    setModal(true);
    setMinimumSize(460, 360);
    resize(520, 520);

    auto* aussen = new QVBoxLayout(this);
    // The head: "Abbrechen" at the cancel place and "Archivieren" or "Löschen" (in the
    // destructive colour) at the confirm place; the title stands once, as the content's heading.
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    m_abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    textKnopf(m_abbrechen);
    m_abbrechen->setObjectName(QStringLiteral("abbrechen"));
    // The label, colour and default mark follow from the kind of removal and are fixed here;
    // zeigen() later changes only whether the button is enabled.
    m_los = new QPushButton(
        art == ObjektEntfernenModell::Art::loeschen ? QStringLiteral("Löschen") : QStringLiteral("Archivieren"), this);
    m_los->setObjectName(QStringLiteral("los"));
    m_los->setDefault(art == ObjektEntfernenModell::Art::archivieren);
    textKnopf(m_los, art == ObjektEntfernenModell::Art::loeschen ? RivurFarbe::fehler : RivurFarbe::gold, true);
    m_kopf = new BlattKopf(QString(), m_abbrechen, m_los, this);
    aussen->addWidget(m_kopf);
    auto* rollen = new QScrollArea(this);
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget(rollen);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(20);
    inhalt->setMaximumWidth(560);

    m_titel =
        (new Beschriftung(QString(), RivurSchrift::titel, std::nullopt, inhalt))->benannt(QStringLiteral("titel"));
    m_titel->setAccessibleName(m_modell.titel());
    alsUeberschrift(m_titel);
    m_erklaerung = (new Beschriftung(QString(), RivurSchrift::text, RivurFarbe::textLeise, inhalt))
                       ->benannt(QStringLiteral("erklaerung"));
    auto* kopf = new QVBoxLayout;
    kopf->setSpacing(8);
    kopf->addWidget(m_titel);
    kopf->addWidget(m_erklaerung);
    spalte->addLayout(kopf);

    // While the check runs: the small spinner beside the progress line.
    m_pruefZeile = ladeZeile(m_modell.plattformText(), uhr, inhalt);
    m_pruefZeile->setObjectName(QStringLiteral("pruefZeile"));
    spalte->addWidget(m_pruefZeile);
    m_plattformText = (new Beschriftung(QString(), RivurSchrift::klein, std::nullopt, inhalt))
                          ->benannt(QStringLiteral("plattformText"));
    spalte->addWidget(m_plattformText);

    m_wahlen = new QWidget(inhalt);
    auto* wahlSpalte = new QVBoxLayout(m_wahlen);
    wahlSpalte->setContentsMargins(0, 0, 0, 0);
    wahlSpalte->setSpacing(12);
    auto* gruppe = new QButtonGroup(this);
    // Picking one card unchecks the other. Neither is checked at the start, so the choice is open
    // until the first pick; from then on a click cannot clear it again.
    gruppe->setExclusive(true);
    // Builds one card and ties it to its choice. The inner handler copies the choice, as it runs
    // long after this constructor has returned.
    auto wahlKnopf = [&](const QString& name, ObjektEntfernenModell::Wahl wahl) {
        auto* k = new WahlZeile(name, uhr, m_wahlen);
        gruppe->addButton(k);
        wahlSpalte->addWidget(k);
        connect(k, &QAbstractButton::toggled, this, [this, wahl](bool an) {
            // A switch fires toggled on both cards. Without this return the card being left would
            // also report its own choice to the model.
            if (!an) return;
            m_modell.waehlen(wahl);
            Darstellung::aktuell().haptik(Haptik::auswahl);
        });
        return k;
    };
    m_nurRivur = wahlKnopf(QStringLiteral("wahlNurRivur"), ObjektEntfernenModell::Wahl::nurRivur);
    m_auchPlattformen = wahlKnopf(QStringLiteral("wahlAuchPlattformen"), ObjektEntfernenModell::Wahl::auchPlattformen);
    spalte->addWidget(m_wahlen);

    m_meldung = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, inhalt))
                    ->benannt(QStringLiteral("meldung"));
    spalte->addWidget(m_meldung);
    spalte->addStretch(1);

    auto* mitte = new QWidget(rollen);
    auto* mitteReihe = new QHBoxLayout(mitte);
    mitteReihe->setContentsMargins(0, 0, 0, 0);
    // The column takes the width up to its maximum; only beyond that the sides share the rest.
    mitteReihe->addStretch(1);
    // With 800 pixels to share, the column stops at its maximum of 560 and each side gets 120; at
    // 500 the column takes nearly everything.
    mitteReihe->addWidget(inhalt, 10000);
    mitteReihe->addStretch(1);
    rollen->setWidget(mitte);
    aussen->addWidget(rollen, 1);

    // The shake is attached to the content column, so the head with its two buttons is not part of
    // it.
    m_ruetteln = Ruetteleffekt::anbringen(inhalt, uhr);

    connect(m_abbrechen, &QPushButton::clicked, this, &ObjektEntfernen::reject);
    connect(m_los, &QPushButton::clicked, &m_modell, &ObjektEntfernenModell::ausfuehren);
    connect(&m_modell, &ObjektEntfernenModell::geaendert, this, &ObjektEntfernen::zeigen);
    connect(&m_modell, &ObjektEntfernenModell::fehlgeschlagen, this,
            [this] { m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler()); });
    connect(&m_modell, &ObjektEntfernenModell::fertig, this, [this] {
        // The modal sheet is closed first, so whoever hears fertig() acts with it already hidden.
        // accept() does not pass through reject(), so the lock there has no say in it.
        accept();
        emit fertig();
    });
    zeigen();
}

// The check starts with the showing and not in the constructor, so a sheet that is built but not
// shown asks nothing.
void ObjektEntfernen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_geprueft) return;
    // Set before the call, so that neither a later showing nor one that arrives during the call
    // starts a second check.
    m_geprueft = true;
    m_modell.plattformenPruefen();
}

// The cancel button, Escape and closing the window all end up here, so this one test keeps the
// sheet open until the running work has finished or failed.
void ObjektEntfernen::reject() {
    if (m_modell.arbeitet()) return;
    QDialog::reject();
}

// A full refresh from the model that can run at any time and as often as needed. It does not check
// or uncheck a card, so a refresh cannot feed a choice back into the model.
void ObjektEntfernen::zeigen() {
    setWindowTitle(m_modell.titel());
    m_titel->setText(m_modell.titel());
    m_erklaerung->setText(m_modell.erklaerung());
    m_pruefZeile->setVisible(m_modell.prueft());
    // The exact opposite of the spinner line's condition: one of the two is shown, not both.
    m_plattformText->setVisible(!m_modell.prueft());
    m_plattformText->setText(m_modell.plattformText());
    // Through the label's own style: a font set beside it gives way at the next polish.
    m_plattformText->setzeSchrift(m_modell.mussWaehlen() ? RivurSchrift::textBetont : RivurSchrift::klein);
    // The question in the text colour, the plain "no portal" line quiet.
    m_plattformText->setzeFarbe(m_modell.mussWaehlen() ? std::optional<Farbe>()
                                                       : std::optional<Farbe>(RivurFarbe::textLeise));
    m_wahlen->setVisible(m_modell.mussWaehlen());
    using W = ObjektEntfernenModell::Wahl;
    // The texts are set even while the cards are hidden, so they are in place when the model asks
    // for a choice.
    for (auto [knopf, wahl] : {std::pair{m_nurRivur, W::nurRivur}, std::pair{m_auchPlattformen, W::auchPlattformen}})
        knopf->setzeTexte(m_modell.wahlTitel(wahl), m_modell.wahlErklaerung(wahl));
    m_meldung->setText(m_modell.meldung());
    // Hidden when empty, because a visible empty label would still take up its place and the
    // column's spacing of 20.
    m_meldung->setVisible(!m_modell.meldung().isEmpty());
    m_abbrechen->setEnabled(!m_modell.arbeitet());
    // Off while the work runs, so a second click cannot start it again, and off as long as the
    // model does not allow the step.
    m_los->setEnabled(m_modell.kannLos() && !m_modell.arbeitet());
}
