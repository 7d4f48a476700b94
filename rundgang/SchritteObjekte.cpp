// The listings' further states in the screen tour, in the order they run: the table, the trash,
// the bulk price, a development and its units, the page, the section editor, the archive-or-delete
// sheet and "Alle Angaben". Each screen's steps are in its own Schritte<Screen>.cpp.
#include "Rundgang.h"

#include "RundgangUhr.h"
#include "bereiche/objekte/ObjektTabelle.h"
#include "bereiche/objekte/ObjektTabelleModell.h"
#include "bereiche/objekte/PapierkorbAnsicht.h"
#include "bereiche/objekte/WohnungenKarte.h"
#include "bereiche/objekte/PapierkorbModell.h"
#include "design/Eingabe.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QTest>

// Joins the step lists of the listings area into one list, which the tour gets from
// objekteSchritte. The functions declared here are defined in other source files, for example
// objektAuswahlSchritte and sonderfaelleSchritte beside the list's own steps. No header ties
// declaration and definition together, so a renamed function shows up only when the program is
// linked. A new group needs both a declaration here and an append below.
QList<Schritt> objekttabelleSchritte();
QList<Schritt> papierkorbZeilenSchritte();
QList<Schritt> preisFuerMehrereSchritte();
QList<Schritt> projektUndEinheitSchritte();
QList<Schritt> objektHinweiseSchritte();
QList<Schritt> abschnittSchritte();
QList<Schritt> objektAuswahlSchritte();
QList<Schritt> objekttabelleAuswahlSchritte();
QList<Schritt> objektArchivUndStandSchritte();
QList<Schritt> einheitStandSchritte();
QList<Schritt> papierkorbArbeitetSchritte();
QList<Schritt> abschnittSpeichertSchritte();
QList<Schritt> objektImPapierkorbSchritte();
QList<Schritt> einheitNurGanzSchritte();
QList<Schritt> checklisteFehlerSchritte();
QList<Schritt> sonderfaelleSchritte();
QList<Schritt> entfernenSchritte();
QList<Schritt> angabenSchritte();
QList<Schritt> werkzeugKurzinfoSchritte();

QList<Schritt> objekteSchritte() {
    QList<Schritt> s;

    // The order counts, since a step can meet what an earlier one left behind: a filter, the table
    // view or a listing in the trash. Helpers such as listeGeladen and papierkorbGefuellt
    // therefore establish their own starting point instead of relying on the group before.
    // objektlisteSchritte is not part of this chain.
    s.append(objekttabelleSchritte());
    s.append(papierkorbZeilenSchritte());
    s.append(preisFuerMehrereSchritte());
    s.append(projektUndEinheitSchritte());
    s.append(objektHinweiseSchritte());
    s.append(abschnittSchritte());
    s.append(objektAuswahlSchritte());
    s.append(objekttabelleAuswahlSchritte());
    s.append(objektArchivUndStandSchritte());
    s.append(einheitStandSchritte());
    s.append(papierkorbArbeitetSchritte());
    s.append(abschnittSpeichertSchritte());
    s.append(objektImPapierkorbSchritte());
    s.append(einheitNurGanzSchritte());
    s.append(checklisteFehlerSchritte());
    s.append(sonderfaelleSchritte());
    s.append(entfernenSchritte());
    s.append(angabenSchritte());
    s.append(werkzeugKurzinfoSchritte());
    return s;
}
