/*
 * Lays out the appointment sheet and keeps it in step with its view model. The constructor builds
 * the lasting frame: an outer stack for detail and form, and within the detail an inner stack for
 * the page, the loading view and the not-found view. From then on the model's `geaendert` signal
 * runs `zeigen`, which picks the stack pages and puts a fresh page from `seiteBauen` in place of
 * the old one. Clicks go to the model and their effect comes back through that same signal, so the
 * built page is thrown away freely.
 */
#include "bereiche/termine/TerminDetail.h"

#include "teile/VerlaufKarte.h"
#include "teile/VerlaufKarteModell.h"
#include "bereiche/termine/TerminDetailModell.h"
#include "bereiche/termine/TerminFormular.h"
#include "bereiche/termine/TerminFormularModell.h"
#include "teile/NeuSpalte.h"
#include "design/Blatt.h"
#include "design/Knopf.h"
#include "design/Zustandsknopf.h"
#include "design/Eingabe.h"
#include "design/Stil.h"
#include "design/Beschriftung.h"
#include "design/Etikett.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Ruetteln.h"
#include "design/Uebergang.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Kurzinfo.h"
#include "formular/FormularZeilen.h"
#include "modell/BlattGroesse.h"
#include "modell/Dialoge.h"
#include "modell/ModellBesitz.h"

#include <QGridLayout>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

Farbe standFarbe(Termin::Stand s) {
    switch (s) {
    case Termin::Stand::offen:
    case Termin::Stand::bestaetigt: return RivurFarbe::gold;
    case Termin::Stand::abgesagt: return RivurFarbe::fehler;
    case Termin::Stand::wahrgenommen: return RivurFarbe::neutral;
    }
    // Reached only by a value outside the cases above. Without a `default` label a compiler can
    // warn when a new state has no case.
    return RivurFarbe::gold;
}

// Renders the symbol as a square as tall as one line of `schrift`. The colour is read once here,
// so the picture keeps it until its row is built again. The fixed width of 20, whatever the font,
// lets the texts of all rows begin at the same x.
QLabel* symbolBild(const QString& symbol, const QFont& schrift, QWidget* eltern) {
    auto* bild = new QLabel(eltern);
    const int s = QFontMetrics(schrift).height();
    bild->setPixmap(QPixmap::fromImage(Symbole::bild(symbol, QSize(s, s), RivurFarbe::textBlass.jetzt(), 1.0)));
    bild->setFixedWidth(20);
    bild->setAlignment(Qt::AlignCenter);
    // Clicks on the symbol reach the row beneath it, which may be a button.
    bild->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bild;
}

// Keeps a row at least as tall as its layout needs at the row's width (a wrapping value), which
// the card's column does not ask for by itself.
class ZeilenHoehe final : public QObject {
public:
    // The row is the parent, so the filter is deleted with it and needs no other owner.
    ZeilenHoehe(QWidget* zeile, int mindestens) : QObject(zeile), m_zeile(zeile), m_mindestens(mindestens) {
        zeile->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override {
        if (objekt == m_zeile && e->type() == QEvent::Resize && m_zeile->layout()) {
            // Works both ways: a narrower row grows for a value that wraps to more lines, a wider
            // one shrinks again, but never below `m_mindestens`. Raising the minimum can resize
            // the row and lead back here; the width is then unchanged, the same height comes out
            // and nothing more is set.
            const int noetig = std::max(m_mindestens, m_zeile->layout()->totalHeightForWidth(m_zeile->width()));
            if (noetig != m_zeile->minimumHeight()) m_zeile->setMinimumHeight(noetig);
        }
        // The event is only watched; the row must still handle its own resize.
        return false;
    }

private:
    QWidget* m_zeile;
    int m_mindestens;
};

// A row of the facts card: symbol, label over value, and a chevron when it has an action.
QWidget* faktZeile(const QString& name, const QString& symbol, const QString& label, const QString& wert,
                   std::function<void()> aktion, QWidget* eltern) {
    // An empty `aktion`, as the reminder row passes with `{}`, gives a plain widget that cannot be
    // clicked.
    QWidget* zeile = aktion ? static_cast<QWidget*>(new QPushButton(eltern)) : new QWidget(eltern);
    zeile->setObjectName(QStringLiteral("zeile_") + name);
    if (auto* knopf = qobject_cast<QPushButton*>(zeile)) {
        knopf->setFlat(true);
        // Label and value keep their own colours: a button's roles would hand them ButtonText.
        knopf->setBackgroundRole(QPalette::Window);
        knopf->setForegroundRole(QPalette::WindowText);
        knopf->setCursor(Qt::PointingHandCursor);
        knopf->setAccessibleName(label + QStringLiteral(": ") + wert);
        // `aktion` is moved away here, so code further down must not test it again.
        QObject::connect(knopf, &QPushButton::clicked, knopf, std::move(aktion));
    }
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 12, 0, 12);
    l->setSpacing(12);
    l->addWidget(symbolBild(symbol, RivurSchrift::klein(), zeile));
    // Centred between stretches: a row taller than its labels (a button's own height) keeps the
    // 2 px between label and value instead of spreading the labels apart.
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    spalte->addStretch(1);
    auto* lab = new Beschriftung(label, RivurSchrift::fussnote, RivurFarbe::textBlass, zeile);
    lab->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* w =
        (new Beschriftung(wert, RivurSchrift::text, RivurFarbe::text, zeile))->benannt(QStringLiteral("wert_") + name);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    spalte->addWidget(lab);
    spalte->addWidget(w);
    spalte->addStretch(1);
    l->addLayout(spalte, 1);
    // The widget's type tells whether the row has an action, since `aktion` itself has been moved
    // from.
    if (qobject_cast<QPushButton*>(zeile))
        l->addWidget(symbolBild(QStringLiteral("chevron.right"), RivurSchrift::fussnote(), zeile));
    // A row takes its height from its own hint, not from the labels inside it: at least the two
    // lines as the labels measure them, and what a wrapping value needs at the row's width.
    const auto eineZeile = [](QLabel* b) {
        // At an unlimited width nothing wraps by width, so this is the height without such
        // wrapping. A label that gives no height for a width answers -1, and the line spacing
        // counts instead.
        return std::max(b->fontMetrics().lineSpacing(), b->heightForWidth(QWIDGETSIZE_MAX));
    };
    // 2 is the spacing between label and value, 24 the margins of 12 above and below. Labels of 16
    // and 20 give 16 + 20 + 2 + 24 = 62; labels of 8 and 9 would give 43 and are raised to 44.
    zeile->setMinimumHeight(std::max(44, eineZeile(lab) + eineZeile(w) + 2 + 24));
    // Takes the minimum just set as its floor, so this line must come after it.
    new ZeilenHoehe(zeile, zeile->minimumHeight());
    return zeile;
}

}  // namespace

// Builds what lasts as long as the sheet. Most widget members have no initial value in the class,
// so `zeigen` may run only at the end, when each one it touches has been set.
TerminDetail::TerminDetail(TerminDetailModell& modell, VerlaufKarteModell& verlauf, FormularBauen formularBauen,
                           Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(&modell), m_verlauf(&verlauf), m_formularBauen(std::move(formularBauen)), m_uhr(uhr) {
    setObjectName(QStringLiteral("terminDetail"));
    setWindowTitle(QStringLiteral("Termin"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(460, 560);
    BlattGroesse::folgen(this, eltern, {520, 680});

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    // The detail is page 0 here, and `zeigen` returns to it by that number. The form is added
    // behind it when editing starts and leaves again afterwards.
    m_stapel = new QStackedWidget(this);
    aussen->addWidget(m_stapel);

    auto* detail = new QWidget(m_stapel);
    detail->setObjectName(QStringLiteral("terminDetailSeite"));
    auto* dl = new QVBoxLayout(detail);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(0);
    // The kit's head: "Fertig" at the cancel place, the title in the middle of the sheet whether
    // "Bearbeiten" stands at the confirm place or not.
    auto* fertig = new QPushButton(QStringLiteral("Fertig"), detail);
    textKnopf(fertig, true);
    fertig->setObjectName(QStringLiteral("detailFertig"));
    m_bearbeiten = new QPushButton(Symbole::icon(QStringLiteral("pencil"), RivurFarbe::gold.jetzt()),
                                   QStringLiteral("Bearbeiten"), detail);
    knopfStil(m_bearbeiten, KnopfArt::umrandet);
    m_bearbeiten->setObjectName(QStringLiteral("detailBearbeiten"));
    // The shortcut belongs to the button and works only while the button can be seen: not without
    // the right to change the appointment, and not while the form covers the detail.
    m_bearbeiten->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    Kurzinfo::setzen(*m_bearbeiten, QStringLiteral("Bearbeiten (Strg+E)"));
    auto* kopf =
        new BlattKopf((new Beschriftung(QStringLiteral("Termin"), RivurSchrift::ueberschrift, RivurFarbe::text, detail))
                          ->benannt(QStringLiteral("detailTitel")),
                      fertig, m_bearbeiten, detail);
    // "Bearbeiten" is an action, not the sheet's confirmation.
    kopf->setzeBestaetigenBetont(false);
    dl->addWidget(kopf);

    auto* grund = new RivurGrund(false, detail);
    auto* gl = new QVBoxLayout(grund);
    gl->setContentsMargins(0, 0, 0, 0);
    // `zeigen` picks these pages by number, so the order of the three `addWidget` calls on this
    // stack must stay as it is.
    m_inhalt = new QStackedWidget(grund);
    gl->addWidget(m_inhalt);
    dl->addWidget(grund, 1);

    // 0: the page.
    const auto [rolle, spalte, seitenLayout] = zentrierteSpalte(m_inhalt, 640, {20, 20, 20, 20}, 24);
    rolle->setObjectName(QStringLiteral("detailRolle"));
    m_seiteLayout = seitenLayout;
    m_meldungZeile = symbolEtikett(QStringLiteral("exclamationmark.circle"), QString(), RivurSchrift::fussnote(),
                                   RivurFarbe::fehler, QStringLiteral("detailMeldung"), spalte);
    // The text label is found by the name passed to `symbolEtikett` just above. The two names must
    // stay equal, because `zeigen` writes through this pointer without a check.
    m_meldung = m_meldungZeile->findChild<QLabel*>(QStringLiteral("detailMeldung"));
    m_ruetteln = Ruetteleffekt::anbringen(m_meldungZeile, m_uhr);
    // Error line, history and stretch stay in the layout for good. `zeigen` inserts the built page
    // at index 0, above them.
    m_seiteLayout->addWidget(m_meldungZeile);
    m_seiteLayout->addWidget(new VerlaufKarte(*m_verlauf, spalte));
    m_seiteLayout->addStretch(1);
    m_inhalt->addWidget(rolle);

    // 1: loading.
    auto* laedt = new QWidget(m_inhalt);
    auto* ll = new QVBoxLayout(laedt);
    auto* kreisel = new KreiselAnsicht(Kreisel::Groesse::gross, m_uhr, laedt);
    kreisel->setObjectName(QStringLiteral("detailLaedt"));
    ll->addStretch(1);
    ll->addWidget(kreisel, 0, Qt::AlignCenter);
    ll->addStretch(1);
    m_inhalt->addWidget(laedt);

    // 2: not found.
    auto* fehlt = new QWidget(m_inhalt);
    fehlt->setObjectName(QStringLiteral("terminFehlt"));
    auto* fl = new QVBoxLayout(fehlt);
    fl->addStretch(1);
    fl->addWidget(new Sinnbild(QStringLiteral("calendar.badge.exclamationmark"), 44, RivurFarbe::textBlass, fehlt), 0,
                  Qt::AlignHCenter);
    auto* ft =
        new Beschriftung(QStringLiteral("Termin nicht gefunden"), RivurSchrift::ueberschrift, RivurFarbe::text, fehlt);
    ft->setAlignment(Qt::AlignCenter);
    fl->addWidget(ft);
    auto* fb = new Beschriftung(QStringLiteral("Er wurde vielleicht gerade gelöscht."), RivurSchrift::klein,
                                RivurFarbe::textLeise, fehlt);
    fb->setAlignment(Qt::AlignCenter);
    fl->addWidget(fb);
    fl->addStretch(1);
    m_inhalt->addWidget(fehlt);

    m_stapel->addWidget(detail);

    // The sheet does not close itself: "Fertig" and Escape ask the model, which calls the function
    // it was given for closing.
    connect(fertig, &QPushButton::clicked, m_modell, &TerminDetailModell::schliessen);
    connect(m_bearbeiten, &QPushButton::clicked, this, [this] { m_modell->setzeBearbeiten(true); });
    connect(m_modell, &TerminDetailModell::geaendert, this, &TerminDetail::zeigen);
    // A failure shakes the error line, scrolled into view.
    // A copy of the binding: clang 14 takes no structured binding into a capture.
    connect(m_modell, &TerminDetailModell::fehlgeschlagen, this, [this, rolle = rolle] {
        // The model emits `geaendert` before `fehlgeschlagen`, so while the detail is shown this
        // searches the page `zeigen` has just built. If it has no error row under the place, the
        // lasting line below the page is meant.
        QWidget* amOrt = m_seite ? m_seite->findChild<QWidget*>(QStringLiteral("ortMeldungZeile")) : nullptr;
        auto* ruetteln = amOrt ? qobject_cast<Ruetteleffekt*>(amOrt->graphicsEffect()) : m_ruetteln;
        // The counter grows with each failure, so the same message twice in a row still gives two
        // different values.
        if (ruetteln) ruetteln->setzeAusloeser(m_modell->fehlerZaehler());
        // Queued, so that it runs once the current signal has been handled. With `rolle` as the
        // context object the call is dropped if the sheet is destroyed before then.
        QMetaObject::invokeMethod(
            rolle,
            [rolle, zeile = QPointer(amOrt ? amOrt : m_meldungZeile)] {
                // The row under the place belongs to the built page, which another `zeigen` may
                // have replaced and deleted in the meantime.
                if (!zeile) return;
                // The line and the rebuilt page take their places first.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                rolle->ensureWidgetVisible(zeile);
            },
            Qt::QueuedConnection);
    });
    zeigen();
}

// Escape takes the place of the visible head's cancel button: while the form is shown that is its
// "Abbrechen" (back to the detail), otherwise "Fertig".
void TerminDetail::reject() {
    if (m_formular && m_stapel->currentWidget() == m_formular) {
        // Clicking the form's own button gives Escape the same effect as the button. `click()`
        // does nothing on a disabled button, so Escape is then ignored too.
        if (auto* abbrechen = m_formular->findChild<QPushButton*>(QStringLiteral("formularAbbrechen")))
            abbrechen->click();
        // Returns even if no such button is found: Escape never closes the whole sheet while the
        // form is shown.
        return;
    }
    // `QDialog::reject` is not called, because hiding the dialog here would bypass the model's
    // closing function.
    m_modell->schliessen();
}

void TerminDetail::loeschenFragen() {
    Dialoge::Frage frage;
    frage.name = QStringLiteral("terminLoeschenFrage");
    frage.titel = QStringLiteral("Termin löschen?");
    frage.text = QStringLiteral("Das lässt sich nicht rückgängig machen.");
    frage.knoepfe = {{QStringLiteral("loeschen"), QStringLiteral("Löschen"), Dialoge::Knopf::Rolle::zerstoerend},
                     {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), Dialoge::Knopf::Rolle::abbrechen}};
    frage.standard = QStringLiteral("abbrechen");
    frage.art = Dialoge::Frage::Art::warnung;
    Dialoge::fragen(this, frage, [this](const QString& antwort) {
        // The text must match the id given in `knoepfe`; any other answer changes nothing. The
        // model checks again whether it may delete, since the appointment can change while the
        // question is open.
        if (antwort == QStringLiteral("loeschen")) m_modell->loeschen();
    });
}

// Builds everything above the error line from one state of the appointment. The result has no
// parent yet: the caller must give it one and place it. Colours read with `jetzt()` in here are
// fixed until the next build.
QWidget* TerminDetail::seiteBauen(const Termin& t) {
    auto* teil = new QWidget;
    auto* l = new QVBoxLayout(teil);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(24);

    // Header.
    auto* kopf = new QVBoxLayout;
    kopf->setSpacing(8);
    const bool abgesagt = t.stand == Termin::Stand::abgesagt;
    auto* titel = new Beschriftung(
        t.titel,
        [abgesagt] {
            QFont f = RivurSchrift::serif(28, Textstil::titel2);
            // Set inside the function because the label is given the function, not a finished
            // font. `abgesagt` is captured as a copy, so the function does not depend on `t` after
            // this call.
            f.setStrikeOut(abgesagt);
            return f;
        },
        abgesagt ? RivurFarbe::textBlass : RivurFarbe::text, teil);
    titel->setObjectName(QStringLiteral("terminTitel"));
    titel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kopf->addWidget(titel);
    auto* zeit =
        (new Beschriftung(TerminDetailModell::zeitraumText(t), RivurSchrift::klein, RivurFarbe::textLeise, teil))
            ->benannt(QStringLiteral("terminZeit"));
    kopf->addWidget(zeit);
    kopf->addSpacing(4);
    auto* etikett = new StandEtikett(Termin::standTitel(t.stand), standFarbe(t.stand), false, teil);
    etikett->setObjectName(QStringLiteral("terminStand"));
    kopf->addWidget(etikett, 0, Qt::AlignLeft);
    l->addLayout(kopf);

    // Facts card.
    auto* karte = new Karte(16, 0, teil);
    karte->setObjectName(QStringLiteral("fakten"));
    auto* kl = new QVBoxLayout(karte);
    kl->setContentsMargins(16, 0, 16, 0);
    kl->setSpacing(0);
    // The model decides which rows appear and in what order; this loop only gives each name its
    // symbol, texts and action.
    for (const auto& [name, trenner] : TerminDetailModell::kartenZeilen(t)) {
        if (trenner) {
            auto* linie = new QHBoxLayout;
            // 32 is the symbol's width of 20 plus the row's spacing of 12, so the line starts
            // where the texts start.
            linie->setContentsMargins(32, 0, 0, 0);
            linie->addWidget((new Haarlinie(Qt::Horizontal, karte)));
            kl->addLayout(linie);
        }
        // `kartenZeilen` names "ort" only when the place is set, so `*t.ort` has a value in its
        // branch. The final `else` stands for "sichtbar", the one name left. The actions capture
        // no appointment: the model looks it up again at the click.
        QWidget* z = nullptr;
        if (name == QStringLiteral("ort"))
            z = faktZeile(
                name, QStringLiteral("mappin.and.ellipse"), QStringLiteral("Ort"), *t.ort,
                [this] { m_modell->ortOeffnen(); }, karte);
        else if (name == QStringLiteral("objekt"))
            z = faktZeile(
                name, QStringLiteral("house"), QStringLiteral("Objekt"), m_modell->objektName(t),
                [this] { m_modell->objektOeffnen(); }, karte);
        else if (name == QStringLiteral("kontakt"))
            z = faktZeile(
                name, QStringLiteral("person"), QStringLiteral("Kontakt"),
                t.kontaktName.value_or(QStringLiteral("Kontakt")), [this] { m_modell->kontaktOeffnen(); }, karte);
        else if (name == QStringLiteral("erinnerung"))
            z = faktZeile(name, t.erinnerungMinuten ? QStringLiteral("bell") : QStringLiteral("bell.slash"),
                          QStringLiteral("Erinnerung"), TerminDetailModell::erinnerungText(t), {}, karte);
        else
            z = faktZeile(
                name, t.fuerTeam ? QStringLiteral("person.2") : QStringLiteral("lock"), QStringLiteral("Sichtbar"),
                t.fuerTeam ? QStringLiteral("Für das ganze Team") : QStringLiteral("Nur für dich"), {}, karte);
        kl->addWidget(z);
        if (name == QStringLiteral("ort") && m_modell->meldungAmOrt()) {
            // A failed click on the place answers under its row, not at the end of the sheet.
            auto* zeile =
                symbolEtikett(QStringLiteral("exclamationmark.circle"), *m_modell->meldung(), RivurSchrift::fussnote(),
                              RivurFarbe::fehler, QStringLiteral("ortMeldung"), karte);
            // The row has a name of its own beside the label's "ortMeldung"; the failure handler
            // in the constructor searches for this one.
            zeile->setObjectName(QStringLiteral("ortMeldungZeile"));
            // Indented by 32 like the separators, under the text of the place.
            zeile->setContentsMargins(32, 0, 0, 12);
            // The failure handler gets this effect back through `graphicsEffect()` of the row.
            Ruetteleffekt::anbringen(zeile, m_uhr);
            kl->addWidget(zeile);
        }
    }
    l->addWidget(karte);

    // Notes, also when empty.
    if (t.notizen) {
        auto* n = new QVBoxLayout;
        n->setSpacing(8);
        n->addWidget(new Beschriftung(QStringLiteral("Notizen"), RivurSchrift::ueberschrift, RivurFarbe::text, teil));
        auto* text = (new Beschriftung(*t.notizen, RivurSchrift::text, RivurFarbe::textLeise, teil))
                         ->benannt(QStringLiteral("terminNotizen"));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        n->addWidget(text);
        l->addLayout(n);
    }

    if (m_modell->darfAendern()) {
        auto* stand = new QVBoxLayout;
        stand->setSpacing(12);
        stand->addWidget(new Beschriftung(QStringLiteral("Stand"), RivurSchrift::ueberschrift, RivurFarbe::text, teil));
        auto* pillen = new QHBoxLayout;
        pillen->setSpacing(8);
        // `offen` has no pill. It is reached by clicking the chosen pill again, which
        // `standSetzen` turns into `offen`.
        const std::pair<Termin::Stand, const char*> staende[] = {{Termin::Stand::bestaetigt, "bestaetigt"},
                                                                 {Termin::Stand::wahrgenommen, "wahrgenommen"},
                                                                 {Termin::Stand::abgesagt, "abgesagt"}};
        for (const auto& [s, roh] : staende) {
            const bool gewaehlt = t.stand == s;
            auto* pille = new QPushButton(teil);
            pille->setObjectName(QStringLiteral("pille_") + QLatin1String(roh));
            pille->setCheckable(true);
            // A click toggles a checkable button by itself, but what counts is the stored state:
            // the model signals, the page is rebuilt and each pill is set from `t` again.
            pille->setChecked(gewaehlt);
            // The model signals at the start and at the end of a change, so the pills are rebuilt
            // disabled and later enabled again.
            pille->setEnabled(!m_modell->arbeitet());
            pille->setMinimumHeight(44);
            // The dot with 2 points of room after it: with the button's own gap 6 points to the text.
            QPixmap punkt(16, 12);
            // Drawn at twice the icon size of 8 by 6: the circle of 12 shows as 6, and the 4 left
            // of the width of 16 as the 2 points of room. A new pixmap has undefined contents,
            // hence the transparent fill.
            punkt.fill(Qt::transparent);
            {
                // The inner block ends the painter before the pixmap is made into an icon.
                QPainter maler(&punkt);
                maler.setRenderHint(QPainter::Antialiasing);
                maler.setPen(Qt::NoPen);
                maler.setBrush(standFarbe(s).jetzt());
                maler.drawEllipse(QRectF(0, 0, 12, 12));
            }
            pille->setIcon(QIcon(punkt));
            pille->setIconSize(QSize(8, 6));
            pille->setText(Termin::standTitel(s));
            pille->setFont(RivurSchrift::stil(Textstil::untertitel, gewaehlt ? QFont::DemiBold : QFont::Medium));
            // A radius of 22 is half the minimum height of 44 and makes the ends round. The
            // colours go in as #AARRGGBB, which Qt style sheets read with the alpha first.
            pille->setStyleSheet(
                QStringLiteral("QPushButton { border-radius: 22px; padding: 0 10px; border: 1px solid %1; "
                               "background: %2; color: %3; }")
                    .arg((gewaehlt ? RivurFarbe::textBlass : RivurFarbe::linie).jetzt().name(QColor::HexArgb),
                         (gewaehlt ? RivurFarbe::flaeche : RivurFarbe::karte).jetzt().name(QColor::HexArgb),
                         RivurFarbe::text.jetzt().name(QColor::HexArgb)));
            connect(pille, &QPushButton::clicked, this, [this, s = s] { m_modell->standSetzen(s); });
            pillen->addWidget(pille, 1);
        }
        stand->addLayout(pillen);
        stand->addSpacing(8);
        // A link in the error colour with its symbol, which follow the appearance.
        auto* loeschen = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Termin löschen"), m_uhr, teil);
        loeschen->setObjectName(QStringLiteral("terminLoeschen"));
        loeschen->setzeSymbol(QStringLiteral("trash"));
        loeschen->setEnabled(!m_modell->arbeitet());
        loeschen->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
        knopfFarbeBinden(loeschen, RivurFarbe::fehler);
        connect(loeschen, &QAbstractButton::clicked, this, &TerminDetail::loeschenFragen);
        stand->addWidget(loeschen, 0, Qt::AlignLeft);
        l->addLayout(stand);
    } else {
        l->addWidget(
            symbolEtikett(QStringLiteral("person.2"),
                          QStringLiteral("Diesen Termin hat jemand anderes im Team angelegt. Ändern kann ihn nur, "
                                         "wer ihn angelegt hat."),
                          RivurSchrift::klein(), RivurFarbe::textLeise, QStringLiteral("nurErsteller"), teil));
    }
    return teil;
}

// Serves the form as well as the returning detail page. The attribute is taken from the
// backgrounds before the fade begins and is not set again afterwards.
void TerminDetail::einblenden(QWidget& seite) {
    // A background inside a fading page must not promise opaque painting: the window system
    // would keep the other page's pixels under it once the fade ends.
    for (RivurGrund* grund : seite.findChildren<RivurGrund*>()) grund->setAttribute(Qt::WA_OpaquePaintEvent, false);
    Bewegungen::blende(seite, true, Bewegung::sanft(), m_uhr);
}

// Brings the sheet in line with the model and can run any number of times. The form has
// precedence: while it stands, the page beneath is left as it was and is rebuilt only when the
// form goes.
void TerminDetail::zeigen() {
    const auto t = m_modell->termin();
    // Without an appointment `darfAendern` is false, so the button is also hidden over the loading
    // and not-found views.
    m_bearbeiten->setVisible(m_modell->darfAendern());
    // Stands before the early returns, so the history gets new names in every state of the sheet.
    m_verlauf->setzeNamen(m_modell->namen());

    // If the appointment disappears during editing, this fails although editing is still on: the
    // form is taken down below and the not-found or loading view appears.
    if (m_modell->bearbeiten() && t) {
        // Built once per edit. Later signals find the form in place and leave it, with what has
        // been typed, alone.
        if (!m_formular) {
            // The form's model lives exactly as long as the form.
            ModellBesitz besitz;
            auto& form = besitz.nehmen(m_formularBauen(*t));
            connect(&form, &TerminFormularModell::fertig, m_modell, &TerminDetailModell::formularFertig);
            // Moving `besitz` hands on the ownership, not the model itself, so the reference
            // `form` stays valid.
            auto* w = new MitModellen<TerminFormular>(std::move(besitz), form, m_stapel);
            m_formular = w;
            m_stapel->addWidget(w);
        }
        // Each side comes in with a fade.
        if (m_stapel->currentWidget() != m_formular) {
            m_stapel->setCurrentWidget(m_formular);
            einblenden(*m_formular);
        }
        return;
    }
    if (m_formular) {
        m_stapel->setCurrentIndex(0);
        einblenden(*m_stapel->currentWidget());
        // Not deleted at once: the way here can lead from the form's `fertig` signal through
        // `formularFertig` and `geaendert`, and the emitting model belongs to the form.
        m_formular->deleteLater();
        // Lets the next edit build a new form from the appointment as it is then.
        m_formular = nullptr;
    }
    if (!t) {
        // The last built page stays behind on page 0 and is replaced when the appointment can be
        // found again.
        m_inhalt->setCurrentIndex(m_modell->laedt() ? 1 : 2);
        return;
    }
    m_inhalt->setCurrentIndex(0);
    if (m_seite) {
        m_seite->hide();
        // Deleted later because a pill's click can lead straight here: `standSetzen` signals at
        // once, and the pill on this page is still handling its click. Hidden until then, the old
        // page takes no room in the layout.
        m_seite->deleteLater();
    }
    m_seite = seiteBauen(*t);
    // The error line never leaves the scrolled column, so its parent is the widget the new page
    // belongs in.
    m_seite->setParent(m_meldungZeile->parentWidget());
    m_seiteLayout->insertWidget(0, m_seite);
    const QString meldung = m_modell->meldung().value_or(QString());
    m_meldung->setText(meldung);
    // A message about the place already stands under its row in the page and is not shown a second
    // time here.
    m_meldungZeile->setVisible(!meldung.isEmpty() && !m_modell->meldungAmOrt());
}
