#include "teile/PdfAktionen.h"

#include "design/DokumentVorschau.h"
#include "design/Farbe.h"
#include "design/Oeffner.h"
#include "design/Stil.h"
#include "design/Werkzeugknopf.h"
#include "kern/Medien.h"
#include "modell/Dialoge.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QSaveFile>

namespace {

const QList<Dialoge::Dateityp> pdfTyp{{QStringLiteral("PDF-Dokument"), {QStringLiteral("*.pdf")}}};

Werkzeugknopf* kopfKnopf(const QString& symbol, const QString& titel, const QString& name, QWidget* eltern) {
    auto* k = new Werkzeugknopf(symbol, titel, eltern);
    k->setObjectName(name);
    k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    k->setAutoRaise(true);
    k->setMinimumHeight(32);
    // Gold like "Schließen", symbol and title alike.
    knopfStil(k, KnopfArt::gold);
    k->setzeFarbe(RivurFarbe::gold);
    return k;
}

void fehlerMelden(QWidget* eltern, const QString& was, const QString& text) {
    Dialoge::fragen(eltern,
                    {QStringLiteral("vorschauAktionFehler"),
                     was,
                     text,
                     {{QStringLiteral("ok"), QStringLiteral("OK"), Dialoge::Knopf::Rolle::annehmen}},
                     {},
                     Dialoge::Frage::Art::warnung},
                    [](const QString&) {});
}

// The file's bytes; nothing when it cannot be read.
std::optional<QByteArray> lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return std::nullopt;
    return datei.readAll();
}

// The job's name: the file's name without its extension.
QString auftragsName(const QString& pfad) {
    const QString name = QFileInfo(pfad).fileName();
    const qsizetype punkt = name.lastIndexOf(u'.');
    return punkt > 0 ? name.left(punkt) : name;
}

}  // namespace

void pdfAktionenAnfuegen(DokumentVorschau& vorschau, const QString& pfad, const QString& was) {
    QWidget* eltern = &vorschau;
    const QString satzAnfang = QStringLiteral("Die ") + was;
    auto* drucken =
        kopfKnopf(QStringLiteral("printer"), QStringLiteral("Drucken"), QStringLiteral("vorschauDrucken"), eltern);
    QObject::connect(drucken, &QToolButton::clicked, eltern, [eltern, pfad, was, satzAnfang] {
        const auto pdf = lesen(pfad);
        if (!pdf) {
            fehlerMelden(eltern, was, satzAnfang + QStringLiteral(" konnte nicht gelesen werden."));
            return;
        }
        // Printing draws the pages through the media module.
        if (!Medien::modul()) {
            fehlerMelden(eltern, was, Medien::fehler());
            return;
        }
        Dialoge::drucken(eltern, was + QStringLiteral(" drucken"),
                         [eltern, pdf = *pdf, name = auftragsName(pfad), was, satzAnfang](QPrinter& drucker) {
                             Medien* medien = Medien::modul();
                             if (!medien || !medien->pdfDrucken(pdf, name, drucker))
                                 fehlerMelden(eltern, was,
                                              satzAnfang + QStringLiteral(" konnte nicht gedruckt werden."));
                         });
    });
    vorschau.aktionAnfuegen(drucken);

    auto* teilen = kopfKnopf(QStringLiteral("square.and.arrow.up"), QStringLiteral("Teilen"),
                             QStringLiteral("vorschauTeilen"), eltern);
    QObject::connect(teilen, &QToolButton::clicked, eltern, [eltern, teilen, pfad, was, satzAnfang] {
        // A new menu each time; it deletes itself when it closes.
        QPointer<QMenu> menue = new QMenu(eltern);
        menue->setObjectName(QStringLiteral("vorschauTeilenMenue"));
        menue->setAttribute(Qt::WA_DeleteOnClose);
        auto* sichern = menue->addAction(QStringLiteral("Sichern unter …"), eltern, [eltern, pfad, was, satzAnfang] {
            Dialoge::speichernUnter(
                eltern, was + QStringLiteral(" sichern"), QFileInfo(pfad).fileName(), pdfTyp,
                [eltern, pfad, was, satzAnfang](const QString& ziel) {
                    const auto pdf = lesen(pfad);
                    QSaveFile datei(ziel);
                    if (!pdf || !datei.open(QIODevice::WriteOnly) || datei.write(*pdf) != pdf->size() ||
                        !datei.commit())
                        fehlerMelden(eltern, was,
                                     satzAnfang + QStringLiteral(" konnte nicht gesichert werden: %1")
                                                      .arg(pdf ? datei.errorString()
                                                               : QStringLiteral("Die Datei ist nicht mehr da.")));
                });
        });
        sichern->setObjectName(QStringLiteral("vorschauSichern"));
        auto* oeffnen = menue->addAction(QStringLiteral("Mit Standardprogramm öffnen"), eltern, [eltern, pfad, was] {
            if (!Oeffner::dokument(pfad))
                fehlerMelden(eltern, was, QStringLiteral("Für PDF-Dateien ist kein Standardprogramm eingerichtet."));
        });
        oeffnen->setObjectName(QStringLiteral("vorschauOeffnen"));
        menue->popup(teilen->mapToGlobal(QPoint(0, teilen->height())));
    });
    vorschau.aktionAnfuegen(teilen);
}
