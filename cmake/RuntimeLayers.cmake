# The order of the runtime's folders, checked on every test run (Layers.runtime_folders): each folder of src/runtime
# may include only itself and the folders listed for it, so the dependencies run one way, from the back ends down to
# core. The script reads every #include "runtime/..." line and fails naming each include against the order;
# a folder missing from the table fails too, so a new folder takes its place in the order deliberately.
#   cmake -DRUNTIME_DIR=<src/runtime> -P RuntimeLayers.cmake
#
# Bottom to top: geom; core (the run loop); events, text; native, sound, io; display (with the display part of a
# run); input (its input part), time, picture; library, run (the Runtime that puts the parts together); render;
# headless, sdl (the back ends).
cmake_minimum_required(VERSION 3.25)

set(allowed_geom "")
set(allowed_core "")
set(allowed_events core)
set(allowed_text core geom)
set(allowed_native core events)
set(allowed_sound core events)
set(allowed_io core events text)
set(allowed_display core events geom io text)
set(allowed_input core display events geom)
set(allowed_time core display events)
set(allowed_picture core display events io)
set(allowed_library core display geom sound text time)
set(allowed_run core display events input)
set(allowed_render core display geom run)
set(allowed_headless core display geom input run)
set(allowed_sdl core display events geom input io native picture render run sound)

file(GLOB_RECURSE sources RELATIVE ${RUNTIME_DIR} ${RUNTIME_DIR}/*.h ${RUNTIME_DIR}/*.cpp)
set(faults "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(NOT DEFINED allowed_${folder})
    list(APPEND faults "src/runtime/${folder} has no place in the order (cmake/RuntimeLayers.cmake)")
    continue()
  endif()
  file(STRINGS ${RUNTIME_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"runtime/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"runtime/([^/\"]+)/.*" "\\1" target "${line}")
    if(NOT target STREQUAL folder AND NOT target IN_LIST allowed_${folder})
      string(STRIP "${line}" line)
      list(JOIN allowed_${folder} ", " may)
      if(may STREQUAL "")
        set(may "nothing")
      endif()
      list(APPEND faults "src/runtime/${source}: ${line} (${folder} may include: ${may})")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES faults)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the runtime's folder order:\n  ${text}")
endif()
