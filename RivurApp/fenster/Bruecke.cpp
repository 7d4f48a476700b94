/*
 * Maps a BrueckenZiel to its path, title and stage, and shows the last two in a placeholder and in
 * the dialog around it. Each text is chosen from `fall` when asked for; nothing is cached.
 * BrueckenBlatt keeps its own copy of the destination for ziel(), while BrueckenInhalt reads it
 * during construction only and stores nothing.
 */
#include "fenster/Bruecke.h"
#include "design/Blatt.h"

#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "kern/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Only the two cases with a listing put `objekt` into the path, the same two for which operator==
// compares it. Both must change together, since qHash works on this path.
QString BrueckenZiel::id() const {
    switch (fall) {
    case Fall::objektBearbeiten:
        return QStringLiteral("objekte/") + Kennung::klein(objekt) + QStringLiteral("/bearbeiten");
    case Fall::expose: return QStringLiteral("objekte/") + Kennung::klein(objekt) + QStringLiteral("/expose");
    case Fall::kontakte: return QStringLiteral("kontakte");
    case Fall::termine: return QStringLiteral("termine");
    case Fall::neuesObjekt: return QStringLiteral("objekte/neu");
    case Fall::konto: return QStringLiteral("konto");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point out a case added later.
    return {};
}

QString BrueckenZiel::titel() const {
    switch (fall) {
    case Fall::objektBearbeiten: return QStringLiteral("Bearbeiten");
    case Fall::expose: return QStringLiteral("Exposé");
    case Fall::kontakte: return QStringLiteral("Kontakte");
    case Fall::termine: return QStringLiteral("Termine");
    case Fall::neuesObjekt: return QStringLiteral("Neues Objekt");
    case Fall::konto: return QStringLiteral("Konto");
    }
    return {};
}

int BrueckenZiel::etappe() const {
    switch (fall) {
    case Fall::objektBearbeiten:
    case Fall::kontakte:
    case Fall::termine: return 1;
    case Fall::neuesObjekt: return 2;
    case Fall::expose: return 3;
    case Fall::konto: return 4;
    }
    return 1;
}

// For expose, etappe() gives 3 and the sentence reads "... wird in Etappe 3 nativ ...".
QString BrueckenZiel::beschreibung() const {
    return QStringLiteral("Dieser Bereich wird in Etappe %1 nativ. In Vorabversionen öffnet er sich hier aus dem Web.")
        .arg(etappe());
}

// Equal destinations need equal hashes: two kontakte values with different `objekt` are equal, and
// both hash "kontakte".
size_t qHash(const BrueckenZiel& ziel, size_t seed) noexcept { return qHash(ziel.id(), seed); }

BrueckenInhalt::BrueckenInhalt(const BrueckenZiel& ziel, QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("brueckenInhalt"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund);
    auto* l = new QVBoxLayout(grund);
    // This stretch and the one after the text share the spare height, which keeps the block in the
    // vertical middle.
    l->addStretch();
    auto* kopf = new QHBoxLayout;
    kopf->addStretch();
    auto* symbol = new QLabel(grund);
    symbol->setObjectName(QStringLiteral("brueckeSymbol"));
    symbol->setPixmap(QPixmap::fromImage(
        Symbole::bild(QStringLiteral("hammer"), QSize(28, 28), RivurFarbe::textLeise.jetzt(), devicePixelRatioF())));
    kopf->addWidget(symbol);
    auto* titel = new QLabel(ziel.titel(), grund);
    titel->setObjectName(QStringLiteral("brueckeTitel"));
    // Without this QLabel guesses the format and could read a text as markup.
    titel->setTextFormat(Qt::PlainText);
    titel->setFont(RivurSchrift::stil(Textstil::titel2));
    kopf->addWidget(titel);
    kopf->addStretch();
    l->addLayout(kopf);
    auto* text = new QLabel(ziel.beschreibung(), grund);
    text->setObjectName(QStringLiteral("brueckeText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter);
    l->addWidget(text);
    l->addStretch();
}

BrueckenBlatt::BrueckenBlatt(const BrueckenZiel& ziel, Uhr& uhr, QWidget* eltern) : QDialog(eltern), m_ziel(ziel) {
    setObjectName(QStringLiteral("brueckenBlatt"));
    setWindowTitle(ziel.titel());
    setMinimumSize(900, 640);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The head: "Fertig" at the cancel place, the destination's title centred.
    auto* fertig = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Fertig"), uhr, this);
    fertig->setObjectName(QStringLiteral("brueckeFertig"));
    fertig->setFont(RivurSchrift::textBetont());
    farbeBinden(fertig, RivurFarbe::gold);
    // reject() ends the dialog with the same result as the Escape key.
    connect(fertig, &QAbstractButton::clicked, this, &QDialog::reject);
    l->setSpacing(0);
    l->addWidget(new BlattKopf(ziel.titel(), fertig, nullptr, this));
    // The stretch factor gives the placeholder the height the head does not need.
    l->addWidget(new BrueckenInhalt(ziel, this), 1);
}
