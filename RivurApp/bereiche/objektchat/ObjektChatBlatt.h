#pragma once

#include "design/Farbe.h"

#include <QDialog>
#include <QPlainTextEdit>

class AuswahlPille;
class ChatVerlaufAnsicht;
class Beschriftung;
class ObjektChatModell;
class QHBoxLayout;
class QLabel;
class RivurKnopf;
class Scheibenknopf;
class Ruetteleffekt;
class RivurGrund;
class Uhr;
class QVBoxLayout;
struct ChatNachricht;

// The message field: Ctrl+Return (or Ctrl+Enter) sends, Return alone breaks the line; it grows
// from one to five lines, then scrolls.
class ChatEingabe : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ChatEingabe(QWidget* eltern = nullptr);
    QSize sizeHint() const override;
    // Its height for its lines (one to five), the lines centred between the margins.
    void hoeheAnpassen();

signals:
    void absenden();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// One message: the agent's text on the trailing side, an answer as a card with its text and,
// when it carries one, its proposal card. Texts are plain and selectable. The bubble paints its
// rounded surface itself (as a `ChatTafel`) around its parts.
class ChatBlase : public QWidget {
    Q_OBJECT
public:
    ChatBlase(ObjektChatModell& modell, const ChatNachricht& nachricht, Uhr& uhr, QWidget* eltern = nullptr);
    // Where its surface lies, and the middle the surface covers with its plain colour (empty
    // where nothing is covered), in its own coordinates.
    QRect flaeche() const;
    QRect deckend() const;
    // The message as the last load brought it; only its proposal card can change.
    void aktualisieren(const ChatNachricht& nachricht);
    void setzeLaeuft(bool laeuft);
    // The height the bubble of `nachricht` counts with at `breite` before it is laid out: its
    // text's lines from the average character width, a card from its rows.
    static int geschaetzteHoehe(const ChatNachricht& nachricht, int breite);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_nutzer;
    Farbe m_farbe;
    QWidget* m_text = nullptr;
};

// The chat sheet on one listing: title and "Fertig", the mode bar with the mode's hint, the
// conversation (spinner until loaded, the greeting while empty, the thinking line while a send
// runs) and the input panel (recording bar, notice, microphone, field, send or check button).
// Window-modal, at least 520 × 640; closing it ends every wait and a running recording.
class ObjektChatBlatt : public QDialog {
    Q_OBJECT
public:
    ObjektChatBlatt(ObjektChatModell& modell, bool mitAufnahme, Uhr& uhr, QWidget* eltern = nullptr);
    ~ObjektChatBlatt() override;

    ObjektChatModell& modell() { return m_modell; }
    ChatVerlaufAnsicht* spalte() const { return m_spalte; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void titelLeisteBauen(QVBoxLayout* aussen);
    void modusBauen(QVBoxLayout* aussen, RivurGrund* grundFlaeche);
    void verlaufBauen(QVBoxLayout* aussen, RivurGrund* grundFlaeche);
    void eingabeBauen(QVBoxLayout* aussen, RivurGrund* grundFlaeche);
    QWidget* aufnahmeLeisteBauen(QWidget* panel);
    QHBoxLayout* eingabeReiheBauen(QWidget* panel);
    void verbinden();
    void listeZeigen();
    void modusZeigen();
    void eingabeZeigen();
    void aufnahmeZeigen();
    void meldungZeigen();

    ObjektChatModell& m_modell;
    bool m_mitAufnahme;
    Uhr& m_uhr;
    bool m_geoeffnet = false;
    AuswahlPille* m_modi = nullptr;
    Beschriftung* m_modusHinweis = nullptr;
    ChatVerlaufAnsicht* m_spalte = nullptr;
    QWidget* m_laedt = nullptr;
    QWidget* m_begruessung = nullptr;
    QWidget* m_denkt = nullptr;
    QWidget* m_aufnahmeLeiste = nullptr;
    QWidget* m_punkt = nullptr;
    QLabel* m_zeit = nullptr;
    Beschriftung* m_meldung = nullptr;
    Ruetteleffekt* m_ruetteln = nullptr;
    RivurKnopf* m_mikrofon = nullptr;
    ChatEingabe* m_eingabe = nullptr;
    Scheibenknopf* m_senden = nullptr;
    RivurKnopf* m_pruefen = nullptr;
};
