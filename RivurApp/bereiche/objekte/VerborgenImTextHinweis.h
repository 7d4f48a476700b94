#pragma once

#include "model/Objekt.h"

#include <QWidget>

class Uhr;

// The warning card for information that is hidden but still stands in the listing's texts:
// one row per finding with its sentence, and "Texte anpassen", which asks for the editor of
// the title and texts.
class VerborgenImTextHinweis : public QWidget {
    Q_OBJECT
public:
    VerborgenImTextHinweis(const QList<Objekt::VerborgenImText>& befunde, Uhr& uhr, QWidget* eltern = nullptr);

    // "mappin.slash" for the street, "eurosign" for any other kind.
    static QString symbol(const QString& art);

signals:
    void textePassen();

protected:
    void paintEvent(QPaintEvent*) override;
};
