#pragma once

#include <QDialog>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class ObjektTermineKarteModell;
class QDialog;
class QVBoxLayout;
struct Termin;
struct TerminEingabe;

// The sheets the listing cards open, built by the page's factory.
struct ObjektKartenBlaetter {
    // The appointment form for a new appointment; `fertig` once when it closes.
    std::function<QDialog*(const TerminEingabe& eingabe, std::function<void(const std::optional<Termin>&)> fertig,
                           QWidget* eltern)>
        terminFormular;
    // The detail of one appointment; `schliessen` closes it.
    std::function<QDialog*(const QUuid& id, std::function<void()> schliessen, QWidget* eltern)> terminDetail;
    // The inquiry detail for the inquiries card's sheet; `geschlossen` after a deletion there.
    std::function<QWidget*(const QUuid& id, std::function<void()> geschlossen, QWidget* eltern)> anfrageDetail;
};

// The card "Besichtigungstermine": the title with "Termin anlegen", then the placeholder row
// while nothing is loaded, the error card, "Noch keine Termine angelegt." or the sections
// "Anstehend" and "Vergangen" (past rows dimmed). A row opens the appointment's detail sheet.
class ObjektTermineKarte : public QWidget {
    Q_OBJECT
public:
    ObjektTermineKarte(ObjektTermineKarteModell& modell, ObjektKartenBlaetter blaetter, QWidget* eltern = nullptr);

    ObjektTermineKarteModell& modell() { return *m_modell; }
    QDialog* formular() const { return m_formular; }
    QDialog* detail() const { return m_detail; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void zeigen();
    void formularFolgen();
    void detailFolgen();

    ObjektTermineKarteModell* m_modell;
    ObjektKartenBlaetter m_blaetter;
    QVBoxLayout* m_spalte;
    QWidget* m_inhalt = nullptr;
    QPointer<QDialog> m_formular;
    std::optional<QUuid> m_formularID;
    QPointer<QDialog> m_detail;
};
