// Qt's own dialogs (printing, the printer's properties, the file pickers) in the kit's style and
// frame, as the application shows them: every control has the room it asks for, and a file
// picker shows a dozen rows with whole names, also over a small sheet or over the print dialog.

#include "support/Test.h"
#include "support/Warten.h"

#include "design/Blatt.h"
#include "design/Darstellung.h"
#include "design/Stil.h"
#include "kern/Einstellungen.h"
#include "modell/Dialoge.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

namespace {

const QString langerName = QStringLiteral("Expose-Musterstraße-12-Berlin-Mitte-magazin.pdf");

// Frames every modal dialog with a parent as the application does (`BlattRahmen::ueberall`,
// which cannot be taken back), for this test only.
class Rahmen : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* d = qobject_cast<QDialog*>(o);
                d && d->isWindow() && d->parentWidget() && d->windowModality() != Qt::NonModal)
                BlattRahmen::anbringen(d);
        return false;
    }
};

class QtDialogeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dialoge::Vorgabe::zuruecksetzen();
        Darstellung::setzeAktuell(&darstellung);
        darstellung.anwenden(*qApp);
        qApp->installEventFilter(&rahmen);
    }
    void TearDown() override {
        qApp->removeEventFilter(&rahmen);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(QApplication::style()->standardPalette());
        Darstellung::setzeAktuell(nullptr);
    }

    QTemporaryDir ordner;
    Einstellungen einstellungen{ordner.path() + QStringLiteral("/einstellungen.json")};
    Darstellung darstellung{einstellungen};
    Rahmen rahmen;
};

// The visible controls of `dialog` smaller than they ask for, on each page of its tabs.
QStringList zuKlein(QWidget& dialog) {
    QStringList fehler;
    const auto pruefen = [&] {
        for (QWidget* k : dialog.findChildren<QWidget*>()) {
            if (!k->isVisible() ||
                !(qobject_cast<QAbstractButton*>(k) || qobject_cast<QComboBox*>(k) ||
                  qobject_cast<QAbstractSpinBox*>(k) || qobject_cast<QLineEdit*>(k) || qobject_cast<QGroupBox*>(k) ||
                  qobject_cast<QTabWidget*>(k) || qobject_cast<QLabel*>(k)))
                continue;
            const QSize m = k->minimumSizeHint();
            if (m.isValid() && (k->width() < m.width() || k->height() < m.height()))
                fehler << QStringLiteral("%1 %2 %3×%4 < %5×%6")
                              .arg(QString::fromLatin1(k->metaObject()->className()), k->objectName())
                              .arg(k->width())
                              .arg(k->height())
                              .arg(m.width())
                              .arg(m.height());
        }
    };
    const QList<QTabWidget*> reiter = dialog.findChildren<QTabWidget*>();
    if (reiter.isEmpty()) pruefen();
    for (QTabWidget* r : reiter)
        for (int i = 0; i < r->count(); ++i) {
            r->setCurrentIndex(i);
            pruefen();
        }
    fehler.removeDuplicates();
    return fehler;
}

// A file picker over `ordner` shows a dozen rows and the longest name whole.
void zeigtDutzendUndGanzeNamen(QFileDialog& d) {
    auto* liste = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(liste);
    ASSERT_TRUE(bis([&] { return liste->model()->rowCount(liste->rootIndex()) >= 14; }));
    const int zeile = liste->sizeHintForRow(0);
    ASSERT_GT(zeile, 0);
    EXPECT_GE(liste->viewport()->height(), 12 * zeile) << d.width() << "×" << d.height();
    const int name = liste->fontMetrics().horizontalAdvance(langerName) + liste->iconSize().width() + 16;
    EXPECT_GE(liste->header()->sectionSize(0), name) << d.width() << "×" << d.height();
    EXPECT_TRUE(zuKlein(d).isEmpty()) << zuKlein(d).join(u'\n').toStdString();
}

QDialog* offenerDialog(const char* klasse, const QWidget* ausser = nullptr) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != ausser && w->inherits(klasse)) return qobject_cast<QDialog*>(w);
    return nullptr;
}

// Runs `pruefen` on the dialog of `klasse` that `oeffnen` runs modally (Qt's own dialogs open
// their dialogs with exec()), once it stands in its room, then closes it.
void imModalenDialog(const char* klasse, const QWidget* ausser, const std::function<void()>& oeffnen,
                     const std::function<void(QDialog&)>& pruefen) {
    bool geprueft = false;
    auto* uhr = new QTimer;
    uhr->setInterval(50);
    int runden = 0;
    QObject::connect(uhr, &QTimer::timeout, uhr, [&, uhr] {
        QDialog* d = offenerDialog(klasse, ausser);
        // A few turns after it came: it is fitted into its room from the event loop.
        if (!d || !d->isVisible() || ++runden < 4) return;
        uhr->stop();
        pruefen(*d);
        geprueft = true;
        d->reject();
    });
    uhr->start();
    oeffnen();
    delete uhr;
    EXPECT_TRUE(geprueft) << klasse;
}

}  // namespace

TEST_F(QtDialogeTest, SteuerelementeUndDateiwahlHabenIhrenPlatzInBeidenDarstellungen) {
    for (int i = 0; i < 15; ++i) {
        QFile f(ordner.filePath(i == 0 ? langerName : QStringLiteral("Foto-%1.jpg").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const Schema schema : {Schema::hell, Schema::dunkel}) {
        SCOPED_TRACE(schema == Schema::hell ? "hell" : "dunkel");
        darstellung.setzeVorgabe(schema);
        QWidget fenster;
        fenster.resize(1280, 820);
        fenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));

        Dialoge::drucken(
            &fenster, QStringLiteral("Exposé drucken"), [](QPrinter&) {}, 3);
        QPointer<QPrintDialog> druck = fenster.findChild<QPrintDialog*>(QStringLiteral("drucken"));
        ASSERT_TRUE(druck);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(druck));
        EXPECT_TRUE(zuKlein(*druck).isEmpty()) << zuKlein(*druck).join(u'\n').toStdString();
        // "Druckereigenschaften": its pages' groups and drop-downs whole, not the print dialog's size.
        imModalenDialog(
            "QPrintPropertiesDialog", druck,
            [&] { druck->findChild<QAbstractButton*>(QStringLiteral("properties"))->click(); },
            [](QDialog& d) { EXPECT_TRUE(zuKlein(d).isEmpty()) << zuKlein(d).join(u'\n').toStdString(); });
        // "In Datei drucken": the picker over the print dialog.
        druck->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(ordner.filePath(QStringLiteral("x.pdf")));
        imModalenDialog(
            "QFileDialog", druck, [&] { druck->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))->click(); },
            [](QDialog& d) { zeigtDutzendUndGanzeNamen(static_cast<QFileDialog&>(d)); });
        druck->reject();

        // "Dateien wählen" over a sheet smaller than the picker.
        QDialog blatt(&fenster);
        blatt.setWindowModality(Qt::WindowModal);
        blatt.resize(560, 436);
        blatt.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&blatt));
        Dialoge::dateienOeffnenIn(&blatt, QStringLiteral("Dateien wählen"), ordner.path(), {}, true,
                                  [](const QStringList&) {});
        QPointer<QFileDialog> wahl = blatt.findChild<QFileDialog*>(QStringLiteral("dateienOeffnen"));
        ASSERT_TRUE(wahl);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wahl));
        zeigtDutzendUndGanzeNamen(*wahl);
        wahl->reject();
        blatt.reject();
    }
}
