#pragma once

#include <QWidget>

class Beschriftung;
class ImportPruefenModell;
class Uhr;
class Zustandsknopf;

// "Fast fertig": what the AI read from the documents, its open questions, the points to check
// and the notes, with "Objekt anlegen" and "Verwerfen".
class ImportPruefen : public QWidget {
    Q_OBJECT
public:
    ImportPruefen(ImportPruefenModell& modell, Uhr& uhr, QWidget* eltern = nullptr);

private:
    void zeigen();

    ImportPruefenModell& m_modell;
    Zustandsknopf* m_knopf;
    Beschriftung* m_meldung;
};
