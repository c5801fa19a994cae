# Compiles declaracoes.cpp once per case: the OK case must compile, every
# other case must be refused by the compiler.
# -D COMPILADOR=... -D FONTE=... -D INCLUDES="dir;dir"
set(args -std=c++20 -fsyntax-only)
foreach(dir IN LISTS INCLUDES)
  list(APPEND args "-I${dir}")
endforeach()
execute_process(COMMAND ${COMPILADOR} ${args} ${FONTE} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the valid declarations do not compile:\n${err}")
endif()
foreach(caso CASO_SETTER_DE_OUTRO_TIPO CASO_FLAG_EM_TEXTO CASO_ASDATE_EM_INTEIRO
             CASO_CONVERSOR_DE_OUTRO_TIPO CASO_ENUM_COM_LACUNA)
  execute_process(COMMAND ${COMPILADOR} ${args} -D${caso} ${FONTE} RESULT_VARIABLE rc
                  ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${caso} compiled, but must be refused")
  endif()
  if(NOT err MATCHES "static assertion failed|static_assert")
    message(FATAL_ERROR "${caso} failed for another reason than a declaration check:\n${err}")
  endif()
  message(STATUS "${caso}: refused")
endforeach()
