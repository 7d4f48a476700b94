#include "demo/DemoDienste.h"

DemoDienste::DemoDienste(DemoBestand& bestand) : m_bestand(bestand), m_dienste{} {}
