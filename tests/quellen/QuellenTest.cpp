// Checks over the application's and the kit's sources, each with the shapes it refuses planted
// into a small tree of its own.

#include "Quellpruefung.h"

#include "support/Test.h"

#include "TestPfade.h"

#include <QRegularExpression>

using namespace Quellpruefung;

namespace {

// The function-local static reads the tree once, on the first call, and then hands out the same
// const map of path to file content. The sweeps under the Quellen suite share it, so a test must
// not expect to see a file changed after that first call. RIVUR_QUELLEN has to expand to a string
// literal, because QStringLiteral is applied to it at compile time.
const Dateien& quellen() {
    static const Dateien dateien = lesen(QStringLiteral(RIVUR_QUELLEN));
    return dateien;
}

}  // namespace

TEST(Quellen, KeinRoherZeigerAufEinObjektDasSichSelbstLoescht) {
    // An empty list of findings would also come from a tree that was read wrongly or from a
    // pattern that no longer matches. The lower bound on marked places keeps the emptiness check
    // below from passing for that reason. Removing marks from the sources until fewer than 50
    // remain fails here, and the bound then has to come down with them.
    EXPECT_GE(selbstLoeschendeMarken(quellen()), 50);
    const QStringList stellen = selbstLoeschendeRoh(quellen());
    // The findings go into the failure message one per line, so a single run shows the whole list
    // and not just the first place.
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
}

TEST(Quellen, KeinArbeiterOhneAbbruch) {
    // Same guard as for the marks above: with fewer than 15 cancellable awaits found, an empty
    // result from arbeiterOhneAbbruch would say little about the sources.
    EXPECT_GE(abbruchAwaits(quellen()), 15);
    const QStringList stellen = arbeiterOhneAbbruch(quellen());
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
}

// Works in both directions. First no await may be reported beyond the allowed ones, then the loop
// checks that the allowed entries still have something to allow.
TEST(Quellen, JedesAwaitEinerAufgabeNimmtIhrenAbbruch) {
    const QStringList stellen = awaitsOhneAbbruch(quellen());
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
    // Each place let through still awaits that call, so the list cannot outlive it.
    for (auto it = awaitsOhneAbbruchErlaubt.cbegin(); it != awaitsOhneAbbruchErlaubt.cend(); ++it) {
        // A key has the form path:name and is split at its first colon. RivurKit/a/Lauf.cpp:laden
        // gives the path RivurKit/a/Lauf.cpp and the name laden. The second call takes all that
        // follows that colon, so further colons stay in the name.
        const QString pfad = it.key().section(u':', 0, 0);
        const QString name = it.key().section(u':', 1);
        // ASSERT leaves the test at once, so the lookup below runs only for a path that was read.
        // The cost is that entries after a missing file are not looked at in that run.
        ASSERT_TRUE(quellen().contains(pfad)) << it.key().toStdString();
        // The pattern allows a chain of names, dots and arrows between co_await and the call, so
        // the name laden matches co_await m_dienst->laden( as well as co_await laden(. The word
        // boundary keeps it from matching vorladen(. A call wrapped in another one does not match,
        // since an opening bracket is not part of the chain. The name goes in unescaped and is
        // read as part of the regular expression.
        EXPECT_TRUE(QString::fromUtf8(quellen()[pfad])
                        .contains(QRegularExpression(QStringLiteral(R"(\bco_await\s+[\w.>-]*\b%1\s*\()").arg(name))))
            << it.key().toStdString();
    }
}

TEST(Quellen, DesktopNurDurchDasTor) {
    // The check lets this one path through by its name. If the file were moved or renamed, the
    // exemption would point at nothing, so its presence is required before the result counts.
    ASSERT_TRUE(quellen().contains(QStringLiteral("RivurKit/design/Oeffner.cpp")));
    const QStringList stellen = desktopOhneTor(quellen());
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
}

TEST(Quellen, KeinFeldVonHand) {
    // Counts the uses of the kit's plain field. At least 8 have to be found, or the empty list
    // below could simply mean that the sweep saw no fields.
    EXPECT_GE(schlichteFelder(quellen()), 8);
    const QStringList stellen = felderVonHand(quellen());
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
}

// Like the await sweep, this one checks the sources against the list of exemptions and then the
// exemptions against the sources.
TEST(Quellen, KeinKnopfVonHandGefaerbt) {
    const QStringList stellen = knoepfeVonHand(quellen());
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
    // Each place let through still holds a push button of that name, so the list cannot outlive it.
    for (auto it = knoepfeVonHandErlaubt.cbegin(); it != knoepfeVonHandErlaubt.cend(); ++it) {
        // Split as in the await list: the path stands before the first colon, the variable's name
        // after it.
        const QString pfad = it.key().section(u':', 0, 0);
        const QString name = it.key().section(u':', 1);
        ASSERT_TRUE(quellen().contains(pfad)) << it.key().toStdString();
        // Spaces and line breaks around the equals sign and after new are accepted, so
        // reformatting the source does not break the entry. The closing word boundary refuses a
        // longer class name that merely begins with QPushButton. An entry whose button became
        // another class fails here and has to leave the list.
        EXPECT_TRUE(QString::fromUtf8(quellen()[pfad])
                        .contains(QRegularExpression(name + QStringLiteral(R"(\s*=\s*new\s+QPushButton\b)"))))
            << it.key().toStdString();
    }
}

TEST(Quellen, KeineEigeneEreignisschleife) {
    const QStringList stellen = eigeneSchleifen(quellen());
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
}

TEST(Quellen, KeinStummerFangAlle) {
    // The bound is on catch-alls of whatever content, while stummeFaenge below reports just the
    // ones without a reason. A sweep that finds 100 of the first kind has shown that it recognises
    // the clause at all.
    EXPECT_GE(fangAlle(quellen()), 100);
    const QStringList stellen = stummeFaenge(quellen());
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
}

TEST(Quellen, KeinFangInAnsichtsmodellen) {
    const QStringList stellen = fangInModellen(quellen());
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
}

TEST(Quellen, ModelleGehoerenIhremBesitz) {
    const QStringList stellen = adoptierteModelle(quellen());
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
}

TEST(Quellen, SetzerDurchWennAnders) {
    // Requires at least 100 setters that go through setzeWennAnders, so that the empty list of
    // handwritten ones is measured against a tree where the pattern is in real use.
    EXPECT_GE(wennAndersSetzer(quellen()), 100);
    const QStringList stellen = offeneSetzer(quellen());
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
}

TEST(Quellen, UhrVomAufrufer) {
    const QStringList stellen = uhrOhneGeber(quellen());
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
}

namespace {

// One case of a planted check, filled by position: the label for the failure message, the small
// source tree and the expected finding. A new field belongs at the end, or the brace lists
// throughout the tests below would assign to the wrong members.
struct Pflanze {
    const char* name;
    // Path to content, held in memory and never written to disk. The path matters as much as the
    // text, since several checks decide by folder or file name whether to look at all.
    Dateien dateien;
    QString verweigert;  // the start of the one line refused ("path:line: member"); empty: none
};

// Runs one check over its cases. The check comes in as a plain function pointer, so a free
// function fits, and so does a lambda without captures. The expectations do not stop the loop,
// which means one run reports the failures of all the cases.
void pruefen(const QList<Pflanze>& faelle, QStringList (*pruefung)(const Dateien&)) {
    for (const Pflanze& f : faelle) {
        // Attaches the case's label to failures raised until the end of this pass. Without it they
        // would all point at the same lines of this helper.
        SCOPED_TRACE(f.name);
        const QStringList stellen = pruefung(f.dateien);
        if (f.verweigert.isEmpty()) {
            EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
        } else {
            // Exactly one finding is demanded, so a check that reports the same place twice fails
            // just like one that misses it. A case that plants two refused shapes therefore has to
            // be split in two.
            EXPECT_EQ(stellen.size(), 1) << stellen.join(u'\n').toStdString();
            // The size check above does not leave the function when it fails, and first() must not
            // be called on an empty list.
            if (!stellen.isEmpty()) {
                EXPECT_TRUE(stellen.first().startsWith(f.verweigert)) << stellen.first().toStdString();
            }
        }
    }
}

// Header that declares the menu as a raw pointer. Paired with the source text under a/Blatt.cpp it
// forms the refused case, which shows that the check takes a member's declaration from another
// file than its assignment.
const QByteArray kopfRoh =
    "#pragma once\nclass QMenu;\nclass Blatt : public QDialog {\n    QMenu* m_menue = nullptr;\n};\n";
// The same class with the member in a QPointer, which becomes null when the object is destroyed.
// It is the accepted counterpart to kopfRoh with an unchanged source file.
const QByteArray kopfGehalten = "#pragma once\nclass Blatt : public QDialog {\n    QPointer<QMenu> m_menue;\n};\n";

}  // namespace

TEST(Quellpruefung, SelbstLoeschendeHinterRohenZeigern) {
    const QByteArray menue =
        "QMenu* Blatt::teilen() {\n"
        "    if (m_menue) m_menue->deleteLater();\n"
        "    m_menue = new QMenu(this);\n"
        "    m_menue->setAttribute(Qt::WA_DeleteOnClose);\n"
        "    return m_menue;\n"
        "}\n";
    const QByteArray ausLokalem =
        "void Blatt::zeigen() {\n"
        "    auto* b = new Frage(this);\n"
        "    b->setAttribute(Qt::WA_DeleteOnClose);\n"
        "    m_frage = b;\n"
        "    b->open();\n"
        "}\n";
    const QByteArray andererTyp =
        "void Blatt::bauen() {\n"
        "    auto* m = new QMenu(this);\n"
        "    m->setAttribute(Qt::WA_DeleteOnClose);\n"
        "    m->popup({});\n"
        "    m_liste = new QMenu(this);\n"
        "}\n";
    // The texts are const, so variants are made by calling replace on a fresh QByteArray copy,
    // which changes only that copy. Two limits are pinned here. A member with no declaration in
    // the tree is refused rather than skipped, and a mark given with false as its second argument
    // does not count. A local name used for a button in one function and for a marked menu in
    // another must not carry the mark over to the button's member.
    pruefen(
        {
            {"the share menu held raw", {{"a/Blatt.h", kopfRoh}, {"a/Blatt.cpp", menue}}, "a/Blatt.cpp:3: m_menue"},
            {"the share menu held by QPointer", {{"a/Blatt.h", kopfGehalten}, {"a/Blatt.cpp", menue}}, {}},
            {"a marked local kept in a raw member",
             {{"a/Blatt.h", "class Blatt {\n    Frage* m_frage = nullptr;\n};\n"}, {"a/Blatt.cpp", ausLokalem}},
             "a/Blatt.cpp:4: m_frage"},
            {"a marked local kept in a QPointer",
             {{"a/Blatt.h", "class Blatt {\n    QPointer<Frage> m_frage;\n};\n"}, {"a/Blatt.cpp", ausLokalem}},
             {}},
            {"a raw member of a type the file marks elsewhere",
             {{"a/Blatt.h", "class Blatt {\n    QMenu* m_liste;\n};\n"}, {"a/Blatt.cpp", andererTyp}},
             "a/Blatt.cpp:5: m_liste"},
            {"a class marking itself, made again into a raw member of its own file",
             {{"a/Rahmen.cpp",
               "class Rahmen : public QWidget {\n"
               "    Rahmen* m_zweites = nullptr;\n"
               "};\n"
               "Rahmen::Rahmen(QWidget* e) : QWidget(e) {\n"
               "    setAttribute(Qt::WA_DeleteOnClose);\n"
               "}\n"
               "void Rahmen::teilen() { m_zweites = new Rahmen(nullptr); }\n"}},
             "a/Rahmen.cpp:7: m_zweites"},
            {"a member declared nowhere the check looks",
             {{"a/Blatt.cpp", menue}},
             "a/Blatt.cpp:3: m_menue hält ein Objekt, das sich selbst löscht"},
            {"only a local menu",
             {{"a/Blatt.cpp", "void f() {\n    auto* m = new QMenu;\n    m->setAttribute(Qt::WA_DeleteOnClose);\n}\n"}},
             {}},
            {"a raw member of a type the file never marks",
             {{"a/Blatt.h", "class Blatt {\n    QPushButton* m_knopf;\n};\n"},
              {"a/Blatt.cpp", QByteArray(andererTyp).replace("m_liste = new QMenu", "m_knopf = new QPushButton")}},
             {}},
            {"the name of a marked local made of another type before",
             {{"a/Blatt.h", "class Blatt {\n    QPushButton* m_knopf;\n};\n"},
              {"a/Blatt.cpp",
               "void a() {\n    auto* menue = new QPushButton(this);\n    m_knopf = new QPushButton(this);\n}\n"
               "void b() {\n    auto* menue = new QMenu(this);\n    menue->setAttribute(Qt::WA_DeleteOnClose);\n}\n"}},
             {}},
            {"the shape in comments and strings",
             {{"a/Blatt.h", kopfRoh},
              {"a/Blatt.cpp",
               "// m_menue = new QMenu(this);\n/* m_menue->setAttribute(Qt::WA_DeleteOnClose); */\n"
               "const char* t = \"m_menue->setAttribute(Qt::WA_DeleteOnClose)\";\n"}},
             {}},
            {"the mark switched off",
             {{"a/Blatt.h", kopfRoh},
              {"a/Blatt.cpp", QByteArray(menue).replace("WA_DeleteOnClose)", "WA_DeleteOnClose, false)")}},
             {}},
        },
        &selbstLoeschendeRoh);
}

TEST(Quellpruefung, ArbeiterOhneAbbruch) {
    // Declares a function that returns a QFuture. The awaiting code lies in a/Lauf.cpp, so the
    // case passes only if return types are gathered over the whole tree before awaits are judged.
    const QByteArray werk = "#pragma once\nclass Werk {\npublic:\n    QFuture<int> oeffnen();\n};\n";
    const auto eine = [](const QByteArray& rumpf) {
        return Dateien{{"a/Lauf.cpp", "QCoro::Task<void> lauf(Abbruch ab) {\n" + rumpf + "}\n"}};
    };
    pruefen(
        {
            {"QtConcurrent awaited directly", eine("    const int n = co_await QtConcurrent::run(f);\n"),
             "a/Lauf.cpp:2:"},
            {"a QFuture variable", eine("    QFuture<int> arbeit = QtConcurrent::run(f);\n    co_await arbeit;\n"),
             "a/Lauf.cpp:3:"},
            {"a QFuture variable moved",
             eine("    QFuture<Ausgang> arbeit = QtConcurrent::run(f);\n    Ausgang a = co_await std::move(arbeit);\n"),
             "a/Lauf.cpp:3:"},
            {"an auto variable from QtConcurrent", eine("    auto z = QtConcurrent::run(f);\n    co_await z;\n"),
             "a/Lauf.cpp:3:"},
            {"a function giving a QFuture, declared in another file",
             Dateien{{"a/Werk.h", werk},
                     {"a/Lauf.cpp", "QCoro::Task<void> lauf(Werk* w) {\n    co_await w->oeffnen();\n}\n"}},
             "a/Lauf.cpp:2:"},
            {"a timer of QCoro", eine("    co_await QCoro::sleepFor(std::chrono::seconds(1));\n"), "a/Lauf.cpp:2:"},
            {"a reply through qCoro", eine("    co_await qCoro(antwort, &QNetworkReply::finished);\n"),
             "a/Lauf.cpp:2:"},
            {"in a loop's condition", eine("    while (co_await QtConcurrent::run(f)) {\n    }\n"), "a/Lauf.cpp:2:"},
            {"through mitAbbruch",
             eine("    const int n = co_await mitAbbruch(QtConcurrent::run(f), ab);\n"
                  "    QFuture<int> arbeit = QtConcurrent::run(f);\n"
                  "    co_await mitAbbruch(std::move(arbeit), ab);\n"),
             {}},
            {"tasks and the kit's own waits",
             eine("    co_await laden(ab);\n    QCoro::Task<void> t = laden(ab);\n    co_await std::move(t);\n"
                  "    co_await uhr.warten(std::chrono::seconds(1), ab);\n"),
             {}},
            {"in comments and strings",
             eine("    // co_await QtConcurrent::run(f);\n    const char* t = \"co_await QtConcurrent::run(f)\";\n"),
             {}},
            {"a function of the same name that gives no QFuture, with the QFuture one elsewhere unawaited",
             Dateien{{"a/Werk.h", werk},
                     {"a/Lauf.cpp",
                      "QCoro::Task<void> lauf(Abbruch ab) {\n    co_await mitAbbruch(w.oeffnen(), ab);\n}\n"}},
             {}},
        },
        &arbeiterOhneAbbruch);
}

// Sweeps the real tree for the shapes that PopupsAmKitVorbei plants below, such as a style sheet
// for menus or a tooltip shown directly.
TEST(Quellen, KeinPopupAmKitVorbei) {
    const QStringList stellen = popupsAmKitVorbei(quellen());
    EXPECT_TRUE(stellen.isEmpty()) << stellen.join(u'\n').toStdString();
}

TEST(Quellpruefung, AwaitsOhneAbbruch) {
    // Takes the signature as well as the body, because this check depends on whether the function
    // has an Abbruch of its own. The path starts with RivurKit because code outside the kit and
    // the application is passed over, as the case under RivurMedien shows.
    const auto in = [](const QByteArray& kopf, const QByteArray& rumpf) {
        return Dateien{{"RivurKit/a/Lauf.cpp", kopf + " {\n" + rumpf + "}\n"}};
    };
    // Signature of a task that has a token named abbruch. With it in place, an await that does not
    // hand the token on is refused.
    const QByteArray aufgabe = "QCoro::Task<void> Lauf::holen(QUuid id, Abbruch abbruch)";
    pruefen(
        {
            {"a shared load awaited without the token (the session's load)",
             in("QCoro::Task<std::optional<Sitzung>> AuthClient::gespeicherteSitzung(Abbruch abbruch)",
                "    abbruch.pruefen();\n    co_await laden();\n    co_return m_sitzung;\n"),
             "RivurKit/a/Lauf.cpp:3: co_await in einer Aufgabe ohne ihren Abbruch: laden()"},
            {"a member's operation in a lambda of a scope",
             Dateien{{"RivurApp/a/LaufModell.cpp",
                      "void M::f() {\n    m_aufgaben.starten([this](Abbruch ab) -> QCoro::Task<void> {\n"
                      "        const auto n = co_await m_dienst->zugriffAnfragen();\n    });\n}\n"}},
             "RivurApp/a/LaufModell.cpp:3:"},
            {"inside a control statement of a nested lambda without parameters",
             in(aufgabe,
                "    auto rumpf = [&] {\n        if (id.isNull()) {\n            co_await speichern(id);\n"
                "        }\n    };\n"),
             "RivurKit/a/Lauf.cpp:4:"},
            {"through versucht and std::move", in(aufgabe, "    co_await versucht(std::move(push->einschalten()));\n"),
             "RivurKit/a/Lauf.cpp:2:"},
            {"a task held in a variable, made without the token",
             in(aufgabe, "    QCoro::Task<void> t = m_speicher.lesen(id);\n    co_await std::move(t);\n"),
             "RivurKit/a/Lauf.cpp:3:"},
            {"a never-firing token made on the spot", in(aufgabe, "    co_await auth.abmelden(Abbruch::nie());\n"),
             "RivurKit/a/Lauf.cpp:2:"},
            {"with the task's token, its own or one made from it",
             in(aufgabe,
                "    co_await laden(abbruch);\n    co_await versucht(daten->x(id, abbruch));\n"
                "    VerbundenerAbbruch beide(abbruch, m_aufgaben.abbruch());\n"
                "    co_await holen(id, beide.abbruch());\n    QCoro::Task<void> t = m_speicher.lesen(id, abbruch);\n"
                "    co_await std::move(t);\n    co_await mitAbbruch(QtConcurrent::run(f), abbruch);\n"),
             {}},
            {"a callable given that sends with the token",
             in(aufgabe,
                "    auto senden = [&] { return daten.loeschen(id, abbruch); };\n"
                "    co_await markieren(id, senden);\n"),
             {}},
            {"a callable given that sends without it",
             in(aufgabe,
                "    auto senden = [&] { return daten.loeschen(id); };\n    co_await markieren(id, senden);\n"),
             "RivurKit/a/Lauf.cpp:3:"},
            {"waits that are no calls, and lambdas awaited as they are made",
             in(aufgabe, "    co_await warter;\n    co_await [&]() -> QCoro::Task<void> { co_return; }();\n"),
             {}},
            {"a function without a token of its own (refused where a task awaits it)",
             in("QCoro::Task<void> AuthClient::laden()", "    co_await m_speicher.lesen(m_schluessel);\n"),
             {}},
            {"outside the kit and the application",
             Dateien{{"RivurMedien/a/Lauf.cpp", aufgabe + " {\n    co_await laden();\n}\n"}},
             {}},
            {"in comments and strings",
             in(aufgabe, "    // co_await laden();\n    const char* t = \"co_await laden()\";\n"),
             {}},
        },
        &awaitsOhneAbbruch);
}

TEST(Quellpruefung, PopupsAmKitVorbei) {
    pruefen(
        {
            {"a red entry drawn by a widget of its own",
             {{"a/Zeile.cpp", "void f(QMenu* m) {\n    auto* rot = new QWidgetAction(m);\n}\n"}},
             "a/Zeile.cpp:2: ein Menüeintrag aus eigenem Widget"},
            {"the entry marked destructive for the style",
             {{"a/Zeile.cpp", "void f(QMenu* m) {\n    alsZerstoerend(m->addAction(QString()));\n}\n"}},
             {}},
            {"a menu given a style of its own",
             {{"a/Zeile.cpp", "void f(QMenu& m) {\n    m.setStyle(QStyleFactory::create(\"Fusion\"));\n}\n"}},
             "a/Zeile.cpp:2: ein eigener Stil"},
            {"a style sheet for the menu of a button",
             {{"a/Knopf.cpp",
               "void f(QToolButton* k) {\n    k->setStyleSheet(QStringLiteral(\"QMenu { border: 1px solid grey; "
               "}\"));\n}\n"}},
             "a/Knopf.cpp:2: ein Style Sheet für QMenu"},
            {"a style sheet for a drop-down's list",
             {{"a/Wahl.cpp",
               "void f(QComboBox* k) {\n    k->setStyleSheet(\n        \"QComboBox QAbstractItemView { }\");\n}\n"}},
             "a/Wahl.cpp:2: ein Style Sheet für QComboBox"},
            {"a style sheet of a label",
             {{"a/Pille.cpp", "void f(QLabel* l) {\n    l->setStyleSheet(\"QLabel { }\");\n}\n"}},
             {}},
            {"a tooltip shown past Kurzinfo",
             {{"a/Kachel.cpp", "void f(QPoint p) {\n    QToolTip::showText(p, QString());\n}\n"}},
             "a/Kachel.cpp:2: eine Kurzinfo an Kurzinfo vorbei"},
            {"the kit's own design folder",
             {{"RivurKit/design/Kurzinfo.cpp", "void f() { QToolTip::showText({}, {}); }\n"}},
             {}},
            {"the shapes in comments and strings",
             {{"a/Zeile.cpp",
               "// new QWidgetAction(m);\nconst char* t = \"QToolTip::showText\";\n/* m.setStyle(s); */\n"}},
             {}},
        },
        [](const Dateien& d) { return popupsAmKitVorbei(d); });
}

TEST(Quellpruefung, DesktopOhneTor) {
    // Taking the function's address opens the same way past the gate as calling it, so both are
    // refused, also with spaces around the colons. Other members of QDesktopServices stay allowed,
    // as setUrlHandler shows.
    pruefen(
        {
            {"a call",
             {{"a/Karte.cpp", "void f(const QUrl& u) {\n    QDesktopServices::openUrl(u);\n}\n"}},
             "a/Karte.cpp:2:"},
            {"taken as a function",
             {{"a/Fabrik.cpp", "auto o = std::function<bool(const QUrl&)>(\n    &QDesktopServices :: openUrl);\n"}},
             "a/Fabrik.cpp:2:"},
            {"the gate itself, handlers, comments and strings",
             {{"RivurKit/design/Oeffner.cpp", "bool a(const QUrl& u) { return QDesktopServices::openUrl(u); }\n"},
              {"a/Tour.cpp",
               "void f() {\n    QDesktopServices::setUrlHandler(s, this, \"oeffnen\");\n"
               "    // QDesktopServices::openUrl(u);\n    const char* t = \"QDesktopServices::openUrl\";\n}\n"}},
             {}},
        },
        &desktopOhneTor);
}

TEST(Quellpruefung, FelderVonHand) {
    const QByteArray vonHand =
        "void Blatt::bauen() {\n"
        "    m_betreff = new QLineEdit(this);\n"
        "    m_betreff->setFrame( false );\n"
        "}\n";
    // Holds two near misses, setFrame(false) inside a comment and setFrame(true) in code. Neither
    // may be reported.
    const QByteArray schlicht =
        "void Blatt::bauen() {\n"
        "    m_betreff = new QLineEdit(this);\n"
        "    schlichtesFeld(m_betreff);  // not setFrame(false) by hand\n"
        "    m_knopf->setFrame(true);\n"
        "}\n";
    // The same handwritten text appears under three paths and is refused under just one of them.
    // This shows that the exemption of the helper header and of the kit hangs on the path and not
    // on the content.
    pruefen(
        {
            {"a screen's field made frameless by hand",
             {{"RivurApp/bereiche/a/Blatt.cpp", vonHand}},
             "RivurApp/bereiche/a/Blatt.cpp:3: Feld von Hand"},
            {"the kit's plain field", {{"RivurApp/bereiche/a/Blatt.cpp", schlicht}}, {}},
            {"the plain field's own helper", {{"RivurApp/teile/Textzeile.h", vonHand}}, {}},
            {"the kit's own code, which draws fields", {{"RivurKit/design/Feld.cpp", vonHand}}, {}},
        },
        felderVonHand);
    // The lower bound in KeinFeldVonHand relies on this counter, so it is checked on a text with
    // one known call. The result must be 1: neither the comment nor the two setFrame calls in code
    // may add to it.
    EXPECT_EQ(schlichteFelder({{"RivurApp/a.cpp", schlicht}}), 1);
}

TEST(Quellpruefung, KnoepfeVonHand) {
    const auto rumpf = [](const QByteArray& zeilen) {
        return "void Karte::bauen() {\n"
               "    auto* knopf = new QPushButton(QStringLiteral(\"Erneut\"), this);\n" +
               zeilen + "}\n";
    };
    pruefen(
        {
            {"a palette set by hand",
             {{"RivurApp/a/Karte.cpp", rumpf("    QPalette p = knopf->palette();\n    knopf->setPalette(p);\n")}},
             "RivurApp/a/Karte.cpp:4: Knopf von Hand"},
            {"a colour bound to it",
             {{"RivurApp/a/Karte.cpp", rumpf("    farbeBinden( knopf , RivurFarbe::fehler);\n")}},
             "RivurApp/a/Karte.cpp:3: Knopf von Hand"},
            {"a text button's colour",
             {{"RivurApp/a/Karte.cpp", rumpf("    knopfStil(knopf, KnopfArt::umrandet);\n    knopfFarbeBinden(knopf, "
                                             "RivurFarbe::textLeise);\n")}},
             "RivurApp/a/Karte.cpp:4: Knopf von Hand"},
            {"a style sheet",
             {{"RivurApp/a/Karte.cpp", rumpf("    knopf->setStyleSheet(QString());\n")}},
             "RivurApp/a/Karte.cpp:3: Knopf von Hand"},
            {"the kit's looks",
             {{"RivurApp/a/Karte.cpp", rumpf("    textKnopf(knopf);\n    knopfStil(knopf, KnopfArt::gold);\n")}},
             {}},
            {"a kit button of the same name further on",
             {{"RivurApp/a/Karte.cpp",
               rumpf("    textKnopf(knopf);\n    knopf = new RivurKnopf(RivurKnopf::Stil::druck, {}, m_uhr, this);\n"
                     "    farbeBinden(knopf, RivurFarbe::fehler);\n")}},
             {}},
            {"another function's button",
             {{"RivurApp/a/Karte.cpp",
               rumpf("") + "void Karte::zeigen() {\n    farbeBinden(knopf, RivurFarbe::gold);\n}\n"}},
             {}},
            {"only in a comment",
             {{"RivurApp/a/Karte.cpp", rumpf("    // knopf->setPalette(p) would fix the colour once\n")}},
             {}},
            {"the kit, which draws buttons", {{"RivurKit/design/Karte.cpp", rumpf("    knopf->setPalette(p);\n")}}, {}},
        },
        knoepfeVonHand);
}

TEST(Quellpruefung, EigeneEreignisschleifen) {
    const auto eine = [](const char* pfad, const QByteArray& rumpf) {
        return Dateien{{pfad, "void Blatt::drucken() {\n" + rumpf + "}\n"}};
    };
    pruefen(
        {
            {"processEvents in a handler",
             eine("a/Blatt.cpp",
                  "    malen();\n    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);\n"),
             "a/Blatt.cpp:3:"},
            {"a local event loop", eine("a/Blatt.cpp", "    QEventLoop schleife;\n    schleife.exec();\n"),
             "a/Blatt.cpp:2:"},
            {"an event loop on the heap", eine("a/Blatt.cpp", "    auto* s = new QEventLoop(this);\n"),
             "a/Blatt.cpp:2:"},
            {"a menu on the stack run with exec",
             eine("a/Zeile.cpp", "    QMenu menue(this);\n    if (menue.exec(p) == a) weg();\n"), "a/Zeile.cpp:2:"},
            {"a menu that shows itself and goes",
             eine("a/Zeile.cpp", "    auto* menue = new QMenu(this);\n    menue->popup(p);\n    QMenu* m = nullptr;\n"),
             {}},
            {"the process's main and warteAuf",
             Dateien{{"RivurApp/start/main.cpp", "int main() {\n    QCoreApplication::processEvents();\n}\n"},
                     {"RivurKit/kern/Aufgaben.h", "T warteAuf() {\n    QEventLoop schleife;\n}\n"}},
             {}},
            {"a pointer, a flag and comments",
             eine("a/Blatt.cpp",
                  "    QEventLoop* s = nullptr;\n    f(QEventLoop::ExcludeUserInputEvents);\n"
                  "    // QCoreApplication::processEvents();\n"),
             {}},
        },
        &eigeneSchleifen);
}

TEST(Quellpruefung, StummeFaenge) {
    const auto eine = [](const QByteArray& rumpf) {
        return Dateien{{"a/Lauf.cpp", "void lauf() {\n    try {\n        f();\n" + rumpf + "}\n"}};
    };
    // A catch-all passes once it does something, such as logging, or once a comment gives the
    // reason, inside the block or after its brace on the same line. Comment marks within a string
    // do not count as a reason, so literals have to be told from comments. An empty catch of one
    // named type is outside this check.
    pruefen(
        {
            {"an empty catch-all", eine("    } catch (...) {}\n"), "a/Lauf.cpp:4: catch (...) {}"},
            {"an empty catch-all over lines", eine("    } catch ( ... ) {\n    }\n"), "a/Lauf.cpp:4:"},
            {"a string with a comment's marks is no comment",
             eine("    } catch (...) {} const char* t = \"// kein Grund\";\n"), "a/Lauf.cpp:4:"},
            {"a reason in the block",
             eine("    } catch (...) {\n        // nothing is lost: retried below\n    }\n"),
             {}},
            {"a reason after the brace", eine("    } catch (...) {}  // the preview keeps its logo\n"), {}},
            {"a logged reason",
             eine("    } catch (...) {\n        qCWarning(fehlerProtokoll, \"x: %s\", qPrintable(t));\n    }\n"),
             {}},
            {"a catch of one type, and the shape in comments and strings",
             eine("    } catch (const Abgebrochen&) {}\n    // catch (...) {}\n    const char* t = \"catch (...) "
                  "{}\";\n"),
             {}},
        },
        &stummeFaenge);
}

TEST(Quellpruefung, FangInModellen) {
    // Unlike the helper for silent catches, this one adds the brace that closes the last catch
    // block. A body passed in therefore ends inside its clause, and a further closing brace there
    // would unbalance the planted text.
    const auto eine = [](const char* pfad, const QByteArray& rumpf) {
        return Dateien{
            {pfad, "QCoro::Task<void> Modell::laden(Abbruch ab) {\n    try {\n        f();\n" + rumpf + "    }\n}\n"}};
    };
    // A fragment with two clauses, the rethrown cancellation and the catch-all that turns the
    // exception into a message. It is planted as a whole file too, which works because the check
    // reads text and does not need code that compiles.
    const QByteArray vonHand =
        "    } catch (const Abgebrochen&) {\n        throw;\n    } catch (...) {\n"
        "        m_fehler = RivurFehler::aus(std::current_exception()).meldung();\n";
    // A clause is let through by the marker comment alone, and only with a reason after its colon.
    // Trailing blanks do not count as one, nor does the marker inside a string. It may stand on
    // the line of the catch or on the first line of the block. The last case shows which files are
    // examined: the same fragment passes in ListeAnsicht.cpp and in the header ListeModell.h.
    pruefen(
        {
            {"the await caught by hand", eine("a/ListeModell.cpp", "    } catch (...) {\n        m_fehler = x;\n"),
             "a/ListeModell.cpp:4: catch in einem Ansichtsmodell"},
            {"a dropped failure with a comment of another kind",
             eine("a/ListeModell.cpp", "    } catch (...) {\n        // The list shows without it.\n"),
             "a/ListeModell.cpp:4:"},
            {"the marker with no reason", eine("a/ListeModell.cpp", "    } catch (...) {  // Not a task's failure: \n"),
             "a/ListeModell.cpp:4:"},
            {"the marker in a string",
             eine("a/ListeModell.cpp", "    } catch (...) {\n        t = \"// Not a task's failure: x\";\n"),
             "a/ListeModell.cpp:4:"},
            {"a reason on the clause's line and on the block's first line",
             eine("a/ListeModell.cpp",
                  "    } catch (const Zerlegt& z) {  // Not a task's failure: the file's own parse\n        n = 1;\n"
                  "    } catch (const std::exception&) {\n        // Not a task's failure: a library's own "
                  "exception\n        n = 2;\n"),
             {}},
            {"outside view models, and the shape in comments",
             Dateien{{"a/ListeAnsicht.cpp", vonHand},
                     {"a/ListeModell.h", vonHand},
                     {"a/ListeModell.cpp", "void f() {\n    // } catch (...) {\n}\n"}},
             {}},
        },
        &fangInModellen);
    // Each clause of the usual shape counts: the cancellation's too.
    EXPECT_EQ(fangInModellen(Dateien{{"a/ListeModell.cpp", vonHand}}).size(), 2);
}

TEST(Quellpruefung, OffeneSetzer) {
    const auto eine = [](const QByteArray& rumpf) {
        return Dateien{{"a/Modell.cpp", "void Modell::setzeText(QString neu) {\n" + rumpf + "}\n"}};
    };
    pruefen(
        {
            {"the setter by hand",
             eine("    if (neu == m_text) return;\n    m_text = std::move(neu);\n    emit textGeaendert();\n"),
             "a/Modell.cpp:2: m_text von Hand gesetzt"},
            {"the field first, a member of a member",
             eine("    if (m_stand.an == an) return;\n    m_stand.an = an;\n    emit geaendert(m_stand.an);\n"),
             "a/Modell.cpp:2: m_stand.an"},
            {"through setzeWennAnders",
             eine("    setzeWennAnders(m_text, std::move(neu), this, &Modell::textGeaendert);\n"),
             {}},
            {"another field set, more done before the signal, and comments",
             eine("    if (neu == m_text) return;\n    m_anderes = neu;\n    emit geaendert();\n"
                  "    if (neu == m_x) return;\n    m_x = neu;\n    speichern();\n    emit geaendert();\n"
                  "    // if (neu == m_y) return; m_y = neu; emit geaendert();\n"),
             {}},
        },
        &offeneSetzer);
}

TEST(Quellpruefung, AdoptierteModelle) {
    const auto eine = [](const char* pfad, const QByteArray& rumpf) {
        return Dateien{{pfad, "Ansicht::Ansicht(Modell* modell) {\n" + rumpf + "}\n"}};
    };
    // Both the arrow and the dot are recognised, also with spaces around the arrow. The last case
    // shows the limits: leiste->setParent(this) passes, and so does m_modell->setParent(this) when
    // it stands in a comment or under RivurKit.
    pruefen(
        {
            {"the model adopted by its view", eine("RivurApp/a/Ansicht.cpp", "    m_modell->setParent(this);\n"),
             "RivurApp/a/Ansicht.cpp:2: m_modell einem Widget"},
            {"a sheet's model made a child of the sheet",
             eine("RivurApp/a/Ansicht.cpp", "    auto* blattModell = neu();\n    blattModell -> setParent(m_blatt);\n"),
             "RivurApp/a/Ansicht.cpp:3: blattModell"},
            {"through a reference", eine("RivurApp/a/Ansicht.cpp", "    zielModell.setParent(blatt);\n"),
             "RivurApp/a/Ansicht.cpp:2: zielModell"},
            {"another object reparented, in a comment, and outside the application",
             Dateien{{"RivurApp/a/Ansicht.cpp",
                      "void f() {\n    leiste->setParent(this);\n    // m_modell->setParent(this);\n}\n"},
                     {"RivurKit/a/Werk.cpp", "void f() {\n    m_modell->setParent(this);\n}\n"}},
             {}},
        },
        &adoptierteModelle);
}

TEST(Quellpruefung, UhrOhneGeber) {
    const auto kopf = [](const QByteArray& zeile) {
        return Dateien{{"a/Karte.h", "class Karte {\n" + zeile + "};\n"}};
    };
    // Findings are written in one spelling whatever the source uses: Uhr *uhr=nullptr is reported
    // as Uhr* uhr = nullptr. In a parameter list over several lines the number is that of the
    // clock's own line. A defaulted clock yields the first message only and is not reported again
    // as a plain parameter. Functions and lambdas that return a QCoro::Task may take the pointer,
    // and a member set to nullptr has to be told from a parameter with that default.
    pruefen(
        {
            {"a clock left to none", kopf("    Karte(Uhr* uhr = nullptr, QWidget* eltern = nullptr);\n"),
             "a/Karte.h:2: Uhr* uhr = nullptr"},
            {"the last parameter, spaced", kopf("    static Karte* bauen(QWidget* w, Uhr *uhr=nullptr);\n"),
             "a/Karte.h:2: Uhr* uhr = nullptr"},
            {"over lines", kopf("    Karte(int n,\n          Uhr* takt = nullptr,\n          QWidget* e = nullptr);\n"),
             "a/Karte.h:3: Uhr* takt = nullptr"},
            {"a clock by reference", kopf("    Karte(Uhr& uhr, QWidget* eltern = nullptr);\n"), {}},
            {"a pointer the caller gives", kopf("    Karte(Uhr* uhr, QWidget* eltern = nullptr);\n"),
             "a/Karte.h:2: Uhr* uhr als Parameter"},
            {"a helper's last parameter, over lines",
             kopf("    static QWidget* block(QWidget* e,\n        Uhr *takt);\n"),
             "a/Karte.h:3: Uhr* takt als Parameter"},
            {"a widget of a source file's own",
             Dateien{{"a/Karte.cpp",
                      "class Marke : public QWidget {\n    Marke(Uhr* uhr, QWidget* e) : QWidget(e) {}\n};\n"}},
             "a/Karte.cpp:2: Uhr* uhr als Parameter"},
            {"coroutines: declared, defined, a lambda",
             Dateien{{"a/Karte.h",
                      "class Karte {\npublic:\n    static QCoro::Task<void> lauf(QPointer<Karte> k, Uhr* uhr,\n"
                      "                                  QString n);\n};\n"},
                     {"a/Karte.cpp",
                      "QCoro::Task<void> Karte::lauf(QPointer<Karte> k, Uhr* uhr, QString n) {\n}\n"
                      "void f() {\n    auto g = [](Uhr* uhr) -> QCoro::Task<int> { co_return 1; };\n}\n"}},
             {}},
            {"a member, a local, a cast and a function type",
             kopf("    Uhr* m_uhr;\n    void f() { Uhr* uhr = &m_teile.uhr; g(static_cast<Uhr*>(u)); }\n"
                  "    std::function<void(Uhr*)> m_melden;\n"),
             {}},
            {"a member set later, and the shape in comments and strings",
             kopf("    Uhr* m_uhr = nullptr;\n    // Karte(Uhr* uhr = nullptr);\n    const char* t = \"Uhr* u = "
                  "nullptr)\";\n"),
             {}},
        },
        &uhrOhneGeber);
}
