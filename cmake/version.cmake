# The project's version as a header, velmora_version.h, for every target that
# links velmora_version: velmora-cli --version and the Windows version
# resources read it from there.
foreach(part MAJOR MINOR PATCH)
  set(VELMORA_VERSION_${part} "${PROJECT_VERSION_${part}}")
  if(VELMORA_VERSION_${part} STREQUAL "")
    set(VELMORA_VERSION_${part} 0)
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
  ${CMAKE_BINARY_DIR}/generated/velmora_version.h @ONLY)

add_library(velmora_version INTERFACE)
target_include_directories(velmora_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
