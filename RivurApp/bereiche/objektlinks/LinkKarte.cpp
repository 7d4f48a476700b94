/*
 * Builds the card for one listing link and keeps it in step with its model. The constructor
 * creates the widgets once and connects them; user input goes to `LinkKarteModell`, whose
 * `geaendert` runs `zeigen`, which writes the whole state back into the widgets. The two
 * checkboxes therefore undo a click before asking the model. The share menu is built for each
 * opening, and deleting goes through a question first. Model and clock are held by reference and
 * must outlive the card.
 */
#include "bereiche/objektlinks/LinkKarte.h"

#include "bereiche/objektlinks/AdressFeld.h"
#include "design/Oeffner.h"
#include "bereiche/objektlinks/LinkKarteModell.h"
#include "design/Beschriftung.h"
#include "design/Etikett.h"
#include "design/Datumsfeld.h"
#include "design/Stil.h"
#include "design/Knopf.h"
#include "design/Knopfname.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Werkzeugknopf.h"
#include "kern/Uhr.h"
#include "modell/Dialoge.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>

// A place for one badge (`StandEtikett`), made anew when its text or colour changes.
class EtikettPlatz final : public QWidget {
public:
    EtikettPlatz(const QString& name, QWidget* eltern) : QWidget(eltern) {
        setObjectName(name);
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
    }
    void setzen(const QString& text, const Farbe& farbe) {
        // `zeigen` calls this on each change of the model, so an unchanged badge is kept instead
        // of being rebuilt.
        if (m_etikett && m_etikett->text() == text && m_etikett->farbe() == farbe) return;
        // On the first call the pointer is null and `delete` does nothing. Later the destroyed
        // badge leaves the layout by itself, so the new one takes its place.
        delete m_etikett;
        m_etikett = new StandEtikett(text, farbe, false, this);
        layout()->addWidget(m_etikett);
    }
    QString text() const { return m_etikett ? m_etikett->text() : QString(); }

private:
    StandEtikett* m_etikett = nullptr;
};

namespace {

Beschriftung* zeile(const QString& name, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern) {
    auto* b = (new Beschriftung(QString(), std::move(schrift), farbe, eltern))->benannt(name);
    // A label left to detect its format would render text that looks like markup; names and
    // messages must appear as they are written.
    b->setTextFormat(Qt::PlainText);
    return b;
}

RivurKnopf* klein(const QString& text, const QString& name, Uhr& uhr, QWidget* eltern) {
    auto* k = new RivurKnopf(RivurKnopf::Stil::verweis, text, uhr, eltern);
    k->setObjectName(name);
    k->setFont(RivurSchrift::klein());
    return k;
}

// The system's monospaced face at the size of `wie`.
QFont mono(const QFont& wie) { return inGroesseVon(QFontDatabase::systemFont(QFontDatabase::FixedFont), wie); }

// A notice line: the symbol beside the wrapped text, both in `farbe`; shown and hidden as its
// text (`LinkKarte::zeigen` sets the line's visibility through the text's parent).
Beschriftung* hinweis(const QString& name, const QString& symbol, const Farbe& farbe, QVBoxLayout* spalte,
                      QWidget* eltern) {
    // The text has to be a direct child of this row: only the text is returned, and hiding its
    // parent hides the symbol with it.
    auto* reihe = new QWidget(eltern);
    auto* l = new QHBoxLayout(reihe);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    // The symbol is as high as one line of the notice's font and sits at the top, so it stays
    // beside the first line when the text wraps.
    l->addWidget(new Sinnbild(symbol, QFontMetrics(RivurSchrift::fussnote()).height(), farbe, reihe), 0, Qt::AlignTop);
    auto* text = zeile(name, RivurSchrift::fussnote, farbe, reihe);
    text->setWordWrap(true);
    l->addWidget(text, 1);
    spalte->addWidget(reihe);
    return text;
}

// The colour is fixed into the pixmap when it is drawn, so another colour or pixel ratio needs a
// new call. The symbol's name is kept as a property because a pixmap cannot tell what it shows.
void symbolSetzen(QLabel* l, const QString& symbol, const Farbe& farbe, int seite) {
    l->setPixmap(QPixmap::fromImage(Symbole::bild(symbol, QSize(seite, seite), farbe.jetzt(), l->devicePixelRatioF())));
    l->setProperty("symbol", symbol);
}

}  // namespace

LinkKarte::LinkKarte(LinkKarteModell& modell, Uhr& uhr, Oeffnen oeffnen, QWidget* eltern)
    : Karte(16, 0, eltern), m_modell(modell), m_uhr(uhr), m_oeffnen(std::move(oeffnen)) {
    // The link's id tells the cards apart. The children have the same names on each card, so look
    // them up beneath their own card.
    setObjectName(QStringLiteral("linkKarte-") + modell.id().toString(QUuid::WithoutBraces));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(12);

    // Header.
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(12);
    m_symbol = new QLabel(this);
    m_symbol->setObjectName(QStringLiteral("linkArt"));
    m_symbol->setFixedWidth(22);
    kopf->addWidget(m_symbol, 0, Qt::AlignTop);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(4);
    auto* namenZeile = new QHBoxLayout;
    namenZeile->setSpacing(8);
    m_name = zeile(QStringLiteral("linkName"), RivurSchrift::textBetont, RivurFarbe::text, this);
    m_art = new EtikettPlatz(QStringLiteral("linkArtText"), this);
    m_stand = new EtikettPlatz(QStringLiteral("linkStand"), this);
    namenZeile->addWidget(m_name);
    namenZeile->addWidget(m_art);
    namenZeile->addWidget(m_stand);
    // The stretch takes the spare width, so both badges stay right behind the name instead of
    // spreading over the row.
    namenZeile->addStretch(1);
    texte->addLayout(namenZeile);
    m_zusammenfassung =
        zeile(QStringLiteral("linkZusammenfassung"), RivurSchrift::fussnote, RivurFarbe::textLeise, this);
    m_zusammenfassung->setWordWrap(true);
    texte->addWidget(m_zusammenfassung);
    kopf->addLayout(texte, 1);
    kopf->addSpacing(8);
    m_an = new QCheckBox(this);
    m_an->setObjectName(QStringLiteral("linkAn"));
    knopfBenennen(m_an, QStringLiteral("Link an"));
    kopf->addWidget(m_an, 0, Qt::AlignTop);
    spalte->addLayout(kopf);
    // The toggle shows the link's value only: a new value arrives with the changed link.
    connect(m_an, &QCheckBox::clicked, this, [this](bool an) {
        // Qt has already flipped the box when `clicked` arrives. For an active link a click gives
        // `an` = false: the box is ticked again, then the model is asked to switch off. If that
        // fails, the box still shows the true value. `clicked` comes from the user only, so
        // `setChecked` here and in `zeigen` does not call back.
        m_an->setChecked(!an);
        m_modell.aktivSetzen(an);
    });

    // Address.
    auto* adresse = new QHBoxLayout;
    adresse->setSpacing(8);
    m_adresse = new AdressFeld(QString(), QMargins(12, 0, 12, 0), this);
    m_adresse->setObjectName(QStringLiteral("linkAdresse"));
    adresse->addWidget(m_adresse, 1);
    auto* qr = new Werkzeugknopf(QStringLiteral("qrcode"), QStringLiteral("QR-Code zeigen"), this);
    qr->setObjectName(QStringLiteral("linkQR"));
    qr->setToolButtonStyle(Qt::ToolButtonIconOnly);
    qr->setAutoRaise(true);
    qr->setFixedSize(44, 36);
    connect(qr, &QToolButton::clicked, this, &LinkKarte::qrGewuenscht);
    adresse->addWidget(qr);
    m_teilen = new Werkzeugknopf(QStringLiteral("square.and.arrow.up"), QString(), this);
    m_teilen->setObjectName(QStringLiteral("linkKarteTeilen"));
    m_teilen->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_teilen->setAutoRaise(true);
    m_teilen->setFixedSize(44, 36);
    // `popup` returns at once, so the menu has to live on after this handler; it is made on the
    // heap and deletes itself on closing. It opens at the button's lower left corner.
    connect(m_teilen, &QToolButton::clicked, this,
            [this] { teilenMenue()->popup(m_teilen->mapToGlobal(QPoint(0, m_teilen->height()))); });
    adresse->addWidget(m_teilen);
    spalte->addLayout(adresse);

    // Password of a private link.
    m_passwortZeile = new QWidget(this);
    auto* pw = new QHBoxLayout(m_passwortZeile);
    pw->setContentsMargins(0, 0, 0, 0);
    pw->setSpacing(8);
    auto* schluessel = new QLabel(m_passwortZeile);
    symbolSetzen(schluessel, QStringLiteral("key"), RivurFarbe::textLeise, 16);
    pw->addWidget(schluessel);
    m_anzeige = new QWidget(m_passwortZeile);
    auto* al = new QHBoxLayout(m_anzeige);
    al->setContentsMargins(0, 0, 0, 0);
    al->setSpacing(8);
    al->addWidget(new Beschriftung(QStringLiteral("Passwort:"), RivurSchrift::klein, RivurFarbe::textLeise, m_anzeige));
    m_pin = new QLabel(m_anzeige);
    m_pin->setObjectName(QStringLiteral("linkPin"));
    m_pin->setTextFormat(Qt::PlainText);
    m_pin->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pin->setFont(mono(RivurSchrift::text()));
    al->addWidget(m_pin);
    m_ansehen = klein(QStringLiteral("Ansehen"), QStringLiteral("linkAnsehen"), uhr, m_anzeige);
    connect(m_ansehen, &QAbstractButton::clicked, &m_modell, &LinkKarteModell::pinUmschalten);
    al->addWidget(m_ansehen);
    auto* aendern = klein(QStringLiteral("Ändern"), QStringLiteral("linkAendern"), uhr, m_anzeige);
    connect(aendern, &QAbstractButton::clicked, &m_modell, &LinkKarteModell::aendernBeginnen);
    al->addWidget(aendern);
    pw->addWidget(m_anzeige);
    m_bearbeiten = new QWidget(m_passwortZeile);
    auto* bl = new QHBoxLayout(m_bearbeiten);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(8);
    m_neu = new QLineEdit(m_bearbeiten);
    m_neu->setObjectName(QStringLiteral("linkNeuePin"));
    m_neu->setPlaceholderText(QStringLiteral("Neues Passwort"));
    m_neu->setMaximumWidth(200);
    // `textEdited` reports typing only. `textChanged` would also fire for the `setText` in
    // `zeigen` and send the model's own value back to it.
    connect(m_neu, &QLineEdit::textEdited, &m_modell, &LinkKarteModell::setzeNeuePin);
    connect(m_neu, &QLineEdit::returnPressed, &m_modell, &LinkKarteModell::speichern);
    bl->addWidget(m_neu);
    m_speichern = klein(QStringLiteral("Speichern"), QStringLiteral("linkSpeichern"), uhr, m_bearbeiten);
    knopfStil(m_speichern, KnopfArt::umrandetBetont);
    connect(m_speichern, &QAbstractButton::clicked, &m_modell, &LinkKarteModell::speichern);
    bl->addWidget(m_speichern);
    auto* abbrechen = klein(QStringLiteral("Abbrechen"), QStringLiteral("linkAbbrechen"), uhr, m_bearbeiten);
    knopfStil(abbrechen, KnopfArt::umrandet);
    connect(abbrechen, &QAbstractButton::clicked, &m_modell, &LinkKarteModell::aendernAbbrechen);
    bl->addWidget(abbrechen);
    pw->addWidget(m_bearbeiten);
    pw->addStretch(1);
    spalte->addWidget(m_passwortZeile);

    m_sperre = hinweis(QStringLiteral("linkSperre"), QStringLiteral("lock.trianglebadge.exclamationmark"),
                       RivurFarbe::warnung, spalte, this);
    m_meldung = hinweis(QStringLiteral("linkMeldung"), QStringLiteral("exclamationmark.circle"), RivurFarbe::fehler,
                        spalte, this);
    spalte->addWidget(new Haarlinie(Qt::Horizontal, this));

    // Footer.
    auto* fuss = new QHBoxLayout;
    fuss->setSpacing(12);
    m_ablauf = new QCheckBox(QStringLiteral("Gültig bis"), this);
    m_ablauf->setObjectName(QStringLiteral("linkAblauf"));
    m_ablauf->setFont(RivurSchrift::klein());
    connect(m_ablauf, &QCheckBox::clicked, this, [this](bool an) {
        // Undone like the toggle in the header: the box follows the link's expiry date, and
        // `zeigen` ticks it once there is one.
        m_ablauf->setChecked(!an);
        m_modell.ablaufSchalten(an);
    });
    fuss->addWidget(m_ablauf);
    m_tag = new Datumsfeld(this);
    m_tag->setObjectName(QStringLiteral("linkTag"));
    m_tag->setAccessibleName(QStringLiteral("Gültig bis"));
    connect(m_tag, &QDateTimeEdit::editingFinished, this, [this] {
        // `editingFinished` also comes when the field merely loses focus, so an unchanged day must
        // not start a request. The link's moment is compared as a local day: an end at 22:30 UTC
        // is already the next day at UTC+2, and that is the day the field shows.
        const auto ist = m_modell.link().ablaufDatum();
        if (!ist || ist->toLocalTime().date() != m_tag->date()) m_modell.ablaufSetzen(m_tag->date());
    });
    fuss->addWidget(m_tag);
    fuss->addStretch(1);
    m_loeschen = klein(QStringLiteral("Löschen"), QStringLiteral("linkLoeschen"), uhr, this);
    m_loeschen->setzeSymbol(QStringLiteral("trash"));
    // Starts from the button's own palette and replaces just the two text roles, so its other
    // colours stay as they were.
    QPalette rot = m_loeschen->palette();
    rot.setColor(QPalette::ButtonText, RivurFarbe::fehler.jetzt());
    rot.setColor(QPalette::WindowText, RivurFarbe::fehler.jetzt());
    m_loeschen->setPalette(rot);
    connect(m_loeschen, &QAbstractButton::clicked, this, &LinkKarte::loeschenFragen);
    fuss->addWidget(m_loeschen);
    spalte->addLayout(fuss);

    // Connected with the card as receiver, so the connection ends when the card is destroyed, even
    // if the model lives on.
    connect(&m_modell, &LinkKarteModell::geaendert, this, &LinkKarte::zeigen);
    // Fills the widgets for the first time; up to here they have no content from the link.
    zeigen();
}

// Rewrites everything from the model rather than tracking what changed, so it may be called at any
// time and as often as needed. A new field of the card has to be set here, for both its present
// and its absent value.
void LinkKarte::zeigen() {
    // Read once for the whole pass, so that state, lock notice, share name and opacity agree even
    // when a limit falls in between. The parts that depend on time move only when this method
    // runs.
    const QDateTime jetzt = m_uhr.jetzt();
    const ObjektLink l = m_modell.link();
    const bool privat = l.art == ObjektLink::Art::privat;
    symbolSetzen(m_symbol, privat ? QStringLiteral("lock.fill") : QStringLiteral("globe"), RivurFarbe::textLeise, 18);
    m_name->setText(m_modell.name());
    m_art->setzen(m_modell.artText(), RivurFarbe::textLeise);
    const auto stand = m_modell.standText(jetzt);
    // Without a state text the badge is hidden but keeps its old content, so visibility and not
    // `text()` tells whether it counts.
    m_stand->setVisible(stand.has_value());
    if (stand) m_stand->setzen(*stand, l.aktiv ? RivurFarbe::warnung : RivurFarbe::textBlass);
    m_zusammenfassung->setText(l.zusammenfassung());
    m_an->setChecked(l.aktiv);
    m_an->setEnabled(!m_modell.arbeitet());
    m_adresse->setzeAdresse(l.url);
    knopfBenennen(m_teilen, m_modell.teilenName(jetzt));
    // The card as one element: its title, kind, state and summary.
    QStringList name{m_modell.name(), m_modell.artText()};
    if (stand) name << *stand;
    name << l.zusammenfassung();
    // Empty parts would leave bare commas in the joined name: "Anna", "" and "3 Aufrufe" are to
    // read "Anna, 3 Aufrufe".
    name.removeAll(QString());
    setAccessibleName(name.join(QStringLiteral(", ")));

    m_passwortZeile->setVisible(privat);
    // Whether a new password exists decides the mode, not whether it has text: an emptied field is
    // still being edited.
    const bool bearbeiten = m_modell.neuePin().has_value();
    m_anzeige->setVisible(!bearbeiten);
    m_bearbeiten->setVisible(bearbeiten);
    // The mask has six dots whatever the password's length, so it gives nothing away about it. It
    // shows whenever the model holds no password to display.
    m_pin->setText(m_modell.pin().value_or(QStringLiteral("••••••")));
    m_ansehen->setText(m_modell.pin() ? QStringLiteral("Verbergen") : QStringLiteral("Ansehen"));
    m_ansehen->setEnabled(!m_modell.arbeitet());
    m_speichern->setEnabled(!m_modell.arbeitet());
    // `setText` puts the cursor at the end. While the user types, the model already has the same
    // text, so skipping the call keeps the cursor in the middle of a word. The test of
    // `bearbeiten` comes first because the optional is empty otherwise.
    if (bearbeiten && m_neu->text() != *m_modell.neuePin()) m_neu->setText(*m_modell.neuePin());

    const auto sperre = m_modell.sperrHinweis(jetzt);
    // The parent is the row made by `hinweis`, so symbol and text come and go together and an
    // absent notice takes no room in the column.
    m_sperre->parentWidget()->setVisible(sperre.has_value());
    m_sperre->setText(sperre.value_or(QString()));
    m_meldung->parentWidget()->setVisible(m_modell.meldung().has_value());
    m_meldung->setText(m_modell.meldung().value_or(QString()));

    const auto ablauf = l.ablaufDatum();
    m_ablauf->setChecked(ablauf.has_value());
    m_tag->setVisible(ablauf.has_value());
    // Days from today on; a day already passed stays shown as it is instead of today.
    const QDate heute = jetzt.toLocalTime().date();
    // Has to come before `setDate`, since the field does not accept a day below its minimum. With
    // today the 10th, an expiry on the 7th lowers the minimum to the 7th, while one on the 20th
    // leaves it at the 10th.
    m_tag->setMinimumDate(ablauf ? std::min(heute, ablauf->toLocalTime().date()) : heute);
    if (ablauf) m_tag->setDate(ablauf->toLocalTime().date());
    m_loeschen->setEnabled(!m_modell.arbeitet());

    const double deckkraft = m_modell.deckkraft(jetzt);
    if (deckkraft < 1) {
        // Gives null when no effect is set yet; an existing one is reused and only gets the new
        // value.
        auto* effekt = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
        if (!effekt) {
            effekt = new QGraphicsOpacityEffect(this);
            // The card takes ownership of the effect, so there is nothing to delete here.
            setGraphicsEffect(effekt);
        }
        effekt->setOpacity(deckkraft);
    } else if (graphicsEffect()) {
        // A fully opaque card needs no effect, which would paint it through an extra buffer.
        // Setting null also deletes the installed one.
        setGraphicsEffect(nullptr);
    }
    setProperty("deckkraft", deckkraft);
}

QMenu* LinkKarte::teilenMenue() {
    // `deleteLater` lets an older menu finish what it is handling before it goes.
    if (m_menue) m_menue->deleteLater();
    m_menue = new QMenu(this);
    m_menue->setObjectName(QStringLiteral("linkTeilenMenue"));
    m_menue->setAttribute(Qt::WA_DeleteOnClose);
    // Address and title are read once and copied into the actions, so an open menu keeps the
    // values it was opened with even if the link changes meanwhile.
    const QUrl adresse = m_modell.teilAdresse();
    const QString titel = m_modell.titel();
    auto* kopieren = m_menue->addAction(QStringLiteral("Kopieren"), this, [adresse] {
        // Exactly one plain-text item.
        auto* daten = new QMimeData;
        // The clipboard takes ownership of the data object.
        daten->setText(adresse.toString());
        QGuiApplication::clipboard()->setMimeData(daten);
    });
    kopieren->setObjectName(QStringLiteral("linkKopieren"));
    auto* mail = m_menue->addAction(QStringLiteral("Per E-Mail senden …"), this, [this, adresse, titel] {
        // Subject and body percent-encoded as values; nothing else comes from outside.
        const QByteArray abfrage = "subject=" + QUrl::toPercentEncoding(titel) +
                                   "&body=" + QUrl::toPercentEncoding(titel + u'\n' + adresse.toString());
        // The text is already encoded, so it is parsed as such; strict mode takes it as it stands
        // instead of repairing it.
        const QUrl m = QUrl::fromEncoded("mailto:?" + abfrage, QUrl::StrictMode);
        m_oeffnen(m);
    });
    mail->setObjectName(QStringLiteral("linkMailen"));
    // The browser entry exists only when `Oeffner::zulaessig` returns an address for the web rule,
    // and it opens that returned address, not the one passed in.
    if (const auto web = Oeffner::zulaessig(adresse, Oeffner::web)) {
        auto* browser =
            m_menue->addAction(QStringLiteral("Im Browser öffnen"), this, [this, web = *web] { m_oeffnen(web); });
        browser->setObjectName(QStringLiteral("linkBrowser"));
    }
    return m_menue;
}

// Nothing is deleted here directly: the question gets its text from the model, and the deletion
// waits for the answer.
void LinkKarte::loeschenFragen() {
    using R = Dialoge::Knopf::Rolle;
    Dialoge::fragen(this,
                    {QStringLiteral("linkLoeschenFrage"),
                     QStringLiteral("Link löschen?"),
                     m_modell.loeschenText(),
                     {{QStringLiteral("loeschen"), QStringLiteral("Löschen"), R::zerstoerend},
                      {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}},
                     QStringLiteral("abbrechen"),
                     Dialoge::Frage::Art::warnung},
                    [this](const QString& antwort) {
                        // The answer is the key of the chosen button, not its label. Only
                        // "loeschen" deletes; any other answer leaves the link alone, so both keys
                        // must match the ones in the list above.
                        if (antwort == u"loeschen") m_modell.loeschen();
                    });
}
