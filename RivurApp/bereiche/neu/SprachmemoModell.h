#pragma once

#include "services/Rekorder.h"

#include <QObject>

#include <memory>

class ImportModell;

// The page "Sprachmemo": its own recorder (2 s at least), the heading, the bars, and the hand-over
// of the recording as one file "Sprachmemo.m4a" to the import.
class SprachmemoModell : public QObject {
    Q_OBJECT
public:
    static inline const QString zuKurz = QStringLiteral("Das war zu kurz. Erzähl ruhig eine halbe Minute.");

    SprachmemoModell(std::unique_ptr<Tonaufnahme> aufnahme, Uhr& uhr, ImportModell& importe, QObject* eltern = nullptr);
    ~SprachmemoModell() override;

    Rekorder& rekorder() { return m_rekorder; }
    // "m:ss" of whole seconds.
    static QString zeit(double dauer);
    // Bar i of 12, in points.
    static double balkenHoehe(int i, bool nimmtAuf, double dauer, double pegel);
    QString ueberschrift() const;
    QString knopfName() const;
    bool anlegenSichtbar() const;

    void umschalten();
    void anlegen();
    // Leaving the page aborts a running recording.
    void verlassen();

signals:
    void geaendert();

private:
    Rekorder m_rekorder;
    ImportModell& m_importe;
    AufgabenBereich m_aufgaben{this};
};
