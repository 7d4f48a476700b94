cmake_minimum_required(VERSION 3.25)

# The layer check (cmake/SchichtenPruefen.cmake) on a small tree of its own: the clean tree
# passes; each planted include fails the check with its file and line.
#   cmake -DSKRIPT=<SchichtenPruefen.cmake> -DQT_WIDGETS=<QtWidgets include folder> -DARBEIT=<folder> -P SchichtenTest.cmake

set(BAUM "${ARBEIT}/baum")
file(REMOVE_RECURSE "${BAUM}")
set(KIT "${BAUM}/RivurKit")
set(APP "${BAUM}/RivurApp")

macro(datei pfad inhalt)
  file(WRITE "${BAUM}/${pfad}" "${inhalt}")
endmacro()

# The clean tree: every rule at its edge, none broken.
datei(RivurKit/kern/Text.h "#pragma once\n#include <QString>\n#include <vector>\n// #include \"model/Objekt.h\"\n")
datei(RivurKit/kern/json/JSONWert.h "#pragma once\n#include \"kern/Text.h\"\n#include \"../Text.h\"\n")
datei(RivurKit/katalog/Katalog.h "#pragma once\n#include \"kern/json/JSONWert.h\"\n")
datei(RivurKit/design/Farben.h "#pragma once\n#include <kern/Text.h>\n#include <QtWidgets/QWidget>\n")
datei(RivurKit/model/Objekt.h "#pragma once\n#include \"katalog/Katalog.h\"\n#include \"Objekt2.h\"\n")
datei(RivurKit/model/Objekt2.h "#pragma once\n")
datei(RivurKit/unten/Unten.h "#pragma once\n#include \"model/Objekt.h\"\n")
datei(RivurKit/oben/Oben.h "#pragma once\n#include \"unten/Unten.h\"\n#include <katalog/Katalog.h>\n")
datei(RivurKit/daten/Daten.h "#pragma once\n#include \"oben/Oben.h\"\n")
datei(RivurKit/backend/client/Client.h "#pragma once\n#include \"kern/Text.h\"\n")
datei(RivurKit/backend/Backend.h "#pragma once\n#include \"daten/Daten.h\"\n#include \"backend/client/Client.h\"\n")
datei(RivurKit/demo/DemoBestand.h "#pragma once\n#include \"model/Objekt.h\"\n#include \"oben/Oben.h\"\n")
datei(RivurKit/demo/DemoBeispiele.h "#pragma once\n#include \"demo/DemoBestand.h\"\n")
datei(RivurKit/demo/DemoBestand.cpp "#include \"demo/DemoBestand.h\"\n#include \"demo/DemoBeispiele.h\"\n")
datei(RivurKit/demo/DemoObjekte.h "#pragma once\n#include \"demo/DemoBestand.h\"\n#include \"daten/Daten.h\"\n")
datei(RivurApp/start/AppStart.cpp
      "#include \"backend/Backend.h\"\n#include \"demo/DemoObjekte.h\"\n#include \"zustand/AppZustand.h\"\n#include <QLabel>\n")
datei(RivurApp/zustand/AppZustand.h "#pragma once\n#include \"zustand/Sitzung.h\"\n#include \"push/Dienst.h\"\n#include <QObject>\n")
datei(RivurApp/zustand/Sitzung.h "#pragma once\n#include \"daten/Daten.h\"\n#include \"modell/Hilfe.h\"\n")
datei(RivurApp/push/Dienst.h "#pragma once\n#include \"zustand/Sitzung.h\"\n")
datei(RivurApp/modell/Hilfe.h "#pragma once\n#include \"kern/Text.h\"\n")
datei(RivurApp/formular/Zeile.h "#pragma once\n#include \"modell/Hilfe.h\"\n#include \"zustand/Sitzung.h\"\n")
datei(RivurApp/teile/Karte.h "#pragma once\n#include \"formular/Zeile.h\"\n#include \"teile/KarteModell.h\"\n")
datei(RivurApp/teile/KarteModell.h "#pragma once\n#include \"zustand/Sitzung.h\"\n")
datei(RivurApp/bereiche/liste/ListeModell.h
      "#pragma once\n#include \"zustand/Sitzung.h\"\n#include <QAbstractListModel>\n#include <QtCore/QString>\n")
datei(RivurApp/bereiche/liste/Liste.h
      "#pragma once\n#include \"ListeModell.h\"\n#include <QLabel>\n#include <QtWidgets/QWidget>\n#include \"design/Farben.h\"\n#include \"teile/Karte.h\"\n")
datei(RivurApp/bereiche/karte/KarteAnsicht.h "#pragma once\n#include \"teile/Karte.h\"\n#include \"bereiche/karte/KarteModell.h\"\n")
datei(RivurApp/bereiche/karte/KarteModell.h "#pragma once\n#include \"teile/KarteModell.h\"\n")
# The factories of the composition root hand the state's parts to the areas and wire one area's
# page into another's.
datei(RivurApp/aufbau/ListeFabrik.h "#pragma once\nclass QWidget;\n")
datei(RivurApp/aufbau/ListeFabrik.cpp
      "#include \"aufbau/ListeFabrik.h\"\n#include \"zustand/AppZustand.h\"\n#include \"bereiche/liste/Liste.h\"\n#include \"bereiche/karte/KarteAnsicht.h\"\n")
datei(RivurApp/fenster/Rahmen.h "#pragma once\nclass QWidget;\n")
datei(RivurApp/fenster/Rahmen.cpp "#include \"fenster/Rahmen.h\"\n#include \"aufbau/ListeFabrik.h\"\n#include \"zustand/AppZustand.h\"\n#include \"bereiche/liste/Liste.h\"\n")
# On the lists of files that still reach for the state or across.
datei(RivurApp/fenster/Alt.cpp "#include \"zustand/AppZustand.h\"\n#include \"backend/Backend.h\"\n")
datei(RivurApp/bereiche/liste/Quer.cpp "#include \"bereiche/karte/KarteAnsicht.h\"\n#include \"aufbau/ListeFabrik.h\"\n")

function(pruefen ergebnis ausgabe)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DKIT=${KIT} -DAPP=${APP} "-DFACHORDNER=unten;oben" -DQT_WIDGETS=${QT_WIDGETS}
            "-DNOCH_AM_ZUSTAND=fenster/Alt.cpp;fenster/Gestrichen.cpp"
            "-DNOCH_QUER=bereiche/liste/Quer.cpp;bereiche/karte/Gestrichen.cpp" -P ${SKRIPT}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  set(${ergebnis} ${rc} PARENT_SCOPE)
  set(${ausgabe} "${out}" PARENT_SCOPE)
endfunction()

set(FEHLSCHLAEGE 0)
macro(scheitern text)
  message(NOTICE "FEHLER: ${text}")
  math(EXPR FEHLSCHLAEGE "${FEHLSCHLAEGE} + 1")
endmacro()

pruefen(rc out)
if(NOT rc EQUAL 0)
  scheitern("der saubere Baum wird verweigert:\n${out}")
endif()
# A place on a list that is no longer needed is named; one that is, is not.
if(NOT out MATCHES "fenster/Gestrichen\\.cpp braucht seinen Platz in NOCH_AM_ZUSTAND"
   OR NOT out MATCHES "bereiche/karte/Gestrichen\\.cpp braucht seinen Platz in NOCH_QUER"
   OR out MATCHES "(Alt|Quer)\\.cpp braucht")
  scheitern("die unnötigen Listenplätze werden nicht richtig genannt:\n${out}")
endif()

# name | planted file | its text | the line the check must name | a piece of the reason
set(FAELLE
    "spitze Klammern|RivurKit/kern/Spitz.h|#pragma once\n#include <model/Objekt.h>\n|2|Schicht kern darf \"model/Objekt.h\""
    "Include nach Code|RivurKit/kern/Spaet.cpp|#include \"kern/Text.h\"\n\nvoid f() {}\n\n#include \"model/Objekt.h\"\n|5|Schicht kern darf"
    "Include in #if|RivurKit/katalog/Bedingt.h|#pragma once\n#if defined(X)\n#  include \"daten/Daten.h\"\n#endif\n|3|Schicht katalog darf \"daten/Daten.h\""
    "kern bindet model ein|RivurKit/kern/Hoch.h|#pragma once\n#include \"model/Objekt.h\"\n|2|Schicht kern darf \"model/Objekt.h\" (model)"
    "model bindet einen Fachordner ein|RivurKit/model/Hoch.h|#pragma once\n#include \"unten/Unten.h\"\n|2|Schicht model darf \"unten/Unten.h\" (Fachordner unten)"
    "Fachordner bindet einen höheren ein|RivurKit/unten/Hoch.h|#pragma once\n#include \"kern/Text.h\"\n#include \"oben/Oben.h\"\n|3|Fachordner unten/ darf \"oben/Oben.h\" (Fachordner oben/, höherer Rang)"
    "Fachordner bindet daten ein|RivurKit/oben/Daten.h|#pragma once\n#include <daten/Daten.h>\n|2|Schicht Fachordner oben darf \"daten/Daten.h\" (daten)"
    "Fachordner ohne Rang|RivurKit/neu/Neu.h|#pragma once\n|0|Ordner neu/ hat keinen Rang"
    "Demo-Bestand bindet eine Demo-Klasse ein|RivurKit/demo/DemoBeispielMehr.h|#pragma once\n#include \"demo/DemoObjekte.h\"\n|2|Schicht demobestand darf \"demo/DemoObjekte.h\" (demo)"
    "Bausatz bindet die Anwendung ein|RivurKit/daten/Zurueck.h|#pragma once\n#include \"zustand/AppZustand.h\"\n|2|(Anwendung)"
    "Oberfläche bindet backend ein|RivurApp/bereiche/liste/Knopf.cpp|#include \"bereiche/liste/Liste.h\"\n#include \"backend/Backend.h\"\n|2|nur start/ darf \"backend/Backend.h\" (Schicht backend)"
    "Oberfläche bindet den Client ein|RivurApp/fenster/Netz.cpp|#include <backend/client/Client.h>\n|1|(Schicht client)"
    "Oberfläche bindet demo ein|RivurApp/fenster/Probe.h|#pragma once\n#include \"demo/DemoBestand.h\"\n|2|(Schicht demobestand)"
    "Oberfläche bindet AppZustand ein|RivurApp/bereiche/liste/Leiste.cpp|#include <QLabel>\n#include \"zustand/AppZustand.h\"\n|2|nur aufbau/, fenster/, start/ und zustand/ dürfen \"zustand/AppZustand.h\""
    "Ansichtsmodell bindet AppZustand ein|RivurApp/bereiche/liste/SitzungModell.cpp|#include \"zustand/AppZustand.h\"\n|1|nur aufbau/, fenster/, start/ und zustand/ dürfen"
    "geteiltes Teil bindet AppZustand ein|RivurApp/teile/Zeile.h|#pragma once\n#include \"zustand/AppZustand.h\"\n|2|nur aufbau/, fenster/, start/ und zustand/ dürfen"
    "Bereich bindet einen anderen ein|RivurApp/bereiche/liste/Karte.cpp|#include \"bereiche/liste/Liste.h\"\n#include \"bereiche/karte/KarteAnsicht.h\"\n|2|der Bereich liste/ darf \"bereiche/karte/KarteAnsicht.h\" (Bereich karte/)"
    "Bereich bindet einen anderen beiseite ein|RivurApp/bereiche/liste/Seitlich.h|#pragma once\n#include \"../karte/KarteAnsicht.h\"\n|2|der Bereich liste/ darf \"../karte/KarteAnsicht.h\" (Bereich karte/)"
    "Ansichtsmodell eines Bereichs bindet einen anderen ein|RivurApp/bereiche/karte/ZeileModell.h|#pragma once\n#include <bereiche/liste/ListeModell.h>\n|2|der Bereich karte/ darf"
    "Bereich bindet den Aufbau ein|RivurApp/bereiche/liste/Selbst.cpp|#include \"aufbau/ListeFabrik.h\"\n|1|bereiche/ darf \"aufbau/ListeFabrik.h\" (aufbau/, höherer Rang)"
    "Bereich bindet den Rahmen ein|RivurApp/bereiche/karte/Rahmen.h|#pragma once\n#include \"fenster/Rahmen.h\"\n|2|bereiche/ darf \"fenster/Rahmen.h\" (fenster/, höherer Rang)"
    "Aufbau bindet den Rahmen ein|RivurApp/aufbau/KarteFabrik.cpp|#include \"fenster/Rahmen.h\"\n|1|aufbau/ darf \"fenster/Rahmen.h\" (fenster/"
    "Zustand bindet einen Bereich ein|RivurApp/zustand/Fuehrung.h|#pragma once\n#include \"bereiche/liste/ListeModell.h\"\n|2|zustand/ darf \"bereiche/liste/ListeModell.h\" (bereiche/, höherer Rang)"
    "Modell-Helfer bindet ein geteiltes Teil ein|RivurApp/modell/Hoch.cpp|#include \"teile/KarteModell.h\"\n|1|modell/ darf \"teile/KarteModell.h\" (teile/"
    "Formular bindet ein geteiltes Teil ein|RivurApp/formular/Menue.cpp|#include \"formular/Zeile.h\"\n#include \"teile/Karte.h\"\n|2|formular/ darf \"teile/Karte.h\" (teile/, höherer Rang)"
    "Formular bindet einen Bereich ein|RivurApp/formular/Blatt.h|#pragma once\n#include \"bereiche/karte/KarteAnsicht.h\"\n|2|formular/ darf \"bereiche/karte/KarteAnsicht.h\" (bereiche/"
    "geteiltes Teil bindet einen Bereich ein|RivurApp/teile/Liste.cpp|#include \"bereiche/liste/Liste.h\"\n|1|teile/ darf \"bereiche/liste/Liste.h\" (bereiche/"
    "Datei ohne Schicht|RivurApp/hilfen/Hilfe.h|#pragma once\n|0|RivurApp/hilfen/Hilfe.h liegt in keinem Ordner der Schichten"
    "Datei neben den Bereichen|RivurApp/bereiche/Bereich.h|#pragma once\n|0|RivurApp/bereiche/Bereich.h liegt in keinem Ordner"
    "Ansichtsmodell bindet backend ein|RivurApp/bereiche/liste/ZeileModell.cpp|#include \"backend/Backend.h\"\n|1|nur start/ darf"
    "Fabrik bindet backend ein|RivurApp/aufbau/ZweiteFabrik.h|#pragma once\n#include \"zustand/AppZustand.h\"\n#include \"backend/Backend.h\"\n|3|nur start/ darf \"backend/Backend.h\""
    "Zustand bindet demo ein|RivurApp/zustand/Neu.cpp|#include \"demo/DemoObjekte.h\"\n|1|nur start/ darf \"demo/DemoObjekte.h\""
    "Ansichtsmodell bindet ein Widget ein|RivurApp/bereiche/liste/KarteModell.h|#pragma once\n#include <QObject>\n#include <QLabel>\n|3|<QLabel> (Qt Widgets)"
    "Ansichtsmodell bindet QtWidgets/ ein|RivurApp/bereiche/liste/DialogModell.cpp|#include <QtWidgets/QDialog>\n|1|<QtWidgets/QDialog> (Qt Widgets)"
    "Ansichtsmodell bindet das Modul ein|RivurApp/bereiche/liste/AllesModell.cpp|#include <QString>\n#include <QtWidgets>\n|2|<QtWidgets> (Qt Widgets)"
    "Oberfläche fragt mit der rohen Box|RivurApp/bereiche/liste/Frage.cpp|#include <QLabel>\n#include <QMessageBox>\n|2|<QMessageBox> gehört ins Kit"
    "Oberfläche wartet mit dem rohen Balken|RivurApp/fenster/Warten.cpp|#include <QtWidgets/QProgressBar>\n|1|<QtWidgets/QProgressBar> gehört ins Kit"
    "Tabelle mit Qts eigenem Kopf|RivurApp/bereiche/liste/Liste.cpp|#include <QLabel>\n#include <QTableView>\n|2|<QTableView> gehört ins Kit"
    "Kopfzeile von Qt|RivurApp/modell/Spalten.cpp|#include <QtWidgets/QHeaderView>\n|1|<QtWidgets/QHeaderView> gehört ins Kit"
    "Oberfläche nimmt das rohe Datumsfeld|RivurApp/bereiche/liste/Tag.cpp|#include <QLabel>\n#include <QDateEdit>\n|2|<QDateEdit> gehört ins Kit: Daten über das Datumsfeld"
    "Oberfläche nimmt Datum und Zeit roh|RivurApp/formular/Zeit.h|#pragma once\n#include <QtWidgets/QDateTimeEdit>\n|2|<QtWidgets/QDateTimeEdit> gehört ins Kit"
    "Oberfläche nimmt die rohe Zeit|RivurApp/teile/Uhrzeit.cpp|#include <QTimeEdit>\n|1|<QTimeEdit> gehört ins Kit")

foreach(fall IN LISTS FAELLE)
  string(REPLACE "|" ";" teile "${fall}")
  list(GET teile 0 name)
  list(GET teile 1 pfad)
  list(GET teile 2 inhalt)
  list(GET teile 3 zeile)
  list(GET teile 4 grund)
  datei("${pfad}" "${inhalt}")
  pruefen(rc out)
  file(REMOVE "${BAUM}/${pfad}")
  if(rc EQUAL 0)
    scheitern("${name}: nicht verweigert")
    continue()
  endif()
  if(zeile EQUAL 0)
    set(ort "${BAUM}/${pfad}: ")
  else()
    set(ort "${BAUM}/${pfad}:${zeile}: ")
  endif()
  string(FIND "${out}" "${ort}" stelle)
  string(FIND "${out}" "${grund}" stelle_grund)
  if(stelle EQUAL -1 OR stelle_grund EQUAL -1)
    scheitern("${name}: erwartet »${ort}« und »${grund}«, bekommen:\n${out}")
  endif()
  # Only the planted file is named.
  string(REGEX MATCHALL "${BAUM}/[^:]+:" genannt "${out}")
  list(REMOVE_DUPLICATES genannt)
  list(LENGTH genannt n)
  if(NOT n EQUAL 1)
    scheitern("${name}: mehr als die gepflanzte Datei genannt:\n${out}")
  endif()
endforeach()

if(FEHLSCHLAEGE GREATER 0)
  message(FATAL_ERROR "${FEHLSCHLAEGE} Fälle der Schichtenprüfung falsch")
endif()
list(LENGTH FAELLE n)
message(STATUS "Schichtenprüfung: sauberer Baum angenommen, ${n} gepflanzte Includes verweigert")
