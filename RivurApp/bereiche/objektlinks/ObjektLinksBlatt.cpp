/*
 * Shows a listing's share links as a lazy list of cards beneath an explanation and a stack of
 * state pages. The first show starts the load; after that the model's signals drive the sheet. Row
 * signals lead to kartenAbgleichen, which matches cards and card models to the current ids, while
 * geaendertSignal leads to zeigen, which picks the state page. Card models are kept by link id in
 * m_kartenModelle, apart from the cards, which the list builds through karteBauen.
 */
#include "bereiche/objektlinks/ObjektLinksBlatt.h"

#include "bereiche/objektlinks/LinkKarteModell.h"
#include "bereiche/objektlinks/NeuerLinkBlatt.h"
#include "bereiche/objektlinks/NeuerLinkModell.h"
#include "bereiche/objektlinks/QRBlatt.h"
#include "bereiche/objektlinks/ObjektLinksModell.h"
#include "design/BedarfsListe.h"
#include "design/Eingabe.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Zustandsknopf.h"
#include "modell/ModellBesitz.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

// modell and uhr are kept as references and must outlive the dialog.
ObjektLinksBlatt::ObjektLinksBlatt(ObjektLinksModell& modell, Uhr& uhr, LinkKarte::Oeffnen oeffnen, QWidget* eltern)
    : QDialog(eltern), m_modell(modell), m_uhr(uhr), m_oeffnen(std::move(oeffnen)) {
    setObjectName(QStringLiteral("linksBlatt"));
    setWindowTitle(QStringLiteral("Geteilte Links"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(560, 560);
    resize(640, 640);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    auto* titel =
        (new Beschriftung(QStringLiteral("Geteilte Links"), RivurSchrift::ueberschrift, RivurFarbe::text, this))
            ->benannt(QStringLiteral("linksTitel"));
    auto* fertig = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Fertig"), uhr, this);
    fertig->setObjectName(QStringLiteral("linksFertig"));
    connect(fertig, &QAbstractButton::clicked, this, &QDialog::accept);
    auto* neu = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Neuer Link"), uhr, this);
    neu->setObjectName(QStringLiteral("linksNeu"));
    neu->setzeSymbol(QStringLiteral("plus"));
    connect(neu, &QAbstractButton::clicked, this, &ObjektLinksBlatt::neuerLink);
    // "Neuer Link" as the primary action before the confirmation "Fertig", both trailing.
    BlattKopf::alsNebenaktion(neu);
    aussen->addWidget(new BlattKopf(titel, nullptr, BlattKopf::platz({neu, fertig}, this), this));

    // The explanation and the state above the cards; the background painted for the view alone.
    m_liste = new BedarfsListe([this](int zeile, QWidget* eltern) -> QWidget* { return karteBauen(zeile, eltern); },
                               [](int, int) { return 220; }, {20, 20, 16, 720}, this);
    m_liste->setObjectName(QStringLiteral("linksListe"));
    m_liste->mitGrund();
    auto* erklaerung = new Beschriftung(
        QStringLiteral("Links, mit denen du dieses Objekt einzelnen Leuten zeigst: öffentlich (nicht bei Google) oder "
                       "mit Passwort. Sie gehen auch, wenn das Objekt noch nicht veröffentlicht ist."),
        RivurSchrift::klein, RivurFarbe::textLeise);
    erklaerung->setWordWrap(true);
    m_liste->obenEinfuegen(erklaerung);

    // Pages must be added in the order of ObjektLinksModell::Ansicht, because zeigen uses the enum
    // value as the index: laedt 0, fehler 1, leer 2, liste 3. A new state needs its page at the
    // same position.
    m_inhalt = new QStackedWidget;
    auto* laedt = new QWidget(m_inhalt);
    laedt->setObjectName(QStringLiteral("linksLaedt"));
    laedt->setMinimumHeight(160);
    (new QHBoxLayout(laedt))->addWidget(new KreiselAnsicht(uhr, laedt), 0, Qt::AlignCenter);
    m_inhalt->addWidget(laedt);

    auto* fehler = new QWidget(m_inhalt);
    fehler->setObjectName(QStringLiteral("linksFehler"));
    auto* fl = new QVBoxLayout(fehler);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(16);
    auto* fehlerZeile = new QHBoxLayout;
    fehlerZeile->setSpacing(6);
    fehlerZeile->addWidget(new Sinnbild(QStringLiteral("exclamationmark.triangle"),
                                        QFontMetrics(RivurSchrift::klein()).height(), RivurFarbe::fehler, fehler),
                           0, Qt::AlignTop);
    m_fehler = (new Beschriftung(QString(), RivurSchrift::klein, RivurFarbe::fehler, fehler))
                   ->benannt(QStringLiteral("linksFehlerText"));
    // Without this Qt would guess the format, and a message that happens to contain tags would be
    // drawn as rich text.
    m_fehler->setTextFormat(Qt::PlainText);
    m_fehler->setWordWrap(true);
    fehlerZeile->addWidget(m_fehler, 1);
    fl->addLayout(fehlerZeile);
    // The platform's default button, bordered.
    auto* erneut = new QPushButton(QStringLiteral("Erneut laden"), fehler);
    erneut->setObjectName(QStringLiteral("linksErneut"));
    // Goes straight to the model; the sheet follows through geaendertSignal, which first brings
    // back the loading page.
    connect(erneut, &QPushButton::clicked, &m_modell, &ObjektLinksModell::erneutLaden);
    fl->addWidget(erneut, 0, Qt::AlignLeft);
    fl->addStretch(1);
    m_inhalt->addWidget(fehler);

    auto* leer = new QWidget(m_inhalt);
    leer->setObjectName(QStringLiteral("linksLeer"));
    leer->setMinimumHeight(220);
    auto* ll = new QVBoxLayout(leer);
    ll->setSpacing(12);
    ll->addStretch(1);
    ll->addWidget(new Sinnbild(QStringLiteral("link"), 28, RivurFarbe::textBlass, leer), 0, Qt::AlignHCenter);
    auto* leerText = new Beschriftung(
        QStringLiteral("Noch kein Link. Mit „Neuer Link“ schickst du das Objekt per WhatsApp oder Mail."),
        RivurSchrift::klein, RivurFarbe::textLeise, leer);
    leerText->setAlignment(Qt::AlignCenter);
    leerText->setWordWrap(true);
    ll->addWidget(leerText);
    auto* leerNeu = new RivurKnopf(RivurKnopf::Stil::haupt, QStringLiteral("Neuer Link"), uhr, leer);
    leerNeu->setObjectName(QStringLiteral("linksLeerNeu"));
    connect(leerNeu, &QAbstractButton::clicked, this, &ObjektLinksBlatt::neuerLink);
    ll->addWidget(leerNeu);
    ll->addStretch(1);
    m_inhalt->addWidget(leer);
    // With links the cards stand in the list itself; the state above them is hidden.
    m_inhalt->addWidget(new QWidget(m_inhalt));
    m_liste->obenEinfuegen(m_inhalt);
    aussen->addWidget(m_liste, 1);

    LinkZeilen& z = m_modell.zeilen();
    // Only signals that change which ids are listed, or their order, matter here. A link whose
    // content changed keeps its card, which is told through the model's own signals.
    connect(&z, &LinkZeilen::rowsInserted, this, &ObjektLinksBlatt::kartenAbgleichen);
    connect(&z, &LinkZeilen::rowsRemoved, this, &ObjektLinksBlatt::kartenAbgleichen);
    connect(&z, &LinkZeilen::rowsMoved, this, &ObjektLinksBlatt::kartenAbgleichen);
    connect(&m_modell, &ObjektLinksModell::geaendertSignal, this, &ObjektLinksBlatt::zeigen);
    // The model may already hold a state from before the connections were made, so it is read once
    // here. This needs m_liste, m_inhalt and m_fehler to exist.
    zeigen();
}

// Qt sends this event again whenever the dialog is hidden and shown, so m_geladen limits the
// automatic load to the first time.
void ObjektLinksBlatt::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_geladen) return;
    m_geladen = true;
    m_modell.laden();
}

// The cast holds because karteBauen, the list's only source of rows, returns nothing but
// LinkKarte. A null pointer stays null.
LinkKarte* ObjektLinksBlatt::karte(const QUuid& id) const { return static_cast<LinkKarte*>(m_liste->zeile(id)); }

LinkKarte* ObjektLinksBlatt::karteBauen(int zeile, QWidget* eltern) {
    const QUuid id = m_modell.zeilen().schluessel(zeile);
    // operator[] inserts a null entry for an unknown id, which the next line fills through the
    // reference. The hash must not be changed while km is in use, as that could leave the
    // reference dangling.
    LinkKarteModell*& km = m_kartenModelle[id];
    if (!km) km = new LinkKarteModell(m_modell, id, this);
    auto* k = new LinkKarte(*km, m_uhr, m_oeffnen, eltern);
    // Captures the id and not the row, since rows shift: after a new link goes first, row 0 is row
    // 1.
    connect(k, &LinkKarte::qrGewuenscht, this, [this, id] { qrZeigen(id); });
    return k;
}

// Brings card models and cards in line with the rows. If A, B, C becomes A, C, the model of B is
// dropped and the list receives A, C in that order.
void ObjektLinksBlatt::kartenAbgleichen() {
    const LinkZeilen& z = m_modell.zeilen();
    QList<QUuid> ids;
    ids.reserve(z.anzahl());
    for (int i = 0; i < z.anzahl(); ++i) ids.append(z.schluessel(i));
    // A link gone takes its card model along (its card goes with the row).
    const QSet<QUuid> da(ids.cbegin(), ids.cend());
    // erase already returns the next entry, so the iterator is advanced by hand only when an entry
    // is kept.
    for (auto it = m_kartenModelle.begin(); it != m_kartenModelle.end();) {
        if (da.contains(it.key())) {
            ++it;
            continue;
        }
        // Deletion is deferred because a built card still refers to this model until abgleichen
        // runs below, and the removal may have been set off by a report from that same card.
        it.value()->deleteLater();
        it = m_kartenModelle.erase(it);
    }
    m_liste->abgleichen(ids);
}

void ObjektLinksBlatt::zeigen() {
    // Catches rows that were there before the row signals were connected: with 3 links in the
    // model and 0 in the list, the cards are matched now. Equal counts with different ids are left
    // to the row signals.
    if (m_liste->anzahl() != m_modell.zeilen().anzahl()) kartenAbgleichen();
    m_fehler->setText(m_modell.ladeFehler().value_or(QString()));
    m_inhalt->setCurrentIndex(int(m_modell.ansicht()));
    // A stacked widget takes its size from all its pages, so even the blank fourth page would
    // leave a gap above the cards if it stayed visible.
    m_inhalt->setVisible(m_modell.ansicht() != ObjektLinksModell::Ansicht::liste);
}

// The model lives on the heap, so the reference stays valid when its ownership moves into the
// sheet. open() returns at once, hence the sheet deletes itself on closing and takes the model
// along; a create still running then finds its receiver gone.
void ObjektLinksBlatt::neuerLink() {
    ModellBesitz besitz;
    auto& modell = besitz.nehmen(new NeuerLinkModell(m_modell));
    auto* blatt = new MitModellen<NeuerLinkBlatt>(std::move(besitz), modell, m_uhr, m_oeffnen, this);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->open();
}

void ObjektLinksBlatt::qrZeigen(const QUuid& id) {
    // Looked up at the time of the click, so a link that has left the list opens nothing.
    const auto link = m_modell.link(id);
    if (!link) return;
    auto* blatt = new QRBlatt(*link, m_modell.titel(), m_uhr, this);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    blatt->open();
}
