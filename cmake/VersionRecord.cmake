# Gives a program its version record: the fields a Windows version resource
# would hold, kept as NUL-separated "Key=Value" strings in the ELF section
# ".tavrolin.version" so that standard tools read them:
#   readelf -p .tavrolin.version <program>
# The program hands the same data to platform::Application, which sets Qt's
# application name, version and organisation from it.
set(TAVROLIN_VERSION_RECORD_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/version_record.cpp.in)

function(tavrolin_version_record target)
  cmake_parse_arguments(VR "" "PRODUCT_NAME;INTERNAL_NAME;FILE_NAME;COMMENTS;FILE_DESCRIPTION" "" ${ARGN})
  set(VR_COMPANY_NAME "Tavrolin Yarvo (www.tavrolin.example)")
  set(VR_LEGAL_COPYRIGHT "Copyright (C) Tavrolin Yarvo, www.tavrolin.example")
  set(VR_VERSION "1.00")
  set(VR_VERSION_NUMBER "1.0.0.0")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_record.cpp)
  configure_file(${TAVROLIN_VERSION_RECORD_TEMPLATE} ${out} @ONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()
