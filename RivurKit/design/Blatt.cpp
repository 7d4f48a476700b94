#include "design/Blatt.h"

#include "design/Beschriftung.h"
#include "design/Darstellung.h"
#include "design/Eingabe.h"
#include "design/Schrift.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const char* const gerahmtMerkmal = "rivurBlattRahmen";
const char* const radiusMerkmal = "rivurBlattRadius";

// The corner radius a sheet is drawn with (0: square).
qreal radiusVon(const QWidget* blatt) { return blatt ? blatt->property(radiusMerkmal).toReal() : 0; }

// Dims the window a sheet stands over and draws the sheet's shadow on it.
class Hintergrund : public QWidget {
public:
    Hintergrund(QWidget* fenster, QDialog* blatt) : QWidget(fenster), m_blatt(blatt) {
        setObjectName(QStringLiteral("blattHintergrund"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        fenster->installEventFilter(this);
        setGeometry(fenster->rect());
        raise();
        show();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != parentWidget()) return QWidget::eventFilter(o, e);
        if (e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        // A child added or raised later (a page pushed, an overlay shown) would cover the
        // backdrop: it goes on top again once that is done.
        if (e->type() == QEvent::Resize || e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildPolished ||
            e->type() == QEvent::LayoutRequest)
            if (!m_obenGeplant) {
                m_obenGeplant = true;
                QTimer::singleShot(0, this, [this] {
                    m_obenGeplant = false;
                    raise();
                });
            }
        return QWidget::eventFilter(o, e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), BlattRahmen::abdunkeln.jetzt());
        if (!m_blatt || !m_blatt->isVisible()) return;
        // A soft shadow around the sheet: a few widening, fading rounded rectangles.
        const QRect blatt(mapFromGlobal(m_blatt->mapToGlobal(QPoint(0, 0))), m_blatt->size());
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const bool dunkel = istDunkel(Darstellung::aktuell().erscheinung());
        const qreal ecke = std::max<qreal>(10, radiusVon(m_blatt));
        for (int i = 1; i <= 12; ++i) {
            const double a = (dunkel ? 0.05 : 0.025) * (1.0 - (i - 1) / 12.0);
            p.setBrush(QColor(0, 0, 0, int(a * 255)));
            p.drawRoundedRect(QRectF(blatt).adjusted(-i, -i + 4, i, i + 4), ecke + i, ecke + i);
        }
    }

private:
    QPointer<QDialog> m_blatt;
    bool m_obenGeplant = false;
};

// The sheet's edge, above its content.
class Kante : public QWidget {
public:
    explicit Kante(QWidget* blatt) : QWidget(blatt) {
        setObjectName(QStringLiteral("blattKante"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(blatt->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor c = BlattRahmen::kante.jetzt();
        if (const qreal r = radiusVon(parentWidget()); r > 0) {
            p.setRenderHint(QPainter::Antialiasing);
            p.strokePath(abgerundet(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r), QPen(c, 1));
            return;
        }
        p.fillRect(QRect(0, 0, width(), 1), c);
        p.fillRect(QRect(0, height() - 1, width(), 1), c);
        p.fillRect(QRect(0, 1, 1, height() - 2), c);
        p.fillRect(QRect(width() - 1, 1, 1, height() - 2), c);
    }
};

const char* const kleinMerkmal = "rivurBlattKlein";
// The largest frame measured around the sheet's window.
const char* const fensterrahmenMerkmal = "rivurBlattFensterrahmen";

BlattRahmen::RahmenMass& rahmenMass() {
    static BlattRahmen::RahmenMass mass;
    return mass;
}

// The frame around the sheet's window as it is now.
QSize gemessenerRahmen(const QDialog* blatt) {
    if (const BlattRahmen::RahmenMass& mass = rahmenMass()) return mass(*blatt);
    return blatt->frameGeometry().size() - blatt->size();
}
// The sheet's own minimum and maximum, and what the frame last set in their place.
const char* const eigenMin = "rivurBlattEigenMin";
const char* const eigenMax = "rivurBlattEigenMax";
const char* const gesetztMin = "rivurBlattGesetztMin";
const char* const gesetztMax = "rivurBlattGesetztMax";

// The sheet's own limit: what it has now, unless that is what the frame set last.
QSize eigeneGrenze(QDialog* blatt, const char* eigen, const char* gesetzt, QSize jetzt) {
    const QVariant g = blatt->property(gesetzt);
    if (!g.isValid() || g.toSize() != jetzt) blatt->setProperty(eigen, jetzt);
    return blatt->property(eigen).toSize();
}

// The window a sheet stands over: its parent's window, not the sheet itself.
QWidget* fensterVon(const QDialog* blatt) {
    QWidget* eltern = blatt->parentWidget();
    QWidget* fenster = eltern ? eltern->window() : nullptr;
    return fenster == blatt ? nullptr : fenster;
}

// Qt's own dialogs (files, printing, colours), laid out for the size they ask for.
bool istQtDialog(const QWidget* w) {
    return w->inherits("QFileDialog") || w->inherits("QAbstractPrintDialog") || w->inherits("QPageSetupDialog") ||
           w->inherits("QColorDialog");
}

// The window whose room a sheet takes: the one it stands over. Qt's own dialogs, and the dialogs
// they open in turn (the printer's properties, the print dialog's file picker), take the room of
// the window below every sheet: they keep the size their controls need, which a small sheet or
// the print dialog under them would squeeze.
QWidget* raumFensterVon(const QDialog* blatt) {
    QWidget* fenster = fensterVon(blatt);
    bool eigenes = istQtDialog(blatt);
    while (auto* unten = qobject_cast<QDialog*>(fenster)) {
        eigenes = eigenes || istQtDialog(unten);
        QWidget* darunter = eigenes ? fensterVon(unten) : nullptr;
        if (!darunter) break;
        fenster = darunter;
    }
    return fenster;
}

// The room of a sheet over `fenster`. Over a sheet that is the sheet below, unless the new one is
// larger by its own minimum `eigenMinimum` (a setup sheet over a shorter settings sheet): then the room of the
// window below both, so that it keeps its minimum and is placed over the sheet's middle there.
QRect raumFuer(QWidget* fenster, QSize eigenMinimum, QSize rahmen) {
    const QRect r = BlattRahmen::raum(fenster);
    const auto* unten = qobject_cast<const QDialog*>(fenster);
    if (!unten || r.isEmpty()) return r;
    const QSize platz = r.size() - rahmen;
    if (eigenMinimum.width() <= platz.width() && eigenMinimum.height() <= platz.height()) return r;
    QWidget* darunter = fensterVon(unten);
    return darunter ? BlattRahmen::raum(darunter) : r;
}

// Qt's file dialog: its detail columns (size, type, date) as wide as their entries, so that
// "Verzeichnis" and "235 KiB" show whole, the name taking the rest. It builds its widgets when it
// opens (a native dialog has none). Qt 6.4: the list is found by its private object name.
// It opens at least `BlattRahmen::dateiGroesse` large, so that a dozen rows and whole names show
// (within its room).
void dateispaltenEinrichten(QDialog* blatt) {
    if (!blatt->inherits("QFileDialog")) return;
    auto* liste = blatt->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!liste || liste->property("rivurSpalten").toBool()) return;
    liste->setProperty("rivurSpalten", true);
    blatt->resize(blatt->size().expandedTo(BlattRahmen::dateiGroesse));
    QHeaderView* kopf = liste->header();
    kopf->setStretchLastSection(false);
    kopf->setSectionResizeMode(QHeaderView::ResizeToContents);
    kopf->setSectionResizeMode(0, QHeaderView::Stretch);
}

// A sheet's scroll area that stood at its end keeps its end in view when its viewport gets
// shorter (the window, and with it the sheet's room, shrank): what lay at its foot, mostly the
// sheet's actions, stays in view instead of sliding below the sheet's edge. It watches the
// viewport through a pointer of its own, since it still runs while the scroll area is destroyed.
const char* const endeMerkmal = "rivurBlattEndeHalten";

class EndeHalter : public QObject {
public:
    explicit EndeHalter(QScrollArea* flaeche)
        : QObject(flaeche), m_sicht(flaeche->viewport()), m_leiste(flaeche->verticalScrollBar()) {
        m_sicht->installEventFilter(this);
        connect(m_leiste, &QScrollBar::rangeChanged, this, [this](int, int hoechstens) {
            if (m_halten && m_leiste) m_leiste->setValue(hoechstens);
        });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Runs before the scroll area takes the new size, so the bar still holds the old range.
        if (o != m_sicht || e->type() != QEvent::Resize || !m_leiste) return false;
        const auto* r = static_cast<QResizeEvent*>(e);
        const bool amEnde = m_leiste->maximum() > 0 && m_leiste->value() == m_leiste->maximum();
        if (!amEnde || r->size().height() >= r->oldSize().height()) return false;
        m_halten = true;
        // The content laid out again at the new width may change the range once more in this turn.
        QTimer::singleShot(0, this, [this] {
            m_halten = false;
            if (m_leiste) m_leiste->setValue(m_leiste->maximum());
        });
        return false;
    }

private:
    QPointer<QWidget> m_sicht;
    QPointer<QScrollBar> m_leiste;
    bool m_halten = false;
};

// Every scroll area of the sheet, also one a page pushed later brought, keeps its end.
void endenHalten(QDialog* blatt) {
    for (QScrollArea* f : blatt->findChildren<QScrollArea*>())
        if (!f->property(endeMerkmal).toBool()) {
            f->setProperty(endeMerkmal, true);
            new EndeHalter(f);
        }
}

// Makes an open sheet the active window with the keyboard in it: the window manager (or the
// display without one) may leave the window under it active, and a sheet opened inside a press
// (a double-click's second) gets its activation taken again by the release that follows.
// Nothing happens where another sheet or question has opened over it meanwhile.
void tastaturGeben(QDialog* blatt) {
    if (!blatt || !blatt->isVisible()) return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != blatt) return;
    if (QApplication::activePopupWidget()) return;
    blatt->raise();
    if (!blatt->isActiveWindow()) {
        // On X a sheet opened by a double-click may stay inactive with the window under it
        // keeping the keyboard (seen without a window manager), and asking the sheet alone
        // did not change it there. The window under it is asked first (Qt hands a blocked
        // window's activation on to the modal window over it), then the sheet.
        if (QWidget* unten = fensterVon(blatt)) unten->activateWindow();
        blatt->activateWindow();
    }
    // The keyboard in the sheet: where the sheet put it, else its first control.
    QWidget* ziel = blatt->focusWidget();
    if (!ziel || !ziel->isVisible() || !ziel->isEnabled()) {
        ziel = nullptr;
        for (QWidget* w = blatt->nextInFocusChain(); w && w != blatt; w = w->nextInFocusChain())
            if (w->window() == blatt && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                ziel = w;
                break;
            }
    }
    if (ziel && !ziel->hasFocus()) ziel->setFocus(Qt::ActiveWindowFocusReason);
}

// Gives a sheet the keyboard once the event loop runs, and asks again while the sheet is not
// active for a moment after it opened (the display may still be handing the keyboard around:
// the window under it taking it back for the press or release that opened the sheet). Goes
// with the sheet.
class Tastaturgeber : public QObject {
public:
    explicit Tastaturgeber(QDialog* blatt) : QObject(blatt), m_blatt(blatt) {
        m_uhr.setInterval(100);
        connect(&m_uhr, &QTimer::timeout, this, [this] {
            if (!m_blatt || m_blatt->isActiveWindow() || ++m_runden > 15) {
                m_uhr.stop();
                return;
            }
            tastaturGeben(m_blatt);
        });
        QTimer::singleShot(0, this, [this] {
            tastaturGeben(m_blatt);
            m_uhr.start();
        });
    }

private:
    QPointer<QDialog> m_blatt;
    QTimer m_uhr;
    int m_runden = 0;
};

class Rahmenhueter : public QObject {
public:
    explicit Rahmenhueter(QDialog* blatt) : QObject(blatt), m_blatt(blatt) {
        m_kante = new Kante(blatt);
        m_kante->show();
        blatt->installEventFilter(this);
        if (blatt->isVisible()) geoeffnet();
    }
    ~Rahmenhueter() override { delete m_hintergrund; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_fenster) {
            // The window changed: the sheet fits its room again.
            if ((e->type() == QEvent::Resize || e->type() == QEvent::Move) && m_blatt->isVisible()) einpassenPlanen();
            return false;
        }
        if (o != m_blatt) return false;
        switch (e->type()) {
        case QEvent::Show: geoeffnet(); break;
        case QEvent::Hide:
            delete m_hintergrund;
            if (m_fenster) m_fenster->removeEventFilter(this);
            m_fenster = nullptr;
            break;
        case QEvent::Resize: maskeSetzen(); [[fallthrough]];
        case QEvent::Move:
            m_kante->setGeometry(m_blatt->rect());
            if (m_hintergrund) m_hintergrund->update();
            break;
        case QEvent::LayoutRequest:
            // Its content asks for another size: it still keeps to its room.
            if (m_blatt->isVisible()) einpassenPlanen();
            break;
        case QEvent::ChildAdded:
            QTimer::singleShot(0, m_kante, [k = QPointer<QWidget>(m_kante)] {
                if (k) k->raise();
            });
            break;
        default:
            if (Darstellung::istWechsel(e)) m_kante->update();
            break;
        }
        return false;
    }

private:
    // A rounded sheet is cut to its shape, so that its corners show what lies below also where
    // the display does not composite.
    void maskeSetzen() {
        const qreal r = radiusVon(m_blatt);
        if (r <= 0) return;
        m_blatt->setMask(BlattRahmen::maske(m_blatt->size(), r));
    }

    void geoeffnet() {
        maskeSetzen();
        dateispaltenEinrichten(m_blatt);
        delete m_tastatur.data();
        m_tastatur = new Tastaturgeber(m_blatt);
        m_kante->setGeometry(m_blatt->rect());
        m_kante->raise();
        QWidget* fenster = fensterVon(m_blatt);
        if (!fenster) return;
        if (m_fenster != fenster) {
            if (m_fenster) m_fenster->removeEventFilter(this);
            m_fenster = fenster;
            fenster->installEventFilter(this);
        }
        endenHalten(m_blatt);
        BlattRahmen::einpassen(m_blatt);
        if (!m_hintergrund) m_hintergrund = new Hintergrund(fenster, m_blatt);
    }

    void einpassenPlanen() {
        if (m_geplant) return;
        m_geplant = true;
        QTimer::singleShot(0, this, [this] {
            m_geplant = false;
            if (!m_blatt->isVisible()) return;
            endenHalten(m_blatt);
            BlattRahmen::einpassen(m_blatt);
        });
    }

    QDialog* m_blatt;
    Kante* m_kante;
    QPointer<Tastaturgeber> m_tastatur;
    QPointer<Hintergrund> m_hintergrund;
    QPointer<QWidget> m_fenster;
    bool m_geplant = false;
};

class Ueberall : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType())
            if (auto* d = qobject_cast<QDialog*>(o);
                d && d->isWindow() && d->parentWidget() && d->windowModality() != Qt::NonModal)
                BlattRahmen::anbringen(d);
        return false;
    }
};
// The emphasis of a head's places, the same in every sheet: the cancel place in the body font,
// the confirm place in it semibold (its buttons and whatever they hold).
const char* const nebenaktionMerkmal = "rivurNebenaktion";

void platzSchrift(QWidget* platz, bool bestaetigen) {
    if (!platz) return;
    const QFont schrift =
        bestaetigen ? RivurSchrift::stil(Textstil::text, QFont::DemiBold) : RivurSchrift::stil(Textstil::text);
    platz->setFont(schrift);
    const QFont neben = RivurSchrift::stil(Textstil::text);
    auto setzen = [&](QAbstractButton* k) { k->setFont(k->property(nebenaktionMerkmal).toBool() ? neben : schrift); };
    if (auto* k = qobject_cast<QAbstractButton*>(platz)) setzen(k);
    for (QAbstractButton* k : platz->findChildren<QAbstractButton*>()) setzen(k);
}

}  // namespace

void BlattRahmen::anbringen(QDialog* blatt) {
    if (!blatt || gerahmt(blatt)) return;
    blatt->setProperty(gerahmtMerkmal, true);
    // Qt 6.4: its own dialogs (files, printing, colours) are laid out for the size they ask for:
    // they keep it, also over a sheet, whose size would spread their few fields apart.
    if (istQtDialog(blatt)) klein(blatt);
    new Rahmenhueter(blatt);
}

bool BlattRahmen::gerahmt(const QDialog* blatt) { return blatt && blatt->property(gerahmtMerkmal).toBool(); }

void BlattRahmen::klein(QDialog* blatt) {
    if (blatt) blatt->setProperty(kleinMerkmal, true);
}

bool BlattRahmen::istKlein(const QDialog* blatt) { return blatt && blatt->property(kleinMerkmal).toBool(); }

void BlattRahmen::rund(QDialog* blatt, qreal radius) {
    if (!blatt) return;
    blatt->setProperty(radiusMerkmal, radius);
    if (radius > 0) blatt->setMask(maske(blatt->size(), radius));
    blatt->update();
}

qreal BlattRahmen::radius(const QDialog* blatt) { return radiusVon(blatt); }

QRegion BlattRahmen::maske(QSize groesse, qreal radius) {
    return QRegion(abgerundet(QRectF(QPointF(0, 0), groesse), radius).toFillPolygon().toPolygon());
}

QRect BlattRahmen::raum(const QWidget* fenster) {
    if (!fenster) return {};
    fenster = fenster->window();
    // A sheet over a sheet lies on it, frame and all.
    if (qobject_cast<const QDialog*>(fenster)) return fenster->frameGeometry();
    QRect r(fenster->mapToGlobal(QPoint(0, 0)), fenster->size());
    if (const auto* leiste = fenster->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
        leiste && leiste->isVisible() && !leiste->isNativeMenuBar())
        r.setTop(r.top() + leiste->geometry().bottom() + 1);
    return r.adjusted(rand, rand, -rand, -rand);
}

void BlattRahmen::einpassen(QDialog* blatt) {
    QWidget* fenster = blatt ? raumFensterVon(blatt) : nullptr;
    if (!fenster) return;
    if (raum(fenster).isEmpty()) return;
    // The window's frame (a title bar) takes its share of the room too. The largest frame measured
    // holds: a window manager may draw a window of a fixed size without its resize handle (openbox
    // does), so a sheet fitted to exactly its room gets a smaller frame, the room that frees lets it
    // grow again and the handle comes back; measured anew at each fitting, the sheet would move by
    // half the handle each time a dialog opened or closed over it.
    const QSize rahmen = gemessenerRahmen(blatt).expandedTo(blatt->property(fensterrahmenMerkmal).toSize());
    blatt->setProperty(fensterrahmenMerkmal, rahmen);
    const QSize eigenMinimum = eigeneGrenze(blatt, eigenMin, gesetztMin, blatt->minimumSize());
    const QSize eigenMaximum = eigeneGrenze(blatt, eigenMax, gesetztMax, blatt->maximumSize());
    const QRect r = raumFuer(fenster, eigenMinimum, rahmen);
    const QSize platz = (r.size() - rahmen).expandedTo(QSize(1, 1));
    QSize minimum = eigenMinimum;
    // A sheet over a sheet covers it, unless it is small or cannot be as large.
    const bool ueberBlatt = qobject_cast<QDialog*>(fenster) && !istKlein(blatt);
    if (ueberBlatt) {
        const QSize bedeckt = minimum.expandedTo(fenster->size());
        if (bedeckt.width() <= eigenMaximum.width() && bedeckt.height() <= eigenMaximum.height()) minimum = bedeckt;
    }
    minimum = minimum.boundedTo(platz);
    const QSize maximum = eigenMaximum.boundedTo(platz).expandedTo(minimum);
    blatt->setProperty(gesetztMin, minimum);
    blatt->setProperty(gesetztMax, maximum);
    if (blatt->minimumSize() != minimum) blatt->setMinimumSize(minimum);
    if (blatt->maximumSize() != maximum) blatt->setMaximumSize(maximum);
    const QSize groesse = blatt->size().expandedTo(minimum).boundedTo(maximum);
    if (groesse != blatt->size()) blatt->resize(groesse);
    // Across the window's middle, a third of the free height above; over a sheet on its middle.
    const QRect f = qobject_cast<QDialog*>(fenster) ? fenster->frameGeometry()
                                                    : QRect(fenster->mapToGlobal(QPoint(0, 0)), fenster->size());
    const QSize aussen = groesse + rahmen;
    int x = f.left() + (f.width() - aussen.width()) / 2;
    int y = qobject_cast<QDialog*>(fenster) ? f.top() + (f.height() - aussen.height()) / 2
                                            : r.top() + (r.height() - aussen.height()) / 3;
    x = std::clamp(x, r.left(), std::max(r.left(), r.right() + 1 - aussen.width()));
    y = std::clamp(y, r.top(), std::max(r.top(), r.bottom() + 1 - aussen.height()));
    // A window's position is its frame's.
    if (blatt->pos() != QPoint(x, y)) blatt->move(x, y);
}

std::optional<QString> BlattRahmen::passtNicht(const QDialog* blatt) {
    QWidget* fenster = blatt ? raumFensterVon(blatt) : nullptr;
    if (!fenster || !blatt->isVisible()) return std::nullopt;
    const QString name =
        blatt->objectName().isEmpty() ? QString::fromLatin1(blatt->metaObject()->className()) : blatt->objectName();
    const QVariant eigen = blatt->property(eigenMin);
    const QRect r = raumFuer(fenster, eigen.isValid() ? eigen.toSize() : blatt->minimumSize(),
                             blatt->property(fensterrahmenMerkmal).toSize());
    const QRect g = blatt->frameGeometry();
    if (!r.isEmpty() && !r.contains(g))
        return QStringLiteral("%1 (%2×%3 bei %4,%5) liegt über den Raum des Fensters hinaus (%6×%7 bei %8,%9)")
            .arg(name)
            .arg(g.width())
            .arg(g.height())
            .arg(g.x())
            .arg(g.y())
            .arg(r.width())
            .arg(r.height())
            .arg(r.x())
            .arg(r.y());
    if (QLayout* l = blatt->layout()) {
        const QSize mindestens = l->totalMinimumSize();
        const int hoehe = l->hasHeightForWidth()
                              ? std::max(mindestens.height(), l->totalMinimumHeightForWidth(blatt->width()))
                              : mindestens.height();
        if (mindestens.width() > blatt->width() || hoehe > blatt->height())
            return QStringLiteral("%1 braucht %2×%3 und hat %4×%5: sein Inhalt rollt nicht")
                .arg(name)
                .arg(mindestens.width())
                .arg(hoehe)
                .arg(blatt->width())
                .arg(blatt->height());
    }
    return std::nullopt;
}

void BlattRahmen::rahmenMassSetzen(RahmenMass mass) { rahmenMass() = std::move(mass); }

void BlattRahmen::ueberall() {
    static Ueberall* filter = nullptr;
    if (filter || !qApp) return;
    filter = new Ueberall;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

// ---- BlattKopf ----

BlattKopf::BlattKopf(const QString& titel, QWidget* abbrechen, QWidget* bestaetigen, QWidget* eltern)
    : QWidget(eltern), m_titel(titel), m_abbrechen(abbrechen), m_bestaetigen(bestaetigen) {
    setObjectName(QStringLiteral("blattKopf"));
    setAccessibleName(titel);
    setFont(RivurSchrift::ueberschrift());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (QWidget* w : {abbrechen, bestaetigen})
        if (w) {
            w->setParent(this);
            // A place whose content changes (a button giving way to a spinner) is placed anew.
            w->installEventFilter(this);
        }
    schriftenSetzen();
    ordnen();
}

void BlattKopf::schriftenSetzen() {
    platzSchrift(m_abbrechen, false);
    platzSchrift(m_bestaetigen, m_bestaetigenBetont);
    // The title in the heading font in every sheet, also where the sheet brings its own label.
    if (auto* b = qobject_cast<Beschriftung*>(m_titelFeld.data()))
        b->setzeSchrift(RivurSchrift::ueberschrift);
    else if (m_titelFeld)
        m_titelFeld->setFont(RivurSchrift::ueberschrift());
}

bool BlattKopf::eventFilter(QObject* o, QEvent* e) {
    if ((o == m_abbrechen || o == m_bestaetigen) &&
        (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show || e->type() == QEvent::Hide)) {
        // A taller place (a larger text size) makes the head taller.
        updateGeometry();
        ordnen();
        update();
    }
    return QWidget::eventFilter(o, e);
}

BlattKopf::BlattKopf(QLabel* titel, QWidget* abbrechen, QWidget* bestaetigen, QWidget* eltern)
    : BlattKopf(titel ? titel->text() : QString(), abbrechen, bestaetigen, eltern) {
    m_titelFeld = titel;
    if (titel) {
        titel->setParent(this);
        titel->setAlignment(Qt::AlignCenter);
        titel->setWordWrap(false);
        titel->show();
    }
    schriftenSetzen();
    ordnen();
}

void BlattKopf::setzeBestaetigenBetont(bool betont) {
    m_bestaetigenBetont = betont;
    schriftenSetzen();
    ordnen();
}

QWidget* BlattKopf::platz(const QList<QWidget*>& teile, QWidget* eltern) {
    auto* p = new QWidget(eltern);
    auto* reihe = new QHBoxLayout(p);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(int(Abstand::xs));
    for (QWidget* w : teile) reihe->addWidget(w);
    return p;
}

void BlattKopf::alsNebenaktion(QAbstractButton* knopf) { knopf->setProperty(nebenaktionMerkmal, true); }

void BlattKopf::setzeTitel(const QString& titel) {
    if (titel == m_titel) return;
    m_titel = titel;
    setAccessibleName(titel);
    update();
}

QSize BlattKopf::sizeHint() const {
    // One height on every sheet; a place grown past it (a larger text size) keeps a little air
    // above and below.
    int h = hoehe;
    int b = (m_titelFeld ? m_titelFeld->sizeHint().width() : QFontMetrics(font()).horizontalAdvance(m_titel)) + 32 +
            2 * einzug;
    for (QWidget* w : {m_abbrechen.data(), m_bestaetigen.data()})
        if (w) {
            h = std::max(h, w->sizeHint().height() + 2 * int(Abstand::xxs) + 1);
            b += 2 * w->sizeHint().width();
        }
    return {b, h};
}

QSize BlattKopf::minimumSizeHint() const {
    int b = 0;
    for (QWidget* w : {m_abbrechen.data(), m_bestaetigen.data()})
        if (w) b += w->sizeHint().width() + 8;
    return {b + 32 + 2 * einzug, sizeHint().height()};
}

std::optional<QString> BlattKopf::versetzt(const QDialog* blatt) {
    if (!blatt || !blatt->isVisible()) return std::nullopt;
    for (const BlattKopf* kopf : blatt->findChildren<BlattKopf*>()) {
        if (kopf->window() != blatt || !kopf->isVisible()) continue;
        const QPoint ort = kopf->mapTo(blatt, QPoint(0, 0));
        if (ort == QPoint(0, 0) && kopf->width() == blatt->width() && kopf->height() == kopf->sizeHint().height())
            continue;
        const QString name =
            blatt->objectName().isEmpty() ? QString::fromLatin1(blatt->metaObject()->className()) : blatt->objectName();
        return QStringLiteral("%1: der Kopf „%2“ steht bei %3,%4 mit %5×%6 statt bündig oben über %7 Breite")
            .arg(name, kopf->titel())
            .arg(ort.x())
            .arg(ort.y())
            .arg(kopf->width())
            .arg(kopf->height())
            .arg(blatt->width());
    }
    return std::nullopt;
}

QRect BlattKopf::titelRechteck() const {
    int seite = 0;
    for (QWidget* w : {m_abbrechen.data(), m_bestaetigen.data()})
        if (w && w->isVisibleTo(const_cast<BlattKopf*>(this))) seite = std::max(seite, w->sizeHint().width() + 8);
    // Above the divider, clear of the places on both sides.
    const QRect innen = rect().adjusted(einzug + seite, 0, -einzug - seite, -1);
    const QFontMetrics fm(m_titelFeld ? m_titelFeld->font() : font());
    const QString ganz = m_titelFeld ? m_titelFeld->text() : m_titel;
    const QString t = fm.elidedText(ganz, Qt::ElideRight, std::max(0, innen.width()));
    const int breite = std::min(fm.horizontalAdvance(t) + (m_titelFeld ? 2 : 0), std::max(0, innen.width()));
    return {rect().center().x() - breite / 2 + (rect().width() % 2 == 0 ? 1 : 0), innen.top(), breite, innen.height()};
}

void BlattKopf::ordnen() {
    // The places centred in the height above the divider, `einzug` in from the sides.
    const int h = (height() > 0 ? height() : sizeHint().height()) - 1;
    if (m_titelFeld) m_titelFeld->setGeometry(titelRechteck());
    if (m_abbrechen) {
        const QSize s = m_abbrechen->sizeHint();
        m_abbrechen->setGeometry(einzug, (h - s.height()) / 2, s.width(), s.height());
    }
    if (m_bestaetigen) {
        const QSize s = m_bestaetigen->sizeHint();
        m_bestaetigen->setGeometry(width() - einzug - s.width(), (h - s.height()) / 2, s.width(), s.height());
    }
}

void BlattKopf::resizeEvent(QResizeEvent*) { ordnen(); }

bool BlattKopf::event(QEvent* e) {
    // A child whose size hint changed (a new title, a button giving way to a spinner).
    if (e->type() == QEvent::LayoutRequest) {
        ordnen();
        update();
    }
    return QWidget::event(e);
}

void BlattKopf::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (Darstellung::istWechsel(e)) {
        setFont(RivurSchrift::ueberschrift());
        schriftenSetzen();
        updateGeometry();
        ordnen();
        update();
    }
}

void BlattKopf::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(trennlinie(), RivurFarbe::linie.jetzt());
    if (m_titelFeld) return;
    p.setFont(font());
    p.setPen(RivurFarbe::text.jetzt());
    const QRect r = titelRechteck();
    const QString t = QFontMetrics(font()).elidedText(m_titel, Qt::ElideRight, r.width() + 1);
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, t);
}

// ---- FrageBlatt ----

FrageBlatt::FrageBlatt(const QString& titel, const QString& text, const QList<Aktion>& aktionen,
                       const QString& standard, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(titel);
    setAccessibleName(titel);
    setFixedWidth(breite);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 22, 24, 12);
    spalte->setSpacing(0);
    m_titel = (new Beschriftung(titel, RivurSchrift::ueberschrift, RivurFarbe::text, this))
                  ->benannt(QStringLiteral("frageTitel"));
    m_titel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    spalte->addWidget(m_titel);
    m_text = (new Beschriftung(text, RivurSchrift::klein, RivurFarbe::textLeise, this))
                 ->benannt(QStringLiteral("frageText"));
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Without a message the buttons follow the title at once: no line is kept for it.
    if (!text.isEmpty()) spalte->addSpacing(textAbstand);
    m_text->setVisible(!text.isEmpty());
    spalte->addWidget(m_text);
    spalte->addSpacing(knopfAbstand);

    // Cancel first (the leading place), then the others in their order, the default last.
    QList<Aktion> ordnung;
    for (const Aktion& a : aktionen)
        if (a.rolle == Rolle::abbrechen) ordnung.append(a);
    for (const Aktion& a : aktionen)
        if (a.rolle != Rolle::abbrechen) ordnung.append(a);
    QString standardName = standard;
    if (standardName.isEmpty())
        for (const Aktion& a : aktionen)
            if (a.rolle == Rolle::annehmen) {
                standardName = a.name;
                break;
            }
    if (standardName.isEmpty())
        for (const Aktion& a : aktionen)
            if (a.rolle != Rolle::abbrechen) {
                standardName = a.name;
                break;
            }
    // The default action takes the trailing place unless it cancels.
    for (qsizetype i = 0; i < ordnung.size(); ++i)
        if (ordnung[i].name == standardName && ordnung[i].rolle != Rolle::abbrechen) {
            ordnung.append(ordnung.takeAt(i));
            break;
        }

    auto* reihe = new QHBoxLayout;
    m_reihe = reihe;
    reihe->setSpacing(int(Abstand::xs));
    reihe->addStretch(1);
    for (const Aktion& a : ordnung) {
        auto* k = new QPushButton(a.text, this);
        k->setObjectName(a.name);
        k->setAutoDefault(false);
        // One size and weight for every action; the colour says what it does: destructive in
        // the destructive colour, cancelling in the text colour, the others in the tint.
        textKnopf(k, a.rolle == Rolle::zerstoerend ? RivurFarbe::fehler
                     : a.rolle == Rolle::abbrechen ? RivurFarbe::text
                                                   : RivurFarbe::gold);
        k->setProperty("rivurRolle", int(a.rolle));
        connect(k, &QPushButton::clicked, this, [this, name = a.name] { waehlen(name); });
        reihe->addWidget(k);
        m_knoepfe.append(k);
        if (a.name == standardName) {
            m_standard = k;
            k->setDefault(true);
        }
        if (a.rolle == Rolle::abbrechen && !m_abbrechen) m_abbrechen = k;
    }
    reihe->addStretch(1);
    spalte->addLayout(reihe);
    BlattRahmen::anbringen(this);
    BlattRahmen::rund(this, radius);
    einrichten();
}

void FrageBlatt::einrichten() {
    // Every button in the body font at one width, the widest label's, and one height.
    const QFont schrift = RivurSchrift::stil(Textstil::text);
    int breiteste = 0;
    for (QPushButton* k : std::as_const(m_knoepfe)) {
        k->setFont(schrift);
        k->setMinimumWidth(0);
        breiteste = std::max(breiteste, k->sizeHint().width());
    }
    // Side by side at one width where they fit so; else each at its own width; where even that
    // is too wide for the row, one above the other across the card (the default on top, cancel at
    // the foot). A label is never cut.
    const int platz = breite - 48 - int(Abstand::xs) * std::max<int>(0, int(m_knoepfe.size()) - 1);
    int summe = 0;
    for (QPushButton* k : std::as_const(m_knoepfe)) summe += k->sizeHint().width();
    const int n = std::max<int>(1, int(m_knoepfe.size()));
    const bool gleich = breiteste * n <= platz;
    const bool untereinander = summe > platz;
    if (m_reihe) m_reihe->setDirection(untereinander ? QBoxLayout::BottomToTop : QBoxLayout::LeftToRight);
    for (QPushButton* k : std::as_const(m_knoepfe)) {
        k->setMinimumWidth(untereinander ? breite - 48 : gleich ? breiteste : 0);
        k->setFixedHeight(int(Ziel::l));
    }
    // The height its title, message and buttons take at its width, no more: a window would take
    // its height from the layout's hint, which wraps the message narrower than the sheet (taller,
    // with the rest spread as empty bands).
    if (QLayout* l = layout()) {
        l->invalidate();
        const int hoehe = l->hasHeightForWidth() ? l->totalHeightForWidth(breite) : l->totalSizeHint().height();
        setFixedHeight(hoehe);
    }
}

QPushButton* FrageBlatt::knopf(const QString& name) const {
    for (QPushButton* k : m_knoepfe)
        if (k->objectName() == name) return k;
    return nullptr;
}

void FrageBlatt::waehlen(const QString& name) {
    m_antwort = name;
    QPushButton* k = knopf(name);
    const bool bricht = k && k->property("rivurRolle").toInt() == int(Rolle::abbrechen);
    done(bricht ? QDialog::Rejected : QDialog::Accepted);
}

void FrageBlatt::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (e->key() == Qt::Key_Escape) {
            if (m_abbrechen)
                waehlen(m_abbrechen->objectName());
            else
                reject();
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (m_standard && m_standard->isEnabled()) m_standard->click();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void FrageBlatt::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (Darstellung::istWechsel(e) && !m_richtetEin) {
        // A new text size: the buttons and the height follow.
        m_richtetEin = true;
        einrichten();
        m_richtetEin = false;
        update();
    }
}

void FrageBlatt::paintEvent(QPaintEvent*) {
    // The card; its edge is the frame's, along the same corners.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(abgerundet(QRectF(rect()), radius), RivurFarbe::karte.jetzt());
}

// ---- Popover ----

Popover::Popover(QWidget* eltern) : QFrame(eltern, Qt::Popup) {
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, pfeilHoehe, 0, 0);
}

QPainterPath Popover::umriss() const {
    const QRectF koerper = QRectF(rect()).adjusted(0.5, pfeilHoehe + 0.5, -0.5, -0.5);
    QPainterPath pfad = abgerundet(koerper, radius);
    const qreal mitte = std::clamp<qreal>(m_pfeilX, radius + pfeilBreite / 2.0, width() - radius - pfeilBreite / 2.0);
    QPainterPath pfeil;
    pfeil.moveTo(mitte - pfeilBreite / 2.0, koerper.top() + 1);
    pfeil.lineTo(mitte, 0.5);
    pfeil.lineTo(mitte + pfeilBreite / 2.0, koerper.top() + 1);
    pfeil.closeSubpath();
    return pfad.united(pfeil).simplified();
}

void Popover::zeigenUnter(QWidget* anker, QSize groesse) {
    const QPoint unten = anker->mapToGlobal(QPoint(anker->width() / 2, anker->height()));
    const QRect fenster = anker->window()->geometry();
    setFixedSize(groesse);
    int x = unten.x() - width() / 2;
    x = std::clamp(x, fenster.left() + 8, std::max(fenster.left() + 8, fenster.right() - 8 - width()));
    m_pfeilX = unten.x() - x;
    move(x, unten.y());
    setMask(QRegion(umriss().toFillPolygon().toPolygon()));
    show();
}

void Popover::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    setMask(QRegion(umriss().toFillPolygon().toPolygon()));
}

void Popover::changeEvent(QEvent* e) {
    QFrame::changeEvent(e);
    if (Darstellung::istWechsel(e)) update();
}

void Popover::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath u = umriss();
    // The window's background, on which the cards inside stand out.
    p.fillPath(u, RivurFarbe::grund.jetzt());
    p.setPen(QPen(BlattRahmen::kante.jetzt(), 1));
    p.drawPath(u);
}
