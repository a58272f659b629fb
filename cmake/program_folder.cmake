# Lays out the program folder build/bin: question database and settings only when absent
# (they hold the learner's progress and settings), media copied from content/.
add_custom_target(program_folder ALL
  COMMAND ${CMAKE_COMMAND}
    -DQBANK=$<TARGET_FILE:qbank>
    -DCONTENT=${DRAVENKO_CONTENT_DIR}
    -DBIN=${DRAVENKO_BIN_DIR}
    -P ${CMAKE_SOURCE_DIR}/cmake/lay_out_program_folder.cmake
  DEPENDS qbank
  COMMENT "Laying out the program folder ${DRAVENKO_BIN_DIR}"
  VERBATIM)
