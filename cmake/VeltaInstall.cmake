# The installed layout (Debian policy paths under the prefix /usr that scripts/package uses):
#   bin/                                velta-host and the plant tools
#   lib/<multiarch>/velta-pcp/          libvelta_pcp.so, a plug-in the ERP loads by path (no soname
#                                       of its own, so not in the linker's path); its translations
#                                       are resources inside it; Qt's own translations come
#                                       from qt6-translations-l10n (a Depends of the package that
#                                       scripts/package writes)
#   share/velta-pcp/sql/                the library's database scripts that velta-pcp-db installs
#   share/doc/velta-pcp/                the documentation
# A program added to tools/ for the plants joins the list below.
set(VELTA_PLUGIN_DIR ${CMAKE_INSTALL_LIBDIR}/velta-pcp)
install(TARGETS velta_pcp LIBRARY DESTINATION ${VELTA_PLUGIN_DIR})
set(velta_programs velta-host velta-api-send velta-box-label velta-pcp-db)
if(TARGET velta-label-preview)
  list(APPEND velta_programs velta-label-preview)
endif()
install(TARGETS ${velta_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/sql/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velta-pcp/sql
        FILES_MATCHING PATTERN "*.sql")
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/architecture.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velta-pcp)
install(FILES ${PROJECT_SOURCE_DIR}/sql/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velta-pcp RENAME database.md)
# What scripts/package builds: only the package's contents.
add_custom_target(velta_package_contents DEPENDS velta_pcp ${velta_programs})
