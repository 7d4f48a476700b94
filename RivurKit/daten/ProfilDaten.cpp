/*
 * Builds picture paths whose random id keeps uploads of one kind apart.
 */
#include "daten/ProfilDaten.h"

#include "kern/Text.h"

QString ProfilDaten::bildPfad(const QUuid& brokerID, ProfilBildArt art, const QString& endung) {
    return Kennung::klein(brokerID) + u'/' + rohText(art) + u'-' + Kennung::klein(QUuid::createUuid()) + u'.' + endung;
}
