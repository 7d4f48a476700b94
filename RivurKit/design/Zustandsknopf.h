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
    Zustandsknopf(const QString& titel, Knopfzustand zustand = Knopfzustand::bereit(),
                  std::function<void()> aktion = {}, Uhr* uhr = nullptr, QWidget* parent = nullptr);
    ~Zustandsknopf() override;

    const QString& titel() const { return m_titel; }
    void setzeTitel(const QString& titel) {
        m_titel = titel;
        updateGeometry();
        update();
    }
    const Knopfzustand& zustand() const { return m_zustand; }
    void setzeZustand(const Knopfzustand& zustand);
    // The owner's own rule for the button being usable (for example a required field is
    // empty); the button is also disabled while working, whatever this says.
    void setzeAktiv(bool aktiv);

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
    AufgabenBereich m_bereich{this};
};

// The small indeterminate progress indicator: twelve spokes turning once a second.
struct Kreisel {
    static void malen(QPainter& maler, const QRectF& rechteck, const QColor& farbe, const QDateTime& jetzt);
    static constexpr qreal seite = 16;
};

// A widget showing the small spinner, for places that stand a spinner in for a control.
class KreiselAnsicht : public QWidget {
    Q_OBJECT
public:
    explicit KreiselAnsicht(Uhr* uhr = nullptr, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {int(Kreisel::seite), int(Kreisel::seite)}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    Uhr* m_uhr;
    Takt* m_takt;
};
