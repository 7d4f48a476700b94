#include "aufbau/ObjektChatFabrik.h"

#include "bereiche/objektchat/ObjektChatBlatt.h"
#include "bereiche/objektchat/ObjektChatModell.h"
#include "zustand/AppZustand.h"

QDialog* objektChatBlattBauen(AppZustand& zustand, const Objekt& objekt, bool mitAufnahme,
                              std::function<void(const Objekt&)> gespeichert, QWidget* eltern) {
    const Umgebung& u = zustand.umgebung();
    auto* modell = new ObjektChatModell(objekt, ObjektChatModell::Teile{
                                                    .chat = u.dienste.objektChat,
                                                    .objekte = u.dienste.objekte,
                                                    .katalog = u.katalog,
                                                    .uhr = u.uhr,
                                                    .ton = u.tonaufnahme ? u.tonaufnahme() : nullptr,
                                                    .gespeichert = std::move(gespeichert),
                                                    .aussen = &zustand.aufgaben(),
                                                });
    auto* blatt = new ObjektChatBlatt(*modell, mitAufnahme, u.uhr, eltern);
    modell->setParent(blatt);
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    return blatt;
}
