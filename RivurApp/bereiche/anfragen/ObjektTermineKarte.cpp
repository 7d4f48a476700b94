/*
 * Draws a listing's viewing appointments, split into coming and past ones, and opens a form or a
 * detail sheet over them. The model drives it by signals: geaendert() rebuilds the content in
 * zeigen(), vorlageGeaendert() leads to the form and blattGeaendert() to the detail. Clicks open
 * nothing themselves; they tell the model, and the sheets report their end back to it through
 * callbacks. A factory in m_blaetter may be empty, and then its sheet is not built.
 */
#include "bereiche/anfragen/ObjektTermineKarte.h"

#include "bereiche/anfragen/ObjektKarte.h"
#include "bereiche/anfragen/ObjektTermineKarteModell.h"
#include "ansicht/FehlerKarte.h"
#include "teile/TerminZeile.h"
#include "design/Beschriftung.h"
#include "design/Druckeffekt.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "model/Platzhalter.h"
#include "modell/Ausmustern.h"

#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A row that opens its appointment; a past one is drawn at 0.6.
class TerminKnopf : public QWidget {
public:
    TerminKnopf(const Termin& termin, const QDateTime& jetzt, bool vergangen, std::function<void()> aktion, Uhr& uhr,
                QWidget* eltern)
        : QWidget(eltern), m_aktion(std::move(aktion)) {
        setObjectName(QStringLiteral("termin_") + termin.id.toString(QUuid::WithoutBraces));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        auto* zeile = new TerminZeile(termin, jetzt, this);
        // Lets the mouse through to the TerminKnopf, which handles the release; otherwise the row
        // covering it would be the target.
        zeile->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(zeile);
        // Keyboard focus rests on this wrapper, so assistive tools need the row's name here as
        // well.
        setAccessibleName(zeile->accessibleName());
        // A past row goes without the press effect but still opens by click or key.
        if (vergangen) {
            auto* blass = new QGraphicsOpacityEffect(zeile);
            blass->setOpacity(0.6);
            zeile->setGraphicsEffect(blass);
        } else {
            Druckeffekt::anbringen(this, uhr);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release outside the row does not trigger the action, so dragging off it cancels the
        // click.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_aktion) m_aktion();
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Other keys, and these three when there is no action, go to the base class so that they
        // can travel on to the parent.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && m_aktion)
            m_aktion();
        else
            QWidget::keyPressEvent(e);
    }

private:
    std::function<void()> m_aktion;
};

}  // namespace

ObjektTermineKarte::ObjektTermineKarte(ObjektTermineKarteModell& modell, ObjektKartenBlaetter blaetter, QWidget* eltern)
    : QWidget(eltern), m_modell(&modell), m_blaetter(std::move(blaetter)) {
    setObjectName(QStringLiteral("objektTermine"));
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(12);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    kopf->addWidget(
        new Beschriftung(QStringLiteral("Besichtigungstermine"), RivurSchrift::ueberschrift, RivurFarbe::text, this));
    kopf->addStretch(1);
    auto* anlegen = new QPushButton(QStringLiteral("Termin anlegen"), this);
    anlegen->setObjectName(QStringLiteral("terminAnlegen"));
    textKnopf(anlegen, RivurFarbe::textLeise);
    anlegen->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    // Without a factory for the form the button would lead nowhere, so it stays hidden.
    anlegen->setVisible(bool(m_blaetter.terminFormular));
    kopf->addWidget(anlegen);
    m_spalte->addLayout(kopf);
    connect(anlegen, &QPushButton::clicked, m_modell, &ObjektTermineKarteModell::terminAnlegen);
    connect(m_modell, &ObjektTermineKarteModell::geaendert, this, &ObjektTermineKarte::zeigen);
    connect(m_modell, &ObjektTermineKarteModell::vorlageGeaendert, this, &ObjektTermineKarte::formularFolgen);
    connect(m_modell, &ObjektTermineKarteModell::blattGeaendert, this, &ObjektTermineKarte::detailFolgen);
    zeigen();
}

void ObjektTermineKarte::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Called on each show, including the return after verschwinden() ended the load and the
    // stream.
    m_modell->erscheinen();
}

void ObjektTermineKarte::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Leaving the page ends the keyed load and the stream; a minimised window does not.
    if (!e->spontaneous()) m_modell->verschwinden();
}

void ObjektTermineKarte::zeigen() {
    auto* neu = new QWidget(this);
    neu->setObjectName(QStringLiteral("objektTermineInhalt"));
    auto* l = new QVBoxLayout(neu);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    // Read once, so that all rows of one rebuild are measured against the same moment.
    const QDateTime jetzt = m_modell->jetzt();
    switch (m_modell->inhalt()) {
    case ObjektTermineKarteModell::Inhalt::platzhalter: {
        auto* kasten = new ObjektKartenKasten(neu);
        // A bare TerminZeile, not a TerminKnopf: the sample row has no action and must not open
        // anything.
        auto* zeile = new TerminZeile(Platzhalter::termine().first(), jetzt, kasten);
        zeile->setObjectName(QStringLiteral("terminPlatzhalter"));
        zeile->setzePlatzhalter(true);
        kasten->zeileHinzu(zeile, 16);
        l->addWidget(kasten);
        break;
    }
    case ObjektTermineKarteModell::Inhalt::fehler: {
        // The dereference requires the model to hold an error text whenever inhalt() reports
        // fehler.
        auto* karte = new FehlerKarte(
            *m_modell->fehler(),
            [m = QPointer(m_modell)] {
                if (m) m->laden();
            },
            m_modell->uhr(), neu);
        karte->setObjectName(QStringLiteral("termineFehler"));
        l->addWidget(karte);
        break;
    }
    case ObjektTermineKarteModell::Inhalt::leer:
        l->addWidget((new Beschriftung(QStringLiteral("Noch keine Termine angelegt."), RivurSchrift::klein,
                                       RivurFarbe::textLeise, neu))
                         ->benannt(QStringLiteral("termineLeer")));
        break;
    case ObjektTermineKarteModell::Inhalt::liste: {
        auto abschnitt = [&](const QString& name, const QString& titel, const QList<Termin>& termine, bool vergangen) {
            // An empty section is left out together with its heading; with past appointments only,
            // "Vergangen" comes first.
            if (termine.isEmpty()) return;
            auto* teil = new QWidget(neu);
            teil->setObjectName(name);
            auto* tl = new QVBoxLayout(teil);
            tl->setContentsMargins(0, 0, 0, 0);
            tl->setSpacing(8);
            tl->addWidget(new Beschriftung(titel, RivurSchrift::etikett, RivurFarbe::textBlass, teil));
            auto* kasten = new ObjektKartenKasten(teil);
            // Each callback holds its own copy of the appointment, so a click does not depend on
            // the model's list staying unchanged. The inset of 16 adds to the box's own 16, so the
            // hairline starts 32 from the card's edge.
            for (const Termin& t : termine)
                kasten->zeileHinzu(new TerminKnopf(
                                       t, jetzt, vergangen,
                                       [m = QPointer(m_modell), t] {
                                           if (m) m->zeileOeffnen(t);
                                       },
                                       m_modell->uhr(), kasten),
                                   16);
            tl->addWidget(kasten);
            l->addWidget(teil);
        };
        abschnitt(QStringLiteral("anstehend"), QStringLiteral("Anstehend"), m_modell->anstehende(), false);
        abschnitt(QStringLiteral("vergangen"), QStringLiteral("Vergangen"), m_modell->vergangene(), true);
        break;
    }
    }
    // Only the call from the constructor finds no content yet. Later calls put the new widget in
    // the old one's place before the old one goes to ausmustern().
    if (m_inhalt) {
        m_spalte->replaceWidget(m_inhalt, neu);
        ausmustern(m_inhalt);
    } else {
        m_spalte->addWidget(neu);
    }
    m_inhalt = neu;
}

void ObjektTermineKarte::formularFolgen() {
    const auto& vorlage = m_modell->vorlage();
    const std::optional<QUuid> id = vorlage ? std::optional(vorlage->id) : std::nullopt;
    // The id decides whether the form is replaced. If the template with id A is announced again,
    // the open form stays with what was typed into it; a template B replaces it, and an empty
    // template differs from A, so the form is taken down and none follows.
    if (id == m_formularID) return;
    // Recorded before the teardown, so that a call arriving here again during it finds the same id
    // and returns.
    m_formularID = id;
    blattAbbauen(m_formular);
    if (!vorlage || !m_blaetter.terminFormular) return;
    m_formular = m_blaetter.terminFormular(
        vorlage->eingabe,
        [m = QPointer(m_modell)](const std::optional<Termin>& t) {
            if (m) m->formularFertig(t);
        },
        this);
    m_formular->open();
}

void ObjektTermineKarte::detailFolgen() {
    const auto& blatt = m_modell->blatt();
    if (!blatt) {
        blattAbbauen(m_detail);
        return;
    }
    // A sheet that is already up stays as it is: another announcement with a value neither
    // rebuilds it nor opens a second one.
    if (m_detail || !m_blaetter.terminDetail) return;
    m_detail = m_blaetter.terminDetail(
        *blatt,
        [m = QPointer(m_modell)] {
            // The sheet only reports its end; the model is expected to clear blatt(), and the
            // branch above then takes the sheet down.
            if (m) m->blattGeschlossen();
        },
        this);
    m_detail->open();
}
