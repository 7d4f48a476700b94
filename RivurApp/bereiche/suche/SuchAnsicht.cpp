/*
 * Shows the search model: a text field, a hint line and a list of painted rows in one centred
 * column. Typing goes from the field to the model, which searches and emits `geaendert`; the list
 * follows the model's rows directly, while `zeigen` refreshes the hint. A click passes the row
 * number back to the model, which opens the listing.
 */
#include "bereiche/suche/SuchAnsicht.h"

#include "teile/ObjektListeModell.h"
#include "teile/ObjektZeileMaler.h"
#include "bereiche/suche/SuchModell.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

SuchAnsicht::SuchAnsicht(SuchModell& modell, BildDaten& bilder, BildLadeDaten& lader, QWidget* eltern)
    : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("suchAnsicht"));
    // One column of at most 760 pixels (its 20 pixel insets included), centred in the width.
    auto* mitte = new QHBoxLayout(this);
    mitte->setContentsMargins(0, 0, 0, 0);
    auto* inhalt = new QWidget(this);
    inhalt->setObjectName(QStringLiteral("suchSpalte"));
    inhalt->setMaximumWidth(spalteBreit);
    mitte->addStretch(1);
    // The factor 100 gives the column nearly all the width until it reaches its maximum, and the
    // side stretches share the rest: 1360 leaves 300 on either side.
    mitte->addWidget(inhalt, 100);
    mitte->addStretch(1);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(20, 0, 20, 0);
    spalte->setSpacing(12);
    m_feld = new QLineEdit(inhalt);
    m_feld->setObjectName(QStringLiteral("suchFeld"));
    m_feld->setPlaceholderText(QStringLiteral("Objekte durchsuchen"));
    m_feld->setClearButtonEnabled(true);
    // Takes over a query the model already holds. It is set before the field is connected, so it
    // starts no search.
    m_feld->setText(m_modell.eingabe());
    spalte->addWidget(m_feld);
    m_hinweis = new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::textLeise, inhalt);
    m_hinweis->setObjectName(QStringLiteral("suchHinweis"));
    m_hinweis->setContentsMargins(0, 40, 0, 0);
    spalte->addWidget(m_hinweis);
    m_liste = new QListView(inhalt);
    m_liste->setObjectName(QStringLiteral("treffer"));
    m_liste->setModel(&m_modell.zeilen());
    // The view takes one row's size for all, so the delegate must give every row the same height.
    m_liste->setUniformItemSizes(true);
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setSelectionMode(QAbstractItemView::NoSelection);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows lie on the window's background, not on a panel of their own.
    m_liste->setAutoFillBackground(false);
    m_liste->viewport()->setAutoFillBackground(false);
    auto* maler = new ObjektZeileMaler(bilder, lader, m_liste);
    m_liste->setItemDelegate(maler);
    // A picture can arrive after its row was painted; repainting the viewport brings it in.
    connect(maler, &ObjektZeileMaler::bildGeladen, m_liste->viewport(), qOverload<>(&QWidget::update));
    spalte->addWidget(m_liste, 1);

    connect(m_feld, &QLineEdit::textChanged, &m_modell, &SuchModell::setzeEingabe);
    connect(&m_modell, &SuchModell::geaendert, this, &SuchAnsicht::zeigen);
    // The lambda uses this view although the model is the context. That holds because the sender,
    // the list, is a child of the view and ends the connection with it.
    connect(m_liste, &QListView::clicked, &m_modell, [this](const QModelIndex& i) { m_modell.oeffnen(i.row()); });
    // The model has searched before this view existed, so its first hint has to be fetched here.
    zeigen();
}

void SuchAnsicht::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    m_feld->setFocus(Qt::OtherFocusReason);
}

QString SuchAnsicht::hinweis(const QString& eingabe, bool treffer) { return SuchModell::hinweis(eingabe, treffer); }

void SuchAnsicht::zeigen() {
    const QString h = m_modell.hinweis();
    m_hinweis->setText(h);
    // Hidden when empty, or its 40 pixel top margin would push the list down.
    m_hinweis->setVisible(!h.isEmpty());
}
