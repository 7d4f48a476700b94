/*
 * Shows the import of a whole website: an address field with a search button, and below it the
 * pages found, first as a list to choose from and then with the progress of each one. The upper
 * part is built once and only adjusted; the list is thrown away and built anew by `aufbauen()` on
 * every `geaendert` of the model. Input flows through `setzeAdresse`, `suchen`, `waehlen` and
 * `importieren`, and none of these handlers touches the widgets itself. What the lower part offers
 * depends on the model's step and on the state of each entry.
 */
#include "bereiche/neu/WebsiteImport.h"

#include "teile/NeuSpalte.h"
#include "bereiche/neu/WebsiteImportModell.h"
#include "design/Knopfname.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Schritt = WebsiteImportModell::Schritt;
using Stand = WebsiteImportModell::Eintrag::Stand;

Beschriftung* text(const QString& t, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                   const QString& name = {}) {
    auto* b = new Beschriftung(t, std::move(schrift), farbe, eltern);
    b->setWordWrap(true);
    // Addresses and error sentences are shown letter for letter; without this, a text that looks
    // like HTML would be rendered as such.
    b->setTextFormat(Qt::PlainText);
    if (!name.isEmpty()) b->setObjectName(name);
    return b;
}

// One symbol per import state, each 22 in size, so the texts beside them stay aligned when a state
// changes. The result belongs to the given parent.
QWidget* zustandsSymbol(const Stand& stand, Uhr& uhr, QWidget* eltern) {
    switch (stand.fall) {
    case Stand::Fall::laeuft: {
        auto* k = new KreiselAnsicht(uhr, eltern);
        k->setFixedSize(22, 22);
        return k;
    }
    case Stand::Fall::angelegt: {
        auto* s = new Sinnbild(QStringLiteral("checkmark.circle.fill"), 22, RivurFarbe::erfolg, eltern);
        s->setObjectName(QStringLiteral("websiteAngelegt"));
        return s;
    }
    case Stand::Fall::entwurf: return new Sinnbild(QStringLiteral("checkmark.circle"), 22, RivurFarbe::warnung, eltern);
    case Stand::Fall::fehler: return new Sinnbild(QStringLiteral("xmark.circle"), 22, RivurFarbe::fehler, eltern);
    // A waiting entry leaves the switch and gets the empty circle below.
    case Stand::Fall::wartet: break;
    }
    return new Sinnbild(QStringLiteral("circle"), 22, RivurFarbe::textBlass, eltern);
}

}  // namespace

WebsiteImport::WebsiteImport(WebsiteImportModell& modell, Uhr& uhr, std::function<void()> fertig, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_uhr(uhr), m_fertig(std::move(fertig)) {
    setObjectName(QStringLiteral("websiteImport"));
    setWindowTitle(QStringLiteral("Ganze Website"));
    const auto [flaeche, spalte, l] = neuSpalte(this, 560, int(Abstand::l));

    auto* adresse = new Karte(spalte);
    auto* al = new QVBoxLayout(adresse);
    al->setContentsMargins(int(Abstand::m), int(Abstand::m), int(Abstand::m), int(Abstand::m));
    al->setSpacing(int(Abstand::s));
    auto* zeile = new QWidget(adresse);
    auto* zl = new QHBoxLayout(zeile);
    zl->setContentsMargins(0, 0, 0, 0);
    m_feld = new QLineEdit(zeile);
    m_feld->setObjectName(QStringLiteral("websiteAdresse"));
    platzhalter(m_feld, QStringLiteral("Adresse deiner Website"));
    eingabeOhneLabel(m_feld, QStringLiteral("Adresse deiner Website"));
    m_feld->setMinimumHeight(44);
    m_feld->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoPredictiveText);
    zl->addWidget(m_feld, 1);
    m_kreisel = new KreiselAnsicht(uhr, zeile);
    m_kreisel->setObjectName(QStringLiteral("websiteSucht"));
    zl->addWidget(m_kreisel);
    // Attached to the row with field and spinner, so the shake moves that row and leaves the rest
    // of the card still.
    m_ruetteln = Ruetteleffekt::anbringen(zeile, uhr);
    al->addWidget(zeile);
    m_suchen = new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Objekte suchen"), uhr, adresse);
    m_suchen->setObjectName(QStringLiteral("websiteSuchen"));
    m_suchen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    al->addWidget(m_suchen);
    l->addWidget(adresse);
    // The number comes from the same constant as the limit's name in `WebsiteFund`, so the
    // sentence follows when it changes.
    l->addWidget(
        text(QStringLiteral("Rivur sucht auf der Website nach Objektseiten. Importiert wird nur, was du danach "
                            "auswählst, höchstens %1 auf einmal.")
                 .arg(WebsiteFund::hoechstens),
             &RivurSchrift::fussnote, RivurFarbe::textLeise, spalte));

    m_fehler = text({}, &RivurSchrift::klein, RivurFarbe::fehler, spalte, QStringLiteral("websiteFehler"));
    l->addWidget(m_fehler);
    // A lasting container for the rebuilt list: it keeps its place in the column while its
    // contents are replaced.
    m_liste = new QWidget(spalte);
    m_listeLayout = new QVBoxLayout(m_liste);
    m_listeLayout->setContentsMargins(0, 0, 0, 0);
    m_listeLayout->setSpacing(int(Abstand::s));
    l->addWidget(m_liste);
    l->addStretch();

    // Reacts to typing only. `aufbauen()` never writes to the field, so the refresh that may
    // follow leaves text and cursor as they are.
    connect(m_feld, &QLineEdit::textEdited, this, [this](const QString& t) { m_modell.setzeAdresse(t); });
    connect(m_feld, &QLineEdit::returnPressed, this, [this] { m_modell.suchen(); });
    connect(m_suchen, &QAbstractButton::clicked, this, [this] { m_modell.suchen(); });
    // The signal's argument goes straight to the effect as its trigger value.
    connect(&m_modell, &WebsiteImportModell::falschGeaendert, m_ruetteln, &Ruetteleffekt::setzeAusloeser);
    connect(&m_modell, &WebsiteImportModell::geaendert, this, &WebsiteImport::aufbauen);
    // Brings the page to the model's present step, which need not be the first one if the model
    // existed before.
    aufbauen();
}

// Puts the cursor into the address field each time the page appears, so typing can start at once.
void WebsiteImport::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_feld->setFocus();
}

// Expects nothing about the step before: the fixed widgets get their visibility and enabling from
// the current step, and the list is built from the current entries.
void WebsiteImport::aufbauen() {
    const Schritt& s = m_modell.schritt();
    // Locked while the model is busy, so the address cannot change under a running search or
    // import.
    m_feld->setEnabled(!m_modell.laeuft());
    m_kreisel->setVisible(s.fall == Schritt::Fall::sucht);
    // Only before the first answer; afterwards Return in the field searches again.
    m_suchen->setVisible(s.fall == Schritt::Fall::eingabe || s.fall == Schritt::Fall::sucht);
    // Needs an address and no search in progress; during the search the button stays visible but
    // greyed out.
    m_suchen->setEnabled(!m_modell.adresse().isEmpty() && s.fall != Schritt::Fall::sucht);
    // Set in every step, not just after a failure, so no old sentence remains in the hidden label.
    static_cast<QLabel*>(m_fehler)->setText(s.text);
    m_fehler->setVisible(s.fall == Schritt::Fall::fehler);

    // `takeAt` hands over the layout item but not its widget, so both need deleting. The widget
    // goes through `deleteLater` because this can run inside the click of one of these very
    // buttons: a choice calls `waehlen`, the model emits `geaendert`, and a direct delete would
    // destroy the sender during its own signal.
    while (QLayoutItem* alt = m_listeLayout->takeAt(0)) {
        if (QWidget* w = alt->widget()) w->deleteLater();
        delete alt;
    }
    const auto& eintraege = m_modell.eintraege();
    m_liste->setVisible(!eintraege.isEmpty());
    // Without entries there is neither a heading nor a start button, and the hidden container
    // takes no space.
    if (eintraege.isEmpty()) return;
    m_listeLayout->addWidget(
        text(m_modell.kopf(), &RivurSchrift::fussnote, RivurFarbe::textLeise, m_liste, QStringLiteral("websiteKopf")));
    auto* karte = new Karte(m_liste);
    auto* kl = new QVBoxLayout(karte);
    kl->setContentsMargins(int(Abstand::m), int(Abstand::xs), int(Abstand::m), int(Abstand::xs));
    kl->setSpacing(0);
    // Entries can be chosen only in the step right after a successful search; in the others the
    // choice button gives way to a state symbol.
    const bool wahl = s.fall == Schritt::Fall::gefunden;
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        const auto& e = eintraege.at(i);
        auto* reihe = new QWidget(karte);
        // The row index is part of the name, as for the choice buttons, so that each row can be
        // found by its position.
        reihe->setObjectName(QStringLiteral("websiteZeile%1").arg(i));
        auto* rl = new QHBoxLayout(reihe);
        rl->setContentsMargins(0, int(Abstand::xxs), 0, int(Abstand::xxs));
        rl->setSpacing(int(Abstand::s));
        // As tall as a row with its 44-point choice button, in every step.
        rl->addStrut(44);
        if (wahl) {
            auto* knopf = new QToolButton(reihe);
            knopf->setObjectName(QStringLiteral("websiteWahl%1").arg(i));
            knopf->setAutoRaise(true);
            knopf->setFixedSize(44, 44);
            knopf->setIconSize(QSize(24, 24));
            knopf->setIcon(e.gewaehlt ? Symbole::icon(QStringLiteral("checkmark.circle.fill"), RivurFarbe::gold.jetzt())
                                      : Symbole::icon(QStringLiteral("circle"), RivurFarbe::textBlass.jetzt()));
            knopfBenennen(knopf, e.gewaehlt ? QStringLiteral("Ausgewählt") : QStringLiteral("Nicht ausgewählt"));
            // Captures the index and the opposite of the current choice by value, since `e` refers
            // into the model's list and must not be used after this function. A click on the
            // selected row 2 calls `waehlen(2, false)`; the rebuild after a change gives the new
            // button the reverse value.
            connect(knopf, &QAbstractButton::clicked, this, [this, i, an = !e.gewaehlt] { m_modell.waehlen(i, an); });
            rl->addWidget(knopf);
        } else {
            rl->addWidget(zustandsSymbol(e.stand, m_uhr, reihe), 0, Qt::AlignVCenter);
        }
        auto* spalte = new QWidget(reihe);
        auto* sl = new QVBoxLayout(spalte);
        sl->setContentsMargins(0, 0, 0, 0);
        sl->setSpacing(2);
        // Shortened in the middle, so the start and the end of a long address both stay readable.
        sl->addWidget(new MitteGekuerzt(linkAnzeige(e.url), &RivurSchrift::klein, RivurFarbe::text, spalte));
        // A second line appears for two states only: the reason of a failure, or the request to
        // check a draft. Other rows stay with the address alone.
        if (e.stand.fall == Stand::Fall::fehler)
            sl->addWidget(text(e.stand.text, &RivurSchrift::fussnote, RivurFarbe::fehler, spalte));
        else if (e.stand.fall == Stand::Fall::entwurf)
            sl->addWidget(text(QStringLiteral("Als Entwurf angelegt, bitte prüfen"), &RivurSchrift::fussnote,
                               RivurFarbe::textLeise, spalte, QStringLiteral("websiteEntwurf")));
        // The stretch gives the text column all the width the symbol or choice button leaves.
        rl->addWidget(spalte, 1);
        kl->addWidget(reihe);
    }
    m_listeLayout->addWidget(karte);
    // After the import, the closing button takes the place of the start button, so the two are
    // never shown together.
    if (s.fall == Schritt::Fall::importiert) {
        auto* fertig = new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Fertig"), m_uhr, m_liste);
        fertig->setObjectName(QStringLiteral("websiteFertig"));
        fertig->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(fertig, &QAbstractButton::clicked, this, [this] {
            // The callback may be empty; the click then does nothing.
            if (m_fertig) m_fertig();
        });
        m_listeLayout->addWidget(fertig);
    } else {
        auto* start = new RivurKnopf(RivurKnopf::Stil::haupt, m_modell.startText(), m_uhr, m_liste);
        start->setObjectName(QStringLiteral("websiteStarten"));
        start->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Needs at least one chosen entry and no running work. Because a choice rebuilds the list,
        // the button's text and enabling follow each tick.
        start->setEnabled(m_modell.gewaehlteAnzahl() > 0 && !m_modell.laeuft());
        connect(start, &QAbstractButton::clicked, this, [this] { m_modell.importieren(); });
        m_listeLayout->addWidget(start);
    }
}
