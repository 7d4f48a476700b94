#pragma once

#include <QDateTimeEdit>
#include <QPointer>

#include <optional>

class QLabel;

// The kit's date field, the only one the screens use: the date (and with `tagUndZeit` the time)
// as text in the German form in the kit's rounded field, the calendar symbol at its trailing edge
// instead of spin arrows. A click on the symbol, Alt+Down or F4 opens the kit's calendar
// `Kalenderblatt`; the arrow keys step the part under the cursor.
//
// A typed date is read as people type it, not part by part: the first digit replaces the whole
// text, which is then edited as plain text and read when the agent presses Enter or leaves the
// field ("15.03.2026", "5.3.2026", "5.3.26", "15032026"; with the time after it, else the time
// stays). A text that is no date ("31.02.2026") changes nothing: the old value stays and a
// sentence under the field says why, until the next input or value; it stands in the column the
// field stands in (below the field's row), else over what follows the field.
class Datumsfeld : public QDateTimeEdit {
    Q_OBJECT
public:
    enum class Art { tag, tagUndZeit };
    explicit Datumsfeld(Art art = Art::tag, QWidget* eltern = nullptr);
    explicit Datumsfeld(QWidget* eltern) : Datumsfeld(Art::tag, eltern) {}
    ~Datumsfeld() override;

    Art art() const { return m_art; }
    // Opens the calendar below the field, as a click on the symbol does.
    void kalenderOeffnen();
    // The symbol drawn at the trailing edge.
    static inline const QString symbol = QStringLiteral("calendar");

    // `text` read as a typed date of `art`; a date without a time keeps the time of `bisher`.
    // Two-digit years are 2000–2069 and 1970–1999; a year of another length is none. Empty when it
    // is no date, or a time the clock of `bisher`'s zone skips when it changes.
    static std::optional<QDateTime> lesen(const QString& text, Art art, const QDateTime& bisher);
    // The sentence shown under the field after a refused input (empty: none).
    QString fehler() const { return m_fehler; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& text, int& pos) const override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    // Reads the typed text into the value, or keeps the old value and shows why.
    void eingabeUebernehmen();
    void fehlerZeigen(const QString& satz);
    // Puts `satz` right below the field in the column it stands in; false when there is none.
    bool unterDasFeld(QLabel* satz);
    void fehlerStellen();

    Art m_art;
    bool m_tippt = false;  // the text is the agent's typing, not yet read
    QString m_fehler;
    QPointer<QLabel> m_fehlerZeile;
    bool m_imLayout = false;  // the sentence stands in the field's column, not over the window
    QList<QPointer<QWidget>> m_beobachtet;
};
