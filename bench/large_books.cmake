# The builder of the large Books, a library that the benchmarks, the
# make_large_books tool and its test link. Included by bench/ and by tests/,
# whichever comes first defines it, so the test builds without the benchmarks.
if(NOT TARGET keda_large_books)
  add_library(keda_large_books STATIC
    ${CMAKE_CURRENT_LIST_DIR}/large_books.cpp
    ${CMAKE_CURRENT_LIST_DIR}/large_books_data.cpp
    ${CMAKE_CURRENT_LIST_DIR}/large_books_entries.cpp)
  keda_set_options(keda_large_books)
  target_link_libraries(keda_large_books PUBLIC keda_books keda_records)
endif()
