/*
 * Puts the chat model and its sheet together from the environment's services. The model belongs to
 * the returned dialog and ends with it; through `aussen` it also gets the state's task scope,
 * which does not end with the sheet.
 */
#include "aufbau/ObjektChatFabrik.h"

#include "bereiche/objektchat/ObjektChatBlatt.h"
#include "bereiche/objektchat/ObjektChatModell.h"
#include "zustand/AppZustand.h"
#include "modell/ModellBesitz.h"

QDialog* objektChatBlattBauen(AppZustand& zustand, const Objekt& objekt, bool mitAufnahme,
                              std::function<void(const Objekt&)> gespeichert, QWidget* eltern) {
    const Umgebung& u = zustand.umgebung();
    ModellBesitz besitz;
    // `tonaufnahme` may be unset; the model then gets a null recorder. When set, it is called once
    // for each sheet.
    auto& modell = besitz.nehmen(new ObjektChatModell(objekt, ObjektChatModell::Teile{
                                                                  .chat = u.dienste.objektChat,
                                                                  .objekte = u.dienste.objekte,
                                                                  .katalog = u.katalog,
                                                                  .uhr = u.uhr,
                                                                  .ton = u.tonaufnahme ? u.tonaufnahme() : nullptr,
                                                                  .gespeichert = std::move(gespeichert),
                                                                  .aussen = &zustand.aufgaben(),
                                                              }));
    QDialog* blatt = new MitModellen<ObjektChatBlatt>(std::move(besitz), modell, mitAufnahme, u.uhr, eltern);
    // Callers must not use the bare pointer after closing, since the sheet is deleted then.
    blatt->setAttribute(Qt::WA_DeleteOnClose);
    return blatt;
}
