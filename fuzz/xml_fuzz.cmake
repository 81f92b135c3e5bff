# The XML readers of the web-service replies, next to the RTMP target.
add_executable(xml_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/xml_fuzz.cpp
  ${CMAKE_SOURCE_DIR}/src/core/BoundedXml.cpp
  ${CMAKE_SOURCE_DIR}/src/core/ServiceReply.cpp
  ${CMAKE_SOURCE_DIR}/src/core/LoginResponse.cpp
  ${CMAKE_SOURCE_DIR}/src/core/StationPair.cpp
  ${CMAKE_SOURCE_DIR}/src/core/InitResponse.cpp
  ${CMAKE_SOURCE_DIR}/src/core/UpdateDocument.cpp
  ${CMAKE_SOURCE_DIR}/src/receiver/ActivityListResponse.cpp
  ${CMAKE_SOURCE_DIR}/src/receiver/ActivityRecord.cpp
  ${CMAKE_SOURCE_DIR}/src/receiver/VideoServerTable.cpp)
target_include_directories(xml_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(xml_fuzz PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
target_link_options(xml_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(xml_fuzz PRIVATE Qt6::Core Qt6::Xml)

add_test(NAME xml_fuzz
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
    $<TARGET_FILE:xml_fuzz> -max_total_time=${TAVRIX_FUZZ_SECONDS} -rss_limit_mb=2048 -max_len=65536
    ${CMAKE_CURRENT_BINARY_DIR}/xml-corpus ${CMAKE_CURRENT_SOURCE_DIR}/xml-seeds)
set_tests_properties(xml_fuzz PROPERTIES LABELS fuzz TIMEOUT 600)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/xml-corpus)
