#pragma once

#include "model/Kalenderrechnung.h"
#include "model/Termin.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

// The month view: the German weekday names over six weeks of seven days. Each day lists the
// appointments starting on it, as titled chips (as many as fit, then "+n weitere") or, narrow,
// as up to three dots. A click on a day opens it, one on a chip the appointment; a chip dragged
// to another day carries its id as text, and a drop moves the appointment there at the same
// time of day. Only text that equals a loaded appointment's id is taken.
class Monatsraster : public QWidget {
    Q_OBJECT
public:
    struct Rueckrufe {
        std::function<bool(const Termin&)> darfAendern;
        std::function<void(const QDateTime&)> tagOeffnen;
        std::function<void(const Termin&)> oeffnen;
        std::function<void(const Termin&, const QDateTime&)> verschieben;
    };

    explicit Monatsraster(QWidget* eltern = nullptr);

    void setzeRueckrufe(Rueckrufe rueckrufe) { m_rueckrufe = std::move(rueckrufe); }
    void setzen(const QDateTime& von, const QDateTime& bis, const QDateTime& anker, const QList<Termin>& termine,
                const Kalenderrechnung& rechnung, bool kompakt, const QDateTime& jetzt);

    const QList<QDateTime>& tage() const { return m_tage; }
    const std::optional<QDateTime>& zielTag() const { return m_zielTag; }
    // The appointments starting on day i, in list order.
    QList<Termin> termineAm(int i) const;
    QRectF zelle(int i) const;
    // The chip of appointment j of day i (regular layout), when it shows.
    std::optional<QRectF> chip(int i, int j) const;
    double zeilenHoehe() const;
    QString barrierefreiText(int i) const;

    // Chip rows for a row height h: max(0, (h − 30) / 18) whole.
    static int zeilen(double h);
    // Chips shown and the count of the summary line (0: none) for n appointments and m rows.
    static std::pair<int, int> chips(int n, int m);
    // The mime text of a chip: the id in upper case, 36 characters.
    static QString ziehText(const QUuid& id);
    // The appointment a dropped text names: only an exact id of a loaded one.
    std::optional<Termin> abgelegt(const QString& text) const;
    // The drop of `text` on day i; false when refused.
    bool ablegen(const QString& text, int tag);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend struct KalenderZugang;
    double kopfHoehe() const;
    int zelleBei(const QPointF& p) const;
    std::optional<std::pair<int, int>> chipBei(const QPointF& p) const;

    Rueckrufe m_rueckrufe;
    QList<QDateTime> m_tage;
    QDateTime m_anker;
    QList<Termin> m_termine;
    Kalenderrechnung m_rechnung;
    bool m_kompakt = false;
    QDateTime m_jetzt;
    std::optional<QDateTime> m_zielTag;
    std::optional<QPointF> m_druck;
};
