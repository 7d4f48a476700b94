/*
 * Builds the sign-in form once and from then on only mirrors the model into it. Typing, Return and
 * clicks go to the model's setters or its sign-in call; the model answers with `geaendert`, and
 * `zeigen` copies fields, button state and message back into the widgets. The legal sheet follows
 * a flag in the model, while the reset sheet is opened straight from its link. Both are tracked by
 * guarded pointers, which keeps a second copy from opening over the first.
 */
#include "bereiche/anmeldung/AnmeldeAnsicht.h"

#include "bereiche/anmeldung/AnmeldeModell.h"
#include "bereiche/anmeldung/PasswortVergessen.h"
#include "bereiche/anmeldung/PasswortVergessenModell.h"
#include "modell/ModellBesitz.h"
#include "teile/RechtlichesBlatt.h"
#include "teile/Textzeile.h"
#include "design/Darstellung.h"
#include "design/Eingabe.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"
#include "kern/Eingabe.h"
#include "kern/Text.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The brand mark: a gold tile with the serif initial.
class Marke : public QWidget {
public:
    explicit Marke(QWidget* eltern) : QWidget(eltern) {
        setFixedSize(72, 72);
        setAccessibleName(QString());
    }

protected:
    // The colours are looked up while painting, so a repaint is enough to take on a changed
    // appearance.
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (Darstellung::istWechsel(e)) update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // An inset of 4 on each side leaves a 64 by 64 tile inside the 72 by 72 widget.
        const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
        p.fillPath(abgerundet(r, 18), RivurFarbe::goldHell.jetzt());
        p.setPen(RivurFarbe::aufGold.jetzt());
        p.setFont(RivurSchrift::serif(40, Textstil::grosserTitel));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("R"));
    }
};

QWidget* trennlinie(QWidget* eltern) {
    auto* linie = new QWidget(eltern);
    linie->setFixedHeight(1);
    // A plain child widget paints no background by itself; with this set, the Window colour bound
    // below becomes visible as the line.
    linie->setAutoFillBackground(true);
    farbeBinden(linie, RivurFarbe::linie, {QPalette::Window});
    return linie;
}
}  // namespace

AnmeldeAnsicht::AnmeldeAnsicht(AnmeldeModell& modell, QWidget* eltern) : RivurGrund(true, eltern), m_modell(&modell) {
    setObjectName(QStringLiteral("anmeldeAnsicht"));
    Uhr* uhr = &m_modell->uhr();

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rollen = new QScrollArea(this);
    rollen->setWidgetResizable(true);
    RivurGrund::durchscheinen(rollen);
    aussen->addWidget(rollen);

    auto* flaeche = new QWidget(rollen);
    flaeche->setAutoFillBackground(false);
    auto* reihe = new QHBoxLayout(flaeche);
    reihe->setContentsMargins(0, 0, 0, 0);
    auto* spalte = new QWidget(flaeche);
    spalte->setMaximumWidth(420);
    // With stretches of 1, 100 and 1 the column takes nearly the whole width until it reaches its
    // maximum of 420; beyond that the two outer stretches share the rest and keep it centred.
    reihe->addStretch(1);
    reihe->addWidget(spalte, 100);
    reihe->addStretch(1);
    rollen->setWidget(flaeche);

    auto* gruppen = new QVBoxLayout(spalte);
    gruppen->setContentsMargins(20, 48, 20, 48);
    gruppen->setSpacing(32);
    // Together with the stretch at the end this centres the groups vertically when there is height
    // to spare; when there is not, both shrink to nothing and the area scrolls.
    gruppen->addStretch(1);

    auto* kopf = new QVBoxLayout;
    kopf->setSpacing(16);
    kopf->addWidget(new Marke(spalte), 0, Qt::AlignHCenter);
    auto* name = textzeile(QStringLiteral("anmeldungTitel"), RivurSchrift::serif(40, Textstil::grosserTitel),
                           RivurFarbe::text, spalte, Qt::AlignHCenter);
    name->setText(QStringLiteral("Rivur Zovadadove"));
    kopf->addWidget(name);
    auto* hinweis = textzeile(QStringLiteral("anmeldungHinweis"), RivurSchrift::klein(), RivurFarbe::textLeise, spalte,
                              Qt::AlignHCenter);
    hinweis->setText(QStringLiteral("Melde dich mit deinem Makler-Konto an."));
    kopf->addWidget(hinweis);
    gruppen->addLayout(kopf);

    auto* form = new QVBoxLayout;
    form->setSpacing(16);
    auto* karte = new Karte(16, 16, spalte);
    karte->setContentsMargins(16, 4, 16, 4);
    auto* felder = new QVBoxLayout(karte);
    felder->setContentsMargins(0, 0, 0, 0);
    felder->setSpacing(0);
    m_email = new QLineEdit(karte);
    m_email->setObjectName(QStringLiteral("anmeldungEmail"));
    schlichtesFeld(m_email);
    platzhalter(m_email, QStringLiteral("E-Mail"));
    eingabeOhneLabel(m_email, QStringLiteral("E-Mail"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_email->setTextMargins(0, 12, 0, 12);
    m_passwort = new QLineEdit(karte);
    m_passwort->setObjectName(QStringLiteral("anmeldungPasswort"));
    schlichtesFeld(m_passwort);
    platzhalter(m_passwort, QStringLiteral("Passwort"));
    eingabeOhneLabel(m_passwort, QStringLiteral("Passwort"));
    m_passwort->setEchoMode(QLineEdit::Password);
    m_passwort->setTextMargins(0, 12, 0, 12);
    felder->addWidget(m_email);
    felder->addWidget(trennlinie(karte));
    felder->addWidget(m_passwort);
    form->addWidget(karte);

    m_meldung = textzeile(QStringLiteral("anmeldungFehler"), RivurSchrift::klein(), RivurFarbe::fehler, spalte,
                          Qt::AlignHCenter);
    // Hidden to match `m_meldungDa`, which starts as false: `zeigen` shows or hides the label only
    // when that flag changes.
    m_meldung->hide();
    form->addWidget(m_meldung);
    // The sentence opens its place from the top edge down (the form grows with it) while it
    // fades in; at rest it takes the height it needs.
    m_meldung->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_meldungAnteil = new Uebergang(*uhr, m_meldung);
    // Turns the transition's share into a height limit: at 0.5 a sentence needing 36 gets 18. Once
    // at rest at 1 the limit is lifted, because a fixed one would cut off a longer sentence or one
    // that wraps more in a narrower window.
    connect(m_meldungAnteil, &Uebergang::wertGeaendert, m_meldung, [this](double anteil) {
        if (!m_meldungAnteil->laeuft() && anteil >= 1) {
            m_meldung->setMaximumHeight(QWIDGETSIZE_MAX);
            return;
        }
        // A label that has not been laid out may have no width yet, and the height for a width
        // needs at least 1.
        const int breite = std::max(1, m_meldung->width());
        const int hoehe =
            m_meldung->hasHeightForWidth() ? m_meldung->heightForWidth(breite) : m_meldung->sizeHint().height();
        m_meldung->setMaximumHeight(std::max(0, qRound(std::clamp(anteil, 0.0, 1.0) * hoehe)));
    });
    m_knopf = new Zustandsknopf(
        QStringLiteral("Anmelden"), m_modell->knopf(), [this] { m_modell->anmelden(); }, *uhr, spalte);
    m_knopf->setObjectName(QStringLiteral("anmeldungKnopf"));
    form->addWidget(m_knopf);
    gruppen->addLayout(form);

    auto* links = new QVBoxLayout;
    links->setSpacing(12);
    auto* vergessen = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Passwort vergessen?"), *uhr, spalte);
    vergessen->setObjectName(QStringLiteral("passwortVergessen"));
    vergessen->setFont(RivurSchrift::klein());
    farbeBinden(vergessen, RivurFarbe::gold);
    auto* rechtlich =
        new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Rechtliches und Widerruf"), *uhr, spalte);
    rechtlich->setObjectName(QStringLiteral("rechtlichesLink"));
    rechtlich->setFont(RivurSchrift::fussnote());
    farbeBinden(rechtlich, RivurFarbe::textBlass);
    links->addWidget(vergessen, 0, Qt::AlignHCenter);
    links->addWidget(rechtlich, 0, Qt::AlignHCenter);
    gruppen->addLayout(links);
    gruppen->addStretch(1);

    // `textEdited` fires for the user's edits but not for `setText`, so the values `zeigen` writes
    // into the fields do not come back to the model as input.
    connect(m_email, &QLineEdit::textEdited, m_modell, &AnmeldeModell::setzeEmail);
    connect(m_passwort, &QLineEdit::textEdited, m_modell, &AnmeldeModell::setzePasswort);
    connect(m_email, &QLineEdit::returnPressed, m_passwort, [this] { m_passwort->setFocus(Qt::TabFocusReason); });
    connect(m_passwort, &QLineEdit::returnPressed, m_modell, &AnmeldeModell::anmelden);
    connect(vergessen, &QAbstractButton::clicked, this, &AnmeldeAnsicht::vergessenOeffnen);
    // Sets only the flag; the sheet opens when the model's change signal leads through `zeigen` to
    // `rechtlichesZeigen`.
    connect(rechtlich, &QAbstractButton::clicked, m_modell, [this] { m_modell->setzeRechtlichesOffen(true); });
    connect(m_modell, &AnmeldeModell::geaendert, this, &AnmeldeAnsicht::zeigen);
    // The focus is dropped only if one of the two fields holds it, so a button or link keeps its
    // own.
    connect(m_modell, &AnmeldeModell::fokusAbgeben, this, [this] {
        if (QWidget* f = focusWidget(); f == m_email || f == m_passwort) f->clearFocus();
    });
    // Takes over the state the model already has. It has to come last, since it uses the fields,
    // the label, its transition and the button.
    zeigen();
}

void AnmeldeAnsicht::keyPressEvent(QKeyEvent* ereignis) {
    // Return elsewhere signs in, as the default button; the fields handle their own Return.
    const bool enter = ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter;
    // A line edit passes Return on to its parent after `returnPressed`, so without these checks
    // Return in the address field would sign in instead of just moving on. After Return in the
    // password field the focus may already be dropped and the call made a second time; the model
    // turns it away while a sign-in runs.
    if (enter && focusWidget() != m_email && focusWidget() != m_passwort) {
        m_modell->anmelden();
        return;
    }
    RivurGrund::keyPressEvent(ereignis);
}

void AnmeldeAnsicht::showEvent(QShowEvent* ereignis) {
    RivurGrund::showEvent(ereignis);
    // The flag may have been set while the view was hidden, when `rechtlichesZeigen` opens
    // nothing; this catches up on it.
    rechtlichesZeigen();
}

void AnmeldeAnsicht::zeigen() {
    // Written only when different, because `setText` moves the cursor to the end, which would
    // disturb typing in the middle of the text.
    if (m_email->text() != m_modell->email()) m_email->setText(m_modell->email());
    if (m_passwort->text() != m_modell->passwort()) m_passwort->setText(m_modell->passwort());
    m_knopf->setzeZustand(m_modell->knopf());
    const bool meldung = m_modell->meldung().has_value();
    // Without a new message the old text stays in place, so the sentence remains readable while it
    // fades out.
    if (meldung) m_meldung->setText(*m_modell->meldung());
    // Only the coming and going is animated. One message replacing another just exchanges the text
    // and leaves focus and height alone.
    if (meldung != m_meldungDa) {
        m_meldungDa = meldung;
        Uhr& uhr = m_modell->uhr();
        if (meldung) {
            // A refused sign-in gives the keyboard back to the field that failed: the address
            // while it is none, else the password.
            QLineEdit* feld = Eingabe::istEmail(Text::getrimmt(m_modell->email())) ? m_passwort : m_email;
            if (isVisible() && !feld->hasFocus()) feld->setFocus(Qt::OtherFocusReason);
            m_meldung->show();
            Bewegungen::blende(*m_meldung, true, Bewegung::sanft(), uhr);
            m_meldungAnteil->starten(0, 1, Bewegung::sanft());
        } else {
            // Starts from the current share, not from 1: a message withdrawn when it is 0.4 open
            // closes from 0.4 without a jump.
            m_meldungAnteil->starten(m_meldungAnteil->wert(), 0, Bewegung::sanft());
            Uebergang* aus = Bewegungen::blende(*m_meldung, false, Bewegung::sanft(), uhr);
            connect(
                aus, &Uebergang::fertig, m_meldung,
                [this] {
                    // A new message may have arrived during the fade; the flag then is true again
                    // and the label must stay.
                    if (!m_meldungDa) m_meldung->hide();
                },
                Qt::SingleShotConnection);
        }
    }
    rechtlichesZeigen();
}

void AnmeldeAnsicht::vergessenOeffnen() {
    // The pointer clears itself when the closed sheet is deleted, so the link works again
    // afterwards.
    if (m_vergessen) return;
    // The sheet owns its model and deletes it after itself when it closes.
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(m_modell->passwortVergessen());
    auto* blatt = new MitModellen<PasswortVergessen>(std::move(besitz), modell, m_modell->uhr(), this);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    m_vergessen = blatt;
    blatt->open();
}

// Brings the sheet in line with the model's flag. It can be called at any time and as often as
// needed: an open sheet is not opened twice, and a hidden view waits for its show event.
void AnmeldeAnsicht::rechtlichesZeigen() {
    if (!m_modell->rechtlichesOffen()) {
        if (m_rechtlich) m_rechtlich->close();
        return;
    }
    if (m_rechtlich || !isVisible()) return;
    auto* blatt = new RechtlichesBlatt(m_modell->rechtliches(), this);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    // Reports a sheet closed by the user back to the model. Otherwise the flag would stay true and
    // the next model change would open the sheet again.
    connect(blatt, &QDialog::finished, m_modell, [this] { m_modell->setzeRechtlichesOffen(false); });
    m_rechtlich = blatt;
    blatt->open();
}
