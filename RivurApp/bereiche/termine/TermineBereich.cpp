/*
 * Builds the calendar section as one column of view switch, banner, tips and a stack of four
 * pages, and keeps it in step with the models. Clicks, drags and keys call TermineBereichModell,
 * which passes view, anchor and appointment changes on to TermineModell. The signals of both
 * models lead back to aktualisieren(), which fills the page of the current view and brings it to
 * the front. The banner has its own way back through meldungZeigen(). Showing and hiding the
 * widget starts and stops the model's loading, so the model has to outlive the widget.
 */
#include "bereiche/termine/TermineBereich.h"

#include "bereiche/termine/KalenderTipps.h"
#include "bereiche/termine/Monatsraster.h"
#include "bereiche/termine/TermineBereichModell.h"
#include "bereiche/termine/Wochenleiste.h"
#include "bereiche/termine/Zeitraster.h"
#include "ansicht/FehlerKarte.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Uebergang.h"
#include "design/Werkzeugknopf.h"
#include "design/Knopfname.h"
#include "formular/FormularZeilen.h"
#include "zustand/TermineModell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {
// The values are stack indexes, so they must follow the order of the addWidget() calls on m_stapel
// in the constructor: error card, day, week, month. A page inserted in one place but not the other
// would make aktualisieren() show the wrong one.
enum Seite { fehlerSeite, tagSeite, wocheSeite, monatSeite };

// Each option carries the view as an int, the same form setzeAuswahl() gets and the selection
// handler casts back. The wide layout gets three options, the narrow one two, day and month.
QList<AuswahlPille::Option> ansichten(bool kompakt) {
    QList<AuswahlPille::Option> o;
    for (KalenderAnsicht a : {KalenderAnsicht::tag, KalenderAnsicht::woche, KalenderAnsicht::monat})
        if (!kompakt || a != KalenderAnsicht::woche) o.append({int(a), KalenderAnsichten::titel(a)});
    return o;
}
}  // namespace

// The layout is chosen once from kompakt(); m_leiste, m_monatKopf and m_monatTitel stay null when
// wide, so later code has to test them. `kopfKnoepfe` is placed only when narrow and may be null;
// it then becomes a child of this widget, which from there on owns it.
TermineBereich::TermineBereich(TermineBereichModell& modell, KalenderTippsModell& tipps, QWidget* kopfKnoepfe,
                               QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_tippsModell(tipps) {
    setObjectName(QStringLiteral("termineBereich"));
    const bool kompakt = modell.kompakt();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    if (kompakt) {
        auto* oben = new QHBoxLayout;
        oben->setContentsMargins(12, 4, 12, 4);
        auto* heute = new Werkzeugknopf(QString(), QStringLiteral("Heute"), this);
        heute->setObjectName(QStringLiteral("heute"));
        heute->setText(QStringLiteral("Heute"));
        connect(heute, &QToolButton::clicked, &m_modell, &TermineBereichModell::heute);
        auto* neu = new Werkzeugknopf(QStringLiteral("plus"), QStringLiteral("Neuer Termin"), this);
        neu->setObjectName(QStringLiteral("neuerTermin"));
        connect(neu, &QToolButton::clicked, &m_modell, &TermineBereichModell::neuerTermin);
        oben->addWidget(heute);
        oben->addStretch();
        oben->addWidget(neu);
        if (kopfKnoepfe) {
            kopfKnoepfe->setParent(this);
            oben->addWidget(kopfKnoepfe);
        }
        l->addLayout(oben);
    }

    auto* pillenReihe = new QHBoxLayout;
    pillenReihe->setContentsMargins(20, 8, 20, 8);
    m_pille = new AuswahlPille(ansichten(kompakt), int(modell.termine().ansicht()), modell.uhr(), this);
    m_pille->setObjectName(QStringLiteral("ansicht"));
    m_pille->setMaximumWidth(360);
    connect(m_pille, &AuswahlPille::auswahlGeaendert, this,
            [this](const QVariant& wert) { m_modell.setzeAnsicht(KalenderAnsicht(wert.toInt())); });
    pillenReihe->addWidget(m_pille);
    l->addLayout(pillenReihe);

    // The banner shakes inside a holder that fades it in and out (one effect per widget).
    m_meldungHuelle = new QWidget(this);
    m_meldungHuelle->setObjectName(QStringLiteral("terminMeldungHuelle"));
    auto* huelle = new QVBoxLayout(m_meldungHuelle);
    huelle->setContentsMargins(0, 0, 0, 0);
    m_meldungZeile = symbolEtikett(QStringLiteral("exclamationmark.circle"), QString(), RivurSchrift::fussnote(),
                                   RivurFarbe::fehler, QStringLiteral("terminMeldung"), m_meldungHuelle);
    // The label is looked up by the object name given to symbolEtikett() just above, so the two
    // strings must stay equal. With no match m_meldung would be null, and meldungZeigen() writes
    // through it without a test.
    m_meldung = m_meldungZeile->findChild<QLabel*>(QStringLiteral("terminMeldung"));
    m_meldungZeile->setContentsMargins(20, 0, 20, 8);
    m_ruetteln = Ruetteleffekt::anbringen(m_meldungZeile, modell.uhr());
    huelle->addWidget(m_meldungZeile);
    l->addWidget(m_meldungHuelle);

    m_tipps = new KalenderTipps(tipps, modell.uhr(), this);
    l->addWidget(m_tipps);

    m_stapel = new QStackedWidget(this);
    m_stapel->setObjectName(QStringLiteral("termineStapel"));

    // The error card, in a scroll view.
    auto* fehlerRolle = new QScrollArea(m_stapel);
    fehlerRolle->setFrameShape(QFrame::NoFrame);
    fehlerRolle->setWidgetResizable(true);
    RivurGrund::durchscheinen(fehlerRolle);
    auto* fehlerInnen = new QWidget(fehlerRolle);
    fehlerInnen->setAttribute(Qt::WA_TranslucentBackground);
    auto* fl = new QVBoxLayout(fehlerInnen);
    fl->setContentsMargins(20, 20, 20, 20);
    m_fehler = new FehlerKarte(
        QString(), [this] { m_modell.erneutLaden(); }, modell.uhr(), fehlerInnen);
    m_fehler->setObjectName(QStringLiteral("termineFehler"));
    fl->addWidget(m_fehler);
    fl->addStretch();
    fehlerRolle->setWidget(fehlerInnen);
    m_stapel->addWidget(fehlerRolle);

    // Filled by position, so the entries must keep the order of the members of
    // Zeitraster::Rueckrufe. The day and the week grid get the same set, which makes a click or
    // drag end in the same model call in both.
    const Zeitraster::Rueckrufe rueckrufe{
        [this](const Termin& t) { return m_modell.darfAendern(t); },
        [this](const Termin& t) { m_modell.oeffnen(t); },
        [this](const QDateTime& d) { m_modell.neu(d); },
        [this](const Termin& t, const QDateTime& b) { m_modell.terminVerschieben(t, b); },
        [this](const Termin& t, const QDateTime& b, const QDateTime& e) { m_modell.dauerAendern(t, b, e); },
        [this] { m_modell.neuerTermin(); }};

    // Day.
    auto* tag = new QWidget(m_stapel);
    auto* tl = new QVBoxLayout(tag);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    if (kompakt) {
        m_leiste = new Wochenleiste(tag);
        m_leiste->setzeWaehlen([this](const QDateTime& d) { m_modell.waehlen(d); });
        tl->addWidget(m_leiste);
    }
    m_tagTitel = new Beschriftung(
        QString(), [] { return RivurSchrift::stil(Textstil::untertitel, QFont::Medium); }, RivurFarbe::textLeise, tag);
    m_tagTitel->setObjectName(QStringLiteral("tagTitel"));
    m_tagTitel->setAlignment(Qt::AlignHCenter);
    m_tagTitel->setContentsMargins(0, 0, 0, 8);
    tl->addWidget(m_tagTitel);
    auto* tagLinie = new Haarlinie(Qt::Horizontal, tag);
    tl->addWidget(tagLinie);
    // One day has no header row: the wide layout's title already names the day. Only under the
    // narrow layout's week strip does the line say which of its days is shown.
    m_tagTitel->setVisible(kompakt);
    tagLinie->setVisible(kompakt);
    m_tag = new Zeitraster(modell.uhr(), tag);
    m_tag->setObjectName(QStringLiteral("tagRaster"));
    m_tag->setzeRueckrufe(rueckrufe);
    tl->addWidget(m_tag, 1);
    m_stapel->addWidget(tag);

    // Week.
    m_woche = new Zeitraster(modell.uhr(), m_stapel);
    m_woche->setObjectName(QStringLiteral("wochenRaster"));
    m_woche->setzeRueckrufe(rueckrufe);
    m_stapel->addWidget(m_woche);

    // Month.
    auto* monat = new QWidget(m_stapel);
    auto* ml = new QVBoxLayout(monat);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(0);
    if (kompakt) {
        m_monatKopf = new QWidget(monat);
        auto* kl = new QHBoxLayout(m_monatKopf);
        kl->setContentsMargins(20, 0, 8, 0);
        kl->setSpacing(0);
        m_monatTitel = new Beschriftung(QString(), &RivurSchrift::ueberschrift, RivurFarbe::text, m_monatKopf);
        m_monatTitel->setObjectName(QStringLiteral("monatTitel"));
        kl->addWidget(m_monatTitel);
        kl->addSpacing(8);
        kl->addStretch();
        // The sign of `richtung` decides both the object name and the way the month turns: -1
        // back, 1 forward. The click handler copies it as `r`, because the tuples are gone once
        // the loop ends while clicks come later.
        for (const auto& [symbol, name, richtung] :
             {std::tuple{QStringLiteral("chevron.left"), QStringLiteral("Vorheriger Monat"), -1},
              std::tuple{QStringLiteral("chevron.right"), QStringLiteral("Nächster Monat"), 1}}) {
            auto* k = new RivurKnopf(RivurKnopf::Stil::druck, {}, modell.uhr(), m_monatKopf);
            k->setzeSymbol(symbol);
            k->setObjectName(richtung < 0 ? QStringLiteral("monatZurueck") : QStringLiteral("monatWeiter"));
            knopfBenennen(k, name);
            k->setFixedSize(44, 44);
            farbeBinden(k, RivurFarbe::gold);
            connect(k, &RivurKnopf::clicked, this, [this, r = richtung] { m_modell.blaettern(r); });
            kl->addWidget(k);
        }
        ml->addWidget(m_monatKopf);
    }
    m_monat = new Monatsraster(monat);
    // Also filled by position. Unlike the day and week grids, the month has no callback for a new
    // appointment or a changed duration; a day leads to tagOeffnen(), which switches to the day
    // view.
    m_monat->setzeRueckrufe({[this](const Termin& t) { return m_modell.darfAendern(t); },
                             [this](const QDateTime& d) { m_modell.tagOeffnen(d); },
                             [this](const Termin& t) { m_modell.oeffnen(t); },
                             [this](const Termin& t, const QDateTime& b) { m_modell.terminVerschieben(t, b); }});
    ml->addWidget(m_monat, 1);
    m_stapel->addWidget(monat);
    l->addWidget(m_stapel, 1);

    // The toolbar's keys: anywhere in the window while the area shows (a text field keeps its
    // own word moves).
    const std::pair<QKeySequence, std::function<void()>> tasten[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_T), [this] { m_modell.heute(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Left),
         [this] {
             // The narrow layout ignores the paging keys; there the month arrows call blaettern()
             // and the week strip calls waehlen().
             if (!m_modell.kompakt()) m_modell.blaettern(-1);
         }},
        {QKeySequence(Qt::CTRL | Qt::Key_Right),
         [this] {
             if (!m_modell.kompakt()) m_modell.blaettern(1);
         }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), [this] { m_modell.neuerTermin(); }},
    };
    for (const auto& [taste, aktion] : tasten) {
        auto* k = new QShortcut(taste, this);
        k->setContext(Qt::WindowShortcut);
        connect(k, &QShortcut::activated, this, aktion);
    }

    TermineModell& t = m_modell.termine();
    // The four signals must share one signature, or the type of `signal` could not be deduced from
    // the list. One action can raise several of them: tagOeffnen() sets the anchor and then the
    // view. aktualisieren() therefore has to stand being run repeatedly.
    for (auto signal : {&TermineModell::termineGeaendert, &TermineModell::ladeStandGeaendert,
                        &TermineModell::ansichtGeaendert, &TermineModell::ankerGeaendert})
        connect(&t, signal, this, &TermineBereich::aktualisieren);
    connect(&m_modell, &TermineBereichModell::jetztGeaendert, this, &TermineBereich::aktualisieren);
    connect(&m_modell, &TermineBereichModell::meldungGeaendert, this, &TermineBereich::meldungZeigen);
    // Signals report only later changes, so the state the models already have is fetched once by
    // hand. This must come after all widgets exist, since both methods use pointers set throughout
    // the constructor.
    meldungZeigen();
    aktualisieren();
    // Another view (or the error card) comes in with a fade.
    connect(m_stapel, &QStackedWidget::currentChanged, this, [this] {
        // A page change while the area is hidden, such as the first one during construction,
        // happens without a fade.
        if (QWidget* seite = m_stapel->currentWidget(); seite && isVisible())
            Bewegungen::blende(*seite, true, Bewegung::sanft(), m_modell.uhr());
    });
}

// By the time the base class tears the widget down, the hideEvent() override no longer runs, so
// the model is stopped here. If the area was hidden before, verschwinden() returns at once.
TermineBereich::~TermineBereich() { m_modell.verschwinden(); }

// Qt also sends show events when a minimised window is restored, so this can run while the model
// already counts as visible. `war` must be read before erscheinen(), which sets that flag;
// otherwise the tips would never be started.
void TermineBereich::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    const bool war = m_modell.sichtbar();
    m_modell.erscheinen();
    // erscheinen() has only just started loading, so the tips are told whether appointments were
    // already there at this moment.
    if (!war) m_tippsModell.erscheinen(!m_modell.termine().termine().isEmpty());
}

void TermineBereich::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // When the window is minimised, Qt sends a hide event but isVisible() stays true. Loading and
    // the minute tick then go on; they stop only when the area is really hidden, for instance by a
    // change of section.
    if (!isVisible()) m_modell.verschwinden();
}

// Brings text, shake and visibility of the banner in line with the model. The first call sets the
// visibility directly, and later ones fade only when the banner appears or goes. A second failure
// while the banner stands changes the sentence and the shake trigger but starts no new fade.
void TermineBereich::meldungZeigen() {
    const auto& satz = m_modell.meldung();
    // A banner fading out keeps its sentence.
    if (satz) m_meldung->setText(*satz);
    // The trigger is the failure count and not the sentence: two failures in a row with the same
    // text still differ, as 1 and 2.
    m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler());
    const bool vorher = std::exchange(m_meldungDa, satz.has_value());
    if (!m_meldungGezeigt) {
        m_meldungGezeigt = true;
        m_meldungHuelle->setVisible(m_meldungDa);
        return;
    }
    if (m_meldungDa == vorher) return;
    if (m_meldungDa) {
        m_meldungHuelle->show();
        Bewegungen::blende(*m_meldungHuelle, true, Bewegung::sanft(), m_modell.uhr());
        return;
    }
    Uebergang* aus = Bewegungen::blende(*m_meldungHuelle, false, Bewegung::sanft(), m_modell.uhr());
    connect(
        aus, &Uebergang::fertig, m_meldungHuelle,
        [this] {
            // The flag is read again when the fade ends. If a new failure arrived during the fade,
            // m_meldungDa is true once more and hiding would remove the new banner.
            if (!m_meldungDa) m_meldungHuelle->hide();
        },
        Qt::SingleShotConnection);
}

// Fills just the page of the current view. The other pages keep older contents until their view is
// chosen, which raises ansichtGeaendert and runs this again before they come to the front.
void TermineBereich::aktualisieren() {
    const TermineModell& t = m_modell.termine();
    const Kalenderrechnung& r = t.rechnung();
    const KalenderAnsicht ansicht = t.ansicht();
    // The view can also change without the switch, through tagOeffnen() or when erscheinen()
    // replaces the week in the narrow layout, so the pill is set from the model every time.
    m_pille->setzeAuswahl(int(ansicht));
    // A reload with appointments at hand does not count as loading here; they stay on screen
    // meanwhile.
    const bool laedt = t.ladeStand().istLaedt() && t.termine().isEmpty();
    // Nothing to drag on an error card, a loading or an empty period: the drag tip waits.
    m_tippsModell.setzeZiehenMoeglich(!t.termine().isEmpty());
    // A failed load takes over the area only when there is nothing to show; with appointments in
    // the list, the grid stays. The early return leaves the grids as they were, and the next
    // update without this state leads back to the current view's page.
    if (t.ladeStand().istFehler() && t.termine().isEmpty()) {
        m_fehler->setzeMeldung(t.ladeStand().meldung());
        m_stapel->setCurrentIndex(fehlerSeite);
        return;
    }
    const auto [von, bis] = r.zeitraum(ansicht, t.anker());
    switch (ansicht) {
    case KalenderAnsicht::tag:
        m_tagTitel->setText(r.titel(KalenderAnsicht::tag, t.anker()));
        // The strip exists only in the narrow layout. It gets a function that tells for a day
        // whether it has appointments.
        if (m_leiste)
            m_leiste->setzen(
                t.anker(), r, [&t](const QDateTime& d) { return !t.termineAm(d).isEmpty(); }, m_modell.jetzt());
        m_tag->setzeJetzt(m_modell.jetzt());
        // The day view is the same grid as the week, given a list with a single day; the week
        // passes the days that tage() makes from the period.
        m_tag->setzen({von}, t.termine(), r);
        m_tag->setzeLaedt(laedt);
        m_stapel->setCurrentIndex(tagSeite);
        break;
    case KalenderAnsicht::woche:
        m_woche->setzeJetzt(m_modell.jetzt());
        m_woche->setzen(r.tage(von, bis), t.termine(), r);
        m_woche->setzeLaedt(laedt);
        m_stapel->setCurrentIndex(wocheSeite);
        break;
    case KalenderAnsicht::monat:
        // Null in the wide layout, where the month page has no header of its own.
        if (m_monatTitel) m_monatTitel->setText(r.titel(KalenderAnsicht::monat, t.anker()));
        m_monat->setzen(von, bis, t.anker(), t.termine(), r, m_modell.kompakt(), m_modell.jetzt());
        m_stapel->setCurrentIndex(monatSeite);
        break;
    }
}
