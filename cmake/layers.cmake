# The core's layers, each a library that sees only the headers of the
# libraries it links:
#
#   velmora_base    run/'s records and rules (failure, messages, request,
#                   number text, grid cell, log)
#   velmora_host    host/      links base
#   velmora_source  source/    links base, host
#   velmora_output  output/    links base, host
#   velmora_datum   datum/     links base, host, source (the grid file's lines)
#   velmora_core    the driver (run/conversion) links source, output
#                   privately: its users see base, host and run/conversion.h
#
# A layer's headers are not reached through the source root. Each library gets
# an include tree of its own in the build folder, holding symbolic links to
# the headers it publishes, and puts only that tree on its include path; a
# library's users get it through linking. `#include "source/sheet_grid.h"`
# in output/ therefore finds no file and the build stops there. Every
# published header is also compiled on its own against its library's include
# path (the header-set check below), so a header no source file of its layer
# includes is held to the same rule.
#
# The front ends are held to the same rule: velmora_cli_lib (cli/),
# velmora_app_shared (app/shared), velmora_app_lib (app/qt) and
# velmora_win32_window (app/win32) publish their folders' headers the same
# way, and see the core only through what velmora_core hands on: no front
# end reaches host/posix/, host/windows/, source/ or output/. Only the tests
# see the whole source tree, as white-box tests.

# velmora_own_folders(TARGET folder...)
# Lets TARGET's own sources include every header under each folder (e.g.
# cli/windows), sub-folders too, through an include tree only TARGET sees.
function(velmora_own_folders target)
  set(own ${PROJECT_BINARY_DIR}/layers/${target}.own)
  file(REMOVE_RECURSE ${own})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${own}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${own}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${own})
endfunction()

# The header checks are part of every build unless turned off; CI turns them
# off only in the trees that repeat a platform already checked (the release
# tree that is packed, the fuzz tree).
option(VELMORA_HEADER_CHECK "Compile every published header on its own" ON)
# The layers whose headers a tree checks, when not all: the published headers
# are the same on every platform, so the Windows tree checks only the layer
# that Linux does not build (its window).
set(VELMORA_HEADER_CHECK_TARGETS "" CACHE STRING "Targets whose headers are checked (empty: all)")
add_custom_target(velmora_layer_check ALL)

# velmora_layer_headers(TARGET [FOLDERS folder...] [HEADERS path...])
# Publishes single headers (HEADERS, e.g. run/run_failure.h) of TARGET, or
# every header directly in a source folder (FOLDERS, e.g. host), through its
# include tree. A folder's sub-folders (host/posix, host/windows) are seen by
# TARGET's own sources only, never by its users.
function(velmora_layer_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "FOLDERS;HEADERS")
  set(tree ${PROJECT_BINARY_DIR}/layers/${target})
  # Removing a tree removes the links, never what they point to.
  file(REMOVE_RECURSE ${tree})
  set(published ${ARG_HEADERS})
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND published ${headers})
  endforeach()
  if(ARG_FOLDERS)
    velmora_own_folders(${target} ${ARG_FOLDERS})
  endif()
  foreach(header IN LISTS published)
    get_filename_component(parent ${tree}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${tree}/${header} SYMBOLIC)
  endforeach()
  list(TRANSFORM published PREPEND ${tree}/)
  # Qt's moc reads each header once, from the source folder.
  set_source_files_properties(${published} PROPERTIES SKIP_AUTOGEN ON)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${tree} FILES ${published})
  if(VELMORA_HEADER_CHECK AND (NOT VELMORA_HEADER_CHECK_TARGETS
                               OR target IN_LIST VELMORA_HEADER_CHECK_TARGETS))
    set_target_properties(${target} PROPERTIES VERIFY_INTERFACE_HEADER_SETS ON)
    add_dependencies(velmora_layer_check ${target}_verify_interface_header_sets)
  endif()
endfunction()
