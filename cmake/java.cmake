# The Java side: one multi-release, modular jar that carries the JNI library,
# with its pom, sources jar and javadoc jar for a Maven repository.
#
# Its Java 22+ part copies texts with the Foreign Function and Memory API,
# which Java 17 cannot compile: a JDK of release 22 or later builds it when
# one is found (TOVRIKON_JDK22_HOME, else the newest of the build's own JDK
# and those under /usr/lib/jvm).
# Without one the jar has only the Java 17 classes, which still run on every
# release but warn about sun.misc.Unsafe on Java 24 and later.

set(TOVRIKON_JDK22_HOME "" CACHE PATH
  "A JDK of release 22 or later for the jar's Java 22+ classes (searched under /usr/lib/jvm when empty)")

function(tovrik_jdk_release javac out)
  execute_process(COMMAND ${javac} -version OUTPUT_VARIABLE text ERROR_VARIABLE text
    RESULT_VARIABLE status)
  set(${out} 0 PARENT_SCOPE)
  if(status EQUAL 0 AND text MATCHES "javac ([0-9]+)")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  endif()
endfunction()

option(TOVRIKON_JAVA22 "Give the jar Java 22+ classes when a JDK of release 22 or later is at hand" ON)

# The JDK of the build's javac, which the tests use too.
file(REAL_PATH ${Java_JAVAC_EXECUTABLE} own_javac)
get_filename_component(TOVRIK_JDK ${own_javac} DIRECTORY)
get_filename_component(TOVRIK_JDK ${TOVRIK_JDK} DIRECTORY)

set(tovrik_jdk22 "")
if(NOT TOVRIKON_JAVA22)
  # As on a machine without a newer JDK.
elseif(TOVRIKON_JDK22_HOME)
  tovrik_jdk_release(${TOVRIKON_JDK22_HOME}/bin/javac release)
  if(release LESS 22)
    message(FATAL_ERROR "TOVRIKON_JDK22_HOME=${TOVRIKON_JDK22_HOME} is no JDK of release 22 or later")
  endif()
  set(tovrik_jdk22 ${TOVRIKON_JDK22_HOME})
else()
  file(GLOB jdks LIST_DIRECTORIES true /usr/lib/jvm/*)
  # The build's own JDK may be new enough itself.
  list(APPEND jdks ${TOVRIK_JDK})
  set(best 0)
  foreach(jdk ${jdks})
    if(EXISTS ${jdk}/bin/javac AND EXISTS ${jdk}/bin/jar AND NOT IS_SYMLINK ${jdk})
      tovrik_jdk_release(${jdk}/bin/javac release)
      if(release GREATER_EQUAL 22 AND release GREATER best)
        set(best ${release})
        set(tovrik_jdk22 ${jdk})
      endif()
    endif()
  endforeach()
endif()
if(tovrik_jdk22)
  message(STATUS "tovrikon: the jar's Java 22+ classes are built with ${tovrik_jdk22}")
elseif(NOT TOVRIK_JDK22_NOTED)
  # Once per build folder: on Debian 12 this is the normal case.
  message(WARNING "tovrikon: no JDK of release 22 or later found; the jar gets no Java 22+ "
    "classes and will warn about sun.misc.Unsafe on Java 24 and later "
    "(set TOVRIKON_JDK22_HOME to build them)")
  set(TOVRIK_JDK22_NOTED ON CACHE INTERNAL "")
else()
  message(STATUS "tovrikon: no JDK of release 22 or later: the jar has no Java 22+ classes")
endif()
set(TOVRIK_JDK22 "${tovrik_jdk22}")

# The resource folder of the bundled library, as the Java loader names it.
string(TOLOWER "${CMAKE_SYSTEM_NAME}" tovrik_os)
set(tovrik_arch ${CMAKE_SYSTEM_PROCESSOR})
if(tovrik_arch STREQUAL "amd64")
  set(tovrik_arch x86_64)
elseif(tovrik_arch STREQUAL "arm64")
  set(tovrik_arch aarch64)
endif()
set(TOVRIK_PLATFORM ${tovrik_os}-${tovrik_arch})
include(${CMAKE_CURRENT_LIST_DIR}/natives.cmake)

set(jar_dir ${CMAKE_CURRENT_BINARY_DIR}/jar)
string(REPLACE ";" "|" tovrik_natives "${TOVRIK_NATIVES}")
set(TOVRIK_JAR ${CMAKE_CURRENT_BINARY_DIR}/tovrikon.jar)
file(GLOB_RECURSE java_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/java/*.java)
file(GLOB_RECURSE java22_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/java22/*.java)
configure_file(cmake/MANIFEST.MF.in ${jar_dir}/MANIFEST.MF @ONLY)

set(jar_tool ${Java_JAR_EXECUTABLE})
set(java22_steps "")
set(java22_contents "")
if(TOVRIK_JDK22)
  # Java 17's jar tool cannot read the newer class files it would check.
  set(jar_tool ${TOVRIK_JDK22}/bin/jar)
  set(java22_steps COMMAND ${TOVRIK_JDK22}/bin/javac --release 22 -Xlint:all -Werror -XDstringConcat=inline
    -d ${jar_dir}/classes22 ${java22_sources})
  set(java22_contents --release 22 -C ${jar_dir}/classes22 .)
endif()
add_custom_command(OUTPUT ${TOVRIK_JAR}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${jar_dir}/classes ${jar_dir}/classes22 ${jar_dir}/native
  # The Java 17 classes warn about sun.misc.Unsafe, which is what they use.
  # Strings are joined without invokedynamic, whose first use costs a fresh
  # JVM some 15 ms, on the path that loads the library.
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 17 -Xlint:all,-module -XDstringConcat=inline
    -d ${jar_dir}/classes
    ${java_sources}
  ${java22_steps}
  COMMAND ${CMAKE_COMMAND} -DOUT=${jar_dir}/native -DVERSION=${PROJECT_VERSION}
    -DOBJCOPY=${CMAKE_OBJCOPY} -DOWN=${TOVRIK_PLATFORM} "-DNATIVES=${tovrik_natives}"
    -P ${CMAKE_CURRENT_LIST_DIR}/jar_natives.cmake
  COMMAND ${CMAKE_COMMAND} -E rm -f ${TOVRIK_JAR}
  COMMAND ${jar_tool} --create --file ${TOVRIK_JAR} --manifest ${jar_dir}/MANIFEST.MF
    -C ${jar_dir}/classes . -C ${jar_dir} native ${java22_contents}
  DEPENDS ${java_sources} ${java22_sources} ${TOVRIK_NATIVE_DEPENDS} ${jar_dir}/MANIFEST.MF
    ${CMAKE_CURRENT_LIST_DIR}/jar_natives.cmake
  COMMENT "Building the jar tovrikon.jar"
  VERBATIM)
add_custom_target(tovrikon_jar ALL DEPENDS ${TOVRIK_JAR})
set_target_properties(tovrikon_jar PROPERTIES JAR_FILE ${TOVRIK_JAR})

# Maven: the pom, a sources jar and a javadoc jar beside the jar.
set(TOVRIK_MAVEN_DIR ${CMAKE_CURRENT_BINARY_DIR}/maven)
set(maven_base ${TOVRIK_MAVEN_DIR}/tovrikon-${PROJECT_VERSION})
set(tovrik_platforms ${TOVRIK_NATIVES})
list(FILTER tovrik_platforms INCLUDE REGEX "^[a-z]+-[a-z0-9_]+$")
string(REPLACE ";" " and " TOVRIK_POM_PLATFORMS "${tovrik_platforms}")
configure_file(cmake/pom.xml.in ${maven_base}.pom @ONLY)
add_custom_command(OUTPUT ${maven_base}-sources.jar
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${jar_dir}/sources
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/java ${jar_dir}/sources
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/java22
    ${jar_dir}/sources/META-INF/versions/22
  COMMAND ${CMAKE_COMMAND} -E rm -f ${maven_base}-sources.jar
  COMMAND ${Java_JAR_EXECUTABLE} --create --file ${maven_base}-sources.jar -C ${jar_dir}/sources .
  DEPENDS ${java_sources} ${java22_sources}
  COMMENT "Building the sources jar"
  VERBATIM)
# Every public element documented, no warning let through.
add_custom_command(OUTPUT ${maven_base}-javadoc.jar
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${jar_dir}/apidocs
  COMMAND ${Java_JAVADOC_EXECUTABLE} --release 17 -Xdoclint:all -Werror -quiet
    -d ${jar_dir}/apidocs ${java_sources}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${maven_base}-javadoc.jar
  COMMAND ${Java_JAR_EXECUTABLE} --create --file ${maven_base}-javadoc.jar -C ${jar_dir}/apidocs .
  DEPENDS ${java_sources}
  COMMENT "Building the javadoc jar"
  VERBATIM)
add_custom_command(OUTPUT ${maven_base}.jar
  COMMAND ${CMAKE_COMMAND} -E copy ${TOVRIK_JAR} ${maven_base}.jar
  DEPENDS ${TOVRIK_JAR} tovrikon_jar
  VERBATIM)
add_custom_target(tovrikon_maven ALL
  DEPENDS ${maven_base}.jar ${maven_base}-sources.jar ${maven_base}-javadoc.jar)
