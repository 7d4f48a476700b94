#include "bereiche/objekte/ObjektDetail.h"

#include "bereiche/objekte/ChecklisteKarte.h"
#include "bereiche/objekte/DetailRolle.h"
#include "bereiche/objekte/FotoLeiste.h"
#include "bereiche/objekte/ImportPruefKarteModell.h"
#include "bereiche/objekte/ObjektChecklisteModell.h"
#include "bereiche/objekte/ObjektEntfernen.h"
#include "bereiche/objekte/VerlaufKarteModell.h"
#include "bereiche/objekte/karten/DetailKopf.h"
#include "bereiche/objekte/karten/DetailText.h"
#include "bereiche/objekte/karten/Eckdaten.h"
#include "bereiche/objekte/karten/EigeneKarten.h"
#include "bereiche/uebersicht/FehlerKarte.h"
#include "daten/Dienste.h"
#include "daten/UploadWarteschlange.h"
#include "design/Etikett.h"
#include "design/FormatierterText.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Uebergang.h"
#include "design/Ueberschrift.h"
#include "design/Werkzeugknopf.h"
#include "design/Zustandsknopf.h"
#include "kern/Format.h"
#include "modell/Ausmustern.h"
#include "modell/BildKachelModell.h"
#include "modell/Dialoge.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace {
enum SeitenIndex { wartenSeite, fehlerSeite, inhaltSeite };

// A toolbar button: its symbol alone, its name as tooltip and accessible name.
QToolButton* werkzeug(const QString& symbol, const QString& titel, const QString& name, QWidget* eltern) {
    auto* k = new Werkzeugknopf(symbol, titel, eltern);
    k->setObjectName(name);
    k->setToolButtonStyle(Qt::ToolButtonIconOnly);
    k->setMinimumSize(32, 32);
    return k;
}
}  // namespace

QDialog* ObjektDetail::grossansicht() const { return m_grossansicht.data(); }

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
    m_expose->setVisible(bool(m_teile.exposeBlatt));
    m_links->setVisible(bool(m_teile.linksBlatt));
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

    m_rolle = new DetailRolle(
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
        detailText(QStringLiteral("Beschreibung"), RivurSchrift::ueberschrift, RivurFarbe::text, m_beschreibung));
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
        detailText(QStringLiteral("Alle Angaben"), RivurSchrift::ueberschrift, RivurFarbe::textBlass, m_platzhalter));
    for (int i = 0; i < 3; ++i) {
        auto* reihe = new Karte(m_platzhalter);
        reihe->setMinimumHeight(52);
        auto* l = new QHBoxLayout(reihe);
        l->setContentsMargins(16, 0, 16, 0);
        l->addWidget(detailText(QStringLiteral("Preis und Kosten"), RivurSchrift::klein, RivurFarbe::textBlass, reihe));
        l->addStretch();
        l->addWidget(detailText(QStringLiteral("4/8"), RivurSchrift::klein, RivurFarbe::textBlass, reihe));
        platz->addWidget(reihe);
    }
    m_zuletzt =
        detailText({}, RivurSchrift::fussnote, RivurFarbe::textBlass, m_spalte, QStringLiteral("zuletztGeaendert"));
    m_spalteLayout->addWidget(m_beschreibung);
    m_spalteLayout->addWidget(m_platzhalter);
    m_spalteLayout->addWidget(m_zuletzt);

    m_seiten->insertWidget(wartenSeite, laedt);
    m_seiten->insertWidget(fehlerSeite, fehlerKarte);
    m_seiten->insertWidget(inhaltSeite, m_rolle);
    aussen->addWidget(m_seiten, 1);

    connect(m_expose, &QToolButton::clicked, this, &ObjektDetail::exposeGewuenscht);
    connect(this, &ObjektDetail::exposeGewuenscht, this, [this] {
        if (m_modell.geladen() && m_teile.exposeBlatt) m_teile.exposeBlatt(*m_modell.geladen(), this);
    });
    connect(this, &ObjektDetail::linksGewuenscht, this, [this] {
        if (m_modell.aktuell() && m_teile.linksBlatt) m_teile.linksBlatt(*m_modell.aktuell(), this);
    });
    connect(this, &ObjektDetail::fotosOrdnenGewuenscht, this, &ObjektDetail::fotosOrdnenOeffnen);
    connect(m_links, &QToolButton::clicked, this, &ObjektDetail::linksGewuenscht);
    connect(m_chat, &QToolButton::clicked, this, [this] { emit chatGewuenscht(false); });
    connect(m_sprache, &QToolButton::clicked, this, [this] { emit chatGewuenscht(true); });
    connect(this, &ObjektDetail::chatGewuenscht, this, &ObjektDetail::chatOeffnen);
    connect(m_bearbeiten->menu(), &QMenu::aboutToShow, this, [this] {
        m_bearbeiten->menu()->clear();
        if (m_modell.geladen())
            bearbeitenMenueFuellen(
                *m_bearbeiten->menu(), *m_modell.geladen(), m_modell, [this] { emit fotosOrdnenGewuenscht(); },
                [this](const Katalog::ObjektAbschnitt& a) { emit bearbeiten(a); });
    });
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
    connect(this, &ObjektDetail::fotoGrossGewuenscht, this, &ObjektDetail::grossOeffnen);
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
        if (!m_modell.geladen() || !m_teile.abschnittBearbeiten) return;
        m_teile.abschnittBearbeiten(
            abschnitt, *m_modell.geladen(), [this](const Objekt& o) { m_modell.uebernehmen(o); }, this);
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
    m_titelWort = laengstesWort(kopf->titel);
    DetailKopfTeile teile{m_modell, m_teile.navigation, m_uhr, titelSchrift(), {}};
    if (m_teile.bewertungBlatt) teile.bewertungPille = m_teile.bewertungPille;
    const DetailKopf neu = detailKopfBauen(*kopf, teile, m_spalte);
    m_titel = neu.titel;
    if (m_kopf) {
        m_spalteLayout->replaceWidget(m_kopf, neu.widget);
        ausmustern(m_kopf);
    } else {
        m_spalteLayout->insertWidget(0, neu.widget);
    }
    m_kopf = neu.widget;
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

// The viewer opens at the clicked photo; each photo it shows becomes the strip's page.
void ObjektDetail::grossOeffnen(int position) {
    if (!m_modell.geladen() || m_grossansicht || !m_teile.grossansicht) return;
    m_grossansicht = m_teile.grossansicht(
        *m_modell.geladen(), position,
        [this](const QString& id) {
            if (const auto stelle = ObjektDetailModell::bildPositionAus(id)) m_fotos->setzePosition(*stelle);
        },
        this);
    m_grossansicht->setAttribute(Qt::WA_DeleteOnClose);
    m_grossansicht->open();
}

void ObjektDetail::eckdatenBauen(const Objekt& o) {
    const auto fakten = ObjektDetailModell::eckdaten(o, Katalog::standard());
    if (m_eckdaten && fakten == m_gezeigteEckdaten) return;
    m_gezeigteEckdaten = fakten;
    QWidget* neu = eckdatenKarteBauen(fakten, m_spalte);
    if (m_eckdaten) {
        m_spalteLayout->replaceWidget(m_eckdaten, neu);
        ausmustern(m_eckdaten);
    } else {
        m_spalteLayout->insertWidget(m_spalteLayout->indexOf(m_beschreibung), neu);
    }
    m_eckdaten = neu;
    m_eckdaten->show();
}

// The units block after the header, for a project.
void ObjektDetail::wohnungenBauen(const Objekt& o) {
    if (!o.istProjekt()) return;
    if (!m_einheiten.anker) {
        m_einheiten = projektEinheitenBauen(o,
                                            {m_teile.dienste.objekte, m_teile.objekte, m_teile.aktionen, m_uhr,
                                             [this](const Objekt& neu) { m_modell.uebernehmen(neu); },
                                             [this](const QUuid& id) { emit einheitOeffnen(id); }},
                                            this, m_spalte);
        m_spalteLayout->insertWidget(m_kopf ? m_spalteLayout->indexOf(m_kopf) + 1 : 0, m_einheiten.anker);
        m_einheiten.anker->show();
    } else {
        m_einheiten.folgen(o);
    }
    m_einheiten.zeigen(o);
}

ObjektKartenLage ObjektDetail::lage(QWidget* eltern) {
    // Saves that end after the page is gone find no page to tell.
    return {*m_modell.geladen(),
            [seite = QPointer(this)](const Objekt& neu) {
                if (seite) seite->m_modell.uebernehmen(neu);
            },
            [this](const Katalog::ObjektAbschnitt& a) { emit bearbeiten(a); },
            *m_kacheln,
            this,
            eltern};
}

std::function<void(const Objekt&)> ObjektDetail::karteEinfuegen(const QString& id, const ObjektKartenBauer& bauer,
                                                                QWidget** karte) {
    QWidget* anker = leererAbschnitt(id);
    std::function<void(const Objekt&)> folgen;
    if (bauer) {
        const ObjektKarte k = bauer(lage(anker));
        anker->layout()->addWidget(k.widget);
        if (karte) *karte = k.widget;
        folgen = k.folgen;
    } else {
        // A card not built here keeps its anchor, hidden and without room.
        anker->setVisible(false);
    }
    m_abschnitte->layout()->addWidget(anker);
    return folgen;
}

void ObjektDetail::abschnitteBauen() {
    const Objekt& o = *m_modell.geladen();
    if (m_abschnitte) {
        for (const auto& folgen : std::as_const(m_folgen))
            if (folgen) folgen(o);
        portaleBauen(o);
        return;
    }
    // Built once with the first complete listing; the cards follow its later versions.
    m_abschnitte = new QWidget(m_spalte);
    m_abschnitte->setObjectName(QStringLiteral("abschnitte"));
    auto* l = new QVBoxLayout(m_abschnitte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(24);
    const auto grundrisse = karteEinfuegen(QStringLiteral("grundrisse"), m_teile.grundrisseKarte, &m_grundrisse);
    // The portals section: the review card first, the hints, and the portal card last; all but
    // the hints stay for the page's life.
    QWidget* portale = leererAbschnitt(QStringLiteral("portale"));
    const auto pruefung = importPruefKarteBauen(lage(portale), m_teile.dienste, m_teile.aktionen, this);
    m_importPruefung = pruefung.modell;
    portale->layout()->addWidget(pruefung.widget);
    m_portaleInhalt = new QWidget(portale);
    new QVBoxLayout(m_portaleInhalt);
    m_portaleInhalt->layout()->setContentsMargins(0, 0, 0, 0);
    portale->layout()->addWidget(m_portaleInhalt);
    static_cast<QVBoxLayout*>(portale->layout())->setSpacing(24);
    if (m_teile.portaleKarte) {
        const ObjektKarte karte = m_teile.portaleKarte(lage(portale));
        portale->layout()->addWidget(karte.widget);
        m_portaleFolgen = karte.folgen;
    }
    l->addWidget(portale);
    const auto angaben = karteEinfuegen(QStringLiteral("angaben"), m_teile.angabenKarte);
    const auto termine = karteEinfuegen(QStringLiteral("termine"), m_teile.termineKarte);
    // The inquiries card stands in the column itself.
    std::function<void(const Objekt&)> anfragen;
    if (m_teile.anfragenKarte) {
        const ObjektKarte karte = m_teile.anfragenKarte(lage(m_abschnitte));
        l->addWidget(karte.widget);
        anfragen = karte.folgen;
    }
    QWidget* checkliste = leererAbschnitt(QStringLiteral("checkliste"));
    const auto liste = checklisteKarteBauen(lage(checkliste), m_teile.dienste, this);
    m_checkliste = liste.modell;
    checkliste->layout()->addWidget(liste.widget);
    l->addWidget(checkliste);
    const auto unterlagen = karteEinfuegen(QStringLiteral("unterlagen"), m_teile.unterlagenKarte);
    const auto verlauf = verlaufKarteBauen(lage(m_abschnitte), m_teile.dienste, m_teile.anfragen, this);
    m_verlauf = verlauf.modell;
    l->addWidget(verlauf.widget);
    const auto einblick = karteEinfuegen(QStringLiteral("eigentuemer"), m_teile.einblickKarte);
    m_folgen = {[m = m_importPruefung](const Objekt& neu) { m->setzeObjekt(neu); },
                [m = m_checkliste](const Objekt& neu) { m->setzeObjekt(neu); },
                unterlagen,
                angaben,
                [m = m_verlauf](const Objekt& neu) { m->setzeStand(neu.standRoh); },
                einblick,
                grundrisse,
                termine,
                anfragen};
    m_spalteLayout->insertWidget(m_spalteLayout->indexOf(m_zuletzt), m_abschnitte);
    m_abschnitte->show();
    // The complete listing's cards arrive with the gentle fade; at once under reduce motion.
    if (!Bewegung::reduziert()) Bewegungen::blende(*m_abschnitte, true, Bewegung::sanft(), &m_uhr);
    portaleBauen(o);
}

void ObjektDetail::portaleBauen(const Objekt& o) {
    auto* l = static_cast<QVBoxLayout*>(m_portaleInhalt->layout());
    while (QLayoutItem* alt = l->takeAt(0)) {
        if (QWidget* w = alt->widget()) ausmustern(w);
        delete alt;
    }
    l->setSpacing(24);
    portalHinweiseBauen(
        *l, o, [this](const Katalog::ObjektAbschnitt& a) { emit bearbeiten(a); }, m_portaleInhalt);
    m_portaleInhalt->setVisible(l->count() > 0);
    if (m_portaleFolgen) m_portaleFolgen(o);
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
        m_teile.dienste.objekte, m_teile.objekte, this);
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
