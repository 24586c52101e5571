# The core's layers, each a library that sees only the headers of the
# libraries it links:
#
#   velmora_base    run/'s records and rules (failure, messages, request,
#                   number text, grid cell, log)
#   velmora_host    host/      links base
#   velmora_source  source/    links base, host
#   velmora_output  output/    links base, host
#   velmora_core    the driver (run/conversion) links source, output
#
# A layer's headers are not reached through the source root. Each library gets
# an include tree of its own in the build folder, holding symbolic links to
# the headers it publishes, and puts only that tree on its include path; a
# library's users get it through linking. `#include "source/sheet_grid.h"`
# in output/ therefore finds no file and the build stops there. Every
# published header is also compiled on its own against its library's include
# path (the header-set check below), so a header no source file of its layer
# includes is held to the same rule.

# The header checks are part of every build.
add_custom_target(velmora_layer_check ALL)

# velmora_layer_headers(TARGET [FOLDERS folder...] [HEADERS path...])
# Publishes single headers (HEADERS, e.g. run/run_failure.h) of TARGET, or
# every header directly in a source folder (FOLDERS, e.g. host), through its
# include tree. A folder's sub-folders (host/posix, host/windows) are seen by
# TARGET's own sources only, never by its users.
function(velmora_layer_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "FOLDERS;HEADERS")
  set(tree ${PROJECT_BINARY_DIR}/layers/${target})
  set(own ${PROJECT_BINARY_DIR}/layers/${target}.own)
  # Removing a tree removes the links, never what they point to.
  file(REMOVE_RECURSE ${tree} ${own})
  set(published ${ARG_HEADERS})
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND published ${headers})
    get_filename_component(parent ${own}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${own}/${folder} SYMBOLIC)
    target_include_directories(${target} PRIVATE ${own})
  endforeach()
  foreach(header IN LISTS published)
    get_filename_component(parent ${tree}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${tree}/${header} SYMBOLIC)
  endforeach()
  list(TRANSFORM published PREPEND ${tree}/)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${tree} FILES ${published})
  set_target_properties(${target} PROPERTIES VERIFY_INTERFACE_HEADER_SETS ON)
  add_dependencies(velmora_layer_check ${target}_verify_interface_header_sets)
endfunction()
