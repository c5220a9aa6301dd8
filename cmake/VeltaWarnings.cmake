# The compile rules of every target of ours. Warnings are errors in our own code (never in
# third-party headers). Symbols are hidden unless marked: the plug-in's exports are named by its
# version script, and one visibility for all lets every target share the precompiled headers.
function(velta_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Werror)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # Its precompiled header, once the folder has said what the target links.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL velta_precompile ${target})")
endfunction()

# A static piece of the plug-in library.
function(velta_piece target)
  add_library(${target} STATIC ${ARGN})
  velta_warnings(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# Precompiled headers: the Qt and standard headers nearly every file of ours includes, compiled
# once for the whole tree instead of once per file (or per target). The header set follows what a
# target links (QtCore only, or Widgets): two donor targets compile the two headers
# (velta_pch_donors, called once Qt is found) and every target of ours that links Qt reuses the
# one that fits it (velta_warnings arranges it). GCC refuses a header compiled with other options
# (-Winvalid-pch is an error here), so a mismatch fails the build instead of passing unnoticed.
# VELTA_PCH=OFF turns them off (for example to check that each file includes what it uses).
option(VELTA_PCH "Precompiled headers for Qt and the standard library" ON)
set(VELTA_PCH_CORE
  <algorithm> <atomic> <chrono> <functional> <map> <memory> <mutex> <optional> <stdexcept> <string>
  <thread> <utility> <vector>
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QList> <QObject> <QString> <QStringList>
  <QVariant>)
set(VELTA_PCH_WIDGETS ${VELTA_PCH_CORE}
  <QAction> <QApplication> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView>
  <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPointer> <QPushButton> <QTableView> <QToolButton>
  <QVBoxLayout> <QWidget>)

function(velta_pch_donors)
  if(NOT VELTA_PCH)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/velta_pch_donor.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the shared precompiled header of its target.\n")
  set(qt_core Qt6::Core)
  set(qt_widgets Qt6::Widgets)
  foreach(kind core widgets)
    set(donor velta_pch_${kind})
    string(TOUPPER ${kind} set)
    add_library(${donor} OBJECT ${source})
    velta_warnings(${donor})
    set_target_properties(${donor} PROPERTIES AUTOMOC OFF VELTA_PCH_DONOR ON)
    target_link_libraries(${donor} PRIVATE ${qt_${kind}})
    target_precompile_headers(${donor} PRIVATE ${VELTA_PCH_${set}})
  endforeach()
endfunction()

# Whether a target reaches the Qt module QT (Qt6::Core, Qt6::Widgets) through what it links.
function(_velta_links_qt target qt out)
  set(found OFF)
  set(queue ${target})
  set(seen "")
  while(queue AND NOT found)
    list(POP_FRONT queue t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL "${qt}")
      set(found ON)
      break()
    endif()
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
    endif()
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${t} LINK_LIBRARIES)
      if(libs)
        list(APPEND queue ${libs})
      endif()
    endif()
    get_target_property(ilibs ${t} INTERFACE_LINK_LIBRARIES)
    if(ilibs)
      list(APPEND queue ${ilibs})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Once the folder has said what the target links (velta_warnings defers it to the folder's end).
function(velta_precompile target)
  get_target_property(donor ${target} VELTA_PCH_DONOR)
  if(NOT VELTA_PCH OR donor)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()
  endif()
  _velta_links_qt(${target} Qt6::Core core)
  if(NOT core)
    return()
  endif()
  _velta_links_qt(${target} Qt6::Widgets widgets)
  set(kind core)
  if(widgets)
    set(kind widgets)
  endif()
  target_precompile_headers(${target} REUSE_FROM velta_pch_${kind})
endfunction()
