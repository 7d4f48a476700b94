/*
 * Checks that targets made from one id by anfrage and kontakt are different hash keys, while
 * repeating the same kind replaces its entry: value 1 becomes 3 and two entries remain.
 */
#include "support/Test.h"

#include "model/MailZiel.h"

#include <QHash>

TEST(MailZiel, AnfrageUndKontaktMitDerselbenKennungSindVerschiedeneSchluessel) {
    const QUuid id = QUuid::createUuid();
    EXPECT_NE(MailZiel::anfrage(id), MailZiel::kontakt(id));
    EXPECT_EQ(MailZiel::anfrage(id), MailZiel::anfrage(id));
    QHash<MailZiel, int> speicher;
    speicher.insert(MailZiel::anfrage(id), 1);
    speicher.insert(MailZiel::kontakt(id), 2);
    speicher.insert(MailZiel::anfrage(id), 3);
    EXPECT_EQ(speicher.size(), 2);
    EXPECT_EQ(speicher.value(MailZiel::anfrage(id)), 3);
    EXPECT_EQ(speicher.value(MailZiel::kontakt(id)), 2);
}
