#pragma once

#include "support/Test.h"
#include "support/TestUhr.h"

#include "design/Darstellung.h"
#include "design/Farbe.h"
#include "kern/Einstellungen.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QUuid>
#include <QWidget>

#include <memory>

// Every test of the design system runs on its own appearance layer over a fresh settings
// file, in light unless it says otherwise, and records the haptic hook.
class DesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_einstellungen =
            std::make_unique<Einstellungen>(testOrdner() + QStringLiteral("/design-") +
                                            QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".json"));
        m_darstellung = std::make_unique<Darstellung>(*m_einstellungen);
        Darstellung::setzeAktuell(m_darstellung.get());
        QObject::connect(m_darstellung.get(), &Darstellung::haptikGespielt, [this](Haptik h) { haptik.push_back(h); });
    }
    void TearDown() override {
        // Cancelled waits of the test clock resume through the event loop: let them run while
        // the test's clock still lives.
        QCoreApplication::processEvents();
        Darstellung::setzeAktuell(nullptr);
        m_darstellung.reset();
    }

    Darstellung& darstellung() { return *m_darstellung; }
    void dunkel(bool an = true) { darstellung().setzeVorgabe(an ? Schema::dunkel : Schema::hell); }

    // Paints `w` at `groesse` into an image (device pixel ratio 1).
    static QImage malen(QWidget& w, QSize groesse) {
        w.resize(groesse);
        w.ensurePolished();
        QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        w.render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        return bild;
    }
    // Paints `w` over an opaque backdrop.
    static QImage malenAuf(QWidget& w, QSize groesse, QColor hinten) {
        w.resize(groesse);
        QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
        bild.fill(hinten);
        w.render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        return bild;
    }

    std::vector<Haptik> haptik;
    std::unique_ptr<Einstellungen> m_einstellungen;
    std::unique_ptr<Darstellung> m_darstellung;
};

// Channel distance of two colours (largest of the four channels).
inline int abstand(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()),
                     std::abs(a.alpha() - b.alpha())});
}

inline QColor pixel(const QImage& bild, int x, int y) { return QColor::fromRgba(qUnpremultiply(bild.pixel(x, y))); }

// `oben` with its alpha drawn over an opaque `unten`.
inline QColor ueber(QColor oben, QColor unten) {
    const double a = oben.alphaF();
    return QColor(qRound(oben.red() * a + unten.red() * (1 - a)), qRound(oben.green() * a + unten.green() * (1 - a)),
                  qRound(oben.blue() * a + unten.blue() * (1 - a)));
}

inline void PrintTo(const QColor& c, std::ostream* os) { *os << c.name(QColor::HexArgb).toStdString(); }

// A listing state with the cases of the listing record.
enum class TestStand { online, entwurf, offMarket, archiviert, gesperrt };
