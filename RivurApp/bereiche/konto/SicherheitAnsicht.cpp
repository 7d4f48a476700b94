/*
 * Lays out a scrolling page with a password card and a second-factor card and binds both to one
 * model. Edits and clicks go to the model, whose `geaendert` leads to `zeigen`, the one place that
 * decides what is visible, enabled and written. Two further signals carry events instead of state:
 * `einrichtungBereit` opens the setup sheet and `felderGeleert` empties the inputs. The model is
 * held by reference and has to outlive the page.
 */
#include "bereiche/konto/SicherheitAnsicht.h"

#include "bereiche/konto/SicherheitModell.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Etikett.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"
#include "modell/Dialoge.h"

#include <QHBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

// The reset-link button: its label on two lines when the text holds "? " once.
class LinkKnopf : public RivurKnopf {
public:
    // Starts without text; `zeigen` supplies it through `setzen`. The class stands outside the
    // unnamed namespace because the header declares `LinkKnopf` for its member, and a class inside
    // that namespace would be a different type.
    LinkKnopf(Uhr& uhr, QWidget* eltern) : RivurKnopf(Stil::druck, QString(), uhr, eltern) {
        setObjectName(QStringLiteral("sicherheitLink"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFont(RivurSchrift::klein());
    }
    void setzen(const QString& text, bool gesendet) {
        setText(text);
        setAccessibleName(text);
        m_gesendet = gesendet;
        // The sent flag changes the colour even when the text stays the same, so the repaint is
        // asked for here and not left to `setText`.
        update();
    }
    // Uses the same `linkZeilen` test as the painting, so that height and number of lines agree:
    // 52 for two lines, 44 for one. The fixed vertical size policy makes this height binding.
    QSize sizeHint() const override { return {240, SicherheitModell::linkZeilen(text()) ? 52 : 44}; }

protected:
    void beschriftungMalen(QPainter& p, const QRectF& innen) override {
        const QFont betont = RivurSchrift::stil(Textstil::untertitel, QFont::Medium);
        if (auto zeilen = SicherheitModell::linkZeilen(text())) {
            const QFontMetricsF oben(font()), unten(betont);
            // Centres both lines as one block with a gap of 2. With line heights of 16 and 18 the
            // block is 36 high, so it starts 18 above the centre and the second line begins 18
            // below that start.
            const qreal y = innen.center().y() - (oben.height() + 2 + unten.height()) / 2;
            p.setFont(font());
            p.setPen(RivurFarbe::textLeise.jetzt());
            p.drawText(QRectF(innen.left(), y, innen.width(), oben.height()), Qt::AlignLeft, zeilen->first);
            p.setFont(betont);
            p.setPen(RivurFarbe::gold.jetzt());
            p.drawText(QRectF(innen.left(), y + oben.height() + 2, innen.width(), unten.height()), Qt::AlignLeft,
                       zeilen->second);
            return;
        }
        p.setFont(betont);
        // The sent colour applies to the one-line form only; a text that splits in two returned
        // above.
        p.setPen((m_gesendet ? RivurFarbe::erfolg : RivurFarbe::textLeise).jetzt());
        p.drawText(innen, Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    bool m_gesendet = false;
};

namespace {

// The field has no label beside it, so the title serves both as placeholder and as accessible
// name; the latter remains once text is typed.
QLineEdit* passwortFeld(const QString& name, const QString& titel, QWidget* eltern) {
    auto* feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    feld->setEchoMode(QLineEdit::Password);
    feld->setPlaceholderText(titel);
    feld->setAccessibleName(titel);
    feld->setMinimumHeight(36);
    return feld;
}

// A section of the page: the kit's section with its header and footer, named after `name`.
QWidget* abschnitt(const QString& name, const QString& titel, QWidget* karte, const QString& fuss, QWidget* eltern) {
    const FormAbschnitt a = formAbschnitt(titel, karte, fuss, eltern);
    a.kopf->setObjectName(name + QStringLiteral("Titel"));
    a.fuss->setObjectName(name + QStringLiteral("Fuss"));
    return a.abschnitt;
}

}  // namespace

SicherheitAnsicht::SicherheitAnsicht(SicherheitModell& modell, BlattBau blattBauen, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_blattBauen(std::move(blattBauen)) {
    setObjectName(QStringLiteral("sicherheitAnsicht"));
    setWindowTitle(m_modell.titel());
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rollen = new QScrollArea(this);
    // Lets the content follow the width and height of the scroll area. The stretch at the end of
    // the column then takes the spare height, so the sections stay at the top.
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto* grund = new RivurGrund(false, rollen);
    auto* spalte = new QVBoxLayout(grund);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(24);

    // The password.
    auto* karte = new Karte(12, 0, grund);
    auto* felder = new QVBoxLayout(karte);
    felder->setContentsMargins(16, 12, 16, 12);
    felder->setSpacing(10);
    m_alt = passwortFeld(QStringLiteral("sicherheitAlt"), m_modell.text(QStringLiteral("passwordCurrent")), karte);
    m_neu = passwortFeld(QStringLiteral("sicherheitNeu"), m_modell.text(QStringLiteral("passwordNew")), karte);
    m_wiederholt =
        passwortFeld(QStringLiteral("sicherheitWiederholt"), m_modell.text(QStringLiteral("passwordRepeat")), karte);
    felder->addWidget(m_alt);
    felder->addWidget(m_neu);
    felder->addWidget(m_wiederholt);
    // The mismatch text is set once here; `zeigen` only switches its visibility.
    m_abweichung = (new Beschriftung(m_modell.wiederholungText(), RivurSchrift::fussnote, RivurFarbe::fehler, karte))
                       ->benannt(QStringLiteral("sicherheitWiederholtWeicht"));
    m_abweichung->setContentsMargins(4, 0, 4, 0);
    felder->addWidget(m_abweichung);
    // Title and text share a container, so one effect moves both and one call hides both.
    m_meldung = new QWidget(karte);
    m_meldung->setObjectName(QStringLiteral("sicherheitMeldung"));
    auto* meldung = new QVBoxLayout(m_meldung);
    meldung->setContentsMargins(0, 0, 0, 0);
    meldung->setSpacing(2);
    m_meldungTitel = (new Beschriftung(
                          QString(), [] { return RivurSchrift::stil(Textstil::untertitel, QFont::Medium); },
                          RivurFarbe::fehler, m_meldung))
                         ->benannt(QStringLiteral("sicherheitMeldungTitel"));
    m_meldungText = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, m_meldung))
                        ->benannt(QStringLiteral("sicherheitMeldungText"));
    meldung->addWidget(m_meldungTitel);
    meldung->addWidget(m_meldungText);
    m_meldungRuetteln = Ruetteleffekt::anbringen(m_meldung, uhr);
    felder->addWidget(m_meldung);
    m_speichern = new Zustandsknopf(
        m_modell.text(QStringLiteral("passwordSave")), Knopfzustand::bereit(), [this] { m_modell.passwortSpeichern(); },
        uhr, karte);
    m_speichern->setObjectName(QStringLiteral("sicherheitSpeichern"));
    felder->addWidget(m_speichern);
    m_link = new LinkKnopf(uhr, karte);
    felder->addWidget(m_link);
    spalte->addWidget(abschnitt(QStringLiteral("sicherheitPasswort"), m_modell.text(QStringLiteral("passwordTitle")),
                                karte, m_modell.text(QStringLiteral("passwordDesc")), grund));

    // The second factor.
    auto* faktorKarte = new Karte(12, 0, grund);
    auto* faktor = new QVBoxLayout(faktorKarte);
    faktor->setContentsMargins(16, 12, 16, 12);
    // Loading line, enable button and factor row all sit in the card from the start. `zeigen`
    // shows exactly one of them, depending on whether the factor list is missing, empty or filled.
    m_laedt = ladeZeile(QStringLiteral("Lade \u2026"), uhr, faktorKarte);
    m_laedt->setObjectName(QStringLiteral("sicherheitFaktorLaedt"));
    faktor->addWidget(m_laedt);
    auto* einschalten =
        new RivurKnopf(RivurKnopf::Stil::verweis, m_modell.text(QStringLiteral("twoFactorEnable")), uhr, faktorKarte);
    einschalten->setObjectName(QStringLiteral("sicherheitFaktorEinschalten"));
    einschalten->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    connect(einschalten, &QAbstractButton::clicked, &m_modell, &SicherheitModell::einrichtungStarten);
    // Kept as a plain widget, since `zeigen` needs only its visibility and its enabled state.
    m_einschalten = einschalten;
    faktor->addWidget(m_einschalten, 0, Qt::AlignLeft);
    m_faktor = new QWidget(faktorKarte);
    m_faktor->setObjectName(QStringLiteral("sicherheitFaktor"));
    auto* faktorSpalte = new QVBoxLayout(m_faktor);
    faktorSpalte->setContentsMargins(0, 4, 0, 4);
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(12);
    auto* schild = new QLabel(m_faktor);
    schild->setPixmap(Symbole::icon(QStringLiteral("checkmark.shield"), RivurFarbe::erfolg.jetzt()).pixmap(22, 22));
    reihe->addWidget(schild, 0, Qt::AlignVCenter);
    auto* namen = new QVBoxLayout;
    namen->setSpacing(2);
    m_faktorName = (new Beschriftung(QString(), RivurSchrift::text, RivurFarbe::text, m_faktor))
                       ->benannt(QStringLiteral("sicherheitFaktorName"));
    m_faktorSeit = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textLeise, m_faktor))
                       ->benannt(QStringLiteral("sicherheitFaktorSeit"));
    namen->addWidget(m_faktorName);
    namen->addWidget(m_faktorSeit);
    reihe->addLayout(namen, 1);
    auto* aktiv =
        new StandEtikett(m_modell.text(QStringLiteral("twoFactorActive")), RivurFarbe::erfolg, false, m_faktor);
    aktiv->setObjectName(QStringLiteral("sicherheitFaktorAktiv"));
    reihe->addWidget(aktiv, 0, Qt::AlignVCenter);
    faktorSpalte->addLayout(reihe);
    auto* entfernen =
        new RivurKnopf(RivurKnopf::Stil::verweis, m_modell.text(QStringLiteral("twoFactorRemove")), uhr, m_faktor);
    entfernen->setObjectName(QStringLiteral("sicherheitFaktorEntfernen"));
    entfernen->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    farbeBinden(entfernen, RivurFarbe::fehler);
    faktorSpalte->addWidget(entfernen, 0, Qt::AlignLeft);
    faktor->addWidget(m_faktor);
    m_faktorMeldung = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, faktorKarte))
                          ->benannt(QStringLiteral("sicherheitFaktorMeldung"));
    m_faktorRuetteln = Ruetteleffekt::anbringen(m_faktorMeldung, uhr);
    faktor->addWidget(m_faktorMeldung);
    spalte->addWidget(abschnitt(QStringLiteral("sicherheitFaktor"), m_modell.text(QStringLiteral("twoFactorTitle")),
                                faktorKarte, m_modell.text(QStringLiteral("twoFactorDesc")), grund));
    spalte->addStretch(1);
    rollen->setWidget(grund);
    aussen->addWidget(rollen);

    // `textEdited` fires for the user's input but not for `clear` or `setText`. Emptying the
    // fields from code therefore never reaches the setters, and the model has to empty its own
    // copies itself.
    connect(m_alt, &QLineEdit::textEdited, this, [this](const QString& t) { m_modell.setzeAlt(t); });
    connect(m_neu, &QLineEdit::textEdited, this, [this](const QString& t) { m_modell.setzeNeu(t); });
    connect(m_wiederholt, &QLineEdit::textEdited, this, [this](const QString& t) { m_modell.setzeWiederholt(t); });
    connect(m_link, &QAbstractButton::clicked, &m_modell, &SicherheitModell::linkSenden);
    connect(entfernen, &QAbstractButton::clicked, this, &SicherheitAnsicht::entfernenFragen);
    connect(&m_modell, &SicherheitModell::geaendert, this, &SicherheitAnsicht::zeigen);
    // Opens the setup sheet for a factor the model has just started. Without a builder nothing
    // opens. The builder has to return a dialog, as the result is used at once.
    connect(&m_modell, &SicherheitModell::einrichtungBereit, this, [this](const ZweiFaktorEinrichtung& e) {
        if (!m_blattBauen) return;
        // The callback belongs to the sheet and may run when the model is gone; the `QPointer` is
        // null then and the call is left out.
        QPointer<SicherheitModell> modell(&m_modell);
        QDialog* blatt = m_blattBauen(
            e,
            [modell] {
                if (modell) modell->eingerichtet();
            },
            this);
        // The dialog emits `finished` itself, so it is deleted later from the event loop and not
        // in the middle of its own signal.
        connect(blatt, &QDialog::finished, blatt, &QObject::deleteLater);
        // `open` returns at once and leaves the event loop running, unlike `exec`, so the model's
        // tasks go on behind the sheet.
        blatt->open();
    });
    // The model has emptied its copies before it sends this signal, so fields and model agree
    // afterwards.
    connect(&m_modell, &SicherheitModell::felderGeleert, this, [this] {
        m_alt->clear();
        m_neu->clear();
        m_wiederholt->clear();
    });
    // Needs every member widget and effect above, so it comes last. It brings the page into the
    // model's present state without waiting for a signal.
    zeigen();
}

void SicherheitAnsicht::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // Loads at the first showing only. Coming back to the page, or restoring its window, keeps the
    // state the model already has.
    if (m_geladen) return;
    m_geladen = true;
    m_modell.laden();
}

void SicherheitAnsicht::zeigen() {
    // An account without a password has no old one to enter; `passwortSpeichern` sends none in
    // that case either.
    m_alt->setVisible(!m_modell.ohnePasswort());
    m_abweichung->setVisible(m_modell.wiederholungWeicht());
    const auto& meldung = m_modell.passwortMeldung();
    m_meldung->setVisible(meldung.has_value());
    m_meldungTitel->setText(meldung ? meldung->titel : QString());
    // A message may consist of a title alone; the second line is then hidden and takes no space.
    m_meldungText->setVisible(meldung && meldung->text);
    m_meldungText->setText(meldung ? meldung->text.value_or(QString()) : QString());
    // Both effects follow the same counter, because the model counts errors for the two sections
    // together.
    m_meldungRuetteln->setzeAusloeser(m_modell.fehlerZaehler());
    m_faktorRuetteln->setzeAusloeser(m_modell.fehlerZaehler());
    using F = SicherheitModell::Knopf::Fall;
    const auto& p = m_modell.passwortZustand();
    // Every case other than working and done shows the button ready, with the label from the
    // constructor.
    m_speichern->setzeZustand(p.fall == F::arbeitet ? Knopfzustand::arbeitet(p.text)
                              : p.fall == F::fertig ? Knopfzustand::fertig(p.text)
                                                    : Knopfzustand::bereit());
    // Only an empty new password blocks the button. The other rules are checked on saving, where a
    // violation can be explained in the message.
    m_speichern->setzeAktiv(!m_modell.neu().isEmpty());
    m_link->setVisible(m_modell.linkZeigen());
    m_link->setzen(m_modell.linkText(), m_modell.linkZustand().fall == F::fertig);
    // Clickable in the ready case only, so no second request starts while one runs or after the
    // link was sent. A failure makes it ready again.
    m_link->setEnabled(m_modell.linkZustand().fall == F::bereit);
    // No list means not loaded yet, which differs from an empty list: the first shows the loading
    // line, the second the offer to enable a factor.
    const auto& faktoren = m_modell.faktoren();
    m_laedt->setVisible(!faktoren);
    m_einschalten->setVisible(faktoren && faktoren->isEmpty());
    m_einschalten->setEnabled(!m_modell.startet());
    m_faktor->setVisible(faktoren && !faktoren->isEmpty());
    // Only the first factor is shown, and it is the one `entfernen` takes, so the question and the
    // removal concern the factor on screen.
    if (faktoren && !faktoren->isEmpty()) {
        m_faktorName->setText(SicherheitModell::faktorName(faktoren->first()));
        const auto seit = SicherheitModell::seitText(faktoren->first());
        m_faktorSeit->setVisible(seit.has_value());
        m_faktorSeit->setText(seit.value_or(QString()));
    }
    m_faktorMeldung->setVisible(m_modell.faktorMeldung().has_value());
    m_faktorMeldung->setText(m_modell.faktorMeldung().value_or(QString()));
}

// Removal weakens the sign-in, so the default answer is to cancel, and the model is called for the
// answer "entfernen" alone. The button and the question share the catalog's wording.
void SicherheitAnsicht::entfernenFragen() {
    const QString titel = m_modell.text(QStringLiteral("twoFactorRemove"));
    Dialoge::fragen(
        this,
        {.name = QStringLiteral("sicherheitEntfernenFrage"),
         .titel = titel + QStringLiteral("?"),
         .text = QStringLiteral("Danach fragt Rivur beim Anmelden nur noch nach dem Passwort."),
         .knoepfe = {{QStringLiteral("entfernen"), titel, Dialoge::Knopf::Rolle::zerstoerend},
                     {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), Dialoge::Knopf::Rolle::abbrechen}},
         .standard = QStringLiteral("abbrechen")},
        [this](const QString& antwort) {
            if (antwort == QStringLiteral("entfernen")) m_modell.entfernen();
        });
}
