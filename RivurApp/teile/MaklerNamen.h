#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

struct Makler;

// The office's agents by id, the first name of a repeated id (the inquiry and listing pages,
// the history cards).
QHash<QUuid, QString> maklerNamen(const QList<Makler>& makler);
