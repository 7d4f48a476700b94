/*
 * Draws and times a button that follows the progress of its action, and the spinner it shares with
 * other waiting views. A new state sets the enabled flag, text and accessible name at once, while
 * check mark, text change and spinner run as animated values from 0 to 1 that painting reads at
 * the clock's time. The spinner is steered apart from the state by a cancellable task, which
 * delays its appearance and holds it for a minimum time. Kreisel computes its picture from the
 * time alone, so it keeps no state between frames.
 */
#include "design/Zustandsknopf.h"

#include "design/Beschriftung.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Takt.h"
#include "kern/Uhr.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

using namespace std::chrono_literals;

Zustandsknopf::Zustandsknopf(const QString& titel, Knopfzustand zustand, std::function<void()> aktion, Uhr& uhr,
                             QWidget* eltern)
    : RivurKnopf(Stil::haupt, titel, uhr, eltern), m_titel(titel), m_zustand(std::move(zustand)) {
    if (aktion) connect(this, &QAbstractButton::clicked, this, [aktion = std::move(aktion)] { aktion(); });
    m_ruetteln = Ruetteleffekt::anbringen(this, uhr);
    setEnabled(!m_zustand.laeuft());
    // Set without animation: a button created in `fertig` shows its check mark from the first
    // frame.
    m_hakenAuftritt.setzen(m_zustand.fall() == Knopfzustand::Fall::fertig ? 1 : 0);
    setAccessibleName(sichtbarerText());
    // A button created while working gets its spinner after the same delay as one that starts
    // later.
    kreiselStarten();
}

Zustandsknopf::~Zustandsknopf() = default;

double Zustandsknopf::versatzX() const { return m_ruetteln->versatz(); }

void Zustandsknopf::setzeTitel(const QString& titel) {
    if (titel == m_titel) return;
    m_titel = titel;
    setText(sichtbarerText());
    updateGeometry();
    update();
}

// Outside `bereit` the title is hidden, so a title set meanwhile shows only on the return to that
// state.
QString Zustandsknopf::sichtbarerText() const {
    return m_zustand.fall() == Knopfzustand::Fall::bereit ? m_titel : m_zustand.text();
}

void Zustandsknopf::setzeZustand(const Knopfzustand& zustand) {
    // Equal means same case and same text: the same failure passed twice in a row counts once, and
    // counts again after a state in between.
    if (zustand == m_zustand) return;
    const Knopfzustand alt = m_zustand;
    // Must be read before m_zustand changes, as it depends on the state; it is the text that fades
    // out below.
    const QString alterText = sichtbarerText();
    m_zustand = zustand;

    setEnabled(m_aktiv && !m_zustand.laeuft());
    const bool warFertig = alt.fall() == Knopfzustand::Fall::fertig;
    const bool istFertig = m_zustand.fall() == Knopfzustand::Fall::fertig;
    if (warFertig != istFertig) {
        Darstellung::aktuell().haptik(Haptik::erfolg);
        m_hakenAuftritt.reduziertAnimieren(istFertig ? 1 : 0, Bewegung::sanft(), uhr());
    }
    if (m_zustand.fall() == Knopfzustand::Fall::fehler) {
        // The count only rises, so every failure hands the shake a value it has not had before.
        ++m_fehlerZaehler;
        m_ruetteln->setzeAusloeser(m_fehlerZaehler);
    }
    if (alterText != sichtbarerText()) {
        m_alterText = alterText;
        // Jumps back to 0 first, so the crossfade starts from the old text even if an earlier one
        // was still running.
        m_textWechsel.setzen(0);
        m_textWechsel.reduziertAnimieren(1, Bewegung::sanft(), uhr());
    }
    setText(sichtbarerText());
    setAccessibleName(sichtbarerText());
    // Only a start or end of work touches the spinner: going from one working text to another
    // keeps it and its start time.
    if (alt.laeuft() != m_zustand.laeuft()) kreiselStarten();
    updateGeometry();
    takt().anstossen();
}

void Zustandsknopf::setzeAktiv(bool aktiv) {
    // Kept apart from the enabled flag, so that the end of work restores the owner's rule instead
    // of simply enabling the button.
    m_aktiv = aktiv;
    setEnabled(m_aktiv && !m_zustand.laeuft());
}

void Zustandsknopf::kreiselStarten() {
    // Ends the wait of the previous run; otherwise its delayed step could show or hide the spinner
    // for a state that has passed.
    m_aufgaben.abbrechen();
    // A spinner still held for its minimum time gives way at once to the next run.
    if (m_zustand.laeuft()) setzeKreisel(false);
    m_aufgaben.starten([this](Abbruch abbruch) -> QCoro::Task<void> {
        // Every wait throws Abgebrochen once the button is gone or the state changed again.
        if (m_zustand.laeuft()) {
            // Work of 200 ms never shows a spinner: the state change at its end cancels this wait
            // at 200 of 300 ms.
            co_await uhr().warten(kreiselVerzug, abbruch);
            // Recorded before the spinner is shown, so a receiver of the signal already reads the
            // new start time.
            m_kreiselSeit = uhr().jetzt();
            setzeKreisel(true);
            co_return;
        }
        if (!m_kreiselSichtbar) co_return;
        const qint64 vergangen =
            m_kreiselSeit ? m_kreiselSeit->msecsTo(uhr().jetzt()) : std::numeric_limits<qint64>::max();
        // With the spinner shown at 300 ms and work ending at 450 ms, 150 ms have passed; it waits
        // 350 more and hides at 800 ms.
        if (vergangen < 500) co_await uhr().warten(std::chrono::milliseconds(500 - vergangen), abbruch);
        setzeKreisel(false);
    });
}

void Zustandsknopf::setzeKreisel(bool sichtbar) {
    // Keeps the signal and the animation to real changes.
    if (m_kreiselSichtbar == sichtbar) return;
    m_kreiselSichtbar = sichtbar;
    m_kreiselAuftritt.reduziertAnimieren(sichtbar ? 1 : 0, Bewegung::sanft(), uhr());
    updateGeometry();
    takt().anstossen();
    emit kreiselSichtbarGeaendert(sichtbar);
}

bool Zustandsknopf::animiertNoch() const {
    // A visible spinner turns with the clock, so it keeps the button animated even when no value
    // is in transition.
    return RivurKnopf::animiertNoch() || m_kreiselSichtbar || m_kreiselAuftritt.laeuft(uhr()) ||
           m_hakenAuftritt.laeuft(uhr()) || m_textWechsel.laeuft(uhr());
}

QSize Zustandsknopf::sizeHint() const {
    QSize s = RivurKnopf::sizeHint();
    // Asks for the full 24 as soon as the spinner is switched on, while painting widens its place
    // gradually.
    if (m_kreiselSichtbar) s.rwidth() += int(Kreisel::seite + 8);
    if (m_zustand.fall() == Knopfzustand::Fall::fertig) s.rwidth() += QFontMetrics(hauptSchrift()).height() + 8;
    return s;
}

void Zustandsknopf::beschriftungMalen(QPainter& maler, const QRectF& innen) {
    const QColor farbe = beschriftungsFarbe();
    const double k = m_kreiselAuftritt.wert(uhr());
    const double h = m_hakenAuftritt.wert(uhr());
    const double w = m_textWechsel.wert(uhr());
    const QFont basis = hauptSchrift();
    const qreal hakenSeite = std::round(QFontMetricsF(basis).height() * 0.85);
    // The place grows with the appearance, so the text slides aside instead of jumping: at k = 0.5
    // the spinner takes 12 of its 24.
    const qreal kreiselBreite = k > 0 ? (Kreisel::seite + 8) * k : 0;
    const qreal hakenBreite = h > 0 ? (hakenSeite + 8) * h : 0;
    const qreal platz = std::max<qreal>(0, innen.width() - kreiselBreite - hakenBreite);
    const QString neu = sichtbarerText();
    const QFont schrift = einpassen(basis, neu, platz, 0.8, true);
    const QFontMetricsF fm(schrift);
    // Cuts with an ellipsis whatever is still too wide in the fitted font.
    const QString t = fm.elidedText(neu, Qt::ElideRight, platz);
    const qreal textBreite = fm.horizontalAdvance(t);
    // Symbols and text are centred as one group: around centre 100, a spinner place of 24 and a
    // text of 76 start at x = 50, and the text at 74.
    qreal x = innen.center().x() - (kreiselBreite + hakenBreite + textBreite) / 2;
    const qreal mitte = innen.center().y();

    if (k > 0) {
        maler.save();
        const QRectF r(x, mitte - Kreisel::seite / 2, Kreisel::seite, Kreisel::seite);
        const double s = 0.9 + 0.1 * k;
        // Moving to the centre, scaling and moving back makes the spinner grow around its own
        // middle.
        maler.translate(r.center());
        maler.scale(s, s);
        maler.translate(-r.center());
        maler.setOpacity(maler.opacity() * k);
        Kreisel::malen(maler, r, farbe, uhr().jetzt());
        maler.restore();
        x += kreiselBreite;
    }
    if (h > 0) {
        maler.save();
        const QRectF r(x, mitte - hakenSeite / 2, hakenSeite, hakenSeite);
        const double s = 0.8 + 0.2 * h;
        maler.translate(r.center());
        maler.scale(s, s);
        maler.translate(-r.center());
        maler.setOpacity(maler.opacity() * h);
        Symbole::malen(maler, r, QStringLiteral("checkmark"), farbe);
        maler.restore();
        x += hakenBreite;
    }
    const qreal basisDeckkraft = maler.opacity();
    maler.setPen(farbe);
    // The old text is centred by itself, without the symbols, and fades against the new one: at w
    // = 0.25 it has 0.75 of the opacity and the new text 0.25.
    if (w < 1 && !m_alterText.isEmpty()) {
        const QFont alt = einpassen(basis, m_alterText, platz, 0.8, true);
        maler.setFont(alt);
        maler.setOpacity(basisDeckkraft * (1 - w));
        const QString a = QFontMetricsF(alt).elidedText(m_alterText, Qt::ElideRight, platz);
        maler.drawText(QRectF(innen.center().x() - QFontMetricsF(alt).horizontalAdvance(a) / 2, innen.top(), platz,
                              innen.height()),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, a);
    }
    maler.setFont(schrift);
    // The clamp keeps an animation value outside 0 to 1 from reaching setOpacity.
    maler.setOpacity(basisDeckkraft * std::clamp(w, 0.0, 1.0));
    maler.drawText(QRectF(x, innen.top(), textBreite + 1, innen.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t);
    maler.setOpacity(basisDeckkraft);
}

// Depends on the clock alone, so spinners on the same clock turn in step. Integer division gives
// spoke 3 at 250 ms and 11 at 999 ms, never 12.
int Kreisel::schritt(const QDateTime& jetzt, bool bewegt) {
    return bewegt ? int((jetzt.toMSecsSinceEpoch() % 1000) * 12 / 1000) : 0;
}

void Kreisel::malen(QPainter& maler, const QRectF& r, const QColor& farbe, const QDateTime& jetzt, bool bewegt) {
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing);
    const int schritt = Kreisel::schritt(jetzt, bewegt);
    const qreal radius = std::min(r.width(), r.height()) / 2;
    maler.translate(r.center());
    for (int i = 0; i < 12; ++i) {
        QColor c = farbe;
        // How many steps ago the spoke led; adding 12 keeps the remainder from going negative.
        // With step 2, spoke 11 has age 3 and gets 0.75 of the colour's alpha, while ages 10 and
        // 11 stop at the floor of 0.18.
        const int alter = (schritt - i + 12) % 12;
        c.setAlphaF(static_cast<float>(farbe.alphaF() * std::max(0.18, 1.0 - alter / 12.0)));
        QPen stift(c, radius * 0.2, Qt::SolidLine, Qt::RoundCap);
        maler.setPen(stift);
        const double winkel = i * 30.0 * M_PI / 180.0;
        // Spoke 0 points up and the rest follow clockwise, as y grows downwards: spoke 3 is (1,
        // 0), to the right.
        const QPointF richtung(std::sin(winkel), -std::cos(winkel));
        // The round cap adds half the pen width, a tenth of the radius, so the spoke ends just at
        // the edge: for radius 8 at 7.2 + 0.8.
        maler.drawLine(richtung * radius * 0.5, richtung * radius * 0.9);
    }
    maler.restore();
}

KreiselAnsicht::KreiselAnsicht(Uhr& uhr, QWidget* eltern) : KreiselAnsicht(Kreisel::Groesse::klein, uhr, eltern) {}

KreiselAnsicht::KreiselAnsicht(Kreisel::Groesse groesse, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_groesse(groesse), m_uhr(&uhr) {
    m_takt = new Takt(this, [this] { return isVisible() && !Bewegung::reduziert(); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Lädt"));
}

int KreiselAnsicht::schritt() const { return Kreisel::schritt(m_uhr->jetzt(), !Bewegung::reduziert()); }

// The beat's condition fails while the widget is hidden, so each showing has to push it again.
void KreiselAnsicht::showEvent(QShowEvent*) { m_takt->anstossen(); }

void KreiselAnsicht::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = QRectF(rect());
    // A widget smaller than the nominal size shrinks the spinner; a larger one only centres it.
    const qreal s = std::min({r.width(), r.height(), Kreisel::seiteVon(m_groesse)});
    // On a backdrop of its own (a photo, black) its owner gives it the colour that reads there.
    const QColor farbe =
        testAttribute(Qt::WA_SetPalette) ? palette().color(QPalette::WindowText) : RivurFarbe::textLeise.jetzt();
    Kreisel::malen(p, QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s), farbe, m_uhr->jetzt(),
                   !Bewegung::reduziert());
}

// Spinner and text are children of the row and go with it; the row belongs to `eltern`, or to the
// caller when that is null.
QWidget* ladeZeile(const QString& text, Uhr& uhr, QWidget* eltern) {
    auto* zeile = new QWidget(eltern);
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    auto* kreisel = new KreiselAnsicht(Kreisel::Groesse::klein, uhr, zeile);
    kreisel->setObjectName(QStringLiteral("ladeZeileKreisel"));
    l->addWidget(kreisel, 0, Qt::AlignVCenter);
    auto* t = new Beschriftung(text, RivurSchrift::klein, RivurFarbe::textLeise, zeile);
    t->setObjectName(QStringLiteral("ladeZeileText"));
    l->addWidget(t, 1, Qt::AlignVCenter);
    return zeile;
}
