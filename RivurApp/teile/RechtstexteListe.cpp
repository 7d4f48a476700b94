/*
 * Shows the legal texts as a stack of pages under one shared head. The list is the bottom page and
 * stays for the widget's lifetime; a pressed row builds a reader or the withdrawal form, puts it
 * on top, and going back removes it again. The number of pages is the navigation state: more than
 * one means there is something to go back to. Each change of the stack is followed by a refresh of
 * the head, which takes its title from the window title of the page on top.
 */
#include "teile/RechtstexteListe.h"

#include "teile/RechtstextAnsicht.h"
#include "teile/Textzeile.h"
#include "teile/WiderrufAnsicht.h"
#include "teile/WiderrufModell.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Darstellung.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Symbole.h"
#include "modell/ModellBesitz.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// A row of the list: its label and a chevron, the whole row pressable.
class Zeile : public RivurKnopf {
public:
    // `symbol` may be empty, which leaves out the icon and starts the label further left.
    Zeile(const QString& symbol, const QString& titel, Uhr& uhr, QWidget* eltern)
        : RivurKnopf(Stil::druck, titel, uhr, eltern), m_symbol(symbol) {
        setFont(RivurSchrift::text());
        setAccessibleName(titel);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumHeight(44);
    }
    QSize sizeHint() const override { return {200, 44}; }

protected:
    // Without an icon, a row 200 wide starts its label at 16 and gives it 200 - 16 - 36 = 148, so
    // it ends at 164. The chevron begins at 172, which leaves a gap of 8. An icon moves only the
    // label's start; the right edge stays.
    void beschriftungMalen(QPainter& p, const QRectF& innen) override {
        qreal x = innen.left() + 16;
        if (!m_symbol.isEmpty()) {
            Symbole::malen(p, QRectF(x + 2, innen.center().y() - 10, 20, 20), m_symbol, RivurFarbe::gold.jetzt());
            x += ZeilenLabel::titelX;
        }
        p.setFont(font());
        p.setPen(RivurFarbe::text.jetzt());
        const QRectF text(x, innen.top(), innen.right() - x - 36, innen.height());
        // The title is shortened on painting, to the width the row has at that moment. The
        // accessible name keeps the full title.
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font()).elidedText(this->text(), Qt::ElideRight, text.width()));
        Symbole::malen(p, QRectF(innen.right() - 28, innen.center().y() - 8, 16, 16), QStringLiteral("chevron.right"),
                       RivurFarbe::textBlass.jetzt());
    }

private:
    QString m_symbol;
};

// A group of rows in one card, with hairlines between them.
QWidget* gruppe(const QList<QWidget*>& zeilen, QWidget* eltern) {
    auto* karte = new Karte(12, 0, eltern);
    auto* spalte = new QVBoxLayout(karte);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    for (int i = 0; i < zeilen.size(); ++i) {
        // Three rows get two lines, above the second and the third; a single row gets none.
        if (i > 0) {
            auto* linie = new QWidget(karte);
            linie->setFixedHeight(1);
            linie->setAutoFillBackground(true);
            farbeBinden(linie, RivurFarbe::linie, {QPalette::Window});
            spalte->addWidget(linie);
        }
        // The rows were created on the page itself; from here on the card is their parent and
        // deletes them with itself.
        zeilen[i]->setParent(karte);
        spalte->addWidget(zeilen[i]);
    }
    return karte;
}
}  // namespace

RechtstexteListe::RechtstexteListe(QList<Katalog::Rechtstext> texte, std::optional<RechtlichesZiel> start,
                                   WiderrufFabrik neuesWiderruf, QString seitenHost, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern),
      m_texte(std::move(texte)),
      m_neuesWiderruf(std::move(neuesWiderruf)),
      m_seitenHost(std::move(seitenHost)),
      m_uhr(&uhr) {
    setObjectName(QStringLiteral("rechtstexteListe"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    // The kit's head: "Zurück" at the cancel place, the page's title, the closing button the
    // sheet hands over (`setzeAbschluss`) at the confirm place.
    m_zurueck = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Zurück"), uhr, this);
    m_zurueck->setObjectName(QStringLiteral("zurueck"));
    m_zurueck->setzeSymbol(QStringLiteral("chevron.left"));
    m_zurueck->setFont(RivurSchrift::text());
    farbeBinden(m_zurueck, RivurFarbe::gold);
    // The button keeps its room while hidden, so the head's arrangement does not shift between the
    // list and a subpage.
    QSizePolicy halten = m_zurueck->sizePolicy();
    halten.setRetainSizeWhenHidden(true);
    m_zurueck->setSizePolicy(halten);
    m_titel = textzeile(QStringLiteral("navigationTitel"), RivurSchrift::ueberschrift(), RivurFarbe::text, this,
                        Qt::AlignHCenter);
    // textzeile() turns wrapping on; the head's title has to stay on one line.
    m_titel->setWordWrap(false);
    m_abschlussPlatz = new QWidget(this);
    auto* abschlussReihe = new QHBoxLayout(m_abschlussPlatz);
    abschlussReihe->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new BlattKopf(m_titel, m_zurueck, m_abschlussPlatz, this);
    m_kopf = kopf;
    kopf->setObjectName(QStringLiteral("navigationKopf"));
    aussen->addWidget(kopf);

    m_stapel = new QStackedWidget(this);
    aussen->addWidget(m_stapel, 1);

    // The list page.
    auto* rollen = new QScrollArea(m_stapel);
    rollen->setObjectName(QStringLiteral("rechtstexteSeite"));
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto* grund = new RivurGrund(false, rollen);
    auto* spalte = new QVBoxLayout(grund);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(24);
    // With no texts the card is left out altogether, and the withdrawal row is the page's only
    // entry.
    if (!m_texte.isEmpty()) {
        QList<QWidget*> zeilen;
        for (const Katalog::Rechtstext& t : m_texte) {
            auto* z = new Zeile(QString(), t.titel, uhr, grund);
            z->setObjectName(QStringLiteral("rechtstext_") + t.slug);
            // The text is captured by value, because the loop's reference is gone by the time the
            // row is pressed.
            connect(z, &QAbstractButton::clicked, this, [this, t] { oeffnen(RechtlichesZiel::zuText(t)); });
            zeilen << z;
        }
        spalte->addWidget(gruppe(zeilen, grund));
    }
    auto* widerruf = new Zeile(QStringLiteral("arrow.uturn.backward"), WiderrufRegeln::knopfWiderrufen(), uhr, grund);
    widerruf->setObjectName(QStringLiteral("widerrufZeile"));
    connect(widerruf, &QAbstractButton::clicked, this, [this] { oeffnen(RechtlichesZiel::widerruf()); });
    const FormAbschnitt abschnitt = formAbschnitt(
        {}, gruppe({widerruf}, grund),
        QStringLiteral("Für Eigentümer und Käufer (Verbraucher). Einen Grund müssen Sie nicht angeben."), grund);
    abschnitt.fuss->setObjectName(QStringLiteral("widerrufFuss"));
    spalte->addWidget(abschnitt.abschnitt);
    spalte->addStretch(1);
    rollen->setWidget(grund);
    // Never shown as a window of its own: kopfZeigen() reads this title for the head.
    rollen->setWindowTitle(QStringLiteral("Rechtliches"));
    m_liste = rollen;
    // The list has to go in first. zurueck() and kopfZeigen() take a stack of one page to be the
    // list alone.
    m_stapel->addWidget(m_liste);

    connect(m_zurueck, &QAbstractButton::clicked, this, &RechtstexteListe::zurueck);
    // Opening needs the finished stack and head, so it comes last. The refresh after it serves the
    // case without a start destination.
    if (start) oeffnen(*start);
    kopfZeigen();
}

// Builds a new page on each call and puts it on top; the same destination opened twice lies there
// twice. The head is refreshed after the page has become the current one, since it reads that
// page's title.
void RechtstexteListe::oeffnen(const RechtlichesZiel& ziel) {
    QWidget* seite = nullptr;
    if (ziel.istWiderruf()) {
        ModellBesitz besitz;
        // The reference is taken in a statement of its own, because the next one moves the holder
        // and the order in which arguments are evaluated is not fixed. The factory must be set, as
        // calling an empty std::function throws.
        auto& modell = besitz.nehmen(m_neuesWiderruf());
        seite = new MitModellen<WiderrufAnsicht>(std::move(besitz), modell, *m_uhr, m_stapel);
    } else {
        // The text surely has a value here, as istWiderruf() is true exactly when it has none.
        seite = new RechtstextAnsicht(*ziel.text, m_seitenHost, m_stapel);
        seite->setWindowTitle(ziel.text->titel);
    }
    m_stapel->addWidget(seite);
    m_stapel->setCurrentWidget(seite);
    kopfZeigen();
}

// Pages are appended, so the last index is the top. With three pages, index 2 is removed and index
// 1 becomes current. The list itself is never removed.
void RechtstexteListe::zurueck() {
    if (m_stapel->count() <= 1) return;
    QWidget* seite = m_stapel->widget(m_stapel->count() - 1);
    m_stapel->removeWidget(seite);
    // removeWidget() does not delete the page. Deletion waits for the event loop, in case the call
    // came from a handler inside that page.
    seite->deleteLater();
    m_stapel->setCurrentIndex(m_stapel->count() - 1);
    kopfZeigen();
}

QWidget* RechtstexteListe::oben() const { return m_stapel->currentWidget(); }

void RechtstexteListe::setzeAbschluss(QWidget* knopf) {
    knopf->setParent(m_abschlussPlatz);
    m_abschlussPlatz->layout()->addWidget(knopf);
    // The head gives the button the confirm place's emphasis.
    if (auto* kopf = qobject_cast<BlattKopf*>(m_kopf)) kopf->setzeBestaetigenBetont(true);
}

// The flag must change before the refresh, since only then does kopfZeigen() pass the top page's
// title on to this widget's own window title. Nothing in this class takes the head back
// afterwards.
void RechtstexteListe::leisteAbgeben() {
    m_eigeneLeiste = false;
    m_kopf->hide();
    kopfZeigen();
}

// False tells the host that the list is already on top and no step back was made here.
bool RechtstexteListe::unterseiteZurueck() {
    if (m_stapel->count() <= 1) return false;
    zurueck();
    return true;
}

void RechtstexteListe::kopfZeigen() {
    m_zurueck->setVisible(m_stapel->count() > 1);
    m_titel->setText(oben()->windowTitle());
    if (!m_eigeneLeiste) setWindowTitle(oben()->windowTitle());
}
