/*
 * Builds the table of areas on the first call and hands out references into it, which stay valid
 * until the program ends; a single area is found by walking the table.
 */
#include "aufbau/Bereich.h"

#include <QWidget>

const QList<Bereich>& bereiche() {
    static const QList<Bereich> tabelle{uebersichtBereich(), objekteBereich(), kontakteBereich(),
                                        anfragenBereich(),   termineBereich(), sucheBereich()};
    return tabelle;
}

const Bereich& bereichFuer(Navigation::Bereich art) {
    for (const Bereich& b : bereiche())
        if (b.art == art) return b;
    // The table holds every section; a missing one is a programming error.
    Q_UNREACHABLE();
}

QWidget* platzhalter(Navigation::Bereich art, QWidget* eltern) {
    auto* seite = new QWidget(eltern);
    seite->setObjectName(QStringLiteral("platzhalter-") + Navigation::rohText(art));
    return seite;
}
