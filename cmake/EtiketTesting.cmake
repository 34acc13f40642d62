# etiket_add_test(NAME SOURCES src... [LIBS lib...] [LABELS label...])
# A Qt Test executable registered with CTest; GUI code runs offscreen.
function(etiket_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ETIKET_BIN_DIR=${ETIKET_BIN_DIR};ETIKET_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
        LABELS "${T_LABELS}")
endfunction()
