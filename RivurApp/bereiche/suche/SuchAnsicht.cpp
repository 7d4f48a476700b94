#include "bereiche/suche/SuchAnsicht.h"

#include "backend/BildLader.h"
#include "bereiche/objekte/ObjektListeModell.h"
#include "bereiche/objekte/ObjektZeileMaler.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "zustand/AppZustand.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

SuchAnsicht::SuchAnsicht(AppZustand& zustand, QWidget* eltern) : QWidget(eltern), m_zustand(zustand) {
    setObjectName(QStringLiteral("suchAnsicht"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(20, 0, 20, 0);
    spalte->setSpacing(12);
    m_feld = new QLineEdit(this);
    m_feld->setObjectName(QStringLiteral("suchFeld"));
    m_feld->setPlaceholderText(QStringLiteral("Objekte durchsuchen"));
    m_feld->setClearButtonEnabled(true);
    spalte->addWidget(m_feld);
    m_hinweis = new QLabel(this);
    m_hinweis->setObjectName(QStringLiteral("suchHinweis"));
    m_hinweis->setTextFormat(Qt::PlainText);
    m_hinweis->setWordWrap(true);
    m_hinweis->setFont(RivurSchrift::klein());
    m_hinweis->setContentsMargins(0, 40, 0, 0);
    farbeBinden(m_hinweis, RivurFarbe::textLeise, {QPalette::WindowText});
    spalte->addWidget(m_hinweis);
    m_zeilen = new ObjektZeilenModell(this);
    m_liste = new QListView(this);
    m_liste->setObjectName(QStringLiteral("treffer"));
    m_liste->setModel(m_zeilen);
    m_liste->setUniformItemSizes(true);
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setSelectionMode(QAbstractItemView::NoSelection);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* maler = new ObjektZeileMaler(m_zustand.dienste().bilder, BildLader::geteilt(), m_liste);
    m_liste->setItemDelegate(maler);
    connect(maler, &ObjektZeileMaler::bildGeladen, m_liste->viewport(), qOverload<>(&QWidget::update));
    spalte->addWidget(m_liste, 1);

    connect(m_feld, &QLineEdit::textChanged, this, &SuchAnsicht::zeigen);
    connect(&m_zustand.objekte(), &ObjekteModell::listeGeaendert, this, &SuchAnsicht::zeigen);
    connect(m_liste, &QListView::clicked, this, [this](const QModelIndex& i) { waehlen(i.row()); });
    zeigen();
}

QString SuchAnsicht::hinweis(const QString& eingabe, bool treffer) {
    if (eingabe.isEmpty()) return QStringLiteral("Suche nach Titel, Straße, Ort oder Postleitzahl.");
    if (treffer) return {};
    return QStringLiteral("Kein Objekt passt zu „") + eingabe + QStringLiteral("“.");
}

void SuchAnsicht::zeigen() {
    const QString eingabe = m_feld->text();
    const QList<Objekt> treffer = m_zustand.objekte().suchen(eingabe);
    m_zeilen->setzen(treffer);
    const QString h = hinweis(eingabe, !treffer.isEmpty());
    m_hinweis->setText(h);
    m_hinweis->setVisible(!h.isEmpty());
}

void SuchAnsicht::waehlen(int zeile) {
    const Objekt* o = m_zeilen->objekt(zeile);
    if (!o) return;
    const QUuid id = o->id();
    m_zustand.setzeBereich(AppZustand::Bereich::objekte);
    m_zustand.setzeObjektPfad({id});
}
