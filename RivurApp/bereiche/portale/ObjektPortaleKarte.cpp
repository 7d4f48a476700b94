/*
 * Builds the portals section of a listing's page, with a card above it for releasing a draft or
 * explaining a block. `setzeObjekt` takes the listing and picks the variant and the publish card
 * from it; `zeigen` then rebuilds the lower part from that variant and the shared `PortalLage`.
 * That state reports changes through `geaendert`, which leads back to `zeigen`, so rows, errors
 * and the loading view follow without further calls. The section itself loads nothing until it has
 * been shown once. The edit sheet works on the same `PortalLage`, and closing it starts a fresh
 * load.
 */
#include "bereiche/portale/ObjektPortaleKarte.h"

#include "bereiche/portale/ObjektPortaleBlatt.h"
#include "bereiche/portale/PortalMarke.h"
#include "ansicht/FehlerKarte.h"
#include "design/Beschriftung.h"
#include "design/Stil.h"
#include "design/Etikett.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Umbruch.h"
#include "design/Zustandsknopf.h"
#include "katalog/Katalog.h"
#include "kern/Uhr.h"
#include "modell/ModellBesitz.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// `leise` leaves the switch and shares the final return, so the function yields a colour for a
// value outside the enum too.
const Farbe& nebenFarbe(PortalLage::Nebenzeile::Farbe f) {
    switch (f) {
    case PortalLage::Nebenzeile::Farbe::fehler: return RivurFarbe::fehler;
    case PortalLage::Nebenzeile::Farbe::warnung: return RivurFarbe::warnung;
    case PortalLage::Nebenzeile::Farbe::leise: break;
    }
    return RivurFarbe::textLeise;
}

// As in `nebenFarbe`, the palest value doubles as the fallback after the switch.
const Farbe& etikettFarbe(PortalLage::Etikett::Farbe f) {
    switch (f) {
    case PortalLage::Etikett::Farbe::erfolg: return RivurFarbe::erfolg;
    case PortalLage::Etikett::Farbe::warnung: return RivurFarbe::warnung;
    case PortalLage::Etikett::Farbe::fehler: return RivurFarbe::fehler;
    case PortalLage::Etikett::Farbe::leise: return RivurFarbe::textLeise;
    case PortalLage::Etikett::Farbe::blass: break;
    }
    return RivurFarbe::textBlass;
}

// Plain text keeps names and messages that contain markup characters from being read as rich text.
// Wrapping is on by default; a caller that needs a single line turns it off again.
Beschriftung* text(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern) {
    auto* b = new Beschriftung(t, std::move(schrift), farbe, eltern);
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    return b;
}

}  // namespace

PortalKurzZeile::PortalKurzZeile(const ObjektPortalStand::Zeile& z, const QDateTime& jetzt, QWidget* eltern)
    : QWidget(eltern) {
    setObjectName(QStringLiteral("portalZeile-") + z.id);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 12, 16, 12);
    spalte->setSpacing(4);
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(12);
    reihe->addWidget(new PortalMarke(z.kuerzel, 30, std::nullopt, this));
    auto* name = text(z.name, RivurSchrift::textBetont, RivurFarbe::text, this);
    // The name shares its row with the mark and the badge, so it stays on one line.
    name->setWordWrap(false);
    reihe->addWidget(name);
    reihe->addStretch(1);
    const PortalLage::Etikett e = PortalLage::etikett(z);
    auto* etikett = new StandEtikett(e.text, etikettFarbe(e.farbe), false, this);
    etikett->setObjectName(QStringLiteral("portalEtikett-") + z.id);
    etikett->setAccessibleName(e.text);
    reihe->addWidget(etikett);
    spalte->addLayout(reihe);
    // The second line exists only if `nebenzeile` has something to say; otherwise the row is just
    // mark, name and badge.
    if (const auto n = PortalLage::nebenzeile(z, jetzt)) {
        auto* zweite = text(n->text, RivurSchrift::fussnote, nebenFarbe(n->farbe), this);
        zweite->setObjectName(QStringLiteral("portalNebenzeile-") + z.id);
        // The indent lines the text up with the name above: 30 for the mark plus 12 of row spacing
        // makes 42. Change it together with those two values.
        zweite->setContentsMargins(42, 0, 0, 0);
        spalte->addWidget(zweite);
    }
    // Gives the row one spoken name of portal and badge, so a portal X that is switched off reads
    // "X, Aus". The second line is not part of it.
    setAccessibleName(z.name + QStringLiteral(", ") + e.text);
}

// Builds the fixed parts once from the model's kind: icon, title, explanation and, for a draft,
// the button. What can change later (gaps, button state, message) is filled in by `zeigen`. A
// change of kind therefore needs a new card, which `ObjektPortaleKarte::setzeObjekt` takes care
// of.
VeroeffentlichenKarte::VeroeffentlichenKarte(VeroeffentlichenModell& modell,
                                             std::function<void(const Katalog::ObjektAbschnitt&)> bearbeiten, Uhr& uhr,
                                             QWidget* eltern)
    : QWidget(eltern), m_modell(&modell), m_bearbeiten(std::move(bearbeiten)), m_uhr(&uhr) {
    setObjectName(QStringLiteral("veroeffentlichenKarte"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* karte = new Karte(16, 0, this);
    aussen->addWidget(karte);
    auto* spalte = new QVBoxLayout(karte);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(12);
    const bool entwurf = m_modell->art() == VeroeffentlichenModell::Art::entwurf;
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    auto* symbol = new QLabel(karte);
    // The icon is as tall as a line in the title's font, so the two stay matched when the font
    // size changes.
    const int seite = QFontMetrics(entwurf ? RivurSchrift::ueberschrift() : RivurSchrift::textBetont()).height();
    symbol->setPixmap(QPixmap::fromImage(
        Symbole::bild(entwurf ? QStringLiteral("paperplane") : QStringLiteral("lock"), QSize(seite, seite),
                      (entwurf ? RivurFarbe::gold : RivurFarbe::fehler).jetzt(), devicePixelRatioF())));
    kopf->addWidget(symbol, 0, Qt::AlignTop);
    auto* titel =
        entwurf ? text(m_modell->text(QStringLiteral("submitCta")), RivurSchrift::ueberschrift, RivurFarbe::text, karte)
                : text(m_modell->gesperrtZeile(), RivurSchrift::textBetont, RivurFarbe::text, karte);
    titel->setObjectName(QStringLiteral("veroeffentlichenTitel"));
    kopf->addWidget(titel, 1);
    spalte->addLayout(kopf);
    spalte->addWidget(text(entwurf ? m_modell->text(QStringLiteral("draftHint"))
                                   : QStringLiteral("Es ist nicht öffentlich sichtbar. Bitte wende dich an uns."),
                           RivurSchrift::klein, RivurFarbe::textLeise, karte));
    // The gaps get a container with its own layout, so `zeigen` can empty and refill it without
    // touching the rest of the column.
    m_luecken = new QWidget(karte);
    spalte->addWidget(m_luecken);
    new QVBoxLayout(m_luecken);
    m_luecken->layout()->setContentsMargins(0, 0, 0, 0);
    // A blocked listing gets no button, so `m_knopf` stays null and has to be tested before use.
    if (entwurf) {
        m_knopf = new Zustandsknopf(
            m_modell->text(QStringLiteral("submitCta")), Knopfzustand::bereit(), [this] { m_modell->absenden(); }, uhr,
            karte);
        m_knopf->setObjectName(QStringLiteral("veroeffentlichenKnopf"));
        spalte->addWidget(m_knopf, 0, Qt::AlignLeading);
    }
    m_meldung = text(QString(), RivurSchrift::fussnote, RivurFarbe::warnung, karte);
    m_meldung->setObjectName(QStringLiteral("veroeffentlichenMeldung"));
    spalte->addWidget(m_meldung);
    connect(m_modell, &VeroeffentlichenModell::geaendert, this, &VeroeffentlichenKarte::zeigen);
    // The signal only covers later changes, so the first filling is done by hand.
    zeigen();
}

// Brings the card in line with the model. The gaps are rebuilt from scratch on each call, while
// the button and the message label are kept and only updated.
void VeroeffentlichenKarte::zeigen() {
    const VeroeffentlichenModell& m = *m_modell;
    auto* l = static_cast<QVBoxLayout*>(m_luecken->layout());
    // `takeAt` hands over the layout item, which must be deleted here, but not its widget. The
    // widget goes through `deleteLater` because a refresh may be triggered from the click handler
    // of one of these very buttons.
    while (QLayoutItem* alt = l->takeAt(0)) {
        if (QWidget* w = alt->widget()) w->deleteLater();
        delete alt;
    }
    const QList<PortalLuecke> luecken = m.luecken();
    m_luecken->setVisible(!luecken.isEmpty());
    if (!luecken.isEmpty()) {
        auto* block = new QWidget(m_luecken);
        auto* s = new QVBoxLayout(block);
        s->setContentsMargins(0, 0, 0, 0);
        s->setSpacing(8);
        s->addWidget(
            text(m.text(QStringLiteral("missingBeforeSubmit")), RivurSchrift::klein, RivurFarbe::warnung, block));
        auto* fluss = new QWidget(block);
        auto* umbruch = new Umbruch(8, 8, fluss);
        // A gap becomes a button if its field belongs to a catalog section that can be opened.
        // With an empty field or no matching section there is nowhere to lead, so it is shown as a
        // plain label.
        for (const PortalLuecke& luecke : luecken) {
            if (const auto abschnitt = Katalog::ObjektAbschnitt::mitFeld(m_modell->katalog(), luecke.feld);
                abschnitt && !luecke.feld.isEmpty()) {
                // A small bordered button in the warning colour.
                auto* knopf = new RivurKnopf(RivurKnopf::Stil::druck, luecke.label, *m_uhr, fluss);
                knopfStil(knopf, KnopfArt::umrandet);
                knopfFarbeBinden(knopf, RivurFarbe::warnung);
                knopf->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
                knopf->setObjectName(QStringLiteral("luecke-") + luecke.feld);
                // The handler keeps its own copy, since `abschnitt` ends with this pass of the
                // loop and the click comes much later.
                const Katalog::ObjektAbschnitt a = *abschnitt;
                connect(knopf, &QAbstractButton::clicked, this, [this, a] {
                    if (m_bearbeiten) m_bearbeiten(a);
                });
                umbruch->addWidget(knopf);
            } else {
                auto* e = new StandEtikett(luecke.label, RivurFarbe::warnung, false, fluss);
                e->setObjectName(QStringLiteral("lueckeEtikett"));
                umbruch->addWidget(e);
            }
        }
        s->addWidget(fluss);
        l->addWidget(block);
    }
    if (m_knopf) {
        m_knopf->setzeZustand(m.knopf());
        m_knopf->setzeAktiv(m.knopfAktiv());
    }
    // Without a message the label is hidden rather than left empty, so it takes no room in the
    // column.
    m_meldung->setVisible(m.meldung().has_value());
    if (m.meldung()) {
        m_meldung->setText(m.meldung()->text);
        m_meldung->setzeFarbe(m.meldung()->ton == VeroeffentlichenModell::Ton::fehler ? RivurFarbe::fehler
                                                                                      : RivurFarbe::warnung);
    }
}

// `teile` has already been moved from when `m_lage` is built, so the state is created from
// `m_teile`. This relies on `m_teile` being declared before `m_lage` in the class.
ObjektPortaleKarte::ObjektPortaleKarte(Teile teile, QWidget* eltern)
    : QWidget(eltern), m_teile(std::move(teile)), m_lage(std::make_shared<PortalLage>(m_teile.lage)) {
    setObjectName(QStringLiteral("portaleKarte"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    // An empty slot above the title, into which `setzeObjekt` puts the publish card when there is
    // one.
    m_oben = new QVBoxLayout;
    m_oben->setContentsMargins(0, 0, 0, 4);
    spalte->addLayout(m_oben);
    const Katalog& k = m_teile.lage.katalog;
    // A catalog without a portals part, or with an empty title there, falls back to the standard
    // title.
    m_titel =
        new Beschriftung(k.portale && !k.portale->titel.isEmpty() ? k.portale->titel : KatalogPortale::standardTitel,
                         RivurSchrift::ueberschrift, RivurFarbe::text, this);
    m_titel->setObjectName(QStringLiteral("portaleKarteTitel"));
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(m_titel, 1, Qt::AlignBottom);
    m_bearbeitenKnopf = new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Bearbeiten"), m_teile.lage.uhr, this);
    knopfStil(m_bearbeitenKnopf, KnopfArt::umrandet);
    m_bearbeitenKnopf->setObjectName(QStringLiteral("portaleBearbeiten"));
    m_bearbeitenKnopf->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
    farbeBinden(m_bearbeitenKnopf, RivurFarbe::textLeise);
    connect(m_bearbeitenKnopf, &QAbstractButton::clicked, this, &ObjektPortaleKarte::blattOeffnen);
    kopf->addWidget(m_bearbeitenKnopf, 0, Qt::AlignBottom);
    // Title and button label on one baseline: the capsule centres its label, so the title
    // rises from the bottom by as much as the label's baseline sits above the capsule's foot.
    {
        // With a button 32 high and a label ascent of 12 and descent of 4, the label's baseline
        // lies 16 - 4 = 12 above the foot. A title descent of 5 then needs a bottom margin of 7.
        // The lower bound of 0 covers a title whose descent is already larger.
        const QFontMetrics titel(m_titel->font()), knopf(m_bearbeitenKnopf->font());
        const int fuss = m_bearbeitenKnopf->sizeHint().height() / 2 - (knopf.ascent() - knopf.descent()) / 2;
        m_titel->setContentsMargins(0, 0, 0, std::max(0, fuss - titel.descent()));
    }
    spalte->addLayout(kopf);
    m_inhalt = new QVBoxLayout;
    m_inhalt->setContentsMargins(0, 0, 0, 0);
    spalte->addLayout(m_inhalt);
    connect(m_lage.get(), &PortalLage::geaendert, this, &ObjektPortaleKarte::zeigen);
}

// Decides which content the section shows. A known whole sale wins over the listing's own type; an
// open answer (empty) counts like false here, because an empty optional never equals true. So a
// unit starts as `projekt` and becomes `einheit` once the answer is true, while a project sold as
// a whole gets `portale`.
ObjektPortaleKarte::Variante ObjektPortaleKarte::varianteFuer(const Objekt& o, std::optional<bool> gesamtverkauf) {
    if (gesamtverkauf == true) return Variante::einheit;
    if (o.istEinheit() || (o.istProjekt() && !o.gesamtverkauf())) return Variante::projekt;
    return Variante::portale;
}

std::optional<VeroeffentlichenModell::Art> ObjektPortaleKarte::veroeffentlichenFuer(const Objekt& o,
                                                                                    std::optional<bool> gesamtverkauf) {
    // A block is checked before verification, so a blocked draft gets the blocked card. A listing
    // known to be part of a whole sale gets neither card: the check below requires the answer
    // false.
    if (o.gesperrtSeit && gesamtverkauf != true) return VeroeffentlichenModell::Art::gesperrt;
    bool verifiziert = false;
    if (o.verifizierung) {
        // The stored verification takes precedence and is compared without regard to case. Only if
        // it is missing does the listing's state decide, with `online` and `gesperrt` counting as
        // verified.
        verifiziert = o.verifizierung->toUpper() == QLatin1String("VERIFIED");
    } else {
        const Objekt::Stand s = o.stand();
        verifiziert = s == Objekt::Stand::online || s == Objekt::Stand::gesperrt;
    }
    // Comparing with false excludes an open answer as well: an unverified listing has no draft
    // card while the lookup is empty and gets it once the lookup says false.
    if (!verifiziert && gesamtverkauf == false) return VeroeffentlichenModell::Art::entwurf;
    return std::nullopt;
}

// Takes over a listing or a new version of it. The whole-sale lookup is asked only here, so when
// its answer arrives later, the listing has to be set again for variant and publish card to
// follow.
void ObjektPortaleKarte::setzeObjekt(const Objekt& objekt) {
    // Has to be worked out before `m_objekt` is overwritten in the next step, or the ids would
    // always match.
    const bool anderes = !m_objekt || m_objekt->id() != objekt.id();
    m_objekt = objekt;
    const std::optional<bool> gesamt = m_teile.gesamtverkauf ? m_teile.gesamtverkauf(objekt) : std::optional(false);
    m_variante = varianteFuer(objekt, gesamt);
    // The publish card keeps its own state while the listing and its kind stay.
    const auto art = veroeffentlichenFuer(objekt, gesamt);
    // The card goes when the listing is another one, when no card is due any more, or when its
    // kind differs. Clearing the pointer lets the next step create a replacement in the same call.
    if (m_veroeffentlichen && (anderes || !art || m_veroeffentlichen->modell().art() != *art)) {
        m_veroeffentlichen->hide();
        m_veroeffentlichen->deleteLater();
        m_veroeffentlichen = nullptr;
    }
    if (art && !m_veroeffentlichen) {
        // The owner of the model is moved into the card below, so the model lives as long as the
        // card that refers to it.
        ModellBesitz besitz;
        auto& modell = besitz.nehmen(new VeroeffentlichenModell({.objektPortale = m_teile.lage.objektPortale,
                                                                 .objekte = m_teile.objekte,
                                                                 .katalog = m_teile.lage.katalog,
                                                                 .aktionen = m_teile.aktionen,
                                                                 .gespeichert = m_teile.gespeichert},
                                                                objekt, *art));
        m_veroeffentlichen = new MitModellen<VeroeffentlichenKarte>(std::move(besitz), modell, m_teile.bearbeiten,
                                                                    m_teile.lage.uhr, this);
        m_oben->addWidget(m_veroeffentlichen);
    } else if (m_veroeffentlichen) {
        // Same listing and same kind: the card stays and its model only receives the new version.
        m_veroeffentlichen->modell().setzeObjekt(objekt);
    }
    // Before the first show this is left to `showEvent`. Afterwards a load starts only if the
    // stored version differs from the one last loaded for; a missing version counts as an empty
    // string.
    if (m_erschienen && m_geladenFuer != objekt.standRoh.value_or(QString())) laden();
    zeigen();
}

void ObjektPortaleKarte::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Showing again after being hidden does not load again. If no listing is set at the first
    // show, the flag still makes the next `setzeObjekt` load, since the empty `m_geladenFuer`
    // differs from any string, even an empty one.
    if (m_erschienen) return;
    m_erschienen = true;
    if (m_objekt) {
        laden();
        zeigen();
    }
}

void ObjektPortaleKarte::laden() {
    if (!m_objekt) return;
    // Noted before the early return, so that a listing which loads nothing is not taken for
    // outdated on each `setzeObjekt`.
    m_geladenFuer = m_objekt->standRoh.value_or(QString());
    // A unit and a project sold per unit show a hint and load nothing.
    if (m_objekt->istEinheit() || (m_objekt->istProjekt() && !m_objekt->gesamtverkauf())) return;
    // Stops the earlier load instead of letting it run on for a result that would be dropped
    // anyway.
    m_lage->abbrechen();
    m_lage->laden(*m_objekt);
}

// The cast holds because `blattOeffnen` is the one place that sets `m_blatt`, and it stores an
// `ObjektPortaleBlatt`. Without a sheet the result is null.
ObjektPortaleBlatt* ObjektPortaleKarte::blatt() const { return static_cast<ObjektPortaleBlatt*>(m_blatt.data()); }

void ObjektPortaleKarte::blattOeffnen() {
    // Does nothing if a sheet already exists, or if there is no listing or no built state for it
    // to show.
    if (m_blatt || !m_objekt || !m_lage->stand()) return;
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new ObjektPortaleBlattModell(
        *m_objekt, m_lage,
        {.daten = m_teile.lage.objektPortale, .katalog = m_teile.lage.katalog, .aktionen = m_teile.aktionen}));
    // The sheet's callback goes through this guarded pointer, which turns null when the card is
    // destroyed.
    QPointer<ObjektPortaleKarte> selbst(this);
    auto* blatt =
        new MitModellen<ObjektPortaleBlatt>(std::move(besitz), modell,
                                            ObjektPortaleBlatt::Teile{.bearbeiten =
                                                                          [selbst](const Katalog::ObjektAbschnitt& a) {
                                                                              if (selbst && selbst->m_teile.bearbeiten)
                                                                                  selbst->m_teile.bearbeiten(a);
                                                                          },
                                                                      .kontenSeite = m_teile.kontenSeite,
                                                                      .uhr = m_teile.lage.uhr},
                                            this);
    m_blatt = blatt;
    // The sheet deletes itself on closing, which resets the `QPointer` and lets `blattOeffnen`
    // open a new one.
    m_blatt->setAttribute(Qt::WA_DeleteOnClose);
    // Each closing reloads the portal state, in the application's scope.
    connect(m_blatt, &QDialog::finished, this, [this] {
        // Reads `m_objekt` and the variant at closing time, so a listing set while the sheet was
        // open is the one reloaded.
        if (m_objekt && m_variante == Variante::portale) m_lage->laden(*m_objekt);
    });
    // `open` returns at once instead of waiting for the dialog, hence the work after closing hangs
    // on `finished`.
    m_blatt->open();
}

// Replaces the whole lower part on each call instead of updating it, so no widget in it may be
// kept across calls.
void ObjektPortaleKarte::zeigen() {
    m_bearbeitenKnopf->setVisible(m_objekt && m_variante == Variante::portale);
    // The same condition that `blattOeffnen` checks, so the button is enabled only when there is a
    // state to edit.
    m_bearbeitenKnopf->setEnabled(m_lage->stand().has_value());
    // Hidden at once, deleted later: the retry of the error card calls `laden`, which emits
    // `geaendert` and arrives here while that card's callback is still running.
    if (m_teil) {
        m_teil->hide();
        m_teil->deleteLater();
    }
    m_teil = new QWidget(this);
    auto* l = new QVBoxLayout(m_teil);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    const Katalog& k = m_teile.lage.katalog;
    // Adds a hint card and returns its column, so the caller can put a button below the text.
    const auto hinweis = [&](const QString& t, const QString& name) {
        auto* karte = new Karte(16, 0, m_teil);
        karte->setObjectName(name);
        auto* s = new QVBoxLayout(karte);
        s->setContentsMargins(16, 16, 16, 16);
        s->setSpacing(12);
        s->addWidget(text(t, RivurSchrift::klein, RivurFarbe::textLeise, karte));
        l->addWidget(karte);
        return s;
    };
    if (!m_objekt) {
    } else if (m_variante == Variante::einheit) {
        QVBoxLayout* s = hinweis(k.projekt.anlage.nichtEinzeln + u' ' + k.projekt.anlage.anDiePortale,
                                 QStringLiteral("portaleEinheitHinweis"));
        // The button needs both a building to go to and a callback that goes there.
        if (m_objekt->projektID && m_teile.zumHaus) {
            auto* knopf = new RivurKnopf(RivurKnopf::Stil::druck, k.projekt.anlage.zumHaus, m_teile.lage.uhr, m_teil);
            knopf->setObjectName(QStringLiteral("portaleZumHaus"));
            knopfStil(knopf, KnopfArt::umrandet);
            knopf->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::Medium));
            farbeBinden(knopf, RivurFarbe::textLeise);
            // The id is copied, since `m_objekt` may hold another listing by the time of the
            // click.
            const QUuid haus = *m_objekt->projektID;
            connect(knopf, &QAbstractButton::clicked, this, [this, haus] { m_teile.zumHaus(haus); });
            s->addWidget(knopf, 0, Qt::AlignLeading);
        }
    } else if (m_variante == Variante::projekt) {
        hinweis(k.projekt.texte.is24ImWeb + QStringLiteral("\n\n") + k.projekt.portalText,
                QStringLiteral("portaleProjektHinweis"));
    } else if (const auto& stand = m_lage->stand()) {
        // The state is tested before the error, so after a failed reload the rows already built
        // stay visible.
        auto* karte = new Karte(16, 0, m_teil);
        karte->setObjectName(QStringLiteral("portaleZeilen"));
        auto* zeilen = new QVBoxLayout(karte);
        zeilen->setContentsMargins(0, 4, 0, 4);
        zeilen->setSpacing(0);
        // One time for all rows, so their relative times are measured from the same moment.
        const QDateTime jetzt = m_teile.lage.uhr.jetzt();
        for (qsizetype i = 0; i < stand->zeilen.size(); ++i) {
            // Lines go between rows only: three rows get two lines.
            if (i > 0) zeilen->addWidget(new Haarlinie(Qt::Horizontal, karte));
            zeilen->addWidget(new PortalKurzZeile(stand->zeilen[i], jetzt, karte));
        }
        l->addWidget(karte);
        if (!stand->istVerifiziert)
            l->addWidget(text(ObjektPortalStand::text(QStringLiteral("nichtVerifiziert")), RivurSchrift::fussnote,
                              RivurFarbe::textLeise, m_teil));
    } else if (m_lage->fehler()) {
        // Reached only without a state, so this is a load that failed before any had succeeded.
        // Retrying goes through `laden` of this class, which cancels first.
        auto* fehler = new FehlerKarte(
            *m_lage->fehler(), [this] { laden(); }, m_teile.lage.uhr, m_teil);
        fehler->setObjectName(QStringLiteral("portaleFehler"));
        l->addWidget(fehler);
    } else {
        // Neither state nor error yet: a centred spinner holds the place.
        auto* laedt = new QWidget(m_teil);
        laedt->setObjectName(QStringLiteral("portaleLaedtKarte"));
        laedt->setMinimumHeight(88);
        auto* z = new QHBoxLayout(laedt);
        z->addStretch(1);
        z->addWidget(new KreiselAnsicht(m_teile.lage.uhr, laedt));
        z->addStretch(1);
        l->addWidget(laedt);
    }
    m_inhalt->addWidget(m_teil);
}
