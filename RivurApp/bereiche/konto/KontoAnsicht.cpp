/*
 * Shows the account form and the pages opened from it as a stack under one shared head. Rows call
 * oeffnen, which pushes a page, and zurueck pops it; pfadSetzen replaces the whole path. m_pfad
 * and m_stapel move together: the stack holds the root form at index 0 plus one widget per path
 * entry. Pages talk to the head without knowing this class, through their window title, the
 * dynamic property "zurueckGesperrt" and a method named "verwerfen". After a change of page, title
 * or lock, kopfZeigen derives the head anew from the page on top.
 */
#include "bereiche/konto/KontoAnsicht.h"

#include "bereiche/konto/KontoModell.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Stil.h"
#include "design/Grund.h"
#include "design/InitialenKreis.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Unterseiten.h"
#include "modell/Dialoge.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A row of the form: symbol, title (and a hint below it), a chevron when it leads to a page.
class Zeile : public RivurKnopf {
public:
    Zeile(const QString& symbol, const QString& titel, const QString& hinweis, Farbe farbe, bool chevron, Uhr& uhr,
          QWidget* eltern)
        : RivurKnopf(Stil::druck, titel, uhr, eltern),
          m_symbol(symbol),
          m_hinweis(hinweis),
          m_farbe(farbe),
          m_chevron(chevron) {
        setFont(RivurSchrift::text());
        // Title and hint are painted as separate lines but announced as one name, with a comma
        // between them.
        setAccessibleName(hinweis.isEmpty() ? titel : titel + QStringLiteral(", ") + hinweis);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // hoehe() reads m_hinweis, so it may be called only once the initialiser list has run.
        setMinimumHeight(hoehe());
    }
    QSize sizeHint() const override { return {200, hoehe()}; }

protected:
    void beschriftungMalen(QPainter& p, const QRectF& innen) override {
        const double blass = isEnabled() ? 1.0 : 0.45;
        const qreal x = innen.left() + 16;
        const QColor farbe = m_farbe.mit(blass);
        // Rows in the normal text colour get a gold symbol; a row in another colour, such as the
        // red ones for sign-out and deletion, has its symbol in that colour too.
        Symbole::malen(p, QRectF(x + 2, innen.center().y() - 10, 20, 20), m_symbol,
                       m_farbe == RivurFarbe::text ? RivurFarbe::gold.mit(blass) : farbe);
        const qreal tx = x + ZeilenLabel::titelX;
        // The chevron is 16 wide and starts 28 before the right edge, so reserving 36 leaves a gap
        // of 8 between it and the text. Without a chevron only the margin of 12 remains.
        const qreal breite = innen.right() - tx - (m_chevron ? 36 : 12);
        p.setFont(font());
        p.setPen(farbe);
        if (m_hinweis.isEmpty()) {
            const QRectF text(tx, innen.top(), breite, innen.height());
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(font()).elidedText(this->text(), Qt::ElideRight, breite));
        } else {
            const QFontMetricsF oben(font());
            const QFont klein = RivurSchrift::fussnote();
            const QFontMetricsF unten(klein);
            // Both lines are centred as one block with 2 between them: with line heights of 20 and
            // 16 the block is 38 high and starts 19 above the centre.
            const qreal y = innen.center().y() - (oben.height() + 2 + unten.height()) / 2;
            p.drawText(QRectF(tx, y, breite, oben.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       oben.elidedText(this->text(), Qt::ElideRight, breite));
            p.setFont(klein);
            p.setPen(RivurFarbe::textLeise.mit(blass));
            p.drawText(QRectF(tx, y + oben.height() + 2, breite, unten.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       unten.elidedText(m_hinweis, Qt::ElideRight, breite));
        }
        if (m_chevron)
            Symbole::malen(p, QRectF(innen.right() - 28, innen.center().y() - 8, 16, 16),
                           QStringLiteral("chevron.right"), RivurFarbe::textBlass.mit(blass));
    }

private:
    // Serves as both minimum height and size hint, and the vertical policy is Fixed, so a row with
    // a hint is 58 high and one without is 44.
    int hoehe() const { return m_hinweis.isEmpty() ? 44 : 58; }
    QString m_symbol, m_hinweis;
    Farbe m_farbe;
    bool m_chevron;
};

// A section of rows in one card, hairlines between them.
QWidget* gruppe(const QList<QWidget*>& zeilen, QWidget* eltern) {
    auto* karte = new Karte(12, 0, eltern);
    auto* spalte = new QVBoxLayout(karte);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    for (int i = 0; i < zeilen.size(); ++i) {
        // The line goes above each row but the first, so four rows get three lines and a single
        // row none.
        if (i > 0) spalte->addWidget(new Haarlinie(Qt::Horizontal, karte));
        // The rows were created as children of the form; from here on the card owns them.
        zeilen[i]->setParent(karte);
        spalte->addWidget(zeilen[i]);
    }
    return karte;
}

QString seitenSymbol(KontoSeite s) {
    // There is no default case, so a compiler that checks switches over enums can point out a page
    // without a symbol. The return below covers only values outside the enumerators.
    switch (s) {
    case KontoSeite::profil: return QStringLiteral("person.text.rectangle");
    case KontoSeite::team: return QStringLiteral("person.2");
    case KontoSeite::portale: return QStringLiteral("globe");
    case KontoSeite::social: return QStringLiteral("link");
    case KontoSeite::expose: return QStringLiteral("paintpalette");
    case KontoSeite::wasserzeichen: return QStringLiteral("seal");
    case KontoSeite::sicherheit: return QStringLiteral("lock.shield");
    case KontoSeite::rechtliches: return QStringLiteral("doc.text");
    case KontoSeite::loeschen: return QStringLiteral("person.crop.circle.badge.xmark");
    }
    return {};
}

}  // namespace

// The order matters: the head's widgets and the stack must exist before pfadSetzen, which ends in
// kopfZeigen and touches them all. The model and the clock are kept by reference and pointer, so
// both must outlive this widget.
KontoAnsicht::KontoAnsicht(KontoModell& modell, SeitenBau seiteBauen, AbschnittBau mitteilungenBauen, Uhr& uhr,
                           QWidget* eltern)
    : QWidget(eltern),
      m_modell(modell),
      m_seiteBauen(std::move(seiteBauen)),
      m_mitteilungenBauen(std::move(mitteilungenBauen)),
      m_uhr(&uhr) {
    setObjectName(QStringLiteral("kontoAnsicht"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    // The kit's head: "Zurück" (or "Verwerfen") at the cancel place, the title centred over the
    // whole width whichever of them stands there, "Fertig" at the confirm place.
    m_zurueck = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Zurück"), uhr, this);
    m_zurueck->setObjectName(QStringLiteral("kontoZurueck"));
    m_zurueck->setzeSymbol(QStringLiteral("chevron.left"));
    m_zurueck->setFont(RivurSchrift::text());
    farbeBinden(m_zurueck, RivurFarbe::gold);
    QSizePolicy halten = m_zurueck->sizePolicy();
    // The hidden button still claims its space in the layout, so hiding it on the root form does
    // not free the room it takes.
    halten.setRetainSizeWhenHidden(true);
    m_zurueck->setSizePolicy(halten);
    m_titel = (new Beschriftung(QString(), RivurSchrift::ueberschrift, RivurFarbe::text, this))
                  ->benannt(QStringLiteral("kontoTitel"));
    m_titel->setWordWrap(false);
    m_titel->setAlignment(Qt::AlignCenter);
    auto* fertigKnopf = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Fertig"), uhr, this);
    fertigKnopf->setObjectName(QStringLiteral("kontoFertig"));
    // The confirm place is the emphasised one, as in every sheet head.
    fertigKnopf->setFont(RivurSchrift::stil(Textstil::text, QFont::DemiBold));
    farbeBinden(fertigKnopf, RivurFarbe::gold);
    // A page with unsaved changes sets "zurueckGesperrt": its "Verwerfen" stands in for "Zurück".
    // Gold text in the cancellation place, like "Zurück" and "Fertig" beside it.
    m_verwerfen = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Verwerfen"), uhr, this);
    m_verwerfen->setObjectName(QStringLiteral("kontoVerwerfen"));
    m_verwerfen->setFont(RivurSchrift::text());
    farbeBinden(m_verwerfen, RivurFarbe::gold);
    m_verwerfen->hide();
    auto* navigation = new BlattKopf(m_titel, BlattKopf::platz({m_verwerfen, m_zurueck}, this), fertigKnopf, this);
    navigation->setObjectName(QStringLiteral("kontoNavigation"));
    aussen->addWidget(navigation);

    m_stapel = new QStackedWidget(this);
    // The form must be the first widget added: pfadSetzen treats index 0 as the root and never
    // removes it.
    m_stapel->addWidget(formBauen());
    aussen->addWidget(m_stapel, 1);

    connect(m_zurueck, &QAbstractButton::clicked, this, &KontoAnsicht::zurueck);
    // The page is looked up at the time of the click and called by name. A page that sets
    // "zurueckGesperrt" therefore needs a slot or invokable method verwerfen() without parameters;
    // otherwise Qt finds nothing to call and the page stays locked.
    connect(m_verwerfen, &QAbstractButton::clicked, this,
            [this] { QMetaObject::invokeMethod(oben(), "verwerfen", Qt::DirectConnection); });
    connect(fertigKnopf, &QAbstractButton::clicked, this, &KontoAnsicht::fertig);
    // The labels used here are created in formBauen, which has already run at this point.
    connect(&m_modell, &KontoModell::kopfGeaendert, this, [this] {
        m_kopfZeile->setText(m_modell.kopfZeile());
        m_initialen->setzeInitialen(m_modell.initialen());
        m_kopf->setAccessibleName(m_modell.zugangsName());
    });
    pfadSetzen(m_modell.startPfad());
}

QWidget* KontoAnsicht::formBauen() {
    auto* rollen = new QScrollArea(m_stapel);
    rollen->setObjectName(QStringLiteral("kontoForm"));
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    // kopfZeigen reads the window title of the page on top, so this is what the head shows on the
    // root form.
    rollen->setWindowTitle(QStringLiteral("Konto"));
    auto* grund = new RivurGrund(false, rollen);
    auto* spalte = new QVBoxLayout(grund);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(24);

    // Makes the row for one page. Whether it is enabled is asked once, while the form is built;
    // the click handler keeps the page by value, since it outlives this call.
    auto zeile = [this, grund](KontoSeite seite, const QString& hinweis = {}, Farbe farbe = RivurFarbe::text) {
        auto* z = new Zeile(seitenSymbol(seite), m_modell.seitenTitel(seite), hinweis, farbe, true, *m_uhr, grund);
        z->setObjectName(QStringLiteral("kontoZeile-") + KontoSeiten::roh(seite));
        z->setEnabled(m_modell.gefuellt(seite));
        connect(z, &QAbstractButton::clicked, this, [this, seite] { oeffnen(seite); });
        return static_cast<QWidget*>(z);
    };

    // The header: initials, e-mail and the kind of account, read as one element.
    auto* kopf = new Karte(12, 0, grund);
    m_kopf = kopf;
    kopf->setObjectName(QStringLiteral("kontoKopf"));
    kopf->setAccessibleName(m_modell.zugangsName());
    kopf->setAccessibleDescription(m_modell.artZeile());
    // The card is no button, so it needs a focus policy of its own to be reached with Tab.
    kopf->setFocusPolicy(Qt::TabFocus);
    auto* kopfReihe = new QHBoxLayout(kopf);
    kopfReihe->setContentsMargins(16, 4 + 12, 16, 4 + 12);
    kopfReihe->setSpacing(16);
    m_initialen = new InitialenKreis(m_modell.initialen(), 52, std::nullopt, kopf);
    m_initialen->setObjectName(QStringLiteral("kontoInitialen"));
    kopfReihe->addWidget(m_initialen, 0, Qt::AlignVCenter);
    auto* zeilen = new QVBoxLayout;
    zeilen->setSpacing(4);
    m_kopfZeile = (new Beschriftung(m_modell.kopfZeile(), RivurSchrift::textBetont, RivurFarbe::text, kopf))
                      ->benannt(QStringLiteral("kontoEmail"));
    zeilen->addWidget(m_kopfZeile);
    zeilen->addWidget((new Beschriftung(m_modell.artZeile(), RivurSchrift::fussnote, RivurFarbe::textLeise, kopf))
                          ->benannt(QStringLiteral("kontoArt")));
    kopfReihe->addLayout(zeilen, 1);
    spalte->addWidget(kopf);

    spalte->addWidget(gruppe(
        {zeile(KontoSeite::profil), zeile(KontoSeite::team), zeile(KontoSeite::portale), zeile(KontoSeite::social)},
        grund));

    const FormAbschnitt expose =
        formAbschnitt(QStringLiteral("Exposé"),
                      gruppe({zeile(KontoSeite::expose), zeile(KontoSeite::wasserzeichen)}, grund), {}, grund);
    expose.kopf->setObjectName(QStringLiteral("kontoExposeTitel"));
    spalte->addWidget(expose.abschnitt);

    // The section is left out both when no builder was handed in and when the builder returns
    // null.
    if (m_mitteilungenBauen)
        if (QWidget* mitteilungen = m_mitteilungenBauen(grund)) spalte->addWidget(mitteilungen);

    spalte->addWidget(
        gruppe({zeile(KontoSeite::sicherheit, m_modell.sicherheitHinweis()), zeile(KontoSeite::rechtliches)}, grund));

    // No chevron, because this row leads to a question and not to a page.
    auto* abmeldenZeile = new Zeile(QStringLiteral("rectangle.portrait.and.arrow.right"), QStringLiteral("Abmelden"),
                                    QString(), RivurFarbe::fehler, false, *m_uhr, grund);
    abmeldenZeile->setObjectName(QStringLiteral("kontoAbmelden"));
    connect(abmeldenZeile, &QAbstractButton::clicked, this, &KontoAnsicht::abmeldenFragen);
    const FormAbschnitt abmelden = formAbschnitt({}, gruppe({abmeldenZeile}, grund), m_modell.fussText(), grund);
    abmelden.fuss->setObjectName(QStringLiteral("kontoFuss"));
    spalte->addWidget(abmelden.abschnitt);

    spalte->addWidget(gruppe({zeile(KontoSeite::loeschen, {}, RivurFarbe::fehler)}, grund));
    // Takes up the height left over, so that the groups keep theirs and stay at the top.
    spalte->addStretch(1);
    rollen->setWidget(grund);
    return rollen;
}

// Pushes one page and always adds exactly one widget and one path entry, even if the builder gives
// null: a bare placeholder then fills the place. Without it the path would be longer than the
// stack, and zurueck would remove the wrong widget.
void KontoAnsicht::oeffnen(KontoSeite seite) {
    QWidget* neu = m_modell.gefuellt(seite) && m_seiteBauen ? m_seiteBauen(seite, m_stapel) : nullptr;
    if (!neu) {
        // A page whose screen is not there yet.
        neu = new QWidget(m_stapel);
        neu->setObjectName(QStringLiteral("kontoPlatzhalter-") + KontoSeiten::roh(seite));
    }
    // A page's own title wins (the profile's "Profil", not its row's "Profil und Stammdaten"), so
    // the profile has one title from both of its rows.
    if (neu->windowTitle().isEmpty()) neu->setWindowTitle(m_modell.seitenTitel(seite));
    // A page with pages of its own names the one on top.
    connect(neu, &QWidget::windowTitleChanged, this, [this, neu] {
        // A page covered by another may still change its title; only the one on top may alter the
        // head.
        if (oben() == neu) kopfZeigen();
    });
    // Lets eventFilter notice when the page sets or clears "zurueckGesperrt".
    neu->installEventFilter(this);
    m_pfad.append(seite);
    m_stapel->addWidget(neu);
    // Adding a widget to a filled stack does not show it. It has to become the current one before
    // kopfZeigen, which asks oben().
    m_stapel->setCurrentWidget(neu);
    kopfZeigen();
}

void KontoAnsicht::pfadSetzen(const QList<KontoSeite>& pfad) {
    // Removes the pages from the top down to the root. removeWidget lowers the count at once,
    // which ends the loop; deleteLater alone would leave the page in the stack until the event
    // loop runs. Unlike zurueck, this does not ask zurueckGesperrt.
    while (m_stapel->count() > 1) {
        QWidget* seite = m_stapel->widget(m_stapel->count() - 1);
        m_stapel->removeWidget(seite);
        seite->deleteLater();
    }
    m_pfad.clear();
    m_stapel->setCurrentIndex(0);
    for (KontoSeite s : pfad) oeffnen(s);
    // Needed for an empty path, where no oeffnen has refreshed the head.
    kopfZeigen();
}

// A page that never set the property yields an invalid QVariant, which reads as false, so pages
// without unsaved changes need do nothing.
bool KontoAnsicht::zurueckGesperrt() const { return !m_pfad.isEmpty() && oben()->property("zurueckGesperrt").toBool(); }

// Watches two kinds of objects: the pages, for their lock property, and the window, for Escape.
// The event type is tested before each cast, which is what makes the static_cast valid.
bool KontoAnsicht::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::DynamicPropertyChange && objekt == oben() &&
        static_cast<QDynamicPropertyChangeEvent*>(ereignis)->propertyName() == "zurueckGesperrt")
        kopfZeigen();
    // Escape goes back one level like "Zurück" and closes the sheet only from the root form; it
    // leaves neither the page nor the sheet while a page holds unsaved changes.
    if (ereignis->type() == QEvent::KeyPress && objekt == window() && !m_pfad.isEmpty() &&
        static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Escape) {
        // The key counts as handled even if zurueck does nothing because of the lock; passed on,
        // it could close the surrounding dialog.
        zurueck();
        return true;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void KontoAnsicht::zurueck() {
    if (m_pfad.isEmpty() || zurueckGesperrt()) return;
    // A page with pages of its own gets the step first; true means it went back inside, and this
    // stack stays as it is.
    if (auto* innen = dynamic_cast<Unterseiten*>(oben()); innen && innen->unterseiteZurueck()) return;
    QWidget* seite = m_stapel->widget(m_stapel->count() - 1);
    m_stapel->removeWidget(seite);
    // Deleted later, not at once, because this call may come from a signal or event that the page
    // itself is still handling.
    seite->deleteLater();
    m_pfad.removeLast();
    // With two pages open the stack holds three widgets: index 2 is removed, the path shrinks to
    // one entry and index 1 becomes current.
    m_stapel->setCurrentIndex(m_stapel->count() - 1);
    kopfZeigen();
}

QWidget* KontoAnsicht::oben() const { return m_stapel->currentWidget(); }

void KontoAnsicht::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    // The surrounding window is looked up on showing, when the view sits in its final parent.
    // Showing it again does no harm, since Qt keeps a filter object only once per watched object.
    if (window() != this) window()->installEventFilter(this);
    // A start page from the model replaces the whole path with that single page; without one the
    // path stays as it was.
    if (auto start = m_modell.startNehmen()) pfadSetzen({*start});
}

void KontoAnsicht::kopfZeigen() {
    // The two buttons exclude each other: a locked page shows "Verwerfen", any other page
    // "Zurück", and the root form neither, as its path is empty.
    const bool gesperrt = zurueckGesperrt();
    m_zurueck->setVisible(!m_pfad.isEmpty() && !gesperrt);
    m_verwerfen->setVisible(gesperrt);
    m_titel->setText(oben()->windowTitle());
}

void KontoAnsicht::abmeldenFragen() {
    const Dialoge::Frage frage{
        .name = QStringLiteral("kontoAbmeldenFrage"),
        .titel = QStringLiteral("Auf diesem Gerät abmelden?"),
        .text = QString(),
        .knoepfe = {{QStringLiteral("abmelden"), QStringLiteral("Abmelden"), Dialoge::Knopf::Rolle::zerstoerend},
                    {QStringLiteral("abbrechen"), QStringLiteral("Abbrechen"), Dialoge::Knopf::Rolle::abbrechen}},
        .standard = QStringLiteral("abbrechen"),
    };
    Dialoge::fragen(this, frage, [this](const QString& antwort) {
        // Only the key of the destructive button signs out; any other answer changes nothing.
        if (antwort == QStringLiteral("abmelden")) m_modell.abmelden();
    });
}
