/*
 * Builds the dialog's widgets once, in the constructor, and afterwards only mirrors the model into
 * them. Typing goes from a field's textChanged to the model's setzeFeld, a pasted mail to
 * mailUebernehmen, and the buttons call testen, verbinden and speichern. The model answers with
 * geaendert, on which zeigen() writes fields, message lines and button states again, or with
 * schliessen, which accepts the dialog. State lives in the model; the widgets hold copies of it.
 * The constructor has to create the widgets before it connects geaendert and calls zeigen(),
 * because zeigen() uses nearly all of them without checking.
 */
#include "bereiche/portale/SftpBlatt.h"

#include "bereiche/portale/SftpBlattModell.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Sinnbild.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Zustandsknopf.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

// The test button: its text centred over the row, and while a test runs the small spinner 6
// before it, the two centred together.
class SftpTestKnopf final : public RivurKnopf {
public:
    SftpTestKnopf(Uhr& uhr, QWidget* eltern)
        : RivurKnopf(Stil::druck, QString(), uhr, eltern), m_kreisel(new KreiselAnsicht(uhr, this)) {
        m_kreisel->setObjectName(QStringLiteral("sftpTestetKreisel"));
        // The spinner lies on top of the button, so without this a click that lands on it would
        // not reach the button.
        m_kreisel->setAttribute(Qt::WA_TransparentForMouseEvents);
        // An explicit hide, because the painting and width code below asks isHidden(). That
        // reports only this flag, whereas isVisible() would also be false as long as the sheet
        // itself is not on screen.
        m_kreisel->hide();
    }

    // Sets label and spinner together. A new text alone brings no resize event, so the spinner has
    // to be placed again here, after setText, because platzieren() measures the text that is
    // current.
    void setzen(const QString& text, bool laeuft) {
        setText(text);
        m_kreisel->setVisible(laeuft);
        platzieren();
        update();
    }

protected:
    void beschriftungMalen(QPainter& maler, const QRectF& innen) override {
        // Cutting the spinner's share off the left edge moves the centred label right by half of
        // it, which is what platzieren() counts on. Example: row 400 wide, spinner 16, text 100.
        // vorText() is 22, the pair is 122 wide and the spinner starts at 139; the label is
        // centred in what is left and starts at 161, which is 139 + 22.
        RivurKnopf::beschriftungMalen(maler, m_kreisel->isHidden() ? innen : innen.adjusted(vorText(), 0, 0, 0));
    }
    qreal beschriftungBreite() const override {
        // The spinner's share counts only while it shows, so the width asked for matches what
        // beschriftungMalen draws.
        return RivurKnopf::beschriftungBreite() + (m_kreisel->isHidden() ? 0 : vorText());
    }
    void resizeEvent(QResizeEvent* e) override {
        RivurKnopf::resizeEvent(e);
        platzieren();
    }
    void changeEvent(QEvent* e) override {
        RivurKnopf::changeEvent(e);
        // Another font changes the text's width and with it the start of the centred pair, even
        // when the button keeps its size.
        if (e->type() == QEvent::FontChange) platzieren();
    }

private:
    static constexpr qreal luecke = 6;
    // What the spinner takes up in front of the text, gap included. Painting, width and placing
    // all use this one value; if one of them reckoned differently, spinner and label would drift
    // apart.
    qreal vorText() const { return m_kreisel->sizeHint().width() + luecke; }
    // Puts the spinner at the left end of the centred pair. It also runs while the spinner is
    // hidden, so that it already stands in the right place when it is shown.
    void platzieren() {
        const QSize s = m_kreisel->sizeHint();
        const qreal ganz = vorText() + QFontMetricsF(font()).horizontalAdvance(text());
        m_kreisel->setGeometry(qRound((width() - ganz) / 2), (height() - s.height()) / 2, s.width(), s.height());
    }
    KreiselAnsicht* m_kreisel;
};

namespace {

// How far a link (`RivurKnopf::Stil::verweis`) wider than its least hit area draws its label in
// from its edge.
constexpr int verweisEinzug = 4;

QLineEdit* feld(const QString& name, const QString& titel, QWidget* eltern) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(name);
    // The provider id and folder fields have their captions as separate labels that are not tied
    // to them, so a screen reader gets the caption from here.
    f->setAccessibleName(titel);
    f->setMinimumHeight(32);
    return f;
}

Beschriftung* zeile(const QString& name, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern) {
    auto* b = (new Beschriftung(QString(), std::move(schrift), farbe, eltern))->benannt(name);
    // Plain text keeps the label from reading markup into a line that happens to contain angle
    // brackets.
    b->setTextFormat(Qt::PlainText);
    return b;
}

Beschriftung* kopf(const QString& text, QWidget* eltern) {
    auto* b = new Beschriftung(text, RivurSchrift::fussnote, RivurFarbe::textLeise, eltern);
    // Indents the caption by the same 16 that the access card uses inside, so that the texts start
    // on one line.
    b->setContentsMargins(16, 0, 16, 0);
    return b;
}

}  // namespace

// The model is kept as a reference and must outlive the sheet. The widgets get a parent and are
// deleted with it, so the class needs no destructor of its own.
SftpBlatt::SftpBlatt(SftpBlattModell& modell, Uhr& uhr, QWidget* eltern) : QDialog(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("sftpBlatt"));
    setWindowTitle(m_modell.portal().name);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(480, 620);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    auto* abbrechen = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Abbrechen"), uhr, this);
    abbrechen->setObjectName(QStringLiteral("sftpAbbrechen"));
    connect(abbrechen, &QAbstractButton::clicked, this, &QDialog::reject);
    aussen->addWidget(
        new BlattKopf((new Beschriftung(m_modell.portal().name, RivurSchrift::ueberschrift, RivurFarbe::text, this))
                          ->benannt(QStringLiteral("sftpTitel")),
                      abbrechen, nullptr, this));

    auto* rollen = new QScrollArea(this);
    rollen->setObjectName(QStringLiteral("sftpRolle"));
    // Makes the content follow the width of the visible area; otherwise it would stay at its own
    // size and the cards would not stretch with the window.
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto* grund = new RivurGrund(false, rollen);
    auto* spalte = new QVBoxLayout(grund);
    spalte->setContentsMargins(20, 12, 20, 20);
    spalte->setSpacing(8);

    // The paste box.
    spalte->addWidget(
        kopf(m_modell.text(QStringLiteral("mailEinfuegen"), QStringLiteral("Mail des Portals einfügen")), grund));
    auto* mailKarte = new Karte(12, 0, grund);
    auto* mailSpalte = new QVBoxLayout(mailKarte);
    mailSpalte->setContentsMargins(12, 8, 12, 8);
    m_mail = new QPlainTextEdit(mailKarte);
    m_mail->setObjectName(QStringLiteral("sftpMail"));
    m_mail->setMinimumHeight(96);
    m_mail->setFont(RivurSchrift::klein());
    m_mail->setFrameShape(QFrame::NoFrame);
    m_mail->setPlaceholderText(m_modell.platzhalter());
    mailSpalte->addWidget(m_mail);
    m_uebernommen = new Statuszeile(QStringLiteral("sftpUebernommen"), RivurSchrift::fussnote, mailKarte);
    m_fehlt = zeile(QStringLiteral("sftpFehlt"), RivurSchrift::fussnote, RivurFarbe::warnung, mailKarte);
    m_nichts = zeile(QStringLiteral("sftpNichtsGefunden"), RivurSchrift::fussnote, RivurFarbe::warnung, mailKarte);
    m_port21 = zeile(QStringLiteral("sftpPort21"), RivurSchrift::fussnote, RivurFarbe::textLeise, mailKarte);
    // The element type is spelled out because the four pointers have different classes and no
    // common type could be deduced. zeigen() hides those labels of the mail result that have no
    // text, and a hidden widget takes no room in the column.
    for (QWidget* b : std::initializer_list<QWidget*>{m_uebernommen, m_fehlt, m_nichts, m_port21})
        mailSpalte->addWidget(b);
    spalte->addWidget(mailKarte);
    spalte->addSpacing(8);

    // The access rows.
    auto* zugang = new Karte(12, 0, grund);
    auto* form = new QFormLayout(zugang);
    form->setContentsMargins(16, 10, 16, 10);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const QString hostTitel = m_modell.text(QStringLiteral("sftpHost"));
    const QString portTitel = m_modell.text(QStringLiteral("sftpPort"));
    const QString userTitel = m_modell.text(QStringLiteral("sftpUser"));
    const QString passwortTitel = m_modell.text(QStringLiteral("sftpPassword"));
    m_host = feld(QStringLiteral("sftpHost"), hostTitel, zugang);
    m_host->setPlaceholderText(QStringLiteral("sftp.portal.example"));
    m_port = feld(QStringLiteral("sftpPort"), portTitel, zugang);
    m_port->setPlaceholderText(QStringLiteral("22"));
    m_user = feld(QStringLiteral("sftpUser"), userTitel, zugang);
    m_passwort = feld(QStringLiteral("sftpPasswort"), passwortTitel, zugang);
    m_passwort->setEchoMode(QLineEdit::Password);
    // For a connected portal the password field opens empty although a password is stored, so the
    // prompt has to say that one is saved.
    if (m_modell.verbunden()) {
        const QString gespeichert = m_modell.text(QStringLiteral("sftpPasswordSaved"));
        m_passwort->setPlaceholderText(gespeichert);
        // The prompt is read whole: the field is at least as wide as it asks for with the prompt
        // in place of the seventeen characters its width is made for (the sheet widens with it).
        m_passwort->ensurePolished();
        // Measured only after ensurePolished(), since the style can still change the font until
        // then.
        const QFontMetrics masse(m_passwort->font());
        const int vorgabe = 17 * masse.horizontalAdvance(QLatin1Char('x'));
        // Example: with an x 7 wide and a size hint of 130, vorgabe is 119, which leaves 11 for
        // frame and margins. A prompt 150 wide then gives 11 + 150 + 2 = 163.
        m_passwort->setMinimumWidth(m_passwort->sizeHint().width() - vorgabe + masse.horizontalAdvance(gespeichert) +
                                    2);
    }
    for (auto* f : {m_host, m_port, m_user, m_passwort}) f->setAlignment(Qt::AlignRight);
    // Passing the caption as text lets the form layout create the label and tie it to the field as
    // its buddy.
    form->addRow(hostTitel, m_host);
    form->addRow(portTitel, m_port);
    form->addRow(userTitel, m_user);
    form->addRow(passwortTitel, m_passwort);
    formZeilenAusrichten(form);
    spalte->addWidget(zugang);
    spalte->addSpacing(8);

    // Provider id and folder.
    auto* weitere = new Karte(12, 0, grund);
    auto* weitereSpalte = new QVBoxLayout(weitere);
    weitereSpalte->setContentsMargins(16, 10, 16, 10);
    weitereSpalte->setSpacing(4);
    const QString anbieterTitel = m_modell.text(QStringLiteral("sftpAnbieterId"));
    const QString ordnerTitel = m_modell.text(QStringLiteral("sftpRemoteDir"));
    weitereSpalte->addWidget(new Beschriftung(anbieterTitel, RivurSchrift::etikett, RivurFarbe::textLeise, weitere));
    m_anbieter = feld(QStringLiteral("sftpAnbieterId"), anbieterTitel, weitere);
    weitereSpalte->addWidget(m_anbieter);
    weitereSpalte->addSpacing(8);
    weitereSpalte->addWidget(new Beschriftung(ordnerTitel, RivurSchrift::etikett, RivurFarbe::textLeise, weitere));
    m_ordner = feld(QStringLiteral("sftpOrdner"), ordnerTitel, weitere);
    m_ordner->setPlaceholderText(m_modell.text(QStringLiteral("sftpRemoteDirPlaceholder")));
    weitereSpalte->addWidget(m_ordner);
    spalte->addWidget(weitere);
    spalte->addWidget(kopf(m_modell.text(QStringLiteral("sftpAnbieterIdHint")), grund));

    // Failure and outcome.
    m_fehlerBox = new QWidget(grund);
    m_fehlerBox->setObjectName(QStringLiteral("sftpFehlerBox"));
    auto* fehlerSpalte = new QVBoxLayout(m_fehlerBox);
    // The link draws its label 4 in from its edge (its hit area): the column starts 4 further
    // out and the failure row takes those 4 back, so that the link's text stands under the triangle.
    fehlerSpalte->setContentsMargins(16 - verweisEinzug, 4, 16, 4);
    m_fehler = new Statuszeile(QStringLiteral("sftpFehler"), RivurSchrift::klein, m_fehlerBox);
    // In numbers: the column starts at 16 - 4 = 12, the row adds 4 and its content stands at 16.
    // The link starts at 12 and draws its label 4 further in, also at 16.
    m_fehler->setContentsMargins(verweisEinzug, 0, 0, 0);
    fehlerSpalte->addWidget(m_fehler);
    // Saving without a passing test is a link in the tint, below the failure it answers.
    m_trotzdem = new RivurKnopf(
        RivurKnopf::Stil::verweis,
        m_modell.text(QStringLiteral("trotzdemSpeichern"), QStringLiteral("Trotzdem speichern")), uhr, m_fehlerBox);
    m_trotzdem->setObjectName(QStringLiteral("sftpTrotzdem"));
    connect(m_trotzdem, &QAbstractButton::clicked, &m_modell, &SftpBlattModell::speichern);
    // Left-aligned, the link keeps its own width instead of stretching across the column, so the
    // empty space beside it does not react to clicks.
    fehlerSpalte->addWidget(m_trotzdem, 0, Qt::AlignLeft);
    spalte->addWidget(m_fehlerBox);
    m_hinweis = new Statuszeile(QStringLiteral("sftpHinweis"), RivurSchrift::klein, grund);
    m_hinweis->setContentsMargins(16, 0, 16, 0);
    spalte->addWidget(m_hinweis);

    // Actions.
    m_verbinden = new Zustandsknopf(
        m_modell.text(QStringLiteral("connect"), QStringLiteral("Verbinden")), Knopfzustand::bereit(),
        [this] { m_modell.verbinden(); }, uhr, grund);
    m_verbinden->setObjectName(QStringLiteral("sftpVerbinden"));
    spalte->addWidget(m_verbinden);
    m_testen = new SftpTestKnopf(uhr, grund);
    m_testen->setObjectName(QStringLiteral("sftpTesten"));
    // Changing the font sends a FontChange event, which makes the button place its spinner anew.
    m_testen->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    m_testen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_testen, &QAbstractButton::clicked, &m_modell, &SftpBlattModell::testen);
    spalte->addWidget(m_testen);
    // Takes up spare height below the buttons, so the cards above are not pulled apart in a tall
    // window.
    spalte->addStretch(1);
    rollen->setWidget(grund);
    aussen->addWidget(rollen, 1);
    // As wide as its rows ask for beside the scroll bar (the saved password's prompt), never
    // scrolled sideways.
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar's width is included whether or not it is showing at the moment. Otherwise it would
    // cover part of the rows as soon as the content grows too tall, and there is no sideways
    // scrolling to reach them.
    rollen->setMinimumWidth(grund->minimumSizeHint().width() + rollen->verticalScrollBar()->sizeHint().width());

    // Fields into the form; the port keeps its digits only.
    const auto binden = [this](QLineEdit* f, const QString& schluessel) {
        connect(f, &QLineEdit::textChanged, this, [this, f, schluessel](const QString& t) {
            // The returned text matters when the form does not change. If the port is 22 and
            // someone types an a into it, the field reads 2a2, the cleaned value is still 22 and
            // the model emits nothing; only the setText below removes the letter. That setText
            // raises textChanged once more, now with 22, and ends there because the text is
            // already clean.
            const QString sauber = m_modell.setzeFeld(schluessel, t);
            if (sauber != t) f->setText(sauber);
        });
    };
    binden(m_host, QStringLiteral("host"));
    binden(m_port, QStringLiteral("port"));
    binden(m_user, QStringLiteral("username"));
    binden(m_passwort, QStringLiteral("password"));
    binden(m_anbieter, QStringLiteral("anbieterId"));
    binden(m_ordner, QStringLiteral("remoteDir"));
    connect(m_mail, &QPlainTextEdit::textChanged, this, [this] {
        // Clearing raises textChanged again, so the model is also asked about the emptied box. A
        // text in which nothing is found returns false before anything is stored, so the result
        // lines of the mail just taken stay.
        if (m_modell.mailUebernehmen(m_mail->toPlainText())) m_mail->clear();
    });
    connect(&m_modell, &SftpBlattModell::geaendert, this, &SftpBlatt::zeigen);
    // Emitted after a successful connect as well as after a successful save, so both end the
    // dialog as accepted.
    connect(&m_modell, &SftpBlattModell::schliessen, this, &QDialog::accept);
    // First fill from the model's present state. The bindings are already active, so each text set
    // here also passes through setzeFeld, which emits nothing when the form already holds that
    // value.
    zeigen();
    // At least as wide as its rows ask for beside the scroll bar (the saved password's prompt).
    setMinimumWidth(std::max(minimumWidth(), layout()->minimumSize().width()));
}

// Refreshes the whole sheet from the model, whichever part changed. It runs on each geaendert,
// which includes nearly every keystroke in a field, so it must not disturb what is being typed.
void SftpBlatt::zeigen() {
    const SftpFormular& f = m_modell.form();
    // Only a value the model changed is written back, so the cursor stays where the agent types.
    const auto setzen = [](QLineEdit* feld, const QString& wert) {
        // A keystroke changes the form, comes back here through geaendert and finds field and form
        // equal. Setting the text regardless would throw the cursor to the end each time.
        if (feld->text() != wert) feld->setText(wert);
    };
    setzen(m_host, f.host);
    setzen(m_port, f.port);
    setzen(m_user, f.username);
    setzen(m_passwort, f.password);
    setzen(m_anbieter, f.anbieterId);
    setzen(m_ordner, f.remoteDir);

    const auto zeile = [](Beschriftung* b, const QString& text) {
        b->setText(text);
        // An empty line is hidden rather than left blank, so it leaves no gap in the mail card.
        b->setVisible(!text.isEmpty());
    };
    m_uebernommen->setzen(m_modell.uebernommenZeile(), Statuszeile::Art::erfolg);
    zeile(m_fehlt, m_modell.fehltZeile());
    zeile(m_nichts, m_modell.nichtsGefundenZeile());
    zeile(m_port21, m_modell.port21Zeile());

    const auto& fehler = m_modell.fehler();
    m_fehlerBox->setVisible(fehler.has_value());
    m_fehler->setzen(fehler ? fehler->text : QString(), QStringLiteral("exclamationmark.triangle"), RivurFarbe::fehler,
                     RivurFarbe::fehler);
    // Having a failure is not enough for the link. A refused login shows the text alone, while a
    // timeout reported by the portal check also offers saving.
    m_trotzdem->setVisible(fehler && fehler->speicherbar);
    const auto& hinweis = m_modell.hinweis();
    // The outcome in one colour, text and symbol: green when it went well, amber otherwise.
    const bool gut = hinweis && hinweis->gut;
    m_hinweis->setzen(hinweis ? hinweis->text : QString(),
                      gut ? QStringLiteral("checkmark.circle") : QStringLiteral("exclamationmark.circle"),
                      gut ? RivurFarbe::erfolg : RivurFarbe::warnung, gut ? RivurFarbe::erfolg : RivurFarbe::warnung);

    const bool frei = m_modell.knoepfeFrei();
    m_verbinden->setzeZustand(m_modell.knopf());
    // Set apart from the button's state, because a running test or save locks connecting too while
    // knopf() itself does not change.
    m_verbinden->setzeAktiv(frei);
    m_testen->setEnabled(frei);
    m_trotzdem->setEnabled(frei);
    // Follows testet() and not frei, so the spinner and the testing text appear for a test only,
    // not while connecting or saving.
    m_testen->setzen(m_modell.testet()
                         ? m_modell.text(QStringLiteral("testing"), QStringLiteral("Teste Verbindung\u2026"))
                         : m_modell.text(QStringLiteral("testConnection"), QStringLiteral("Verbindung testen")),
                     m_modell.testet());
}
