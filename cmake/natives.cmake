# The native libraries the jar carries: this machine's own, and on
# linux-x86_64 also one for linux-aarch64, cross-built in the folder
# aarch64/ of this build (or taken ready-made from TOVRIKON_AARCH64_LIBRARY).
#
# Sets TOVRIK_NATIVES (platform;file;platform;file...) and
# TOVRIK_NATIVE_DEPENDS.

set(TOVRIKON_AARCH64_LIBRARY "" CACHE FILEPATH
  "A libkarvo3_tovrik.so built for linux-aarch64, for the jar (cross-built here when empty)")
option(TOVRIKON_AARCH64 "Cross-build the jar's linux-aarch64 library when aarch64-linux-gnu-g++ is found"
  ${PROJECT_IS_TOP_LEVEL})

set(TOVRIK_NATIVES ${TOVRIK_PLATFORM} $<TARGET_FILE:karvo3_tovrik>)
set(TOVRIK_NATIVE_DEPENDS karvo3_tovrik)
set(TOVRIK_AARCH64_DIR "")
if(NOT TOVRIK_PLATFORM STREQUAL "linux-x86_64")
  # Only an x86_64 build machine cross-builds.
elseif(TOVRIKON_AARCH64_LIBRARY)
  list(APPEND TOVRIK_NATIVES linux-aarch64 ${TOVRIKON_AARCH64_LIBRARY})
  list(APPEND TOVRIK_NATIVE_DEPENDS ${TOVRIKON_AARCH64_LIBRARY})
elseif(TOVRIKON_AARCH64 AND NOT TOVRIK_SANITIZE)
  find_program(TOVRIK_AARCH64_CXX aarch64-linux-gnu-g++)
  if(TOVRIK_AARCH64_CXX)
    include(ExternalProject)
    set(TOVRIK_AARCH64_DIR ${CMAKE_BINARY_DIR}/aarch64)
    # Only the libraries here; the cross-built tests are built and run
    # under qemu by the test aarch64.unit.  $(MAKE) shares this build's
    # jobs with the cross build.
    if(CMAKE_GENERATOR MATCHES "Makefiles")
      set(cross_build $(MAKE) karvo3_tovrik tovrikon)
    else()
      set(cross_build ${CMAKE_COMMAND} --build . --target karvo3_tovrik tovrikon)
    endif()
    ExternalProject_Add(tovrik_aarch64
      SOURCE_DIR ${CMAKE_SOURCE_DIR}
      BINARY_DIR ${TOVRIK_AARCH64_DIR}
      CMAKE_ARGS --toolchain ${CMAKE_SOURCE_DIR}/cmake/aarch64-linux-gnu.cmake
        -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DTOVRIKON_TESTS=${TOVRIKON_TESTS}
      BUILD_COMMAND ${cross_build}
      BUILD_ALWAYS ON
      INSTALL_COMMAND ""
      BUILD_BYPRODUCTS ${TOVRIK_AARCH64_DIR}/libkarvo3_tovrik.so)
    list(APPEND TOVRIK_NATIVES linux-aarch64 ${TOVRIK_AARCH64_DIR}/libkarvo3_tovrik.so)
    list(APPEND TOVRIK_NATIVE_DEPENDS tovrik_aarch64)
  elseif(NOT TOVRIK_AARCH64_NOTED)
    message(WARNING "tovrikon: no aarch64-linux-gnu-g++ (Debian: g++-aarch64-linux-gnu): "
      "the jar carries no library for linux-aarch64")
    set(TOVRIK_AARCH64_NOTED ON CACHE INTERNAL "")
  endif()
endif()
