/*
 * Two toolbar buttons lead to four actions on one PDF: printing directly, and saving, mailing or
 * opening through a share menu. The path is asked of m_pfad afresh by each action, and an empty
 * answer ends it silently. Printing and saving read the bytes here; mailing and opening hand the
 * path to another program through the functions in PdfStarter. Failures from the four actions meet
 * in fehlerMelden, and the texts and object names are put together from PdfAktionenArt.
 */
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
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QList<Dialoge::Dateityp> pdfTyp{{QStringLiteral("PDF-Dokument"), {QStringLiteral("*.pdf")}}};

// The file's bytes; nothing when it cannot be read.
std::optional<QByteArray> lesen(const QString& pfad) {
    if (pfad.isEmpty()) return std::nullopt;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return std::nullopt;
    // An empty file still gives a value, an empty array, so callers test the optional and not the
    // size.
    return datei.readAll();
}

}  // namespace

Werkzeugknopf* kopfleistenKnopf(const QString& symbol, const QString& titel, const QString& name, QWidget* eltern) {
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

// findExecutable answers with an empty string when the program is not found, which is what
// teilenMenue and mailen test for. startDetached reports only that the process started, and the
// process outlives the app.
PdfStarter PdfStarter::system() {
    return {[](const QString& programm) { return QStandardPaths::findExecutable(programm); },
            [](const QString& pfad, const QStringList& argumente) { return QProcess::startDetached(pfad, argumente); },
            [](const QString& pfad) { return Oeffner::dokument(pfad); }};
}

PdfAktionen::PdfAktionen(QWidget* eltern, std::function<QString()> pfad, PdfAktionenArt art)
    : QObject(eltern), m_eltern(eltern), m_pfad(std::move(pfad)), m_art(std::move(art)) {
    m_drucken = kopfleistenKnopf(QStringLiteral("printer"), QStringLiteral("Drucken"),
                                 m_art.namen + QStringLiteral("Drucken"), eltern);
    connect(m_drucken, &QToolButton::clicked, this, &PdfAktionen::druckenLassen);
    m_teilen = kopfleistenKnopf(QStringLiteral("square.and.arrow.up"), QStringLiteral("Teilen"),
                                m_art.namen + QStringLiteral("Teilen"), eltern);
    connect(m_teilen, &QToolButton::clicked, this, [this] {
        QMenu* menue = teilenMenue();
        menue->popup(m_teilen->mapToGlobal(QPoint(0, m_teilen->height())));
    });
}

QMenu* PdfAktionen::teilenMenue() {
    // The pointer is a QPointer: it is null again once a closed menu has deleted itself, so a menu
    // is never scheduled for deletion through a dangling pointer. A menu that was built but not
    // shown goes here.
    if (m_menue) m_menue->deleteLater();
    m_menue = new QMenu(m_eltern);
    m_menue->setObjectName(m_art.namen + QStringLiteral("TeilenMenue"));
    m_menue->setAttribute(Qt::WA_DeleteOnClose);
    auto* sichernA = m_menue->addAction(QStringLiteral("Sichern unter …"), this, &PdfAktionen::sichern);
    sichernA->setObjectName(m_art.namen + QStringLiteral("Sichern"));
    // The entry appears only when both conditions hold: the caller wants mail and the lookup finds
    // the program. An empty `finden` counts as not found.
    if (m_art.mitMail && m_art.starter.finden && !m_art.starter.finden(QStringLiteral("xdg-email")).isEmpty()) {
        auto* mail = m_menue->addAction(QStringLiteral("Per E-Mail senden …"), this, &PdfAktionen::mailen);
        mail->setObjectName(m_art.namen + QStringLiteral("Mailen"));
    }
    auto* oeffnenA = m_menue->addAction(QStringLiteral("Mit Standardprogramm öffnen"), this, &PdfAktionen::oeffnen);
    oeffnenA->setObjectName(m_art.namen + QStringLiteral("Oeffnen"));
    return m_menue;
}

void PdfAktionen::fehlerMelden(const QString& text) {
    Dialoge::fragen(m_eltern,
                    {m_art.namen + QStringLiteral("AktionFehler"),
                     m_art.was,
                     text,
                     {{QStringLiteral("ok"), QStringLiteral("OK"), Dialoge::Knopf::Rolle::annehmen}},
                     {},
                     Dialoge::Frage::Art::warnung},
                    [](const QString&) {});
}

void PdfAktionen::druckenLassen() {
    const QString pfad = m_pfad();
    if (pfad.isEmpty()) return;
    // Printing draws the pages through the media module.
    if (!Medien::modul()) {
        fehlerMelden(Medien::fehler());
        return;
    }
    const auto pdf = lesen(pfad);
    if (!pdf) {
        fehlerMelden(m_art.satz + QStringLiteral(" konnte nicht gelesen werden."));
        return;
    }
    const int seiten = Medien::modul()->pdf(*pdf)->seiten();
    // The callback holds the bytes and the job name by value, so what is printed is the file as
    // read now, even if it is replaced while the dialog is open.
    Dialoge::drucken(
        m_eltern, m_art.was + QStringLiteral(" drucken"),
        [this, pdf = *pdf, name = druckName(pfad)](QPrinter& drucker) {
            if (!pdfDrucken(pdf, name, drucker))
                fehlerMelden(m_art.satz + QStringLiteral(" konnte nicht gedruckt werden."));
        },
        seiten);
}

void PdfAktionen::sichern() {
    const QString pfad = m_pfad();
    if (pfad.isEmpty()) return;
    Dialoge::speichernUnter(
        m_eltern, m_art.was + QStringLiteral(" sichern"), QFileInfo(pfad).fileName(), pdfTyp,
        [this, pfad](const QString& ziel) {
            // The path was fixed when the action began, but the file is read only after a target
            // is chosen, so it may have vanished by then.
            const auto pdf = lesen(pfad);
            QSaveFile datei(ziel);
            // The order matters: the missing file is tested before its bytes are used, and commit
            // comes last. QSaveFile writes to a temporary file until then, so a failure at an
            // earlier step leaves an existing target as it was.
            if (!pdf || !datei.open(QIODevice::WriteOnly) || datei.write(*pdf) != pdf->size() || !datei.commit())
                fehlerMelden(m_art.satz +
                             QStringLiteral(" konnte nicht gesichert werden: %1")
                                 .arg(pdf ? datei.errorString() : QStringLiteral("Die Datei ist nicht mehr da.")));
        });
}

void PdfAktionen::mailen() {
    const QString pfad = m_pfad();
    if (pfad.isEmpty()) return;
    // Looked up again, since the menu's own lookup may be out of date. The path travels as one
    // argument, so spaces in it do not split it.
    const QString programm = m_art.starter.finden ? m_art.starter.finden(QStringLiteral("xdg-email")) : QString();
    if (programm.isEmpty() || !m_art.starter.starten ||
        !m_art.starter.starten(programm, {QStringLiteral("--attach"), pfad}))
        fehlerMelden(QStringLiteral("Das Mailprogramm ließ sich nicht starten."));
}

void PdfAktionen::oeffnen() {
    const QString pfad = m_pfad();
    if (pfad.isEmpty()) return;
    if (!m_art.starter.oeffnen || !m_art.starter.oeffnen(pfad))
        fehlerMelden(QStringLiteral("Für PDF-Dateien ist kein Standardprogramm eingerichtet."));
}

void pdfAktionenAnfuegen(DokumentVorschau& vorschau, const QString& pfad, const QString& was, const QString& satz) {
    // The preview is the parent, so the actions live as long as it does. `mitMail` keeps its
    // default of false, so this share menu has no mail entry.
    auto* aktionen = new PdfAktionen(&vorschau, [pfad] { return pfad; },
                                     {.was = was, .satz = satz, .namen = QStringLiteral("vorschau")});
    vorschau.aktionAnfuegen(aktionen->drucken());
    vorschau.aktionAnfuegen(aktionen->teilen());
}

bool pdfDrucken(const QByteArray& pdf, const QString& jobName, QPrinter& drucker) {
    Medien* medien = Medien::modul();
    return medien && medien->pdfDrucken(pdf, jobName, drucker);
}

QString druckName(const QString& dateiname) {
    const QString name = QFileInfo(dateiname).fileName();
    const qsizetype punkt = name.lastIndexOf(u'.');
    // "Haus.neu.pdf" gives "Haus.neu". A name without a dot (-1) or with its only dot in front,
    // such as ".pdf" (0), stays whole, so the job name does not become empty.
    return punkt > 0 ? name.left(punkt) : name;
}
