/*
 * Builds a listing card from an optional listing: a 220 × 150 frame holds the image widget handed
 * in and, with a listing, the state badge, and two one-line labels stand below it. The texts and
 * the image path come from static functions that need no card, so the overview screen also calls
 * them on their own, to compare subtitles before it rebuilds its row and to choose the image it
 * hands in. A card takes its content once, in the constructor; a changed listing needs a new card.
 */
#include "bereiche/uebersicht/FotoKarte.h"

#include "design/Beschriftung.h"
#include "design/Etikett.h"
#include "design/Schrift.h"
#include "design/Kurzinfo.h"
#include "kern/Format.h"
#include "kern/Text.h"

#include <QFontMetrics>
#include <QVBoxLayout>

FotoKarte::FotoKarte(const std::optional<Objekt>& objekt, QWidget* bild, const QDateTime& jetzt, QWidget* eltern)
    : QWidget(eltern) {
    setObjectName(QStringLiteral("fotoKarte"));
    setFixedWidth(220);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    auto* rahmen = new QWidget(this);
    rahmen->setObjectName(QStringLiteral("fotoRahmen"));
    rahmen->setFixedSize(220, 150);
    if (bild) {
        // The frame becomes the image's parent and owner, so the caller may build it without one.
        bild->setParent(rahmen);
        bild->setGeometry(0, 0, 220, 150);
    }
    if (objekt) {
        auto* etikett = StandEtikett::fuer(objekt->stand(), true, rahmen);
        etikett->setObjectName(QStringLiteral("fotoStand"));
        etikett->move(8, 8);
        // The badge stands in no layout, so it gets its size by hand.
        etikett->resize(etikett->sizeHint());
    }
    spalte->addWidget(rahmen);
    auto* texte = new QVBoxLayout;
    texte->setContentsMargins(4, 0, 4, 0);
    texte->setSpacing(4);
    auto einzeilig = [](Beschriftung* b) {
        b->setWordWrap(false);
        b->setTextFormat(Qt::PlainText);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return b;
    };
    // The card is 220 wide: a longer title or subtitle ends in "…", the whole text in the tooltip.
    auto gekuerzt = [](Beschriftung* b, const QString& text) {
        // 220 less the 4-point margin on each side leaves 212 for the text.
        const QString kurz = QFontMetrics(b->font()).elidedText(text, Qt::ElideRight, 220 - 8);
        b->setText(kurz);
        if (kurz != text) Kurzinfo::setzen(*b, text);
        return b;
    };
    texte->addWidget(gekuerzt(einzeilig(new Beschriftung({}, &RivurSchrift::textBetont, RivurFarbe::text, this))
                                  ->benannt(QStringLiteral("fotoTitel")),
                              titel(objekt)));
    texte->addWidget(gekuerzt(einzeilig(new Beschriftung({}, &RivurSchrift::fussnote, RivurFarbe::textLeise, this))
                                  ->benannt(QStringLiteral("fotoUntertitel")),
                              untertitel(objekt, jetzt)));
    spalte->addLayout(texte);
}

QString FotoKarte::titel(const std::optional<Objekt>& objekt) {
    if (!objekt) return QStringLiteral("Objekt wird geladen");
    // A title of spaces alone counts as none and falls through to the address.
    if (const QString t = Text::getrimmt(objekt->titel); !t.isEmpty()) return t;
    if (auto a = objekt->adresse()) return *a;
    return QStringLiteral("Objekt ohne Titel");
}

QString FotoKarte::untertitel(const std::optional<Objekt>& objekt, const QDateTime& jetzt) {
    if (!objekt) return {};
    QStringList teile;
    if (objekt->ort) teile.append(*objekt->ort);
    // A missing place or date drops out together with its separator.
    if (objekt->geaendertAm.isValid()) teile.append(Format::relativ(objekt->geaendertAm, jetzt));
    return teile.join(QStringLiteral(" · "));
}

std::optional<QString> FotoKarte::bildPfad(const std::optional<Objekt>& objekt) {
    if (!objekt) return std::nullopt;
    const QStringList pfade = objekt->bildPfade();
    if (pfade.isEmpty()) return std::nullopt;
    return pfade.first();
}
