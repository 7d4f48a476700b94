#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QList>

#include <optional>

// A JSON object's bytes with one long list member taken apart, so that the list's elements can
// be parsed on several threads: `rest` is the object with that list emptied ("[]"), `elemente`
// are the elements' bytes (views into the bytes given, which must outlive them).
//
// Only a plain layout is taken apart: an object that names the member once and without escapes,
// whose value is a list of objects, nested no deeper than a document sensibly is. Anything else
// gives nothing, and the caller parses the whole. The bytes are checked only as far as finding
// the pieces needs: the caller parses every piece, and a piece that does not parse sends it back
// to the whole, whose failure is the one to report. When every piece parses, the whole parses to
// the rest with the elements in the emptied list.
struct JSONTeilung {
    QByteArray rest;
    QList<QByteArrayView> elemente;
};

std::optional<JSONTeilung> jsonListeTeilen(QByteArrayView bytes, QLatin1StringView schluessel);
