/*
 * Measures and paints an inquiry's row: initials circle, name and age, up to two message lines,
 * then badge and detail. Measuring and painting repeat the same fonts, gaps and line breaking, so
 * a change to one must be made in the other or rows get the wrong height. A list delegate fills
 * the row from the model's roles and draws each row's slice of the card around it, while a
 * standalone widget paints the same row without a card. The present time comes from a callback, so
 * ages are worked out anew at each painting.
 */
#include "teile/AnfrageZeile.h"

#include "kern/Zeigbar.h"

#include "design/Etikett.h"
#include "design/Grund.h"
#include "design/InitialenKreis.h"
#include "design/LangerText.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "kern/Format.h"
#include "model/Kontakt.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// `seite` is the margin at the left and right, `oben` the one at the top and the bottom, `avatar`
// the circle's size before `InitialenKreis::durchmesser`, and `abstand` the gap beside the circle
// and the arrow.
constexpr qreal seite = 16, oben = 12, avatar = 40, abstand = 12;

// Unread inquiries get the heavier name. `hoehe` and `malen` both take the font from here, so the
// measured and the painted name agree.
QFont nameSchrift(const Anfrage& a) {
    return a.ungelesen() ? RivurSchrift::stil(Textstil::text, QFont::DemiBold) : RivurSchrift::textBetont();
}

QFont alterSchrift() { return RivurSchrift::fussnote(); }

QFont pfeilSchrift() { return RivurSchrift::stil(Textstil::fussnote, QFont::DemiBold); }

// The text laid out into at most two lines of `breite`, the second cut with an ellipsis.
QStringList zweiZeilen(const QString& roh, const QFont& schrift, qreal breite) {
    // Two lines hold fewer characters than the shown start of a message (`AnfrageTexte`): a
    // message of megabytes is laid out no further.
    qsizetype anfang = 0;
    while (anfang < roh.size() && roh.at(anfang).isSpace()) ++anfang;
    // Leading blanks are skipped before the cut so that they don't use up the limit: 700 blanks
    // before a word would otherwise leave nothing to show. `simplified` turns line breaks into
    // spaces, so lines come from wrapping alone.
    const QString text = QStringView(roh).mid(anfang, AnfrageTexte::nachrichtGrenze).toString().simplified();
    QStringList zeilen;
    if (breite <= 0) return zeilen;
    QTextLayout layout(text, schrift);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine z = layout.createLine();
        if (!z.isValid()) break;
        // The width decides where the line breaks, so it must be set before the line's start and
        // length are read.
        z.setLineWidth(breite);
        if (zeilen.size() == 1) {
            // The second line takes all the remaining text, not just what fits, since the ellipsis
            // appears only when the text is too long for the width.
            const QString rest = text.mid(z.textStart()).simplified();
            zeilen.append(QFontMetricsF(schrift).elidedText(rest, Qt::ElideRight, breite));
            break;
        }
        zeilen.append(text.mid(z.textStart(), z.textLength()).trimmed());
    }
    layout.endLayout();
    return zeilen;
}

// The right edge of the texts. The arrow takes a square as high as its font: with a right edge of
// 360 and a font height of 16, texts end at 344 without the arrow and at 316 with it.
qreal textRechts(const QRectF& feld, bool pfeil) {
    qreal r = feld.right() - seite;
    if (pfeil) r -= QFontMetricsF(pfeilSchrift()).height() + abstand;
    return r;
}

}  // namespace

// Makes both texts anew from the inquiry at each call; `malen` and `hoehe` read the kept `texte`
// instead.
QString AnfrageZeile::name(const Anfrage& a) { return AnfrageTexte::aus(a).name; }

QString AnfrageZeile::initialen(const Anfrage& a) { return Kontakt::initialen(name(a)); }

QString AnfrageZeile::nachricht(const Anfrage& a) { return AnfrageTexte::aus(a).nachricht; }

// A new inquiry has no badge. The return after the switch covers a value outside the enumeration.
std::optional<QString> AnfrageZeile::abzeichenText(Anfrage::Stand stand) {
    switch (stand) {
    case Anfrage::Stand::neu: return std::nullopt;
    case Anfrage::Stand::kontaktiert: return QStringLiteral("Kontaktiert");
    case Anfrage::Stand::erledigt: return QStringLiteral("Geschlossen");
    }
    return std::nullopt;
}

Farbe AnfrageZeile::abzeichenFarbe(Anfrage::Stand stand) {
    return stand == Anfrage::Stand::kontaktiert ? RivurFarbe::erfolg : RivurFarbe::neutral;
}

// Either part may be missing, and the separator appears only between two. Without both the result
// is empty, which the callers test before using it.
QString AnfrageZeile::detailText(const std::optional<QString>& objektTitel, const std::optional<QString>& zustaendig) {
    QStringList teile;
    if (objektTitel) teile.append(*objektTitel);
    if (zustaendig) teile.append(*zustaendig);
    // One line of a row: a title of megabytes is shown no further than its start.
    return Text::zeigbarerAnfang(teile.join(QStringLiteral(" · ")), AnfrageTexte::nameGrenze);
}

// Says in words what the row shows by colour and dot, such as the unread state, in the order name,
// state, age, message, badge, detail. Badge and detail are left out when there are none.
QString AnfrageZeile::zugaenglich(const QDateTime& jetzt) const {
    QStringList teile{texte.name};
    if (anfrage.ungelesen()) teile.append(QStringLiteral("ungelesen"));
    teile.append(Format::relativ(anfrage.erstellt, jetzt));
    teile.append(LangerText::anfang(texte.nachricht));
    if (auto a = abzeichenText(anfrage.stand)) teile.append(*a);
    const QString detail = detailText(objektTitel, zustaendig);
    if (!detail.isEmpty()) teile.append(detail);
    return teile.join(QStringLiteral(", "));
}

// The larger of circle and text block, plus the margins. With a name height of 20, two message
// lines of 18 and a foot of 20 the text takes 20 + 4 + 36 + 4 + 20 = 84, and the row 108. The foot
// is counted even without badge or detail, so their coming and going does not change the height.
qreal AnfrageZeile::hoehe(qreal breite) const {
    const QRectF feld(0, 0, breite, 0);
    const qreal links = seite + InitialenKreis::durchmesser(avatar, 1) + abstand;
    const qreal platz = textRechts(feld, pfeil) - links;
    const QFontMetricsF nm(nameSchrift(anfrage)), km(RivurSchrift::klein()), fm(RivurSchrift::fussnote());
    // At least one line counts, even when the width leaves no room for any; `malen` moves down by
    // the same amount.
    const int zeilen = std::max<qsizetype>(1, zweiZeilen(texte.nachricht, RivurSchrift::klein(), platz).size());
    const qreal fuss = std::max(fm.height(), StandEtikett::groesse(QStringLiteral("X")).height());
    const qreal text = nm.height() + 4 + zeilen * km.lineSpacing() + 4 + fuss;
    return std::ceil(oben + std::max(InitialenKreis::durchmesser(avatar, 1), text) + oben);
}

// Expects a field as high as `hoehe` gives for its width; `y` runs down through the same steps as
// the sum there. A placeholder shows no selection and ends after the message bars, without foot
// line or arrow.
void AnfrageZeile::malen(QPainter& p, const QRectF& feld, const QDateTime& jetzt, bool platzhalter) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (ausgewaehlt && !platzhalter) p.fillRect(feld, RivurFarbe::flaeche.jetzt());
    const qreal d = InitialenKreis::durchmesser(avatar, 1);
    const QRectF kreis(feld.left() + seite, feld.top() + oben, d, d);
    const qreal x = kreis.right() + abstand;
    const qreal rechts = textRechts(feld, pfeil);
    // Not below zero, so a field narrower than circle and margins gives no negative widths.
    const qreal platz = std::max<qreal>(0, rechts - x);
    const QFont ns = nameSchrift(anfrage), as = alterSchrift(), ks = RivurSchrift::klein(),
                fs = RivurSchrift::fussnote();
    const QFontMetricsF nm(ns), am(as), km(ks), fm(fs);
    const QString& nameText = texte.name;
    const QString alter = Format::relativ(anfrage.erstellt, jetzt);
    const QStringList zeilen = zweiZeilen(texte.nachricht, ks, platz);
    qreal y = feld.top() + oben;

    if (platzhalter) {
        // Redacted: only the shapes of the texts.
        p.setPen(Qt::NoPen);
        p.setBrush(RivurFarbe::flaeche.jetzt());
        p.drawEllipse(kreis);
        // Each bar is as wide as its text, at most the free width, and 2 shorter at the top and
        // the bottom so that neighbouring bars stay apart.
        p.drawRoundedRect(QRectF(x, y + 2, std::min(nm.horizontalAdvance(nameText), platz), nm.height() - 4), 4, 4);
        const qreal ab = am.horizontalAdvance(alter);
        p.drawRoundedRect(QRectF(rechts - ab, y + 2, ab, am.height() - 4), 4, 4);
        y += nm.height() + 4;
        for (const QString& z : zeilen) {
            p.drawRoundedRect(QRectF(x, y + 2, std::min(km.horizontalAdvance(z), platz), km.height() - 4), 4, 4);
            y += km.lineSpacing();
        }
        p.restore();
        return;
    }

    InitialenKreis::malen(p, kreis, Kontakt::initialen(texte.name), d);
    if (anfrage.ungelesen()) {
        // The dot reaches 2 beyond the circle at the top and the right: for a circle ending at 56
        // and starting at 12 it spans 48 to 58 across and 10 to 20 down. The pen in the card's
        // colour sets it off from the circle.
        const QRectF punkt(kreis.right() - 10 + 2, kreis.top() - 2, 10, 10);
        p.setPen(QPen(RivurFarbe::karte.jetzt(), 2));
        p.setBrush(RivurFarbe::gold.jetzt());
        p.drawEllipse(punkt);
    }

    // Head line: name, then the age at the trailing edge.
    const qreal ab = am.horizontalAdvance(alter);
    p.setFont(as);
    p.setPen((anfrage.ungelesen() ? RivurFarbe::gold : RivurFarbe::textBlass).jetzt());
    // Uses the name's height, not its own, so that both texts are centred on the same line; the
    // extra 1 leaves room for rounding.
    p.drawText(QRectF(rechts - ab, y, ab + 1, nm.height()), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
               alter);
    // The age keeps its full width and the name gives way: of 250 free, an age of 60 and the gap
    // of 8 leave 182.
    const qreal nameBreite = std::max<qreal>(0, platz - ab - 8);
    p.setFont(ns);
    p.setPen(RivurFarbe::text.jetzt());
    p.drawText(QRectF(x, y, nameBreite, nm.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               nm.elidedText(nameText, Qt::ElideRight, nameBreite));
    y += nm.height() + 4;

    // Message: at most two lines; the fallback in the paler colour.
    p.setFont(ks);
    // Asks the inquiry itself, since `texte.nachricht` holds the fallback wording when there is no
    // message.
    p.setPen((anfrage.nachricht ? RivurFarbe::textLeise : RivurFarbe::textBlass).jetzt());
    for (const QString& z : zeilen) {
        p.drawText(QRectF(x, y, platz, km.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, z);
        y += km.lineSpacing();
    }
    // Keeps the foot line where `hoehe` counted it when no line was laid out.
    if (zeilen.isEmpty()) y += km.lineSpacing();
    y += 4;

    // Foot line: badge and detail text.
    qreal fx = x;
    // Measured only for its height, so the foot is equally high with and without a badge.
    const QSizeF eg = StandEtikett::groesse(QStringLiteral("X"));
    const qreal fussHoehe = std::max(fm.height(), eg.height());
    if (auto text = abzeichenText(anfrage.stand)) {
        const QSizeF g = StandEtikett::groesse(*text);
        // A badge wider than the row's text space is held to it; the detail then finds no room and
        // is left out.
        const qreal b = std::min(g.width(), platz);
        StandEtikett::malen(p, QRectF(fx, y + (fussHoehe - g.height()) / 2, b, g.height()), *text,
                            abzeichenFarbe(anfrage.stand).jetzt(), false);
        fx += b + 8;
    }
    const QString detail = detailText(objektTitel, zustaendig);
    if (!detail.isEmpty() && rechts > fx) {
        p.setFont(fs);
        p.setPen(RivurFarbe::textBlass.jetzt());
        p.drawText(QRectF(fx, y, rechts - fx, fussHoehe), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fm.elidedText(detail, Qt::ElideRight, rechts - fx));
    }

    if (pfeil) {
        // The same square that `textRechts` kept free, centred on the row's height.
        const qreal s = QFontMetricsF(pfeilSchrift()).height();
        Symbole::malen(p, QRectF(feld.right() - seite - s, feld.center().y() - s / 2, s, s),
                       QStringLiteral("chevron.right"), RivurFarbe::textBlass.jetzt());
    }
    p.restore();
}

// `jetzt` must hold a function, as `paint` calls it without a check.
AnfrageZeileMaler::AnfrageZeileMaler(std::function<QDateTime()> jetzt, QObject* eltern)
    : QStyledItemDelegate(eltern), m_jetzt(std::move(jetzt)) {}

namespace {

// Keeps a role the model does not answer apart from one that answers with an empty text.
std::optional<QString> optionalerText(const QVariant& v) {
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

// The row of a list's inquiry, with the texts the list keeps for it (made here for a list that
// keeps none).
AnfrageZeile listenZeile(const Anfrage& a, const QModelIndex& index, bool ausgewaehlt) {
    // Filled by position, so the order must follow the fields of `AnfrageZeile`.
    AnfrageZeile z{a,
                   optionalerText(index.data(AnfrageZeileMaler::objektTitelRolle)),
                   optionalerText(index.data(AnfrageZeileMaler::zustaendigRolle)),
                   ausgewaehlt,
                   index.data(AnfrageZeileMaler::pfeilRolle).toBool(),
                   AnfrageTexte{}};
    const QVariant name = index.data(AnfrageZeileMaler::nameRolle),
                   nachricht = index.data(AnfrageZeileMaler::nachrichtRolle);
    // Both roles must be answered; with only one of them, both texts are made anew.
    z.texte = name.isValid() && nachricht.isValid() ? AnfrageTexte{name.toString(), nachricht.toString()}
                                                    : AnfrageTexte::aus(a);
    return z;
}

}  // namespace

// Kind 0 is a section title, which is also what a missing role reads as. The height depends on the
// width in `option.rect`, because the message wraps to it.
QSize AnfrageZeileMaler::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int breite = option.rect.width();
    if (index.data(artRolle).toInt() == 0) {
        // Later sections get 24 more above the title: a font height of 24 gives 32 in the first
        // row and 56 further down. `paint` aligns the title to the bottom, so the extra falls
        // above it.
        const qreal h = QFontMetricsF(RivurSchrift::ueberschrift()).height() + 8 + (index.row() > 0 ? 24 : 0);
        return {breite, int(std::ceil(h))};
    }
    const Anfrage a = index.data(anfrageRolle).value<Anfrage>();
    const AnfrageZeile z = listenZeile(a, index, false);
    qreal h = z.hoehe(std::max<qreal>(0, breite - 2 * m_rand));
    // A gap after the last row of a card, before the next section.
    if (index.data(letzteRolle).toBool()) h += 1;
    return {breite, int(std::ceil(h))};
}

// Paints in layers: card fill and glow, the row's content, the outline, then the dividing line.
// Each clip sits in its own save and restore so that it does not reach the next layer.
void AnfrageZeileMaler::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(option.rect).adjusted(m_rand, 0, -m_rand, 0);
    if (index.data(artRolle).toInt() == 0) {
        p->setFont(RivurSchrift::ueberschrift());
        p->setPen(RivurFarbe::text.jetzt());
        p->drawText(r.adjusted(4, 0, 0, -8), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
        p->restore();
        return;
    }
    const Anfrage a = index.data(anfrageRolle).value<Anfrage>();
    const bool erste = index.data(ersteRolle).toBool(), letzte = index.data(letzteRolle).toBool();
    const bool platzhalter = index.data(platzhalterRolle).toBool();
    // Takes off again the 1 that `sizeHint` added after a card's last row.
    const QRectF zeile = r.adjusted(0, 0, 0, letzte ? -1 : 0);

    // The card: this row's slice of the rounded rectangle.
    const qreal radius = 16;
    // Where the card goes on, the shape runs a radius past the row, so its round corners fall
    // outside the clip: a middle row from 0 to 100 uses a shape from -16 to 116. Only the first
    // and the last row show corners.
    const QRectF karte = zeile.adjusted(0, erste ? 0 : -radius, 0, letzte ? 0 : radius);
    const QPainterPath form = abgerundet(karte.adjusted(0.5, 0.5, -0.5, -0.5), radius);
    p->save();
    p->setClipRect(zeile);
    p->fillPath(form, RivurFarbe::karte.jetzt());
    if (index.data(hervorhebenRolle).toBool()) {
        p->setClipPath(form, Qt::IntersectClip);
        GoldGluehen::malen(*p, karte, RivurFarbe::karte.jetzt());
    }
    p->restore();
    const AnfrageZeile z = listenZeile(a, index, index.data(ausgewaehltRolle).toBool());
    p->save();
    // Cut to the card's shape as well as the row, so a selected row's fill does not stick out at
    // the round corners.
    p->setClipPath(form);
    p->setClipRect(zeile, Qt::IntersectClip);
    z.malen(*p, zeile, m_jetzt(), platzhalter);
    p->restore();
    p->save();
    p->setClipRect(zeile);
    // Drawn after the content, or the selection's fill would cover it. The clip hides the edges
    // that lie beyond the row, leaving the sides between neighbours.
    p->strokePath(form, QPen(RivurFarbe::linie.jetzt(), 1));
    p->restore();
    // Begins where the texts do, at 16 + 40 + 12 = 68 for a circle of 40, and leaves the space
    // under the circle free.
    if (!erste) p->fillRect(QRectF(zeile.left() + 68, zeile.top(), zeile.width() - 68, 1), RivurFarbe::linie.jetzt());
    p->restore();
}

// The texts are made once from `m_anfrage`, since the parameter is already moved from; `m_anfrage`
// must therefore be declared before `m_texte`.
AnfrageZeileAnsicht::AnfrageZeileAnsicht(Anfrage anfrage, std::optional<QString> objektTitel,
                                         std::optional<QString> zustaendig, bool ausgewaehlt, bool pfeil,
                                         std::function<QDateTime()> jetzt, QWidget* eltern)
    : QWidget(eltern),
      m_anfrage(std::move(anfrage)),
      m_texte(AnfrageTexte::aus(m_anfrage)),
      m_objektTitel(std::move(objektTitel)),
      m_zustaendig(std::move(zustaendig)),
      m_ausgewaehlt(ausgewaehlt),
      m_pfeil(pfeil),
      m_jetzt(std::move(jetzt)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Has layouts ask `heightForWidth`, as the message takes one or two lines depending on the
    // width.
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
    setAccessibleName(zeile().zugaenglich(m_jetzt()));
}

QSize AnfrageZeileAnsicht::sizeHint() const { return {360, heightForWidth(360)}; }

// `hoehe` has already rounded up, so the conversion cuts nothing off.
int AnfrageZeileAnsicht::heightForWidth(int breite) const { return int(zeile().hoehe(breite)); }

void AnfrageZeileAnsicht::paintEvent(QPaintEvent*) {
    QPainter p(this);
    zeile().malen(p, rect(), m_jetzt());
}

void AnfrageZeileAnsicht::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange) {
        // Another font changes the row's height, so the layout has to ask again; a repaint alone
        // would keep the old one.
        updateGeometry();
        update();
    }
}

void AnfrageZeileAnsicht::mouseReleaseEvent(QMouseEvent* e) {
    // Letting go outside the widget chooses nothing, so a press can be called off by dragging
    // away.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit gewaehlt();
}

void AnfrageZeileAnsicht::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        emit gewaehlt();
        return;
    }
    // Other keys go to the base class, which ignores them so that the parent gets them.
    QWidget::keyPressEvent(e);
}
