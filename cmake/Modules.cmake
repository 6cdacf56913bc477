# A module is an OBJECT library built from every .cpp under its folder, so that
# self-registering components are always linked. Executables link the closure
# of a module's dependencies through pinfold_link.
function(pinfold_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A module still being written may hold headers only.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${empty} "")
    set(srcs ${empty})
  endif()
  add_library(${name} OBJECT ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_LIBS})
  set_property(GLOBAL PROPERTY PINFOLD_DEPS_${name} ${M_DEPS})
  set_property(GLOBAL PROPERTY PINFOLD_LIBS_${name} ${M_LIBS})
  set_property(GLOBAL APPEND PROPERTY PINFOLD_MODULES ${name})
endfunction()

function(_pinfold_closure out)
  set(seen "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo m)
    if(NOT m IN_LIST seen)
      list(APPEND seen ${m})
      get_property(deps GLOBAL PROPERTY PINFOLD_DEPS_${m})
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Links the objects of the given modules and of everything they depend on.
function(pinfold_link target)
  _pinfold_closure(mods ${ARGN})
  foreach(m ${mods})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${m}>)
    get_property(libs GLOBAL PROPERTY PINFOLD_LIBS_${m})
    target_link_libraries(${target} PRIVATE ${libs})
  endforeach()
endfunction()

# Every module known so far (for the game executable).
function(pinfold_all_modules out)
  get_property(mods GLOBAL PROPERTY PINFOLD_MODULES)
  set(${out} ${mods} PARENT_SCOPE)
endfunction()

# Test programs keep their full debug information, compressed: debuggers and
# the sanitizers' stack traces read it as it is, and each of the thirty-odd
# programs, which all carry the objects of the modules they test, takes a
# third of the disk. lld links them faster than the default linker does
# uncompressed.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld;-Wl,--compress-debug-sections=zlib" PINFOLD_HAVE_LLD_ZLIB)
check_linker_flag(CXX "-Wl,--compress-debug-sections=zlib" PINFOLD_HAVE_ZLIB_DEBUG)
function(pinfold_trim_debug target)
  if(PINFOLD_HAVE_LLD_ZLIB)
    target_link_options(${target} PRIVATE -fuse-ld=lld -Wl,--compress-debug-sections=zlib)
  elseif(PINFOLD_HAVE_ZLIB_DEBUG)
    target_link_options(${target} PRIVATE -Wl,--compress-debug-sections=zlib)
  endif()
endfunction()

# A GoogleTest executable from every .cpp in the calling folder.
function(pinfold_test name)
  cmake_parse_arguments(T "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  pinfold_link(${name} ${T_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE PINFOLD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  pinfold_trim_debug(${name})
  # NO_PRETTY_VALUES: table cases are named by their index, not by a dump of their bytes
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "PINFOLD_ASSETS=${PROJECT_SOURCE_DIR}/assets;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()

# A chapter's levels played by `pinfold verify` and `verify --orders`: each wins
# its hint run at every pace, loses when every pin is pulled at once and loses
# its losing runs; no order of its pins wins only because it was tapped quickly.
# The levels come from pinfold_chapterN_levels in the calling folder, which the
# check that every level scene is verified reads too.
function(pinfold_verify_chapter n)
  set(levels ${pinfold_chapter${n}_levels})
  add_test(NAME verify_chapter_${n}
    COMMAND pinfold --assets ${PROJECT_SOURCE_DIR}/assets verify -j 2 ${levels})
  add_test(NAME verify_chapter_${n}_orders
    COMMAND pinfold --assets ${PROJECT_SOURCE_DIR}/assets verify --orders -j 2 ${levels})
  set_tests_properties(verify_chapter_${n} verify_chapter_${n}_orders PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
endfunction()

# Once every module exists: each module compiles against the libraries of
# everything it depends on (their headers may include those libraries).
function(pinfold_finalize_modules)
  get_property(all GLOBAL PROPERTY PINFOLD_MODULES)
  foreach(m ${all})
    get_property(deps GLOBAL PROPERTY PINFOLD_DEPS_${m})
    foreach(d ${deps})
      if(NOT TARGET ${d})
        message(FATAL_ERROR "module ${m} depends on unknown module ${d}")
      endif()
    endforeach()
    _pinfold_closure(mods ${deps})
    foreach(d ${mods})
      get_property(libs GLOBAL PROPERTY PINFOLD_LIBS_${d})
      if(libs)
        target_link_libraries(${m} PUBLIC ${libs})
      endif()
    endforeach()
  endforeach()
endfunction()
