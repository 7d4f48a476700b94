#pragma once

#include "kern/WennAnders.h"
#include "teile/BeschreibungZiel.h"
#include "teile/GrossZiel.h"

#include <QString>

#include <optional>
#include <utility>

// The sheets a photo or plan grid opens over itself, each named by its target in the grid's view
// model: the caption editor, the viewer, the studio and the AI editing sheet of a path. The view
// opens a sheet when its target appears (bereiche/fotos/ZielBlaetter.h) and clears it when the
// sheet ends. A setter that changes a target calls `zieleMelden`, where the model says so.
class KachelZiele {
public:
    const std::optional<BeschreibungZiel>& beschreibung() const { return m_beschreibung; }
    const std::optional<GrossZiel>& gross() const { return m_gross; }
    const std::optional<QString>& studio() const { return m_studio; }
    const std::optional<QString>& ki() const { return m_ki; }

    void setzeBeschreibung(std::optional<BeschreibungZiel> ziel) { setzen(m_beschreibung, std::move(ziel)); }
    void setzeGross(std::optional<GrossZiel> ziel) { setzen(m_gross, std::move(ziel)); }
    void setzeStudio(std::optional<QString> pfad) { setzen(m_studio, std::move(pfad)); }
    void setzeKi(std::optional<QString> pfad) { setzen(m_ki, std::move(pfad)); }

    virtual ~KachelZiele() = default;

protected:
    virtual void zieleMelden() = 0;

private:
    template <class T>
    void setzen(std::optional<T>& feld, std::optional<T> wert) {
        setzeWennAnders(feld, std::move(wert), [this] { zieleMelden(); });
    }

    std::optional<BeschreibungZiel> m_beschreibung;
    std::optional<GrossZiel> m_gross;
    std::optional<QString> m_studio;
    std::optional<QString> m_ki;
};
