#pragma once

#include <QToolButton>

#include <optional>

class AppZustand;
class QFrame;

// The toolbar bell: the unread active notifications as a badge ("9+" from ten on), red while
// one of them is urgent, and a popover below it for the notification list. It loads nothing
// itself; the frame keeps the notifications model current.
class GlockeKnopf : public QToolButton {
    Q_OBJECT
public:
    explicit GlockeKnopf(AppZustand& zustand, QWidget* eltern = nullptr);

    // The badge's text for a count; none below 1.
    static std::optional<QString> abzeichen(int ungelesen);
    std::optional<QString> abzeichen() const;
    bool dringend() const;
    bool offen() const { return m_offen; }
    QFrame* popover() const { return m_popover; }
    // The catalog's title of the bell ("Benachrichtigungen" without it).
    static QString titel();

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void zaehlerZeigen();
    void setzeOffen(bool offen);

    AppZustand& m_zustand;
    QFrame* m_popover = nullptr;
    bool m_offen = false;
};
