#include "bereiche/objekte/ObjektDetail.h"
#include "design/Zustandsknopf.h"
#include "modell/FehlerKarte.h"

#include "aufbau/ExposeFabrik.h"
#include "bereiche/fotos/ObjektGrundrisseKarte.h"
#include "bereiche/fotos/ObjektGrundrisseKarteModell.h"
#include "bereiche/objektlinks/EinblickKarte.h"
#include "bereiche/objektlinks/EinblickKarteModell.h"
#include "aufbau/ObjektLinksFabrik.h"

#include "bereiche/anfragen/ObjektAnfragenKarte.h"
#include "bereiche/anfragen/ObjektAnfragenKarteModell.h"
#include "bereiche/anfragen/ObjektTermineKarteModell.h"
#include "bereiche/angaben/AbschnittBearbeiten.h"
#include "bereiche/bewertung/BewertungPille.h"
#include "bereiche/angaben/AlleAngaben.h"
#include "bereiche/angaben/AlleAngabenModell.h"
#include "bereiche/objekte/AnlageEinheitenKarte.h"
#include "bereiche/objekte/AnlageEinheitenKarteModell.h"
#include "bereiche/fotos/Grossansicht.h"
#include "bereiche/fotos/GrossansichtModell.h"
#include "bereiche/objekte/ChecklisteKarte.h"
#include "bereiche/objekte/ImportPruefKarte.h"
#include "bereiche/objekte/ImportPruefKarteModell.h"
#include "bereiche/objekte/FotoLeiste.h"
#include "bereiche/objekte/ObjektChecklisteModell.h"
#include "bereiche/objekte/ObjektEntfernen.h"
#include "teile/ObjektListeModell.h"
#include "bereiche/portale/ObjektPortaleKarte.h"
#include "bereiche/objekte/OffMarketHinweis.h"
#include "bereiche/objekte/VerborgenImTextHinweis.h"
#include "teile/VerlaufKarte.h"
#include "bereiche/objekte/VerkaufsArtWahl.h"
#include "bereiche/objekte/VerkaufsArtWahlModell.h"
#include "teile/VerlaufKarteModell.h"
#include "design/Zustandsknopf.h"
#include "design/Eingabe.h"
#include "design/Stil.h"
#include "bereiche/objekte/WohnungenKarte.h"
#include "bereiche/objekte/WohnungenKarteModell.h"
#include "design/Beschriftung.h"
#include "design/Knopf.h"
#include "design/Etikett.h"
#include "design/Grund.h"
#include "design/FormatierterText.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Uebergang.h"
#include "design/Ueberschrift.h"
#include "design/Werkzeugknopf.h"
#include "kern/Format.h"
#include "kern/Text.h"
#include "model/Anlage.h"
#include "modell/BildKachelModell.h"
#include "bereiche/unterlagen/ObjektUnterlagenKarte.h"
#include "modell/Ausmustern.h"
#include "modell/Dialoge.h"
#include "zustand/AnfragenModell.h"
#include "daten/Dienste.h"
#include "daten/UploadWarteschlange.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

#include <QActionGroup>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QApplication>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace {
enum SeitenIndex { wartenSeite, fehlerSeite, inhaltSeite };

Beschriftung* text(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                   const QString& name = {}) {
    auto* l = new Beschriftung(t, std::move(schrift), farbe, eltern);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

// A toolbar button: its symbol alone, its name as tooltip and accessible name.
QToolButton* werkzeug(const QString& symbol, const QString& titel, const QString& name, QWidget* eltern) {
    auto* k = new Werkzeugknopf(symbol, titel, eltern);
    k->setObjectName(name);
    k->setToolButtonStyle(Qt::ToolButtonIconOnly);
    k->setMinimumSize(32, 32);
    return k;
}
// The page's scroll area. A focused control that a card hides, rebuilds or disables hands its
// focus on, and a plain scroll area would then scroll to the next control, wherever it lies:
// such a hand-over keeps the page where it is. Tab still scrolls to the control it reaches.
// Its width decides the page's layout; it changes also while the area is not the page shown (a
// stacked page keeps its old size until it comes up), so each new width lays the page out anew.
class SeitenRolle final : public QScrollArea {
public:
    SeitenRolle(std::function<void()> breiteGeaendert, QWidget* eltern)
        : QScrollArea(eltern), m_breiteGeaendert(std::move(breiteGeaendert)) {}

protected:
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        if (e->size().width() != e->oldSize().width() && m_breiteGeaendert) m_breiteGeaendert();
    }

    bool focusNextPrevChild(bool vor) override {
        const QWidget* vorher = QApplication::focusWidget();
        if (!vorher || (vorher->isVisible() && vorher->isEnabled())) return QScrollArea::focusNextPrevChild(vor);
        const int y = verticalScrollBar()->value();
        const bool weiter = QScrollArea::focusNextPrevChild(vor);
        verticalScrollBar()->setValue(y);
        return weiter;
    }

private:
    std::function<void()> m_breiteGeaendert;
};
}  // namespace

Grossansicht* ObjektDetail::grossansicht() const { return m_grossansicht.data(); }

ObjektDetail::ObjektDetail(ObjektDetailTeile teile, QUuid id, QWidget* eltern)
    : QWidget(eltern),
      m_teile(teile),
      m_uhr(teile.uhr),
      m_rollen(teile.uhr, this),
      m_modell(id, teile.dienste.objekte, teile.objekte) {
    setObjectName(QStringLiteral("objektDetail"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    // Toolbar: primary actions, then the secondary ones.
    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(12, 6, 12, 6);
    m_expose = werkzeug(QStringLiteral("doc.richtext"), QStringLiteral("Exposé"), QStringLiteral("expose"), this);
    m_links = werkzeug(QStringLiteral("link"), QStringLiteral("Link teilen"), QStringLiteral("linkTeilen"), this);
    m_bearbeiten = werkzeug(QStringLiteral("pencil"), QStringLiteral("Bearbeiten"), QStringLiteral("bearbeiten"), this);
    m_bearbeiten->setPopupMode(QToolButton::InstantPopup);
    m_bearbeiten->setMenu(new QMenu(m_bearbeiten));
    m_bearbeiten->menu()->setObjectName(QStringLiteral("bearbeitenMenue"));
    const auto& chat = Katalog::standard().objektChat;
    m_chat =
        werkzeug(QStringLiteral("sparkles"), chat ? chat->text(QStringLiteral("titel")) : QStringLiteral("Objekt-Chat"),
                 QStringLiteral("chat"), this);
    m_sprache =
        werkzeug(QStringLiteral("mic"), QStringLiteral("Per Sprache ergänzen"), QStringLiteral("sprache"), this);
    m_archiv =
        werkzeug(QStringLiteral("archivebox"), QStringLiteral("Archivieren"), QStringLiteral("archivieren"), this);
    m_loeschen = werkzeug(QStringLiteral("trash"), QStringLiteral("Objekt löschen"), QStringLiteral("loeschen"), this);
    // Chat and voice open the chat sheet, where there is one to build.
    for (auto* k : {m_chat, m_sprache}) k->setVisible(bool(m_teile.chatBlatt));
    for (auto* k : {m_expose, m_links, m_bearbeiten}) leiste->addWidget(k);
    // The navigation title between the two groups, elided when the column is narrow.
    m_navTitel = new Beschriftung(QStringLiteral("Objekt"), RivurSchrift::ueberschrift, RivurFarbe::text, this);
    m_navTitel->setObjectName(QStringLiteral("detailNavTitel"));
    m_navTitel->setWordWrap(false);
    m_navTitel->setAlignment(Qt::AlignCenter);
    m_navTitel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    alsUeberschrift(m_navTitel);
    leiste->addSpacing(8);
    leiste->addWidget(m_navTitel, 1);
    leiste->addSpacing(8);
    for (auto* k : {m_chat, m_sprache, m_archiv, m_loeschen}) leiste->addWidget(k);
    aussen->addLayout(leiste);

    m_seiten = new QStackedWidget(this);
    auto* laedt = new QWidget(m_seiten);
    laedt->setObjectName(QStringLiteral("detailLaedt"));
    (new QVBoxLayout(laedt))->addWidget(new KreiselAnsicht(Kreisel::Groesse::gross, &m_uhr, laedt), 0, Qt::AlignCenter);
    auto* fehlerKarte = new QWidget(m_seiten);
    fehlerKarte->setObjectName(QStringLiteral("detailFehlerKarte"));
    auto* fehlerSpalte = new QVBoxLayout(fehlerKarte);
    fehlerSpalte->setContentsMargins(20, 20, 20, 20);
    m_fehlerKarte = new FehlerKarte(
        QString(), [this] { m_modell.laden(); }, fehlerKarte);
    m_fehlerKarte->setObjectName(QStringLiteral("detailFehler"));
    m_fehlerKarte->setMaximumWidth(520);
    fehlerSpalte->addStretch();
    fehlerSpalte->addWidget(m_fehlerKarte, 0, Qt::AlignHCenter);
    fehlerSpalte->addStretch();

    m_rolle = new SeitenRolle(
        [this] {
            if (m_spalte) layoutWaehlen();
        },
        m_seiten);
    m_rolle->setObjectName(QStringLiteral("detailRolle"));
    m_rolle->setWidgetResizable(true);
    m_rolle->setFrameShape(QFrame::NoFrame);
    m_rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_innen = new QWidget(m_rolle);
    m_innen->setObjectName(QStringLiteral("detailInnen"));
    m_innenLayout = new QVBoxLayout(m_innen);
    m_innenLayout->setSpacing(0);
    m_kacheln = new BildKachelModell(m_teile.dienste.bilder, m_teile.dienste.bildLader, this);
    m_fotos = new FotoLeiste(*m_kacheln, m_innen);
    m_innenLayout->addWidget(m_fotos, 0, Qt::AlignHCenter);
    m_spalte = new QWidget(m_innen);
    m_spalte->setObjectName(QStringLiteral("detailInhalt"));
    m_spalteLayout = new QVBoxLayout(m_spalte);
    m_spalteLayout->setSpacing(24);
    m_innenLayout->addWidget(m_spalte, 0, Qt::AlignHCenter);
    m_innenLayout->addStretch();
    m_rolle->setWidget(m_innen);

    // Fixed blocks of the column; header and quick facts are rebuilt in place.
    m_beschreibung = new QWidget(m_spalte);
    m_beschreibung->setObjectName(QStringLiteral("anker-beschreibung"));
    auto* beschreibung = new QVBoxLayout(m_beschreibung);
    beschreibung->setContentsMargins(0, 0, 0, 0);
    beschreibung->setSpacing(12);
    beschreibung->addWidget(
        text(QStringLiteral("Beschreibung"), RivurSchrift::ueberschrift, RivurFarbe::text, m_beschreibung));
    m_beschreibungText = new FormatierterText({}, RivurSchrift::text(), RivurFarbe::textLeise, 12, m_beschreibung);
    m_beschreibungText->setzeAuswaehlbar(true);
    beschreibung->addWidget(m_beschreibungText);

    m_platzhalter = new QWidget(m_spalte);
    m_platzhalter->setObjectName(QStringLiteral("angabenPlatzhalter"));
    m_platzhalter->setAccessibleName(QString());
    auto* platz = new QVBoxLayout(m_platzhalter);
    platz->setContentsMargins(0, 0, 0, 0);
    platz->setSpacing(12);
    platz->addWidget(
        text(QStringLiteral("Alle Angaben"), RivurSchrift::ueberschrift, RivurFarbe::textBlass, m_platzhalter));
    for (int i = 0; i < 3; ++i) {
        auto* reihe = new Karte(m_platzhalter);
        reihe->setMinimumHeight(52);
        auto* l = new QHBoxLayout(reihe);
        l->setContentsMargins(16, 0, 16, 0);
        l->addWidget(text(QStringLiteral("Preis und Kosten"), RivurSchrift::klein, RivurFarbe::textBlass, reihe));
        l->addStretch();
        l->addWidget(text(QStringLiteral("4/8"), RivurSchrift::klein, RivurFarbe::textBlass, reihe));
        platz->addWidget(reihe);
    }
    m_zuletzt = text({}, RivurSchrift::fussnote, RivurFarbe::textBlass, m_spalte, QStringLiteral("zuletztGeaendert"));
    m_spalteLayout->addWidget(m_beschreibung);
    m_spalteLayout->addWidget(m_platzhalter);
    m_spalteLayout->addWidget(m_zuletzt);

    m_seiten->insertWidget(wartenSeite, laedt);
    m_seiten->insertWidget(fehlerSeite, fehlerKarte);
    m_seiten->insertWidget(inhaltSeite, m_rolle);
    aussen->addWidget(m_seiten, 1);

    connect(m_expose, &QToolButton::clicked, this, &ObjektDetail::exposeGewuenscht);
    connect(this, &ObjektDetail::exposeGewuenscht, this, &ObjektDetail::exposeOeffnen);
    connect(this, &ObjektDetail::linksGewuenscht, this, &ObjektDetail::linksOeffnen);
    connect(this, &ObjektDetail::fotosOrdnenGewuenscht, this, &ObjektDetail::fotosOrdnenOeffnen);
    connect(m_links, &QToolButton::clicked, this, &ObjektDetail::linksGewuenscht);
    connect(m_chat, &QToolButton::clicked, this, [this] { emit chatGewuenscht(false); });
    connect(m_sprache, &QToolButton::clicked, this, [this] { emit chatGewuenscht(true); });
    connect(this, &ObjektDetail::chatGewuenscht, this, &ObjektDetail::chatOeffnen);
    connect(m_bearbeiten->menu(), &QMenu::aboutToShow, this, &ObjektDetail::bearbeitenMenue);
    connect(m_archiv, &QToolButton::clicked, this, [this] {
        if (m_modell.archivIstReaktivieren())
            m_modell.reaktivieren();
        else
            entfernenOeffnen(false);
    });
    connect(m_loeschen, &QToolButton::clicked, this, [this] { entfernenOeffnen(true); });
    connect(m_fotos, &FotoLeiste::geklickt, this, &ObjektDetail::fotoGrossGewuenscht);
    // A unit opens in the listings area, pushed onto the listings path.
    connect(this, &ObjektDetail::einheitOeffnen, this, [this](const QUuid& id) {
        QList<QUuid> pfad = m_teile.navigation.objektPfad();
        pfad.append(id);
        m_teile.navigation.setzeBereich(Navigation::Bereich::objekte);
        m_teile.navigation.setzeObjektPfad(pfad);
    });
    // The viewer opens at the clicked photo; each photo it shows becomes the strip's page.
    connect(this, &ObjektDetail::fotoGrossGewuenscht, this, [this](int position) {
        if (!m_modell.geladen() || m_grossansicht) return;
        auto* modell = new GrossansichtModell(ObjektDetailModell::grossZiel(*m_modell.geladen(), position),
                                              m_teile.dienste.bilder, m_teile.dienste.bildLader);
        m_grossansicht = new Grossansicht(*modell, m_teile.uhr, this);
        modell->setParent(m_grossansicht);
        m_grossansicht->setAttribute(Qt::WA_DeleteOnClose);
        connect(modell, &GrossansichtModell::gewechselt, this, [this](const QString& id) {
            if (const auto stelle = ObjektDetailModell::bildPositionAus(id)) m_fotos->setzePosition(*stelle);
        });
        m_grossansicht->open();
    });
    connect(&m_modell, &ObjektDetailModell::geaendert, this, &ObjektDetail::zeigen);
    connect(&m_modell, &ObjektDetailModell::bewertungOffenGeaendert, this, &ObjektDetail::bewertungFolgen);
    connect(&m_modell, &ObjektDetailModell::standGeaendert, this, [this] {
        zeigen();
        if (m_modell.standFehler() && !m_standFehlerOffen) {
            m_standFehlerOffen = true;
            QTimer::singleShot(0, this, &ObjektDetail::standFehlerZeigen);
        }
    });
    connect(&m_modell, &ObjektDetailModell::archivGeaendert, this, [this] {
        werkzeugeZeigen();
        if (m_modell.archivFehler() && !m_archivFehlerOffen) {
            m_archivFehlerOffen = true;
            QTimer::singleShot(0, this, &ObjektDetail::archivFehlerZeigen);
        }
    });
    connect(&m_teile.navigation, &Navigation::objektAbschnittGeaendert, this, &ObjektDetail::abschnittPruefen);
    // The upload queue stored the listing again after its photos: that version is taken over
    // without a load.
    connect(&m_teile.uploads, &UploadWarteschlange::objektEingetragen, this, [this](const Objekt& o) {
        if (o.id() == m_modell.id()) m_modell.uebernehmen(o);
    });
    // The section editor opens over the page for the complete listing; what it saves becomes
    // the page's listing.
    connect(this, &ObjektDetail::bearbeiten, this, [this](const Katalog::ObjektAbschnitt& abschnitt) {
        if (!m_modell.geladen()) return;
        AbschnittBearbeiten::oeffnen(
            m_teile.objekte, m_teile.navigation, abschnitt, *m_modell.geladen(), m_teile.dienste.objekte,
            [this](Objekt o) { m_modell.uebernehmen(o); }, this, m_uhr, &m_teile.dienste.schreiben,
            m_teile.bausteine
                ? std::optional(BausteinZugang{*m_teile.bausteine, m_teile.dienste.bausteine, m_teile.aktionen})
                : std::nullopt);
    });
    zeigen();
}

QWidget* ObjektDetail::anker(const QString& id) const {
    auto* w = m_innen->findChild<QWidget*>(QStringLiteral("anker-") + id);
    return w && !w->isHidden() ? w : nullptr;
}

QWidget* ObjektDetail::leererAbschnitt(const QString& id) {
    auto* w = new QWidget(m_abschnitte);
    w->setObjectName(QStringLiteral("anker-") + id);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return w;
}

void ObjektDetail::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_erschienen) return;
    m_erschienen = true;
    m_modell.erscheinen();
}

void ObjektDetail::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutWaehlen();
}

void ObjektDetail::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange) update();
}

void ObjektDetail::layoutWaehlen() {
    const int breite = m_rolle->viewport()->width() > 0 ? m_rolle->viewport()->width() : width();
    constexpr int rand = 32;
    m_innenLayout->setContentsMargins(0, 8, 0, 0);
    // A 3:2 photo with rounded corners inside the column's margins, at every width.
    const int w = std::min(breite - 2 * rand, spalteBreit);
    m_fotos->setFixedSize(std::max(w, 1), std::max(int(w / 1.5), 1));
    m_fotos->setzeRadius(28);
    m_spalteLayout->setContentsMargins(rand, 24, rand, 48);
    const int spalte = std::max(std::min(breite, spalteBreit + 2 * rand), 1);
    m_spalte->setFixedWidth(spalte);
    // A long word of the title never runs out of the column: the title's size shrinks to fit it.
    if (spalte - 2 * rand != m_titelBreite) {
        m_titelBreite = spalte - 2 * rand;
        if (m_titel) m_titel->setzeSchrift(titelSchrift());
    }
}

Beschriftung::Schrift ObjektDetail::titelSchrift() const {
    return [wort = m_titelWort, breite = m_titelBreite] {
        const QFont schrift = RivurSchrift::serif(28, Textstil::titel1);
        return wort.isEmpty() || breite <= 0 ? schrift : einpassen(schrift, wort, breite, 0.6);
    };
}

void ObjektDetail::zeigen() {
    const auto o = m_modell.aktuell();
    using S = ObjektDetailModell::Seite;
    switch (m_modell.seite()) {
    case S::warten: m_seiten->setCurrentIndex(wartenSeite); break;
    case S::fehler:
        m_fehlerKarte->setzeMeldung(m_modell.fehler() ? m_modell.fehler()->meldung() : QString());
        m_seiten->setCurrentIndex(fehlerSeite);
        break;
    case S::listenKopie:
    case S::vollstaendig: m_seiten->setCurrentIndex(inhaltSeite); break;
    }
    setWindowTitle(m_modell.titel());
    m_navTitel->setText(m_modell.titel());
    werkzeugeZeigen();
    if (!o) return;

    m_fotos->setzePfade(o->bildPfade());
    const auto gesamt = m_teile.objekte.projektGesamtverkauf(*o);
    if (gesamt.value_or(false))
        m_fotos->setzeStand(std::nullopt);
    else
        m_fotos->setzeStand(std::pair{StandEtikett::standText(o->stand()), standFarbe(o->stand())});

    kopfBauen();
    if (m_modell.geladen()) wohnungenBauen(*m_modell.geladen());
    eckdatenBauen(*o);
    const auto beschreibung = o->beschreibung();
    m_beschreibung->setVisible(beschreibung.has_value());
    m_beschreibungText->setzeText(beschreibung.value_or(QString()));

    m_platzhalter->setVisible(!m_modell.geladen());
    if (m_modell.geladen()) abschnitteBauen();
    m_zuletzt->setText(QStringLiteral("Zuletzt geändert ") + Format::relativ(o->geaendertAm, m_uhr.jetzt()));
    layoutWaehlen();
    abschnittPruefen();
}

void ObjektDetail::werkzeugeZeigen() {
    const bool geladen = m_modell.geladen().has_value();
    const auto o = m_modell.aktuell();
    m_expose->setEnabled(geladen);
    m_links->setEnabled(o.has_value());
    m_bearbeiten->setEnabled(m_modell.kannBearbeiten());
    m_chat->setEnabled(geladen);
    m_sprache->setEnabled(geladen);
    const bool archiviert = m_modell.archivIstReaktivieren();
    const QString archivTitel = archiviert ? QStringLiteral("Reaktivieren") : QStringLiteral("Archivieren");
    m_archiv->setText(archivTitel);
    m_archiv->setToolTip(archivTitel);
    m_archiv->setAccessibleName(archivTitel);
    static_cast<Werkzeugknopf*>(m_archiv)->setzeSymbol(archiviert ? QStringLiteral("arrow.uturn.backward.circle")
                                                                  : QStringLiteral("archivebox"));
    m_archiv->setEnabled(archiviert ? m_modell.kannReaktivieren() : m_modell.kannArchivieren());
    m_loeschen->setEnabled(m_modell.kannLoeschen());
}

void ObjektDetail::kopfBauen() {
    const auto kopf = m_modell.kopf();
    if (!kopf || (m_kopf && m_gezeigterKopf == kopf)) return;
    m_gezeigterKopf = kopf;
    const ObjektDetailModell::Kopf& k = *kopf;
    auto* neu = new QWidget(m_spalte);
    neu->setObjectName(QStringLiteral("detailKopf"));
    auto* l = new QVBoxLayout(neu);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);

    if (k.verweis) {
        auto* verweis = new QPushButton(k.verweis->text, neu);
        verweis->setObjectName(QStringLiteral("projektVerweis"));
        verweis->setFlat(true);
        verweis->setMinimumHeight(44);
        // A long project name never widens the header beyond its column (the title's height is
        // measured at the column's width).
        verweis->setMinimumWidth(1);
        verweis->setAccessibleName(k.verweis->zugaenglich);
        connect(verweis, &QPushButton::clicked, this,
                [this, projektID = k.verweis->projekt] { m_teile.navigation.objektZeigen(projektID); });
        l->addWidget(verweis, 0, Qt::AlignLeft);
    }

    if (k.standZeigen) {
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(8);
        if (!k.standWahlen.isEmpty()) {
            auto* menueKnopf = new QToolButton(neu);
            menueKnopf->setObjectName(QStringLiteral("standMenue"));
            knopfStil(menueKnopf, KnopfArt::gold);
            menueKnopf->setText(k.standText);
            menueKnopf->setAccessibleName(k.standZugaenglich);
            menueKnopf->setPopupMode(QToolButton::InstantPopup);
            menueKnopf->setEnabled(!k.standArbeitet);
            auto* menue = new QMenu(menueKnopf);
            menue->setTitle(k.standMenueTitel);
            auto* gruppe = new QActionGroup(menue);
            for (int i = 0; i < k.standWahlen.size(); ++i) {
                const auto& wahl = k.standWahlen[i];
                QAction* a = menue->addAction(wahl.titel);
                a->setCheckable(true);
                a->setChecked(wahl.gewaehlt);
                a->setObjectName(wahl.name);
                gruppe->addAction(a);
                connect(a, &QAction::triggered, this, [this, i] { m_modell.standWaehlen(i); });
            }
            menueKnopf->setMenu(menue);
            reihe->addWidget(menueKnopf);
            auto* kr = new KreiselAnsicht(&m_uhr, neu);
            kr->setObjectName(QStringLiteral("standKreisel"));
            kr->setVisible(k.standArbeitet);
            reihe->addWidget(kr);
        } else {
            reihe->addWidget(text(k.standText, RivurSchrift::fussnote,
                                  k.standLeise ? RivurFarbe::textBlass : RivurFarbe::textLeise, neu,
                                  QStringLiteral("standZeile")));
        }
        reihe->addStretch();
        l->addLayout(reihe);
    }

    m_titelWort.clear();
    for (const QString& wort : k.titel.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (wort.size() > m_titelWort.size()) m_titelWort = wort;
    m_titel = text(k.titel, titelSchrift(), RivurFarbe::text, neu, QStringLiteral("detailTitel"));
    l->addWidget(m_titel);
    if (k.adresse) {
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(6);
        reihe->addWidget(new Sinnbild(QStringLiteral("mappin.and.ellipse"), 14, RivurFarbe::textLeise, neu), 0,
                         Qt::AlignTop);
        reihe->addWidget(
            text(*k.adresse, RivurSchrift::klein, RivurFarbe::textLeise, neu, QStringLiteral("detailAdresse")), 1);
        l->addLayout(reihe);
    }
    if (k.nurGanz) {
        l->addWidget(text(
            *k.nurGanz, [] { return RivurSchrift::stil(Textstil::titel3); }, RivurFarbe::textLeise, neu,
            QStringLiteral("detailPreis")));
    } else if (k.preis) {
        auto* p = new QLabel(*k.preis, neu);
        p->setObjectName(QStringLiteral("detailPreis"));
        p->setTextFormat(Qt::PlainText);
        zahlSchrift(p, 30, Textstil::titel1);
        p->setAccessibleName(QStringLiteral("Preis ") + *k.preis);
        l->addWidget(p);
    }
    if (k.bewertung && m_teile.bewertungBlatt) {
        auto* pille = new BewertungPille(*k.bewertung, BewertungTexte{}, neu);
        connect(pille, &QAbstractButton::clicked, this, [this] { m_modell.setzeBewertungOffen(true); });
        l->addWidget(pille, 0, Qt::AlignLeft);
    }

    if (m_kopf) {
        m_spalteLayout->replaceWidget(m_kopf, neu);
        ausmustern(m_kopf);
    } else {
        m_spalteLayout->insertWidget(0, neu);
    }
    m_kopf = neu;
    m_kopf->show();
}

QDialog* ObjektDetail::fotosOrdnenBlatt() const { return m_fotosOrdnen; }

void ObjektDetail::fotosOrdnenOeffnen() {
    if (m_fotosOrdnen || !m_modell.geladen() || !m_teile.fotosOrdnenBlatt) return;
    // Saves that end after the page is gone find no page to tell.
    QPointer<ObjektDetail> seite(this);
    m_fotosOrdnen = m_teile.fotosOrdnenBlatt(
        *m_modell.geladen(),
        [seite](const Objekt& objekt) {
            if (seite) seite->m_modell.uebernehmen(objekt);
        },
        this);
    m_fotosOrdnen->setAttribute(Qt::WA_DeleteOnClose);
    // A closed sheet is deleted later; reopening at once builds a new one.
    connect(m_fotosOrdnen, &QDialog::finished, this, [this] { m_fotosOrdnen = nullptr; });
    m_fotosOrdnen->open();
}

void ObjektDetail::bewertungFolgen() {
    if (!m_modell.bewertungOffen()) {
        if (m_bewertungBlatt) m_bewertungBlatt->reject();
        return;
    }
    if (m_bewertungBlatt || !m_modell.geladen() || !m_teile.bewertungBlatt) return;
    m_bewertungBlatt = m_teile.bewertungBlatt(
        *m_modell.geladen(), [this](const Objekt& objekt) { m_modell.uebernehmen(objekt); }, this);
    m_bewertungBlatt->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_bewertungBlatt, &QDialog::finished, this, [this] { m_modell.setzeBewertungOffen(false); });
    m_bewertungBlatt->open();
}

void ObjektDetail::eckdatenBauen(const Objekt& o) {
    const auto fakten = ObjektDetailModell::eckdaten(o, Katalog::standard());
    if (m_eckdaten && fakten == m_gezeigteEckdaten) return;
    m_gezeigteEckdaten = fakten;
    auto* neu = new Karte(m_spalte);
    neu->setObjectName(QStringLiteral("eckdaten"));
    auto* gitter = new QGridLayout(neu);
    gitter->setContentsMargins(20, 20, 20, 20);
    gitter->setHorizontalSpacing(16);
    gitter->setVerticalSpacing(16);
    for (int i = 0; i < fakten.size(); ++i) {
        auto* fakt = new QWidget(neu);
        fakt->setObjectName(QStringLiteral("eckdatum-") + fakten[i].titel);
        auto* l = new QVBoxLayout(fakt);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        auto* kopf = new QHBoxLayout;
        kopf->setSpacing(6);
        kopf->addWidget(new Sinnbild(fakten[i].symbol, 14, RivurFarbe::textBlass, fakt));
        kopf->addWidget(text(fakten[i].titel, RivurSchrift::fussnote, RivurFarbe::textBlass, fakt), 1);
        l->addLayout(kopf);
        auto* wert = text(
            fakten[i].wert, [] { return RivurSchrift::stil(Textstil::titel3); }, RivurFarbe::text, fakt,
            QStringLiteral("wert"));
        wert->setWordWrap(false);
        l->addWidget(wert);
        fakt->setAccessibleName(fakten[i].titel + QStringLiteral(": ") + fakten[i].wert);
        gitter->addWidget(fakt, i / 2, i % 2);
    }
    gitter->setColumnStretch(0, 1);
    gitter->setColumnStretch(1, 1);
    if (m_eckdaten) {
        m_spalteLayout->replaceWidget(m_eckdaten, neu);
        ausmustern(m_eckdaten);
    } else {
        m_spalteLayout->insertWidget(m_spalteLayout->indexOf(m_beschreibung), neu);
    }
    m_eckdaten = neu;
    m_eckdaten->show();
}

// The units block after the header, for a project: the marketing choice while the listing
// carries its version, and below it the units card that matches it: unit by unit, or the
// units of a house sold as a whole.
void ObjektDetail::wohnungenBauen(const Objekt& o) {
    if (!o.istProjekt()) return;
    const bool einzeln = !o.gesamtverkauf();
    if (!m_wohnungenAnker) {
        m_wohnungenAnker = new QWidget(m_spalte);
        m_wohnungenAnker->setObjectName(QStringLiteral("anker-wohnungen"));
        auto* l = new QVBoxLayout(m_wohnungenAnker);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(16);
        m_verkaufsArt = new VerkaufsArtWahlModell(
            o, m_teile.dienste.objekte, Katalog::standard().projekt.anlage,
            [this](const Objekt& neu) { m_modell.uebernehmen(neu); }, this);
        m_verkaufsArtWahl = new VerkaufsArtWahl(*m_verkaufsArt, &m_uhr, m_wohnungenAnker);
        l->addWidget(m_verkaufsArtWahl);
        m_wohnungen = new WohnungenKarteModell(o, m_teile.objekte, m_teile.dienste.objekte, Katalog::standard().projekt,
                                               m_teile.aktionen, this);
        m_wohnungenKarte = new WohnungenKarte(*m_wohnungen, &m_uhr, m_wohnungenAnker);
        l->addWidget(m_wohnungenKarte);
        connect(m_wohnungenKarte, &WohnungenKarte::oeffnen, this, &ObjektDetail::einheitOeffnen);
        m_anlage = new AnlageEinheitenKarteModell(o, m_teile.objekte, m_teile.dienste.objekte,
                                                  Katalog::standard().projekt.anlage, this);
        m_anlageKarte = new AnlageEinheitenKarte(*m_anlage, m_wohnungenAnker);
        l->addWidget(m_anlageKarte);
        connect(m_anlageKarte, &AnlageEinheitenKarte::oeffnen, this, &ObjektDetail::einheitOeffnen);
        m_spalteLayout->insertWidget(m_kopf ? m_spalteLayout->indexOf(m_kopf) + 1 : 0, m_wohnungenAnker);
        m_wohnungenAnker->show();
    } else {
        m_verkaufsArt->setzeProjekt(o);
        m_wohnungen->setzeProjekt(o);
        m_anlage->setzeProjekt(o);
    }
    m_verkaufsArtWahl->setVisible(o.standRoh.has_value());
    m_wohnungenKarte->setVisible(einzeln);
    m_anlageKarte->setVisible(!einzeln);
}

void ObjektDetail::abschnitteBauen() {
    const Objekt& o = *m_modell.geladen();
    if (!m_abschnitte) {
        // Built once with the first complete listing; the cards follow its later versions.
        m_abschnitte = new QWidget(m_spalte);
        m_abschnitte->setObjectName(QStringLiteral("abschnitte"));
        auto* l = new QVBoxLayout(m_abschnitte);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(24);
        // Floor plans, portals, details, appointments, inquiries, checklist, documents,
        // history, owner report: the cards of later features take their places here; until
        // then their anchors are hidden and take no room.
        auto platz = [this](const QString& id) {
            QWidget* w = leererAbschnitt(id);
            w->setVisible(false);
            return w;
        };
        if (m_teile.grundrisseKarte) {
            QWidget* grundrisse = leererAbschnitt(QStringLiteral("grundrisse"));
            // Saves that end after the page is gone find no page to tell.
            QPointer<ObjektDetail> seite(this);
            m_grundrisse = m_teile.grundrisseKarte(
                o,
                [seite](const Objekt& neu) {
                    if (seite) seite->m_modell.uebernehmen(neu);
                },
                grundrisse);
            grundrisse->layout()->addWidget(m_grundrisse);
            l->addWidget(grundrisse);
        } else {
            l->addWidget(platz(QStringLiteral("grundrisse")));
        }
        QWidget* portale = leererAbschnitt(QStringLiteral("portale"));
        // The review card stands first and stays for the page's life; its saves form one chain.
        m_importPruefung = new ImportPruefKarteModell(
            {m_teile.dienste.objekte, m_teile.aktionen, [this](const Objekt& neu) { m_modell.uebernehmen(neu); }}, o,
            this);
        portale->layout()->addWidget(new ImportPruefKarte(
            *m_importPruefung, [this](const Katalog::ObjektAbschnitt& a) { emit bearbeiten(a); }, portale));
        m_portaleInhalt = new QWidget(portale);
        new QVBoxLayout(m_portaleInhalt);
        m_portaleInhalt->layout()->setContentsMargins(0, 0, 0, 0);
        portale->layout()->addWidget(m_portaleInhalt);
        static_cast<QVBoxLayout*>(portale->layout())->setSpacing(24);
        // The portal card comes last and stays for the page's life; it follows the listing.
        m_portaleKarte = new ObjektPortaleKarte(
            {.lage = {.objektPortale = m_teile.dienste.objektPortale,
                      .portale = m_teile.dienste.portale,
                      .katalog = Katalog::standard(),
                      .uhr = m_teile.uhr},
             .gesamtverkauf = [this](const Objekt& e) { return m_teile.objekte.projektGesamtverkauf(e); },
             .zumHaus = [this](const QUuid& haus) { m_teile.navigation.objektZeigen(haus); },
             .objekte = m_teile.dienste.objekte,
             .aktionen = m_teile.aktionen,
             .gespeichert = [this](const Objekt& neu) { m_modell.uebernehmen(neu); },
             .bearbeiten = [this](const Katalog::ObjektAbschnitt& a) { emit bearbeiten(a); },
             .kontenSeite = m_teile.portaleSeite},
            portale);
        portale->layout()->addWidget(m_portaleKarte);
        l->addWidget(portale);
        QWidget* angaben = leererAbschnitt(QStringLiteral("angaben"));
        m_angaben = new AlleAngabenModell(
            o, m_teile.dienste.objekte, [this](Objekt neu) { m_modell.uebernehmen(neu); },
            [this](KatalogObjektAbschnitt abschnitt) { emit bearbeiten(abschnitt); }, ObjektAngaben(), this);
        angaben->layout()->addWidget(new AlleAngaben(*m_angaben, angaben));
        l->addWidget(angaben);
        if (m_teile.termine) {
            QWidget* termine = leererAbschnitt(QStringLiteral("termine"));
            m_termineKarte = new ObjektTermineKarteModell(o.id(), m_teile.dienste.termine, *m_teile.termine, m_uhr);
            termine->layout()->addWidget(new ObjektTermineKarte(m_termineKarte, m_teile.karten, termine));
            l->addWidget(termine);
            m_anfragenKarte =
                new ObjektAnfragenKarteModell(o.id(), m_teile.anfragen, m_teile.dienste.anfragen, m_teile.aktionen);
            l->addWidget(new ObjektAnfragenKarte(
                m_anfragenKarte, m_teile.karten, [&uhr = m_uhr] { return uhr.jetzt(); }, m_abschnitte));
        } else {
            l->addWidget(platz(QStringLiteral("termine")));
        }
        QWidget* checkliste = leererAbschnitt(QStringLiteral("checkliste"));
        m_checkliste = new ObjektChecklisteModell(o, m_teile.dienste.objekte, m_teile.dienste.exposeEinstellungen,
                                                  Katalog::standard(), this);
        connect(m_checkliste, &ObjektChecklisteModell::gespeichert, this,
                [this](const Objekt& neu) { m_modell.uebernehmen(neu); });
        checkliste->layout()->addWidget(new ChecklisteKarte(*m_checkliste, checkliste));
        l->addWidget(checkliste);
        QWidget* unterlagen = leererAbschnitt(QStringLiteral("unterlagen"));
        m_unterlagen = new ObjektUnterlagenKarteModell(
            {.objekte = m_teile.dienste.objekte,
             .fotos = m_teile.dienste.fotos,
             .bilder = m_teile.dienste.bilder,
             .holen = [l = &m_teile.dienste.bildLader](QUrl u, Abbruch ab) { return l->daten(std::move(u), ab); },
             .katalog = Katalog::standard().unterlagen,
             .stempel = m_teile.stempel ? std::optional(ObjektUnterlagenKarteModell::Stempel::aus(*m_teile.stempel))
                                        : std::nullopt},
            o, [this](const Objekt& neu) { m_modell.uebernehmen(neu); }, this);
        ObjektUnterlagenKarte::Teile unterlagenTeile{m_teile.dienste.bilder, *m_kacheln, m_uhr};
        if (m_teile.pdfSeitenBlatt) {
            // The sheet takes the listing as the card holds it now; what it saves comes back here.
            unterlagenTeile.pdfSeiten = [this](const Unterlage& datei) {
                m_teile.pdfSeitenBlatt(
                    m_unterlagen->objekt(), datei,
                    [ziel = QPointer(&m_modell)](const Objekt& neu) {
                        if (ziel) ziel->uebernehmen(neu);
                    },
                    this);
            };
        }
        unterlagen->layout()->addWidget(new ObjektUnterlagenKarte(*m_unterlagen, unterlagenTeile, unterlagen));
        l->addWidget(unterlagen);
        // The office's agents by id, the first name of a repeated id.
        auto namen = [this] { return ObjektDetailModell::maklerNamen(m_teile.anfragen.makler()); };
        m_verlauf = new VerlaufKarteModell(VerlaufZiel::objekt(o.id()), namen(), o.standRoh, m_teile.dienste.verlauf,
                                           Katalog::standard(), this);
        connect(&m_teile.anfragen, &AnfragenModell::maklerGeaendert, m_verlauf,
                [this, namen] { m_verlauf->setzeNamen(namen()); });
        l->addWidget(new VerlaufKarte(*m_verlauf, m_abschnitte));
        QWidget* eigentuemer = leererAbschnitt(QStringLiteral("eigentuemer"));
        m_einblick = new EinblickKarteModell(
            {m_teile.dienste.objektLinks, m_teile.dienste.objekte, Katalog::standard().eigentuemerEinblick, m_uhr,
             m_teile.aktionen, [this](const Objekt& neu) { m_modell.uebernehmen(neu); }},
            o, this);
        eigentuemer->layout()->addWidget(new EinblickKarte(
            *m_einblick, m_uhr, [](const QUrl& u) { return QDesktopServices::openUrl(u); }, eigentuemer));
        l->addWidget(eigentuemer);
        m_spalteLayout->insertWidget(m_spalteLayout->indexOf(m_zuletzt), m_abschnitte);
        m_abschnitte->show();
        // The complete listing's cards arrive with the gentle fade; at once under reduce motion.
        if (!Bewegung::reduziert()) Bewegungen::blende(*m_abschnitte, true, Bewegung::sanft(), &m_uhr);
    } else {
        m_importPruefung->setzeObjekt(o);
        m_checkliste->setzeObjekt(o);
        m_unterlagen->setzeObjekt(o);
        m_angaben->setzeObjekt(o);
        m_verlauf->setzeStand(o.standRoh);
        m_einblick->setzeObjekt(o);
        if (m_grundrisse) m_grundrisse->modell().objektGeaendert(o);
        if (m_termineKarte) m_termineKarte->setzeObjekt(o.id());
        if (m_anfragenKarte) m_anfragenKarte->setzeObjekt(o.id());
    }
    portaleBauen(o);
}

void ObjektDetail::portaleBauen(const Objekt& o) {
    auto* l = static_cast<QVBoxLayout*>(m_portaleInhalt->layout());
    while (QLayoutItem* alt = l->takeAt(0)) {
        if (QWidget* w = alt->widget()) ausmustern(w);
        delete alt;
    }
    l->setSpacing(24);
    if (o.sichtbarkeit.art() == Sichtbarkeit::Art::offMarket)
        l->addWidget(new OffMarketHinweis(Katalog::standard().offMarket, m_portaleInhalt));
    if (o.verborgenImText && !o.verborgenImText->isEmpty()) {
        auto* hinweis = new VerborgenImTextHinweis(*o.verborgenImText, m_portaleInhalt);
        connect(hinweis, &VerborgenImTextHinweis::textePassen, this,
                [this] { emit bearbeiten(Katalog::standard().texteAbschnitt()); });
        l->addWidget(hinweis);
    }
    m_portaleInhalt->setVisible(l->count() > 0);
    m_portaleKarte->setzeObjekt(o);
}

void ObjektDetail::bearbeitenMenue() {
    QMenu* menue = m_bearbeiten->menu();
    menue->clear();
    const auto& geladen = m_modell.geladen();
    if (!geladen) return;
    const Katalog& k = Katalog::standard();
    auto eintrag = [&](const QString& symbol, const QString& titel, const QString& name, std::function<void()> aktion) {
        QAction* a = symbol.isEmpty() ? menue->addAction(titel)
                                      : menue->addAction(Symbole::icon(symbol, RivurFarbe::text.jetzt()), titel);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, std::move(aktion));
    };
    if (!geladen->istEinheit()) {
        eintrag(QStringLiteral("photo.stack"), QStringLiteral("Fotos ordnen"), QStringLiteral("fotosOrdnen"),
                [this] { emit fotosOrdnenGewuenscht(); });
        menue->addSeparator();
    }
    eintrag(QStringLiteral("square.grid.2x2"), k.basis.titel, QStringLiteral("basis"),
            [this] { emit bearbeiten(Katalog::standard().basis.abschnitt()); });
    const JSONWert::Objekt werte = geladen->formular.value_or(geladen->datenFelder());
    eintrag(QStringLiteral("text.alignleft"), QStringLiteral("Titel und Texte"), QStringLiteral("texte"),
            [this, werte] { emit bearbeiten(Katalog::standard().texteAbschnittMitImport(werte)); });
    menue->addSeparator();
    for (const Katalog::ObjektAbschnitt& a : m_modell.bearbeitbareAbschnitte(k))
        eintrag(QString(), a.titel, QStringLiteral("abschnitt-") + a.id, [this, a] { emit bearbeiten(a); });
}

void ObjektDetail::abschnittPruefen() {
    const auto& name = m_teile.navigation.objektAbschnitt();
    if (!m_modell.geladen() || !name) return;
    const QString gewuenscht = *name;
    m_teile.navigation.setzeObjektAbschnitt(std::nullopt);
    const auto ziel = ObjektDetailModell::abschnittAnker(gewuenscht);
    if (!ziel) return;
    m_rollen.ausloesen(std::chrono::milliseconds(350), [this, anker = *ziel] { rollenZu(anker); });
}

void ObjektDetail::rollenZu(const QString& id) {
    QWidget* ziel = anker(id);
    if (!ziel) return;
    m_innen->adjustSize();
    const int y = ziel->mapTo(m_innen, QPoint(0, 0)).y();
    const int hoehe = m_rolle->viewport()->height();
    m_rolle->verticalScrollBar()->setValue(y - int(ObjektDetailModell::ankerY(hoehe) * hoehe));
}

void ObjektDetail::entfernenOeffnen(bool loeschen) {
    const auto o = m_modell.aktuell();
    if (!o) return;
    auto* blatt = new ObjektEntfernen(
        {*o}, loeschen ? ObjektEntfernenModell::Art::loeschen : ObjektEntfernenModell::Art::archivieren,
        m_teile.dienste.objekte, m_teile.objekte, this, &m_uhr);
    blatt->setObjectName(loeschen ? QStringLiteral("loeschenBlatt") : QStringLiteral("archivierenBlatt"));
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    connect(blatt, &ObjektEntfernen::fertig, this, [this, loeschen] {
        if (!loeschen) {
            m_modell.nachArchivieren();
            return;
        }
        m_teile.navigation.setzeObjektPfad(m_modell.pfadOhneMich(m_teile.navigation.objektPfad()));
        emit entfernt();
    });
    blatt->open();
}

void ObjektDetail::exposeOeffnen() {
    const auto o = m_modell.geladen();
    if (!o) return;
    exposeBlattOeffnen({m_teile.dienste.expose, Katalog::standard(), m_uhr, m_teile.aktionen}, *o, this);
}

void ObjektDetail::linksOeffnen() {
    const auto o = m_modell.aktuell();
    if (!o) return;
    objektLinksBlattOeffnen({m_teile.dienste.objektLinks, m_uhr, m_teile.aktionen, m_teile.webBasis}, *o, this);
}

void ObjektDetail::chatOeffnen(bool mitAufnahme) {
    const auto& o = m_modell.geladen();
    if (!o || !m_teile.chatBlatt || m_chatBlatt) return;
    // A take-over saved after the sheet closed still reaches this page while it lives.
    m_chatBlatt = m_teile.chatBlatt(
        *o, mitAufnahme,
        [modell = QPointer<ObjektDetailModell>(&m_modell)](const Objekt& gespeichert) {
            if (modell) modell->uebernehmen(gespeichert);
        },
        this);
    m_chatBlatt->open();
}

void ObjektDetail::standFehlerZeigen() {
    const auto f = m_modell.standFehler();
    if (!f) {
        m_standFehlerOffen = false;
        return;
    }
    using R = Dialoge::Knopf::Rolle;
    Dialoge::Frage frage{QStringLiteral("standFehler"), m_modell.standFehlerTitel(), f->meldung(), {}};
    const bool neuLaden = m_modell.standFehlerNeuLaden();
    if (neuLaden) frage.knoepfe.append({QStringLiteral("neuLaden"), QStringLiteral("Neu laden"), R::annehmen});
    frage.knoepfe.append({QStringLiteral("ok"), QStringLiteral("OK"), R::abbrechen});
    Dialoge::fragen(this, frage, [this, neuLaden](const QString& antwort) {
        m_modell.standFehlerSchliessen();
        m_standFehlerOffen = false;
        if (neuLaden && antwort == u"neuLaden") m_modell.laden();
    });
}

void ObjektDetail::archivFehlerZeigen() {
    const auto f = m_modell.archivFehler();
    if (!f) {
        m_archivFehlerOffen = false;
        return;
    }
    const Dialoge::Frage frage{QStringLiteral("archivFehler"),
                               QStringLiteral("Nicht reaktiviert"),
                               f->meldung(),
                               {{QStringLiteral("ok"), QStringLiteral("OK"), Dialoge::Knopf::Rolle::abbrechen}}};
    Dialoge::fragen(this, frage, [this](const QString&) {
        m_modell.archivFehlerSchliessen();
        m_archivFehlerOffen = false;
    });
}
