#pragma once

#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "kern/Aufgaben.h"

#include <QDateTime>

#include <functional>
#include <optional>

// State of an action button; equal when the case and the text are equal.
class Knopfzustand {
public:
    enum class Fall { bereit, arbeitet, fertig, fehler };

    static Knopfzustand bereit() { return {Fall::bereit, {}}; }
    static Knopfzustand arbeitet(const QString& text) { return {Fall::arbeitet, text}; }
    static Knopfzustand fertig(const QString& text) { return {Fall::fertig, text}; }
    static Knopfzustand fehler(const QString& text) { return {Fall::fehler, text}; }

    Fall fall() const { return m_fall; }
    // The text carried by the state; empty in `bereit`.
    const QString& text() const { return m_text; }
    bool laeuft() const { return m_fall == Fall::arbeitet; }
    bool operator==(const Knopfzustand&) const = default;

private:
    Knopfzustand(Fall fall, QString text) : m_fall(fall), m_text(std::move(text)) {}
    Fall m_fall;
    QString m_text;
};

// The main button of an action that works on the backend. Its owner passes the action's
// progress as a `Knopfzustand`; the button shows the title, the state's text, a spinner
// (only when the work takes longer than 0.3 s, then for at least 0.5 s), a check mark on
// success and a shake with error feedback on each failure. It is disabled while working.
class Zustandsknopf : public RivurKnopf {
    Q_OBJECT
public:
    Zustandsknopf(const QString& titel, Knopfzustand zustand, std::function<void()> aktion, Uhr& uhr,
                  QWidget* eltern = nullptr);
    ~Zustandsknopf() override;

    const QString& titel() const { return m_titel; }
    void setzeTitel(const QString& titel);
    const Knopfzustand& zustand() const { return m_zustand; }
    void setzeZustand(const Knopfzustand& zustand);
    // The owner's own rule for the button being usable (for example a required field is
    // empty); the button is also disabled while working, whatever this says.
    void setzeAktiv(bool aktiv);

    // How long work runs before the spinner shows.
    static constexpr std::chrono::milliseconds kreiselVerzug{300};
    bool kreiselSichtbar() const { return m_kreiselSichtbar; }
    std::optional<QDateTime> kreiselSeit() const { return m_kreiselSeit; }
    int fehlerZaehler() const { return m_fehlerZaehler; }
    // The text on the button: the title in `bereit`, the state's text otherwise.
    QString sichtbarerText() const;
    // Horizontal shake offset at the clock's time. The shake moves the whole button, capsule
    // ends included, through a graphics effect that may draw beside the button.
    double versatzX() const;
    // Appearance (0 to 1) of the spinner and of the check mark at the clock's time.
    double kreiselAuftritt() const { return m_kreiselAuftritt.wert(uhr()); }
    double hakenAuftritt() const { return m_hakenAuftritt.wert(uhr()); }

    QSize sizeHint() const override;

signals:
    void kreiselSichtbarGeaendert(bool sichtbar);

protected:
    void beschriftungMalen(QPainter& maler, const QRectF& innen) override;
    bool animiertNoch() const override;

private:
    void kreiselStarten();
    QCoro::Task<void> kreiselSteuern(Abbruch abbruch);
    void setzeKreisel(bool sichtbar);

    QString m_titel;
    Knopfzustand m_zustand;
    bool m_kreiselSichtbar = false;
    std::optional<QDateTime> m_kreiselSeit;
    int m_fehlerZaehler = 0;
    bool m_aktiv = true;
    Ruetteleffekt* m_ruetteln;
    QString m_alterText;
    AnimWert m_textWechsel{1};
    AnimWert m_kreiselAuftritt{0};
    AnimWert m_hakenAuftritt{0};
    AufgabenBereich m_aufgaben{this};
};

// The indeterminate progress indicator: twelve spokes turning once a second. Under reduce
// motion the spokes stand still, shaded as at the start of a turn.
struct Kreisel {
    enum class Groesse { klein, gross };
    // The spoke that leads at `jetzt` (0 to 11); always 0 when `bewegt` is false.
    static int schritt(const QDateTime& jetzt, bool bewegt);
    static void malen(QPainter& maler, const QRectF& rechteck, const QColor& farbe, const QDateTime& jetzt,
                      bool bewegt = !Bewegung::reduziert());
    static constexpr qreal seite = 16;
    static constexpr qreal seiteGross = 32;
    static constexpr qreal seiteVon(Groesse g) { return g == Groesse::gross ? seiteGross : seite; }
};

// A widget showing the spinner (small, or large for a whole page or card that waits), drawn on
// the clock it is given, so that tests and the screen tour decide its moment. It is drawn in
// `textLeise`, or in its own palette's WindowText where its owner sets one for its backdrop.
class KreiselAnsicht : public QWidget {
    Q_OBJECT
public:
    explicit KreiselAnsicht(Uhr& uhr, QWidget* eltern = nullptr);
    KreiselAnsicht(Kreisel::Groesse groesse, Uhr& uhr, QWidget* eltern = nullptr);
    Kreisel::Groesse groesse() const { return m_groesse; }
    // The leading spoke now.
    int schritt() const;
    QSize sizeHint() const override {
        const int s = int(Kreisel::seiteVon(m_groesse));
        return {s, s};
    }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    Kreisel::Groesse m_groesse = Kreisel::Groesse::klein;
    Uhr* m_uhr;
    Takt* m_takt;
};

// The row of something still loading: the small spinner and beside it (8 apart, centred) the
// text in `RivurSchrift::klein` and `textLeise`.
QWidget* ladeZeile(const QString& text, Uhr& uhr, QWidget* eltern = nullptr);
