# The rows under a line (steps, stations, products, input accounts, indicators and items):
# a QtCore-only core with their statements and rules, and the five screens that edit them.
velta_piece(velta_linha_sub_core
  ${CMAKE_CURRENT_LIST_DIR}/linha_recusa.cpp ${CMAKE_CURRENT_LIST_DIR}/linha_recusa.h
  ${CMAKE_CURRENT_LIST_DIR}/linha_subtabelas.cpp ${CMAKE_CURRENT_LIST_DIR}/linha_subtabelas.h
  ${CMAKE_CURRENT_LIST_DIR}/linha_processo.cpp ${CMAKE_CURRENT_LIST_DIR}/linha_processo.h
  ${CMAKE_CURRENT_LIST_DIR}/linha_insumos.cpp ${CMAKE_CURRENT_LIST_DIR}/linha_insumos.h
  ${CMAKE_CURRENT_LIST_DIR}/linha_indicadores.cpp ${CMAKE_CURRENT_LIST_DIR}/linha_indicadores.h
)
target_link_libraries(velta_linha_sub_core PUBLIC velta_production_line_core velta_frame_core velta_data Qt6::Core)

velta_piece(velta_linha_sub
  ${CMAKE_CURRENT_LIST_DIR}/linha_sub_telas.cpp ${CMAKE_CURRENT_LIST_DIR}/linha_sub_telas.h
  ${CMAKE_CURRENT_LIST_DIR}/f_linha_producao_detalhe_processo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/f_linha_producao_detalhe_processo.h
  ${CMAKE_CURRENT_LIST_DIR}/f_linha_producao_detalhe_processo_terminal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/f_linha_producao_detalhe_processo_terminal.h
  ${CMAKE_CURRENT_LIST_DIR}/f_linha_producao_detalhe_insumos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/f_linha_producao_detalhe_insumos.h
  ${CMAKE_CURRENT_LIST_DIR}/f_linha_producao_detalhe_indicadores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/f_linha_producao_detalhe_indicadores.h
)
target_link_libraries(velta_linha_sub PUBLIC velta_linha_sub_core velta_production_line_ui velta_forms velta_frame velta_ui velta_data
                                             Qt6::Widgets)
