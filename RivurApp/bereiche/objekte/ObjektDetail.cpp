/*
 * Builds the widget tree of a listing page once and then keeps it in step with the page model. The
 * first show event starts the load; changes of the model lead to zeigen(), which picks the stacked
 * page and refreshes the parts of the column. Header and quick facts are swapped when their data
 * differs, while units and section cards are built once and then follow later versions. Clicks
 * become signals of the page or direct model calls, and the connections made in the constructor
 * turn the signals into sheets and navigation. Versions saved by the section editor and the cards
 * return through m_modell.uebernehmen().
 */
#include "bereiche/objekte/ObjektDetail.h"

#include "bereiche/objekte/DetailAbschnitte.h"
#include "kern/Zeigbar.h"
#include "bereiche/objekte/DetailRolle.h"
#include "bereiche/objekte/FotoLeiste.h"
#include "bereiche/objekte/karten/DetailBloecke.h"
#include "bereiche/objekte/karten/DetailKopf.h"
#include "bereiche/objekte/karten/DetailText.h"
#include "bereiche/objekte/karten/Eckdaten.h"
#include "bereiche/objekte/karten/EigeneKarten.h"
#include "ansicht/FehlerKarte.h"
#include "daten/Dienste.h"
#include "daten/UploadWarteschlange.h"
#include "design/WeicheKante.h"
#include "design/Etikett.h"
#include "design/FormatierterText.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Uebergang.h"
#include "kern/Format.h"
#include "modell/Ausmustern.h"
#include "modell/BildKachelModell.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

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
}  // namespace

// Members are initialised in the order the header declares them, so m_teile and m_modell must stay
// declared before m_blaetter, which is handed both.
ObjektDetail::ObjektDetail(ObjektDetailTeile teile, QUuid id, QWidget* eltern)
    : QWidget(eltern),
      m_teile(teile),
      m_uhr(teile.uhr),
      m_rollen(teile.uhr, this),
      m_modell(id, teile.dienste.objekte, teile.objekte),
      m_blaetter(m_teile, m_modell, this) {
    setObjectName(QStringLiteral("objektDetail"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    m_leiste = detailLeisteBauen(bool(m_teile.chatBlatt), bool(m_teile.exposeBlatt), bool(m_teile.linksBlatt), this);
    aussen->addLayout(m_leiste.layout);

    m_seiten = new QStackedWidget(this);
    auto* laedt = ladeSeiteBauen(m_uhr, m_seiten);
    auto* fehler = fehlerSeiteBauen(
        m_fehlerKarte, [this] { m_modell.laden(); }, m_uhr, m_seiten);
    m_rolle = new DetailRolle(
        [this] {
            // m_spalte starts as nullptr and is created after the scroll area, so it tells whether
            // the column exists yet. Without the check a call during construction would reach
            // layout pointers that are still unset.
            if (m_spalte) layoutWaehlen();
        },
        m_seiten);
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
    // The stretch takes the spare height, so a short page keeps its strip and column at the top.
    m_innenLayout->addStretch();
    m_rolle->setWidget(m_innen);
    // Scrolled, the page passes out of sight softly under the toolbar.
    WeicheKante::setzen(m_rolle);

    // Fixed blocks of the column; header and quick facts are rebuilt in place.
    m_beschreibung = beschreibungBauen(m_beschreibungText, m_spalte);
    m_platzhalter = angabenPlatzhalterBauen(m_spalte);
    m_zuletzt =
        detailText({}, RivurSchrift::fussnote, RivurFarbe::textBlass, m_spalte, QStringLiteral("zuletztGeaendert"));
    m_spalteLayout->addWidget(m_beschreibung);
    m_spalteLayout->addWidget(m_platzhalter);
    m_spalteLayout->addWidget(m_zuletzt);

    // Inserted in ascending order: QStackedWidget appends a page whose index lies beyond its
    // count, so another order could leave pages at indices that differ from SeitenIndex.
    m_seiten->insertWidget(wartenSeite, laedt);
    m_seiten->insertWidget(fehlerSeite, fehler);
    m_seiten->insertWidget(inhaltSeite, m_rolle);
    aussen->addWidget(m_seiten, 1);

    connect(m_leiste.expose, &QToolButton::clicked, this, &ObjektDetail::exposeGewuenscht);
    connect(this, &ObjektDetail::exposeGewuenscht, this, [this] { m_blaetter.expose(); });
    connect(this, &ObjektDetail::linksGewuenscht, this, [this] { m_blaetter.links(); });
    connect(this, &ObjektDetail::fotosOrdnenGewuenscht, this, [this] { m_blaetter.fotosOrdnen(); });
    connect(m_leiste.links, &QToolButton::clicked, this, &ObjektDetail::linksGewuenscht);
    connect(m_leiste.chat, &QToolButton::clicked, this, [this] { emit chatGewuenscht(false); });
    connect(m_leiste.sprache, &QToolButton::clicked, this, [this] { emit chatGewuenscht(true); });
    connect(this, &ObjektDetail::chatGewuenscht, this, [this](bool mitAufnahme) { m_blaetter.chat(mitAufnahme); });
    // Filled afresh at each opening, because the editable sections depend on the values of the
    // loaded listing. Until that listing is in, the menu stays empty.
    connect(m_leiste.bearbeiten->menu(), &QMenu::aboutToShow, this, [this] {
        QMenu* menue = m_leiste.bearbeiten->menu();
        menue->clear();
        if (m_modell.geladen())
            bearbeitenMenueFuellen(
                *menue, *m_modell.geladen(), m_modell, [this] { emit fotosOrdnenGewuenscht(); },
                [this](const Katalog::ObjektAbschnitt& a) { emit bearbeiten(a); });
    });
    // What the button does is decided at the click, from the visibility the listing has then.
    connect(m_leiste.archiv, &QToolButton::clicked, this, [this] {
        if (m_modell.archivIstReaktivieren())
            m_modell.reaktivieren();
        else
            m_blaetter.entfernen(false, {});
    });
    connect(m_leiste.loeschen, &QToolButton::clicked, this,
            [this] { m_blaetter.entfernen(true, [this] { emit entfernt(); }); });
    connect(m_fotos, &FotoLeiste::geklickt, this, &ObjektDetail::fotoGrossGewuenscht);
    // A unit opens in the listings area, pushed onto the listings path.
    connect(this, &ObjektDetail::einheitOeffnen, this, [this](const QUuid& id) {
        // The present path is extended, not replaced: [project] becomes [project, unit], which
        // keeps the project beneath its unit.
        QList<QUuid> pfad = m_teile.navigation.objektPfad();
        pfad.append(id);
        m_teile.navigation.setzeBereich(Navigation::Bereich::objekte);
        m_teile.navigation.setzeObjektPfad(pfad);
    });
    // The viewer opens at the clicked photo; each photo it shows becomes the strip's page.
    connect(this, &ObjektDetail::fotoGrossGewuenscht, this, [this](int position) {
        // An id that is not a whole number gives no position, and the strip stays where it is.
        m_blaetter.gross(position, [this](const QString& id) {
            if (const auto stelle = ObjektDetailModell::bildPositionAus(id)) m_fotos->setzePosition(*stelle);
        });
    });
    connect(&m_modell, &ObjektDetailModell::geaendert, this, &ObjektDetail::zeigen);
    connect(&m_modell, &ObjektDetailModell::bewertungOffenGeaendert, this, [this] { m_blaetter.bewertungFolgen(); });
    // The header carries the busy flag of a status save, so the page is refreshed at its start and
    // its end, before m_blaetter looks at a failure.
    connect(&m_modell, &ObjektDetailModell::standGeaendert, this, [this] {
        zeigen();
        m_blaetter.standFehler();
    });
    connect(&m_modell, &ObjektDetailModell::archivGeaendert, this, [this] {
        m_leiste.zeigen(m_modell);
        m_blaetter.archivFehler();
    });
    connect(&m_teile.navigation, &Navigation::objektAbschnittGeaendert, this, &ObjektDetail::abschnittPruefen);
    // The upload queue stored the listing again after its photos: that version is taken over
    // without a load.
    connect(&m_teile.uploads, &UploadWarteschlange::objektEingetragen, this, [this](const Objekt& o) {
        // The queue reports other listings too; the id check keeps them off this page.
        if (o.id() == m_modell.id()) m_modell.uebernehmen(o);
    });
    // The section editor opens over the page for the complete listing; what it saves becomes
    // the page's listing.
    connect(this, &ObjektDetail::bearbeiten, this, [this](const Katalog::ObjektAbschnitt& abschnitt) {
        // The editor works on the complete listing, so a page that still shows the list copy
        // ignores the request.
        if (!m_modell.geladen() || !m_teile.abschnittBearbeiten) return;
        m_teile.abschnittBearbeiten(
            abschnitt, *m_modell.geladen(), [this](const Objekt& o) { m_modell.uebernehmen(o); }, this);
    });
    // Shows what is known before the first load: the list copy if the store holds one, otherwise
    // the waiting page.
    zeigen();
}

// Defaulted here because the header only forward-declares DetailAbschnitte, and the unique_ptr
// needs the complete type to delete it.
ObjektDetail::~ObjektDetail() = default;

QDialog* ObjektDetail::grossansicht() const { return m_blaetter.grossansicht(); }
QDialog* ObjektDetail::fotosOrdnenBlatt() const { return m_blaetter.fotosOrdnenBlatt(); }
ObjektChecklisteModell* ObjektDetail::checkliste() const { return m_abschnitte ? m_abschnitte->checkliste() : nullptr; }
ImportPruefKarteModell* ObjektDetail::importPruefung() const {
    return m_abschnitte ? m_abschnitte->importPruefung() : nullptr;
}
VerlaufKarteModell* ObjektDetail::verlauf() const { return m_abschnitte ? m_abschnitte->verlauf() : nullptr; }
QWidget* ObjektDetail::grundrisse() const { return m_abschnitte ? m_abschnitte->grundrisse() : nullptr; }

// Looks the card up by object name, "portale" as "anker-portale", at any depth below m_innen.
// isHidden() asks whether the anchor itself was hidden; isVisible() would also reject anchors
// while the page as a whole is not on screen.
QWidget* ObjektDetail::anker(const QString& id) const {
    auto* w = m_innen->findChild<QWidget*>(QStringLiteral("anker-") + id);
    return w && !w->isHidden() ? w : nullptr;
}

// Show events come again whenever the page returns to the screen; the flag limits the initial load
// to the first one.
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
    // Before the scroll area has been laid out its viewport can have no width; the page's own
    // width stands in.
    const int breite = m_rolle->viewport()->width() > 0 ? m_rolle->viewport()->width() : width();
    constexpr int rand = 32;
    m_innenLayout->setContentsMargins(0, 8, 0, 0);
    // A 3:2 photo with rounded corners inside the column's margins, at every width.
    const int w = std::min(breite - 2 * rand, spalteBreit);
    m_fotos->setFixedSize(std::max(w, 1), std::max(int(w / 1.5), 1));
    m_fotos->setzeRadius(28);
    m_spalteLayout->setContentsMargins(rand, 24, rand, 48);
    // The column includes its margins, the photo does not, so their edges line up. A viewport of
    // 1000 gives a column of 944 with 880 inside and a photo of 880 by 586; at 600 it is 600 with
    // 536 inside and a photo of 536 by 357. The lower bound of 1 keeps the sizes positive in a
    // very narrow window.
    const int spalte = std::max(std::min(breite, spalteBreit + 2 * rand), 1);
    m_spalte->setFixedWidth(spalte);
    // A long word of the title never runs out of the column: the title's size shrinks to fit it.
    if (spalte - 2 * rand != m_titelBreite) {
        // Stored even while there is no title, so that a header built later starts with the right
        // width.
        m_titelBreite = spalte - 2 * rand;
        if (m_titel) m_titel->setzeSchrift(titelSchrift());
    }
}

// Returns a callable, not a finished font. Word and width are captured by value, so a change of
// either reaches the title only when a new callable is handed over, as layoutWaehlen() and
// kopfBauen() do. Without a word or a known width the font keeps its full size.
Beschriftung::Schrift ObjektDetail::titelSchrift() const {
    return [wort = m_titelWort, breite = m_titelBreite] {
        const QFont schrift = RivurSchrift::serif(28, Textstil::titel1);
        return wort.isEmpty() || breite <= 0 ? schrift : einpassen(schrift, wort, breite, 0.6);
    };
}

// Can run as often as the model reports something, since the builders it calls keep or update what
// is already there. With neither a loaded listing nor a list copy it ends after the toolbar and
// leaves the column as it was.
void ObjektDetail::zeigen() {
    const auto o = m_modell.aktuell();
    using S = ObjektDetailModell::Seite;
    switch (m_modell.seite()) {
    case S::warten: m_seiten->setCurrentIndex(wartenSeite); break;
    case S::fehler:
        m_fehlerKarte->setzeMeldung(m_modell.fehler() ? m_modell.fehler()->meldung() : QString());
        m_seiten->setCurrentIndex(fehlerSeite);
        break;
    // Both states share the content page; they differ further down, where the placeholder stands
    // in for the section cards until the complete listing is in.
    case S::listenKopie:
    case S::vollstaendig: m_seiten->setCurrentIndex(inhaltSeite); break;
    }
    setWindowTitle(Text::zeigbar(m_modell.titel()));
    m_leiste.titel->setText(m_modell.titel());
    m_leiste.zeigen(m_modell);
    if (!o) return;

    m_fotos->setzePfade(o->bildPfade());
    // The answer can be missing. That counts as no, so the strip loses its status label only on a
    // definite yes.
    const auto gesamt = m_teile.objekte.projektGesamtverkauf(*o);
    if (gesamt.value_or(false))
        m_fotos->setzeStand(std::nullopt);
    else
        m_fotos->setzeStand(std::pair{StandEtikett::standText(o->stand()), standFarbe(o->stand())});

    // The header comes first because the units block takes its place from the header's index.
    kopfBauen();
    if (m_modell.geladen()) wohnungenBauen(*m_modell.geladen());
    eckdatenBauen(*o);
    const auto beschreibung = o->beschreibung();
    m_beschreibung->setVisible(beschreibung.has_value());
    m_beschreibungText->setzeText(beschreibung.value_or(QString()));

    m_platzhalter->setVisible(!m_modell.geladen());
    if (m_modell.geladen()) abschnitteBauen();
    // The relative time is worked out now and moves on only with the next zeigen().
    m_zuletzt->setText(QStringLiteral("Zuletzt geändert ") + Format::relativ(o->geaendertAm, m_uhr.jetzt()));
    layoutWaehlen();
    // Runs last, when the section cards exist and the column has its width, so a waiting jump can
    // find its anchor.
    abschnittPruefen();
}

// Equal header data leaves the present widget in place; otherwise a complete new header is built
// and swapped in.
void ObjektDetail::kopfBauen() {
    const auto kopf = m_modell.kopf();
    if (!kopf || (m_kopf && m_gezeigterKopf == kopf)) return;
    m_gezeigterKopf = kopf;
    // Must be set before titelSchrift() is called below, which captures the word.
    m_titelWort = laengstesWort(kopf->titel);
    DetailKopfTeile teile{m_modell, m_teile.navigation, m_uhr, titelSchrift(), {}};
    // The pill is passed on only together with the sheet it opens; alone it would have nothing to
    // show.
    if (m_teile.bewertungBlatt) teile.bewertungPille = m_teile.bewertungPille;
    const DetailKopf neu = detailKopfBauen(*kopf, teile, m_spalte);
    m_titel = neu.titel;
    if (m_kopf) {
        // replaceWidget() keeps the position in the column, but it does not delete the old widget,
        // so that one is handed to ausmustern().
        m_spalteLayout->replaceWidget(m_kopf, neu.widget);
        ausmustern(m_kopf);
    } else {
        m_spalteLayout->insertWidget(0, neu.widget);
    }
    m_kopf = neu.widget;
    m_kopf->show();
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
        // Placed by the description's index, not by a fixed number, since header and units block
        // may or may not stand before it.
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
        // Goes directly below the header. If the list copy was shown first, the quick facts
        // already sit at index 1; the block takes that index and moves them to 2, so the order is
        // the same as in a page that starts with the complete listing.
        m_spalteLayout->insertWidget(m_kopf ? m_spalteLayout->indexOf(m_kopf) + 1 : 0, m_einheiten.anker);
        m_einheiten.anker->show();
    } else {
        m_einheiten.folgen(o);
    }
    m_einheiten.zeigen(o);
}

// Needs a loaded listing, since it dereferences geladen() unchecked; zeigen() tests for it before
// the call.
void ObjektDetail::abschnitteBauen() {
    const Objekt& o = *m_modell.geladen();
    if (m_abschnitte) {
        m_abschnitte->folgen(o);
    } else {
        // Built once with the first complete listing; the cards follow its later versions.
        // Saves that end after the page is gone find no page to tell.
        m_abschnitte = std::make_unique<DetailAbschnitte>(
            m_teile,
            DetailAbschnitte::Seite{[seite = QPointer(this)](const Objekt& neu) {
                                        if (seite) seite->m_modell.uebernehmen(neu);
                                    },
                                    [this](const Katalog::ObjektAbschnitt& a) { emit bearbeiten(a); }, *m_kacheln,
                                    this},
            o, m_spalte);
        QWidget* w = m_abschnitte->widget();
        // Inserted before the "last changed" line, which thereby stays at the end of the column.
        m_spalteLayout->insertWidget(m_spalteLayout->indexOf(m_zuletzt), w);
        w->show();
        // The complete listing's cards arrive with the gentle fade; at once under reduce motion.
        if (!Bewegung::reduziert()) Bewegungen::blende(*w, true, Bewegung::sanft(), m_uhr);
    }
    m_abschnitte->portaleFolgen(o);
}

// Carries out a jump requested through the navigation once. While the complete listing is missing
// the request stays where it is, and the zeigen() that follows the load picks it up.
void ObjektDetail::abschnittPruefen() {
    const auto& name = m_teile.navigation.objektAbschnitt();
    if (!m_modell.geladen() || !name) return;
    // Copied first, because name refers to the navigation's own value, which the next line clears.
    const QString gewuenscht = *name;
    m_teile.navigation.setzeObjektAbschnitt(std::nullopt);
    // A name without an anchor is used up as well, so it is not tried again at the next refresh.
    const auto ziel = ObjektDetailModell::abschnittAnker(gewuenscht);
    if (!ziel) return;
    // The anchor is looked up after the delay, not now; if its card is hidden by then, the page
    // does not scroll.
    m_rollen.ausloesen(std::chrono::milliseconds(350), [this, anker = *ziel] { rollenZu(anker); });
}

void ObjektDetail::rollenZu(const QString& id) {
    QWidget* ziel = anker(id);
    if (!ziel) return;
    // Brings the content to its current size, so that the position measured next takes newly added
    // cards into account.
    m_innen->adjustSize();
    const int y = ziel->mapTo(m_innen, QPoint(0, 0)).y();
    const int hoehe = m_rolle->viewport()->height();
    // Leaves a gap above the target: about 24 pixels in a viewport of 800, 16 in one of 40. The
    // scroll bar limits the value to its range, so a section near the end may come to rest lower.
    m_rolle->verticalScrollBar()->setValue(y - int(ObjektDetailModell::ankerY(hoehe) * hoehe));
}
