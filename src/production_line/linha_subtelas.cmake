# The rows under a line (steps, stations, products, input accounts, indicators and items):
# a QtCore-only core with their statements and rules, and the five screens that edit them.
velta_piece(velta_linha_sub_core
  ${CMAKE_CURRENT_LIST_DIR}/linha_recusa.cpp ${CMAKE_CURRENT_LIST_DIR}/linha_recusa.h
  ${CMAKE_CURRENT_LIST_DIR}/linha_processo.cpp ${CMAKE_CURRENT_LIST_DIR}/linha_processo.h
  ${CMAKE_CURRENT_LIST_DIR}/linha_insumos.cpp ${CMAKE_CURRENT_LIST_DIR}/linha_insumos.h
  ${CMAKE_CURRENT_LIST_DIR}/linha_indicadores.cpp ${CMAKE_CURRENT_LIST_DIR}/linha_indicadores.h
)
target_link_libraries(velta_linha_sub_core PUBLIC velta_frame_core velta_data Qt6::Core)
