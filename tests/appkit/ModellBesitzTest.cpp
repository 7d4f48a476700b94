#include "support/Test.h"

#include "modell/BlattHalter.h"
#include "modell/ModellBesitz.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <stdexcept>

namespace {

// A view model that writes its end into the shared log.
class Zeuge : public QObject {
public:
    Zeuge(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}
    ~Zeuge() override { m_log << m_name + QStringLiteral(" weg"); }

private:
    QString m_name;
    QStringList& m_log;
};

// A child that reads its model as it goes, as a table or list of a view does.
class Leser : public QWidget {
public:
    Leser(QString name, Zeuge& modell, QStringList& log, QWidget* eltern = nullptr)
        : QWidget(eltern), m_name(std::move(name)), m_modell(&modell), m_log(log) {}
    ~Leser() override { m_log << m_name + (m_modell ? QStringLiteral(" liest") : QStringLiteral(" ohne Modell")); }

private:
    QString m_name;
    QPointer<Zeuge> m_modell;
    QStringList& m_log;
};

class Ansicht : public QWidget {
public:
    Ansicht(Zeuge& modell, QStringList& log, bool scheitern, QWidget* eltern = nullptr) : QWidget(eltern), m_log(log) {
        new Leser(QStringLiteral("innen"), modell, log, this);
        if (scheitern) throw std::runtime_error("Bau gescheitert");
    }
    // A child added after the view stood, as a factory's table or embedded list is.
    void spaeterDazu(Zeuge& modell) { new Leser(QStringLiteral("spaeter"), modell, m_log, this); }

private:
    QStringList& m_log;
};

}  // namespace

// The view and each child it has, whenever it came, go before the models; the models go last
// made first. Deleted directly and through the view's parent alike.
TEST(ModellBesitzTest, AnsichtUndKinderGehenVorDenModellen) {
    for (const bool ueberEltern : {false, true}) {
        SCOPED_TRACE(ueberEltern ? "über die Eltern" : "direkt");
        QStringList log;
        auto eltern = std::make_unique<QWidget>();
        ModellBesitz besitz;
        auto& a = besitz.nehmen(new Zeuge(QStringLiteral("a"), log));
        auto& b = besitz.nehmen(new Zeuge(QStringLiteral("b"), log));
        Ansicht* ansicht = new MitModellen<Ansicht>(std::move(besitz), a, log, false, eltern.get());
        ansicht->spaeterDazu(b);
        EXPECT_EQ(a.parent(), nullptr);
        if (ueberEltern)
            eltern.reset();
        else
            delete ansicht;
        EXPECT_EQ(log, (QStringList{QStringLiteral("innen liest"), QStringLiteral("spaeter liest"),
                                    QStringLiteral("b weg"), QStringLiteral("a weg")}));
    }
}

// A view whose making fails leaves no model behind.
TEST(ModellBesitzTest, ScheiterndeAnsichtGibtDieModelleFrei) {
    QStringList log;
    ModellBesitz besitz;
    auto& a = besitz.nehmen(new Zeuge(QStringLiteral("a"), log));
    EXPECT_THROW(new MitModellen<Ansicht>(std::move(besitz), a, log, true), std::runtime_error);
    EXPECT_EQ(log, (QStringList{QStringLiteral("innen liest"), QStringLiteral("a weg")}));
}

// The sheet holder deletes the sheet with everything on it first, then the sheet's models,
// though the models were made before the sheet.
TEST(ModellBesitzTest, BlattHalterLoeschtErstDasBlatt) {
    QStringList log;
    auto* halter = new BlattHalter(QStringLiteral("halter"), nullptr);
    auto& a = halter->modelle.nehmen(new Zeuge(QStringLiteral("a"), log));
    auto& b = halter->modelle.nehmen(new Zeuge(QStringLiteral("b"), log));
    auto* blatt = new QDialog(halter);
    halter->blatt = blatt;
    new Leser(QStringLiteral("auf dem Blatt"), b, log, blatt);
    // A child of the holder itself, made after the models, reads one too.
    new Leser(QStringLiteral("neben dem Blatt"), a, log, halter);
    delete halter;
    EXPECT_EQ(log, (QStringList{QStringLiteral("auf dem Blatt liest"), QStringLiteral("neben dem Blatt liest"),
                                QStringLiteral("b weg"), QStringLiteral("a weg")}));
}
