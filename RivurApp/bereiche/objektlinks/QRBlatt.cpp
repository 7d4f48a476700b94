/*
 * Builds the whole dialog once, in the constructor: a header with the closing button on top, and
 * below it a ground whose column holds the title, the code, the link's name and up to two notes.
 * The link and the clock's time are read only while building, so an open dialog keeps what it
 * showed at the start, and a link that expires meanwhile gets no warning until a new dialog is
 * made.
 */
#include "bereiche/objektlinks/QRBlatt.h"

#include "teile/QRBild.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "kern/Uhr.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QRBlatt::QRBlatt(const ObjektLink& link, const QString& titel, Uhr& uhr, QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("qrBlatt"));
    setWindowTitle(QStringLiteral("QR-Code"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(420, 520);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    auto* fertig = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Fertig"), uhr, this);
    fertig->setObjectName(QStringLiteral("qrFertig"));
    fertig->setFont(RivurSchrift::textBetont());
    // Accepting only hides the dialog; it is not set to delete itself on closing, so it lives
    // until its parent or its creator deletes it.
    connect(fertig, &QAbstractButton::clicked, this, &QDialog::accept);
    aussen->addWidget(
        new BlattKopf(new Beschriftung(QStringLiteral("QR-Code"), RivurSchrift::ueberschrift, RivurFarbe::text, this),
                      nullptr, fertig, this));

    auto* grund = new RivurGrund(false, this);
    auto* spalte = new QVBoxLayout(grund);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(20);
    // Shares the spare height equally with the stretch at the end, which keeps the column centred
    // with or without the notes.
    spalte->addStretch(1);
    auto* kopf = (new Beschriftung(titel, RivurSchrift::ueberschrift, RivurFarbe::text, grund))
                     ->benannt(QStringLiteral("qrTitel"));
    // A title such as "<b>Loft</b>" appears with its brackets instead of as bold type.
    kopf->setTextFormat(Qt::PlainText);
    kopf->setWordWrap(true);
    kopf->setAlignment(Qt::AlignCenter);
    spalte->addWidget(kopf);
    auto* bild = new QRBild(link.url, grund);
    bild->setObjectName(QStringLiteral("qrBild"));
    // At the least width of 420 the margins leave 380, so the full 300 still fits.
    bild->setMaximumSize(300, 300);
    bild->setMinimumSize(220, 220);
    spalte->addWidget(bild, 0, Qt::AlignHCenter);
    auto* name = (new Beschriftung(link.bezeichnung.isEmpty() ? QStringLiteral("Ohne Namen") : link.bezeichnung,
                                   RivurSchrift::klein, RivurFarbe::textLeise, grund))
                     ->benannt(QStringLiteral("qrName"));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    spalte->addWidget(name);
    if (!link.gueltig(uhr.jetzt())) {
        // Made without a parent; addLayout below hands it to the column.
        auto* aus = new QHBoxLayout;
        aus->setSpacing(4);
        aus->addStretch(1);
        aus->addWidget(new Sinnbild(QStringLiteral("exclamationmark.circle"),
                                    QFontMetrics(RivurSchrift::fussnote()).height(), RivurFarbe::warnung, grund));
        auto* ausText = (new Beschriftung(QStringLiteral("Dieser Link ist gerade aus."), RivurSchrift::fussnote,
                                          RivurFarbe::warnung, grund))
                            ->benannt(QStringLiteral("qrAus"));
        // One line between the stretches: wrapped, the label asked for a narrow column.
        ausText->setWordWrap(false);
        aus->addWidget(ausText);
        aus->addStretch(1);
        spalte->addLayout(aus);
    }
    // Independent of the check above: a private link that is off shows both notes.
    if (link.art == ObjektLink::Art::privat) {
        auto* pw = (new Beschriftung(QStringLiteral("Zum Öffnen braucht man zusätzlich das Passwort."),
                                     RivurSchrift::fussnote, RivurFarbe::textLeise, grund))
                       ->benannt(QStringLiteral("qrPasswort"));
        pw->setAlignment(Qt::AlignCenter);
        spalte->addWidget(pw);
    }
    spalte->addStretch(1);
    aussen->addWidget(grund, 1);
}
