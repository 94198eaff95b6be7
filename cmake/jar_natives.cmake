# cmake -DOUT=DIR -DVERSION=V -DOBJCOPY=... -DNATIVES="platform|file|..." -P jar_natives.cmake
# Puts each library, without its debugging sections, into DIR/<platform>/,
# and writes DIR/tovrikon.properties: the version, and each library's size
# and SHA-256, by which the loader names and checks its cached copy.
string(REPLACE "|" ";" NATIVES "${NATIVES}")
file(REMOVE_RECURSE ${OUT})
set(text "version=${VERSION}\n")
list(LENGTH NATIVES count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET NATIVES ${i} platform)
  list(GET NATIVES ${j} library)
  get_filename_component(name ${library} NAME)
  file(MAKE_DIRECTORY ${OUT}/${platform})
  set(copy ${OUT}/${platform}/${name})
  # The build machine's objcopy reads only its own machine's files; the
  # cross toolchain's reads the others.
  set(tool ${OBJCOPY})
  if(platform STREQUAL "linux-aarch64" AND NOT OWN STREQUAL platform)
    find_program(tool_aarch64 aarch64-linux-gnu-objcopy)
    if(tool_aarch64)
      set(tool ${tool_aarch64})
    endif()
  endif()
  execute_process(COMMAND ${tool} --strip-debug ${library} ${copy} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot strip ${library}")
  endif()
  file(SHA256 ${copy} hash)
  file(SIZE ${copy} size)
  string(APPEND text "${platform}.sha256=${hash}\n${platform}.size=${size}\n")
endforeach()
file(WRITE ${OUT}/tovrikon.properties "${text}")
