/*
 * Builds two widgets over a PushSchalterModell: the card that explains push notifications and the
 * device row of the settings. Clicks go to the model, and its geaendert runs zeigen, which reads
 * the state back, so neither widget keeps a permission state of its own. The device row builds
 * both of its forms at the start and shows one of them at a time; each time it is shown it also
 * has the model check the permission again.
 */
#include "bereiche/mitteilungen/PushErklaerung.h"

#include "bereiche/mitteilungen/PushSchalterModell.h"
#include "design/Beschriftung.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Umbruch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

PushErklaerung::PushErklaerung(PushSchalterModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("pushErklaerung"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 4, 0, 0);
    spalte->setSpacing(12);
    spalte->addWidget((new Beschriftung(QStringLiteral("Auch Bescheid wissen, wenn die App zu ist"),
                                        RivurSchrift::textBetont, RivurFarbe::text, this))
                          ->benannt(QStringLiteral("pushErklaerungTitel")));
    spalte->addWidget((new Beschriftung(QStringLiteral("Bei neuen Anfragen, vor Terminen und wenn ein Import fertig "
                                                       "ist. Nie mit Namen auf dem Sperrbildschirm."),
                                        RivurSchrift::klein, RivurFarbe::textLeise, this))
                          ->benannt(QStringLiteral("pushErklaerungText")));
    // Side by side while they fit, else one under the other.
    auto* knoepfe = new Umbruch(16, 0.0);
    m_einschalten = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Mitteilungen einschalten"), uhr, this);
    m_einschalten->setObjectName(QStringLiteral("pushEinschalten"));
    m_einschalten->setFont(RivurSchrift::textBetont());
    farbeBinden(m_einschalten, RivurFarbe::gold);
    auto* spaeter = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Nicht jetzt"), uhr, this);
    spaeter->setObjectName(QStringLiteral("pushNichtJetzt"));
    spaeter->setFont(RivurSchrift::text());
    farbeBinden(spaeter, RivurFarbe::textLeise);
    knoepfe->addWidget(m_einschalten);
    knoepfe->addWidget(spaeter);
    spalte->addLayout(knoepfe);
    // Neither click hides the card here. Whether it shows is decided by
    // GlockeListeModell::karteZeigen, from the permission and from whether the explanation was put
    // away.
    connect(m_einschalten, &QAbstractButton::clicked, &m_modell, &PushSchalterModell::karteEinschalten);
    connect(spaeter, &QAbstractButton::clicked, &m_modell, &PushSchalterModell::karteAusblenden);
    connect(&m_modell, &PushSchalterModell::geaendert, this, &PushErklaerung::zeigen);
    // The model may already be at work when the card is made, so the button's state is taken once
    // without waiting for a signal.
    zeigen();
}

// Only switching on is locked while a request runs; "Nicht jetzt" stays usable.
void PushErklaerung::zeigen() { m_einschalten->setEnabled(!m_modell.arbeitet()); }

namespace {
// Title and description of the device row, leading, 2 apart.
QWidget* texte(QWidget* eltern, Beschriftung*& beschreibung) {
    auto* w = new QWidget(eltern);
    auto* spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(2);
    spalte->addWidget(new Beschriftung(PushSchalterModell::titel, RivurSchrift::text, RivurFarbe::text, w));
    // Starts empty and is handed back through the reference, because its sentence changes with the
    // permission while the title stays fixed. PushSchalter::zeigen fills it.
    beschreibung = new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textLeise, w);
    spalte->addWidget(beschreibung);
    return w;
}

// Form A: the whole row opens the desktop's notification settings.
class EinstellungenZeile : public RivurKnopf {
public:
    EinstellungenZeile(Uhr& uhr, QWidget* eltern) : RivurKnopf(Stil::druck, PushSchalterModell::titel, uhr, eltern) {
        setObjectName(QStringLiteral("pushEinstellungen"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(PushSchalterModell::titel);
        setAccessibleDescription(PushSchalterModell::beschreibungAbgelehnt);
    }
    // The description is painted by this class and is no label of its own, so a new text needs
    // both the repaint and the accessible description set by hand.
    void setzeBeschreibung(const QString& text) {
        m_beschreibung = text;
        setAccessibleDescription(text);
        update();
    }
    // With the Fixed vertical policy the 56 is the row's height at every width; the texts are
    // centred within it.
    QSize sizeHint() const override { return {240, 56}; }

protected:
    void beschriftungMalen(QPainter& p, const QRectF& innen) override {
        const QFont oben = RivurSchrift::text();
        const QFont unten = RivurSchrift::fussnote();
        // Keeps the trailing 28 free for the arrow. With 240 inside, the texts get 212 and the
        // arrow stands from 224 to 238, which leaves a gap of 12.
        const qreal breite = innen.width() - 28;
        // The height of 1000 is only room for measuring the wrapped lines; the height really
        // needed comes from the bounding rectangle below.
        const QRectF beschreibung(innen.left(), 0, breite, 1000);
        const QFontMetricsF mo(oben), mu(unten);
        const QRectF noetig = mu.boundingRect(beschreibung, Qt::TextWordWrap, m_beschreibung);
        // Centres title, gap and description as one block. With a title of 20, a description of 32
        // and the centre at 28, the block is 54 high and starts at 1.
        const qreal y = innen.center().y() - (mo.height() + 2 + noetig.height()) / 2;
        p.setFont(oben);
        p.setPen(RivurFarbe::text.jetzt());
        p.drawText(QRectF(innen.left(), y, breite, mo.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        p.setFont(unten);
        p.setPen(RivurFarbe::textLeise.jetzt());
        p.drawText(QRectF(innen.left(), y + mo.height() + 2, breite, noetig.height()), Qt::TextWordWrap,
                   m_beschreibung);
        Symbole::malen(p, QRectF(innen.right() - 16, innen.center().y() - 7, 14, 14), QStringLiteral("arrow.up.right"),
                       RivurFarbe::textBlass.jetzt());
    }

private:
    // Gives the row a text to paint before zeigen has set one.
    QString m_beschreibung = PushSchalterModell::beschreibungAbgelehnt;
};
}  // namespace

PushSchalter::PushSchalter(PushSchalterModell& modell, Uhr& uhr, QWidget* eltern) : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("pushSchalter"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);

    m_schalterForm = new QWidget(this);
    auto* reihe = new QHBoxLayout(m_schalterForm);
    reihe->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the texts all spare width and pushes the switch to the trailing edge.
    reihe->addWidget(texte(m_schalterForm, m_beschreibung), 1);
    m_beschreibung->setObjectName(QStringLiteral("pushBeschreibung"));
    m_schalter = new QCheckBox(m_schalterForm);
    m_schalter->setObjectName(QStringLiteral("pushSchalterKnopf"));
    m_schalter->setAccessibleName(PushSchalterModell::titel);
    reihe->addWidget(m_schalter, 0, Qt::AlignVCenter);
    aussen->addWidget(m_schalterForm);

    auto* einstellungen = new EinstellungenZeile(uhr, this);
    // Kept as a plain QWidget, since the row's class is local to this source file; zeigen casts it
    // back and relies on nothing else being stored here.
    m_einstellungenForm = einstellungen;
    aussen->addWidget(m_einstellungenForm);

    // A click flips the box; what it shows then is the service's state, not the click.
    connect(m_schalter, &QCheckBox::clicked, this, [this](bool an) {
        m_modell.schalten(an);
        zeigen();
    });
    connect(einstellungen, &QAbstractButton::clicked, &m_modell, &PushSchalterModell::einstellungenOeffnen);
    connect(&m_modell, &PushSchalterModell::geaendert, this, &PushSchalter::zeigen);
    zeigen();
}

void PushSchalter::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // The permission can have been changed in the desktop while the row was hidden. The check runs
    // as a task, and its result arrives through geaendert.
    m_modell.pruefen();
}

void PushSchalter::zeigen() {
    // Refused: the row leads to the desktop's settings where a program for them is known; without
    // one it says where to allow them and keeps its switch: switching on asks the desktop again.
    const bool a = m_modell.zuDenEinstellungen();
    // The program is looked for only after a refusal. Refused with a program shows the settings
    // row; refused without one, and every other permission state, shows the switch.
    const bool hin = a && m_modell.einstellungenDa();
    m_schalterForm->setVisible(!hin);
    m_einstellungenForm->setVisible(hin);
    m_beschreibung->setText(m_modell.beschreibung());
    if (hin) static_cast<EinstellungenZeile*>(m_einstellungenForm)->setzeBeschreibung(m_modell.beschreibung());
    // setChecked does not emit clicked, so writing the state back does not call schalten again.
    m_schalter->setChecked(m_modell.an());
    m_schalter->setAccessibleDescription(m_modell.beschreibung());
}
