/*
 * Shows a PDF in a window-modal dialog, with a header row above either the pages or a sentence
 * saying why there are none. The constructor decides between the two once, through `geladen`, and
 * m_ansicht is set only when the document has pages. Callers add buttons to the header with
 * `aktionAnfuegen`, which keeps the title centred, and a style event makes the view take its
 * surrounding colour anew.
 */
#include "design/DokumentVorschau.h"

#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

DokumentVorschau::DokumentVorschau(const QString& pfad, const QString& titel, QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("dokumentVorschau"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(titel);
    setMinimumSize(520, 620);
    setAutoFillBackground(true);
    farbeBinden(this, RivurFarbe::grund, {QPalette::Window});
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(16, 10, 16, 10);
    // Both ends as wide as the wider one, so that the title stands in the middle.
    m_vorn = new QWidget(this);
    auto* vorn = new QHBoxLayout(m_vorn);
    vorn->setContentsMargins(0, 0, 0, 0);
    auto* zu = new BlattSchliessen(
        QStringLiteral("Schließen"), [this] { reject(); }, m_vorn);
    zu->setObjectName(QStringLiteral("vorschauSchliessen"));
    vorn->addWidget(zu);
    vorn->addStretch();
    leiste->addWidget(m_vorn);
    leiste->addStretch();
    auto* kopf = new Beschriftung(titel, RivurSchrift::ueberschrift, RivurFarbe::text, this);
    // Keeps a title containing markup characters, such as a file name with angle brackets, from
    // being read as rich text.
    kopf->setTextFormat(Qt::PlainText);
    leiste->addWidget(kopf);
    leiste->addStretch();
    m_hinten = new QWidget(this);
    auto* hinten = new QHBoxLayout(m_hinten);
    hinten->setContentsMargins(0, 0, 0, 0);
    hinten->setSpacing(4);
    hinten->addStretch();
    leiste->addWidget(m_hinten);
    m_vorn->setFixedWidth(m_vorn->sizeHint().width());
    // The right end is still empty, so the left one with its close button sets the width for both.
    m_hinten->setFixedWidth(m_vorn->width());
    l->addLayout(leiste);
    l->addWidget(new Haarlinie(Qt::Horizontal, this));

    Medien* medien = Medien::modul();
    if (medien) m_dokument = medien->pdfDatei(pfad);
    // False without the module, without a document and for one of zero pages, so `medien` can be
    // used unchecked in this branch.
    if (geladen()) {
        m_ansicht = medien->pdfAnsicht(this, 3, QMargins(6, 6, 6, 6));
        m_ansicht->setObjectName(QStringLiteral("vorschauSeiten"));
        m_ansicht->setFrameShape(QFrame::NoFrame);
        farbenSetzen();
        // The view gets a bare pointer; m_dokument keeps ownership and has to outlive the view.
        medien->pdfZeigen(m_ansicht, m_dokument.get());
        l->addWidget(m_ansicht, 1);
    } else {
        // Without the media module the sentence says so.
        auto* satz =
            new Beschriftung(medien ? nichtLesbar : Medien::fehler(), RivurSchrift::text, RivurFarbe::textLeise, this);
        satz->setWordWrap(true);
        satz->setObjectName(QStringLiteral("vorschauFehler"));
        satz->setAlignment(Qt::AlignCenter);
        l->addWidget(satz, 1);
    }
}

// Buttons line up at the right edge in the order of the calls, and m_hinten becomes their parent.
void DokumentVorschau::aktionAnfuegen(QWidget* knopf) {
    knopf->setParent(m_hinten);
    static_cast<QHBoxLayout*>(m_hinten->layout())->addWidget(knopf);
    // Lifts the widths fixed earlier, then fixes both ends at the larger hint: 90 on the left and
    // 140 on the right give 140 for each.
    m_hinten->setMinimumWidth(0);
    m_hinten->setMaximumWidth(QWIDGETSIZE_MAX);
    m_vorn->setMinimumWidth(0);
    m_vorn->setMaximumWidth(QWIDGETSIZE_MAX);
    const int breite = std::max(m_vorn->sizeHint().width(), m_hinten->sizeHint().width());
    m_vorn->setFixedWidth(breite);
    m_hinten->setFixedWidth(breite);
}

// The view paints around its pages with the palette's dark role: the raised surface of the
// appearance shown, not Qt's grey.
void DokumentVorschau::farbenSetzen() {
    // Style events also reach a dialog that shows only the sentence, or one whose view isn't built
    // yet.
    if (!m_ansicht) return;
    QPalette p = m_ansicht->palette();
    p.setColor(QPalette::Dark, RivurFarbe::flaeche.jetzt());
    m_ansicht->setPalette(p);
}

void DokumentVorschau::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // `jetzt` gives the colour of the moment, so it must be fetched again when `Darstellung`
    // reports a change this way.
    if (e->type() == QEvent::StyleChange) farbenSetzen();
}

// The view goes before the document it shows.
DokumentVorschau::~DokumentVorschau() { delete m_ansicht; }

bool DokumentVorschau::geladen() const { return m_dokument && m_dokument->seiten() > 0; }
