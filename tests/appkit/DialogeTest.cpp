/*
 * Checks the Dialoge helpers, which ask a question or pick files, a colour or a printer and hand
 * the result to a callback. Tests get an answer in one of two ways. A value placed in
 * Dialoge::Vorgabe before the call is delivered before the call returns, with no dialog created;
 * without one a real dialog opens, is found by object name below its parent and is driven by
 * simulated keys and clicks. The callbacks write into locals captured by reference. A file or
 * print dialog that is accepted delivers from the event loop after it has closed, so those tests
 * wait with bis before they look at the result.
 */
#include "support/Test.h"
#include "support/Warten.h"

#include "teile/PdfAktionen.h"
#include "modell/Dialoge.h"

#include "design/Blatt.h"
#include "design/Beschriftung.h"

#include <QBuffer>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

namespace {

using R = Dialoge::Knopf::Rolle;

// The first string becomes the object name of the sheet, and the first string of a button is both
// its object name and the answer it gives. The empty braces after the buttons leave the default
// button unnamed.
Dialoge::Frage loeschFrage() {
    return {QStringLiteral("endgueltigLoeschen"),
            QStringLiteral("Endgültig löschen?"),
            QStringLiteral("<b>Haus am See</b> wird gelöscht."),
            {{QStringLiteral("ja"), QStringLiteral("Endgültig löschen"), R::zerstoerend},
             {QStringLiteral("nein"), QStringLiteral("Abbrechen"), R::abbrechen}},
            {},
            Dialoge::Frage::Art::warnung};
}

// The presets and the log of questions asked are static, so they outlive a test; this fixture
// keeps one test's leftovers from answering the next one's dialogs.
class DialogeTest : public ::testing::Test {
protected:
    void SetUp() override { Dialoge::Vorgabe::zuruecksetzen(); }
    // Runs even when a fatal assertion has ended the test early, so an unused preset does not stay
    // behind.
    void TearDown() override { Dialoge::Vorgabe::zuruecksetzen(); }
};

TEST_F(DialogeTest, PresetAnswerArrivesAtOnceWithoutADialog) {
    QWidget fenster;
    Dialoge::Vorgabe::antwort(QStringLiteral("ja"));
    std::optional<QString> antwort;
    const QPointer<QDialog> d = Dialoge::fragen(&fenster, loeschFrage(), [&](const QString& a) { antwort = a; });
    // Answered before fragen returned: no event loop ran.
    EXPECT_EQ(antwort, QStringLiteral("ja"));
    EXPECT_FALSE(d);
    EXPECT_TRUE(fenster.findChildren<QDialog*>().isEmpty());
    // Asserted rather than expected, because the next line dereferences it.
    ASSERT_TRUE(Dialoge::Vorgabe::letzteFrage());
    EXPECT_EQ(Dialoge::Vorgabe::letzteFrage()->titel, QStringLiteral("Endgültig löschen?"));

    // A preset answer is used once; an empty one dismisses.
    Dialoge::Vorgabe::antwort(QString());
    Dialoge::fragen(&fenster, loeschFrage(), [&](const QString& a) { antwort = a; });
    // antwort still held "ja" from the first question, so this also shows that the callback ran
    // again: a dismissal is reported, not swallowed. Qt treats a null and an empty QString as
    // equal here.
    EXPECT_EQ(antwort, QString());
}

TEST_F(DialogeTest, WithoutPresetTheQuestionOpensWindowModalAndDoesNotBlock) {
    QWidget fenster;
    fenster.show();
    QStringList antworten;
    // The list collects the answers of all the dialogs below in order, so a missing or doubled
    // callback shows up in the later comparisons.
    QPointer<QDialog> d = Dialoge::fragen(&fenster, loeschFrage(), [&](const QString& a) { antworten.append(a); });
    ASSERT_TRUE(d);
    EXPECT_TRUE(antworten.isEmpty());  // open() returned, nothing answered yet
    auto* box = fenster.findChild<FrageBlatt*>(QStringLiteral("endgueltigLoeschen"));
    ASSERT_EQ(box, d.data());
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    // The title stands in the sheet, the text is plain text.
    EXPECT_TRUE(box->titelFeld()->isVisible());
    EXPECT_EQ(box->titelFeld()->text(), QStringLiteral("Endgültig löschen?"));
    // The format has to be checked on its own: text() returns the same string with its tags
    // whether or not the label would render them as bold.
    EXPECT_EQ(box->textFeld()->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->textFeld()->text(), QStringLiteral("<b>Haus am See</b> wird gelöscht."));
    auto* ja = box->findChild<QPushButton*>(QStringLiteral("ja"));
    ASSERT_TRUE(ja);
    EXPECT_EQ(ja->text(), QStringLiteral("Endgültig löschen"));
    // The question answers inside the click itself, unlike the file and print dialogs further
    // down, so no waiting is needed before the next check.
    QTest::mouseClick(ja, Qt::LeftButton);
    EXPECT_EQ(antworten, QStringList{QStringLiteral("ja")});
    // Closing only schedules the deletion. This delivers the pending deletions without running an
    // event loop; until then d would still point to the sheet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);  // deleted on close

    // Escape gives the cancel button, Return the default one; closing from code dismisses.
    d = Dialoge::fragen(&fenster, loeschFrage(), [&](const QString& a) { antworten.append(a); });
    QTest::keyClick(d.data(), Qt::Key_Escape);
    d = Dialoge::fragen(&fenster, loeschFrage(), [&](const QString& a) { antworten.append(a); });
    // No default is named in loeschFrage, and Return gives "ja", the first button, although its
    // role is zerstoerend.
    QTest::keyClick(d.data(), Qt::Key_Return);
    d = Dialoge::fragen(&fenster, loeschFrage(), [&](const QString& a) { antworten.append(a); });
    // Rejecting from code yields an empty answer, whereas Escape just above yielded "nein", the
    // button with the abbrechen role.
    d->reject();
    EXPECT_EQ(antworten, (QStringList{QStringLiteral("ja"), QStringLiteral("nein"), QStringLiteral("ja"), QString()}));

    // Without a cancel button Escape dismisses; an explicit default answers Return.
    Dialoge::Frage hinweis{QStringLiteral("hinweis"),
                           QStringLiteral("Nicht gesichert"),
                           QStringLiteral("Bitte erneut."),
                           {{QStringLiteral("ok"), QStringLiteral("OK"), R::annehmen},
                            {QStringLiteral("nochmal"), QStringLiteral("Erneut versuchen"), R::annehmen}},
                           QStringLiteral("nochmal")};
    // Both buttons have the same role and "ok" comes first, so the answer "nochmal" can only come
    // from the named default, not from the order.
    d = Dialoge::fragen(&fenster, hinweis, [&](const QString& a) { antworten.append(a); });
    QTest::keyClick(d.data(), Qt::Key_Return);
    d = Dialoge::fragen(&fenster, hinweis, [&](const QString& a) { antworten.append(a); });
    QTest::keyClick(d.data(), Qt::Key_Escape);
    // Skips the four answers already compared above and leaves the two from hinweis.
    EXPECT_EQ(antworten.mid(4), (QStringList{QStringLiteral("nochmal"), QString()}));
}

TEST_F(DialogeTest, NoAnswerReachesAParentThatIsGone) {
    int gerufen = 0;
    QPointer<QDialog> d;
    {
        // The window lives only in this block. Its end destroys the open dialog as a child,
        // directly and without a deferred event, which is why d is null right afterwards.
        QWidget fenster;
        d = Dialoge::fragen(&fenster, loeschFrage(), [&](const QString&) { ++gerufen; });
        ASSERT_TRUE(d);
    }
    EXPECT_FALSE(d);
    EXPECT_EQ(gerufen, 0);
}

TEST_F(DialogeTest, FileColourAndPrintPresetsAnswerOrCancel) {
    QWidget fenster;
    const QList<Dialoge::Dateityp> bilder{
        {QStringLiteral("Bilder"), {QStringLiteral("*.jpg"), QStringLiteral("*.png")}}};
    QStringList dateien;
    Dialoge::Vorgabe::dateien({QStringLiteral("/a.jpg"), QStringLiteral("/b.png")});
    // The flag true allows several files, so the whole preset list arrives; the same flag set to
    // false below cuts a list of two down to its first entry.
    Dialoge::dateienOeffnen(&fenster, QStringLiteral("Fotos wählen"), bilder, true,
                            [&](const QStringList& p) { dateien = p; });
    EXPECT_EQ(dateien, (QStringList{QStringLiteral("/a.jpg"), QStringLiteral("/b.png")}));
    // One file only when one is asked for; an empty preset cancels: no callback.
    Dialoge::Vorgabe::dateien({QStringLiteral("/c.jpg"), QStringLiteral("/d.jpg")});
    Dialoge::dateienOeffnen(&fenster, QStringLiteral("Foto wählen"), bilder, false,
                            [&](const QStringList& p) { dateien = p; });
    EXPECT_EQ(dateien, QStringList{QStringLiteral("/c.jpg")});
    // An empty list is a preset too and means cancelled. It is not the same as having no preset,
    // which would open a real dialog and fail the last check of this test.
    Dialoge::Vorgabe::dateien({});
    Dialoge::dateienOeffnen(&fenster, QStringLiteral("Foto wählen"), bilder, false,
                            [&](const QStringList&) { ADD_FAILURE() << "abgebrochen"; });

    QString ort;
    Dialoge::Vorgabe::speicherort(QStringLiteral("/tmp/expose.pdf"));
    Dialoge::speichernUnter(&fenster, QStringLiteral("Exposé sichern"), QStringLiteral("Exposé.pdf"),
                            {{QStringLiteral("PDF"), {QStringLiteral("*.pdf")}}}, [&](const QString& p) { ort = p; });
    EXPECT_EQ(ort, QStringLiteral("/tmp/expose.pdf"));

    QColor farbe;
    Dialoge::Vorgabe::farbe(QColor(10, 20, 30));
    Dialoge::farbeWaehlen(&fenster, QStringLiteral("Farbe"), Qt::white, [&](const QColor& f) { farbe = f; });
    EXPECT_EQ(farbe, QColor(10, 20, 30));
    // A default-constructed QColor is invalid, and that is what stands for cancelling here.
    Dialoge::Vorgabe::farbe(QColor());
    Dialoge::farbeWaehlen(&fenster, QStringLiteral("Farbe"), Qt::white,
                          [&](const QColor&) { ADD_FAILURE() << "abgebrochen"; });

    const QString pdf = testOrdner() + QStringLiteral("/druck.pdf");
    // The preset is the path of the output file; the callback then receives a printer that writes
    // there.
    Dialoge::Vorgabe::druck(pdf);
    bool gedruckt = false;
    Dialoge::drucken(&fenster, QStringLiteral("Drucken"), [&](QPrinter& drucker) {
        // The painter is local to the callback, so painting has ended by the time drucken returns
        // and the file can be read.
        QPainter maler(&drucker);
        maler.drawText(100, 100, QStringLiteral("Exposé"));
        gedruckt = true;
    });
    EXPECT_TRUE(gedruckt);
    QFile datei(pdf);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_TRUE(datei.read(5).startsWith("%PDF"));

    // Titles are logged in call order, including those of the cancelled calls: three for files,
    // one for saving, two for colours, one for printing.
    EXPECT_EQ(Dialoge::Vorgabe::gefragt(),
              (QStringList{QStringLiteral("Fotos wählen"), QStringLiteral("Foto wählen"), QStringLiteral("Foto wählen"),
                           QStringLiteral("Exposé sichern"), QStringLiteral("Farbe"), QStringLiteral("Farbe"),
                           QStringLiteral("Drucken")}));
    EXPECT_TRUE(fenster.findChildren<QDialog*>().isEmpty());
}

TEST_F(DialogeTest, FileDialogOpensWithTheTypeFilters) {
    QWidget fenster;
    // No preset is set, so a real dialog is created; the test inspects its settings and rejects it
    // without choosing.
    Dialoge::dateienOeffnen(&fenster, QStringLiteral("Fotos wählen"),
                            {{QStringLiteral("Bilder"), {QStringLiteral("*.jpg"), QStringLiteral("*.png")}}}, true,
                            [](const QStringList&) {});
    auto* d = fenster.findChild<QFileDialog*>(QStringLiteral("dateienOeffnen"));
    ASSERT_TRUE(d);
    // Name and patterns are joined into Qt's filter syntax, with the patterns separated by spaces
    // inside the parentheses.
    EXPECT_EQ(d->nameFilters(), QStringList{QStringLiteral("Bilder (*.jpg *.png)")});
    EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFiles);
    d->reject();
}

}  // namespace

namespace {

// The accepting button of a Qt dialog's own button box, found as a user sees it.
QPushButton* annehmenKnopf(QDialog& dialog) {
    // Goes by the button's role, not its label, so it works in whatever language the dialog is
    // labelled. The result is null when no such button exists; callers must check it before
    // clicking.
    for (auto* kasten : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* knopf : kasten->buttons())
            if (kasten->buttonRole(knopf) == QDialogButtonBox::AcceptRole) return qobject_cast<QPushButton*>(knopf);
    return nullptr;
}

}  // namespace

// The print dialog's own "Drucken" button, pressed as a user presses it, with the exposé's page
// printing: the pages are painted once the dialog has closed, from the event loop, and the
// dialog, which deletes itself, is not freed under its own signals.
TEST_F(DialogeTest, DerDruckKnopfDesDialogsDrucktNachDemSchliessen) {
    QByteArray quelle;
    {
        // The order of these locals matters: at the end of the block the painter goes first, then
        // the writer, then the buffer, so quelle holds a finished two-page PDF.
        QBuffer puffer(&quelle);
        ASSERT_TRUE(puffer.open(QIODevice::WriteOnly));
        QPdfWriter schreiber(&puffer);
        QPainter maler(&schreiber);
        maler.drawText(100, 100, QStringLiteral("Seite 1"));
        schreiber.newPage();
        maler.drawText(100, 100, QStringLiteral("Seite 2"));
    }
    QWidget fenster;
    fenster.show();
    int gedruckt = 0;
    // Starts as true so that the check at the end passes only if the callback ran and found the
    // dialog hidden or gone.
    bool dialogDa = true;
    Dialoge::drucken(&fenster, QStringLiteral("Exposé drucken"), [&](QPrinter& drucker) {
        const auto* offen = fenster.findChild<QPrintDialog*>();
        dialogDa = offen && offen->isVisible();
        // Runs later from the event loop and reads quelle by reference, so quelle must stay alive
        // until the wait below is over. Only a successful print is counted.
        if (pdfDrucken(quelle, QStringLiteral("Exposé"), drucker)) ++gedruckt;
    });
    QPointer<QPrintDialog> dialog = fenster.findChild<QPrintDialog*>(QStringLiteral("drucken"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Without a printer of the system the dialog prints into a file, named in its own field.
    auto* drucker = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* dateiname = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_TRUE(drucker && dateiname);
    // If another entry is current, the test stops here, before the click could send pages to a
    // real printer.
    ASSERT_EQ(drucker->currentText(), QStringLiteral("Print to File (PDF)"));
    const QString pdf = testOrdner() + QStringLiteral("/gedrueckt.pdf");
    dateiname->setText(pdf);
    QPushButton* knopf = annehmenKnopf(*dialog);
    ASSERT_TRUE(knopf);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(gedruckt, 0);  // not inside the button's click
    // Printing needs the event loop, so the test has to wait for it; reading the file before this
    // point would be too early.
    EXPECT_TRUE(bis([&] { return gedruckt == 1; }));
    EXPECT_FALSE(dialogDa);
    QFile datei(pdf);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_TRUE(datei.read(5).startsWith("%PDF"));
}

// The file dialog's own "Öffnen" button: the choice arrives once the dialog has closed, so a
// callback that ends what holds the dialog (a sheet closing with its choice) frees nothing the
// dialog still runs in.
TEST_F(DialogeTest, DieWahlDesDateidialogsKommtNachDemSchliessen) {
    QTemporaryDir ordner;
    // The file must really exist, because the dialog is asked for an existing one; its content
    // does not matter.
    const QString foto = ordner.filePath(QStringLiteral("a.jpg"));
    QFile datei(foto);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    // On the heap because the callback deletes it. wache tells afterwards whether that happened.
    auto* fenster = new QWidget;
    const QPointer<QWidget> wache(fenster);
    fenster->show();
    QStringList gewaehlt;
    Dialoge::dateienOeffnenIn(fenster, QStringLiteral("Foto wählen"), ordner.path(),
                              {{QStringLiteral("Bilder"), {QStringLiteral("*.jpg")}}}, false,
                              [&](const QStringList& p) {
                                  // The choice is stored before the window is deleted, since the
                                  // dialog goes with its parent.
                                  gewaehlt = p;
                                  delete fenster;
                              });
    auto* d = fenster->findChild<QFileDialog*>(QStringLiteral("dateienOeffnen"));
    ASSERT_TRUE(d);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    name->setText(QStringLiteral("a.jpg"));
    QPushButton* knopf = annehmenKnopf(*d);
    ASSERT_TRUE(knopf);
    // A click on a disabled button does nothing, so wait until the dialog has taken in the typed
    // name.
    ASSERT_TRUE(bis([&] { return knopf->isEnabled(); }));
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_TRUE(gewaehlt.isEmpty());
    // Once this wait succeeds, fenster is deleted, and d, name and knopf dangle with it; nothing
    // below may use them.
    EXPECT_TRUE(bis([&] { return !gewaehlt.isEmpty(); }));
    // Only the bare name was typed; the callback gets the full path.
    EXPECT_EQ(gewaehlt, QStringList{foto});
    EXPECT_FALSE(wache);
}

// The file dialogs' date column in German whatever the system's locale (Qt's file model writes
// it in the system's), and sorting by it still goes by time, not by the text.
TEST_F(DialogeTest, DateidialogZeigtDatumDeutsch) {
    QTemporaryDir ordner;
    // A failed assertion in here leaves the lambda, not the test. The file has to be open while
    // its time is set.
    const auto anlegen = [&ordner](const QString& name, const QDateTime& zeit) {
        QFile datei(ordner.filePath(name));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        ASSERT_TRUE(datei.setFileTime(zeit, QFileDevice::FileModificationTime));
    };
    // Later by time, earlier as text ("01.…" before "05.…").
    anlegen(QStringLiteral("neu.jpg"), QDateTime(QDate(2026, 4, 1), QTime(9, 30)));
    anlegen(QStringLiteral("alt.jpg"), QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    // Each name is the object name of the dialog that the matching helper opens, so one loop
    // covers opening and saving.
    for (const QString& name : {QStringLiteral("dateienOeffnen"), QStringLiteral("speichernUnter")}) {
        QWidget fenster;
        fenster.show();
        if (name == QStringLiteral("dateienOeffnen"))
            Dialoge::dateienOeffnenIn(&fenster, QStringLiteral("Foto wählen"), ordner.path(), {}, false, {});
        else
            Dialoge::speichernUnter(&fenster, QStringLiteral("Sichern"), ordner.filePath(QStringLiteral("x.jpg")), {},
                                    {});
        auto* d = fenster.findChild<QFileDialog*>(name);
        ASSERT_TRUE(d) << name.toStdString();
        d->setDirectory(ordner.path());
        auto* liste = d->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(liste);
        // Looks a file up by its name in column 0 and returns the text of its date in column 3.
        // The result is empty while the file is not listed, which lets the caller poll it. The
        // root index is fetched afresh on each call, because the model is still filling.
        const auto datum = [liste](const QString& datei) {
            const QAbstractItemModel* m = liste->model();
            const QModelIndex wurzel = liste->rootIndex();
            for (int i = 0; i < m->rowCount(wurzel); ++i)
                if (m->index(i, 0, wurzel).data().toString() == datei) return m->index(i, 3, wurzel).data().toString();
            return QString();
        };
        // Qt reads the folder in the background, so the rows appear some time after the dialog has
        // opened.
        ASSERT_TRUE(bis([&] { return !datum(QStringLiteral("alt.jpg")).isEmpty(); })) << name.toStdString();
        EXPECT_EQ(datum(QStringLiteral("alt.jpg")), QStringLiteral("05.03.26 14:07"));
        EXPECT_EQ(datum(QStringLiteral("neu.jpg")), QStringLiteral("01.04.26 09:30"));
        liste->model()->sort(3, Qt::AscendingOrder);
        // By time alt.jpg (5 March) comes before neu.jpg (1 April); by text "01.04.26" would put
        // neu.jpg first. The row count is checked first so that index 0 is only read from a
        // complete list.
        EXPECT_TRUE(bis([&] {
            const QModelIndex w = liste->rootIndex();
            return liste->model()->rowCount(w) == 2 &&
                   liste->model()->index(0, 0, w).data().toString() == QStringLiteral("alt.jpg");
        }));
        // Ends the round without a choice, which is why empty callbacks were enough above.
        d->reject();
    }
}
