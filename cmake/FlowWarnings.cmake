# GCC 12's flow-based warnings (-Wmaybe-uninitialized, -Warray-bounds, -Wrestrict, -Wstringop-overflow) misfire
# inside the standard library's own templates at -O2: on rt::Value's std::variant holding a std::map, on
# std::string's appends and on std::vector's inserts. They stay on for the whole build. Only in the translation
# units listed here, the ones that trip them under warnings-as-errors (found with a RelWithDebInfo build of every
# target), the standard headers are read first inside a region where they are off (cmake/QuietStandardHeaders.h),
# so each unit's own code is still checked. A unit that starts to trip them shows up as a -Werror failure naming a
# standard header; add it here.

set(PIZZA_QUIET_STD_UNITS
  # rt::Value's std::map inside its std::variant (stl_tree.h: -Warray-bounds, -Wmaybe-uninitialized), std::string's
  # appends (char_traits.h: -Wrestrict)
  src/game/localization/LocalizationQuil.cpp
  src/game/privacy/ConsentTable.cpp
  # rt::Value moved out of its std::variant holding a std::shared_ptr (variant, shared_ptr_base.h:
  # -Wmaybe-uninitialized)
  bench/picture_bench.cpp
  # std::vector's inserts of a few elements (stl_algobase.h: -Wstringop-overflow), rt::Value's std::map and
  # std::variant (stl_tree.h, variant: -Wmaybe-uninitialized, -Warray-bounds)
  tests/faults/StoreCrashTest.cpp
  tests/game/LeaveUiTest.cpp
  tests/game/cooking/RowCutUtilsTest.cpp
  tests/game/cooking/cut/ArrowCutTest.cpp
  tests/game/cooking/cut/CircleCutTest.cpp
  tests/game/gameUtils/bigCooking/help/FindThingsHelpTest.cpp
  tests/game/gameUtils/bigCooking/help/StirHelpTest.cpp
  tests/game/privacy/GMTest.cpp
  tests/game/support/GameArt.cpp
  tests/game/webgame/common/EffectManagerTest.cpp
  tests/game/webgame/common/MusicControllerTest.cpp
  tests/game/webgame/commonLink/BoyBodyTest.cpp
  tests/game/webgame/commonLink/ChildProgressBarTest.cpp
  tests/game/webgame/commonLink/MenuShowTest.cpp
  tests/game/webgame/commonLink/MidLoadingTest.cpp
  tests/game/webgame/commonLink/ShellButtonsTest.cpp
  tests/game/webgame/component/SliderTest.cpp
  tests/game/webgame/utils/FrameUtilsTest.cpp
  tests/runtime/sdl/SdlAudioTest.cpp
  tests/runtime/sound/SoundChannelTest.cpp
  tests/runtime/sound/SoundFormatTest.cpp
)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set_source_files_properties(${PIZZA_QUIET_STD_UNITS} PROPERTIES
    COMPILE_OPTIONS "-include;${CMAKE_CURRENT_LIST_DIR}/QuietStandardHeaders.h")
endif()
