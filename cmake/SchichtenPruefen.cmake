cmake_minimum_required(VERSION 3.25)

# Refuses an include that runs upward through the layers of the kit and the application. Run by
# the build (target rivur_schichten_pruefen) before anything compiles, and by tests/schichten on
# planted trees.
#   -DKIT=<RivurKit folder>  -DAPP=<RivurApp folder, optional>
#   -DFACHORDNER=<the feature folders of the kit, lowest rank first>
#   -DQT_WIDGETS=<include folder of the Qt Widgets module; needed with APP>
#
# Every line of the form `#include "…"` or `#include <…>` counts, wherever it stands in a file
# (after code, inside #if). An include is resolved as the compiler does: a quoted one beside the
# file first, then, like one in angle brackets, from the roots KIT and APP; what resolves to no
# file of ours (Qt, the standard library, moc output) is left alone.
#
# The kit, by folder below RivurKit/:
#   kern                         nothing
#   katalog, design, services    kern
#   client (backend/client/)     kern
#   model                        kern, katalog
#   feature folders              kern, katalog, model and the feature folders ranked lower
#   daten                        kern, katalog, model, every feature folder
#   backend                      daten and below, client
#   the demo store (demo/DemoBestand, Gesperrt, DemoBeispiel*, DemoUnterlagen)
#                                daten and below: records, never a demo class
#   demo                         daten and below, the demo store
# Every folder of RivurKit/ that is not a layer folder is a feature folder and needs its place
# in FACHORDNER (ranks without ties).
#
# The application, by folder below RivurApp/, lowest first; a file includes only folders of
# its rank or below:
#   1  modell/, zustand/, push/  shared view-model helpers, the state in its parts, the services
#                                beside it (desktop notifications)
#   2  formular/                 form rows and the controls they need
#   3  teile/                    cards, rows, sheets and their models shown by more than one area
#   4  bereiche/<area>/          one area; never another area's folder (what it shows of another
#                                area reaches it as a builder or a Navigation request)
#   5  aufbau/                   the composition root: the area table and every area's factory
#   6  fenster/, start/          the frame and the start; start/ may include anything
# Besides:
#   every file but start/        no backend/ (client included) and no demo/
#   zustand/AppZustand.h         only from aufbau/, fenster/, start/ and zustand/: the others get
#                                the parts they use
#   *Modell.h, *Modell.cpp       view models: no header of the Qt Widgets module, neither
#                                <QtWidgets/…> (or <QtWidgets>) nor a bare class header found in
#                                that module's folder (<QWidget>, <QLabel>, <QDialog>, …)
#   every file                   no <QMessageBox> and no <QProgressBar>: questions go through
#                                modell/Dialoge (the kit's question sheet), waits through the
#                                kit's spinner or Fortschrittsbalken; no <QDateEdit>,
#                                <QDateTimeEdit> or <QTimeEdit> (spin arrows): dates through the
#                                kit's Datumsfeld
#   every file                   no <QTableView>, <QTreeView>, <QTableWidget>, <QTreeWidget> and
#                                no <QHeaderView>: a table is the kit's Tabelle with its header
# A file of RivurApp/ outside these folders has no place and fails the check.
# The kit never includes the application.

# Files outside start/ that still include backend/ or demo/ (paths below RivurApp/). They are
# spared that rule, nothing else. This list only shrinks: strike a file when it no longer needs
# its place (the check names it); a new file is never added. A test passes a list of its own.
if(NOT DEFINED NOCH_AM_ZUSTAND)
  set(NOCH_AM_ZUSTAND "")
endif()
# Files that still reach across: into another area, up the ranks or for zustand/AppZustand.h
# outside the top. They are spared those three rules, nothing else; the list only shrinks, like
# the one above.
if(NOT DEFINED NOCH_QUER)
  set(NOCH_QUER "")
endif()
set(APPRANG_modell 1)
set(APPRANG_ansicht 1)
set(APPRANG_zustand 1)
set(APPRANG_push 1)
set(APPRANG_formular 2)
set(APPRANG_teile 3)
set(APPRANG_bereiche 4)
set(APPRANG_aufbau 5)
set(APPRANG_fenster 6)
set(APPRANG_start 6)

set(ERLAUBT_kern "")
set(ERLAUBT_katalog "kern")
set(ERLAUBT_design "kern")
set(ERLAUBT_client "kern")
set(ERLAUBT_services "kern")
set(ERLAUBT_model "kern;katalog")
set(ERLAUBT_fach "kern;katalog;model")  # and the feature folders ranked lower
set(ERLAUBT_daten "kern;katalog;model;fach")
set(ERLAUBT_backend "kern;katalog;model;fach;daten;client")
set(ERLAUBT_demobestand "kern;katalog;model;fach;daten")
set(ERLAUBT_demo "kern;katalog;model;fach;daten;demobestand")
set(SCHICHTORDNER kern katalog design services model daten backend demo)

if(NOT KIT OR NOT IS_DIRECTORY "${KIT}")
  message(FATAL_ERROR "SchichtenPruefen: KIT fehlt oder ist kein Ordner")
endif()
get_filename_component(KIT "${KIT}" ABSOLUTE)
set(WURZELN "${KIT}")
if(APP)
  get_filename_component(APP "${APP}" ABSOLUTE)
  list(APPEND WURZELN "${APP}")
  if(NOT QT_WIDGETS OR NOT EXISTS "${QT_WIDGETS}/QWidget")
    message(FATAL_ERROR "SchichtenPruefen: QT_WIDGETS nennt keinen Ordner der Qt-Widgets-Header (${QT_WIDGETS})")
  endif()
endif()

# The first path parts an include of ours can start with: the folders of the roots.
set(OBERORDNER "")
foreach(wurzel IN LISTS WURZELN)
  file(GLOB kinder LIST_DIRECTORIES true RELATIVE "${wurzel}" "${wurzel}/*")
  foreach(k IN LISTS kinder)
    if(IS_DIRECTORY "${wurzel}/${k}")
      list(APPEND OBERORDNER "${k}")
    endif()
  endforeach()
endforeach()

set(FEHLER "")

# The layer of a file (absolute path): kern … demo, fach (with FACHRANG), app (with APPART,
# APPORDNER, APPRANG and BEREICH), fremd.
macro(schicht_von datei)
  set(SCHICHT fremd)
  set(FACHRANG -1)
  set(APPART "")
  set(APPORDNER "")
  set(APPRANG 0)
  set(BEREICH "")
  file(RELATIVE_PATH _rel "${KIT}" "${datei}")
  if(NOT _rel MATCHES "^\\.\\./")
    if(_rel MATCHES "^backend/client/")
      set(SCHICHT client)
    elseif(_rel MATCHES "^demo/(DemoBestand|Gesperrt|DemoBeispiel[A-Za-z]*|DemoUnterlagen)\\.(h|cpp)$")
      set(SCHICHT demobestand)
    elseif(_rel MATCHES "^([^/]+)/")
      set(SCHICHT "${CMAKE_MATCH_1}")
      if(NOT SCHICHT IN_LIST SCHICHTORDNER)
        list(FIND FACHORDNER "${SCHICHT}" FACHRANG)
        set(FACHNAME "${SCHICHT}")
        set(SCHICHT fach)
      endif()
    endif()
  elseif(APP)
    file(RELATIVE_PATH _rel "${APP}" "${datei}")
    if(NOT _rel MATCHES "^\\.\\./")
      set(SCHICHT app)
      if(_rel MATCHES "^([^/]+)/")
        set(APPORDNER "${CMAKE_MATCH_1}")
      endif()
      if(DEFINED APPRANG_${APPORDNER})
        set(APPRANG ${APPRANG_${APPORDNER}})
      endif()
      if(_rel MATCHES "^bereiche/([^/]+)/")
        set(BEREICH "${CMAKE_MATCH_1}")
      endif()
      if(_rel MATCHES "^start/")
        set(APPART start)
      elseif(_rel MATCHES "Modell\\.(h|cpp)$")
        set(APPART modell)
      else()
        set(APPART widget)
      endif()
    endif()
  endif()
endmacro()

# The line number of the first line of `datei` that reads `zeile` (only on the way to a failure).
function(zeile_finden datei zeile ergebnis)
  file(READ "${datei}" inhalt)
  string(REGEX REPLACE "[][;\\]" "_" inhalt "${inhalt}")
  string(REGEX REPLACE "[][;\\]" "_" zeile "${zeile}")
  string(REPLACE "\r" "" inhalt "${inhalt}")
  string(REPLACE "\n" ";" zeilen "${inhalt}")
  list(FIND zeilen "${zeile}" i)
  math(EXPR i "${i} + 1")
  set(${ergebnis} ${i} PARENT_SCOPE)
endfunction()

macro(verweigern grund)
  zeile_finden("${datei}" "${zeile}" _nr)
  string(APPEND FEHLER "${datei}:${_nr}: ${grund}\n")
endmacro()

set(DATEIEN "")
foreach(wurzel IN LISTS WURZELN)
  file(GLOB_RECURSE q "${wurzel}/*.h" "${wurzel}/*.cpp")
  list(APPEND DATEIEN ${q})
endforeach()
list(SORT DATEIEN)

set(VERSCHONT_GEBRAUCHT "")
set(QUER_GEBRAUCHT "")
foreach(datei IN LISTS DATEIEN)
  schicht_von("${datei}")
  set(schicht "${SCHICHT}")
  set(rang "${FACHRANG}")
  set(art "${APPART}")
  set(rel "${_rel}")
  if(schicht STREQUAL "fach" AND rang EQUAL -1)
    string(APPEND FEHLER "${datei}: der Ordner ${FACHNAME}/ hat keinen Rang in FACHORDNER (RivurKit/CMakeLists.txt)\n")
    continue()
  endif()
  set(appordner "${APPORDNER}")
  set(apprang "${APPRANG}")
  set(bereich "${BEREICH}")
  if(schicht STREQUAL "app" AND (apprang EQUAL 0 OR (appordner STREQUAL "bereiche" AND bereich STREQUAL "")))
    string(APPEND FEHLER "${datei}: RivurApp/${rel} liegt in keinem Ordner der Schichten (cmake/SchichtenPruefen.cmake)\n")
    continue()
  endif()
  set(verschont OFF)
  if(schicht STREQUAL "app" AND rel IN_LIST NOCH_AM_ZUSTAND)
    set(verschont ON)
  endif()
  set(quer OFF)
  if(schicht STREQUAL "app" AND rel IN_LIST NOCH_QUER)
    set(quer ON)
  endif()
  get_filename_component(ordner "${datei}" DIRECTORY)
  file(STRINGS "${datei}" zeilen REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]" ENCODING UTF-8)
  foreach(zeile IN LISTS zeilen)
    if(zeile MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(inc "${CMAKE_MATCH_1}")
      set(orte "${ordner};${WURZELN}")
    elseif(zeile MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      set(inc "${CMAKE_MATCH_1}")
      set(orte "${WURZELN}")
    else()
      continue()
    endif()
    # Qt Widgets in a view model.
    if(art STREQUAL "modell" AND (inc MATCHES "^QtWidgets(/|$)" OR (inc MATCHES "^Q[A-Za-z0-9]+$" AND EXISTS "${QT_WIDGETS}/${inc}")))
      verweigern("das Ansichtsmodell darf <${inc}> (Qt Widgets) nicht einbinden")
      continue()
    endif()
    # The raw question box and progress bar: the kit has its own.
    if(schicht STREQUAL "app" AND inc MATCHES "^(QtWidgets/)?(QMessageBox|QProgressBar)$")
      verweigern("<${inc}> gehört ins Kit: Fragen über modell/Dialoge, Warten über KreiselAnsicht oder Fortschrittsbalken")
      continue()
    endif()
    # A table with Qt's own header: the kit's Tabelle draws it.
    if(schicht STREQUAL "app" AND inc MATCHES "^(QtWidgets/)?(QTableView|QTreeView|QTableWidget|QTreeWidget|QHeaderView)$")
      verweigern("<${inc}> gehört ins Kit: eine Tabelle ist design/Tabelle mit ihrem Kopf")
      continue()
    endif()
    # Qt's date fields with their spin arrows: the kit's date field opens its calendar.
    if(schicht STREQUAL "app" AND inc MATCHES "^(QtWidgets/)?(QDateEdit|QDateTimeEdit|QTimeEdit)$")
      verweigern("<${inc}> gehört ins Kit: Daten über das Datumsfeld (design/Datumsfeld.h), ohne Pfeile")
      continue()
    endif()
    # Resolved beside the file, then from the roots; a path of no folder of ours is not ours.
    set(ziel "")
    string(REGEX MATCH "^[^/]+" erster "${inc}")
    foreach(ort IN LISTS orte)
      if(NOT ort STREQUAL ordner AND NOT erster IN_LIST OBERORDNER)
        continue()
      endif()
      if(EXISTS "${ort}/${inc}" AND NOT IS_DIRECTORY "${ort}/${inc}")
        get_filename_component(ziel "${ort}/${inc}" ABSOLUTE)
        break()
      endif()
    endforeach()
    if(ziel STREQUAL "")
      continue()
    endif()
    schicht_von("${ziel}")
    if(schicht STREQUAL "app")
      if(art STREQUAL "start")
        continue()
      endif()
      if(SCHICHT MATCHES "^(backend|client|demo|demobestand)$")
        if(verschont)
          list(APPEND VERSCHONT_GEBRAUCHT "${rel}")
          continue()
        endif()
        verweigern("nur start/ darf \"${inc}\" (Schicht ${SCHICHT}) einbinden")
        continue()
      endif()
      if(APPRANG GREATER apprang)
        if(quer)
          list(APPEND QUER_GEBRAUCHT "${rel}")
          continue()
        endif()
        verweigern("${appordner}/ darf \"${inc}\" (${APPORDNER}/, höherer Rang) nicht einbinden")
      elseif(NOT bereich STREQUAL "" AND NOT BEREICH STREQUAL "" AND NOT bereich STREQUAL BEREICH)
        if(quer)
          list(APPEND QUER_GEBRAUCHT "${rel}")
          continue()
        endif()
        verweigern("der Bereich ${bereich}/ darf \"${inc}\" (Bereich ${BEREICH}/) nicht einbinden: Geteiltes gehört nach teile/, das Öffnen eines anderen Bereichs ist eine Navigation-Anfrage oder eine Baufunktion, die aufbau/ füllt")
      elseif(_rel STREQUAL "zustand/AppZustand.h" AND NOT appordner MATCHES "^(aufbau|fenster|zustand)$")
        if(quer)
          list(APPEND QUER_GEBRAUCHT "${rel}")
          continue()
        endif()
        verweigern("nur aufbau/, fenster/, start/ und zustand/ dürfen \"${inc}\" einbinden; die anderen bekommen die Teile des Zustands, die sie brauchen")
      endif()
      continue()
    endif()
    # The kit.
    if(SCHICHT STREQUAL schicht)
      if(schicht STREQUAL "fach" AND FACHRANG GREATER rang)
        list(GET FACHORDNER ${rang} von)
        verweigern("der Fachordner ${von}/ darf \"${inc}\" (Fachordner ${FACHNAME}/, höherer Rang) nicht einbinden")
      endif()
      continue()
    endif()
    if(SCHICHT IN_LIST ERLAUBT_${schicht})
      continue()
    endif()
    set(zs "${SCHICHT}")
    if(zs STREQUAL "fach")
      set(zs "Fachordner ${FACHNAME}")
    elseif(zs STREQUAL "app")
      set(zs "Anwendung")
    endif()
    set(s "${schicht}")
    if(s STREQUAL "fach")
      list(GET FACHORDNER ${rang} s)
      set(s "Fachordner ${s}")
    endif()
    verweigern("Schicht ${s} darf \"${inc}\" (${zs}) nicht einbinden")
  endforeach()
endforeach()

if(FEHLER)
  # Unwrapped, one finding a line, so that file and line stay together.
  message(NOTICE "${FEHLER}")
  message(FATAL_ERROR "Includes gegen die Schichten (cmake/SchichtenPruefen.cmake)")
endif()
foreach(rel IN LISTS NOCH_AM_ZUSTAND)
  if(NOT rel IN_LIST VERSCHONT_GEBRAUCHT)
    message(NOTICE "Schichten: RivurApp/${rel} braucht seinen Platz in NOCH_AM_ZUSTAND nicht mehr; bitte streichen")
  endif()
endforeach()
foreach(rel IN LISTS NOCH_QUER)
  if(NOT rel IN_LIST QUER_GEBRAUCHT)
    message(NOTICE "Schichten: RivurApp/${rel} braucht seinen Platz in NOCH_QUER nicht mehr; bitte streichen")
  endif()
endforeach()
