# The rules of the rows under a line, straight against the database.
velta_add_test(linha_sub_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/linha_sub_fixture.h
          ${CMAKE_CURRENT_LIST_DIR}/linha_processo_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/linha_insumos_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/linha_indicadores_test.cpp
  LIBS velta_linha_sub_core velta_test_support
  FIXTURES pg)

# The five screens offscreen, driven as a user drives them.
velta_add_test(linha_sub_telas_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/linha_subtelas_test.cpp
  LIBS velta_linha_sub velta_frame velta_forms velta_test_support velta_test_ui
  FIXTURES pg)
