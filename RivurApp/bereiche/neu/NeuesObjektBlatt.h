#pragma once

#include "bereiche/neu/NeuesObjektBlattModell.h"

#include <QWidget>

#include <functional>

class Beschriftung;
class ImportFortschritt;
class QStackedWidget;
class RivurKnopf;
class Uhr;

// The new-listing sheet's content: a bar with the back button, the title and "Schließen" /
// "Im Hintergrund", over a stack of the root (chooser, progress or review) and the pushed pages.
class NeuesObjektBlatt : public QWidget {
    Q_OBJECT
public:
    struct Bauer {
        // A page of the path; only for pages the model knows as built.
        std::function<QWidget*(NeuSeite, QWidget*)> seite;
        // The review of a job.
        std::function<QWidget*(const ImportJob&, QWidget*)> pruefen;
    };

    NeuesObjektBlatt(NeuesObjektBlattModell& modell, Bauer bauer, Uhr& uhr, QWidget* eltern = nullptr);

    // The file picker's types: the documents an import reads, then every file.
    static QList<QPair<QString, QStringList>> dateiTypen();

signals:
    void titelGeaendert(const QString& titel);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void wurzelZeigen();
    void seitenZeigen();
    void dateienWaehlen();
    void fotosWaehlen();

    NeuesObjektBlattModell& m_modell;
    Bauer m_bauer;
    Uhr& m_uhr;
    RivurKnopf* m_zurueck;
    Beschriftung* m_titel;
    RivurKnopf* m_werkzeug;
    QStackedWidget* m_stapel;
    QStackedWidget* m_wurzel;
    QWidget* m_wurzelInhalt = nullptr;
    std::optional<NeuesObjektBlattModell::Inhalt> m_gezeigt;
    ImportFortschritt* m_fortschritt = nullptr;
    QList<QWidget*> m_seiten;
    QList<NeuSeite> m_seitenPfad;
    bool m_gestartet = false;
};
