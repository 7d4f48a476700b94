#include "support/Test.h"

#include "bereiche/fotos/BeschreibungAendern.h"

#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {
BeschreibungZiel ziel(QString pfad, QString text) {
    return {std::move(pfad), QStringLiteral("Beschreibung des Fotos"), QStringLiteral("z. B. Ansicht Süd"),
            std::move(text)};
}

// A drag source whose drags are only counted.
class ZaehlendesZiehbar final : public Ziehbar {
public:
    using Ziehbar::Ziehbar;
    int gezogen = 0;

protected:
    void ausfuehren(QMimeData* daten, const QPixmap&) override {
        delete daten;
        ++gezogen;
    }
};
}  // namespace

// What a save stores: trimmed, cut at 120 grapheme clusters unless the old caption was longer,
// nothing when it equals the old one.
TEST(BeschreibungAendern, Speichern) {
    const QString zweihundert(200, QLatin1Char('x'));
    const QString hundertfuenfzig(150, QLatin1Char('y'));
    // "é" as e + combining acute, and a family emoji as one ZWJ sequence.
    const QString kombiniert = QStringLiteral("e\u0301");
    const QString familie = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    struct Fall {
        const char* name;
        QString alt;
        QString getippt;
        std::optional<QString> gespeichert;
    };
    const QList<Fall> faelle = {
        {"unveraendert", QStringLiteral("Küche"), QStringLiteral("Küche"), std::nullopt},
        {"Raender", QStringLiteral("Küche"), QStringLiteral("  Küche \n"), std::nullopt},
        {"nur Leerzeichen ueber alt", QStringLiteral("Küche"), QStringLiteral("   "), QString()},
        {"nur Leerzeichen ueber leer", QString(), QStringLiteral("   "), std::nullopt},
        {"200 werden 120", QString(), zweihundert, zweihundert.left(120)},
        {"150 duerfen bleiben", hundertfuenfzig, QString(160, QLatin1Char('z')), QString(150, QLatin1Char('z'))},
        {"Umbruch innen", QString(), QStringLiteral(" Bad\noben "), QStringLiteral("Bad\noben")},
        {"kombiniert", QString(), kombiniert.repeated(130), kombiniert.repeated(120)},
        {"ZWJ", QString(), familie.repeated(121), familie.repeated(120)},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(BeschreibungAendern::ergebnis(ziel(QStringLiteral("p"), f.alt), f.getippt), f.gespeichert) << f.name;
}

// The dialog: opens on a target, a second target replaces the text, "Abbrechen" and Escape
// store nothing, "Speichern" stores once and closes.
TEST(BeschreibungAendern, Dialog) {
    QWidget fenster;
    fenster.show();
    QList<std::pair<QString, QString>> gespeichert;
    BeschreibungAendern editor(&fenster, [&](const QString& p, const QString& t) { gespeichert.append({p, t}); });
    editor.setzeZiel(ziel(QStringLiteral("a.jpg"), QStringLiteral("Garten")));
    QDialog* d = editor.dialog();
    ASSERT_TRUE(d && d->isVisible());
    auto* zeile = d->findChild<QLineEdit*>(QStringLiteral("beschreibungText"));
    EXPECT_EQ(zeile->text(), QStringLiteral("Garten"));
    EXPECT_EQ(zeile->placeholderText(), QStringLiteral("z. B. Ansicht Süd"));
    zeile->setText(QStringLiteral("Getippt"));
    editor.setzeZiel(ziel(QStringLiteral("b.jpg"), QStringLiteral("Flur")));
    EXPECT_EQ(zeile->text(), QStringLiteral("Flur"));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("beschreibungAbbrechen")), Qt::LeftButton);
    EXPECT_FALSE(editor.ziel());
    EXPECT_FALSE(d->isVisible());
    editor.setzeZiel(ziel(QStringLiteral("b.jpg"), QStringLiteral("Flur")));
    zeile->setText(QStringLiteral("anders"));
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_FALSE(editor.ziel());
    // The same path opened again starts from its stored caption.
    editor.setzeZiel(ziel(QStringLiteral("b.jpg"), QStringLiteral("Flur")));
    EXPECT_EQ(zeile->text(), QStringLiteral("Flur"));
    zeile->setText(QStringLiteral(" Flur oben "));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("beschreibungSpeichern")), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    ASSERT_EQ(gespeichert.size(), 1);
    EXPECT_EQ(gespeichert.first(), std::make_pair(QStringLiteral("b.jpg"), QStringLiteral("Flur oben")));
}

// Switched off, a tile cannot be dragged; switched on, each drag calls `daten` once.
TEST(BeschreibungAendern, Ziehbar) {
    for (bool an : {false, true}) {
        QWidget kachel;
        kachel.resize(100, 100);
        kachel.show();
        int daten = 0;
        ZaehlendesZiehbar z(&kachel, an, [&] {
            ++daten;
            return new QMimeData;
        });
        for (int i = 0; i < 2; ++i) {
            QTest::mousePress(&kachel, Qt::LeftButton, {}, QPoint(10, 10));
            QMouseEvent zug(QEvent::MouseMove, QPointF(60, 60), kachel.mapToGlobal(QPointF(60, 60)), Qt::NoButton,
                            Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&kachel, &zug);
            QTest::mouseRelease(&kachel, Qt::LeftButton, {}, QPoint(60, 60));
        }
        EXPECT_EQ(daten, an ? 2 : 0);
        EXPECT_EQ(z.gezogen, an ? 2 : 0);
    }
}
