# Builds the shared library as a user installs it (BUILD_TESTING off) and
# lists its exported dynamic symbols: none may belong to a class or function
# declared only in a private header (*_p.h), and the controller's must be there.
# Run by CTest with -D SOURCE_DIR, WORK_DIR, CXX_COMPILER, BUILD_TYPE and NM.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF -DGRIPIX_PYTHON=OFF
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR} --target gripix --parallel 4
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB libraries ${WORK_DIR}/gripix/libgripix.so.*.*.*)
list(LENGTH libraries count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one libgripix.so in ${WORK_DIR}/gripix, found: ${libraries}")
endif()
execute_process(COMMAND ${NM} -D --defined-only -C ${libraries} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)

# The names the headers define: classes and structs, and the functions the
# export macros mark. A name a public header defines too is public.
function(defined_names out)
  set(names)
  foreach(header IN LISTS ARGN)
    file(STRINGS ${header} lines REGEX "^ *(class|struct) |GRIPIX_(AUTOTEST_)?EXPORT")
    foreach(line IN LISTS lines)
      if(line MATCHES "^ *(class|struct) +(GRIPIX_[A-Z_]+ +)?([A-Za-z_][A-Za-z0-9_]*)( +final)? *[:{]")
        list(APPEND names ${CMAKE_MATCH_3})
      elseif(line MATCHES "GRIPIX_(AUTOTEST_)?EXPORT [^(]*[ *&]([A-Za-z_][A-Za-z0-9_]*) *\\(")
        list(APPEND names ${CMAKE_MATCH_2})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()
file(GLOB_RECURSE private_headers ${SOURCE_DIR}/gripix/*_p.h)
file(GLOB_RECURSE public_headers ${SOURCE_DIR}/gripix/*.h)
list(FILTER public_headers EXCLUDE REGEX "_p\\.h$")
defined_names(private ${private_headers})
defined_names(public ${public_headers})
list(REMOVE_ITEM private ${public})
list(JOIN private "|" private_alternatives)

# A symbol belongs to what its name starts with, past "vtable for" and the like.
string(REPLACE "\n" ";" symbols "${listing}")
set(offenders)
set(public_seen FALSE)
foreach(symbol IN LISTS symbols)
  string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] " "" symbol "${symbol}")
  string(REGEX REPLACE "^(vtable for |typeinfo for |typeinfo name for |VTT for |non-virtual thunk to |virtual thunk to |guard variable for )" "" owner "${symbol}")
  if(owner MATCHES "^gripix::([A-Za-z_0-9]+::)*(${private_alternatives})(::|\\(|$)")
    list(APPEND offenders "${symbol}")
  elseif(owner MATCHES "^gripix::TGripix::RegisterControl\\(")
    set(public_seen TRUE)
  endif()
endforeach()
if(NOT public_seen)
  message(FATAL_ERROR "${libraries} does not export gripix::TGripix::RegisterControl")
endif()
if(offenders)
  list(LENGTH offenders count)
  list(JOIN offenders "\n  " shown)
  message(FATAL_ERROR "${libraries} exports ${count} symbols of private classes and functions:\n  ${shown}")
endif()
