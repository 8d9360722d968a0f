# The Debian packages (scripts/package): mindlab, the app with its assets and default settings,
# and mindlab-server, the class server with its word list, its settings in /etc/mindlab-server and
# a systemd unit. Both come from the build tree as it is.
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS mindlab RUNTIME DESTINATION bin COMPONENT app)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/mindlab/assets COMPONENT app)
install(FILES ${CMAKE_SOURCE_DIR}/config/mindlab.toml DESTINATION share/mindlab COMPONENT app)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/mindlab COMPONENT app)

install(TARGETS mindlab-server RUNTIME DESTINATION bin COMPONENT server)
install(FILES ${CMAKE_SOURCE_DIR}/server/data/filter-words.txt DESTINATION share/mindlab-server COMPONENT server)
install(FILES ${PACKAGING_DIR}/server/mindlab-server.toml DESTINATION /etc/mindlab-server COMPONENT server)
install(FILES ${PACKAGING_DIR}/server/mindlab-server.service DESTINATION /lib/systemd/system COMPONENT server)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/mindlab-server COMPONENT server)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mindlab)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "mindlab maintainers <mindlab@localhost>")
set(CPACK_PACKAGE_VENDOR "mindlab")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL app server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_APP_PACKAGE_NAME mindlab)
set(CPACK_DEBIAN_APP_DESCRIPTION "Classroom experiments of cognitive psychology
 Visual search, Stroop and the implicit association test for science lessons; runs are posted
 to the class's own mindlab-server.")
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME mindlab-server)
set(CPACK_DEBIAN_SERVER_DESCRIPTION "mindlab's class server with the teacher's dashboard
 The class register, the language filter and the game-data services the mindlab app speaks, and
 a dashboard where each teacher sees their classes' results, as a systemd service.")
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${PACKAGING_DIR}/server/postinst ${PACKAGING_DIR}/server/prerm ${PACKAGING_DIR}/server/postrm
    ${PACKAGING_DIR}/server/conffiles)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
