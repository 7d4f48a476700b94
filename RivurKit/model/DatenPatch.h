#pragma once

#include "kern/json/JSONWert.h"

#include <QMap>
#include <QString>

// A change of a listing's free-form data: member name to its new value; the members it does
// not name stay. Operations that may have nothing to change give an optional patch, and the
// caller saves nothing without one.
using DatenPatch = QMap<QString, JSONWert>;
