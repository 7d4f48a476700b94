#include "bereiche/objekte/ObjektListe.h"
#include "design/WeicheKante.h"
#include "design/KnopfSymbol.h"
#include "design/Sinnbild.h"
#include "design/Beschriftung.h"

#include "teile/ObjektListeModell.h"
#include "teile/ObjektZeileMaler.h"
#include "modell/AuswahlSpiegel.h"
#include "ansicht/FehlerKarte.h"
#include "design/Platzhalter.h"
#include "design/Darstellung.h"
#include "design/Eingabe.h"
#include "design/AuswahlPille.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Schrift.h"
#include "design/Werkzeugknopf.h"
#include "design/Symbole.h"
#include "design/Knopfname.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QPushButton>
#include <QToolButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
enum Seite { zeilenSeite, leerSeite, fehlerSeite, ladeSeite };

// Redacted cards in the shape of a listing row (the card, its photo, the title, address and
// price lines), so that the list does not move when the rows arrive.
class ZeilenPlatzhalter : public QWidget {
public:
    ZeilenPlatzhalter(int anzahl, QWidget* eltern) : QWidget(eltern), m_anzahl(anzahl) {
        setObjectName(QStringLiteral("zeilenPlatzhalter"));
        setAccessibleName(QStringLiteral("Lädt"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(m_anzahl * zeile);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor balken = LadePlatzhalter::farbe();
        auto strich = [&](const QRectF& r) {
            p.setPen(Qt::NoPen);
            p.setBrush(balken);
            p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        };
        using M = ObjektZeileMaler;
        for (int i = 0; i < m_anzahl; ++i) {
            const QRectF karte(0.5, i * zeile + 0.5, width() - 1.0, M::mindestHoehe - 1.0);
            p.setPen(QPen(RivurFarbe::linie.jetzt(), 1));
            p.setBrush(RivurFarbe::karte.jetzt());
            p.drawRoundedRect(karte, 24, 24);
            const QRectF foto(M::innen, i * zeile + M::innen, M::foto, M::foto);
            p.setPen(Qt::NoPen);
            p.setBrush(balken);
            p.drawRoundedRect(foto, 12, 12);
            const qreal links = foto.right() + 12, breite = std::max<qreal>(0, width() - M::innen - links);
            strich(QRectF(links, foto.top() + 4, breite * 0.6, 12));
            strich(QRectF(links, foto.top() + 26, breite * 0.42, 9));
            strich(QRectF(links, foto.bottom() - 12, breite * 0.3, 10));
        }
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (Darstellung::istWechsel(e)) update();
    }

private:
    static constexpr int zeile = ObjektZeileMaler::mindestHoehe + ObjektZeileMaler::luecke;
    int m_anzahl;
};
// The rows' view: with room to scroll past its last row by `unten` pixels, so the floating
// selection bar never covers a row for good.
class ZeilenAnsicht : public QListView {
public:
    using QListView::QListView;
    void setzeUnten(int unten) {
        if (m_unten == unten) return;
        m_unten = unten;
        updateGeometries();
    }

protected:
    void updateGeometries() override {
        QListView::updateGeometries();
        // Only where the rows scroll already: a range given to rows that fit would show the scroll
        // bar, narrow the viewport, lay the rows out again and take the range back, without end.
        if (QScrollBar* leiste = verticalScrollBar(); m_unten > 0 && leiste->maximum() > 0)
            leiste->setMaximum(leiste->maximum() + m_unten);
    }

private:
    int m_unten = 0;
};
}  // namespace

ObjektListe::ObjektListe(ObjektListeModell& modell, BildDaten& bilder, BildLadeDaten& lader, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("objektListe"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 0, 12, 0);
    spalte->setSpacing(12);

    auto* werkzeuge = new QHBoxLayout;
    m_werkzeuge = werkzeuge;
    // The title and the toolbar's symbols at the contacts' spacing: beside the guide at 960 the
    // row then has room for the shared bell, guide and account once its own actions have given
    // way into "…" (each of those keeps its spacing, at no width).
    werkzeuge->setSpacing(8);
    auto* titelText = new QLabel(QStringLiteral("Objekte"), this);
    titelText->setObjectName(QStringLiteral("listenTitel"));
    titelText->setFont(RivurSchrift::titel());
    werkzeuge->addWidget(titelText);
    werkzeuge->addStretch();
    auto* auswaehlen = new Werkzeugknopf(QStringLiteral("checkmark.circle"), QStringLiteral("Auswählen"), this);
    // In a narrow row (the list alone beside the guide) the symbol alone.
    auswaehlen->setzeSchmalMoeglich(true);
    m_auswaehlen = auswaehlen;
    m_auswaehlen->setObjectName(QStringLiteral("auswaehlen"));
    m_neu = new Werkzeugknopf(QStringLiteral("plus"), QStringLiteral("Neues Objekt"), this);
    m_neu->setObjectName(QStringLiteral("neuesObjekt"));
    m_neu->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_alleOderKeine = new Werkzeugknopf(QString(), QString(), this);
    m_alleOderKeine->setObjectName(QStringLiteral("alleOderKeine"));
    m_fertig = new Werkzeugknopf(QString(), QStringLiteral("Fertig"), this);
    m_fertig->setObjectName(QStringLiteral("fertig"));
    m_fertig->setFont(RivurSchrift::stil(Textstil::text, QFont::DemiBold));
    for (QWidget* k : std::initializer_list<QWidget*>{m_auswaehlen, m_neu, m_alleOderKeine, m_fertig})
        werkzeuge->addWidget(k);
    // The row keeps the height of its tallest control in either mode, so that entering the
    // selection mode moves neither the title nor the rows.
    m_zeilenHoehe = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    werkzeuge->addItem(m_zeilenHoehe);
    m_titel = titelText;
    spalte->addLayout(werkzeuge);

    QList<AuswahlPille::Option> optionen;
    for (ObjektFilter f : {ObjektFilter::alle, ObjektFilter::online, ObjektFilter::entwurf, ObjektFilter::archiv})
        optionen.append({int(f), titel(f)});
    m_filter = new AuswahlPille(optionen, int(ObjektFilter::alle), uhr, this);
    m_filter->setObjectName(QStringLiteral("filter"));
    spalte->addWidget(m_filter);

    m_inhalt = new QStackedWidget(this);
    m_liste = new ZeilenAnsicht(m_inhalt);
    m_liste->setObjectName(QStringLiteral("zeilen"));
    WeicheKante::setzen(m_liste);
    // Set before the model: with rows, the scroll mode lays every row out to keep the position.
    m_liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_liste->setUniformItemSizes(true);
    // Rows laid out a hundred at a time, the first ones before the first paint and the rest
    // between events: the list's first paint costs the same with a thousand listings or a hundred
    // thousand (one pass over every row takes about 10 ms at 100,000).
    m_liste->setLayoutMode(QListView::Batched);
    m_liste->setModel(&m_modell.zeilen());
    m_liste->setResizeMode(QListView::Adjust);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liste->setFrameShape(QFrame::NoFrame);
    RivurGrund::durchscheinen(m_liste);
    m_liste->setSelectionMode(QAbstractItemView::NoSelection);
    // The marked rows are the view's selection as well, so that assistive technology reads them
    // as selected (the painter draws from the model's roles, not from the selection).
    new AuswahlSpiegel(
        *m_liste->selectionModel(), ObjektZeilenModell::MarkierungRolle,
        [this] { return !m_modell.waehlen() || m_modell.markiert().isEmpty(); }, m_liste);
    m_maler = new ObjektZeileMaler(bilder, lader, m_liste);
    m_liste->setItemDelegate(m_maler);
    connect(m_maler, &ObjektZeileMaler::bildGeladen, m_liste->viewport(), qOverload<>(&QWidget::update));
    // The empty state: the house and a quiet line, centred, near the top of the column.
    auto* leerBlock = new QWidget(m_inhalt);
    leerBlock->setObjectName(QStringLiteral("leerBlock"));
    auto* leerSpalte = new QVBoxLayout(leerBlock);
    leerSpalte->setContentsMargins(0, 48, 0, 48);
    leerSpalte->setSpacing(12);
    auto* haus = new Sinnbild(QStringLiteral("house"), 30, RivurFarbe::textBlass, leerBlock);
    haus->setObjectName(QStringLiteral("leerSymbol"));
    leerSpalte->addWidget(haus, 0, Qt::AlignHCenter);
    m_leer = new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::textLeise, leerBlock);
    m_leer->setObjectName(QStringLiteral("leerHinweis"));
    m_leer->setAlignment(Qt::AlignHCenter);
    m_leer->setWordWrap(true);
    leerSpalte->addWidget(m_leer);
    leerSpalte->addStretch(1);
    auto* fehlerKarte = new QWidget(m_inhalt);
    auto* fehlerSpalte = new QVBoxLayout(fehlerKarte);
    m_fehler = new FehlerKarte(
        QString(), [this] { m_modell.laden(); }, uhr, fehlerKarte);
    fehlerSpalte->setContentsMargins(8, 20, 8, 20);
    fehlerSpalte->addWidget(m_fehler);
    fehlerSpalte->addStretch();
    // Five redacted rows in the shape of a listing row while the first load runs, where the
    // rows will stand.
    auto* laedt = new QWidget(m_inhalt);
    auto* laedtSpalte = new QVBoxLayout(laedt);
    laedtSpalte->setContentsMargins(0, 0, 0, 0);
    laedtSpalte->addWidget(new ZeilenPlatzhalter(5, laedt));
    laedtSpalte->addStretch(1);
    m_inhalt->insertWidget(zeilenSeite, m_liste);
    m_inhalt->insertWidget(leerSeite, leerBlock);
    m_inhalt->insertWidget(fehlerSeite, fehlerKarte);
    m_inhalt->insertWidget(ladeSeite, laedt);
    spalte->addWidget(m_inhalt, 1);

    // The trash entry under the archived listings: a card that is one button.
    m_papierkorb = new QPushButton(this);
    m_papierkorb->setObjectName(QStringLiteral("papierkorbEintrag"));
    m_papierkorb->setFlat(true);
    m_papierkorb->setMinimumHeight(52);
    m_papierkorb->setCursor(Qt::PointingHandCursor);
    auto* rand = new QVBoxLayout(m_papierkorb);
    rand->setContentsMargins(0, 0, 0, 0);
    auto* eintragKarte = new Karte(16, 0, m_papierkorb);
    eintragKarte->setAttribute(Qt::WA_TransparentForMouseEvents);
    rand->addWidget(eintragKarte);
    auto* eintrag = new QHBoxLayout(eintragKarte);
    eintrag->setContentsMargins(16, 0, 16, 0);
    eintrag->setSpacing(12);
    auto* eimer = new QLabel(eintragKarte);
    eimer->setPixmap(Symbole::icon(QStringLiteral("trash"), RivurFarbe::textLeise.jetzt()).pixmap(18, 18));
    eimer->setFixedWidth(24);
    auto* eintragText = new QLabel(QStringLiteral("Papierkorb"), eintragKarte);
    eintragText->setFont(RivurSchrift::textBetont());
    m_papierkorbZahl = new QLabel(eintragKarte);
    m_papierkorbZahl->setObjectName(QStringLiteral("papierkorbZahl"));
    m_papierkorbZahl->setFont(RivurSchrift::klein());
    auto* weiter = new QLabel(eintragKarte);
    weiter->setPixmap(Symbole::icon(QStringLiteral("chevron.right"), RivurFarbe::textBlass.jetzt()).pixmap(12, 12));
    for (auto* teil : {eimer, eintragText, m_papierkorbZahl, weiter})
        teil->setAttribute(Qt::WA_TransparentForMouseEvents);
    eintrag->addWidget(eimer);
    eintrag->addWidget(eintragText);
    eintrag->addStretch(1);
    eintrag->addWidget(m_papierkorbZahl);
    eintrag->addWidget(weiter);
    spalte->addSpacing(4);  // 16 above the entry with the column's spacing
    spalte->addWidget(m_papierkorb);
    // Takes the room below a short list, so that the entry stays under its rows.
    spalte->addStretch(0);

    // The selection bar: a glass capsule floating over the list's bottom edge; the rows pass
    // under it (`leisteLegen`).
    auto* glas = new GlasFlaeche(GlasFlaeche::Form::kapsel, 28, this);
    glas->setzeInteraktiv(true);
    m_leiste = glas;
    m_leiste->setObjectName(QStringLiteral("auswahlLeiste"));
    auto* leiste = new QHBoxLayout(m_leiste);
    leiste->setContentsMargins(12, 0, 12, 0);
    leiste->setSpacing(8);
    m_zaehler = new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::textLeise, m_leiste);
    m_zaehler->setObjectName(QStringLiteral("zaehler"));
    m_zaehler->setContentsMargins(8, 0, 0, 0);
    leiste->addWidget(m_zaehler);
    leiste->addStretch();
    auto bulkKnopf = [this, leiste](const QString& name, const QString& text, const QString& symbol, const Farbe& farbe,
                                    Mehrfach aktion) {
        auto* k = new QPushButton(m_leiste);
        k->setObjectName(name);
        knopfSymbol(k, symbol, farbe);
        knopfBenennen(k, text);
        k->setFlat(true);
        connect(k, &QPushButton::clicked, this, [this, aktion] { emit mehrfachGewuenscht(aktion); });
        leiste->addWidget(k);
        return k;
    };
    m_preis = bulkKnopf(QStringLiteral("preisAendern"), QStringLiteral("Preis ändern"), QStringLiteral("eurosign"),
                        RivurFarbe::text, Mehrfach::preis);
    m_archivieren = bulkKnopf(QStringLiteral("archivieren"), QStringLiteral("Archivieren"),
                              QStringLiteral("archivebox"), RivurFarbe::text, Mehrfach::archivieren);
    m_loeschen = bulkKnopf(QStringLiteral("loeschen"), QStringLiteral("Löschen"), QStringLiteral("trash"),
                           RivurFarbe::fehler, Mehrfach::loeschen);
    m_leiste->setMinimumHeight(56);
    m_spalte = spalte;

    connect(m_filter, &AuswahlPille::auswahlGeaendert, this,
            [this](const QVariant& w) { m_modell.setzeFilter(ObjektFilter(w.toInt())); });
    connect(m_liste, &QListView::clicked, this, [this](const QModelIndex& i) { m_modell.zeileGeklickt(i.row()); });
    connect(m_auswaehlen, &QToolButton::clicked, this, [this] { m_modell.setzeWaehlen(true); });
    connect(m_neu, &QToolButton::clicked, this, &ObjektListe::neuGewuenscht);
    connect(m_alleOderKeine, &QToolButton::clicked, this, [this] { m_modell.alleOderKeine(m_modell.sichtbareIds()); });
    connect(m_fertig, &QToolButton::clicked, this, [this] { m_modell.auswahlBeenden(); });
    connect(m_papierkorb, &QPushButton::clicked, this, &ObjektListe::papierkorbGewuenscht);
    for (auto signal : {&ObjektListeModell::ladeStandGeaendert, &ObjektListeModell::filterGeaendert,
                        &ObjektListeModell::waehlenGeaendert, &ObjektListeModell::objekteGeaendert,
                        &ObjektListeModell::markiertGeaendert, &ObjektListeModell::papierkorbGeaendert})
        connect(&m_modell, signal, this, &ObjektListe::zeigen);
    // Another filter shows its rows from the top.
    connect(&m_modell, &ObjektListeModell::filterGeaendert, m_liste, &QListView::scrollToTop);
    zeilenHoeheHalten();
    zeigen();
}

void ObjektListe::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!m_geladen && m_modell.ladeStand() == ObjektListeModell::Laden::nochNicht) m_modell.laden();
    m_geladen = true;
}

void ObjektListe::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange) m_liste->viewport()->update();
    if (Darstellung::istWechsel(e) || e->type() == QEvent::FontChange) zeilenHoeheHalten();
}

void ObjektListe::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    leisteLegen();
}

void ObjektListe::leisteLegen() {
    // 8 pixels in from the column's sides and its bottom; as high as it asks for.
    const QMargins rand = m_spalte->contentsMargins();
    const int hoehe = std::max(m_leiste->minimumHeight(), m_leiste->sizeHint().height());
    m_leiste->setGeometry(rand.left() + 8, height() - 8 - hoehe, width() - rand.left() - rand.right() - 16, hoehe);
    m_leiste->raise();
    static_cast<ZeilenAnsicht*>(m_liste)->setzeUnten(m_leiste->isVisibleTo(this) ? hoehe + 16 : 0);
}

void ObjektListe::zeilenHoeheHalten() {
    int hoehe = 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_titel, m_darstellung, m_auswaehlen, m_neu, m_alleOderKeine, m_fertig})
        if (w) hoehe = std::max(hoehe, w->sizeHint().height());
    if (m_zeilenHoehe->sizeHint().height() == hoehe) return;
    m_zeilenHoehe->changeSize(0, hoehe, QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_werkzeuge->invalidate();
}

void ObjektListe::setzeDarstellung(QWidget* darstellung) {
    m_darstellung = darstellung;
    darstellung->setParent(this);
    m_werkzeuge->insertWidget(m_werkzeuge->indexOf(m_auswaehlen), darstellung);
    zeilenHoeheHalten();
    zeigen();
}

void ObjektListe::zeigen() {
    using L = ObjektListeModell::Laden;
    const L stand = m_modell.ladeStand();
    if (stand == L::nochNicht || stand == L::laedt)
        m_inhalt->setCurrentIndex(ladeSeite);
    else if (stand == L::fehler && m_modell.leer())
        m_inhalt->setCurrentIndex(fehlerSeite);
    else
        m_inhalt->setCurrentIndex(m_modell.zeilen().rowCount() == 0 ? leerSeite : zeilenSeite);
    m_fehler->setzeMeldung(m_modell.meldung());
    m_leer->setText(m_modell.leerText());
    const bool waehlen = m_modell.waehlen();
    if (m_darstellung) m_darstellung->setVisible(!waehlen);
    m_auswaehlen->setVisible(!waehlen);
    m_auswaehlen->setEnabled(!m_modell.leer());
    m_neu->setVisible(!waehlen);
    m_alleOderKeine->setVisible(waehlen);
    m_alleOderKeine->setText(m_modell.alleOderKeineText());
    m_fertig->setVisible(waehlen);
    m_leiste->setVisible(waehlen);
    leisteLegen();
    m_zaehler->setText(m_modell.zaehlText());
    const bool markiert = !m_modell.markiert().isEmpty();
    // Secondary, and dimmed with the bar's buttons while nothing is marked.
    m_zaehler->setzeFarbe(markiert ? RivurFarbe::textLeise : RivurFarbe::textBlass);
    for (auto* k : {m_preis, m_archivieren, m_loeschen}) k->setEnabled(markiert);
    m_archivieren->setVisible(m_modell.filter() != ObjektFilter::archiv);
    const bool papierkorb = m_modell.zeigtPapierkorb();
    m_papierkorb->setVisible(papierkorb);
    // With the entry shown, the rows take only the height they need and the entry follows them.
    const int inhalt = m_spalte->indexOf(m_inhalt);
    m_spalte->setStretch(inhalt, papierkorb ? 0 : 1);
    m_spalte->setStretch(m_spalte->indexOf(m_papierkorb) + 1, papierkorb ? 1 : 0);
    int hoehe = QWIDGETSIZE_MAX;
    if (papierkorb) {
        if (m_inhalt->currentIndex() == zeilenSeite)
            hoehe = (ObjektZeileMaler::mindestHoehe + ObjektZeileMaler::luecke) * m_modell.zeilen().rowCount() +
                    2 * m_liste->frameWidth();
        else
            hoehe = m_inhalt->currentWidget()->sizeHint().height();
    }
    m_inhalt->setMaximumHeight(hoehe);
    m_papierkorbZahl->setText(QString::number(m_modell.papierkorbAnzahl()));
    // Each change of the listings passes here: the spoken name only when it changed.
    if (const QString name = m_modell.papierkorbBeschriftung(); name != m_papierkorb->accessibleName())
        m_papierkorb->setAccessibleName(name);
    if (m_filter->auswahl().toInt() != int(m_modell.filter())) m_filter->setzeAuswahl(int(m_modell.filter()));
}
