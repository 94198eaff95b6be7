# cmake --install: the header, the static core, the shared C library, the
# JNI library and the jar, a CMake package (find_package(tovrikon) gives
# tovrikon::core, tovrikon::shared and tovrikon::jni, as built) and a
# pkg-config file.
include(CMakePackageConfigHelpers)

set_target_properties(tovrik_core PROPERTIES EXPORT_NAME core)
set(tovrik_installed tovrik_core)
if(TARGET tovrikon)
  set_target_properties(tovrikon PROPERTIES EXPORT_NAME shared)
  list(APPEND tovrik_installed tovrikon)
endif()
if(TARGET karvo3_tovrik)
  set_target_properties(karvo3_tovrik PROPERTIES EXPORT_NAME jni)
  list(APPEND tovrik_installed karvo3_tovrik)
endif()
install(TARGETS ${tovrik_installed} EXPORT tovrikonTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES include/tovrikon.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TOVRIK_JAR)
  install(FILES ${TOVRIK_JAR} DESTINATION ${CMAKE_INSTALL_DATADIR}/java)
endif()

set(tovrik_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tovrikon)
install(EXPORT tovrikonTargets NAMESPACE tovrikon:: DESTINATION ${tovrik_cmake_dir})
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/tovrikonConfig.cmake
  "include(\"\${CMAKE_CURRENT_LIST_DIR}/tovrikonTargets.cmake\")\n")
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/tovrikonConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tovrikonConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/tovrikonConfigVersion.cmake DESTINATION ${tovrik_cmake_dir})

# The pkg-config file finds the prefix from where it lies, so that an
# installed tree can be moved (cmake --install --prefix).
set(tovrik_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(TOVRIK_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
  set(TOVRIK_PC_LIBDIR ${CMAKE_INSTALL_LIBDIR})
else()
  file(RELATIVE_PATH up /tovrik/${tovrik_pc_dir} /tovrik)
  string(REGEX REPLACE "/$" "" up "${up}")
  set(TOVRIK_PC_PREFIX "\${pcfiledir}/${up}")
  set(TOVRIK_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE ${CMAKE_INSTALL_INCLUDEDIR})
  set(TOVRIK_PC_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
else()
  set(TOVRIK_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
# A C program links the shared library when there is one; the static core
# needs the C++ runtime named beside it.
if(TARGET tovrikon)
  set(TOVRIK_PC_LIBS "-L\${libdir} -ltovrikon")
else()
  set(TOVRIK_PC_LIBS "-L\${libdir} -ltovrik_core -lstdc++ -lm")
endif()
configure_file(cmake/tovrikon.pc.in ${CMAKE_CURRENT_BINARY_DIR}/tovrikon.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tovrikon.pc DESTINATION ${tovrik_pc_dir})
