#pragma once

#include "design/Bewegung.h"
#include "mitteilungen/Mitteilung.h"

#include <QPointer>
#include <QToolButton>

#include <functional>
#include <optional>

class MitteilungenModell;
class QFrame;
class Uebergang;
class Uhr;

// The toolbar bell: the unread active notifications as a badge ("9+" from ten on), red while
// one of them is urgent, and a popover below it with the notification list, made anew at each
// opening. A change of the count bounces the bell and a badge coming or going scales and fades,
// neither under reduce motion. It loads nothing itself; the frame keeps the model current.
class GlockeKnopf : public QToolButton {
    Q_OBJECT
public:
    using Oeffnen = std::function<void(const MitteilungsZiel&)>;
    // Builds the list; it calls the action it is given for a notification with a target.
    using ListenBau = std::function<QWidget*(Oeffnen, QWidget*)>;

    GlockeKnopf(MitteilungenModell& modell, ListenBau listeBauen, Oeffnen zielOeffnen, Uhr& uhr,
                QWidget* eltern = nullptr);

    // The badge's text for a count; none below 1.
    static std::optional<QString> abzeichen(int ungelesen);
    std::optional<QString> abzeichen() const;
    bool dringend() const;
    bool offen() const { return m_offen; }
    QFrame* popover() const { return m_popover; }
    QWidget* liste() const { return m_liste; }
    // The catalog's title of the bell ("Benachrichtigungen" without it).
    static QString titel();
    // The bounce's progress and the badge's share (1: at rest and shown; the badge 0: gone).
    double huepfen() const { return m_huepfenWert; }
    double abzeichenSkala() const { return m_abzeichenWert; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void zaehlerZeigen();
    void setzeOffen(bool offen);
    void ziel(const MitteilungsZiel& ziel);

    MitteilungenModell& m_modell;
    ListenBau m_listeBauen;
    Oeffnen m_zielOeffnen;
    Uhr* m_uhr;
    QFrame* m_popover = nullptr;
    QPointer<QWidget> m_liste;
    bool m_offen = false;
    int m_gezeigt = 0;
    Uebergang* m_huepfen;
    Uebergang* m_abzeichen;
    double m_huepfenWert = 1;
    double m_abzeichenWert = 0;
};
