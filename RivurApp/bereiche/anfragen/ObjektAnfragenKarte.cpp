/*
 * Draws a listing's inquiries and the sheet of the one that is open, both following the model. A
 * row click goes to the model's oeffnen(), whose offenGeaendert() makes blattFolgen() build the
 * sheet; closing runs through schliessen(), and the same signal takes the sheet down. Each
 * geaendert() makes zeigen() build the content anew and swap it in below the heading, so rows
 * cannot keep state of their own between changes.
 */
#include "bereiche/anfragen/ObjektAnfragenKarte.h"

#include "teile/AnfrageZeile.h"
#include "bereiche/anfragen/ObjektAnfragenKarteModell.h"
#include "bereiche/anfragen/ObjektKarte.h"
#include "ansicht/FehlerKarte.h"
#include "design/Blatt.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "kern/Uhr.h"
#include "modell/Ausmustern.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ObjektAnfragenKarte::ObjektAnfragenKarte(ObjektAnfragenKarteModell& modell, ObjektKartenBlaetter blaetter, Uhr& uhr,
                                         QWidget* eltern)
    : QWidget(eltern), m_modell(&modell), m_blaetter(std::move(blaetter)), m_uhr(&uhr) {
    setObjectName(QStringLiteral("objektAnfragen"));
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(12);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    kopf->addWidget(new Beschriftung(QStringLiteral("Anfragen"), RivurSchrift::ueberschrift, RivurFarbe::text, this));
    kopf->addStretch(1);
    m_anzahl = new Beschriftung(
        QString(), [] { return RivurSchrift::zahl(RivurSchrift::groesse(Textstil::fussnote)); }, RivurFarbe::textBlass,
        this);
    m_anzahl->setObjectName(QStringLiteral("anfragenAnzahl"));
    kopf->addWidget(m_anzahl);
    m_spalte->addLayout(kopf);
    connect(m_modell, &ObjektAnfragenKarteModell::geaendert, this, &ObjektAnfragenKarte::zeigen);
    connect(m_modell, &ObjektAnfragenKarteModell::offenGeaendert, this, &ObjektAnfragenKarte::blattFolgen);
    // The signals report later changes only, so the first content is built here.
    zeigen();
}

void ObjektAnfragenKarte::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_modell->erscheinen();
}

void ObjektAnfragenKarte::zeigen() {
    const QList<Anfrage> alle = m_modell->anfragen();
    m_anzahl->setText(ObjektAnfragenKarteModell::anzahlText(int(alle.size())));
    m_anzahl->setVisible(!alle.isEmpty());
    auto* neu = new QWidget(this);
    neu->setObjectName(QStringLiteral("objektAnfragenInhalt"));
    auto* l = new QVBoxLayout(neu);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    switch (m_modell->inhalt()) {
    case ObjektAnfragenKarteModell::Inhalt::fehler: {
        // The retry holds a QPointer, so a click after the model's end does nothing.
        auto* karte = new FehlerKarte(
            m_modell->fehlerText(),
            [m = QPointer(m_modell)] {
                if (m) m->erneut();
            },
            *m_uhr, neu);
        karte->setObjectName(QStringLiteral("anfragenFehler"));
        l->addWidget(karte);
        break;
    }
    case ObjektAnfragenKarteModell::Inhalt::leer:
        l->addWidget((new Beschriftung(QStringLiteral("Noch keine Anfragen zu diesem Objekt."), RivurSchrift::klein,
                                       RivurFarbe::textLeise, neu))
                         ->benannt(QStringLiteral("anfragenLeer")));
        break;
    case ObjektAnfragenKarteModell::Inhalt::liste: {
        auto* kasten = new ObjektKartenKasten(neu);
        kasten->setObjectName(QStringLiteral("anfragenZeilen"));
        for (const Anfrage& a : m_modell->gezeigt()) {
            auto* zeile = new AnfrageZeileAnsicht(
                a, std::nullopt, std::nullopt, false, true, [u = m_uhr] { return u->jetzt(); }, kasten);
            zeile->setObjectName(QStringLiteral("anfrage_") + a.id.toString(QUuid::WithoutBraces));
            // The id is copied because a refers into a list that lives only for this loop. With
            // the model as context the connection ends with it, so the plain pointer m is not used
            // after that.
            connect(zeile, &AnfrageZeileAnsicht::gewaehlt, m_modell, [m = m_modell, id = a.id] { m->oeffnen(id); });
            // The box already insets its content by 16, so the 52 passed here starts the hairline
            // 68 from the card's edge, while the rows themselves start at 16.
            kasten->zeileHinzu(zeile, 68 - 16);
        }
        l->addWidget(kasten);
        if (const auto text = m_modell->umschaltText()) {
            auto* knopf = new QPushButton(*text, neu);
            knopf->setObjectName(QStringLiteral("anfragenUmschalten"));
            textKnopf(knopf);
            knopf->setFont(RivurSchrift::klein());
            connect(knopf, &QPushButton::clicked, m_modell, &ObjektAnfragenKarteModell::umschalten);
            l->addWidget(knopf, 0, Qt::AlignLeft);
        }
        break;
    }
    }
    // The toggle button sits in the old content, and its click leads through umschalten() and
    // geaendert() straight into this method. The old widget can therefore still be in the middle
    // of its own signal: it is first replaced in the layout and then passed to ausmustern(), not
    // deleted on the spot.
    if (m_inhalt) {
        m_spalte->replaceWidget(m_inhalt, neu);
        ausmustern(m_inhalt);
    } else {
        m_spalte->addWidget(neu);
    }
    m_inhalt = neu;
}

// Takes down the previous sheet first, then builds another only if an inquiry is open and a
// factory for the detail was supplied. After a close offen() is empty, so the method ends with the
// teardown.
void ObjektAnfragenKarte::blattFolgen() {
    blattAbbauen(m_blatt);
    const auto& id = m_modell->offen();
    if (!id || !m_blaetter.anfrageDetail) return;
    auto* blatt = new QDialog(this);
    blatt->setObjectName(QStringLiteral("anfrageBlatt"));
    blatt->setWindowTitle(QStringLiteral("Anfrage"));
    blatt->setWindowModality(Qt::WindowModal);
    blatt->setMinimumSize(520, 600);
    blatt->resize(600, 680);
    auto* bl = new QVBoxLayout(blatt);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);
    auto* fertig = new QPushButton(QStringLiteral("Fertig"), blatt);
    fertig->setObjectName(QStringLiteral("anfrageBlattFertig"));
    textKnopf(fertig, true);
    // The kit's head with "Fertig" at the confirm place; the detail names the inquiry itself.
    bl->addWidget(new BlattKopf(QString(), nullptr, fertig, blatt));
    QPointer<ObjektAnfragenKarteModell> m(m_modell);
    // The detail gets its own way to close. schliessen() returns at once when nothing is open, so
    // a further call from finished() does no harm.
    bl->addWidget(m_blaetter.anfrageDetail(
                      *id,
                      [m] {
                          if (m) m->schliessen();
                      },
                      blatt),
                  1);
    // reject() hides the dialog and emits finished(), so the button takes the same path as the
    // Escape key.
    connect(fertig, &QPushButton::clicked, blatt, &QDialog::reject);
    // Every way of closing the sheet clears the open inquiry.
    connect(blatt, &QDialog::finished, m_modell, &ObjektAnfragenKarteModell::schliessen);
    m_blatt = blatt;
    // open() returns at once, unlike exec(); the end of the sheet is learned from finished().
    blatt->open();
}
