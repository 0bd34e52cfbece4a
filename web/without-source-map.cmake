# Copies a script without its sourceMappingURL comment:
#   cmake -DINPUT=FILE -DOUTPUT=FILE -P without-source-map.cmake
file(READ ${INPUT} script)
string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*" "" script "${script}")
file(WRITE ${OUTPUT} "${script}")
