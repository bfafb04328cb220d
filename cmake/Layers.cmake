# The layers the build enforces. The game (src/game) and the desktop stand-ins (src/sim) sit on the runtime and see
# only its headers: SDL and curl are private to the runtime's back ends. The runtime links them privately, so their
# include folders do not reach what links it; and since curl's headers lie in the compiler's own search path, the
# layers above the runtime also search cmake/layer-guards first, whose SDL.h and curl/curl.h stop the compile with a
# message that says why. The layer tests prove it on every test run.

set(PIZZA_LAYER_GUARDS ${CMAKE_CURRENT_LIST_DIR}/layer-guards)
set(PIZZA_LAYER_PROBES ${CMAKE_CURRENT_LIST_DIR}/layer-probes)

# Builds `target` as a layer above the runtime.
function(pizza_above_runtime target)
  target_include_directories(${target} BEFORE PRIVATE ${PIZZA_LAYER_GUARDS})
endfunction()

# CTest cases that compile a probe source as a game source: one that includes SDL and one that includes curl must
# fail with the guard's message, and one on the runtime alone must build. The probes are outside every target of
# the normal build; the tests share a lock since each runs the build tool in the build folder.
function(pizza_layer_tests)
  foreach(probe includes_sdl includes_curl runtime_only)
    add_library(layer_probe_${probe} OBJECT EXCLUDE_FROM_ALL ${PIZZA_LAYER_PROBES}/${probe}.cpp)
    target_link_libraries(layer_probe_${probe} PRIVATE pizza_rt)
    pizza_above_runtime(layer_probe_${probe})
    add_test(NAME Layers.${probe} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${probe})
    set_tests_properties(Layers.${probe} PROPERTIES RESOURCE_LOCK layer-probes)
  endforeach()
  set_tests_properties(Layers.includes_sdl PROPERTIES PASS_REGULAR_EXPRESSION "SDL is private to the runtime")
  set_tests_properties(Layers.includes_curl PROPERTIES PASS_REGULAR_EXPRESSION "curl is private to the runtime")
  # The runtime's own folders include one another in one direction only (RuntimeLayers.cmake has the table).
  add_test(NAME Layers.runtime_folders COMMAND ${CMAKE_COMMAND} -DRUNTIME_DIR=${CMAKE_SOURCE_DIR}/src/runtime -P
                                               ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/RuntimeLayers.cmake)
endfunction()
