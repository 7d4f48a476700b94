#include "demo/DemoWiderruf.h"

#include "demo/DemoBestand.h"
#include "kern/RivurFehler.h"

QCoro::Task<WiderrufBeleg> DemoWiderruf::widerrufen(QString name, QString email, QString vertrag, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("widerrufen"), abbruch);
    const WiderrufFehlerListe fehler = WiderrufRegeln::pruefen(name, email, vertrag);
    // The first message in form order, so the answer does not depend on the map's order.
    for (const WiderrufFeld f : {WiderrufFeld::name, WiderrufFeld::email, WiderrufFeld::vertrag})
        if (fehler.contains(f)) throw RivurFehler::server(QStringLiteral("400"), fehler.value(f));
    WiderrufBeleg b;
    b.nummer = QStringLiteral("W-1001");
    b.zugang = m_bestand.jetzt();
    b.bestaetigt = true;
    co_return b;
}
