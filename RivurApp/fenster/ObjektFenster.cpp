/*
 * Shows single listings in windows of their own and keeps at most one registered window per
 * listing id. ObjektFensterGruppe creates, finds and closes the windows; each ObjektFenster
 * switches a stack between a plain ground and the detail page that the `Inhalt` function builds.
 * The session decides which of the two shows, and losing the signed-in state closes the window. A
 * window also watches the shared navigation, so that a change of place made while it is active
 * brings the main window forward.
 */
#include "fenster/ObjektFenster.h"

#include "design/Grund.h"
#include "kern/json/JSONKit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

JSONWert ObjektFenster::Ziel::json() const { return JSONSchreiber().setzen(u"id", id).wert(); }

// Reads the same "id" key that `json` writes; the two must stay in step for a target to survive
// the round trip.
ObjektFenster::Ziel ObjektFenster::Ziel::lesen(const JSONWert& wert) {
    return Ziel{JSONLeser(wert).kennung(QStringLiteral("id"))};
}

size_t qHash(const ObjektFenster::Ziel& ziel, size_t seed) noexcept { return qHash(ziel.id, seed); }

namespace {

// Fits a window with its frame into the available area of its screen (below panels and docks):
// smaller when the area is, and moved so that no edge lies outside it. The frame counts as far as
// the platform knows it (once the window is shown).
void imBildschirm(QWidget& fenster) {
    const QScreen* bildschirm = fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    if (!bildschirm) return;
    const QRect frei = bildschirm->availableGeometry();
    const QSize rahmen = fenster.isVisible() ? fenster.frameGeometry().size() - fenster.geometry().size() : QSize(0, 0);
    // Never below 1 x 1, even if the frame is larger than the area. With 600 pixels of free height
    // and a frame 30 high, 570 remain, and a window 820 high shrinks to that.
    const QSize platz = (frei.size() - rahmen).expandedTo(QSize(1, 1));
    // The minimum has to come down first: with 640 x 520 still in force, the resize below could
    // not go under it.
    fenster.setMinimumSize(fenster.minimumSize().boundedTo(platz));
    const QSize groesse = fenster.size().boundedTo(platz);
    if (groesse != fenster.size()) fenster.resize(groesse);
    QRect aussen(fenster.frameGeometry().topLeft(), groesse + rahmen);
    // A corner outside the area, perhaps on another screen, centres the window first; the clamps
    // then correct whatever still sticks out.
    if (!frei.contains(aussen.topLeft())) aussen.moveCenter(frei.center());
    // QRect::right() is left + width - 1, hence the + 1: in an area from 0 to 999 a window 920
    // wide may start at 80 at most. If it is wider than the area, the inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires, and the left edge wins.
    aussen.moveLeft(std::clamp(aussen.left(), frei.left(), std::max(frei.left(), frei.right() - aussen.width() + 1)));
    aussen.moveTop(std::clamp(aussen.top(), frei.top(), std::max(frei.top(), frei.bottom() - aussen.height() + 1)));
    if (aussen.topLeft() != fenster.frameGeometry().topLeft()) fenster.move(aussen.topLeft());
}

}  // namespace

// `m_ort` starts with the place at the time of opening, so only later moves count as a change.
// Closing destroys the window, because of WA_DeleteOnClose; pointers to it must not outlive that.
ObjektFenster::ObjektFenster(Ziel ziel, AppSitzung& sitzung, Navigation& navigation, Inhalt inhalt,
                             std::function<void()> hauptfensterVor, QWidget* eltern)
    : QWidget(eltern, Qt::Window),
      m_ziel(ziel),
      m_sitzung(sitzung),
      m_navigation(navigation),
      m_inhalt(std::move(inhalt)),
      m_hauptfensterVor(std::move(hauptfensterVor)),
      m_vorn([this] { return isActiveWindow(); }),
      m_ort(Ort::aus(navigation)) {
    setObjectName(QStringLiteral("objektFenster"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Objekt"));
    setMinimumSize(640, 520);
    resize(920, 820);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_stapel = new QStackedWidget(this);
    l->addWidget(m_stapel);
    m_grund = new RivurGrund(false, m_stapel);
    m_grund->setObjectName(QStringLiteral("objektFensterGrund"));
    m_stapel->addWidget(m_grund);

    // Ctrl+W and Escape close the window; sheets are windows of their own and take their keys first.
    QList<QKeySequence> tasten = QKeySequence::keyBindings(QKeySequence::Close);
    // Adds only keys the platform's own close bindings lack: two shortcuts with the same key in
    // one window would be ambiguous, and Qt then does not emit `activated`.
    for (const QKeySequence& taste : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)})
        if (!tasten.contains(taste)) tasten.append(taste);
    for (const QKeySequence& taste : std::as_const(tasten)) {
        auto* kurz = new QShortcut(taste, this);
        kurz->setContext(Qt::WindowShortcut);
        connect(kurz, &QShortcut::activated, this, &QWidget::close);
    }

    connect(&m_navigation, &Navigation::bereichGeaendert, this, &ObjektFenster::ortGeaendert);
    connect(&m_navigation, &Navigation::objektPfadGeaendert, this, &ObjektFenster::ortGeaendert);
    connect(&m_navigation, &Navigation::kontaktPfadGeaendert, this, &ObjektFenster::ortGeaendert);
    connect(&m_sitzung, &AppSitzung::standGeaendert, this, &ObjektFenster::standGeaendert);
    inhaltZeigen();
}

// The detail page is built at the first call with a signed-in session and reused afterwards. Until
// then the ground stands in, so a window may be opened before the session state is known.
void ObjektFenster::inhaltZeigen() {
    const auto& stand = m_sitzung.stand();
    const bool angemeldet = stand && stand->art() == Sitzungsstand::Art::angemeldet;
    if (angemeldet && !m_detail) {
        m_detail = m_inhalt(
            m_ziel.id, [this] { schliessen(); }, m_stapel);
        m_stapel->addWidget(m_detail);
    }
    m_stapel->setCurrentWidget(angemeldet ? m_detail : m_grund);
}

void ObjektFenster::schliessen() {
    // The page that reports its listing removed may still be on the stack: close afterwards.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// The new place is stored even when the window is in the background. Otherwise an old move would
// still count as a difference at the next signal and could raise the main window late.
void ObjektFenster::ortGeaendert() {
    // Each signal is a real change of the place; a listing window in the background does nothing.
    const Ort neu = Ort::aus(m_navigation);
    if (neu == m_ort) return;
    m_ort = neu;
    if (m_vorn() && m_hauptfensterVor) m_hauptfensterVor();
}

// Any state but signed in, an empty one included, covers the detail page at once and closes the
// window when the event loop is back. The constructor is milder: it only shows the ground and
// waits.
void ObjektFenster::standGeaendert() {
    const auto& stand = m_sitzung.stand();
    if (stand && stand->art() == Sitzungsstand::Art::angemeldet) {
        inhaltZeigen();
        return;
    }
    m_stapel->setCurrentWidget(m_grund);
    schliessen();
}

ObjektFensterGruppe::ObjektFensterGruppe(AppSitzung& sitzung, Navigation& navigation, ObjektFenster::Inhalt inhalt,
                                         std::function<void()> hauptfensterVor, QObject* eltern)
    : QObject(eltern),
      m_sitzung(sitzung),
      m_navigation(navigation),
      m_inhalt(std::move(inhalt)),
      m_hauptfensterVor(std::move(hauptfensterVor)) {
    // An empty function would fail when a window calls it for its page, so the placeholder takes
    // its place.
    if (!m_inhalt) m_inhalt = &ObjektFensterGruppe::platzhalter;
}

ObjektFensterGruppe::~ObjektFensterGruppe() {
    // Deleting a window emits `destroyed`, whose handler removes the id from `m_fenster`. Emptying
    // the member first leaves that handler nothing to change while this loop runs over the local
    // container.
    const auto alle = std::exchange(m_fenster, {});
    for (const auto& f : alle)
        if (f) delete f.data();
}

ObjektFenster* ObjektFensterGruppe::oeffnen(const ObjektFenster::Ziel& ziel) {
    if (auto* da = fenster(ziel.id)) {
        da->show();
        da->raise();
        da->activateWindow();
        return da;
    }
    auto* f = new ObjektFenster(ziel, m_sitzung, m_navigation, m_inhalt, m_hauptfensterVor);
    // Registered before it is shown, so a lookup by id during the showing already finds this
    // window.
    m_fenster.insert(ziel.id, f);
    imBildschirm(*f);
    connect(f, &QObject::destroyed, this, [this, id = ziel.id] { m_fenster.remove(id); });
    f->show();
    // Fitted a second time because the frame's size counts only once the window is visible; the
    // first call lets it appear at a fitting size already.
    imBildschirm(*f);
    f->raise();
    f->activateWindow();
    emit geoeffnet(f);
    return f;
}

// An unknown id and a window that no longer exists both give nullptr.
ObjektFenster* ObjektFensterGruppe::fenster(const QUuid& id) const {
    const auto f = m_fenster.value(id);
    return f ? f.data() : nullptr;
}

void ObjektFensterGruppe::alleSchliessen() {
    // Runs over the list built by `fenster()`, not over `m_fenster`, so entries may leave the
    // container meanwhile.
    for (ObjektFenster* f : fenster()) f->close();
}

QList<ObjektFenster*> ObjektFensterGruppe::fenster() const {
    QList<ObjektFenster*> alle;
    for (const auto& f : m_fenster)
        if (f) alle.append(f.data());
    return alle;
}

// Stands in for a real detail page: it carries the id as a property and ignores the close
// callback, so it never closes its window itself.
QWidget* ObjektFensterGruppe::platzhalter(QUuid id, std::function<void()>, QWidget* eltern) {
    auto* seite = new QWidget(eltern);
    seite->setObjectName(QStringLiteral("objektDetail"));
    seite->setProperty("objektID", id);
    auto* l = new QVBoxLayout(seite);
    auto* text = new QLabel(QStringLiteral("Objekt"), seite);
    text->setObjectName(QStringLiteral("objektDetailTitel"));
    l->addWidget(text);
    l->addStretch();
    return seite;
}
