#pragma once

#include <QPointer>
#include <QUrl>
#include <QUuid>
#include <QWidget>

#include <functional>

class Beschriftung;
class Einstellungen;
class FehlerKarte;
class KontaktTabelleModell;
class QActionGroup;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class Tabelle;
class Uhr;
class Werkzeugknopf;

// The table form of the contacts area: title and subtitle, "Filtern", "Kontakte importieren",
// the search field and the seven columns (moved, resized and hidden columns are kept in the
// settings under "RivurKontakteSpalten" as the header's state; every column but "Name" can be
// hidden through the header's context menu; the sort order is not kept). Multiple selection,
// the context menu, Return and double click to open, the delete key with its confirmation and
// the alert "Kontakte". Questions go through `Dialoge`.
class KontaktTabelle : public QWidget {
    Q_OBJECT
public:
    static inline const QString spaltenSchluessel = QStringLiteral("RivurKontakteSpalten");
    using Oeffner = std::function<void(const QUrl&)>;

    KontaktTabelle(KontaktTabelleModell& modell, Einstellungen& einstellungen, Uhr& uhr, Oeffner oeffnen,
                   QWidget* eltern = nullptr);

    // Shows "Neuer Kontakt" (button, shortcut and the menu entry beside the rows) once
    // something answers `neuGewuenscht`.
    void neuAnbieten(bool an);

    // The context menu for the ids (the caller shows it).
    QMenu* kontextMenu(const QList<QUuid>& ids, QWidget* eltern);
    // The header's menu of columns (the caller shows it).
    QMenu* spaltenMenu(QWidget* eltern);
    // Asks to delete the selection (nothing without one).
    void loeschenFragen();
    // The toolbar's row: the area puts the window's shared buttons at its end.
    QHBoxLayout* kopfReihe() const { return m_kopf; }
    // The list/table picker, before the filter.
    void setzeDarstellung(QWidget* darstellung);

signals:
    void neuGewuenscht();
    void importGewuenscht();

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void inhaltZeigen();
    void auswahlZeigen();
    void filterZeigen();
    void rueckmeldungZeigen();
    void spaltenMerken();

    KontaktTabelleModell& m_modell;
    Einstellungen& m_einstellungen;
    Oeffner m_oeffnen;
    QHBoxLayout* m_kopf;
    Beschriftung* m_untertitel;
    Werkzeugknopf* m_filtern;
    QActionGroup* m_arten;
    Werkzeugknopf* m_neu;
    QLineEdit* m_suche;
    QStackedWidget* m_inhalt;
    Tabelle* m_tabelle;
    QWidget* m_leerAnsicht;
    Beschriftung* m_leerTitel;
    Beschriftung* m_leerText;
    QWidget* m_leerSymbol;
    QWidget* m_laedt;
    FehlerKarte* m_fehler;
    QPointer<QDialog> m_meldung;
    int m_meldungNummer = 0;
    bool m_auswahlSetzen = false;
    bool m_neuAngeboten = false;
};
