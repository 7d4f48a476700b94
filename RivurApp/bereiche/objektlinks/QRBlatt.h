#pragma once

#include "objektlinks/ObjektLink.h"

#include <QDialog>

class Uhr;

// The QR code of one share link, large enough to be scanned from the screen: window-modal, at
// least 420 × 520, with the listing's title, the link's name, a warning while the link is off
// or expired and, for a private link, that the password is needed too. Nothing else to do.
class QRBlatt : public QDialog {
    Q_OBJECT
public:
    QRBlatt(const ObjektLink& link, const QString& titel, Uhr& uhr, QWidget* eltern = nullptr);
};
