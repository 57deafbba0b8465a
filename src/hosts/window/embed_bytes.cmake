# Writes the bytes of INPUT as a C++ header OUTPUT holding
# `inline constexpr unsigned char NAME[]`: a file compiled into the program.
# Run at build time: cmake -DINPUT=... -DOUTPUT=... -DNAME=... -P embed_bytes.cmake
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  " bytes "${bytes}")
get_filename_component(from ${INPUT} NAME)
file(WRITE ${OUTPUT} "#pragma once\n// ${from}, made by the build (embed_bytes.cmake); not edited by hand.\n"
     "inline constexpr unsigned char ${NAME}[] = {\n  ${bytes}\n};\n")
