/*
 * Reads saved text blocks, shortens one to a preview line and merges one into a field's text. The
 * three text helpers lean on TextFormat for trimming, so they share its idea of blank text.
 */
#include "model/Textbaustein.h"

#include "kern/Graphem.h"
#include "kern/TextFormat.h"

Textbaustein Textbaustein::lesen(const JSONWert& json, const QString& pfad) {
    const JSONLeser l(json, pfad);
    Textbaustein b;
    b.id = l.kennung(QStringLiteral("id"));
    b.topf = l.text(QStringLiteral("field"));
    b.titel = l.text(QStringLiteral("title"));
    b.text = l.text(QStringLiteral("body"));
    b.reihenfolge = l.ganz(QStringLiteral("sort_order"));
    b.erstellt = l.optText(QStringLiteral("created_at"));
    return b;
}

QString Textbaustein::vorschau(const QString& text) {
    const QString klar = TextFormat::klartext(text);
    for (const QString& roh : klar.split(u'\n')) {
        // The list prefixes klartext writes ("• ", "N. ").
        const QString zeile = TextFormat::beschneiden(TextFormat::ohneListenzeichen(TextFormat::beschneiden(roh)));
        if (zeile.isEmpty()) continue;
        if (zeile.size() <= 60) return zeile;
        // Cutting at a character boundary within 59 units leaves one unit for "…", which keeps the
        // result within 60.
        const QString kurz = zeile.left(Text::graphemGrenze(zeile, 59));
        return TextFormat::endeBeschneiden(kurz) + QChar(0x2026);
    }
    return {};
}

QString Textbaustein::einsetzen(const QString& baustein, const std::optional<QString>& feld, bool ersetzen) {
    const QString block = TextFormat::beschneiden(baustein);
    // Replacing with a blank block empties the field.
    if (ersetzen) return block;
    const QString vorher = TextFormat::endeBeschneiden(feld.value_or(QString()));
    // The empty line goes in only between two non-empty parts, so a blank field or a blank block
    // adds no stray line breaks.
    if (!vorher.isEmpty() && !block.isEmpty()) return vorher + QStringLiteral("\n\n") + block;
    return vorher.isEmpty() ? block : vorher;
}

bool Textbaustein::feldHatText(const std::optional<QString>& feld) {
    return feld && !TextFormat::beschneiden(*feld).isEmpty();
}
