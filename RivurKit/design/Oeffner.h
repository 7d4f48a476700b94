#pragma once

#include "kern/Zieladresse.h"

#include <QString>
#include <QUrl>

#include <optional>

// The one way from this program to the desktop's opener. An address or a file from outside (the
// backend, a portal, a mail) goes nowhere else: an address only as the rule `kern/Zieladresse`
// lets it (https with a host, or mail, telephone or one-time-password address where the caller
// asks for that kind). A document is opened only when neither its name nor its content makes it
// a program, a script, an installer or package, or a desktop entry.
namespace Oeffner {

using Zieladresse::Art;
using Zieladresse::einmalCode;
using Zieladresse::mail;
using Zieladresse::telefon;
using Zieladresse::web;
using Zieladresse::webUndPost;
using Zieladresse::zulaessig;

// Hands the address to the desktop when it is allowed; false when refused or not opened.
bool adresse(const QUrl& adresse, unsigned arten = webUndPost);

// Why the local file at `pfad` (a copy of a document from outside) must not be opened: a German
// sentence when its name or content makes it something that runs; nothing when it may be.
std::optional<QString> dokumentVerweigert(const QString& pfad);
// Opens the file with the desktop's program for its type when `dokumentVerweigert` lets it.
bool dokument(const QString& pfad);
// Shows the folder of `pfad` in the file manager (the file itself is not opened).
bool ordnerZeigen(const QString& pfad);

}  // namespace Oeffner
