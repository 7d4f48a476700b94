/*
 * Owns the live backend built from a configuration and hands out its services, and the environment
 * made from them, as a `LiveSeite`.
 */
#include "start/LiveSeite.h"

#include "backend/BackendDienste.h"
#include "start/live/LiveUmgebung.h"

namespace {

class LiveSeiteModul final : public LiveSeite {
public:
    explicit LiveSeiteModul(const Konfiguration& konfiguration) : m_dienste(Backend::standard(konfiguration)) {}

    BackendDienste& backend() override { return m_dienste; }
    Umgebung umgebung(Einstellungen& einstellungen) override {
        return Umgebungen::live(m_dienste.dienste(), einstellungen, m_dienste.kern());
    }

private:
    BackendDienste m_dienste;
};

}  // namespace

// Unmangled, so it can be looked up by name; the caller owns the object.
extern "C" LiveSeite* rivurLiveSeite1(const Konfiguration& konfiguration) { return new LiveSeiteModul(konfiguration); }
