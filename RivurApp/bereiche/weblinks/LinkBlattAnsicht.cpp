/*
 * Builds the sheet's frame once and then swaps pages inside it. The constructor nests background,
 * head, scroll area and a width-capped middle column, and keeps just the innermost layout in
 * m_inhalt. seiteSetzen works through that layout alone, so the frame stays untouched when the
 * page changes. The closing button ends in QDialog::reject, the same way out as the Escape key.
 */
#include "bereiche/weblinks/LinkBlattAnsicht.h"

#include "design/Blatt.h"
#include "design/Grund.h"
#include "design/Knopf.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

LinkBlattAnsicht::LinkBlattAnsicht(Uhr& uhr, QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("linkBlatt"));
    setWindowTitle(QStringLiteral("Link"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(440, 420);
    resize(560, 560);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund);
    // The head flush at the top, the page's area below it.
    auto* saeule = new QVBoxLayout(grund);
    saeule->setContentsMargins(0, 0, 0, 0);
    saeule->setSpacing(0);
    auto* spalte = new QVBoxLayout;
    spalte->setContentsMargins(12, 0, 12, 0);
    spalte->setSpacing(0);

    auto* schliessen = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Schließen"), uhr, grund);
    schliessen->setObjectName(QStringLiteral("linkBlattSchliessen"));
    connect(schliessen, &QAbstractButton::clicked, this, &QDialog::reject);
    // The page's own heading names it; the sheet's head holds only the cancel place.
    saeule->addWidget(new BlattKopf(QString(), schliessen, nullptr, grund));
    saeule->addLayout(spalte, 1);

    auto* flaeche = new QScrollArea(grund);
    flaeche->setObjectName(QStringLiteral("linkBlattFlaeche"));
    flaeche->setWidgetResizable(true);
    RivurGrund::durchscheinen(flaeche);
    auto* rahmen = new QWidget(flaeche);
    rahmen->setAutoFillBackground(false);
    auto* zeile = new QHBoxLayout(rahmen);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addStretch(1);
    auto* mitte = new QWidget(rahmen);
    mitte->setObjectName(QStringLiteral("linkBlattInhalt"));
    // The cap includes the layout's side margins: 568 less 24 on either side leaves the page 520.
    mitte->setMaximumWidth(520 + 2 * 24);
    mitte->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_inhalt = new QVBoxLayout(mitte);
    m_inhalt->setContentsMargins(24, 24, 24, 24);
    // With 100 parts against 1 and 1 the middle takes nearly the whole width until it reaches its
    // cap; the two stretches then share the rest equally, which centres it.
    zeile->addWidget(mitte, 100);
    zeile->addStretch(1);
    flaeche->setWidget(rahmen);
    spalte->addWidget(flaeche, 1);
}

void LinkBlattAnsicht::seiteSetzen(const QString& kennung, QWidget* seite) {
    if (m_seite) {
        // The page may be the sender of what closes the sheet: it goes once that has returned.
        m_seite->hide();
        m_inhalt->removeWidget(m_seite);
        m_seite->deleteLater();
    }
    m_kennung = seite ? kennung : QString();
    m_seite = seite;
    if (!seite) return;
    // The new parent owns the page from here on. Changing the parent hides a widget, hence the
    // show() below.
    seite->setParent(m_inhalt->parentWidget());
    m_inhalt->addWidget(seite, 0, Qt::AlignTop);
    seite->show();
}
