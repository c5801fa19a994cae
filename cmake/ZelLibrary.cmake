# zel_library(NAME SOURCES ... DEPS ...): one static library per source folder,
# its headers included as "<layer>/<folder>/header.h".
#
# Layers are enforced by what each library can see: instead of the whole of
# src/, a library's public include folder is a view in the build tree that
# holds one symbolic link, to its own source folder
# (build/layers/zel_db/framework/db -> src/framework/db). Its own code and
# its users therefore reach its headers and, through what it links, those of
# the layers below it; an include that climbs to a layer it does not link
# fails to compile.
function(zel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH pasta ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(pasta MATCHES "^\\.\\.")
    message(FATAL_ERROR "zel_library(${name}): ${CMAKE_CURRENT_SOURCE_DIR} is not under src/")
  endif()
  set(visao ${PROJECT_BINARY_DIR}/layers/${name})
  get_filename_component(pai ${visao}/${pasta} DIRECTORY)
  file(MAKE_DIRECTORY ${pai})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${visao}/${pasta} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${visao})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL PROPERTY ZEL_VISAO_${name} ${visao})
  set_property(GLOBAL PROPERTY ZEL_DEPS_${name} ${ARG_DEPS})
endfunction()

# The include views a library's code sees: its own and, transitively, those
# of the zel libraries it links.
function(zel_visoes_de name out)
  set(pendentes ${name})
  set(vistos)
  set(visoes)
  while(pendentes)
    list(POP_FRONT pendentes atual)
    if(atual IN_LIST vistos)
      continue()
    endif()
    list(APPEND vistos ${atual})
    get_property(visao GLOBAL PROPERTY ZEL_VISAO_${atual})
    if(visao)
      list(APPEND visoes ${visao})
      get_property(deps GLOBAL PROPERTY ZEL_DEPS_${atual})
      list(APPEND pendentes ${deps})
    endif()
  endwhile()
  set(${out} ${visoes} PARENT_SCOPE)
endfunction()

# zel_check_layer(LIBRARY name ALLOWED header FORBIDDEN header): at configure
# time, compiles one line of code as the library's own code would be
# compiled: including ALLOWED (a header it may use) must work, including
# FORBIDDEN (an existing header of a layer above it) must fail for want of
# the file. Either surprise stops the configuration.
function(zel_check_layer)
  cmake_parse_arguments(ARG "" "LIBRARY;ALLOWED;FORBIDDEN" "" ${ARGN})
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${ARG_FORBIDDEN})
    message(FATAL_ERROR "zel_check_layer: ${ARG_FORBIDDEN} does not exist under src/")
  endif()
  zel_visoes_de(${ARG_LIBRARY} visoes)
  set(pasta ${PROJECT_BINARY_DIR}/layers/check/${ARG_LIBRARY})
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  # The compiler's messages in English, whatever the user's locale.
  set(lc_all "$ENV{LC_ALL}")
  set(ENV{LC_ALL} C)
  foreach(caso permitido proibido)
    if(caso STREQUAL "permitido")
      set(cabecalho ${ARG_ALLOWED})
    else()
      set(cabecalho ${ARG_FORBIDDEN})
    endif()
    file(WRITE ${pasta}/${caso}.cpp "#include \"${cabecalho}\"\nint zel_camada() { return 0; }\n")
    try_compile(compilou ${pasta}/${caso}
      SOURCES ${pasta}/${caso}.cpp
      CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${visoes}"
      CXX_STANDARD 20
      OUTPUT_VARIABLE saida)
    if(caso STREQUAL "permitido" AND NOT compilou)
      message(FATAL_ERROR "${ARG_LIBRARY} cannot include ${cabecalho}:\n${saida}")
    endif()
    if(caso STREQUAL "proibido")
      if(compilou)
        message(FATAL_ERROR "${ARG_LIBRARY} can include ${cabecalho}, a layer above it")
      endif()
      string(FIND "${saida}" "${cabecalho}: No such file" gcc)
      string(FIND "${saida}" "'${cabecalho}' file not found" clang)
      if(gcc EQUAL -1 AND clang EQUAL -1)
        message(FATAL_ERROR "${ARG_LIBRARY} including ${cabecalho} failed otherwise:\n${saida}")
      endif()
    endif()
  endforeach()
  set(ENV{LC_ALL} "${lc_all}")
  message(STATUS "Layer check: ${ARG_LIBRARY} sees ${ARG_ALLOWED}, not ${ARG_FORBIDDEN}")
endfunction()

# zel_test(NAME SOURCES ... DEPS ...): one GoogleTest executable, registered
# with ctest as one test (one process, so a suite's database is made once),
# with the pinned locale and time zone.
function(zel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zel_testsupport GTest::gtest GTest::gmock
                                        GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ZEL_TEST_ENV}" TIMEOUT 600)
endfunction()
