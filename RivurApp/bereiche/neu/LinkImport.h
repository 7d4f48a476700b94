#pragma once

#include <QWidget>

class LinkImportModell;
class QLineEdit;
class RivurKnopf;
class Ruetteleffekt;
class Uhr;

// The page "Link" of the new-listing sheet: the address field, "Importieren" and the hints.
class LinkImport : public QWidget {
    Q_OBJECT
public:
    LinkImport(LinkImportModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    LinkImportModell& m_modell;
    QLineEdit* m_feld;
    RivurKnopf* m_knopf;
    Ruetteleffekt* m_ruetteln;
};
