# Fails unless every DLL that the given Windows programs import is one that
# Windows itself ships: the programs are linked statically and run from any
# folder with nothing beside them.
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DPROGRAMS="a.exe;b.exe" -P system_dlls_only.cmake
cmake_minimum_required(VERSION 3.25)

set(system_dlls
  advapi32 bcrypt comctl32 comdlg32 crypt32 dwmapi gdi32 imm32 kernel32 msvcrt
  ntdll ole32 oleaut32 shell32 shlwapi user32 uxtheme version winmm ws2_32)

set(foreign)
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${OBJDUMP} -p ${program}
                  OUTPUT_VARIABLE dump RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${program} failed (${status})")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
  if(imports STREQUAL "")
    message(FATAL_ERROR "${program}: no imported DLL found in the objdump output")
  endif()
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: (.+)\\.[dD][lL][lL]$" "\\1" dll "${import}")
    string(TOLOWER "${dll}" dll)
    message(STATUS "${program}: ${import}")
    if(NOT dll IN_LIST system_dlls)
      list(APPEND foreign "${program}: ${import}")
    endif()
  endforeach()
endforeach()
if(foreign)
  list(JOIN foreign "\n  " foreign)
  message(FATAL_ERROR "DLLs that Windows does not ship:\n  ${foreign}")
endif()
