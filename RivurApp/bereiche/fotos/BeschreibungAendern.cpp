/*
 * Keeps a caption dialog in step with an optional target and turns widgets into drag sources.
 * Control of the editor runs through setzeZiel: opening, saving, cancelling and Escape all end
 * there, and it alone changes m_ziel, builds the dialog on first use, shows or hides it and then
 * signals. Saving reads the line, closes the editor and only then reports a changed text. Ziehbar
 * is independent of that: an event filter remembers where the left button went down and starts the
 * drag once the pointer has moved far enough.
 */
#include "bereiche/fotos/BeschreibungAendern.h"

#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Schrift.h"
#include "kern/Text.h"

#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

BeschreibungAendern::BeschreibungAendern(QWidget* eltern, std::function<void(const QString&, const QString&)> speichern)
    : QObject(eltern), m_eltern(eltern), m_speichern(std::move(speichern)) {}

// The dialog is a child of m_eltern, not of this object, so it would otherwise outlive it. If the
// parent widget has already destroyed it, the QPointer is null and the delete does nothing.
BeschreibungAendern::~BeschreibungAendern() { delete m_dialog.data(); }

std::optional<QString> BeschreibungAendern::ergebnis(const BeschreibungZiel& ziel, const QString& text) {
    // The limit never falls below the opening caption's length, so reopening a caption of 130
    // characters and saving it cuts nothing off. Typing 150 characters over one of 40 keeps the
    // first 120.
    const qsizetype grenze = std::max(laengste, Text::zeichenAnzahl(ziel.text));
    const QString neu = Text::ersteZeichen(Text::getrimmt(text), grenze);
    // The comparison uses the opening text untrimmed, so a caption with blanks at its ends counts
    // as changed even when nobody typed. An emptied line is a result too, an empty string and not
    // none, so a caption can be cleared.
    if (neu == ziel.text) return std::nullopt;
    return neu;
}

// Called by setzeZiel while there is no dialog; title, placeholder and text depend on the target
// and are filled in there.
void BeschreibungAendern::bauen() {
    m_dialog = new QDialog(m_eltern, Qt::Dialog | Qt::FramelessWindowHint);
    m_dialog->setObjectName(QStringLiteral("beschreibungAendern"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumWidth(360);
    // Sized to its few lines, also over the photo sheet, and a rounded card as a question is.
    BlattRahmen::klein(m_dialog);
    BlattRahmen::anbringen(m_dialog);
    BlattRahmen::rund(m_dialog, FrageBlatt::radius);
    auto* spalte = new QVBoxLayout(m_dialog);
    spalte->setContentsMargins(20, 20, 20, 16);
    spalte->setSpacing(10);
    m_titel = new QLabel(m_dialog);
    m_titel->setObjectName(QStringLiteral("beschreibungTitel"));
    m_titel->setFont(RivurSchrift::textBetont());
    // The title comes from the target, so any markup in it is shown as typed.
    m_titel->setTextFormat(Qt::PlainText);
    auto* text = new QLabel(hinweis, m_dialog);
    text->setObjectName(QStringLiteral("beschreibungHinweis"));
    text->setWordWrap(true);
    text->setFont(RivurSchrift::klein());
    m_zeile = new QLineEdit(m_dialog);
    m_zeile->setObjectName(QStringLiteral("beschreibungText"));
    auto* knoepfe = new QHBoxLayout;
    // Both buttons of one size and weight, as in a question: cancelling in the text colour.
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), m_dialog);
    textKnopf(abbrechen, RivurFarbe::text);
    abbrechen->setObjectName(QStringLiteral("beschreibungAbbrechen"));
    // Buttons in a dialog are auto-default unless told otherwise; with this off, Enter stays with
    // "Speichern".
    abbrechen->setAutoDefault(false);
    auto* speichern = new QPushButton(QStringLiteral("Speichern"), m_dialog);
    textKnopf(speichern);
    for (QPushButton* k : {abbrechen, speichern}) k->setMinimumHeight(int(Ziel::l));
    speichern->setObjectName(QStringLiteral("beschreibungSpeichern"));
    speichern->setDefault(true);
    knoepfe->addStretch();
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(speichern);
    spalte->addWidget(m_titel);
    spalte->addWidget(text);
    spalte->addWidget(m_zeile);
    spalte->addLayout(knoepfe);
    connect(speichern, &QPushButton::clicked, this, &BeschreibungAendern::sichern);
    connect(abbrechen, &QPushButton::clicked, this, &BeschreibungAendern::abbrechen);
    // Escape and the window's close are "Abbrechen".
    connect(m_dialog, &QDialog::rejected, this, [this] {
        // The dialog is already hidden when this arrives, so setzeZiel only clears the target and
        // signals.
        if (m_ziel) setzeZiel(std::nullopt);
    });
}

void BeschreibungAendern::setzeZiel(std::optional<BeschreibungZiel> ziel) {
    // Both comparisons need the old target and must come before the move below.
    const bool neuerPfad = ziel && (!m_ziel || m_ziel->pfad != ziel->pfad);
    const bool anders = ziel != m_ziel;
    m_ziel = std::move(ziel);
    if (m_ziel) {
        if (!m_dialog) bauen();
        m_dialog->setWindowTitle(m_ziel->titel);
        m_titel->setText(m_ziel->titel);
        m_zeile->setPlaceholderText(m_ziel->platzhalter);
        // A target with the same path but, say, a new title updates the labels and leaves what the
        // user has typed so far.
        if (neuerPfad) m_zeile->setText(m_ziel->text);
        // open() returns at once, so the answer comes through the button and rejected connections.
        if (!m_dialog->isVisible()) m_dialog->open();
        m_zeile->setFocus();
    } else if (m_dialog && m_dialog->isVisible()) {
        m_dialog->hide();
    }
    // Signalled last, when the dialog already matches m_ziel; setting an equal target again
    // signals nothing.
    if (anders) emit zielGeaendert();
}

void BeschreibungAendern::sichern() {
    if (!m_ziel) return;
    // Copied because setzeZiel clears m_ziel, while the comparison and the path are still needed
    // after it.
    const BeschreibungZiel ziel = *m_ziel;
    const QString text = m_zeile->text();
    setzeZiel(std::nullopt);
    if (const auto neu = ergebnis(ziel, text); neu && m_speichern) m_speichern(ziel.pfad, *neu);
}

void BeschreibungAendern::abbrechen() { setzeZiel(std::nullopt); }

Ziehbar::Ziehbar(QWidget* quelle, bool an, std::function<QMimeData*()> daten, std::function<QPixmap()> vorschau)
    : QObject(quelle), m_quelle(quelle), m_an(an), m_daten(std::move(daten)), m_vorschau(std::move(vorschau)) {
    if (m_an) m_quelle->installEventFilter(this);
}

// Presses and releases are passed on, so the widget still gets its clicks; only the move that
// starts a drag is consumed.
bool Ziehbar::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt != m_quelle) return false;
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) m_druck = m->position().toPoint();
    } else if (e->type() == QEvent::MouseButtonRelease) {
        m_druck.reset();
    } else if (e->type() == QEvent::MouseMove && m_druck) {
        auto* m = static_cast<QMouseEvent*>(e);
        // With a start distance of 10, a press at (5, 5) and a move to (11, 9) give 6 + 4 = 10 and
        // start the drag; (10, 9) gives 9 and does not.
        if ((m->position().toPoint() - *m_druck).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared first because the drag runs its own event loop: a further move must not
            // start a second drag from the same press.
            m_druck.reset();
            if (m_daten) ausfuehren(m_daten(), m_vorschau ? m_vorschau() : QPixmap());
            return true;
        }
    }
    return false;
}

void Ziehbar::ausfuehren(QMimeData* daten, const QPixmap& bild) {
    // The drag object takes ownership of the mime data and is itself disposed of by Qt, so neither
    // is deleted here.
    auto* drag = new QDrag(m_quelle);
    drag->setMimeData(daten);
    if (!bild.isNull()) drag->setPixmap(bild);
    drag->exec(Qt::MoveAction);
}
