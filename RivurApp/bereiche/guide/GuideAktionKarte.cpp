/*
 * Builds two alternative rows, the offer with its button and the done row, and shows one of them
 * at a time. zeigen() derives what is visible from m_fertig, the model's record of the action and
 * m_fehler, so a change to these has to be followed by a call to it. bestaetigen() hands the
 * change to the model together with a success and a failure callback, which move the button on and
 * end in zeigen(). The rows have no ground of their own; paintEvent() draws it behind whichever is
 * visible.
 */
#include "bereiche/guide/GuideAktionKarte.h"

#include "zustand/GuideModell.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Stil.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"
#include "kern/RivurFehler.h"
#include "kern/Uhr.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// The card's symbol by kind: gold for the changes, red for a deletion.
class KartenSymbol final : public QWidget {
public:
    KartenSymbol(const AssistentAktion& a, QWidget* eltern) : QWidget(eltern), m_loeschen(a.istLoeschen()) {
        using Art = AssistentAktion::Art;
        // The last branch takes every kind not named above it, so a newly added kind gets the plus
        // symbol until it has a branch here.
        m_name = a.art == Art::terminLoeschen      ? QStringLiteral("exclamationmark.triangle")
                 : a.art == Art::anfrageStand      ? QStringLiteral("tray")
                 : a.art == Art::terminVerschieben ? QStringLiteral("calendar.badge.clock")
                 : a.art == Art::terminStand       ? QStringLiteral("calendar.badge.checkmark")
                                                   : QStringLiteral("calendar.badge.plus");
        setFixedSize(22, 22);
        setObjectName(QStringLiteral("karteSymbol"));
    }
    const QString& name() const { return m_name; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 16 point symbol in the 22 point square leaves (22 - 16) / 2 = 3 on each side.
        Symbole::malen(p, QRectF(3, 3, 16, 16), m_name, (m_loeschen ? RivurFarbe::fehler : RivurFarbe::gold).jetzt());
    }
    // The colour is read while painting, so a repaint is enough to take on a changed palette or
    // style.
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        update();
    }

private:
    QString m_name;
    bool m_loeschen;
};

}  // namespace

GuideAktionKarte::GuideAktionKarte(GuideModell& modell, AssistentAktion aktion, GuideNachricht nachricht, Uhr& uhr,
                                   QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_aktion(std::move(aktion)), m_nachricht(std::move(nachricht)), m_uhr(uhr) {
    const AssistentRegeln::Karte texte = AssistentRegeln::bestaetigung(m_aktion, m_modell.katalog());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);

    m_karte = new QWidget(this);
    m_karte->setObjectName(QStringLiteral("karteAngebot"));
    auto* k = new QVBoxLayout(m_karte);
    k->setContentsMargins(12, 12, 12, 12);
    k->setSpacing(12);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(12);
    // Aligned to the top, the symbol stays beside the title when the text below runs over several
    // lines.
    kopf->addWidget(new KartenSymbol(m_aktion, m_karte), 0, Qt::AlignTop);
    auto* oben = new QVBoxLayout;
    oben->setSpacing(2);
    auto* titel = new Beschriftung(
        texte.titel, [] { return RivurSchrift::stil(Textstil::text, QFont::DemiBold); }, RivurFarbe::text, m_karte);
    titel->setObjectName(QStringLiteral("karteTitel"));
    oben->addWidget(titel);
    // Without a text no label is created, so neither an empty line nor its spacing is left under
    // the title.
    if (!texte.text.isEmpty()) {
        auto* text = new Beschriftung(texte.text, RivurSchrift::fussnote, RivurFarbe::textLeise, m_karte);
        text->setObjectName(QStringLiteral("karteText"));
        oben->addWidget(text);
    }
    // Created empty and kept in the layout; zeigen() hides it while there is no failure, so it
    // takes no room until then.
    m_fehlerText = new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, m_karte);
    m_fehlerText->setObjectName(QStringLiteral("karteFehler"));
    oben->addWidget(m_fehlerText);
    kopf->addLayout(oben, 1);
    k->addLayout(kopf);
    auto* reihe = new QHBoxLayout;
    reihe->addStretch(1);
    m_knopf = new Zustandsknopf(
        texte.knopf, Knopfzustand::bereit(), [this] { bestaetigen(); }, m_uhr, m_karte);
    // A deletion's button is the destructive one: red, filled.
    if (m_aktion.istLoeschen()) knopfStil(m_knopf, KnopfArt::zerstoerend);
    m_knopf->setObjectName(QStringLiteral("karteKnopf"));
    reihe->addWidget(m_knopf);
    k->addLayout(reihe);
    l->addWidget(m_karte);
    m_ruetteln = Ruetteleffekt::anbringen(m_karte, m_uhr);

    // The done row: the check symbol beside the text (the system font alone draws a check glyph).
    m_erledigt = new QWidget(this);
    auto* erledigtReihe = new QHBoxLayout(m_erledigt);
    erledigtReihe->setContentsMargins(12, 8, 12, 8);
    erledigtReihe->setSpacing(6);
    erledigtReihe->addWidget(new Sinnbild(QStringLiteral("checkmark.circle.fill"), 14, RivurFarbe::erfolg, m_erledigt));
    auto* erledigtText = new Beschriftung(m_modell.text(QStringLiteral("erledigt")), RivurSchrift::klein,
                                          RivurFarbe::erfolg, m_erledigt);
    erledigtText->setObjectName(QStringLiteral("karteErledigt"));
    erledigtText->setTextFormat(Qt::PlainText);
    erledigtReihe->addWidget(erledigtText, 1);
    l->addWidget(m_erledigt);
    // Another card of the same answer may carry the action out; this card's own success shows
    // its button's done state first.
    connect(&m_modell, &GuideModell::erledigtGeaendert, this, [this] {
        // While the button is running or shows its done state the signal is passed over: the
        // callbacks in bestaetigen() call zeigen() for those cases, on success only after the
        // delay.
        if (m_knopf->zustand().fall() == Knopfzustand::Fall::bereit) zeigen();
    });
    zeigen();
}

// Safe to call repeatedly, since it reads the state and changes none of it. The closing update()
// is needed because this widget paints the ground, whose shape and outline depend on the visible
// row.
void GuideAktionKarte::zeigen() {
    const bool erledigt = m_fertig || m_modell.istErledigt(m_nachricht, m_aktion);
    m_karte->setVisible(!erledigt);
    m_erledigt->setVisible(erledigt);
    m_fehlerText->setVisible(m_fehler.has_value());
    m_fehlerText->setText(m_fehler.value_or(QString()));
    update();
}

void GuideAktionKarte::bestaetigen() {
    if (m_knopf->zustand().laeuft() || m_fertig) return;
    const AssistentRegeln::Karte texte = AssistentRegeln::bestaetigung(m_aktion, m_modell.katalog());
    // The last failure is cleared before zeigen(), so its red sentence disappears while the retry
    // runs.
    m_fehler.reset();
    m_knopf->setzeZustand(Knopfzustand::arbeitet(texte.knopf));
    zeigen();
    // The change runs in the model's scope: a card that goes meanwhile (a new conversation, the
    // column closed) does not cancel what the agent confirmed.
    QPointer<GuideAktionKarte> selbst(this);
    // Both callbacks may arrive after the card is gone, so they capture the guarded pointer
    // instead of this and return when it is null.
    m_modell.aktionStarten(
        m_aktion, m_nachricht,
        [selbst] {
            if (!selbst) return;
            selbst->m_knopf->setzeZustand(Knopfzustand::fertig(selbst->m_modell.text(QStringLiteral("erledigt"))));
            selbst->m_aufgaben.starten([selbst](Abbruch ab) -> QCoro::Task<void> {
                // The button's done state stays up for this half second; only then does m_fertig
                // let zeigen() switch to the done row. The pointer is checked again afterwards
                // because the card can be deleted during the wait.
                co_await selbst->m_uhr.warten(500ms, ab);
                if (!selbst) co_return;
                selbst->m_fertig = true;
                selbst->zeigen();
            });
        },
        [selbst](const QString& satz) {
            if (!selbst) return;
            selbst->m_knopf->setzeZustand(Knopfzustand::bereit());
            selbst->m_fehler = satz;
            // The count gives each failure a trigger value of its own, 1 for the first and 2 for
            // the second, so a repeated failure differs from the one before.
            ++selbst->m_fehlerZaehler;
            selbst->m_ruetteln->setzeAusloeser(selbst->m_fehlerZaehler);
            // Without a catalogue the key itself serves as the button's title.
            const QString nochmal = selbst->m_modell.katalog() ? selbst->m_modell.text(QStringLiteral("nochmal"))
                                                               : QStringLiteral("nochmal");
            selbst->m_knopf->setzeTitel(nochmal);
            selbst->zeigen();
        });
}

void GuideAktionKarte::paintEvent(QPaintEvent*) {
    // The done row gets a fill without an outline, in the bounds of its own row.
    if (!m_karte->isVisible()) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath pfad;
        pfad.addRoundedRect(QRectF(m_erledigt->geometry()), 12, 12);
        p.fillPath(pfad, RivurFarbe::flaeche.jetzt());
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pfad;
    // The pen is 1 wide and centred on the path. Moved in by 0.5, the left edge covers 0 to 1 and
    // stays inside the card's rectangle; on the bare rectangle half of it would fall outside.
    pfad.addRoundedRect(QRectF(m_karte->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.fillPath(pfad, RivurFarbe::flaeche.jetzt());
    p.setPen(QPen(m_aktion.istLoeschen() ? RivurFarbe::fehler.mit(0.45) : RivurFarbe::linie.jetzt(), 1));
    p.drawPath(pfad);
}
