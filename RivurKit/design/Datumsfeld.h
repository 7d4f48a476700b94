#pragma once

#include <QDateTimeEdit>

// The kit's date field, the only one the screens use: the date (and with `tagUndZeit` the time)
// as text in the German form in the kit's rounded field, the calendar symbol at its trailing edge
// instead of spin arrows. A click on the symbol, Alt+Down or F4 opens the kit's calendar
// `Kalenderblatt`; the keyboard edits the part under the cursor (the arrow keys step it).
class Datumsfeld : public QDateTimeEdit {
    Q_OBJECT
public:
    enum class Art { tag, tagUndZeit };
    explicit Datumsfeld(Art art = Art::tag, QWidget* parent = nullptr);
    explicit Datumsfeld(QWidget* parent) : Datumsfeld(Art::tag, parent) {}

    Art art() const { return m_art; }
    // Opens the calendar below the field, as a click on the symbol does.
    void kalenderOeffnen();
    // The symbol drawn at the trailing edge.
    static inline const QString symbol = QStringLiteral("calendar");

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    Art m_art;
};
