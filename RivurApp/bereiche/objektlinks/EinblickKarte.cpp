/*
 * Shows the card where sections are ticked, a recipient is entered and a link is created, sent,
 * shared or blocked. The widgets hold no state of their own that counts: input goes to
 * `EinblickKarteModell`, its signal `geaendert` calls `zeigen`, and `zeigen` sets the widgets from
 * the model again. The constructor builds the whole card once, including parts that are hidden at
 * first, so `zeigen` only switches and relabels. The saved selection is requested when the card is
 * shown, not when it is built. Model and clock are kept by reference and have to outlive the card.
 */
#include "bereiche/objektlinks/EinblickKarte.h"

#include "bereiche/objektlinks/EinblickKarteModell.h"
#include "design/Oeffner.h"
#include "design/KnopfSymbol.h"
#include "design/Eingabe.h"
#include "design/Beschriftung.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Symbole.h"
#include "design/Umbruch.h"
#include "design/Zustandsknopf.h"
#include "modell/Dialoge.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A section row: the check box symbol, title and hint.
class AbschnittZeile : public QAbstractButton {
public:
    AbschnittZeile(const KatalogEinblick::Abschnitt& a, QWidget* eltern) : QAbstractButton(eltern), m_a(a) {
        setCheckable(true);
        setAccessibleName(a.titel);
        setAccessibleDescription(a.hinweis);
        setCursor(Qt::PointingHandCursor);
        QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Without this flag the layout wouldn't ask for `heightForWidth`, and a hint that wraps to
        // more lines would be cut off.
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    bool hasHeightForWidth() const override { return true; }
    // Adds up the same parts that `paintEvent` draws: 12 above, the title, a gap of 2, the wrapped
    // hint, 12 below. A title 18 high and a hint 28 high give 12 + 18 + 2 + 28 + 12 = 72. The hint
    // wraps at the width less the 36 kept for the check box, so a change to either method's
    // offsets belongs in the other as well.
    int heightForWidth(int b) const override {
        const QFontMetrics t(RivurSchrift::textBetont()), f(RivurSchrift::fussnote());
        return 12 + t.height() + 2 + f.boundingRect(QRect(0, 0, b - 36, 1000), Qt::TextWordWrap, m_a.hinweis).height() +
               12;
    }
    // At the preferred width of 320 the hint has 320 - 36 = 284 to wrap in.
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The button paints itself completely, so the disabled look has to be made here; the
        // opacity covers symbol and texts alike.
        if (!isEnabled()) p.setOpacity(0.5);
        const QFontMetrics t(RivurSchrift::textBetont());
        // The check mark follows `isChecked()`, which `zeigen` sets from the model's selection.
        Symbole::malen(p, QRectF(0, 12, 19, 19),
                       isChecked() ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square"),
                       isChecked() ? RivurFarbe::text.jetzt() : RivurFarbe::textBlass.jetzt());
        p.setFont(RivurSchrift::textBetont());
        p.setPen(RivurFarbe::text.jetzt());
        p.drawText(QRect(36, 12, width() - 36, t.height()), Qt::AlignLeft | Qt::AlignVCenter, m_a.titel);
        p.setFont(RivurSchrift::fussnote());
        p.setPen(RivurFarbe::textBlass.jetzt());
        p.drawText(QRect(36, 12 + t.height() + 2, width() - 36, height()), Qt::TextWordWrap | Qt::AlignLeft,
                   m_a.hinweis);
    }

private:
    // A copy, so painting and measuring don't reach back into the model's list.
    KatalogEinblick::Abschnitt m_a;
};

// The link box: the raised fill in a rectangle with corners of radius 10, no outline.
class LinkKasten final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath form;
        form.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(form, RivurFarbe::flaeche.jetzt());
    }
};

}  // namespace

EinblickKarte::EinblickKarte(EinblickKarteModell& modell, Uhr& uhr, Oeffnen oeffnen, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_uhr(uhr), m_oeffnen(std::move(oeffnen)) {
    setObjectName(QStringLiteral("einblickKarte"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(12);
    aussen->addWidget(
        new Beschriftung(m_modell.text(QStringLiteral("titel")), RivurSchrift::ueberschrift, RivurFarbe::text, this));
    auto* karte = new Karte(16, 0, this);
    auto* l = new QVBoxLayout(karte);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(16);
    auto* einleitung = new Beschriftung(m_modell.text(QStringLiteral("einleitung")), RivurSchrift::klein,
                                        RivurFarbe::textLeise, karte);
    einleitung->setWordWrap(true);
    l->addWidget(einleitung);

    auto* liste = new QVBoxLayout;
    liste->setSpacing(0);
    for (const auto& a : m_modell.abschnitte()) {
        // A line goes only between two rows: three sections get two lines, none above the first.
        if (!m_zeilen.isEmpty()) {
            // Indented 36 at the leading edge, where the texts begin (the line fills its rect).
            auto* eingerueckt = new QHBoxLayout;
            eingerueckt->setContentsMargins(36, 0, 0, 0);
            auto* linie = new Haarlinie(Qt::Horizontal, karte);
            linie->setObjectName(QStringLiteral("einblickTrenner"));
            eingerueckt->addWidget(linie);
            liste->addLayout(eingerueckt);
        }
        auto* z = new AbschnittZeile(a, karte);
        z->setObjectName(QStringLiteral("einblickAbschnitt-") + a.schluessel);
        // The button has already flipped its own check mark when `clicked` arrives. The model's
        // selection is what counts, and `zeigen` brings the mark in line with it. The key is
        // captured by value because the loop variable doesn't last.
        connect(z, &QAbstractButton::clicked, this, [this, s = a.schluessel] { m_modell.abschnittUmschalten(s); });
        liste->addWidget(z);
        // The key is kept with the row so that `zeigen` can look up each row in the model's
        // selection.
        m_zeilen.append({a.schluessel, z});
    }
    l->addLayout(liste);

    auto* empf = new QVBoxLayout;
    empf->setSpacing(4);
    empf->addWidget(new Beschriftung(m_modell.text(QStringLiteral("empfaengerLabel")), RivurSchrift::fussnote,
                                     RivurFarbe::textLeise, karte));
    m_empfaenger = new QLineEdit(karte);
    m_empfaenger->setObjectName(QStringLiteral("einblickEmpfaenger"));
    m_empfaenger->setPlaceholderText(m_modell.text(QStringLiteral("empfaengerPlatzhalter")));
    m_empfaenger->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    m_empfaenger->setMinimumHeight(44);
    // `textEdited` reports only what the user types, not text set by the program, so filling the
    // field from code wouldn't come back as input.
    connect(m_empfaenger, &QLineEdit::textEdited, &m_modell, &EinblickKarteModell::setzeEmpfaenger);
    // Return does what the sending button does, and only while the model has a recipient; without
    // one it does nothing rather than create a link.
    connect(m_empfaenger, &QLineEdit::returnPressed, this, [this] {
        if (m_modell.mitEmpfaenger()) m_modell.senden(true);
    });
    empf->addWidget(m_empfaenger);
    l->addLayout(empf);

    auto* knoepfe = new QWidget(karte);
    auto* umbruch = new Umbruch(8, std::nullopt, knoepfe);
    // Three buttons cover two situations. Without a recipient only this one shows; with one,
    // `m_senden` takes the lead and `m_nurErstellen` offers the plain creation beside it. The
    // argument of `senden` says whether the link is also sent.
    m_erstellen = new Zustandsknopf(
        m_modell.text(QStringLiteral("erstellen")), Knopfzustand::bereit(), [this] { m_modell.senden(false); }, uhr,
        knoepfe);
    m_erstellen->setObjectName(QStringLiteral("einblickErstellen"));
    m_senden = new Zustandsknopf(
        m_modell.text(QStringLiteral("erstellenUndSenden")), Knopfzustand::bereit(), [this] { m_modell.senden(true); },
        uhr, knoepfe);
    m_senden->setObjectName(QStringLiteral("einblickSenden"));
    // The secondary action beside the gold one: bordered, in the quiet text colour.
    m_nurErstellen = new RivurKnopf(RivurKnopf::Stil::druck, m_modell.text(QStringLiteral("erstellen")), uhr, knoepfe);
    knopfStil(m_nurErstellen, KnopfArt::umrandet);
    knopfFarbeBinden(m_nurErstellen, RivurFarbe::textLeise);
    m_nurErstellen->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    m_nurErstellen->setObjectName(QStringLiteral("einblickNurErstellen"));
    m_nurErstellen->setMinimumHeight(44);
    connect(m_nurErstellen, &QAbstractButton::clicked, this, [this] { m_modell.senden(false); });
    umbruch->addWidget(m_erstellen);
    umbruch->addWidget(m_senden);
    umbruch->addWidget(m_nurErstellen);
    l->addWidget(knoepfe);

    m_linkBox = new LinkKasten(karte);
    m_linkBox->setObjectName(QStringLiteral("einblickLink"));
    auto* lb = new QVBoxLayout(m_linkBox);
    lb->setContentsMargins(12, 12, 12, 12);
    lb->setSpacing(8);
    m_adresse = new QLabel(m_linkBox);
    m_adresse->setObjectName(QStringLiteral("einblickAdresse"));
    // The address is shown literally; left to detect the format itself, a label could read it as
    // rich text.
    m_adresse->setTextFormat(Qt::PlainText);
    m_adresse->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_adresse->setWordWrap(true);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A font sized in points reports a pixel size of -1. The monospaced face then keeps its own
    // size instead of being given an invalid one.
    if (RivurSchrift::fussnote().pixelSize() > 0) mono.setPixelSize(RivurSchrift::fussnote().pixelSize());
    m_adresse->setFont(mono);
    lb->addWidget(m_adresse);
    auto* lr = new QHBoxLayout;
    lr->setSpacing(8);
    // Both bordered, in the quiet text colour.
    const auto umrandet = [](QPushButton* k) {
        knopfStil(k, KnopfArt::umrandet);
        knopfFarbeBinden(k, RivurFarbe::textLeise);
        k->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    };
    m_kopieren = new QPushButton(m_linkBox);
    umrandet(m_kopieren);
    m_kopieren->setObjectName(QStringLiteral("einblickKopieren"));
    connect(m_kopieren, &QPushButton::clicked, this, &EinblickKarte::kopieren);
    m_teilen = new QPushButton(QStringLiteral("Teilen"), m_linkBox);
    umrandet(m_teilen);
    m_teilen->setObjectName(QStringLiteral("einblickTeilen"));
    knopfSymbol(m_teilen, QStringLiteral("square.and.arrow.up"), RivurFarbe::textLeise);
    connect(m_teilen, &QPushButton::clicked, this, [this] {
        // The button sits in a box that is hidden without a link; the check also covers a click
        // that comes when the link is already gone.
        if (!m_modell.link()) return;
        // The e-mail and browser entries use the link as it was when the menu opened, while the
        // copy entry goes through `kopieren`, which reads the model's current one.
        const QUrl adresse(m_modell.link()->url);
        auto* menue = new QMenu(this);
        menue->setObjectName(QStringLiteral("einblickTeilenMenue"));
        // A new menu is made for each click, so it has to delete itself; otherwise the menus would
        // pile up under the card.
        menue->setAttribute(Qt::WA_DeleteOnClose);
        menue->addAction(QStringLiteral("Kopieren"), this, &EinblickKarte::kopieren);
        menue->addAction(QStringLiteral("Per E-Mail senden …"), this, [this, adresse] {
            // The address is encoded in full so that it stays one value of `body`: "?x=1&y=2"
            // becomes "%3Fx%3D1%26y%3D2". A bare "&" would end the body and start another mail
            // field. The result is already encoded, hence `fromEncoded`.
            m_oeffnen(
                QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(adresse.toString()), QUrl::StrictMode));
        });
        // The address comes from the backend: only a web address with a host goes to the browser.
        if (const auto web = Oeffner::zulaessig(adresse, Oeffner::web))
            menue->addAction(QStringLiteral("Im Browser öffnen"), this, [this, web = *web] { m_oeffnen(web); })
                ->setObjectName(QStringLiteral("einblickBrowser"));
        // Opens at the button's lower left corner. `popup` returns at once, so the entries must
        // not refer to local variables of this click.
        menue->popup(m_teilen->mapToGlobal(QPoint(0, m_teilen->height())));
    });
    lr->addWidget(m_kopieren);
    lr->addWidget(m_teilen);
    lr->addStretch(1);
    lb->addLayout(lr);
    l->addWidget(m_linkBox);

    m_meldung = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::erfolg, karte))
                    ->benannt(QStringLiteral("einblickMeldung"));
    m_meldung->setTextFormat(Qt::PlainText);
    m_meldung->setWordWrap(true);
    // The effect is kept because `zeigen` triggers it through its counter when an error is
    // reported.
    m_ruetteln = Ruetteleffekt::anbringen(m_meldung, uhr);
    l->addWidget(m_meldung);
    l->addWidget(new Haarlinie(Qt::Horizontal, karte));
    m_sperren = new RivurKnopf(RivurKnopf::Stil::verweis, m_modell.text(QStringLiteral("sperren")), uhr, karte);
    m_sperren->setObjectName(QStringLiteral("einblickSperren"));
    m_sperren->setzeSymbol(QStringLiteral("lock.slash"));
    m_sperren->setFont(RivurSchrift::klein());
    QPalette rot = m_sperren->palette();
    rot.setColor(QPalette::ButtonText, RivurFarbe::fehler.jetzt());
    // Both text roles get the error colour, so the label is red whichever of them the button draws
    // with.
    rot.setColor(QPalette::WindowText, RivurFarbe::fehler.jetzt());
    m_sperren->setPalette(rot);
    connect(m_sperren, &QAbstractButton::clicked, this, [this] {
        using R = Dialoge::Knopf::Rolle;
        // Blocking is put behind a question. The answer comes later through the callback, as the
        // key of the chosen button.
        Dialoge::fragen(this,
                        {QStringLiteral("einblickSperrenFrage"),
                         m_modell.text(QStringLiteral("sperrenTitel")),
                         m_modell.text(QStringLiteral("sperrenText")),
                         {{QStringLiteral("sperren"), m_modell.text(QStringLiteral("sperrenKnopf")), R::zerstoerend},
                          {QStringLiteral("abbrechen"), m_modell.text(QStringLiteral("abbrechen")), R::abbrechen}},
                         QStringLiteral("abbrechen"),
                         Dialoge::Frage::Art::warnung},
                        [this](const QString& antwort) {
                            // Only this key blocks the link; cancelling, or another answer, leaves
                            // it as it is. The key has to match the one given to the destructive
                            // button above.
                            if (antwort == u"sperren") m_modell.sperren();
                        });
    });
    l->addWidget(m_sperren, 0, Qt::AlignLeft);
    aussen->addWidget(karte);

    // Connected first and then called once by hand, so the card shows the model's present state
    // without waiting for a change.
    connect(&m_modell, &EinblickKarteModell::geaendert, this, &EinblickKarte::zeigen);
    zeigen();
}

// Runs each time the card is shown, also when its window comes back from being minimised, so one
// card can ask for the selection more than once.
void EinblickKarte::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_modell.auswahlLaden();
}

void EinblickKarte::kopieren() {
    // Reached from the button and from the share menu, which may still be open after the link has
    // gone.
    if (!m_modell.link()) return;
    auto* daten = new QMimeData;
    daten->setText(m_modell.link()->url);
    QGuiApplication::clipboard()->setMimeData(daten);
    // Told to the model rather than set on the button: the label "kopiert" and its check mark come
    // from `kopiert()` in `zeigen`.
    m_modell.kopiertMerken();
}

// Can run at any time and as often as needed, since it only carries the model's state over to the
// widgets. The recipient's text is left out on purpose of order: the field is the source there,
// and writing it back while typing would move the cursor.
void EinblickKarte::zeigen() {
    const bool frei = !m_modell.beschaeftigt();
    for (const auto& [s, z] : m_zeilen) {
        // `setChecked` doesn't emit `clicked`, so this doesn't run back into
        // `abschnittUmschalten`.
        z->setChecked(m_modell.gewaehlt().contains(s));
        z->setEnabled(frei);
    }
    m_empfaenger->setEnabled(frei);
    // Decides which of the buttons are seen: `m_erstellen` alone, or `m_senden` with
    // `m_nurErstellen`.
    const bool mit = m_modell.mitEmpfaenger();
    m_erstellen->setVisible(!mit);
    m_senden->setVisible(mit);
    m_nurErstellen->setVisible(mit);
    // Both state buttons are kept current, the hidden one too, so it is right at once when the
    // recipient is entered or removed.
    m_erstellen->setzeZustand(m_modell.knopf());
    m_senden->setzeZustand(m_modell.sendenKnopf());
    m_erstellen->setzeAktiv(m_modell.kannSenden());
    m_senden->setzeAktiv(m_modell.kannSenden());
    m_nurErstellen->setEnabled(m_modell.kannSenden());
    // This button isn't a `Zustandsknopf` and can't show progress by itself, so "…" stands in for
    // its label while the creation runs.
    m_nurErstellen->setText(m_modell.knopf().laeuft() ? QStringLiteral("…")
                                                      : m_modell.text(QStringLiteral("erstellen")));

    // Without a link the old address stays in the label but is hidden with its box; a new link
    // overwrites it before it is seen.
    m_linkBox->setVisible(m_modell.link().has_value());
    if (m_modell.link()) {
        m_adresse->setText(m_modell.link()->url);
        const QUrl u(m_modell.link()->url);
        // An address that isn't accepted as a web address can still be read and copied, but
        // sharing isn't offered.
        m_teilen->setVisible(Oeffner::zulaessig(u, Oeffner::web).has_value());
    }
    // Text and symbol switch together and fall back as soon as the model no longer reports the
    // link as copied.
    m_kopieren->setText(m_modell.text(m_modell.kopiert() ? QStringLiteral("kopiert") : QStringLiteral("kopieren")));
    knopfSymbol(m_kopieren, m_modell.kopiert() ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"),
                RivurFarbe::textLeise);
    m_meldung->setVisible(m_modell.meldung().has_value());
    if (m_modell.meldung()) {
        m_meldung->setText(m_modell.meldung()->text);
        // The colour comes with the message, so a success and an error can follow each other in
        // the same label.
        m_meldung->setzeFarbe(m_modell.meldung()->farbe);
    }
    // `zeigen` runs on every change, not only on errors. The count is passed on only when it has
    // moved, say from 2 to 3, so typing after an error doesn't trigger the shake again.
    if (m_ruetteln->ausloeser() != m_modell.fehlerZaehler()) m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler());
    m_sperren->setEnabled(frei);
    // While blocking runs the label is "…"; the button is locked by `frei`, as it is during the
    // model's other work.
    m_sperren->setText(m_modell.sperrt() ? QStringLiteral("…") : m_modell.text(QStringLiteral("sperren")));
}
