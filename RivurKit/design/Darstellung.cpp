/*
 * Works out the appearance the interface is drawn in from the settings store and the colour scheme
 * the desktop reports, and tells the widgets when it changes. The getters decode one cached word
 * from `wuensche`, which goes back to the store only after a write. The setters compare, write the
 * store and then emit `geaendert`, in that order, because listeners read the new values while the
 * signal runs. From there the current instance sends the widgets a style event, and after
 * `anwenden` the application palette is rebuilt as well. Values from the portal join this path
 * through `setzeSystemSchema`.
 */
#include "design/Darstellung.h"

#include "design/Farbe.h"
#include "design/Stil.h"
#include "kern/Einstellungen.h"
#include "kern/WennAnders.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString kErscheinung = QStringLiteral("RivurErscheinung");
const QString kBewegung = QStringLiteral("RivurWenigerBewegung");
const QString kTransparenz = QStringLiteral("RivurWenigerTransparenz");
const QString kKontrast = QStringLiteral("RivurMehrKontrast");
const QString kTextgroesse = QStringLiteral("RivurTextgroesse");

const QString kPortalDienst = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPfad = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSchnittstelle = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// Names of the text sizes as stored in the settings, in enumeration order.
const char* const kGroessen[] = {"xs", "s", "m", "l", "xl", "xxl", "xxxl", "ax1", "ax2", "ax3", "ax4", "ax5"};

// The instance behind `aktuell`, not owned through this pointer; null until first use and again
// once the current instance is destroyed.
Darstellung* g_aktuell = nullptr;

// Only the exact texts "hell" and "dunkel" count; a missing or different value is no choice, and
// `schema` then goes on to the desktop's preference.
std::optional<Schema> vorgabeLesen(const Einstellungen& einstellungen) {
    const auto t = einstellungen.text(kErscheinung);
    if (t == QStringLiteral("hell")) return Schema::hell;
    if (t == QStringLiteral("dunkel")) return Schema::dunkel;
    return std::nullopt;
}

// The position of the stored name in kGroessen is the enumerator, so both lists must keep the same
// order: "xl" stands at index 4 and gives Textgroesse::xl. A missing or unknown name gives `l`.
Textgroesse groesseLesen(const Einstellungen& einstellungen) {
    const auto t = einstellungen.text(kTextgroesse);
    if (t)
        for (int i = 0; i < int(std::size(kGroessen)); ++i)
            if (*t == QLatin1String(kGroessen[i])) return static_cast<Textgroesse>(i);
    return Textgroesse::l;
}

// The portal wraps the value in one or two variants depending on its version.
std::optional<uint> portalZahl(QVariant v) {
    // Takes off at most three wrappers; a uint 1 inside two variants needs two passes and comes
    // out as 1. Anything still wrapped or not a number fails in toUInt below.
    for (int i = 0; i < 3 && v.userType() == qMetaTypeId<QDBusVariant>(); ++i) v = v.value<QDBusVariant>().variant();
    bool ok = false;
    const uint z = v.toUInt(&ok);
    if (!ok) return std::nullopt;
    return z;
}
}  // namespace

// Layout of the word: bits 0 and 1 the chosen scheme (0 none, 1 hell, 2 dunkel), bit 2 less
// motion, bit 3 less transparency, bit 4 more contrast, bits 5 to 8 the text size, bits 16 and up
// the write stand. Dark with more contrast at size `l` is 2 + 16 + (3 << 5) = 114 in the low bits.
// Wishes and stand share one atomic, so a reader can't pair old wishes with a newer stand.
quint64 Darstellung::wuensche() const {
    constexpr int standBits = 16;
    constexpr quint64 standMaske = (quint64(1) << (64 - standBits)) - 1;
    // Cut to the 48 bits that fit above the wishes; uncut, a larger stand could never equal the
    // stored one and each call would read the store again.
    const quint64 stand = Einstellungen::schreibstand() & standMaske;
    quint64 w = m_wuensche.load(std::memory_order_acquire);
    if ((w >> standBits) == stand) return w;
    // Read at the stand taken before: a write meanwhile makes the next call read again.
    const std::optional<Schema> v = vorgabeLesen(m_einstellungen);
    // A flag missing from the settings counts as off. The twelve sizes need four bits, so a new
    // flag has to stay clear of bits 5 to 8 and below bit 16.
    w = (v ? (*v == Schema::hell ? 1 : 2) : 0) | (m_einstellungen.wahr(kBewegung).value_or(false) ? 4 : 0) |
        (m_einstellungen.wahr(kTransparenz).value_or(false) ? 8 : 0) |
        (m_einstellungen.wahr(kKontrast).value_or(false) ? 16 : 0) | (quint64(groesseLesen(m_einstellungen)) << 5) |
        (stand << standBits);
    m_wuensche.store(w, std::memory_order_release);
    return w;
}

Darstellung::Darstellung(Einstellungen& einstellungen, QObject* eltern)
    : QObject(eltern), m_einstellungen(einstellungen) {
    // Connected before `anwenden` can add its own connection, so on a change the widgets get the
    // StyleChange first and the new application palette after it.
    connect(this, &Darstellung::geaendert, this, &Darstellung::widgetsBenachrichtigen);
}

bool Darstellung::istWechsel(const QEvent* e) {
    const QEvent::Type t = e->type();
    return t == QEvent::StyleChange || t == QEvent::PaletteChange || t == QEvent::FontChange;
}

void Darstellung::widgetsBenachrichtigen() {
    if (g_aktuell != this) return;
    // Every widget hears of it in changeEvent, as of a change of style; a palette set on the
    // application by `anwenden` arrives on its own as PaletteChange.
    // A handler may delete other widgets on the way: those are skipped.
    QList<QPointer<QWidget>> alle;
    for (QWidget* w : QApplication::allWidgets()) alle.append(w);
    for (const QPointer<QWidget>& w : alle) {
        if (!w) continue;
        QEvent e(QEvent::StyleChange);
        // Sent, not posted: the handler has run when the call returns, so the event can live on
        // the stack.
        QCoreApplication::sendEvent(w, &e);
    }
}

Darstellung::~Darstellung() {
    // Otherwise `aktuell` would return a dangling reference; its next call now falls back to the
    // standard instance.
    if (g_aktuell == this) g_aktuell = nullptr;
}

Darstellung& Darstellung::aktuell() {
    if (!g_aktuell) {
        // Built once, and taken again whenever the pointer is null, for instance after
        // setzeAktuell(nullptr).
        static Darstellung standard(Einstellungen::standard());
        g_aktuell = &standard;
    }
    return *g_aktuell;
}

void Darstellung::setzeAktuell(Darstellung* darstellung) { g_aktuell = darstellung; }

// The application's choice wins, then the desktop's preference, then light.
Schema Darstellung::schema() const {
    if (auto v = vorgabe()) return *v;
    return m_system.value_or(Schema::hell);
}

// Contrast is asked first and replaces the plain forms; the two vivid forms never come from here.
Erscheinung Darstellung::erscheinung() const {
    if (mehrKontrast()) return dunkel() ? Erscheinung::kontrastDunkel : Erscheinung::kontrastHell;
    return dunkel() ? Erscheinung::dunkel : Erscheinung::hell;
}

void Darstellung::setzeSystemSchema(std::optional<Schema> schema) {
    setzeWennAnders(m_system, schema, this, &Darstellung::geaendert);
}

std::optional<Schema> Darstellung::vorgabe() const {
    switch (wuensche() & 3) {
    case 1: return Schema::hell;
    case 2: return Schema::dunkel;
    default: return std::nullopt;
    }
}

void Darstellung::setzeVorgabe(std::optional<Schema> schema) {
    // Compares the choice, not the resulting scheme: choosing dunkel on a desktop that is already
    // dark is still stored, and holds when the desktop turns light.
    if (vorgabe() == schema) return;
    if (schema)
        m_einstellungen.setzen(kErscheinung,
                               *schema == Schema::dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell"));
    else
        m_einstellungen.entfernen(kErscheinung);
    emit geaendert();
}

bool Darstellung::wenigerBewegung() const { return wuensche() & 4; }
bool Darstellung::wenigerTransparenz() const { return wuensche() & 8; }
bool Darstellung::mehrKontrast() const { return wuensche() & 16; }

void Darstellung::setzeWenigerBewegung(bool an) {
    if (wenigerBewegung() == an) return;
    m_einstellungen.setzen(kBewegung, an);
    emit geaendert();
}

void Darstellung::setzeWenigerTransparenz(bool an) {
    if (wenigerTransparenz() == an) return;
    m_einstellungen.setzen(kTransparenz, an);
    emit geaendert();
}

void Darstellung::setzeMehrKontrast(bool an) {
    if (mehrKontrast() == an) return;
    m_einstellungen.setzen(kKontrast, an);
    emit geaendert();
}

Textgroesse Darstellung::textgroesse() const { return static_cast<Textgroesse>((wuensche() >> 5) & 15); }

void Darstellung::setzeTextgroesse(Textgroesse groesse) {
    if (textgroesse() == groesse) return;
    m_einstellungen.setzen(kTextgroesse, QString::fromLatin1(kGroessen[static_cast<int>(groesse)]));
    emit geaendert();
}

// Indexed by the enumerator, so the table must follow the order of Textgroesse: `l` is index 3
// with 1.0, `ax1` is index 7 with 1.65, which turns a size of 16 into 26.4.
double Darstellung::faktor(Textgroesse groesse) {
    static constexpr double faktoren[] = {0.82, 0.88, 0.94, 1.0, 1.12, 1.24, 1.35, 1.65, 1.95, 2.35, 2.75, 3.1};
    return faktoren[static_cast<int>(groesse)];
}

void Darstellung::haptik(Haptik art) { emit haptikGespielt(art); }

// 0 and values unknown here both mean that the desktop has no preference.
std::optional<Schema> Darstellung::ausPortalWert(uint wert) {
    if (wert == 1) return Schema::dunkel;
    if (wert == 2) return Schema::hell;
    return std::nullopt;
}

void Darstellung::portalVerbinden() {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // Subscribed before the first value is asked for, so a change made meanwhile isn't missed. The
    // slot is found by this text at run time, so it must match the declared signature.
    bus.connect(kPortalDienst, kPortalPfad, kPortalSchnittstelle, QStringLiteral("SettingChanged"), this,
                SLOT(portalEinstellungGeaendert(QString, QString, QDBusVariant)));
    auto frage =
        QDBusMessage::createMethodCall(kPortalDienst, kPortalPfad, kPortalSchnittstelle, QStringLiteral("Read"));
    frage << kAppearance << kColorScheme;
    // Asked without blocking, for at most 2000 ms; after an error or timeout m_system stays as it
    // was.
    auto* beobachter = new QDBusPendingCallWatcher(bus.asyncCall(frage, 2000), this);
    connect(beobachter, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<QVariant> antwort = *w;
        if (antwort.isError()) return;
        // A value that isn't a number is ignored, whereas a 0 clears the preference held so far.
        if (auto z = portalZahl(antwort.value())) setzeSystemSchema(ausPortalWert(*z));
    });
}

void Darstellung::portalEinstellungGeaendert(const QString& bereich, const QString& schluessel,
                                             const QDBusVariant& wert) {
    // The signal also reports other settings of the portal.
    if (bereich != kAppearance || schluessel != kColorScheme) return;
    if (auto z = portalZahl(QVariant::fromValue(wert))) setzeSystemSchema(ausPortalWert(*z));
}

QPalette Darstellung::palette() const {
    const Erscheinung e = erscheinung();
    auto f = [e](const Farbe& farbe) { return farbe.fuer(e); };
    QPalette p;
    const QColor text = f(RivurFarbe::text);
    const QColor blass = f(RivurFarbe::textBlass);
    for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled controls differ only in their pale window, field and button text; tool tips
        // keep the full text colour.
        const bool aus = gruppe == QPalette::Disabled;
        p.setColor(gruppe, QPalette::Window, f(RivurFarbe::grund));
        p.setColor(gruppe, QPalette::WindowText, aus ? blass : text);
        p.setColor(gruppe, QPalette::Base, f(RivurFarbe::karte));
        p.setColor(gruppe, QPalette::AlternateBase, f(RivurFarbe::flaeche));
        p.setColor(gruppe, QPalette::ToolTipBase, f(RivurFarbe::karte));
        p.setColor(gruppe, QPalette::ToolTipText, text);
        p.setColor(gruppe, QPalette::PlaceholderText, f(RivurFarbe::textLeise));
        p.setColor(gruppe, QPalette::Text, aus ? blass : text);
        p.setColor(gruppe, QPalette::Button, f(RivurFarbe::feld));
        p.setColor(gruppe, QPalette::ButtonText, aus ? blass : text);
        p.setColor(gruppe, QPalette::BrightText, f(RivurFarbe::fehler));
        p.setColor(gruppe, QPalette::Light, f(RivurFarbe::karte));
        p.setColor(gruppe, QPalette::Midlight, f(RivurFarbe::flaeche));
        p.setColor(gruppe, QPalette::Mid, f(RivurFarbe::feld));
        p.setColor(gruppe, QPalette::Dark, blass);
        p.setColor(gruppe, QPalette::Shadow, QColor(0, 0, 0, 60));
        p.setColor(gruppe, QPalette::Highlight, f(RivurFarbe::gold));
        // `dunkel` also holds in the dark contrast form, so both dark forms use the token and both
        // light ones plain white.
        p.setColor(gruppe, QPalette::HighlightedText, dunkel() ? f(RivurFarbe::aufGold) : QColor(Qt::white));
        p.setColor(gruppe, QPalette::Link, f(RivurFarbe::gold));
        p.setColor(gruppe, QPalette::LinkVisited, f(RivurFarbe::gold));
    }
    return p;
}

void Darstellung::anwenden(QApplication& app) {
    // The application takes ownership of the style.
    app.setStyle(new RivurStil);
    app.setPalette(palette());
    // With the application as context the connection ends when either object dies, so the captured
    // references stay valid.
    connect(this, &Darstellung::geaendert, &app, [this, &app] { app.setPalette(palette()); });
}
