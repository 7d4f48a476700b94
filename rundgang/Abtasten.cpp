// The crawler: walks the tour's steps and, on each step's screen, does once what a user can do
// there: presses every button and menu entry, opens every menu, drop-down and sheet three times
// and closes it with Escape, picks every option of a choice pill, clicks the first row of every
// list, types into every field. A press
// that leaves the screen is followed by the step's state reached again, so that the next press
// finds the screen fresh. What would leave the process is answered inside it: addresses go to a
// recorder instead of the desktop, file, colour and print dialogs are cancelled before they open,
// "Beenden" closes a window of the tour's own application.
#include "Rundgang.h"

#include "RundgangUhr.h"
#include "design/AuswahlPille.h"
#include "design/Darstellung.h"
#include "design/Knopf.h"
#include "design/Uebergang.h"
#include "kern/Einstellungen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <utility>

// Takes the addresses the application hands to the desktop (a browser, the mail program).
class AdressFaenger : public QObject {
    Q_OBJECT
public:
    int anzahl = 0;
public slots:
    void oeffnen(const QUrl& adresse) {
        ++anzahl;
        std::printf("abtasten:   Adresse %s\n", qPrintable(adresse.scheme()));
    }
};

namespace {

// How long the state may take to come back in place before the step is reached on a new
// application instead (a press may have changed what the step's way there relies on).
constexpr int rueckFrist = 5000;
// How long a step's way away waits for what it closes.
constexpr int wegFrist = 1000;
// Typed into each field and taken out again.
const QString probe = QStringLiteral("Probe 12 äß");

enum class Art { leiste, menue, auswahl, pille, eintrag, knopf, zeile, feld };

struct Ziel {
    QString schluessel;
    Art art;
    QString text;  // for the log: the button's text, the field's kind
};

// What a press opened.
enum class Geoeffnet { nichts, popup, blatt, fenster };

// One step of an object's path below its window: its name (else its class) and, where siblings
// share it, its place among them.
QString stufe(const QObject* o) {
    const QString name =
        o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
    int stelle = 0;
    if (const QObject* eltern = o->parent();
        eltern && !(o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()))
        for (const QObject* k : eltern->children()) {
            if (k == o) break;
            if (k->metaObject() == o->metaObject() && k->objectName() == o->objectName()) ++stelle;
        }
    return stelle ? name + QLatin1Char('#') + QString::number(stelle) : name;
}

// Where a widget stands in its window, the same for the same screen built again.
QString schluessel(const QWidget* w) {
    QStringList teile;
    for (const QWidget* x = w; x; x = x->parentWidget()) {
        teile.prepend(stufe(x));
        if (x->isWindow()) break;
    }
    return teile.join(QLatin1Char('/'));
}

QString aktionsName(const QAction* a) {
    if (!a->objectName().isEmpty()) return a->objectName();
    QString t = a->text();
    return t.remove(QLatin1Char('&'));
}

// Whether window `w` lies below window `ahn` (a sheet of a sheet of it).
bool liegtUnter(const QWidget* w, const QWidget* ahn) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p->window() == ahn) return true;
    return false;
}

QList<QWidget*> offeneFenster() {
    QList<QWidget*> offen;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Desktop) offen << w;
    return offen;
}

// The windows a user can reach: an open popup alone, else every window no modal sheet blocks.
QList<QWidget*> erreichbareFenster() {
    if (QWidget* popup = QApplication::activePopupWidget()) return {popup};
    const QList<QWidget*> offen = offeneFenster();
    QList<QWidget*> frei;
    for (QWidget* f : offen) {
        if (f->windowType() == Qt::Popup) continue;
        bool gesperrt = false;
        for (QWidget* d : offen) {
            if (d == f || d->windowModality() == Qt::NonModal || liegtUnter(f, d)) continue;
            if (d->windowModality() == Qt::ApplicationModal || liegtUnter(d, f)) gesperrt = true;
        }
        if (!gesperrt) frei << f;
    }
    return frei;
}

QList<QPointer<QWidget>> merken(const QList<QWidget*>& fenster) {
    QList<QPointer<QWidget>> liste;
    for (QWidget* f : fenster) liste << f;
    return liste;
}

QList<QWidget*> neueFenster(const QList<QPointer<QWidget>>& vorher) {
    QList<QWidget*> neu;
    for (QWidget* f : offeneFenster()) {
        bool bekannt = false;
        for (const QPointer<QWidget>& v : vorher) bekannt = bekannt || v == f;
        if (!bekannt) neu << f;
    }
    return neu;
}

QStringList eintraegeVon(const QMenu* m) {
    QStringList namen;
    for (const QAction* a : m->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->menu()) namen << aktionsName(a);
    return namen;
}

QMenu* neuesMenue(const QList<QPointer<QWidget>>& vorher) {
    for (QWidget* w : neueFenster(vorher))
        if (auto* m = qobject_cast<QMenu*>(w)) return m;
    return nullptr;
}

QString feldText(const QWidget* w) {
    if (auto* l = qobject_cast<const QLineEdit*>(w)) return l->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    return {};
}

bool beschreibbar(const QWidget* w) {
    if (auto* l = qobject_cast<const QLineEdit*>(w)) return !l->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return !p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    return false;
}

QMenu* menueVon(const QWidget* w) {
    if (auto* t = qobject_cast<const QToolButton*>(w)) return t->menu();
    if (auto* p = qobject_cast<const QPushButton*>(w)) return p->menu();
    return nullptr;
}

// Escape as a user presses it in that window: to the widget with the focus there.
void escape(QWidget* fenster) {
    QWidget* ziel = QApplication::focusWidget();
    if (!ziel || ziel->window() != fenster) ziel = fenster;
    QTest::keyClick(ziel, Qt::Key_Escape);
}

// Types `text` key by key; a letter beyond ASCII comes as the text of a key without a code, as
// an input method gives it.
void tippen(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace

// The crawler's run over the steps; a friend of the tour, whose way to each state it takes.
class Abtaster {
public:
    Abtaster(Rundgang& r, const QList<Schritt>& schritte) : r(r), m_schritte(schritte) {
        for (const char* art : {"http", "https", "mailto", "tel", "file", "otpauth", "sms", "rivur"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(art), &m_adressen, "oeffnen");
        // A press that runs a loop of its own (a menu or dialog opened with exec) would wait for
        // a user forever: what it opened is closed after a while.
        m_waechter.setInterval(500);
        QObject::connect(&m_waechter, &QTimer::timeout, [this] { waechter(); });
        m_waechter.start();
        // "Beenden" closes the main window: the tour's process goes on with a new application.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    ~Abtaster() {
        for (const char* art : {"http", "https", "mailto", "tel", "file", "otpauth", "sms", "rivur"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(art));
    }

    void laufen() {
        m_dauer.start();
        r.m_pause = 0;
        for (const QString& erscheinung : Rundgang::erscheinungen()) {
            m_erscheinung = erscheinung;
            m_erledigt.clear();
            r.m_darstellung.setzeVorgabe(erscheinung == QStringLiteral("dunkel") ? Schema::dunkel : Schema::hell);
            appVerwerfen();
            for (m_i = 0; m_i < m_schritte.size(); ++m_i) schritt();
        }
        appVerwerfen();
        std::printf(
            "abtasten: %d Schritte in %.1f s: %d Knöpfe, %d Menüs mit %d Einträgen, %d Auswahllisten, %d "
            "Pillenwahlen, %d Zeilen, %d Felder; %d Blätter, %d Popups, %d Fenster geöffnet; %d Adressen; %d-mal "
            "zurückgekehrt, %d-mal neu aufgebaut\n",
            m_zahl.schritte, m_dauer.elapsed() / 1000.0, m_zahl.knoepfe, m_zahl.menues, m_zahl.eintraege,
            m_zahl.auswahlen, m_zahl.pillen, m_zahl.zeilen, m_zahl.felder, m_zahl.blaetter, m_zahl.popups,
            m_zahl.fenster, m_adressen.anzahl, m_zahl.zurueck, m_zahl.neu);
        std::fflush(stdout);
    }

private:
    struct Zahlen {
        int schritte = 0, knoepfe = 0, menues = 0, eintraege = 0, auswahlen = 0, pillen = 0, zeilen = 0, felder = 0;
        int blaetter = 0, popups = 0, fenster = 0, zurueck = 0, neu = 0;
    };

    const Schritt& aktuell() const { return m_schritte[m_i]; }

    // Whether the control at `key` showing `text` is still to be done in this appearance: once,
    // and once more in each working state (the clock held), where a press that leaves the screen
    // ends its owner while a task of it waits.
    bool neu(const QString& key, const QString& text) {
        const QString k =
            key + QLatin1Char('|') + text + QLatin1Char('|') + (m_gehalten ? aktuell().zustand : QString());
        if (m_erledigt.contains(k)) return false;
        m_erledigt.insert(k);
        return true;
    }

    void protokoll(const char* art, const QString& was) {
        std::printf("abtasten: %7.1f s · %s · %s · %s\n", m_dauer.elapsed() / 1000.0, qPrintable(aktuell().name), art,
                    qPrintable(was));
        std::fflush(stdout);
    }

    // The menu bar's entries do the same on every screen: each is chosen once in an appearance.
    bool einmalig(const QString& key) {
        if (m_erledigt.contains(key)) return false;
        m_erledigt.insert(key);
        return true;
    }

    // ---- the state ----

    // What the screen shows: the open windows, and how many widgets of each name are visible in
    // them.
    struct Bild {
        QStringList fenster;
        QHash<QString, int> namen;
        bool operator==(const Bild&) const = default;
        // Still the screen `frisch` was: the same windows, and nothing it showed gone (what a
        // press opened in place, a section unfolded, stays on the screen).
        bool zeigtNoch(const Bild& frisch) const {
            if (fenster != frisch.fenster) return false;
            for (auto it = frisch.namen.cbegin(); it != frisch.namen.cend(); ++it)
                if (namen.value(it.key()) < it.value()) return false;
            return true;
        }
    };

    static Bild signatur() {
        Bild b;
        for (QWidget* f : offeneFenster()) {
            b.fenster << stufe(f);
            for (QWidget* w : f->findChildren<QWidget*>())
                if (w->isVisible() && w->window() == f && !w->objectName().isEmpty() &&
                    !w->objectName().startsWith(QLatin1String("qt_")))
                    ++b.namen[w->objectName()];
        }
        return b;
    }

    // Runs the event loop until the screen stood still for two checks (at most three seconds).
    static void beruhigen() {
        QDeadlineTimer frist(3000);
        Bild letzte = signatur();
        int gleich = 0;
        while (gleich < 2 && !frist.hasExpired()) {
            Uebergang::alleAbschliessen();
            Rundgang::ruhen(10);
            Bild b = signatur();
            gleich = b == letzte ? gleich + 1 : 0;
            letzte = std::move(b);
        }
    }

    bool frisch() const { return m_frisch && signatur().zeigtNoch(*m_frisch); }

    void festhalten() {
        beruhigen();
        m_gehalten = r.m_uhr.gehalten();
        m_frisch = signatur();
        m_angemeldet = r.m_app->angemeldet();
        m_orte.clear();
    }

    // The step's state again after a press left it: the step's way there once more, else (a step
    // with an application of its own, the window gone, the session changed, or the way there no
    // longer leads there) the steps of its run on a new application.
    bool zurueck() {
        ++m_zahl.zurueck;
        protokoll("zurück", {});
        const Schritt& s = aktuell();
        // Once the way there failed to lead back, this step's state comes from a new application
        // at once: what the presses change there they change again.
        bool da = s.start.schlicht() && !m_nurNeu && r.m_app && r.m_app->fenster().isVisible() &&
                  r.m_app->angemeldet() == m_angemeldet;
        // What the way there misses on a screen a press changed (a button the press took
        // away) is no fault of the step: only whether the state comes back counts.
        const qsizetype fehler = r.m_fehler.size();
        if (da) {
            // The step's way away and back waits shorter: it may wait for what a press took
            // away (a sheet closed), and a new application is quicker than the full wait.
            verlassen(s, wegFrist);
            const int frist = std::exchange(r.m_frist, rueckFrist);
            if (s.hin) s.hin(r);
            da = r.abwarten(s);
            r.m_frist = frist;
            if (!da) {
                protokoll("zurück", QStringLiteral("nicht erreicht"));
                m_nurNeu = true;
            }
        }
        if (!da) da = neuAufbauen();
        r.m_fehler.resize(fehler);
        if (!da) return false;
        festhalten();
        return frisch();
    }

    // Where this step's run begins: where the tour starts a new application.
    qsizetype laufAnfang() const {
        qsizetype anfang = m_i;
        if (m_schritte[m_i].start.schlicht())
            while (anfang > 0 && m_schritte[anfang - 1].start.schlicht()) --anfang;
        return anfang;
    }

    void appVerwerfen() {
        r.m_uhr.halten(false);
        if (r.m_app) {
            r.aufraeumen();
            Rundgang::ruhen(20);
            r.appVerwerfen();
            Rundgang::ruhen(20);
        }
        r.m_schlicht = false;
    }

    // The steps of this step's run on a new application, with the settings and the demo's
    // process-wide stores as the run began (a press may have changed what the steps rely on: the
    // listings as a table, the listing chat's conversation).
    bool neuAufbauen() {
        ++m_zahl.neu;
        const qsizetype anfang = laufAnfang();
        protokoll("neu", QStringLiteral("ab %1").arg(m_schritte[anfang].name));
        appVerwerfen();
        einstellungenSetzen(m_laufEinstellungen);
        AppZugang::prozessstandSetzen(*m_laufStand);
        r.vorbereiten(m_schritte[anfang].start);
        for (qsizetype j = anfang; j < m_i; ++j) {
            const Schritt& s = m_schritte[j];
            if (s.hin) s.hin(r);
            r.abwarten(s);
            verlassen(s);
        }
        if (aktuell().hin) aktuell().hin(r);
        return r.abwarten(aktuell());
    }

    // The settings as they stand (written out and read back from their file).
    QJsonObject einstellungenLesen() {
        r.m_einstellungen.sichern();
        QFile datei(r.m_einstellungen.datei());
        if (!datei.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(datei.readAll()).object();
    }

    void einstellungenSetzen(const QJsonObject& stand) {
        Einstellungen& e = r.m_einstellungen;
        const QJsonObject jetzt = einstellungenLesen();
        for (auto it = jetzt.begin(); it != jetzt.end(); ++it)
            if (!stand.contains(it.key())) e.entfernen(it.key());
        for (auto it = stand.begin(); it != stand.end(); ++it) {
            if (jetzt.value(it.key()) == it.value()) continue;
            const QJsonValue& v = it.value();
            if (v.isBool()) {
                e.setzen(it.key(), v.toBool());
            } else if (v.isString()) {
                e.setzen(it.key(), v.toString());
            } else if (v.isDouble()) {
                const double d = v.toDouble();
                if (d == std::floor(d) && std::fabs(d) < 9.0e15)
                    e.setzen(it.key(), static_cast<qint64>(d));
                else
                    e.setzen(it.key(), d);
            } else if (v.isArray()) {
                QStringList liste;
                for (const QJsonValue& t : v.toArray()) liste << t.toString();
                e.setzen(it.key(), liste);
            }
        }
        e.sichern();
    }

    // Before each press: the step's state, fresh.
    bool bereitstellen() {
        if (m_verloren) return false;
        if (frisch()) return true;
        if (zurueck()) return true;
        // The state cannot be had fresh: the step's remaining presses are left out.
        m_verloren = true;
        r.m_fehler << QStringLiteral("%1 (%2): Zustand nach einem Druck nicht wieder erreicht")
                          .arg(aktuell().name, m_erscheinung);
        return false;
    }

    // ---- what can be pressed ----

    QList<Ziel> ziele() {
        QList<Ziel> liste;
        for (QWidget* f : erreichbareFenster()) {
            if (auto* menue = qobject_cast<QMenu*>(f)) {
                for (QAction* a : menue->actions())
                    if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->menu())
                        liste.append({schluessel(menue) + QLatin1Char('>') + aktionsName(a), Art::eintrag, a->text()});
                continue;
            }
            for (QWidget* w : f->findChildren<QWidget*>()) {
                if (w->window() != f || !w->isVisible() || !w->isEnabled() || w->width() <= 0 || w->height() <= 0)
                    continue;
                if (auto* knopf = qobject_cast<QAbstractButton*>(w))
                    liste.append({schluessel(w), menueVon(w) ? Art::menue : Art::knopf, knopf->text()});
                else if (qobject_cast<QComboBox*>(w))
                    liste.append({schluessel(w), Art::auswahl, {}});
                else if (qobject_cast<AuswahlPille*>(w))
                    liste.append({schluessel(w), Art::pille, {}});
                else if (qobject_cast<QMenuBar*>(w))
                    liste.append({schluessel(w), Art::leiste, {}});
                else if (auto* sicht = qobject_cast<QAbstractItemView*>(w);
                         sicht && sicht->model() && sicht->model()->rowCount() > 0)
                    liste.append({schluessel(w), Art::zeile, {}});
                else if (beschreibbar(w))
                    liste.append({schluessel(w), Art::feld, QString::fromLatin1(w->metaObject()->className())});
            }
        }
        std::stable_sort(liste.begin(), liste.end(), [](const Ziel& a, const Ziel& b) { return a.art < b.art; });
        return liste;
    }

    // The widget at `key` on the screen now, if a user can reach it.
    QWidget* finde(const QString& key) {
        if (QPointer<QWidget> w = m_orte.value(key); w && w->isVisible() && w->isEnabled() && erreichbar(w)) return w;
        m_orte.clear();
        for (QWidget* f : erreichbareFenster())
            for (QWidget* w : f->findChildren<QWidget*>())
                if (w->window() == f && w->isVisible()) m_orte.insert(schluessel(w), w);
        QPointer<QWidget> w = m_orte.value(key);
        return w && w->isEnabled() ? w.data() : nullptr;
    }

    static bool erreichbar(const QWidget* w) { return erreichbareFenster().contains(w->window()); }

    QMenu* offenesMenue(const QString& key) {
        const qsizetype grenze = key.lastIndexOf(QLatin1Char('>'));
        for (QWidget* f : erreichbareFenster())
            if (auto* m = qobject_cast<QMenu*>(f); m && schluessel(m) == key.left(grenze)) return m;
        return nullptr;
    }

    static QAction* aktion(QMenu* menue, const QString& name) {
        if (!menue) return nullptr;
        for (QAction* a : menue->actions())
            if (aktionsName(a) == name && a->isVisible() && a->isEnabled() && !a->isSeparator()) return a;
        return nullptr;
    }

    // ---- pressing ----

    // Closes what opened since `vorher` as a user does, with Escape on the topmost first; what
    // stays (a sheet that may not be dismissed now) is put away as the tour does after a step.
    void schliessen(const QList<QPointer<QWidget>>& vorher) {
        for (int runde = 0; runde < 4; ++runde) {
            const QList<QWidget*> neu = neueFenster(vorher);
            if (neu.isEmpty()) return;
            QWidget* oben = QApplication::activePopupWidget();
            if (!oben || !neu.contains(oben)) oben = QApplication::activeModalWidget();
            if (!oben || !neu.contains(oben)) oben = neu.last();
            escape(oben);
            beruhigen();
        }
        for (QWidget* w : neueFenster(vorher)) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        }
        beruhigen();
        for (QWidget* w : neueFenster(vorher)) w->hide();
        Rundgang::ruhen(10);
    }

    Geoeffnet geoeffnet(const QList<QPointer<QWidget>>& vorher) {
        Geoeffnet g = Geoeffnet::nichts;
        for (QWidget* w : neueFenster(vorher)) {
            if (w->windowType() == Qt::Popup) {
                if (g == Geoeffnet::nichts) g = Geoeffnet::popup;
            } else if (qobject_cast<QDialog*>(w)) {
                g = Geoeffnet::blatt;
            } else if (g != Geoeffnet::blatt) {
                g = Geoeffnet::fenster;
            }
        }
        switch (g) {
        case Geoeffnet::popup: ++m_zahl.popups; break;
        case Geoeffnet::blatt: ++m_zahl.blaetter; break;
        case Geoeffnet::fenster: ++m_zahl.fenster; break;
        case Geoeffnet::nichts: break;
        }
        return g;
    }

    // One press through `druck` (false: the control is gone): what it opened is closed again,
    // and where it opened a sheet or a popup the press is made twice more on the fresh screen,
    // so that each opens three times. A switch it turned is turned back by a second press.
    // `stand` reads a switch's position.
    // `eintraege` takes the entries of a menu the press opened.
    void pressen(const std::function<bool()>& druck, const std::function<std::optional<bool>()>& stand = {},
                 QStringList* eintraege = nullptr) {
        if (!bereitstellen()) return;
        const QList<QPointer<QWidget>> vorher = merken(offeneFenster());
        const std::optional<bool> war = stand ? stand() : std::nullopt;
        if (!einmal(druck)) return;
        const Geoeffnet g = geoeffnet(vorher);
        if (eintraege)
            if (QMenu* m = neuesMenue(vorher)) *eintraege = eintraegeVon(m);
        schliessen(vorher);
        if (g == Geoeffnet::popup || g == Geoeffnet::blatt)
            for (int mal = 0; mal < 2 && frisch(); ++mal) {
                if (!einmal(druck)) return;
                schliessen(vorher);
            }
        if (war && stand) {
            if (const std::optional<bool> jetzt = stand(); jetzt && *jetzt != *war && einmal(druck)) schliessen(vorher);
        }
    }

    bool einmal(const std::function<bool()>& druck) {
        m_druckBeginn.start();
        m_imDruck = true;
        AppZugang::systemDialogeAbweisen(true);
        const bool gedrueckt = druck();
        AppZugang::systemDialogeAbweisen(false);
        m_imDruck = false;
        if (gedrueckt) beruhigen();
        return gedrueckt;
    }

    // A loop of its own inside a press (a menu or a dialog run with exec) ends after a while.
    void waechter() {
        if (!m_imDruck || m_druckBeginn.elapsed() < 5000) return;
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        else if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    }

    // A button; where it opens a menu of its own making (a share menu), each of the menu's
    // entries is then chosen once, the menu opened by the button each time.
    void knopf(const Ziel& z) {
        ++m_zahl.knoepfe;
        const auto druck = [&] {
            auto* k = qobject_cast<QAbstractButton*>(finde(z.schluessel));
            if (!k) return false;
            protokoll("Knopf", z.schluessel + QStringLiteral(" „") + z.text + QStringLiteral("“"));
            k->click();
            return true;
        };
        QStringList eintraege;
        pressen(
            druck,
            [&]() -> std::optional<bool> {
                auto* k = qobject_cast<QAbstractButton*>(finde(z.schluessel));
                if (!k || !k->isCheckable()) return std::nullopt;
                return k->isChecked();
            },
            &eintraege);
        for (const QString& name : eintraege) {
            if (!neu(z.schluessel + QLatin1Char('>') + name, {})) continue;
            ++m_zahl.eintraege;
            pressen([&] {
                const QList<QPointer<QWidget>> vorher = merken(offeneFenster());
                if (!druck()) return false;
                beruhigen();
                QMenu* m = neuesMenue(vorher);
                QAction* a = aktion(m, name);
                if (!a) return m != nullptr;
                protokoll("Eintrag", z.schluessel + QLatin1Char('>') + name);
                QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
                return true;
            });
        }
    }

    // A menu where it opens: below its button or its bar.
    struct MenueOrt {
        QMenu* menue = nullptr;
        QPoint ort;
    };

    static QMenu* zeigen(const MenueOrt& o) {
        if (o.menue) o.menue->popup(o.ort);
        return o.menue;
    }

    // Opens the menu three times and closes it with Escape, then chooses each of its entries
    // once that `offen` still wants. `holen` finds it and where it opens.
    void menue(const QString& key, const std::function<MenueOrt()>& holen,
               const std::function<bool(const QString&)>& offen) {
        ++m_zahl.menues;
        QStringList eintraege;
        for (int mal = 0; mal < 3; ++mal) {
            if (!bereitstellen()) return;
            const QList<QPointer<QWidget>> vorher = merken(offeneFenster());
            QPointer<QMenu> m = holen().menue;
            if (!m) return;
            protokoll("Menü", key);
            zeigen(holen());
            r.bisDahin([&] { return !m || m->isVisible(); }, 3000);
            beruhigen();
            if (m && mal == 0) eintraege = eintraegeVon(m);
            if (m && m->isVisible()) escape(m);
            beruhigen();
            schliessen(vorher);
        }
        for (const QString& name : eintraege) {
            if (!offen(key + QLatin1Char('>') + name)) continue;
            ++m_zahl.eintraege;
            pressen(
                [&] {
                    QPointer<QMenu> m = zeigen(holen());
                    if (!m) return false;
                    r.bisDahin([&] { return !m || m->isVisible(); }, 3000);
                    QAction* a = aktion(m, name);
                    if (!a) {
                        if (m) escape(m);
                        return false;
                    }
                    protokoll("Eintrag", key + QLatin1Char('>') + name);
                    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
                    return true;
                },
                [&]() -> std::optional<bool> {
                    QAction* a = aktion(holen().menue, name);
                    if (!a || !a->isCheckable()) return std::nullopt;
                    return a->isChecked();
                });
        }
    }

    MenueOrt knopfMenue(const QString& key) {
        QWidget* k = finde(key);
        QMenu* m = k ? menueVon(k) : nullptr;
        return {m, m ? k->mapToGlobal(QPoint(0, k->height())) : QPoint()};
    }

    void leiste(const Ziel& z) {
        auto* bar = qobject_cast<QMenuBar*>(finde(z.schluessel));
        if (!bar) return;
        QStringList menues;
        for (QAction* a : bar->actions())
            if (a->menu() && a->isVisible() && a->isEnabled()) menues << aktionsName(a);
        for (const QString& name : menues)
            if (const QString key = z.schluessel + QLatin1Char('>') + name; einmalig(key))
                menue(
                    key,
                    [this, bar = z.schluessel, name]() -> MenueOrt {
                        auto* b = qobject_cast<QMenuBar*>(finde(bar));
                        if (!b) return {};
                        for (QAction* a : b->actions())
                            if (a->menu() && aktionsName(a) == name)
                                return {a->menu(), b->mapToGlobal(b->actionGeometry(a).bottomLeft())};
                        return {};
                    },
                    [this](const QString& k) { return einmalig(k); });
    }

    // An entry of the menu open in the step's state.
    void eintrag(const Ziel& z) {
        ++m_zahl.eintraege;
        const QString name = z.schluessel.mid(z.schluessel.lastIndexOf(QLatin1Char('>')) + 1);
        pressen([&] {
            QMenu* m = offenesMenue(z.schluessel);
            QAction* a = aktion(m, name);
            if (!a) return false;
            protokoll("Eintrag", z.schluessel);
            QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
            return true;
        });
    }

    void auswahl(const Ziel& z) {
        ++m_zahl.auswahlen;
        for (int mal = 0; mal < 3; ++mal) {
            if (!bereitstellen()) return;
            auto* c = qobject_cast<QComboBox*>(finde(z.schluessel));
            if (!c) return;
            const QList<QPointer<QWidget>> vorher = merken(offeneFenster());
            protokoll("Auswahl", z.schluessel);
            c->showPopup();
            beruhigen();
            if (c && c->view()->isVisible()) escape(c->view()->window());
            beruhigen();
            if (c && c->view()->isVisible()) c->hidePopup();
            schliessen(vorher);
        }
    }

    void pille(const Ziel& z) {
        auto* p = qobject_cast<AuswahlPille*>(finde(z.schluessel));
        if (!p) return;
        const QVariant anfang = p->auswahl();
        const QPointer<AuswahlPille> gehalten = p;
        const QString name = p->objectName();
        QList<QVariant> werte;
        for (const AuswahlPille::Option& o : p->optionen())
            if (o.wert != anfang) werte << o.wert;
        for (const QVariant& wert : werte) {
            ++m_zahl.pillen;
            pressen([&] {
                auto* p = qobject_cast<AuswahlPille*>(finde(z.schluessel));
                if (!p) return false;
                protokoll("Pille", z.schluessel + QStringLiteral(" = ") + wert.toString());
                p->waehlen(wert);
                return true;
            });
            // The option the step showed, again: on the pill, or on the one of its name where its
            // choice built the screen anew (the listings as a table).
            QPointer<AuswahlPille> p2 = qobject_cast<AuswahlPille*>(finde(z.schluessel));
            if (!p2) p2 = gehalten;
            if (!p2) p2 = r.finden<AuswahlPille>(name);
            if (p2 && p2->auswahl() != anfang) {
                p2->waehlen(anfang);
                beruhigen();
            }
        }
    }

    // The first row of a list or table, clicked where it is shown.
    void zeile(const Ziel& z) {
        ++m_zahl.zeilen;
        pressen([&] {
            auto* sicht = qobject_cast<QAbstractItemView*>(finde(z.schluessel));
            if (!sicht || !sicht->model() || sicht->model()->rowCount() == 0) return false;
            const QModelIndex erste = sicht->model()->index(0, 0, sicht->rootIndex());
            sicht->scrollTo(erste);
            const QRect ort = sicht->visualRect(erste);
            if (!ort.isValid()) return false;
            protokoll("Zeile", z.schluessel);
            QTest::mouseClick(sicht->viewport(), Qt::LeftButton, {}, ort.center());
            return true;
        });
    }

    // Types the probe at the end of the field's text and takes it out again with Backspace.
    void feld(const Ziel& z) {
        ++m_zahl.felder;
        std::optional<QString> vorher;
        pressen([&] {
            QWidget* f = finde(z.schluessel);
            if (!f) return false;
            protokoll("Feld", z.schluessel);
            if (!vorher) vorher = feldText(f);
            f->setFocus(Qt::MouseFocusReason);
            if (auto* l = qobject_cast<QLineEdit*>(f))
                l->end(false);
            else if (auto* p = qobject_cast<QPlainTextEdit*>(f))
                p->moveCursor(QTextCursor::End);
            else if (auto* t = qobject_cast<QTextEdit*>(f))
                t->moveCursor(QTextCursor::End);
            tippen(f, probe);
            return true;
        });
        if (QWidget* f = vorher ? finde(z.schluessel) : nullptr) {
            const QString jetzt = feldText(f);
            if (jetzt != *vorher && jetzt.startsWith(*vorher)) {
                for (qsizetype n = jetzt.size() - vorher->size(); n > 0; --n) QTest::keyClick(f, Qt::Key_Backspace);
                beruhigen();
            }
        }
    }

    // ---- a step ----

    void schritt() {
        const Schritt& s = aktuell();
        ++m_zahl.schritte;
        m_verloren = false;
        m_nurNeu = false;
        m_frisch.reset();
        if (laufAnfang() == m_i) {
            appVerwerfen();
            m_laufEinstellungen = einstellungenLesen();
            m_laufStand = AppZugang::prozessstand();
        }
        r.vorbereiten(s.start);
        r.m_app->fenster().resize(Rundgang::groessen().first().breite, Rundgang::groessen().first().hoehe);
        // A step after one whose presses changed what it relies on is reached on a new
        // application (and what its way there missed is forgotten).
        const qsizetype fehler = r.m_fehler.size();
        if (s.hin) s.hin(r);
        bool da = r.abwarten(s);
        if (!da) {
            protokoll("Schritt", QStringLiteral("nicht erreicht"));
            da = neuAufbauen();
            r.m_fehler.resize(fehler);
        }
        if (!da) {
            r.m_fehler << QStringLiteral("%1 (%2): Zustand nicht erreicht").arg(s.name, m_erscheinung);
        } else {
            festhalten();
            m_schrittEinstellungen = einstellungenLesen();
            m_schrittStand = AppZugang::prozessstand();
            protokoll("Schritt", s.zustand);
            for (const Ziel& z : ziele()) {
                if (m_verloren) break;
                if (z.art != Art::leiste && !neu(z.schluessel, z.text)) continue;
                switch (z.art) {
                case Art::leiste: leiste(z); break;
                case Art::menue:
                    menue(
                        z.schluessel, [this, key = z.schluessel] { return knopfMenue(key); },
                        [this](const QString& k) { return neu(k, {}); });
                    break;
                case Art::auswahl: auswahl(z); break;
                case Art::pille: pille(z); break;
                case Art::eintrag: eintrag(z); break;
                case Art::knopf: knopf(z); break;
                case Art::zeile: zeile(z); break;
                case Art::feld: feld(z); break;
                }
            }
            // The state as the tour leaves it for the next step (unless that one starts anew).
            const bool naechsterNeu =
                m_i + 1 >= m_schritte.size() || !m_schritte[m_i + 1].start.schlicht() || !s.start.schlicht();
            if (!m_verloren && !naechsterNeu && !frisch()) zurueck();
            // What the presses wrote into the settings and the demo's process-wide stores goes: a
            // running import one of them started would come back in the next application, a
            // discarded chat proposal would be missing from the next step's conversation.
            einstellungenSetzen(m_schrittEinstellungen);
            AppZugang::prozessstandSetzen(*m_schrittStand);
        }
        // Off the step's screen its way away may miss what it closes: no fault of the step.
        if (frisch()) {
            verlassen(s);
        } else {
            const qsizetype fehler = r.m_fehler.size();
            verlassen(s, wegFrist);
            r.m_fehler.resize(fehler);
        }
    }

    // Leaves the step as the tour does: what stays open is put away, then its way away runs. Its
    // waits are shorter than the tour's (a wait that never ends would cost the full time on each
    // step), and off the step's screen (after a press) shorter still: the press may have taken
    // away what it waits for.
    void verlassen(const Schritt& s, int frist = rueckFrist) {
        r.aufraeumen();
        const int vorher = std::exchange(r.m_frist, frist);
        if (s.weg) s.weg(r);
        r.m_frist = vorher;
        r.m_uhr.halten(false);
        Rundgang::ruhen(20);
    }

    Rundgang& r;
    const QList<Schritt>& m_schritte;
    qsizetype m_i = 0;
    QString m_erscheinung;
    std::optional<Bild> m_frisch;
    QHash<QString, QPointer<QWidget>> m_orte;
    QSet<QString> m_erledigt;
    bool m_verloren = false;
    bool m_angemeldet = false;
    bool m_nurNeu = false;
    bool m_gehalten = false;
    QJsonObject m_laufEinstellungen;
    QJsonObject m_schrittEinstellungen;
    std::shared_ptr<const AppZugang::Prozessstand> m_laufStand;
    std::shared_ptr<const AppZugang::Prozessstand> m_schrittStand;
    bool m_imDruck = false;
    QElapsedTimer m_druckBeginn;
    QElapsedTimer m_dauer;
    QTimer m_waechter;
    AdressFaenger m_adressen;
    Zahlen m_zahl;
};

namespace {

// The planted faults' screen: a sheet with a button that opens a menu of its own making (which
// deletes itself when it closes, as a share menu does), a button that opens a sheet, and a field.
class Probe final : public QDialog {
public:
    Probe(const QString& fehler, Uhr& uhr, QWidget* eltern) : QDialog(eltern), m_fehler(fehler) {
        setObjectName(QStringLiteral("abtastProbe"));
        setWindowModality(Qt::WindowModal);
        auto* spalte = new QVBoxLayout(this);
        auto* menue = new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Teilen"), uhr, this);
        menue->setObjectName(QStringLiteral("probeMenue"));
        connect(menue, &QAbstractButton::clicked, this, [this, menue] {
            if (++m_menues == 3) ausloesen(u"menue");
            auto* m = new QMenu(menue);
            m->setAttribute(Qt::WA_DeleteOnClose);
            QAction* a = m->addAction(QStringLiteral("Kopieren"));
            a->setObjectName(QStringLiteral("probeEintrag"));
            connect(a, &QAction::triggered, this, [this] { ausloesen(u"eintrag"); });
            m->popup(menue->mapToGlobal(QPoint(0, menue->height())));
        });
        auto* blatt = new RivurKnopf(RivurKnopf::Stil::druck, QStringLiteral("Blatt"), uhr, this);
        blatt->setObjectName(QStringLiteral("probeBlatt"));
        connect(blatt, &QAbstractButton::clicked, this, [this] {
            if (++m_blaetter == 3) ausloesen(u"blatt");
            auto* d = new QDialog(this);
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->setWindowModality(Qt::WindowModal);
            d->resize(200, 120);
            d->open();
        });
        auto* feld = new QLineEdit(this);
        feld->setObjectName(QStringLiteral("probeFeld"));
        connect(feld, &QLineEdit::textEdited, this, [this] { ausloesen(u"feld"); });
        spalte->addWidget(menue);
        spalte->addWidget(blatt);
        spalte->addWidget(feld);
        resize(320, 200);
    }

private:
    void ausloesen(QStringView art) {
        if (m_fehler != art) return;
        std::fprintf(stderr, "abtasten: gepflanzter Fehler „%s“\n", qPrintable(m_fehler));
        std::abort();
    }

    QString m_fehler;
    int m_menues = 0;
    int m_blaetter = 0;
};

}  // namespace

QList<Schritt> abtastProbe(const QString& fehler) {
    return {{.name = QStringLiteral("abtasten-probe"),
             .zustand = QStringLiteral("Probe"),
             .hin = [fehler](Rundgang& r) { (new Probe(fehler, r.uhr(), &r.app().fenster()))->open(); },
             .bereit = [](Rundgang& r) { return r.sichtbar(QStringLiteral("probeFeld")); }}};
}

bool Rundgang::abtasten(const QList<Schritt>& schritte) {
    Abtaster(*this, schritte).laufen();
    return m_fehler.isEmpty();
}

#include "Abtasten.moc"
