#include "demo/DemoSchreiben.h"

#include "demo/DemoBestand.h"
#include "kern/Text.h"
#include "kern/Uhr.h"

QString DemoSchreiben::beispielText(const SchreibAuftrag& a) {
    if (a.aktion == u"explain")
        return QStringLiteral(
            "In dieses Feld gehört, was Interessenten über das Objekt wissen wollen, bevor sie anfragen: Zustand, "
            "Aufteilung, Besonderheiten. Schreib Fakten statt Werbesprache und nenne nichts, was nicht stimmt.");
    if (a.aktion == u"shorten") {
        const QString t = Text::getrimmt(a.text.value_or(QString()));
        if (!t.isEmpty()) return t.split(u'.', Qt::SkipEmptyParts).mid(0, 2).join(u'.') + u'.';
    }
    if (a.feld == u"title") return QStringLiteral("Helles Einfamilienhaus mit Garten und Garage in ruhiger Lage");
    if (a.feld == u"location")
        return QStringLiteral(
            "Das Haus liegt in einer ruhigen Wohnstraße. Bäcker, Grundschule und Bushaltestelle sind zu Fuß in wenigen "
            "Minuten erreichbar, die Innenstadt in zehn Minuten mit dem Rad.\n\n"
            "Wiesen und Wanderwege beginnen direkt am Ortsrand.");
    if (a.feld == u"features")
        return QStringLiteral(
            "- Fußbodenheizung im Erdgeschoss\n- Dreifach verglaste Fenster (2019)\n- Einbauküche mit Elektrogeräten\n"
            "- Doppelgarage mit Stromanschluss");
    if (a.feld == u"misc")
        return QStringLiteral(
            "Die Übergabe ist nach Absprache möglich. Besichtigungen vereinbaren wir gern auch am Wochenende.");
    return QStringLiteral("**") +
           (a.ton == u"premium" ? QStringLiteral("Hochwertig ausgestattet und mit viel Licht")
                                : QStringLiteral("Hell und gepflegt")) +
           QStringLiteral(
               ": Ihr neues Zuhause mit Garten.**\n\nDas Einfamilienhaus bietet auf zwei Ebenen Platz für Wohnen, "
               "Arbeiten und "
               "Gäste. Der offene Wohn- und Essbereich führt auf die Südterrasse.\n\n"
               "- vier Zimmer, zwei Bäder\n- Garten mit altem Obstbaum\n- Garage und Stellplatz");
}

Strom<QString> DemoSchreiben::schreiben(SchreibAuftrag auftrag) {
    return Strom<QString>::aus([this, auftrag](Strom<QString>::Sender sender, Abbruch abbruch) -> QCoro::Task<void> {
        const QStringList stuecke = beispielText(auftrag).split(u' ');
        QString bisher;
        for (qsizetype i = 0; i < stuecke.size(); ++i) {
            co_await m_bestand.uhr().warten(pause, abbruch);
            if (i > 0) bisher += u' ';
            bisher += stuecke[i];
            sender.senden(bisher);
        }
        if (auftrag.titelKuerzen()) sender.senden(TitelKuerzen::kuerzen(bisher, TitelKuerzen::titelGrenze));
    });
}
