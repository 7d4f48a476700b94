#pragma once

#include "katalog/Katalog.h"

#include <QWidget>

#include <functional>

class ImportPruefKarteModell;
class QVBoxLayout;

// The review card of doubtful imported fields: header, one row per shown entry with its
// readings, "Stimmt so", the way to the field's section and the dismiss button, the expand
// button and the last failure. Takes no space while nothing is open.
class ImportPruefKarte : public QWidget {
    Q_OBJECT
public:
    ImportPruefKarte(ImportPruefKarteModell& modell, std::function<void(const Katalog::ObjektAbschnitt&)> bearbeiten,
                     QWidget* eltern = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void aufbauen();
    QWidget* zeile(int index, QWidget* eltern);

    ImportPruefKarteModell& m_modell;
    std::function<void(const Katalog::ObjektAbschnitt&)> m_bearbeiten;
    QVBoxLayout* m_layout;
};
