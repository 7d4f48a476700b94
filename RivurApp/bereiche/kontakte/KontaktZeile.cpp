/*
 * Turns a contact into the texts of its list row and paints that row as a Qt item delegate. The
 * text helpers work from the contact, the kind label and the time passed in; painting calls them
 * again for each draw. The painter takes its row data from the model's roles and layers it back to
 * front: card, selection, divider, mark, avatar, texts, with a left edge that moves right as parts
 * are placed. The two setters only store animation state for the next paint and request no repaint
 * themselves. The size hint repeats the painter's fonts, gaps and circle diameter, so the two must
 * change together.
 */
#include "bereiche/kontakte/KontaktZeile.h"

#include "kern/Zeigbar.h"

#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/InitialenKreis.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "kern/Format.h"

#include <QPainter>

#include <algorithm>

namespace {

// An empty string counts as absent, so callers fall through to their next choice; one of blanks
// alone still counts as set.
std::optional<QString> gesetzt(const std::optional<QString>& t) {
    if (t && !t->isEmpty()) return t;
    return std::nullopt;
}

constexpr qreal kartenRand = 0;
// A least height: sizeHint lets contact rows grow with the font, while titles keep their fixed
// height.
constexpr qreal zeilenHoehe = 64;
constexpr qreal titelHoehe = 36;

}  // namespace

QString KontaktZeile::name(const Kontakt& k) {
    const QString gezeigt = Text::zeigbarerAnfang(k.name, textGrenze);
    // Trimming serves the test only; a name with outer blanks is returned with them.
    return gezeigt.trimmed().isEmpty() ? QStringLiteral("Ohne Namen") : gezeigt;
}

QString KontaktZeile::untertitel(const Kontakt& k, const QString& artText, const QDateTime& jetzt) {
    const auto gezeigt = [](const QString& t) { return Text::zeigbarerAnfang(t, textGrenze); };
    // A note that is not yet due is passed over, and the row shows the contact data instead.
    if (auto notiz = gesetzt(k.wiedervorlageNotiz); notiz && faellig(k, jetzt)) return gezeigt(*notiz);
    if (auto weg = gesetzt(k.email)) return Text::zeigbar(artText) + QStringLiteral(" · ") + gezeigt(*weg);
    if (auto weg = gesetzt(k.telefon)) return Text::zeigbar(artText) + QStringLiteral(" · ") + gezeigt(*weg);
    return Text::zeigbar(artText);
}

QString KontaktZeile::tagText(const Kontakt& k, const QDateTime& jetzt) {
    if (!k.wiedervorlage) return {};
    return Format::tag(*k.wiedervorlage, jetzt);
}

QString KontaktZeile::abzeichenName(const Kontakt& k, const QDateTime& jetzt) {
    // Without a follow-up the result would be the bare prefix, so zugaenglich checks for one
    // before calling.
    if (faellig(k, jetzt)) return QStringLiteral("Wiedervorlage fällig");
    return QStringLiteral("Wiedervorlage ") + tagText(k, jetzt);
}

QString KontaktZeile::zugaenglich(const Kontakt& k, const QString& artText, const QDateTime& jetzt) {
    QStringList teile{name(k)};
    if (k.wiedervorlage) teile.append(abzeichenName(k, jetzt));
    teile.append(untertitel(k, artText, jetzt));
    return teile.join(QStringLiteral(", "));
}

InitialenKreis* kontaktAvatar(const Kontakt& kontakt, qreal groesse, QWidget* eltern) {
    // The initials come from the shown name, so a nameless contact gets those of "Ohne Namen".
    return new InitialenKreis(Kontakt::initialen(KontaktZeile::name(kontakt)), groesse, std::nullopt, eltern);
}

// The clock must be callable: painting a contact row invokes it unchecked, and an empty
// std::function throws.
KontaktZeileMaler::KontaktZeileMaler(std::function<QDateTime()> jetzt, QObject* eltern)
    : QStyledItemDelegate(eltern), m_jetzt(std::move(jetzt)) {}

void KontaktZeileMaler::setzeMarkenAuftritt(double anteil, bool bleibt) {
    // No upper bound here: at 1.1 the symbol is drawn at 110 percent, while paint caps its opacity
    // and the row's shift at 1.
    m_auftritt = std::max(anteil, 0.0);
    m_bleibt = bleibt;
}

void KontaktZeileMaler::setzeMarkenWechsel(QSet<QUuid> ids, double anteil) {
    m_wechsel = std::move(ids);
    // At 1 the change is over and paint ignores the stored ids.
    m_wechselAnteil = std::clamp(anteil, 0.0, 1.0);
}

QSize KontaktZeileMaler::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int breite = option.rect.width();
    // Kind 0 is a section title; a missing role also reads as 0. paint makes the same test.
    if (index.data(artRolle).toInt() == 0) return {breite, int(titelHoehe)};
    // The 4 is the gap between the two text lines, the 24 the space above and below them together.
    const qreal text =
        QFontMetricsF(RivurSchrift::textBetont()).height() + QFontMetricsF(RivurSchrift::fussnote()).height() + 4 + 24;
    const qreal kreis = InitialenKreis::durchmesser(40, InitialenKreis::textFaktor()) + 24;
    // The tallest need wins, rounded up: texts needing 70.2 give 71, texts needing 60 leave the
    // row at 64.
    return {breite, int(std::ceil(std::max({zeilenHoehe, text, kreis})))};
}

void KontaktZeileMaler::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Matched by a restore on each of the three ways out: title, placeholder and full row.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::TextAntialiasing);
    const QRectF r = QRectF(option.rect).adjusted(12, 0, -12, 0);
    if (index.data(artRolle).toInt() == 0) {
        p->setFont(RivurSchrift::ueberschrift());
        p->setPen(RivurFarbe::text.jetzt());
        p->drawText(r.adjusted(4, 0, 0, -8), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
        p->restore();
        return;
    }
    const Kontakt k = index.data(kontaktRolle).value<Kontakt>();
    const bool erste = index.data(ersteRolle).toBool(), letzte = index.data(letzteRolle).toBool();
    const bool platzhalter = index.data(platzhalterRolle).toBool();
    // Read once, so that subtitle, badge text and badge colour judge the follow-up against the
    // same moment.
    const QDateTime jetzt = m_jetzt();

    // The card: this row's slice of the rounded rectangle.
    const qreal radius = 16;
    // Inner edges are pushed 16 beyond the row, where the clip hides their rounded corners. A
    // middle row 64 high gets a shape 96 high and shows only its straight sides; a row both first
    // and last keeps all four corners.
    QRectF karte = r.adjusted(kartenRand, erste ? 0 : -radius, 0, letzte ? 0 : radius);
    p->save();
    p->setClipRect(r);
    const QPainterPath form = abgerundet(karte.adjusted(0.5, 0.5, -0.5, -0.5), radius);
    p->fillPath(form, RivurFarbe::karte.jetzt());
    if (index.data(hervorhebenRolle).toBool()) {
        // Intersecting keeps the row's clip; replacing it would let the glow spill into
        // neighbouring rows.
        p->setClipPath(form, Qt::IntersectClip);
        GoldGluehen::malen(*p, karte, RivurFarbe::karte.jetzt());
    }
    p->restore();
    // The outline comes after the glow and outside its clip, which would cut off the outer half of
    // the stroke.
    p->save();
    p->setClipRect(r);
    p->strokePath(form, QPen(RivurFarbe::linie.jetzt(), 1));
    p->restore();
    if (index.data(ausgewaehltRolle).toBool() && !platzhalter) {
        p->save();
        p->setClipPath(form);
        p->fillRect(r, RivurFarbe::flaeche.jetzt());
        p->restore();
    }
    if (!erste) {
        // 68 is 16 margin, 40 circle and 12 gap; the inset stays put when the circle grows or
        // marks move the content.
        p->fillRect(QRectF(r.left() + 68, r.top(), r.width() - 68, 1), RivurFarbe::linie.jetzt());
    }

    qreal x = r.left() + 16;
    const qreal mitteY = r.center().y();
    const QVariant markierung = index.data(markierungRolle);
    // A valid value means selection mode, even when it is false; the second half keeps the marks
    // drawn while they leave.
    const bool markeZeigen = markierung.isValid() || (!m_bleibt && m_auftritt > 0 && !platzhalter);
    if (markeZeigen) {
        const qreal s = QFontMetricsF(RivurSchrift::stil(Textstil::titel3)).height();
        const bool an = markierung.toBool();
        const QRectF feld(x, mitteY - s / 2, s, s);
        // One symbol at `anteil`: scaled about its centre and faded.
        auto symbol = [&](bool markiert, double anteil) {
            if (anteil <= 0) return;
            p->save();
            p->setOpacity(p->opacity() * std::min(anteil, 1.0));
            // Moving the centre to the origin and back makes the symbol scale in place.
            p->translate(feld.center());
            p->scale(anteil, anteil);
            p->translate(-feld.center());
            Symbole::malen(*p, feld, markiert ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                           (markiert ? RivurFarbe::gold : RivurFarbe::textBlass).jetzt());
            p->restore();
        };
        const bool wechselt = markierung.isValid() && m_wechselAnteil < 1 && m_wechsel.contains(k.id);
        if (wechselt) {
            // The model already holds the new mark, so the old symbol is its opposite. At a share
            // of 0.25 and full entrance, the old one is drawn at 0.75 and the new one at 0.25.
            symbol(!an, m_auftritt * (1 - m_wechselAnteil));
            symbol(an, m_auftritt * m_wechselAnteil);
        } else {
            symbol(an, m_auftritt);
        }
        // With a symbol of 20 and the entrance at 0.5, the content moves by 16.
        x += (s + 12) * std::clamp(m_auftritt, 0.0, 1.0);
    }
    const qreal d = InitialenKreis::durchmesser(40, InitialenKreis::textFaktor());
    const QRectF kreis(x, mitteY - d / 2, d, d);
    if (platzhalter) {
        p->setPen(Qt::NoPen);
        p->setBrush(RivurFarbe::flaeche.jetzt());
        p->drawEllipse(kreis);
    } else {
        InitialenKreis::malen(*p, kreis, index.data(initialenRolle).toString(), d);
    }
    x += d + 12;
    const qreal rechts = r.right() - 16;
    const QFont nameSchrift = RivurSchrift::textBetont(), unterSchrift = RivurSchrift::fussnote();
    const QFontMetricsF nm(nameSchrift), um(unterSchrift);
    const qreal hoehe = nm.height() + 4 + um.height();
    const qreal oben = mitteY - hoehe / 2;
    const QString artText = index.data(artTextRolle).toString();
    // Needed for placeholders too: their bars take the widths of these texts.
    const QString unter = KontaktZeile::untertitel(k, artText, jetzt);
    const QString name = KontaktZeile::name(k);

    if (platzhalter) {
        // Redacted: only the shapes of the texts.
        p->setPen(Qt::NoPen);
        p->setBrush(RivurFarbe::flaeche.jetzt());
        const qreal nb = std::min(nm.horizontalAdvance(name), rechts - x);
        const qreal ub = std::min(um.horizontalAdvance(unter), rechts - x);
        p->drawRoundedRect(QRectF(x, oben + 2, nb, nm.height() - 4), 4, 4);
        p->drawRoundedRect(QRectF(x, oben + nm.height() + 4 + 2, ub, um.height() - 4), 4, 4);
        p->restore();
        return;
    }

    // The follow-up badge at the trailing end of the first line.
    qreal nameRechts = rechts;
    if (k.wiedervorlage) {
        const bool jetztFaellig = KontaktZeile::faellig(k, jetzt);
        const QColor farbe = (jetztFaellig ? RivurFarbe::gold : RivurFarbe::textBlass).jetzt();
        QFont tagSchrift = unterSchrift;
        tagSchrift.setStyleHint(QFont::Monospace);
        const QString tag = KontaktZeile::tagText(k, jetzt);
        const QFontMetricsF tm(tagSchrift);
        const qreal tb = tm.horizontalAdvance(tag);
        const qreal s = QFontMetricsF(RivurSchrift::stil(Textstil::beschriftung)).height();
        // Laid out from the right: with the edge at 400, a day text of 50 and a symbol of 14, the
        // symbol starts at 332 and the name ends at 324.
        const qreal links = rechts - tb - 4 - s;
        Symbole::malen(*p, QRectF(links, oben + (nm.height() - s) / 2, s, s),
                       jetztFaellig ? QStringLiteral("bell.fill") : QStringLiteral("bell"), farbe);
        p->setFont(tagSchrift);
        p->setPen(farbe);
        p->drawText(QRectF(rechts - tb, oben, tb + 1, nm.height()), Qt::AlignRight | Qt::AlignVCenter, tag);
        nameRechts = links - 8;
    }
    p->setFont(nameSchrift);
    p->setPen(RivurFarbe::text.jetzt());
    // In a very narrow row the badge can reach past the name's start; the width then stays at 0
    // instead of going negative.
    p->drawText(QRectF(x, oben, std::max<qreal>(0, nameRechts - x), nm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                nm.elidedText(name, Qt::ElideRight, std::max<qreal>(0, nameRechts - x)));
    p->setFont(unterSchrift);
    p->setPen(RivurFarbe::textLeise.jetzt());
    // The second line runs to the full right edge, since the badge takes room only in the first.
    p->drawText(QRectF(x, oben + nm.height() + 4, std::max<qreal>(0, rechts - x), um.height()),
                Qt::AlignLeft | Qt::AlignVCenter, um.elidedText(unter, Qt::ElideRight, std::max<qreal>(0, rechts - x)));
    p->restore();
}
