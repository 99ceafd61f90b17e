# One place for the compile options that every target of the system gets: the
# warnings (errors in the CI build, KEDA_WERROR), the sanitizers, and the root
# of the source tree as a private include directory, so that every file names
# the headers it uses from the root ("frame/library/store.h") without any
# target handing the root on to the targets that link it.
function(keda_set_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  # GCC 12 and later warn -Wrestrict inside libstdc++'s own std::string code
  # when it is inlined at -O2 ("literal" + std::string): a known false alarm of
  # the compiler about the library, not about this code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(KEDA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  if(KEDA_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# A program of the system (KEDAMAIN, KEDAINV1 ...): a static library of its
# sources, keda_<name>, with the options of every target, linked to the frame
# only - the records, and where the program needs them the frame's top
# (keda_browser, keda_report_frame) or a library of the frame
# (keda_passwords) - and never to another program.
#
#   keda_add_program(<name> SOURCES file.cpp ... [FRAME target ...])
function(keda_add_program name)
  cmake_parse_arguments(PROGRAM "" "" "SOURCES;FRAME" ${ARGN})
  foreach(target ${PROGRAM_FRAME})
    if(NOT target MATCHES "^keda_(browser|report_frame|passwords)$")
      message(FATAL_ERROR "keda_add_program(${name}): ${target} is not a part of the frame")
    endif()
  endforeach()
  add_library(keda_${name} STATIC ${PROGRAM_SOURCES})
  keda_set_options(keda_${name})
  target_link_libraries(keda_${name} PUBLIC keda_records ${PROGRAM_FRAME})
endfunction()
