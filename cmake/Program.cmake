# One program of the suite: its forms as a static library <target>_forms (the
# widget tests link it), and the program itself, built from main.cpp into the
# shared bin folder under its own file name, with its version record.
#   tavrolin_program(<target> OUTPUT_NAME <file name>
#                    FORMS <sources...> [LIBS <more libraries of the forms...>]
#                    <the fields of tavrolin_version_record>)
# Includes read from the project's root: "client_check/form1.h", "platform/form.h".
function(tavrolin_program target)
  set(record PRODUCT_NAME INTERNAL_NAME FILE_NAME COMMENTS FILE_DESCRIPTION)
  cmake_parse_arguments(P "" "OUTPUT_NAME;${record}" "FORMS;LIBS" ${ARGN})
  add_library(${target}_forms STATIC ${P_FORMS})
  target_include_directories(${target}_forms PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target}_forms PUBLIC tavrolin_common tavrolin_platform tavrolin_assets ${P_LIBS})

  add_executable(${target} main.cpp)
  target_link_libraries(${target} PRIVATE ${target}_forms)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${P_OUTPUT_NAME}"
    RUNTIME_OUTPUT_DIRECTORY ${TAVROLIN_BIN_DIR})
  set(fields)
  foreach(field IN LISTS record)
    list(APPEND fields ${field} "${P_${field}}")
  endforeach()
  tavrolin_version_record(${target} ${fields})
endfunction()
