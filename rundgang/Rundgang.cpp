#include "Rundgang.h"

#include "RundgangUhr.h"
#include "design/AuswahlPille.h"
#include "design/Bewegung.h"
#include "design/Blatt.h"
#include "design/Datumsfeld.h"
#include "design/Knopfname.h"
#include "design/Darstellung.h"
#include "design/Uebergang.h"
#include "design/Zustandsknopf.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextStream>
#include <QtConcurrent/QtConcurrentRun>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// The pause after each change, for images, layouts and queued work.
constexpr int ruhePause = 80;
// How long a step may take to reach its state: generous, since a loaded machine (the suite
// beside the tour's parts) slows the demo's reading and the first paint of a new application.
constexpr int hoechstens = 20000;

QString html(const QString& text) { return text.toHtmlEscaped(); }

// The button's corner a menu opened at, and where the menu then stood, as properties of the menu.
constexpr const char* menuePunkt = "rundgangMenuePunkt";
constexpr const char* menueStand = "rundgangMenueStand";

// Whether the button's menu stands at the button where it is now: opened by the tour at the
// corner the button has now; a menu opened otherwise (or moved since) only touching it.
bool amKnopf(const QToolButton* knopf) {
    const QMenu* menue = knopf->menu();
    const QVariant punkt = menue->property(menuePunkt);
    if (punkt.isValid() && menue->property(menueStand).toPoint() == menue->pos())
        return punkt.toPoint() == knopf->mapToGlobal(QPoint(0, knopf->height()));
    const QRect flaeche(knopf->mapToGlobal(QPoint(0, 0)), knopf->size());
    return menue->geometry().intersects(flaeche.adjusted(-2, -2, 2, 2));
}

QString erscheinungsTitel(const QString& e) {
    return e == QStringLiteral("dunkel") ? QStringLiteral("dunkel") : QStringLiteral("hell");
}
}  // namespace

const QList<Rundgang::Groesse>& Rundgang::groessen() {
    static const QList<Groesse> g{{1280, 820}, {960, 640}};
    return g;
}

QStringList Rundgang::erscheinungen() {
    // RIVUR_RUNDGANG_ERSCHEINUNG=hell|dunkel: one appearance only (two processes run the tour in half the time).
    const QString nur = qEnvironmentVariable("RIVUR_RUNDGANG_ERSCHEINUNG");
    if (nur == QLatin1String("hell") || nur == QLatin1String("dunkel")) return {nur};
    return {QStringLiteral("hell"), QStringLiteral("dunkel")};
}

QString Rundgang::dateiName(const Schritt& schritt, const Groesse& groesse, const QString& erscheinung) {
    return schritt.name + QLatin1Char('_') + groesse.name() + QLatin1Char('_') + erscheinung + QStringLiteral(".png");
}

QStringList Rundgang::dateien(const QList<Schritt>& schritte) {
    QStringList namen;
    for (const QString& e : erscheinungen())
        for (const Schritt& s : schritte)
            for (const Groesse& g : groessen()) namen << dateiName(s, g, e);
    return namen;
}

QList<Schritt> Rundgang::teil(const QList<Schritt>& schritte, int teil, int anzahl) {
    if (anzahl <= 1) return schritte;
    // Where a new application starts: a step whose start is not the plain one, and a plain step
    // after such a step.
    QList<qsizetype> anfaenge{0};
    for (qsizetype i = 1; i < schritte.size(); ++i)
        if (!schritte[i].start.schlicht() || !schritte[i - 1].start.schlicht()) anfaenge << i;
    anfaenge << schritte.size();
    // Part k ends at the beginning nearest to k/anzahl of the steps.
    auto grenze = [&](int k) -> qsizetype {
        if (k <= 0) return 0;
        if (k >= anzahl) return schritte.size();
        const qsizetype ziel = schritte.size() * k / anzahl;
        qsizetype beste = 0;
        for (qsizetype a : anfaenge)
            if (std::abs(a - ziel) < std::abs(beste - ziel)) beste = a;
        return beste;
    };
    const qsizetype von = grenze(teil - 1);
    const qsizetype bis = grenze(teil);
    return von < bis ? schritte.mid(von, bis - von) : QList<Schritt>{};
}

bool Rundgang::einfarbig(const QImage& bild) {
    if (bild.isNull()) return true;
    const QImage b = bild.convertToFormat(QImage::Format_RGB32);
    const QRgb erste = b.pixel(0, 0);
    for (int y = 0; y < b.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < b.width(); ++x)
            if (zeile[x] != erste) return false;
    }
    return true;
}

Rundgang::Rundgang(QString ordner, RundgangUhr& uhr, Einstellungen& einstellungen, Darstellung& darstellung)
    : m_ordner(std::move(ordner)), m_uhr(uhr), m_einstellungen(einstellungen), m_darstellung(darstellung) {}

void Rundgang::appVerwerfen() {
    m_app.reset();
    // The upload queue keeps its jobs in the data folder, which every application of the tour
    // shares: a job one of them left (a step's upload held on its clock) would run in the next
    // one's listing.
    AppZugang::uploadsVerwerfen();
}

Rundgang::~Rundgang() {
    m_uhr.halten(false);
    m_app.reset();
}

void Rundgang::ruhen(int ms) {
    // Sleeps while nothing happens (the timer wakes it at the end): the tour's processes run side
    // by side with others, and a loop that only asks again would take a core from them.
    QDeadlineTimer ende(ms, Qt::PreciseTimer);
    QTimer wecker;
    wecker.setSingleShot(true);
    wecker.setTimerType(Qt::PreciseTimer);
    wecker.start(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (!ende.hasExpired());
}

void Rundgang::bereich(const QString& roh) {
    m_app->bereichZeigen(roh);
    ruhen(30);
}

void Rundgang::objekt(const std::optional<QUuid>& id) {
    m_app->objektZeigen(id);
    ruhen(30);
}

QWidget* Rundgang::finden(const QString& name) const {
    QWidget* unsichtbar = nullptr;
    for (QWidget* fenster : QApplication::topLevelWidgets()) {
        QList<QWidget*> kandidaten = fenster->findChildren<QWidget*>(name);
        if (fenster->objectName() == name) kandidaten.prepend(fenster);
        for (QWidget* w : kandidaten) {
            if (w->isVisible()) return w;
            if (!unsichtbar) unsichtbar = w;
        }
    }
    return unsichtbar;
}

bool Rundgang::sichtbar(const QString& name) const {
    QWidget* w = finden(name);
    return w && w->isVisible();
}

void Rundgang::klicken(const QString& name) {
    if (auto* knopf = finden<QAbstractButton>(name))
        knopf->click();
    else
        m_fehler << QStringLiteral("Kein Knopf „%1“").arg(name);
}

void Rundgang::tippen(const QString& name, const QString& text) {
    if (auto* feld = finden<QLineEdit>(name)) {
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, text);
    } else {
        m_fehler << QStringLiteral("Kein Feld „%1“").arg(name);
    }
}

void Rundgang::rollen(const QString& name, double anteil) {
    auto* flaeche = finden<QAbstractScrollArea>(name);
    if (!flaeche) {
        m_fehler << QStringLiteral("Keine Rollfläche „%1“").arg(name);
        return;
    }
    if (auto* bereich = qobject_cast<QScrollArea*>(flaeche); bereich && bereich->widget())
        bereich->widget()->adjustSize();
    ruhen(ruhePause);
    QScrollBar* leiste = flaeche->verticalScrollBar();
    leiste->setValue(leiste->minimum() + int(anteil * (leiste->maximum() - leiste->minimum())));
}

void Rundgang::menueOeffnen(const QString& knopf) {
    if (auto* k = finden<QToolButton>(knopf))
        menueOeffnen(k);
    else
        m_fehler << QStringLiteral("Kein Menü an „%1“").arg(knopf);
}

void Rundgang::menueOeffnen(QToolButton* knopf) {
    if (!knopf || !knopf->menu()) {
        m_fehler << QStringLiteral("Kein Menü an „%1“").arg(knopf ? knopf->objectName() : QString());
        return;
    }
    // Sheets stand where the picture has them first, so that a sheet's menu opens beside its
    // button there.
    blaetterMitten();
    const QPoint punkt = knopf->mapToGlobal(QPoint(0, knopf->height()));
    knopf->menu()->setProperty(menuePunkt, punkt);
    if (!m_menueKnoepfe.contains(knopf)) m_menueKnoepfe << knopf;
    // Opened anew, not moved while open: the style places its panel at the corner as it shows.
    knopf->menu()->hide();
    knopf->menu()->popup(punkt);
    knopf->menu()->setProperty(menueStand, knopf->menu()->pos());
}

void Rundgang::kalenderOeffnen(const QString& datumsfeld) {
    auto* feld = finden<Datumsfeld>(datumsfeld);
    if (!feld) {
        m_fehler << QStringLiteral("Kein Datumsfeld „%1“").arg(datumsfeld);
        return;
    }
    blaetterMitten();
    feld->kalenderOeffnen();
}

bool Rundgang::menueAmKnopf(QToolButton* knopf) {
    if (!knopf || !knopf->menu() || !knopf->menu()->isVisible()) return false;
    // Opened at the button's corner where it stands now: a row laid out again after the menu
    // opened (the shared buttons folding into its "…") has moved the button away from it, while
    // the menu still overlaps it. Below or above the button is the menu's own choice.
    if (amKnopf(knopf)) return true;
    menueOeffnen(knopf);
    return false;
}

QStringList Rundgang::menueFehler() const {
    QStringList fehler;
    // The button's corner it opened at is where the button stands as pictured: a row that moved
    // after the menu opened leaves the menu standing away from its button.
    for (const QPointer<QToolButton>& knopf : m_menueKnoepfe)
        if (knopf && knopf->menu() && knopf->menu()->isVisible() && !amKnopf(knopf))
            fehler << QStringLiteral("Das Menü an „%1“ steht nicht an seinem Knopf").arg(knopf->objectName());
    return fehler;
}

void Rundgang::zeileKlicken(const QString& name, int zeile) {
    auto* sicht = finden<QAbstractItemView>(name);
    if (!sicht || !sicht->model() || zeile >= sicht->model()->rowCount()) {
        m_fehler << QStringLiteral("Keine Zeile %1 in „%2“").arg(zeile).arg(name);
        return;
    }
    const QModelIndex index = sicht->model()->index(zeile, 0);
    sicht->scrollTo(index);
    QTest::mouseClick(sicht->viewport(), Qt::LeftButton, {}, sicht->visualRect(index).center());
}

int Rundgang::zeilen(const QString& name) const {
    auto* sicht = finden<QAbstractItemView>(name);
    return sicht && sicht->model() ? sicht->model()->rowCount() : 0;
}

void Rundgang::menueWaehlen(const QString& knopf, const QString& aktion) {
    menueOeffnen(knopf);
    auto* k = finden<QToolButton>(knopf);
    if (!k || !k->menu()) return;
    QMenu* menue = k->menu();
    ruhen(20);
    QAction* gewaehlt = nullptr;
    for (QAction* a : menue->actions())
        if (a->objectName() == aktion) gewaehlt = a;
    menue->hide();
    if (gewaehlt)
        gewaehlt->trigger();
    else
        m_fehler << QStringLiteral("Kein Eintrag „%1“ im Menü an „%2“").arg(aktion, knopf);
}

void Rundgang::pilleWaehlen(const QString& name, const QString& titel) {
    auto* pille = finden<AuswahlPille>(name);
    if (pille)
        for (const AuswahlPille::Option& o : pille->optionen())
            if (o.titel == titel) {
                pille->waehlen(o.wert);
                return;
            }
    m_fehler << QStringLiteral("Keine Wahl „%1“ in „%2“").arg(titel, name);
}

bool Rundgang::bisDahin(const std::function<bool()>& bedingung) { return bisDahin(bedingung, m_frist); }

bool Rundgang::bisDahin(const std::function<bool()>& bedingung, int ms) {
    QDeadlineTimer frist(ms);
    while (!bedingung()) {
        if (frist.hasExpired()) return false;
        // The tour's clock stands: a fade would never let what it shows be painted.
        Uebergang::alleAbschliessen();
        ruhen(10);
    }
    return true;
}

bool Rundgang::kreiselAbwarten() {
    if (!m_uhr.gehalten()) return true;
    // A working button shows its spinner after a short delay, which a held clock would keep
    // open: it is let pass (while the work it belongs to stays held), as the exposé's step does.
    const auto wartet = [] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* k = qobject_cast<Zustandsknopf*>(w);
                k && k->isVisible() && k->zustand().laeuft() && !k->kreiselSichtbar())
                return true;
        return false;
    };
    if (!wartet()) return true;
    const auto frei = m_uhr.frei();
    m_uhr.kurzeFrei(std::max(frei, Zustandsknopf::kreiselVerzug));
    const bool da = bisDahin([&] { return !wartet(); });
    m_uhr.kurzeFrei(frei);
    return da;
}

void Rundgang::vorbereiten(const Start& start) {
    if (m_app && m_schlicht && start.schlicht()) return;
    m_uhr.halten(false);
    if (m_app) {
        aufraeumen();
        ruhen(20);
        appVerwerfen();
        ruhen(20);
    }
    m_app = std::make_unique<AppZugang>(m_uhr, m_einstellungen, start.daten);
    m_schlicht = start.schlicht();
    const Groesse& g = groessen().first();
    QMainWindow& f = m_app->fenster();
    f.move(0, 0);
    f.resize(g.breite, g.hoehe);
    m_app->zeigen();
    ruhen(m_pause);
    if (start.sitzung == Start::Sitzung::angemeldet) {
        m_uhr.halten(start.gehalten);
        m_app->anmelden();
        QDeadlineTimer frist(hoechstens);
        while (!sichtbar(QStringLiteral("appRahmen")) && !frist.hasExpired()) ruhen(10);
    }
}

bool Rundgang::abwarten(const Schritt& schritt) { return abwarten(schritt, m_frist); }

bool Rundgang::abwarten(const Schritt& schritt, int ms) {
    if (schritt.bereit && !bisDahin([&] { return schritt.bereit(*this); }, ms)) return false;
    if (!kreiselAbwarten()) return false;
    // Images, layouts and queued work of the state reached.
    ruhen(m_pause);
    return true;
}

void Rundgang::aufraeumen() {
    QWidget* haupt = m_app ? &m_app->fenster() : nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == haupt || !w->isVisible()) continue;
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->hide();
    }
}

void Rundgang::blaetterMitten() {
    QWidget& f = m_app->fenster();
    QList<QDialog*> blaetter;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && &f != w && d->isVisible()) blaetter << d;
    // Sheets over sheets after the ones they stand on.
    const auto tiefe = [](QWidget* w) {
        int t = 0;
        for (QWidget* p = w->parentWidget(); p; p = p->window()->parentWidget()) ++t;
        return t;
    };
    std::stable_sort(blaetter.begin(), blaetter.end(),
                     [&tiefe](QDialog* a, QDialog* b) { return tiefe(a) < tiefe(b); });
    for (QDialog* d : blaetter) {
        // A framed sheet stands where the frame puts it, in its room below the menu bar.
        if (BlattRahmen::gerahmt(d)) {
            BlattRahmen::einpassen(d);
            continue;
        }
        const QRect r = f.geometry();
        d->move(r.x() + (r.width() - d->width()) / 2, r.y() + std::max(0, (r.height() - d->height()) / 3));
    }
}

QStringList Rundgang::blattFehler() const {
    QStringList fehler;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && BlattRahmen::gerahmt(d)) {
            if (auto grund = BlattRahmen::passtNicht(d)) fehler << *grund;
            // Every sheet's head in the one place the kit gives it.
            if (auto grund = BlattKopf::versetzt(d)) fehler << *grund;
        }
    return fehler;
}

std::chrono::milliseconds Rundgang::beruhigt() {
    double laengste = Bewegung::Dauer::lang;
    for (const Animation* a : {&Bewegung::sanft(), &Bewegung::folgen(), &Bewegung::schwung(), &Bewegung::federnd(),
                               &Bewegung::druck(), &Bewegung::einrasten()})
        laengste = std::max(laengste, a->dauer());
    // The latest start of a staggered item, and a margin.
    laengste += Bewegung::verzoegerung(5) + 0.1;
    return std::chrono::milliseconds(qint64(std::ceil(laengste * 1000)));
}

QImage Rundgang::aufnehmen(bool kurzinfo) {
    // The kit's transitions read the clock that has just run ahead: each stands at its end.
    Uebergang::alleNachziehen();
    QWidget& f = m_app->fenster();
    QImage bild = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Sheets first, popups and menus over them.
    QList<QWidget*> oben;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &f && w->isVisible() && (kurzinfo || w->windowType() != Qt::ToolTip)) oben << w;
    // A sheet opened from a sheet lies over the one it came from.
    const auto tiefe = [](QWidget* w) {
        int t = 0;
        for (QWidget* p = w->parentWidget(); p; p = p->window()->parentWidget()) ++t;
        return t;
    };
    std::stable_sort(oben.begin(), oben.end(), [&tiefe](QWidget* a, QWidget* b) {
        const auto rang = [](QWidget* w) { return w->windowType() == Qt::ToolTip ? 2 : w->windowType() == Qt::Popup; };
        if (rang(a) != rang(b)) return rang(a) < rang(b);
        return tiefe(a) < tiefe(b);
    });
    QPainter maler(&bild);
    for (QWidget* w : oben) {
        const QPoint ort = w->geometry().topLeft() - f.geometry().topLeft();
        if (auto* d = qobject_cast<QDialog*>(w); d && !BlattRahmen::gerahmt(d)) {
            // A dialog without the sheet frame dims what lies under it a little, as a modal
            // window does (a framed sheet brings its own backdrop).
            maler.fillRect(bild.rect(), QColor(0, 0, 0, 40));
        }
        // A window cut to a shape (a rounded question, the calendar) shows only that, as on a display.
        maler.save();
        if (!w->mask().isEmpty()) maler.setClipRegion(w->mask().translated(ort));
        maler.drawPixmap(ort, w->grab());
        maler.restore();
    }
    return bild;
}

bool Rundgang::laufen(const QList<Schritt>& schritte) {
    if (!QDir().mkpath(m_ordner)) {
        m_fehler << QStringLiteral("Der Ordner „%1“ lässt sich nicht anlegen.").arg(m_ordner);
        return false;
    }
    QList<QFuture<QString>> schreiben;
    for (const QString& erscheinung : erscheinungen()) {
        m_darstellung.setzeVorgabe(erscheinung == QStringLiteral("dunkel") ? Schema::dunkel : Schema::hell);
        // Each appearance starts with a new application, so that no screen keeps colours of the other.
        m_uhr.halten(false);
        appVerwerfen();
        m_schlicht = false;
        for (const Schritt& s : schritte) {
            vorbereiten(s.start);
            QMainWindow& f = m_app->fenster();
            bool erstes = true;
            for (const Groesse& g : groessen()) {
                f.resize(g.breite, g.hoehe);
                if (erstes || s.jeGroesse) {
                    if (!erstes) {
                        aufraeumen();
                        if (s.weg) s.weg(*this);
                        ruhen(ruhePause);
                    }
                    if (s.hin) s.hin(*this);
                    if (!abwarten(s))
                        m_fehler
                            << QStringLiteral("%1 (%2, %3): Zustand nicht erreicht").arg(s.name, g.name(), erscheinung);
                } else {
                    ruhen(ruhePause);
                }
                erstes = false;
                // The kit's transitions run on the standing clock: they end before the picture,
                // and what an ending changes (a bar hidden after its fade) is laid out.
                Uebergang::alleAbschliessen();
                ruhen(20);
                blaetterMitten();
                // The kit's transitions (fades, counts) stand at their ends; what a fade hides
                // at its end is laid out in the pause.
                Uebergang::alleAbschliessen();
                ruhen(20);
                // A menu opened while its row was still moving (a column sliding to its width,
                // buttons taking their titles back) opens again at its button where it stands now.
                for (const QPointer<QToolButton>& knopf : std::as_const(m_menueKnoepfe))
                    if (knopf && knopf->menu() && knopf->menu()->isVisible() && !amKnopf(knopf)) {
                        menueOeffnen(knopf);
                        ruhen(20);
                    }
                // Every running animation (a label's cross-fade, a spinner appearing, a check
                // mark) as it ends, so that a working, finished or failed state shows as a user
                // sees it; the kit's transitions jump to their ends (they read the clock only
                // on their tick).
                QImage bild;
                m_uhr.voraus(beruhigt(), [&] {
                    // Transitions follow the clock on the kit's shared tick: they end here, and
                    // what their ends change is laid out and painted.
                    Uebergang::alleAbschliessen();
                    QCoreApplication::processEvents();
                    bild = aufnehmen(s.kurzinfo);
                    // A menu stands at its button as pictured.
                    for (const QString& f : menueFehler())
                        m_fehler << QStringLiteral("%1 (%2, %3): %4").arg(s.name, g.name(), erscheinung, f);
                });
                // No sheet lies past its window or squeezes its content, and every button shown
                // has its name (each one reported once).
                for (const QString& f : blattFehler())
                    m_fehler << QStringLiteral("%1 (%2, %3): %4").arg(s.name, g.name(), erscheinung, f);
                for (QWidget* w : QApplication::topLevelWidgets())
                    for (const QString& f : unbenannteKnoepfe(w))
                        if (!m_unbenannt.contains(f)) {
                            m_unbenannt.insert(f);
                            m_fehler << QStringLiteral("%1 (%2, %3): %4").arg(s.name, g.name(), erscheinung, f);
                        }
                const QString datei = QDir(m_ordner).filePath(dateiName(s, g, erscheinung));
                // Checked and written beside the next steps.
                schreiben.append(QtConcurrent::run([bild, datei]() -> QString {
                    if (einfarbig(bild)) return datei + QStringLiteral(": leer");
                    if (!bild.save(datei, "PNG")) return datei + QStringLiteral(": nicht geschrieben");
                    return {};
                }));
            }
            aufraeumen();
            if (s.weg) s.weg(*this);
            m_uhr.halten(false);
            ruhen(20);
        }
    }
    m_uhr.halten(false);
    m_app.reset();
    for (QFuture<QString>& f : schreiben)
        if (const QString fehler = f.result(); !fehler.isEmpty()) m_fehler << fehler;
    return indexSchreiben(schritte) && m_fehler.isEmpty();
}

bool Rundgang::indexSchreiben(const QList<Schritt>& schritte) {
    QFile datei(QDir(m_ordner).filePath(QStringLiteral("index.html")));
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        m_fehler << QStringLiteral("index.html: nicht geschrieben");
        return false;
    }
    QTextStream aus(&datei);
    aus << "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>Rundgang</title>\n"
           "<style>body{font-family:sans-serif;margin:16px;background:#f4f4f4}"
           "table{border-collapse:collapse}td,th{padding:6px;vertical-align:top;text-align:left}"
           "tr{border-bottom:1px solid #ccc}img{width:320px;border:1px solid #999;display:block}"
           "figcaption{font-size:12px;color:#333}</style></head><body>\n<h1>Rundgang</"
           "h1>\n<table>\n<tr><th>Bildschirm</th>";
    for (const Groesse& g : groessen())
        for (const QString& e : erscheinungen()) aus << "<th>" << g.name() << ", " << erscheinungsTitel(e) << "</th>";
    aus << "</tr>\n";
    for (const Schritt& s : schritte) {
        aus << "<tr><td><b>" << html(s.name) << "</b><br>" << html(s.zustand) << "</td>";
        for (const Groesse& g : groessen())
            for (const QString& e : erscheinungen()) {
                const QString name = html(dateiName(s, g, e));
                aus << "<td><figure><a href=\"" << name << "\"><img src=\"" << name << "\" alt=\"" << name
                    << "\"></a><figcaption>" << html(s.name) << " · " << html(s.zustand) << " · " << g.name() << " · "
                    << erscheinungsTitel(e) << "</figcaption></figure></td>";
            }
        aus << "</tr>\n";
    }
    aus << "</table>\n</body></html>\n";
    return true;
}
