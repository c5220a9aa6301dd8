# Warnings are errors in our own code (never in third-party headers).
function(velta_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Werror)
endfunction()

# A static piece of the plug-in library.
function(velta_piece target)
  add_library(${target} STATIC ${ARGN})
  velta_warnings(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # Once the folder has said what the piece links.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL velta_precompile ${target})")
endfunction()

# Precompiled headers: the Qt and standard headers nearly every file of ours includes, compiled
# once per target instead of once per file. A target's header set follows what it links (QtCore
# only, or Widgets); a target of one or two files gains nothing and is left alone. Every piece
# (velta_piece) and test executable (velta_add_test) gets them without asking. VELTA_PCH=OFF turns
# them off (for example to check that each file includes what it uses).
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

# Whether a target reaches Qt6::Widgets through what it links.
function(_velta_links_widgets target out)
  set(found OFF)
  set(queue ${target})
  set(seen "")
  while(queue AND NOT found)
    list(POP_FRONT queue t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL "Qt6::Widgets")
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

function(velta_precompile target)
  if(NOT VELTA_PCH)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources n)
  if(n LESS 3)
    return()
  endif()
  _velta_links_widgets(${target} widgets)
  if(widgets)
    target_precompile_headers(${target} PRIVATE ${VELTA_PCH_WIDGETS})
  else()
    target_precompile_headers(${target} PRIVATE ${VELTA_PCH_CORE})
  endif()
endfunction()
