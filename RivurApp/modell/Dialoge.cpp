/*
 * Opens question, file, colour and print dialogs without blocking and hands the outcome to a
 * callback. Each function first looks for an answer set beforehand through `Vorgabe`; if there is
 * one, it is used up and handled at once, and no dialog appears. These answers share one record
 * for the whole process with the titles asked so far, the last question and the last start folder.
 * File dialogs pass their choice on only after they have closed, from the event loop.
 */
#include "modell/Dialoge.h"

#include "design/Blatt.h"
#include "design/Knopfname.h"
#include "kern/Medien.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

#include <memory>

namespace {
// An unset optional means that the dialog is shown. One that is set but holds an empty list, an
// empty path or an invalid colour acts like a cancelled dialog: nothing opens and no choice is
// handed on.
struct Vorgaben {
    std::optional<QString> antwort;
    std::optional<QStringList> dateien;
    std::optional<QString> speicherort;
    std::optional<QColor> farbe;
    std::optional<QString> druck;
    std::optional<Dialoge::Frage> letzte;
    QStringList gefragt;
    QString ordner;  // where the last file choice started
};

// Created on first use and alive until the program ends.
Vorgaben& vorgaben() {
    static Vorgaben v;
    return v;
}

// Takes the value out so that it answers one dialog only. The reset is needed because an optional
// that was moved from still counts as set and would answer the next dialog too.
template <class T>
std::optional<T> nehmen(std::optional<T>& v) {
    std::optional<T> w = std::move(v);
    v.reset();
    return w;
}

// Builds the filter form that QFileDialog reads: the name "Bilder" with the patterns *.png and
// *.jpg becomes "Bilder (*.png *.jpg)".
QStringList filter(const QList<Dialoge::Dateityp>& typen) {
    QStringList f;
    for (const Dialoge::Dateityp& t : typen)
        f.append(QStringLiteral("%1 (%2)").arg(t.name, t.muster.join(QLatin1Char(' '))));
    return f;
}

// The return after the switch serves only values outside the enumeration.
FrageBlatt::Rolle rolle(Dialoge::Knopf::Rolle r) {
    switch (r) {
    case Dialoge::Knopf::Rolle::annehmen: return FrageBlatt::Rolle::annehmen;
    case Dialoge::Knopf::Rolle::zerstoerend: return FrageBlatt::Rolle::zerstoerend;
    case Dialoge::Knopf::Rolle::abbrechen: return FrageBlatt::Rolle::abbrechen;
    }
    return FrageBlatt::Rolle::annehmen;
}

// Qt 6.4: the file model writes its date column in the system's locale (the environment's, English or
// C on many systems), not in the application's; the file dialogs show it in German like every
// other date. Sorting is still the file model's own, by time.
class DeutscheDateidaten final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Column 3 is the file model's modification date. The index belongs to this proxy and has to
    // be mapped before the file model can be asked for the time; other columns, other roles and
    // other source models get the plain answer.
    QVariant data(const QModelIndex& index, int role) const override {
        if (index.column() == 3 && role == Qt::DisplayRole)
            if (const auto* dateien = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale(QLocale::German, QLocale::Germany)
                    .toString(dateien->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// The proxy is a child of the dialog and is deleted with it.
QFileDialog* dateidialog(QWidget* eltern, const QString& titel) {
    auto* d = new QFileDialog(eltern, titel);
    d->setProxyModel(new DeutscheDateidaten(d));
    return d;
}

// Where a callback may run: the parent while it lives, else the dialog itself.
QObject* kontext(QWidget* eltern, QDialog* dialog) { return eltern ? static_cast<QObject*>(eltern) : dialog; }

// Hands a Qt dialog's choice to `gewaehlt` once the dialog has finished, from the event loop: the
// dialog says its choice inside its accept(), which goes on after the signal, and it deletes
// itself as it closes; a callback that closes or deletes what holds the dialog must not run there.
template <class T>
void nachDemSchliessen(QDialog* d, QWidget* eltern, std::shared_ptr<T> wahl, std::function<void(const T&)> gewaehlt) {
    // The receiver also decides whether the callback still happens: if the parent is deleted
    // first, the connection and a queued call go with it. Without a parent the application object
    // stands in, because the dialog deletes itself on closing and a call queued on it would be
    // lost.
    QObject* ziel = eltern ? static_cast<QObject*>(eltern) : QCoreApplication::instance();
    QObject::connect(d, &QDialog::finished, ziel, [ziel, wahl, gewaehlt = std::move(gewaehlt)](int ergebnis) {
        if (ergebnis != QDialog::Accepted || !gewaehlt) return;
        // The shared pointer keeps the choice alive until the queued call runs, when the dialog
        // may already be gone.
        QMetaObject::invokeMethod(
            ziel, [wahl, gewaehlt] { gewaehlt(*wahl); }, Qt::QueuedConnection);
    });
}
}  // namespace

namespace Dialoge {

QPointer<QDialog> fragen(QWidget* eltern, const Frage& frage, std::function<void(const QString&)> antwort) {
    Vorgaben& v = vorgaben();
    // Noted before the preset answer is looked at, so that a question answered without a box is on
    // record as well.
    v.letzte = frage;
    v.gefragt.append(frage.titel);
    if (auto vorgabe = nehmen(v.antwort)) {
        // Here the callback runs before `fragen` returns, and the caller gets null instead of a
        // box. With a real box it runs later, so callers must cope with both orders.
        if (antwort) antwort(*vorgabe);
        return nullptr;
    }
    QList<FrageBlatt::Aktion> aktionen;
    for (const Knopf& k : frage.knoepfe) aktionen.append({k.name, k.text, rolle(k.rolle)});
    auto* box = new FrageBlatt(frage.titel, frage.text, aktionen, frage.standard, eltern);
    box->setObjectName(frage.name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // Runs however the box ends, accepted or not, and passes on what the box reports as its
    // answer. It is bound to the parent if there is one, so a deleted parent gets no call.
    QObject::connect(box, &QDialog::finished, kontext(eltern, box), [box, antwort = std::move(antwort)] {
        if (antwort) antwort(box->antwort());
    });
    box->open();
    return box;
}

void dateienOeffnen(QWidget* eltern, const QString& titel, const QList<Dateityp>& typen, bool mehrere,
                    std::function<void(const QStringList&)> gewaehlt) {
    dateienOeffnenIn(eltern, titel, {}, typen, mehrere, std::move(gewaehlt));
}

// The folder passed to the latest file opening, empty if that call named none. It is the requested
// start, not the folder the user went to.
QString letzterOrdner() { return vorgaben().ordner; }

void dateienOeffnenIn(QWidget* eltern, const QString& titel, const QString& ordner, const QList<Dateityp>& typen,
                      bool mehrere, std::function<void(const QStringList&)> gewaehlt) {
    Vorgaben& v = vorgaben();
    v.gefragt.append(titel);
    // Set on every call, also when a preset answers it, so a call without a folder clears the
    // earlier one.
    v.ordner = ordner;
    if (auto vorgabe = nehmen(v.dateien)) {
        // A single choice takes only the first preset path: with two paths set and `mehrere`
        // false, the callback gets a list of one.
        if (!vorgabe->isEmpty() && gewaehlt) gewaehlt(mehrere ? *vorgabe : QStringList{vorgabe->first()});
        return;
    }
    auto* d = dateidialog(eltern, titel);
    d->setObjectName(QStringLiteral("dateienOeffnen"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setFileMode(mehrere ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // Without a folder the start is left to Qt.
    if (!ordner.isEmpty()) d->setDirectory(ordner);
    if (!typen.isEmpty()) d->setNameFilters(filter(typen));
    auto wahl = std::make_shared<QStringList>();
    // Only stores the paths; the callback gets them after the dialog has closed.
    QObject::connect(d, &QFileDialog::filesSelected, d, [wahl](const QStringList& p) { *wahl = p; });
    nachDemSchliessen<QStringList>(d, eltern, wahl, [gewaehlt = std::move(gewaehlt)](const QStringList& p) {
        if (!p.isEmpty() && gewaehlt) gewaehlt(p);
    });
    d->open();
}

void speichernUnter(QWidget* eltern, const QString& titel, const QString& vorschlag, const QList<Dateityp>& typen,
                    std::function<void(const QString&)> gewaehlt) {
    Vorgaben& v = vorgaben();
    v.gefragt.append(titel);
    if (auto vorgabe = nehmen(v.speicherort)) {
        if (!vorgabe->isEmpty() && gewaehlt) gewaehlt(*vorgabe);
        return;
    }
    auto* d = dateidialog(eltern, titel);
    d->setObjectName(QStringLiteral("speichernUnter"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    if (!typen.isEmpty()) {
        d->setNameFilters(filter(typen));
        // The first pattern of the first type gives the suffix for names typed without one: *.pdf
        // gives "pdf". A type without patterns yields an empty string here, and like a pattern
        // that does not begin with "*." it sets no suffix.
        const QString erstes = typen.first().muster.value(0);
        if (erstes.startsWith(QStringLiteral("*."))) d->setDefaultSuffix(erstes.mid(2));
    }
    // Comes after the filters and the suffix are set; an empty suggestion leaves the name field
    // alone.
    if (!vorschlag.isEmpty()) d->selectFile(vorschlag);
    auto wahl = std::make_shared<QString>();
    QObject::connect(d, &QFileDialog::fileSelected, d, [wahl](const QString& p) { *wahl = p; });
    nachDemSchliessen<QString>(d, eltern, wahl, [gewaehlt = std::move(gewaehlt)](const QString& p) {
        if (!p.isEmpty() && gewaehlt) gewaehlt(p);
    });
    d->open();
}

void farbeWaehlen(QWidget* eltern, const QString& titel, const QColor& anfang,
                  std::function<void(const QColor&)> gewaehlt) {
    Vorgaben& v = vorgaben();
    v.gefragt.append(titel);
    if (auto vorgabe = nehmen(v.farbe)) {
        // An invalid colour is used up without a call.
        if (vorgabe->isValid() && gewaehlt) gewaehlt(*vorgabe);
        return;
    }
    auto* d = new QColorDialog(anfang, eltern);
    d->setObjectName(QStringLiteral("farbeWaehlen"));
    d->setWindowTitle(titel);
    d->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(d, &QColorDialog::colorSelected, kontext(eltern, d),
                     [gewaehlt = std::move(gewaehlt)](const QColor& f) {
                         if (f.isValid() && gewaehlt) gewaehlt(f);
                     });
    d->open();
}

void drucken(QWidget* eltern, const QString& titel, std::function<void(QPrinter&)> drucken, int seiten) {
    Vorgaben& v = vorgaben();
    v.gefragt.append(titel);
    // Printing is the media module's (Qt Print Support is loaded with it).
    Medien* medien = Medien::modul();
    if (auto vorgabe = nehmen(v.druck)) {
        // The preset is used up even when nothing can be printed: an empty path, no print function
        // or no media module ends it here.
        if (vorgabe->isEmpty() || !drucken || !medien) return;
        medien->druckInDatei(*vorgabe, std::move(drucken));
        return;
    }
    // Without the media module no dialog opens; the title has been recorded all the same.
    if (!medien) return;
    // The naming below relies on the dialog standing directly under the parent as "drucken" when
    // this returns. If there is no parent, dialog or button, the naming is skipped.
    medien->druckDialog(eltern, eltern, titel, seiten, std::move(drucken));
    // Qt's button for choosing the output file shows "..." alone: it gets a name.
    if (auto* dialog =
            eltern ? eltern->findChild<QDialog*>(QStringLiteral("drucken"), Qt::FindDirectChildrenOnly) : nullptr)
        if (auto* datei = dialog->findChild<QAbstractButton*>(QStringLiteral("fileBrowser")))
            knopfBenennen(datei, QStringLiteral("Datei wählen"));
}

namespace Vorgabe {
// Each of these setters holds for the next matching dialog only, and a second call before that
// dialog replaces the first value.
void antwort(const QString& knopf) { vorgaben().antwort = knopf; }
void dateien(const QStringList& pfade) { vorgaben().dateien = pfade; }
void speicherort(const QString& pfad) { vorgaben().speicherort = pfad; }
void farbe(const QColor& farbe) { vorgaben().farbe = farbe; }
void druck(const QString& pdfDatei) { vorgaben().druck = pdfDatei; }
// Drops not only presets not yet used but also the recorded titles, the last question and the last
// folder.
void zuruecksetzen() { vorgaben() = Vorgaben{}; }
std::optional<Frage> letzteFrage() { return vorgaben().letzte; }
// Titles in the order asked, from all kinds of dialogs, since the last reset.
QStringList gefragt() { return vorgaben().gefragt; }
}  // namespace Vorgabe

}  // namespace Dialoge
