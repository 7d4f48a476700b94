/*
 * Offers a menu button with two file choices and passes the chosen paths to the model, which does
 * the reading. The model's `liest` state drives the display: each change signal leads to zeigen,
 * which swaps the button for the spinner and back. The model's floor-plan mode decides the
 * wording, the button's look and whether PDFs can be chosen.
 */
#include "bereiche/fotos/FotosHinzufuegen.h"

#include "bereiche/fotos/FotosHinzufuegenModell.h"
#include "design/Werkzeugknopf.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Stil.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"
#include "modell/Dialoge.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QMenu>
#include <QStandardPaths>
#include <QToolButton>

namespace {

// Builds the one filter entry from the formats Qt can read on this machine, so "png" becomes
// "*.png". PDF is added by hand, since the model turns its pages into pictures itself.
QList<Dialoge::Dateityp> typen(bool mitPdf) {
    QStringList muster;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        muster.append(QStringLiteral("*.") + QString::fromLatin1(f));
    QList<Dialoge::Dateityp> t{{QStringLiteral("Bilder"), muster}};
    if (mitPdf) {
        t.first().muster.append(QStringLiteral("*.pdf"));
        t.first().name = QStringLiteral("Bilder und PDF");
    }
    return t;
}

}  // namespace

FotosHinzufuegen::FotosHinzufuegen(FotosHinzufuegenModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("fotosHinzufuegen"));
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    // The kit's toolbar button: no bevel and no menu arrow of its own.
    auto* knopf = new Werkzeugknopf(
        QStringLiteral("plus"),
        m_modell.grundriss() ? QStringLiteral("Hinzufügen") : QStringLiteral("Fotos hinzufügen"), this);
    m_knopf = knopf;
    m_knopf->setObjectName(QStringLiteral("fotosHinzufuegenKnopf"));
    // A click opens the menu straight away; the button has no action of its own.
    m_knopf->setPopupMode(QToolButton::InstantPopup);
    QFont f = RivurSchrift::klein();
    f.setWeight(RivurSchrift::gewicht(QFont::Medium));
    m_knopf->setFont(f);
    m_knopf->setToolButtonStyle(m_modell.grundriss() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    // The floor plans' menu button is bordered, in the quiet text colour.
    if (m_modell.grundriss()) {
        knopfStil(m_knopf, KnopfArt::umrandet);
        knopfFarbeBinden(m_knopf, RivurFarbe::textLeise);
        knopf->setzeFarbe(RivurFarbe::textLeise);
        // The visible text is only "Hinzufügen", so a screen reader is told what gets added.
        m_knopf->setAccessibleName(QStringLiteral("Grundriss hinzufügen"));
    }
    auto* menue = new QMenu(m_knopf);
    menue->setObjectName(QStringLiteral("fotosHinzufuegenMenue"));
    QAction* fotos = menue->addAction(Symbole::icon(QStringLiteral("photo.on.rectangle"), RivurFarbe::text.jetzt()),
                                      QStringLiteral("Aus Fotos"));
    fotos->setObjectName(QStringLiteral("ausFotos"));
    QAction* dateien = menue->addAction(Symbole::icon(QStringLiteral("folder"), RivurFarbe::text.jetzt()),
                                        QStringLiteral("Aus Dateien"));
    dateien->setObjectName(QStringLiteral("ausDateien"));
    m_knopf->setMenu(menue);
    m_kreisel = new KreiselAnsicht(uhr, this);
    m_kreisel->setObjectName(QStringLiteral("fotosHinzufuegenLaedt"));
    reihe->addWidget(m_knopf);
    reihe->addWidget(m_kreisel);
    connect(fotos, &QAction::triggered, this, &FotosHinzufuegen::ausFotos);
    connect(dateien, &QAction::triggered, this, &FotosHinzufuegen::ausDateien);
    connect(&m_modell, &FotosHinzufuegenModell::liestGeaendert, this, &FotosHinzufuegen::zeigen);
    // The model may already be reading when this widget is built, and no signal would follow to
    // show that.
    zeigen();
}

void FotosHinzufuegen::zeigen() {
    const bool liest = m_modell.liest();
    // Disabling the whole widget also keeps the keyboard from reaching the menu during a read.
    setEnabled(!liest);
    m_knopf->setVisible(!liest);
    m_kreisel->setVisible(liest);
}

void FotosHinzufuegen::ausFotos() {
    // Both ways in can be called without the button, so hiding it is not enough to keep a second
    // choice from opening during a read.
    if (m_modell.liest()) return;
    const QString bilder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // PDFs are left out here even in floor-plan mode; they come in through "Aus Dateien".
    Dialoge::dateienOeffnenIn(this, QStringLiteral("Aus Fotos"), bilder, typen(false), true,
                              [this](const QStringList& pfade) {
                                  // Cut after the choice, as the dialog allows several files: of
                                  // 60 picked, the first 50 in the dialog's order are read.
                                  m_modell.dateienLesen(pfade.mid(0, FotosHinzufuegenModell::hoechstAusFotos));
                              });
}

void FotosHinzufuegen::ausDateien() {
    if (m_modell.liest()) return;
    // No cap on the number of files here. The mode is asked at each opening and decides whether
    // PDFs are listed.
    Dialoge::dateienOeffnen(this, QStringLiteral("Aus Dateien"), typen(m_modell.grundriss()), true,
                            [this](const QStringList& pfade) { m_modell.dateienLesen(pfade); });
}
