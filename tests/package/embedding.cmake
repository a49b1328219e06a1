# Installs the built project into a fresh prefix, compiles every installed
# header on its own, builds the embedding example against the installed
# package, with CMake and then with pkg-config on C++17, and runs each
# build's headless check; with the Python module built, imports it from the
# prefix as the system Python finds it there.
# Run by CTest with -D BUILD_DIR, SOURCE_DIR, WORK_DIR, LIBDIR, CXX_COMPILER,
# BUILD_TYPE and SANITIZE_FLAGS (empty without sanitizers), and PYTHON and
# PYTHON_DIR (the package's folder below the prefix) for the module.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/package/headers -B ${WORK_DIR}/headers
  -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/headers --parallel 4 OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/embedding -B ${WORK_DIR}/build
  -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}"
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${WORK_DIR}/build/embedding --check COMMAND_ERROR_IS_FATAL ANY)
if(PYTHON)
  execute_process(COMMAND ${PYTHON} -c [[
import site, sys
prefix = sys.argv[1]
sys.path[:0] = site.getsitepackages([prefix])
import gripix
from PyQt6 import QtWidgets
assert gripix.__file__.startswith(prefix + "/" + sys.argv[2] + "/gripix/"), gripix.__file__
app = QtWidgets.QApplication([])
form = QtWidgets.QWidget()
assert gripix.TGripix(form).Parent is form
]] ${WORK_DIR}/prefix ${PYTHON_DIR} COMMAND_ERROR_IS_FATAL ANY)
endif()

# The example again as a Makefile would build it, on C++17: the flags from
# gripix.pc alone, with the library's directory as its run path.
set(ENV{PKG_CONFIG_PATH} ${WORK_DIR}/prefix/${LIBDIR}/pkgconfig)
execute_process(COMMAND pkg-config --validate gripix COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND pkg-config --cflags --libs gripix OUTPUT_VARIABLE flags
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(flags UNIX_COMMAND "${flags}")
execute_process(COMMAND ${CXX_COMPILER} -std=c++17 ${SANITIZE_FLAGS}
  ${SOURCE_DIR}/examples/embedding/main.cpp -o ${WORK_DIR}/embedding-pkgconfig
  ${flags} -Wl,-rpath,${WORK_DIR}/prefix/${LIBDIR} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${WORK_DIR}/embedding-pkgconfig --check COMMAND_ERROR_IS_FATAL ANY)
